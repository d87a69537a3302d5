// The taxpayer search FrmPesqPessoa driven as a clerk does: each caller sees
// the persons of its type and receives the chosen person in its own
// controls; the list narrows at every key; cancelling writes nothing.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqPessoa.h"

#include "core/Globals.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/TextoInteiro.h"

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
    void SetUp() override { TeclaPesquisa.clear(); }
    void TearDown() override {
        FechaTudo();
        NomeFormAtivo.clear();
        TeclaPesquisa.clear();
    }

    FrmPesqPessoa* abre() { return AbreDialogo<FrmPesqPessoa>(QStringLiteral("FrmPesqPessoa")); }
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

struct CasoChamador {
    const char* chamador;
    QStringList controles;     // the first is the caller's active control
    QStringList listadosVazio; // codes listed with the argument box empty
    QStringList listadosAna;   // codes listed for "ana"
    const char* escolhido;
    QMap<QString, QString> escritos;
};

TEST_F(PesqPessoa, CadaChamadorVeSeuTipoERecebeAPessoaNosSeusControles) {
    const QStringList todos{"000003", "000002", "000001", "000004", "000005"};  // by name
    const QStringList anas{"000003", "000002", "000001"};
    const QStringList caixaCodigo{"cboCodigo"};
    const QStringList contribuinte{"CboContribuinte", "LblNomeContribuinte", "LblCpfCnpj"};
    const QVector<CasoChamador> casos{
        {"FrmTbPessoa", {"cboCodigo"}, {"000001", "000005"}, {"000001"}, "000001", {{"cboCodigo", "000001"}}},
        {"FrmTbPessoa", {"CmdConsulta", "cboCodigo"}, {"000001", "000005"}, {"000001"}, "000001", {{"cboCodigo", "000001"}}},
        {"FrmTbPessoaJuridica", {"cboCodigo", "CboContador", "lblContador"}, {"000002", "000004"}, {"000002"}, "000002",
         {{"cboCodigo", "000002"}}},
        {"FrmTbPessoaJuridica", {"CmdPesqContador", "CboContador", "lblContador", "cboCodigo"}, {"000002", "000004"},
         {"000002"}, "000002", {{"CboContador", "000002"}, {"lblContador", "ANA EMPRESA LTDA"}}},
        {"FrmTbPessoaJuridica", {"CmdPesqSocio", "CboCodigoSocio", "LblNomeSocio", "cboCodigo"}, todos, anas, "000003",
         {{"CboCodigoSocio", "000003"}, {"LblNomeSocio", "ANA AUTONOMA"}}},
        {"FrmAlvara", {"cboCodigo"}, {"000002", "000004"}, {"000002"}, "000002", {{"cboCodigo", "000002"}}},
        {"FrmAidf", {"CmdConsulta", "cboCodigo"}, {"000002", "000004"}, {"000002"}, "000002", {{"cboCodigo", "000002"}}},
        {"FrmTbAutonomos", {"CmdConsulta", "cboCodigo"}, {"000003"}, {"000003"}, "000003", {{"cboCodigo", "000003"}}},
        {"FrmTbAutonomos", {"CmdPesqContador", "CboContador", "lblContador", "cboCodigo"}, {"000003"}, {"000003"}, "000003",
         {{"CboContador", "000003"}, {"lblContador", "ANA AUTONOMA"}}},
        {"FrmTbImovel", {"CboProprietario"}, todos, anas, "000001", {{"CboProprietario", "000001"}}},
        {"FrmTbImovel", {"CmdPesqPessoa", "CboProprietario"}, todos, anas, "000001", {{"CboProprietario", "000001"}}},
        {"FrmDamAvulso", {"CboContribuinte", "LblNomeContribuinte"}, todos, anas, "000002",
         {{"CboContribuinte", "000002"}, {"LblNomeContribuinte", "ANA EMPRESA LTDA"}}},
        {"FrmConsultaLanc", contribuinte, todos, anas, "000002",
         {{"CboContribuinte", "000002"}, {"LblNomeContribuinte", "ANA EMPRESA LTDA"}, {"LblCpfCnpj", "22222222000122"}}},
        // The CNPJ column as it is, empty for a natural person.
        {"FrmDamAto", QStringList{"CmdPesqPessoa"} + contribuinte, todos, anas, "000001",
         {{"CboContribuinte", "000001"}, {"LblNomeContribuinte", "ANA FISICA"}, {"LblCpfCnpj", ""}}},
        {"FrmLanc", {"CmdPesqPessoa", "CboContribuinte", "LblNomeContribuinte"}, todos, anas, "000003",
         {{"CboContribuinte", "000003"}, {"LblNomeContribuinte", "ANA AUTONOMA"}}},
        // The lot subdivision: the CPF where the CNPJ is blank.
        {"FrmDesmembramento", QStringList{"CmdPesqPessoa"} + contribuinte, todos, anas, "000001",
         {{"CboContribuinte", "000001"}, {"LblNomeContribuinte", "ANA FISICA"}, {"LblCpfCnpj", "11111111111"}}},
        {"FrmNfAvulsa", {"CmdConsultaContrib", "CboContribuinte", "CboTomador"}, todos, anas, "000002",
         {{"CboContribuinte", "000002"}}},
        {"FrmItbiZeva", {"CmdConsultaAd", "CboAdquirente", "CboTransmitente"}, todos, anas, "000001",
         {{"CboAdquirente", "000001"}}},
        {"FrmItbiZeva", {"CmdConsultaTr", "CboAdquirente", "CboTransmitente"}, todos, anas, "000003",
         {{"CboTransmitente", "000003"}}},
    };
    for (const CasoChamador& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(c.chamador), c.controles.first()).toStdString());
        ChamadorFalso* f = AbreChamador(QLatin1String(c.chamador), c.controles, c.controles.first());
        FrmPesqPessoa* d = abre();
        ASSERT_NE(d->caso(), nullptr);
        EXPECT_EQ(codigos(d), c.listadosVazio);
        argumento(d)->setFocus();
        QTest::keyClicks(argumento(d), QStringLiteral("ana"));
        EXPECT_EQ(codigos(d), c.listadosAna);
        escolhe(d, QLatin1String(c.escolhido));
        ok(d);
        QMap<QString, QString> esperado = f->textos();
        for (auto it = esperado.begin(); it != esperado.end(); ++it) it.value() = QStringLiteral("ANTES");
        for (auto it = c.escritos.begin(); it != c.escritos.end(); ++it) esperado[it.key()] = it.value();
        EXPECT_EQ(f->textos(), esperado);
        FechaTudo();
    }
}

TEST_F(PesqPessoa, CertidaoVeSoFirmasComACaixaVaziaERecebeODocumentoDaOpcao) {
    for (const bool cnpj : {true, false}) {
        SCOPED_TRACE(cnpj ? "CNPJ" : "CPF");
        ChamadorFalso* f = AbreChamador(QStringLiteral("FrmCertidao"),
                                        {QStringLiteral("CmdConsulta"), QStringLiteral("CboChave"), QStringLiteral("OptDoc_0"),
                                         QStringLiteral("OptDoc_1")},
                                        QStringLiteral("CmdConsulta"));
        Forms::controle<QRadioButton>(f, cnpj ? QStringLiteral("OptDoc_0") : QStringLiteral("OptDoc_1"))->setChecked(true);
        FrmPesqPessoa* d = abre();
        EXPECT_EQ(codigos(d), (QStringList{"000002", "000004"}));
        argumento(d)->setFocus();
        QTest::keyClicks(argumento(d), QStringLiteral("b"));
        EXPECT_EQ(codigos(d), QStringList{"000004"});
        ok(d);
        EXPECT_EQ(f->texto(QStringLiteral("CboChave")), cnpj ? QStringLiteral("   ") : QStringLiteral("44444444444"));
        FechaTudo();
    }
}

TEST_F(PesqPessoa, TeclaReproduzidaFiltraUmaVezEAListaEstreitaACadaTecla) {
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmDamAvulso"),
                                    {QStringLiteral("CboContribuinte"), QStringLiteral("LblNomeContribuinte")},
                                    QStringLiteral("CboContribuinte"));
    TeclaPesquisa = QStringLiteral("v");
    FrmPesqPessoa* d = abre();
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("V"));
    EXPECT_EQ(TeclaPesquisa, QString());
    EXPECT_EQ(codigos(d), (QStringList{"000005"}));
    // A quote mark becomes a blank as it is typed.
    argumento(d)->clear();
    QTest::keyClicks(argumento(d), QStringLiteral("d'a"));
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("D A"));
    EXPECT_EQ(codigos(d), QStringList{"000005"});
    QTest::keyClick(argumento(d), Qt::Key_Backspace);
    QTest::keyClick(argumento(d), Qt::Key_Backspace);
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000005"}));  // "D" is in ANA EMPRESA LTDA and CARLA D AVILA
    // Enter goes to OK; a second Enter chooses the first row.
    QTest::keyClick(argumento(d), Qt::Key_Return);
    QWidget* okBotao = Forms::controle(d, QStringLiteral("CmdOk"));
    ASSERT_EQ(QApplication::focusWidget(), okBotao);
    QTest::keyClick(okBotao, Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->texto(QStringLiteral("CboContribuinte")), QStringLiteral("000002"));

    // Opened again from the button: no key left to filter it.
    FrmPesqPessoa* d2 = abre();
    EXPECT_EQ(argumento(d2)->text(), QString());
    EXPECT_EQ(d2->grade()->rowCount(), 5);
}

TEST_F(PesqPessoa, CampoEOrdemDaPesquisa) {
    AbreChamador(QStringLiteral("FrmTbImovel"), {QStringLiteral("CboProprietario")}, QStringLiteral("CboProprietario"));
    FrmPesqPessoa* d = abre();
    argumento(d)->setFocus();
    QTest::keyClicks(argumento(d), QStringLiteral("ana"));
    // Choosing a field empties the argument and sets its length.
    clicaOpcao(d, "OptPesq_2");
    EXPECT_EQ(argumento(d)->text(), QString());
    EXPECT_EQ(argumento(d)->maxLength(), 18);
    EXPECT_EQ(d->grade()->rowCount(), 5);
    QTest::keyClicks(argumento(d), QStringLiteral("00"));
    EXPECT_EQ(codigos(d), (QStringList{"000002", "000001", "000004"}));  // registrations 100, 900 and 200, by name
    clicaOpcao(d, "OptPesq_1");
    QTest::keyClicks(argumento(d), QStringLiteral("loja"));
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
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmLanc"),
                                    {QStringLiteral("CboContribuinte"), QStringLiteral("LblNomeContribuinte")},
                                    QStringLiteral("CboContribuinte"));
    FrmPesqPessoa* d = abre();
    argumento(d)->setFocus();
    QTest::keyClicks(argumento(d), QStringLiteral("xyz"));
    EXPECT_FALSE(Forms::controle(d, QStringLiteral("CmdOk"))->isEnabled());
    QTest::keyClick(argumento(d), Qt::Key_Backspace);
    QTest::keyClick(argumento(d), Qt::Key_Backspace);
    QTest::keyClick(argumento(d), Qt::Key_Backspace);
    EXPECT_TRUE(Forms::controle(d, QStringLiteral("CmdOk"))->isEnabled());

    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DbgPesq"));
    grade->resizeRowsToContents();
    const QRect r = grade->visualRect(grade->model()->index(1, 1));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->texto(QStringLiteral("CboContribuinte")), QStringLiteral("000002"));  // second by name
    EXPECT_EQ(f->texto(QStringLiteral("LblNomeContribuinte")), QStringLiteral("ANA EMPRESA LTDA"));
}

TEST_F(PesqPessoa, CancelaEscapeEChamadorSemCasoNaoEscrevemNada) {
    const QStringList controles{QStringLiteral("CboContribuinte"), QStringLiteral("LblNomeContribuinte"),
                                QStringLiteral("cboCodigo")};
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmDamAvulso"), controles, QStringLiteral("CboContribuinte"));
    FrmPesqPessoa* d = abre();
    QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdCancel")), Qt::LeftButton);
    QPointer<FrmPesqPessoa> d2 = abre();
    argumento(d2)->setFocus();
    QTest::keyClick(argumento(d2), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d2.isNull());
    for (const QString& t : f->textos()) EXPECT_EQ(t, QStringLiteral("ANTES"));

    // The DAM form with its code box active, and a form the search does not
    // serve: every type listed, nothing written.
    for (const char* chamador : {"FrmDamAvulso", "FrmTbCnae"}) {
        SCOPED_TRACE(chamador);
        ChamadorFalso* g = AbreChamador(QLatin1String(chamador), controles, QStringLiteral("cboCodigo"));
        FrmPesqPessoa* d3 = abre();
        EXPECT_EQ(d3->caso(), nullptr);
        EXPECT_EQ(d3->grade()->rowCount(), 5);
        ok(d3);
        for (const QString& t : g->textos()) EXPECT_EQ(t, QStringLiteral("ANTES"));
    }
}

TEST_F(PesqPessoa, ControleQueOChamadorNaoTemEErroDitoENadaEEscrito) {
    ScriptMensagens msg;
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmConsultaLanc"),
                                    {QStringLiteral("CboContribuinte"), QStringLiteral("LblNomeContribuinte")},
                                    QStringLiteral("CboContribuinte"));
    FrmPesqPessoa* d = abre();
    ok(d);
    EXPECT_TRUE(msg.mostrou(QStringLiteral("LblCpfCnpj")));
    EXPECT_EQ(f->texto(QStringLiteral("CboContribuinte")), QStringLiteral("ANTES"));
}

// A long name is shown whole on one line: the name takes the room the code
// and the documents leave, and the CPF is no wider than its texts.
TEST_F(PesqPessoa, NomeInteiroNumaLinhaEDocumentosNaSuaLargura) {
    TestDb::executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) VALUES "
                                   "('000009','1','MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE E SILVA',"
                                   "'99999999999')"));
    auto apaga = qScopeGuard([] { TestDb::executa(QStringLiteral("DELETE FROM TbPessoas WHERE CodPessoa = '000009'")); });
    FrmPesqPessoa* d = abre();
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
