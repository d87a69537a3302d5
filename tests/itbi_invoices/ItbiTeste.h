#pragma once
// What the ITBI tests share: a small register (buyer, seller, a closed
// taxpayer, a unit on its lot with its title), the ITBI revenue, the fee act
// priced by its revenue's formula in fiscal units, the fiscal unit of the
// month, and the rows read back.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace ItbiTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
inline QString Ano() { return QString::number(QDate::currentDate().year()); }
inline QString Mes() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }
inline QString Hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The next Monday to Friday from the date on (no holiday is registered).
inline QDate DiaUtil(QDate d) {
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    return d;
}

inline const QStringList& TabelasItbi() {
    static const QStringList t{
        QStringLiteral("TbItbi"),        QStringLiteral("TbDam"),         QStringLiteral("TbParcelasDam"),
        QStringLiteral("TbReceitasDam"), QStringLiteral("TbCodigos"),     QStringLiteral("TbAlcada"),
        QStringLiteral("TbPessoas"),     QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote"),
        QStringLiteral("TbReceitas"),    QStringLiteral("TbFormulas"),    QStringLiteral("TbUFM"),
        QStringLiteral("TbIndice"),      QStringLiteral("TbAtosAcoes"),   QStringLiteral("TbEmpresa"),
        QStringLiteral("TbFeriados"),    QStringLiteral("TbItensLivroTombo")};
    return t;
}

// A fresh start: the register above, no declaration, no DAM, no counter; an
// administrator working in the current year.
inline void PreparaItbi() {
    TestDb::limpa(TabelasItbi());
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
    TestDb::executa(
        {QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, CNPJ, Data_Baixa, Motivo_Baixa) "
                        "values ('000010', '1', 'JOSE VENDEDOR', '11144477735', null, null, null), "
                        "('000011', '1', 'ANA COMPRADORA', '52998224725', null, null, null), "
                        "('000012', '2', 'FIRMA ENCERRADA', null, '11222333000181', '2020-01-01', '2')"),
         QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, NumeroLoteAlameda, CodLogradouro, "
                        "Numero, Area, TotalUnidades) values ('00007', '01', '002', '003', '004', '0005', '120', 360, 1)"),
         QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, Cartorio, Livro, "
                        "Folha, Complemento) values ('000020', '00007', '001', '000010', 85.5, '1 OFICIO', 'L-12', "
                        "'33V', 'CASA DOS FUNDOS')"),
         QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Formula, QuantidadeUFM, Parcelamento, "
                        "Divida_Ativa) values ('060', 'ITBI', 'ITBI', '', 0, '0', '0'), "
                        "('061', 'TAXA DE VISTORIA', 'VIST', '001', 3, '0', '0'), "
                        "('053', 'EXPEDIENTE', 'EXP', '001', 2, '0', '0')"),
         QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0')"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
         // The fee: 3 UFM of its revenue and a line of 2 UFM of expediente.
         QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, Receita4, "
                        "Receita5, IgnorarFormula, Valor_Fixo) values "
                        "('0002', '001', 'VISTORIA ITBI', '061', '053', '', '', '', '0', 0)"),
         QStringLiteral("insert into TbEmpresa (CodEmpresa, AtoTaxaITBI) values (1, '0002')")});
    ReceitaItbi = QStringLiteral("060");
}

inline int Conta(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? -1 : int(rs.valor(0, rs.campos().value(0)).toLongLong());
}

// A column of the declaration, as the tests read it back.
inline QString DaDeclaracao(const QString& numero, const QString& coluna) {
    return Coluna(QStringLiteral("select * from TbItbi where NumControle = '%1'").arg(numero), coluna);
}

inline QString DoDam(const QString& dam, const QString& coluna) {
    return Coluna(QStringLiteral("select * from TbDam where DAM = '%1'").arg(dam), coluna);
}

inline QString DaParcela(const QString& dam, const QString& coluna) {
    return Coluna(QStringLiteral("select * from TbParcelasDam where Dam = '%1' and Parcela = '00'").arg(dam), coluna);
}

// A declaration stored as the form stores it, with its bases and rates.
inline void GuardaDeclaracao(const char* numero, const char* base1, const char* aliquota1, const char* base2,
                             const char* aliquota2) {
    TestDb::executa(QStringLiteral("insert into TbItbi (NumControle, Adquirente, Transmitente, Imovel, Emissao, Validade, "
                                   "Cancelada, ValorUsado, SPassivoItbi, SPassivoTaxas, BaseCalculo1, Aliquota, "
                                   "BaseCalculo2, Aliquota2, ValorTransacao, ValorVenal, Natureza, Usuario_Inclusao, "
                                   "Data_Inclusao) values ('%1', '000011', '000010', '000020', '%2', '%3', '0', '0', '1', "
                                   "'0', %4, %5, %6, %7, %4 + %6, 0, 'Compra/Venda', 'MARIA', '%2')")
                        .arg(QLatin1String(numero), QDate::currentDate().toString(Qt::ISODate),
                             QDate::currentDate().addDays(30).toString(Qt::ISODate), QLatin1String(base1),
                             QLatin1String(aliquota1), QLatin1String(base2), QLatin1String(aliquota2)));
}

}  // namespace ItbiTeste
