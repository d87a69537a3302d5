/*
 * Edits the revenues on the register form, with their formulas, overdue bands and rates, building
 * type, base of calculation, linked debt and instalment revenues, and due-date group. Most columns
 * go through the generic field map. A few are written by rules of their own. layoutCarga orders
 * the load so that dependent lists and descriptions come out right, and carregando_ silences the
 * formula lookups meanwhile. A second editor handles the accounting parameters of each exercise in
 * TbParametrosCont: leaving the exercise box reads them, the four Rec buttons include, alter, save
 * and remove them, and DtParametros lists every exercise of the revenue. valorUfm_, read when the
 * lists load, turns the UFM quantity into money.
 */
#include "FrmTbReceita.h"

#include "Frame.h"
#include "ui_FrmTbReceita.h"

#include "core/Aparencia.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "core/Combos.h"

#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// The building types as the box shows them once completed, by code.
const QList<QPair<QString, QString>>& tiposEdificacao() {
    // completaTipoEdificacao takes the first code that prefixes the text, so 10, 11, 12 and 99
    // must come before the one-digit codes. For example, "12" finds "12 - Especial" rather than "1
    // - Casa".
    static const QList<QPair<QString, QString>> t = {
        {QStringLiteral("10"), QStringLiteral("10 - Quiosque")},
        {QStringLiteral("99"), QStringLiteral("99 - Todos")},
        {QStringLiteral("11"), QStringLiteral("11 - Barraco")},
        {QStringLiteral("12"), QStringLiteral("12 - Especial")},
        {QStringLiteral("0"), QStringLiteral("0 - Não Edificado")},
        {QStringLiteral("1"), QStringLiteral("1 - Casa")},
        {QStringLiteral("2"), QStringLiteral("2 - Apartamento Frente")},
        {QStringLiteral("3"), QStringLiteral("3 - Apartamento Fundos")},
        {QStringLiteral("4"), QStringLiteral("4 - Kitinete")},
        {QStringLiteral("5"), QStringLiteral("5 - Loja")},
        {QStringLiteral("6"), QStringLiteral("6 - Sala/Sobreloja")},
        {QStringLiteral("7"), QStringLiteral("7 - Telheiro")},
        {QStringLiteral("8"), QStringLiteral("8 - Galpão Comum")},
        {QStringLiteral("9"), QStringLiteral("9 - Galpão Indústrial")},
    };
    return t;
}

// The bases offered when the revenue is tied to a property (ChkImovel).
const QStringList& basesImovel() {
    static const QStringList b = {QStringLiteral("01-Valor venal Terreno"), QStringLiteral("02-Valor venal Edificação"),
                                  QStringLiteral("03-Valor venal Imóvel"), QStringLiteral("04-Área Terreno"),
                                  QStringLiteral("05-Área Reformada/Demolida"), QStringLiteral("06-Área Total Edificação")};
    return b;
}

// The bases offered when the revenue is tied to a municipal registration (ChkInscricao). Both
// lists may be offered together.
const QStringList& basesInscricao() {
    static const QStringList b = {QStringLiteral("50-Movimento apurado no mês"), QStringLiteral("51-Movimento estimado"),
                                  QStringLiteral("52-Valor fixo")};
    return b;
}

// Only an ASCII digit counts, so a digit from another script does not pass as a code.
bool comecaComDigito(const QString& t) { return !t.isEmpty() && t[0].isDigit() && t[0].unicode() < 128; }

// A day of overdue, as stored: empty gives 0, more than 9999 gives 9999.
ValorSql diasDe(const QLineEdit* caixa) {
    // The trimmed text goes through ValorInteiro and back to text, so the day columns always
    // receive an integer string.
    QVariant v = caixa->text().trimmed();
    return ValorSql::texto(QString::number(ValorInteiro(v)));
}

}  // namespace

FrmTbReceita::FrmTbReceita(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbReceita>()) {
    ui->setupUi(this);
    for (QComboBox* c : {ui->CboFormula, ui->CboFormulaAtu, ui->CboBaseCalculo1, ui->CboGrupoVencimento,
                         ui->CboAtualizacao, ui->CboReceita_Divida_Ativa, ui->CboReceita_Parcelamento,
                         ui->CboTipoEdificacao})
        c->setCompleter(nullptr);
    // A typed base of calculation is kept to 40 characters.
    ui->CboBaseCalculo1->lineEdit()->setMaxLength(40);

    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbReceitas");
    d.tabelaPesquisada = TabelaPesquisada::Receita;
    d.colunaCodigo = QStringLiteral("Receita");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbReceita");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtSigla"), QStringLiteral("TxtDescricao")};
    d.pesquisaSemTecla = true;
    d.sairLimpaCodigo = true;

    // These helpers shorten the field list below; valor uses two decimal places unless another
    // count is given.
    auto texto = [](const char* coluna, const char* controle) {
        return CampoCadastro::texto(QString::fromLatin1(coluna), QString::fromLatin1(controle));
    };
    auto marca = [](const char* coluna, const char* controle) {
        return CampoCadastro::marcacao(QString::fromLatin1(coluna), QString::fromLatin1(controle));
    };
    auto valor = [](const char* coluna, const char* controle, int casas = 2) {
        return CampoCadastro::valorMonetario(QString::fromLatin1(coluna), QString::fromLatin1(controle)).comCasas(casas);
    };
    // A column written from a box by a rule of its own, and shown in that box.
    auto regra = [](const char* coluna, QWidget* caixa, std::function<ValorSql()> v) {
        CampoCadastro c = CampoCadastro::variavel(QString::fromLatin1(coluna), std::move(v));
        c.controle = caixa->objectName();
        c.carrega = true;
        return c;
    };
    // Exercicio is not shown in any box: every save writes the current exercise. Atualizar keeps
    // the first character of its box, so "2 - Pelo Índice Oficial" is saved as "2".
    // Tipo_Edificacao keeps the first two characters trimmed, so "1 - Casa" is saved as "1" and
    // "12 - Especial" as "12".
    d.campos = {
        texto("Descricao", "TxtDescricao"),
        texto("Formula", "LblFormula"),
        texto("Codigo_Contabil", "TxtCodigo_Contabil"),
        texto("Codigo_Contabil_Resumido", "TxtCodigo_Contabil_Resumido"),
        texto("Codigo_Contabil_Divida_Ativa", "TxtCodigo_Contabil_Divida_Ativa"),
        CampoCadastro::opcao(QStringLiteral("Periodo"), QStringLiteral("OptPeriodo")),
        CampoCadastro::opcao(QStringLiteral("Tipo_Tributo"), QStringLiteral("OptTipoTributo")),
        marca("Imovel", "ChkImovel"),
        marca("Inscricao_Municipal", "ChkInscricao"),
        texto("Sigla", "TxtSigla"),
        texto("Lei_Criacao", "TxtLei_Criacao"),
        CampoCadastro::opcao(QStringLiteral("TipoVencimento"), QStringLiteral("OptTipoVencimento")),
        texto("BaseDeCalculo", "CboBaseCalculo1"),
        texto("FormulaAtu", "LblFormulaAtu"),
        marca("Divida_Ativa", "ChkDivida_Ativa"),
        marca("Parcelamento", "ChkParcelamento"),
        texto("Receita_Parcelamento", "LblParcelamento"),
        texto("Receita_Divida_Ativa", "LblDividaAtiva"),
        texto("GrupoVencimento", "LblGrupoVenc"),
        regra("Faixa_I_1", ui->MskFaixa_I_1, [this] { return diasDe(ui->MskFaixa_I_1); }),
        regra("Faixa_I_2", ui->MskFaixa_I_2, [this] { return diasDe(ui->MskFaixa_I_2); }),
        regra("Faixa_I_3", ui->MskFaixa_I_3, [this] { return diasDe(ui->MskFaixa_I_3); }),
        regra("Faixa_F_1", ui->MskFaixa_F_1, [this] { return diasDe(ui->MskFaixa_F_1); }),
        regra("Faixa_F_2", ui->MskFaixa_F_2, [this] { return diasDe(ui->MskFaixa_F_2); }),
        regra("Faixa_F_3", ui->MskFaixa_F_3, [this] { return diasDe(ui->MskFaixa_F_3); }),
        valor("Aliquota_Multa_F1", "MskAliquota_Multa_F1"),
        valor("Aliquota_Multa_F2", "MskAliquota_Multa_F2"),
        valor("Aliquota_Multa_F3", "MskAliquota_Multa_F3"),
        valor("Aliquota_Juros_F1", "MskAliquota_Juros_F1"),
        valor("Aliquota_Juros_F2", "MskAliquota_Juros_F2"),
        valor("Aliquota_Juros_F3", "MskAliquota_Juros_F3"),
        valor("Aliquota_Padrao", "MskAliquota_Padrao"),
        valor("Qtd_Max_Parcelas", "MskQtd_Max_Parcelas", 0),
        CampoCadastro::variavel(QStringLiteral("Exercicio"), [] { return ValorSql::texto(ExercicioAtual); }),
        valor("QuantidadeUFM", "MskValor", 4),
        marca("Desativar", "ChkDesativar"),
        regra("Atualizar", ui->CboAtualizacao, [this] { return ValorSql::texto(ui->CboAtualizacao->currentText().left(1)); }),
        valor("DescontoVencto", "mskDesconto"),
        regra("Tipo_Edificacao", ui->CboTipoEdificacao,
              [this] { return ValorSql::texto(ui->CboTipoEdificacao->currentText().left(2).trimmed()); }),
        valor("DescontoMuro", "mskDescMuro"),
        valor("DescontoCalcada", "mskDescCalcada"),
        valor("DescontoAdimplencia", "mskDescAdimplencia"),
    };
    d.larguraTwips = 9150;
    d.alturaTwips = 7395;
    configura(d);
    // The money label starts at zero until a UFM quantity is typed.
    ui->lblValor->setText(QStringLiteral("0,00"));
    // The parameter buttons and boxes stay off until leaving the exercise box finds, or fails to
    // find, a parameter set.
    HabMenuReceitas(false, false, false, false);

    FiltroTeclado* t = teclado();
    for (QLineEdit* dias : {ui->MskFaixa_I_1, ui->MskFaixa_I_2, ui->MskFaixa_I_3, ui->MskFaixa_F_1, ui->MskFaixa_F_2,
                            ui->MskFaixa_F_3})
        t->defineCaixaDigitos(dias, 0);
    // The building-type box uses its own key handler instead of a plain digit filter.
    t->defineTecla(ui->CboTipoEdificacao, [this](const QString& s, int k) { return teclaTipoEdificacao(s, k); });
    t->defineCaixaDigitos(ui->CboGrupoVencimento, 2);
    for (QComboBox* c : {ui->CboGrupoVencimento, ui->CboReceita_Divida_Ativa, ui->CboReceita_Parcelamento})
        InstalaAutoCompletar(c);

    // Both completions run on every text change, whether typed or set by the loader. completando_
    // keeps their own rewrites from running them again.
    connect(ui->CboAtualizacao, &QComboBox::editTextChanged, this, [this] { completaAtualizacao(); });
    connect(ui->CboTipoEdificacao, &QComboBox::editTextChanged, this, [this] { completaTipoEdificacao(); });
    // Checking or unchecking either requirement rebuilds the base list and drops the chosen base.
    connect(ui->ChkImovel, &QCheckBox::toggled, this, [this] { PopulaComboBase(); });
    connect(ui->ChkInscricao, &QCheckBox::toggled, this, [this] { PopulaComboBase(); });
    // While carregando_ is set, the loader has already placed both the formula code and its
    // description. A lookup by description here could pick another formula that has the same
    // description.
    connect(ui->CboFormula, &QComboBox::editTextChanged, this, [this] {
        if (!carregando_) protegido([this] { buscaFormula(ui->CboFormula, ui->LblFormula); });
    });
    connect(ui->CboFormulaAtu, &QComboBox::editTextChanged, this, [this] {
        if (!carregando_) protegido([this] { buscaFormula(ui->CboFormulaAtu, ui->LblFormulaAtu); });
    });
    // A box left empty keeps its formula label as it was.
    Foco::aoSair(ui->CboFormula, [this](QWidget*) {
        if (!ui->CboFormula->currentText().isEmpty())
            protegido([this] { buscaFormula(ui->CboFormula, ui->LblFormula); });
    });
    Foco::aoSair(ui->CboFormulaAtu, [this](QWidget*) { protegido([this] { saiFormulaAtu(); }); });
    Foco::aoSair(ui->CboGrupoVencimento, [this](QWidget*) { protegido([this] { saiGrupoVencimento(); }); });
    // The first due-date option disables the group box and the second enables it. The group code
    // in LblGrupoVenc is left as it is either way.
    connect(ui->OptTipoVencimento_0, &QRadioButton::toggled, this, [this](bool marcada) {
        if (marcada) ui->CboGrupoVencimento->setEnabled(false);
    });
    connect(ui->OptTipoVencimento_1, &QRadioButton::toggled, this, [this](bool marcada) {
        if (marcada) ui->CboGrupoVencimento->setEnabled(true);
    });
    Foco::aoSair(ui->CboReceita_Divida_Ativa, [this](QWidget*) {
        protegido([this] {
            saiReceitaVinculada(ui->CboReceita_Divida_Ativa, ui->LblDividaAtiva, QStringLiteral("Divida_Ativa"),
                                QStringLiteral("Está não é uma receita de Dívida Ativa"));
        });
    });
    Foco::aoSair(ui->CboReceita_Parcelamento, [this](QWidget*) {
        protegido([this] {
            saiReceitaVinculada(ui->CboReceita_Parcelamento, ui->LblParcelamento, QStringLiteral("Parcelamento"),
                                QStringLiteral("Está não é uma receita de Parcelamento"));
        });
    });
    // Entering the instalment-revenue box brings tab 1 to the front, so the box being edited is on
    // view.
    Foco::aoEntrar(ui->CboReceita_Parcelamento, [this] { ui->SSTabRec->setCurrentIndex(1); });
    // The money value is worked out again on every change of the UFM quantity.
    connect(ui->MskValor, &QLineEdit::textChanged, this, [this] { calculaTotalUfm(); });

    Foco::aoEntrar(ui->TxtExercicio, [this] { entraExercicio(); });
    Foco::aoSair(ui->TxtExercicio, [this](QWidget*) { protegido([this] { saiExercicio(); }); });
    connect(ui->CmdIncluiRec, &QPushButton::clicked, this, [this] { protegido([this] { incluiParametro(); }); });
    connect(ui->CmdAlteraRec, &QPushButton::clicked, this, [this] { protegido([this] { alteraParametro(); }); });
    connect(ui->CmdGravaRec, &QPushButton::clicked, this, [this] { protegido([this] { gravaParametro(); }); });
    connect(ui->CmdRemoveRec, &QPushButton::clicked, this, [this] { protegido([this] { removeParametro(); }); });
    PreparaGrade(ui->DataGGrupoVencimento, ColunasParcelasCalendario());
    PreparaGrade(ui->DtParametros, {{QStringLiteral("Exercicio"), QStringLiteral("Exercício")},
                                    {QStringLiteral("CodPadrao"), QStringLiteral("Conta Padrão")},
                                    {QStringLiteral("DescPadrao"), QStringLiteral("Descrição")},
                                    {QStringLiteral("CodDividaAtiva"), QStringLiteral("Dívida Ativa")},
                                    {QStringLiteral("DescDividaAtiva"), QStringLiteral("Descrição Dívida Ativa")},
                                    {QStringLiteral("CodMulta"), QStringLiteral("Multa")},
                                    {QStringLiteral("DescMulta"), QStringLiteral("Descrição Multa")},
                                    {QStringLiteral("CodJuros"), QStringLiteral("Juros")},
                                    {QStringLiteral("DescJuros"), QStringLiteral("Descrição Juros")},
                                    {QStringLiteral("SepararJM"), QStringLiteral("Separar")}});
    // Moving to another grid row fills the parameter boxes from that row.
    connect(ui->DtParametros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { linhaDaGrade(); });
}

FrmTbReceita::~FrmTbReceita() = default;

void FrmTbReceita::carregaListas() {
    FormCadastro::carregaListas();
    PreencheCombo(ui->CboReceita_Divida_Ativa, QStringLiteral("select Descricao from TbReceitas where Divida_Ativa = '1'"),
                  QStringLiteral("Descricao"));
    PreencheCombo(ui->CboReceita_Parcelamento, QStringLiteral("select Descricao from TbReceitas where Parcelamento = '1'"),
                  QStringLiteral("Descricao"));
    const Recordset formulas = LeConsulta(QStringLiteral("select * from TbFormulas"));
    {
        // With signals blocked, filling the formula boxes does not fire buscaFormula for each
        // entry.
        const QSignalBlocker a(ui->CboFormula), b(ui->CboFormulaAtu);
        PreencheCombo(ui->CboFormula, formulas, QStringLiteral("Descricao"));
        PreencheCombo(ui->CboFormulaAtu, formulas, QStringLiteral("Descricao"));
    }
    // The group box lists descriptions. The group's code reaches LblGrupoVenc only when the box is
    // left.
    PreencheCombo(ui->CboGrupoVencimento, QStringLiteral("select * from TbCalendarioF"), QStringLiteral("Descricao"));

    // The current exercise's UFM for this month, with the month as two digits (March gives "03").
    const Recordset ufm = LeConsulta(QStringLiteral("select * from TbUFM where Exercicio = ") + Aspas(ExercicioAtual) +
                                   QStringLiteral(" and Mes = ") +
                                   Aspas(QString::number(QDate::currentDate().month()).rightJustified(2, '0')));
    if (ufm.vazio()) {
        Mensagem(QStringLiteral("Atenção - A tabela de UFM para o exercício e mês atual não foi informada!"), vbCritical,
                 QStringLiteral("Consulta UFM atual"));
        // With no UFM, a value of 1 makes the money value equal to the quantity typed.
        valorUfm_ = Decimal(1);
    } else {
        valorUfm_ = ufm.decimal(QStringLiteral("Valor"));
    }
}

// --- screen -----------------------------------------------------------------

void FrmTbReceita::completaAtualizacao() {
    if (completando_) return;
    const QString texto = ui->CboAtualizacao->currentText();
    QString completo;
    // Empty text, a start that is not a digit, and 3 all become "3 - Não Atualizar", while 1 and 2
    // get their own names. Typing "x" therefore gives "3 - Não Atualizar".
    if (!comecaComDigito(texto) || texto[0] == '3') completo = QStringLiteral("3 - Não Atualizar");
    else if (texto[0] == '1') completo = QStringLiteral("1 - Pela UFM");
    else if (texto[0] == '2') completo = QStringLiteral("2 - Pelo Índice Oficial");
    else return;  // any other digit stays as typed
    // No rewrite when the text is already complete, so each change settles after one pass.
    if (completo == texto) return;
    completando_ = true;
    ui->CboAtualizacao->setEditText(completo);
    completando_ = false;
}

void FrmTbReceita::completaTipoEdificacao() {
    if (completando_) return;
    const QString texto = ui->CboTipoEdificacao->currentText();
    if (texto.isEmpty()) return;
    // Text matching no code becomes "Dado Inválido". validaDados later turns any text not starting
    // with a digit into "99".
    QString completo = QStringLiteral("Dado Inválido");
    // The two-digit codes first, so "13" reads as "1".
    for (const auto& [codigo, entrada] : tiposEdificacao()) {
        if (texto.startsWith(codigo)) {
            completo = entrada;
            break;
        }
    }
    if (completo == texto) return;
    completando_ = true;
    ui->CboTipoEdificacao->setEditText(completo);
    completando_ = false;
}

bool FrmTbReceita::teclaTipoEdificacao(const QString& texto, int tecla) {
    QComboBox* c = ui->CboTipoEdificacao;
    // Backspace empties the whole box instead of removing one character.
    if (tecla == Qt::Key_Backspace) {
        c->clearEditText();
        return true;
    }
    // Non-printable keys, and texts that are not a single character, return false without touching
    // the box.
    if (texto.size() != 1 || !texto[0].isPrint()) return false;
    if (comecaComDigito(texto)) {
        int codigo = texto[0].unicode();
        AutoCompletaCombo(c, codigo);
        // For a digit, the result is whether AutoCompletaCombo set the key code it was given to
        // zero.
        return codigo == 0;
    }
    // A printable non-digit cuts the text back to its first character.
    c->setEditText(c->currentText().left(1));
    return true;
}

void FrmTbReceita::PopulaComboBase() {
    // Cleared before the refill, so unchecking both requirements leaves an empty list. With both
    // checked, both lists are offered and the property frame ends disabled, because the
    // registration branch runs second.
    ui->CboBaseCalculo1->clear();
    if (ui->ChkImovel->isChecked()) {
        ui->CboBaseCalculo1->addItems(basesImovel());
        ui->FrmImovel1->setEnabled(true);
    }
    if (ui->ChkInscricao->isChecked()) {
        ui->CboBaseCalculo1->addItems(basesInscricao());
        ui->FrmImovel1->setEnabled(false);
        ui->CboTipoEdificacao->clearEditText();
    }
    // The new list starts with no base chosen, so one must be picked again.
    ui->CboBaseCalculo1->setCurrentIndex(-1);
    ui->CboBaseCalculo1->clearEditText();
}

void FrmTbReceita::buscaFormula(QComboBox* caixa, QWidget* rotulo) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select * from TbFormulas where Descricao = ") + Aspas(caixa->currentText()));
    // A description that matches no formula leaves the label empty.
    DefineValorPrincipal(rotulo, rs.vazio() ? QString() : rs.texto(QStringLiteral("Formula")).trimmed());
}

void FrmTbReceita::saiFormulaAtu() {
    // An empty update formula gives the bands, rates and discounts back to the user.
    if (ui->CboFormulaAtu->currentText().isEmpty()) {
        ui->FreJuros->setEnabled(true);
        return;
    }
    buscaFormula(ui->CboFormulaAtu, ui->LblFormulaAtu);
    // The formula texts in the labels are compared, not the descriptions, so two descriptions with
    // the same formula are also refused.
    if (ui->LblFormulaAtu->text() == ui->LblFormula->text()) {
        Mensagem(QStringLiteral("A fórmula não pode ser a mesma para cálculo"), vbExclamation);
        ui->LblFormulaAtu->clear();
        ui->CboFormulaAtu->clearEditText();
        ui->CboFormulaAtu->setFocus();
        return;
    }
    // The update formula takes the place of the bands, rates and discounts.
    ui->FreJuros->setEnabled(false);
}

void FrmTbReceita::saiGrupoVencimento() {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbCalendarioF where Descricao = ") +
                                  Aspas(ui->CboGrupoVencimento->currentText()));
    // An unknown description empties the group code. AtualizaDatas then returns at once and the
    // grid keeps its earlier rows.
    ui->LblGrupoVenc->setText(rs.vazio() ? QString() : rs.texto(QStringLiteral("Grupo")));
    AtualizaDatas();
}

void FrmTbReceita::AtualizaDatas() {
    // Needs both a group code and a description; otherwise the instalment grid is left unchanged.
    if (ui->LblGrupoVenc->text().isEmpty() || ui->CboGrupoVencimento->currentText().isEmpty()) return;
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbCalendarioFAux where Grupo = ") +
                                  Aspas(ui->LblGrupoVenc->text()) + QStringLiteral(" order by Exercicio, Data"));
    MostraNaGrade(ui->DataGGrupoVencimento, rs);
}

void FrmTbReceita::saiReceitaVinculada(QComboBox* caixa, QWidget* rotulo, const QString& coluna,
                                       const QString& mensagem) {
    // Looked up by description within the current exercise. coluna names the flag that the revenue
    // must have set.
    const Recordset rs = LeConsulta(QStringLiteral("select Receita, ") + coluna +
                                  QStringLiteral(" from TbReceitas where Descricao = ") + Aspas(caixa->currentText()) +
                                  QStringLiteral(" and Exercicio = ") + Aspas(ExercicioAtual));
    // No match clears the code label silently and leaves the typed description in the box.
    if (rs.vazio()) {
        DefineValorPrincipal(rotulo, QString());
        return;
    }
    // A flag of "0" means the chosen revenue is not of the required kind. Its description and code
    // are both cleared.
    if (rs.texto(coluna) == QLatin1String("0")) {
        Mensagem(mensagem, vbInformation, windowTitle());
        caixa->clearEditText();
        DefineValorPrincipal(rotulo, QString());
        return;
    }
    DefineValorPrincipal(rotulo, rs.texto(QStringLiteral("Receita")));
}

void FrmTbReceita::calculaTotalUfm() {
    const QString texto = ui->MskValor->text().trimmed();
    // An empty or unreadable quantity leaves the last value shown. With a UFM of 3.50 and a
    // quantity of 2, the label shows R$ followed by 7.00, rounded to two places.
    if (texto.isEmpty()) return;
    const auto quantidade = Decimal::leDigitado(texto);
    if (!quantidade) return;
    ui->lblValor->setText(QStringLiteral("R$ ") + FormataValor((valorUfm_ * *quantidade).arredonda(2)));
}

void FrmTbReceita::mostraDescricao(const QString& tabela, const QString& coluna, const QString& codigo,
                                   QComboBox* caixa) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from ") + tabela + QStringLiteral(" where ") + coluna +
                                  QStringLiteral(" = ") + Aspas(codigo));
    // A code that finds nothing leaves the box's text as it was.
    if (!rs.vazio()) caixa->setEditText(rs.texto(QStringLiteral("Descricao")));
}

// --- the record --------------------------------------------------------------

LayoutCarga FrmTbReceita::layoutCarga() {
    // The columns in the order they reach the screen: the requirement boxes
    // before the base (they rebuild its list), and each code label before
    // the description looked up by it.
    QHash<QString, PassoCarga> passos;
    // The base layout is keyed by column name in lowercase, so the names below match whatever case
    // the base uses.
    for (const PassoCarga& p : FormCadastro::layoutCarga()) passos.insert(p.coluna.toLower(), p);
    auto coluna = [&](const char* nome) { return passos.value(QString::fromLatin1(nome).toLower()); };
    auto descricao = [this](const QString& tabela, const QString& chave, QWidget* rotulo, QComboBox* caixa) {
        // Such a step loads no column. It takes the code the earlier steps put in the label and
        // shows the matching description in the box.
        return PassoCarga{QString(), QString(), [=](const Recordset&) {
                              mostraDescricao(tabela, chave, ValorPrincipal(rotulo), caixa);
                          }};
    };
    const QString formulas = QStringLiteral("TbFormulas"), receitas = QStringLiteral("TbReceitas");
    // Only the columns listed here are loaded, so Exercicio, which every save writes, is never put
    // on the screen.
    LayoutCarga r;
    for (const char* c : {"Descricao", "Formula", "Codigo_Contabil", "Codigo_Contabil_Divida_Ativa",
                          "Codigo_Contabil_Resumido", "Periodo", "Tipo_Tributo", "TipoVencimento", "Imovel",
                          "Inscricao_Municipal", "Sigla", "Lei_Criacao", "BaseDeCalculo", "FormulaAtu"})
        r << coluna(c);
    // Both formula steps look up TbFormulas by its Formula column, each using its own label's
    // code.
    r << descricao(formulas, QStringLiteral("Formula"), ui->LblFormula, ui->CboFormula)
      << descricao(formulas, QStringLiteral("Formula"), ui->LblFormulaAtu, ui->CboFormulaAtu);
    for (const char* c : {"Parcelamento", "Divida_Ativa", "Receita_Parcelamento", "Receita_Divida_Ativa", "GrupoVencimento"})
        r << coluna(c);
    // The group description follows GrupoVencimento, which has just put the group's code in
    // LblGrupoVenc.
    r << descricao(QStringLiteral("TbCalendarioF"), QStringLiteral("Grupo"), ui->LblGrupoVenc, ui->CboGrupoVencimento);
    for (const char* c : {"Faixa_I_1", "Faixa_I_2", "Faixa_I_3", "Faixa_F_1", "Faixa_F_2", "Faixa_F_3",
                          "Aliquota_Multa_F1", "Aliquota_Multa_F2", "Aliquota_Multa_F3", "Aliquota_Juros_F1",
                          "Aliquota_Juros_F2", "Aliquota_Juros_F3", "Aliquota_Padrao", "Qtd_Max_Parcelas",
                          "QuantidadeUFM", "Desativar", "Atualizar"})
        r << coluna(c);
    r << descricao(receitas, QStringLiteral("Receita"), ui->LblParcelamento, ui->CboReceita_Parcelamento)
      << descricao(receitas, QStringLiteral("Receita"), ui->LblDividaAtiva, ui->CboReceita_Divida_Ativa);
    for (const char* c : {"DescontoVencto", "Tipo_Edificacao", "DescontoMuro", "DescontoCalcada", "DescontoAdimplencia"})
        r << coluna(c);
    // The loader's own choice of descriptions must not re-derive the codes
    // it has just shown (two formulas may share a description).
    r.prepend(PassoCarga{QString(), QString(), [this](const Recordset&) { carregando_ = true; }});
    r << PassoCarga{QString(), QString(), [this](const Recordset&) { carregando_ = false; }};
    return r;
}

void FrmTbReceita::deixaCodigo(QWidget* novoFoco) {
    // The guard clears carregando_ whenever the base call returns or throws, so a load that stops
    // partway does not leave the formula lookups silenced.
    struct Fim {
        bool& carregando;
        ~Fim() { carregando = false; }
    } fim{carregando_};
    FormCadastro::deixaCodigo(novoFoco);
}

void FrmTbReceita::aposCarregar(bool) {
    // Cleared once more; then the instalment grid and the parameter grid follow the revenue just
    // read.
    carregando_ = false;
    AtualizaDatas();
    AtualizaGridPara();
}

bool FrmTbReceita::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // Needs either the first fine rate or an update formula, so that correction, interest and fine
    // can be worked out.
    if (ui->MskAliquota_Multa_F1->text().trimmed().isEmpty() && ui->CboFormulaAtu->currentText().isEmpty()) {
        Mensagem(QStringLiteral("Deve-se informar no mínimo um parâmetro para cálculo da atualização, juros e multa\r"
                                "Informe os percentuais de multa/juros ou informe uma fórmula para este cálculo."),
                 vbOKOnly);
        ui->SSTabRec->setCurrentIndex(0);
        ui->CboFormulaAtu->setFocus();
        return false;
    }
    // Applies only when an expedient revenue is configured and this is that revenue; it then needs
    // a calculation formula.
    if (!ReceitaExpediente.trimmed().isEmpty() && codigo() == ReceitaExpediente &&
        ui->CboFormula->currentText().isEmpty()) {
        Mensagem(QStringLiteral("A Taxa de Expediente deve, obrigatoriamente, possuir uma fórmula."), vbInformation,
                 QStringLiteral("Cadastro da Taxa de Expediente"));
        ui->SSTabRec->setCurrentIndex(0);
        ui->CboFormula->setFocus();
        return false;
    }
    // A building type not starting with a digit, including empty text and "Dado Inválido", is
    // replaced by "99" before saving, and the rule column then writes "99".
    if (!comecaComDigito(ui->CboTipoEdificacao->currentText())) ui->CboTipoEdificacao->setEditText(QStringLiteral("99"));
    return true;
}

void FrmTbReceita::novo() {
    // Tab 0 is brought forward first, so the record's first fields are on view.
    ui->SSTabRec->setCurrentIndex(0);
    FormCadastro::novo();
}

void FrmTbReceita::altera() {
    ui->SSTabRec->setCurrentIndex(0);
    FormCadastro::altera();
    // After the base alteration, a revenue without an update formula has its rates frame editable.
    if (ui->CboFormulaAtu->currentText().isEmpty()) ui->FreJuros->setEnabled(true);
}

void FrmTbReceita::grava() {
    // Only saves while including or altering.
    if (modoEdicao() == ModoEdicao::Nenhum) return;
    ui->SSTabRec->setCurrentIndex(0);
    FormCadastro::grava();
    // Once the save has left edit mode, the parameter editor is switched off.
    if (modoEdicao() == ModoEdicao::Nenhum) HabMenuReceitas(false, false, false, false);
}

// --- accounting parameters -----------------------------------------------------

void FrmTbReceita::HabMenuReceitas(bool inclui, bool altera, bool grava, bool remove) {
    ui->CmdIncluiRec->setEnabled(inclui);
    ui->CmdAlteraRec->setEnabled(altera);
    ui->CmdGravaRec->setEnabled(grava);
    ui->CmdRemoveRec->setEnabled(remove);
    // The parameter boxes follow the save button, so they are editable only while a parameter set
    // is being included or altered.
    for (QWidget* w : {static_cast<QWidget*>(ui->TxtCodPadrao), static_cast<QWidget*>(ui->TxtDescPadrao),
                       static_cast<QWidget*>(ui->TxtCodDividaAtiva), static_cast<QWidget*>(ui->TxtDescDividaAtiva),
                       static_cast<QWidget*>(ui->TxtCodMulta), static_cast<QWidget*>(ui->TxtDescMulta),
                       static_cast<QWidget*>(ui->TxtCodJuros), static_cast<QWidget*>(ui->TxtDescJuros),
                       static_cast<QWidget*>(ui->ChkSeparar)})
        w->setEnabled(grava);
}

void FrmTbReceita::LimpaDadosContRec() {
    // With chkLimpar checked, the typed accounts stay for the next exercise. Otherwise everything
    // is cleared, the exercise box included.
    if (ui->chkLimpar->isChecked()) return;
    for (QLineEdit* e : {ui->TxtCodPadrao, ui->TxtDescPadrao, ui->TxtCodDividaAtiva, ui->TxtDescDividaAtiva,
                         ui->TxtCodMulta, ui->TxtDescMulta, ui->TxtCodJuros, ui->TxtDescJuros, ui->TxtExercicio})
        e->clear();
    ui->ChkSeparar->setChecked(false);
}

void FrmTbReceita::AtualizaGridPara() {
    const QString receita = codigo().trimmed();
    // A revenue without a code has no parameters, and the grid keeps what it showed.
    if (receita.isEmpty()) return;
    HabMenuReceitas(false, false, false, false);
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbParametrosCont where Receita = ") + Aspas(receita));
    MostraNaGrade(ui->DtParametros, rs);
}

void FrmTbReceita::MontaTelaParametrosRec(const QString& OrigemDados) {
    const QList<QLineEdit*> caixas = {ui->TxtExercicio,      ui->TxtCodPadrao, ui->TxtDescPadrao,
                                      ui->TxtCodDividaAtiva, ui->TxtDescDividaAtiva, ui->TxtCodMulta,
                                      ui->TxtDescMulta,      ui->TxtCodJuros,  ui->TxtDescJuros};
    // "R" fills the boxes from rsBusca_, the last exercise lookup, and leaves the exercise box as
    // typed, which is why colunas[0] is empty and the loop starts at 1. Any other origin fills all
    // nine boxes from the current grid row, in grid column order, with column 9 holding SepararJM.
    if (OrigemDados == QLatin1String("R")) {
        if (rsBusca_.vazio()) return;
        rsBusca_.moveFirst();
        const char* colunas[] = {nullptr, "CodPadrao", "DescPadrao", "CodDividaAtiva", "DescDividaAtiva",
                                 "CodMulta", "DescMulta", "CodJuros", "DescJuros"};
        for (int i = 1; i < caixas.size(); ++i) caixas[i]->setText(rsBusca_.texto(QString::fromLatin1(colunas[i])));
        ui->ChkSeparar->setChecked(rsBusca_.inteiro(QStringLiteral("SepararJM")) != 0);
        return;
    }
    for (int i = 0; i < caixas.size(); ++i) caixas[i]->setText(TextoDaGrade(ui->DtParametros, i));
    const QString separar = TextoDaGrade(ui->DtParametros, 9);
    // Empty text and "0" both clear the box, and so does text that is not a number, since toInt
    // then returns 0.
    ui->ChkSeparar->setChecked(!separar.isEmpty() && separar.toInt() != 0);
}

void FrmTbReceita::entraExercicio() {
    // Entering the exercise box switches the parameter editor off until the box is left again.
    HabMenuReceitas(false, false, false, false);
    LimpaDadosContRec();
}

void FrmTbReceita::saiExercicio() {
    const QString exercicio = ui->TxtExercicio->text().trimmed();
    bool numero = false;
    exercicio.toLongLong(&numero);
    // An empty or non-numeric exercise reads nothing.
    if (exercicio.isEmpty() || !numero) return;
    // The parameters belong to a revenue that exists: one being created has
    // no code yet, and the code box may still show another revenue's.
    if (modoEdicao() != ModoEdicao::Alteracao || codigo().trimmed().isEmpty()) return;
    rsBusca_ = LeConsulta(QStringLiteral("select * from TbParametrosCont where Receita = ") + Aspas(codigo()) +
                        QStringLiteral(" and Exercicio = ") + Aspas(ui->TxtExercicio->text()));
    // Stamped as a new inclusion by the current user today. When a set is found, the stamp is
    // replaced by the stored one, so an alteration keeps its original inclusion.
    usuarioInclusaoParametro_ = CodUsuario;
    dataInclusaoParametro_ = QDate::currentDate();
    if (rsBusca_.vazio()) {
        // No set for this exercise yet, so only inclusion is offered.
        HabMenuReceitas(true, false, false, false);
        ui->CmdIncluiRec->setFocus();
        return;
    }
    MontaTelaParametrosRec(QStringLiteral("R"));
    usuarioInclusaoParametro_ = rsBusca_.texto(QStringLiteral("Usuario_Inclusao"));
    dataInclusaoParametro_ = rsBusca_.data(QStringLiteral("Data_Inclusao"));
    // A set was found, so alteration or removal is offered.
    HabMenuReceitas(false, true, false, true);
    ui->CmdAlteraRec->setFocus();
}

void FrmTbReceita::incluiParametro() {
    modoParametro_ = ModoEdicao::Inclusao;
    HabMenuReceitas(false, false, true, false);
    ui->TxtCodPadrao->setFocus();
}

void FrmTbReceita::alteraParametro() {
    modoParametro_ = ModoEdicao::Alteracao;
    // The boxes are refilled from the row that was found, which discards anything typed since the
    // lookup.
    MontaTelaParametrosRec(QStringLiteral("R"));
    HabMenuReceitas(false, false, true, false);
    ui->TxtCodPadrao->setFocus();
}

void FrmTbReceita::gravaParametro() {
    // The buttons go off first. When the separation check refuses, they stay off until the
    // exercise box is left again.
    HabMenuReceitas(false, false, false, false);
    // Separating fine and interest from the updated value needs both of their codes.
    if (ui->ChkSeparar->isChecked() &&
        (ui->TxtCodMulta->text().trimmed().isEmpty() || ui->TxtCodJuros->text().trimmed().isEmpty())) {
        Mensagem(QStringLiteral("Para separar juros e multa do valor atualizado é necessário informar os códigos"),
                 vbInformation, windowTitle());
        return;
    }
    auto t = [](const QLineEdit* e) { return ValorSql::texto(e->text()); };
    const CamposSql campos = {
        {QStringLiteral("Receita"), ValorSql::texto(codigo())},
        {QStringLiteral("CodPadrao"), t(ui->TxtCodPadrao)},
        {QStringLiteral("DescPadrao"), t(ui->TxtDescPadrao)},
        {QStringLiteral("CodDividaAtiva"), t(ui->TxtCodDividaAtiva)},
        {QStringLiteral("DescDividaAtiva"), t(ui->TxtDescDividaAtiva)},
        {QStringLiteral("SepararJM"), ValorSql::texto(ui->ChkSeparar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))},
        {QStringLiteral("CodMulta"), t(ui->TxtCodMulta)},
        {QStringLiteral("DescMulta"), t(ui->TxtDescMulta)},
        {QStringLiteral("CodJuros"), t(ui->TxtCodJuros)},
        {QStringLiteral("DescJuros"), t(ui->TxtDescJuros)},
        {QStringLiteral("Usuario_Inclusao"), ValorSql::texto(usuarioInclusaoParametro_)},
        {QStringLiteral("Data_Inclusao"), ValorSql::data(dataInclusaoParametro_)},
        {QStringLiteral("Usuario_Alteracao"), ValorSql::texto(CodUsuario)},
        {QStringLiteral("Data_Ultima_Alteracao"), ValorSql::data(QDate::currentDate())},
        {QStringLiteral("Exercicio"), t(ui->TxtExercicio)},
    };
    // Keyed by revenue and exercise, the same pair that saiExercicio looked up.
    const CamposSql chave = {{QStringLiteral("Receita"), ValorSql::texto(codigo())},
                             {QStringLiteral("Exercicio"), t(ui->TxtExercicio)}};
    const ResultadoGravacao r = parametros_.grava(modoParametro_, campos, chave);
    if (NadaGravado(r)) {
        // Nothing was written: the accounts stay as typed, to be saved again.
        HabMenuReceitas(false, false, true, false);
        return;
    }
    // After a write the boxes are cleared (unless chkLimpar is checked) and the grid is reloaded,
    // which also turns the buttons off.
    LimpaDadosContRec();
    AtualizaGridPara();
}

void FrmTbReceita::removeParametro() {
    // Without the right the button does nothing.
    if (!PermiteExcluir(objectName())) return;
    const CamposSql chave = {{QStringLiteral("Receita"), ValorSql::texto(codigo())},
                             {QStringLiteral("Exercicio"), ValorSql::texto(ui->TxtExercicio->text())}};
    const ResultadoGravacao r =
        parametros_.remove(chave, {QStringLiteral("Confirma a exclusão deste parâmetro"), windowTitle()});
    // Only the user's refusal leaves the screen as it was; every other result reloads the grid.
    if (r == ResultadoGravacao::Desistiu) return;
    // The grid shows what is left, and nothing offers the removed pair any more.
    AtualizaGridPara();
}

void FrmTbReceita::linhaDaGrade() {
    // A row whose exercise is null offers nothing to edit.
    const int linha = ui->DtParametros->currentIndex().row();
    // The row is -1 when no row is current. Column 0 holds the exercise.
    if (linha < 0 || ModeloDaGrade(ui->DtParametros)->valor(linha, 0).isNull()) return;
    MontaTelaParametrosRec(QStringLiteral("G"));
}
