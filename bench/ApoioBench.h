#pragma once
// What the benchmarks share: the connection to
// the private server their script started, and their data: revenue 101
// (corrected by the UFM, two bands of delay), the UFM and index of the
// reference and current months, and DAMs of four instalments each, forty
// instalments per taxpayer, all of exercise 2020, due from February 2020 on,
// valid and unpaid. executa runs one statement (and stops the benchmark on
// an error).

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include "core/Mensagens.h"
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

// The benchmarks run as an administrator of the current year: the writers
// they measure ask the user's rights themselves.
inline void EntraComoAdministradorBench() {
    CodUsuario = NomeUsuario = NomeOperador = QStringLiteral("BENCH");
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
}

// The connection to the server bench/<script> started (QUORVANE_BANCO and
// QUORVANE_SENHA); falha stops the benchmark.
inline void ConectaBench(const QString& script, const std::function<void(const QString&)>& falha) {
    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/") + script + QStringLiteral(" (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    EntraComoAdministradorBench();
}

inline void GeraParcelasBench(int quantidade, const QDate& hoje, const std::function<void(const QString&)>& executa) {
    for (const char* t : {"TbReceitas", "TbFormulas", "TbUFM", "TbIndice", "TbDam", "TbParcelasDam"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    executa(QStringLiteral(
        "insert into TbReceitas (Receita, Descricao, Sigla, Formula, FormulaAtu, Atualizar, Faixa_I_1, Faixa_F_1, "
        "Aliquota_Multa_F1, Aliquota_Juros_F1, Faixa_I_2, Faixa_F_2, Aliquota_Multa_F2, Aliquota_Juros_F2, Faixa_I_3, "
        "Faixa_F_3, Aliquota_Multa_F3, Aliquota_Juros_F3) values ('101', 'IPTU', 'IPTU', '', '', '1', 1, 30, 2, 1, "
        "31, 9999, 10, 1, 0, 0, 0, 0)"));
    const QString ano = QString::number(hoje.year());
    const QString mes = QString::number(hoje.month()).rightJustified(2, '0');
    executa(QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('2020', '01', 2.1234), ('%1', '%2', 3.4567)")
                .arg(ano, mes));
    executa(QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('2020', '01', 1.05), ('%1', '%2', 1.31)")
                .arg(ano, mes));

    const int porDam = 4;
    QStringList cabecalhos, parcelas;
    auto descarrega = [&] {
        if (!cabecalhos.isEmpty())
            executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, MesRef, "
                                   "Data_Lancamento, Qtd_Parcelas, Valor) values ") + cabecalhos.join(','));
        if (!parcelas.isEmpty())
            executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, "
                                   "Valor, Vencimento, Data_Para_Pagamento, Aviso, ValidoParaPagto, Valor_pago, "
                                   "Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                                   "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4) values ") + parcelas.join(','));
        cabecalhos.clear();
        parcelas.clear();
    };
    for (int i = 0; i < quantidade; ++i) {
        const QString dam = QString::number(i / porDam + 1).rightJustified(8, '0');
        const int n = i % porDam;
        const QString contribuinte = QString::number(i / 40 + 1).rightJustified(6, '0');
        if (n == 0)
            cabecalhos << QStringLiteral("('%1', '%2', '', '101', '2020', '2020', '01', '2020-01-15', %3, 0)")
                              .arg(dam, contribuinte)
                              .arg(porDam);
        const QDate venc = QDate(2020, 2, 10).addMonths(n).addDays(i % 97);
        const QString valor = Decimal::fromCentavos(1000 + (i * 7919) % 500000).toSql(2);
        parcelas << QStringLiteral("('%1', '%2', '%3', '', '2020', '101', %4, '%5', '%5', '', 'S', 0, 0, 0, 0, 0, 0, 0, 0)")
                        .arg(dam, QString::number(n + 1).rightJustified(2, '0'), contribuinte, valor,
                             FormataDataSql(venc));
        if (parcelas.size() >= 2000) descarrega();
    }
    descarrega();
}

// The mass runs' rate lines and their loud end on any failure.
namespace bench {

inline const char* Programa = "bench";

inline QTextStream& Saida() {
    static QTextStream s(stdout);
    return s;
}

[[noreturn]] inline void Falha(const QString& motivo) {
    std::fprintf(stderr, "%s: %s\n", Programa, qPrintable(motivo));
    std::exit(2);
}

inline void Executa(const QString& sql) {
    const ErroBanco e = ::Executa(sql);
    if (e) Falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// The database the run script created (QUORVANE_BANCO, QUORVANE_SENHA);
// messages are written to the error output and answered OK.
inline void Conecta(const char* script) {
    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty())
        Falha(QStringLiteral("rode pelo %1 (QUORVANE_BANCO não definida)").arg(QLatin1String(script)));
    if (!ConectaBanco(DriversOdbc().first())) Falha(ErroConexao);
    EntraComoAdministradorBench();
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });
}

inline double PorSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / double(ms) : 0.0; }

// "name   12345 unidades/s em 3.4 s, razão 1.36": the rate of `quantidade`
// rows in ms and its ratio to the server's rate.
inline void LinhaDeTaxa(const QString& nome, int quantidade, qint64 ms, double servidor) {
    const double taxa = PorSegundo(quantidade, ms);
    Saida() << nome.leftJustified(48) << QStringLiteral("%1 unidades/s em %2 s, razão %3\n")
                                           .arg(taxa, 0, 'f', 0)
                                           .arg(ms / 1000.0, 0, 'f', 1)
                                           .arg(servidor > 0 ? taxa / servidor : 0.0, 0, 'f', 2);
}

}  // namespace bench
