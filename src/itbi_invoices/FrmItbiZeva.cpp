// The declaration form: its record, lists, load, save, new and alteration,
// and the tax.
#include "FrmItbiZeva.h"

#include "ui_FrmItbiZeva.h"

#include "core/Combos.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QStyle>

FrmItbiZeva::FrmItbiZeva(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmItbiZeva>()) {
    ui->setupUi(this);
    for (QLineEdit* data : {ui->MskEmissao, ui->MskValidade, ui->MskDataAvaliacao, ui->MskVencimentoItbi,
                            ui->MskVencimentoTaxas})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    instalaPassos();
    // configura takes the definition below, which drives the loading and saving of TbItbi.
    configura(definicaoItbi());
    // A declaration is never deleted: the button is there, but does nothing.
    disconnect(ui->CmdExclui, &QAbstractButton::clicked, this, nullptr);
    // The search buttons show a picture only, as the key frame's does.
    for (QPushButton* b : {ui->CmdConsultaAd, ui->CmdConsultaTr, ui->CmPesImovel})
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The nature is chosen or typed: nothing is proposed before a new declaration.
    ui->CboNatureza->setCurrentIndex(-1);
    // Codes are typed digit by digit: no completion from the recent codes.
    for (QComboBox* c : {ui->CboAdquirente, ui->CboTransmitente, ui->CboImovel}) c->setCompleter(nullptr);
    // Each of the three party codes takes six digits.
    teclado()->defineCaixaDigitos(ui->CboAdquirente, 6);
    teclado()->defineCaixaDigitos(ui->CboTransmitente, 6);
    teclado()->defineCaixaDigitos(ui->CboImovel, 6);
    // The history is free text: Enter starts a new line, letters stay as typed.
    teclado()->defineLivre(ui->TxtHistorico);
}

FrmItbiZeva::~FrmItbiZeva() = default;

// Describes TbItbi for the register base: the key NumControle in cboCodigo, five wide, numbered
// from the NumControleItbi counter, and each column with the box it is read from and shown in.
DefinicaoCadastro FrmItbiZeva::definicaoItbi() {
    using C = CampoCadastro;
    // An option pair stored as "0" when its first option is chosen, else "1".
    auto par = [this](const QString& coluna, const QString& grupo) {
        // Writes "0" only when the group's option 0 is chosen. On load, "0" picks option 0 and any
        // other stored text, blank included, picks option 1.
        C c = C::variavel(coluna, [this, grupo] {
            return ValorSql::texto(OpcaoEscolhida(this, grupo) == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        });
        c.carrega = true;
        c.mostra = [this, coluna, grupo](const Recordset& rs) {
            EscolheOpcao(this, grupo, rs.texto(coluna) == QLatin1String("0") ? 0 : 1);
        };
        return c;
    };
    // The audit values: written from the form, the inclusion ones loaded back into it.
    C usuarioInclusao = C::variavel(QStringLiteral("Usuario_Inclusao"),
                                    [this] { return ValorSql::texto(usuarioInclusao_.left(11)); });
    usuarioInclusao.carrega = true;
    usuarioInclusao.mostra = [this](const Recordset& rs) { usuarioInclusao_ = rs.texto(QStringLiteral("Usuario_Inclusao")); };
    C dataInclusao = C::variavel(QStringLiteral("Data_Inclusao"), [this] { return ValorSql::data(dataInclusao_); });
    dataInclusao.carrega = true;
    dataInclusao.mostra = [this](const Recordset& rs) { dataInclusao_ = rs.data(QStringLiteral("Data_Inclusao")); };

    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbItbi");
    d.colunaCodigo = QStringLiteral("NumControle");
    d.caixaCodigo = QStringLiteral("cboCodigo");
    d.larguraCodigo = 5;
    d.contador = QStringLiteral("NumControleItbi");
    d.larguraContador = 5;
    d.primeiroCampo = QStringLiteral("MskEmissao");
    d.pesquisaPorTecla = false;
    d.sairLimpaCodigo = true;
    // Usuario_Alteracao and Data_Ultima_Alteracao get no carrega or mostra: they are only written,
    // from the fields that validaDados sets.
    d.campos = {
        C::texto(QStringLiteral("Adquirente"), QStringLiteral("CboAdquirente")),
        C::texto(QStringLiteral("Transmitente"), QStringLiteral("CboTransmitente")),
        C::texto(QStringLiteral("Imovel"), QStringLiteral("CboImovel")),
        C::data(QStringLiteral("Emissao"), QStringLiteral("MskEmissao")),
        C::data(QStringLiteral("Validade"), QStringLiteral("MskValidade")),
        C::marcacao(QStringLiteral("Cancelada"), QStringLiteral("ChkCancelada")),
        C::texto(QStringLiteral("DamItbi"), QStringLiteral("TxtDamItbi")),
        C::data(QStringLiteral("VenctoItbi"), QStringLiteral("MskVencimentoItbi")),
        C::texto(QStringLiteral("DamTaxas"), QStringLiteral("TxtDamTaxa")),
        C::data(QStringLiteral("VenctoTaxas"), QStringLiteral("MskVencimentoTaxas")),
        C::texto(QStringLiteral("Natureza"), QStringLiteral("CboNatureza")),
        C::texto(QStringLiteral("Historico"), QStringLiteral("TxtHistorico")),
        C::texto(QStringLiteral("Imobiliaria"), QStringLiteral("TxtImobiliaria")),
        C::texto(QStringLiteral("Corretor"), QStringLiteral("TxtCorretor")),
        C::texto(QStringLiteral("Avaliador"), QStringLiteral("TxtAvaliador")),
        C::valorMonetario(QStringLiteral("AreaEdificada"), QStringLiteral("MskAreaEdificada")),
        C::valorMonetario(QStringLiteral("ValorVenal"), QStringLiteral("MskValorVenal")),
        C::data(QStringLiteral("DataAvaliacao"), QStringLiteral("MskDataAvaliacao")),
        par(QStringLiteral("ValorUsado"), QStringLiteral("OptValorUtilizado")),
        C::marcacao(QStringLiteral("TransfNaBaixa"), QStringLiteral("ChkTransferirNaBaixa")),
        C::marcacao(QStringLiteral("TransfDebitos"), QStringLiteral("ChkTransferirDebitosVincendos")),
        par(QStringLiteral("SPassivoItbi"), QStringLiteral("OptSPassivoItbi")),
        par(QStringLiteral("SPassivoTaxas"), QStringLiteral("OptSPavissoTaxas")),
        C::texto(QStringLiteral("Cartorio"), QStringLiteral("TxtCartorio")),
        C::texto(QStringLiteral("Livro"), QStringLiteral("TxtLivro")),
        C::texto(QStringLiteral("Folha"), QStringLiteral("TxtFolha")),
        C::texto(QStringLiteral("Processo"), QStringLiteral("TxtProcesso")),
        usuarioInclusao,
        dataInclusao,
        C::valorMonetario(QStringLiteral("Aliquota"), QStringLiteral("MskAliquota")),
        C::variavel(QStringLiteral("Usuario_Alteracao"), [this] { return ValorSql::texto(usuarioAlteracao_.left(11)); }),
        C::variavel(QStringLiteral("Data_Ultima_Alteracao"), [this] { return ValorSql::data(dataAlteracao_); }),
        C::valorMonetario(QStringLiteral("ValorTransacao"), QStringLiteral("MskValorTransacao")),
        C::texto(QStringLiteral("NumLaudo"), QStringLiteral("TxtNumLaudo")),
        C::valorMonetario(QStringLiteral("Aliquota2"), QStringLiteral("MskAliquota2")),
        C::valorMonetario(QStringLiteral("BaseCalculo1"), QStringLiteral("mskBaseCalculo1")),
        C::valorMonetario(QStringLiteral("BaseCalculo2"), QStringLiteral("mskBaseCalculo2")),
    };
    d.larguraTwips = 17700;
    d.alturaTwips = 9000;
    return d;
}

void FrmItbiZeva::instalaPassos() {
    // Wraps a step so that it runs through protegido; every handler below uses it.
    auto passo = [this](auto f) { return [this, f] { protegido(f); }; };
    connect(ui->CboAdquirente, &QComboBox::editTextChanged, this,
            passo([this] { mudaParte(ui->CboAdquirente, ui->LblNomeAdquirente); }));
    connect(ui->CboTransmitente, &QComboBox::editTextChanged, this,
            passo([this] { mudaParte(ui->CboTransmitente, ui->LblNomeTransmitente); }));
    connect(ui->CboImovel, &QComboBox::editTextChanged, this, passo([this] { mudaImovel(); }));
    // Each leave step receives the widget taking the focus as novo.
    Foco::aoSair(ui->CboAdquirente, [this](QWidget* novo) { protegido([&] { saiAdquirente(novo); }); });
    Foco::aoSair(ui->CboTransmitente, [this](QWidget* novo) { protegido([&] { saiTransmitente(novo); }); });
    Foco::aoSair(ui->CboImovel, [this](QWidget* novo) { protegido([&] { saiImovel(novo); }); });
    connect(ui->CmdConsultaAd, &QPushButton::clicked, this, passo([this] {
        pesquisaParte(ui->CmdConsultaAd, ui->CboAdquirente);
        // After a search, the leave step runs as if focus had gone to the search button, and then
        // focus moves to the seller when that box is enabled.
        saiAdquirente(ui->CmdConsultaAd);
        if (ui->CboTransmitente->isEnabled()) ui->CboTransmitente->setFocus();
    }));
    connect(ui->CmdConsultaTr, &QPushButton::clicked, this, passo([this] {
        pesquisaParte(ui->CmdConsultaTr, ui->CboTransmitente);
        saiTransmitente(ui->CmdConsultaTr);
    }));
    connect(ui->CmPesImovel, &QPushButton::clicked, this, passo([this] { pesquisaImovel(); }));

    // The tax follows every base, rate and value, and the value used.
    for (QLineEdit* c : {ui->MskAliquota, ui->MskAliquota2, ui->mskBaseCalculo1, ui->mskBaseCalculo2,
                         ui->MskValorTransacao, ui->MskValorVenal})
        connect(c, &QLineEdit::textChanged, this, passo([this] { CalcValor(); }));
    // Clicking either value-used option also recalculates. CalcValor reads only the bases and
    // rates for the tax, but it also puts "0,00" into any unreadable box among the six.
    for (QAbstractButton* o : {ui->OptValorUtilizado_0, ui->OptValorUtilizado_1})
        connect(o, &QAbstractButton::clicked, this, passo([this] { CalcValor(); }));
    // Amounts, areas and rates are shown as 1.234,56 once left.
    for (QLineEdit* c : {ui->MskAliquota, ui->MskAliquota2, ui->mskBaseCalculo1, ui->mskBaseCalculo2,
                         ui->MskValorTransacao, ui->MskValorVenal, ui->MskAreaEdificada})
        Foco::aoSair(c, [this, c](QWidget*) { formataValor(c); });

    // Each due-date box passes itself to saiVencimento, along with the widget taking the focus.
    Foco::aoSair(ui->MskVencimentoItbi, [this](QWidget* novo) { protegido([&] { saiVencimento(ui->MskVencimentoItbi, novo); }); });
    Foco::aoSair(ui->MskVencimentoTaxas,
                 [this](QWidget* novo) { protegido([&] { saiVencimento(ui->MskVencimentoTaxas, novo); }); });
    // Both DAM buttons call geraOuImprime and are told apart by TipoDamItbi.
    connect(ui->CmdGeraItbi, &QPushButton::clicked, this, passo([this] { geraOuImprime(TipoDamItbi::Itbi); }));
    connect(ui->CmdGeraTaxa, &QPushButton::clicked, this, passo([this] { geraOuImprime(TipoDamItbi::Taxas); }));
    // The declaration printed is the one on the screen, and only while it is.
    connect(ui->CmdPrint, &QPushButton::clicked, this, passo([this] {
        if (registroNaTela()) imprimeZeva();
    }));
    connect(ui->CmdEspelho, &QPushButton::clicked, this, passo([this] {
        // The property sheet prints only when a property code is typed.
        if (!ui->CboImovel->currentText().trimmed().isEmpty()) ImpBIC();
    }));
}

// ---- lists

void FrmItbiZeva::carregaListas() {
    // The list of recent control numbers is filled before the people codes.
    PopItbi();
    PopPessoa();
}

void FrmItbiZeva::PopItbi() {
    // The 50 highest control numbers, highest first.
    PreencheCombo(ui->cboCodigo, QStringLiteral("select NumControle from TbItbi order by NumControle desc limit 50"),
                  QStringLiteral("NumControle"));
}

void FrmItbiZeva::PopPessoa() {
    // One query fills both party combos with the 50 highest person codes.
    const Recordset rs = LeConsulta(QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 50"));
    for (QComboBox* c : {ui->CboAdquirente, ui->CboTransmitente}) PreencheCombo(c, rs, QStringLiteral("CodPessoa"));
}

// ---- the tax

void FrmItbiZeva::CalcValor() {
    if (calculando_) return;  // putting "0,00" into a box runs this step again
    calculando_ = true;
    for (QLineEdit* c : {ui->MskAliquota, ui->MskAliquota2, ui->MskValorTransacao, ui->MskValorVenal,
                         ui->mskBaseCalculo1, ui->mskBaseCalculo2})
        if (!Decimal::leDigitado(c->text())) c->setText(QStringLiteral("0,00"));
    calculando_ = false;
    // The flag is cleared before the reading, and every box now holds a readable value, so each
    // dereference below finds one. Example: base 1 of 100.000,00 at 2,00 plus base 2 of 0,00 gives
    // 2.000,00, which is kept unrounded in valorItbi_.
    const BasesItbi b{*Decimal::leDigitado(ui->mskBaseCalculo1->text()), *Decimal::leDigitado(ui->MskAliquota->text()), *Decimal::leDigitado(ui->mskBaseCalculo2->text()),
                      *Decimal::leDigitado(ui->MskAliquota2->text())};
    valorItbi_ = CalculaValorItbi(b);
    ui->LblValorImposto->setText(FormataValor(valorItbi_));
}

void FrmItbiZeva::formataValor(QLineEdit* caixa) {
    if (const std::optional<Decimal> v = Decimal::leDigitado(caixa->text())) caixa->setText(FormataValor(*v));
}

// ---- load

void FrmItbiZeva::aposCarregar(bool achou) {
    SuspendeFoco guarda;
    if (achou) {
        // A found declaration can be printed but not started anew. Otherwise, emission is set to
        // today and validity to 60 days later.
        ui->CmdPrint->setEnabled(true);
        ui->CmdNovo->setEnabled(false);
    } else {
        ui->CmdPrint->setEnabled(false);
        const QDate hoje = QDate::currentDate();
        ui->MskEmissao->setText(FormataData(hoje));
        ui->MskValidade->setText(FormataData(hoje.addDays(60)));
    }
    mostraBotoesDam();
}

// ---- save

bool FrmItbiZeva::validaDados() {
    // The alteration audit is cleared first, so a refused save leaves neither value set. It is
    // filled again only at the end.
    usuarioAlteracao_.clear();
    dataAlteracao_ = QDate();
    const QString titulo = windowTitle();
    // The checks run in order and stop at the first failure, each with its own message and the
    // focus on the box at fault.
    if (!ValidaData(ValorPrincipal(ui->MskEmissao)) || !ValidaData(ValorPrincipal(ui->MskValidade))) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, titulo);
        ui->MskEmissao->setFocus();
        return false;
    }
    if (ui->CboAdquirente->currentText().trimmed().isEmpty() || ui->CboTransmitente->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical, titulo);
        ui->CboAdquirente->setFocus();
        return false;
    }
    // Validity before emission is refused; the same day passes.
    if (*LeData(ValorPrincipal(ui->MskEmissao)) > *LeData(ValorPrincipal(ui->MskValidade))) {
        Mensagem(QStringLiteral("Informe uma data de validade correta!"), vbCritical, titulo);
        ui->MskValidade->setFocus();
        return false;
    }
    // Only rate 1 is checked here; the check below takes any unreadable amount as 0.
    if (!Decimal::leDigitado(ui->MskAliquota->text())) {
        Mensagem(QStringLiteral("Informe uma alíquota correta!"), vbCritical, titulo);
        ui->MskAliquota->setFocus();
        return false;
    }
    // Option 0 of the value-used group means the transaction value; anything else means the
    // appraisal.
    const ValorUsadoItbi usado =
        ui->OptValorUtilizado_0->isChecked() ? ValorUsadoItbi::Transacao : ValorUsadoItbi::Avaliacao;
    // Unreadable boxes count as 0. Example: with Transação as the value used, bases of 60.000,00
    // and 40.000,00 and a transaction value of 100.000,00, nothing is returned and the save goes
    // on.
    const auto zero = [](const QLineEdit* c) { return Decimal::leDigitado(c->text()).value_or(Decimal(0)); };
    if (const std::optional<QString> erro =
            ConfereBasesItbi(zero(ui->mskBaseCalculo1), zero(ui->mskBaseCalculo2), usado, zero(ui->MskValorTransacao),
                             zero(ui->MskValorVenal))) {
        Mensagem(*erro, vbInformation, titulo);
        // On a mismatch the tax label shows 0,00 until CalcValor runs again.
        ui->LblValorImposto->setText(QStringLiteral("0,00"));
        return false;
    }
    // A DAM number typed into the declaration must name a stored DAM.
    for (QLineEdit* c : {ui->TxtDamItbi, ui->TxtDamTaxa}) {
        const QString dam = c->text().trimmed();
        // A blank DAM box passes. DamCadastrado throws ErroExecucao on a failed query.
        if (dam.isEmpty() || DamCadastrado(dam)) continue;
        Mensagem(QStringLiteral("DAM não cadastrado!"), vbInformation, titulo);
        if (c->isEnabled()) c->setFocus();
        return false;
    }
    // Recomputed before the base checks, so the label matches the boxes and blanks become 0,00.
    CalcValor();
    // The other dates and the area, as every register checks them.
    if (!FormCadastro::validaDados()) return false;
    // Only one pair of audit values is set: the inclusion pair for a new record, the alteration
    // pair otherwise.
    if (modoEdicao() == ModoEdicao::Inclusao) {
        usuarioInclusao_ = NomeUsuario;
        dataInclusao_ = QDate::currentDate();
    } else {
        usuarioAlteracao_ = NomeUsuario;
        dataAlteracao_ = QDate::currentDate();
    }
    return true;
}

void FrmItbiZeva::aposGravar(ResultadoGravacao resultado) {
    // The list of control numbers is refreshed only after a save that was stored.
    if (resultado == ResultadoGravacao::Gravado) protegido([this] { PopItbi(); });
}

// ---- new and alteration

void FrmItbiZeva::novo() {
    // The right is checked against the form's objectName.
    if (!PermiteIncluir(objectName())) {
        Mensagem(NomeOperador + '\r' + QStringLiteral("Você não tem permissão para inclusão nesta tabela."),
                 vbInformation, windowTitle());
        return;
    }
    // The inclusion audit values of the previous record are dropped.
    usuarioInclusao_.clear();
    dataInclusao_ = QDate();
    FormCadastro::novo();
    SuspendeFoco guarda;
    const QDate hoje = QDate::currentDate();
    ui->MskEmissao->setText(FormataData(hoje));
    // Validity here starts 30 days after emission, against 60 when a code is not found on load.
    ui->MskValidade->setText(FormataData(hoje.addDays(30)));
    // The seller pays the tax and the fees, and the appraisal is the value used.
    EscolheOpcao(this, QStringLiteral("OptSPassivoItbi"), 1);
    EscolheOpcao(this, QStringLiteral("OptSPavissoTaxas"), 1);
    EscolheOpcao(this, QStringLiteral("OptValorUtilizado"), 1);
    // The proposed nature, Compra/Venda, is typed into the box rather than chosen from its list.
    ui->CboNatureza->setEditText(QStringLiteral("Compra/Venda"));
    // A new declaration gets its DAMs once it is stored.
    DesabilitaDams();
    // Focus goes to emission only when that box is enabled.
    if (ui->MskEmissao->isEnabled()) ui->MskEmissao->setFocus();
}

void FrmItbiZeva::altera() {
    // The right is checked against objectName, as in novo.
    if (!PermiteAlterar(objectName())) {
        Mensagem(NomeOperador + '\r' + QStringLiteral("Você não tem permissão para alteração nesta tabela."),
                 vbInformation, windowTitle());
        return;
    }
    // The base alteration runs first; the DAM controls are set up after it.
    FormCadastro::altera();
    SuspendeFoco guarda;
    // All DAM controls are turned off first, and each kind is then opened below.
    DesabilitaDams();
    // Each DAM: its number can be corrected once issued, or it can be issued.
    for (TipoDamItbi t : {TipoDamItbi::Taxas, TipoDamItbi::Itbi}) {
        // For each kind, the issue button and the number box are never both enabled, and the due
        // date box opens in either case.
        if (caixaDam(t)->text().trimmed().isEmpty()) botaoDam(t)->setEnabled(true);
        else caixaDam(t)->setEnabled(true);
        caixaVencimento(t)->setEnabled(true);
    }
    ui->MskEmissao->setFocus();
}
