/*
 * Registers the act groups entirely through the generic form: a three-digit code drawn from the
 * TbGrupoAtosAcoes counter, and a required description that is the only column saved.
 */
#include "FrmTbGrupoAtosAcoes.h"

#include "Frame.h"
#include "ui_FrmTbGrupoAtosAcoes.h"

FrmTbGrupoAtosAcoes::FrmTbGrupoAtosAcoes(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbGrupoAtosAcoes>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbGrupoAtosAcoes");
    d.colunaCodigo = QStringLiteral("Grupo");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbGrupoAtosAcoes");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);
}

FrmTbGrupoAtosAcoes::~FrmTbGrupoAtosAcoes() = default;
