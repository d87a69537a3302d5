/*
 * Translates a report's selection formula into SQL in two passes. separa splits the text into
 * tokens that end in a Fim token, and Tradutor walks them by recursive descent (ou, e, nao,
 * primario, comparacao), building each piece of SQL together with how loosely it binds. Values met
 * along the way are appended to valores_ in the same left-to-right order as their "?" appear in
 * the text. Any reading error is thrown as an ErroLeitura with a 1-based position, which
 * TraduzFormulaSelecao turns into an ErroExecucao naming the report and quoting the formula.
 */
#include "FormulaSelecao.h"

#include "ErrosRelatorio.h"

#include "core/Decimal.h"

#include <QDate>
#include <QRegularExpression>
#include <QVector>

namespace {

enum class Tipo { Campo, Texto, Numero, Palavra, Simbolo, Fim };

struct Token {
    Tipo tipo = Tipo::Fim;
    QString texto;  // field "Tabela.Campo", text content, number, lower-case word or symbol
    int posicao = 0;  // 1-based character position in the formula, for the message
};

class ErroLeitura {
public:
    ErroLeitura(QString m, int p) : motivo(std::move(m)), posicao(p) {}
    QString motivo;
    int posicao;
};

// Built once and shared by every call; it matches one ASCII identifier, so each side of
// {Tabela.Campo} must start with a letter or underscore.
const QRegularExpression& reIdentificador() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// Scans left to right and chooses the token kind by its first character; each branch leaves i just
// past its token. The result always ends with a Fim token at position n+1, so the parser can look
// at the current token without a bounds check.
QVector<Token> separa(const QString& f) {
    QVector<Token> tokens;
    int i = 0;
    const int n = f.size();
    while (i < n) {
        const QChar c = f[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.posicao = i + 1;
        if (c == '{') {
            // The first "}" after the "{" closes the field, and the name between is trimmed and
            // split on ".", so "{ TbLote . Lote }" becomes the token TbLote.Lote, keeping its
            // letter case.
            const int fim = f.indexOf('}', i);
            if (fim < 0) throw ErroLeitura(QStringLiteral("campo sem a chave de fechamento \"}\""), i + 1);
            const QString nome = f.mid(i + 1, fim - i - 1).trimmed();
            const QStringList partes = nome.split('.');
            if (partes.size() != 2 || !reIdentificador().match(partes[0].trimmed()).hasMatch() ||
                !reIdentificador().match(partes[1].trimmed()).hasMatch())
                throw ErroLeitura(QStringLiteral("o campo {%1} não está na forma {Tabela.Campo}").arg(nome), i + 1);
            t.tipo = Tipo::Campo;
            t.texto = partes[0].trimmed() + '.' + partes[1].trimmed();
            i = fim + 1;
        } else if (c == '\'' || c == '"') {
            QString conteudo;
            int j = i + 1;
            bool fechou = false;
            while (j < n) {
                if (f[j] == c) {
                    // Only the opening quote's own character closes the text, and a doubled one
                    // stands for itself: 'D''AVILA' gives D'AVILA, while "it's" needs no doubling.
                    if (j + 1 < n && f[j + 1] == c) { conteudo += c; j += 2; continue; }
                    fechou = true;
                    break;
                }
                conteudo += f[j++];
            }
            if (!fechou) throw ErroLeitura(QStringLiteral("texto sem as aspas de fechamento"), i + 1);
            t.tipo = Tipo::Texto;
            t.texto = conteudo;
            i = j + 1;
        } else if (c.isDigit() || (c == '-' && i + 1 < n && f[i + 1].isDigit())) {
            int j = i + 1;
            while (j < n && f[j].isDigit()) ++j;
            // A fraction needs a digit after the point: "12.50" is one number, but "12." leaves
            // the "." to be read next, and it is refused.
            if (j + 1 < n && f[j] == '.' && f[j + 1].isDigit()) {
                j += 2;
                while (j < n && f[j].isDigit()) ++j;
            }
            t.tipo = Tipo::Numero;
            t.texto = f.mid(i, j - i);
            i = j;
        } else if (c.isLetter()) {
            int j = i + 1;
            while (j < n && (f[j].isLetterOrNumber() || f[j] == '_')) ++j;
            t.tipo = Tipo::Palavra;
            // Words are lower-cased so that AND, And and and all match the parser's checks.
            t.texto = f.mid(i, j - i).toLower();
            i = j;
        } else {
            static const QStringList duplos{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString dois = f.mid(i, 2);
            // The two-character operators are tried first, so "<=" is not split into "<" and "=".
            if (duplos.contains(dois)) {
                t.texto = dois;
                i += 2;
            } else if (QStringLiteral("=<>()[],").contains(c)) {
                t.texto = c;
                ++i;
            } else {
                throw ErroLeitura(QStringLiteral("caractere inesperado \"%1\"").arg(c), i + 1);
            }
            t.tipo = Tipo::Simbolo;
        }
        tokens << t;
    }
    Token fim;
    fim.tipo = Tipo::Fim;
    fim.posicao = n + 1;
    tokens << fim;
    return tokens;
}

// A value of the formula: text, number or date.
struct Valor {
    enum Classe { Texto, Numero, Data } classe = Texto;
    QString texto;
    QString numero;  // validated SQL numeric text
    QDate data;
};

// One side of a comparison.
struct Operando {
    bool campo = false;
    QString coluna;  // `Tabela`.`Campo`
    Valor valor;
    int posicao = 0;
};

// A fragment of SQL and how loosely it binds, so that parentheses go only where
// the meaning needs them.
struct Trecho {
    // Higher numbers bind more loosely; a piece is wrapped in parentheses only when it is looser
    // than the place it is put in allows.
    enum Nivel { Atomo = 0, Nao = 1, E = 2, Ou = 3 };
    QString sql;
    Nivel nivel = Atomo;
};

// Example: "a OR b" (Ou) placed as an operand of AND (limit E) becomes "(a OR b)", while "a AND b"
// placed inside OR stays bare.
QString entre(const Trecho& t, Trecho::Nivel maximo) {
    return t.nivel > maximo ? QStringLiteral("(") + t.sql + ')' : t.sql;
}

class Tradutor {
public:
    explicit Tradutor(QVector<Token> t) : tokens_(std::move(t)) {}

    // Parses one whole condition; anything left before Fim, such as a stray ")" or a second
    // comparison without and/or, is refused at its position.
    CondicaoSql traduz() {
        const Trecho t = ou();
        if (atual().tipo != Tipo::Fim) throw ErroLeitura(QStringLiteral("texto a mais depois do fim da condição"), atual().posicao);
        return {t.sql, valores_};
    }

private:
    // Needs no bounds check: every ++pos_ in this class follows a check that the current token is
    // not Fim, so pos_ never passes the last token.
    const Token& atual() const { return tokens_[pos_]; }
    bool palavra(const char* p) const { return atual().tipo == Tipo::Palavra && atual().texto == QLatin1String(p); }
    bool simbolo(const char* s) const { return atual().tipo == Tipo::Simbolo && atual().texto == QLatin1String(s); }
    void exige(const char* s, const QString& oQue) {
        if (!simbolo(s)) throw ErroLeitura(QStringLiteral("esperava %1").arg(oQue), atual().posicao);
        ++pos_;
    }

    // Left-associative: "a or b or c" folds into t as it goes, and since each part is already at
    // most Ou level, repeated ORs gain no parentheses.
    Trecho ou() {
        Trecho t = e();
        while (palavra("or")) {
            ++pos_;
            const Trecho d = e();
            t = {entre(t, Trecho::Ou) + QStringLiteral(" OR ") + entre(d, Trecho::Ou), Trecho::Ou};
        }
        return t;
    }

    Trecho e() {
        Trecho t = nao();
        while (palavra("and")) {
            ++pos_;
            const Trecho d = nao();
            t = {entre(t, Trecho::E) + QStringLiteral(" AND ") + entre(d, Trecho::E), Trecho::E};
        }
        return t;
    }

    // Recurses for a chain of nots; the operand keeps parentheses only when looser than NOT, so
    // "not (a and b)" gives NOT (a AND b), and "not {T.A} = 1" gives NOT `T`.`A` = 1.
    Trecho nao() {
        if (palavra("not")) {
            ++pos_;
            const Trecho t = nao();
            return {QStringLiteral("NOT ") + entre(t, Trecho::Nao), Trecho::Nao};
        }
        return primario();
    }

    Trecho primario() {
        if (simbolo("(")) {
            ++pos_;
            const Trecho t = ou();
            exige(")", QStringLiteral("o fechamento de parênteses \")\""));
            // The inner piece is passed on as an atom, and entre wraps it only when it was looser
            // than an atom, so "(({T.X} = 1))" gives just `T`.`X` = 1.
            return {entre(t, Trecho::Atomo), Trecho::Atomo};
        }
        return comparacao();
    }

    // A field becomes a backquoted column; anything else must be a value, so valor() raises the
    // error for a token that is neither.
    Operando operando() {
        Operando o;
        o.posicao = atual().posicao;
        const Token& t = atual();
        if (t.tipo == Tipo::Campo) {
            const QStringList p = t.texto.split('.');
            o.campo = true;
            o.coluna = QStringLiteral("`%1`.`%2`").arg(p[0], p[1]);
            ++pos_;
            return o;
        }
        o.valor = valor();
        return o;
    }

    Valor valor() {
        const Token t = atual();
        Valor v;
        if (t.tipo == Tipo::Texto) {
            v.classe = Valor::Texto;
            v.texto = t.texto;
            ++pos_;
            return v;
        }
        if (t.tipo == Tipo::Numero) {
            // Decimal::leSql checks the number, and its plain text is what later goes into the
            // SQL; a text it rejects stops the whole formula.
            const auto d = Decimal::leSql(t.texto);
            if (!d) throw ErroLeitura(QStringLiteral("número inválido \"%1\"").arg(t.texto), t.posicao);
            v.classe = Valor::Numero;
            v.numero = d->toPlain();
            ++pos_;
            return v;
        }
        // Date takes exactly three whole, unsigned numbers in year, month, day order, separated by
        // commas.
        if (t.tipo == Tipo::Palavra && t.texto == QLatin1String("date")) {
            ++pos_;
            exige("(", QStringLiteral("\"(\" depois de Date"));
            int partes[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                if (i > 0) exige(",", QStringLiteral("\",\" entre ano, mês e dia da data"));
                if (atual().tipo != Tipo::Numero || atual().texto.contains('.') || atual().texto.startsWith('-'))
                    throw ErroLeitura(QStringLiteral("data incompleta: Date (ano, mês, dia)"), atual().posicao);
                partes[i] = atual().texto.toInt();
                ++pos_;
            }
            exige(")", QStringLiteral("\")\" no fim da data"));
            v.classe = Valor::Data;
            v.data = QDate(partes[0], partes[1], partes[2]);
            // An impossible day is refused with the date shown day first: Date (2024,2,30) gives
            // "a data 30/02/2024 não existe", reported at the position of the word Date.
            if (!v.data.isValid())
                throw ErroLeitura(QStringLiteral("a data %1/%2/%3 não existe")
                                      .arg(partes[2], 2, 10, QChar('0'))
                                      .arg(partes[1], 2, 10, QChar('0'))
                                      .arg(partes[0]),
                                  t.posicao);
            return v;
        }
        if (t.tipo == Tipo::Fim) throw ErroLeitura(QStringLiteral("a fórmula termina antes de um valor"), t.posicao);
        throw ErroLeitura(QStringLiteral("esperava um campo {Tabela.Campo} ou um valor em \"%1\"").arg(t.texto),
                          t.posicao);
    }

    // The value as SQL: texts and dates go as bound values, numbers (read and
    // checked by the lexer) as they are.
    QString poe(const Valor& v) {
        switch (v.classe) {
        case Valor::Texto: valores_ << QVariant(v.texto); return QStringLiteral("?");
        case Valor::Data: valores_ << QVariant(v.data); return QStringLiteral("?");
        case Valor::Numero: break;
        }
        return v.numero;
    }

    QString poeData(const QDate& d) {
        valores_ << QVariant(d);
        return QStringLiteral("?");
    }

    // Used when the value is on the left, so that the column always comes first: "5 < {T.V}"
    // becomes `T`.`V` > 5; = and <> read the same both ways.
    static QString inverte(const QString& op) {
        if (op == QLatin1String("<")) return QStringLiteral(">");
        if (op == QLatin1String(">")) return QStringLiteral("<");
        if (op == QLatin1String("<=")) return QStringLiteral(">=");
        if (op == QLatin1String(">=")) return QStringLiteral("<=");
        return op;
    }

    // A column against a day: a day is the half-open interval [d, d+1), so
    // columns that keep a time of day compare as the formula means.
    Trecho comparaData(const QString& col, const QString& op, const QDate& d) {
        if (op == QLatin1String("=")) {
            const QString a = poeData(d), b = poeData(d.addDays(1));
            return {QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(col, a, b), Trecho::Atomo};
        }
        if (op == QLatin1String("<>")) {
            const QString a = poeData(d), b = poeData(d.addDays(1));
            return {QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(col, a, b), Trecho::Atomo};
        }
        if (op == QLatin1String("<")) return {col + QStringLiteral(" < ") + poeData(d), Trecho::Atomo};
        if (op == QLatin1String(">=")) return {col + QStringLiteral(" >= ") + poeData(d), Trecho::Atomo};
        // "<= d" keeps all of day d: with Date (2024,3,5) it binds 2024-03-06 and compares with <,
        // and ">" likewise starts at the next day.
        if (op == QLatin1String("<=")) return {col + QStringLiteral(" < ") + poeData(d.addDays(1)), Trecho::Atomo};
        return {col + QStringLiteral(" >= ") + poeData(d.addDays(1)), Trecho::Atomo};  // ">"
    }

    // After the left operand, "in" leads to a set or a range; otherwise an operator and a right
    // operand must follow, and at least one side must be a field.
    Trecho comparacao() {
        const Operando esq = operando();
        if (palavra("in")) {
            ++pos_;
            if (!esq.campo)
                throw ErroLeitura(QStringLiteral("\"in\" precisa de um campo {Tabela.Campo} à esquerda"), esq.posicao);
            if (simbolo("[")) return conjunto(esq.coluna);
            return intervalo(esq.coluna);
        }
        if (atual().tipo != Tipo::Simbolo ||
            !QStringList{"=", "<>", "<", ">", "<=", ">="}.contains(atual().texto))
            throw ErroLeitura(atual().tipo == Tipo::Fim
                                  ? QStringLiteral("a fórmula termina antes do operador de comparação")
                                  : QStringLiteral("esperava um operador de comparação (=, <>, <, >, <=, >=) "
                                                   "em \"%1\"").arg(atual().texto),
                              atual().posicao);
        const QString op = atual().texto;
        ++pos_;
        const Operando dir = operando();
        // Two fields are compared directly, with no bound values and no day handling.
        if (esq.campo && dir.campo)
            return {esq.coluna + ' ' + op + ' ' + dir.coluna, Trecho::Atomo};
        if (!esq.campo && !dir.campo)
            throw ErroLeitura(QStringLiteral("comparação entre dois valores, sem campo"), esq.posicao);
        const QString col = esq.campo ? esq.coluna : dir.coluna;
        const Valor& v = esq.campo ? dir.valor : esq.valor;
        const QString opCampo = esq.campo ? op : inverte(op);
        if (v.classe == Valor::Data) return comparaData(col, opCampo, v.data);
        const QString p = poe(v);
        return {col + ' ' + opCampo + ' ' + p, Trecho::Atomo};
    }

    Trecho conjunto(const QString& col) {
        ++pos_;  // "["
        QVector<Valor> itens;
        if (!simbolo("]")) {
            for (;;) {
                itens << valor();
                if (simbolo(",")) { ++pos_; continue; }
                break;
            }
        }
        exige("]", QStringLiteral("\"]\" no fim da lista"));
        if (itens.isEmpty()) return {QStringLiteral("1 = 0"), Trecho::Atomo};  // nothing is in an empty set
        bool datas = false;
        for (const Valor& v : itens) datas = datas || v.classe == Valor::Data;
        QStringList ps;
        for (const Valor& v : itens) ps << poe(v);
        // When any item is a date, the column is cast to DATE so that rows stamped with a time of
        // day match the listed days.
        const QString alvo = datas ? QStringLiteral("CAST(%1 AS DATE)").arg(col) : col;
        return {alvo + QStringLiteral(" IN (") + ps.join(QStringLiteral(", ")) + ')', Trecho::Atomo};
    }

    // Both ends are included. Dates use [a, b+1): "in Date (2024,1,1) to Date (2024,12,31)" binds
    // 2024-01-01 and 2025-01-01; other values go to BETWEEN. A date paired with a non-date is
    // refused at the start of the range.
    Trecho intervalo(const QString& col) {
        const int inicio = atual().posicao;
        const Valor a = valor();
        if (!palavra("to")) throw ErroLeitura(QStringLiteral("esperava \"to\" ou \"[\" depois de \"in\""), atual().posicao);
        ++pos_;
        const Valor b = valor();
        if ((a.classe == Valor::Data) != (b.classe == Valor::Data))
            throw ErroLeitura(QStringLiteral("intervalo entre uma data e um valor que não é data"), inicio);
        if (a.classe == Valor::Data) {
            const QString pa = poeData(a.data), pb = poeData(b.data.addDays(1));
            return {QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(col, pa, pb), Trecho::Atomo};
        }
        const QString pa = poe(a), pb = poe(b);
        return {QStringLiteral("%1 BETWEEN %2 AND %3").arg(col, pa, pb), Trecho::Atomo};
    }

    // Always ends with a Fim token; pos_ is the index of the current token.
    QVector<Token> tokens_;
    int pos_ = 0;
    // Bound values, appended in the order their "?" are written into the SQL, because operands are
    // parsed and joined left to right.
    QVariantList valores_;
};

}  // namespace

// A blank or whitespace-only formula gives an empty condition without being scanned. Reading
// errors are caught here and thrown again with the report name, the reason, the 1-based position
// and the formula.
CondicaoSql TraduzFormulaSelecao(const QString& formula, const QString& nomeRelatorio) {
    if (formula.trimmed().isEmpty()) return {};
    try {
        return Tradutor(separa(formula)).traduz();
    } catch (const ErroLeitura& e) {
        throw ErroExecucao(ErroFormulaRelatorio,
                           QStringLiteral("A fórmula de seleção do relatório \"%1\" não pôde ser lida: %2 "
                                          "(posição %3).\rFórmula: %4")
                               .arg(nomeRelatorio, e.motivo)
                               .arg(e.posicao)
                               .arg(formula));
    }
}

// Only single quotes are doubled, to match the single quotes the text is wrapped in; double quotes
// inside pass through as they are.
QString AspasFormula(const QString& valor) {
    QString v = valor;
    v.replace('\'', QStringLiteral("''"));
    return '\'' + v + '\'';
}
