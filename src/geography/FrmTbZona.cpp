/*
 * Maintains the territorial zones of each exercise in TbZona. The constructor describes the table
 * to the register base through a DefinicaoCadastro: the zone box is a key alongside the exercise
 * box, then comes the description, then twelve money fields built from the Limites list.
 * AtualizaGridZona fills the grid with the zones of the exercise typed, ordered by zone.
 * validaDados adds one check to the base rules: outside a deletion, every limit must fit the
 * column size.
 */
#include "FrmTbZona.h"

#include "Geografia.h"
#include "ui_FrmTbZona.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

namespace {

// The twelve limit columns, in the order their fields are built. Each name also gives its masked
// box through the prefix Msk, so the constructor and validaDados must walk the same list.
const char* const Limites[] = {"TestadaMQMinima", "CompMQMinima", "AreaMQMinima", "TestadaMQMaxima",
                               "CompMQMaxima",    "AreaMQMaxima", "TestadaTEMinima", "CompTEMinima",
                               "AreaTEMinima",    "TestadaTEMaxima", "CompTEMaxima", "AreaTEMaxima"};

// The limit columns hold four digits before the decimal point.
constexpr int DigitosLimite = 4;

}  // namespace

FrmTbZona::FrmTbZona(QWidget* parent) : FormPorExercicio(parent), ui(std::make_unique<Ui::FrmTbZona>()) {
    ui->setupUi(this);
    PreparaGrade(ui->DataGZona, {{QStringLiteral("Exercicio"), QStringLiteral("Exercício")},
                                 {QStringLiteral("Zona"), QStringLiteral("Zona")},
                                 {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbZona");
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Zona"), QStringLiteral("CboZona")).comoChave(),
                CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    // Each limit becomes a money field whose widget is Msk plus the column name; for example,
    // TestadaMQMinima is edited in MskTestadaMQMinima.
    for (const char* coluna : Limites)
        d.campos << CampoCadastro::valorMonetario(QString::fromLatin1(coluna), QStringLiteral("Msk") + QLatin1String(coluna));
    d.segundaChave = QStringLiteral("CboZona");
    d.outrasChaves = {QStringLiteral("CboZona")};
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8850;
    d.alturaTwips = 7635;
    configura(d);
    // Zona is column 1 of the three grid columns set up above, and that index is the one passed
    // here.
    configuraChaves(ui->CboZona, ui->DataGZona, 1);
}

FrmTbZona::~FrmTbZona() = default;

void FrmTbZona::AtualizaGridZona() {
    // The exercise is trimmed before it is quoted, so a padded entry still matches the stored
    // exercise.
    MostraNaGrade(ui->DataGZona,
                  LeConsulta(QStringLiteral("SELECT Exercicio, Zona, Descricao from TbZona where Exercicio = ") +
                             Aspas(codigo().trimmed()) + QStringLiteral(" order by Zona")));
}

void FrmTbZona::carregaListas() {
    // The exercises and zones under which some unit has been zoned; any
    // other is typed.
    PreencheListasDoZoneamento(caixaCodigo(), ui->CboZona);
}

bool FrmTbZona::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // A deletion writes no limits, so their size is not checked.
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    QList<QLineEdit*> limites;
    for (const char* coluna : Limites) limites << findChild<QLineEdit*>(QStringLiteral("Msk") + QLatin1String(coluna));
    return ValoresCabem(limites, DigitosLimite, windowTitle());
}

// The search button starts nothing on this form.
void FrmTbZona::consulta() {}
