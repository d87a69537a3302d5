/*
 * Sets up the shared description-keyed tab for the taxpayer's exemptions and immunities in
 * TbIsencao_Imunidade, keyed by a revenue described from TbReceitas. It adds the Tipo column from
 * two radio options, clears and restores those options, and checks the start date against the
 * form's start of activities.
 */
#include "AbaIsencoes.h"

#include "ui_AbaIsencoes.h"

#include "core/EstadosForm.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"

namespace {

AbaPorDescricao::Definicao definicao() {
    AbaPorDescricao::Definicao d;
    d.tabela = QStringLiteral("TbIsencao_Imunidade");
    d.colunaChave = QStringLiteral("Receita");
    d.tabelaTipo = QStringLiteral("TbReceitas");
    d.colunaInicio = QStringLiteral("Data_Inicio");
    d.colunaFim = QStringLiteral("Data_termino");
    d.colunaTexto = QStringLiteral("Motivo");
    d.naoCadastrado = QStringLiteral("Receita não cadastrada!");
    d.semChave = QStringLiteral("Informe a receita");
    d.semInicio = QStringLiteral("Informe o início da imunidde/isenção");
    d.lista = ListaIsencoes;
    return d;
}

}  // namespace

AbaIsencoes::AbaIsencoes(QWidget* parent) : AbaPorDescricao(definicao(), parent), ui(std::make_unique<Ui::AbaIsencoes>()) {
    ui->setupUi(this);
    defineControles({ui->CboReceita, ui->LblReceita, ui->MskInicioImunidade, ui->MskTerminoImunidade,
                     ui->TxtMotivoIsencao, ui->LstReceitasImunidade, {ui->CmdIncIuisencao, ui->CmdAlterasencao,
                     ui->CmdGravasencao, ui->CmdRemoveIsencao}},
                    ui->MskInicioImunidade);
}

AbaIsencoes::~AbaIsencoes() = default;

// The start date is checked against the form's MskInicio_Atividade box, and the message carries
// the form's window title.
bool AbaIsencoes::validaDatas() {
    if (!ValidaDataLimite(ui->MskInicioImunidade->displayText(), textoDoForm(QStringLiteral("MskInicio_Atividade")),
                          QStringLiteral("2"))) {
        Mensagem(QStringLiteral("Data de inicio da imunidade/insenção inválida ") + '\r' +
                     QStringLiteral("ou menor que a data de início de atividade"),
                 vbExclamation, form()->windowTitle());
        foca(ui->MskInicioImunidade);
        return false;
    }
    // The end date is not held to the start, but it must be a date.
    return !recusaSeIncompleta(ui->MskTerminoImunidade, QStringLiteral("Data de término da imunidade/isenção inválida"));
}

// Tipo is "0" only when OptISencao_0 is checked; any other state writes "1".
CamposSql AbaIsencoes::colunasProprias() const {
    // Neither option ticked counts as an immunity.
    return {{QStringLiteral("Tipo"), ValorSql::texto(ui->OptISencao_0->isChecked() ? QStringLiteral("0")
                                                                                  : QStringLiteral("1"))}};
}

void AbaIsencoes::limpaProprias() {
    // Auto-exclusion is turned off for a moment because Qt will not uncheck the checked button of
    // an auto-exclusive group through setChecked(false), so both options end up unchecked.
    for (QRadioButton* o : {ui->OptISencao_0, ui->OptISencao_1}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void AbaIsencoes::mostraProprias(const Recordset& linha) {
    // A null Tipo leaves the options as limpaProprias left them; otherwise its value is handed to
    // EscolheOpcao with the OptISencao prefix.
    if (!linha.nulo(QStringLiteral("Tipo"))) EscolheOpcao(this, QStringLiteral("OptISencao"), int(linha.inteiro(QStringLiteral("Tipo"))));
}
