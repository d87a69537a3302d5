#include "FrmLanI.h"

#include "ui_FrmLanI.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "dam/PedeVencimentos.h"
#include "dam/Vencimentos.h"
#include "geography/Geografia.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString codigoDe(const QComboBox* c) { return c->currentText().left(3).trimmed(); }
QString amanha() { return FormataData(QDate::currentDate().addDays(1)); }
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// "code-description" entries of the rows.
void preencheEntradas(QComboBox* combo, const QString& sql, const QString& chave) {
    const QString texto = combo->currentText();
    combo->clear();
    const Recordset rs = LeConsulta(sql);
    for (int i = 0; i < rs.recordCount(); ++i)
        combo->addItem(rs.texto(i, chave).trimmed() + QLatin1Char('-') + rs.texto(i, QStringLiteral("Descricao")).trimmed());
    combo->setEditText(texto);
}

}  // namespace

FrmLanI::FrmLanI(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmLanI>()) {
    ui->setupUi(this);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    for (QComboBox* c : {ui->CboCodReceita, ui->CboFormulaRP, ui->CboReceita1, ui->CboReceita2, ui->CboFormulaR1,
                         ui->CboFormulaR2, ui->CboDistrito, ui->CboSetor, ui->CboSetorF, ui->CboQuadra, ui->CboQuadraF,
                         ui->CboLogradouro, ui->CboLogradouroF})
        InstalaAutoCompletar(c);
    ui->MskDataVencimento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskQtd_Parcelas->setInputMask(MascaraQt(QStringLiteral("###")));
    ui->MskDiaVencto->setInputMask(MascaraQt(QStringLiteral("##")));

    FiltroTeclado* t = new FiltroTeclado(this);
    t->defineCaixaDigitos(ui->CboImovel, 6);
    t->defineCaixaDigitos(ui->CboLoteInicial, 5);
    t->defineCaixaDigitos(ui->TxtDistrito, 2);
    t->defineCaixaDigitos(ui->TxtDistritoF, 2);
    for (QLineEdit* c : {ui->TxtSetor, ui->TxtSetorF, ui->TxtQuadra, ui->TxtQuadraF}) t->defineCaixaDigitos(c, 3);
    for (QLineEdit* c : {ui->TxtLogradouro, ui->TxtLogradouroF}) t->defineCaixaDigitos(c, 4);

    auto aoSair = [](QWidget* c, std::function<void(QWidget*)> passo) {
        Foco::aoSair(c, [passo](QWidget* novo) { ExecutaProtegido([&] { passo(novo); }); });
    };
    aoSair(ui->CboCodReceita, [this](QWidget* n) { saiReceitaPrincipal(n); });
    aoSair(ui->CboReceita1, [this](QWidget* n) { saiReceitaAcessoria(1, n); });
    aoSair(ui->CboReceita2, [this](QWidget* n) { saiReceitaAcessoria(2, n); });
    aoSair(ui->CboFormulaRP, [this](QWidget*) {
        ui->CboFormulaRP->setEditText(
            BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"), codigoDe(ui->CboFormulaRP),
                           QStringLiteral("Descricao"), true));
    });
    for (QComboBox* f : {ui->CboFormulaR1, ui->CboFormulaR2})
        connect(f, &QComboBox::editTextChanged, this, [this, f] { ExecutaProtegido([&] { expandeFormula(f); }); });
    connect(ui->CboFormulaRP, &QComboBox::editTextChanged, this, [this] {
        if (!ui->CboFormulaRP->hasFocus()) ExecutaProtegido([&] { expandeFormula(ui->CboFormulaRP); });
    });
    aoSair(ui->CboAno, [this](QWidget* n) { saiAno(n); });
    aoSair(ui->CboMes, [this](QWidget*) {
        if (ui->CboMes->currentText().trimmed().isEmpty()) ui->CboMes->setEditText(QStringLiteral("01"));
        ui->CboMes->setEditText(FormataNumero(ui->CboMes->currentText().trimmed(), QStringLiteral("00")));
    });
    connect(ui->CboReferencia, &QComboBox::editTextChanged, ui->CboAno, &QComboBox::setEditText);
    connect(ui->MskQtd_Parcelas, &QLineEdit::textChanged, this, [this] { mudaQuantidade(); });
    aoSair(ui->MskQtd_Parcelas, [this](QWidget* n) { saiQuantidade(n); });
    aoSair(ui->MskDataVencimento, [this](QWidget* n) { saiVencimento(n); });

    Foco::aoEntrar(ui->TxtDistrito, [this] {
        ui->TxtDistritoF->setEnabled(false);
        ui->CboDistritoF->setEnabled(false);
    });
    connect(ui->TxtDistrito, &QLineEdit::textChanged, ui->TxtDistritoF, &QLineEdit::setText);
    connect(ui->CboDistrito, &QComboBox::editTextChanged, ui->CboDistritoF, &QComboBox::setEditText);
    connect(ui->TxtSetor, &QLineEdit::textChanged, ui->TxtSetorF, &QLineEdit::setText);
    connect(ui->TxtQuadra, &QLineEdit::textChanged, ui->TxtQuadraF, &QLineEdit::setText);
    connect(ui->TxtLogradouro, &QLineEdit::textChanged, ui->TxtLogradouroF, &QLineEdit::setText);
    aoSair(ui->TxtDistrito, [this](QWidget*) { saiDistrito(); });
    aoSair(ui->TxtDistritoF, [this](QWidget*) {
        CompletaCodigo(ui->TxtDistritoF, 2);
        const bool achou = MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"),
                                           ui->TxtDistritoF->text().trimmed(), QStringLiteral("Descricao"),
                                           ui->CboDistritoF);
        ui->CboDistritoF->setEnabled(!achou || ui->CboDistritoF->currentText().isEmpty());
        if (ui->CboDistritoF->isEnabled()) {
            ui->CboDistritoF->clearEditText();
            ui->CboDistritoF->setFocus();
        }
    });
    aoSair(ui->CboDistrito, [this](QWidget* n) { saiNomeDistrito(n); });
    for (const bool inicial : {true, false}) {
        aoSair(inicial ? ui->TxtSetor : ui->TxtSetorF, [this, inicial](QWidget* n) { saiSetor(inicial, n); });
        aoSair(inicial ? ui->CboSetor : ui->CboSetorF, [this, inicial](QWidget* n) { saiNomeSetor(inicial, n); });
        aoSair(inicial ? ui->TxtQuadra : ui->TxtQuadraF, [this, inicial](QWidget*) { saiQuadra(inicial); });
        aoSair(inicial ? ui->CboQuadra : ui->CboQuadraF, [this, inicial](QWidget* n) { saiNomeQuadra(inicial, n); });
        aoSair(inicial ? ui->TxtLogradouro : ui->TxtLogradouroF, [this, inicial](QWidget*) { saiLogradouro(inicial); });
        aoSair(inicial ? ui->CboLogradouro : ui->CboLogradouroF,
               [this, inicial](QWidget* n) { saiNomeLogradouro(inicial, n); });
    }

    Foco::aoEntrar(ui->CboImovel, [this] { entraImovel(); });
    connect(ui->CboImovel, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        if (texto.trimmed().isEmpty()) ui->LblEnderecoImovel->clear();
    });
    aoSair(ui->CboImovel, [this](QWidget* n) { saiImovel(n); });
    aoSair(ui->CboLoteInicial, [this](QWidget*) { saiLimite(ui->CboLoteInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboLoteFinal,
           [this](QWidget*) { saiLimite(ui->CboLoteFinal, QStringLiteral("999"), ui->CboLoteInicial); });
    aoSair(ui->CboUndInicial, [this](QWidget*) { saiLimite(ui->CboUndInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboUndFinal, [this](QWidget*) { saiLimite(ui->CboUndFinal, QStringLiteral("999"), ui->CboUndInicial); });

    connect(ui->CmPesImovel, &QPushButton::clicked, this, [this] {
        NomeFormAtivo = objectName();
        Forms::mostra(QStringLiteral("FrmPesqCCI"), true);
        NomeFormAtivo = objectName();
    });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { Processa(); }); });
    connect(ui->CmdCancela, &QPushButton::clicked, this, &QWidget::close);
    ExecutaProtegido([this] { carrega(); });
}

FrmLanI::~FrmLanI() = default;

void FrmLanI::carrega() {
    AplicaCores(this);
    InstalaRealce(this);
    NomeFormAtivo = objectName();
    PreencheCombo(ui->CboImovel, QStringLiteral("select CCI from TbUndImobiliaria limit 2"), QStringLiteral("CCI"));
    ui->CboImovel->clearEditText();
    preencheEntradas(ui->CboCodReceita,
                     QStringLiteral("select Receita, Descricao from TbReceitas where Imovel = '1' order by Receita"),
                     QStringLiteral("Receita"));
    for (QComboBox* c : {ui->CboFormulaRP, ui->CboFormulaR1, ui->CboFormulaR2})
        preencheEntradas(c, QStringLiteral("select Formula, Descricao from TbFormulas order by Formula"),
                         QStringLiteral("Formula"));
    const int ano = QDate::currentDate().year();
    for (QComboBox* c : {ui->CboReferencia, ui->CboAno})
        for (int i = 0; i < 7; ++i) c->addItem(QString::number(ano - i));
    for (int m = 1; m <= 12; ++m) ui->CboMes->addItem(doisDigitos(m));
    PreencheCombo(ui->CboDistrito, QStringLiteral("select Descricao from TbDistrito order by Descricao"),
                  QStringLiteral("Descricao"), true);
    ItensCadastroTecnico.clear();
    defineDefaults();
    setWindowTitle(windowTitle() + QStringLiteral(": ") + TipoLancamento);
}

void FrmLanI::defineDefaults() {
    ui->CboReferencia->setEditText(ExercicioAtual);
    ui->CboAno->setEditText(ExercicioAtual);
    ui->CboMes->setEditText(QStringLiteral("01"));
    ui->MskQtd_Parcelas->setText(QStringLiteral("1"));
    ui->MskDataVencimento->setText(amanha());
    ui->MskDiaVencto->setText(amanha().left(2));
    mudaQuantidade();
}

// ---- the run

PedidoLancamentoImovel FrmLanI::pedido() const {
    PedidoLancamentoImovel p;
    p.receita = codigoDe(ui->CboCodReceita);
    p.receita1 = codigoDe(ui->CboReceita1);
    p.formula1 = codigoDe(ui->CboFormulaR1);
    p.receita2 = codigoDe(ui->CboReceita2);
    p.formula2 = codigoDe(ui->CboFormulaR2);
    p.exercicio = ui->CboAno->currentText().trimmed();
    p.mes = ui->CboMes->currentText().trimmed();
    p.referencia = ui->CboReferencia->currentText().trimmed();
    p.imovel = ui->CboImovel->currentText().trimmed();
    FaixaLotes& f = p.faixa;
    f.tudo = ui->ChkTudo->isChecked();
    f.distrito = ValorNumericoCaixa(ui->TxtDistrito->text());
    f.setorInicial = ValorNumericoCaixa(ui->TxtSetor->text());
    f.setorFinal = ValorNumericoCaixa(ui->TxtSetorF->text());
    f.quadraInicial = ValorNumericoCaixa(ui->TxtQuadra->text());
    f.quadraFinal = ValorNumericoCaixa(ui->TxtQuadraF->text());
    f.logradouroInicial = ValorNumericoCaixa(ui->TxtLogradouro->text());
    f.logradouroFinal = ValorNumericoCaixa(ui->TxtLogradouroF->text());
    f.loteInicial = ValorNumericoCaixa(ui->CboLoteInicial->currentText());
    f.loteFinal = ValorNumericoCaixa(ui->CboLoteFinal->currentText());
    // No option chosen takes the odd numbers, as "Ímpares" does.
    f.paridade = ui->OptTipoNumeracao_0->isChecked()   ? ParidadeLote::Todos
                 : ui->OptTipoNumeracao_1->isChecked() ? ParidadeLote::Pares
                                                       : ParidadeLote::Impares;
    p.ignorarIsentos = ui->ChkIgnorar->isChecked();
    p.opcao = ui->OptTipoProcessamento_0->isChecked()   ? OpcaoDamExistente::AdicionarNovo
              : ui->OptTipoProcessamento_2->isChecked() ? OpcaoDamExistente::IncluirNovo
                                                        : OpcaoDamExistente::AlterarSeExistir;
    const QString quantidade = ui->MskQtd_Parcelas->text().trimmed();
    p.qtdParcelas = quantidade.isEmpty() ? 1 : int(ValorNumericoCaixa(quantidade));
    if (const auto d = LeData(ui->MskDataVencimento->text())) p.vencimento = *d;
    p.diaVencimento = ui->MskDiaVencto->text().trimmed();
    return p;
}

void FrmLanI::Processa() {
    if (processando_ || ui->CboCodReceita->hasFocus()) return;
    for (QComboBox* c : {ui->CboAno, ui->CboMes, ui->CboReferencia, ui->CboFormulaRP, ui->CboCodReceita}) {
        if (!c->currentText().trimmed().isEmpty()) continue;
        Mensagem(S("Informe os dados mínimos necessários"), vbInformation, S("Lançamento de Tributos"));
        ui->CboCodReceita->setFocus();
        return;
    }
    RespostaMsg = Mensagem(S("Confirma?"), vbQuestion | vbYesNo, S("Lançamento de créditos tributários"));
    if (RespostaMsg != vbYes) return;
    if (ui->CboImovel->currentText().trimmed().isEmpty()) ui->CboImovel->setEditText(QStringLiteral("0"));
    PedidoLancamentoImovel p = pedido();
    // The due dates are asked once per run, before anything is written.
    if (p.qtdParcelas > 1) {
        const auto datas = PedeVencimentos(objectName(), p.qtdParcelas, ui->MskDataVencimento->text());
        if (!datas) return;
        p.vencimentos = *datas;
        p.diaVencimento = ui->MskDiaVencto->text().trimmed();
    }
    bloqueia(true);
    const ResultadoLancamentoImovel r = LancaTribImovel(p, [this](int atual, int total) {
        if (!ui->ProgressBar1->isVisible()) ui->ProgressBar1->setVisible(true);
        ui->ProgressBar1->setMaximum(total);
        ui->ProgressBar1->setValue(atual);
        // Repaints, nothing typed or clicked meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    bloqueia(false);
    mostraResultado(r);
}

void FrmLanI::bloqueia(bool bloqueado) {
    processando_ = bloqueado;
    ui->FreDados->setEnabled(!bloqueado);
    ui->CmdProcessa->setEnabled(!bloqueado);
    ui->CmdCancela->setEnabled(!bloqueado);
}

void FrmLanI::mostraResultado(const ResultadoLancamentoImovel& r) {
    if (r.localizacao) {
        const LocalizacaoLote& l = *r.localizacao;
        ui->TxtDistrito->setText(l.distrito);
        ui->TxtDistritoF->setText(l.distrito);
        ui->TxtSetor->setText(l.setor);
        ui->TxtSetorF->setText(l.setor);
        ui->TxtQuadra->setText(l.quadra);
        ui->TxtQuadraF->setText(l.quadra);
        ui->TxtLogradouro->setText(l.logradouro);
        ui->TxtLogradouroF->setText(l.logradouro);
        ui->CboLoteInicial->setEditText(l.numeroLote);
        ui->CboLoteFinal->setEditText(l.numeroLote);
    }
    ui->cboCodigo->setEditText(r.dams.isEmpty() ? QString() : r.dams.last());
    switch (r.situacao) {
    case SituacaoLancamento::Recusado:
        Mensagem(r.mensagem, vbCritical, r.titulo);
        return;
    case SituacaoLancamento::SemImoveis:
        Mensagem(r.mensagem, vbInformation, windowTitle());
        return;
    case SituacaoLancamento::Interrompido:
    case SituacaoLancamento::Concluido:
        break;
    }
    MostraAvisos(r.avisos);
    ui->ProgressBar1->setVisible(false);
    if (r.situacao == SituacaoLancamento::Interrompido) Mensagem(r.mensagem, vbCritical, windowTitle());
    Mensagem(TextosLancamento::Termino(r.processados), vbInformation, windowTitle());
    if (!r.recusadas.isEmpty()) Mensagem(TextosLancamento::Recusadas(r.recusadas), vbExclamation, windowTitle());
}

void FrmLanI::closeEvent(QCloseEvent* e) {
    if (processando_) {
        e->ignore();
        return;
    }
    Formulario::closeEvent(e);
}

void FrmLanI::reject() {
    if (!processando_) Formulario::reject();
}

// ---- revenues, exercise, due dates

void FrmLanI::PopulaReceita(QComboBox* combo, const QString& excecao) {
    combo->clear();
    preencheEntradas(combo,
                     QStringLiteral("select Receita, Descricao from TbReceitas where (Receita <> ") + Aspas(excecao) +
                         QStringLiteral(" and Imovel = '1') or Receita = ") + Aspas(ReceitaExpediente),
                     QStringLiteral("Receita"));
    combo->clearEditText();
}

void FrmLanI::expandeFormula(QComboBox* combo) {
    if (combo->currentText().size() < 3) return;
    const QString entrada = BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"), codigoDe(combo),
                                           QStringLiteral("Descricao"), true);
    if (entrada != combo->currentText()) combo->setEditText(entrada);
}

void FrmLanI::saiReceitaPrincipal(QWidget* novoFoco) {
    if (novoFoco == ui->CboCodReceita || novoFoco == ui->CmdCancela || novoFoco == ui->CboImovel) return;
    const QString codigo = codigoDe(ui->CboCodReceita);
    ui->CboCodReceita->setEditText(BuscaDescricao(QStringLiteral("TbReceitas"), QStringLiteral("Receita"), codigo,
                                                  QStringLiteral("Descricao"), true));
    if (TipoLancamento == QLatin1String("IPTU") && codigoDe(ui->CboCodReceita) != ReceitaIptu.trimmed()) {
        Mensagem(S("A receita principal deve ser a receita para IPTU"), vbExclamation, S("Lançamento do IPTU"));
        ui->CboCodReceita->setEditText(ReceitaIptu);
        ui->CboCodReceita->setFocus();
        return;
    }
    const Recordset rs =
        LeConsulta(QStringLiteral("select Formula, GrupoVencimento from TbReceitas where Receita = ") +
                   Aspas(codigoDe(ui->CboCodReceita)) + QStringLiteral(" and Imovel = '1'"));
    if (rs.vazio()) {
        Mensagem(S("Receita não cadastrada"), vbInformation);
        ui->CboCodReceita->setFocus();
        return;
    }
    ui->CboFormulaRP->setEditText(BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"),
                                                 rs.texto(QStringLiteral("Formula")).trimmed(),
                                                 QStringLiteral("Descricao"), true));
    GrupoVencimentoAtual = rs.texto(QStringLiteral("GrupoVencimento")).trimmed();
    ui->LblGrupoVencto->setText(GrupoVencimentoAtual);
    if (ui->CboFormulaRP->currentText().isEmpty()) {
        Mensagem(S("Receita sem fórmula"), vbCritical, windowTitle());
        ui->CboCodReceita->setFocus();
        return;
    }
    PopulaReceita(ui->CboReceita1, codigoDe(ui->CboCodReceita));
}

void FrmLanI::saiReceitaAcessoria(int n, QWidget* novoFoco) {
    QComboBox* receita = n == 1 ? ui->CboReceita1 : ui->CboReceita2;
    QComboBox* formula = n == 1 ? ui->CboFormulaR1 : ui->CboFormulaR2;
    if (receita->currentText().trimmed().isEmpty() || novoFoco == receita || novoFoco == ui->CmdCancela) return;
    const QString codigo = codigoDe(receita);
    const Recordset rs = LeConsulta(QStringLiteral("select Formula from TbReceitas where Receita = ") + Aspas(codigo) +
                                    QStringLiteral(" and (Imovel = '1' or Receita = ") + Aspas(ReceitaExpediente) +
                                    QLatin1Char(')'));
    if (rs.vazio()) {
        Mensagem(S("Receita não cadastrada"), vbInformation);
        receita->setFocus();
        return;
    }
    formula->setEditText(rs.texto(QStringLiteral("Formula")).trimmed());
    expandeFormula(formula);
    if (formula->currentText().isEmpty()) {
        Mensagem(S("Receita sem fórmula"), vbCritical, windowTitle());
        receita->setFocus();
        return;
    }
    if (n == 2 && (codigo == codigoDe(ui->CboReceita1) || codigo == codigoDe(ui->CboCodReceita))) {
        Mensagem(S("Receita já aplicada anteriormente"), vbCritical, windowTitle());
        receita->setFocus();
        return;
    }
    if (n == 1) PopulaReceita(ui->CboReceita2, codigo);
}

void FrmLanI::saiAno(QWidget* novoFoco) {
    if (novoFoco == ui->CboAno || novoFoco == ui->CboMes) return;
    if (ui->CboAno->currentText().trimmed().isEmpty())
        ui->CboAno->setEditText(QString::number(QDate::currentDate().year()));
    ui->CboAno->setEditText(FormataNumero(ui->CboAno->currentText().trimmed(), QStringLiteral("0000")));
    if (ui->CboMes->currentText().trimmed().isEmpty()) {
        Mensagem(S("Informe o mês de referência"), vbInformation);
        ui->CboMes->setFocus();
        return;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") +
                                    Aspas(ui->CboAno->currentText()) + QStringLiteral(" and Mes = ") +
                                    Aspas(ui->CboMes->currentText().trimmed()));
    if (rs.vazio()) {
        Mensagem(S("UFM inválida!"), vbInformation);
        ui->CboMes->setFocus();
        return;
    }
    ui->LblUFM->setText(FormataValor(rs.decimal(QStringLiteral("Valor"))));
}

void FrmLanI::mudaQuantidade() {
    const bool varias = ValorNumericoCaixa(ui->MskQtd_Parcelas->text()) > 1;
    ui->Label16->setText(varias ? S("Vencto 1ª parcela:") : S("Vencto parc única:"));
    ui->MskDiaVencto->setVisible(varias);
    ui->Label18->setVisible(varias);
}

void FrmLanI::saiQuantidade(QWidget* novoFoco) {
    const long long n = ValorNumericoCaixa(ui->MskQtd_Parcelas->text());
    ui->MskQtd_Parcelas->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    // Stepping back to an earlier box is never refused.
    for (QWidget* w = novoFoco; w && w != ui->CmdCancela; w = w->nextInFocusChain())
        if (w == ui->MskQtd_Parcelas) return;
    // The due dates are kept for 45 instalments at most.
    const int limite = qMin(MaxParcelas > 0 ? MaxParcelas : MaximoParcelasVencimentos, MaximoParcelasVencimentos);
    if (n > limite) {
        Mensagem(S("Informe um número menor de parcelas") + QLatin1Char('\r') +
                     S("A quantidade máxima permitida pelo sistema é de ") + QString::number(limite) +
                     S(" parcelas"),
                 vbExclamation);
        ui->MskQtd_Parcelas->setFocus();
    } else if (n == 0) {
        Mensagem(S("Informe a quantidade de parcelas"), vbExclamation);
        ui->MskQtd_Parcelas->setFocus();
    }
}

void FrmLanI::saiVencimento(QWidget* novoFoco) {
    if (novoFoco == ui->CboAno || novoFoco == ui->CboMes) return;
    const QString texto = ui->MskDataVencimento->text();
    if (!ValidaData(texto)) {
        Mensagem(S("Informe uma data válida para vencimento"), vbInformation, S("Lançamento de Tributos"));
        ui->MskDataVencimento->setText(amanha());
        ui->MskDataVencimento->setFocus();
        return;
    }
    const QDate data = *LeData(texto);
    if (data < QDate::currentDate() && data.year() != ValorNumericoCaixa(ui->CboAno->currentText())) {
        Mensagem(S("Certifique-se que a data de vencimento está correta"), vbInformation, S("Lançamento de Tributos"));
        return;
    }
    const QDate util = ProximoDiaUtil(data, false);
    ui->MskDataVencimento->setText(FormataData(util));
    ui->MskDiaVencto->setText(doisDigitos(util.day()));
}

// ---- location ranges

bool FrmLanI::finalAbaixo(QLineEdit* inicial, QLineEdit* final) {
    if (ValorNumericoCaixa(inicial->text()) <= ValorNumericoCaixa(final->text())) return false;
    Mensagem(S("O código deve ser maior ou igual ao inicial"), vbInformation, windowTitle());
    final->setFocus();
    return true;
}

void FrmLanI::fixaFaixas(const QList<QWidget*>& caixas, const QStringList& valores, bool fixa) {
    for (int i = 0; i < caixas.size(); ++i) {
        caixas.at(i)->setEnabled(!fixa);
        DefineValorPrincipal(caixas.at(i), fixa ? valores.at(i) : QString());
    }
}

void FrmLanI::ChecaSetor() {
    const bool varios = ui->CboSetor->currentText() != ui->CboSetorF->currentText();
    fixaFaixas({ui->TxtQuadra, ui->CboQuadra, ui->TxtQuadraF, ui->CboQuadraF, ui->TxtLogradouro, ui->CboLogradouro,
                ui->TxtLogradouroF, ui->CboLogradouroF, ui->CboLoteInicial, ui->CboLoteFinal, ui->CboUndInicial,
                ui->CboUndFinal},
               {QStringLiteral("001"), S("Da Primeira"), QStringLiteral("999"), S("Até a Última"),
                QStringLiteral("0001"), S("Do Primeiro"), QStringLiteral("9999"), S("Até o Último"),
                QStringLiteral("00000"), QStringLiteral("99999"), QStringLiteral("000"), QStringLiteral("999")},
               varios);
    if (varios && ui->CboUso->isEnabled() && ui->CboUso->isVisible()) ui->CboUso->setFocus();
}

void FrmLanI::ChecaQuadra() {
    const bool varias = ui->CboQuadra->currentText() != ui->CboQuadraF->currentText();
    fixaFaixas({ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF},
               {QStringLiteral("0001"), S("Do Primeiro"), QStringLiteral("9999"), S("Até o Último")}, varias);
    if (varias) ui->CboLoteInicial->setFocus();
}

void FrmLanI::saiDistrito() {
    CompletaCodigo(ui->TxtDistrito, 2);
    const QString distrito = ui->TxtDistrito->text().trimmed();
    const bool achou = MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), distrito,
                                       QStringLiteral("Descricao"), ui->CboDistrito);
    if (!achou || distrito.isEmpty()) {
        ui->CboDistrito->setEnabled(true);
        ui->CboDistrito->clearEditText();
        ui->CboDistrito->setFocus();
        return;
    }
    if (ui->CboDistrito->currentText().isEmpty()) return;
    ui->CboDistrito->setEnabled(false);
    for (QComboBox* c : {ui->CboSetor, ui->CboSetorF})
        CarregaCombo(QStringLiteral("TbBairro"), c, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"), distrito);
}

void FrmLanI::saiNomeDistrito(QWidget* novoFoco) {
    if (ui->CboDistrito->currentText().isEmpty() || novoFoco == ui->TxtDistrito || novoFoco == ui->CmdCancela) return;
    const Recordset rs = LeConsulta(QStringLiteral("select Distrito from TbDistrito where Descricao = ") +
                                    Aspas(ui->CboDistrito->currentText()));
    if (rs.vazio()) {
        Mensagem(S("Código não cadastrado!"));
        ui->CboDistrito->clearEditText();
        return;
    }
    ui->TxtDistrito->setText(rs.texto(QStringLiteral("Distrito")).trimmed());
    CarregaCombo(QStringLiteral("TbBairro"), ui->CboSetor, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                 ui->TxtDistrito->text());
}

std::optional<Recordset> FrmLanI::leNivel(const QString& sql, QComboBox* nome, bool focaNome, const char* texto) {
    Recordset rs = LeConsulta(sql);
    if (!rs.vazio()) return rs;
    Mensagem(S(texto));
    nome->clearEditText();
    if (focaNome) nome->setFocus();
    return std::nullopt;
}

bool FrmLanI::faixaInteiraSeVazia(QLineEdit* caixa, QComboBox* nome, bool inicial, int largura) {
    const QString zeros(largura, QLatin1Char('0'));
    const bool vazia = caixa->text().isEmpty() || (!inicial && caixa->text() == zeros);
    if (!nome->currentText().isEmpty() || !vazia) return false;
    caixa->setText(inicial ? zeros : QString(largura, QLatin1Char('9')));
    return true;
}

bool FrmLanI::pertence(const Recordset& rs, const QString& coluna, const QLineEdit* acima, const char* texto,
                       bool inicial, QWidget* volta, QLineEdit* esvazia) {
    if (rs.texto(coluna).trimmed() == acima->text()) return true;
    Mensagem(S(texto) + (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
    if (esvazia) esvazia->clear();
    volta->setFocus();
    return false;
}

void FrmLanI::saiSetor(bool inicial, QWidget* novoFoco) {
    QLineEdit* caixa = inicial ? ui->TxtSetor : ui->TxtSetorF;
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    CompletaCodigo(caixa, 3);
    if (novoFoco == ui->TxtDistrito || caixa->text().isEmpty()) return;
    if (!inicial && finalAbaixo(ui->TxtSetor, ui->TxtSetorF)) return;
    const auto rs = leNivel(QStringLiteral("select Distrito, NomeOficial from TbBairro where CodBairro = ") +
                                Aspas(caixa->text()),
                            nome, false);
    if (!rs) return;
    nome->setEditText(rs->texto(QStringLiteral("NomeOficial")).trimmed());
    if (!distritoDoSetor(*rs, inicial, caixa)) return;
    if (!inicial) {
        ChecaSetor();
        return;
    }
    carregaQuadras({ui->CboQuadra, ui->CboQuadraF}, caixa->text());
}

// The sector's district against the district box; the message names the district.
bool FrmLanI::distritoDoSetor(const Recordset& rs, bool inicial, QWidget* volta) {
    if (rs.texto(QStringLiteral("Distrito")).trimmed() == (inicial ? ui->TxtDistrito : ui->TxtDistritoF)->text())
        return true;
    Mensagem(S("Este bairro não pertence ao distrito ") + (inicial ? ui->CboDistrito : ui->CboDistritoF)->currentText());
    volta->setFocus();
    return false;
}

void FrmLanI::carregaQuadras(const QList<QComboBox*>& combos, const QString& setor) {
    for (QComboBox* c : combos)
        CarregaCombo(QStringLiteral("TbQuadraInterna"), c, QStringLiteral("Descricao"), QStringLiteral("Setor"), setor);
}

void FrmLanI::carregaLogradouros(const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos)
        CarregaCombo(QStringLiteral("TbLogradouro"), c, QStringLiteral("Descricao"), QStringLiteral("CodBairro"),
                     ui->TxtSetor->text());
}

void FrmLanI::saiNomeSetor(bool inicial, QWidget* novoFoco) {
    QLineEdit* caixa = inicial ? ui->TxtSetor : ui->TxtSetorF;
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    if (faixaInteiraSeVazia(caixa, nome, inicial, 3)) return;
    if (novoFoco == caixa || novoFoco == ui->TxtDistrito || nome->currentText().isEmpty()) return;
    const auto rs = leNivel(QStringLiteral("select CodBairro, Distrito from TbBairro where NomeOficial = ") +
                                Aspas(nome->currentText()),
                            nome, !inicial);
    if (!rs) return;
    caixa->setText(rs->texto(QStringLiteral("CodBairro")).trimmed());
    if (!inicial && finalAbaixo(ui->TxtSetor, ui->TxtSetorF)) return;
    if (!distritoDoSetor(*rs, inicial, nome)) return;
    carregaQuadras(inicial ? QList<QComboBox*>{ui->CboQuadra, ui->CboQuadraF} : QList<QComboBox*>{ui->CboQuadraF},
                   caixa->text());
    if (!inicial) ChecaSetor();
}

void FrmLanI::saiQuadra(bool inicial) {
    QLineEdit* caixa = inicial ? ui->TxtQuadra : ui->TxtQuadraF;
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    CompletaCodigo(caixa, 3);
    // A block range is checked only inside one sector.
    if (caixa->text().isEmpty() || (!inicial && ui->TxtSetorF->text() != ui->TxtSetor->text())) return;
    if (!inicial && finalAbaixo(ui->TxtQuadra, ui->TxtQuadraF)) return;
    const auto rs = leNivel(QStringLiteral("select Descricao, Setor from TbQuadraInterna where QuadraInterna = ") +
                                Aspas(caixa->text()) + QStringLiteral(" and Setor = ") + Aspas(setor->text()),
                            nome, !inicial);
    if (!rs) return;
    nome->setEditText(rs->texto(QStringLiteral("Descricao")).trimmed());
    if (!pertence(*rs, QStringLiteral("Setor"), setor, "Esta Quadra Interna não pertence ao bairro ", inicial, caixa,
                  caixa))
        return;
    if (inicial) carregaLogradouros({ui->CboLogradouro, ui->CboLogradouroF});
    else ChecaQuadra();
}

void FrmLanI::saiNomeQuadra(bool inicial, QWidget*) {
    QLineEdit* caixa = inicial ? ui->TxtQuadra : ui->TxtQuadraF;
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (faixaInteiraSeVazia(caixa, nome, inicial, 3)) return;
    if (nome->currentText().isEmpty() || ui->TxtSetor->text().isEmpty()) return;
    if (!inicial && ui->CboSetor->currentText() != ui->CboSetorF->currentText()) return;
    const auto rs = leNivel(QStringLiteral("select QuadraInterna, Setor from TbQuadraInterna where Descricao = ") +
                                Aspas(nome->currentText()) + QStringLiteral(" and Setor = ") + Aspas(setor->text()),
                            nome, !inicial);
    if (!rs) return;
    caixa->setText(rs->texto(QStringLiteral("QuadraInterna")).trimmed());
    if (!pertence(*rs, QStringLiteral("Setor"), setor, "Esta Quadra Interna não pertence ao bairro ", inicial,
                  ui->TxtQuadra))
        return;
    carregaLogradouros(inicial ? QList<QComboBox*>{ui->CboLogradouro, ui->CboLogradouroF}
                               : QList<QComboBox*>{ui->CboLogradouroF});
    if (!inicial) ChecaQuadra();
}

void FrmLanI::saiLogradouro(bool inicial) {
    QLineEdit* caixa = inicial ? ui->TxtLogradouro : ui->TxtLogradouroF;
    QComboBox* nome = inicial ? ui->CboLogradouro : ui->CboLogradouroF;
    CompletaCodigo(caixa, 4);
    // A street is looked up only inside one block.
    if (caixa->text().isEmpty() || ui->CboQuadra->currentText() != ui->CboQuadraF->currentText()) return;
    if (!inicial && finalAbaixo(ui->TxtLogradouro, ui->TxtLogradouroF)) return;
    const auto rs = leNivel(QStringLiteral("select Descricao, CodBairro from TbLogradouro where CodLogradouro = ") +
                                Aspas(caixa->text()),
                            nome, false);
    if (!rs) return;
    nome->setEditText(rs->texto(QStringLiteral("Descricao")).trimmed());
    pertence(*rs, QStringLiteral("CodBairro"), ui->TxtSetor, "Este Logradouro não pertence ao bairro ", inicial, caixa,
             caixa);
}

void FrmLanI::saiNomeLogradouro(bool inicial, QWidget*) {
    QLineEdit* caixa = inicial ? ui->TxtLogradouro : ui->TxtLogradouroF;
    QComboBox* nome = inicial ? ui->CboLogradouro : ui->CboLogradouroF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (faixaInteiraSeVazia(caixa, nome, inicial, 4)) return;
    // A name replaces the code only while the street range is one street.
    if (nome->currentText().isEmpty() || ui->TxtSetor->text().isEmpty() ||
        ui->TxtLogradouro->text() != ui->TxtLogradouroF->text())
        return;
    const auto rs = leNivel(QStringLiteral("select CodLogradouro, CodBairro from TbLogradouro where Descricao = ") +
                                Aspas(nome->currentText()) + QStringLiteral(" and CodBairro = ") + Aspas(setor->text()),
                            nome, false, "Não cadastrado!");
    if (!rs) return;
    caixa->setText(rs->texto(QStringLiteral("CodLogradouro")).trimmed());
    pertence(*rs, QStringLiteral("CodBairro"), setor, "Este Logradouro não pertence ao bairro ", inicial, ui->TxtQuadra);
}

// ---- the unit and the number ranges

void FrmLanI::entraImovel() {
    if (TipoLancamento == QLatin1String("IPTU")) ui->CboCodReceita->setEditText(ReceitaIptu);
    defineDefaults();
}

void FrmLanI::saiImovel(QWidget* novoFoco) {
    ui->LblEnderecoImovel->clear();
    if (ui->CboImovel->currentText().trimmed().isEmpty()) {
        ui->FreImovel->setEnabled(true);
        return;
    }
    ui->FreImovel->setEnabled(false);
    if (novoFoco == ui->CmPesImovel || novoFoco == ui->CmdCancela) return;
    ui->CboImovel->setEditText(FormataNumero(ui->CboImovel->currentText().trimmed(), QStringLiteral("000000")));
    const QString cci = ui->CboImovel->currentText();
    const Recordset rs = LeConsulta(
        QStringLiteral("select Inativo, DataDesativacao, MotivoDesativacao from TbUndImobiliaria where CCI = ") + Aspas(cci));
    if (rs.vazio()) {
        Mensagem(S("Unidade Imobiliária não cadastrada"), vbInformation, S("Busca Imóvel"));
        ui->CboImovel->setFocus();
        return;
    }
    ui->LblEnderecoImovel->setText(MontaEnderecoImovel(cci));
    const QDate desativacao = rs.data(QStringLiteral("DataDesativacao"));
    if (rs.texto(QStringLiteral("Inativo")).trimmed() == QLatin1String("1") && desativacao.isValid() &&
        desativacao <= QDate::currentDate()) {
        Mensagem(S("Atenção - Este imóvel está desativado e não poderá receber lançamentos") + QLatin1Char('\r') +
                     S("Data: ") + FormataData(desativacao) + QLatin1Char('\r') + S("Motivo: ") +
                     rs.texto(QStringLiteral("MotivoDesativacao")),
                 vbCritical, windowTitle());
        ui->CboImovel->clearEditText();
        ui->LblEnderecoImovel->clear();
        ui->CboImovel->setFocus();
    }
}

void FrmLanI::saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial) {
    if (caixa->currentText().trimmed().isEmpty()) caixa->setEditText(vazio);
    caixa->setEditText(FormataNumero(caixa->currentText().trimmed(), QStringLiteral("000")));
    if (!inicial || ValorNumericoCaixa(inicial->currentText()) <= ValorNumericoCaixa(caixa->currentText())) return;
    Mensagem(S("O número deve ser maior ou igual ao inicial..."), vbInformation, windowTitle());
    caixa->setFocus();
}
