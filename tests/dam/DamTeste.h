#pragma once
// What the DAM tests share: the tables a DAM touches emptied, the clerk
// logged in, the bank agreement code set, and the rows read back, with the
// bar code of an instalment checked digit by digit.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>


namespace DamTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
inline QString Hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
inline QString Ano() { return QString::number(QDate::currentDate().year()); }
inline QString Mes() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }

inline const QStringList& TabelasDam() {
    static const QStringList t{QStringLiteral("TbDam"),        QStringLiteral("TbParcelasDam"),
                               QStringLiteral("TbReceitasDam"), QStringLiteral("TbCodigos"),
                               QStringLiteral("TbAlcada"),      QStringLiteral("TbAvisoBaixa"),
                               QStringLiteral("TbItensLivroTombo")};
    return t;
}

// A clean start: no DAM, no counter, the administrator in the current year.
inline void Prepara() {
    TestDb::limpa(TabelasDam());
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
}

// The act 0001 of stand-alone invoices, named by the parameter row
// (AtoNfAvulsa): the ISS 050, the withheld INSS 051 and IRRF 052 (priced on
// the amounts typed) and the fee 053 of 2 fiscal units of 10,00 this month.
inline void CriaAtoNotaAvulsa() {
    TestDb::executa(
        {QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Formula, QuantidadeUFM, Parcelamento, "
                        "Divida_Ativa) values "
                        "('050', 'ISS AVULSO', 'ISS', '', 0, '0', '0'), "
                        "('051', 'INSS RETIDO', 'INSS', '003', 0, '0', '0'), "
                        "('052', 'IRRF RETIDO', 'IRRF', '003', 0, '0', '0'), "
                        "('053', 'EXPEDIENTE', 'EXP', '001', 2, '0', '0')"),
         QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0'), "
                        "('003', 'BASE X ALIQUOTA', '0')"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, Receita4, "
                        "Receita5, IgnorarFormula, Valor_Fixo) values "
                        "('0001', '001', 'NOTA AVULSA', '050', '051', '', '052', '053', '0', 0)"),
         QStringLiteral("insert into TbEmpresa (CodEmpresa, AtoNfAvulsa) values (1, '0001')")});
    ReceitaInss = QStringLiteral("051");
    ReceitaIrrf = QStringLiteral("052");
}

// A clerk without any right on the forms.
inline void EntraSemDireitos() {
    CodUsuario = QStringLiteral("002");
    NomeOperador = NomeUsuario = QStringLiteral("JOAO");
    UsuarioAdmin = QStringLiteral("0");
}

// The user 002 with the rights given ("1"/"0": include, alter, delete) on the form.
inline void DaDireitos(const char* incluir, const char* alterar, const char* excluir,
                       const char* form = "FrmDamAvulso") {
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, "
                                   "Imprimir, Outro) values ('002', '%1', '1', '%2', '%3', '%4', '1', '0')")
                        .arg(QLatin1String(form), QLatin1String(incluir), QLatin1String(alterar),
                             QLatin1String(excluir)));
}

inline int Conta(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? -1 : int(rs.valor(0, rs.campos().value(0)).toLongLong());
}

// Rows of the DAM in the three tables: header, instalments, lines.
inline QString Linhas(const QString& dam) {
    return QStringLiteral("%1/%2/%3")
        .arg(Conta(QStringLiteral("select count(*) from TbDam where DAM = '%1'").arg(dam)))
        .arg(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam = '%1'").arg(dam)))
        .arg(Conta(QStringLiteral("select count(*) from TbReceitasDam where DAM = '%1'").arg(dam)));
}

inline QString DaParcela(const QString& dam, const QString& parcela, const QString& coluna) {
    return Coluna(QStringLiteral("select * from TbParcelasDam where Dam = '%1' and Parcela = '%2'").arg(dam, parcela),
                  coluna);
}

inline QString DoCabecalho(const QString& dam, const QString& coluna) {
    return Coluna(QStringLiteral("select * from TbDam where DAM = '%1'").arg(dam), coluna);
}

inline QString Contador() { return Coluna(QStringLiteral("select TbDAM from TbCodigos"), QStringLiteral("TbDAM")); }

// The check digit of the layout, worked out here on its own: from the last
// digit back, weights 2 and 1, the digits of each product summed.
inline int DigitoModulo10(const QString& digitos) {
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i) {
        const int peso = (i % 2 == 0) ? 2 : 1;
        const int p = digitos.at(digitos.size() - 1 - i).digitValue() * peso;
        soma += p >= 10 ? p - 9 : p;
    }
    return (10 - soma % 10) % 10;
}

// The instalment's bar code: 44 digits of the collection layout for public
// bodies carrying its net amount, the agreement, the payment date, the DAM
// and the instalment, with a correct general check digit; its typeable line
// four blocks of 11 digits, each with its own check digit.
inline void ConfereCodigoBarras(const QString& dam, const QString& parcela, const Decimal& liquido,
                                const QDate& pagamento) {
    SCOPED_TRACE(qPrintable(dam + '/' + parcela));
    const QString codigo = DaParcela(dam, parcela, QStringLiteral("StringBarra"));
    ASSERT_EQ(codigo.size(), 44) << qPrintable(codigo);
    for (QChar c : codigo) ASSERT_TRUE(c.isDigit()) << qPrintable(codigo);
    EXPECT_EQ(codigo.left(3), QStringLiteral("816"));
    EXPECT_EQ(codigo.at(3).digitValue(), DigitoModulo10(codigo.left(3) + codigo.mid(4)));
    EXPECT_EQ(codigo.mid(4, 11).toLongLong(), liquido.centavos());
    EXPECT_EQ(codigo.mid(15, 4), ConvenioFebraban);
    EXPECT_EQ(codigo.mid(19, 8), pagamento.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(codigo.mid(27, 14), dam.rightJustified(14, '0'));
    EXPECT_EQ(codigo.mid(41, 3), parcela.rightJustified(3, '0'));
    const QString linha = DaParcela(dam, parcela, QStringLiteral("StringMostra"));
    ASSERT_EQ(linha.size(), 55) << qPrintable(linha);
    for (int b = 0; b < 4; ++b) {
        const QString bloco = linha.mid(b * 14, 11);
        EXPECT_EQ(bloco, codigo.mid(b * 11, 11));
        EXPECT_EQ(linha.at(b * 14 + 11), QLatin1Char('-'));
        EXPECT_EQ(linha.at(b * 14 + 12).digitValue(), DigitoModulo10(bloco));
    }
}

}  // namespace DamTeste
