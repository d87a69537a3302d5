#include "FrmTbCnaeDivisao.h"

#include "ui_FrmTbCnaeDivisao.h"

FrmTbCnaeDivisao::FrmTbCnaeDivisao(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnaeDivisao>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = definicaoCnae(QStringLiteral("TbCnae_Divisao"), QStringLiteral("Divisao"), 2);
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);
    defineAvisos(QStringLiteral("Informe um código para esta Divisão"), QStringLiteral("grupos"));
}

FrmTbCnaeDivisao::~FrmTbCnaeDivisao() = default;
