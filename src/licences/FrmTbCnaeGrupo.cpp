/*
 * Builds the group register on the shared CNAE form. The value fields are appended to the
 * TbCnae_Group definition before configuraNivel receives it. preparaValores then arms the push of
 * those values into TbCnae_Classe through AtualizaClassesDoGrupo, behind a two-line warning joined
 * by a carriage return.
 */
#include "FrmTbCnaeGrupo.h"

#include "ui_FrmTbCnaeGrupo.h"

FrmTbCnaeGrupo::FrmTbCnaeGrupo(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnaeGrupo>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = definicaoCnae(QStringLiteral("TbCnae_Grupo"), QStringLiteral("Grupo"), 3, TabelaPesquisada::CnaeGrupo);
    d.campos << camposValores();
    configuraNivel(d, 8790, 5640, QStringLiteral("Informe um código para este grupo"), QStringLiteral("grupos"));
    preparaValores(Empurrao{
        QStringLiteral("ATENÇÃO - Este procedimento irá modificar os valores da tabela de classes da codificação CNAE") +
            '\r' + QStringLiteral("Serão atualizados apenas as classes que fazem parte deste grupo"),
        QStringLiteral("TbCnae_Classe"), AtualizaClassesDoGrupo});
}

FrmTbCnaeGrupo::~FrmTbCnaeGrupo() = default;
