/*
 * Brings a MySQL database's tables, columns, indexes, primary keys and character sets to a wanted
 * layout, issuing CREATE or ALTER statements only where what the server reports differs, so the
 * same calls can be run again without changing anything. Every statement goes through a Registro,
 * which collects each failure as text rather than stopping, so one failed change does not prevent
 * the following ones. Column layouts are read by tokenising the text of SHOW CREATE TABLE with
 * palavra; colunaConfere and the utf8mb4 conversion both depend on that parsing.
 */
#include "EstruturaBanco.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

#include <QRegularExpression>

#include <optional>

namespace Estrutura {

namespace {

// Quotes an identifier with backticks, e.g. Pedido becomes `Pedido`; the name is inserted as
// given.
QString nomeSql(const QString& nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); }

// Condition selecting one table of the connected database in information_schema.
QString daTabela(const QString& tabela) {
    return QStringLiteral("TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") + Aspas(tabela);
}

// A query that fails to open counts the same as an empty result, so an error reads as "does not
// exist".
bool existe(const QString& sql) {
    Recordset rs;
    return rs.abre(sql) && !rs.vazio();
}

// A default as the server reports it (NULL, "NULL", "'0'", "0.00"), reduced to
// comparable text: "" for none, the bare value otherwise.
QString padraoNormalizado(const QVariant& bruto) {
    if (bruto.isNull()) return QString();
    QString t = bruto.toString().trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QString();
    // Strips exactly one outer pair of quotes, so "'0'" gives "0"; escapes inside are left as they
    // are.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2);
    return t;
}

// A column as the server describes it in SHOW CREATE TABLE: its type
// ("decimal(12,2)", "int(10) unsigned"), nullability and default as written
// there (a quoted text, a bare value, NULL, or nothing for none), which is how
// information_schema.COLUMNS reports them too. The layout is read this way
// because every query on information_schema.COLUMNS makes the server build a
// temporary table, and under many connections at once (a test run) that path
// has crashed the server.
struct DefinicaoLida {
    QString tipo;
    bool nula = true;
    QVariant padrao;
};

// The next word of a column line from position i, which it moves past: a quoted
// text (with its quotes, '' and backslash escapes kept) or a bare word; a
// parenthesis opened inside a word is closed before the word ends.
QString palavra(const QString& linha, int& i) {
    while (i < linha.size() && linha[i] == QLatin1Char(' ')) ++i;
    // Worked example: on "`preco` decimal(12,2) NOT NULL DEFAULT '0.00'," the words are
    // "decimal(12,2)", "NOT", "NULL", "DEFAULT", "'0.00'", and then "" at the end of the line.
    const int inicio = i;
    int parenteses = 0;
    while (i < linha.size()) {
        const QChar c = linha[i];
        if (c == QLatin1Char('\'')) {
            for (++i; i < linha.size(); ++i) {
                if (linha[i] == QLatin1Char('\\')) {
                    // A backslash makes the loop step over the next character, so an escaped quote
                    // does not end the text.
                    ++i;
                } else if (linha[i] == QLatin1Char('\'')) {
                    // A doubled quote is an escaped quote, not the end of the text.
                    if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('\'')) ++i;
                    else break;
                }
            }
            // Moves past the closing quote, or past the end if the text is never closed.
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) ++parenteses;
        if (c == QLatin1Char(')')) --parenteses;
        // A comma ends a word only when it is the line's last character, so the commas in
        // "decimal(12,2)" or "enum('a','b')" stay inside the word.
        if (parenteses <= 0 && (c == QLatin1Char(' ') || (c == QLatin1Char(',') && i == linha.size() - 1))) break;
        ++i;
    }
    return linha.mid(inicio, i - inicio);
}

// The second result column of SHOW CREATE TABLE holds the CREATE statement. Its column lines start
// with the backticked name and a space, matched here ignoring case. Returns nullopt if the table
// can't be read or no line names the column.
std::optional<DefinicaoLida> definicaoDaColuna(const QString& tabela, const QString& coluna) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SHOW CREATE TABLE ") + nomeSql(tabela)) || rs.vazio() || rs.campos().size() < 2)
        return std::nullopt;
    const QString criacao = rs.texto(rs.campos().at(1));
    const QString prefixo = nomeSql(coluna) + QLatin1Char(' ');
    for (QString linha : criacao.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (!linha.startsWith(prefixo, Qt::CaseInsensitive)) continue;
        DefinicaoLida d;
        int i = prefixo.size();
        // The type is the first word, e.g. "int(10)"; unsigned and zerofill are appended below to
        // give "int(10) unsigned", the form that colunaConfere compares.
        d.tipo = palavra(linha, i);
        for (;;) {
            const QString w = palavra(linha, i);
            if (w.compare(QLatin1String("unsigned"), Qt::CaseInsensitive) == 0 ||
                w.compare(QLatin1String("zerofill"), Qt::CaseInsensitive) == 0) {
                d.tipo += QLatin1Char(' ') + w;
            } else if (w.compare(QLatin1String("CHARACTER"), Qt::CaseInsensitive) == 0) {
                palavra(linha, i);  // SET
                palavra(linha, i);  // the character set
            } else if (w.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0) {
                palavra(linha, i);
            } else if (w.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0) {
                palavra(linha, i);  // NULL
                // NOT is always followed by NULL in this position, which was skipped above.
                d.nula = false;
            } else if (w.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                d.nula = true;
            } else if (w.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
                // The default is kept as written, quotes included, e.g. "'0.00'";
                // padraoNormalizado removes them later.
                d.padrao = palavra(linha, i);
            } else {
                // The first word not listed above ends the scan, and nothing after it on the line
                // is read.
                break;  // AUTO_INCREMENT, COMMENT, ON UPDATE, the end of the line...
            }
        }
        return d;
    }
    return std::nullopt;
}

const QString ConjuntoUtf8mb4 = QStringLiteral("utf8mb4");
const QString ColacaoUtf8mb4 = QStringLiteral("utf8mb4_general_ci");

// Matches the bare type or the type followed by "(", so "varchar(50)" and "text" are text types
// but "tinyint(4)" and "datetime" are not.
bool ehTipoTexto(const QString& tipo) {
    const QString t = tipo.toLower();
    for (const char* p : {"char", "varchar", "tinytext", "text", "mediumtext", "longtext", "enum", "set"}) {
        const QLatin1String prefixo(p);
        if (t == prefixo || t.startsWith(prefixo + QLatin1Char('('))) return true;
    }
    return false;
}

// A text column whose character set or collation is not the database's
// utf8mb4, as a MODIFY clause that keeps everything else of its definition
// (type, nullability, default, comment) word for word; empty when the column
// is already right. The column's set and collation are those written on its
// line, or the table's defaults.
QString clausulaUtf8mb4(const QString& linhaColuna, const QString& conjuntoTabela, const QString& colacaoTabela) {
    QString linha = linhaColuna.trimmed();
    // Drops the trailing comma so the last word is read without it.
    if (linha.endsWith(QLatin1Char(','))) linha.chop(1);
    int i = 0;
    // The name keeps its backticks, so it can be put back into the clause directly.
    const QString nome = palavra(linha, i);
    const QString tipo = palavra(linha, i);
    if (!ehTipoTexto(tipo)) return QString();
    QString conjunto, colacao;
    QStringList resto;
    for (;;) {
        const QString w = palavra(linha, i);
        if (w.isEmpty()) break;
        if (w.compare(QLatin1String("CHARACTER"), Qt::CaseInsensitive) == 0) {
            palavra(linha, i);  // SET
            conjunto = palavra(linha, i);
        } else if (w.compare(QLatin1String("CHARSET"), Qt::CaseInsensitive) == 0) {
            conjunto = palavra(linha, i);
        } else if (w.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0) {
            colacao = palavra(linha, i);
        } else {
            resto << w;
        }
    }
    // A column with no set of its own uses the table's set. It takes the table's collation only
    // when the set is also the table's; otherwise the collation stays empty and the check below
    // fails. Example: on a latin1 table, "CHARACTER SET utf8mb4" with no COLLATE gives set utf8mb4
    // and an empty collation, so the column is rewritten.
    if (conjunto.isEmpty()) conjunto = conjuntoTabela;
    if (colacao.isEmpty()) colacao = conjunto == conjuntoTabela ? colacaoTabela : QString();
    if (conjunto.compare(ConjuntoUtf8mb4, Qt::CaseInsensitive) == 0 &&
        colacao.compare(ColacaoUtf8mb4, Qt::CaseInsensitive) == 0)
        return QString();
    // Everything else on the line, such as NOT NULL, DEFAULT or COMMENT, follows in its original
    // order, e.g. "MODIFY COLUMN `nome` varchar(50) CHARACTER SET utf8mb4 COLLATE
    // utf8mb4_general_ci NOT NULL".
    QString clausula = QStringLiteral("MODIFY COLUMN ") + nome + QLatin1Char(' ') + tipo +
                       QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    if (!resto.isEmpty()) clausula += QLatin1Char(' ') + resto.join(QLatin1Char(' '));
    return clausula;
}

// Equal as text, or both numbers with the same value, so "0" matches "0.00". "" never matches "0"
// because an empty string does not convert to a number.
bool mesmoPadrao(const QString& a, const QString& b) {
    if (a == b) return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    return okA && okB && x == y;
}

}  // namespace

// Runs the statement. On failure it records the statement with the server's description and
// returns false; callers in this file ignore the result.
bool Registro::executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (!e.falhou()) return true;
    falhou(sql, e.descricao);
    return false;
}

// Each failure is stored as "what -> why".
void Registro::falhou(const QString& oque, const QString& descricao) {
    falhas_ << oque + QStringLiteral(" -> ") + descricao;
}

// Example: tipo "decimal(12,2)", nula false, padrao "0" gives "decimal(12,2) NOT NULL DEFAULT 0".
// The default is inserted verbatim, so a text default must carry its own quotes.
QString Coluna::definicao() const {
    QString d = tipo + (nula ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (!padrao.isEmpty()) d += QStringLiteral(" DEFAULT ") + padrao;
    return d;
}

bool tabelaExiste(const QString& tabela) {
    return existe(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE ") + daTabela(tabela));
}

// Read from the columns of an empty result, not from information_schema.COLUMNS
// (see DefinicaoLida).
bool colunaExiste(const QString& tabela, const QString& coluna) {
    // LIMIT 0 returns no rows but still names every column; a table that can't be opened gives
    // false.
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT * FROM ") + nomeSql(tabela) + QStringLiteral(" LIMIT 0"))) return false;
    return rs.campos().contains(coluna, Qt::CaseInsensitive);
}

bool indiceExiste(const QString& tabela, const QString& indice) {
    return existe(QStringLiteral("SELECT 1 FROM information_schema.STATISTICS WHERE ") + daTabela(tabela) +
                  QStringLiteral(" AND INDEX_NAME = ") + Aspas(indice));
}

// Columns come in key order (SEQ_IN_INDEX). The list is empty when the index is absent or the
// query fails.
QStringList colunasDoIndice(const QString& tabela, const QString& indice) {
    QStringList colunas;
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE ") + daTabela(tabela) +
                 QStringLiteral(" AND INDEX_NAME = ") + Aspas(indice) + QStringLiteral(" ORDER BY SEQ_IN_INDEX")))
        return colunas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) colunas << rs.texto(QStringLiteral("COLUMN_NAME"));
    return colunas;
}

// The server names the primary key PRIMARY.
QStringList chavePrimaria(const QString& tabela) { return colunasDoIndice(tabela, QStringLiteral("PRIMARY")); }

// The type is compared as text ignoring case, so "int(11)" and "int" differ. An empty wanted
// default means none. A column that can't be found counts as not matching.
bool colunaConfere(const QString& tabela, const Coluna& coluna) {
    const std::optional<DefinicaoLida> lida = definicaoDaColuna(tabela, coluna.nome);
    if (!lida) return false;
    return lida->tipo.compare(coluna.tipo, Qt::CaseInsensitive) == 0 && lida->nula == coluna.nula &&
           mesmoPadrao(padraoNormalizado(lida->padrao),
                       padraoNormalizado(coluna.padrao.isEmpty() ? QVariant() : QVariant(coluna.padrao)));
}

// Returns -1 when the count can't be read, which keeps it apart from a real 0.
long long contaLinhas(const QString& tabela) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT COUNT(*) AS Linhas FROM ") + nomeSql(tabela)) || rs.vazio()) return -1;
    return rs.inteiro(QStringLiteral("Linhas"));
}

// An existing table is left untouched, even if its layout differs from criacao.
void criaTabela(Registro& r, const QString& tabela, const QString& criacao) {
    if (!tabelaExiste(tabela)) r.executa(criacao);
}

void adicionaColuna(Registro& r, const QString& tabela, const Coluna& coluna, const QString& depoisDe) {
    if (colunaExiste(tabela, coluna.nome)) return;
    QString sql = QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QStringLiteral(" ADD COLUMN ") +
                  nomeSql(coluna.nome) + QLatin1Char(' ') + coluna.definicao();
    // AFTER is used only when the anchor column exists; otherwise the new column goes where the
    // server places it by default.
    if (!depoisDe.isEmpty() && colunaExiste(tabela, depoisDe)) sql += QStringLiteral(" AFTER ") + nomeSql(depoisDe);
    r.executa(sql);
}

// All differing columns go into one ALTER TABLE. If any clause fails, the whole statement fails
// and is logged once.
void redefineColunas(Registro& r, const QString& tabela, const std::vector<Coluna>& colunas) {
    QStringList mudancas;
    for (const Coluna& c : colunas)
        if (!colunaConfere(tabela, c))
            mudancas << QStringLiteral("MODIFY COLUMN ") + nomeSql(c.nome) + QLatin1Char(' ') + c.definicao();
    if (mudancas.isEmpty()) return;
    r.executa(QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QLatin1Char(' ') +
              mudancas.join(QStringLiteral(", ")));
}

void converteParaUtf8mb4(Registro& r, const QString& tabela) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SHOW CREATE TABLE ") + nomeSql(tabela)) || rs.vazio() || rs.campos().size() < 2) {
        r.falhou(QStringLiteral("SHOW CREATE TABLE ") + tabela, rs.erro().descricao);
        return;
    }
    // The second result column holds the CREATE statement, one clause per line.
    const QStringList linhas = rs.texto(rs.campos().at(1)).split(QLatin1Char('\n'));
    // The table's defaults, on its last line: ") ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_swedish_ci".
    static const QRegularExpression conjuntoRe(QStringLiteral("CHARSET=(\\w+)"));
    static const QRegularExpression colacaoRe(QStringLiteral("COLLATE=(\\w+)"));
    // The table options are on the statement's last line.
    const QString opcoes = linhas.isEmpty() ? QString() : linhas.last();
    const QString conjunto = conjuntoRe.match(opcoes).captured(1);
    QString colacao = colacaoRe.match(opcoes).captured(1);
    if (colacao.isEmpty() && !conjunto.isEmpty()) {
        // Not written when it is the set's default collation.
        Recordset c;
        if (c.abre(QStringLiteral("SELECT DEFAULT_COLLATE_NAME FROM information_schema.CHARACTER_SETS "
                                  "WHERE CHARACTER_SET_NAME = ") + Aspas(conjunto)) && !c.vazio())
            colacao = c.texto(QStringLiteral("DEFAULT_COLLATE_NAME"));
    }
    QStringList mudancas;
    // The table default is changed when either its set or its collation differs, including when no
    // CHARSET was found.
    if (conjunto.compare(ConjuntoUtf8mb4, Qt::CaseInsensitive) != 0 ||
        colacao.compare(ColacaoUtf8mb4, Qt::CaseInsensitive) != 0)
        mudancas << QStringLiteral("DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    for (const QString& linha : linhas) {
        // Only column lines start with a backtick; key and constraint lines are skipped.
        if (!linha.trimmed().startsWith(QLatin1Char('`'))) continue;
        const QString c = clausulaUtf8mb4(linha, conjunto, colacao);
        if (!c.isEmpty()) mudancas << c;
    }
    if (mudancas.isEmpty()) return;
    // Every change for the table, default and columns, goes in a single ALTER TABLE.
    r.executa(QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QLatin1Char(' ') + mudancas.join(QStringLiteral(", ")));
}

void converteBancoParaUtf8mb4(Registro& r) {
    // Read from the catalogue: the session's @@character_set_database keeps
    // what it found when the database was chosen.
    Recordset banco;
    if (!banco.abre(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME AS Conjunto, DEFAULT_COLLATION_NAME AS Colacao "
                                   "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()")) ||
        banco.vazio()) {
        r.falhou(QStringLiteral("information_schema.SCHEMATA"), banco.erro().descricao);
        return;
    }
    // The names are compared exactly, including case.
    if (banco.texto(QStringLiteral("Conjunto")) != ConjuntoUtf8mb4 ||
        banco.texto(QStringLiteral("Colacao")) != ColacaoUtf8mb4)
        r.executa(QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    Recordset tabelas;
    // TABLE_TYPE = 'BASE TABLE' leaves views out.
    if (!tabelas.abre(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"))) {
        r.falhou(QStringLiteral("information_schema.TABLES"), tabelas.erro().descricao);
        return;
    }
    for (tabelas.moveFirst(); !tabelas.eof(); tabelas.moveNext())
        converteParaUtf8mb4(r, tabelas.texto(QStringLiteral("TABLE_NAME")));
}

// colunas is inserted verbatim between the parentheses, so the caller supplies the quoting. If an
// index of that name already exists, nothing is done, even when its columns differ.
void criaIndice(Registro& r, const QString& tabela, const QString& indice, const QString& colunas) {
    if (indiceExiste(tabela, indice)) return;
    r.executa(QStringLiteral("CREATE INDEX ") + nomeSql(indice) + QStringLiteral(" ON ") + nomeSql(tabela) +
              QStringLiteral(" (") + colunas + QLatin1Char(')'));
}

// Compares the ordered names ignoring case, so [a,b] against [b,a] differs. The result is "DROP
// INDEX `ix`, ADD INDEX `ix` (`b`, `a`)" in one ALTER, or just the ADD when no such index exists.
void redefineIndice(Registro& r, const QString& tabela, const QString& indice, const QStringList& colunas) {
    const QStringList atual = colunasDoIndice(tabela, indice);
    if (atual.join(QLatin1Char(',')).compare(colunas.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0) return;
    QStringList nomes;
    for (const QString& c : colunas) nomes << nomeSql(c);
    const QString novo = QStringLiteral("ADD INDEX ") + nomeSql(indice) + QStringLiteral(" (") +
                         nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    r.executa(QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QLatin1Char(' ') +
              (atual.isEmpty() ? novo : QStringLiteral("DROP INDEX ") + nomeSql(indice) + QStringLiteral(", ") + novo));
}

// antes, when given, is placed first in the same ALTER, before DROP PRIMARY KEY and ADD PRIMARY
// KEY. Example: current key [id], wanted [id, linha] gives "ALTER TABLE `t` DROP PRIMARY KEY, ADD
// PRIMARY KEY (`id`, `linha`)".
void defineChavePrimaria(Registro& r, const QString& tabela, const QStringList& colunas, const QString& antes) {
    const QStringList atual = chavePrimaria(tabela);
    if (atual.join(QLatin1Char(',')).compare(colunas.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0) return;
    QStringList partes;
    if (!antes.isEmpty()) partes << antes;
    if (!atual.isEmpty()) partes << QStringLiteral("DROP PRIMARY KEY");
    QStringList nomes;
    for (const QString& c : colunas) nomes << nomeSql(c);
    partes << QStringLiteral("ADD PRIMARY KEY (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    r.executa(QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QLatin1Char(' ') + partes.join(QStringLiteral(", ")));
}

}  // namespace Estrutura
