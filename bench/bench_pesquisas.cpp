// The searches on large registers. The taxpayer search on 100,000 persons:
// how long the list takes to open and to answer each key of a typed name, for
// a request for every type and one limited to natural persons, and
// a change of order. The property-unit search on 100,000 units: the district,
// then a neighbourhood, then a street. Every typed key of the taxpayer search
// must be answered in under 100 ms and every other answer in under a second;
// the program says so and exits 1 otherwise.
#include "dialogs/Dialogs.h"
#include "dialogs/pesquisas/FrmPesqCCI.h"
#include "dialogs/pesquisas/FrmPesqPessoa.h"

#include "core/Conexao.h"
#include "core/Dialogo.h"
#include "core/Formularios.h"
#include "core/Globals.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Exits with code 2, which keeps a failed setup apart from exit code 1, which means only that some
// answer was too slow.
[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_pesquisas: %s\n", qPrintable(motivo));
    std::exit(2);
}

// Any failing statement ends the run. The message carries the server's error and the first 200
// characters of the SQL.
void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e.falhou()) falha(e.descricao + QStringLiteral("\n") + sql.left(200));
}

// Empties each table in the order given, with no condition and no transaction.
void limpa(const QStringList& tabelas) {
    for (const QString& t : tabelas) executa(QStringLiteral("DELETE FROM ") + t);
}

// Also the size of the unit register: 50 neighbourhoods × 10 streets × 20 lots × 10 units =
// 100,000.
constexpr int Pessoas = 100000;
// Default limit for mede. Only typed keys of the taxpayer search use the tighter LimiteTeclaMs.
constexpr qint64 LimiteMs = 1000;
constexpr qint64 LimiteTeclaMs = 100;  // the answer to one typed key of the taxpayer search

// 20 first names. With the 25 surnames below they build three-word names, so searches such as
// "maria sil" and "lima com" find matches.
const char* const Nomes[] = {"ANA", "ANTONIO", "BEATRIZ", "CARLOS", "DANIELA", "EDUARDO", "FERNANDA", "GABRIEL",
                             "HELENA", "IGOR", "JULIANA", "LUCAS", "MARIA", "NATALIA", "OTAVIO", "PAULO",
                             "RAFAELA", "SERGIO", "TATIANA", "VINICIUS"};
const char* const Sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
                                  "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES",
                                  "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA", "DIAS", "NASCIMENTO", "ANDRADE",
                                  "MOREIRA"};

void preenchePessoas() {
    limpa({QStringLiteral("TbPessoas")});
    const int nNomes = int(std::size(Nomes)), nSobrenomes = int(std::size(Sobrenomes));
    QStringList lote;
    for (int i = 1; i <= Pessoas; ++i) {
        const QString nome = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(Nomes[i % nNomes]), QLatin1String(Sobrenomes[(i / nNomes) % nSobrenomes]),
                                      QLatin1String(Sobrenomes[(i / (nNomes * nSobrenomes) + i) % nSobrenomes]));
        // The last digit of i picks the type: 0–6 give 1, 7–8 give 2, 9 gives 3, so 70%, 20% and
        // 10%. Only type 2 gets a trade name ("<middle surname> COMERCIO") and a 14-digit CNPJ.
        // The others get an 11-digit CPF.
        const int tipo = i % 10 < 7 ? 1 : (i % 10 < 9 ? 2 : 3);
        // Each chained arg fills the lowest placeholder left. Example: i = 7 is type 2 and becomes
        // ('000007','2','<name>','<surname> COMERCIO','00000000000007',NULL,'000007'). For i =
        // 100000 the municipal registration i % 100000 pads to '000000'.
        lote << QStringLiteral("('%1','%2','%3','%4',%5,%6,'%7')")
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(tipo)
                    .arg(nome, tipo == 2 ? nome.section(' ', 1, 1) + QStringLiteral(" COMERCIO") : QString())
                    .arg(tipo == 2 ? QStringLiteral("'%1'").arg(i, 14, 10, QLatin1Char('0')) : QStringLiteral("NULL"))
                    .arg(tipo != 2 ? QStringLiteral("'%1'").arg(i, 11, 10, QLatin1Char('0')) : QStringLiteral("NULL"))
                    .arg(i % 100000, 6, 10, QLatin1Char('0'));
        // Sends a multi-row INSERT every 5,000 rows. The i == Pessoas test also flushes a last
        // partial batch if Pessoas stops being a multiple of 5,000.
        if (lote.size() == 5000 || i == Pessoas) {
            executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Fantasia, CNPJ, CPF,"
                                           " InscricaoMunicipal) VALUES ") +
                            lote.join(','));
            lote.clear();
        }
    }
    // Refreshes the table's key statistics after the bulk load, before any timed query runs.
    executa(QStringLiteral("ANALYZE TABLE TbPessoas"));
}

// One district of 50 neighbourhoods, 10 streets each, 20 lots on each
// street and 10 units on each lot.
void preencheImoveis() {
    limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbLogradouro"),
                   QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria")});
    // Two districts, but every neighbourhood, street, lot and unit below belongs to '01'.
    executa(QStringLiteral("INSERT INTO TbDistrito VALUES ('01','SEDE'),('02','INTERIOR')"));
    QStringList bairros, quadras, ruas, lotes, unidades;
    // Counters run across all loops, so lot codes (up to 10,000, five digits) and CCIs (up to
    // 100,000, six digits) stay unique.
    int lote = 0, cci = 0;
    for (int b = 1; b <= 50; ++b) {
        const QString bairro = QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
        bairros << QStringLiteral("('%1','01','BAIRRO %1','29000-%1')").arg(bairro);
        quadras << QStringLiteral("('01','%1','01','QUADRA 1')").arg(bairro);
        for (int r = 1; r <= 10; ++r) {
            // The street code is global while its name repeats in each neighbourhood. Example: b =
            // 37, r = 4 gives code '0364' named "RUA 4", the street chosen later under "BAIRRO
            // 037".
            const QString rua = QStringLiteral("%1").arg((b - 1) * 10 + r, 4, 10, QLatin1Char('0'));
            ruas << QStringLiteral("('%1','01','%2','RUA %3')").arg(rua, bairro).arg(r);
            for (int l = 1; l <= 20; ++l) {
                const QString codLote = QStringLiteral("%1").arg(++lote, 5, 10, QLatin1Char('0'));
                // NumeroLoteAlameda is l padded to three digits, so lot '013' exists on every
                // street. Numero is l × 10.
                lotes << QStringLiteral("('%1','01','%2','%3','01','%4','%5')")
                             .arg(codLote, bairro, rua)
                             .arg(l, 3, 10, QLatin1Char('0'))
                             .arg(l * 10);
                for (int u = 1; u <= 10; ++u)
                    unidades << QStringLiteral("('%1','%2','01','%3','%4','CASA %5')")
                                    .arg(++cci, 6, 10, QLatin1Char('0'))
                                    .arg(codLote, bairro, rua)
                                    .arg(u);
            }
        }
    }
    // Neighbourhoods, blocks, streets and lots (50, 50, 500 and 10,000 rows) each go in one
    // statement. Units go in 20 chunks of 5,000.
    executa(QStringLiteral("INSERT INTO TbBairro (CodBairro, Distrito, NomeOficial, CEPGERAL) VALUES ") + bairros.join(','));
    executa(QStringLiteral("INSERT INTO TbQuadraInterna VALUES ") + quadras.join(','));
    executa(QStringLiteral("INSERT INTO TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) VALUES ") +
                    ruas.join(','));
    executa(QStringLiteral("INSERT INTO TbLote (Lote, Distrito, CodBairro, CodLogradouro, QuadraInterna,"
                                   " NumeroLoteAlameda, Numero) VALUES ") + lotes.join(','));
    for (int i = 0; i < unidades.size(); i += 5000)
        executa(QStringLiteral("INSERT INTO TbUndImobiliaria (CCI, Lote, Distrito, CodBairro, CodLogradouro,"
                                       " Complemento) VALUES ") + unidades.mid(i, 5000).join(','));
    for (const char* t : {"TbBairro", "TbLogradouro", "TbLote", "TbUndImobiliaria"})
        executa(QStringLiteral("ANALYZE TABLE ") + QLatin1String(t));
}

// Starts true and is only ever cleared by mede, so one slow answer anywhere decides the exit code.
// piorTecla records only typed keys.
bool dentro = true;
qint64 piorTecla = 0;

// The comparison is strict: an answer taking exactly the limit counts as slow. The row count is
// the grid's at the moment of measuring.
void mede(const char* oque, qint64 ms, int linhas, qint64 limite = LimiteMs) {
    const bool ok = ms < limite;
    dentro = dentro && ok;
    std::printf("  %-34s %6lld ms  %4d linhas%s\n", oque, static_cast<long long>(ms), linhas, ok ? "" : "  << LENTO");
}

// The taxpayer search loaded with the request of a caller, as its opening does.
FrmPesqPessoa* abrePesquisa(PessoasPesquisadas pessoas) {
    // The request is left only for the length of the load and discarded once carrega returns.
    Entrega::deixaPedido(DialogoPesqPessoa, PedidoPesqPessoa{pessoas, {}});
    auto* d = static_cast<FrmPesqPessoa*>(Forms::carrega(DialogoPesqPessoa.nomeForm()));
    Entrega::descartaPedido(DialogoPesqPessoa);
    return d;
}

// oque: whose search it is; campo: the option of the field searched
// ("OptPesq_4" CPF); empty: the name.
void pesquisa(const char* oque, PessoasPesquisadas pessoas, const QString& digitado, const char* campo = nullptr) {
    std::printf("%s, digitando \"%s\"%s%s:\n", oque, qPrintable(digitado), campo ? " em " : "", campo ? campo : "");

    QElapsedTimer t;
    t.start();
    // The opening time covers loading and showing the form, measured with the search box still
    // empty.
    auto* d = abrePesquisa(pessoas);
    d->show();
    QApplication::setActiveWindow(d);
    mede("abertura (caixa vazia)", t.elapsed(), d->grade()->rowCount());
    if (campo) {
        QWidget* o = d->findChild<QWidget*>(QLatin1String(campo));
        // Clicks 6 pixels in, at mid-height, to select the searched field before any key is typed.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    auto* argumento = d->findChild<QLineEdit*>(QStringLiteral("TxtArgumento"));
    QString ate;
    // Each key is timed on its own and labelled with the text typed so far: "otavio" gives six
    // measurements, from "o" to "otavio".
    for (const QChar c : digitado) {
        ate += c;
        t.restart();
        QTest::keyClick(argumento, c.toLatin1());
        const qint64 ms = t.elapsed();
        piorTecla = std::max(piorTecla, ms);
        mede(qPrintable(QStringLiteral("tecla \"%1\"").arg(ate)), ms, d->grade()->rowCount(), LimiteTeclaMs);
    }
    d->close();
    // Deletes widgets scheduled with deleteLater now, so a closed form's teardown is not counted
    // in the next timing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ordena(const char* opcao, const char* oque) {
    auto* d = abrePesquisa(PessoasPesquisadas::Todas);
    d->show();
    QApplication::setActiveWindow(d);
    QWidget* o = d->findChild<QWidget*>(QLatin1String(opcao));
    QElapsedTimer t;
    // Timing starts after the opening, so only the change of order over the full, unfiltered list
    // is measured.
    t.start();
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    mede(oque, t.elapsed(), d->grade()->rowCount());
    d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Chooses a combo's text and leaves it with Enter, as the clerk does.
void escolhe(FrmPesqCCI* d, const char* combo, const QString& texto, const char* oque) {
    auto* c = d->findChild<QComboBox*>(QLatin1String(combo));
    c->setFocus();
    // The text is set before the timer starts, so only the handling of Enter is timed.
    c->setEditText(texto);
    QElapsedTimer t;
    t.start();
    QTest::keyClick(c, Qt::Key_Return);
    mede(oque, t.elapsed(), d->grade()->rowCount());
}

void pesquisaImovel() {
    std::printf("Pesquisa de unidades:\n");
    CidadePadrao = QStringLiteral("SEDE");
    QElapsedTimer t;
    t.start();
    auto* d = static_cast<FrmPesqCCI*>(Forms::carrega(QStringLiteral("FrmPesqCCI")));
    d->show();
    QApplication::setActiveWindow(d);
    mede("abertura", t.elapsed(), d->grade()->rowCount());
    // Each choice narrows the previous one. The values exist in the generated data: neighbourhood
    // 37 of 50, street 4 of 10, lot 13 of 20.
    escolhe(d, "CboDistrito", QStringLiteral("SEDE"), "distrito");
    escolhe(d, "CboBairro", QStringLiteral("BAIRRO 037"), "bairro");
    escolhe(d, "CboLogradouro", QStringLiteral("RUA 4"), "logradouro");
    escolhe(d, "CboLote", QStringLiteral("013"), "lote");
    d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, so the forms can be shown without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    // The database name and password come from the environment, set by the run script.
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run-pesquisas (QUORVANE_BANCO não definida)"));
    // Connects through the first ODBC driver listed; a failure exits with code 2 and the
    // connection's error.
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    // Registration has to come before Forms::carrega looks up any form by name.
    RegistraFormsDialogs();

    // The preparation time is printed only; no limit applies to it.
    QElapsedTimer t;
    t.start();
    preenchePessoas();
    preencheImoveis();
    std::printf("cadastros de %d pessoas e 100000 unidades preparados em %lld ms\n\n", Pessoas,
                static_cast<long long>(t.elapsed()));

    // Every type: the property-unit form's owner box.
    const PessoasPesquisadas todas = PessoasPesquisadas::Todas;
    // "maria sil" matches names with MARIA first and SILVA as a surname.
    pesquisa("FrmTbImovel (proprietario)", todas, QStringLiteral("maria sil"));
    // Natural persons only: the person register's code box.
    pesquisa("FrmTbPessoa (codigo)", PessoasPesquisadas::Fisicas, QStringLiteral("otavio"));
    // A name nobody has: the whole register is read to say so.
    pesquisa("FrmTbImovel (proprietario)", todas, QStringLiteral("xq"));
    // Other fields, the list still in name order: a CPF and a trade name.
    pesquisa("FrmTbImovel (proprietario)", todas, QStringLiteral("0009999"), "OptPesq_4");
    // Trade names end in " COMERCIO", so "lima com" matches the trade names of companies whose
    // middle surname is LIMA.
    pesquisa("FrmTbImovel (proprietario)", todas, QStringLiteral("lima com"), "OptPesq_1");
    std::printf("Ordem da lista, caixa vazia:\n");
    ordena("OptOrdem_1", "por fantasia");
    ordena("OptOrdem_2", "por codigo");
    ordena("OptOrdem_3", "por inscricao");
    pesquisaImovel();

    std::printf("\npior tecla da pesquisa de contribuintes: %lld ms\n", static_cast<long long>(piorTecla));
    std::printf("%s\n", dentro ? "todas as teclas abaixo de 100 ms e as outras respostas abaixo de 1 s"
                                : "ALGUMA RESPOSTA PASSOU DO LIMITE (tecla 100 ms, outras 1 s)");
    // Exit code 0 only if every measured answer met its limit; setup failures have already exited
    // with 2.
    return dentro ? 0 : 1;
}
