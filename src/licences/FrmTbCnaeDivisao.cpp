/*
 * Builds the division register on the shared CNAE form: the generated UI is set up first, then
 * configuraNivel gets the TbCnae_Divisao definition and the prompt shown when no code is typed.
 */
#include "FrmTbCnaeDivisao.h"

#include "ui_FrmTbCnaeDivisao.h"

FrmTbCnaeDivisao::FrmTbCnaeDivisao(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnaeDivisao>()) {
    ui->setupUi(this);
    configuraNivel(definicaoCnae(QStringLiteral("TbCnae_Divisao"), QStringLiteral("Divisao"), 2, TabelaPesquisada::CnaeDivisao), 8850, 4800,
                   QStringLiteral("Informe um código para esta Divisão"), QStringLiteral("grupos"));
}

FrmTbCnaeDivisao::~FrmTbCnaeDivisao() = default;
