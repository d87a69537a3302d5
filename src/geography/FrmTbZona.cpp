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

#include <QItemSelectionModel>

namespace {

const char* const Limites[] = {"TestadaMQMinima", "CompMQMinima", "AreaMQMinima", "TestadaMQMaxima",
                               "CompMQMaxima",    "AreaMQMaxima", "TestadaTEMinima", "CompTEMinima",
                               "AreaTEMinima",    "TestadaTEMaxima", "CompTEMaxima", "AreaTEMaxima"};

// The limit columns hold four digits before the decimal point.
constexpr int DigitosLimite = 4;

}  // namespace

FrmTbZona::FrmTbZona(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbZona>()) {
    ui->setupUi(this);
    ui->CboZona->setCompleter(nullptr);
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
    for (const char* coluna : Limites)
        d.campos << CampoCadastro::valorMonetario(QString::fromLatin1(coluna), QStringLiteral("Msk") + QLatin1String(coluna));
    d.segundaChave = QStringLiteral("CboZona");
    d.outrasChaves = {QStringLiteral("CboZona")};
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8850;
    d.alturaTwips = 7635;
    configura(d);

    teclado()->defineCaixaTexto(ui->CboZona, 2, [this] { close(); });
    Foco::aoEntrar(ui->CboZona, [this] { ui->DataGZona->setEnabled(true); });
    // Choosing a row of the grid puts its zone in the zone box; a click sends
    // the focus there, so that leaving the box reads that zone.
    connect(ui->DataGZona->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ui->CboZona->setEditText(TextoDaGrade(ui->DataGZona, 1)); });
    connect(ui->DataGZona, &QTableView::clicked, this, [this] {
        if (ui->CboZona->isEnabled()) ui->CboZona->setFocus();
    });
}

FrmTbZona::~FrmTbZona() = default;

void FrmTbZona::AtualizaGridZona() {
    MostraNaGrade(ui->DataGZona,
                  LeConsulta(QStringLiteral("SELECT Exercicio, Zona, Descricao from TbZona where Exercicio = ") +
                             Aspas(codigo().trimmed()) + QStringLiteral(" order by Zona")));
}

void FrmTbZona::carregaListas() {
    // The exercises and zones under which some unit has been zoned; any
    // other is typed.
    PreencheCombo(caixaCodigo(), QStringLiteral("select distinct Exercicio from TbZoneamento order by Exercicio"),
                  QStringLiteral("Exercicio"));
    PreencheCombo(ui->CboZona, QStringLiteral("select distinct Zona from TbZoneamento order by Zona"),
                  QStringLiteral("Zona"));
    AtualizaGridZona();
}

void FrmTbZona::recebeCodigo() {
    FormCadastro::recebeCodigo();
    AtualizaGridZona();
}

void FrmTbZona::deixaCodigo(QWidget* novoFoco) {
    if (codigo().trimmed().isEmpty()) {
        FormCadastro::deixaCodigo(novoFoco);
        return;
    }
    // The exercise is only completed here: the zone is read when its box is left.
    CompletaCodigo(caixaCodigo(), 4);
    AtualizaGridZona();
}

void FrmTbZona::deixaSegundaChave(QWidget* novoFoco) {
    if (novoFoco == ui->DataGZona) return;
    if (ui->CboZona->currentText().trimmed().isEmpty()) {
        // Leaving an empty zone ends the work with the form, but never drops
        // a zone being typed or altered.
        if (modoEdicao().isEmpty()) close();
        return;
    }
    CompletaCodigo(ui->CboZona, 2);
    carregaRegistro();
}

void FrmTbZona::aposCarregar(bool achou) {
    if (!achou) return;
    // A zone that exists is altered or deleted, not created again.
    ui->CmdNovo->setEnabled(false);
    ui->DataGZona->setEnabled(false);
}

bool FrmTbZona::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    if (modoEdicao() == QLatin1String("E")) return true;
    for (const char* coluna : Limites) {
        QLineEdit* caixa = findChild<QLineEdit*>(QStringLiteral("Msk") + QLatin1String(coluna));
        if (ValorCabe(caixa->text(), DigitosLimite)) continue;
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        caixa->setFocus();
        return false;
    }
    return true;
}

void FrmTbZona::novo() {
    // A zone is created under the exercise and zone in the key boxes.
    for (QComboBox* chave : {caixaCodigo(), ui->CboZona}) {
        if (!chave->currentText().trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        chave->setEnabled(true);
        chave->setFocus();
        return;
    }
    FormCadastro::novo();
}

void FrmTbZona::altera() {
    FormCadastro::altera();
    ui->DataGZona->setEnabled(false);
}

void FrmTbZona::limpa() {
    if (modoEdicao().isEmpty()) {
        FormCadastro::limpa();
        return;
    }
    SuspendeFoco guarda;
    LimpaCampos(this, QStringLiteral("CboCodigo"));
    focaPrimeiroCampo();
}

// The search button starts nothing on this form.
void FrmTbZona::consulta() {}
