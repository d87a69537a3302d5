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

bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

long long numero(const QString& texto) { return texto.trimmed().toLongLong(); }

}  // namespace

FrmTbZoneamentoAuto::FrmTbZoneamentoAuto(QWidget* parent)
    : FormZoneamento(parent), ui(std::make_unique<Ui::FrmTbZoneamentoAuto>()) {
    ui->setupUi(this);
    for (QComboBox* c : {ui->CboLoteInicial, ui->CboLoteFinal, ui->CboUndInicial, ui->CboUndFinal})
        c->setCompleter(nullptr);
    for (QComboBox* c : {ui->CboDistrito, ui->CboSetor, ui->CboSetorF, ui->CboQuadra, ui->CboQuadraF, ui->CboLogradouro,
                         ui->CboLogradouroF}) {
        c->setCompleter(nullptr);
        InstalaAutoCompletar(c);
    }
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

    FiltroTeclado* t = teclado();
    t->defineCaixaDigitos(ui->TxtDistrito, 2);
    for (QLineEdit* c : {ui->TxtSetor, ui->TxtSetorF, ui->TxtQuadra, ui->TxtQuadraF}) t->defineCaixaDigitos(c, 3);
    for (QLineEdit* c : {ui->TxtLogradouro, ui->TxtLogradouroF}) t->defineCaixaDigitos(c, 4);
    t->defineCaixaDigitos(ui->CboLoteInicial, 5);

    auto aoSair = [this](QWidget* c, std::function<void(QWidget*)> passo) {
        Foco::aoSair(c, [this, passo](QWidget* novo) { protegido([&] { passo(novo); }); });
    };
    aoSair(ui->TxtDistrito, [this](QWidget* n) { saiDistrito(n); });
    aoSair(ui->CboDistrito, [this](QWidget* n) { saiNomeDistrito(n); });
    aoSair(ui->TxtSetor, [this](QWidget*) { saiSetor(true); });
    aoSair(ui->TxtSetorF, [this](QWidget*) { saiSetor(false); });
    aoSair(ui->CboSetor, [this](QWidget* n) { saiNomeSetor(true, n); });
    aoSair(ui->CboSetorF, [this](QWidget* n) { saiNomeSetor(false, n); });
    aoSair(ui->TxtQuadra, [this](QWidget*) { saiQuadra(true); });
    aoSair(ui->TxtQuadraF, [this](QWidget*) { saiQuadra(false); });
    aoSair(ui->CboQuadra, [this](QWidget* n) { saiNomeQuadra(true, n); });
    aoSair(ui->CboQuadraF, [this](QWidget* n) { saiNomeQuadra(false, n); });
    // An empty initial street stays empty (from the first street on): a
    // code there would be copied into the final street.
    aoSair(ui->TxtLogradouro, [this](QWidget*) { CompletaCodigo(ui->TxtLogradouro, 4); });
    aoSair(ui->TxtLogradouroF, [this](QWidget*) {
        if (ui->TxtLogradouroF->text().isEmpty()) ui->TxtLogradouroF->setText(QStringLiteral("9999"));
        CompletaCodigo(ui->TxtLogradouroF, 4);
    });
    aoSair(ui->CboLogradouro, [this](QWidget* n) { saiNomeLogradouro(true, n); });
    aoSair(ui->CboLogradouroF, [this](QWidget* n) { saiNomeLogradouro(false, n); });
    aoSair(ui->CboLoteInicial, [this](QWidget*) { saiLimite(ui->CboLoteInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboLoteFinal, [this](QWidget*) { saiLimite(ui->CboLoteFinal, QStringLiteral("999"), ui->CboLoteInicial); });
    aoSair(ui->CboUndInicial, [this](QWidget*) { saiLimite(ui->CboUndInicial, QStringLiteral("1"), nullptr); });
    aoSair(ui->CboUndFinal, [this](QWidget*) {
        if (saiLimite(ui->CboUndFinal, QStringLiteral("999"), ui->CboUndInicial)) ui->CmdGrava->setEnabled(true);
    });

    // The final district is the initial one; the final street starts as the initial one.
    connect(ui->TxtDistrito, &QLineEdit::textChanged, ui->TxtDistritoF, &QLineEdit::setText);
    connect(ui->CboDistrito, &QComboBox::editTextChanged, ui->CboDistritoF, &QComboBox::setEditText);
    connect(ui->TxtLogradouro, &QLineEdit::textChanged, ui->TxtLogradouroF, &QLineEdit::setText);
    // The run waits for the selection to be gone through down to the last unit.
    Foco::aoEntrar(ui->TxtDistrito, [this] { ui->CmdGrava->setEnabled(false); });
    connect(ui->CboUndFinal, &QComboBox::editTextChanged, this, [this] { ui->CmdGrava->setEnabled(true); });
}

FrmTbZoneamentoAuto::~FrmTbZoneamentoAuto() = default;

void FrmTbZoneamentoAuto::carregaListas() {
    PreencheCombo(ui->CboDistrito, QStringLiteral("select Descricao from TbDistrito order by Descricao"),
                  QStringLiteral("Descricao"), true);
}

void FrmTbZoneamentoAuto::zonaAceita() {
    ui->CmdNovo->setEnabled(true);
    ui->CmdNovo->setFocus();
}

// Entering the exercise box changes no button: the run is prepared top to bottom.
void FrmTbZoneamentoAuto::recebeCodigo() {}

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

void FrmTbZoneamentoAuto::codigoInexistente(QComboBox* nome) {
    Mensagem(QStringLiteral("Código não cadastrado!"));
    nome->clearEditText();
}

bool FrmTbZoneamentoAuto::finalAbaixoDoInicial(QLineEdit* inicial, QLineEdit* final) {
    if (numero(final->text()) >= numero(inicial->text())) return false;
    Mensagem(QStringLiteral("O código deve ser maior ou igual ao inicial"), vbInformation, windowTitle());
    final->setFocus();
    return true;
}

void FrmTbZoneamentoAuto::saiSetor(bool inicial) {
    QLineEdit* codigoSetor = inicial ? ui->TxtSetor : ui->TxtSetorF;
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    if (codigoSetor->text().trimmed().isEmpty()) {
        codigoSetor->setText(inicial ? QStringLiteral("000") : QStringLiteral("999"));
        return;
    }
    CompletaCodigo(codigoSetor, 3);
    const QString setor = codigoSetor->text();
    const Recordset rs =
        LeConsulta(QStringLiteral("select Distrito, NomeOficial from TbBairro where CodBairro = ") + Aspas(setor));
    if (rs.vazio()) {
        codigoInexistente(nome);
        return;
    }
    if (rs.texto(QStringLiteral("Distrito")) != ui->TxtDistrito->text()) {
        Mensagem(QStringLiteral("Este bairro não pertence ao distrito ") + ui->TxtDistrito->text(), vbInformation,
                 windowTitle());
        nome->clearEditText();
        codigoSetor->setFocus();
        return;
    }
    nome->setEditText(rs.texto(QStringLiteral("NomeOficial")).trimmed());
    if (inicial) {
        for (QComboBox* c : {ui->CboQuadra, ui->CboQuadraF})
            CarregaCombo(QStringLiteral("TbQuadraInterna"), c, QStringLiteral("Descricao"), QStringLiteral("Setor"), setor);
        return;
    }
    if (finalAbaixoDoInicial(ui->TxtSetor, ui->TxtSetorF)) return;
    ChecaSetor();
}

void FrmTbZoneamentoAuto::saiNomeSetor(bool inicial, QWidget* novoFoco) {
    QComboBox* nome = inicial ? ui->CboSetor : ui->CboSetorF;
    if (nome->currentText().trimmed().isEmpty() || ehBotao(novoFoco)) return;
    const Recordset rs = LeConsulta(QStringLiteral("select CodBairro from TbBairro where NomeOficial = ") +
                                    Aspas(nome->currentText()) + QStringLiteral(" and Distrito = ") +
                                    Aspas(ui->TxtDistrito->text()) + QStringLiteral(" order by CodBairro limit 1"));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Não cadastrado!"));
        nome->clearEditText();
        return;
    }
    (inicial ? ui->TxtSetor : ui->TxtSetorF)->setText(rs.texto(QStringLiteral("CodBairro")));
    saiSetor(inicial);
}

void FrmTbZoneamentoAuto::saiQuadra(bool inicial) {
    QLineEdit* codigoQuadra = inicial ? ui->TxtQuadra : ui->TxtQuadraF;
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    const QString setor = (inicial ? ui->TxtSetor : ui->TxtSetorF)->text();
    if (codigoQuadra->text().trimmed().isEmpty()) {
        codigoQuadra->setText(inicial ? QStringLiteral("000") : QStringLiteral("999"));
        return;
    }
    CompletaCodigo(codigoQuadra, 3);
    const QString quadra = codigoQuadra->text();
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao from TbQuadraInterna where QuadraInterna = ") +
                                    Aspas(quadra) + QStringLiteral(" and Setor = ") + Aspas(setor));
    if (rs.vazio()) {
        const Recordset outro = LeConsulta(QStringLiteral("select Setor from TbQuadraInterna where QuadraInterna = ") +
                                           Aspas(quadra) + QStringLiteral(" limit 1"));
        if (outro.vazio()) {
            codigoInexistente(nome);
            return;
        }
        Mensagem(QStringLiteral("Esta Quadra Interna não pertence ao bairro ") + setor, vbInformation, windowTitle());
        nome->clearEditText();
        codigoQuadra->setFocus();
        return;
    }
    nome->setEditText(rs.texto(QStringLiteral("Descricao")).trimmed());
    if (inicial) {
        for (QComboBox* c : {ui->CboLogradouro, ui->CboLogradouroF})
            CarregaCombo(QStringLiteral("TbLogradouro"), c, QStringLiteral("Descricao"), QStringLiteral("CodBairro"),
                         ui->TxtSetor->text());
        return;
    }
    if (finalAbaixoDoInicial(ui->TxtQuadra, ui->TxtQuadraF)) return;
    ChecaQuadra();
}

void FrmTbZoneamentoAuto::saiNomeQuadra(bool inicial, QWidget* novoFoco) {
    QComboBox* nome = inicial ? ui->CboQuadra : ui->CboQuadraF;
    if (nome->currentText().trimmed().isEmpty() || ehBotao(novoFoco)) return;
    const Recordset rs = LeConsulta(QStringLiteral("select QuadraInterna from TbQuadraInterna where Descricao = ") +
                                    Aspas(nome->currentText()) + QStringLiteral(" and Setor = ") +
                                    Aspas((inicial ? ui->TxtSetor : ui->TxtSetorF)->text()) +
                                    QStringLiteral(" order by QuadraInterna limit 1"));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Não cadastrado!"));
        nome->clearEditText();
        return;
    }
    (inicial ? ui->TxtQuadra : ui->TxtQuadraF)->setText(rs.texto(QStringLiteral("QuadraInterna")));
    saiQuadra(inicial);
}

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
    if (rs.texto(QStringLiteral("CodBairro")) != setor->text()) {
        Mensagem(QStringLiteral("Este Logradouro não pertence ao bairro ") +
                 (inicial ? ui->CboSetor : ui->CboSetorF)->currentText());
        ui->TxtQuadra->setFocus();
    }
}

bool FrmTbZoneamentoAuto::saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial) {
    if (caixa->currentText().trimmed().isEmpty()) caixa->setEditText(vazio);
    caixa->setEditText(FormataNumero(caixa->currentText().trimmed(), QStringLiteral("000")));
    if (!inicial || numero(caixa->currentText()) >= numero(inicial->currentText())) return true;
    Mensagem(QStringLiteral("O número deve ser maior ou igual ao inicial..."), vbInformation, windowTitle());
    caixa->setFocus();
    return false;
}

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

void FrmTbZoneamentoAuto::ChecaSetor() {
    const bool varios = ui->CboSetor->currentText() != ui->CboSetorF->currentText();
    fixaFaixa(ui->TxtQuadra, ui->CboQuadra, ui->TxtQuadraF, ui->CboQuadraF, QStringLiteral("001"),
              QStringLiteral("Da Primeira"), QStringLiteral("999"), QStringLiteral("Até a Última"), varios);
    fixaFaixa(ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF, QStringLiteral("0001"),
              QStringLiteral("Do Primeiro"), QStringLiteral("9999"), QStringLiteral("Até o Último"), varios);
    if (varios) ui->CboLoteInicial->setFocus();
}

void FrmTbZoneamentoAuto::ChecaQuadra() {
    const bool varias = ui->CboQuadra->currentText() != ui->CboQuadraF->currentText();
    fixaFaixa(ui->TxtLogradouro, ui->CboLogradouro, ui->TxtLogradouroF, ui->CboLogradouroF, QStringLiteral("0001"),
              QStringLiteral("Do Primeiro"), QStringLiteral("9999"), QStringLiteral("Até o Último"), varias);
    if (varias) ui->CboLoteInicial->setFocus();
}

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
    s.numeracao = ui->OptTipoNumeracao_1->isChecked()   ? SelecaoZoneamento::Numeracao::Pares
                  : ui->OptTipoNumeracao_2->isChecked() ? SelecaoZoneamento::Numeracao::Impares
                                                        : SelecaoZoneamento::Numeracao::Todos;
    s.unidadeInicial = ui->CboUndInicial->currentText();
    s.unidadeFinal = ui->CboUndFinal->currentText();
    return s;
}

void FrmTbZoneamentoAuto::novo() {
    SuspendeFoco guarda;
    defineModoEdicao(QStringLiteral("I"));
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
    if (!PermiteIncluir(objectName())) {
        Mensagem(NomeOperador + '\r' + QStringLiteral(" Você não tem alçada para processar esta rotina!"), vbInformation,
                 titulo);
        return;
    }
    const SelecaoZoneamento s = selecao();
    // Both lot bounds, and all the run takes besides: a run after a clear
    // without a parity chosen is refused too.
    if (s.loteInicial.isEmpty() || s.loteFinal.isEmpty() || s.exercicio.isEmpty() || s.zona.isEmpty() ||
        s.distrito.trimmed().isEmpty() || OpcaoEscolhida(this, QStringLiteral("OptTipoNumeracao")) < 0) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        if (ui->TxtDistrito->isEnabled()) ui->TxtDistrito->setFocus();
        return;
    }
    ui->CmdGrava->setEnabled(false);
    const ResultadoZoneamento r = ZoneiaAutomaticamente(s, [this](int feitas, int total) {
        ui->PrgZoneamento->setRange(0, qMax(total, 1));
        ui->PrgZoneamento->setValue(feitas);
        ui->LblTeste->setText(QStringLiteral("%1 de %2").arg(feitas).arg(total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!r.avisos.isEmpty()) {
        QStringList linhas = r.avisos.mid(0, AvisosMostrados);
        if (r.avisos.size() > AvisosMostrados)
            linhas << QStringLiteral("... e mais %1 lote(s)").arg(r.avisos.size() - AvisosMostrados);
        Mensagem(QStringLiteral("Lotes a conferir:") + '\r' + linhas.join('\r'), vbInformation, titulo);
    }
    if (!r.concluido) MostraErroBanco(r.erro.numero, r.erro.descricao);
    Mensagem(QStringLiteral("Término da operação..."), vbInformation, titulo);
    limpa();
}

void FrmTbZoneamentoAuto::limpa() {
    // The check box "Limpar" says whether the screen is cleared at all.
    if (!ui->Check1->isChecked()) return;
    SuspendeFoco guarda;
    if (modoEdicao().isEmpty()) LimpaCampos(this, QStringLiteral("Check1"));
    else LimpaCampos(this, QStringLiteral("CboCodigo"), QStringLiteral("Check1"));
    defineModoEdicao(QString());
    caixaCodigo()->setEnabled(true);
    ui->CboZona->setEnabled(true);
    caixaCodigo()->setFocus();
}

