/*
 * Configures the CNAE class register on FormCnae. The five-digit class code is the key, stored
 * with the shared value fields and the CTM and LC 116 codes. Unlike the subclass register, its
 * values come with a push: preparaValores receives a warning, the table TbCnae and
 * AtualizaSubclassesDaClasse. The warning says that only the activities of this class will be
 * updated.
 */
#include "FrmTbCnaeClasse.h"

#include "ui_FrmTbCnaeClasse.h"

#include "core/Combos.h"
#include "core/Teclado.h"

FrmTbCnaeClasse::FrmTbCnaeClasse(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnaeClasse>()) {
    ui->setupUi(this);
    ui->CboLc116->setCompleter(nullptr);
    DefinicaoCadastro d = definicaoCnae(QStringLiteral("TbCnae_Classe"), QStringLiteral("Classe"), 5, TabelaPesquisada::CnaeClasse);
    d.campos << camposValores() << CampoCadastro::texto(QStringLiteral("CodCTM"), QStringLiteral("txtCodCTM"))
             << CampoCadastro::texto(QStringLiteral("CodLC116"), QStringLiteral("CboLc116"));
    // The third argument is the message shown when no code has been typed.
    configuraNivel(d, 8790, 5640, QStringLiteral("Informe um código para esta classe"), QStringLiteral("Classes"));
    preparaValores(Empurrao{
        QStringLiteral("ATENÇÃO - Este procedimento irá modificar os valores das atividades (sub-classes) da "
                       "codificação CNAE") +
            '\r' + QStringLiteral("Serão atualizadas apenas as atividades que fazem parte desta classe"),
        QStringLiteral("TbCnae"), AtualizaSubclassesDaClasse});
    // The description keeps the letters and quote marks typed, and Enter stays in it.
    teclado()->defineLivre(ui->TxtDescricao);
}

FrmTbCnaeClasse::~FrmTbCnaeClasse() = default;

void FrmTbCnaeClasse::carregaListas() {
    FormCnae::carregaListas();
    // The LC 116 codes are loaded in code order, after the lists the base class fills.
    PreencheCombo(ui->CboLc116, QStringLiteral("select Codigo from TbLC116 order by Codigo"), QStringLiteral("Codigo"));
}
