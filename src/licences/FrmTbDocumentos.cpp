/*
 * Builds the document-type register on the shared type form. The integer Validade field on
 * MskValidade, bounded by 3 and 9999, is added to the definition before configuraTipo receives it.
 */
#include "FrmTbDocumentos.h"

#include "ui_FrmTbDocumentos.h"

FrmTbDocumentos::FrmTbDocumentos(QWidget* parent) : FormTipoDocumento(parent), ui(std::make_unique<Ui::FrmTbDocumentos>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = definicaoTipo(QStringLiteral("TbDocumentos"), QStringLiteral("Documento"), 3, TabelaPesquisada::Documento);
    d.campos << inteiro(QStringLiteral("Validade"), ui->MskValidade, 3, 9999);
    configuraTipo(d);
}

FrmTbDocumentos::~FrmTbDocumentos() = default;
