// The table search FrmPesqTab driven as a clerk does, for every calling form
// it serves: the row chosen lands in the right controls of the right caller,
// the opening key is replayed once, and cancelling writes nothing.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqTab.h"

#include "core/Globals.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QStringList Tabelas{QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna"),
                          QStringLiteral("TbLogradouro"), QStringLiteral("TbTipoLogradouro"),
                          QStringLiteral("TbParametrosBci"), QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"),
                          QStringLiteral("TbCnae"), QStringLiteral("TbCnae_Classe"), QStringLiteral("TbTomador"),
                          QStringLiteral("TbNfAvulsa"), QStringLiteral("TbPessoas")};

// In each table one row has ALFA in its searched column and one does not;
// the activities of section Z are the autonomous professionals'.
void preencheTabelas() {
    TestDb::limpa(Tabelas);
    TestDb::executa(QStringList{
        QStringLiteral("INSERT INTO TbDistrito VALUES ('01','SEDE'),('02','ALFAVILA')"),
        QStringLiteral("INSERT INTO TbBairro (CodBairro, Distrito, NomeOficial, NomeUsual) VALUES"
                       " ('001','01','CENTRO','CENTRO'),('002','02','ALFA JARDIM','JARDIM'),"
                       " ('003','01','D''AVILA',NULL)"),
        QStringLiteral("INSERT INTO TbQuadraInterna VALUES ('A01','001','01','QUADRA BETA'),('A02','002','02','QUADRA ALFA')"),
        QStringLiteral("INSERT INTO TbLogradouro (CodLogradouro, CodBairro, Descricao, DescricaoAntiga) VALUES"
                       " ('0001','001','RUA BETA',NULL),('0002','002','RUA ALFA','RUA VELHA')"),
        QStringLiteral("INSERT INTO TbTipoLogradouro VALUES ('001','RUA','R'),('002','ALFA AVENIDA','AV')"),
        QStringLiteral("INSERT INTO TbParametrosBci (Parametro_BCI, Descricao, Exercicio) VALUES"
                       " ('01','ALFA PARAMETRO','2024'),('02','BETA','2024')"),
        QStringLiteral("INSERT INTO TbReceitas (Receita, Descricao) VALUES ('001','IPTU'),('002','ALFA TAXA')"),
        QStringLiteral("INSERT INTO TbFormulas (Formula, Descricao) VALUES ('001','BETA'),('002','ALFA FORMULA')"),
        QStringLiteral("INSERT INTO TbCnae (Codigo_Cnae, Descricao, DMS, Secao) VALUES"
                       " ('1111111','ALFA COMERCIO','S','G'),('2222222','ALFA SERVICO AUTONOMO','N','Z'),"
                       " ('3333333','BETA INDUSTRIA','S','C')"),
        QStringLiteral("INSERT INTO TbCnae_Classe (Classe, Descricao) VALUES ('11111','ALFA CLASSE'),('22222','BETA')"),
        QStringLiteral("INSERT INTO TbTomador (Tomador, Nome) VALUES ('000001','BETA TOMADOR'),('000002','ALFA TOMADOR')"),
        QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) VALUES"
                       " ('000010','2','ALFA PRESTADORA'),('000011','2','BETA PRESTADORA')"),
        QStringLiteral("INSERT INTO TbNfAvulsa (NumeroNF, Contribuinte, Tomador, Emissao, MesRef, AnoRef) VALUES"
                       " ('00001','000010','000001','2024-03-05','03','2024'),"
                       " ('00002','000011','000002','2024-04-01','04','2024')"),
    });
}

class PesqTab : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        preencheTabelas();
    }
    void SetUp() override { TeclaPesquisa.clear(); }
    void TearDown() override {
        FechaTudo();
        NomeFormAtivo.clear();
        TeclaPesquisa.clear();
    }

    FrmPesqTab* abre() { return AbreDialogo<FrmPesqTab>(QStringLiteral("FrmPesqTab")); }

    static QLineEdit* argumento(QWidget* d) { return Forms::controle<QLineEdit>(d, QStringLiteral("TxtArgumento")); }
    static void clica(QWidget* d, const char* botao) {
        QTest::mouseClick(Forms::controle(d, QLatin1String(botao)), Qt::LeftButton);
    }
    // Types the argument and presses Enter, which leaves the box and so
    // rebuilds the list.
    static void pesquisa(QWidget* d, const QString& texto) {
        argumento(d)->setFocus();
        QTest::keyClicks(argumento(d), texto);
        QTest::keyClick(argumento(d), Qt::Key_Return);
    }
    static QStringList coluna(const FrmPesqTab* d, int c) {
        QStringList l;
        for (int i = 0; i < d->grade()->rowCount(); ++i) l << d->grade()->texto(i, c);
        return l;
    }
};

struct CasoChamador {
    const char* chamador;
    QStringList controles;  // the stand-in's controls; the first is the active one
    QMap<QString, QString> escritos;
    QStringList listados;   // codes listed for "alfa"
};

TEST_F(PesqTab, CadaChamadorRecebeOCodigoEscolhidoNosSeusControles) {
    const auto cod = [](const char* v) { return QMap<QString, QString>{{QStringLiteral("cboCodigo"), QLatin1String(v)}}; };
    const QVector<CasoChamador> casos{
        {"FrmTbDistrito", {"cboCodigo"}, cod("02"), {"02"}},
        {"FrmTbSetor", {"cboCodigo"}, cod("002"), {"002"}},
        {"FrmTbQuadra", {"cboCodigo", "CboSetor"}, {{"cboCodigo", "A02"}, {"CboSetor", "002"}}, {"A02"}},
        {"FrmTbLogradouro", {"cboCodigo"}, cod("0002"), {"0002"}},
        {"FrmTbTipoLogra", {"cboCodigo"}, cod("002"), {"002"}},
        {"FrmTbParametroBci", {"cboCodigo"}, cod("01"), {"01"}},
        {"FrmTbReceita", {"cboCodigo"}, cod("002"), {"002"}},
        {"FrmTbformula", {"cboCodigo"}, cod("002"), {"002"}},
        {"FrmTbCnae", {"cboCodigo"}, cod("1111111"), {"1111111", "2222222"}},
        {"FrmTbCnaeClasse", {"cboCodigo"}, cod("11111"), {"11111"}},
        {"FrmTbTomador", {"cboCodigo"}, cod("000002"), {"000002"}},
        // The firm sees the activities outside section Z, the professional
        // those of section Z; the activity box is written, not the code box.
        {"FrmTbPessoaJuridica", {"CmdPesqAtividade", "CboAtividade", "cboCodigo"}, {{"CboAtividade", "1111111"}}, {"1111111"}},
        {"FrmTbAutonomos", {"CmdPesqAtividade", "CboAtividade", "cboCodigo"}, {{"CboAtividade", "2222222"}}, {"2222222"}},
        // The invoice form: its taker button gets the taker, its code box
        // or search button the invoice, searched by the provider's name.
        {"FrmNfAvulsa", {"CmdConsultaToma", "CboTomador", "cboCodigo"}, {{"CboTomador", "000002"}}, {"000002"}},
        {"FrmNfAvulsa", {"cboCodigo", "CboTomador"}, cod("00001"), {"00001"}},
        {"FrmNfAvulsa", {"CmdConsulta", "CboTomador", "cboCodigo"}, cod("00001"), {"00001"}},
    };
    for (const CasoChamador& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(c.chamador), c.controles.first()).toStdString());
        ChamadorFalso* f = AbreChamador(QLatin1String(c.chamador), c.controles, c.controles.first());
        FrmPesqTab* d = abre();
        ASSERT_NE(d->caso(), nullptr);
        pesquisa(d, QStringLiteral("alfa"));
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("ALFA"));
        EXPECT_EQ(coluna(d, 0), c.listados);
        QPointer<FrmPesqTab> vivo(d);
        clica(d, "CmdOk");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vivo.isNull()) << "OK fecha o diálogo";
        QMap<QString, QString> esperado = f->textos();
        for (auto it = esperado.begin(); it != esperado.end(); ++it) it.value() = QStringLiteral("ANTES");
        for (auto it = c.escritos.begin(); it != c.escritos.end(); ++it) esperado[it.key()] = it.value();
        EXPECT_EQ(f->textos(), esperado);
        FechaTudo();
    }
}

TEST_F(PesqTab, ListaSoMudaAoSairDaCaixaEVaziaListaTudoEmOrdem) {
    AbreChamador(QStringLiteral("FrmTbSetor"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    FrmPesqTab* d = abre();
    EXPECT_EQ(coluna(d, 1), (QStringList{"ALFA JARDIM", "CENTRO", "D'AVILA"}));
    argumento(d)->setFocus();
    QTest::keyClicks(argumento(d), QStringLiteral("cen"));
    EXPECT_EQ(d->grade()->rowCount(), 3) << "digitar não refaz a lista";
    QTest::keyClick(argumento(d), Qt::Key_Return);
    EXPECT_EQ(coluna(d, 1), QStringList{"CENTRO"});
    EXPECT_EQ(QApplication::focusWidget(), Forms::controle(d, QStringLiteral("CmdOk")));

    // Equality instead of contains.
    argumento(d)->clear();
    Forms::controle<QCheckBox>(d, QStringLiteral("ChkExato"))->setChecked(true);
    pesquisa(d, QStringLiteral("CENT"));
    EXPECT_EQ(d->grade()->rowCount(), 0);
    // A quote mark typed becomes a blank; one pasted is searched as a quote.
    argumento(d)->clear();
    pesquisa(d, QStringLiteral("D'AVILA"));
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("D AVILA"));
    EXPECT_EQ(d->grade()->rowCount(), 0);
    argumento(d)->setText(QStringLiteral("D'AVILA"));
    argumento(d)->setFocus();
    QTest::keyClick(argumento(d), Qt::Key_Return);
    EXPECT_EQ(coluna(d, 0), QStringList{"003"});
    // A wildcard typed is a plain character.
    Forms::controle<QCheckBox>(d, QStringLiteral("ChkExato"))->setChecked(false);
    argumento(d)->clear();
    pesquisa(d, QStringLiteral("%"));
    EXPECT_EQ(d->grade()->rowCount(), 0);
}

// The columns are as wide as what they hold, the searched column (the
// description) takes the room left, and columns bound to nothing take none.
TEST_F(PesqTab, DescricaoOcupaOEspacoQueSobra) {
    AbreChamador(QStringLiteral("FrmTbDistrito"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    FrmPesqTab* d = abre();
    pesquisa(d, QStringLiteral("A"));
    ASSERT_EQ(coluna(d, 1), (QStringList{"ALFAVILA"}));
    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DbgPesq"));
    QApplication::processEvents();
    for (int c = 2; c < 5; ++c) EXPECT_TRUE(grade->isColumnHidden(c)) << c;
    const int codigo = grade->columnWidth(0), descricao = grade->columnWidth(1);
    EXPECT_GE(codigo, grade->fontMetrics().horizontalAdvance(QStringLiteral("Distrito")));
    EXPECT_GT(descricao, 2 * codigo);
    EXPECT_NEAR(codigo + descricao, grade->viewport()->width(), 2);
    // It keeps the room left when the dialog grows.
    d->resize(d->width() + 200, d->height());
    QApplication::processEvents();
    EXPECT_EQ(grade->columnWidth(0), codigo);
    EXPECT_NEAR(grade->columnWidth(1), descricao + 200, 2);
}

TEST_F(PesqTab, TeclaQueAbriuEReproduzidaUmaSoVez) {
    AbreChamador(QStringLiteral("FrmTbReceita"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    TeclaPesquisa = QStringLiteral("t");
    FrmPesqTab* d = abre();
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("T"));
    EXPECT_EQ(TeclaPesquisa, QString());
    QTest::keyClick(argumento(d), Qt::Key_Return);
    EXPECT_EQ(coluna(d, 0), (QStringList{"002", "001"}));  // "T" is in both, ordered by description
    clica(d, "CmdCancel");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again from the button: no key left to filter the new search.
    FrmPesqTab* d2 = abre();
    EXPECT_EQ(argumento(d2)->text(), QString());
}

TEST_F(PesqTab, CancelaEEscapeNaoEscrevemNada) {
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbQuadra"), {QStringLiteral("cboCodigo"), QStringLiteral("CboSetor")},
                                    QStringLiteral("cboCodigo"));
    FrmPesqTab* d = abre();
    pesquisa(d, QStringLiteral("ALFA"));
    clica(d, "CmdCancel");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("ANTES"));

    QPointer<FrmPesqTab> d2 = abre();
    argumento(d2)->setFocus();
    QTest::keyClick(argumento(d2), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d2.isNull());
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("ANTES"));
    EXPECT_EQ(f->texto(QStringLiteral("CboSetor")), QStringLiteral("ANTES"));
}

TEST_F(PesqTab, ChamadorSemCasoOuComOutroControleAtivoNaoVeNadaENaoRecebeNada) {
    struct {
        const char* chamador;
        const char* ativo;
    } semCaso[] = {{"FrmTbCodBaixa", "cboCodigo"}, {"FrmNfAvulsa", "CboContribuinte"},
                   {"FrmTbPessoaJuridica", "cboCodigo"}};
    for (const auto& c : semCaso) {
        SCOPED_TRACE(c.chamador);
        ChamadorFalso* f = AbreChamador(QLatin1String(c.chamador),
                                        {QStringLiteral("cboCodigo"), QStringLiteral("CboContribuinte"),
                                         QStringLiteral("CboAtividade"), QStringLiteral("CboTomador")},
                                        QLatin1String(c.ativo));
        FrmPesqTab* d = abre();
        EXPECT_EQ(d->caso(), nullptr);
        pesquisa(d, QStringLiteral("ALFA"));
        EXPECT_EQ(d->grade()->rowCount(), 0);
        clica(d, "CmdOk");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& t : f->textos()) EXPECT_EQ(t, QStringLiteral("ANTES"));
        FechaTudo();
    }

    // Another form named in NomeFormAtivo since the caller set it: the
    // search is not the caller's.
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbDistrito"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    NomeFormAtivo = QStringLiteral("FrmImpDam");
    FrmPesqTab* d = abre();
    EXPECT_EQ(d->caso(), nullptr);
    clica(d, "CmdOk");
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("ANTES"));
}

TEST_F(PesqTab, ControleQueOChamadorNaoTemEErroDitoENadaEEscrito) {
    ScriptMensagens msg;
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbQuadra"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    FrmPesqTab* d = abre();
    pesquisa(d, QStringLiteral("ALFA"));
    clica(d, "CmdOk");
    EXPECT_TRUE(msg.mostrou(QStringLiteral("CboSetor")));
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("ANTES"));
}

TEST_F(PesqTab, AbertaModalPeloChamadorComATeclaDigitada) {
    // As a register form does: the letter typed in its code box is kept in
    // TeclaPesquisa and the search shown modally; the form goes on when the
    // dialog has closed and finds the code in its box.
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbDistrito"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    TeclaPesquisa = QStringLiteral("f");
    bool viu = false;
    QTimer::singleShot(0, [&viu] {
        auto* d = qobject_cast<FrmPesqTab*>(Forms::instancia(QStringLiteral("FrmPesqTab")));
        if (!d) return;
        viu = true;
        QApplication::setActiveWindow(d);
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("F"));
        // The next keys go after the replayed one.
        EXPECT_FALSE(argumento(d)->hasSelectedText());
        QTest::keyClicks(argumento(d), QStringLiteral("is"));
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("FIS"));
        QTest::keyClick(argumento(d), Qt::Key_Backspace);
        QTest::keyClick(argumento(d), Qt::Key_Backspace);
        QTest::keyClick(argumento(d), Qt::Key_Return);  // the list is rebuilt, the focus on OK
        EXPECT_EQ(coluna(d, 0), QStringList{"02"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK
    });
    Forms::mostra(QStringLiteral("FrmPesqTab"), true);
    EXPECT_TRUE(viu);
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmPesqTab")), nullptr);
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("02"));
    EXPECT_EQ(TeclaPesquisa, QString());
}

TEST_F(PesqTab, ListaLongaMostraSoOsPrimeirosEAvisa) {
    TestDb::limpa({QStringLiteral("TbTomador")});
    QStringList v;
    for (int i = 1; i <= Pesquisa::LimiteLinhas + 20; ++i)
        v << QStringLiteral("('%1','TOMADOR %2')").arg(i, 6, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("INSERT INTO TbTomador (Tomador, Nome) VALUES ") + v.join(','));
    AbreChamador(QStringLiteral("FrmTbTomador"), {QStringLiteral("cboCodigo")}, QStringLiteral("cboCodigo"));
    FrmPesqTab* d = abre();
    EXPECT_EQ(d->grade()->rowCount(), Pesquisa::LimiteLinhas);
    EXPECT_EQ(d->grade()->texto(0, 1), QStringLiteral("TOMADOR 0001"));
    auto* aviso = Forms::controle<QLabel>(d, QStringLiteral("LblLimite"));
    EXPECT_TRUE(aviso->isVisible());
    pesquisa(d, QStringLiteral("0519"));
    EXPECT_EQ(coluna(d, 0), QStringList{"000519"});
    EXPECT_FALSE(aviso->isVisible());
    preencheTabelas();
}

}  // namespace
