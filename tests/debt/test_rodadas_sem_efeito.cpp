// The runs of the active debt with filters that match nothing: each tells
// the clerk that nothing was done, never a bare "Término do processamento".
#include "FormDividaTeste.h"

#include "debt/AtualizacaoDivida.h"
#include "debt/FrmLivroTombo.h"
#include "debt/FrmParcVencidos.h"
#include "debt/LivroTombo.h"
#include "debt/ParcVencidos.h"

#include "core/Chamador.h"
#include "core/ModosDeAbertura.h"
#include "core/Rotinas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <vector>

using namespace DividaTeste;

namespace {

// Runs four routines of the active debt, two Livro Tombo inscriptions, the overdue-credits run and
// the general update, each with filters that select nothing, and checks how each one ends. A Caso
// pairs a run with the closing text it must show last. Every case shares the fixture's msgs, form
// and visualizador. msgs is cleared before each run, and any form a run opened is closed and
// deleted after it. Once all runs are done, the test checks that no table was written and no
// report was opened.
class RodadasSemEfeito : public FormDividaTeste {};

TEST_F(RodadasSemEfeito, CadaRodadaDizQueNadaFoiFeito) {
    // Open instalments of 2024 that no case below selects.
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);

    struct Caso {
        const char* rodada;
        std::function<void()> roda;
        QString nada;  // the closing text expected
    };
    const std::vector<Caso> casos{
        {"Livro Tombo, exercicio sem parcelas",
         [&] {
             // The request is left before abre, so the form finds it when it opens; this case
             // passes false, the next one true.
             Entrega::deixaPedido(DialogoLivroTombo, AberturaLivroTombo{false});
             abre(QStringLiteral("FrmLivroTombo"));
             auto* f = qobject_cast<FrmLivroTombo*>(form.data());
             ctl<QComboBox>("CboCodigo")->setCurrentText(QString());
             f->saiDoLivro();
             ctl<QLineEdit>("MskVenctoInicial")->setText(QStringLiteral("01/01/2024"));
             ctl<QLineEdit>("MskVenctoFinal")->setText(QStringLiteral("31/12/2024"));
             // 1999 has no instalments, so even with ChkTodas checked nothing qualifies for
             // inscription.
             ctl<QLineEdit>("TxtAnoRef")->setText(QStringLiteral("1999"));
             ctl<QCheckBox>("ChkTodas")->setChecked(true);
             // Queues a Yes answer for the confirmation that inscreve asks before it runs.
             msgs.responde({vbYes});
             f->inscreve();
         },
         TextoNadaInscrito()},
        // The instalments fall due on 10/01 and 11/01/2024: on the
        // inscription date neither is overdue yet.
        {"Livro Tombo, nada vencido na data de inscricao",
         [&] {
             Entrega::deixaPedido(DialogoLivroTombo, AberturaLivroTombo{true});
             abre(QStringLiteral("FrmLivroTombo"));
             auto* f = qobject_cast<FrmLivroTombo*>(form.data());
             ctl<QComboBox>("CboCodigo")->setCurrentText(QString());
             f->saiDoLivro();
             ctl<QComboBox>("CboCCP")->setCurrentText(QStringLiteral("000001"));
             ctl<QLineEdit>("MskDataInscricao")->setText(QStringLiteral("10/01/2024"));
             ctl<QLineEdit>("MskVenctoInicial")->setText(QStringLiteral("01/01/2024"));
             ctl<QLineEdit>("MskVenctoFinal")->setText(QStringLiteral("31/12/2024"));
             ctl<QLineEdit>("TxtAnoRef")->setText(QStringLiteral("2024"));
             ctl<QCheckBox>("ChkTodas")->setChecked(true);
             msgs.responde({vbYes});
             f->inscreve();
         },
         TextoNadaInscrito()},
        {"Créditos vencidos, anos sem DAM",
         [&] {
             abre(QStringLiteral("FrmParcVencidos"));
             ctl<QComboBox>("CboRef1")->setCurrentText(QStringLiteral("1999"));
             ctl<QComboBox>("CboRef2")->setCurrentText(QStringLiteral("1999"));
             ctl<QCheckBox>("Check2")->setChecked(true);
             qobject_cast<FrmParcVencidos*>(form.data())->processa();
         },
         TextoNadaVencido()},
        {"Atualização geral, cadastro vazio",
         [&] {
             msgs.responde({vbYes});
             // A failed ASSERT here only leaves the lambda; the progress callback is ignored.
             ASSERT_TRUE(Rotinas::executa(QStringLiteral("MnuAtualiza"), [](int, int) {}));
         },
         QStringLiteral("Nenhum contribuinte cadastrado com débitos a atualizar. Nada foi atualizado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rodada);
        // Cleared so that ultima and textos see only this run's messages.
        msgs.limpa();
        c.roda();
        ASSERT_FALSE(msgs.mostradas.isEmpty());
        EXPECT_EQ(msgs.ultima(), c.nada);
        // Guards the table itself: each expected text must be a "nothing done" text, not a
        // completion one.
        EXPECT_TRUE(c.nada.contains(QStringLiteral("Nad"))) << qPrintable(c.nada);
        for (const QString& t : msgs.textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("Término"))) << qPrintable(t);
        // Only the Livro Tombo and overdue-credits cases set form; flushing DeferredDelete
        // destroys it before the next case opens another.
        if (form) {
            ScriptMensagens calado;
            form->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // No case may write inscription or overdue rows, nor open the viewer.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbItensLivroTombo")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 0);
    EXPECT_EQ(visualizador.aberturas, 0);
}

}  // namespace
