/*
 * Sets up a register form over TbPlanta, keyed by the exercise in the code box and the zone in
 * CboZona. The fifteen numeric columns in Valores are bound through caixaDe to their Msk boxes.
 * Leaving the zone box looks the zone up and loads the row. Leaving the month box completes the
 * month, and leaving the year box completes the year and shows the UFM value for that year and
 * month. After a row is found, Novo is disabled and the UFM is shown. The UsaParametroBci setting
 * decides whether the building price box is visible at all.
 */
#include "FrmTbPlanta.h"

#include "Geografia.h"
#include "ui_FrmTbPlanta.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QDate>

namespace {

// The numeric columns in the order the row is written, each with its box.
const char* const Valores[] = {"ValorM2Terreno",          "ValorM2Edificacao",       "ValorM2GalpaoComum",
                               "ValorM2GalpaoIndustrial", "ValorM2Gleba",            "AliquotaITUResidencial",
                               "AliquotaIPUResidencial",  "AliquotaITUComercial",    "AliquotaIPUComercial",
                               "CoeficienteEdificacao",   "ValorM2EdfPadrao01",      "ValorM2EdfPadrao02",
                               "ValorM2EdfPadrao03",      "ValorM2EdfPadrao04",      "ValorM2EdfPadrao05"};

// Example: "ValorM2EdfPadrao03" gives "MskValorM2EdfP03", while "ValorM2Terreno" has nothing to
// replace and gives "MskValorM2Terreno".
QString caixaDe(const QString& coluna) {
    // The standard prices' boxes carry a shorter name.
    QString nome = coluna;
    nome.replace(QLatin1String("EdfPadrao"), QLatin1String("EdfP"));
    return QStringLiteral("Msk") + nome;
}

// A button is recognised by the first three letters of its object name, in any case; a null widget
// gives false.
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

}  // namespace

FrmTbPlanta::FrmTbPlanta(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbPlanta>()) {
    ui->setupUi(this);
    // Fills the months "01" to "12" and leaves none selected.
    for (int m = 1; m <= 12; ++m) ui->CboMes->addItem(QString::number(m).rightJustified(2, '0'));
    ui->CboMes->setCurrentIndex(-1);
    for (QComboBox* c : {ui->CboZona, ui->CboMes, ui->CboAno}) c->setCompleter(nullptr);

    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbPlanta");
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("CboMes");
    // The base check requires only the year; the exercise and the zone are checked in validaDados.
    d.obrigatorios = {QStringLiteral("CboAno")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Zona"), QStringLiteral("CboZona")).comoChave(),
                CampoCadastro::texto(QStringLiteral("AnoUFM"), QStringLiteral("CboAno")),
                CampoCadastro::texto(QStringLiteral("MesUFM"), QStringLiteral("CboMes"))};
    for (const char* c : Valores) {
        const QString coluna = QString::fromLatin1(c);
        d.campos << CampoCadastro::valorMonetario(coluna, caixaDe(coluna));
        InstalaFormatoValor(findChild<QLineEdit*>(caixaDe(coluna)));
    }
    d.segundaChave = QStringLiteral("CboZona");
    d.outrasChaves = {QStringLiteral("CboZona")};
    // A letter typed into the exercise box is dropped: no search opens.
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8790;
    d.alturaTwips = 5415;
    configura(d);

    teclado()->defineCaixaTexto(ui->CboZona, 2, [this] { close(); });
    Foco::aoSair(ui->CboMes, [this](QWidget*) { protegido([this] { saiMes(); }); });
    Foco::aoSair(ui->CboAno, [this](QWidget* n) { protegido([&] { saiAno(n); }); });

    // Priced by survey points, the building has no price of its own here.
    const bool porPontos = UsaParametroBci == QLatin1String("1");
    QPalette p = ui->LabelEdificacao->palette();
    p.setColor(QPalette::WindowText, porPontos ? Qt::red : Qt::black);
    ui->LabelEdificacao->setPalette(p);
    ui->Label12->setVisible(porPontos);
    ui->MskValorM2Edificacao->setVisible(!porPontos);
}

FrmTbPlanta::~FrmTbPlanta() = default;

// The base lists are not loaded here. Both combos are filled from the same rows, so an exercise
// with three zones appears three times in the code box, once beside each zone.
void FrmTbPlanta::carregaListas() {
    // Each row lists its exercise and its zone.
    const Recordset rs = LeConsulta(QStringLiteral("select distinct Exercicio, Zona from TbPlanta"));
    caixaCodigo()->clear();
    ui->CboZona->clear();
    for (int i = 0; i < rs.recordCount(); ++i) {
        caixaCodigo()->addItem(rs.texto(i, QStringLiteral("Exercicio")));
        ui->CboZona->addItem(rs.texto(i, QStringLiteral("Zona")));
    }
    PreencheCombo(ui->CboAno, QStringLiteral("select distinct Exercicio from TbUFM"), QStringLiteral("Exercicio"), true);
    // Neither key box starts with a selection; CboAno keeps whatever PreencheCombo left.
    for (QComboBox* c : {caixaCodigo(), ui->CboZona}) c->setCurrentIndex(-1);
}

void FrmTbPlanta::deixaSegundaChave(QWidget* novoFoco) {
    QComboBox* zona = ui->CboZona;
    // An empty zone closes the form only when nothing is being edited, the focus is not going back
    // to the code box and it is not going to a button.
    if (zona->currentText().trimmed().isEmpty()) {
        // An empty zone ends the work with the form; going back to the
        // exercise, or a row being typed, does not.
        if (modoEdicao() == ModoEdicao::Nenhum && novoFoco != caixaCodigo() && !ehBotao(novoFoco)) close();
        return;
    }
    CompletaCodigo(zona, 2);
    // The zone row for the exercise on screen sorts first; otherwise the highest exercise wins. So
    // a zone registered only for one earlier and one later exercise shows the later one's
    // description.
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao from TbZona where Zona = ") +
                                    Aspas(zona->currentText().trimmed()) + QStringLiteral(" order by Exercicio = ") +
                                    Aspas(codigo().trimmed()) + QStringLiteral(" desc, Exercicio desc limit 1"));
    // An unknown zone clears the description, keeps the focus on the zone box and loads nothing.
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Zona não cadastrada"), vbInformation, windowTitle());
        ui->LblZona->clear();
        zona->setFocus();
        return;
    }
    ui->LblZona->setText(rs.texto(QStringLiteral("Descricao")).trimmed());
    carregaRegistro();
}

void FrmTbPlanta::aposCarregar(bool achou) {
    if (!achou) return;
    // The row for this exercise and zone already exists, so Novo is switched off.
    ui->CmdNovo->setEnabled(false);
    mostraUfm();
}

void FrmTbPlanta::saiMes() {
    // An empty month defaults to "01" before it is completed to two characters.
    if (ui->CboMes->currentText().trimmed().isEmpty()) ui->CboMes->setEditText(QStringLiteral("01"));
    CompletaCodigo(ui->CboMes, 2);
}

void FrmTbPlanta::saiAno(QWidget* novoFoco) {
    // Moving from the year to the month skips the UFM lookup, so the month can be set first.
    if (novoFoco == ui->CboMes) return;
    if (ui->CboAno->currentText().trimmed().isEmpty())
        ui->CboAno->setEditText(QString::number(QDate::currentDate().year()));
    CompletaCodigo(ui->CboAno, 4);
    mostraUfm();
}

void FrmTbPlanta::mostraUfm() {
    // Without a month, no lookup runs: the message is shown and the focus returns to the month if
    // it can take it.
    if (ui->CboMes->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o mês de referência"), vbInformation);
        if (ui->CboMes->isEnabled()) ui->CboMes->setFocus();
        return;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") +
                                    Aspas(ui->CboAno->currentText().trimmed()) + QStringLiteral(" and Mes = ") +
                                    Aspas(ui->CboMes->currentText().trimmed()));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("UFM inválida!"), vbInformation);
        if (ui->CboMes->isEnabled()) ui->CboMes->setFocus();
        return;
    }
    // LblUFM is changed only on success; a failed lookup above leaves it as it was.
    ui->LblUFM->setText(FormataValor(rs.decimal(QStringLiteral("Valor"))));
}

bool FrmTbPlanta::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // A row is found by its exercise and zone: neither may be missing, and
    // the zone must be one of the register.
    if (codigo().trimmed().size() != 4 || ui->CboZona->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        return false;
    }
    // Here any exercise's row for the zone passes, just as in the lookup made on leaving the zone
    // box.
    if (LeConsulta(QStringLiteral("select Zona from TbZona where Zona = ") + Aspas(ui->CboZona->currentText().trimmed()) +
                   QStringLiteral(" limit 1"))
            .vazio()) {
        Mensagem(QStringLiteral("Zona não cadastrada"), vbInformation, windowTitle());
        return false;
    }
    return true;
}

void FrmTbPlanta::novo() {
    // The code box is checked before the zone. The first empty key is enabled and focused, and no
    // new row starts.
    for (QComboBox* chave : {caixaCodigo(), ui->CboZona}) {
        if (!chave->currentText().trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        chave->setEnabled(true);
        chave->setFocus();
        return;
    }
    // The zone's description is put back after the base novo, so the looked-up name stays on
    // screen.
    const QString zona = ui->LblZona->text();
    FormCadastro::novo();
    ui->LblZona->setText(zona);
}

void FrmTbPlanta::altera() {
    FormCadastro::altera();
    // The zone is part of the key, so it cannot be changed while a row is being altered.
    ui->CboZona->setEnabled(false);
}
