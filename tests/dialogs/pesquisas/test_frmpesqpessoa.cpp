// The taxpayer search FrmPesqPessoa driven as a clerk does: each caller's
// request sees the persons of its type and is answered with the person
// chosen; the list narrows at every key; cancelling answers nothing.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqPessoa.h"

#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/TextoInteiro.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Persons of the three types; the second firm's CNPJ holds only blanks.
void preenchePessoas() {
    TestDb::limpa({QStringLiteral("TbPessoas")});
    TestDb::executa(QStringLiteral(
        "INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Fantasia, CNPJ, CPF, InscricaoMunicipal) VALUES"
        " ('000001','1','ANA FISICA',NULL,NULL,'11111111111','900'),"
        " ('000002','2','ANA EMPRESA LTDA','ZETA LOJA','22222222000122',NULL,'100'),"
        " ('000003','3','ANA AUTONOMA',NULL,NULL,'33333333333',NULL),"
        " ('000004','2','BRUNO FIRMA','ALFA LOJA','   ','44444444444','200'),"
        " ('000005','1','CARLA D AVILA',NULL,NULL,'55555555555',NULL)"));
}

class PesqPessoa : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        preenchePessoas();
    }
    void TearDown() override { FechaTudo(); }

    // The search as the caller opens it: for the persons asked for, with the keys typed.
    static FrmPesqPessoa* abre(PessoasPesquisadas pessoas, const QString& tecla = QString()) {
        return AbreDialogo<FrmPesqPessoa>(DialogoPesqPessoa, PedidoPesqPessoa{pessoas, tecla});
    }
    // The answer left for the caller, taken as the caller takes it.
    static std::optional<EscolhaPessoa> resposta() { return Entrega::tomaResposta(DialogoPesqPessoa); }
    // The person's row as the answer gives it: code, name, trade name, CNPJ, CPF.
    static QStringList campos(const std::optional<EscolhaPessoa>& e) {
        if (!e) return {};
        return {e->codigo, e->nome, e->fantasia, e->cnpj, e->cpf};
    }
    static QLineEdit* argumento(QWidget* d) { return Forms::controle<QLineEdit>(d, QStringLiteral("TxtArgumento")); }
    static QStringList codigos(const FrmPesqPessoa* d) {
        QStringList l;
        for (int i = 0; i < d->grade()->rowCount(); ++i) l << d->grade()->texto(i, ColCodigo);
        return l;
    }
    // Makes the person's row the grid's current row.
    static void escolhe(FrmPesqPessoa* d, const QString& codigo) {
        auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DbgPesq"));
        for (int i = 0; i < d->grade()->rowCount(); ++i)
            if (d->grade()->texto(i, ColCodigo) == codigo) grade->setCurrentIndex(grade->model()->index(i, 0));
    }
    // Clicks an option on its button, where a clerk clicks it.
    static void clicaOpcao(QWidget* d, const char* nome) {
        QWidget* o = Forms::controle(d, QLatin1String(nome));
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    static void ok(QWidget* d) {
        QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdOk")), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct CasoPessoas {
    PessoasPesquisadas pessoas;  // asked for
    QStringList listadosVazio; // codes listed with the argument box empty
    QStringList listadosAna;   // codes listed for "ana"
    const char* escolhido;
};

TEST_F(PesqPessoa, CadaPedidoVeSeuTipoERecebeAPessoaEscolhida) {
    const QStringList todos{"000003", "000002", "000001", "000004", "000005"};  // by name
    const QStringList anas{"000003", "000002", "000001"};
    const QMap<QString, QStringList> linhas{
        {"000001", {"000001", "ANA FISICA", "", "", "11111111111"}},
        {"000002", {"000002", "ANA EMPRESA LTDA", "ZETA LOJA", "22222222000122", ""}},
        {"000003", {"000003", "ANA AUTONOMA", "", "", "33333333333"}},
    };
    // What each caller asks for: its own kind (the person registers' codes
    // and accountants, the licence and AIDF firms) or every person.
    const QVector<CasoPessoas> casos{
        {PessoasPesquisadas::Fisicas, {"000001", "000005"}, {"000001"}, "000001"},
        {PessoasPesquisadas::Juridicas, {"000002", "000004"}, {"000002"}, "000002"},
        {PessoasPesquisadas::Autonomos, {"000003"}, {"000003"}, "000003"},
        {PessoasPesquisadas::Todas, todos, anas, "000003"},
        {PessoasPesquisadas::Todas, todos, anas, "000001"},
    };
    for (const CasoPessoas& c : casos) {
        SCOPED_TRACE(int(c.pessoas));
        FrmPesqPessoa* d = abre(c.pessoas);
        EXPECT_EQ(codigos(d), c.listadosVazio);
        argumento(d)->setFocus();
        Digita(argumento(d), QStringLiteral("ana"));
        EXPECT_EQ(codigos(d), c.listadosAna);
        escolhe(d, QLatin1String(c.escolhido));
        ok(d);
        EXPECT_EQ(campos(resposta()), linhas.value(QLatin1String(c.escolhido)));
        FechaTudo();
    }
}

// The certificate chooses the CNPJ or the CPF of the answer itself
// (test_frm_certidao): the answer carries both as they are on file.
TEST_F(PesqPessoa, CertidaoVeSoFirmasComACaixaVaziaERecebeOsDoisDocumentos) {
    FrmPesqPessoa* d = abre(PessoasPesquisadas::JuridicasSemArgumento);
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000004"}));
    argumento(d)->setFocus();
    Digita(argumento(d), QStringLiteral("b"));
    EXPECT_EQ(codigos(d), QStringList{"000004"});
    ok(d);
    const std::optional<EscolhaPessoa> e = resposta();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cnpj, QStringLiteral("   "));
    EXPECT_EQ(e->cpf, QStringLiteral("44444444444"));
    EXPECT_EQ(e->cnpjOuCpf(), QStringLiteral("44444444444"));  // the CPF where the CNPJ is blank
}

TEST_F(PesqPessoa, TeclaReproduzidaFiltraUmaVezEAListaEstreitaACadaTecla) {
    FrmPesqPessoa* d = abre(PessoasPesquisadas::Todas, QStringLiteral("v"));
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("V"));
    EXPECT_EQ(codigos(d), (QStringList{"000005"}));
    // A quote mark becomes a blank as it is typed.
    argumento(d)->clear();
    Digita(argumento(d), QStringLiteral("d'a"));
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("D A"));
    EXPECT_EQ(codigos(d), QStringList{"000005"});
    Tecla(argumento(d), Qt::Key_Backspace);
    Tecla(argumento(d), Qt::Key_Backspace);
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000005"}));  // "D" is in ANA EMPRESA LTDA and CARLA D AVILA
    // Enter goes to OK; a second Enter chooses the first row.
    Tecla(argumento(d), Qt::Key_Return);
    QWidget* okBotao = Forms::controle(d, QStringLiteral("CmdOk"));
    ASSERT_EQ(QApplication::focusWidget(), okBotao);
    Tecla(okBotao, Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(campos(resposta()).value(0), QStringLiteral("000002"));

    // Opened again from the button: no key left to filter it.
    FrmPesqPessoa* d2 = abre(PessoasPesquisadas::Todas);
    EXPECT_EQ(argumento(d2)->text(), QString());
    EXPECT_EQ(d2->grade()->rowCount(), 5);
}

TEST_F(PesqPessoa, CampoEOrdemDaPesquisa) {
    FrmPesqPessoa* d = abre(PessoasPesquisadas::Todas);
    argumento(d)->setFocus();
    Digita(argumento(d), QStringLiteral("ana"));
    // Choosing a field empties the argument and sets its length.
    clicaOpcao(d, "OptPesq_2");
    EXPECT_EQ(argumento(d)->text(), QString());
    EXPECT_EQ(argumento(d)->maxLength(), 18);
    EXPECT_EQ(d->grade()->rowCount(), 5);
    Digita(argumento(d), QStringLiteral("00"));
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000001", "000004"}));  // registrations 100, 900 and 200, by name
    clicaOpcao(d, "OptPesq_1");
    Digita(argumento(d), QStringLiteral("loja"));
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000004"}));  // ordered by name
    clicaOpcao(d, "OptOrdem_1");
    EXPECT_EQ(codigos(d), (QStringList{"000004", "000002"}));  // by trade name: ALFA LOJA, ZETA LOJA
    // Equality instead of contains, once the box is left.
    Forms::controle<QCheckBox>(d, QStringLiteral("ChkExato"))->setChecked(true);
    argumento(d)->setText(QStringLiteral("ALFA LOJA"));
    EXPECT_EQ(codigos(d), QStringList{"000004"});
    argumento(d)->setText(QStringLiteral("LOJA"));
    EXPECT_EQ(codigos(d), QStringList{});
    // A quote pasted, not typed, is searched as a quote without harm.
    argumento(d)->setText(QStringLiteral("D'AVILA"));
    EXPECT_EQ(codigos(d), QStringList{});
}

TEST_F(PesqPessoa, ListaVaziaDesligaOKEDuploCliqueEscolhe) {
    FrmPesqPessoa* d = abre(PessoasPesquisadas::Todas);
    argumento(d)->setFocus();
    Digita(argumento(d), QStringLiteral("xyz"));
    EXPECT_FALSE(Forms::controle(d, QStringLiteral("CmdOk"))->isEnabled());
    Tecla(argumento(d), Qt::Key_Backspace);
    Tecla(argumento(d), Qt::Key_Backspace);
    Tecla(argumento(d), Qt::Key_Backspace);
    EXPECT_TRUE(Forms::controle(d, QStringLiteral("CmdOk"))->isEnabled());

    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DbgPesq"));
    grade->resizeRowsToContents();
    const QRect r = grade->visualRect(grade->model()->index(1, 1));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList escolhida = campos(resposta());
    EXPECT_EQ(escolhida.value(0), QStringLiteral("000002"));  // second by name
    EXPECT_EQ(escolhida.value(1), QStringLiteral("ANA EMPRESA LTDA"));
}

TEST_F(PesqPessoa, CancelaEEscapeNaoRespondemNada) {
    FrmPesqPessoa* d = abre(PessoasPesquisadas::Todas);
    QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdCancel")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(resposta());
    QPointer<FrmPesqPessoa> d2 = abre(PessoasPesquisadas::Todas);
    argumento(d2)->setFocus();
    Tecla(argumento(d2), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d2.isNull());
    EXPECT_FALSE(resposta());

    // An opening without a request lists every type.
    FrmPesqPessoa* d3 = AbreDialogo<FrmPesqPessoa>(DialogoPesqPessoa);
    EXPECT_EQ(d3->caso().tipoSemArgumento, QString());
    EXPECT_EQ(d3->grade()->rowCount(), 5);
}

// A long name is shown whole on one line: the name takes the room the code
// and the documents leave, and the CPF is no wider than its texts.
TEST_F(PesqPessoa, NomeInteiroNumaLinhaEDocumentosNaSuaLargura) {
    TestDb::executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) VALUES "
                                   "('000009','1','MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SILVA',"
                                   "'99999999999')"));
    auto apaga = qScopeGuard([] { TestDb::executa(QStringLiteral("DELETE FROM TbPessoas WHERE CodPessoa = '000009'")); });
    FrmPesqPessoa* d = AbreDialogo<FrmPesqPessoa>(DialogoPesqPessoa);
    QApplication::processEvents();
    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DbgPesq"));
    ASSERT_EQ(d->grade()->rowCount(), 6);
    EXPECT_EQ(TextosCortados(d), QStringList());
    QAbstractItemView* v = grade;
    const int cpf = 4;
    EXPECT_LE(grade->columnWidth(cpf), qMax(v->sizeHintForColumn(cpf), grade->horizontalHeader()->sectionSizeHint(cpf)) + 2);
    EXPECT_GT(grade->columnWidth(ColunaNomePesqPessoa), grade->columnWidth(cpf));
}

}  // namespace
