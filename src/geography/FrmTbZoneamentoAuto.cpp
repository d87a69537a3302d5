/*
 * Zones many units in one run. After the exercise and zone, the user narrows district,
 * neighbourhood, block and street ranges, lot and unit ranges, parity, building type and use.
 * grava passes these as a SelecaoZoneamento to ZoneiaAutomaticamente. Focus-leave handlers
 * complete codes, turn codes into names and back, and check that each final code is not below its
 * initial one and that each item belongs to the level above. They also reload the next level's
 * lists. Differing initial and final neighbourhoods or blocks make ChecaSetor and ChecaQuadra fix
 * the lower ranges to everything. Gravar waits until the final unit is left or edited.
 */
#include "FrmTbZoneamentoAuto.h"

#include "Geografia.h"
#include "Zoneamento.h"
#include "ui_FrmTbZoneamentoAuto.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QCoreApplication>

namespace {

// The lots a run warns about that one message lists; the others are counted.
constexpr int AvisosMostrados = 20;

// A widget counts as a button when its object name starts with Cmd in any letter case; a null
// widget is not a button.
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// Codes compare as numbers, so " 012" gives 12. Text that is not a whole number gives 0, as
// QString::toLongLong returns on failure.
long long numero(const QString& texto) { return texto.trimmed().toLongLong(); }

}  // namespace

FrmTbZoneamentoAuto::FrmTbZoneamentoAuto(QWidget* parent)
    : FormZoneamento(parent), ui(std::make_unique<Ui::FrmTbZoneamentoAuto>()) {
    ui->setupUi(this);
    // The range boxes lose completion so typed numbers are not extended from their lists.
    for (QComboBox* c : {ui->CboLoteInicial, ui->CboLoteFinal, ui->CboUndInicial, ui->CboUndFinal})
        c->setCompleter(nullptr);
    // The code-and-name boxes get InstalaAutoCompletar in place of Qt's own completer.
    for (QComboBox* c : {ui->CboDistrito, ui->CboSetor, ui->CboSetorF, ui->CboQuadra, ui->CboQuadraF, ui->CboLogradouro,
                         ui->CboLogradouroF, ui->CboTipoEdificacao, ui->CboUso}) {
        c->setCompleter(nullptr);
        InstalaAutoCompletar(c);
    }
    // The building type and the use start empty, their lists offered.
    for (QComboBox* c : {ui->CboTipoEdificacao, ui->CboUso}) c->setCurrentIndex(-1);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbZoneamento");
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("TxtDistrito");
    d.pesquisaPorTecla = false;
    d.larguraTwips = 10215;
    d.alturaTwips = 6930;
    configura(d);
    configuraZoneamento(ui->CboZona, ui->LblZona, ui->DataGUnidades, true);
    // Opened: the exercise and the zone are chosen first.
    ui->CboZona->setEnabled(true);
    ui->OptTipoNumeracao_0->setChecked(true);

    // The digit counts are the code widths: district 2, neighbourhood and block 3, street 4, lot
    // 5.
    FiltroTeclado* t = teclado();
    t->defineCaixaDigitos(ui->TxtDistrito, 2);
    for (QLineEdit* c : {ui->TxtSetor, ui->TxtSetorF, ui->TxtQuadra, ui->TxtQuadraF}) t->defineCaixaDigitos(c, 3);
    for (QLineEdit* c : {ui->TxtLogradouro, ui->TxtLogradouroF}) t->defineCaixaDigitos(c, 4);
    t->defineCaixaDigitos(ui->CboLoteInicial, 5);

    // Each handler below runs inside protegido and receives the widget that takes the focus.
    auto aoSair = [this](QWidget* c, std::function<void(QWidget*)> passo) {
        Foco::aoSair(c, [this, passo](QWidget* novo) { protegido([&] { passo(novo); }); });
    };
    aoSair(ui->TxtDistrito, [this](QWidget* n) { saiDistrito(n); });
    aoSair(ui->CboDistrito, [this](QWidget* n) { saiNomeDistrito(n); });
    aoSair(ui->TxtSetor, [this](QWidget* n) { saiSetor(true, n); });
    aoSair(ui->TxtSetorF, [this](QWidget* n) { saiSetor(false, n); });
    aoSair(ui->CboSetor, [this](QWidget* n) { saiNomeSetor(true, n); });
    aoSair(ui->CboSetorF, [this](QWidget* n) { saiNomeSetor(false, n); });
    aoSair(ui->TxtQuadra, [this](QWidget*) { saiQuadra(true); });
    aoSair(ui->TxtQuadraF, [this](QWidget*) { saiQuadra(false); });
    aoSair(ui->CboQuadra, [this](QWidget* n) { saiNomeQuadra(true, n); });
    aoSair(ui->CboQuadraF, [this](QWidget* n) { saiNomeQuadra(false, n); });
    aoSair(ui->TxtLogradouro, [this](QWidget*) { saiLogradouro(true); });
    aoSair(ui->TxtLogradouroF, [this](QWidget*) { saiLogradouro(false); });
    aoSair(ui->CboLogradouro, [this](QWidget* n) { saiNomeLogradouro(true, n); });
    aoSair(ui->CboLogradouroF, [this](QWidget* n) { saiNomeLogradouro(false, n); });
    // Empty lot and unit bounds become 1 and 999. Each final bound is compared with its initial
    // one, and a valid final unit enables Gravar.
    aoSair(ui->CboLoteInicial, [this](QWidget*) { saiLimite(ui->CboLoteInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboLoteFinal, [this](QWidget*) { saiLimite(ui->CboLoteFinal, QStringLiteral("999"), ui->CboLoteInicial); });
    aoSair(ui->CboUndInicial, [this](QWidget*) { saiLimite(ui->CboUndInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboUndFinal, [this](QWidget*) {
        if (saiLimite(ui->CboUndFinal, QStringLiteral("999"), ui->CboUndInicial)) ui->CmdGrava->setEnabled(true);
    });
    aoSair(ui->CboTipoEdificacao, [this](QWidget*) {
        if (ui->CboTipoEdificacao->currentText().trimmed().isEmpty()) ui->CboTipoEdificacao->setEditText(QStringLiteral("99"));
    });
    aoSair(ui->CboUso, [this](QWidget*) { ChecaUso(); });

    // The final district is the initial one; each final code starts as the initial one.
    connect(ui->CboDistrito, &QComboBox::editTextChanged, ui->CboDistritoF, &QComboBox::setEditText);
    // Typing an initial code copies it into the final box. A single item is therefore selected
    // unless a different final code is typed afterwards.
    for (auto [de, ate] : {std::pair{ui->TxtDistrito, ui->TxtDistritoF}, std::pair{ui->TxtSetor, ui->TxtSetorF},
                           std::pair{ui->TxtQuadra, ui->TxtQuadraF}, std::pair{ui->TxtLogradouro, ui->TxtLogradouroF}})
        connect(de, &QLineEdit::textChanged, ate, &QLineEdit::setText);
    // The run waits for the selection to be gone through down to the last unit.
    Foco::aoEntrar(ui->TxtDistrito, [this] { ui->CmdGrava->setEnabled(false); });
    // Any edit of the final unit also enables Gravar, even before the box is left.
    connect(ui->CboUndFinal, &QComboBox::editTextChanged, this, [this] { ui->CmdGrava->setEnabled(true); });
}

FrmTbZoneamentoAuto::~FrmTbZoneamentoAuto() = default;

// Only district names are listed at opening. Neighbourhood, block and street lists load as the
// levels above them are chosen.
void FrmTbZoneamentoAuto::carregaListas() {
    PreencheCombo(ui->CboDistrito, QStringLiteral("select Descricao from TbDistrito order by Descricao"),
                  QStringLiteral("Descricao"), true);
}

// Once the zone is accepted, Novo is enabled and focused, since it opens the selection.
void FrmTbZoneamentoAuto::zonaAceita() {
    ui->CmdNovo->setEnabled(true);
    ui->CmdNovo->setFocus();
}

// Entering the exercise box changes no button: the run is prepared top to bottom.
void FrmTbZoneamentoAuto::recebeCodigo() {}

// A known district shows its name, locks the name box and loads its neighbourhoods into both
// neighbourhood lists. An unknown one unlocks and empties the name box and moves the focus there
// so the district can be picked by name.
void FrmTbZoneamentoAuto::saiDistrito(QWidget*) {
    CompletaCodigo(ui->TxtDistrito, 2);
    const QString distrito = ui->TxtDistrito->text().trimmed();
    if (MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), distrito, QStringLiteral("Descricao"),
                        ui->CboDistrito)) {
        ui->CboDistrito->setEnabled(false);
        for (QComboBox* c : {ui->CboSetor, ui->CboSetorF})
            CarregaCombo(QStringLiteral("TbBairro"), c, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"), distrito);
        return;
    }
    ui->CboDistrito->setEnabled(true);
    ui->CboDistrito->clearEditText();
    ui->CboDistrito->setFocus();
}

// Focus going to the exercise box or to a button checks nothing, so going back or pressing a
// button is not stopped by an unknown name. Otherwise the name must match a district exactly; its
// code then fills the code box and both neighbourhood lists load.
void FrmTbZoneamentoAuto::saiNomeDistrito(QWidget* novoFoco) {
    if (novoFoco == caixaCodigo() || ehBotao(novoFoco)) return;
    const Recordset rs = LeConsulta(QStringLiteral("select Distrito, Descricao from TbDistrito where Descricao = ") +
                                    Aspas(ui->CboDistrito->currentText()));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Distrito não cadastrado"), vbInformation, windowTitle());
        ui->CboDistrito->setEnabled(true);
        ui->CboDistrito->clearEditText();
        ui->CboDistrito->setFocus();
        return;
    }
    ui->CboDistrito->setEditText(rs.texto(QStringLiteral("Descricao")));
    ui->TxtDistrito->setText(rs.texto(QStringLiteral("Distrito")));
    ui->CboDistrito->setEnabled(false);
    for (QComboBox* c : {ui->CboSetor, ui->CboSetorF})
        CarregaCombo(QStringLiteral("TbBairro"), c, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                     rs.texto(QStringLiteral("Distrito")));
}

// The shared reaction to an unknown code or name: a message and an empty name box, with the focus
// moved there only when focaNome is set.
void FrmTbZoneamentoAuto::codigoInexistente(QComboBox* nome, bool focaNome) {
    Mensagem(QStringLiteral("Código não cadastrado!"));
    nome->clearEditText();
    if (focaNome) nome->setFocus();
}

// The comparison is numeric: initial 010 and final 9 give 9 < 10, so the final box takes the focus
// and true is returned. An empty final counts as 0.
bool FrmTbZoneamentoAuto::finalAbaixoDoInicial(QLineEdit* inicial, QLineEdit* final) {
    if (numero(final->text()) >= numero(inicial->text())) return false;
    Mensagem(QStringLiteral("O código deve ser maior ou igual ao inicial"), vbInformation, windowTitle());
    final->setFocus();
    return true;
}

// An empty code becomes 000 or 999, so that side of the range covers every neighbourhood, and
// nothing is looked up.
void FrmTbZoneamentoAuto::saiSetor(bool inicial, QWidget* novoFoco) {
    QLineEdit* codigoSetor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    CompletaCodigo(codigoSetor, 3);
    if (codigoSetor->text().trimmed().isEmpty()) {
        codigoSetor->setText(inicial ? QStringLiteral("000") : QStringLiteral("999"));
        return;
    }
    // Going back to the district checks nothing.
    if (novoFoco == ui->TxtDistrito) return;
    if (!inicial && finalAbaixoDoInicial(ui->TxtSetor, ui->TxtSetorF)) return;
    // The neighbourhood is found by code alone. Its district must then match the one chosen before
    // blocks load on the initial side or ChecaSetor runs on the final side.
    const Recordset rs = LeConsulta(QStringLiteral("select Distrito, NomeOficial from TbBairro where CodBairro = ") +
                                    Aspas(codigoSetor->text()) + QStringLiteral(" limit 1"));
    if (rs.vazio()) {
        codigoInexistente(nome, false);
        return;
    }
    nome->setEditText(rs.texto(QStringLiteral("NomeOficial")).trimmed());
    if (!doDistrito(rs.texto(QStringLiteral("Distrito")), inicial, codigoSetor)) return;
    // The initial neighbourhood feeds both block lists.
    if (inicial) carregaQuadrasDoSetor({ui->CboQuadra, ui->CboQuadraF}, codigoSetor->text());
    else ChecaSetor();
}

// The initial side compares with TxtDistrito and the final side with TxtDistritoF, which follows
// TxtDistrito through the constructor's connection. On a mismatch, the focus goes to foco.
bool FrmTbZoneamentoAuto::doDistrito(const QString& distritoDoSetor, bool inicial, QWidget* foco) {
    if (distritoDoSetor == (inicial ? ui->TxtDistrito : ui->TxtDistritoF)->text()) return true;
    Mensagem(QStringLiteral("Este bairro não pertence ao distrito ") +
             (inicial ? ui->CboDistrito : ui->CboDistritoF)->currentText());
    foco->setFocus();
    return false;
}

void FrmTbZoneamentoAuto::carregaQuadrasDoSetor(std::initializer_list<QComboBox*> caixas, const QString& setor) {
    for (QComboBox* c : caixas)
        CarregaCombo(QStringLiteral("TbQuadraInterna"), c, QStringLiteral("Descricao"), QStringLiteral("Setor"), setor);
}

// Streets always load for the initial neighbourhood, for the final list as well.
void FrmTbZoneamentoAuto::carregaLogradourosDoSetor(std::initializer_list<QComboBox*> caixas) {
    for (QComboBox* c : caixas)
        CarregaCombo(QStringLiteral("TbLogradouro"), c, QStringLiteral("Descricao"), QStringLiteral("CodBairro"),
                     ui->TxtSetor->text());
}

// Nothing is checked for an empty name or for a move to a button, the code box or the district
// box. On the final side, nothing is checked while the initial name is empty.
void FrmTbZoneamentoAuto::saiNomeSetor(bool inicial, QWidget* novoFoco) {
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    QLineEdit* codigoSetor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (nome->currentText().trimmed().isEmpty() || ehBotao(novoFoco)) return;
    if (novoFoco == codigoSetor || novoFoco == ui->TxtDistrito) return;
    if (!inicial && ui->CboSetor->currentText().trimmed().isEmpty()) return;
    // A name may be in several districts: the district chosen comes first.
    const Recordset rs = LeConsulta(QStringLiteral("select CodBairro, Distrito, NomeOficial from TbBairro where NomeOficial = ") +
                                    Aspas(nome->currentText()) + QStringLiteral(" order by Distrito = ") +
                                    Aspas((inicial ? ui->TxtDistrito : ui->TxtDistritoF)->text()) +
                                    QStringLiteral(" desc, CodBairro limit 1"));
    // Suppose the name exists in districts 01 and 02 and district 02 is chosen. The ordering puts
    // the 02 row first, because "Distrito = 02" is true there and sorts before false, so that
    // neighbourhood is taken; ties go to the lowest code.
    if (rs.vazio()) {
        codigoInexistente(nome, !inicial);
        return;
    }
    codigoSetor->setText(rs.texto(QStringLiteral("CodBairro")).trimmed());
    if (!inicial && finalAbaixoDoInicial(ui->TxtSetor, ui->TxtSetorF)) return;
    if (rs.nulo(QStringLiteral("NomeOficial"))) nome->clearEditText();
    if (!doDistrito(rs.texto(QStringLiteral("Distrito")), inicial, nome)) return;
    if (inicial) {
        carregaQuadrasDoSetor({ui->CboQuadra, ui->CboQuadraF}, codigoSetor->text());
        return;
    }
    // On the final side only the final block list reloads, and ChecaSetor then decides whether
    // blocks and streets are fixed.
    carregaQuadrasDoSetor({ui->CboQuadraF}, codigoSetor->text());
    ChecaSetor();
}

void FrmTbZoneamentoAuto::saiQuadra(bool inicial) {
    QLineEdit* codigoQuadra = inicial ? ui->TxtQuadra : ui->TxtQuadraF;
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    CompletaCodigo(codigoQuadra, 3);
    // An empty block code becomes 000 or 999 and is not looked up, as with neighbourhoods.
    if (codigoQuadra->text().trimmed().isEmpty()) {
        codigoQuadra->setText(inicial ? QStringLiteral("000") : QStringLiteral("999"));
        return;
    }
    // Blocks of several neighbourhoods are taken whole.
    if (!inicial && ui->TxtSetor->text() != ui->TxtSetorF->text()) return;
    if (!inicial && finalAbaixoDoInicial(ui->TxtQuadra, ui->TxtQuadraF)) return;
    const QString quadra = codigoQuadra->text();
    // The block is looked up within the neighbourhood of its own side.
    const Recordset rs = LeConsulta(QStringLiteral("select Setor, Descricao from TbQuadraInterna where QuadraInterna = ") +
                                    Aspas(quadra) + QStringLiteral(" and Setor = ") + Aspas(setor->text()) +
                                    QStringLiteral(" limit 1"));
    if (rs.vazio()) {
        codigoInexistente(nome, !inicial);
        return;
    }
    nome->setEditText(rs.texto(QStringLiteral("Descricao")).trimmed());
    if (!daQuadra(rs.texto(QStringLiteral("Setor")), inicial, codigoQuadra, true)) return;
    if (!inicial) {
        ChecaQuadra();
        return;
    }
    // The list offers the blocks of this number in every neighbourhood.
    CarregaCombo(QStringLiteral("TbQuadraInterna"), ui->CboQuadra, QStringLiteral("Descricao"),
                 QStringLiteral("QuadraInterna"), quadra);
    // Streets load once the initial block is known.
    carregaLogradourosDoSetor({ui->CboLogradouro, ui->CboLogradouroF});
}

// On a mismatch, the message names the side's neighbourhood, then foco is emptied if esvazia is
// set and takes the focus. saiQuadra empties the code, while saiNomeQuadra keeps it.
bool FrmTbZoneamentoAuto::daQuadra(const QString& setorDaQuadra, bool inicial, QLineEdit* foco, bool esvazia) {
    if (setorDaQuadra == (inicial ? ui->TxtSetor : ui->TxtSetorF)->text()) return true;
    Mensagem(QStringLiteral("Esta Quadra Interna não pertence ao bairro ") +
             (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
    if (esvazia) foco->clear();
    foco->setFocus();
    return false;
}

void FrmTbZoneamentoAuto::saiNomeQuadra(bool inicial, QWidget* novoFoco) {
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (nome->currentText().trimmed().isEmpty() || ehBotao(novoFoco)) return;
    // Without an initial neighbourhood no block name can be resolved. A final block name is looked
    // up only while both neighbourhood names are equal.
    if (ui->TxtSetor->text().trimmed().isEmpty()) return;
    if (!inicial && ui->CboSetor->currentText() != ui->CboSetorF->currentText()) return;
    // The name is looked for in the neighbourhood by its number ("4" finds "004").
    const Recordset rs = LeConsulta(QStringLiteral("select QuadraInterna, Setor, Descricao from TbQuadraInterna where "
                                                   "Descricao = ") +
                                    Aspas(nome->currentText()) + QStringLiteral(" and cast(Setor as unsigned) = ") +
                                    QString::number(numero(setor->text())) + QStringLiteral(" order by QuadraInterna limit 1"));
    if (rs.vazio()) {
        codigoInexistente(nome, !inicial);
        return;
    }
    (inicial ? ui->TxtQuadra : ui->TxtQuadraF)->setText(rs.texto(QStringLiteral("QuadraInterna")).trimmed());
    if (rs.nulo(QStringLiteral("Descricao"))) nome->clearEditText();
    // On a mismatch the focus goes to the initial block code box, on both sides.
    if (!daQuadra(rs.texto(QStringLiteral("Setor")), inicial, ui->TxtQuadra, false)) return;
    if (inicial) {
        carregaLogradourosDoSetor({ui->CboLogradouro, ui->CboLogradouroF});
        return;
    }
    carregaLogradourosDoSetor({ui->CboLogradouroF});
    ChecaQuadra();
}

void FrmTbZoneamentoAuto::saiLogradouro(bool inicial) {
    QLineEdit* codigoRua = inicial ? ui->TxtLogradouro : ui->TxtLogradouroF;
    CompletaCodigo(codigoRua, 4);
    // An empty initial street stays empty (from the first street on, its
    // final box following it); an empty final street runs to the last one.
    if (codigoRua->text().trimmed().isEmpty()) {
        if (!inicial) codigoRua->setText(QStringLiteral("9999"));
        return;
    }
    // Streets of several blocks are taken whole.
    if (ui->CboQuadra->currentText() != ui->CboQuadraF->currentText()) return;
    if (!inicial && finalAbaixoDoInicial(ui->TxtLogradouro, ui->TxtLogradouroF)) return;
    QComboBox* nome = inicial ? ui->CboLogradouro : ui->CboLogradouroF;
    // The street is found by code only, and its neighbourhood is compared afterwards. For example,
    // street 0120 of neighbourhood 005, while 007 is chosen, empties the code and keeps the focus
    // in it.
    const Recordset rs = LeConsulta(QStringLiteral("select CodBairro, Descricao from TbLogradouro where CodLogradouro = ") +
                                    Aspas(codigoRua->text()) + QStringLiteral(" limit 1"));
    if (rs.vazio()) {
        codigoInexistente(nome, false);
        return;
    }
    nome->setEditText(rs.texto(QStringLiteral("Descricao")).trimmed());
    if (rs.texto(QStringLiteral("CodBairro")) == (inicial ? ui->TxtSetor : ui->TxtSetorF)->text()) return;
    Mensagem(QStringLiteral("Este Logradouro não pertence ao bairro ") +
             (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
    codigoRua->clear();
    codigoRua->setFocus();
}

// A street name is resolved within its side's neighbourhood by number, taking the lowest street
// code first.
void FrmTbZoneamentoAuto::saiNomeLogradouro(bool inicial, QWidget*) {
    QComboBox* nome = inicial ? ui->CboLogradouro : ui->CboLogradouroF;
    QLineEdit* setor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    if (nome->currentText().trimmed().isEmpty() || setor->text().trimmed().isEmpty()) return;
    // The final street is looked up until one other than the initial is set.
    if (!inicial && ui->TxtLogradouroF->text() != ui->TxtLogradouro->text()) return;
    const Recordset rs =
        LeConsulta(QStringLiteral("select CodLogradouro, CodBairro from TbLogradouro where Descricao = ") +
                   Aspas(nome->currentText()) + QStringLiteral(" and cast(CodBairro as unsigned) = ") +
                   QString::number(numero(setor->text())) + QStringLiteral(" order by CodLogradouro limit 1"));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Não cadastrado!"));
        nome->clearEditText();
        return;
    }
    (inicial ? ui->TxtLogradouro : ui->TxtLogradouroF)->setText(rs.texto(QStringLiteral("CodLogradouro")).trimmed());
    // The query matches the neighbourhood by number, so this branch is reached when the stored and
    // typed codes hold the same number with different text, such as 5 and 005. The focus then goes
    // to the initial block.
    if (rs.texto(QStringLiteral("CodBairro")) != setor->text()) {
        Mensagem(QStringLiteral("Este Logradouro não pertence ao bairro ") +
                 (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
        ui->TxtQuadra->setFocus();
    }
}

// An empty box takes the default before FormataNumero with mask 000. The result is true when there
// is no initial box or the value is not below it as a number; an initial of 050 with a final of
// 010 fails and refocuses the box.
bool FrmTbZoneamentoAuto::saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial) {
    if (caixa->currentText().trimmed().isEmpty()) caixa->setEditText(vazio);
    caixa->setEditText(FormataNumero(caixa->currentText().trimmed(), QStringLiteral("000")));
    if (!inicial || numero(caixa->currentText()) >= numero(inicial->currentText())) return true;
    Mensagem(QStringLiteral("O número deve ser maior ou igual ao inicial..."), vbInformation, windowTitle());
    caixa->setFocus();
    return false;
}

// With fixa, the range is set to its whole span with labels such as "Da Primeira" and the four
// boxes are locked. Without it, the four boxes are emptied and unlocked for input.
void FrmTbZoneamentoAuto::fixaFaixa(QLineEdit* codigoInicial, QComboBox* nomeInicial, QLineEdit* codigoFinal,
                                    QComboBox* nomeFinal, const QString& de, const QString& nomeDe, const QString& ate,
                                    const QString& nomeAte, bool fixa) {
    codigoInicial->setText(fixa ? de : QString());
    nomeInicial->setEditText(fixa ? nomeDe : QString());
    codigoFinal->setText(fixa ? ate : QString());
    nomeFinal->setEditText(fixa ? nomeAte : QString());
    for (QWidget* w : {static_cast<QWidget*>(codigoInicial), static_cast<QWidget*>(nomeInicial),
                       static_cast<QWidget*>(codigoFinal), static_cast<QWidget*>(nomeFinal)})
        w->setEnabled(!fixa);
}

// Different initial and final neighbourhood names fix blocks to 001-999 and streets to 0001-9999
// and move to the initial lot. Equal names empty and reopen both ranges.
void FrmTbZoneamentoAuto::ChecaSetor() {
    const bool varios = ui->CboSetor->currentText() != ui->CboSetorF->currentText();
    fixaFaixa(ui->TxtQuadra, ui->CboQuadra, ui->TxtQuadraF, ui->CboQuadraF, QStringLiteral("001"),
              QStringLiteral("Da Primeira"), QStringLiteral("999"), QStringLiteral("Até a Última"), varios);
    fixaFaixa(ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF, QStringLiteral("0001"),
              QStringLiteral("Do Primeiro"), QStringLiteral("9999"), QStringLiteral("Até o Último"), varios);
    if (varios) ui->CboLoteInicial->setFocus();
}

// Different block names fix streets to 0001-9999 and move to the initial lot; equal ones empty and
// reopen the street range.
void FrmTbZoneamentoAuto::ChecaQuadra() {
    const bool varias = ui->CboQuadra->currentText() != ui->CboQuadraF->currentText();
    fixaFaixa(ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF, QStringLiteral("0001"),
              QStringLiteral("Do Primeiro"), QStringLiteral("9999"), QStringLiteral("Até o Último"), varias);
    if (varias) ui->CboLoteInicial->setFocus();
}

void FrmTbZoneamentoAuto::ChecaUso() {
    static const char* const usos[] = {" 0-Não Informado", " 1-Sem Uso",    " 2-Residencial",
                                       " 3-Comercial",     " 4-Prest.Serviços", " 5-Serv.Público",
                                       " 6-Associação",    " 7-Saúde",      " 8-Lazer",
                                       " 9-Industrial",    "10-Templo de qualquer culto", "11-Educação",
                                       "12-Outra"};
    const QString inicio = ui->CboUso->currentText().left(2).trimmed();
    bool numero = !inicio.isEmpty();
    // QChar::isDigit also accepts digits of other scripts; the limit of 128 keeps only ASCII 0-9,
    // which toInt reads.
    for (QChar c : inicio) numero = numero && c.isDigit() && c.unicode() < 128;
    const int n = numero ? inicio.toInt() : -1;
    ui->CboUso->setEditText(n >= 0 && n <= 12 ? QString::fromUtf8(usos[n]) : QStringLiteral("99-Todos"));
}

// Codes are taken as typed, except exercise, zone and lot bounds, which are trimmed. With no
// parity option checked the result is Nenhuma, which grava refuses.
SelecaoZoneamento FrmTbZoneamentoAuto::selecao() const {
    SelecaoZoneamento s;
    s.exercicio = codigo().trimmed();
    s.zona = ui->CboZona->currentText().trimmed();
    s.distrito = ui->TxtDistrito->text();
    s.setorInicial = ui->TxtSetor->text();
    s.setorFinal = ui->TxtSetorF->text();
    s.quadraInicial = ui->TxtQuadra->text();
    s.quadraFinal = ui->TxtQuadraF->text();
    s.logradouroInicial = ui->TxtLogradouro->text();
    s.logradouroFinal = ui->TxtLogradouroF->text();
    s.loteInicial = ui->CboLoteInicial->currentText().trimmed();
    s.loteFinal = ui->CboLoteFinal->currentText().trimmed();
    s.numeracao = ui->OptTipoNumeracao_0->isChecked()   ? SelecaoZoneamento::Numeracao::Todos
                  : ui->OptTipoNumeracao_1->isChecked() ? SelecaoZoneamento::Numeracao::Pares
                  : ui->OptTipoNumeracao_2->isChecked() ? SelecaoZoneamento::Numeracao::Impares
                                                        : SelecaoZoneamento::Numeracao::Nenhuma;
    s.unidadeInicial = ui->CboUndInicial->currentText();
    s.unidadeFinal = ui->CboUndFinal->currentText();
    return s;
}

// The exercise, zone and final district stay locked for the run; the final district follows the
// initial one.
void FrmTbZoneamentoAuto::novo() {
    SuspendeFoco guarda;
    defineModoEdicao(ModoEdicao::Inclusao);
    HabilitaCampos(this, QString(), QString(), QString(), true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    for (QWidget* w : {static_cast<QWidget*>(caixaCodigo()), static_cast<QWidget*>(ui->CboZona),
                       static_cast<QWidget*>(ui->CboDistritoF), static_cast<QWidget*>(ui->TxtDistritoF)})
        w->setEnabled(false);
    focaPrimeiroCampo();
    // The district box has the focus: the run waits for the selection.
    ui->CmdGrava->setEnabled(false);
}

void FrmTbZoneamentoAuto::grava() {
    const QString titulo = windowTitle();
    // Permission is checked against the form's object name before the selection is read.
    if (!PermiteIncluir(objectName())) {
        Mensagem(NomeOperador + '\r' + QStringLiteral(" Você não tem alçada para processar esta rotina!"), vbInformation,
                 titulo);
        return;
    }
    const SelecaoZoneamento s = selecao();
    // Both lot bounds, and all the run takes besides: a run after a clear
    // without a parity chosen is refused too, not taken as odd lots.
    if (s.loteInicial.isEmpty() || s.loteFinal.isEmpty() || s.exercicio.isEmpty() || s.zona.isEmpty() ||
        s.distrito.trimmed().isEmpty() || s.numeracao == SelecaoZoneamento::Numeracao::Nenhuma) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        if (ui->TxtDistrito->isEnabled()) ui->TxtDistrito->setFocus();
        return;
    }
    // Gravar stays disabled during the run. The callback sizes the bar to at least 1, so a total
    // of 0 still gives a valid range. It also processes pending events except user input, so the
    // bar repaints without clicks reaching the form.
    ui->CmdGrava->setEnabled(false);
    const ResultadoZoneamento r = ZoneiaAutomaticamente(s, [this](int feitas, int total) {
        ui->PrgZoneamento->setRange(0, qMax(total, 1));
        ui->PrgZoneamento->setValue(feitas);
        ui->LblTeste->setText(QStringLiteral("%1 de %2").arg(feitas).arg(total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // A refused run shows its message and clears the screen. Otherwise lot warnings come first,
    // with up to 20 listed; 25 warnings give 20 lines and "... e mais 5 lote(s)".
    if (r.recusado()) {
        Mensagem(r.mensagem, vbInformation, titulo);
        limpa();
        return;
    }
    if (!r.lotesAConferir.isEmpty()) {
        QStringList linhas = r.lotesAConferir.mid(0, AvisosMostrados);
        if (r.lotesAConferir.size() > AvisosMostrados)
            linhas << QStringLiteral("... e mais %1 lote(s)").arg(r.lotesAConferir.size() - AvisosMostrados);
        Mensagem(QStringLiteral("Lotes a conferir:") + '\r' + linhas.join('\r'), vbInformation, titulo);
    }
    // A failure shows the database error and then the closing message. A success shows its own
    // message when it has one, and the closing message otherwise.
    if (!r.sucesso) MostraErroBanco(r.erro.numero, r.erro.descricao);
    if (r.sucesso && !r.mensagem.isEmpty()) Mensagem(r.mensagem, vbInformation, titulo);
    else Mensagem(QStringLiteral("Término da operação..."), vbInformation);
    ui->LblTeste->clear();
    limpa();
}

void FrmTbZoneamentoAuto::limpa() {
    // The check box "Limpar" says whether the screen is cleared at all; the
    // clearing unticks it with the numbering options, so that later runs
    // keep their selection until it is ticked again.
    if (!ui->Check1->isChecked()) return;
    SuspendeFoco guarda;
    // During an edit, LimpaCampos is also given CboCodigo. Afterwards the exercise and zone boxes
    // reopen, undoing the locks set by novo.
    if (modoEdicao() == ModoEdicao::Nenhum) LimpaCampos(this);
    else LimpaCampos(this, QStringLiteral("CboCodigo"));
    defineModoEdicao(ModoEdicao::Nenhum);
    caixaCodigo()->setEnabled(true);
    ui->CboZona->setEnabled(true);
    caixaCodigo()->setFocus();
}

