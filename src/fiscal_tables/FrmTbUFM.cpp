/*
 * Edits the monthly values kept in TbUFM through the shared monthly-value form.
 */
#include "FrmTbUFM.h"

#include "ui_FrmTbUFM.h"

FrmTbUFM::FrmTbUFM(QWidget* parent) : FormValorMensal(parent), ui(std::make_unique<Ui::FrmTbUFM>()) {
    ui->setupUi(this);
    configuraValorMensal(QStringLiteral("TbUFM"));
}

FrmTbUFM::~FrmTbUFM() = default;
