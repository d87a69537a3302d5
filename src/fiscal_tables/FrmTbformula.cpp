/*
 * Edits the formulas in Tbformulas, numbered by the TbFormula counter and stamped with the working
 * exercise when written. Two option buttons mark a formula internal or external. The written flag
 * comes from whichever button is checked, and a display-only field sets the buttons back from a
 * loaded row. Codes up to 500 can only be internal, internal formulas keep their composition
 * locked and cannot be deleted, and external ones need a composition.
 */
#include "FrmTbformula.h"

#include "Frame.h"
#include "ui_FrmTbformula.h"

#include "core/EstadosForm.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

namespace {
constexpr int UltimoCodigoInterno = 500;
}

FrmTbformula::FrmTbformula(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbformula>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("Tbformulas");
    d.tabelaPesquisada = TabelaPesquisada::Formula;
    d.colunaCodigo = QStringLiteral("Formula");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbFormula");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.pesquisaSemTecla = true;
    d.sairLimpaCodigo = true;
    d.campos = {
        CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
        // "0" only for a formula marked internal; one marked neither way is external.
        CampoCadastro::variavel(QStringLiteral("Interna"),
                                [this] {
                                    return ValorSql::texto(ui->OptTipoFormula_0->isChecked() ? QStringLiteral("0")
                                                                                              : QStringLiteral("1"));
                                }),
        CampoCadastro::texto(QStringLiteral("BaseLegal"), QStringLiteral("TxtBaseLegal")),
        CampoCadastro::texto(QStringLiteral("Composicao"), QStringLiteral("TxtComposicao")),
        CampoCadastro::variavel(QStringLiteral("Exercicio"), [] { return ValorSql::texto(ExercicioAtual); }),
    };
    CampoCadastro interna;
    interna.coluna = QStringLiteral("Interna");
    interna.grava = false;
    // A null flag leaves the buttons as they were; "1" checks external and any other value checks
    // internal.
    interna.mostra = [this](const Recordset& rs) {
        if (rs.nulo(QStringLiteral("Interna"))) return;
        if (rs.texto(QStringLiteral("Interna")) == QLatin1String("1")) ui->OptTipoFormula_1->setChecked(true);
        else ui->OptTipoFormula_0->setChecked(true);
    };
    d.campos << interna;
    d.larguraTwips = 9885;
    d.alturaTwips = 6720;
    configura(d);

    // The composition is typed as it stands: its case, its quote marks, its lines.
    teclado()->defineLivre(ui->TxtComposicao);
    for (QRadioButton* opcao : {ui->OptTipoFormula_0, ui->OptTipoFormula_1})
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada) tipoEscolhido();
        });
}

FrmTbformula::~FrmTbformula() = default;

void FrmTbformula::tipoEscolhido() {
    bool ok = false;
    const int codigoNumerico = codigo().trimmed().toInt(&ok);
    // A code that is not a number counts as 0. Code "045" gives 45, so choosing external is
    // undone, while "501" may be external. Checking internal here raises the toggle again, which
    // re-enters this method with external unchecked and only sets the composition box.
    if ((ok ? codigoNumerico : 0) <= UltimoCodigoInterno && ui->OptTipoFormula_1->isChecked()) {
        Mensagem(QStringLiteral("As fórmulas com código até 500 são para uso interno (reservadas) e não podem ser "
                                "alteradas"),
                 vbInformation, QStringLiteral("Atualização de fórmulas"));
        ui->OptTipoFormula_0->setChecked(true);
    }
    ui->TxtComposicao->setEnabled(!ui->OptTipoFormula_0->isChecked());
}

void FrmTbformula::altera() {
    FormCadastro::altera();
    // Re-applies the lock after the base switches to editing, so an internal formula's composition
    // stays read-only.
    ui->TxtComposicao->setEnabled(!ui->OptTipoFormula_0->isChecked());
}

bool FrmTbformula::validaDados() {
    if (ui->OptTipoFormula_1->isChecked() && ui->TxtComposicao->toPlainText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a composição da fórmula!"), vbCritical);
        focaPrimeiroCampo();
        return false;
    }
    // Refused before anything is drawn or disabled, so the formula stays on view.
    if (modoEdicao() == ModoEdicao::Exclusao && ui->OptTipoFormula_0->isChecked()) {
        Mensagem(QStringLiteral("Fórmulas internas não podem ser excluídas..."), vbInformation, windowTitle());
        // The mode goes back to altering, so the refused delete leaves the formula in an ordinary
        // edit.
        defineModoEdicao(ModoEdicao::Alteracao);
        return false;
    }
    return FormCadastro::validaDados();
}
