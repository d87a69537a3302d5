#pragma once
// The one database connection of the process and the results read from it.
//
// Every query runs as SQL text on the shared connection. Values typed by the
// user reach the text only through the quoting helpers of FormatoSql.h, or as
// bound values (ExecutaComValores, Recordset::abre with values), which is how
// pictures are written. Statements travel as their exact UTF-16, bound texts
// and results as UTF-8 bytes with their exact lengths (the connection's
// character set is utf8mb4): every character, those beyond the Basic
// Multilingual Plane included, reaches the column as its UTF-8 bytes and
// comes back unchanged. A text its column cannot hold is refused with a
// Portuguese description naming the column.

#include "Decimal.h"
#include "Erros.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct ErroBanco {
    int numero = 0;      // 0: no error; ErroComandoBanco or ErroGeralBanco
    int nativo = 0;      // the server's own error number (1062 duplicate key, ...)
    QString descricao;
    bool falhou() const { return numero != 0; }
    explicit operator bool() const { return falhou(); }
};

// The ODBC drivers tried, in order, when the connection is opened.
const QStringList& DriversOdbc();

// Port of the database server: 3306, or QUORVANE_PORTA when the environment
// sets it (a private server started by the project's scripts).
int PortaBanco();

// A value of an ODBC connection string between braces, each "}" doubled:
// whatever it holds (";", "=", "{", "}", blanks) stays inside the value.
QString ValorOdbc(const QString& valor);

// Builds the ODBC connection string from the shared variables, every value
// through ValorOdbc.
QString MontaStringConexao(const QString& driver);

// Opens the shared connection with the given ODBC driver. True when it is
// open (also when it already was); false with ErroConexao set otherwise.
// Each opening (the first and every one after a lost connection) sets the
// session to utf8mb4 and to strict mode without NO_BACKSLASH_ESCAPES, so a
// text is stored as its exact bytes or refused, never cut.
bool ConectaBanco(const QString& driver);
bool ConexaoAberta();
void FechaConexao();
QSqlDatabase cnVyr();

// A statement succeeds only when the driver says so: a failure without an
// error text, or with the error of a server that went away, is reported as
// the lost connection. The connection is then marked lost and opened again,
// without asking anything, on its next use; a connection unused for a while
// is checked before it is used. Inside a transaction it is never opened
// again: every statement up to the end of that transaction fails, and its
// commit reports that nothing was written. A query lost outside a
// transaction runs once more on the new connection, and so does the
// beginning of a transaction.
bool ConexaoPerdida();

// Runs one statement. Returns the error, if any; linhasAfetadas receives the
// number of rows changed.
ErroBanco Executa(const QString& sql, int* linhasAfetadas = nullptr);
// Runs one statement with "?" placeholders bound to the values in order.
// Texts are sent as UTF-8, pictures as bytes, numbers as numbers, Decimal as
// its SQL text (FormataValorSql: refused beyond what a DECIMAL(12,2) column
// holds), QDate as a date, a null QVariant as NULL.
ErroBanco ExecutaComValores(const QString& sql, const QVariantList& valores, int* linhasAfetadas = nullptr);

// The same for code that lets the calling form handle a database error: a
// failed query or statement throws ErroExecucao(numero, descricao).
class Recordset;
Recordset LeConsulta(const QString& sql);
int ExecutaOuFalha(const QString& sql);  // returns the rows changed

// The transaction of the shared connection (one at a time).
ErroBanco IniciaTransacao();
ErroBanco ConfirmaTransacao();
ErroBanco DesfazTransacao();
bool EmTransacao();

// The server's error numbers of a transaction that lost to another: chosen
// as a deadlock victim (on a cluster, also another node's commit certified
// first), or tired of waiting for a lock.
constexpr int ErroConflito = 1213;
constexpr int ErroEsperaBloqueio = 1205;
// The number of the conflict that a statement of the open transaction met,
// even when its caller went on; 0 while none (and outside a transaction).
int ConflitoNaTransacao();

Q_DECLARE_METATYPE(Decimal)

// The rows of one query, all read at once, so that the row count is known
// before the first row is used. Columns are found by name without regard to
// case. A result keeps a current row, which the caller moves through it.
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(const QString& sql) { abre(sql); }

    bool abre(const QString& sql, const QVariantList& valores = {});
    const ErroBanco& erro() const { return erro_; }
    bool ok() const { return !erro_.falhou(); }

    int recordCount() const { return linhas_.size(); }
    bool vazio() const { return linhas_.isEmpty(); }
    bool eof() const { return pos_ >= linhas_.size(); }
    bool bof() const { return pos_ < 0 || linhas_.isEmpty(); }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = linhas_.size() - 1; }
    void moveNext() { if (pos_ < linhas_.size()) ++pos_; }
    void movePrevious() { if (pos_ >= 0) --pos_; }
    int posicao() const { return pos_; }
    void definePosicao(int linha) { pos_ = linha; }

    const QStringList& campos() const { return campos_; }
    bool temCampo(const QString& campo) const { return indice(campo) >= 0; }

    // Values of the current row. A column the result lacks throws
    // ErroExecucao(ErroItemNaoEncontrado).
    QVariant valor(const QString& campo) const;
    bool nulo(const QString& campo) const { return valor(campo).isNull(); }
    QString texto(const QString& campo) const;          // null gives ""
    Decimal decimal(const QString& campo) const;        // null gives 0
    long long inteiro(const QString& campo) const;      // null or not a number gives 0
    QDate data(const QString& campo) const;             // null gives an invalid date
    QByteArray bytes(const QString& campo) const;

    // Values of any row.
    QVariant valor(int linha, const QString& campo) const;
    QString texto(int linha, const QString& campo) const;
    const QVector<QVariant>& linha(int i) const { return linhas_.at(i); }
    // A result with the same columns and only the rows given, in that order
    // (a run that read many keys at once hands each key its own rows).
    Recordset selecao(const QVector<int>& linhas) const;
    // A result of these columns with these rows (each the values of the
    // columns in their order), as the server would have returned it: a run
    // that read a value with a larger statement hands it on as the result of
    // the statement that reads it alone.
    static Recordset deValores(const QStringList& campos, const QVector<QVector<QVariant>>& linhas = {});
    // The same columns with other rows.
    Recordset comLinhas(const QVector<QVector<QVariant>>& linhas) const;

private:
    void indexaCampos();
    int indice(const QString& campo) const;
    int indiceObrigatorio(const QString& campo) const;

    QStringList campos_;
    QHash<QString, int> indices_;  // lower-case name -> column
    QHash<QString, int> exatos_;   // name as the server returned it -> column
    QVector<QVector<QVariant>> linhas_;
    int pos_ = 0;
    ErroBanco erro_;
};
