// The posting of a bank return file of 10,000 details against 10,000 open
// instalments, next to the write limit of the same run: one bulk UPDATE that
// writes the same payment columns of the same rows (rolled back). Each is
// timed three times, the best kept; the program prints both rates and exits
// 1 when the posting reaches less than a third of the bulk UPDATE's rate.
#include "collection/BaixaRetorno.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Shared by every step; nothing is written to it before main has built the QCoreApplication.
QTextStream saida(stdout);

// Exit code 2 marks a broken run (wrong setup, a failed statement or a wrong count); main returns
// 1 only when the posting is measured too slow.
[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_baixa_retorno: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e.falhou()) falha(e.descricao + QStringLiteral("\n") + sql.left(200));
}

// Reads the first column of the first row, so it fits one-value queries such as select count(*).
int conta(const QString& sql) {
    const Recordset rs(sql);
    if (!rs.ok()) falha(rs.erro().descricao);
    return int(rs.valor(0, rs.campos().first()).toInt());
}

// An 8-digit zero-padded DAM number, e.g. 42 gives "00000042"; the same text goes into TbDam,
// TbParcelasDam and the barcode of each detail, which is how a detail finds its instalment.
QString dam(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

// The open instalments: DAM n of one instalment "00" of 10,00.
void preparaParcelas(int quantidade) {
    // Clears every table the posting reads or writes, so each run starts from the same empty state
    // whatever an earlier run left.
    for (const char* t : {"TbDam", "TbParcelasDam", "TbAvisoBaixa", "TbLogAviso", "TbCodigos", "TbContas", "TbItbi"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    // One account, bank 001, the same bank the return header names.
    executa(QStringLiteral("insert into TbContas (Conta, NumeroBanco, NumeroConta, ConvenioBaixaEletronica) values "
                           "('01', '001', '12345', '1')"));
    // Rows go in batches of 1000 per INSERT; with 2500 instalments the batches are 1-1000,
    // 1001-2000 and 2001-2500, the last cut short by the min bound.
    constexpr int Lote = 1000;
    for (int i = 1; i <= quantidade; i += Lote) {
        QStringList cab, parc;
        for (int k = i; k < std::min(i + Lote, quantidade + 1); ++k) {
            // One DAM per instalment, with Qtd_Parcelas 1 and Pagou_Parcela '0'.
            cab << QStringLiteral("('%1', '000001', '001', '2026', 1, '0')").arg(dam(k));
            // Inserted without Aviso, so every instalment matches the bulk UPDATE's where clause
            // below.
            parc << QStringLiteral("('%1', '00', '000001', '001', '2026', 10.00, '2026-03-10', 'S')").arg(dam(k));
        }
        executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Receita, Exercicio, Qtd_Parcelas, Pagou_Parcela) "
                               "values ") +
                cab.join(QStringLiteral(", ")));
        executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Receita, Exercicio, Valor, "
                               "Vencimento, ValidoParaPagto) values ") +
                parc.join(QStringLiteral(", ")));
    }
}

// The instalments open again, the notices and alerts gone.
void reabreParcelas() {
    // Undoes what the posting wrote, so the next timed round finds all instalments open again and
    // the UPDATE's row count check still holds.
    executa(QStringLiteral("update TbParcelasDam set Aviso = null, Valor_pago = 0, Data_Pagamento = null, "
                           "TipoAvisoBaixa = null, ValidoParaPagto = 'S'"));
    executa(QStringLiteral("update TbDam set Pagou_Parcela = '0'"));
    executa(QStringLiteral("delete from TbAvisoBaixa"));
    executa(QStringLiteral("delete from TbLogAviso"));
}

// Builds a fixed 150-character line: the record type at the first character, then each text
// written at its 1-based position; length stays 150 because each replace swaps as many characters
// as it writes.
QString registro(char tipo, std::initializer_list<std::pair<int, QString>> campos) {
    QString l(150, QLatin1Char(' '));
    l[0] = QLatin1Char(tipo);
    for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
    return l;
}

// The return file: a header of agreement 1234 and bank 001, one detail of
// 10,00 paid on 09/03/2026 per DAM, and its trailer.
QByteArray arquivoRetorno(int quantidade) {
    QStringList linhas;
    linhas << registro('A', {{5, QStringLiteral("1234")}, {43, QStringLiteral("001")}, {46, QStringLiteral("BANCO")},
                             {66, QStringLiteral("20260310")}});
    for (int i = 1; i <= quantidade; ++i) {
        // 44 characters; the DAM fills the 34th to 41st and the instalment "00" the last two, the
        // rest stays '8'.
        QString barras(44, QLatin1Char('8'));
        barras.replace(33, 8, dam(i));
        barras.replace(42, 2, QStringLiteral("00"));
        // The paid value 000000001000 is in centavos, i.e. 10,00, the value of each instalment.
        linhas << registro('G', {{22, QStringLiteral("20260309")}, {38, barras}, {82, QStringLiteral("000000001000")}});
    }
    // The trailer counts all lines, header and trailer included, and totals the details in
    // centavos: 10000 details give 010002 and 0010000000.
    linhas << registro('Z', {{2, QStringLiteral("%1").arg(quantidade + 2, 6, 10, QLatin1Char('0'))},
                             {15, QStringLiteral("%1").arg(qint64(quantidade) * 1000, 10, 10, QLatin1Char('0'))}});
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    // Any non-number argument makes toInt return 0 and ends here.
    if (quantidade <= 0 || quantidade > 99999) falha(QStringLiteral("quantidade inválida (1 a 99999 detalhes)"));

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run-baixa-retorno (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    CodUsuario = NomeUsuario = QStringLiteral("BENCH");
    // An administrator of the current year: the posting asks its right itself.
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
    // The same agreement as the header record of the file.
    ConvenioFebraban = QStringLiteral("1234");
    // Every slot 1 to 10 gets the extension of the files written below.
    for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");

    saida << "Preparando " << quantidade << " parcelas em aberto e o arquivo de retorno..." << Qt::endl;
    preparaParcelas(quantidade);
    QTemporaryDir pastaBancos;
    const QString entrada = QDir(pastaBancos.path()).filePath(QStringLiteral("entrada"));
    QDir().mkpath(entrada);
    const QByteArray dados = arquivoRetorno(quantidade);

    constexpr int Vezes = 3;
    qint64 melhorUpdate = -1, melhorBaixa = -1;
    QElapsedTimer relogio;
    for (int vez = 0; vez < Vezes; ++vez) {
        // The write limit: the payment columns of the same rows, in one statement.
        executa(QStringLiteral("start transaction"));
        relogio.start();
        int linhas = 0;
        const ErroBanco e = Executa(QStringLiteral("update TbParcelasDam set Aviso = '9999999999', Valor_pago = Valor, "
                                                   "Data_Pagamento = '2026-03-09', TipoAvisoBaixa = 'E' where Aviso is "
                                                   "null or Aviso = ''"),
                                    &linhas);
        // At least 1 ms, so the rate division below never divides by zero.
        const qint64 ms = std::max<qint64>(1, relogio.elapsed());
        executa(QStringLiteral("rollback"));
        if (e.falhou()) falha(e.descricao);
        // Must match every open instalment; otherwise the two measurements would not cover the
        // same rows.
        if (linhas != quantidade) falha(QStringLiteral("o UPDATE escreveu %1 linhas").arg(linhas));
        // Keeps the fastest of the three rounds.
        melhorUpdate = melhorUpdate < 0 ? ms : std::min(melhorUpdate, ms);

        // The posting of the whole file, archive included.
        QFile f(QDir(entrada).filePath(QStringLiteral("BENCH%1.RET").arg(vez)));
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size()) falha(QStringLiteral("arquivo"));
        f.close();
        PedidoBaixaRetorno p;
        p.pasta = entrada;
        // Only the file name; the folder goes in pasta.
        p.arquivos = {QFileInfo(f).fileName()};
        p.codBaixa = QStringLiteral("001");
        p.pastaBancos = pastaBancos.path();
        p.job = QStringLiteral("0000001");
        relogio.start();
        const ResultadoBaixaRetorno r = BaixaArquivosRetorno(p);
        const qint64 msBaixa = std::max<qint64>(1, relogio.elapsed());
        // Any notice from the posting ends the run, so the measured time is always that of a clean
        // posting.
        if (!r.avisos.vazio()) falha(r.avisos.textos().join(QStringLiteral("\n")));
        // Each detail must have been posted under the last notice the posting returned.
        const int baixadas = conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso = ") + Aspas(r.ultimoAviso));
        if (baixadas != quantidade) falha(QStringLiteral("a baixa postou %1 parcelas").arg(baixadas));
        melhorBaixa = melhorBaixa < 0 ? msBaixa : std::min(melhorBaixa, msBaixa);
        saida << "  vez " << vez + 1 << ": UPDATE em lote " << ms << " ms, baixa do arquivo " << msBaixa << " ms" << Qt::endl;
        reabreParcelas();
    }

    // Rows per second from the best time: 10000 rows in 250 ms give 40000/s.
    const double taxaUpdate = quantidade * 1000.0 / double(melhorUpdate);
    const double taxaBaixa = quantidade * 1000.0 / double(melhorBaixa);
    saida << QStringLiteral("UPDATE em lote das mesmas linhas: %1 linhas/s (%2 ms)").arg(taxaUpdate, 0, 'f', 0).arg(melhorUpdate)
          << Qt::endl;
    saida << QStringLiteral("Baixa do arquivo de retorno:      %1 detalhes/s (%2 ms)").arg(taxaBaixa, 0, 'f', 0).arg(melhorBaixa)
          << Qt::endl;
    saida << QStringLiteral("Razão: %1 (meta: pelo menos 0,333)").arg(taxaBaixa / taxaUpdate, 0, 'f', 3) << Qt::endl;
    // Exit 0 when the posting reaches a third of the UPDATE's rate: at 40000/s a posting of
    // 13334/s gives 40002 >= 40000 and passes.
    return taxaBaixa * 3 >= taxaUpdate ? 0 : 1;
}
