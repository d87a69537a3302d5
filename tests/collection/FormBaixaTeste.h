#pragma once
// What the tests of the manual posting form share: the codes of posting and
// accounts it offers, a revenue the instalment check can bring up to date,
// the form opened by name as the menu opens it (manual or cashier mode), a
// stand-in for the report viewer, and the clerk's moves on named controls.

#include "BaixaTeste.h"

#include "collection/Collection.h"
#include "collection/FrmBaixaManual.h"
#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Grade.h"
#include "core/ModosDeAbertura.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/JanelaAtiva.h"
#include "support/ScriptMensagens.h"
#include "support/VisualizadorSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace BaixaTeste {

// Another form of the collection opened by name as the menu opens it,
// active, and driven through its named controls.
template <class F>
struct OutroForm {
    QPointer<F> form;

    void abre(const char* nome) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AbreForm(form, QString::fromUtf8(nome));
    }
    void fecha() {
        if (!form) return;
        ScriptMensagens calado;
        form->close();
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(form, nome); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    // Types into the box after emptying it, and leaves it with Enter.
    void digita(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        ASSERT_TRUE(c->isEnabled()) << nome;
        ASSERT_TRUE(EsperaJanelaAtiva(c)) << nome;
        c->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll(), e->del();
        if (auto* cb = qobject_cast<QComboBox*>(c)) cb->clearEditText();
        Digita(c, texto);
        Tecla(c, Qt::Key_Return);
    }
};

class FormBaixaTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsCollection();
        RegistraVisualizadorSimulado();
    }

    void SetUp() override {
        PreparaBaixas();
        PreparaReceitaAtualizavel();
        TestDb::limpa({QStringLiteral("TbFormularios")});
        TestDb::executa(
            {QStringLiteral("insert into TbCodBaixa (CodBaixa, Descricao, ContaPadrao) values "
                            "('001', 'BAIXA MANUAL', '01'), ('002', 'PAGAMENTO', null), "
                            "('003', 'RECEBIMENTO COLETORIA', '03'), ('004', 'PAGAMENTO COLETORIA', '03')"),
             QStringLiteral("insert into TbContas (Conta, Descricao, ContaCaixa, Agencia) values "
                            "('01', 'CAIXA GERAL', '1', '0001'), ('02', 'BANCO CONVENIADO', '0', '0002'), "
                            "('03', 'COLETORIA CENTRAL', '1', 'COLETORIA')")});
        CodBaixaColetoria = QStringLiteral("003");
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
        NomePrefeitura = QStringLiteral("PREFEITURA DE VILA SERENA");
        TituloSistema = QStringLiteral("Quorvane");
        visualizador = {};
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
    }

    void TearDown() override {
        if (form) {
            ScriptMensagens calado;
            form->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        defineHabilitaMenus({});
    }

    // Opens the form by the name the menu asks for (in cashier mode when
    // caixa), active as on the desktop.
    void abre(bool caixa = false) {
        // A form closed before is gone first, not handed back half-deleted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Entrega::deixaPedido(DialogoBaixaManual, AberturaBaixaManual{caixa});
        AbreForm(form, QStringLiteral("FrmBaixaManual"));
    }

    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(form, nome); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    // The named control that has the focus (the combo box of a line edit).
    QString foco() const {
        QWidget* w = form->focusWidget();
        while (w && w != form && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the control, after emptying it as the clerk does with
    // Backspace on the text selected, and presses Enter, which moves on as
    // Tab does.
    void digita(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        ASSERT_TRUE(c->isEnabled()) << nome;
        EsvaziaEDigita(c, texto, Qt::Key_Return);
    }
    void clica(const char* botao) {
        QPushButton* b = ctl<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->click();
    }
    QStringList ligados() const {
        QStringList r;
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna", "CmdIncluiParcela", "CmdRemoveParcela"})
            if (ctl<QPushButton>(b)->isEnabled()) r << QString::fromLatin1(b);
        return r;
    }
    static QStringList lista(std::initializer_list<const char*> nomes) {
        QStringList r;
        for (const char* n : nomes) r << QString::fromUtf8(n);
        return r;
    }
    int linhasDaGrade() const { return ModeloDaGrade(ctl<QTableView>("DbgParcelas"))->rowCount(); }

    // A new notice typed and saved in manual mode; its number.
    QString novoAviso(const char* codBaixa = "1", const char* observacao = "LOTE DO DIA") {
        clica("CmdNovo");
        digita("CboCodBaixa", QString::fromLatin1(codBaixa));
        digita("TxtObservacao", QString::fromLatin1(observacao));
        clica("CmdGrava");
        return valor("cboCodigo");
    }

    // The instalment typed into the entry and checked, as the clerk does.
    void entra(const QString& dam, const char* parcela) {
        digita("TxtDAM", dam);
        digita("CboParcela", QString::fromUtf8(parcela));
    }

    // Shows a stored notice by typing its number.
    void mostra(const QString& aviso) {
        if (!ctl("cboCodigo")->isEnabled()) clica("CmdRetorna");
        digita("cboCodigo", aviso);
    }

    QPointer<FrmBaixaManual> form;
    QList<bool> menus;
};

}  // namespace BaixaTeste
