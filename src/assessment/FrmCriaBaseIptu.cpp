/*
 * Copies the IPTU base of a model exercise into a target exercise, raising land values and
 * building values by two adjustment percentages. The constructor fills the model box with the
 * current year and the three before it, with the current year chosen. It fills the target box with
 * the current and the next year, with the next year chosen. Processa reads both years and both
 * percentages, asks for confirmation, runs CriaBaseExercicio under the hourglass and shows the
 * message it returns.
 */
#include "FrmCriaBaseIptu.h"

#include "BaseExercicio.h"
#include "ui_FrmCriaBaseIptu.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Foco.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"

#include <QDate>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// True only when the trimmed text reads as an integer, so an empty or lettered year fails.
bool ehNumero(const QString& t) {
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

FrmCriaBaseIptu::FrmCriaBaseIptu(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmCriaBaseIptu>()) {
    ui->setupUi(this);
    // Completion is switched off on both year boxes before they are filled.
    for (QComboBox* c : {ui->Combo1, ui->Combo2}) c->setCompleter(nullptr);
    const int ano = QDate::currentDate().year();
    for (int i = 0; i < 4; ++i) ui->Combo1->addItem(QString::number(ano - i));
    ui->Combo1->setEditText(QString::number(ano));
    for (int i = 0; i < 2; ++i) ui->Combo2->addItem(QString::number(ano + i));
    ui->Combo2->setEditText(QString::number(ano + 1));
    for (QLineEdit* c : {ui->MskBase_de_Calculo_1, ui->MaskEdBox1}) {
        c->setText(QStringLiteral("0"));
        // Shown as "5,601" once left; an unreadable text stays for the run to refuse.
        Foco::aoSair(c, [c](QWidget*) {
            // The text is replaced only when PercentualDeAjuste reads it, and is then shown with
            // three decimals.
            if (const auto p = PercentualDeAjuste(c->text())) c->setText(p->toBr(3));
        });
    }
    connect(ui->CmdProcessa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { Processa(); }); });
    connect(ui->CmdCancela, &QPushButton::clicked, this, &QWidget::close);
    AplicaCores(this);
    InstalaRealce(this);
}

FrmCriaBaseIptu::~FrmCriaBaseIptu() = default;

void FrmCriaBaseIptu::Processa() {
    const QString modelo = ui->Combo1->currentText().trimmed();
    const QString alvo = ui->Combo2->currentText().trimmed();
    // A non-numeric year ends the run with no message and nothing written.
    if (!ehNumero(modelo) || !ehNumero(alvo)) return;
    PedidoBaseExercicio p;
    p.modelo = modelo;
    p.alvo = alvo;
    p.exercicioAtual = ExercicioAtual;
    p.receitaIptu = ReceitaIptu;
    // MaskEdBox1 feeds percentualConstrucao and MskBase_de_Calculo_1 feeds percentualPlanta. The
    // first box that cannot be read stops the run, with the focus on that box.
    for (QLineEdit* c : {ui->MskBase_de_Calculo_1, ui->MaskEdBox1}) {
        const auto perc = PercentualDeAjuste(c->text());
        if (!perc) {
            Mensagem(S("Percentual de ajuste inválido."), vbInformation, windowTitle());
            c->setFocus();
            return;
        }
        (c == ui->MaskEdBox1 ? p.percentualConstrucao : p.percentualPlanta) = *perc;
    }
    if (Mensagem(S("Confirma a criação dos novos registros"), vbQuestion | vbYesNo, windowTitle()) != vbYes) return;
    ResultadoBaseExercicio r;
    {
        Ampulheta a;
        r = CriaBaseExercicio(p);
    }
    // The critical icon is used when the result reports a failure, and the information icon
    // otherwise.
    Mensagem(r.mensagem, r.falhou() ? vbCritical : vbInformation, windowTitle());
}
