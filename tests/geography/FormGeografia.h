#pragma once
// What the form tests of the geography share: its forms registered with a
// stand-in for the table search.

#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "geography/Geography.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

class FormGeografiaTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsGeography();
        RegistraPesquisaSimulada();
    }
};
