// The property-unit search FrmPesqCCI driven as a clerk does: the cascade of
// district, neighbourhood, street and lot, each looked up within the place
// chosen above it, and the caller answered with the unit chosen.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqCCI.h"
#include "pesquisas/PesquisaImovel.h"

#include "core/Globals.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two districts; a neighbourhood name in both; a street name in two
// neighbourhoods of the same district; lot 005 on two streets.
void preencheCadastro() {
    // The tables are emptied before filling, so that rows from an earlier run cannot add to the
    // lists the tests compare exactly, order included.
    TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbLogradouro"),
                   QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                   QStringLiteral("TbEmpresa")});
    // District 01 ends with four units (000101, 000102 and 000301 in CENTRO, 000201 in JARDIM) and
    // district 02 with one (000401). Lot number 005 is on streets 0001 and 0003, and 007 only on
    // 0002. The TbEmpresa row's city and state are what the answer later gives as cidade and uf.
    TestDb::executa(QStringList{
        QStringLiteral("INSERT INTO TbEmpresa (CodEmpresa, Estado, Cidade) VALUES (1, 'ES', 'SEDE')"),
        QStringLiteral("INSERT INTO TbDistrito VALUES ('01','SEDE'),('02','DISTRITO NORTE')"),
        QStringLiteral("INSERT INTO TbBairro (CodBairro, Distrito, NomeOficial, CEPGERAL) VALUES"
                       " ('001','01','CENTRO','29000-000'),('002','01','JARDIM','29000-100'),"
                       " ('003','02','CENTRO','29500-000')"),
        QStringLiteral("INSERT INTO TbLogradouro (CodLogradouro, CodBairro, Descricao) VALUES"
                       " ('0001','001','RUA DAS FLORES'),('0002','002','RUA DAS FLORES'),('0003','001','AVENIDA BRASIL'),"
                       " ('0004','003','RUA DO NORTE')"),
        QStringLiteral("INSERT INTO TbQuadraInterna VALUES ('01','001','01','QUADRA 1'),('01','002','01','QUADRA J'),"
                       " ('01','003','02','QUADRA N')"),
        QStringLiteral("INSERT INTO TbLote (Lote, Distrito, CodBairro, CodLogradouro, QuadraInterna, NumeroLoteAlameda,"
                       " Numero, LoteAntigo) VALUES"
                       " ('00001','01','001','0001','01','005','100','12'),"
                       " ('00002','01','002','0002','01','007','200','A7'),"
                       " ('00003','01','001','0003','01','005','300',NULL),"
                       " ('00004','02','003','0004','01','001','10',NULL)"),
        QStringLiteral("INSERT INTO TbUndImobiliaria (CCI, Lote, Distrito, CodBairro, CodLogradouro, Complemento) VALUES"
                       " ('000101','00001','01','001','0001','CASA 1'),('000102','00001','01','001','0001','CASA 2'),"
                       " ('000201','00002','01','002','0002','APTO 3'),('000301','00003','01','001','0003',''),"
                       " ('000401','00004','02','003','0004','SITIO')"),
    });
}

class PesqCCI : public ::testing::Test {
protected:
    // This runs once for the whole suite, so every test shares these forms and rows. The tests
    // only search them.
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        preencheCadastro();
    }
    // The default city is what the district box starts with (SEDE in the first test).
    // TextosQueNaoExistemEQueNaoSaoConferidos clears it to see an empty start, and TearDown clears
    // it again so nothing carries over.
    void SetUp() override { CidadePadrao = QStringLiteral("SEDE"); }
    void TearDown() override {
        // Unloading every form here means the next test's abre loads a new dialog rather than
        // finding this one still open.
        FechaTudo();
        CidadePadrao.clear();
    }

    // An empty request is left for the dialog. Any answer from an earlier opening is dropped
    // first, so resposta() reports only what this dialog answered.
    static FrmPesqCCI* abre() { return AbreDialogo<FrmPesqCCI>(DialogoPesqImovel, PedidoPesqImovel{}); }
    // The answer left for the caller, taken as the caller takes it.
    static std::optional<EscolhaImovel> resposta() { return Entrega::tomaResposta(DialogoPesqImovel); }
    static QComboBox* combo(QWidget* d, const char* nome) { return Forms::controle<QComboBox>(d, QLatin1String(nome)); }
    static QString rotulo(QWidget* d, const char* nome) { return Forms::controle<QLabel>(d, QLatin1String(nome))->text(); }
    // Enters the combo, types over its text and presses Enter (which moves
    // on, as Tab does).
    static void escolhe(QWidget* d, const char* nome, const QString& texto) {
        // Selecting all and pressing Delete empties the edit, so the typed text replaces the old
        // one instead of being added to it. Return is what makes the dialog look the name up.
        QComboBox* c = combo(d, nome);
        c->setFocus();
        c->lineEdit()->selectAll();
        Tecla(c, Qt::Key_Delete);
        Digita(c, texto);
        Tecla(c, Qt::Key_Return);
    }
    // Rows are read in grid order, so comparing lists checks the sort as well as the contents.
    static QStringList ccis(const FrmPesqCCI* d) {
        QStringList l;
        for (int i = 0; i < d->grade()->rowCount(); ++i) l << d->grade()->texto(i, ColCci);
        return l;
    }
    static QStringList itens(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Flushing deferred deletes lets a dialog that closed itself on OK really be destroyed.
    // OkSemEscolhaECancelaNaoRespondemNada relies on this when its QPointer turns null.
    static void ok(QWidget* d) {
        QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdOk")), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PesqCCI, CascataProcuraCadaNomeSoDentroDoLugarEscolhidoAcima) {
    ScriptMensagens msg;
    FrmPesqCCI* d = abre();
    EXPECT_EQ(combo(d, "CboDistrito")->currentText(), QStringLiteral("SEDE"));
    EXPECT_EQ(itens(combo(d, "CboDistrito")), (QStringList{"DISTRITO NORTE", "SEDE"}));
    EXPECT_EQ(d->grade()->rowCount(), 0);

    // Enter on the default district lists every unit of the district.
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    // The label shows the code of the district found.
    EXPECT_EQ(rotulo(d, "lblDistrito"), QStringLiteral("01"));
    // CENTRO's units come first (street 0001, then 0003), then JARDIM's 000201, even though 000201
    // sorts before 000301 by code.
    EXPECT_EQ(ccis(d), (QStringList{"000101", "000102", "000301", "000201"}));  // by place, then code
    // Only this district's neighbourhoods are offered; the other CENTRO belongs to district 02.
    EXPECT_EQ(itens(combo(d, "CboBairro")), (QStringList{"CENTRO", "JARDIM"}));

    // The street of that name in JARDIM, not its namesake in CENTRO.
    escolhe(d, "CboBairro", QStringLiteral("jardim"));
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("002"));
    // RUA DAS FLORES is 0001 in CENTRO and 0002 in JARDIM; with JARDIM chosen, the code must be
    // 0002.
    escolhe(d, "CboLogradouro", QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(rotulo(d, "lblLogradouro"), QStringLiteral("0002"));
    EXPECT_EQ(ccis(d), QStringList{"000201"});

    // CENTRO of this district, not of the other one; then its own street.
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("001"));
    // Changing the neighbourhood clears the street, and the street list is rebuilt for CENTRO.
    EXPECT_EQ(combo(d, "CboLogradouro")->currentText(), QString()) << "a rua do bairro anterior não fica escolhida";
    EXPECT_EQ(itens(combo(d, "CboLogradouro")), (QStringList{"AVENIDA BRASIL", "RUA DAS FLORES"}));
    escolhe(d, "CboLogradouro", QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(rotulo(d, "lblLogradouro"), QStringLiteral("0001"));
    EXPECT_EQ(ccis(d), (QStringList{"000101", "000102"}));
    EXPECT_EQ(itens(combo(d, "CboLote")), QStringList{"005"});

    // A lot number is padded; one that exists only on another street is
    // not this street's.
    escolhe(d, "CboLote", QStringLiteral("5"));
    EXPECT_EQ(combo(d, "CboLote")->currentText(), QStringLiteral("005"));
    EXPECT_EQ(rotulo(d, "lblLote"), QStringLiteral("00001"));
    EXPECT_TRUE(d->criterio(3));
    EXPECT_EQ(ccis(d), (QStringList{"000101", "000102"}));
    // Lot 007 exists only on street 0002, so it is refused here: the lot criterion is switched off
    // and the focus returns to the box.
    escolhe(d, "CboLote", QStringLiteral("7"));
    EXPECT_EQ(msg.ultima(), QStringLiteral("Código inexistente"));
    EXPECT_FALSE(d->criterio(3));
    EXPECT_EQ(QApplication::focusWidget(), combo(d, "CboLote")) << "o foco volta à caixa";
    // Exactly one message: returning the focus must not raise a second check.
    EXPECT_TRUE(msg.mostradas.size() == 1);
}

TEST_F(PesqCCI, OutroDistritoDesfazOsCriteriosDoAnterior) {
    ScriptMensagens msg;
    FrmPesqCCI* d = abre();
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    escolhe(d, "CboLogradouro", QStringLiteral("AVENIDA BRASIL"));
    EXPECT_EQ(ccis(d), QStringList{"000301"});

    // A new district clears the neighbourhood and street choices. The grid then lists only
    // district 02's unit.
    escolhe(d, "CboDistrito", QStringLiteral("DISTRITO NORTE"));
    EXPECT_EQ(combo(d, "CboBairro")->currentText(), QString());
    EXPECT_EQ(rotulo(d, "lblBairro"), QString());
    EXPECT_EQ(rotulo(d, "lblLogradouro"), QString());
    EXPECT_EQ(ccis(d), QStringList{"000401"});
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    // The same name, CENTRO, now resolves to district 02's 003.
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("003"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(PesqCCI, TextosQueNaoExistemEQueNaoSaoConferidos) {
    ScriptMensagens msg;
    // With no default city the district box starts empty, so Enter on it finds no code.
    CidadePadrao.clear();
    FrmPesqCCI* d = abre();
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    EXPECT_EQ(msg.ultima(), QStringLiteral("Código inexistente"));
    EXPECT_EQ(QApplication::focusWidget(), combo(d, "CboDistrito"));
    EXPECT_EQ(d->grade()->rowCount(), 0);

    // Typed in lower case, it still finds district 01 and its four units.
    escolhe(d, "CboDistrito", QStringLiteral("sede"));
    EXPECT_EQ(ccis(d).size(), 4);
    // Leaving towards a button checks nothing; an empty street box neither.
    msg.limpa();
    combo(d, "CboBairro")->setFocus();
    Digita(combo(d, "CboBairro"), QStringLiteral("XYZ"));
    // Moving the focus to Cancel leaves the unknown XYZ unchecked.
    Forms::controle(d, QStringLiteral("CmdCancel"))->setFocus();
    EXPECT_TRUE(msg.mostradas.isEmpty());
    combo(d, "CboLogradouro")->setFocus();
    Tecla(combo(d, "CboLogradouro"), Qt::Key_Return);
    EXPECT_TRUE(msg.mostradas.isEmpty());

    // The lot box takes three digits and nothing else.
    combo(d, "CboLote")->setFocus();
    // Letters and the quote are dropped, and the fourth digit does not fit: "1a2'34" gives "123".
    Digita(combo(d, "CboLote"), QStringLiteral("1a2'34"));
    EXPECT_EQ(combo(d, "CboLote")->currentText(), QStringLiteral("123"));
    // Other boxes: upper case, quote marks as blanks.
    combo(d, "cboLoteAntigo")->setFocus();
    // Letters are raised to upper case and the quote becomes a blank: "a'7" gives "A 7".
    Digita(combo(d, "cboLoteAntigo"), QStringLiteral("a'7"));
    EXPECT_EQ(combo(d, "cboLoteAntigo")->currentText(), QStringLiteral("A 7"));
}

// Every caller asks the same: the answer is the unit with its lot and its
// address as the person registers write it; each caller writes what it
// needs of it.
TEST_F(PesqCCI, ChamadorRecebeAUnidadeComLoteEEndereco) {
    {
        ScriptMensagens msg;
        FrmPesqCCI* d = abre();
        Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
        escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
        escolhe(d, "CboLogradouro", QStringLiteral("RUA DAS FLORES"));
        // OK is pressed with no row clicked, and the answer below is 000101, the first row. That
        // is why the first row is checked before pressing it.
        ASSERT_EQ(ccis(d).value(0), QStringLiteral("000101"));
        ok(d);
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
        const std::optional<EscolhaImovel> e = resposta();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->cci, QStringLiteral("000101"));
        EXPECT_EQ(e->codigoLote, QStringLiteral("00001"));
        EXPECT_EQ(e->bairro, QStringLiteral("CENTRO"));
        // The street description and the internal block's description, QUADRA 1, joined by a
        // blank.
        EXPECT_EQ(e->logradouroComQuadra, QStringLiteral("RUA DAS FLORES QUADRA 1"));
        EXPECT_EQ(e->numero, QStringLiteral("100"));
        // The unit's complement, then " Lt. " and the lot's number on the street, 005.
        EXPECT_EQ(e->complementoComLote, QStringLiteral("CASA 1 Lt. 005"));
        EXPECT_EQ(e->cidade, QStringLiteral("SEDE"));
        EXPECT_EQ(e->uf, QStringLiteral("ES"));
        // The CEP comes from the neighbourhood row (CENTRO, 29000-000), not from the street.
        EXPECT_EQ(e->cep, QStringLiteral("29000-000"));
        // Neighbourhood, street with block, a comma, the lot number and the complement.
        EXPECT_EQ(e->localizacao, QStringLiteral("CENTRO RUA DAS FLORES QUADRA 1, 005 CASA 1"));
        FechaTudo();
    }
}

TEST_F(PesqCCI, UnidadeSemComplementoTemLocalizacaoTerminadaNoLote) {
    FrmPesqCCI* d = abre();
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    escolhe(d, "CboLogradouro", QStringLiteral("AVENIDA BRASIL"));
    ok(d);
    const std::optional<EscolhaImovel> e = resposta();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cci, QStringLiteral("000301"));
    // No complement: the text ends with the lot number and a blank.
    EXPECT_EQ(e->localizacao, QStringLiteral("CENTRO AVENIDA BRASIL QUADRA 1, 005 "));
    EXPECT_EQ(e->complementoComLote, QStringLiteral(" Lt. 005"));
}

TEST_F(PesqCCI, OkSemEscolhaECancelaNaoRespondemNada) {
    {
        ScriptMensagens msg;
        QPointer<FrmPesqCCI> d = abre();
        // Nothing has been listed yet, so OK finds no row. It shows the message under the search's
        // title, closes the dialog and leaves no answer.
        ok(d);
        EXPECT_EQ(msg.ultima(), QStringLiteral("Não existe registro para selecionar"));
        EXPECT_EQ(msg.mostradas.value(0).titulo, QStringLiteral("Consulta Imóveis"));
        EXPECT_TRUE(d.isNull());
        EXPECT_FALSE(resposta());
        FechaTudo();
    }

    ScriptMensagens msg;
    FrmPesqCCI* d = abre();
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    // Cancel with units listed answers nothing and shows no message.
    QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(resposta());
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(PesqCCI, DuploCliqueEscolheALinha) {
    FrmPesqCCI* d = abre();
    Tecla(combo(d, "CboDistrito"), Qt::Key_Return);
    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DtgPesq"));
    // In the order checked in the first test, row 3 is 000201, which stands on lot 00002.
    const QRect r = grade->visualRect(grade->model()->index(3, 4));  // 000201, lot 00002
    // The single click makes the row current before the double click chooses it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::optional<EscolhaImovel> e = resposta();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigoLote, QStringLiteral("00002"));
}

}  // namespace
