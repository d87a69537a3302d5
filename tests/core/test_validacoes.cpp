#include "core/CpfCnpj.h"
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

TEST(Validacoes, Datas) {
    struct {
        const char* texto;
        bool valida;
    } casos[] = {
        {"29/02/2020", true}, {"31/02/2020", false}, {"29/02/2021", false}, {"05/13/2020", false},
        {"__/__/____", false}, {"", false},          {"12/_5/2020", false}, {"31/12/1899", true},
        {"00/01/2020", false}, {"1/2/2020", true},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaData(QString::fromLatin1(c.texto)), c.valida) << c.texto;
    EXPECT_FALSE(ValidaData(QVariant()));

    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("__/__")));
    EXPECT_TRUE(ValidaDiaMes(QString()));
    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("29/02")));
    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("31/04")));  // thirty-day months are not tested
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("30/02")));
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("15/13")));
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("12/_5")));

    EXPECT_TRUE(DataEmBranco(QStringLiteral("  ")));
    EXPECT_TRUE(DataEmBranco(QStringLiteral("__/__/____")));
    EXPECT_FALSE(DataEmBranco(QStringLiteral("01/01/2000")));
}

TEST(Validacoes, DataLimite) {
    const QDate hoje = QDate::currentDate();
    const QString ontem = FormataData(hoje.addDays(-1)), amanha = FormataData(hoje.addDays(1)), hj = FormataData(hoje);
    EXPECT_FALSE(ValidaDataLimite(ontem, hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(hj, hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(amanha, hoje, QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(amanha, hoje, QStringLiteral("1")));
    EXPECT_TRUE(ValidaDataLimite(hj, hj, QStringLiteral("1")));
    EXPECT_TRUE(ValidaDataLimite(QStringLiteral("__/__/____"), hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(QStringLiteral("01/01/9999"), hoje, QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(QStringLiteral("31/02/9999"), hoje, QStringLiteral("2")));
    // An empty reference sets no lower bound, and every date lies after it.
    EXPECT_TRUE(ValidaDataLimite(hj, QStringLiteral("__/__/____"), QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(hj, QString(), QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(hj, QString(), QStringLiteral("1")));
    EXPECT_FALSE(ValidaDataLimite(QStringLiteral("12/__/____"), QString(), QStringLiteral("2")));
}

TEST(Validacoes, MesAnoMostraCadaErro) {
    const QString proximo = QString::number(QDate::currentDate().year() + 1);
    ScriptMensagens msgs;
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("13") + proximo, true));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o mês corretamente")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));

    msgs.limpa();
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("05") + proximo, false));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O ano não deve ser maior que o atual\nnem deve ser deixado em branco")});

    msgs.limpa();
    EXPECT_TRUE(ValidaMesAno(QStringLiteral("05") + proximo, true));
    EXPECT_FALSE(ValidaMesAno(QStringLiteral("000000"), true));
    EXPECT_EQ(msgs.mostradas.size(), 2);  // the month and the year
}

TEST(Validacoes, ValorInteiro) {
    struct {
        QVariant entrada;
        int saida;
    } casos[] = {
        {QVariant(), 0},          {QString(), 0},       {QStringLiteral("0"), 0},  {QStringLiteral("12.5"), 12},
        {QStringLiteral("13,5"), 14}, {QStringLiteral("10000"), 9999}, {123456, 9999}, {QStringLiteral("-5"), -5},
    };
    for (auto& c : casos) {
        QVariant v = c.entrada;
        EXPECT_EQ(ValorInteiro(v), c.saida) << qPrintable(c.entrada.toString());
        EXPECT_EQ(v.toInt(), c.saida);
    }
    QVariant texto(QStringLiteral("ABC"));
    EXPECT_THROW(ValorInteiro(texto), ErroExecucao);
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

TEST(CpfCnpj, DigitosVerificadores) {
    struct {
        const char* numero;
        bool cpf, cnpj;
    } casos[] = {
        {"52998224725", true, false},      {"52998224724", false, false},   {"00000000000", true, false},
        {"11111111111", true, false},      {"529.982.247-25", false, false}, {"11222333000181", false, true},
        {"11222333000182", false, false},  {"00000000000000", false, false}, {"11.222.333/0001-81", false, false},
        {"12345674", false, true},         {"12345675", false, false},      {"", false, false},
        {"1122233300018A", false, false},  {"0000000000019A", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaCPF(QString::fromLatin1(c.numero)), c.cpf) << c.numero;
        EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(c.numero)), c.cnpj) << c.numero;
    }
    // A letter counts as 0: a CNPJ whose last check digit is 0 takes a letter there.
    EXPECT_TRUE(ValidaCNPJ(QStringLiteral("11222333001820")));
    EXPECT_TRUE(ValidaCNPJ(QStringLiteral("1122233300182X")));
    // A CPF whose first check digit computes to 10 or 11 expects 0.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("12345678909")));
}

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

    QComboBox uf;
    CarregaUF(&uf);
    CarregaUF(&uf);
    ASSERT_EQ(uf.count(), 54);
    EXPECT_EQ(uf.itemText(0), QStringLiteral("AM"));
    EXPECT_EQ(uf.itemText(26), QStringLiteral("MS"));
    EXPECT_EQ(uf.itemText(27), QStringLiteral("AM"));

    QComboBox anos;
    anos.setEditable(true);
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
    const int mes = hoje.day() < 15 ? hoje.month() - 1 : hoje.month();
    EXPECT_EQ(meses.currentText(), mes == 0 ? QString() : QString::number(mes).rightJustified(2, '0'));
}

}  // namespace
