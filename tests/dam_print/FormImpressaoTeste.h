#pragma once
// What the tests of the print dialog and the booklet form share: the forms
// registered by name, the dialog opened as its callers open it, its grid and
// controls driven as a clerk does, and the PDF file the print writes.

#include "ImpressaoTeste.h"
#include "TesteImpressaoPdf.h"

#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "core/Impressora.h"
#include "dam_print/DamPrint.h"
#include "dam_print/FrmImpDam.h"
#include "dialogs/Dialogs.h"
#include "dialogs/pesquisas/ChamadorFalso.h"
#include "reports/Impressao.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace ImpressaoTeste {

class FormImpressaoTeste : public TesteImpressaoPdf {
protected:
    void SetUp() override {
        Prepara();
        respondePdf(QStringLiteral("dam.pdf"));
    }

    // The dialog, loaded and shown as its caller's modal showing would,
    // without waiting for it.
    FrmImpDam* abreDialogo() {
        dialogo = AbreDialogo<FrmImpDam>(QStringLiteral("FrmImpDam"));
        return dialogo;
    }
    // The dialog called from the individual DAM form, handed the DAM number
    // and the observation.
    FrmImpDam* abrePara(const QString& dam, const QString& observacao = QString()) {
        ChamadaImpressaoDam chamada;
        chamada.dam = dam;
        chamada.observacao = observacao;
        Entrega::deixaPedido(DialogoImpressaoDam, chamada);
        return abreDialogo();
    }

    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(dialogo, nome); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    QTableView* grade() const { return ctl<QTableView>("MsFlexDataPg"); }
    ModeloDatasPagamento* modelo() const { return dialogo->grade()->modelo(); }
    QLineEdit* editor() const { return ctl<QLineEdit>("Text1"); }
    QStringList itens() const {
        QStringList r;
        auto* c = ctl<QComboBox>("CboParcelas");
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    void escolhe(const QString& escolha) { ctl<QComboBox>("CboParcelas")->setEditText(escolha); }
    void destino(int indice) { ctl<QRadioButton>(qPrintable(QStringLiteral("OptDestino_%1").arg(indice)))->setChecked(true); }

    // The grid row of an instalment (the first with that number).
    int linhaDa(const QString& parcela) const {
        for (int i = 0; i < modelo()->quantidade(); ++i)
            if (modelo()->texto(i, ModeloDatasPagamento::ColParcela) == parcela) return i;
        return -1;
    }
    QString pagarDia(int linha) const { return modelo()->texto(linha, ModeloDatasPagamento::ColPagarDia); }
    // Puts the grid's current cell on the row's "Pagar Dia:" and gives the grid the focus.
    void vaiPara(int linha, int coluna = ModeloDatasPagamento::ColPagarDia) {
        grade()->setFocus();
        grade()->setCurrentIndex(modelo()->index(linha, coluna));
    }
    void teclaNaGrade(int tecla, const QString& texto = QString()) {
        EsperaEventosDaTecla();
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(grade(), &aperta);
    }
    // The clerk types a day over the row's "Pagar Dia:" and confirms it.
    void digitaDia(int linha, const QString& dia) {
        vaiPara(linha);
        teclaNaGrade(Qt::Key_F2);
        ASSERT_TRUE(editor()->isVisible()) << linha;
        editor()->selectAll();
        Digita(editor(), dia);
        Tecla(editor(), Qt::Key_Return);
    }
    // Presses "&Imprimir"; true when the dialog closed.
    bool imprime() {
        ctl<QPushButton>("CmdPrint")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo.isNull();
    }

    QPointer<FrmImpDam> dialogo;
    QDate hoje = QDate::currentDate();
};

// The first working day from the date on, told apart from the program's own:
// a weekend day moves to Monday, then each holiday one day on.
inline QDate DiaUtilDesde(QDate d, const QList<QDate>& feriados) {
    if (d.dayOfWeek() == 6) d = d.addDays(2);
    else if (d.dayOfWeek() == 7) d = d.addDays(1);
    while (feriados.contains(d)) d = d.addDays(1);
    return d;
}

}  // namespace ImpressaoTeste
