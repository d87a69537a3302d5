/*
 * Builds the section register on the shared CNAE form. After configuraNivel, the code box is
 * defined again through the keyboard filter with length 1, and its callback runs executaRetorna.
 */
#include "FrmTbCnaeSecao.h"

#include "ui_FrmTbCnaeSecao.h"

#include "core/Teclado.h"

FrmTbCnaeSecao::FrmTbCnaeSecao(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnaeSecao>()) {
    ui->setupUi(this);
    configuraNivel(definicaoCnae(QStringLiteral("TbCnae_Secao"), QStringLiteral("Secao"), 1, TabelaPesquisada::CnaeSecao), 8850, 4800,
                   QStringLiteral("Informe um código para esta seção"), QStringLiteral("grupos"));
    // Any character is a section's code.
    teclado()->defineCaixaTexto(caixaCodigo(), 1, [this] { executaRetorna(); });
}

FrmTbCnaeSecao::~FrmTbCnaeSecao() = default;
