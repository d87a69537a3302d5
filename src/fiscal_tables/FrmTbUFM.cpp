#include "FrmTbUFM.h"

#include "ui_FrmTbUFM.h"

FrmTbUFM::FrmTbUFM(QWidget* parent) : FormValorMensal(parent), ui(new Ui::FrmTbUFM) {
    ui->setupUi(this);
    configuraValorMensal(QStringLiteral("TbUFM"));
}

FrmTbUFM::~FrmTbUFM() { delete ui; }
