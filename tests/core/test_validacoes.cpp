/*
 * Checks the validations and lists that talk to the user or read the database: a month-year entry
 * whose faults become messages, the next working day past weekends and the rows of TbFeriados, and
 * a label and combo boxes filled with states, years and months. Messages go into ScriptMensagens,
 * and each test compares their text, title or icon. DiaUtil empties and refills the holiday table
 * before each of its tests, so its dates do not depend on earlier runs.
 */
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Listas.h"
#include "core/Validacoes.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The text is two digits of month and then the year, so "13" plus next year fails on the month
// before the year is looked at. Next year is refused when the second argument is false and
// accepted when it is true.
TEST(Validacoes, MesAnoMostraCadaErro) {
    const QString proximo = QString::number(QDate::currentDate().year() + 1);
    ScriptMensagens msgs;
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("13") + proximo, true));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o mês corretamente")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));

    msgs.limpa();
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("05") + proximo, false));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O ano não deve ser maior que o atual\nnem deve ser deixado em branco")});

    // The valid call below adds no message, so the count of two comes only from "000000".
    msgs.limpa();
    EXPECT_TRUE(ValidaMesAno(QStringLiteral("05") + proximo, true));
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("000000"), true));
    EXPECT_EQ(msgs.mostradas.size(), 2);  // the month and the year
}

class DiaUtil : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbFeriados")});
        // 2024: 15 November is a Friday, 2 December a Monday.
        TestDb::executa(QStringLiteral("insert into TbFeriados values ('2024-11-15','PROCLAMAÇÃO DA REPÚBLICA'), "
                                       "('2024-12-02','FERIADO MUNICIPAL'), ('2024-12-03','PADROEIRA')"));
    }
};

// Only two messages are shown, the holiday and then the Saturday; the Sunday adds none, and the
// walk stops on Monday the 18th.
TEST_F(DiaUtil, FeriadoNaSextaNaoCaiNoSabado) {
    ScriptMensagens msgs;
    EXPECT_EQ(ProximoDiaUtil(QStringLiteral("15/11/2024"), true), QStringLiteral("18/11/2024"));
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Feriado PROCLAMAÇÃO DA REPÚBLICA"),
                                          QStringLiteral("Dia não útil, Sábado")}));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Consulta tabela de feriados"));
    EXPECT_EQ(msgs.mostradas[1].titulo, QStringLiteral("Verifica dia útil"));
}

TEST_F(DiaUtil, SabadoSeguidoDeFeriados) {
    ScriptMensagens msgs;
    // From Saturday 30/11 through Sunday and the holidays of 2 and 3 December, four days are
    // skipped with three messages. With false, the same walk and a working day such as Thursday
    // 14/11 show nothing. A blank mask comes back unchanged, and an empty string throws.
    EXPECT_EQ(ProximoDiaUtil(QStringLiteral("30/11/2024"), true), QStringLiteral("04/12/2024"));
    EXPECT_EQ(msgs.mostradas.size(), 3);
    msgs.limpa();
    EXPECT_EQ(ProximoDiaUtil(QStringLiteral("01/12/2024"), false), QStringLiteral("04/12/2024"));
    EXPECT_EQ(ProximoDiaUtil(QStringLiteral("14/11/2024"), false), QStringLiteral("14/11/2024"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(ProximoDiaUtil(QStringLiteral("__/__/____"), true), QStringLiteral("__/__/____"));
    EXPECT_THROW(ProximoDiaUtil(QString(), true), ErroExecucao);
    EXPECT_TRUE(VerificaFeriado(QStringLiteral("02/12/2024"), false));
    EXPECT_FALSE(VerificaFeriado(QStringLiteral("04/12/2024"), true));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

// Only an exact upper-case sigla is recognised: lower case or a leading space counts as invalid.
// An empty one gets its own text, trailing space included.
TEST(Listas, EstadosAnosEMeses) {
    QLabel rotulo;
    const struct {
        const char* sigla;
        const char* nome;
    } casos[] = {{"RS", "Rio Grando do Sul"}, {"SP", "São Paulo"},   {"sp", "Não Informado ou Inválido"},
                 {" SP", "Não Informado ou Inválido"}, {"", "Não Informado "}, {"XX", "Não Informado ou Inválido"}};
    for (const auto& c : casos) {
        MostraNomeUF(QString::fromLatin1(c.sigla), &rotulo);
        EXPECT_EQ(rotulo.text(), QString::fromUtf8(c.nome)) << c.sigla;
    }

    // Two loads give 54 items and AM again at index 27, so a second call appends a second copy of
    // 27 states instead of replacing them.
    QComboBox uf;
    CarregaUF(&uf);
    CarregaUF(&uf);
    ASSERT_EQ(uf.count(), 54);
    EXPECT_EQ(uf.itemText(0), QStringLiteral("AM"));
    EXPECT_EQ(uf.itemText(26), QStringLiteral("MS"));
    EXPECT_EQ(uf.itemText(27), QStringLiteral("AM"));

    QComboBox anos;
    anos.setEditable(true);
    // Six years, from five years back to this one, with the current year selected.
    CarregaAnos(&anos);
    const int ano = QDate::currentDate().year();
    ASSERT_EQ(anos.count(), 6);
    EXPECT_EQ(anos.itemText(0), QString::number(ano - 5));
    EXPECT_EQ(anos.currentText(), QString::number(ano));

    QComboBox meses;
    meses.setEditable(true);
    CarregaMeses(&meses);
    ASSERT_EQ(meses.count(), 12);
    EXPECT_EQ(meses.itemText(0), QStringLiteral("01"));
    const QDate hoje = QDate::currentDate();
    // Before the 15th the previous month is selected. On 10 March that is "02", on 20 March "03",
    // and in early January the month is 0 and the text stays empty.
    const int mes = hoje.day() < 15 ? hoje.month() - 1 : hoje.month();
    EXPECT_EQ(meses.currentText(), mes == 0 ? QString() : QString::number(mes).rightJustified(2, '0'));
}

}  // namespace
