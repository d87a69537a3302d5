#pragma once
// What the active-debt tests share: instalments written straight into the
// DAM tables with only the columns the debt runs read, and the rows read
// back one line each.

#include "support/Leituras.h"
#include "support/TestDb.h"

#include "core/FormatoSql.h"
#include "debt/LivroTombo.h"

#include <QDate>
#include <QString>

namespace DividaTeste {

inline void Limpa() {
    TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbLivroTombo"),
                   QStringLiteral("TbItensLivroTombo"), QStringLiteral("TbIsencao_Imunidade"),
                   QStringLiteral("TbOrigemCredito"), QStringLiteral("TbParVencidos"), QStringLiteral("TbPessoas")});
}

struct Parcela {
    QString dam;
    QString parcela = QStringLiteral("01");
    QString contribuinte = QStringLiteral("000001");
    QString receita = QStringLiteral("001");
    QDate vencimento = QDate(2024, 3, 10);
    QString valor = QStringLiteral("100.00");
    QString exercicio = QStringLiteral("2024");
    QString valido = QStringLiteral("S");
    QString valorPago = QStringLiteral("0");     // "null" for a null
    QString aviso = QStringLiteral("null");      // SQL text
    QString livro = QStringLiteral("null");      // SQL text
    QString pagouParcela = QStringLiteral("0");  // of the DAM header; "null" for a null
    QString anoRef = QStringLiteral("2024");
};

// The instalment, and its DAM header when it has none yet.
inline void Insere(const Parcela& p) {
    TestDb::executa(QStringLiteral("insert ignore into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, "
                                   "Pagou_Parcela) values ('%1', '%2', '000777', '%3', '%4', '%5', %6)")
                        .arg(p.dam, p.contribuinte, p.receita, p.exercicio, p.anoRef,
                             p.pagouParcela == QLatin1String("null") ? p.pagouParcela : Aspas(p.pagouParcela)));
    TestDb::executa(
        QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, Valor, "
                       "Vencimento, ValidoParaPagto, Valor_pago, Aviso, Numero_Livro_Tombo, "
                       "Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, Valor_Desconto2) "
                       "values ('%1', '%2', '%3', '000777', '%4', '%5', %6, '%7', '%8', %9, %10, %11, 1.10, 2.20, "
                       "3.30, 0.40, 0.05)")
            .arg(p.dam, p.parcela, p.contribuinte, p.exercicio, p.receita, p.valor, FormataDataSql(p.vencimento),
                 p.valido, p.valorPago)
            .arg(p.aviso, p.livro));
}

// n instalments of one DAM of the taxpayer, "01" onwards, due monthly.
inline void InsereDam(const QString& dam, const QString& contribuinte, int n, const QString& receita = QStringLiteral("001")) {
    for (int k = 0; k < n; ++k) {
        Parcela p;
        p.dam = dam;
        p.parcela = QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
        p.contribuinte = contribuinte;
        p.receita = receita;
        p.vencimento = QDate(2024, 1, 10).addDays(k);
        Insere(p);
    }
}

// An inscription into the book given of revenues 001 and 002, exercise 2024,
// due in 2024, on 30/06/2024 under process 123/2024.
inline PedidoLivro PedidoLivroTeste(const QString& livro = QStringLiteral("0000000001")) {
    PedidoLivro p;
    p.livro = livro;
    p.dataInscricao = QDate(2024, 6, 30);
    p.vencimentoInicial = QDate(2024, 1, 1);
    p.vencimentoFinal = QDate(2024, 12, 31);
    p.exercicio = QStringLiteral("2024");
    p.processo = QStringLiteral("123/2024");
    p.receitas = {QStringLiteral("001 - IPTU - IMPOSTO PREDIAL"), QStringLiteral("002 - TLP - TAXA DE LIXO")};
    p.todasReceitas = true;
    p.usuario = QStringLiteral("FULANO");
    return p;
}

// "book.page.line" of each item, in order of inscription number.
inline QString Itens(const QString& condicao = QStringLiteral("1")) {
    return Coluna(QStringLiteral("select group_concat(concat(Dam, '/', Parcela, '=', Numero_Inscricao) "
                                 "order by Numero_Inscricao separator ' ') as I from TbItensLivroTombo where ") +
                      condicao,
                  QStringLiteral("I"));
}

}  // namespace DividaTeste
