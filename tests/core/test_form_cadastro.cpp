// The table-form flow with a second key box, as the forms keyed by a code
// within a sector or an exercise use it.
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Blocks: the block number in the code box, its sector in a second key box,
// the sector's district kept in a variable; new numbers follow the highest
// of the sector.
class FrmBlocos : public FormCadastro {
public:
    // Builds the controls that the definition below refers to by object name, so these names must
    // match the strings given to it. The named frames and buttons, CboCodigo, CboSetor and
    // TxtDescricao all follow that rule. The form is then handed to configura. With tabelaGrande
    // true, the code box gets no list, as the list test shows.
    explicit FrmBlocos(bool tabelaGrande = false) {
        setObjectName(QStringLiteral("FrmTbQuadra"));
        auto* l = new QVBoxLayout(this);
        // Adds a named frame with a horizontal layout to the form's vertical layout. It captures l
        // by reference, so it is used only inside this constructor.
        auto frame = [&](const char* nome) {
            auto* f = new QFrame;
            f->setObjectName(QString::fromLatin1(nome));
            f->setLayout(new QHBoxLayout);
            l->addWidget(f);
            return f;
        };
        QFrame* chave = frame("FreChave");
        auto* codigo = new QComboBox;
        codigo->setObjectName(QStringLiteral("CboCodigo"));
        codigo->setEditable(true);
        chave->layout()->addWidget(codigo);
        QFrame* dados = frame("FreDados");
        setor = new QComboBox;
        setor->setObjectName(QStringLiteral("CboSetor"));
        setor->setEditable(true);
        descricao = new QLineEdit;
        descricao->setObjectName(QStringLiteral("TxtDescricao"));
        dados->layout()->addWidget(setor);
        dados->layout()->addWidget(descricao);
        QFrame* botoes = frame("FreButtons");
        // Each button gets its text as its object name.
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna"}) {
            auto* p = new QPushButton(QString::fromLatin1(b));
            p->setObjectName(QString::fromLatin1(b));
            botoes->layout()->addWidget(p);
        }
        // Code, then sector, then description. The tests depend on this order, because Tab out of
        // the code box must land on the sector box.
        setTabOrder(codigo, setor);
        setTabOrder(setor, descricao);

        // The code column is three characters wide, which is why a typed "1" comes back as "001".
        // TxtDescricao is both the first field after a load and the one required field.
        DefinicaoCadastro d;
        d.tabela = QStringLiteral("TbQuadraInterna");
        d.colunaCodigo = QStringLiteral("QuadraInterna");
        d.larguraCodigo = 3;
        d.primeiroCampo = QStringLiteral("TxtDescricao");
        d.obrigatorios = {QStringLiteral("TxtDescricao")};
        // Setor and Distrito are marked as keys, so together with the code column a row is found
        // by three keys. The Distrito value is read from the member when the save runs, so
        // preparaSegundaChave must have filled it by then.
        d.campos = {CampoCadastro::texto(QStringLiteral("Setor"), QStringLiteral("CboSetor")).comoChave(),
                    CampoCadastro::variavel(QStringLiteral("Distrito"), [this] { return ValorSql::texto(distrito); })
                        .comoChave(),
                    CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
        // CboSetor as second key keeps the sector box disabled until the code box is left. The row
        // is loaded only after the sector box is left as well.
        d.segundaChave = QStringLiteral("CboSetor");
        d.tabelaGrande = tabelaGrande;
        configura(d);
        teclado()->defineCaixaDigitos(setor, 3);
    }

    // distrito is filled by preparaSegundaChave and read by the Distrito field. carregados counts
    // loads, so the tests can see that leaving the code box alone loads nothing.
    QComboBox* setor;
    QLineEdit* descricao;
    QString distrito;
    int carregados = 0;

protected:
    // An empty sector returns false with no message. Otherwise the sector is padded to three
    // digits, so "5" becomes "005", and its district is looked up in TbBairro. A sector with no
    // row there shows the message and returns false, so nothing is loaded. distrito is cleared
    // first so that a failed lookup leaves no district from an earlier sector.
    bool preparaSegundaChave() override {
        const QString s = setor->currentText().trimmed();
        if (s.isEmpty()) return false;
        setor->setEditText(s.rightJustified(3, '0'));
        distrito.clear();
        // The query reads currentText after setEditText, so it looks up the padded value: "5"
        // searches for '005', which matches the seeded rows.
        Recordset rs(QStringLiteral("select Distrito from TbBairro where CodBairro = '%1'").arg(setor->currentText()));
        if (rs.vazio()) {
            Mensagem(QStringLiteral("Bairro/Setor não cadastrado!"), vbExclamation);
            return false;
        }
        distrito = rs.texto(QStringLiteral("Distrito"));
        return true;
    }
    // The next number is the highest block of the current sector plus one, or "100" when the
    // sector has no block yet (max is null). With sector 004 holding 100 and 101, this gives
    // "102", the number the new-block test expects.
    QString proximoCodigo() override {
        Recordset rs(QStringLiteral("select max(QuadraInterna) as Ultima from TbQuadraInterna where Setor = '%1'")
                         .arg(setor->currentText()));
        return rs.nulo(QStringLiteral("Ultima")) ? QStringLiteral("100")
                                                 : QString::number(rs.inteiro(QStringLiteral("Ultima")) + 1);
    }
    void aposCarregar(bool) override { ++carregados; }
};

// Seeds neighbourhoods 004 (district 01) and 005 (district 02), and three blocks. Block 100 exists
// in both sectors, so the code alone cannot pick a row.
class FormCadastroSegundaChave : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna")});
        TestDb::executa({QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('004','01','VILA'),"
                                        " ('005','02','PORTO')"),
                         QStringLiteral("insert into TbQuadraInterna values ('100','004','01','QUADRA A'), "
                                        "('100','005','02','QUADRA B'), ('101','004','01','QUADRA C')")});
        // An administrator in the current exercise, so that saves are not refused by rights or by
        // the past-exercise rule.
        UsuarioAdmin = QStringLiteral("1");
        ExercicioAtual = QString::number(QDate::currentDate().year());
        form = new FrmBlocos;
        form->show();
        ASSERT_TRUE(EsperaJanelaAtiva(form));
        codigo = form->caixaCodigo();
    }
    // Closing the form and then flushing deferred deletions clears it away before the next test's
    // SetUp empties the tables.
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Leaves the box the way a clerk would, by focusing it, typing and pressing Tab, so the form's
    // leave step runs.
    void sai(QWidget* w, const QString& texto) {
        w->setFocus();
        Digita(w, texto);
        Tecla(w, Qt::Key_Tab);
    }

    QPointer<FrmBlocos> form;
    QComboBox* codigo = nullptr;
};

// The three seeded rows give three codes, and the sector box starts disabled.
TEST_F(FormCadastroSegundaChave, CarregaPelasTresChaves) {
    EXPECT_EQ(codigo->count(), 3);
    EXPECT_FALSE(form->setor->isEnabled());
    // Block 100 exists in two sectors, so leaving the code box only moves on to the sector box.
    // Nothing is loaded and no mode is set yet.
    sai(codigo, QStringLiteral("100"));
    EXPECT_EQ(form->focusWidget(), form->setor);  // nothing loaded yet
    EXPECT_TRUE(form->setor->isEnabled());
    EXPECT_EQ(form->carregados, 0);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    // "5" is padded to "005", district 02 is found, and row 100/005/02 is loaded for alteration.
    // The sector box is then locked again.
    sai(form->setor, QStringLiteral("5"));
    EXPECT_EQ(form->setor->currentText(), QStringLiteral("005"));
    EXPECT_EQ(form->distrito, QStringLiteral("02"));
    EXPECT_EQ(form->descricao->text(), QStringLiteral("QUADRA B"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(form->carregados, 1);
    EXPECT_FALSE(form->setor->isEnabled());

    // The alteration writes under the three keys only that block.
    form->executaAltera();
    // The saved text comes back as "NOVA", upper case.
    form->descricao->clear();
    Digita(form->descricao, QStringLiteral("nova"));
    form->executaGrava();
    // The rows are ordered by Setor, so row 0 is sector 004 (left as it was) and row 1 is sector
    // 005 (the one altered).
    Recordset rs(QStringLiteral("select Setor, Descricao from TbQuadraInterna where QuadraInterna='100' order by Setor"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.texto(0, QStringLiteral("Descricao")), QStringLiteral("QUADRA A"));
    EXPECT_EQ(rs.texto(1, QStringLiteral("Descricao")), QStringLiteral("NOVA"));
}

// "1" is padded to "001". Sector "9" becomes "009", which has no row in TbBairro, so the one
// message is shown and nothing is loaded.
TEST_F(FormCadastroSegundaChave, SetorInexistenteENumeroNovo) {
    ScriptMensagens msgs;
    sai(codigo, QStringLiteral("1"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("001"));
    sai(form->setor, QStringLiteral("9"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Bairro/Setor não cadastrado!")});
    EXPECT_EQ(form->carregados, 0);

    // The refused attempt left "009" in the box after padding. The box is emptied so that the
    // typed "4" is its whole value.
    form->setor->setEditText(QString());
    sai(form->setor, QStringLiteral("4"));
    // Sector 004 is known but block 001 is not, so the form expects an inclusion.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);  // block 001 of sector 004 does not exist
    // The code that is saved comes from proximoCodigo and not from the "001" that was typed: 101 +
    // 1 = 102. The district 01 comes from preparaSegundaChave. After the save the form returns to
    // no mode with the code box enabled.
    form->executaNovo();
    EXPECT_TRUE(form->setor->isEnabled());
    form->setor->setEditText(QStringLiteral("004"));
    Digita(form->descricao, QStringLiteral("quadra d"));
    form->executaGrava();
    Recordset rs(QStringLiteral("select QuadraInterna, Distrito from TbQuadraInterna where Descricao='QUADRA D'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("QuadraInterna")), QStringLiteral("102"));
    EXPECT_EQ(rs.texto(QStringLiteral("Distrito")), QStringLiteral("01"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_TRUE(codigo->isEnabled());
}

// The code list: only the code column, newest first, at most
// LimiteListaCodigos codes; a large table gets no list at all and its codes
// are typed.
TEST_F(FormCadastroSegundaChave, ListaDeCodigosLimitadaEMaisNovosPrimeiro) {
    // Adds LimiteListaCodigos + 20 blocks in sector 009, numbered upward from 200 and zero-padded
    // to three digits. With the first item at "719", the highest is 200 + LimiteListaCodigos + 19,
    // so LimiteListaCodigos is 500. The last listed code is then 719 - 499 = 220, and the seeded
    // 100 and 101 fall outside the list.
    QStringList linhas;
    for (int i = 0; i < LimiteListaCodigos + 20; ++i)
        linhas << QStringLiteral("('%1','009','01','Q')").arg(200 + i, 3, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("insert into TbQuadraInterna values ") + linhas.join(','));
    // A new form is built so that its list includes the inserted rows.
    form->close();
    form = new FrmBlocos;
    form->show();
    ASSERT_EQ(form->caixaCodigo()->count(), LimiteListaCodigos);
    EXPECT_EQ(form->caixaCodigo()->itemText(0), QStringLiteral("719"));
    EXPECT_EQ(form->caixaCodigo()->itemText(LimiteListaCodigos - 1), QStringLiteral("220"));
    // No code is preselected, even though the list is full.
    EXPECT_EQ(form->caixaCodigo()->currentText(), QString());

    form->close();
    // A large table gets an empty list, but a typed code and sector still load the row.
    form = new FrmBlocos(true);
    form->show();
    ASSERT_TRUE(EsperaJanelaAtiva(form));
    EXPECT_EQ(form->caixaCodigo()->count(), 0);
    sai(form->caixaCodigo(), QStringLiteral("100"));
    sai(form->setor, QStringLiteral("5"));
    EXPECT_EQ(form->descricao->text(), QStringLiteral("QUADRA B"));
}

}  // namespace
