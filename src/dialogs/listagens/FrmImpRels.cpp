/*
 * Prints one listing of the group named by the caller's request, with a range of dates or codes.
 * Ticking a line (linhaMarcada) reads its catalogue row, clears the range boxes, proposes the last
 * 30 days for date listings and forces a range when the listing's selection is "P". imprime reads
 * the ticked row again and lets PreparaListagem check the range from faixa and build the formula
 * and the title. It reports the first thing missing, with focus on its box; otherwise it opens the
 * report file, applies the preparation and sends it.
 */
#include "FrmImpRels.h"

#include "CatalogoListagens.h"
#include "ui_FrmImpRels.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Dialogo.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Teclado.h"

#include <QDate>
#include <QListWidgetItem>
#include <optional>

FrmImpRels::FrmImpRels(QWidget* parent) : FormListagem(parent), ui(std::make_unique<Ui::FrmImpRels>()) {
    ui->setupUi(this);
    auto* teclado = new FiltroTeclado(this);  // Enter moves on; Escape closes the dialog as usual
    teclado->defineCaixaDigitos(ui->TxtCodigoInicial, 0);
    teclado->defineCaixaDigitos(ui->TxtCodigoFinal, 0);

    connect(ui->Check1, &QCheckBox::toggled, this, &FrmImpRels::habilitaFaixa);
    connect(ui->TxtCodigoInicial, &QLineEdit::textChanged, this, &FrmImpRels::mudouCodigoInicial);
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmImpRels::imprime);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);

    AplicaCores(this);
    InstalaRealce(this);  // the four range boxes
    // Only groups "U" and "A" get a caption here; any other group keeps the one set by the layout.
    const QString grupo = TomaPedido(DialogoListagem).grupo;
    if (grupo == QLatin1String("U")) setWindowTitle(QStringLiteral("Relatórios da Tributação"));
    else if (grupo == QLatin1String("A")) setWindowTitle(QStringLiteral("Relatórios da Arrecadação"));
    configuraLista(ui->LstTabelas, ui->OptDestino_1);
    carregaTitulos(grupo);
}

FrmImpRels::~FrmImpRels() = default;

void FrmImpRels::habilitaFaixa(bool todos) {
    for (QWidget* caixa : {static_cast<QWidget*>(ui->MskDataInicial), static_cast<QWidget*>(ui->MskDataFinal),
                           static_cast<QWidget*>(ui->TxtCodigoInicial), static_cast<QWidget*>(ui->TxtCodigoFinal)})
        caixa->setEnabled(!todos);
}

// The final code follows the initial one, and a range is asked for exactly
// while there is an initial code.
void FrmImpRels::mudouCodigoInicial(const QString& texto) {
    ui->TxtCodigoFinal->setText(texto);
    // Check1 ticked means all records. A non-empty initial code unticks it, and through
    // habilitaFaixa that enables the four range boxes.
    ui->Check1->setChecked(texto.isEmpty());
}

// The range boxes are prepared for the listing of the line just ticked or
// unticked.
void FrmImpRels::linhaMarcada(QListWidgetItem* item) {
    LimpaMascaraData(ui->MskDataInicial);
    LimpaMascaraData(ui->MskDataFinal);
    // Clearing the initial code ticks Check1 through mudouCodigoInicial. The last lines then set
    // Check1 by the listing's own needs, so they must stay after this.
    ui->TxtCodigoInicial->clear();
    ui->TxtCodigoFinal->clear();

    std::optional<ListagemCatalogo> listagem;
    try {
        listagem = LeListagem(item->text());
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
        return;
    }
    if (!listagem) return;
    if (listagem->tipoCampo.trimmed().toUpper() == QLatin1String("D")) {
        const QDate hoje = QDate::currentDate();
        // For a date listing opened on 31/03, the boxes show 01/03 to 31/03.
        AtribuiValor(ui->MskDataInicial, hoje.addDays(-30));
        AtribuiValor(ui->MskDataFinal, hoje);
    }
    const bool exigeFaixa = listagem->selecao.trimmed().toUpper() == QLatin1String("P");
    // With "P", "all records" is turned off and locked, so the range cannot be skipped. Any other
    // selection leaves it on but free to change.
    ui->Check1->setChecked(!exigeFaixa);
    ui->Check1->setEnabled(!exigeFaixa);
}

FaixaListagem FrmImpRels::faixa() const {
    FaixaListagem f;
    f.dataInicial = ValorPrincipal(ui->MskDataInicial);
    f.dataFinal = ValorPrincipal(ui->MskDataFinal);
    f.codigoInicial = ui->TxtCodigoInicial->text();
    f.codigoFinal = ui->TxtCodigoFinal->text();
    f.todos = ui->Check1->isChecked();
    return f;
}

void FrmImpRels::imprime() {
    // Kept in an optional so the hourglass can be released before a message box waits for the
    // clerk. Resetting an empty optional does nothing, so the catch and the end may both reset it.
    std::optional<Ampulheta> ampulheta;
    try {
        const auto listagem = LeListagem(tituloMarcado());
        if (!listagem) {
            Mensagem(QStringLiteral("Não existe nada a imprimir..."), vbInformation, windowTitle());
            return;
        }
        const PreparoListagem preparo = PreparaListagem(*listagem, faixa());
        // The range checks return before the print button is disabled, so these exits leave it
        // enabled and need nothing restored.
        if (preparo.falta == FaltaNaFaixa::Periodo) {
            Mensagem(QStringLiteral("Informe o período a selecionar"), vbInformation, windowTitle());
            ui->MskDataInicial->setFocus();
            return;
        }
        if (preparo.falta == FaltaNaFaixa::DataInicialValida || preparo.falta == FaltaNaFaixa::DataFinalValida) {
            Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
            (preparo.falta == FaltaNaFaixa::DataInicialValida ? ui->MskDataInicial : ui->MskDataFinal)->setFocus();
            return;
        }
        if (preparo.falta == FaltaNaFaixa::PeriodoInvertido) {
            Mensagem(QStringLiteral("A data inicial é maior que a data final."), vbExclamation, windowTitle());
            ui->MskDataInicial->setFocus();
            return;
        }
        if (preparo.falta == FaltaNaFaixa::Codigos) {
            Mensagem(QStringLiteral("Informe o código inicial e final"), vbInformation, windowTitle());
            ui->TxtCodigoInicial->setFocus();
            return;
        }

        ui->CmdPrint->setEnabled(false);
        ampulheta.emplace();
        if (!ArquivoExiste(listagem->arquivo)) {
            // Released before the message box, which waits for the clerk.
            ampulheta.reset();
            Mensagem(QStringLiteral("Erro: Arquivo de impressão não cadastrado: ") + '\r' + listagem->arquivo.trimmed(),
                     vbInformation, windowTitle());
        } else {
            auto relatorio = AbreRelatorio(listagem->arquivo.trimmed());
            AplicaListagem(*relatorio, preparo);
            // envia itself releases the hourglass when the destination is the viewer.
            envia(std::move(relatorio), *ampulheta);
        }
    } catch (const ErroExecucao& e) {
        ampulheta.reset();
        mostraErro(e.numero(), e.descricao());
    }
    // Reached after a send, a missing file or a caught ErroExecucao; in each of these cases the
    // button is enabled again.
    ampulheta.reset();
    ui->CmdPrint->setEnabled(true);
}
