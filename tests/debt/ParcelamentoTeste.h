#pragma once
// What the agreement tests share: the registers an agreement reads (revenues
// of two kinds and an agreement revenue, posting codes, a cash and a bank
// account, the term texts) and the debts of MARIA (000010), each instalment
// in the state a case names, with the figures worked out by hand below.
//
// MARIA's instalments (revenue, due date, amounts; value = Valor + correction
// + fine + interest - discounts):
//   00000101 "00"  001  10/01/2024  300 + 10 + 6 + 3        = 319,00  open, DAM of 3 never paid
//            "01".."03"  not valid (the single-payment state)
//   00000102 "00"  not valid; "01" paid under notice 0000000071
//            "02"  001  10/03/2024  100 + 2 + 1,50 - 0,50   = 103,00  open
//            "03"  001  10/04/2024  100, the other amounts null = 100,00  open, APagar null
//   00000103 "00"  002  10/05/2024  50                       = 50,00  open, DAM of 1
//   00000104 "00"  003  10/06/2024  20 (same description as 002)
//   00000105 "00"  001  10/01/2025  80 (after the period of the cases)
//   00000106 "00"  001  10/02/2024  posted under notice 0000000072 with nothing paid
//   00000107 "00"  001  10/02/2024  of another taxpayer (000011)
// Revenues 001 and 002 over 10/01/2024 to 31/12/2024: 319 + 103 + 100 + 50 =
// 572,00 (fine 8,00, interest 4,50, correction 10,00).

#include "DividaTeste.h"

#include "core/Decimal.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "debt/Parcelamento.h"
#include "support/Sessao.h"

#include <QDate>
#include <QString>

namespace ParcelamentoTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }

inline void Limpa() {
    DividaTeste::Limpa();
    TestDb::limpa({s("TbReceitasDam"), s("TbCodigos"), s("TbAlcada"), s("TbAvisoBaixa"), s("TbReceitas"),
                   s("TbCodBaixa"), s("TbContas"), s("TbTextosPadroes"), s("TbUndImobiliaria"), s("TbFeriados"),
                   s("TbCalendarioFAux"), s("TbFormularios")});
}

inline void Cabecalho(const char* dam, int qtd, const char* receita, const char* contribuinte = "000010",
                      const char* pagou = "0") {
    TestDb::executa(s("insert into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, Qtd_Parcelas, "
                      "Pagou_Parcela) values ('%1', '%2', '000020', '%3', '2024', '2024', %4, '%5')")
                        .arg(s(dam), s(contribuinte), s(receita))
                        .arg(qtd)
                        .arg(s(pagou)));
}

// One instalment; amounts are SQL numbers or "null". The discounts other
// than the second take `outros`; APagar is the value unless given.
struct Linha {
    const char* dam;
    const char* parcela;
    const char* receita;
    const char* vencimento;
    const char* valido;
    const char* valor;
    const char* correcao = "0";
    const char* multa = "0";
    const char* juros = "0";
    const char* desconto2 = "0";
    const char* outros = "0";
    const char* aPagar = nullptr;
    const char* aviso = "null";
    const char* pago = "0";
    const char* contribuinte = "000010";
};

inline void Insere(const Linha& l) {
    TestDb::executa(
        s("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, Vencimento, Valor, "
          "Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, Valor_Desconto2, Valor_Desconto3, "
          "Valor_Desconto4, APagar, ValidoParaPagto, Aviso, Valor_pago, Aviso_Pagamento) values "
          "('%1', '%2', '%3', '000020', '2024', '%4', '%5', %6, %7, %8, %9, ")
                .arg(s(l.dam), s(l.parcela), s(l.contribuinte), s(l.receita), s(l.vencimento), s(l.valor),
                     s(l.correcao), s(l.multa), s(l.juros)) +
        s("%1, %2, %1, %1, %3, '%4', %5, %6, '')")
            .arg(s(l.outros), s(l.desconto2), l.aPagar ? s(l.aPagar) : s(l.valor), s(l.valido), s(l.aviso), s(l.pago)));
}

// The registers and MARIA's debts (above); the clerk logged in as the
// administrator MARIA in the current year.
inline void Prepara() {
    Limpa();
    EntraComoAdministradora();
    ConvenioFebraban = s("1234");
    MaxParcelas = 45;
    MinimoParcelaUfm = d("10.00");
    TestDb::executa(
        {s("insert into TbReceitas (Receita, Descricao, Sigla, Tipo_Tributo, Parcelamento, GrupoVencimento) values "
           "('001', 'IMPOSTO PREDIAL', 'IPTU', '1', '0', ''), ('002', 'TAXA DE LIXO', 'TLP', '2', '0', ''), "
           "('003', 'TAXA DE LIXO', 'TLX', '2', '0', ''), ('050', 'PARCELAMENTO DE DÉBITOS', 'PARC', '1', '1', '')"),
         s("insert into TbCodBaixa (CodBaixa, Descricao, ContaPadrao) values ('001', 'PARCELAMENTO', '01'), "
           "('002', 'PAGAMENTO', null), ('003', 'BAIXA BANCARIA', '02')"),
         s("insert into TbContas (Conta, Descricao, ContaCaixa) values ('01', 'CAIXA GERAL', '1'), "
           "('02', 'BANCO DO BRASIL', '0')"),
         s("insert into TbTextosPadroes (CodTextoPadrao, TituloTexto, TipoUso, TextoPadrao) values "
           "(1, 'TERMO PADRAO', '01', 'Pelo presente termo o devedor confessa a dívida e aceita o parcelamento.'), "
           "(2, 'CARTA DE COBRANCA', '02', 'Prezado contribuinte')"),
         s("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) values ('000010', '1', 'MARIA DA SILVA', "
           "'12345678909'), ('000011', '1', 'JOAO SOUZA', '98765432100')"),
         s("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000020', '000010')")});
    Cabecalho("00000101", 3, "001");
    Insere({"00000101", "00", "001", "2024-01-10", "S", "300.00", "10.00", "6.00", "3.00"});
    for (const char* p : {"01", "02", "03"}) Insere({"00000101", p, "001", "2024-01-10", "N", "100.00"});
    Cabecalho("00000102", 3, "001", "000010", "01");
    Insere({"00000102", "00", "001", "2024-02-10", "N", "300.00"});
    Linha paga{"00000102", "01", "001", "2024-02-10", "S", "100.00"};
    paga.aviso = "'0000000071'";
    paga.pago = "100.00";
    Insere(paga);
    Insere({"00000102", "02", "001", "2024-03-10", "S", "100.00", "0", "2.00", "1.50", "0.50"});
    Insere({"00000102", "03", "001", "2024-04-10", "S", "100.00", "null", "null", "null", "null", "null", "null"});
    Cabecalho("00000103", 1, "002");
    Insere({"00000103", "00", "002", "2024-05-10", "S", "50.00"});
    Cabecalho("00000104", 1, "003");
    Insere({"00000104", "00", "003", "2024-06-10", "S", "20.00"});
    Cabecalho("00000105", 1, "001");
    Insere({"00000105", "00", "001", "2025-01-10", "S", "80.00"});
    Cabecalho("00000106", 1, "001");
    Linha noticiada{"00000106", "00", "001", "2024-02-10", "S", "40.00"};
    noticiada.aviso = "'0000000072'";
    Insere(noticiada);
    Cabecalho("00000107", 1, "001", "000011");
    Linha outro{"00000107", "00", "001", "2024-02-10", "S", "70.00"};
    outro.contribuinte = "000011";
    Insere(outro);
}

// The criteria of the cases: MARIA, revenues 001 and 002, 10/01/2024 to 31/12/2024.
inline CriteriosParcelamento Criterios() {
    CriteriosParcelamento c;
    c.dono = {s("000010"), QString()};
    c.dataInicial = QDate(2024, 1, 10);
    c.dataFinal = QDate(2024, 12, 31);
    c.receitas = {s("001"), s("002")};
    return c;
}

// Everything an agreement may write, as one text: the instalments' posting
// columns, the DAM headers' payment state, the notices, the counters.
inline QString Retrato() {
    return Coluna(s("select group_concat(concat_ws('|', Dam, Parcela, coalesce(Aviso, '-'), coalesce(Valor_pago, '-'), "
                    "coalesce(ValidoParaPagto, '-'), coalesce(Dam_Negociacao, '-'), coalesce(TipoAvisoBaixa, '-'), "
                    "coalesce(Data_Pagamento, '-'), coalesce(Valor_Multa, '-')) order by Dam, Parcela separator ';') "
                    "as R from TbParcelasDam"),
                  s("R")) +
           Coluna(s("select group_concat(concat(DAM, '=', coalesce(Pagou_Parcela, '-')) order by DAM) as R from TbDam"),
                  s("R")) +
           Coluna(s("select count(*) as R from TbAvisoBaixa"), s("R")) +
           Coluna(s("select concat(coalesce(TbDAM, '-'), '/', coalesce(TbAvisoBaixa, '-')) as R from TbCodigos"), s("R"));
}

}  // namespace ParcelamentoTeste
