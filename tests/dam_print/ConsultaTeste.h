#pragma once
// What the tests of the consultation of assessments and of the statements
// share: two taxpayers, two units (000020 of MARIA, 000030 of JOSE) and DAMs
// written row by row, so that each instalment is exactly in the state a test
// names: paid, unpaid, overdue, due today, not valid for payment, discounted,
// with an amount left empty.

#include "dam/DamTeste.h"

#include "core/FormatoSql.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ConsultaTeste {

using DamTeste::d;
using DamTeste::s;

inline const QStringList& Tabelas() {
    static const QStringList t{s("TbDam"),     s("TbParcelasDam"),    s("TbReceitas"), s("TbAlcada"),
                               s("TbPessoas"), s("TbUndImobiliaria"), s("TbEmpresa"),  s("TbLote"),
                               s("TbUFM"),     s("TbIndice"),         s("TbFeriados"), s("TbCodigos")};
    return t;
}

// The registers: revenues 001 IPTU, 010 TAXA DE LICENCA and 099 EXPEDIENTE;
// MARIA (000010, a natural person) owns 000020, JOSE LTDA (000011, a firm)
// owns 000030.
inline void Prepara() {
    TestDb::limpa(Tabelas());
    EntraComoAdministradora();
    NomePrefeitura = s("PREFEITURA MUNICIPAL DE SANTA CRUZ");
    TituloSistema = s("Quorvane");
    PastaRelatorios = s(QUORVANE_REPORTS_DIR) + '/';
    RelatorioExtratoPessoaSintetico = s("extpessoar01.rpt");
    RelatorioExtratoPessoaAnalitico = s("extpessoac01.rpt");
    RelatorioExtratoPessoaEspecial = s("extpessoas01.rpt");
    RelatorioExtratoImovelSintetico = s("extimovel01.rpt");
    RelatorioExtratoImovelAnalitico = s("extimovelc01.rpt");
    RelatorioExtratoImovelEspecial = s("extimovels01.rpt");
    TestDb::executa(
        {s("insert into TbReceitas (Receita, Descricao, Sigla, Periodo, Imovel, Formula, Atualizar) values "
           "('001', 'IPTU', 'IPTU', '4', '1', '', '3'), ('010', 'TAXA DE LICENCA', 'TLF', '5', '0', '', '3'), "
           "('099', 'EXPEDIENTE', 'EXP', '5', '0', '', '3')"),
         s("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, CNPJ) values "
           "('000010', '1', 'MARIA DA CONCEIÇÃO', '12345678909', '99999999000199'), "
           "('000011', '2', 'JOSE LTDA', '11111111111', '12345678000195')"),
         s("insert into TbUndImobiliaria (CCI, CodPessoa, Complemento) values ('000020', '000010', 'CASA 2'), "
           "('000030', '000011', '')")});
}

// The fiscal unit and the index of the months the update of these DAMs
// reads: their reference months and the current one.
inline void IndicesDosMeses() {
    const QDate hoje = QDate::currentDate();
    QStringList meses{s("('2023', '12', 1)"), s("('2024', '01', 1)"), s("('2024', '02', 1)")};
    const QString atual = s("('%1', '%2', 1)").arg(hoje.year()).arg(hoje.month(), 2, 10, QLatin1Char('0'));
    if (!meses.contains(atual)) meses << atual;
    for (const char* t : {"TbUFM", "TbIndice"})
        TestDb::executa(s("insert into %1 (Exercicio, Mes, Valor) values ").arg(s(t)) + meses.join(s(", ")));
}

// A DAM header.
inline void Dam(const char* dam, const char* contribuinte, const char* imovel, const char* receita,
                const char* anoRef = "2024", const char* mesRef = "01") {
    TestDb::executa(s("insert into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, MesRef, Qtd_Parcelas, "
                      "Data_Lancamento) values ('%1', '%2', %3, '%4', '%5', '%5', '%6', 1, '2024-01-02')")
                        .arg(s(dam), s(contribuinte), *imovel ? s("'%1'").arg(s(imovel)) : s("null"), s(receita),
                             s(anoRef), s(mesRef)));
}

// One instalment of the DAM, copying its header's taxpayer, unit and
// revenue. Amounts are SQL numbers or "null"; valido is "S" or "N".
struct Parcela {
    const char* dam;
    const char* parcela;
    QDate vencimento;
    const char* valor = "100.00";
    const char* pago = "0";
    const char* valido = "S";
    const char* correcao = "0";
    const char* multa = "0";
    const char* juros = "0";
    const char* desconto1 = "0";
    const char* desconto2 = "0";
    const char* desconto4 = "0";
    const char* aviso = nullptr;
};
inline void Insere(const Parcela& p) {
    TestDb::executa(
        s("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Receita, Exercicio, Valor, Vencimento, "
          "Valor_pago, ValidoParaPagto, Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
          "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Aviso, Data_Pagamento) "
          "select DAM, '%2', Contribuinte, Imovel, Receita, Exercicio, %3, '%4', %5, '%6', %7, %8, %9, %10, %11, 0, "
          "%12, %13, %14 from TbDam where DAM = '%1'")
            .arg(s(p.dam), s(p.parcela), s(p.valor), p.vencimento.toString(Qt::ISODate), s(p.pago), s(p.valido),
                 s(p.correcao), s(p.multa), s(p.juros), s(p.desconto1), s(p.desconto2), s(p.desconto4),
                 p.aviso ? s("'%1'").arg(s(p.aviso)) : s("null"),
                 p.aviso ? s("'%1'").arg(p.vencimento.toString(Qt::ISODate)) : s("null")));
}

// The DAMs of the totals, around today:
//   00000001 MARIA, unit 000020, IPTU: 00 not valid (the instalments are);
//     01 paid 100,00; 02 overdue 100,00 + 1,10 + 2,00 + 0,35; 03 due today,
//     its paid amount left empty.
//   00000002 MARIA, no unit, licence fee: 00 250,00 less 25,00 and 0,01 of
//     discounts, due in a month; 01 overdue since yesterday, 0,10 with a
//     discount left empty.
//   00000003 JOSE, unit 000030: overdue 999,99.
//   00000004 JOSE, unit 000020 (assessed before the unit changed hands):
//     overdue 50,00.
inline void DamsDosTotais() {
    const QDate hoje = QDate::currentDate();
    Dam("00000001", "000010", "000020", "001");
    Insere({"00000001", "00", hoje.addDays(10), "300.00", "0", "N"});
    Insere({"00000001", "01", hoje.addDays(-40), "100.00", "100.00", "S", "0", "0", "0", "0", "0", "0", "0000000001"});
    Insere({"00000001", "02", hoje.addDays(-5), "100.00", "0", "S", "1.10", "2.00", "0.35"});
    Insere({"00000001", "03", hoje, "100.00", "null"});
    Dam("00000002", "000010", "", "010", "2024", "02");
    Insere({"00000002", "00", hoje.addDays(30), "250.00", "0", "S", "0", "0", "0", "25.00", "0", "0.01"});
    Insere({"00000002", "01", hoje.addDays(-1), "0.10", "0", "S", "0", "0", "0", "0", "null"});
    Dam("00000003", "000011", "000030", "001");
    Insere({"00000003", "00", hoje.addDays(-3), "999.99"});
    Dam("00000004", "000011", "000020", "001", "2023", "12");
    Insere({"00000004", "00", hoje.addDays(-3), "50.00"});
}

}  // namespace ConsultaTeste
