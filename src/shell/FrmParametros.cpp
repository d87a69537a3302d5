/*
 * Drives the parameters form. The constructor fills the lookup lists, then loads the screen from
 * the TbEmpresa row with CodEmpresa 1, then the counter row of TbCodigos. Leaving a box looks up
 * its code and completes the description, and Gravar writes the screen back to that row and stores
 * any chosen pictures. Database steps run through passo, which shows an ErroExecucao and lets the
 * form go on. The mode montaTela chooses decides how grava writes, while the page "Códigos" keeps
 * its own mode in modoCodigos_ and saves through GravaContadores.
 */
#include "FrmParametros.h"

#include "ContadoresCodigos.h"
#include "ParametrosSistema.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Teclado.h"
#include "ui_FrmParametros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QFileDialog>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <optional>

namespace {

// Set as the form's object name, which gravaCodigos passes on to GravaContadores.
const QString NomeForm = QStringLiteral("FrmParametros");

// One chooser shared by every instance. It stays empty until defineEscolhaArquivo sets one, and
// while empty escolheFoto falls back to escolhaPadrao.
FrmParametros::EscolhaArquivo& escolhaArquivo() {
    static FrmParametros::EscolhaArquivo e;
    return e;
}

QString escolhaPadrao(QWidget* pai) {
    // Opens in the home folder and offers only GIF, BMP and JPEG files.
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Informe o arquivo com a foto"), QDir::homePath(),
                                        QStringLiteral("Imagens (*.gif *.bmp *.jpg)"));
}

// A code box's leading characters are a number ("0010", " 12").
bool ehNumero(const QString& texto) {
    bool ok = false;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    // The whole trimmed text must convert: "0010" and " 12" pass, while "12-X" fails because of
    // its trailing characters.
    t.toDouble(&ok);
    return ok;
}

// Items added to a combo as the list of a combo box takes them: its text and
// its change handler are left alone.
void acrescentaItens(QComboBox* combo, const QStringList& itens) {
    // The text is saved first because adding the first items to an empty combo makes item 0
    // current, which would replace what was typed.
    const QString texto = combo->currentText();
    // Blocked so that editTextChanged handlers, such as the UF lookup, do not run while the list
    // changes.
    const QSignalBlocker bloqueio(combo);
    combo->addItems(itens);
    // No item is left selected, and the saved text is put back as typed text.
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}


}  // namespace

// Replaces the picture chooser for every instance; an empty function brings back the file dialog.
void FrmParametros::defineEscolhaArquivo(EscolhaArquivo escolha) { escolhaArquivo() = std::move(escolha); }

FrmParametros::FrmParametros(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmParametros>()) {
    ui->setupUi(this);
    setObjectName(NomeForm);
    CentralizaForm(this, 6375, 9855);
    AplicaCores(this);
    InstalaRealce(this);
    teclado_ = new FiltroTeclado(this);
    InstalaAutoCompletar(ui->CboUf);
    InstalaAutoCompletar(ui->TxtMunicipio);
    instalaPassos();

    // The form starts in mode Nenhum with its toolbar buttons off; montaTela sets the real mode
    // once the parameter row has been read.
    defineModoEdicao(ModoEdicao::Nenhum);
    ui->SSTab1->setCurrentIndex(0);
    ui->SSTabPara->setCurrentIndex(0);
    HabilitaMenus(false);
    for (QWidget* b : {static_cast<QWidget*>(ui->CmdNovo), static_cast<QWidget*>(ui->CmdEdita),
                       static_cast<QWidget*>(ui->CmdGrava), static_cast<QWidget*>(ui->CmdExclui),
                       static_cast<QWidget*>(ui->CmdLimpa), static_cast<QWidget*>(ui->CmdPrint)})
        b->setEnabled(false);
    // All fields stay read-only until Alterar enables them.
    HabilitaCampos(this, QString(), QString(), QString(), false);
    ui->LblExercicio->setText(QString::number(QDate::currentDate().year()));

    // Each list loads in its own step, so a failed query is shown and the other lists and the
    // screen still load.
    passo([this] { carregaReceitas(); });
    passo([this] { populaAtos(); });
    // Runs outside passo because it shows a failed read of the parameter row itself and returns.
    montaTela();
    ui->LblProduto->setText(Programa::nomeProduto());
    ui->LblDescricaoProduto->setText(Programa::descricao());
    passo([this] { carregaAlvaras(); });
    passo([this] { carregaUFs(); });
    // Queued so that the close runs once the event loop takes over, not inside the constructor.
    if (fecharAoMostrar_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

FrmParametros::~FrmParametros() = default;

// One step of the form: a database error is shown and the form goes on.
void FrmParametros::passo(const std::function<void()>& f) {
    // Only ErroExecucao is caught: its number and description are shown, and the call returns
    // normally.
    try {
        f();
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbInformation,
                 windowTitle());
    }
}

// ---- the steps the boxes run as the focus moves or their text changes

void FrmParametros::instalaPassos() {
    connect(ui->CmdEdita, &QPushButton::clicked, this, &FrmParametros::altera);
    connect(ui->CmdGrava, &QPushButton::clicked, this, &FrmParametros::grava);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->CmdEditaCod, &QPushButton::clicked, this, &FrmParametros::editaCodigos);
    connect(ui->CmdGRavaCod, &QPushButton::clicked, this, &FrmParametros::gravaCodigos);
    connect(ui->CmdBusca, &QPushButton::clicked, this, &FrmParametros::acertaCodigos);

    // The steps of the boxes never end the program on a database error.
    auto protegido = [this](std::function<void()> f) { return [this, f] { passo(f); }; };

    // Each revenue box is paired with its formula box: leaving the revenue box looks up its first
    // three characters and fills in that revenue's formula.
    const QVector<QPair<QComboBox*, QComboBox*>> receitas{
        {ui->CboIptu, ui->CboFmlIptu},         {ui->CboTrl, ui->CboFmlTrl},
        {ui->CboTcl, ui->CboFmlTcl},           {ui->CboTlp, ui->CboFmlTlp},
        {ui->CboItbi, ui->CboFmlItbi},         {ui->CboIssqn, ui->CboFmlIssqn},
        {ui->CboIssA, ui->CboFmlIssA},         {ui->CboCMelhoria, ui->CboFmlCMelhoria},
        {ui->CboAgua, ui->CboFmlAgua},         {ui->CboExpediente, ui->CboFmlExpediente},
        {ui->CboCodigoINSS, ui->CboFmlINSS},   {ui->CboCodigoIRRF, ui->CboFmlIRRF},
    };
    for (const auto& par : receitas) {
        QComboBox* r = par.first;
        QComboBox* f = par.second;
        Foco::aoSair(r, [this, r, f, protegido](QWidget*) { protegido([this, r, f] { buscaRecCbo(r, f); })(); });
    }
    // The four act and licence-type boxes share one handler, and saiCodigoTabela picks the rules
    // for each box.
    for (QComboBox* c : {ui->CboAtoNfAvulsa, ui->CboAtoTaxaITBI, ui->CboCodigoAIDF, ui->CboCodigoAlvara})
        Foco::aoSair(c, [this, c, protegido](QWidget* novo) {
            protegido([this, c, novo] { saiCodigoTabela(c, novo); })();
        });

    ReservaNomeUF(ui->LblEstado);
    // Every change of the UF text reloads the municipality list, so typing the second letter
    // triggers the lookup, and any other length just clears the list.
    connect(ui->CboUf, &QComboBox::editTextChanged, this, [this, protegido] {
        protegido([this] { buscaMunicipiosUF(); })();
    });
    // Leaving the box also shows the state's name beside it.
    Foco::aoSair(ui->CboUf, [this, protegido](QWidget*) {
        protegido([this] {
            MostraNomeUF(ui->CboUf->currentText(), ui->LblEstado);
            buscaMunicipiosUF();
        })();
    });
    Foco::aoSair(ui->TxtMunicipio, [this, protegido](QWidget*) { protegido([this] { saiMunicipio(); })(); });
    Foco::aoSair(ui->TxtCodBaixaPgColetoria,
                 [this, protegido](QWidget*) { protegido([this] { saiCodBaixaColetoria(); })(); });
    // Reformatted with the mask "000000" as the box is left; this step runs outside protegido.
    Foco::aoSair(ui->txtAlvaraFuncionamento, [this](QWidget*) {
        ui->txtAlvaraFuncionamento->setText(FormataNumero(ui->txtAlvaraFuncionamento->text(), QStringLiteral("000000")));
    });
    // Both combos keep their text in one of the fixed forms the handlers below write.
    connect(ui->CboAparencia, &QComboBox::editTextChanged, this, &FrmParametros::mudaAparencia);
    connect(ui->CboFormatoEndereco, &QComboBox::editTextChanged, this, &FrmParametros::mudaFormatoEndereco);

    // Clicks on the three pictures are caught by eventFilter, which opens the file chooser.
    for (QLabel* img : {ui->imgLogo, ui->ImgBrasao, ui->ImgLogomarca}) {
        img->installEventFilter(this);
        img->setCursor(Qt::PointingHandCursor);
    }
    // A double click on the page "Códigos" shows the stored counters again.
    connect(ui->SSTabPara, &QTabWidget::tabBarDoubleClicked, this, [this, protegido](int) {
        if (ui->SSTabPara->currentWidget() == ui->PaginaCodigos) protegido([this] { buscaCodigos(); })();
    });
    // The page gets the filter too, so that a double-click on its body reloads the counters, as a
    // double-click on its tab does.
    ui->PaginaCodigos->installEventFilter(this);
    // The counter boxes limit what is typed, not what is shown: the repair
    // writes each counter as wide as its column, wider than the box.
    for (const ContadorPagina& c : ContadoresDaPagina())
        if (c.tamanho > 0) Forms::controle(this, c.caixa)->installEventFilter(this);
}

void FrmParametros::mudaAparencia() {
    // The setEditText below raises editTextChanged again; the flag makes that nested call return
    // at once.
    if (ajustandoTexto_) return;
    ajustandoTexto_ = true;
    // Any text starting with "1" becomes "1 - 3D"; anything else, an empty text included, becomes
    // "2 - FLAT".
    const QString texto = ui->CboAparencia->currentText().startsWith(QLatin1Char('1')) ? QStringLiteral("1 - 3D")
                                                                                       : QStringLiteral("2 - FLAT");
    if (ui->CboAparencia->currentText() != texto) ui->CboAparencia->setEditText(texto);
    ajustandoTexto_ = false;
}

void FrmParametros::mudaFormatoEndereco() {
    if (ajustandoTexto_) return;
    ajustandoTexto_ = true;
    const QString atual = ui->CboFormatoEndereco->currentText();
    QString texto;
    // A text starting with "1" or "2" picks that layout; any other text, a blank one included,
    // becomes layout 3.
    if (atual.startsWith(QLatin1Char('1')))
        texto = QStringLiteral("1 - Logradouro, Numero, Bairro, Cidade, Estado UF, CEP");
    else if (atual.startsWith(QLatin1Char('2')))
        texto = QStringLiteral("2 - Bairro, Logradouro, Numero, Cidade, Estado UF, CEP");
    else
        texto = QStringLiteral("3 - Bairro, Quadra Interna, Logradouro, Lote, Cidade, Estado UF, CEP");
    if (atual != texto) ui->CboFormatoEndereco->setEditText(texto);
    ajustandoTexto_ = false;
}

// ---- lists

void FrmParametros::carregaReceitas() {
    // Each item is the code, a hyphen and the trimmed description, so its first three characters
    // are the code buscaRecCbo looks up.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbReceitas order by Receita"));
    QStringList itens;
    for (int i = 0; i < rs.recordCount(); ++i)
        itens << rs.texto(i, QStringLiteral("Receita")) + '-' + rs.texto(i, QStringLiteral("Descricao")).trimmed();
    for (QComboBox* c : {ui->CboIptu, ui->CboTrl, ui->CboTcl, ui->CboTlp, ui->CboItbi, ui->CboIssqn, ui->CboIssA,
                         ui->CboCMelhoria, ui->CboAgua, ui->CboExpediente, ui->CboCodigoINSS, ui->CboCodigoIRRF})
        acrescentaItens(c, itens);
}

void FrmParametros::populaAtos() {
    // The act lists are cleared first, so a second load does not double them; the other loaders
    // only append.
    ui->CboAtoNfAvulsa->clear();
    ui->CboAtoTaxaITBI->clear();
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbAtosAcoes"));
    QStringList itens;
    for (int i = 0; i < rs.recordCount(); ++i)
        itens << rs.texto(i, QStringLiteral("Codigo")) + '-' + rs.texto(i, QStringLiteral("Descricao"));
    acrescentaItens(ui->CboAtoNfAvulsa, itens);
    acrescentaItens(ui->CboAtoTaxaITBI, itens);
}

void FrmParametros::carregaAlvaras() {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbAlvarasEAutorizacoes"));
    QStringList itens;
    for (int i = 0; i < rs.recordCount(); ++i)
        itens << rs.texto(i, QStringLiteral("Codigo")) + '-' + rs.texto(i, QStringLiteral("Descricao"));
    acrescentaItens(ui->CboCodigoAIDF, itens);
    acrescentaItens(ui->CboCodigoAlvara, itens);
}

void FrmParametros::carregaUFs() {
    // distinct lists each state once.
    const Recordset rs = LeConsulta(QStringLiteral("select distinct SiglaUF from TbMunicipios"));
    QStringList itens;
    for (int i = 0; i < rs.recordCount(); ++i) itens << rs.texto(i, QStringLiteral("SiglaUF"));
    acrescentaItens(ui->CboUf, itens);
}

// ---- filling the screen from the parameter row

void FrmParametros::montaTela() {
    Recordset rs;
    // abre reports a failed read by its result, so the error is shown here. The form is left in
    // mode Nenhum, in which grava writes nothing.
    if (!rs.abre(QStringLiteral("SELECT * from TbEmpresa where CodEmpresa=1"))) {
        // Without knowing whether the row exists the form cannot save: a save
        // would write the empty screen over the stored parameters.
        Mensagem(QStringLiteral("Erro: ") + QString::number(rs.erro().numero) + '\r' + rs.erro().descricao,
                 vbInformation, windowTitle());
        return;
    }
    // An empty result means there is no parameter row yet: the form goes into inclusion mode and
    // the save inserts row 1.
    defineModoEdicao(rs.vazio() ? ModoEdicao::Inclusao : ModoEdicao::Alteracao);
    if (modoEdicao() != ModoEdicao::Alteracao) {
        Mensagem(QStringLiteral("Não existe configuração!") + '\r' +
                     QStringLiteral("O sistema irá assumir uma configuração padrão..."),
                 vbInformation, windowTitle());
        preenchePadroes();
    } else {
        ui->CmdExclui->setEnabled(true);
        preencheLinha(rs);
        // The label takes the log-in's working exercise in place of the current year set in the
        // constructor.
        ui->LblExercicio->setText(ExercicioAtual);
    }
    ui->CmdEdita->setEnabled(true);
    // The counters stay locked until "editar códigos".
    ui->FreCodigos->setEnabled(false);
    // Without the counter row the form closes, once the row was offered.
    passo([this] { fecharAoMostrar_ = !carregaCodigos(true); });
    if (fecharAoMostrar_) return;
    // Both boxes take their first two characters as the code, looked up in the licence table, and
    // are rewritten with its description.
    passo([this] { buscaCodigoDescricao(ui->CboCodigoAlvara, 2, QStringLiteral("TbAlvarasEAutorizacoes")); });
    passo([this] { buscaCodigoDescricao(ui->CboCodigoAIDF, 2, QStringLiteral("TbAlvarasEAutorizacoes")); });
}

void FrmParametros::preenchePadroes() {
    ui->imgLogo->setEnabled(true);
    // Each default is set through the control's name, the same name by which the save reads it
    // back.
    auto texto = [this](const char* controle, const QString& v) {
        DefineValorPrincipal(Forms::controle(this, QString::fromLatin1(controle)), v);
    };
    texto("TxtMunicipio", QStringLiteral("PREFEITURA MUNICIPAL DE NOME DO MUNICÍPIO"));
    texto("TxtPrefeito", QStringLiteral("NOME DO PREFEITO"));
    texto("CboUf", QStringLiteral("UF"));  // its change handler says the state is not valid
    texto("TxtCidade", QStringLiteral("NOME DA CIDADE"));
    texto("TxtBairroP", QStringLiteral("NOME DO BAIRRO"));
    texto("TxtEndereco", QStringLiteral("PAÇO MUNICIPAL"));
    texto("TxtNumero", QStringLiteral("S/N"));
    texto("TxtTelefone", QStringLiteral("(0xx00) 0000-0000"));
    texto("MskCep", QStringLiteral("00000000"));
    texto("txtRptZeva", QStringLiteral("zeva001.rpt"));
    texto("CboIptu", QStringLiteral("001"));
    texto("CboExpediente", QStringLiteral("002"));
    texto("CboIssqn", QStringLiteral("003"));
    texto("CboTcl", QStringLiteral("005"));
    texto("CboTlp", QStringLiteral("006"));
    texto("CboTrl", QStringLiteral("004"));
    texto("CboItbi", QStringLiteral("008"));
    texto("CboIssA", QStringLiteral("009"));
    // Check boxes take "0" or "1" as their value.
    for (const char* c : {"ChkDuplicarNome", "ChkDuplicarCpf", "ChkParcelaAjuizado", "ChkDuplicarCnpj"})
        texto(c, QStringLiteral("0"));
    texto("ChkGerarInscricao", QStringLiteral("1"));
    texto("MskNumeroMaxParcela", QStringLiteral("45"));
    texto("CboVersaoCnae", QStringLiteral("CNAE-Fiscal 1.0"));
    texto("CboCodigoAIDF", QStringLiteral("10"));
    texto("CboCodigoAlvara", QStringLiteral("11"));
    texto("CboFormatoEndereco", QStringLiteral("1"));
    texto("CboAparencia", QStringLiteral("1"));
    texto("MskCodFebraban", QStringLiteral("9999"));
    texto("TxtRptAlvara", QStringLiteral("alvara001.rpt"));
    texto("TxtCarneIptu", QStringLiteral("carne-iptu.rpt"));
    texto("TxtRptDam", QStringLiteral("dam.rpt"));
    for (const char* c : {"TxtRptExtPessoaC", "TxtRptExtPessoaR", "TxtRptExtPessoaS"})
        texto(c, QStringLiteral("extpessoar01.rpt"));
    for (const char* c : {"TxtRptExtImovelC", "TxtRptExtImovelR", "TxtRptExtImovelS"})
        texto(c, QStringLiteral("extimovel01.rpt"));
    for (const char* c : {"TxtRptCnd", "TxtRptNotificacao", "TxtRptCertidaoBaixa", "TxtRptAlvaraConstrucao",
                          "TxtRptHabitese", "TxtRptCertidaoImunidade", "TxtRptContaAgua"})
        texto(c, QString());
}

void FrmParametros::preencheLinha(const Recordset& rs) {
    // The columns the save writes, each into its control, each on its own: a
    // column an older parameter table lacks is reported for its control, and
    // the others are still filled.
    for (const ColunaParametro& c : ColunasParametros())
        if (!c.controle.isEmpty()) passo([&] { mostraColuna(c, rs); });
    // Blank report names fall back to these two defaults once the row is shown.
    if (ui->TxtRptCndImovel->text().trimmed().isEmpty()) ui->TxtRptCndImovel->setText(QStringLiteral("cndi.rpt"));
    if (ui->TxtRptCnd->text().trimmed().isEmpty()) ui->TxtRptCnd->setText(QStringLiteral("cndp.rpt"));
    passo([this] { MostraNomeUF(ui->CboUf->currentText(), ui->LblEstado); });
    const QVector<QPair<QComboBox*, QComboBox*>> receitas{
        {ui->CboIptu, ui->CboFmlIptu},         {ui->CboAgua, ui->CboFmlAgua},
        {ui->CboIssA, ui->CboFmlIssA},         {ui->CboIssqn, ui->CboFmlIssqn},
        {ui->CboItbi, ui->CboFmlItbi},         {ui->CboTcl, ui->CboFmlTcl},
        {ui->CboTlp, ui->CboFmlTlp},           {ui->CboTrl, ui->CboFmlTrl},
        {ui->CboCMelhoria, ui->CboFmlCMelhoria}, {ui->CboExpediente, ui->CboFmlExpediente},
        {ui->CboCodigoINSS, ui->CboFmlINSS},   {ui->CboCodigoIRRF, ui->CboFmlIRRF},
    };
    // Stored revenue codes are rewritten with their descriptions and their formulas filled in,
    // each pair in its own step.
    for (const auto& par : receitas) passo([&] { buscaRecCbo(par.first, par.second); });
    // Pictures 1, 2 and 3 go into imgLogo, ImgBrasao and ImgLogomarca; escolheFoto uses the same
    // numbering.
    mostraFoto(QStringLiteral("1"), ui->imgLogo);
    mostraFoto(QStringLiteral("2"), ui->ImgBrasao);
    mostraFoto(QStringLiteral("3"), ui->ImgLogomarca);
}

void FrmParametros::mostraColuna(const ColunaParametro& c, const Recordset& rs) {
    using T = ColunaParametro::Tipo;
    if (c.tipo == T::Valor) {
        // An amount is shown as the screens show money (1.234,56), so that the
        // save reads it back as the same amount.
        if (!rs.nulo(c.coluna)) DefineValorPrincipal(Forms::controle(this, c.controle), FormataValor(rs.decimal(c.coluna)));
        return;
    }
    if (c.tipo == T::Cep) {
        // A postcode stored in another layout ("68-795-000") takes the box's
        // own from its digits.
        if (!rs.nulo(c.coluna))
            DefineValorPrincipal(Forms::controle(this, c.controle), SoDigitos(rs.texto(c.coluna)));
        return;
    }
    if (c.tipo == T::Coordenadas) {
        const QVariant v = rs.valor(c.coluna);
        if (v.isNull()) {
            // A null choice selects option 1.
            ui->OptGeo_1->setChecked(true);
            return;
        }
        bool ok = false;
        // Read as trimmed text, so " 1 " selects option 1. A non-integer throws
        // ErroTiposIncompativeis and any integer other than 0 or 1 throws 340; preencheLinha's
        // passo shows both.
        const int indice = v.toString().trimmed().toInt(&ok);
        if (!ok) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
        if (indice == 0) ui->OptGeo_0->setChecked(true);
        else if (indice == 1) ui->OptGeo_1->setChecked(true);
        else throw ErroExecucao(340, QStringLiteral("O elemento OptGeo(%1) não existe").arg(indice));
        return;
    }
    // Every other type is handed to AtribuiValor as the raw value.
    AtribuiValor(Forms::controle(this, c.controle), rs.valor(c.coluna));
}

// ---- field lookups

void FrmParametros::buscaRecCbo(QComboBox* receita, QComboBox* formula) {
    const QString texto = receita->currentText();
    // With fewer than three non-blank characters there is neither a lookup nor a message.
    if (texto.trimmed().size() < 3) return;
    // Only the first three characters are the code, so "001-..." looks up 001.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbReceitas where Receita = ") + Aspas(texto.left(3)));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Receita não cadastrada"), vbInformation);
        // Focus returns only while the form is visible, since preencheLinha also calls this during
        // construction.
        if (isVisible()) foca(receita);
        return;
    }
    // Rewritten as code, " - ", description, so the text still begins with the three-character
    // code.
    receita->setEditText(rs.texto(QStringLiteral("Receita")) + QStringLiteral(" - ") + rs.texto(QStringLiteral("Descricao")));
    formula->setEditText(rs.texto(QStringLiteral("Formula")));
}

void FrmParametros::buscaCodigoDescricao(QComboBox* combo, int tamanho, const QString& tabela) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from ") + tabela + QStringLiteral(" where Codigo = ") +
                                  Aspas(combo->currentText().left(tamanho)));
    // A code that is not found leaves the text as it was, with no message.
    if (rs.vazio()) return;
    combo->setEditText(rs.texto(QStringLiteral("Codigo")) + '-' + rs.texto(QStringLiteral("Descricao")));
}

// Leaving one of the act and licence-type boxes: the code is checked against
// its table, each box with its own answers to an empty box, a code that is
// not a number and a code not found.
void FrmParametros::saiCodigoTabela(QComboBox* combo, QWidget* novoFoco) {
    // Leaving towards Retornar, or back into the box itself, skips every check.
    if (novoFoco == ui->CmdRetorna || novoFoco == combo) return;
    enum class NaoNumero { Volta, Fica, Segue };
    struct Regra {
        int tamanho;
        QString tabela;
        bool vazioInvalido;
        NaoNumero naoNumero;
        bool naoAchadoVolta;
    };
    const QString alvaras = QStringLiteral("TbAlvarasEAutorizacoes");
    const QString atos = QStringLiteral("TbAtosAcoes");
    Regra r{};
    // tamanho is how many leading characters form the code. vazioInvalido reports an empty box.
    // naoNumero decides what follows a non-numeric code: focus goes back (Volta), the box is left
    // without a lookup (Fica), or the lookup still runs (Segue). naoAchadoVolta sends focus back
    // when the code is not found.
    if (combo == ui->CboAtoNfAvulsa) r = {4, atos, false, NaoNumero::Volta, true};
    else if (combo == ui->CboAtoTaxaITBI) r = {4, atos, false, NaoNumero::Segue, false};
    else if (combo == ui->CboCodigoAIDF) r = {2, alvaras, true, NaoNumero::Fica, true};
    else r = {2, alvaras, false, NaoNumero::Volta, true};

    const QString invalido = QStringLiteral("Código inválido");
    const QString texto = combo->currentText();
    if (texto.isEmpty()) {
        // Only CboCodigoAIDF reports an empty box; the other three accept it without a word.
        if (r.vazioInvalido) Mensagem(invalido, vbInformation, windowTitle());
        return;
    }
    // For "10-..." with tamanho 2, "10" is both checked and looked up.
    const QString codigo = texto.left(r.tamanho);
    if (!ehNumero(codigo)) {
        Mensagem(invalido, vbInformation, windowTitle());
        if (r.naoNumero == NaoNumero::Volta) foca(combo);
        // Segue carries on to the lookup after the message.
        if (r.naoNumero != NaoNumero::Segue) return;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select * from ") + r.tabela + QStringLiteral(" where Codigo = ") +
                                  Aspas(codigo));
    if (rs.vazio()) {
        Mensagem(invalido, vbInformation, windowTitle());
        // A code that is not found empties the box.
        combo->setEditText(QString());
        if (r.naoAchadoVolta) foca(combo);
        return;
    }
    // The code was found, so a second query rewrites the box with its description.
    buscaCodigoDescricao(combo, r.tamanho, r.tabela);
}

void FrmParametros::buscaMunicipiosUF() {
    // The municipality, its list and the IBGE code are cleared on every change, before the length
    // check, so a half-typed state leaves them empty.
    ui->TxtMunicipio->clear();
    ui->TxtMunicipio->clearEditText();
    ui->LblCodIbge->clear();
    const QString uf = ui->CboUf->currentText();
    // Only a state of two non-blank characters is looked up.
    if (uf.trimmed().size() != 2) return;
    const Recordset rs =
        LeConsulta(QStringLiteral("select * from TbMunicipios where SiglaUF = ") + Aspas(uf) + QStringLiteral(" order by Descricao"));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("UF inválida"), vbInformation, windowTitle());
        // Focus goes back only when the box can take it and the form is shown.
        if (ui->CboUf->isEnabled() && isVisible()) foca(ui->CboUf);
        return;
    }
    QStringList nomes;
    for (int i = 0; i < rs.recordCount(); ++i) nomes << rs.texto(i, QStringLiteral("Descricao"));
    acrescentaItens(ui->TxtMunicipio, nomes);
}

void FrmParametros::saiMunicipio() {
    const QString nome = ui->TxtMunicipio->currentText();
    if (nome.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o muncípio onde o sistema está instalado"), vbInformation, windowTitle());
        return;
    }
    // Looked up by the exact name alone. Each matching row adds the name to the list and sets the
    // IBGE code and the city, so when there are several matches the last row wins.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbMunicipios where Descricao = ") + Aspas(nome));
    for (int i = 0; i < rs.recordCount(); ++i) {
        acrescentaItens(ui->TxtMunicipio, {rs.texto(i, QStringLiteral("Descricao"))});
        ui->LblCodIbge->setText(rs.texto(i, QStringLiteral("CodMunIBGE")));
        ui->TxtCidade->setText(rs.texto(i, QStringLiteral("Descricao")));
    }
}

void FrmParametros::saiCodBaixaColetoria() {
    QLineEdit* caixa = ui->TxtCodBaixaPgColetoria;
    if (caixa->text().isEmpty()) return;
    const QString invalido = QStringLiteral("Código inválido");
    if (!ehNumero(caixa->text())) {
        Mensagem(invalido, vbInformation, windowTitle());
        foca(caixa);
        return;
    }
    // Padded with the mask "000"; its first three characters are then the code looked up in
    // TbCodBaixa.
    caixa->setText(FormataNumero(caixa->text().trimmed(), QStringLiteral("000")));
    const Recordset rs =
        LeConsulta(QStringLiteral("select * from TbCodBaixa where CodBaixa = ") + Aspas(caixa->text().left(3)));
    if (rs.vazio()) {
        Mensagem(invalido, vbInformation, windowTitle());
        // An unknown code is cleared, and the box keeps the focus.
        caixa->clear();
        foca(caixa);
    }
}

// ---- pictures

void FrmParametros::mostraFoto(const QString& numero, QLabel* imagem) {
    auto erro = [this](int n, const QString& descricao) {
        Mensagem(QStringLiteral("Erro ao recuperar a imagem: ") + '\r' + descricao + '\r' + QString::number(n),
                 vbInformation, windowTitle());
    };
    try {
        const FotoParametro foto = LeFotoParametro(numero);
        // With no row for this picture number, the label keeps whatever it shows.
        if (!foto.linha) return;
        // A stored null clears the label, while empty bytes leave it as it is.
        if (foto.nula) {
            imagem->clear();
            return;
        }
        if (foto.bytes.isEmpty()) return;
        QPixmap figura;
        if (!figura.loadFromData(foto.bytes)) {
            // Bytes that cannot be loaded as an image are reported under 481; read errors caught
            // below carry their own number.
            erro(481, QStringLiteral("Figura inválida"));
            return;
        }
        imagem->setPixmap(figura);
    } catch (const ErroExecucao& e) {
        erro(e.numero(), e.descricao());
    }
}

void FrmParametros::escolheFoto(int numero) {
    // 1 is imgLogo, 2 is ImgBrasao, and any other number is ImgLogomarca.
    QLabel* imagem = numero == 1 ? ui->imgLogo : numero == 2 ? ui->ImgBrasao : ui->ImgLogomarca;
    // A plain border marks the box while its file is being chosen.
    const QFrame::Shape moldura = imagem->frameShape();
    imagem->setFrameShape(QFrame::Box);
    // The stored path is cleared first, so a cancelled or failed choice leaves nothing for the
    // save to write for this picture.
    fotos_[numero].clear();
    // A chooser set through defineEscolhaArquivo replaces the file dialog.
    const EscolhaArquivo escolha = escolhaArquivo() ? escolhaArquivo() : EscolhaArquivo(escolhaPadrao);
    const QString arquivo = escolha(this);
    if (!arquivo.isEmpty()) {
        QPixmap figura;
        if (figura.load(arquivo)) {
            imagem->setPixmap(figura);
            fotos_[numero] = arquivo;
        } else {
            // Only a file shown here is stored at the save.
            Mensagem(QStringLiteral("O arquivo escolhido não pôde ser aberto como imagem:") + '\r' + arquivo,
                     vbInformation, windowTitle());
        }
    }
    // The original frame returns after the choice, whatever its outcome.
    imagem->setFrameShape(moldura);
}

// ---- the buttons

void FrmParametros::altera() {
    // Every field is enabled, then ten formula boxes are locked again, since the revenue lookup
    // fills them.
    HabilitaCampos(this, QString(), QString(), QString(), true);
    for (QComboBox* c : {ui->CboFmlIptu, ui->CboFmlTrl, ui->CboFmlTcl, ui->CboFmlTlp, ui->CboFmlItbi, ui->CboFmlIssqn,
                         ui->CboFmlIssA, ui->CboFmlCMelhoria, ui->CboFmlAgua, ui->CboFmlExpediente})
        c->setEnabled(false);
    ui->CmdEdita->setEnabled(false);
    foca(ui->TxtMunicipio);
    // Gravar is enabled only here; editaCodigos checks it to tell whether the form is being
    // altered.
    ui->CmdGrava->setEnabled(true);
}

void FrmParametros::grava() {
    // Nothing is saved in mode Nenhum, the mode montaTela leaves when the parameter row could not
    // be read.
    if (modoEdicao() == ModoEdicao::Nenhum) return;
    // The municipality is the only field required.
    if (ui->TxtMunicipio->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        if (ui->TxtMunicipio->isEnabled()) foca(ui->TxtMunicipio);
        return;
    }
    // Each step on its own: a failure is shown and the save goes on, so that
    // the form always ends browsing with the parameters reloaded.
    auto etapa = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroExecucao& e) {
            // Error 53 is reported as a missing picture file; any other error is reported with its
            // number and description.
            Mensagem(e.numero() == 53 ? QStringLiteral("A imagem não existe no diretório informado.")
                                      : QStringLiteral("Erro na execução: ") + QString::number(e.numero()) + '\r' +
                                            e.descricao(),
                     vbExclamation);
        }
    };
    // Both folders pass through PastaComBarras before the fields are read, so the saved values
    // match what the boxes show.
    ui->TxtPathRpts->setText(PastaComBarras(ui->TxtPathRpts->text()));
    ui->TxtPastaBancos->setText(PastaComBarras(ui->TxtPastaBancos->text()));
    std::optional<CamposSql> campos;
    // The fields are read by control name through valor. If that fails, campos stays empty and no
    // row is written, but the pictures and the reload still run.
    etapa([&] { campos = CamposParametros([this](const QString& c) { return valor(c); }); });
    etapa([this] { AcertaBotoesSituacao(this, modoEdicao()); });
    if (campos) {
        const CamposSql chave{{QStringLiteral("CodEmpresa"), ValorSql::inteiro(1)}};
        // The key, CodEmpresa 1, is the same row montaTela reads.
        const ResultadoGravacao r = GravaTabela(modoEdicao(), *campos, chave, QStringLiteral("TbEmpresa"), this);
        // The row now exists: a second save in this opening alters it.
        if (r == ResultadoGravacao::Gravado && modoEdicao() == ModoEdicao::Inclusao) defineModoEdicao(ModoEdicao::Alteracao);
    }
    // Pictures 1 to 3 are stored only when a file was chosen and the dialect is MYSQL. n is
    // captured by reference, which holds because etapa runs the lambda at once.
    for (int n = 1; n <= 3; ++n)
        if (!fotos_[n].trimmed().isEmpty() && DialetoSql == QLatin1String("MYSQL"))
            etapa([&] {
                const Desfecho foto = GravaFoto(fotos_[n], QString::number(n));
                if (!foto.mensagem.isEmpty()) Mensagem(foto.mensagem, vbInformation, windowTitle());
            });
    HabilitaCampos(this, QStringLiteral("FreButtons"), QString(), QString(), false);
    ui->SSTabPara->setCurrentIndex(0);
    ui->SSTab1->setCurrentIndex(0);
    // The parameters are reloaded after every save, whatever step failed.
    CarregaParametros();
    ui->CmdGrava->setEnabled(false);
    ui->CmdEdita->setEnabled(true);
}

// ---- the counters

bool FrmParametros::carregaCodigos(bool reparaSeFaltar) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbCodigos"));
    if (rs.vazio()) {
        // With reparaSeFaltar false, a missing row just returns false, so the reload after a
        // repair never offers the repair again.
        if (!reparaSeFaltar) return false;
        Mensagem(QStringLiteral("ERRO GERAL - Não encontrei os registros de códigos") + '\r' +
                     QStringLiteral("O sistema irá tentar gerá-los automaticamente"),
                 vbCritical, QStringLiteral("Consulta Codigos"));
        // One question: on Yes the row is created and filled; on No the form
        // closes rather than asking again and again.
        const int resposta = Mensagem(QStringLiteral("É importante que ninguém esteja utilizando o sistema!") + '\r' +
                                          QStringLiteral("Confirma esta operação"),
                                      vbYesNo | vbQuestion, QStringLiteral("Acerta códigos!"));
        if (resposta == vbYes) {
            // The repair's warnings are shown, then the row is read into the page without a second
            // offer.
            MostraAvisos(AcertaContadores().avisos);
            carregaCodigos(false);
            Mensagem(QStringLiteral("Operação Concluída"), vbInformation);
        }
        // False even after a successful repair; every caller then closes the form.
        return false;
    }
    for (const ContadorPagina& c : ContadoresDaPagina())
        AtribuiValor(Forms::controle(this, c.caixa), rs.valor(c.coluna));
    return true;
}

void FrmParametros::buscaCodigos() {
    // A missing row, with or without the repair offered inside, ends with the form closing.
    if (!carregaCodigos(true)) close();
}

void FrmParametros::acertaCodigos() {
    const int resposta = Mensagem(QStringLiteral("É importante que ninguém esteja utilizando o sistema!") + '\r' +
                                      QStringLiteral("Confirma esta operação"),
                                  vbYesNo | vbQuestion, QStringLiteral("Acerta códigos!"));
    // The repair runs only on Yes, but the counters are reloaded either way.
    if (resposta == vbYes) MostraAvisos(AcertaContadores().avisos);
    bool fecha = false;
    // A missing counter row, including one left by a refused repair, closes the form without the
    // completion message.
    passo([this, &fecha] { fecha = !carregaCodigos(true); });
    if (fecha) {
        close();
        return;
    }
    Mensagem(QStringLiteral("Operação Concluída"), vbInformation);
}

void FrmParametros::editaCodigos() {
    ui->FreCodigos->setEnabled(true);
    // The page's mode becomes alteration only while the parameters are being edited; otherwise the
    // boxes open and modoCodigos_ keeps its value.
    if (ui->CmdGrava->isEnabled()) {
        if (ui->TxtDistrito->isEnabled()) foca(ui->TxtDistrito);
        modoCodigos_ = ModoEdicao::Alteracao;
    }
}

void FrmParametros::gravaCodigos() {
    QVector<QString> valores;
    // Values are read in ContadoresDaPagina order, the order GravaContadores takes them in.
    for (const ContadorPagina& c : ContadoresDaPagina()) valores << valor(c.caixa);
    // The page's own mode: the parameters' mode stays, so that Gravar still
    // saves what was altered on the other pages.
    AcertaBotoesSituacao(this, modoCodigos_);
    // Written only in alteration mode; the frame locks again either way.
    if (modoCodigos_ == ModoEdicao::Alteracao) GravaContadores(objectName(), valores);
    ui->FreCodigos->setEnabled(false);
}

// ---- form frame

QString FrmParametros::valor(const QString& controle) const {
    // const_cast only because Forms::controle takes a non-const form.
    return ValorPrincipal(Forms::controle(const_cast<FrmParametros*>(this), controle));
}

void FrmParametros::foca(QWidget* controle) {
    // The page holding the control is brought forward first, since a control on a hidden page
    // cannot take the focus.
    MostraPaginaDe(controle);
    controle->setFocus(Qt::OtherFocusReason);
}

// Enter and Tab walk through the controls of every page.
bool FrmParametros::focusNextPrevChild(bool avancar) {
    // FocaProximoControle moves across the pages; when it declines, Qt's own focus order is used.
    if (FocaProximoControle(this, QApplication::focusWidget(), avancar)) return true;
    return Formulario::focusNextPrevChild(avancar);
}

bool FrmParametros::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* caixa = qobject_cast<QLineEdit*>(o);
        const QString texto = static_cast<QKeyEvent*>(e)->text();
        // Only printable keys on a counter box are checked; Backspace and the arrow keys pass.
        if (caixa && !texto.isEmpty() && texto.at(0).isPrint()) {
            for (const ContadorPagina& c : ContadoresDaPagina())
                if (c.caixa == caixa->objectName())
                    return caixa->text().size() - caixa->selectedText().size() >= c.tamanho;
        }
        return Formulario::eventFilter(o, e);
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == ui->imgLogo) escolheFoto(1);
        else if (o == ui->ImgBrasao) escolheFoto(2);
        else if (o == ui->ImgLogomarca) escolheFoto(3);
        else return Formulario::eventFilter(o, e);
        // The click is consumed once the chooser has closed.
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && o == ui->PaginaCodigos) {
        // A double-click on the page body reloads the counters, as a double-click on its tab does.
        passo([this] { buscaCodigos(); });
        return true;
    }
    return Formulario::eventFilter(o, e);
}

void FrmParametros::closeEvent(QCloseEvent* e) {
    // The menus, disabled in the constructor, come back on any close.
    HabilitaMenus(true);
    Formulario::closeEvent(e);
}
