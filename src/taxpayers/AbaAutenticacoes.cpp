/*
 * Implements the tab that records the sheet ranges authenticated under each of the taxpayer's AIDF
 * documents in TbAutenticacoes. A row is keyed by the taxpayer, the AIDF code, the authorization
 * number and the first and last sheets, and it carries a due date. Leaving the authorization box
 * pads the number to six digits and requires a matching AIDF row, whose series, blocks and sheets
 * are then shown. Leaving the last-sheet box checks the range and looks the row up. Inclui and
 * Altera lock the range so the save writes the key that was looked up.
 */
#include "AbaAutenticacoes.h"

#include "Dependentes.h"
#include "ui_AbaAutenticacoes.h"

#include "core/Aparencia.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"

namespace {

// Pads the trimmed text to the six-digit mask used for authorization and sheet numbers.
QString seisDigitos(const QString& texto) { return FormataNumero(texto.trimmed(), QStringLiteral("000000")); }

}  // namespace

AbaAutenticacoes::AbaAutenticacoes(QWidget* parent)
    : AbaDependente(QStringLiteral("TbAutenticacoes"), parent), ui(std::make_unique<Ui::AbaAutenticacoes>()) {
    ui->setupUi(this);
    ui->MskDataVencAutenticacao->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->CboAutorizacao->setCompleter(nullptr);
    PreparaGrade(ui->DataGdAutenticacoes, {{QStringLiteral("NumeroAutorizacao"), QStringLiteral("Autorização")},
                                           {QStringLiteral("FolhaInicial"), QStringLiteral("Folha Inicial")},
                                           {QStringLiteral("FolhaFinal"), QStringLiteral("Folha Final")},
                                           {QStringLiteral("Vencimento"), QStringLiteral("Vencimento")}});
    defineEstado({ui->CmdIncluiAutenticacao, ui->CmdAlteraAutenticacao, ui->CmdGravaAutenticacao,
                  ui->CmdRemoveAutenticacao},
                 {ui->TxtFolhaInicial, ui->TxtFolhaFinal, ui->MskDataVencAutenticacao});
    defineChave(ui->CboAutorizacao, [this] { entraAutorizacao(); });
}

AbaAutenticacoes::~AbaAutenticacoes() = default;

void AbaAutenticacoes::prepara(FiltroTeclado*) {
    Foco::aoEntrar(ui->CboAutorizacao, [this] { protegido([this] { entraAutorizacao(); }); });
    Foco::aoSair(ui->CboAutorizacao, [this](QWidget*) { protegido([this] { saiAutorizacao(); }); });
    // The first sheet is padded when focus leaves it, outside protegido. Because the key is text,
    // padding keeps a typed "12" and a stored "000012" the same value.
    Foco::aoSair(ui->TxtFolhaInicial, [this](QWidget*) { ui->TxtFolhaInicial->setText(seisDigitos(ui->TxtFolhaInicial->text())); });
    Foco::aoSair(ui->TxtFolhaFinal, [this](QWidget*) { protegido([this] { saiFolhaFinal(); }); });
    connect(ui->CmdIncluiAutenticacao, &QPushButton::clicked, this, [this] { protegido([this] { inclui(); }); });
    connect(ui->CmdAlteraAutenticacao, &QPushButton::clicked, this, [this] { protegido([this] { altera(); }); });
    connect(ui->CmdGravaAutenticacao, &QPushButton::clicked, this, [this] { protegido([this] { grava(); }); });
    connect(ui->CmdRemoveAutenticacao, &QPushButton::clicked, this, [this] { protegido([this] { remove(); }); });
}

CamposSql AbaAutenticacoes::chave() const {
    return {{QStringLiteral("Contribuinte"), ValorSql::texto(contribuinte())},
            {QStringLiteral("CodigoDoc"), ValorSql::texto(CodigoDocAidf)},
            {QStringLiteral("NumeroAutorizacao"), ValorSql::texto(ui->CboAutorizacao->currentText().trimmed())},
            {QStringLiteral("FolhaInicial"), ValorSql::texto(ui->TxtFolhaInicial->text())},
            {QStringLiteral("FolhaFinal"), ValorSql::texto(ui->TxtFolhaFinal->text())}};
}

// The authorization box lists the taxpayer's AIDF numbers with duplicates removed; the grid is
// then refreshed.
void AbaAutenticacoes::Lista() {
    const QString codigo = contribuinte();
    if (codigo.isEmpty()) return;
    const Recordset rs = LeConsulta(QStringLiteral("select NumeroDoc from TbAlvarasContrib where Contribuinte = %1 and "
                                                   "CodigoDoc = %2 order by NumeroDoc")
                                        .arg(Aspas(codigo), Aspas(CodigoDocAidf)));
    QStringList numeros;
    for (int i = 0; i < rs.recordCount(); ++i) numeros << rs.texto(i, QStringLiteral("NumeroDoc"));
    numeros.removeDuplicates();
    mostraItens(ui->CboAutorizacao, numeros);
    ListaAutenticacoes();
}

void AbaAutenticacoes::ListaAutenticacoes() {
    const QString codigo = contribuinte();
    if (codigo.isEmpty()) return;
    MostraNaGrade(ui->DataGdAutenticacoes,
                  LeConsulta(QStringLiteral("select * from TbAutenticacoes where Contribuinte = %1 order by "
                                            "NumeroAutorizacao, FolhaInicial, FolhaFinal")
                                 .arg(Aspas(codigo))));
}

// Clears the range, the due date and the AIDF labels and leaves edit mode. Unlike the licence
// tab's reset, it passes true as the last flag.
void AbaAutenticacoes::entraAutorizacao() {
    SuspendeFoco guarda;
    ui->TxtFolhaInicial->clear();
    ui->TxtFolhaFinal->clear();
    AtribuiValor(ui->MskDataVencAutenticacao, QString());
    for (QLabel* l : {ui->LblSerie, ui->LblQtdBlocos, ui->LblQtdFolhas}) l->clear();
    modo_ = ModoEdicao::Nenhum;
    HabMenu(false, false, false, false, true);
}

// A blank number is left as typed. Any other number is padded and must match one of this
// taxpayer's AIDF rows, or the clerk is sent back to the key.
void AbaAutenticacoes::saiAutorizacao() {
    if (ui->CboAutorizacao->currentText().trimmed().isEmpty()) return;
    ui->CboAutorizacao->setEditText(seisDigitos(ui->CboAutorizacao->currentText()));
    const Recordset aidf = LeConsulta(QStringLiteral("select * from TbAlvarasContrib where Contribuinte = %1 and "
                                                     "CodigoDoc = %2 and NumeroDoc = %3")
                                          .arg(Aspas(contribuinte()), Aspas(CodigoDocAidf),
                                               Aspas(ui->CboAutorizacao->currentText())));
    if (aidf.vazio()) {
        Mensagem(QStringLiteral("Autorização não cadastrada.") + '\r' +
                     QStringLiteral("Proceda a inclusão da autorização antes de informar as autenticações."),
                 vbInformation, form()->windowTitle());
        voltaParaChave();
        return;
    }
    ui->LblSerie->setText(aidf.texto(QStringLiteral("Serie")));
    ui->LblQtdBlocos->setText(aidf.texto(QStringLiteral("Qtd")));
    ui->LblQtdFolhas->setText(aidf.texto(QStringLiteral("QtdFolhas")));
}

// The range is compared by the value of its leading digits. For example, "000100" against "000050"
// gives 100 > 50, so the message is shown and no lookup happens; equal values pass.
void AbaAutenticacoes::saiFolhaFinal() {
    ui->TxtFolhaFinal->setText(seisDigitos(ui->TxtFolhaFinal->text()));
    if (ValorDosDigitosIniciais(ui->TxtFolhaInicial->text()) > ValorDosDigitosIniciais(ui->TxtFolhaFinal->text())) {
        Mensagem(QStringLiteral("A folha final deve ser maior ou igul a final"), vbInformation, form()->windowTitle());
        return;
    }
    linha_ = LeConsulta(QStringLiteral("select * from TbAutenticacoes where ") + MontaCondicao(chave()));
    // The due date is filled only when the row exists and has one; otherwise the box keeps its
    // contents.
    if (!linha_.vazio() && !linha_.nulo(QStringLiteral("Vencimento")))
        AtribuiValor(ui->MskDataVencAutenticacao, linha_.valor(QStringLiteral("Vencimento")));
    ofereceLinha(ui->CmdIncluiAutenticacao, ui->CmdAlteraAutenticacao);
}

// The range stays the one looked up.
void AbaAutenticacoes::travaFaixa() {
    // Disabling both sheet boxes keeps the key that grava builds equal to the one saiFolhaFinal
    // looked up.
    ui->TxtFolhaInicial->setEnabled(false);
    ui->TxtFolhaFinal->setEnabled(false);
}

void AbaAutenticacoes::inclui() {
    comecaEdicao(ModoEdicao::Inclusao, ui->MskDataVencAutenticacao);
    travaFaixa();
}

// The due date is reloaded from the row read in saiFolhaFinal before editing starts.
void AbaAutenticacoes::altera() {
    if (!linha_.vazio() && !linha_.nulo(QStringLiteral("Vencimento")))
        AtribuiValor(ui->MskDataVencAutenticacao, linha_.valor(QStringLiteral("Vencimento")));
    comecaEdicao(ModoEdicao::Alteracao, ui->MskDataVencAutenticacao);
    travaFaixa();
}

// Only the authorization number and the due date are checked here; the order of the range was
// checked when the last sheet was left. The row is written as the key plus Vencimento.
void AbaAutenticacoes::grava() {
    if (ui->CboAutorizacao->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o número da autenticação"), vbExclamation);
        foca(ui->CboAutorizacao);
        return;
    }
    // A due date that is no whole date cannot be written either.
    if (!ValidaData(ui->MskDataVencAutenticacao->displayText())) {
        Mensagem(QStringLiteral("Informe a data de vencimento da autenticação"), vbExclamation);
        foca(ui->MskDataVencAutenticacao);
        return;
    }
    const CamposSql k = chave();
    const CamposSql campos = k + CamposSql{{QStringLiteral("Vencimento"),
                                            ValorSql::data(ui->MskDataVencAutenticacao->displayText())}};
    concluiGravacao(gravaLinha(campos, k));
}

// Removes the row matched by the full key, range included.
void AbaAutenticacoes::remove() { removeLinha(chave()); }
