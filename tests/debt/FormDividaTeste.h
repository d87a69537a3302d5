#pragma once
// What the tests of the active-debt forms share: the forms registered, the
// clerk logged in, the messages answered by a script, the main window's menu
// switches recorded, and the viewer replaced by one that notes the report.

#include "DividaTeste.h"

#include "debt/Debt.h"
#include "support/AbreForm.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/VisualizadorSimulado.h"

#include "core/Formularios.h"
#include "core/Globals.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class FormDividaTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDebt();
        RegistraVisualizadorSimulado();
    }
    void SetUp() override {
        DividaTeste::Limpa();
        TestDb::limpa({QStringLiteral("TbReceitas")});
        TestDb::executa(QStringLiteral(
            "insert into TbReceitas (Receita, Descricao, Sigla, Parcelamento) values ('001', 'IMPOSTO PREDIAL', "
            "'IPTU', '0'), ('002', 'TAXA DE LIXO', 'TLP', '0'), ('050', 'PARCELAMENTO', 'PARC', '1')"));
        EntraComoAdministradora();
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

    void abre(const QString& nome) { AbreForm(form, nome); }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }

    ScriptMensagens msgs;
    QPointer<Formulario> form;
    QList<bool> menus;
};
