#pragma once
// The base of the tests that print through the forms of this library: the
// forms registered by name, and the PDF file a print asks for answered
// without a question, in a temporary folder, counting the questions. At the
// end the answer, the printer output and every open form are put back.

#include "core/Formularios.h"
#include "dam_print/DamPrint.h"
#include "dialogs/Dialogs.h"
#include "dialogs/pesquisas/ChamadorFalso.h"
#include "reports/Impressao.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Reports.h"
#include "support/ScriptMensagens.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class TesteImpressaoPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsReports();
        RegistraFormsDialogs();
        RegistraFormsDamPrint();
    }

    // A print to PDF writes the file of that name in the temporary folder.
    void respondePdf(const QString& nome) {
        ASSERT_TRUE(pasta.isValid());
        arquivoPdf = pasta.filePath(nome);
        perguntasPdf = 0;
        defineEscolhaArquivoPdf([this](QWidget*, const QString&) {
            ++perguntasPdf;
            return arquivoPdf;
        });
    }

    void TearDown() override {
        defineEscolhaArquivoPdf({});
        defineSaidaImpressora({});
        ScriptMensagens calado;
        FechaTudo();
    }

    QTemporaryDir pasta;
    QString arquivoPdf;
    int perguntasPdf = 0;
};
