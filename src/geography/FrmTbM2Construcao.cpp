/*
 * Building-value bands per exercise on top of FormPorExercicio, keyed by exercise and Ordem, with
 * a point limit and a value in UFM. The UFM of the exercise is read from TbUFM into ufm_.
 * CalcReais turns the typed value into reais on the label with it, again on every change of points
 * or value and after a load or Novo. aceitaExercicio refuses an exercise without a UFM and locks
 * the edit buttons.
 */
#include "FrmTbM2Construcao.h"

#include "Geografia.h"
#include "ui_FrmTbM2Construcao.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

namespace {

// Points and values hold ten digits before the decimal point.
constexpr int DigitosValor = 10;

// The UFM of an exercise: the value of its first month (January when
// registered), or nothing.
std::optional<Decimal> UfmDoExercicio(const QString& exercicio) {
    // The lowest stored month wins; with months kept as two-digit text, text order and month order
    // agree.
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") + Aspas(exercicio) +
                                    QStringLiteral(" order by Mes limit 1"));
    if (rs.vazio()) return std::nullopt;
    return rs.decimal(QStringLiteral("Valor"));
}

}  // namespace

FrmTbM2Construcao::FrmTbM2Construcao(QWidget* parent)
    : FormPorExercicio(parent), ui(std::make_unique<Ui::FrmTbM2Construcao>()) {
    ui->setupUi(this);
    // ValorEmReais is not a table column: the grid query computes it.
    PreparaGrade(ui->DataGValorM2, {{QStringLiteral("Exercicio"), QStringLiteral("Exercício")},
                                    {QStringLiteral("Ordem"), QStringLiteral("Ordem")},
                                    {QStringLiteral("Pontuacao"), QStringLiteral("Até")},
                                    {QStringLiteral("Valor"), QStringLiteral("Cobrar (UFM)")},
                                    {QStringLiteral("ValorEmReais"), QStringLiteral("Valor em R$")}});
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbM2Construcao");
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("MskPtos1");
    d.obrigatorios = {QStringLiteral("MskValor")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Ordem"), QStringLiteral("CboOrdem")).comoChave(),
                CampoCadastro::valorMonetario(QStringLiteral("Pontuacao"), QStringLiteral("MskPtos1")),
                CampoCadastro::valorMonetario(QStringLiteral("Valor"), QStringLiteral("MskValor"))};
    d.segundaChave = QStringLiteral("CboOrdem");
    d.outrasChaves = {QStringLiteral("CboOrdem")};
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8850;
    d.alturaTwips = 5595;
    configura(d);
    // Column 1 holds Ordem, the second key, right after Exercicio.
    configuraChaves(ui->CboOrdem, ui->DataGValorM2, 1);
    for (QLineEdit* caixa : {ui->MskPtos1, ui->MskValor})
        connect(caixa, &QLineEdit::textChanged, this, [this] { CalcReais(); });
}

FrmTbM2Construcao::~FrmTbM2Construcao() = default;

void FrmTbM2Construcao::CalcReais() {
    // The value typed so far; an empty or unfinished one counts as zero.
    const Decimal valor = Decimal::leDigitado(ui->MskValor->text()).value_or(Decimal(0));
    // For example a value of 2.5 with a UFM of 40.1234 gives 100.3085, shown as 100.31.
    ui->LblValorReal->setText(FormataValor((valor * ufm_).arredonda(2)));
}

void FrmTbM2Construcao::AtualizaGridValorM2() {
    const QString exercicio = codigo().trimmed();
    // ufm_ follows every grid refresh, so the label uses the exercise typed; without a UFM it is
    // zero and the label shows zero.
    ufm_ = UfmDoExercicio(exercicio).value_or(Decimal(0));
    CalcReais();
    // Each band in reais by the UFM of its own exercise (blank without one).
    const QString ufm = QStringLiteral("(select u.Valor from TbUFM u where u.Exercicio = m.Exercicio order by u.Mes limit 1)");
    MostraNaGrade(ui->DataGValorM2,
                  LeConsulta(QStringLiteral("SELECT Exercicio, Ordem, ") + ValorBrSql(QStringLiteral("Pontuacao")) +
                             QStringLiteral(" as Pontuacao, ") + ValorBrSql(QStringLiteral("Valor")) +
                             QStringLiteral(" as Valor, concat('R$ ', ") + ValorBrSql(QStringLiteral("Valor * ") + ufm) +
                             QStringLiteral(") as ValorEmReais from TbM2Construcao m where Exercicio = ") +
                             Aspas(exercicio) + QStringLiteral(" order by Ordem")));
}

void FrmTbM2Construcao::carregaListas() {
    // The lists offer only exercises and orders already used; new ones are typed.
    PreencheCombo(caixaCodigo(), QStringLiteral("select distinct Exercicio from TbM2Construcao order by Exercicio"),
                  QStringLiteral("Exercicio"));
    PreencheCombo(ui->CboOrdem, QStringLiteral("select distinct Ordem from TbM2Construcao order by Ordem"),
                  QStringLiteral("Ordem"));
}

bool FrmTbM2Construcao::aceitaExercicio() {
    const auto ufm = UfmDoExercicio(codigo().trimmed());
    // ufm_ is set even on refusal, to zero when there is no UFM.
    ufm_ = ufm.value_or(Decimal(0));
    if (ufm) return true;
    Mensagem(QStringLiteral("Atenção. Primeiramente deve-se cadastrar o valor da UFM de Janeiro de ") +
                 codigo().trimmed() + QStringLiteral(" antes de atualizar esta tabela."),
             vbInformation, windowTitle());
    // The mode is reset and the four edit buttons are disabled, so nothing can be saved for this
    // exercise until its UFM exists.
    defineModoEdicao(ModoEdicao::Nenhum);
    for (QWidget* b : {ui->CmdGrava, ui->CmdEdita, ui->CmdExclui, ui->CmdNovo}) b->setEnabled(false);
    return false;
}

void FrmTbM2Construcao::aposCarregar(bool achou) {
    FormPorExercicio::aposCarregar(achou);
    // The label is recalculated with the value just loaded.
    CalcReais();
}

bool FrmTbM2Construcao::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // A deletion writes no values, so their size is not checked.
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // Both points and value may have at most ten digits before the decimal point.
    return ValoresCabem({ui->MskPtos1, ui->MskValor}, DigitosValor, windowTitle());
}

void FrmTbM2Construcao::novo() {
    FormPorExercicio::novo();
    // The label is recalculated for whatever the value box holds once the new record has started.
    CalcReais();
}

