/*
 * District register built purely from data: the DefinicaoCadastro handed to configura names the
 * table, a two-digit code drawn from the TbDistrito counter and the required description.
 * FormCadastro does the rest.
 */
#include "FrmTbDistrito.h"

#include "ui_FrmTbDistrito.h"

FrmTbDistrito::FrmTbDistrito(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbDistrito>()) {
    ui->setupUi(this);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbDistrito");
    d.tabelaPesquisada = TabelaPesquisada::Distrito;
    d.colunaCodigo = QStringLiteral("Distrito");
    d.larguraCodigo = 2;
    // The counter width matches the code width, two digits.
    d.contador = QStringLiteral("TbDistrito");
    d.larguraContador = 2;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 4545;
    configura(d);
}

FrmTbDistrito::~FrmTbDistrito() = default;
