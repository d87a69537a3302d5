/*
 * A maintenance form for notices of posting (TbAvisoBaixa) and the instalments posted on them. It
 * has two modes, fixed at construction from the request: a desk mode (modoCaixa_) and a normal
 * one. The mode changes the title, the codes and accounts offered and the notices listed, and in
 * desk mode creating, altering and reopening notices belong to the cashier opening. A number left
 * in the code box is loaded by MontaTelaAviso or offered as a new notice. The header is saved
 * through the columns given to configura, and aposGravar shows the saved notice again, ready for
 * instalments. For each instalment, leaving TxtDAM lists its instalments and leaving CboParcela
 * checks the pair through ConfereParcela, which records the pair and enables "Inclui". Changing
 * either box afterwards undoes the check. On a PAGAMENTO code with a collection-desk account,
 * entering the amount first opens the desk receipt.
 */
#include "FrmBaixaManual.h"

#include "BaixaParcela.h"
#include "FechamentoAviso.h"
#include "ui_FrmBaixaManual.h"

#include "core/Chamador.h"
#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

const QString NomeForm = QStringLiteral("FrmBaixaManual");
const QString TituloCaixa = QStringLiteral("RECEBIMENTO DE DAM NA COLETORIA");
// Notice numbers are padded to ten digits. The user names written into the audit columns are cut
// to eleven characters.
constexpr int LarguraAviso = 10;
constexpr int LarguraUsuario = 11;

// A widget counts as a button when its object name begins with "cmd" in any case, for example
// "CmdGrava".
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// The control, or a part of it (the line edit of a combo box, the viewport
// of a grid), is the one named.
bool dentroDe(const QWidget* foco, const QWidget* controle) {
    return foco && (foco == controle || controle->isAncestorOf(foco));
}

QString completa(const QString& texto, int largura) {
    const QString t = texto.trimmed();
    // An empty box stays empty instead of becoming a row of zeros, so a cleared box still reads as
    // not filled in.
    return t.isEmpty() ? t : FormataNumero(t, QString(largura, '0'));
}

// An amount box takes digits, the comma and the point.
bool recusaTeclaDeValor(const QString& t, int) {
    // Only a single printable character outside the digits, comma and point is refused. For
    // example, "a" is refused and "5" accepted. Control keys and text longer than one character
    // pass.
    return t.size() == 1 && t.at(0).isPrint() && !QStringLiteral("0123456789,.").contains(t.at(0));
}

// Pads a code box to its width without running its change step: leaving
// runs the check itself, once.
void completaCaixa(QComboBox* caixa, int largura) {
    const QSignalBlocker calado(caixa);
    caixa->setEditText(completa(caixa->currentText(), largura));
}

// The refusal of a right of this form, under the operator's name.
void semPermissao(const QString& texto) {
    Mensagem(NomeOperador + '\r' + texto, vbInformation, QStringLiteral("Exclusão de Registros"));
}

// An empty total label is written as "0,00", so the column always gets a number.
ValorSql total(const QString& rotulo) { return ValorSql::valor(rotulo.trimmed().isEmpty() ? QStringLiteral("0,00") : rotulo); }

}  // namespace

FrmBaixaManual::FrmBaixaManual(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmBaixaManual>()) {
    ui->setupUi(this);
    setObjectName(NomeForm);
    // The mode is read once here. It shapes the title, the lists and the permitted actions for the
    // form's whole life.
    modoCaixa_ = TomaPedido(DialogoBaixaManual).caixa;
    ui->MskDataBaixa->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    for (QComboBox* c : {ui->CboCodBaixa, ui->CboConta, ui->CboParcela}) c->setCompleter(nullptr);
    // The grid's columns, headed by their names; amounts with two places.
    auto texto = [](const char* nome) {
        return ModeloGrade::Coluna{QString::fromLatin1(nome), QString::fromLatin1(nome), ModeloGrade::Coluna::Formato::Texto, {}};
    };
    auto valor = [](const char* nome) { return ModeloGrade::valor(QString::fromLatin1(nome), QString::fromLatin1(nome)); };
    PreparaGrade(ui->DbgParcelas,
                 {texto("dam"), ModeloGrade::comFormato(QStringLiteral("Parcela"), QStringLiteral("Parcela"), TextoParcela),
                  valor("valor"), texto("Vencimento"), texto("Data_Para_Pagamento"), valor("Valor_pago"),
                  valor("Aliquota_Multa"), valor("Valor_Multa"), valor("Aliquota_Juros"), valor("Valor_Juros"),
                  valor("Valor_Atualizacao_Monetaria"), texto("Aviso"), valor("Total_Descontos"), texto("Emissao"),
                  texto("Processo_Divida_Ativa"), texto("Data_Inscricao_Divida"), texto("CDAM"), texto("TipoAvisoBaixa")});
    // In desk mode the form is registered under another name and the desk title.
    if (modoCaixa_) {
        setWindowTitle(TituloCaixa);
        RegistraFormulario(QStringLiteral("FrmBaixaColetoria"), TituloCaixa);
    } else {
        RegistraFormulario(NomeForm, windowTitle());
    }

    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbAvisoBaixa");
    d.colunaCodigo = QStringLiteral("Aviso");
    d.caixaCodigo = QStringLiteral("cboCodigo");
    d.larguraCodigo = LarguraAviso;
    d.contador = QStringLiteral("TbAvisoBaixa");
    d.larguraContador = LarguraAviso;
    d.primeiroCampo = QStringLiteral("MskDataBaixa");
    // A save is refused while the code of posting or the account is empty.
    d.obrigatorios = {QStringLiteral("CboCodBaixa"), QStringLiteral("CboConta")};
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8925;
    d.alturaTwips = 6885;
    // The columns the save writes, in the notice's order.
    d.campos = {
        CampoCadastro::texto(QStringLiteral("Conta"), QStringLiteral("CboConta")),
        CampoCadastro::data(QStringLiteral("Data"), QStringLiteral("MskDataBaixa")),
        CampoCadastro::variavel(QStringLiteral("Valor_Informado"), [this] { return total(ui->LblTotalDigitado->text()); }),
        CampoCadastro::variavel(QStringLiteral("Valor_Conferido"), [this] { return total(ui->LblTotalLido->text()); }),
        CampoCadastro::variavel(QStringLiteral("Valor_Aviso"), [this] { return total(ui->LblValorAviso->text()); }),
        CampoCadastro::variavel(QStringLiteral("Qtd_Docs"),
                                [this] {
                                    // The document count is read from the label that
                                    // AtualizaGridAviso fills.
                                    QVariant docs = ui->LblQtdDocs->text().trimmed();
                                    return ValorSql::inteiro(ValorInteiro(docs));
                                }),
        CampoCadastro::texto(QStringLiteral("Observacao"), QStringLiteral("TxtObservacao")),
        CampoCadastro::variavel(QStringLiteral("TipoBaixa"), [this] { return ValorSql::texto(tipoBaixaAviso_); }),
        CampoCadastro::texto(QStringLiteral("CodBaixa"), QStringLiteral("CboCodBaixa")),
        CampoCadastro::variavel(QStringLiteral("Usuario_Inclusao"),
                                [this] { return ValorSql::texto(usuarioInclusao_.left(LarguraUsuario)); }),
        CampoCadastro::variavel(QStringLiteral("Data_Inclusao"), [this] { return ValorSql::data(dataInclusao_); }),
        CampoCadastro::variavel(QStringLiteral("Usuario_Alteracao"),
                                [this] { return ValorSql::texto(usuarioAlteracao_.left(LarguraUsuario)); }),
        CampoCadastro::variavel(QStringLiteral("Data_Ultima_Alteracao"), [this] { return ValorSql::data(dataAlteracao_); }),
    };
    configura(d);

    // Escape in the number box closes the form; the number takes digits only.
    teclado()->defineCaixaCodigo(caixaCodigo(), LarguraAviso, [this] { close(); }, {});
    teclado()->defineCaixaDigitos(ui->CboCodBaixa, 3);
    teclado()->defineCaixaDigitos(ui->CboConta, 2);
    teclado()->defineCaixaDigitos(ui->TxtDAM, 8);
    // The amount box takes only the keys that recusaTeclaDeValor lets through.
    teclado()->defineTecla(ui->MskValorBaixa, recusaTeclaDeValor);

    // Deleting asks the form's own right first, then the writer's question.
    disconnect(ui->CmdExclui, nullptr, this, nullptr);
    connect(ui->CmdExclui, &QPushButton::clicked, this, [this] { protegido([this] { exclui(); }); });
    connect(ui->CmdFechar, &QPushButton::clicked, this, [this] { protegido([this] { fechaOuAbre(); }); });
    connect(ui->CmdPrint, &QPushButton::clicked, this, [this] { imprime(); });
    connect(ui->CmdIncluiParcela, &QPushButton::clicked, this, [this] { protegido([this] { incluiParcela(); }); });
    connect(ui->CmdRemoveParcela, &QPushButton::clicked, this, [this] { protegido([this] { removeParcela(); }); });
    // A double click copies the row's DAM and instalment into the entry boxes, and the usual
    // checks then run when the boxes are left.
    connect(ui->DbgParcelas, &QAbstractItemView::doubleClicked, this, [this] { protegido([this] { escolheDaGrade(); }); });

    connect(ui->CboCodBaixa, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaCodBaixa(); }); });
    connect(ui->CboConta, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaConta(); }); });
    // Leaving the code and account boxes runs their checks. A database error there is shown, and
    // the form stays usable.
    Foco::aoSair(ui->CboCodBaixa, [this](QWidget* novo) { protegido([&] { saiCodBaixa(novo); }); });
    Foco::aoSair(ui->CboConta, [this](QWidget* novo) { protegido([&] { saiConta(novo); }); });

    // A box changed after its check takes back what the check allowed.
    connect(ui->TxtDAM, &QLineEdit::textChanged, this, [this] { desfazConferencia(); });
    connect(ui->CboParcela, &QComboBox::editTextChanged, this, [this] { desfazConferencia(); });
    Foco::aoEntrar(ui->TxtDAM, [this] { protegido([this] { entraDam(); }); });
    Foco::aoSair(ui->TxtDAM, [this](QWidget* novo) { protegido([&] { saiDam(novo); }); });
    Foco::aoEntrar(ui->CboParcela, [this] { entraParcela(); });
    Foco::aoSair(ui->CboParcela, [this](QWidget* novo) { protegido([&] { saiParcela(novo); }); });
    Foco::aoEntrar(ui->MskValorBaixa, [this] { protegido([this] { entraValor(); }); });
    // Entering the include button clears flagRecebeu_, so the next entry into the amount box opens
    // the receipt again. entraValor moves there itself under a guard so that this does not happen.
    Foco::aoEntrar(ui->CmdIncluiParcela, [this] { flagRecebeu_ = false; });

    // Nothing can be included or removed until an instalment has been checked.
    ui->CmdIncluiParcela->setEnabled(false);
    ui->CmdRemoveParcela->setEnabled(false);
    mostraSituacao(false);
}

FrmBaixaManual::~FrmBaixaManual() = default;

QWidget* FrmBaixaManual::frame(const char* nome) const { return controle(QString::fromLatin1(nome)); }

QString FrmBaixaManual::aviso() const { return codigo().trimmed(); }

// ---- the notices

void FrmBaixaManual::carregaListas() {
    // In desk mode only the codes whose description contains COLETORIA are offered. Otherwise
    // every code except the one described exactly as PAGAMENTO is offered.
    PreencheCombo(ui->CboCodBaixa,
                  modoCaixa_ ? QStringLiteral("select CodBaixa from TbCodBaixa where Descricao like '%COLETORIA%'")
                             : QStringLiteral("select CodBaixa from TbCodBaixa where Descricao <> 'PAGAMENTO'"),
                  QStringLiteral("CodBaixa"), true);
    // Only cashier accounts (ContaCaixa '1') are offered, and in desk mode only those of the
    // COLETORIA agency.
    PreencheCombo(ui->CboConta,
                  QStringLiteral("select Conta from TbContas where ContaCaixa = '1'") +
                      (modoCaixa_ ? QStringLiteral(" and Agencia = 'COLETORIA'") : QString()),
                  QStringLiteral("Conta"), true);
    PopulaAvisos();
    // contaColetoria_ stays true until an account is checked in mostraConta.
    contaColetoria_ = true;
    tipoRecColetoria_.clear();
}

void FrmBaixaManual::PopulaAvisos() {
    QString sql = QStringLiteral("select Aviso from TbAvisoBaixa");
    if (modoCaixa_) {
        const QString usuario = Aspas(CodUsuario);
        // In desk mode the list holds the user's notices dated today, plus any of the user's
        // notices not yet closed. At most the 50 highest numbers are listed.
        sql += QStringLiteral(" where (Usuario_Abertura = ") + usuario + QStringLiteral(" and Data = ") +
               Aspas(FormataDataSql(QDate::currentDate())) + QStringLiteral(") or (Usuario_Abertura = ") + usuario +
               QStringLiteral(" and DataFechamento is null)");
    }
    sql += QStringLiteral(" order by Aviso desc limit 50");
    // The number being typed survives the refill of the list.
    const QString atual = caixaCodigo()->currentText();
    const Recordset rs = LeConsulta(sql);
    PreencheCombo(caixaCodigo(), rs, QStringLiteral("Aviso"), true);
    caixaCodigo()->setEditText(atual);
    if (modoCaixa_ && rs.vazio())
        Mensagem(QStringLiteral("Não existem avisos criados para o usuário ") + CodUsuario +
                     QStringLiteral("\rFaça a abertura do caixa antes de tentar baixar DAMs"),
                 vbInformation, QStringLiteral("Verifica abertura de caixa"));
}

// A return to the number box forgets the notice's type and switches off the instalment buttons
// until a notice is loaded again.
void FrmBaixaManual::recebeCodigo() {
    FormCadastro::recebeCodigo();
    tipoBaixaAviso_.clear();
    ui->CmdIncluiParcela->setEnabled(false);
    ui->CmdRemoveParcela->setEnabled(false);
}

void FrmBaixaManual::deixaCodigo(QWidget* novoFoco) {
    // An empty number sends the focus to "&Novo", unless the clerk is already going to a button.
    if (aviso().isEmpty()) {
        if (ehBotao(novoFoco)) return;
        if (ui->CmdNovo->isEnabled()) ui->CmdNovo->setFocus();
        return;
    }
    // The number is padded to ten digits before being looked up. For example, "123" becomes
    // "0000000123".
    caixaCodigo()->setEditText(completa(aviso(), LarguraAviso));
    MontaTelaAviso();
}

void FrmBaixaManual::MontaTelaAviso() {
    // The type starts as Manual, and mostraAviso replaces it with a type stored on the notice.
    tipoBaixaAviso_ = TiposBaixa::Manual;
    // The head of a notice on view is changed only through "&Alterar".
    for (QWidget* w : std::initializer_list<QWidget*>{ui->MskDataBaixa, ui->CboCodBaixa, ui->CboConta, ui->TxtObservacao})
        w->setEnabled(false);
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbAvisoBaixa where Aviso = ") + Aspas(aviso()));
    if (rs.vazio()) {
        // A number that is not there: a new notice may be begun, under a
        // number the save draws.
        defineModoEdicao(ModoEdicao::Inclusao);
        usuarioInclusao_ = NomeUsuario;
        dataInclusao_ = QDate::currentDate();
        ui->CmdEdita->setEnabled(false);
        ui->CmdExclui->setEnabled(false);
        ui->CmdPrint->setEnabled(false);
        ui->CmdNovo->setEnabled(true);
        ui->CmdNovo->setFocus();
        ui->FreDam->setEnabled(false);
        return;
    }
    defineModoEdicao(ModoEdicao::Alteracao);
    mostraAviso(rs);
    marcaRegistroNaTela();
    // A closed notice can only be viewed, and "&Novo" is offered in its place.
    const bool fechado = AvisoFechado(rs.data(QStringLiteral("DataFechamento")));
    ui->CmdNovo->setEnabled(fechado);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->CmdEdita, ui->CmdExclui, ui->FreDam, ui->TxtDAM,
                                                      ui->CboParcela, ui->MskValorBaixa})
        w->setEnabled(!fechado);
    ui->CmdPrint->setEnabled(true);
    AtualizaGridAviso();

    const QString codBaixa = rs.texto(QStringLiteral("CodBaixa")).trimmed();
    // Outside desk mode, a notice with the desk's code of posting is read-only here.
    if (!modoCaixa_ && !codBaixa.isEmpty() && codBaixa == CodBaixaColetoria.trimmed()) {
        Mensagem(QStringLiteral("Este aviso pertence a um movimento da coletoria\r"
                                "Utilize a opção no Módulo de Caixa para editá-lo"),
                 vbInformation, windowTitle());
        ui->CmdEdita->setEnabled(false);
        ui->CmdExclui->setEnabled(false);
        return;
    }
    // A desk notice from another day takes no new notices until it is closed.
    if (modoCaixa_ && rs.data(QStringLiteral("Data")) != QDate::currentDate()) {
        Mensagem(QStringLiteral("Este movimento é de outro dia\r"
                                "Para realizar novas baixas, feche o último movimento e abra o caixa de hoje"),
                 vbInformation, windowTitle());
        ui->CmdNovo->setEnabled(false);
    }
    if (modoCaixa_ && !rs.nulo(QStringLiteral("DataFechamento"))) {
        Mensagem(QStringLiteral("O movimento deste dia está fechado\rPara realizar novas baixas, abra um novo caixa"),
                 vbInformation, windowTitle());
        ui->CmdEdita->setEnabled(false);
        ui->CmdExclui->setEnabled(false);
        return;
    }
    if (ui->TxtDAM->isEnabled()) {
        ui->TxtDAM->setFocus();
        entraDam();
    }
}

bool FrmBaixaManual::mostraAviso(const Recordset& rs) {
    if (rs.vazio()) return false;
    const QString tipo = rs.texto(QStringLiteral("TipoBaixa")).trimmed();
    // An empty stored type keeps the Manual set by MontaTelaAviso.
    if (!tipo.isEmpty()) tipoBaixaAviso_ = tipo;
    // Putting the code and the account into their boxes runs their checks,
    // as when the clerk chooses them.
    AtribuiValor(caixaCodigo(), rs.valor(QStringLiteral("Aviso")));
    AtribuiValor(ui->MskDataBaixa, rs.valor(QStringLiteral("Data")));
    AtribuiValor(ui->CboCodBaixa, rs.valor(QStringLiteral("CodBaixa")));
    AtribuiValor(ui->CboConta, rs.valor(QStringLiteral("Conta")));
    AtribuiValor(ui->TxtObservacao, rs.valor(QStringLiteral("Observacao")));
    // The notice's own audit values: a save without "&Alterar" keeps them.
    if (!rs.nulo(QStringLiteral("Data_Inclusao"))) dataInclusao_ = rs.data(QStringLiteral("Data_Inclusao"));
    if (!rs.nulo(QStringLiteral("Usuario_Inclusao"))) usuarioInclusao_ = rs.texto(QStringLiteral("Usuario_Inclusao"));
    usuarioAlteracao_ = rs.texto(QStringLiteral("Usuario_Alteracao"));
    dataAlteracao_ = rs.data(QStringLiteral("Data_Ultima_Alteracao"));
    mostraSituacao(AvisoFechado(rs.data(QStringLiteral("DataFechamento"))));
    return true;
}

void FrmBaixaManual::mostraSituacao(bool fechado) {
    ui->PictureAberto->setPixmap(style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(24, 24));
    ui->PictureFechado->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(24, 24));
    ui->PictureAberto->setVisible(!fechado);
    ui->PictureFechado->setVisible(fechado);
    ui->CmdFechar->setText(fechado ? QStringLiteral("Abrir") : QStringLiteral("Fechar"));
}

void FrmBaixaManual::AtualizaGridAviso() {
    if (aviso().isEmpty()) {
        MostraNaGrade(ui->DbgParcelas, Recordset());
        return;
    }
    // The same filter serves both the grid and the totals.
    const QString onde = QStringLiteral(" from TbParcelasDam where Aviso = ") + Aspas(aviso());
    MostraNaGrade(ui->DbgParcelas,
                  LeConsulta(QStringLiteral("select Dam, Parcela, Valor, Vencimento, Data_Para_Pagamento, Valor_pago, "
                                            "Aliquota_Multa, Valor_Multa, Aliquota_Juros, Valor_Juros, "
                                            "Valor_Atualizacao_Monetaria, Aviso, Valor_Desconto1 + Valor_Desconto2 + "
                                            "Valor_Desconto3 + Valor_Desconto4 as Total_Descontos, Emissao, "
                                            "Processo_Divida_Ativa, Data_Inscricao_Divida, CDAM, TipoAvisoBaixa") +
                             onde + QStringLiteral(" order by Dam")));
    // The paid sum is written into all three total labels, so a save stores it as the informed,
    // checked and notice value.
    const Recordset rs = LeConsulta(QStringLiteral("select sum(Valor_pago) as ValorTotal, count(Aviso) as Qtd") + onde);
    const QString valor = FormataValor(rs.vazio() ? Decimal(0) : rs.decimal(QStringLiteral("ValorTotal")));
    for (QLabel* l : {ui->LblValorAviso, ui->LblTotalDigitado, ui->LblTotalLido}) l->setText(valor);
    const long long qtd = rs.vazio() ? 0 : rs.inteiro(QStringLiteral("Qtd"));
    ui->LblQtdDocs->setText(QString::number(qtd));
    // A notice on the screen without postings may be deleted.
    if (qtd == 0 && registroNaTela()) ui->CmdExclui->setEnabled(true);
}

void FrmBaixaManual::novo() {
    // Desk notices come only from the cashier opening.
    if (modoCaixa_) {
        Mensagem(QStringLiteral("Faça a abertura do caixa na rotina apropriada"), vbInformation, windowTitle());
        return;
    }
    FormCadastro::novo();
    // The entry of instalments waits until the new notice is saved.
    ui->FreDam->setEnabled(false);
    HabilitaMoldura(ui->FreGrid, false);
    ui->MskDataBaixa->setText(FormataData(QDate::currentDate()));
    tipoBaixaAviso_ = TiposBaixa::Manual;
    usuarioInclusao_ = NomeUsuario;
    dataInclusao_ = QDate::currentDate();
    usuarioAlteracao_.clear();
    dataAlteracao_ = QDate();
    mostraSituacao(false);
    ui->MskDataBaixa->setFocus();
}

void FrmBaixaManual::altera() {
    if (modoCaixa_) {
        Mensagem(QStringLiteral("Para alterar este aviso, utilize a opção Abertura de Caixa"), vbInformation, windowTitle());
        return;
    }
    FormCadastro::altera();
    // The alteration is recorded under the user code, while inclusion uses the user name.
    usuarioAlteracao_ = CodUsuario;
    dataAlteracao_ = QDate::currentDate();
    ui->FreDam->setEnabled(false);
    HabilitaMoldura(ui->FreGrid, false);
}

bool FrmBaixaManual::validaDados() {
    // The date is checked before the writer's own checks.
    if (!ValidaData(ui->MskDataBaixa->text())) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical);
        if (ui->MskDataBaixa->isEnabled()) ui->MskDataBaixa->setFocus();
        return false;
    }
    if (!FormCadastro::validaDados()) return false;
    // A box left for a button was not checked: what leaving it refuses is
    // refused here too.
    auto refuta = [this](const QString& texto, QWidget* caixa) {
        if (texto.isEmpty()) return false;
        Mensagem(texto, vbInformation, windowTitle());
        if (caixa->isEnabled()) caixa->setFocus();
        return true;
    };
    if (refuta(recusaCodBaixa(BuscaDescricao(QStringLiteral("TbCodBaixa"), QStringLiteral("CodBaixa"),
                                             ui->CboCodBaixa->currentText(), QStringLiteral("Descricao"), false)),
               ui->CboCodBaixa))
        return false;
    // This runs the same account check that leaving the box would have run, on the account on
    // screen.
    return !refuta(recusaConta(contaDaTela()), ui->CboConta);
}

CamposSql FrmBaixaManual::camposGravacao() {
    // The number is recorded when the save asks for the columns. grava clears it beforehand, so
    // aposGravar acts only on a save that got this far.
    avisoGravado_ = aviso();
    return FormCadastro::camposGravacao();
}

void FrmBaixaManual::grava() {
    const ModoEdicao modo = modoEdicao();
    if (modo == ModoEdicao::Nenhum) return;
    // A save in delete mode removes the notice with its postings.
    if (modo == ModoEdicao::Exclusao) {
        excluiAviso();
        return;
    }
    // A save with the PAGAMENTO code on a collection-desk account opens the receipt again at the
    // next amount.
    if (descricaoCodBaixa() == QLatin1String("PAGAMENTO") && contaColetoria_) flagRecebeu_ = false;
    for (QLabel* l : {ui->LblTotalDigitado, ui->LblTotalLido, ui->LblValorAviso})
        if (l->text().trimmed().isEmpty()) l->setText(QStringLiteral("0,00"));
    avisoGravado_.clear();
    FormCadastro::grava();
}

void FrmBaixaManual::aposGravar(ResultadoGravacao resultado) {
    // Nothing is shown unless the save wrote the row and recorded its number.
    if (resultado != ResultadoGravacao::Gravado || avisoGravado_.isEmpty()) return;
    // The notice saved stays on screen, ready for its instalments.
    SuspendeFoco guarda;
    PopulaAvisos();
    caixaCodigo()->setEditText(avisoGravado_);
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbAvisoBaixa where Aviso = ") + Aspas(avisoGravado_));
    mostraAviso(rs);
    marcaRegistroNaTela();
    AtualizaGridAviso();
    const bool aberto = !AvisoFechado(rs.data(QStringLiteral("DataFechamento")));
    for (QWidget* w : std::initializer_list<QWidget*>{ui->TxtDAM, ui->CboParcela, ui->MskValorBaixa}) w->setEnabled(aberto);
    ui->FreDam->setEnabled(true);
    HabilitaMoldura(ui->FreGrid, true);
    // The form stays on this notice: search, key and header buttons are off until "Retorna".
    ui->FrePesquisas->setEnabled(false);
    ui->FreChave->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{ui->CmdNovo, ui->CmdEdita, ui->CmdGrava, ui->CmdExclui,
                                                      ui->CmdLimpa, ui->CmdPrint})
        b->setEnabled(false);
    ui->CmdRetorna->setEnabled(true);
    defineModoEdicao(ModoEdicao::Nenhum);
    tipoRecColetoria_.clear();
    if (ui->TxtDAM->isEnabled()) {
        ui->TxtDAM->setFocus();
        entraDam();
    }
}

void FrmBaixaManual::exclui() {
    // Only the notice on the screen is deleted.
    if (!registroNaTela()) return;
    // The deletion needs this form's own right before the writer's check.
    if (!PermiteExcluir(NomeForm)) {
        semPermissao(QStringLiteral("Você não tem permissão para Excluir nesta tabela."));
        return;
    }
    defineModoEdicao(ModoEdicao::Exclusao);
    excluiAviso();
    limpa();
}

// The deletion of the notice on screen with all its postings, once the
// writer's right and question have been answered.
void FrmBaixaManual::excluiAviso() {
    const QString numero = aviso();
    const ResultadoGravacao r = AutorizaGravacao(NomeForm, definicao().tabela, ModoEdicao::Exclusao,
                                                 {{definicao().colunaCodigo, ValorSql::texto(numero)}});
    // The mode is reset before the result is looked at, so the limpa that follows treats the form
    // as idle.
    defineModoEdicao(ModoEdicao::Nenhum);
    if (r != ResultadoGravacao::Gravado) return;
    const ResultadoBaixa feito = ExcluiAviso(numero);
    // There are three outcomes: a database error, a refusal by right, or no notice found.
    if (feito.falhou()) MostraErroBanco(feito.erro.numero, feito.erro.descricao);
    else if (feito.motivo == MotivoBaixa::SemDireito) Mensagem(feito.mensagem, vbInformation, QStringLiteral("Exclusão de Registros"));
    else if (!feito.sucesso) Mensagem(TextoRegistroNaoEncontrado(), vbInformation, windowTitle());
}

void FrmBaixaManual::limpa() {
    SuspendeFoco guarda;
    ui->FrePesquisas->setEnabled(true);
    ui->FreChave->setEnabled(true);
    // A notice being altered keeps its number: the save needs it.
    const QString numero = modoEdicao() == ModoEdicao::Alteracao ? aviso() : QString();
    // In an edit mode everything but the number is cleared. When idle everything but the date is
    // cleared, and the date is reset to today just after.
    if (modoEdicao() != ModoEdicao::Nenhum) {
        LimpaCampos(this, definicao().caixaCodigo);
        if (ui->MskDataBaixa->isEnabled()) ui->MskDataBaixa->setFocus();
    } else {
        LimpaCampos(this, QStringLiteral("MskDataBaixa"));
    }
    caixaCodigo()->setEditText(numero);
    for (QLabel* l : {ui->LblValorAviso, ui->LblTotalDigitado, ui->LblTotalLido, ui->LblQtdDocs}) l->clear();
    AtualizaGridAviso();
    ui->MskDataBaixa->setText(FormataData(QDate::currentDate()));
    mostraSituacao(false);
    if (modoEdicao() == ModoEdicao::Nenhum) focaCodigo();
}

void FrmBaixaManual::consulta() {}

void FrmBaixaManual::retorna() {
    // With no notice on screen, "Retorna" closes the form.
    if (aviso().isEmpty()) {
        close();
        return;
    }
    // A notice with no documents, other than a desk notice, may be deleted on the way out.
    if (ui->CboCodBaixa->currentText().trimmed() != CodBaixaColetoria.trimmed() &&
        ui->LblQtdDocs->text().trimmed() == QLatin1String("0") &&
        Mensagem(QStringLiteral("Não foram informados documentos neste aviso, deseja excluí-lo?"),
                 vbYesNo | vbQuestion) == vbYes) {
        defineModoEdicao(ModoEdicao::Exclusao);
        excluiAviso();
    }
    defineModoEdicao(ModoEdicao::Nenhum);
    limpa();
}

void FrmBaixaManual::fechaOuAbre() {
    const QString numero = aviso();
    if (numero.isEmpty()) return;
    // The button's caption, set by mostraSituacao, decides between closing and reopening.
    if (ui->CmdFechar->text() == QLatin1String("Fechar")) {
        const int resposta = Mensagem(QStringLiteral("Confirma fechamento?"), vbYesNo | vbQuestion,
                                      QStringLiteral("Fechamento do Aviso"));
        if (resposta == vbYes) {
            const ResultadoFechamento f =
                FechaAvisoBaixa({numero, ui->CboConta->currentText().trimmed(), ui->CboCodBaixa->currentText().trimmed(),
                                 LeData(ui->MskDataBaixa->text()).value_or(QDate()), true});
            if (f.falhou()) {
                MostraErroBanco(f.erro.numero, f.erro.descricao);
            } else if (!f.sucesso) {
                Mensagem(f.mensagem, vbCritical, TituloFechamentoContabil);
            } else if (modoCaixa_) {
                const ResultadoBaixa saldos = AtualizaSaldosAviso(numero);
                if (saldos.falhou()) MostraErroBanco(saldos.erro.numero, saldos.erro.descricao);
            }
        }
    } else {
        // A desk notice is reopened only through the cashier opening.
        if (modoCaixa_) {
            Mensagem(QStringLiteral("Utilize a rotina de abertura de caixa no Módulo de Caixa"), vbInformation,
                     windowTitle());
            return;
        }
        const int resposta =
            Mensagem(QStringLiteral("Confirma abertura?"), vbYesNo | vbQuestion, QStringLiteral("Fechamento do Aviso"));
        if (resposta == vbYes) {
            const ResultadoBaixa r = ReabreAviso(numero);
            if (r.falhou()) MostraErroBanco(r.erro.numero, r.erro.descricao);
            else if (!r.sucesso) Mensagem(r.mensagem, vbInformation, windowTitle());
        }
    }
    // Whatever was answered, the form goes back to idle and is cleared.
    defineModoEdicao(ModoEdicao::Nenhum);
    limpa();
}

void FrmBaixaManual::imprime() {
    // The list of the notice on the screen, and of no other.
    if (!registroNaTela()) return;
    if (!PermiteImprimir(NomeForm)) {
        semPermissao(QStringLiteral("Você não tem permissão para Imprimir."));
        return;
    }
    try {
        // Desk mode uses its own layout and puts its own title into formula 3.
        report_ = AbreRelatorio(modoCaixa_ ? QStringLiteral("listabaixa-coletoria.rpt") : QStringLiteral("listabaixa.rpt"));
        if (modoCaixa_) report_->defineFormula(3, QStringLiteral("\"LISTAGEM DOS RECEBIMENTOS NA COLETORIA\""));
        DefineCabecalhoPadrao(*report_);
        // The report is limited to the notice on screen.
        report_->defineSelecao(QStringLiteral("{TbAvisoBaixa.Aviso}=") + AspasFormula(aviso()));
        EnviaRelatorio(*report_, DestinoRelatorio::Video);
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na impressão.\r") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                 QStringLiteral("Impressão do DUAM"));
    }
}

// ---- code of posting and account

QString FrmBaixaManual::descricaoCodBaixa() const { return ui->LblTipoBaixa->text().trimmed(); }

void FrmBaixaManual::mudaCodBaixa() {
    if (ui->CboCodBaixa->currentText().size() == 3) mostraCodBaixa();
}

// The description comes from the code's row. That row is also kept so its default account can be
// brought in.
void FrmBaixaManual::mostraCodBaixa() {
    Recordset linha;
    ui->LblTipoBaixa->setText(BuscaDescricao(QStringLiteral("TbCodBaixa"), QStringLiteral("CodBaixa"),
                                             ui->CboCodBaixa->currentText(), QStringLiteral("Descricao"), false, &linha));
    // A code with a default account brings it in, with the account's check.
    if (!linha.vazio() && !linha.nulo(QStringLiteral("ContaPadrao")))
        ui->CboConta->setEditText(linha.texto(QStringLiteral("ContaPadrao")).trimmed());
}

void FrmBaixaManual::saiCodBaixa(QWidget* novoFoco) {
    // The code is padded first, so even a move to a button leaves it at three digits.
    completaCaixa(ui->CboCodBaixa, 3);
    if (ehBotao(novoFoco)) return;
    mostraCodBaixa();
    const QString recusa = recusaCodBaixa(descricaoCodBaixa());
    if (recusa.isEmpty()) return;
    Mensagem(recusa, vbInformation, windowTitle());
    // A code that exists but may not be used here is taken away.
    if (!descricaoCodBaixa().isEmpty()) {
        ui->LblTipoBaixa->clear();
        ui->CboCodBaixa->clearEditText();
    }
    // The focus stays in the box until an acceptable code is given.
    ui->CboCodBaixa->setFocus();
}

QString FrmBaixaManual::recusaCodBaixa(const QString& descricao) const {
    if (descricao.isEmpty()) return QStringLiteral("Código de baixa não cadastrado");
    // The bank files' code is theirs, but on a notice the bank wrote.
    if (descricao == QLatin1String("PAGAMENTO") && tipoBaixaAviso_ != TiposBaixa::Eletronica)
        return QStringLiteral("Este Código de baixa não pode ser utilizado em baixas manuais\r"
                              "Solicite a um caixa autorizado a fazê-lo ou recorra ao pagamento em rede bancária "
                              "conveniada");
    return QString();
}

Recordset FrmBaixaManual::contaDaTela() const {
    return LeConsulta(QStringLiteral("select Descricao, ContaCaixa, Agencia from TbContas where Conta = ") +
                      Aspas(ui->CboConta->currentText()));
}

QString FrmBaixaManual::recusaConta(const Recordset& conta) const {
    if (conta.vazio()) return QStringLiteral("Conta não cadastrada");
    // A manual notice needs a cashier account (ContaCaixa '1').
    if (tipoBaixaAviso_ != TiposBaixa::Eletronica &&
        conta.texto(QStringLiteral("ContaCaixa")).trimmed() != QLatin1String("1"))
        return QStringLiteral("Esta conta não pode ser utilizada em baixas manuais");
    return QString();
}

void FrmBaixaManual::mudaConta() {
    // While the clerk types, the description follows; the refusal comes
    // when the box is left. An account put in by the form is checked at once.
    if (ui->CboConta->currentText().size() == 2) mostraConta(!dentroDe(focusWidget(), ui->CboConta));
}

void FrmBaixaManual::saiConta(QWidget* novoFoco) {
    completaCaixa(ui->CboConta, 2);
    // A move to "Retorna" or to the code box skips the check, so the clerk can leave or fix the
    // code first.
    if (novoFoco == ui->CmdRetorna || dentroDe(novoFoco, ui->CboCodBaixa)) return;
    mostraConta(true);
}

void FrmBaixaManual::mostraConta(bool recusa) {
    const Recordset rs = contaDaTela();
    ui->LblConta->setText(rs.vazio() ? QString() : rs.texto(QStringLiteral("Descricao")).trimmed());
    const QString texto = recusaConta(rs);
    if (texto.isEmpty()) {
        // contaColetoria_ changes only when the account is accepted.
        contaColetoria_ = rs.texto(QStringLiteral("Agencia")).trimmed() == QLatin1String("COLETORIA");
        return;
    }
    if (!recusa) return;
    Mensagem(texto, vbInformation, windowTitle());
    ui->LblConta->clear();
    SuspendeFoco guarda;
    // The box is cleared with the guard held, so that clearing it moves no focus of its own.
    ui->CboConta->clearEditText();
    if (ui->CboConta->isEnabled()) ui->CboConta->setFocus();
}

// ---- instalment entry

void FrmBaixaManual::entraDam() {
    ui->TxtDAM->selectAll();
    ui->LblValorDevido->clear();
    // Each new DAM starts from a zero amount and a fresh receipt.
    ui->MskValorBaixa->setText(QStringLiteral("0,00"));
    AtualizaGridAviso();
    flagRecebeu_ = false;
}

void FrmBaixaManual::saiDam(QWidget* novoFoco) {
    ui->TxtDAM->setText(completa(ui->TxtDAM->text(), 8));
    // A move to a button, the notice number or the grid leaves the DAM unchecked.
    if (ehBotao(novoFoco) || dentroDe(novoFoco, caixaCodigo()) || dentroDe(novoFoco, ui->DbgParcelas)) return;
    const QString dam = ui->TxtDAM->text();
    // "00000000" is what padding an all-zero entry gives.
    if (dam.isEmpty() || dam == QLatin1String("00000000")) {
        Mensagem(TextosEntrada::InformeDam(), vbInformation, windowTitle());
        ui->TxtDAM->setFocus();
        return;
    }
    const QStringList parcelas = ParcelasDoDam(dam);
    if (parcelas.isEmpty()) {
        Mensagem(TextosEntrada::DamInvalido(), vbInformation, windowTitle());
        ui->TxtDAM->clear();
        ui->TxtDAM->setFocus();
        return;
    }
    ui->CboParcela->clear();
    ui->CboParcela->addItems(parcelas);
    // No instalment is chosen beforehand, so the clerk has to pick one.
    ui->CboParcela->setCurrentIndex(-1);
    ui->CboParcela->clearEditText();
}

void FrmBaixaManual::entraParcela() {
    ui->LblValorDevido->clear();
    ui->MskValorBaixa->setText(QStringLiteral("0,00"));
    flagRecebeu_ = false;
}

void FrmBaixaManual::saiParcela(QWidget* novoFoco) {
    const QString parcela = CodigoParcela(ui->CboParcela->currentText());
    ui->CboParcela->setEditText(parcela);
    // An empty instalment, or a move to a button or back to the DAM, skips the check.
    if (parcela.isEmpty() || ehBotao(novoFoco) || dentroDe(novoFoco, ui->TxtDAM)) return;
    ui->CmdIncluiParcela->setEnabled(false);
    ui->CmdRemoveParcela->setEnabled(false);
    const QString dam = ui->TxtDAM->text().trimmed();
    ParcelaConferida r;
    try {
        r = ConfereParcela(aviso(), dam, parcela);
    } catch (const ErroExecucao& e) {
        Mensagem(TextosEntrada::Erro(e.descricao()), vbCritical, windowTitle());
        return;
    }
    MostraAvisos(r.avisos);
    using Recusa = ParcelaConferida::Recusa;
    // An instalment already posted empties the entry. An unknown instalment keeps the focus on its
    // box.
    if (r.recusa == Recusa::DamBaixadoEmParcelaUnica || r.recusa == Recusa::DamBaixadoEmParcelas) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
        limpaEntrada();
        ui->TxtDAM->setFocus();
        return;
    }
    if (r.recusa == Recusa::Inexistente) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
        ui->CboParcela->setFocus();
        return;
    }
    // Even a refused pair on another notice shows its amounts. Its pair is not recorded, so
    // include stays off.
    conferida_ = r;
    ui->LblValorDevido->setText(FormataValor(r.valorDivida));
    ui->MskValorBaixa->setText(FormataValor(r.valorDivida));
    if (r.recusa == Recusa::OutroAviso) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
        ui->CboParcela->setFocus();
        return;
    }
    damConferido_ = dam;
    parcelaConferida_ = parcela;
    ui->CmdIncluiParcela->setEnabled(true);
    // An instalment already on this notice shows what was paid and may be removed.
    if (r.nesteAviso) {
        ui->MskValorBaixa->setText(FormataValor(r.valorPago));
        ui->CmdRemoveParcela->setEnabled(true);
    }
    if (r.dividaAtiva) Mensagem(TextosEntrada::DividaAtiva(), vbInformation, windowTitle());
}

void FrmBaixaManual::entraValor() {
    ui->MskValorBaixa->selectAll();
    // The receipt opens only for PAGAMENTO on a collection-desk account, and once per entry.
    if (descricaoCodBaixa() != QLatin1String("PAGAMENTO") || !contaColetoria_ || flagRecebeu_) return;
    // The receipt at the collection desk, where this build has it.
    if (!Forms::registrado(DialogoRecibo.nomeForm())) return;
    // A cancelled receipt leaves the amount as it was, but still counts as received.
    if (const std::optional<RespostaRecibo> r = Pergunta(DialogoRecibo, pedidoRecibo())) {
        ui->MskValorBaixa->setText(FormataValor(r->valor));
        // The means of payment is kept for the posting's type of receipt.
        tipoRecColetoria_ = r->meio;
    }
    flagRecebeu_ = true;
    // Reaching "Grava" from the dialog does not count as a new instalment.
    SuspendeFoco guarda;
    ui->CmdIncluiParcela->setFocus();
}

PedidoRecibo FrmBaixaManual::pedidoRecibo() const {
    PedidoRecibo p;
    p.dam = ui->TxtDAM->text();
    p.parcela = ui->CboParcela->currentText();
    // The amount due is shown only from the check that found the instalment
    // (conferida_) until the entry is begun again, which empties it.
    const Decimal devido = ui->LblValorDevido->text().isEmpty() ? Decimal() : conferida_.valorDivida;
    p.valores = ValoresRecibo{conferida_.principal, conferida_.atualizacao, conferida_.multa, conferida_.juros,
                              conferida_.descontos, devido};
    // The receipt gets the account's description as the label shows it.
    p.conta = ui->LblConta->text();
    return p;
}

bool FrmBaixaManual::conferidaNaTela() const {
    // The pair on screen must be exactly the one checked last.
    return !damConferido_.isEmpty() && ui->TxtDAM->text().trimmed() == damConferido_ &&
           CodigoParcela(ui->CboParcela->currentText()) == parcelaConferida_;
}

void FrmBaixaManual::desfazConferencia() {
    // Nothing is undone while the checked pair is still on screen.
    if (damConferido_.isEmpty() || conferidaNaTela()) return;
    damConferido_.clear();
    parcelaConferida_.clear();
    ui->CmdIncluiParcela->setEnabled(false);
    ui->CmdRemoveParcela->setEnabled(false);
}

void FrmBaixaManual::limpaEntrada() {
    ui->TxtDAM->clear();
    ui->CboParcela->clear();
    ui->CboParcela->clearEditText();
    ui->LblValorDevido->clear();
    desfazConferencia();
}

void FrmBaixaManual::incluiParcela() {
    if (ui->TxtDAM->text().trimmed().isEmpty() || ui->CboParcela->currentText().trimmed().isEmpty()) return;
    if (!conferidaNaTela()) return;
    const std::optional<Decimal> valor = Decimal::leDigitado(ui->MskValorBaixa->text());
    // A negative amount is refused, and zero is accepted.
    if (!valor || valor->isNegative()) {
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        ui->MskValorBaixa->setFocus();
        return;
    }
    PedidoBaixa p;
    p.aviso = aviso();
    p.dam = damConferido_;
    p.parcela = parcelaConferida_;
    p.valor = *valor;
    // The payment is dated with the notice's date. An unreadable date is passed on as invalid.
    p.dataPagamento = LeData(ui->MskDataBaixa->text()).value_or(QDate());
    p.tipo = TiposBaixa::Manual;
    p.tipoRecColetoria = tipoRecColetoria_;
    const ResultadoBaixa r = RegistraPagamentoParcela(p);
    if (r.falhou()) {
        Mensagem(TextosBaixa::ErroGravacao(r.erro.numero, r.erro.descricao), vbCritical, windowTitle());
        return;
    }
    if (!r.sucesso) {
        // Posted meanwhile elsewhere, or no longer allowed: nothing was
        // written and the entry stays as typed.
        Mensagem(r.mensagem, vbInformation, windowTitle());
        AtualizaGridAviso();
        return;
    }
    AtualizaGridAviso();
    limpaEntrada();
    ui->TxtDAM->setFocus();
}

void FrmBaixaManual::removeParcela() {
    if (ui->TxtDAM->text().trimmed().isEmpty() || ui->CboParcela->currentText().trimmed().isEmpty()) return;
    if (!conferidaNaTela()) return;
    const ResultadoBaixa r = RemoveBaixaDoAviso(aviso(), damConferido_, parcelaConferida_);
    if (r.falhou()) {
        Mensagem(TextosBaixa::ErroGravacao(r.erro.numero, r.erro.descricao), vbCritical, windowTitle());
        return;
    }
    if (!r.sucesso) Mensagem(r.mensagem, vbInformation, windowTitle());
    AtualizaGridAviso();
    ui->TxtDAM->clear();
    ui->CboParcela->clearEditText();
    ui->MskValorBaixa->setText(QStringLiteral("0,00"));
    desfazConferencia();
}

void FrmBaixaManual::escolheDaGrade() {
    // Column 0 holds the DAM and column 1 the instalment. Setting them undoes any earlier check.
    const QString dam = TextoDaGrade(ui->DbgParcelas, 0);
    if (dam.isEmpty()) return;
    ui->TxtDAM->setText(dam);
    ui->CboParcela->setEditText(TextoDaGrade(ui->DbgParcelas, 1));
    if (ui->CboParcela->isEnabled()) ui->CboParcela->setFocus();
}
