/*
 * Drives the overdue-credits form. The constructor fills the revenue list and the year range.
 * processa then checks the choices, builds a PedidoVencidos and runs BuscaParVencidos under the
 * listing lock while a progress bar runs, then prints one of two reports on the result.
 * PopulaListaRec reloads the revenues whenever the instalment check box flips. report_ keeps the
 * last report opened, so Report() can hand it to the viewer. Menus are switched off while the form
 * lives and back on when it emits descarregado.
 */
#include "FrmParcVencidos.h"

#include "ParcVencidos.h"
#include "ui_FrmParcVencidos.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QApplication>
#include <QDate>

#include <cmath>

FrmParcVencidos::FrmParcVencidos(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmParcVencidos>()) {
    ui->setupUi(this);
    new FiltroTeclado(this);
    ui->ProgressBar1->setVisible(false);
    ui->LstReceitas->setSelectionMode(QAbstractItemView::MultiSelection);
    // Choosing a start year copies it into the end year, so the range never starts out reversed; a
    // later end year has to be picked after the start year.
    connect(ui->CboRef1, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { ui->CboRef2->setCurrentText(t); });
    // Check2 selects or deselects every revenue in the list at once.
    connect(ui->Check2, &QCheckBox::toggled, this, [this](bool marcado) {
        for (int i = 0; i < ui->LstReceitas->count(); ++i) ui->LstReceitas->item(i)->setSelected(marcado);
    });
    // The list shows the revenues whose Parcelamento column is "1" while ChkParc is on and "0"
    // while it is off.
    connect(ui->ChkParc, &QCheckBox::toggled, this, [this](bool marcado) {
        try {
            PopulaListaRec(marcado ? QStringLiteral("1") : QStringLiteral("0"));
        } catch (const ErroExecucao& e) {
            mostraErro(e.numero(), e.descricao());
        }
    });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, &FrmParcVencidos::processa);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &Formulario::descarregado, this, [] { HabilitaMenus(true); });

    AplicaCores(this);
    try {
        PopulaListaRec(QStringLiteral("0"));
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
    const int ano = QDate::currentDate().year();
    // Both combos get one entry per year from 1992 up to the current year; both start on the year
    // before the current one.
    for (int a = 1992; a <= ano; ++a) {
        ui->CboRef1->addItem(QString::number(a).rightJustified(4, '0'));
        ui->CboRef2->addItem(QString::number(a).rightJustified(4, '0'));
    }
    ui->CboRef1->setCurrentText(QString::number(ano - 1).rightJustified(4, '0'));
    ui->CboRef2->setCurrentText(ui->CboRef1->currentText());
    HabilitaMenus(false);
}

FrmParcVencidos::~FrmParcVencidos() = default;

void FrmParcVencidos::mostraErro(int numero, const QString& descricao) {
    Mensagem(QStringLiteral("Erro: ") + QString::number(numero) + '\r' + descricao, vbCritical, windowTitle());
}

void FrmParcVencidos::PopulaListaRec(const QString& parcelamento) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Receita, Descricao, Sigla from TbReceitas where Parcelamento = ") + Aspas(parcelamento) +
        QStringLiteral(" order by Descricao"));
    // An empty result returns before the clear, so the list keeps what it already showed.
    if (rs.vazio()) return;
    ui->LstReceitas->clear();
    for (int i = 0; i < rs.recordCount(); ++i)
        ui->LstReceitas->addItem(rs.texto(i, QStringLiteral("Receita")) + QStringLiteral(" - ") +
                                 rs.texto(i, QStringLiteral("Sigla")) + QStringLiteral(" - ") +
                                 rs.texto(i, QStringLiteral("Descricao")));
}

QStringList FrmParcVencidos::receitasMarcadas() const {
    QStringList r;
    for (int i = 0; i < ui->LstReceitas->count(); ++i)
        if (ui->LstReceitas->item(i)->isSelected()) r << ui->LstReceitas->item(i)->text();
    return r;
}

void FrmParcVencidos::processa() {
    bool ok1 = false, ok2 = false;
    // The years are read as numbers; text that doesn't parse, or an end year below the start year,
    // refuses the run.
    const double ref1 = ui->CboRef1->currentText().trimmed().toDouble(&ok1);
    const double ref2 = ui->CboRef2->currentText().trimmed().toDouble(&ok2);
    if (!ok1 || !ok2 || ref2 < ref1) {
        Mensagem(QStringLiteral("Informe um intervalo válido"), vbInformation, windowTitle());
        ui->CboRef1->setFocus();
        return;
    }
    if (receitasMarcadas().isEmpty()) {
        Mensagem(TextoSemReceitaVencidos(), vbInformation, windowTitle());
        ui->LstReceitas->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->CmdProcessa->setEnabled(false);
    // A blank days field is filled with 60 and shown that way; a value that still doesn't parse is
    // sent as 0 days.
    if (ui->MskDias->text().trimmed().isEmpty()) ui->MskDias->setText(QStringLiteral("60"));
    bool okDias = false;
    const double dias = ui->MskDias->text().trimmed().toDouble(&okDias);

    PedidoVencidos p;
    // lround turns the parsed years and days back into whole numbers for the request.
    p.anoInicial = int(std::lround(ref1));
    p.anoFinal = int(std::lround(ref2));
    p.dias = okDias ? int(std::lround(dias)) : 0;
    p.receitas = receitasMarcadas();
    p.somenteQuemPagou = ui->chkDenuncia->isChecked();
    p.hoje = QDate::currentDate();

    // The lock lasts for the rebuild and the print that reads the table.
    const auto trava = TravaListagemVencidos();
    ui->ProgressBar1->setVisible(true);
    // The callback resets the bar's range on every call, because the total is only known inside
    // the rebuild.
    const ResultadoVencidos r = BuscaParVencidos(p, *trava, [this](int feitos, int total) {
        ui->ProgressBar1->setRange(0, total);
        ui->ProgressBar1->setValue(feitos);
    });
    ui->ProgressBar1->setVisible(false);
    // The cursor is restored before any message box, whichever branch follows.
    QApplication::restoreOverrideCursor();
    // A refusal carries its own text, such as the listing being held by another workstation.
    if (r.recusado()) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
    } else if (r.falhou()) {
        mostraErro(r.erro.numero, r.erro.descricao);
    } else if (r.linhas == 0) {
        // An empty listing is not printed.
        Mensagem(r.mensagem, vbInformation, windowTitle());
    } else {
        Mensagem(QStringLiteral("Término do processamento"), vbInformation, windowTitle());
        try {
            // cobranca_parc.rpt keeps only rows that have a DAM valid for payment with nothing
            // paid; parcvencidos.rpt gets the standard header and a title with the days exactly as
            // typed in MskDias.
            if (ui->chkCobrana->isChecked()) {
                report_ = AbreRelatorio(QStringLiteral("cobranca_parc.rpt"));
                report_->defineSelecao(QStringLiteral("{tbparvencidos.dam} <> '' AND {TBPARCELASDAM.VALIDOPARAPAGTO}='S' "
                                                      "AND {TBPARCELASDAM.VALOR_PAGO}=0"));
            } else {
                report_ = AbreRelatorio(QStringLiteral("parcvencidos.rpt"));
                DefineCabecalhoPadrao(*report_);
                report_->defineTextoFormula(3, QStringLiteral("Relação de Créditos Tributários Vencidos há mais de ") +
                                                   ui->MskDias->text() + QStringLiteral(" dias"));
            }
            // From the viewer, "&Imprimir" sends this report straight to the printer.
            const DestinoRelatorio destino = DestinoEscolhido(ui->OptDestino_1);
            // Video opens the viewer on report_; any other destination sends the report directly.
            if (destino == DestinoRelatorio::Video) MostraNoVisualizador(ChamadaVisualizador{report_.get(), true});
            else EnviaRelatorio(*report_, destino);
        } catch (const ErroExecucao& e) {
            mostraErro(e.numero(), e.descricao());
        }
    }
    // Re-enabled on every outcome, refusals and report errors included.
    ui->CmdProcessa->setEnabled(true);
}
