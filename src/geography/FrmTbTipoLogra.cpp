#include "FrmTbTipoLogra.h"

#include "ui_FrmTbTipoLogra.h"

FrmTbTipoLogra::FrmTbTipoLogra(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbTipoLogra>()) {
    ui->setupUi(this);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbTipoLogradouro");
    d.tabelaPesquisada = TabelaPesquisada::TipoLogradouro;
    d.colunaCodigo = QStringLiteral("TipoLogradouro");
    // The counter issues three digits: the code box takes and pads three, so
    // an issued code is found again by typing it or picking it in the search.
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbTipoLogra");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtAbreviatura");
    d.obrigatorios = {QStringLiteral("TxtDescTipoLogra"), QStringLiteral("TxtAbreviatura")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescTipoLogra")),
                CampoCadastro::texto(QStringLiteral("Abreviatura"), QStringLiteral("TxtAbreviatura"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);
}

FrmTbTipoLogra::~FrmTbTipoLogra() = default;

void FrmTbTipoLogra::deixaCodigo(QWidget* novoFoco) {
    // An empty code box is simply left: the focus goes where the clerk sent it.
    if (codigo().trimmed().isEmpty()) return;
    FormCadastro::deixaCodigo(novoFoco);
}
