// The property-unit search FrmPesqCCI driven as a clerk does: the cascade of
// district, neighbourhood, street and lot, each looked up within the place
// chosen above it, and the chosen unit written into each caller.
#include "ChamadorFalso.h"
#include "Dialogs.h"
#include "pesquisas/FrmPesqCCI.h"
#include "pesquisas/PesquisaImovel.h"

#include "core/Globals.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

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
    TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbLogradouro"),
                   QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                   QStringLiteral("TbEmpresa")});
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
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        preencheCadastro();
    }
    void SetUp() override {
        TeclaPesquisa.clear();
        CidadePadrao = QStringLiteral("SEDE");
    }
    void TearDown() override {
        FechaTudo();
        NomeFormAtivo.clear();
        CidadePadrao.clear();
    }

    FrmPesqCCI* abre() { return AbreDialogo<FrmPesqCCI>(QStringLiteral("FrmPesqCCI")); }
    static QComboBox* combo(QWidget* d, const char* nome) { return Forms::controle<QComboBox>(d, QLatin1String(nome)); }
    static QString rotulo(QWidget* d, const char* nome) { return Forms::controle<QLabel>(d, QLatin1String(nome))->text(); }
    // Enters the combo, types over its text and presses Enter (which moves
    // on, as Tab does).
    static void escolhe(QWidget* d, const char* nome, const QString& texto) {
        QComboBox* c = combo(d, nome);
        c->setFocus();
        c->lineEdit()->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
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
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    EXPECT_EQ(rotulo(d, "lblDistrito"), QStringLiteral("01"));
    EXPECT_EQ(ccis(d), (QStringList{"000101", "000102", "000301", "000201"}));  // by place, then code
    EXPECT_EQ(itens(combo(d, "CboBairro")), (QStringList{"CENTRO", "JARDIM"}));

    // The street of that name in JARDIM, not its namesake in CENTRO.
    escolhe(d, "CboBairro", QStringLiteral("jardim"));
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("002"));
    escolhe(d, "CboLogradouro", QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(rotulo(d, "lblLogradouro"), QStringLiteral("0002"));
    EXPECT_EQ(ccis(d), QStringList{"000201"});

    // CENTRO of this district, not of the other one; then its own street.
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("001"));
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
    escolhe(d, "CboLote", QStringLiteral("7"));
    EXPECT_EQ(msg.ultima(), QStringLiteral("Código inexistente"));
    EXPECT_FALSE(d->criterio(3));
    EXPECT_EQ(QApplication::focusWidget(), combo(d, "CboLote")) << "o foco volta à caixa";
    EXPECT_TRUE(msg.mostradas.size() == 1);
}

TEST_F(PesqCCI, OutroDistritoDesfazOsCriteriosDoAnterior) {
    ScriptMensagens msg;
    FrmPesqCCI* d = abre();
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    escolhe(d, "CboLogradouro", QStringLiteral("AVENIDA BRASIL"));
    EXPECT_EQ(ccis(d), QStringList{"000301"});

    escolhe(d, "CboDistrito", QStringLiteral("DISTRITO NORTE"));
    EXPECT_EQ(combo(d, "CboBairro")->currentText(), QString());
    EXPECT_EQ(rotulo(d, "lblBairro"), QString());
    EXPECT_EQ(rotulo(d, "lblLogradouro"), QString());
    EXPECT_EQ(ccis(d), QStringList{"000401"});
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    EXPECT_EQ(rotulo(d, "lblBairro"), QStringLiteral("003"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(PesqCCI, TextosQueNaoExistemEQueNaoSaoConferidos) {
    ScriptMensagens msg;
    CidadePadrao.clear();
    FrmPesqCCI* d = abre();
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    EXPECT_EQ(msg.ultima(), QStringLiteral("Código inexistente"));
    EXPECT_EQ(QApplication::focusWidget(), combo(d, "CboDistrito"));
    EXPECT_EQ(d->grade()->rowCount(), 0);

    escolhe(d, "CboDistrito", QStringLiteral("sede"));
    EXPECT_EQ(ccis(d).size(), 4);
    // Leaving towards a button checks nothing; an empty street box neither.
    msg.limpa();
    combo(d, "CboBairro")->setFocus();
    QTest::keyClicks(combo(d, "CboBairro"), QStringLiteral("XYZ"));
    Forms::controle(d, QStringLiteral("CmdCancel"))->setFocus();
    EXPECT_TRUE(msg.mostradas.isEmpty());
    combo(d, "CboLogradouro")->setFocus();
    QTest::keyClick(combo(d, "CboLogradouro"), Qt::Key_Return);
    EXPECT_TRUE(msg.mostradas.isEmpty());

    // The lot box takes three digits and nothing else.
    combo(d, "CboLote")->setFocus();
    QTest::keyClicks(combo(d, "CboLote"), QStringLiteral("1a2'34"));
    EXPECT_EQ(combo(d, "CboLote")->currentText(), QStringLiteral("123"));
    // Other boxes: upper case, quote marks as blanks.
    combo(d, "cboLoteAntigo")->setFocus();
    QTest::keyClicks(combo(d, "cboLoteAntigo"), QStringLiteral("a'7"));
    EXPECT_EQ(combo(d, "cboLoteAntigo")->currentText(), QStringLiteral("A 7"));
}

struct CasoChamador {
    const char* chamador;
    QStringList controles;
    QMap<QString, QString> escritos;
};

TEST_F(PesqCCI, CadaChamadorRecebeAUnidadeEscolhidaNosSeusControles) {
    const QStringList endereco{"LblCodigo_Imovel", "TxtSetor", "TxtLogradouro", "TxtNumero",
                               "TxtComplemento",   "TxtCidade", "CboUf",        "MskCep"};
    const QMap<QString, QString> enderecoEscrito{
        {"LblCodigo_Imovel", "000101"}, {"TxtSetor", "CENTRO"},         {"TxtLogradouro", "RUA DAS FLORES QUADRA 1"},
        {"TxtNumero", "100"},           {"TxtComplemento", "CASA 1 Lt. 005"}, {"TxtCidade", "SEDE"},
        {"CboUf", "ES"},                {"MskCep", "29000-000"}};
    QMap<QString, QString> estabelecimento = enderecoEscrito;
    estabelecimento["LblEndereco"] = "CENTRO RUA DAS FLORES QUADRA 1, 005 CASA 1";
    const QVector<CasoChamador> casos{
        {"FrmAlvaraConstrucao", {"cboCodigo"}, {{"cboCodigo", "000101"}}},
        {"FrmTbPessoa", endereco, enderecoEscrito},
        {"FrmTbPessoaJuridica", endereco + QStringList{"LblEndereco", "ChkLocalizacao"}, estabelecimento},
        {"FrmTbAutonomos", endereco + QStringList{"LblEndereco", "ChkLocalizacao"}, estabelecimento},
        {"FrmLanI", {"CboImovel"}, {{"CboImovel", "000101"}}},
        {"FrmDamAvulso", {"CboImovel", "CboContribuinte"}, {{"CboImovel", "000101"}}},
        {"FrmConsultaLanc", {"CboImovel", "CboContribuinte"}, {{"CboImovel", "000101"}}},
        {"FrmDamAto", {"CboImovel"}, {{"CboImovel", "000101"}}},
        {"FrmTbImovel", {"cboCodigo"}, {{"cboCodigo", "000101"}}},
        {"FrmTbLote", {"cboCodigo"}, {{"cboCodigo", "00001"}}},  // the lot, not the unit
        {"FrmCertidao", {"CboChave"}, {{"CboChave", "000101"}}},
        {"FrmItbiZeva", {"CboImovel", "CboTransmitente"}, {{"CboImovel", "000101"}}},
        {"FrmTbCnae", {"cboCodigo"}, {}},  // not served: nothing written
    };
    for (const CasoChamador& c : casos) {
        SCOPED_TRACE(c.chamador);
        ScriptMensagens msg;
        ChamadorFalso* f = AbreChamador(QLatin1String(c.chamador), c.controles, c.controles.first());
        if (auto* local = f->findChild<QCheckBox*>(QStringLiteral("ChkLocalizacao"))) local->setChecked(true);
        if (auto* uf = f->findChild<QComboBox*>(QStringLiteral("CboUf"))) {
            uf->setEditable(false);  // a list of the states
            uf->addItems({QStringLiteral("MG"), QStringLiteral("ES")});
        }
        if (auto* cep = f->findChild<QLineEdit*>(QStringLiteral("MskCep"))) cep->setInputMask(QStringLiteral("99999-999"));
        const QMap<QString, QString> antes = f->textos();
        FrmPesqCCI* d = abre();
        QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
        escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
        escolhe(d, "CboLogradouro", QStringLiteral("RUA DAS FLORES"));
        ASSERT_EQ(ccis(d).value(0), QStringLiteral("000101"));
        ok(d);
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
        QMap<QString, QString> esperado = antes;
        for (auto it = c.escritos.begin(); it != c.escritos.end(); ++it) esperado[it.key()] = it.value();
        EXPECT_EQ(f->textos(), esperado);
        FechaTudo();
    }
}

TEST_F(PesqCCI, EstabelecimentoForaDaUnidadeRecebeSoCodigoELocalizacao) {
    const QStringList controles{"LblCodigo_Imovel", "LblEndereco", "ChkLocalizacao", "TxtSetor",  "TxtLogradouro",
                                "TxtNumero",        "TxtComplemento", "TxtCidade",   "CboUf",     "MskCep"};
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbAutonomos"), controles);
    FrmPesqCCI* d = abre();
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    escolhe(d, "CboBairro", QStringLiteral("CENTRO"));
    escolhe(d, "CboLogradouro", QStringLiteral("AVENIDA BRASIL"));
    ok(d);
    EXPECT_EQ(f->texto(QStringLiteral("LblCodigo_Imovel")), QStringLiteral("000301"));
    // No complement: the text ends with the lot number and a blank.
    EXPECT_EQ(f->texto(QStringLiteral("LblEndereco")), QStringLiteral("CENTRO AVENIDA BRASIL QUADRA 1, 005 "));
    EXPECT_EQ(f->texto(QStringLiteral("TxtSetor")), QStringLiteral("ANTES"));
    EXPECT_EQ(f->texto(QStringLiteral("MskCep")), QStringLiteral("ANTES"));
}

TEST_F(PesqCCI, OkSemEscolhaCancelaEControleQueFaltaNaoEscrevemNada) {
    const QStringList endereco{"LblCodigo_Imovel", "TxtSetor", "TxtLogradouro", "TxtNumero", "TxtComplemento",
                               "TxtCidade",        "CboUf"};  // MskCep missing
    {
        ScriptMensagens msg;
        ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbPessoa"), endereco);
        QPointer<FrmPesqCCI> d = abre();
        ok(d);
        EXPECT_EQ(msg.ultima(), QStringLiteral("Não existe registro para selecionar"));
        EXPECT_EQ(msg.mostradas.value(0).titulo, QStringLiteral("Consulta Imóveis"));
        EXPECT_TRUE(d.isNull());

        msg.limpa();
        d = abre();
        QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
        ok(d);
        EXPECT_TRUE(msg.ultima().startsWith(QStringLiteral("Ocorreu um erro na seleção. 3265 - ")));
        EXPECT_TRUE(msg.ultima().contains(QStringLiteral("MskCep")));
        EXPECT_TRUE(d.isNull());
        for (const QString& t : f->textos()) EXPECT_EQ(t, QStringLiteral("ANTES"));
        FechaTudo();
    }

    ScriptMensagens msg;
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmDamAvulso"), {QStringLiteral("CboImovel")});
    FrmPesqCCI* d = abre();
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    QTest::mouseClick(Forms::controle(d, QStringLiteral("CmdCancel")), Qt::LeftButton);
    EXPECT_EQ(f->texto(QStringLiteral("CboImovel")), QStringLiteral("ANTES"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(PesqCCI, DuploCliqueEscolheALinha) {
    ChamadorFalso* f = AbreChamador(QStringLiteral("FrmTbLote"), {QStringLiteral("cboCodigo")});
    FrmPesqCCI* d = abre();
    QTest::keyClick(combo(d, "CboDistrito"), Qt::Key_Return);
    auto* grade = Forms::controle<QTableView>(d, QStringLiteral("DtgPesq"));
    const QRect r = grade->visualRect(grade->model()->index(3, 4));  // 000201, lot 00002
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->texto(QStringLiteral("cboCodigo")), QStringLiteral("00002"));
}

}  // namespace
