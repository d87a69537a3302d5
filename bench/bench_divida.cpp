// Throughput of the active-debt runs on 100,000 overdue instalments: the
// inscription in the debt book and the rebuild of the overdue listing, each
// next to a bulk insert of the same rows (one INSERT ... SELECT) in the same
// run, with their ratio; and a check that the inscription numbered every
// instalment once.
//
// Run through bench/run-divida, which starts a private server and creates
// the database; arguments: [instalments] (default 100000).

#include "core/Conexao.h"
#include "core/Globals.h"
#include "debt/LivroTombo.h"
#include "debt/ParcVencidos.h"

#include "ApoioBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Progress and result lines all go to standard output.
QTextStream saida(stdout);

// Exit code 2 for a broken run; main returns 1 when a count or a check fails.
[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_divida: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    // ErroBanco tests true when the statement failed.
    if (e) falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// Every query passed here names its single result column N.
long long conta(const QString& sql) {
    Recordset rs(sql);
    if (!rs.ok()) falha(rs.erro().descricao);
    return rs.inteiro(QStringLiteral("N"));
}

// The instalments as the generator left them: not inscribed, no book.
void desfazInscricao() {
    // Items go before the books, then the instalments lose every mark the inscription sets.
    executa(QStringLiteral("delete from TbItensLivroTombo"));
    executa(QStringLiteral("delete from TbLivroTombo"));
    executa(QStringLiteral("update TbParcelasDam set Numero_Livro_Tombo = null, Pagina_Livro_Tombo = null, "
                           "Linha_Livro_Tombo = null, Data_Inscricao_Divida = null, Processo_Divida_Ativa = null, "
                           "Cdam = null"));
}

// Zero when no time was measured, instead of a division by zero.
double porSegundo(long long n, qint64 ms) { return ms > 0 ? double(n) * 1000.0 / double(ms) : 0.0; }

void linha(const QString& nome, long long n, qint64 ms) {
    saida << nome.leftJustified(46)
          << QStringLiteral("%1 linhas/s em %2 s\n").arg(porSegundo(n, ms), 0, 'f', 0).arg(ms / 1000.0, 0, 'f', 2);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    if (quantidade <= 0) falha(QStringLiteral("quantidade inválida"));
    // A failed connection ends the run through falha with exit 2.
    ConectaBench(QStringLiteral("run-divida"), falha);
    const QDate hoje = QDate::currentDate();

    saida << "Preparando " << quantidade << " parcelas..." << Qt::endl;
    // Rebuilds DAMs and instalments but not the book tables.
    GeraParcelasBench(quantidade, hoje, executa);
    // Clears books and items an earlier run left, so the inscription starts empty.
    desfazInscricao();
    const long long n = conta(QStringLiteral("select count(*) as N from TbParcelasDam"));

    // The inscription, as the form runs it.
    saida << "Inscrição no Livro Tombo..." << Qt::endl;
    PedidoLivro pedido;
    pedido.livro = QStringLiteral("0000000001");
    pedido.dataInscricao = hoje;
    // The generated due dates run from 2020-02-10 to at most 2020-05-10 plus 96 days, 2020-08-14,
    // all inside this window.
    pedido.vencimentoInicial = QDate(2020, 1, 1);
    pedido.vencimentoFinal = QDate(2021, 12, 31);
    pedido.exercicio = QStringLiteral("2020");
    pedido.processo = QStringLiteral("1/2020");
    // Code, description and abbreviation of the revenue the generator inserted.
    pedido.receitas = {QStringLiteral("101 - IPTU - IPTU")};
    pedido.usuario = QStringLiteral("BENCH");
    int avisos = 0;
    QElapsedTimer relogio;
    relogio.start();
    // The callback only counts the progress calls; their arguments are ignored.
    const ResultadoLivro livro = GeraLivro(pedido, [&](int, int, int, int) { ++avisos; });
    const qint64 msLivro = relogio.elapsed();
    if (!livro.sucesso) falha(livro.erro.descricao + livro.mensagem);
    // Zero only when no inscription number appears twice.
    const long long repetidos = conta(QStringLiteral(
        "select count(*) - count(distinct Numero_Inscricao) as N from TbItensLivroTombo"));
    // The left join leaves i.Dam null for an instalment with no item, so this counts instalments
    // missing either the item or the mark.
    const long long semMarca = conta(QStringLiteral(
        "select count(*) as N from TbParcelasDam p left join TbItensLivroTombo i on i.Dam = p.Dam and "
        "i.Parcela = p.Parcela where p.Numero_Livro_Tombo is null or i.Dam is null"));
    const long long livros = conta(QStringLiteral("select count(*) as N from TbLivroTombo"));

    // The same rows by one INSERT ... SELECT (and one UPDATE of the marks).
    saida << "Inserção em massa das mesmas linhas..." << Qt::endl;
    // Same starting state as the inscription had, so both write the same rows into empty tables.
    desfazInscricao();
    relogio.restart();
    executa(QStringLiteral(
        "insert into TbItensLivroTombo (Numero_Livro_Tombo, Pagina, Linha, Dam, Parcela, Numero_Inscricao, "
        "Data_Inscricao, Receita, Exercicio, Valor, ValorAtualizacao, ValorMulta, ValorJuros, ValorDescontos, "
        "OrigemCredito, Contribuinte, Imovel, CDAM, Situacao, Motivo) "
        "select '0000000001', 1, 1, p.Dam, p.Parcela, concat(p.Dam, '.', p.Parcela), current_date, p.Receita, "
        "p.Exercicio, p.Valor, p.Valor_Atualizacao_Monetaria, p.Valor_Multa, p.Valor_Juros, "
        "p.Valor_Desconto1 + p.Valor_Desconto2 + p.Valor_Desconto3 + p.Valor_Desconto4, 0, p.Contribuinte, "
        "p.Imovel, '0000000001.001', '0', '' from TbParcelasDam p"));
    const qint64 msInsercao = relogio.elapsed();
    executa(QStringLiteral("update TbParcelasDam set Numero_Livro_Tombo = '0000000001', Pagina_Livro_Tombo = 1, "
                           "Linha_Livro_Tombo = 1, Data_Inscricao_Divida = current_date, "
                           "Processo_Divida_Ativa = '1/2020', Cdam = '0000000001.001'"));
    // Not restarted after the INSERT, so this time is the INSERT and the UPDATE together.
    const qint64 msInsercaoMarcas = relogio.elapsed();

    // The overdue listing: the rebuild, and the same rows by one INSERT ... SELECT.
    saida << "Relação de créditos vencidos..." << Qt::endl;
    PedidoVencidos vencidos;
    vencidos.anoInicial = vencidos.anoFinal = 2020;
    vencidos.receitas = {QStringLiteral("101 - IPTU - IPTU")};
    vencidos.hoje = hoje;
    executa(QStringLiteral("update TbDam set Pagou_Parcela = '0'"));
    // Held for the whole rebuild, which receives it by reference.
    const auto trava = TravaListagemVencidos();
    relogio.restart();
    const ResultadoVencidos lista = BuscaParVencidos(vencidos, *trava);
    const qint64 msVencidos = relogio.elapsed();
    if (!lista.sucesso) falha(lista.erro.descricao + lista.mensagem);
    // The bulk insert writes into an empty listing, as the rebuild did.
    executa(QStringLiteral("delete from TbParVencidos"));
    relogio.restart();
    // QtdDiasAtrazo is the days from due date to today.
    executa(QStringLiteral("insert into TbParVencidos (Contribuinte, Imovel, Dam, Parcela, Vencimento, Valor, "
                           "ValorNInscrito, ValorInscrito, QtdDiasAtrazo, Receita) select p.Contribuinte, p.Imovel, "
                           "p.Dam, p.Parcela, p.Vencimento, p.Valor, 0, p.Valor, datediff(current_date, p.Vencimento), "
                           "p.Receita from TbParcelasDam p"));
    const qint64 msVencidosMassa = relogio.elapsed();

    saida << "Parcelas: " << n << " (inscritas " << livro.inscritas << " em " << livros << " livro(s), até o livro "
          << livro.ultimoLivro << "; relacionadas " << lista.linhas << "; chamadas de progresso " << avisos << ")\n";
    linha(QStringLiteral("Inscrição no Livro Tombo:"), livro.inscritas, msLivro);
    linha(QStringLiteral("Inserção em massa dos itens:"), n, msInsercao);
    linha(QStringLiteral("Inserção em massa dos itens e marcas:"), n, msInsercaoMarcas);
    // Above 1 means the inscription is slower: 6000 ms against 1500 ms prints 4.00.
    saida << QStringLiteral("Razão inscrição / inserção em massa: %1; / inserção e marcas: %2\n")
                 .arg(msInsercao > 0 ? double(msLivro) / double(msInsercao) : 0.0, 0, 'f', 2)
                 .arg(msInsercaoMarcas > 0 ? double(msLivro) / double(msInsercaoMarcas) : 0.0, 0, 'f', 2);
    linha(QStringLiteral("Reconstrução da relação de vencidos:"), lista.linhas, msVencidos);
    linha(QStringLiteral("Inserção em massa das mesmas linhas:"), n, msVencidosMassa);
    saida << QStringLiteral("Razão reconstrução / inserção em massa: %1\n")
                 .arg(msVencidosMassa > 0 ? double(msVencidos) / double(msVencidosMassa) : 0.0, 0, 'f', 2);
    saida << "Números de inscrição repetidos: " << repetidos << "; parcelas sem item ou sem marca: " << semMarca
          << "\n";
    saida.flush();
    // Exit 1 unless every instalment was inscribed and listed once, with no repeated number and
    // none left without item or mark.
    return livro.inscritas == n && lista.linhas == n && repetidos == 0 && semMarca == 0 ? 0 : 1;
}
