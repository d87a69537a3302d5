#include "Conexao.h"

#include "FormatoSql.h"
#include "Globals.h"
#include "Mensagens.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace {

const char* const NomeConexao = "cnVyr";
bool emTransacao = false;

ErroBanco erroDe(const QSqlError& e, bool comando) {
    ErroBanco r;
    if (!e.isValid()) return r;
    r.nativo = e.nativeErrorCode().toInt();
    r.numero = (comando && r.nativo != 0) ? ErroComandoBanco : ErroGeralBanco;
    r.descricao = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return r;
}

ErroBanco semConexao() {
    return ErroBanco{ErroGeralBanco, 0, QStringLiteral("A conexão com o banco de dados não está aberta.")};
}

void vinculaValores(QSqlQuery& q, const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (v.isNull()) {
            q.bindValue(i, QVariant(QMetaType::fromType<QString>()));
        } else if (v.typeId() == QMetaType::QString) {
            // A QString reaches the ODBC driver with a trailing NUL; UTF-8 bytes do not.
            q.bindValue(i, v.toString().toUtf8());
        } else if (v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>()) {
            q.bindValue(i, FormataValorSql(v.value<Decimal>(), Decimal::Casas).toUtf8());
        } else {
            q.bindValue(i, v);
        }
    }
}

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
        dados.append(buf, li == SQL_NO_TOTAL ? int(qstrnlen(buf, sizeof buf)) : int(li));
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

bool leLinhas(QSqlQuery& q, QVector<QVector<QVariant>>& linhas) {
    if (!q.isSelect()) return true;
    const QVariant h = q.result()->handle();
    if (!h.isValid() || !h.data()) return false;
    SQLHSTMT st = *static_cast<SQLHSTMT const*>(h.constData());
    SQLSMALLINT n = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &n))) return false;
    QVector<SQLLEN> tipos(n);
    for (SQLSMALLINT i = 0; i < n; ++i)
        SQLColAttribute(st, SQLUSMALLINT(i + 1), SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &tipos[i]);
    for (;;) {
        const SQLRETURN r = SQLFetch(st);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return false;
        QVector<QVariant> linha(n);
        bool ok = true;
        for (SQLSMALLINT i = 0; i < n && ok; ++i) linha[i] = leValor(st, SQLUSMALLINT(i + 1), tipos[i], &ok);
        if (!ok) return false;
        linhas.push_back(std::move(linha));
    }
    return true;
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

QString MontaStringConexao(const QString& driver) {
    QString s = QStringLiteral("driver={") + driver + QStringLiteral("};database=") + NomeBanco +
                QStringLiteral(";server=") + ServidorBanco + QStringLiteral(";port=") + QString::number(PortaBanco()) +
                QStringLiteral(";uid=") + UsuarioBanco + QStringLiteral(";password=") + SenhaBanco +
                QStringLiteral(";option=3;PersistSecurity Info=true");
    // Texts travel as UTF-8 whatever the workstation's code page. On this
    // platform "localhost" means the server's local socket; a private server
    // started by the project's scripts names its own.
    s += QStringLiteral(";charset=utf8mb4");
    const QString socket = qEnvironmentVariable("QUORVANE_SOCKET");
    if (!socket.isEmpty()) s += QStringLiteral(";socket=") + socket;
    return s;
}

bool ConectaBanco(const QString& driver) {
    ErroConexao.clear();
    StringConexao = MontaStringConexao(driver);
    if (ConexaoAberta()) return true;  // "already open" counts as success
    QSqlDatabase db = QSqlDatabase::contains(NomeConexao) ? QSqlDatabase::database(NomeConexao, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), NomeConexao);
    db.setDatabaseName(StringConexao);
    if (db.open()) {
        defineAcaoAntesDeEncerrar([] { FechaConexao(); });
        return true;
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
}

QSqlDatabase cnVyr() { return QSqlDatabase::database(NomeConexao, false); }

ErroBanco Executa(const QString& sql, int* linhasAfetadas) {
    return ExecutaComValores(sql, {}, linhasAfetadas);
}

ErroBanco ExecutaComValores(const QString& sql, const QVariantList& valores, int* linhasAfetadas) {
    if (linhasAfetadas) *linhasAfetadas = 0;
    if (!ConexaoAberta()) return semConexao();
    QSqlQuery q(cnVyr());
    bool ok;
    if (valores.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            vinculaValores(q, valores);
            ok = q.exec();
        }
    }
    if (!ok) return erroDe(q.lastError(), true);
    if (linhasAfetadas) *linhasAfetadas = q.numRowsAffected();
    return {};
}

Recordset LeConsulta(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) throw ErroExecucao(rs.erro().numero, rs.erro().descricao);
    return rs;
}

int ExecutaOuFalha(const QString& sql) {
    int linhas = 0;
    const ErroBanco e = Executa(sql, &linhas);
    if (e) throw ErroExecucao(e.numero, e.descricao);
    return linhas;
}

ErroBanco IniciaTransacao() {
    if (!ConexaoAberta()) return semConexao();
    if (!cnVyr().transaction()) return erroDe(cnVyr().lastError(), false);
    emTransacao = true;
    return {};
}

ErroBanco ConfirmaTransacao() {
    if (!ConexaoAberta()) return semConexao();
    emTransacao = false;
    if (!cnVyr().commit()) return erroDe(cnVyr().lastError(), false);
    return {};
}

ErroBanco DesfazTransacao() {
    if (!ConexaoAberta()) return semConexao();
    emTransacao = false;
    if (!cnVyr().rollback()) return erroDe(cnVyr().lastError(), false);
    return {};
}

bool EmTransacao() { return emTransacao; }

bool Recordset::abre(const QString& sql, const QVariantList& valores) {
    campos_.clear();
    indices_.clear();
    linhas_.clear();
    pos_ = 0;
    erro_ = {};
    if (!ConexaoAberta()) {
        erro_ = semConexao();
        return false;
    }
    QSqlQuery q(cnVyr());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (valores.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            vinculaValores(q, valores);
            ok = q.exec();
        }
    }
    if (!ok) {
        erro_ = erroDe(q.lastError(), true);
        return false;
    }
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        campos_ << r.fieldName(i);
        indices_.insert(r.fieldName(i).toLower(), i);
    }
    if (!leLinhas(q, linhas_)) {
        linhas_.clear();
        erro_ = ErroBanco{ErroGeralBanco, 0, QStringLiteral("Falha ao ler o resultado da consulta.")};
        return false;
    }
    return true;
}

int Recordset::indice(const QString& campo) const {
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

Decimal Recordset::decimal(const QString& campo) const { return Decimal::fromVariant(valor(campo)); }

long long Recordset::inteiro(const QString& campo) const {
    const QVariant v = valor(campo);
    if (v.isNull()) return 0;
    bool ok = false;
    const long long n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
    return Decimal::fromVariant(v).parteInteira();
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
