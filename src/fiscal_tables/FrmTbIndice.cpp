/*
 * Shows and saves the TbIndice monthly values through the shared monthly-value form.
 */
#include "FrmTbIndice.h"

#include "ui_FrmTbIndice.h"

FrmTbIndice::FrmTbIndice(QWidget* parent) : FormValorMensal(parent), ui(std::make_unique<Ui::FrmTbIndice>()) {
    ui->setupUi(this);
    configuraValorMensal(QStringLiteral("TbIndice"));
}

FrmTbIndice::~FrmTbIndice() = default;
