/*
 * Implements the firm's licence and authorization tab. Leaving the type box loads the chosen
 * type's code, report name, numbering flag and quantity flag into hidden labels, and the later
 * steps read those labels. Leaving the number box either shows the existing document and offers
 * Altera, refuses the number, or starts a new document. Saving validates the fields, draws a
 * number for a new document of a numbering type when its number is blank, and writes the row keyed
 * by taxpayer, type code and number. Entering the type box clears all of this state so the next
 * type starts from nothing.
 */
#include "AbaAlvaras.h"

#include "Dependentes.h"
#include "FormContribuinte.h"
#include "ui_AbaAlvaras.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

namespace {

const QString TabelaTipos = QStringLiteral("TbAlvarasEAutorizacoes");

// Buttons are recognised by an object name starting with "cmd" in any case. When focus leaves the
// type box for a button, the type lookup is skipped.
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// A quantity as the table keeps it: 0 for none, at most 9999.
ValorSql quantidade(const QString& texto) {
    QVariant v = texto.trimmed();
    return ValorSql::inteiro(ValorInteiro(v));
}

}  // namespace

// The base class gets the table TbAlvarasContrib, the four buttons with the editable fields, and
// the type box as the key together with its reset routine.
AbaAlvaras::AbaAlvaras(QWidget* parent)
    : AbaDependente(QStringLiteral("TbAlvarasContrib"), parent), ui(std::make_unique<Ui::AbaAlvaras>()) {
    ui->setupUi(this);
    for (QLineEdit* d : {ui->MskEmissaoAlvara, ui->MskValidadeAlvara}) d->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // The built-in completers are turned off; prepara installs the tab's own auto-completion on
    // the type and series boxes.
    for (QComboBox* c : {ui->CboAlvara, ui->TxtNumeroAlvara, ui->CboSerie}) c->setCompleter(nullptr);
    ui->CboSerie->setCurrentIndex(-1);
    defineEstado({ui->CmdImprimeAlvara, ui->CmdAlteraAlvara, ui->CmdIncluiAlvara, ui->CmdRemoveAlvara},
                 {ui->MskEmissaoAlvara, ui->MskValidadeAlvara, ui->TxtNumeroAlvara, ui->TxtObservacoesAlv, ui->TxtQtd});
    defineChave(ui->CboAlvara, [this] { entraTipo(); });
}

AbaAlvaras::~AbaAlvaras() = default;

QString AbaAlvaras::numero() const { return ui->TxtNumeroAlvara->currentText().trimmed(); }
QString AbaAlvaras::validade() const { return ui->MskValidadeAlvara->displayText(); }
QString AbaAlvaras::emissao() const { return ui->MskEmissaoAlvara->displayText(); }

// Fills the type box from the type table and limits the quantity and sheet boxes to three digits
// each. It then wires the focus handlers and buttons; each handler except printing goes through
// protegido.
void AbaAlvaras::prepara(FiltroTeclado* teclado) {
    PreencheCombo(ui->CboAlvara, QStringLiteral("select Descricao from ") + TabelaTipos, QStringLiteral("Descricao"));
    ui->CboSerie->setCurrentIndex(-1);
    InstalaAutoCompletar(ui->CboAlvara);
    InstalaAutoCompletar(ui->CboSerie);
    teclado->defineCaixaDigitos(ui->TxtQtd, 3);
    teclado->defineCaixaDigitos(ui->TxtQtdFolhas, 3);
    Foco::aoEntrar(ui->CboAlvara, [this] { protegido([this] { entraTipo(); }); });
    // novo is captured by reference, which is sound only because the inner lambda runs before the
    // outer one returns.
    Foco::aoSair(ui->CboAlvara, [this](QWidget* novo) { protegido([&] { saiTipo(novo); }); });
    Foco::aoSair(ui->TxtNumeroAlvara, [this](QWidget*) { protegido([this] { saiNumero(); }); });
    connect(ui->CmdAlteraAlvara, &QPushButton::clicked, this, [this] { protegido([this] { altera(); }); });
    connect(ui->CmdIncluiAlvara, &QPushButton::clicked, this, [this] { protegido([this] { grava(); }); });
    connect(ui->CmdRemoveAlvara, &QPushButton::clicked, this, [this] { protegido([this] { remove(); }); });
    connect(ui->CmdImprimeAlvara, &QPushButton::clicked, this, [this] { ImprimeAlvara(); });
}

// The first flag is dropped and altera is passed in its place. The button in Inclui's slot
// therefore enables and disables together with Altera.
void AbaAlvaras::habMenu(bool, bool altera, bool grava, bool remove, bool edicao) {
    // Emite follows Altera: it takes Inclui's place, which acts on nothing here.
    AbaDependente::habMenu(altera, altera, grava, remove, edicao);
}

// The type code is the one saiTipo put in LblAlvara, so the key is incomplete until a type has
// been accepted.
CamposSql AbaAlvaras::chave() const {
    return {{QStringLiteral("Contribuinte"), ValorSql::texto(contribuinte())},
            {QStringLiteral("CodigoDoc"), ValorSql::texto(ui->LblAlvara->text())},
            {QStringLiteral("NumeroDoc"), ValorSql::texto(numero())}};
}

// Clears the type, every hidden type label, the dates, the remarks, the number and the quantity,
// leaves edit mode and disables every button and field.
void AbaAlvaras::entraTipo() {
    SuspendeFoco guarda;
    ui->CboAlvara->setEditText(QString());
    modo_ = ModoEdicao::Nenhum;
    for (QLabel* l : {ui->LblAlvara, ui->LblNomeRPT, ui->LblGerarNumero, ui->LblExigeQtd}) l->clear();
    AtribuiValor(ui->MskEmissaoAlvara, QString());
    AtribuiValor(ui->MskValidadeAlvara, QString());
    ui->TxtObservacoesAlv->clear();
    ui->TxtNumeroAlvara->setEditText(QString());
    ui->TxtQtd->clear();
    HabMenu(false, false, false, false, false);
}

// An unknown description is told to the clerk, cleared, and sent back to the key. A known type
// enables the number box, and only the AIDF code enables the series and sheets and relabels the
// quantity as blocks.
void AbaAlvaras::saiTipo(QWidget* novoFoco) {
    const QString descricao = ui->CboAlvara->currentText();
    if (descricao.isEmpty() || ehBotao(novoFoco)) return;
    const Recordset tipo = LeConsulta(QStringLiteral("select * from %1 where Descricao = %2").arg(TabelaTipos, Aspas(descricao)));
    if (tipo.vazio()) {
        Mensagem(QStringLiteral("Alvará/Autorização não cadastrada!"), vbExclamation);
        ui->CboAlvara->setEditText(QString());
        voltaParaChave();
        return;
    }
    const QString codigo = tipo.texto(QStringLiteral("Codigo"));
    const bool aidf = codigo == CodigoDocAidf;
    ui->CboSerie->setEnabled(aidf);
    ui->TxtQtdFolhas->setEnabled(aidf);
    ui->LabelQtd->setText(aidf ? QStringLiteral("Qtd. Blocos:") : QStringLiteral("Qtd.:"));
    ui->TxtNumeroAlvara->setEnabled(true);
    ui->LblAlvara->setText(codigo);
    ui->LblNomeRPT->setText(tipo.texto(QStringLiteral("NomeRPT")));
    ui->LblGerarNumero->setText(tipo.texto(QStringLiteral("GeraNumero")));
    ui->LblExigeQtd->setText(tipo.texto(QStringLiteral("ExigeQtd")));
    // recentes is false here, so the number list is filled with no number preselected.
    CarregaNumerosAlvara(false);
    ui->TxtNumeroAlvara->setFocus();
}

// Setting the index to -1 after refilling keeps any item from being picked automatically. The
// first number is shown only when recentes is set and the list is not empty.
void AbaAlvaras::CarregaNumerosAlvara(bool recentes) {
    const QStringList numeros = NumerosDeAlvara(contribuinte(), recentes);
    ui->TxtNumeroAlvara->clear();
    ui->TxtNumeroAlvara->addItems(numeros);
    ui->TxtNumeroAlvara->setCurrentIndex(-1);
    ui->TxtNumeroAlvara->setEditText(recentes && !numeros.isEmpty() ? numeros.first() : QString());
}

// Only non-null columns are copied, so a box whose column is null keeps what it held; the values
// come from the first row read.
void AbaAlvaras::mostraDocumento() {
    if (linha_.vazio()) return;
    linha_.moveFirst();
    const std::pair<const char*, QWidget*> campos[] = {
        {"Emissao", ui->MskEmissaoAlvara}, {"Validade", ui->MskValidadeAlvara}, {"Observacoes", ui->TxtObservacoesAlv},
        {"NumeroDoc", ui->TxtNumeroAlvara}, {"Qtd", ui->TxtQtd},                 {"Serie", ui->CboSerie},
        {"QtdFolhas", ui->TxtQtdFolhas}};
    for (const auto& [coluna, caixa] : campos)
        if (!linha_.nulo(QLatin1String(coluna))) AtribuiValor(caixa, linha_.valor(QLatin1String(coluna)));
}

void AbaAlvaras::novoDocumento() { comecaEdicao(ModoEdicao::Inclusao, ui->MskEmissaoAlvara); }

// A blank number is refused only when the type's flag is "0"; any other flag starts a new document
// to be numbered on save. A typed number is padded to the six-digit mask and looked up. If the
// document exists it is shown and Altera is offered. Otherwise a numbering type refuses it, a
// number held by another taxpayer is refused, and anything else starts a new document.
void AbaAlvaras::saiNumero() {
    const bool geraNumero = ui->LblGerarNumero->text() == QLatin1String("1");
    if (numero().isEmpty()) {
        if (ui->LblGerarNumero->text() == QLatin1String("0")) {
            Mensagem(QStringLiteral("Informe o número do documento"), vbInformation);
            foca(ui->TxtNumeroAlvara);
            return;
        }
        novoDocumento();  // its number is drawn when it is saved
        return;
    }
    ui->TxtNumeroAlvara->setEditText(FormataNumero(numero(), QStringLiteral("000000")));
    linha_ = LeConsulta(QStringLiteral("select * from TbAlvarasContrib where ") + MontaCondicao(chave()));
    if (!linha_.vazio()) {
        mostraDocumento();
        ofereceLinha(nullptr, ui->CmdAlteraAlvara);
        return;
    }
    if (geraNumero) {
        // A type that numbers its documents never takes a typed number for a new one.
        Mensagem(QStringLiteral("Documento não cadastrado para este contribuinte"), vbInformation);
        voltaParaChave();
        return;
    }
    // This checks the type code and number alone, with no taxpayer, to find whether another firm
    // already holds this number.
    const Recordset outro =
        LeConsulta(QStringLiteral("select Contribuinte from TbAlvarasContrib where CodigoDoc = %1 and NumeroDoc = %2")
                       .arg(Aspas(ui->LblAlvara->text()), Aspas(numero())));
    if (!outro.vazio() && outro.texto(QStringLiteral("Contribuinte")) != contribuinte()) {
        Mensagem(QStringLiteral("Atenção. Já existe este mesmo documento cadastrado para outro contruibuinte: ") +
                     outro.texto(QStringLiteral("Contribuinte")) + '\r' + QStringLiteral("Favor informar outro número"),
                 vbCritical, form()->windowTitle());
        voltaParaChave();
        return;
    }
    novoDocumento();
}

void AbaAlvaras::altera() {
    mostraDocumento();
    comecaEdicao(ModoEdicao::Alteracao, ui->MskEmissaoAlvara);
}

// recusa shows the message, focuses the field and returns false, so each check ends validation at
// the first failure. The checks run in this order: the quantity when the type demands one, the
// number unless the type draws it, the issue date, a validity that is not blank, and then the
// validity itself.
bool AbaAlvaras::validaGravacao() {
    const auto recusa = [](const QString& texto, QWidget* campo, int icone = vbExclamation, const QString& titulo = {}) {
        Mensagem(texto, icone, titulo);
        foca(campo);
        return false;
    };
    if (ui->LblExigeQtd->text().trimmed() == QLatin1String("1") && ui->TxtQtd->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Este tipo de documento exige uma quantidade") + '\r' +
                          QStringLiteral("Favor informar a quantidade"),
                      ui->TxtQtd, vbInformation, form()->windowTitle());
    if (numero().isEmpty() && ui->LblGerarNumero->text() != QLatin1String("1"))
        return recusa(QStringLiteral("Informe número do documento"), ui->TxtNumeroAlvara);
    if (!ValidaData(emissao())) return recusa(QStringLiteral("Informe a data de emissão do documento"), ui->MskEmissaoAlvara);
    // The validity is part of the document's key: no document is written without it.
    if (dataEmBranco(ui->MskValidadeAlvara))
        return recusa(QStringLiteral("Informe a data de validade do documento"), ui->MskValidadeAlvara);
    // On inclusion the validity only has to be a valid date; on alteration it is checked against
    // the issue date through ValidaDataLimite.
    const bool valida = modo_ == ModoEdicao::Inclusao ? ValidaData(validade())
                                                     : ValidaDataLimite(validade(), emissao(), QStringLiteral("2"));
    if (!valida) return recusa(QStringLiteral("Data de validade do documento é inválida"), ui->MskValidadeAlvara);
    return true;
}

// Validates first and then, for a new document with a blank number, draws one. A database failure
// is shown as such, while a refusal from the counter clears the type and goes back to the key.
// After a successful write, the series, sheets, quantity and remarks are cleared; the number,
// dates and type remain.
void AbaAlvaras::grava() {
    if (!validaGravacao()) return;
    if (numero().isEmpty() && modo_ == ModoEdicao::Inclusao) {
        // Only a save that may happen draws a number.
        if (AutorizaGravacao(form()->objectName(), QStringLiteral("TbAlvarasContrib"), modo_, {}) !=
            ResultadoGravacao::Gravado)
            return;
        // The counter is looked up by the type's description as shown in the type box, not by its
        // code.
        const NumeroDocumento novo = ProximoNumeroDocumento(ui->CboAlvara->currentText());
        if (novo.falhou()) {
            MostraErroBanco(novo.erro.numero, novo.erro.descricao);
            return;
        }
        if (!novo.sucesso) {
            Mensagem(novo.mensagem, vbExclamation);
            ui->CboAlvara->setEditText(QString());
            voltaParaChave();
            return;
        }
        // The drawn number is put in the box before chave() is called, so the key written below
        // carries it.
        ui->TxtNumeroAlvara->setEditText(novo.numero);
    }
    const CamposSql k = chave();
    // k[0] and k[1] are the taxpayer and type code, and k[2] is the number, the same values the
    // key uses to match the row.
    const CamposSql campos{k[0],
                           k[1],
                           {QStringLiteral("Emissao"), ValorSql::data(emissao())},
                           {QStringLiteral("Validade"), ValorSql::data(validade())},
                           {QStringLiteral("Observacoes"), ValorSql::texto(ui->TxtObservacoesAlv->text())},
                           k[2],
                           {QStringLiteral("Qtd"), quantidade(ui->TxtQtd->text())},
                           {QStringLiteral("QtdFolhas"), quantidade(ui->TxtQtdFolhas->text())},
                           {QStringLiteral("Serie"), ValorSql::texto(ui->CboSerie->currentText())}};
    // If the save is not concluded, the fields keep their contents so the clerk can try again.
    if (!concluiGravacao(gravaLinha(campos, k))) return;
    ui->CboSerie->setEditText(QString());
    ui->CboSerie->setCurrentIndex(-1);
    ui->TxtQtdFolhas->clear();
    ui->TxtQtd->clear();
    ui->TxtObservacoesAlv->clear();
}

void AbaAlvaras::remove() { removeLinha(chave()); }

// With no taxpayer loaded nothing is listed; the list is built as of today's date.
void AbaAlvaras::Lista() {
    const QString codigo = contribuinte();
    if (codigo.isEmpty()) return;
    mostraLista(ui->LstAlvara, ListaAlvaras(codigo, QDate::currentDate()).linhas);
}

// The report label is overwritten with RelatorioAlvara, and an empty report stops the print with a
// message. The print runs only when the owning form is a FormContribuinte, and an ErroExecucao
// raised while preparing it is shown in a message box.
void AbaAlvaras::ImprimeAlvara() {
    ui->LblNomeRPT->setText(RelatorioAlvara);
    if (RelatorioAlvara.isEmpty()) {
        Mensagem(QStringLiteral("Documento não passível de impressão.") + '\r' +
                     QStringLiteral("Favor verificar com o responsável"),
                 vbInformation, form()->windowTitle());
        return;
    }
    DadosImpressoFirma d;
    d.codigo = contribuinte();
    d.numeroAlvara = numero();
    d.validadeAlvara = validade();
    d.emissaoAlvara = emissao();
    d.endereco = textoDoForm(QStringLiteral("LblEndereco"));
    try {
        if (auto* f = qobject_cast<FormContribuinte*>(form())) f->MostraRelatorio([&d] { return PreparaAlvara(d); });
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroEmissao(e.numero(), e.descricao()), vbCritical, form()->windowTitle());
    }
}
