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
#include "support/Leituras.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/Leituras.h"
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
#include <ostream>

class FormFiscalTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsFiscalTables();
        RegistraPesquisaSimulada();
    }

    // Opens the form by the name the menu asks for, as the main window does.
    void abre(const QString& nome) { abreForm(nome); }

};
