/*
 * Sets up the shared description-keyed tab for the taxpayer's delivered documents in
 * TbDocsContribuinte, with the document type's description from TbDocumentos, issue and validity
 * dates and remarks, and adds its own date checks.
 */
#include "AbaDocumentos.h"

#include "ui_AbaDocumentos.h"

#include "core/Mensagens.h"
#include "core/Validacoes.h"

namespace {

AbaPorDescricao::Definicao definicao() {
    AbaPorDescricao::Definicao d;
    d.tabela = QStringLiteral("TbDocsContribuinte");
    d.colunaChave = QStringLiteral("Documento");
    d.tabelaTipo = QStringLiteral("TbDocumentos");
    d.colunaInicio = QStringLiteral("Emissao");
    d.colunaFim = QStringLiteral("Validade");
    d.colunaTexto = QStringLiteral("Observacoes");
    d.naoCadastrado = QStringLiteral("Documento não cadastrada!");
    d.semChave = QStringLiteral("Informe o documento");
    d.semInicio = QStringLiteral("Informe a data de emissão do documento");
    // Today's date goes to ListaDocumentos, which the list needs to mark documents whose validity
    // has passed.
    d.lista = [](const QString& codigo) { return ListaDocumentos(codigo, QDate::currentDate()); };
    return d;
}

const QString ValidadeInvalida = QStringLiteral("Data de validade do documento é inválida");

}  // namespace

AbaDocumentos::AbaDocumentos(QWidget* parent)
    : AbaPorDescricao(definicao(), parent), ui(std::make_unique<Ui::AbaDocumentos>()) {
    ui->setupUi(this);
    defineControles({ui->CboDocumento, ui->LblDocumento, ui->MskEmissaoDoc, ui->MskValidadeDoc, ui->TxtObservacoes,
                     ui->LstDocumentos, {ui->CmdIncluiDocumento, ui->CmdAlteraDocumento, ui->CmdGravaDocumento,
                     ui->CmdRemoveDocumento}},
                    ui->TxtObservacoes);
}

AbaDocumentos::~AbaDocumentos() = default;

// Returns false after telling the user which date failed. An issue date must be complete; on an
// inclusion, or with no validity given, the validity only goes through recusaSeIncompleta.
bool AbaDocumentos::validaDatas() {
    // Neither date can be written unless it is a whole date.
    if (recusaSeIncompleta(ui->MskEmissaoDoc, QStringLiteral("Informe a data de emissão do documento"))) return false;
    if (modo() == ModoEdicao::Inclusao || dataEmBranco(ui->MskValidadeDoc))
        return !recusaSeIncompleta(ui->MskValidadeDoc, ValidadeInvalida);
    // An altered document is valid from its date of issue on.
    if (ValidaDataLimite(ui->MskValidadeDoc->displayText(), ui->MskEmissaoDoc->displayText(), QStringLiteral("2")))
        return true;
    Mensagem(ValidadeInvalida, vbExclamation);
    foca(ui->MskValidadeDoc);
    return false;
}
