#pragma once
// What the tests of the postings share: DAMs written by the DAM writer,
// payment notices, and the rows read back in one line each, so that a test
// compares the whole state of a DAM or a notice at once.

#include "collection/BaixaParcela.h"
#include "dam/DamTeste.h"
#include "dam/GravacaoDam.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace BaixaTeste {

using namespace DamTeste;


inline const QString Aviso1 = QStringLiteral("0000000001");
inline const QString Aviso2 = QStringLiteral("0000000002");

// The DAM tables, the notices and the registers the postings read, emptied.
inline void PreparaBaixas() {
    Prepara();
    TestDb::limpa({QStringLiteral("TbCodBaixa"), QStringLiteral("TbContas")});
}

// Revenue 005 brought up to date by the tax engine: a fine of 2 % and
// interest of 1 % a month from the first day late, with the indexes of this
// month and of March 2025.
inline void PreparaReceitaAtualizavel() {
    TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbUFM"), QStringLiteral("TbIndice")});
    TestDb::executa(
        {QStringLiteral("insert into TbReceitas (Receita, Descricao, Periodo, Atualizar, Faixa_I_1, Faixa_F_1, "
                        "Aliquota_Multa_F1, Aliquota_Juros_F1) values ('005', 'TAXA', '5', '3', 1, 9999, 2, 1)"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10), ('2025', '03', 10)")
             .arg(Ano(), Mes()),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1), ('2025', '03', 1)")
             .arg(Ano(), Mes())});
    ExercicioAtual = Ano();
}

// A DAM of revenue 005 of n instalments (the single payment alone for 1),
// due monthly from the date given; its number.
inline QString NovoDam(int n, const char* total = "90.00", const QDate& vencimento = QDate(2025, 3, 10)) {
    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = QStringLiteral("000010");
    c.exercicio = QStringLiteral("2025");
    c.receita = QStringLiteral("005");
    c.mesRef = QStringLiteral("03");
    c.anoRef = QStringLiteral("2025");
    c.qtdParcelas = n;
    c.valor = d(total);
    c.dataLancamento = QDate(2025, 3, 1);
    c.dataVencimento = vencimento;
    for (int k = 0; k < n && n > 1; ++k) doc.parcelas.vencimentos << vencimento.addMonths(k);
    const ResultadoDam r = IncluiDam(doc);
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    return r.dam;
}

// A notice of the kind given, open unless a closing date is given.
inline void NovoAviso(const QString& aviso, const char* tipo = "M", const char* fechamento = nullptr,
                      const char* data = "2025-04-02") {
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs, "
                                   "DataFechamento) values ('%1', '01', '%2', '%3', '001', 7, %4)")
                        .arg(aviso, QLatin1String(data), QLatin1String(tipo),
                             fechamento ? QStringLiteral("'%1'").arg(QLatin1String(fechamento)) : QStringLiteral("null")));
}

inline PedidoBaixa Pedido(const QString& aviso, const QString& dam, const char* parcela, const char* valor,
                          const QString& tipo = TiposBaixa::Manual, const char* meio = "") {
    PedidoBaixa p;
    p.aviso = aviso;
    p.dam = dam;
    p.parcela = QString::fromLatin1(parcela);
    p.valor = d(valor);
    p.dataPagamento = QDate(2025, 4, 2);
    p.tipo = tipo;
    p.tipoRecColetoria = QString::fromLatin1(meio);
    return p;
}

inline ResultadoBaixa Baixa(const QString& aviso, const QString& dam, const char* parcela, const char* valor,
                            const QString& tipo = TiposBaixa::Manual, const char* meio = "") {
    return RegistraPagamentoParcela(Pedido(aviso, dam, parcela, valor, tipo, meio));
}

// Pagou_Parcela, then the validity of the rows "00", "01", ... in order:
// "02/NSSS".
inline QString Situacao(const QString& dam) {
    return Coluna(QStringLiteral("select concat(ifnull(D.Pagou_Parcela, '<null>'), '/', "
                                 "group_concat(P.ValidoParaPagto order by P.Parcela separator '')) as S "
                                 "from TbDam D join TbParcelasDam P on P.Dam = D.DAM where D.DAM = '%1' group by D.DAM")
                      .arg(dam),
                  QStringLiteral("S"));
}

// The payment columns of one instalment: "notice|amount|date|kind|means".
inline QString Pagamento(const QString& dam, const char* parcela) {
    return Coluna(QStringLiteral("select concat_ws('|', ifnull(Aviso, '<null>'), Valor_pago, "
                                 "ifnull(Data_Pagamento, '<null>'), ifnull(TipoAvisoBaixa, '<null>'), "
                                 "ifnull(TipoRecColetoria, '<null>')) as P from TbParcelasDam "
                                 "where Dam = '%1' and Parcela = '%2'")
                      .arg(dam, QLatin1String(parcela)),
                  QStringLiteral("P"));
}

// The three totals, the count of documents and the closing balances of a
// notice: "informed conferred notice docs | cash cheques other".
inline QString Totais(const QString& aviso) {
    return Coluna(QStringLiteral("select concat_ws(' ', Valor_Informado, Valor_Conferido, Valor_Aviso, Qtd_Docs, '|', "
                                 "SaldoFDinheiro, SaldoFCheques, SaldoFOutros) as T from TbAvisoBaixa where Aviso = '%1'")
                      .arg(aviso),
                  QStringLiteral("T"));
}

// Everything a posting may write: every instalment row's payment columns and
// validity, every header's Pagou_Parcela and every notice's totals.
inline QString Retrato() {
    return Coluna(QStringLiteral("select concat_ws(' # ', "
                                 "(select group_concat(concat_ws('|', Dam, Parcela, ifnull(Aviso, '-'), Valor_pago, "
                                 "ifnull(Data_Pagamento, '-'), ifnull(TipoAvisoBaixa, '-'), ValidoParaPagto, "
                                 "ifnull(TipoRecColetoria, '-')) order by Dam, Parcela) from TbParcelasDam), "
                                 "(select group_concat(concat(DAM, ':', Pagou_Parcela) order by DAM) from TbDam), "
                                 "(select group_concat(concat_ws('|', Aviso, Valor_Informado, Valor_Conferido, "
                                 "Valor_Aviso, Qtd_Docs, SaldoFDinheiro, SaldoFCheques, SaldoFOutros, "
                                 "ifnull(DataFechamento, '-')) order by Aviso) from TbAvisoBaixa)) as R"),
                  QStringLiteral("R"));
}

// Waits, up to ms, until the condition holds; whether it did.
inline bool espera(const std::function<bool()>& condicao, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (condicao()) return true;
        QThread::msleep(20);
    }
    return condicao();
}

// Other connections of this test's database: all of them, or those whose
// statement begins with the text given (while it waits for a lock).
inline int outrasConexoes(const QString& comando = QString()) {
    return Conta(QStringLiteral("select count(*) from information_schema.processlist where DB = '%1' and "
                                "ID <> connection_id()%2")
                     .arg(TestDb::nome(), comando.isEmpty() ? QString()
                                                            : QStringLiteral(" and INFO like '") + comando + "%'"));
}

}  // namespace BaixaTeste
