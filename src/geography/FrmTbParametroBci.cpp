/*
 * Sets up a register form over TbParametrosBci by handing a DefinicaoCadastro to
 * FormCadastro::configura, which then loads and writes the listed fields. Three option groups get
 * their own mostra lambdas that turn stored texts into option indices, and the factor type is
 * written from whichever option is chosen. Ticking the correction-factor box forces the "no
 * points" option and answer type 2, and swaps which frames are enabled. layoutCarga reorders
 * loading so that stored options override what the box forces. validaDados adds checks after the
 * base ones: factor type, a four-digit exercise, gap-free items and points that fit.
 */
#include "FrmTbParametroBci.h"

#include "Geografia.h"
#include "ParametrosBci.h"
#include "ui_FrmTbParametroBci.h"

#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QRegularExpression>

namespace {

// Points are stored with ten digits before the decimal point.
constexpr int DigitosPontos = 10;

// Builds a column or box name by appending the item number: nome("MskPtos", 3) gives "MskPtos3".
QString nome(const char* prefixo, int item) { return QLatin1String(prefixo) + QString::number(item); }

}  // namespace

FrmTbParametroBci::FrmTbParametroBci(QWidget* parent)
    : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbParametroBci>()) {
    ui->setupUi(this);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbParametrosBci");
    d.tabelaPesquisada = TabelaPesquisada::ParametroBci;
    d.colunaCodigo = QStringLiteral("Parametro_BCI");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbParametroBci");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    // Each of the ItensParametroBci items adds three fields: item code, description and points.
    // Column and box share the item number, so item 2 binds Item2/MskItem2, Desc2/TxtDesc2 and
    // Ptos2/MskPtos2.
    for (int i = 1; i <= ItensParametroBci; ++i)
        d.campos << CampoCadastro::texto(nome("Item", i), nome("MskItem", i))
                 << CampoCadastro::texto(nome("Desc", i), nome("TxtDesc", i))
                 << CampoCadastro::valorMonetario(nome("Ptos", i), nome("MskPtos", i));
    CampoCadastro gera = CampoCadastro::opcao(QStringLiteral("Gera_Pontos"), QStringLiteral("OptGera_Pontos"));
    gera.mostra = [this](const Recordset& rs) {
        // "1": no points; any other stored value: points.
        if (!rs.nulo(QStringLiteral("Gera_Pontos")))
            EscolheOpcao(this, QStringLiteral("OptGera_Pontos"), rs.texto(QStringLiteral("Gera_Pontos")) == QLatin1String("1") ? 1 : 0);
    };
    CampoCadastro resposta = CampoCadastro::opcao(QStringLiteral("Tipo_Resposta"), QStringLiteral("OptTipoResposta"));
    // A null Tipo_Resposta leaves the options as they are. Otherwise "1" picks option 1, "2" picks
    // option 2, and any other text, such as "3", falls back to option 0.
    resposta.mostra = [this](const Recordset& rs) {
        if (rs.nulo(QStringLiteral("Tipo_Resposta"))) return;
        const QString t = rs.texto(QStringLiteral("Tipo_Resposta"));
        EscolheOpcao(this, QStringLiteral("OptTipoResposta"),
                     t == QLatin1String("1") ? 1 : t == QLatin1String("2") ? 2 : 0);
    };
    // The factor type: its option's index, or an empty text when none is chosen.
    CampoCadastro fator = CampoCadastro::variavel(QStringLiteral("TipoFator"), [this] {
        // An index below zero means no option is chosen, and it is written as an empty text.
        const int i = OpcaoEscolhida(this, QStringLiteral("OptTipoFator"));
        return ValorSql::texto(i < 0 ? QString() : QString::number(i));
    });
    fator.carrega = true;
    fator.mostra = [this](const Recordset& rs) {
        // The options are cleared first, so a row whose TipoFator is neither "0" nor "1" shows no
        // option instead of the previous row's choice.
        DesmarcaOpcoes(this, QStringLiteral("OptTipoFator"));
        const QString t = rs.texto(QStringLiteral("TipoFator"));
        if (t == QLatin1String("1") || t == QLatin1String("0")) EscolheOpcao(this, QStringLiteral("OptTipoFator"), t.toInt());
    };
    d.campos << gera << resposta << CampoCadastro::texto(QStringLiteral("BaseLegal"), QStringLiteral("TxtBaseLegal"))
             << CampoCadastro::texto(QStringLiteral("Exercicio"), QStringLiteral("MskExercicio")).comoChave()
             << CampoCadastro::marcacao(QStringLiteral("FatorCorrecao"), QStringLiteral("ChkFatorCorrecao")) << fator;
    d.segundaChave = QStringLiteral("MskExercicio");
    d.pesquisaPorTecla = false;
    d.sairLimpaCodigo = true;
    d.larguraTwips = 8850;
    d.alturaTwips = 6870;
    configura(d);

    // The four digits here match the ^\d{4}$ check in validaDados, and each item code takes two
    // digits.
    teclado()->defineCaixaDigitos(ui->MskExercicio, 4);
    for (int i = 1; i <= ItensParametroBci; ++i) {
        teclado()->defineCaixaDigitos(findChild<QLineEdit*>(nome("MskItem", i)), 2);
        findChild<QLineEdit*>(nome("MskPtos", i))->setStyleSheet(QStringLiteral("color: red"));
    }
    // toggled also fires when loading a row changes the box's state, so mudaFatorCorrecao runs
    // during loading too. That is why layoutCarga orders the box before the option groups.
    connect(ui->ChkFatorCorrecao, &QCheckBox::toggled, this, [this](bool marcado) { mudaFatorCorrecao(marcado); });
    // If option 0 (points) is picked while the correction factor is ticked, it is switched
    // straight back to option 1.
    connect(ui->OptGera_Pontos_0, &QRadioButton::toggled, this, [this](bool marcado) {
        // A correction factor never generates points.
        if (marcado && ui->ChkFatorCorrecao->isChecked()) ui->OptGera_Pontos_1->setChecked(true);
    });
}

FrmTbParametroBci::~FrmTbParametroBci() = default;

// Unticking only re-enables the answer-type frame and disables the factor-type frame. The options
// the tick forced stay chosen until changed.
void FrmTbParametroBci::mudaFatorCorrecao(bool marcado) {
    if (marcado) {
        ui->OptGera_Pontos_1->setChecked(true);
        ui->OptTipoResposta_2->setChecked(true);
    }
    ui->FraTipoFator->setEnabled(marcado);
    ui->FraTipoResposta->setEnabled(!marcado);
}

LayoutCarga FrmTbParametroBci::layoutCarga() {
    // The check box goes before the option groups, so that the options
    // stored win over those the ticking of the box chooses.
    LayoutCarga l = FormCadastro::layoutCarga();
    // Both indices start at -1, so a layout without either column is returned unchanged.
    int fator = -1, gera = -1;
    for (int i = 0; i < l.size(); ++i) {
        if (l[i].coluna == QLatin1String("FatorCorrecao")) fator = i;
        if (l[i].coluna == QLatin1String("Gera_Pontos")) gera = i;
    }
    // QList::move takes the box out and inserts it at gera's index. With FatorCorrecao at 5 and
    // Gera_Pontos at 2, the box moves to 2 and Gera_Pontos shifts to 3. When the box is already
    // earlier, nothing moves.
    if (fator > gera && gera >= 0) l.move(fator, gera);
    return l;
}

bool FrmTbParametroBci::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // This check runs before the deletion shortcut, so a ticked factor with no type chosen also
    // blocks deletion.
    if (ui->ChkFatorCorrecao->isChecked() && OpcaoEscolhida(this, QStringLiteral("OptTipoFator")) < 0) {
        Mensagem(QStringLiteral("Informe em qual valor venal o fator de correção deverá ser aplicado"), vbInformation,
                 windowTitle());
        if (ui->OptTipoFator_0->isEnabled()) ui->OptTipoFator_0->setFocus();
        return false;
    }
    // Deletion skips the exercise, sequence and points checks.
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // A parameter belongs to an exercise: one that no calculation would find is not written.
    if (!QRegularExpression(QStringLiteral("^\\d{4}$")).match(ui->MskExercicio->text()).hasMatch()) {
        Mensagem(QStringLiteral("Informe o exercício"), vbInformation, windowTitle());
        ui->MskExercicio->setFocus();
        return false;
    }
    QStringList itens;
    for (int i = 1; i <= ItensParametroBci; ++i) itens << findChild<QLineEdit*>(nome("MskItem", i))->text();
    const int fora = ItemForaDeSequencia(itens);
    if (fora >= 0) {
        Mensagem(QStringLiteral("O item da linha %1 está em branco e há itens preenchidos depois dele. Preencha os "
                                "itens em sequência, sem linhas em branco entre eles.")
                     .arg(fora + 1),
                 vbExclamation, windowTitle());
        findChild<QLineEdit*>(nome("MskItem", fora + 1))->setFocus();
        return false;
    }
    QList<QLineEdit*> pontos;
    for (int i = 1; i <= ItensParametroBci; ++i) pontos << findChild<QLineEdit*>(nome("MskPtos", i));
    // Each points box must fit DigitosPontos digits before the decimal point. ValoresCabem's
    // answer is the form's answer.
    return ValoresCabem(pontos, DigitosPontos, windowTitle());
}
