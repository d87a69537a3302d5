/*
 * Drives property assessment runs. The clerk chooses the revenues and the payment schedule in the
 * shared block, then either one unit by CCI or a range of lots by district, sector, block, street,
 * lot and unit number, with parity and exemption options. Location boxes come in initial and final
 * pairs. Typing an initial code copies it into the final box, and most leaving steps look the code
 * or name up, check that it belongs to the level above and load the next level's list. When the
 * initial and final sector or block differ, the lower levels are fixed to their whole range and
 * disabled. Processa turns the boxes into a PedidoLancamentoImovel, runs LancaTribImovel through
 * executa and writes the location the engine reports back into the boxes. tipo_, taken from the
 * request that opened the form, goes into the title and, when it is "IPTU", pins the main revenue
 * to ReceitaIptu.
 */
#include "FrmLanI.h"

#include "ui_FrmLanI.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/Dialogo.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "geography/Geografia.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Tomorrow as text for the first due date. defineDefaults also takes its first two characters as
// the due day.
QString amanha() { return FormataData(QDate::currentDate().addDays(1)); }

}  // namespace

// tipo_ is read from the opening request before setupUi. carrega and the IPTU checks depend on it.
FrmLanI::FrmLanI(QWidget* parent)
    : FormLancamento(ClasseLancamento::Imobiliario, parent), ui(std::make_unique<Ui::FrmLanI>()),
      tipo_(TomaPedido(DialogoLanI).tipo) {
    ui->setupUi(this);
    // Hands the shared block its controls. This form has two accessory revenues, and the whole
    // FreDados frame is the part disabled during a run. instalaCampos must come after setupUi.
    ControlesLancamento c;
    c.referencia = ui->CboReferencia;
    c.ano = ui->CboAno;
    c.mes = ui->CboMes;
    c.ufm = ui->LblUFM;
    c.receita = ui->CboCodReceita;
    c.formula = ui->CboFormulaRP;
    c.grupoVencto = ui->LblGrupoVencto;
    c.acessorias = {ui->CboReceita1, ui->CboReceita2};
    c.formulas = {ui->CboFormulaR1, ui->CboFormulaR2};
    c.qtdParcelas = ui->MskQtd_Parcelas;
    c.vencimento = ui->MskDataVencimento;
    c.diaVencto = ui->MskDiaVencto;
    c.rotuloVencimento = ui->Label16;
    c.rotuloDia = ui->Label18;
    c.opcoes = {ui->OptTipoProcessamento_0, ui->OptTipoProcessamento_1, ui->OptTipoProcessamento_2};
    c.dam = ui->cboCodigo;
    c.progresso = ui->ProgressBar1;
    c.processa = ui->CmdProcessa;
    c.cancela = ui->CmdCancela;
    c.bloqueados = {ui->FreDados};
    instalaCampos(c);
    for (QComboBox* b : {ui->CboDistrito, ui->CboSetor, ui->CboSetorF, ui->CboQuadra, ui->CboQuadraF,
                         ui->CboLogradouro, ui->CboLogradouroF})
        InstalaAutoCompletar(b);

    // The digit widths match the padding that the leaving steps apply with CompletaCodigo:
    // district 2, sector and block 3, street 4.
    FiltroTeclado* t = teclado();
    t->defineCaixaDigitos(ui->CboImovel, 6);
    t->defineCaixaDigitos(ui->CboLoteInicial, 5);
    t->defineCaixaDigitos(ui->TxtDistrito, 2);
    t->defineCaixaDigitos(ui->TxtDistritoF, 2);
    for (QLineEdit* c : {ui->TxtSetor, ui->TxtSetorF, ui->TxtQuadra, ui->TxtQuadraF}) t->defineCaixaDigitos(c, 3);
    for (QLineEdit* c : {ui->TxtLogradouro, ui->TxtLogradouroF}) t->defineCaixaDigitos(c, 4);

    // Each leaving step registered through this helper runs under ExecutaProtegido, like the
    // button handlers and carrega.
    auto aoSair = [](QWidget* c, std::function<void(QWidget*)> passo) {
        Foco::aoSair(c, [passo](QWidget* novo) { ExecutaProtegido([&] { passo(novo); }); });
    };
    aoSair(ui->CboCodReceita, [this](QWidget* n) { saiReceitaPrincipal(n); });

    // Entering the initial district disables the final district boxes. The final district then
    // follows the initial one through the link below.
    Foco::aoEntrar(ui->TxtDistrito, [this] {
        ui->TxtDistritoF->setEnabled(false);
        ui->CboDistritoF->setEnabled(false);
    });
    // Every change to an initial code is copied into its final box, so typing one code gives a
    // one-item range. The final box can still be edited afterwards. Of the name boxes, only the
    // district name is linked this way.
    connect(ui->TxtDistrito, &QLineEdit::textChanged, ui->TxtDistritoF, &QLineEdit::setText);
    connect(ui->CboDistrito, &QComboBox::editTextChanged, ui->CboDistritoF, &QComboBox::setEditText);
    connect(ui->TxtSetor, &QLineEdit::textChanged, ui->TxtSetorF, &QLineEdit::setText);
    connect(ui->TxtQuadra, &QLineEdit::textChanged, ui->TxtQuadraF, &QLineEdit::setText);
    connect(ui->TxtLogradouro, &QLineEdit::textChanged, ui->TxtLogradouroF, &QLineEdit::setText);
    aoSair(ui->TxtDistrito, [this](QWidget*) { saiDistrito(); });
    // Pads the final district to two digits and shows its description. The name box stays enabled,
    // and is cleared and focused, when the code is unknown or has no description.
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
    // Registers each step twice, once for the initial box and once for the final box, and passes
    // the side as inicial.
    for (const bool inicial : {true, false}) {
        aoSair(inicial ? ui->TxtSetor : ui->TxtSetorF, [this, inicial](QWidget* n) { saiSetor(inicial, n); });
        aoSair(inicial ? ui->CboSetor : ui->CboSetorF, [this, inicial](QWidget* n) { saiNomeSetor(inicial, n); });
        aoSair(inicial ? ui->TxtQuadra : ui->TxtQuadraF, [this, inicial](QWidget*) { saiQuadra(inicial); });
        aoSair(inicial ? ui->CboQuadra : ui->CboQuadraF, [this, inicial](QWidget* n) { saiNomeQuadra(inicial, n); });
        aoSair(inicial ? ui->TxtLogradouro : ui->TxtLogradouroF, [this, inicial](QWidget*) { saiLogradouro(inicial); });
        aoSair(inicial ? ui->CboLogradouro : ui->CboLogradouroF,
               [this, inicial](QWidget* n) { saiNomeLogradouro(inicial, n); });
    }

    // Entering the unit box restores the defaults, overwriting any schedule typed before.
    Foco::aoEntrar(ui->CboImovel, [this] { entraImovel(); });
    connect(ui->CboImovel, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        if (texto.trimmed().isEmpty()) ui->LblEnderecoImovel->clear();
    });
    aoSair(ui->CboImovel, [this](QWidget* n) { saiImovel(n); });
    // An empty initial limit becomes "1" and an empty final limit "999". Each final limit is
    // compared with its own initial limit.
    aoSair(ui->CboLoteInicial, [this](QWidget*) { saiLimite(ui->CboLoteInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboLoteFinal,
           [this](QWidget*) { saiLimite(ui->CboLoteFinal, QStringLiteral("999"), ui->CboLoteInicial); });
    aoSair(ui->CboUndInicial, [this](QWidget*) { saiLimite(ui->CboUndInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboUndFinal, [this](QWidget*) { saiLimite(ui->CboUndFinal, QStringLiteral("999"), ui->CboUndInicial); });

    // A confirmed search writes the chosen CCI into the unit box. A dismissed search changes
    // nothing.
    connect(ui->CmPesImovel, &QPushButton::clicked, this, [this] {
        if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{})) {
            EscreveNoControle(ui->CboImovel, e->cci);
            ConfereCaixaPesquisada(ui->CboImovel);
        }
    });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { Processa(); }); });
    connect(ui->CmdCancela, &QPushButton::clicked, this, &QWidget::close);
    ExecutaProtegido([this] { carrega(); });
}

FrmLanI::~FrmLanI() = default;

void FrmLanI::carrega() {
    AplicaCores(this);
    InstalaRealce(this);
    // Fills the unit box with at most two entries and then clears its text, so the box starts
    // empty.
    PreencheCombo(ui->CboImovel, QStringLiteral("select CCI from TbUndImobiliaria limit 2"), QStringLiteral("CCI"));
    ui->CboImovel->clearEditText();
    carregaListas();
    PreencheCombo(ui->CboDistrito, QStringLiteral("select Descricao from TbDistrito order by Descricao"),
                  QStringLiteral("Descricao"), true);
    defineDefaults();
    // Appends the assessment type to the title from the .ui file.
    setWindowTitle(windowTitle() + QStringLiteral(": ") + tipo_);
}

void FrmLanI::defineDefaults() {
    // Reference and exercise start at ExercicioAtual, the month at "01", and the schedule at one
    // instalment due tomorrow.
    ui->CboReferencia->setEditText(ExercicioAtual);
    ui->CboAno->setEditText(ExercicioAtual);
    ui->CboMes->setEditText(QStringLiteral("01"));
    ui->MskQtd_Parcelas->setText(QStringLiteral("1"));
    ui->MskDataVencimento->setText(amanha());
    ui->MskDiaVencto->setText(amanha().left(2));
}

// ---- the run

PedidoLancamentoImovel FrmLanI::pedido() const {
    // Revenue and formula codes are the first three characters of each box. The range bounds go
    // through ValorNumericoCaixa, and the schedule comes from the shared block.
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
    p.opcao = opcaoDam();
    p.qtdParcelas = qtdParcelas();
    p.vencimento = vencimento();
    p.diaVencimento = diaVencimento();
    return p;
}

QWidget* FrmLanI::faltaDadoMinimo() const {
    // Any of the five boxes being empty sends the focus to the main revenue box, whichever box was
    // blank.
    for (QComboBox* c : {ui->CboAno, ui->CboMes, ui->CboReferencia, ui->CboFormulaRP, ui->CboCodReceita})
        if (c->currentText().trimmed().isEmpty()) return ui->CboCodReceita;
    return nullptr;
}

void FrmLanI::Processa() {
    if (!confirmaProcessamento()) return;
    // An empty unit becomes "0" before pedido reads it, so p.imovel is never empty.
    if (ui->CboImovel->currentText().trimmed().isEmpty()) ui->CboImovel->setEditText(QStringLiteral("0"));
    PedidoLancamentoImovel p = pedido();
    // The due dates are asked once per run, before anything is written.
    if (p.qtdParcelas > 1) {
        const auto datas = vencimentosDaExecucao(p.qtdParcelas, false);
        if (!datas) return;
        p.vencimentos = *datas;
        p.diaVencimento = diaVencimento();
    }
    const auto r = executa<ResultadoLancamentoImovel>(
        [&p](const Rotinas::Progresso& progresso) { return LancaTribImovel(p, progresso); });
    // The location goes back into the boxes before the outcome messages are shown.
    mostraLocalizacao(r);
    mostraResultado(r, TextosLancamento::Termino(r.processados), TextosLancamento::Recusadas(r.recusadas));
}

void FrmLanI::mostraLocalizacao(const ResultadoLancamentoImovel& r) {
    // When the engine reports a location, both the initial and the final boxes receive it,
    // narrowing the range to that one lot.
    if (!r.localizacao) return;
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

// ---- the main revenue

void FrmLanI::saiReceitaPrincipal(QWidget* novoFoco) {
    // No check runs while the focus stays on the box, or moves to Cancel or to the unit box.
    if (novoFoco == ui->CboCodReceita || novoFoco == ui->CmdCancela || novoFoco == ui->CboImovel) return;
    const QString codigo = codigoDe(ui->CboCodReceita);
    ui->CboCodReceita->setEditText(BuscaDescricao(QStringLiteral("TbReceitas"), QStringLiteral("Receita"), codigo,
                                                  QStringLiteral("Descricao"), true));
    // In IPTU mode, any main revenue other than ReceitaIptu is refused. The box is reset to
    // ReceitaIptu and keeps the focus.
    if (tipo_ == QLatin1String("IPTU") && codigoDe(ui->CboCodReceita) != ReceitaIptu.trimmed()) {
        Mensagem(S("A receita principal deve ser a receita para IPTU"), vbExclamation, S("Lançamento do IPTU"));
        ui->CboCodReceita->setEditText(ReceitaIptu);
        ui->CboCodReceita->setFocus();
        return;
    }
    // leReceita finds only property revenues, so a revenue of another class reads as not
    // registered.
    const auto rs = leReceita(codigoDe(ui->CboCodReceita));
    if (!rs) {
        Mensagem(S("Receita não cadastrada"), vbInformation);
        ui->CboCodReceita->setFocus();
        return;
    }
    ui->CboFormulaRP->setEditText(BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"),
                                                 rs->texto(QStringLiteral("Formula")).trimmed(),
                                                 QStringLiteral("Descricao"), true));
    // Stores the due-date group where the due-date dialog reads it.
    defineGrupoVencimento(rs->texto(QStringLiteral("GrupoVencimento")).trimmed());
    if (ui->CboFormulaRP->currentText().isEmpty()) {
        Mensagem(S("Receita sem fórmula"), vbCritical, windowTitle());
        ui->CboCodReceita->setFocus();
        return;
    }
    // Only the first accessory list is rebuilt here, leaving out the chosen main revenue.
    PopulaReceita(ui->CboReceita1, codigoDe(ui->CboCodReceita));
}

// ---- location ranges

bool FrmLanI::finalAbaixo(QLineEdit* inicial, QLineEdit* final) {
    // Compares numeric values, and equal codes pass. For example, an initial "005" and a final
    // "003" give 5 > 3, so the message is shown and the focus returns to the final box.
    if (ValorNumericoCaixa(inicial->text()) <= ValorNumericoCaixa(final->text())) return false;
    Mensagem(S("O código deve ser maior ou igual ao inicial"), vbInformation, windowTitle());
    final->setFocus();
    return true;
}

// caixas and valores are matched by position. Fixing disables each box and writes its whole-range
// value; releasing enables each box and clears it.
void FrmLanI::fixaFaixas(const QList<QWidget*>& caixas, const QStringList& valores, bool fixa) {
    for (int i = 0; i < caixas.size(); ++i) {
        caixas.at(i)->setEnabled(!fixa);
        DefineValorPrincipal(caixas.at(i), fixa ? valores.at(i) : QString());
    }
}

void FrmLanI::ChecaSetor() {
    // Differing sector names mean the range spans sectors. Blocks, streets, lots and units are
    // then fixed at 001–999, 0001–9999, 00000–99999 and 000–999 and disabled. Equal names release
    // and clear those boxes.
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
    // Differing block names fix the street range at 0001–9999 and move the focus to the first lot.
    const bool varias = ui->CboQuadra->currentText() != ui->CboQuadraF->currentText();
    fixaFaixas({ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF},
               {QStringLiteral("0001"), S("Do Primeiro"), QStringLiteral("9999"), S("Até o Último")}, varias);
    if (varias) ui->CboLoteInicial->setFocus();
}

// Pads the district to two digits. When the code is empty or unknown, the name box is enabled,
// cleared and focused so the district can be picked by name. When a description is found, the name
// box is disabled and both sector lists are loaded for that district.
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

// Finds the district code from its name. Setting the code also copies it into the final district
// through the link, but only the initial sector list is loaded.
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

// Returns the first row of the query. When there are no rows, it shows the message, clears the
// name box and focuses it only when focaNome is set.
std::optional<Recordset> FrmLanI::leNivel(const QString& sql, QComboBox* nome, bool focaNome, const char* texto) {
    Recordset rs = LeConsulta(sql);
    if (!rs.vazio()) return rs;
    Mensagem(S(texto));
    nome->clearEditText();
    if (focaNome) nome->setFocus();
    return std::nullopt;
}

// With both the code and the name empty, the range opens fully. An empty initial becomes all
// zeros, and an empty or all-zero final becomes all nines; with width 3, a final "000" becomes
// "999". It returns true so the caller stops.
bool FrmLanI::faixaInteiraSeVazia(QLineEdit* caixa, QComboBox* nome, bool inicial, int largura) {
    const QString zeros(largura, QLatin1Char('0'));
    const bool vazia = caixa->text().isEmpty() || (!inicial && caixa->text() == zeros);
    if (!nome->currentText().isEmpty() || !vazia) return false;
    caixa->setText(inicial ? zeros : QString(largura, QLatin1Char('9')));
    return true;
}

// Compares the row's column with the code in the box above. On a mismatch it names the sector of
// the same side, optionally clears a box and moves the focus to volta.
bool FrmLanI::pertence(const Recordset& rs, const QString& coluna, const QLineEdit* acima, const char* texto,
                       bool inicial, QWidget* volta, QLineEdit* esvazia) {
    if (rs.texto(coluna).trimmed() == acima->text()) return true;
    Mensagem(S(texto) + (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
    if (esvazia) esvazia->clear();
    volta->setFocus();
    return false;
}

// Pads the sector to three digits and, for the final sector, checks it against the initial one
// before the lookup. The initial sector loads both block lists; the final sector leads to
// ChecaSetor.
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

// Block lists are filtered by the sector code passed in.
void FrmLanI::carregaQuadras(const QList<QComboBox*>& combos, const QString& setor) {
    for (QComboBox* c : combos)
        CarregaCombo(QStringLiteral("TbQuadraInterna"), c, QStringLiteral("Descricao"), QStringLiteral("Setor"), setor);
}

// Street lists are always filtered by the initial sector, whichever side asks.
void FrmLanI::carregaLogradouros(const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos)
        CarregaCombo(QStringLiteral("TbLogradouro"), c, QStringLiteral("Descricao"), QStringLiteral("CodBairro"),
                     ui->TxtSetor->text());
}

// Finds the sector code by name, then checks order and district. The initial side loads both block
// lists, the final side only its own.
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
    // The block is looked up together with the sector of the same side. A mismatch clears the
    // block code and returns the focus to it.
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
    // Only the initial block loads the street lists. The final block applies ChecaQuadra instead.
    if (inicial) carregaLogradouros({ui->CboLogradouro, ui->CboLogradouroF});
    else ChecaQuadra();
}

void FrmLanI::saiNomeQuadra(bool inicial, QWidget*) {
    QLineEdit* caixa = inicial ? ui->TxtQuadra : ui->TxtQuadraF;
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (faixaInteiraSeVazia(caixa, nome, inicial, 3)) return;
    // A block name is resolved only with an initial sector present. For the final side, both
    // sector names must also be the same.
    if (nome->currentText().isEmpty() || ui->TxtSetor->text().isEmpty()) return;
    if (!inicial && ui->CboSetor->currentText() != ui->CboSetorF->currentText()) return;
    const auto rs = leNivel(QStringLiteral("select QuadraInterna, Setor from TbQuadraInterna where Descricao = ") +
                                Aspas(nome->currentText()) + QStringLiteral(" and Setor = ") + Aspas(setor->text()),
                            nome, !inicial);
    if (!rs) return;
    caixa->setText(rs->texto(QStringLiteral("QuadraInterna")).trimmed());
    // A mismatch returns the focus to the initial block code without clearing anything.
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
    // The street is looked up by code alone. Its CodBairro is then checked against the initial
    // sector for both sides. No further list is loaded.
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
    // Resolves the name within the sector of the same side.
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
    // In IPTU mode, entering the unit box resets the main revenue to ReceitaIptu before the
    // defaults are restored.
    if (tipo_ == QLatin1String("IPTU")) ui->CboCodReceita->setEditText(ReceitaIptu);
    defineDefaults();
}

void FrmLanI::saiImovel(QWidget* novoFoco) {
    ui->LblEnderecoImovel->clear();
    // An empty unit re-enables the location frame for range mode. Any unit disables it, even one
    // that is later refused.
    if (ui->CboImovel->currentText().trimmed().isEmpty()) {
        ui->FreImovel->setEnabled(true);
        return;
    }
    ui->FreImovel->setEnabled(false);
    // Moving to the search button or to Cancel skips the lookup.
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
    // Only a unit flagged "1" with a valid deactivation date on or before today is refused. A
    // future date or a missing date lets the unit through.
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

// Fills an empty limit with its default and formats it with the "000" mask. A final below its
// initial is refused: initial "010" and final "005" give 10 > 5, so the focus returns to the final
// box.
void FrmLanI::saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial) {
    if (caixa->currentText().trimmed().isEmpty()) caixa->setEditText(vazio);
    caixa->setEditText(FormataNumero(caixa->currentText().trimmed(), QStringLiteral("000")));
    if (!inicial || ValorNumericoCaixa(inicial->currentText()) <= ValorNumericoCaixa(caixa->currentText())) return;
    Mensagem(S("O número deve ser maior ou igual ao inicial..."), vbInformation, windowTitle());
    caixa->setFocus();
}
