#include "FrmAbreCaixa.h"

#include "CaixaDia.h"

#include "core/Aparencia.h"
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// An amount as the balance boxes show it: negative between parentheses.
QString mostraValor(const Decimal& v) {
    return v < Decimal(0) ? QStringLiteral("(") + FormataValor(Decimal(0) - v) + QStringLiteral(")") : FormataValor(v);
}

}  // namespace

FrmAbreCaixa::FrmAbreCaixa(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("FrmAbreCaixa"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    montaTela();
    CentralizaForm(this, 5175, 5865);
    AplicaCores(this);
    HabilitaMenus(false);
    new FiltroTeclado(this);
    InstalaRealce(this);

    HabilitaCampos(this, QStringLiteral("CboConta"), QStringLiteral("MskDataSaldo"), QString(), false);
    CmdOk->setEnabled(false);
    carregaContas();

    Foco::aoEntrar(CboConta, [this] {
        PictureAberto->setVisible(true);
        PictureFechado->setVisible(false);
    });
    Foco::aoSair(CboConta, [this](QWidget* novo) { ExecutaProtegido([&] { saiConta(novo); }); });
    Foco::aoSair(MskDataSaldo, [this](QWidget*) { ExecutaProtegido([this] { escolheDia(); }); });
    Foco::aoSair(TxtUsuArrecadador, [this](QWidget* novo) {
        ExecutaProtegido([&] { checaUsuario(TxtUsuArrecadador, senhaArrecadador_, novo); });
    });
    Foco::aoSair(TxtSupColetoria, [this](QWidget* novo) {
        ExecutaProtegido([&] { checaUsuario(TxtSupColetoria, senhaSupervisor_, novo); });
    });
    Foco::aoSair(TxtPswArrecadador, [this](QWidget* novo) { checaSenhaArrecadador(novo); });
    Foco::aoSair(TxtPswSupervisor, [this](QWidget* novo) { checaSenhaSupervisor(novo); });
    for (QLineEdit* c : {MskDinheiro, MskCheques, MskOutros})
        connect(c, &QLineEdit::textChanged, this, [this] {
            if (!atualizando_) AtualizaSaldo();
        });
    connect(CmdOk, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { grava(); }); });
    connect(CmdSair, &QPushButton::clicked, this, &QWidget::close);
}

QLineEdit* FrmAbreCaixa::caixaValor(const char* nome, bool editavel) {
    auto* c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAlignment(Qt::AlignRight);
    c->setReadOnly(!editavel);
    return c;
}

void FrmAbreCaixa::montaTela() {
    auto* topo = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    CboConta = new QComboBox(this);
    CboConta->setObjectName(QStringLiteral("CboConta"));
    CboConta->setEditable(true);
    CboConta->setCompleter(nullptr);
    CboConta->setToolTip(QStringLiteral("Escolha a conta vinculada ao caixa"));
    MskDataSaldo = new QLineEdit(this);
    MskDataSaldo->setObjectName(QStringLiteral("MskDataSaldo"));
    MskDataSaldo->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    cboCodigo = new QLineEdit(this);
    cboCodigo->setObjectName(QStringLiteral("cboCodigo"));
    cboCodigo->setReadOnly(true);
    cboCodigo->setFocusPolicy(Qt::NoFocus);
    auto usuario = [this](const char* nome, int tamanho, bool senha) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMaxLength(tamanho);
        if (senha) {
            c->setEchoMode(QLineEdit::Password);
            c->setToolTip(QStringLiteral("Senha de acesso ao sistema"));
        }
        return c;
    };
    TxtUsuArrecadador = usuario("TxtUsuArrecadador", 11, false);
    TxtPswArrecadador = usuario("TxtPswArrecadador", 6, true);
    TxtSupColetoria = usuario("TxtSupColetoria", 11, false);
    TxtPswSupervisor = usuario("TxtPswSupervisor", 6, true);
    PictureAberto = new QLabel(QStringLiteral("ABERTO"), this);
    PictureAberto->setObjectName(QStringLiteral("PictureAberto"));
    PictureFechado = new QLabel(QStringLiteral("FECHADO"), this);
    PictureFechado->setObjectName(QStringLiteral("PictureFechado"));

    grade->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    grade->addWidget(CboConta, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Saldo Inicial em:"), this), 1, 0);
    grade->addWidget(MskDataSaldo, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Aviso:"), this), 1, 2);
    grade->addWidget(cboCodigo, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Usuário Arrecadador"), this), 2, 0);
    grade->addWidget(TxtUsuArrecadador, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha:"), this), 2, 2);
    grade->addWidget(TxtPswArrecadador, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("Supervisor Coletoria"), this), 3, 0);
    grade->addWidget(TxtSupColetoria, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha:"), this), 3, 2);
    grade->addWidget(TxtPswSupervisor, 3, 3);
    topo->addLayout(grade);

    auto* saldos = new QGridLayout;
    saldos->addWidget(new QLabel(QStringLiteral("Saldo Atual"), this), 0, 1);
    saldos->addWidget(new QLabel(QStringLiteral("Saldo Anterior"), this), 0, 2);
    saldos->addWidget(new QLabel(QStringLiteral("Diferenças"), this), 0, 3);
    MskDinheiro = caixaValor("MskDinheiro", true);
    MskCheques = caixaValor("MskCheques", true);
    MskOutros = caixaValor("MskOutros", true);
    MskDinheiroAnt = caixaValor("MskDinheiroAnt", false);
    MskChequesAnt = caixaValor("MskChequesAnt", false);
    MskOutrosAnt = caixaValor("MskOutrosAnt", false);
    MskDinheiroDif = caixaValor("MskDinheiroDif", false);
    MskChequesDif = caixaValor("MskChequesDif", false);
    MskOutrosDif = caixaValor("MskOutrosDif", false);
    MskTotalAtual = caixaValor("MskTotalAtual", false);
    MskTotalAnt = caixaValor("MskTotalAnt", false);
    MskTotalDif = caixaValor("MskTotalDif", false);
    const struct {
        const char* rotulo;
        QLineEdit *atual, *anterior, *diferenca;
    } linhas[] = {{"Dinheiro", MskDinheiro, MskDinheiroAnt, MskDinheiroDif},
                  {"Cheques", MskCheques, MskChequesAnt, MskChequesDif},
                  {"Outros", MskOutros, MskOutrosAnt, MskOutrosDif},
                  {"Total R$", MskTotalAtual, MskTotalAnt, MskTotalDif}};
    int linha = 1;
    for (const auto& l : linhas) {
        saldos->addWidget(new QLabel(QString::fromUtf8(l.rotulo), this), linha, 0);
        saldos->addWidget(l.atual, linha, 1);
        saldos->addWidget(l.anterior, linha, 2);
        saldos->addWidget(l.diferenca, linha, 3);
        ++linha;
    }
    topo->addLayout(saldos);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(PictureAberto);
    botoes->addWidget(PictureFechado);
    botoes->addStretch();
    CmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setToolTip(QStringLiteral("Confirma entrada"));
    CmdOk->setAutoDefault(false);
    CmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    CmdSair->setObjectName(QStringLiteral("CmdSair"));
    CmdSair->setToolTip(QStringLiteral("Sai do sistema"));
    CmdSair->setAutoDefault(false);
    botoes->addWidget(CmdOk);
    botoes->addWidget(CmdSair);
    topo->addLayout(botoes);
}

void FrmAbreCaixa::carregaContas() {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Conta, Descricao from TbContas where ContaCaixa = '1' and Agencia = 'COLETORIA'"));
    CboConta->clear();
    for (int i = 0; i < rs.recordCount(); ++i)
        CboConta->addItem(rs.texto(i, QStringLiteral("Conta")) + QStringLiteral(" - ") +
                          rs.texto(i, QStringLiteral("Descricao")));
    CboConta->setEditText(QString());
}

QString FrmAbreCaixa::conta() const { return CboConta->currentText().left(2); }

void FrmAbreCaixa::saiConta(QWidget* novoFoco) {
    MskDataSaldo->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (novoFoco == CmdSair || novoFoco == CboConta ||
        (novoFoco && novoFoco->objectName() == QLatin1String("CboCodBaixa")))
        return;
    const QString recusa = RecusaContaCaixa(conta());
    if (recusa.isEmpty()) return;
    Mensagem(recusa, vbInformation, windowTitle());
    CboConta->setEditText(QString());
    if (CboConta->isEnabled()) CboConta->setFocus();
}

void FrmAbreCaixa::escolheDia() {
    defineModoEdicao(ModoEdicao::Nenhum);
    dataInclusao_ = QDate::currentDate();
    const QDate data = LeData(MskDataSaldo->text()).value_or(QDate());
    atualizando_ = true;
    if (const std::optional<DiaCaixa> dia = LeDiaCaixa(conta(), CodBaixaColetoria, data)) {
        cboCodigo->setText(dia->aviso);
        TxtUsuArrecadador->setText(dia->usuarioAbertura);
        TxtSupColetoria->setText(dia->supervisor);
        MskDinheiro->setText(mostraValor(dia->iniciais.dinheiro));
        MskCheques->setText(mostraValor(dia->iniciais.cheques));
        MskOutros->setText(mostraValor(dia->iniciais.outros));
        defineModoEdicao(ModoEdicao::Alteracao);
        if (dia->dataInclusao.isValid()) dataInclusao_ = dia->dataInclusao;
    } else {
        defineModoEdicao(ModoEdicao::Inclusao);
    }
    // The previous balances are always those of this account and date: a day
    // chosen before leaves nothing behind.
    const std::optional<DiaCaixa> anterior = LeDiaAnterior(conta(), CodBaixaColetoria, data);
    const SaldosCaixa saldos = anterior ? anterior->finais : SaldosCaixa{};
    MskDinheiroAnt->setText(mostraValor(saldos.dinheiro));
    MskChequesAnt->setText(mostraValor(saldos.cheques));
    MskOutrosAnt->setText(mostraValor(saldos.outros));
    atualizando_ = false;
    AtualizaSaldo();
    if (anterior && !anterior->fechado) Mensagem(TextoDiaAnteriorAberto(*anterior), vbInformation, windowTitle());
    HabilitaEdSaldo(true);
    if (TxtUsuArrecadador->isEnabled()) TxtUsuArrecadador->setFocus();
}

void FrmAbreCaixa::checaUsuario(QLineEdit* caixa, QString& senhaArmazenada, QWidget* novoFoco) {
    if (novoFoco == CmdSair || caixa->text().isEmpty()) return;
    CmdOk->setEnabled(false);
    const UsuarioCaixa u = LeUsuarioCaixa(caixa->text().trimmed());
    if (u.situacao == SituacaoUsuario::Inexistente) {
        Mensagem(TextosCaixa::UsuarioNaoCadastrado(), vbExclamation, windowTitle());
        caixa->clear();
        caixa->setFocus();
        return;
    }
    senhaArmazenada = u.senha;
    if (u.situacao == SituacaoUsuario::Desativado) {
        Mensagem(TextosCaixa::UsuarioDesativado(), vbCritical, windowTitle());
        caixa->setFocus();
        return;
    }
    EscrevePainelStatus(3, QStringLiteral(" ") + CodUsuario.trimmed() + QStringLiteral(" "));
}

void FrmAbreCaixa::checaSenhaArrecadador(QWidget* novoFoco) {
    if (novoFoco == TxtUsuArrecadador || (novoFoco && novoFoco->objectName() == QLatin1String("TxtSenha"))) return;
    if (TxtUsuArrecadador->text().isEmpty()) {
        CmdSair->setFocus();
        return;
    }
    if (SenhaConfere(TxtPswArrecadador->text(), senhaArrecadador_)) return;
    Mensagem(TextosCaixa::SenhaInvalida(), vbCritical);
    TxtUsuArrecadador->setFocus();
    CmdOk->setEnabled(false);
}

void FrmAbreCaixa::checaSenhaSupervisor(QWidget* novoFoco) {
    if (novoFoco == TxtSupColetoria || (novoFoco && novoFoco->objectName() == QLatin1String("TxtSenha"))) return;
    if (TxtSupColetoria->text().isEmpty()) {
        CmdSair->setFocus();
        return;
    }
    if (TxtPswSupervisor->text().isEmpty()) {
        Mensagem(QStringLiteral("Informe a Senha!"), vbCritical);
        TxtSupColetoria->setFocus();
        return;
    }
    if (SenhaConfere(TxtPswSupervisor->text(), senhaSupervisor_)) {
        CmdOk->setEnabled(true);
        return;
    }
    Mensagem(TextosCaixa::SenhaInvalida(), vbCritical);
    TxtSupColetoria->setFocus();
    CmdOk->setEnabled(false);
}

void FrmAbreCaixa::AtualizaSaldo() {
    atualizando_ = true;
    QLineEdit* const colunas[] = {MskDinheiro,    MskCheques,    MskOutros,    MskDinheiroAnt, MskChequesAnt,
                                  MskOutrosAnt,   MskDinheiroDif, MskChequesDif, MskOutrosDif};
    // The box being typed into keeps what is typed (an empty box counts as
    // zero meanwhile); the others show "0,00" for anything not a number.
    for (QLineEdit* c : colunas)
        if (!Decimal::leDigitado(c->text()) && !c->hasFocus()) c->setText(QStringLiteral("0,00"));
    auto valor = [](const QLineEdit* c) { return Decimal::leDigitado(c->text()).value_or(Decimal(0)); };
    const Decimal atual[] = {valor(MskDinheiro), valor(MskCheques), valor(MskOutros)};
    const Decimal anterior[] = {valor(MskDinheiroAnt), valor(MskChequesAnt), valor(MskOutrosAnt)};
    QLineEdit* const diferencas[] = {MskDinheiroDif, MskChequesDif, MskOutrosDif};
    Decimal totalAtual(0), totalAnt(0), totalDif(0);
    for (int i = 0; i < 3; ++i) {
        const Decimal dif = anterior[i] - atual[i];
        diferencas[i]->setText(mostraValor(dif));
        totalAtual = totalAtual + atual[i];
        totalAnt = totalAnt + anterior[i];
        totalDif = totalDif + dif;
    }
    MskTotalAtual->setText(mostraValor(totalAtual));
    MskTotalAnt->setText(mostraValor(totalAnt));
    MskTotalDif->setText(mostraValor(totalDif));
    atualizando_ = false;
}

void FrmAbreCaixa::HabilitaEdSaldo(bool habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtUsuArrecadador, TxtPswArrecadador, TxtSupColetoria,
                                                      TxtPswSupervisor, MskDinheiro, MskCheques, MskOutros})
        w->setEnabled(habilita);
}

void FrmAbreCaixa::grava() {
    if (Mensagem(QStringLiteral("Confirma"), vbYesNo | vbQuestion, windowTitle()) != vbYes) return;
    if (!ValidaData(MskDataSaldo->text())) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical);
        MskDataSaldo->setFocus();
        return;
    }
    if (TxtUsuArrecadador->text().trimmed().isEmpty() || TxtPswArrecadador->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o usuário/senha do responsável pelo caixa"), vbCritical);
        TxtUsuArrecadador->setFocus();
        return;
    }
    if (TxtSupColetoria->text().trimmed().isEmpty() || TxtPswSupervisor->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o usuário/senha do supervisor responsável pelo caixa"), vbCritical);
        TxtSupColetoria->setFocus();
        return;
    }
    // Both users are checked again: a password changed after its check, or a
    // failed cashier check followed by a good supervisor one, opens nothing.
    const std::pair<QLineEdit*, QLineEdit*> usuarios[] = {{TxtUsuArrecadador, TxtPswArrecadador},
                                                          {TxtSupColetoria, TxtPswSupervisor}};
    for (const auto& [usuario, senha] : usuarios) {
        if (!ConfereUsuarioSenha(usuario->text(), senha->text())) {
            Mensagem(TextosCaixa::SenhaInvalida(), vbCritical);
            CmdOk->setEnabled(false);
            usuario->setFocus();
            return;
        }
    }
    const ModoEdicao modo = modoEdicao();
    if (modo == ModoEdicao::Inclusao) cboCodigo->setText(GeraCodigo(QStringLiteral("TbAvisoBaixa"), 10));
    const QDate data = *LeData(MskDataSaldo->text());
    CamposSql campos = {{QStringLiteral("Aviso"), ValorSql::texto(cboCodigo->text())},
                        {QStringLiteral("Conta"), ValorSql::texto(conta())},
                        {QStringLiteral("Data"), ValorSql::data(data)}};
    // The totals and the document count of a day are kept by its postings:
    // a day written again keeps them.
    if (modo == ModoEdicao::Inclusao)
        campos += CamposSql{{QStringLiteral("Valor_Informado"), ValorSql::valor(Decimal(0))},
                            {QStringLiteral("Valor_Conferido"), ValorSql::valor(Decimal(0))},
                            {QStringLiteral("Valor_Aviso"), ValorSql::valor(Decimal(0))},
                            {QStringLiteral("Qtd_Docs"), ValorSql::inteiro(0)},
                            {QStringLiteral("Observacao"), ValorSql::texto(QString())}};
    campos += CamposSql{{QStringLiteral("TipoBaixa"), ValorSql::texto(QStringLiteral("M"))},
                        {QStringLiteral("CodBaixa"), ValorSql::texto(CodBaixaColetoria)},
                        {QStringLiteral("Usuario_Abertura"), ValorSql::texto(TxtUsuArrecadador->text())},
                        {QStringLiteral("Data_Inclusao"), ValorSql::data(dataInclusao_)},
                        {QStringLiteral("UsuarioSupervisor"), ValorSql::texto(TxtSupColetoria->text())},
                        {QStringLiteral("SaldoIDinheiro"), ValorSql::valor(Decimal::leDigitado(MskDinheiro->text()).value_or(Decimal(0)))},
                        {QStringLiteral("SaldoICheques"), ValorSql::valor(Decimal::leDigitado(MskCheques->text()).value_or(Decimal(0)))},
                        {QStringLiteral("SaldoIOutros"), ValorSql::valor(Decimal::leDigitado(MskOutros->text()).value_or(Decimal(0)))},
                        {QStringLiteral("SaldoFDinheiro"), ValorSql::valor(Decimal(0))},
                        {QStringLiteral("SaldoFCheques"), ValorSql::valor(Decimal(0))},
                        {QStringLiteral("SaldoFOutros"), ValorSql::valor(Decimal(0))},
                        {QStringLiteral("DataFechamento"), ValorSql::nulo()}};
    GravaTabela(modo, campos, {{QStringLiteral("Aviso"), ValorSql::texto(cboCodigo->text())}},
                QStringLiteral("TbAvisoBaixa"), this);
    defineModoEdicao(ModoEdicao::Nenhum);
    senhaArrecadador_.clear();
    senhaSupervisor_.clear();
    atualizando_ = true;
    LimpaCampos(this);
    atualizando_ = false;
    HabilitaEdSaldo(false);
    CboConta->setFocus();
}
