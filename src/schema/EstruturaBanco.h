#pragma once
// Reading the layout of the connected database and changing it only where it
// differs from the layout wanted, so that running the upgrade again on a
// database already brought up to date changes nothing and fails nowhere.
//
// Every statement runs on the shared connection, on the database the
// configuration names (never on a schema named in the statement). A failed
// statement does not stop the caller: it is recorded in the list of failures
// and the caller goes on, as the upgrade does with each of its steps.

#include <QString>
#include <QStringList>
#include <vector>

namespace Estrutura {

// The failures of one run: each entry is the statement and the server's text.
class Registro {
public:
    // Runs one statement; a failure is recorded and false returned.
    bool executa(const QString& sql);
    void falhou(const QString& oque, const QString& descricao);
    const QStringList& falhas() const { return falhas_; }

private:
    QStringList falhas_;
};

// A column as the upgrade wants it. `tipo` is written as the server reports it
// (lower case, "decimal(12,2)", "varchar(10)", "char(1)", "date"); `padrao` is
// the default as SQL text ("0", "'0'") or empty for none.
struct Coluna {
    QString nome;
    QString tipo;
    QString padrao;
    bool nula = true;

    QString definicao() const;  // "decimal(12,2) NULL DEFAULT 0"
};

bool tabelaExiste(const QString& tabela);
bool colunaExiste(const QString& tabela, const QString& coluna);
bool indiceExiste(const QString& tabela, const QString& indice);
// The columns of an index in key order; empty when there is no such index.
QStringList colunasDoIndice(const QString& tabela, const QString& indice);
// The columns of the primary key in key order; empty when there is none.
QStringList chavePrimaria(const QString& tabela);
// Whether a column has the type, nullability and default wanted.
bool colunaConfere(const QString& tabela, const Coluna& coluna);
// Number of rows; -1 when the table cannot be read.
long long contaLinhas(const QString& tabela);

// CREATE TABLE when the table is missing.
void criaTabela(Registro& r, const QString& tabela, const QString& criacao);
// Adds the column when missing, directly after `depoisDe` when that column
// exists (otherwise at the end of the table).
void adicionaColuna(Registro& r, const QString& tabela, const Coluna& coluna, const QString& depoisDe = QString());
// Redefines, in one statement, those of the columns whose definition differs
// from the one wanted; columns keep their places.
void redefineColunas(Registro& r, const QString& tabela, const std::vector<Coluna>& colunas);
// Makes every text column of the table, and the table's default, utf8mb4
// with the collation utf8mb4_general_ci, in one statement; the rows are
// converted by the server, a text that its column could not hold after the
// change fails the statement and leaves the table as it was. Types,
// nullability, defaults and comments stay as they are. Nothing is run when
// the table already is so.
void converteParaUtf8mb4(Registro& r, const QString& tabela);
// The same for the database's default and for each of its tables.
void converteBancoParaUtf8mb4(Registro& r);
// Creates a (non-unique) index when no index of that name exists. `colunas`
// is the column list as SQL ("Dam, Parcela", "Valor_Aviso DESC").
void criaIndice(Registro& r, const QString& tabela, const QString& indice, const QString& colunas);
// Makes the (non-unique) index of that name have exactly these columns, in
// this order: created when missing, dropped and added again in one statement
// when its columns differ.
void redefineIndice(Registro& r, const QString& tabela, const QString& indice, const QStringList& colunas);
// Makes the primary key the given columns when it is not already, replacing
// any other primary key. `antes` are further changes of the same statement
// (for instance a column made NOT NULL for the key).
void defineChavePrimaria(Registro& r, const QString& tabela, const QStringList& colunas,
                         const QString& antes = QString());

}  // namespace Estrutura
