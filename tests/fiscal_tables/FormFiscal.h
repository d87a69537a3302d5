#pragma once
// What the form tests of the fiscal tables share: the forms registered with a
// stand-in for the table search, a form opened by name as the menu opens
// it, and the clerk's moves (typing into a box and leaving it, pressing a
// button), with the rows and messages read back.

#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "fiscal_tables/FiscalTables.h"
#include "support/Digita.h"
#include "support/LinhasTeste.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A grid's rows and cells as the clerk sees them.
inline int LinhasDaGrade(const QTableView* grade) { return grade->model()->rowCount(); }
inline QString CelulaDaGrade(const QTableView* grade, int linha, int coluna) {
    return grade->model()->index(linha, coluna).data().toString();
}
inline void EscolheLinhaDaGrade(QTableView* grade, int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); }

class FormFiscalTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsFiscalTables();
        RegistraPesquisaSimulada();
    }

    // The user of every test: an administrator working in the current year.
    void preparaUsuario() {
        EntraComoAdministradora();
        pesquisa = {};
        registraMenus();
    }

    // Opens the form by the name the menu asks for, as the main window does.
    void abre(const QString& nome) { abreForm(nome); }

    void saiCodigo(const QString& cod) { sai(codigo(), cod); }

};
