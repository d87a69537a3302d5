// The table search FrmPesqTab driven as a clerk does, for every table a
// caller may ask for: each request lists its table and is answered with the row
// chosen, the opening key is replayed once, and cancelling answers nothing.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqTab.h"

#include "core/Chamador.h"
#include "support/JanelaAtiva.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/Digita.h"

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
    void TearDown() override { FechaTudo(); }

    // The search as the caller opens it: for the table asked for, with the keys typed.
    static FrmPesqTab* abre(TabelaPesquisada tabela, const QString& tecla = QString()) {
        return AbreDialogo<FrmPesqTab>(DialogoPesqTab, PedidoPesqTab{tabela, tecla});
    }
    // The answer left for the caller, taken as the caller takes it.
    static std::optional<EscolhaTabela> resposta() { return Entrega::tomaResposta(DialogoPesqTab); }

    static QLineEdit* argumento(QWidget* d) { return Forms::controle<QLineEdit>(d, QStringLiteral("TxtArgumento")); }
    static void clica(QWidget* d, const char* botao) {
        QTest::mouseClick(Forms::controle(d, QLatin1String(botao)), Qt::LeftButton);
    }
    // Types the argument and presses Enter, which leaves the box and so
    // rebuilds the list.
    static void pesquisa(QWidget* d, const QString& texto) {
        argumento(d)->setFocus();
        Digita(argumento(d), texto);
        Tecla(argumento(d), Qt::Key_Return);
    }
    static QStringList coluna(const FrmPesqTab* d, int c) {
        QStringList l;
        for (int i = 0; i < d->grade()->rowCount(); ++i) l << d->grade()->texto(i, c);
        return l;
    }
};

struct CasoTabela {
    TabelaPesquisada tabela;  // asked for
    QStringList escolhida;   // the first cells of the answer
    QStringList listados;    // codes listed for "alfa"
};

TEST_F(PesqTab, CadaTabelaDaALinhaEscolhida) {
    using T = TabelaPesquisada;
    const QVector<CasoTabela> casos{
        {T::Distrito, {"02", "ALFAVILA"}, {"02"}},
        {T::Bairro, {"002", "ALFA JARDIM", "JARDIM"}, {"002"}},
        // The block's sector comes in the third cell.
        {T::QuadraInterna, {"A02", "QUADRA ALFA", "002"}, {"A02"}},
        {T::Logradouro, {"0002", "RUA ALFA", "RUA VELHA"}, {"0002"}},
        {T::TipoLogradouro, {"002", "ALFA AVENIDA", "AV"}, {"002"}},
        {T::ParametroBci, {"01", "ALFA PARAMETRO"}, {"01"}},
        {T::Receita, {"002", "ALFA TAXA"}, {"002"}},
        {T::Formula, {"002", "ALFA FORMULA"}, {"002"}},
        {T::Cnae, {"1111111", "ALFA COMERCIO"}, {"1111111", "2222222"}},
        {T::CnaeClasse, {"11111", "ALFA CLASSE"}, {"11111"}},
        {T::Tomador, {"000002", "ALFA TOMADOR"}, {"000002"}},
        // The firm sees the activities outside section Z, the professional
        // those of section Z.
        {T::AtividadeEmpresa, {"1111111", "ALFA COMERCIO", "S"}, {"1111111"}},
        {T::AtividadeAutonomo, {"2222222", "ALFA SERVICO AUTONOMO", "N"}, {"2222222"}},
        // The invoice form: its taker search gets the taker, its invoice
        // search the invoice, searched by the provider's name.
        {T::Tomador, {"000002", "ALFA TOMADOR"}, {"000002"}},
        {T::NotaAvulsa, {"00001", "ALFA PRESTADORA", "BETA TOMADOR"}, {"00001"}},
    };
    for (const CasoTabela& c : casos) {
        SCOPED_TRACE(int(c.tabela));
        FrmPesqTab* d = abre(c.tabela);
        ASSERT_NE(d->caso(), nullptr);
        pesquisa(d, QStringLiteral("alfa"));
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("ALFA"));
        EXPECT_EQ(coluna(d, 0), c.listados);
        QPointer<FrmPesqTab> vivo(d);
        clica(d, "CmdOk");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vivo.isNull()) << "OK fecha o diálogo";
        const std::optional<EscolhaTabela> e = resposta();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->celulas.mid(0, c.escolhida.size()), c.escolhida);
        EXPECT_EQ(e->celulas.size(), 5);
        FechaTudo();
    }
}

TEST_F(PesqTab, ListaSoMudaAoSairDaCaixaEVaziaListaTudoEmOrdem) {
    FrmPesqTab* d = abre(TabelaPesquisada::Bairro);
    EXPECT_EQ(coluna(d, 1), (QStringList{"ALFA JARDIM", "CENTRO", "D'AVILA"}));
    argumento(d)->setFocus();
    Digita(argumento(d), QStringLiteral("cen"));
    EXPECT_EQ(d->grade()->rowCount(), 3) << "digitar não refaz a lista";
    Tecla(argumento(d), Qt::Key_Return);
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
    Tecla(argumento(d), Qt::Key_Return);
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
    FrmPesqTab* d = abre(TabelaPesquisada::Distrito);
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
    FrmPesqTab* d = abre(TabelaPesquisada::Receita, QStringLiteral("t"));
    EXPECT_EQ(argumento(d)->text(), QStringLiteral("T"));
    Tecla(argumento(d), Qt::Key_Return);
    EXPECT_EQ(coluna(d, 0), (QStringList{"002", "001"}));  // "T" is in both, ordered by description
    clica(d, "CmdCancel");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again from the button: no key left to filter the new search.
    FrmPesqTab* d2 = abre(TabelaPesquisada::Receita);
    EXPECT_EQ(argumento(d2)->text(), QString());
}

TEST_F(PesqTab, CancelaEEscapeNaoRespondemNada) {
    FrmPesqTab* d = abre(TabelaPesquisada::QuadraInterna);
    pesquisa(d, QStringLiteral("ALFA"));
    clica(d, "CmdCancel");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(resposta());

    QPointer<FrmPesqTab> d2 = abre(TabelaPesquisada::QuadraInterna);
    argumento(d2)->setFocus();
    Tecla(argumento(d2), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d2.isNull());
    EXPECT_FALSE(resposta());
}

TEST_F(PesqTab, SemTabelaPedidaNaoListaNadaENaoRespondeNada) {
    {
        // A register without a table of its own asks for none.
        FrmPesqTab* d = abre(TabelaPesquisada::Nenhuma);
        EXPECT_EQ(d->caso(), nullptr);
        pesquisa(d, QStringLiteral("ALFA"));
        EXPECT_EQ(d->grade()->rowCount(), 0);
        clica(d, "CmdOk");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(resposta());
        FechaTudo();
    }

    // Opened without a request (the request of an earlier opening was
    // taken by it): no table either.
    abre(TabelaPesquisada::Distrito);
    FechaTudo();
    FrmPesqTab* d = AbreDialogo<FrmPesqTab>(DialogoPesqTab);
    EXPECT_EQ(d->caso(), nullptr);
    clica(d, "CmdOk");
    EXPECT_FALSE(resposta());
}

TEST_F(PesqTab, AbertaModalPeloChamadorComATeclaDigitada) {
    // As a register form does: the letter typed in its code box goes in the
    // request and the search is shown modally; the form goes on when the
    // dialog has closed, with the row chosen.
    bool viu = false;
    QTimer::singleShot(0, [&viu] {
        auto* d = qobject_cast<FrmPesqTab*>(Forms::instancia(QStringLiteral("FrmPesqTab")));
        if (!d) return;
        viu = true;
        ASSERT_TRUE(EsperaJanelaAtiva(d));
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("F"));
        // The next keys go after the replayed one.
        EXPECT_FALSE(argumento(d)->hasSelectedText());
        Digita(argumento(d), QStringLiteral("is"));
        EXPECT_EQ(argumento(d)->text(), QStringLiteral("FIS"));
        Tecla(argumento(d), Qt::Key_Backspace);
        Tecla(argumento(d), Qt::Key_Backspace);
        Tecla(argumento(d), Qt::Key_Return);  // the list is rebuilt, the focus on OK
        EXPECT_EQ(coluna(d, 0), QStringList{"02"});
        Tecla(QApplication::focusWidget(), Qt::Key_Return);  // OK
    });
    const std::optional<EscolhaTabela> e =
        Pergunta(DialogoPesqTab, PedidoPesqTab{TabelaPesquisada::Distrito, QStringLiteral("f")});
    EXPECT_TRUE(viu);
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmPesqTab")), nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo(), QStringLiteral("02"));
}

TEST_F(PesqTab, ListaLongaMostraSoOsPrimeirosEAvisa) {
    TestDb::limpa({QStringLiteral("TbTomador")});
    QStringList v;
    for (int i = 1; i <= Pesquisa::LimiteLinhas + 20; ++i)
        v << QStringLiteral("('%1','TOMADOR %2')").arg(i, 6, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("INSERT INTO TbTomador (Tomador, Nome) VALUES ") + v.join(','));
    FrmPesqTab* d = abre(TabelaPesquisada::Tomador);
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
