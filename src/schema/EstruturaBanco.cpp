#include "EstruturaBanco.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

namespace Estrutura {

namespace {

QString nomeSql(const QString& nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); }

// Condition selecting one table of the connected database in information_schema.
QString daTabela(const QString& tabela) {
    return QStringLiteral("TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") + Aspas(tabela);
}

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
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2);
    return t;
}

bool mesmoPadrao(const QString& a, const QString& b) {
    if (a == b) return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    return okA && okB && x == y;
}

}  // namespace

bool Registro::executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (!e.falhou()) return true;
    falhou(sql, e.descricao);
    return false;
}

void Registro::falhou(const QString& oque, const QString& descricao) {
    falhas_ << oque + QStringLiteral(" -> ") + descricao;
}

QString Coluna::definicao() const {
    QString d = tipo + (nula ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (!padrao.isEmpty()) d += QStringLiteral(" DEFAULT ") + padrao;
    return d;
}

bool tabelaExiste(const QString& tabela) {
    return existe(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE ") + daTabela(tabela));
}

bool colunaExiste(const QString& tabela, const QString& coluna) {
    return existe(QStringLiteral("SELECT 1 FROM information_schema.COLUMNS WHERE ") + daTabela(tabela) +
                  QStringLiteral(" AND COLUMN_NAME = ") + Aspas(coluna));
}

bool indiceExiste(const QString& tabela, const QString& indice) {
    return existe(QStringLiteral("SELECT 1 FROM information_schema.STATISTICS WHERE ") + daTabela(tabela) +
                  QStringLiteral(" AND INDEX_NAME = ") + Aspas(indice));
}

QStringList colunasDoIndice(const QString& tabela, const QString& indice) {
    QStringList colunas;
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE ") + daTabela(tabela) +
                 QStringLiteral(" AND INDEX_NAME = ") + Aspas(indice) + QStringLiteral(" ORDER BY SEQ_IN_INDEX")))
        return colunas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) colunas << rs.texto(QStringLiteral("COLUMN_NAME"));
    return colunas;
}

QStringList chavePrimaria(const QString& tabela) { return colunasDoIndice(tabela, QStringLiteral("PRIMARY")); }

bool colunaConfere(const QString& tabela, const Coluna& coluna) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT FROM information_schema.COLUMNS "
                                "WHERE ") +
                 daTabela(tabela) + QStringLiteral(" AND COLUMN_NAME = ") + Aspas(coluna.nome)) ||
        rs.vazio())
        return false;
    const bool nula = rs.texto(QStringLiteral("IS_NULLABLE")) == QLatin1String("YES");
    return rs.texto(QStringLiteral("COLUMN_TYPE")).compare(coluna.tipo, Qt::CaseInsensitive) == 0 &&
           nula == coluna.nula &&
           mesmoPadrao(padraoNormalizado(rs.valor(QStringLiteral("COLUMN_DEFAULT"))),
                       padraoNormalizado(coluna.padrao.isEmpty() ? QVariant() : QVariant(coluna.padrao)));
}

long long contaLinhas(const QString& tabela) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT COUNT(*) AS Linhas FROM ") + nomeSql(tabela)) || rs.vazio()) return -1;
    return rs.inteiro(QStringLiteral("Linhas"));
}

void criaTabela(Registro& r, const QString& tabela, const QString& criacao) {
    if (!tabelaExiste(tabela)) r.executa(criacao);
}

void adicionaColuna(Registro& r, const QString& tabela, const Coluna& coluna, const QString& depoisDe) {
    if (colunaExiste(tabela, coluna.nome)) return;
    QString sql = QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QStringLiteral(" ADD COLUMN ") +
                  nomeSql(coluna.nome) + QLatin1Char(' ') + coluna.definicao();
    if (!depoisDe.isEmpty() && colunaExiste(tabela, depoisDe)) sql += QStringLiteral(" AFTER ") + nomeSql(depoisDe);
    r.executa(sql);
}

void redefineColunas(Registro& r, const QString& tabela, const std::vector<Coluna>& colunas) {
    QStringList mudancas;
    for (const Coluna& c : colunas)
        if (!colunaConfere(tabela, c))
            mudancas << QStringLiteral("MODIFY COLUMN ") + nomeSql(c.nome) + QLatin1Char(' ') + c.definicao();
    if (mudancas.isEmpty()) return;
    r.executa(QStringLiteral("ALTER TABLE ") + nomeSql(tabela) + QLatin1Char(' ') +
              mudancas.join(QStringLiteral(", ")));
}

void criaIndice(Registro& r, const QString& tabela, const QString& indice, const QString& colunas) {
    if (indiceExiste(tabela, indice)) return;
    r.executa(QStringLiteral("CREATE INDEX ") + nomeSql(indice) + QStringLiteral(" ON ") + nomeSql(tabela) +
              QStringLiteral(" (") + colunas + QLatin1Char(')'));
}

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
