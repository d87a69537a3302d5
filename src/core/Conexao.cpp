#include "Conexao.h"

#include "FormatoSql.h"
#include "Globals.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <iterator>
#include <vector>

namespace {

const char* const NomeConexao = "cnVyr";
bool emTransacao = false;
// The server's number of a conflict (deadlock, lock wait) that a statement of
// the open transaction met; 0 while none. The transaction may no longer hold
// what it wrote before, so it must not be committed.
int conflito = 0;
// The driver lost the server (it stopped, restarted or dropped us). The
// connection is opened again on its next use, never inside a transaction:
// a transaction that lost its connection has failed and is closed first.
bool perdida = false;
// When the driver last answered; after a pause the connection is checked
// before it is used, so that a server restarted meanwhile costs the clerk
// nothing.
QElapsedTimer ultimoUso;
constexpr qint64 PausaParaVerificar = 1000;  // ms

const QString TextoPerdida = QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");

ErroBanco preparaSessao();

// Client error numbers of a connection that no longer reaches the server:
// cannot connect (2002, 2003), gone away (2006), lost during a query (2013,
// 2055), shutdown in progress (1053), connection killed (1927), closed for
// inactivity (4031).
bool ehCodigoDePerda(int nativo) {
    switch (nativo) {
    case 1053: case 1927: case 2002: case 2003: case 2006: case 2013: case 2055: case 4031: return true;
    default: return false;
    }
}

ErroBanco erroPerdida(int nativo, const QString& texto) {
    perdida = true;
    ErroBanco r{ErroGeralBanco, nativo, TextoPerdida};
    if (!texto.trimmed().isEmpty()) r.descricao += QStringLiteral(" (") + texto.trimmed() + ')';
    return r;
}

void marcaConflito(int nativo) {
    if (emTransacao && (nativo == ErroConflito || nativo == ErroEsperaBloqueio)) conflito = nativo;
}

QString textoDoErro(const QSqlError& e) {
    return e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
}

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR holds UTF-16 code units");

// A UTF-16 text the driver wrote into a buffer of `capacidade` units: its
// length as reported when it fits, otherwise as far as its terminator.
QString textoUtf16(const SQLWCHAR* texto, SQLSMALLINT tamanho, size_t capacidade) {
    qsizetype n = 0;
    if (tamanho >= 0 && size_t(tamanho) < capacidade) {
        n = tamanho;
    } else {
        while (size_t(n) + 1 < capacidade && texto[n] != 0) ++n;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), n);
}

// The error of a call the driver reported as failed. A failure without an
// error text is never success: the driver could not even reach the server
// (its statement handle could not be made), so the connection counts as lost.
ErroBanco erroDe(const QSqlError& e, bool comando) {
    const int nativo = e.nativeErrorCode().toInt();
    const QString texto = textoDoErro(e);
    if (!e.isValid() || texto.isEmpty() || ehCodigoDePerda(nativo)) return erroPerdida(nativo, texto);
    ErroBanco r;
    r.nativo = nativo;
    r.numero = (comando && nativo != 0) ? ErroComandoBanco : ErroGeralBanco;
    r.descricao = texto;
    marcaConflito(nativo);
    return r;
}

// The text of a statement's error as the clerk reads it. The refusals of a
// text that its column cannot hold (too long, or a character the column's
// character set lacks) are told in Portuguese with the column's name; the
// session's strict mode makes them errors, so nothing was written.
QString textoParaOUsuario(int nativo, const QString& texto) {
    // "... for column 'Nome' at row 1", "... for column `zarn`.`TbPessoas`.`Nome` at row 1"
    static const QRegularExpression coluna(QStringLiteral("for column [`']?(?:[^`']*[`']\\.[`'])*([^`'.]+)[`']? at row"));
    const QString nome = coluna.match(texto).captured(1);
    const QString campo = nome.isEmpty() ? QStringLiteral("o campo") : QStringLiteral("o campo ") + nome;
    if (nativo == 1406)  // ER_DATA_TOO_LONG
        return QStringLiteral("O texto informado é longo demais para ") + campo +
               QStringLiteral(": nada foi gravado.");
    if (nativo == 1366 && texto.contains(QLatin1String("Incorrect string value"), Qt::CaseInsensitive))
        return QStringLiteral("O texto informado tem um caractere que ") + campo +
               QStringLiteral(" não pode guardar: nada foi gravado.");
    return texto;
}

// The error of an ODBC call that did not succeed, from the diagnostics of
// its handle: the server's own error number and text when it refused the
// statement; the lost connection when the driver could not reach it, or
// when it gives no reason at all (no failure ever passes for success). The
// texts are read as UTF-16 from the wide entry point, like the statements
// are sent (see ComandoOdbc): a narrow read would pass through the driver
// manager's conversion, which depends on the workstation's locale.
ErroBanco erroDoHandle(SQLSMALLINT tipo, SQLHANDLE h, bool comando) {
    QStringList textos;
    SQLINTEGER primeiroNativo = 0;
    bool classe08 = false;
    for (SQLSMALLINT i = 1; h != SQL_NULL_HANDLE && i <= 8; ++i) {
        SQLWCHAR estado[6] = {0};
        SQLINTEGER nativo = 0;
        SQLWCHAR texto[1024] = {0};
        SQLSMALLINT tamanho = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(tipo, h, i, estado, &nativo, texto, SQLSMALLINT(std::size(texto)), &tamanho)))
            break;
        if (i == 1) {
            primeiroNativo = nativo;
            classe08 = estado[0] == u'0' && estado[1] == u'8';
        }
        const QString t = textoUtf16(texto, tamanho, std::size(texto)).trimmed();
        if (!t.isEmpty()) textos << t;
    }
    const QString t = textos.join(' ');
    // SQLSTATE class 08 is a connection failure.
    if (t.isEmpty() || classe08 || ehCodigoDePerda(int(primeiroNativo))) return erroPerdida(int(primeiroNativo), t);
    ErroBanco r;
    r.nativo = int(primeiroNativo);
    r.numero = (comando && r.nativo != 0) ? ErroComandoBanco : ErroGeralBanco;
    r.descricao = textoParaOUsuario(r.nativo, t);
    marcaConflito(r.nativo);
    return r;
}

ErroBanco semConexao() {
    return ErroBanco{ErroGeralBanco, 0, QStringLiteral("A conexão com o banco de dados não está aberta.")};
}

SQLHDBC handleDaConexao() {
    const QVariant h = cnVyr().driver() ? cnVyr().driver()->handle() : QVariant();
    return h.isValid() && h.data() ? *static_cast<SQLHDBC const*>(h.constData()) : SQL_NULL_HDBC;
}

// Asks the driver whether the server still answers (the driver pings it).
// A driver that cannot tell counts as answering.
bool servidorResponde() {
    const SQLHDBC dbc = handleDaConexao();
    if (dbc == SQL_NULL_HDBC) return true;
    SQLUINTEGER morta = SQL_CD_FALSE;
    const SQLRETURN r = SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &morta, 0, nullptr);
    return !SQL_SUCCEEDED(r) || morta != SQL_CD_TRUE;
}

// Makes the shared connection usable before a statement: a lost one is
// opened again (outside a transaction), one unused for a while is checked
// first. Nothing is asked of the user; an error comes back when the server
// does not answer, or when the connection was lost inside the transaction.
ErroBanco garanteConexao() {
    if (!QSqlDatabase::contains(NomeConexao)) return semConexao();
    QSqlDatabase db = cnVyr();
    if (!perdida && !db.isOpen()) return semConexao();
    if (!perdida && !emTransacao && ultimoUso.isValid() && ultimoUso.elapsed() > PausaParaVerificar &&
        !servidorResponde())
        perdida = true;
    if (!perdida) return {};
    if (emTransacao)
        return ErroBanco{ErroGeralBanco, 0,
                         TextoPerdida + QStringLiteral(" A operação em andamento não foi gravada; tente novamente.")};
    db.close();
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString texto = textoDoErro(e);
        return ErroBanco{ErroGeralBanco, e.nativeErrorCode().toInt(),
                         QStringLiteral("Não foi possível restabelecer a conexão com o servidor de banco de dados.") +
                             (texto.isEmpty() ? QString() : QStringLiteral(" (") + texto + ')')};
    }
    perdida = false;
    ultimoUso.start();
    if (const ErroBanco e = preparaSessao()) {
        db.close();
        perdida = true;
        return e;
    }
    return {};
}

// One statement of the shared connection, run straight on its ODBC handle
// and freed with its scope.
//
// The connection is opened by the Qt driver through the wide entry point
// (SQLDriverConnectW), so the driver manager (unixODBC) takes the
// application for a Unicode one: a statement text handed to a narrow entry
// point (SQLExecDirect, SQLPrepare) is converted by the manager to UCS-2
// with the locale's character set before the driver sees it. UCS-2 has no
// room for a character beyond the Basic Multilingual Plane (an emoji), and
// under a locale that is not UTF-8 not even for an accent; the conversion
// then fails and the manager widens each byte on its own, so the server
// stores other bytes (F09F9982 arrives as C3B0C29FC299C282) and reports
// success. The statement text therefore goes through the wide entry points
// as its exact UTF-16 (surrogate pairs included, the length in code units),
// which the manager hands to the driver unchanged and the driver turns into
// the connection's utf8mb4. Data buffers are never converted by the
// manager: the text values bound and the columns read travel as UTF-8 bytes
// with their exact lengths, which the driver passes on unchanged on a
// connection whose character set is utf8mb4. The Qt driver's own statement
// path (a bound QString with a trailing NUL counted in its length) is never
// taken.
class ComandoOdbc {
public:
    ComandoOdbc() {
        dbc_ = handleDaConexao();
        if (dbc_ == SQL_NULL_HDBC || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st_))) st_ = SQL_NULL_HSTMT;
    }
    ~ComandoOdbc() {
        if (st_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, st_);
    }
    ComandoOdbc(const ComandoOdbc&) = delete;
    ComandoOdbc& operator=(const ComandoOdbc&) = delete;

    SQLHSTMT handle() const { return st_; }

    // Runs the statement, its "?" bound to the values in order. Success only
    // when the driver reports it (a searched change of no row included).
    ErroBanco executa(const QString& sql, const QVariantList& valores) {
        if (st_ == SQL_NULL_HSTMT) return erroDoHandle(SQL_HANDLE_DBC, dbc_, false);
        QString texto = sql;
        SQLWCHAR* t = reinterpret_cast<SQLWCHAR*>(texto.data());
        const SQLINTEGER unidades = SQLINTEGER(texto.size());
        SQLRETURN r;
        if (valores.isEmpty()) {
            r = SQLExecDirectW(st_, t, unidades);
        } else {
            r = SQLPrepareW(st_, t, unidades);
            if (SQL_SUCCEEDED(r)) {
                if (const ErroBanco e = vincula(valores)) return e;
                r = SQLExecute(st_);
            }
        }
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) return erroDoHandle(SQL_HANDLE_STMT, st_, true);
        ultimoUso.start();
        return {};
    }

    int linhasAfetadas() const {
        SQLLEN n = 0;
        return SQL_SUCCEEDED(SQLRowCount(st_, &n)) && n > 0 ? int(n) : 0;
    }

private:
    // Each value as the bytes of its C type: texts as UTF-8, amounts as their
    // SQL text, pictures as bytes, whole numbers as 64 bits, dates as dates.
    ErroBanco vincula(const QVariantList& valores) {
        const int n = int(valores.size());
        dados_.assign(size_t(n), QByteArray());
        indicadores_.assign(size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            const QVariant& v = valores[i];
            QByteArray& d = dados_[size_t(i)];
            SQLLEN& ind = indicadores_[size_t(i)];
            SQLSMALLINT tipoC = SQL_C_CHAR, tipoSql = SQL_VARCHAR;
            SQLULEN tamanho = 0;
            auto bruto = [&](const auto& x) { d = QByteArray(reinterpret_cast<const char*>(&x), int(sizeof x)); };
            if (v.isNull()) {
                ind = SQL_NULL_DATA;
            } else if (v.typeId() == qMetaTypeId<Decimal>()) {
                // An amount no column holds is refused here, before the statement runs.
                try {
                    d = FormataValorSql(v.value<Decimal>(), Decimal::Casas).toUtf8();
                } catch (const ErroExecucao& e) {
                    return ErroBanco{e.numero(), 0, e.descricao()};
                }
            } else {
                switch (v.typeId()) {
                case QMetaType::QByteArray:
                    d = v.toByteArray();
                    tipoC = SQL_C_BINARY;
                    tipoSql = SQL_LONGVARBINARY;
                    break;
                case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
                case QMetaType::UShort: case QMetaType::Bool:
                    bruto(SQLBIGINT(v.toLongLong()));
                    tipoC = SQL_C_SBIGINT;
                    tipoSql = SQL_BIGINT;
                    break;
                case QMetaType::Double:
                    bruto(v.toDouble());
                    tipoC = SQL_C_DOUBLE;
                    tipoSql = SQL_DOUBLE;
                    break;
                case QMetaType::QDate: {
                    const QDate q = v.toDate();
                    SQL_DATE_STRUCT x{SQLSMALLINT(q.year()), SQLUSMALLINT(q.month()), SQLUSMALLINT(q.day())};
                    bruto(x);
                    tipoC = SQL_C_TYPE_DATE;
                    tipoSql = SQL_TYPE_DATE;
                    tamanho = 10;
                    break;
                }
                case QMetaType::QDateTime: {
                    const QDateTime q = v.toDateTime();
                    SQL_TIMESTAMP_STRUCT x{SQLSMALLINT(q.date().year()), SQLUSMALLINT(q.date().month()),
                                           SQLUSMALLINT(q.date().day()),  SQLUSMALLINT(q.time().hour()),
                                           SQLUSMALLINT(q.time().minute()), SQLUSMALLINT(q.time().second()), 0};
                    bruto(x);
                    tipoC = SQL_C_TYPE_TIMESTAMP;
                    tipoSql = SQL_TYPE_TIMESTAMP;
                    tamanho = 19;
                    break;
                }
                default:
                    d = v.toString().toUtf8();
                    break;
                }
            }
            if (ind != SQL_NULL_DATA) ind = d.size();
            if (tamanho == 0) tamanho = SQLULEN(qMax<qsizetype>(d.size(), 1));
            // A null buffer would make the driver send NULL: an empty text is
            // sent from an empty buffer of its own, so that "<> ''" still
            // compares with the empty text.
            static char vazio[1] = {0};
            char* buffer = ind == SQL_NULL_DATA ? nullptr : d.isEmpty() ? vazio : d.data();
            const SQLRETURN r = SQLBindParameter(st_, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, tipoC, tipoSql, tamanho, 0,
                                                 buffer, SQLLEN(d.size()), &ind);
            if (!SQL_SUCCEEDED(r)) return erroDoHandle(SQL_HANDLE_STMT, st_, true);
        }
        return {};
    }

    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
    // The bound values stay here, unmoved, until the statement has run.
    std::vector<QByteArray> dados_;
    std::vector<SQLLEN> indicadores_;
};

// Reads every row of an executed statement straight from its ODBC handle.
// Texts are fetched as UTF-8 bytes: the wide-character fetch of MariaDB
// Connector/ODBC reports wrong lengths for accented texts, and Qt trusts
// them and cuts the text.
QVariant leTexto(SQLHSTMT st, SQLUSMALLINT col, bool* ok) {
    QByteArray dados;
    char buf[8192];
    for (;;) {
        SQLLEN li = 0;
        const SQLRETURN r = SQLGetData(st, col, SQL_C_CHAR, buf, sizeof buf, &li);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<QString>());
        if (r == SQL_SUCCESS_WITH_INFO && (li == SQL_NO_TOTAL || li >= SQLLEN(sizeof buf))) {
            dados.append(buf, int(sizeof buf) - 1);  // the last byte is the terminator
            continue;
        }
        const int n = li == SQL_NO_TOTAL ? int(qstrnlen(buf, sizeof buf)) : int(li);
        // A text of one piece (nearly all of them) goes straight from the buffer.
        if (dados.isEmpty() && n > 0) return QString::fromUtf8(buf, n);
        dados.append(buf, n);
        break;
    }
    return QString::fromUtf8(dados);
}

QVariant leBinario(SQLHSTMT st, SQLUSMALLINT col, bool* ok) {
    QByteArray dados;
    char buf[65536];
    for (;;) {
        SQLLEN li = 0;
        const SQLRETURN r = SQLGetData(st, col, SQL_C_BINARY, buf, sizeof buf, &li);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<QByteArray>());
        const int n = (li == SQL_NO_TOTAL || li > SQLLEN(sizeof buf)) ? int(sizeof buf) : int(li);
        dados.append(buf, n);
        if (r == SQL_SUCCESS) break;
    }
    return dados;
}

QVariant leValor(SQLHSTMT st, SQLUSMALLINT col, SQLLEN tipo, bool* ok) {
    SQLLEN li = 0;
    switch (tipo) {
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_BIT: {
        SQLBIGINT v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_SBIGINT, &v, sizeof v, &li))) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<qlonglong>());
        return qlonglong(v);
    }
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: {
        // Binary columns of the older databases: read as their decimal text.
        return leTexto(st, col, ok);
    }
    case SQL_TYPE_DATE: case SQL_DATE: {
        SQL_DATE_STRUCT d{};
        if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_TYPE_DATE, &d, sizeof d, &li))) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<QDate>());
        return QDate(d.year, d.month, d.day);
    }
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &li))) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<QDateTime>());
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    }
    case SQL_TYPE_TIME: case SQL_TIME: {
        SQL_TIME_STRUCT t{};
        if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_TYPE_TIME, &t, sizeof t, &li))) { *ok = false; return {}; }
        if (li == SQL_NULL_DATA) return QVariant(QMetaType::fromType<QTime>());
        return QTime(t.hour, t.minute, t.second);
    }
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return leBinario(st, col, ok);
    default:
        // Texts, and DECIMAL as its exact text.
        return leTexto(st, col, ok);
    }
}

// The column names of an executed statement (none when it returned no rows
// at all) and every row of its result.
ErroBanco leResultado(SQLHSTMT st, QStringList& campos, QVector<QVector<QVariant>>& linhas) {
    SQLSMALLINT n = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &n))) return erroDoHandle(SQL_HANDLE_STMT, st, false);
    QVector<SQLLEN> tipos(n);
    for (SQLSMALLINT i = 0; i < n; ++i) {
        SQLWCHAR nome[256] = {0};
        SQLSMALLINT tamanho = 0, tipo = 0, casas = 0, nulo = 0;
        SQLULEN largura = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(st, SQLUSMALLINT(i + 1), nome, SQLSMALLINT(std::size(nome)), &tamanho,
                                           &tipo, &largura, &casas, &nulo)))
            return erroDoHandle(SQL_HANDLE_STMT, st, false);
        // The name as far as its terminator: a length the driver leaves unset is never trusted.
        tamanho = 0;
        while (size_t(tamanho) + 1 < std::size(nome) && nome[tamanho] != 0) ++tamanho;
        campos << textoUtf16(nome, tamanho, std::size(nome));
        SQLColAttribute(st, SQLUSMALLINT(i + 1), SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &tipos[i]);
    }
    for (SQLSMALLINT i = 0; n > 0;) {
        const SQLRETURN r = SQLFetch(st);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return erroDoHandle(SQL_HANDLE_STMT, st, false);
        QVector<QVariant> linha(n);
        bool ok = true;
        for (i = 0; i < n && ok; ++i) linha[i] = leValor(st, SQLUSMALLINT(i + 1), tipos[i], &ok);
        if (!ok) return erroDoHandle(SQL_HANDLE_STMT, st, false);
        linhas.push_back(std::move(linha));
    }
    return {};
}

// The first row of a query on the shared connection's handle, outside the
// retries of Recordset (the connection is being opened).
ErroBanco leLinhaDaSessao(const QString& sql, QVector<QVariant>& linha) {
    ComandoOdbc c;
    if (const ErroBanco e = c.executa(sql, {})) return e;
    QStringList campos;
    QVector<QVector<QVariant>> linhas;
    if (const ErroBanco e = leResultado(c.handle(), campos, linhas)) return e;
    linha = linhas.value(0);
    return {};
}

// The rules of the session that keep every text exact, checked each time the
// connection is opened: the conversation in utf8mb4 whatever the server's
// defaults, its init_connect or a server that ignores the client's choice
// say (the driver itself refuses SET NAMES, so the three variables are set
// one by one, to what the driver already speaks); a text its column cannot
// hold refused with an error instead of cut with a warning (strict mode for
// every table); and the backslash read as the escape that the quoting helper
// writes (NO_BACKSLASH_ESCAPES off), so "\\" stores one backslash and "\0" a NUL.
ErroBanco preparaSessao() {
    QVector<QVariant> atual;
    if (const ErroBanco e = leLinhaDaSessao(
            QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_client, @@character_set_connection, "
                           "@@character_set_results"),
            atual))
        return e;
    const QString modoAtual = atual.value(0).toString();
    QStringList modos = modoAtual.split(QLatin1Char(','), Qt::SkipEmptyParts);
    modos.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES"));
    if (!modos.contains(QStringLiteral("STRICT_ALL_TABLES"))) modos << QStringLiteral("STRICT_ALL_TABLES");
    QStringList ajustes;
    if (modos.join(QLatin1Char(',')) != modoAtual)
        ajustes << QStringLiteral("sql_mode = ") + Aspas(modos.join(QLatin1Char(',')));
    const char* const conjuntos[] = {"character_set_client", "character_set_connection", "character_set_results"};
    for (int i = 0; i < 3; ++i)
        if (atual.value(i + 1).toString() != QLatin1String("utf8mb4"))
            ajustes << QLatin1String(conjuntos[i]) + QStringLiteral(" = 'utf8mb4'");
    if (ajustes.isEmpty()) return {};
    ComandoOdbc c;
    return c.executa(QStringLiteral("SET SESSION ") + ajustes.join(QStringLiteral(", ")), {});
}

}  // namespace

const QStringList& DriversOdbc() {
    static const QStringList d{QStringLiteral("MySQL ODBC 5.3 ANSI Driver"), QStringLiteral("MariaDB ODBC 3.0 Driver"),
                               QStringLiteral("MySQL ODBC 5.1 Driver"), QStringLiteral("MySQL ODBC 5.2 ANSI Driver")};
    return d;
}

int PortaBanco() {
    bool ok = false;
    const int p = qEnvironmentVariable("QUORVANE_PORTA").toInt(&ok);
    return ok && p > 0 ? p : 3306;
}

QString ValorOdbc(const QString& valor) {
    QString r = valor;
    r.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + r + QLatin1Char('}');
}

QString MontaStringConexao(const QString& driver) {
    // Every value between braces: a ";", "=", "{", "}" or blank in a password
    // (or in any other value) is part of that value, never the start of
    // another option.
    auto par = [](const char* chave, const QString& valor) {
        return QLatin1String(chave) + QLatin1Char('=') + ValorOdbc(valor) + QLatin1Char(';');
    };
    QString s = par("driver", driver) + par("database", NomeBanco) + par("server", ServidorBanco) +
                par("port", QString::number(PortaBanco())) + par("uid", UsuarioBanco) + par("password", SenhaBanco) +
                QStringLiteral("option=3;PersistSecurity Info=true");
    // Texts travel as UTF-8 whatever the workstation's code page. On this
    // platform "localhost" means the server's local socket; a private server
    // started by the project's scripts names its own.
    s += QStringLiteral(";charset=utf8mb4");
    const QString socket = qEnvironmentVariable("QUORVANE_SOCKET");
    if (!socket.isEmpty()) s += QStringLiteral(";socket=") + ValorOdbc(socket);
    return s;
}

bool ConectaBanco(const QString& driver) {
    ErroConexao.clear();
    StringConexao = MontaStringConexao(driver);
    if (ConexaoAberta() && !perdida) return true;  // "already open" counts as success
    QSqlDatabase db = QSqlDatabase::contains(NomeConexao) ? QSqlDatabase::database(NomeConexao, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), NomeConexao);
    if (db.isOpen()) db.close();
    db.setDatabaseName(StringConexao);
    if (db.open()) {
        perdida = false;
        ultimoUso.start();
        const ErroBanco e = preparaSessao();
        if (!e) return true;
        db.close();
        ErroConexao = e.descricao;
        return false;
    }
    const QSqlError e = db.lastError();
    ErroConexao = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (ErroConexao.isEmpty()) ErroConexao = QStringLiteral("Falha na conexão com o driver ") + driver;
    return false;
}

bool ConexaoAberta() {
    return QSqlDatabase::contains(NomeConexao) && QSqlDatabase::database(NomeConexao, false).isOpen();
}

void FechaConexao() {
    if (!QSqlDatabase::contains(NomeConexao)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(NomeConexao, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(NomeConexao);
    emTransacao = false;
    perdida = false;
}

bool ConexaoPerdida() { return perdida; }

QSqlDatabase cnVyr() { return QSqlDatabase::database(NomeConexao, false); }

ErroBanco Executa(const QString& sql, int* linhasAfetadas) {
    return ExecutaComValores(sql, {}, linhasAfetadas);
}

ErroBanco ExecutaComValores(const QString& sql, const QVariantList& valores, int* linhasAfetadas) {
    if (linhasAfetadas) *linhasAfetadas = 0;
    if (const ErroBanco e = garanteConexao()) return e;
    ComandoOdbc c;
    if (const ErroBanco e = c.executa(sql, valores)) return e;
    if (linhasAfetadas) *linhasAfetadas = c.linhasAfetadas();
    return {};
}

Recordset LeConsulta(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) throw ErroExecucao(rs.erro().numero, rs.erro().descricao, rs.erro().nativo);
    return rs;
}

int ExecutaOuFalha(const QString& sql) {
    int linhas = 0;
    const ErroBanco e = Executa(sql, &linhas);
    if (e) throw ErroExecucao(e.numero, e.descricao, e.nativo);
    return linhas;
}

ErroBanco IniciaTransacao() {
    // A transaction never begins on a lost connection: the one lost between
    // two operations is opened again first, once.
    for (int tentativa = 0;; ++tentativa) {
        if (const ErroBanco e = garanteConexao()) return e;
        if (cnVyr().transaction()) break;
        const ErroBanco e = erroDe(cnVyr().lastError(), false);
        if (!perdida || tentativa > 0) return e;
    }
    ultimoUso.start();
    emTransacao = true;
    conflito = 0;
    return {};
}

ErroBanco ConfirmaTransacao() {
    if (!QSqlDatabase::contains(NomeConexao)) return semConexao();
    emTransacao = false;
    // Whatever the transaction wrote went with the lost connection.
    if (perdida)
        return ErroBanco{ErroGeralBanco, 0, TextoPerdida + QStringLiteral(" A operação não foi gravada; tente novamente.")};
    if (!cnVyr().commit()) return erroDe(cnVyr().lastError(), false);
    ultimoUso.start();
    return {};
}

ErroBanco DesfazTransacao() {
    if (!QSqlDatabase::contains(NomeConexao)) return semConexao();
    emTransacao = false;
    // On a lost connection the server has already undone it.
    if (perdida) return {};
    if (!cnVyr().rollback()) return erroDe(cnVyr().lastError(), false);
    return {};
}

bool EmTransacao() { return emTransacao; }

int ConflitoNaTransacao() { return emTransacao ? conflito : 0; }

bool Recordset::abre(const QString& sql, const QVariantList& valores) {
    campos_.clear();
    indices_.clear();
    exatos_.clear();
    linhas_.clear();
    pos_ = 0;
    erro_ = {};
    // A query lost with its connection outside a transaction changed
    // nothing: it runs once more on the connection opened again.
    for (int tentativa = 0;; ++tentativa) {
        if ((erro_ = garanteConexao())) return false;
        const bool repete = !emTransacao && tentativa == 0;
        ComandoOdbc c;
        if ((erro_ = c.executa(sql, valores)) || (erro_ = leResultado(c.handle(), campos_, linhas_))) {
            campos_.clear();
            linhas_.clear();
            if (perdida && repete) continue;
            return false;
        }
        indexaCampos();
        return true;
    }
}

void Recordset::indexaCampos() {
    for (int i = 0; i < campos_.size(); ++i) indices_.insert(campos_[i].toLower(), i);
    // A name repeated in another case answers as its last column, as by indices_.
    for (int i = 0; i < campos_.size(); ++i)
        if (indices_.value(campos_[i].toLower()) == i) exatos_.insert(campos_[i], i);
}

Recordset Recordset::deValores(const QStringList& campos, const QVector<QVector<QVariant>>& linhas) {
    Recordset r;
    r.campos_ = campos;
    r.indexaCampos();
    return r.comLinhas(linhas);
}

Recordset Recordset::comLinhas(const QVector<QVector<QVariant>>& linhas) const {
    Recordset r;
    r.campos_ = campos_;
    r.indices_ = indices_;
    r.exatos_ = exatos_;
    r.linhas_ = linhas;
    // A row short of values reads as nulls.
    for (qsizetype i = 0; i < r.linhas_.size(); ++i)
        if (r.linhas_.at(i).size() != campos_.size()) r.linhas_[i].resize(campos_.size());
    return r;
}

Recordset Recordset::selecao(const QVector<int>& linhas) const {
    Recordset r;
    r.campos_ = campos_;
    r.indices_ = indices_;
    r.exatos_ = exatos_;
    r.linhas_.reserve(linhas.size());
    for (int i : linhas) r.linhas_ << linhas_.at(i);
    return r;
}

int Recordset::indice(const QString& campo) const {
    // Most callers name the column as the statement does.
    const auto exato = exatos_.constFind(campo);
    if (exato != exatos_.constEnd()) return *exato;
    // A qualified name ("TbDam.Dam") finds its bare column.
    QString k = campo.toLower();
    auto it = indices_.constFind(k);
    if (it != indices_.constEnd()) return *it;
    const int ponto = k.lastIndexOf('.');
    if (ponto >= 0) {
        it = indices_.constFind(k.mid(ponto + 1));
        if (it != indices_.constEnd()) return *it;
    }
    return -1;
}

int Recordset::indiceObrigatorio(const QString& campo) const {
    const int i = indice(campo);
    if (i < 0)
        throw ErroExecucao(ErroItemNaoEncontrado,
                           QStringLiteral("O item \"%1\" não pode ser encontrado na coleção correspondente ao nome "
                                          "ou ao ordinal solicitado.")
                               .arg(campo));
    return i;
}

QVariant Recordset::valor(const QString& campo) const { return valor(pos_, campo); }

QVariant Recordset::valor(int linha, const QString& campo) const {
    const int i = indiceObrigatorio(campo);
    if (linha < 0 || linha >= linhas_.size())
        throw ErroExecucao(3021, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
    return linhas_[linha][i];
}

QString Recordset::texto(const QString& campo) const { return texto(pos_, campo); }

QString Recordset::texto(int linha, const QString& campo) const {
    const QVariant v = valor(linha, campo);
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

Decimal Recordset::decimal(const QString& campo) const { return Decimal::leSql(valor(campo)).value_or(Decimal()); }

long long Recordset::inteiro(const QString& campo) const {
    const QVariant v = valor(campo);
    if (v.isNull()) return 0;
    bool ok = false;
    const long long n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
    return Decimal::leSql(v).value_or(Decimal()).parteInteira();
}

QDate Recordset::data(const QString& campo) const {
    const QVariant v = valor(campo);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

QByteArray Recordset::bytes(const QString& campo) const {
    const QVariant v = valor(campo);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return v.toString().toUtf8();
}
