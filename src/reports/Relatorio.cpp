/*
 * Turns a report definition into pages of drawing operations measured in twips. Relatorio keeps
 * the parsed definition, the formula values and the selection formula; every setter drops the
 * cached document, and documento() rebuilds it on demand through a fresh MontagemRelatorio after
 * re-raising any error a setter recorded. MontagemRelatorio gathers the column references of the
 * bands, reads one SQL query for the main data and one per sub-report element and parent row, then
 * walks the rows placing group headers and footers, details and page headers and footers onto
 * pages. The constructor runs the same reference checks without reading data, so a bad definition
 * fails at open time.
 */
#include "Relatorio.h"

#include "CodigoBarras.h"
#include "ErrosRelatorio.h"
#include "FormulaSelecao.h"
#include "SaidaPdf.h"

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/FormatoSql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

// ---------------------------------------------------------------------------
// Values

namespace {

// A value as an exact number: totals are kept as Decimal, columns arrive as
// text or integers.
Decimal numeroDe(const QVariant& v) {
    // A value that is already a Decimal, such as a computed total, is taken as it is; anything
    // else goes through Decimal::leSql, and text it cannot read becomes a default-constructed
    // Decimal instead of an error.
    if (v.isValid() && v.typeId() == qMetaTypeId<Decimal>()) return v.value<Decimal>();
    return Decimal::leSql(v).value_or(Decimal());
}

}  // namespace

// Invalid, null and byte-array values (image columns) print as empty text. When casas is negative,
// "valor" uses 2 places and "numero" uses 0; e.g. the text "12.5" with format "valor" and casas -1
// goes through numeroDe and toBr(2).
QString FormataValorRelatorio(const QVariant& valor, const QString& formato, int casas) {
    if (!valor.isValid() || valor.isNull()) return QString();
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QByteArray) return QString();
    if (formato == QLatin1String("valor")) return numeroDe(valor).toBr(casas < 0 ? 2 : casas);
    if (formato == QLatin1String("numero")) return numeroDe(valor).toBr(casas < 0 ? 0 : casas);
    // "inteiro" rounds to 0 places and prints the integer part with QString::number, so it carries
    // no digit grouping.
    if (formato == QLatin1String("inteiro")) return QString::number(numeroDe(valor).arredonda(0).parteInteira());
    // Only date formats try to parse text; a text column with format "data" is read first as
    // "yyyy-MM-dd HH:mm:ss" from its first 19 characters, then as a bare date from its first 10.
    QDateTime dh;
    if (tipo == QMetaType::QDate) dh = QDateTime(valor.toDate(), QTime(0, 0));
    else if (tipo == QMetaType::QDateTime) dh = valor.toDateTime();
    else if (tipo == QMetaType::QString && (formato == QLatin1String("data") || formato == QLatin1String("datahora") ||
                                            formato == QLatin1String("hora"))) {
        dh = QDateTime::fromString(valor.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dh.isValid()) dh = QDateTime(QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    // Text that could not be read as a date is shown unchanged instead of vanishing.
    if (formato == QLatin1String("data")) return dh.isValid() ? FormataData(dh.date()) : valor.toString();
    if (formato == QLatin1String("datahora"))
        return dh.isValid() ? FormataData(dh.date()) + ' ' + dh.time().toString(QStringLiteral("HH:mm:ss")) : valor.toString();
    if (formato == QLatin1String("hora")) return dh.isValid() ? dh.time().toString(QStringLiteral("HH:mm:ss")) : valor.toString();
    // With no format (or "texto"), dates print as dates, and a date-time whose time is exactly
    // midnight drops the time part.
    if (tipo == QMetaType::QDate) return FormataData(valor.toDate());
    if (tipo == QMetaType::QDateTime) {
        const QDateTime d = valor.toDateTime();
        return d.time() == QTime(0, 0) ? FormataData(d.date())
                                       : FormataData(d.date()) + ' ' + d.time().toString(QStringLiteral("HH:mm:ss"));
    }
    if (tipo == QMetaType::QTime) return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    // A Decimal with no format still gets 2 places by default, matching "valor".
    if (valor.canConvert<Decimal>() && tipo == qMetaTypeId<Decimal>()) return valor.value<Decimal>().toBr(casas < 0 ? 2 : casas);
    return valor.toString();
}

// ---------------------------------------------------------------------------
// The report object

namespace {

// Plain numbers only: an optional minus, digits and an optional fraction; a plus sign, an exponent
// or grouping makes the literal invalid.
const QRegularExpression& reNumero() {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return re;
}

// Checked before a Tabela.Campo reference is wrapped in backticks, so nothing but identifier
// characters reaches the SQL text.
const QRegularExpression& reIdentificador() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// A formula literal as the printing forms write it. Nothing when it is none.
std::optional<QVariant> leLiteral(const QString& literal) {
    // A blank literal yields empty text, not a failure. Quotes of either kind are stripped with no
    // escape handling, so "'abc'" gives abc; a lone quote character is not text because both ends
    // must be quotes. "12" becomes a qlonglong and "-3.50" a Decimal; an unquoted word returns
    // nullopt.
    const QString s = literal.trimmed();
    if (s.isEmpty()) return QVariant(QString());
    const QChar q = s.front();
    if ((q == '"' || q == '\'') && s.size() >= 2 && s.back() == q) return QVariant(s.mid(1, s.size() - 2));
    if (reNumero().match(s).hasMatch()) {
        if (s.contains('.')) return QVariant::fromValue(*Decimal::leSql(s));
        return QVariant(s.toLongLong());
    }
    return std::nullopt;
}

}  // namespace

// Reading the file and constructing can both throw: the constructor parses formula defaults and
// checks every reference.
std::unique_ptr<Relatorio> Relatorio::abre(const QString& caminho) {
    return std::make_unique<Relatorio>(LeDefinicaoRelatorio(caminho), caminho);
}

Relatorio::~Relatorio() = default;

// Only the file name, without the folder, appears in every error message of this file.
QString Relatorio::nomeArquivo() const { return QFileInfo(caminho_).fileName(); }

// Positions are 1-based and the name is trimmed and compared without case; with duplicate names
// the first wins, and 0 means no such formula.
int Relatorio::posicaoFormula(const QString& nome) const {
    for (int i = 0; i < definicao_.formulas.size(); ++i)
        if (definicao_.formulas[i].nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

void Relatorio::confereFormula(int posicao) const {
    // valores_ holds one slot per declared formula, so with 3 formulas both 0 and 4 throw error 9.
    if (posicao < 1 || posicao > valores_.size())
        throw ErroExecucao(9, QStringLiteral("O relatório \"%1\" não tem o campo de fórmula %2 (tem %3).")
                                  .arg(nomeArquivo())
                                  .arg(posicao)
                                  .arg(valores_.size()));
}

void Relatorio::poeValorFormula(int posicao, const QVariant& valor) {
    // The caller has already checked the position. Clearing that position's recorded error and
    // dropping the cached document makes the next documento() rebuild with the new value.
    valores_[posicao - 1] = valor;
    errosFormula_.remove(posicao);
    documento_.reset();
}

void Relatorio::defineFormula(int posicao, const QString& literal) {
    confereFormula(posicao);
    const auto v = leLiteral(literal);
    // The error is recorded before throwing, so a caller that catches and ignores it still gets it
    // again from documento(); the previous value of the formula stays in place.
    if (!v) {
        const QString e = QStringLiteral("O campo de fórmula %1 do relatório \"%2\" recebeu um valor que não é um texto entre "
                                         "aspas nem um número.\rValor: %3")
                              .arg(posicao)
                              .arg(nomeArquivo(), literal);
        errosFormula_.insert(posicao, e);
        documento_.reset();
        throw ErroExecucao(ErroFormulaRelatorio, e);
    }
    poeValorFormula(posicao, *v);
}

void Relatorio::defineFormula(const QString& nome, const QString& literal) {
    const int p = posicaoFormula(nome);
    if (p == 0)
        throw ErroExecucao(9, QStringLiteral("O relatório \"%1\" não tem o campo de fórmula \"%2\".").arg(nomeArquivo(), nome));
    defineFormula(p, literal);
}

void Relatorio::defineTextoFormula(int posicao, const QString& texto) {
    confereFormula(posicao);
    // Text is stored as it is, without literal parsing, so quotes in it stay as characters.
    poeValorFormula(posicao, QVariant(texto));
}

void Relatorio::defineTextoFormula(const QString& nome, const QString& texto) {
    const int p = posicaoFormula(nome);
    if (p == 0)
        throw ErroExecucao(9, QStringLiteral("O relatório \"%1\" não tem o campo de fórmula \"%2\".").arg(nomeArquivo(), nome));
    defineTextoFormula(p, texto);
}

QVariant Relatorio::valorFormula(int posicao) const {
    confereFormula(posicao);
    return valores_[posicao - 1];
}

void Relatorio::defineSelecao(const QString& formula) {
    // The selection is stored and marked as set even when its translation fails; the failure text
    // is kept so a later print throws the same message. The translated condition is discarded
    // here, and monta translates the formula again.
    selecao_ = formula;
    selecaoDefinida_ = true;
    erroSelecao_.clear();
    documento_.reset();
    try {
        TraduzFormulaSelecao(formula, nomeArquivo());
    } catch (const ErroExecucao& e) {
        erroSelecao_ = e.descricao();
        throw;
    }
}

// Until defineSelecao is called the definition's own selection applies; once set, even an empty
// formula replaces it.
QString Relatorio::selecao() const { return selecaoDefinida_ ? selecao_ : definicao_.dados.selecao; }

void Relatorio::lancaErroPendente() const {
    // A selection error is reported before any formula error; of several formula errors only the
    // first the container yields is shown.
    if (!erroSelecao_.isEmpty()) throw ErroExecucao(ErroFormulaRelatorio, erroSelecao_);
    if (!errosFormula_.isEmpty()) throw ErroExecucao(ErroFormulaRelatorio, errosFormula_.first());
}

// Building through documento() means a pending formula or selection error throws before any file
// is written.
void Relatorio::exportaPdf(const QString& arquivo) { GravaPdf(documento(), arquivo); }

// ---------------------------------------------------------------------------
// Laying out the pages

namespace {

// A part of a text element: literal text or a reference in braces.
struct Peca {
    // Literal is plain text, Dado a column reference with an optional format, Formula a {@name} or
    // {@number}, Especial a {#kind}.
    enum Tipo { Literal, Dado, Formula, Especial };
    Tipo tipo = Literal;
    QString texto;    // Literal: the text; Dado: reference; Formula: name or position; Especial: kind
    // Lower-case format name; empty leaves the choice to FormataValorRelatorio.
    QString formato;
};

// The rows one query read, with the column of each reference.
struct Conjunto {
    // Keys are lower-cased so lookups ignore case; the column number is the reference's position
    // in the list consulta received.
    QHash<QString, int> indice;  // lower-case reference -> column
    QVector<QVector<QVariant>> linhas;

    QVariant valor(int linha, const QString& ref) const {
        // A row out of range (row -1 on empty data) or an unknown reference gives an invalid
        // QVariant, which formats as empty text.
        if (linha < 0 || linha >= linhas.size()) return {};
        const int c = indice.value(ref.toLower(), -1);
        return c < 0 ? QVariant() : linhas[linha].value(c);
    }
};

// Which rows a band sees: the current row for fields, and the rows that its
// totals run over: a range, or the list of rows of a page.
struct Contexto {
    const Conjunto* dados = nullptr;
    int linha = -1;
    // With ate below de the range is empty; quantidade clamps it, so de 0 and ate -1 give 0 rows.
    int de = 0, ate = -1;                   // range of rows, inclusive
    const QVector<int>* lista = nullptr;    // when set, these rows instead

    Contexto(const Conjunto* d, int l, int inicio, int fim) : dados(d), linha(l), de(inicio), ate(fim) {}
    int quantidade() const { return lista ? int(lista->size()) : std::max(0, ate - de + 1); }
    // Maps the i-th row of the scope to a row number of the data.
    int escopo(int i) const { return lista ? lista->at(i) : de + i; }
};

}  // namespace

// One instance serves one build or one check; it reads the report's stored definition and formula
// values directly and keeps per-build caches, so nothing carries over between documents.
class MontagemRelatorio {
public:
    explicit MontagemRelatorio(Relatorio& r) : rel_(r), d_(r.definicao_) {}

    std::unique_ptr<DocumentoRelatorio> monta();
    // Checks every reference of the definition without reading any data.
    void confere();

private:
    QStringList referenciasPrincipais();
    void confereBandas(const QVector<const BandaRelatorio*>& bandas, const DadosRelatorio& dados, QStringList refs);
    // References and SQL
    QVector<Peca> pecas(const ElementoRelatorio& e);
    void coletaReferencias(const BandaRelatorio& b, QStringList& refs);
    QString expressao(const QString& ref, const DadosRelatorio& dados, QVariantList& valores);
    QString comFormulas(const QString& sql, QVariantList& valores);
    QVariant valorFormulaRef(const QString& ref);
    Conjunto consulta(const DadosRelatorio& dados, const QStringList& refs, const QStringList& ordemGrupos,
                      const CondicaoSql& selecao, const QVector<QPair<QString, QVariant>>& ligacoes);

    // Layout
    double altura(const BandaRelatorio& b, const Contexto& c);
    double alturaElemento(const ElementoRelatorio& e, const Contexto& c);
    void desenhaBanda(const BandaRelatorio& b, const Contexto& c, double x0, double y0, QVector<OperacaoDesenho>& ops);
    void desenhaElemento(const ElementoRelatorio& e, const Contexto& c, double x0, double y0, QVector<OperacaoDesenho>& ops);
    double montaSub(const ElementoRelatorio& e, const Contexto& c, double x0, double y0, QVector<OperacaoDesenho>* ops);
    const Conjunto& dadosSub(const ElementoRelatorio& e, const Contexto& c);
    QString textoElemento(const ElementoRelatorio& e, const Contexto& c, bool* numeraPagina);
    QVariant total(const ElementoRelatorio& e, const Contexto& c);
    QImage imagem(const ElementoRelatorio& e, const Contexto& c);

    void abrePagina(bool primeira);
    void fechaPagina();
    void colocaBanda(const BandaRelatorio& b, const Contexto& c);

    Relatorio& rel_;
    const DefinicaoRelatorio& d_;
    std::unique_ptr<DocumentoRelatorio> doc_;
    Conjunto dados_;
    QHash<const ElementoRelatorio*, QVector<Peca>> pecas_;
    // Keyed by element and parent row, so measuring a sub-report and then drawing it runs its
    // query once.
    QHash<QPair<const ElementoRelatorio*, int>, Conjunto> subs_;
    QHash<const ElementoRelatorio*, QImage> imagensFixas_;
    // Keyed by the image bytes, so the same picture repeated in many rows is decoded once.
    QHash<QByteArray, QImage> imagensLidas_;
    // Taken once per build, so every page prints the same date and time.
    QDateTime agora_ = QDateTime::currentDateTime();

    // All in twips: left margin, top margin, the lowest y a body band may reach above the page
    // footer, and the current y.
    double esquerda_ = 0, topo_ = 0, base_ = 0, y_ = 0;
    bool temCorpo_ = false;        // a band below the page header was placed on this page
    // A break asked for by a band or group; it is taken before the next body band only when the
    // page already holds body content.
    bool quebraPendente_ = false;
    // The row the next page header shows.
    int proximaLinha_ = 0;
    // Detail rows placed on the current page; the page footer's totals run over them.
    QVector<int> linhasPagina_;
};

namespace {

double tw(double mm) { return mm * TwipsPorMm; }

// Every definition error uses one code and the same message prefix naming the file.
[[noreturn]] void erroDefinicao(const Relatorio& r, const QString& motivo) {
    throw ErroExecucao(ErroArquivoRelatorio,
                       QStringLiteral("O arquivo de relatório \"%1\" está inválido: %2.").arg(r.nomeArquivo(), motivo));
}

}  // namespace

QVector<Peca> MontagemRelatorio::pecas(const ElementoRelatorio& e) {
    // Parsed once per element and cached by its address, which stays valid because the definition
    // lives in the report for the whole build.
    auto it = pecas_.find(&e);
    if (it != pecas_.end()) return *it;
    QVector<Peca> r;
    switch (e.tipo) {
    case ElementoRelatorio::Texto: {
        // E.g. "Total: {T.valor:valor}" splits into the literal "Total: " and a Dado "T.valor"
        // with format "valor"; nested braces do not match, so such text stays literal.
        static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
        int pos = 0;
        auto m = re.globalMatch(e.conteudo);
        while (m.hasNext()) {
            const auto x = m.next();
            if (x.capturedStart() > pos) r << Peca{Peca::Literal, e.conteudo.mid(pos, x.capturedStart() - pos), {}};
            QString dentro = x.captured(1).trimmed();
            Peca p;
            if (dentro.startsWith('@')) {
                p.tipo = Peca::Formula;
                p.texto = dentro.mid(1).trimmed();
            } else if (dentro.startsWith('#')) {
                p.tipo = Peca::Especial;
                p.texto = dentro.mid(1).trimmed();
                static const QStringList especiais{QStringLiteral("pagina"), QStringLiteral("paginas"),
                                                   QStringLiteral("dataImpressao"), QStringLiteral("horaImpressao")};
                // An unknown kind is a definition error, found at open time because confere parses
                // every element.
                if (!especiais.contains(p.texto))
                    erroDefinicao(rel_, QStringLiteral("campo especial {#%1} desconhecido").arg(p.texto));
            } else {
                p.tipo = Peca::Dado;
                // The text after the first colon is the format; an unknown one is a definition
                // error.
                const int dois = dentro.indexOf(':');
                if (dois >= 0) {
                    p.formato = dentro.mid(dois + 1).trimmed().toLower();
                    dentro = dentro.left(dois).trimmed();
                    static const QStringList formatos{QStringLiteral("texto"), QStringLiteral("valor"),
                                                      QStringLiteral("numero"), QStringLiteral("inteiro"),
                                                      QStringLiteral("data"), QStringLiteral("datahora"),
                                                      QStringLiteral("hora")};
                    if (!formatos.contains(p.formato))
                        erroDefinicao(rel_, QStringLiteral("formato \"%1\" desconhecido em {%2}").arg(p.formato, x.captured(1)));
                }
                p.texto = dentro;
            }
            r << p;
            pos = int(x.capturedEnd());
        }
        if (pos < e.conteudo.size()) r << Peca{Peca::Literal, e.conteudo.mid(pos), {}};
        break;
    }
    // These element kinds take their reference and format straight from the element's attributes.
    case ElementoRelatorio::Campo: r << Peca{Peca::Dado, e.ref, e.formato}; break;
    case ElementoRelatorio::Formula: r << Peca{Peca::Formula, e.ref, e.formato}; break;
    case ElementoRelatorio::Especial: r << Peca{Peca::Especial, e.ref, {}}; break;
    default: break;
    }
    // Resolving each formula reference here makes a wrong name fail when the report is opened.
    for (const Peca& p : r)
        if (p.tipo == Peca::Formula) valorFormulaRef(p.texto);  // a wrong name is found now
    pecas_.insert(&e, r);
    return r;
}

QVariant MontagemRelatorio::valorFormulaRef(const QString& ref) {
    bool numero = false;
    // A numeric reference is a position, so "2" is the second formula; anything else is looked up
    // by name. The current value is read, so values set after opening reach the build.
    int p = ref.toInt(&numero);
    if (!numero) p = rel_.posicaoFormula(ref);
    if (p < 1 || p > rel_.quantidadeFormulas())
        erroDefinicao(rel_, QStringLiteral("o campo de fórmula \"%1\" não está declarado em <formulas>").arg(ref));
    return rel_.valores_[p - 1];
}

void MontagemRelatorio::coletaReferencias(const BandaRelatorio& b, QStringList& refs) {
    // Duplicates are dropped without case and the first-seen order is kept; that order becomes the
    // column aliases c0, c1 and so on.
    auto poe = [&refs](const QString& r) {
        if (!r.isEmpty() && !refs.contains(r, Qt::CaseInsensitive)) refs << r;
    };
    for (const ElementoRelatorio& e : b.elementos) {
        switch (e.tipo) {
        case ElementoRelatorio::Texto:
        case ElementoRelatorio::Campo:
            for (const Peca& p : pecas(e))
                if (p.tipo == Peca::Dado) poe(p.texto);
            break;
        case ElementoRelatorio::Total:
        case ElementoRelatorio::CodigoBarras: poe(e.ref); break;
        case ElementoRelatorio::Imagem:
            // An image without a reference comes from a file or its own SQL and needs no column.
            if (!e.ref.isEmpty()) poe(e.ref);
            break;
        case ElementoRelatorio::Sub:
            // A sub-report needs the parent's columns it links on, so those are read by the parent
            // query.
            for (const LigacaoRelatorio& l : e.sub->dados.ligacoes) poe(l.com);
            break;
        default: break;
        }
    }
}

// Each {@x} becomes '?' and its value is appended at once, so placeholders and values stay in the
// same order; "T.ano = {@ano}" becomes "T.ano = ?" with the value of ano appended.
QString MontagemRelatorio::comFormulas(const QString& sql, QVariantList& valores) {
    static const QRegularExpression re(QStringLiteral("\\{@([^{}]*)\\}"));
    QString r;
    int pos = 0;
    auto m = re.globalMatch(sql);
    while (m.hasNext()) {
        const auto x = m.next();
        r += sql.mid(pos, x.capturedStart() - pos) + '?';
        valores << valorFormulaRef(x.captured(1).trimmed());
        pos = int(x.capturedEnd());
    }
    return r + sql.mid(pos);
}

QString MontagemRelatorio::expressao(const QString& ref, const DadosRelatorio& dados, QVariantList& valores) {
    // A reference with one dot is Tabela.Campo; otherwise it must name a calculated column of
    // these data, whose expression is wrapped in parentheses with its formulas bound. Two dots or
    // an unknown bare name is a definition error.
    const QStringList p = ref.split('.');
    if (p.size() == 2) {
        if (!reIdentificador().match(p[0]).hasMatch() || !reIdentificador().match(p[1]).hasMatch())
            erroDefinicao(rel_, QStringLiteral("o campo \"%1\" não está na forma Tabela.Campo").arg(ref));
        return QStringLiteral("`%1`.`%2`").arg(p[0], p[1]);
    }
    for (const ColunaCalculada& c : dados.colunas)
        if (c.nome.compare(ref, Qt::CaseInsensitive) == 0) return '(' + comFormulas(c.expressao, valores) + ')';
    erroDefinicao(rel_, QStringLiteral("o campo \"%1\" não é Tabela.Campo nem uma <coluna> dos dados").arg(ref));
}

Conjunto MontagemRelatorio::consulta(const DadosRelatorio& dados, const QStringList& refs, const QStringList& ordemGrupos,
                                     const CondicaoSql& selecao, const QVector<QPair<QString, QVariant>>& ligacoes) {
    QVariantList valores;
    Conjunto c;
    QStringList colunas;
    // Values are bound in the order their '?' appear in the SQL: column expressions, FROM, WHERE,
    // selection, links, then ORDER BY, and each step appends in that order.
    for (int i = 0; i < refs.size(); ++i) {
        colunas << expressao(refs[i], dados, valores) + QStringLiteral(" AS c") + QString::number(i);
        c.indice.insert(refs[i].toLower(), i);
    }
    // A SELECT needs at least one column, so a data set with no references still reads one per row
    // and its row count is kept.
    if (colunas.isEmpty()) colunas << QStringLiteral("1 AS c0");
    QString sql = QStringLiteral("SELECT ") + (dados.distinto ? QStringLiteral("DISTINCT ") : QString()) +
                  colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + comFormulas(dados.de, valores);
    QStringList condicoes;
    if (!dados.onde.isEmpty()) condicoes << '(' + comFormulas(dados.onde, valores) + ')';
    if (!selecao.vazia()) {
        condicoes << '(' + selecao.sql + ')';
        valores << selecao.valores;
    }
    for (const auto& l : ligacoes) {
        QVariantList nada;
        // The link's own formula values come before the link value because its expression precedes
        // "= ?".
        condicoes << expressao(l.first, dados, nada) + QStringLiteral(" = ?");
        valores << nada << l.second;
    }
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // Group ordering comes first so each group's rows are contiguous; the definition's ordering
    // only sorts within them.
    QStringList ordem = ordemGrupos;
    if (!dados.ordem.isEmpty()) ordem << comFormulas(dados.ordem, valores);
    if (!ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));

    Recordset rs;
    if (!rs.abre(sql, valores)) {
        QString texto = QStringLiteral("Os dados do relatório \"%1\" não puderam ser lidos.\r%2")
                            .arg(rel_.nomeArquivo(), rs.erro().descricao);
        // The active selection formula is appended to help find which condition broke the query.
        if (!rel_.selecao().trimmed().isEmpty()) texto += QStringLiteral("\rFórmula de seleção: ") + rel_.selecao();
        throw ErroExecucao(ErroDadosRelatorio, texto);
    }
    c.linhas.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) c.linhas << rs.linha(i);
    return c;
}

QVariant MontagemRelatorio::total(const ElementoRelatorio& e, const Contexto& c) {
    // "contagem" without a reference counts the rows in scope; with one it counts non-null values.
    // Values 10, null and 20 give a count of 2, a "soma" of 30 and a "media" of 15; with no values
    // the average is empty.
    const bool conta = e.funcao == QLatin1String("contagem");
    if (conta && e.ref.isEmpty()) return QVariant(qlonglong(c.quantidade()));
    QVector<QVariant> vs;
    for (int i = 0; i < c.quantidade(); ++i) {
        const QVariant v = c.dados->valor(c.escopo(i), e.ref);
        if (v.isValid() && !v.isNull()) vs << v;
    }
    if (conta) return QVariant(qlonglong(vs.size()));
    if (e.funcao == QLatin1String("soma") || e.funcao == QLatin1String("media")) {
        Decimal s;
        for (const QVariant& v : vs) s += numeroDe(v);
        if (e.funcao == QLatin1String("media")) {
            if (vs.isEmpty()) return {};
            s = s / Decimal(int(vs.size()));
        }
        return QVariant::fromValue(s);
    }
    // Any other function keeps the largest value for "maximo" and the smallest otherwise. Values
    // compare as dates when all are dates, as Decimals when all are numbers, and as text
    // otherwise; equal values keep the first.
    if (vs.isEmpty()) return {};
    const bool maximo = e.funcao == QLatin1String("maximo");
    bool datas = true, numeros = true;
    for (const QVariant& v : vs) {
        datas = datas && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime);
        numeros = numeros && (v.typeId() == QMetaType::LongLong || Decimal::leSql(v.toString()).has_value());
    }
    QVariant melhor = vs.first();
    for (const QVariant& v : vs) {
        bool maior;
        if (datas) maior = v.toDateTime() > melhor.toDateTime();
        else if (numeros) maior = numeroDe(v) > numeroDe(melhor);
        else maior = v.toString() > melhor.toString();
        const bool igual = datas ? v.toDateTime() == melhor.toDateTime()
                                 : numeros ? numeroDe(v) == numeroDe(melhor) : v.toString() == melhor.toString();
        if (!igual && maior == maximo) melhor = v;
    }
    // A numeric result is returned as a Decimal, so the default "valor" format prints it with
    // places.
    return numeros && !datas ? QVariant::fromValue(numeroDe(melhor)) : melhor;
}

QString MontagemRelatorio::textoElemento(const ElementoRelatorio& e, const Contexto& c, bool* numeraPagina) {
    *numeraPagina = false;
    // Without a format, a count prints as an integer and every other total as a value.
    if (e.tipo == ElementoRelatorio::Total) {
        const QVariant v = total(e, c);
        QString formato = e.formato;
        if (formato.isEmpty()) formato = e.funcao == QLatin1String("contagem") ? QStringLiteral("inteiro") : QStringLiteral("valor");
        return FormataValorRelatorio(v, formato, e.casas);
    }
    QString r;
    for (const Peca& p : pecas(e)) {
        switch (p.tipo) {
        case Peca::Literal: r += p.texto; break;
        case Peca::Dado: r += FormataValorRelatorio(c.dados->valor(c.linha, p.texto), p.formato, e.casas); break;
        case Peca::Formula: r += FormataValorRelatorio(valorFormulaRef(p.texto), p.formato, e.casas); break;
        case Peca::Especial:
            // Page numbers are unknown while pages are still being added, so placeholders are
            // written and numeraPagina marks the operation.
            if (p.texto == QLatin1String("pagina")) { r += QStringLiteral("{#pagina}"); *numeraPagina = true; }
            else if (p.texto == QLatin1String("paginas")) { r += QStringLiteral("{#paginas}"); *numeraPagina = true; }
            else if (p.texto == QLatin1String("paginaDePaginas")) {
                r += QStringLiteral("Página {#pagina} de {#paginas}");
                *numeraPagina = true;
            } else if (p.texto == QLatin1String("dataImpressao")) r += FormataData(agora_.date());
            else if (p.texto == QLatin1String("horaImpressao")) r += agora_.time().toString(QStringLiteral("HH:mm"));
            break;
        }
    }
    return r;
}

QImage MontagemRelatorio::imagem(const ElementoRelatorio& e, const Contexto& c) {
    // A column image is decoded from its bytes; an empty or non-byte value gives a null image and
    // the element draws nothing.
    if (!e.ref.isEmpty()) {
        const QVariant v = c.dados->valor(c.linha, e.ref);
        const QByteArray b = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        if (b.isEmpty()) return {};
        auto it = imagensLidas_.find(b);
        if (it != imagensLidas_.end()) return *it;
        const QImage img = QImage::fromData(b);
        imagensLidas_.insert(b, img);
        return img;
    }
    // A fixed image is read once per build: from a file in the report's folder, or from the first
    // column of the first row of its SQL. A file that fails to load gives a null image without
    // error.
    auto it = imagensFixas_.find(&e);
    if (it != imagensFixas_.end()) return *it;
    QImage img;
    if (!e.arquivo.isEmpty()) {
        img.load(QFileInfo(rel_.caminho()).dir().filePath(e.arquivo));
    } else {
        QVariantList valores;
        const QString sql = comFormulas(e.sql, valores);
        Recordset rs;
        if (!rs.abre(sql, valores))
            throw ErroExecucao(ErroDadosRelatorio, QStringLiteral("A imagem do relatório \"%1\" não pôde ser lida.\r%2")
                                                       .arg(rel_.nomeArquivo(), rs.erro().descricao));
        if (!rs.vazio() && !rs.campos().isEmpty()) {
            const QVariant v = rs.valor(0, rs.campos().first());
            if (v.typeId() == QMetaType::QByteArray) img = QImage::fromData(v.toByteArray());
        }
    }
    imagensFixas_.insert(&e, img);
    return img;
}

const Conjunto& MontagemRelatorio::dadosSub(const ElementoRelatorio& e, const Contexto& c) {
    // One query per sub-report element and parent row, filtered by each link's column equal to the
    // parent row's value and by the sub-report's own selection.
    const auto chave = qMakePair(&e, c.linha);
    auto it = subs_.find(chave);
    if (it != subs_.end()) return *it;
    const SubRelatorio& s = *e.sub;
    QStringList refs;
    coletaReferencias(s.cabecalho, refs);
    coletaReferencias(s.detalhe, refs);
    coletaReferencias(s.rodape, refs);
    QVector<QPair<QString, QVariant>> ligacoes;
    for (const LigacaoRelatorio& l : s.dados.ligacoes) ligacoes << qMakePair(l.campo, c.dados->valor(c.linha, l.com));
    const CondicaoSql selecao = TraduzFormulaSelecao(s.dados.selecao, rel_.nomeArquivo());
    return *subs_.insert(chave, consulta(s.dados, refs, {}, selecao, ligacoes));
}

// A sub-report lies inside its band: header, one detail per row, footer.
// Without ops it only measures.
double MontagemRelatorio::montaSub(const ElementoRelatorio& e, const Contexto& c, double x0, double y0,
                                   QVector<OperacaoDesenho>* ops) {
    const SubRelatorio& s = *e.sub;
    // The header sees the first row and totals all rows; each detail sees its own row and totals
    // only it; the footer sees the last row and all rows. With no rows both header and footer see
    // row -1 and the footer's range is empty.
    const Conjunto& dados = dadosSub(e, c);
    const int n = dados.linhas.size();
    double y = y0;
    auto poe = [&](const BandaRelatorio& b, const Contexto& cx) {
        if (!b.existe) return;
        if (ops) desenhaBanda(b, cx, x0, y, *ops);
        y += altura(b, cx);
    };
    poe(s.cabecalho, Contexto(&dados, n > 0 ? 0 : -1, 0, n - 1));
    for (int i = 0; i < n; ++i) poe(s.detalhe, Contexto(&dados, i, 0, i));
    poe(s.rodape, Contexto(&dados, n - 1, 0, n - 1));
    return y - y0;
}

double MontagemRelatorio::alturaElemento(const ElementoRelatorio& e, const Contexto& c) {
    // A sub-report is measured by laying it out without drawing.
    if (e.tipo == ElementoRelatorio::Sub) return montaSub(e, c, 0, 0, nullptr);
    const double h = tw(e.ret.height());
    // Fixed elements keep their height; growing text is measured wrapped at the element's width
    // and rounded up, and its declared height is the minimum.
    if (!e.cresce) return h;
    bool numera = false;
    const QString t = textoElemento(e, c, &numera);
    const QFont f = FonteTwips(e.fonte.familia, e.fonte.tamanho, e.fonte.negrito, e.fonte.italico, e.fonte.sublinhado);
    const QFontMetricsF m(f);
    const QRectF r = m.boundingRect(QRectF(0, 0, tw(e.ret.width()), 1e9), (e.alinhamento & Qt::AlignHorizontal_Mask) |
                                                                            Qt::AlignTop | Qt::TextWordWrap, t);
    return std::max(h, std::ceil(r.height()));
}

double MontagemRelatorio::altura(const BandaRelatorio& b, const Contexto& c) {
    // The declared height grows to the bottom of any growing element or sub-report; a band never
    // shrinks below it.
    double h = tw(b.altura);
    for (const ElementoRelatorio& e : b.elementos)
        if (e.cresce || e.tipo == ElementoRelatorio::Sub) h = std::max(h, tw(e.ret.top()) + alturaElemento(e, c));
    return h;
}

void MontagemRelatorio::desenhaElemento(const ElementoRelatorio& e, const Contexto& c, double x0, double y0,
                                        QVector<OperacaoDesenho>& ops) {
    // Element coordinates are millimetres relative to the band; they become twips offset by the
    // band's origin.
    QRectF r(x0 + tw(e.ret.left()), y0 + tw(e.ret.top()), tw(e.ret.width()), tw(e.ret.height()));
    OperacaoDesenho o;
    o.cor = e.cor;
    switch (e.tipo) {
    case ElementoRelatorio::Texto:
    case ElementoRelatorio::Campo:
    case ElementoRelatorio::Formula:
    case ElementoRelatorio::Especial:
    case ElementoRelatorio::Total: {
        o.tipo = OperacaoDesenho::Texto;
        // Setting the measured height keeps the drawn box equal to what altura reserved.
        if (e.cresce) r.setHeight(alturaElemento(e, c));
        o.ret = r;
        o.texto = textoElemento(e, c, &o.numeraPagina);
        o.fonte = FonteTwips(e.fonte.familia, e.fonte.tamanho, e.fonte.negrito, e.fonte.italico, e.fonte.sublinhado);
        o.flags = e.alinhamento | (e.quebra ? int(Qt::TextWordWrap) : 0);
        o.fundo = e.fundo;
        // Zero thickness means no border.
        o.espessura = e.borda ? tw(e.espessura) : 0;
        break;
    }
    case ElementoRelatorio::Linha:
        o.tipo = OperacaoDesenho::Linha;
        o.linha = QLineF(x0 + tw(e.linha.x1()), y0 + tw(e.linha.y1()), x0 + tw(e.linha.x2()), y0 + tw(e.linha.y2()));
        o.espessura = tw(e.espessura);
        break;
    case ElementoRelatorio::Caixa:
        o.tipo = OperacaoDesenho::Caixa;
        o.ret = r;
        o.fundo = e.fundo;
        o.espessura = tw(e.espessura);
        break;
    case ElementoRelatorio::Imagem: {
        const QImage img = imagem(e, c);
        if (img.isNull()) return;
        o.tipo = OperacaoDesenho::Imagem;
        o.imagem = img;
        if (e.proporcional) {
            // The image is fitted and centred: a 200x100 image in a 40x40 box becomes 40x20 placed
            // 10 down from the top.
            QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            o.ret = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(),
                           s.height());
        } else {
            o.ret = r;
        }
        break;
    }
    case ElementoRelatorio::CodigoBarras: {
        // The code text is the column value with no format, trimmed; an empty value draws no bars.
        const QString dados = FormataValorRelatorio(c.dados->valor(c.linha, e.ref), QString()).trimmed();
        if (dados.isEmpty()) return;
        o.tipo = OperacaoDesenho::Barras;
        o.ret = r;
        o.barras = BarrasNoRetangulo(CodificaI2de5(dados), r);
        break;
    }
    // A sub-report adds the operations of its own bands and none of its own.
    case ElementoRelatorio::Sub: montaSub(e, c, x0 + tw(e.ret.left()), y0 + tw(e.ret.top()), &ops); return;
    }
    ops << o;
}

void MontagemRelatorio::desenhaBanda(const BandaRelatorio& b, const Contexto& c, double x0, double y0,
                                     QVector<OperacaoDesenho>& ops) {
    for (const ElementoRelatorio& e : b.elementos) desenhaElemento(e, c, x0, y0, ops);
}

void MontagemRelatorio::abrePagina(bool primeira) {
    // Each page starts at the top margin with an empty row list for its footer.
    doc_->paginas.push_back({});
    y_ = topo_;
    temCorpo_ = false;
    linhasPagina_.clear();
    const int n = dados_.linhas.size();
    // The page header shows the next row to be placed, or the last row once all are placed; its
    // range is empty, so its totals count nothing.
    const Contexto c(&dados_, proximaLinha_ < n ? proximaLinha_ : n - 1, 0, -1);
    if (primeira && d_.cabecalhoRelatorio.existe) {
        // The report header appears only on the first page and totals all rows.
        const Contexto t(&dados_, c.linha, 0, n - 1);
        desenhaBanda(d_.cabecalhoRelatorio, t, esquerda_, y_, doc_->paginas.last().operacoes);
        y_ += altura(d_.cabecalhoRelatorio, t);
        if (d_.cabecalhoRelatorio.novaPaginaDepois) quebraPendente_ = true;
    }
    if (d_.cabecalhoPagina.existe) {
        desenhaBanda(d_.cabecalhoPagina, c, esquerda_, y_, doc_->paginas.last().operacoes);
        y_ += altura(d_.cabecalhoPagina, c);
    }
}

void MontagemRelatorio::fechaPagina() {
    // The footer sits at the fixed base_, totals this page's detail rows and shows the last of
    // them, or the row before the next one when the page has none.
    if (!d_.rodapePagina.existe) return;
    Contexto c(&dados_, linhasPagina_.isEmpty() ? proximaLinha_ - 1 : linhasPagina_.last(), 0, -1);
    c.lista = &linhasPagina_;
    desenhaBanda(d_.rodapePagina, c, esquerda_, base_, doc_->paginas.last().operacoes);
}

void MontagemRelatorio::colocaBanda(const BandaRelatorio& b, const Contexto& c) {
    if (!b.existe) return;
    // Both break checks require body content on the page, so a band taller than a page is placed
    // on a fresh page instead of breaking again and again.
    if ((quebraPendente_ || b.novaPaginaAntes) && temCorpo_) {
        fechaPagina();
        abrePagina(false);
    }
    quebraPendente_ = false;
    const double h = altura(b, c);
    // Half a twip of tolerance keeps rounding from pushing a band that fits onto the next page.
    if (y_ + h > base_ + 0.5 && temCorpo_) {
        fechaPagina();
        abrePagina(false);
    }
    desenhaBanda(b, c, esquerda_, y_, doc_->paginas.last().operacoes);
    y_ += h;
    temCorpo_ = true;
    if (b.novaPaginaDepois) quebraPendente_ = true;
}

QStringList MontagemRelatorio::referenciasPrincipais() {
    QStringList refs;
    // Group fields are added first, so monta finds each one's alias by its position in this list.
    for (const GrupoRelatorio& g : d_.grupos) {
        if (!refs.contains(g.campo, Qt::CaseInsensitive)) refs << g.campo;
        coletaReferencias(g.cabecalho, refs);
        coletaReferencias(g.rodape, refs);
    }
    for (const BandaRelatorio* b : {&d_.cabecalhoRelatorio, &d_.cabecalhoPagina, &d_.detalhe, &d_.rodapePagina,
                                    &d_.rodapeRelatorio})
        coletaReferencias(*b, refs);
    return refs;
}

void MontagemRelatorio::confereBandas(const QVector<const BandaRelatorio*>& bandas, const DadosRelatorio& dados,
                                      QStringList refs) {
    QVariantList v;
    for (const QString& r : refs) expressao(r, dados, v);
    comFormulas(dados.de, v);
    comFormulas(dados.onde, v);
    comFormulas(dados.ordem, v);
    TraduzFormulaSelecao(dados.selecao, rel_.nomeArquivo());
    for (const BandaRelatorio* b : bandas)
        for (const ElementoRelatorio& e : b->elementos) {
            if (e.tipo == ElementoRelatorio::Imagem && !e.sql.isEmpty()) comFormulas(e.sql, v);
            if (e.tipo != ElementoRelatorio::Sub) continue;
            const SubRelatorio& s = *e.sub;
            QStringList sub;
            for (const BandaRelatorio* x : {&s.cabecalho, &s.detalhe, &s.rodape}) coletaReferencias(*x, sub);
            for (const LigacaoRelatorio& l : s.dados.ligacoes)
                if (!sub.contains(l.campo, Qt::CaseInsensitive)) sub << l.campo;
            confereBandas({&s.cabecalho, &s.detalhe, &s.rodape}, s.dados, sub);
        }
}

void MontagemRelatorio::confere() {
    // Group headers and footers are checked along with the fixed bands.
    QVector<const BandaRelatorio*> bandas{&d_.cabecalhoRelatorio, &d_.cabecalhoPagina, &d_.detalhe, &d_.rodapePagina,
                                          &d_.rodapeRelatorio};
    for (const GrupoRelatorio& g : d_.grupos) bandas << &g.cabecalho << &g.rodape;
    confereBandas(bandas, d_.dados, referenciasPrincipais());
}

std::unique_ptr<DocumentoRelatorio> MontagemRelatorio::monta() {
    // The document owns the pages; doc_ is moved out at the end.
    doc_ = std::make_unique<DocumentoRelatorio>();
    doc_->titulo = d_.titulo.isEmpty() ? rel_.nomeArquivo() : d_.titulo;
    doc_->tamanho = d_.pagina;
    doc_->orientacao = d_.orientacao;
    const QSizeF pagina = d_.tamanhoPaginaMm();
    esquerda_ = tw(d_.margens.left());
    topo_ = tw(d_.margens.top());
    // Body bands stop above the page footer: a 297 mm page with a 10 mm bottom margin and a 15 mm
    // footer band gives a limit of 272 mm.
    base_ = tw(pagina.height() - d_.margens.bottom() - d_.rodapePagina.altura);

    // The data: every reference the bands use, grouped and ordered.
    const QStringList refs = referenciasPrincipais();
    QStringList ordem;
    for (const GrupoRelatorio& g : d_.grupos) {
        QVariantList nada;
        const QString ex = expressao(g.campo, d_.dados, nada);
        // Calculated columns sort by their alias, so that their formula values
        // are bound only once.
        ordem << (g.campo.contains('.') ? ex : QStringLiteral("c") + QString::number(refs.indexOf(g.campo))) +
                     (g.decrescente ? QStringLiteral(" DESC") : QString());
    }
    const CondicaoSql selecao = TraduzFormulaSelecao(rel_.selecao(), rel_.nomeArquivo());
    dados_ = consulta(d_.dados, refs, ordem, selecao, {});

    const int n = dados_.linhas.size();
    const int ng = d_.grupos.size();
    // Rows a and b share a group at level nivel when the fields of levels 0 to nivel all match.
    auto mesmoGrupo = [&](int nivel, int a, int b) {
        for (int k = 0; k <= nivel; ++k)
            if (dados_.valor(a, d_.grupos[k].campo) != dados_.valor(b, d_.grupos[k].campo)) return false;
        return true;
    };
    proximaLinha_ = 0;
    abrePagina(true);
    QVector<int> inicio(ng, 0);
    // Footers close innermost first, from the last level down to ate, each totalling from its
    // group's first row to ultima.
    auto fechaGrupos = [&](int ate, int ultima) {
        for (int k = ng - 1; k >= ate; --k) colocaBanda(d_.grupos[k].rodape, Contexto(&dados_, ultima, inicio[k], ultima));
    };
    // For each row the first level whose field changed from the previous row is found; that level
    // and all inner ones close and reopen. With groups city then street, a row that changes only
    // the street closes and reopens the street group alone.
    for (int i = 0; i < n; ++i) {
        int nivel = 0;
        if (i > 0) {
            nivel = ng;
            for (int k = 0; k < ng; ++k)
                if (!mesmoGrupo(k, i, i - 1)) { nivel = k; break; }
            fechaGrupos(nivel, i - 1);
        }
        proximaLinha_ = i;
        for (int k = nivel; k < ng; ++k) {
            inicio[k] = i;
            int fim = i;
            while (fim + 1 < n && mesmoGrupo(k, fim + 1, i)) ++fim;
            // A group that starts a new page does so before its header, except for the first row.
            if (d_.grupos[k].novaPagina && i > 0) quebraPendente_ = true;
            colocaBanda(d_.grupos[k].cabecalho, Contexto(&dados_, i, i, fim));
        }
        // The detail range runs from row 0 to the current row, so its totals are running totals.
        colocaBanda(d_.detalhe, Contexto(&dados_, i, 0, i));
        linhasPagina_ << i;
        proximaLinha_ = i + 1;
    }
    if (n > 0) fechaGrupos(0, n - 1);
    quebraPendente_ = false;  // a page break after the last row leaves no empty page
    // The report footer sees the last row and totals all rows.
    colocaBanda(d_.rodapeRelatorio, Contexto(&dados_, n - 1, 0, n - 1));
    fechaPagina();
    return std::move(doc_);
}

const DocumentoRelatorio& Relatorio::documento() {
    // Pending errors come first; the document then stays cached until a setter drops it.
    lancaErroPendente();
    if (!documento_) documento_ = MontagemRelatorio(*this).monta();
    return *documento_;
}

Relatorio::Relatorio(DefinicaoRelatorio definicao, const QString& caminho)
    : definicao_(std::move(definicao)), caminho_(caminho) {
    // Each formula starts from its stored default; one that is neither quoted text nor a number
    // makes the file invalid.
    valores_.resize(definicao_.formulas.size());
    for (int i = 0; i < definicao_.formulas.size(); ++i) {
        const auto v = leLiteral(definicao_.formulas[i].padrao);
        if (!v)
            throw ErroExecucao(ErroArquivoRelatorio,
                               QStringLiteral("O arquivo de relatório \"%1\" está inválido: o valor guardado na fórmula %2 "
                                              "não é um texto entre aspas nem um número.")
                                   .arg(nomeArquivo())
                                   .arg(i + 1));
        valores_[i] = *v;
    }
    // Checking the references costs nothing and finds a misspelt report when
    // it is opened, not when a clerk wonders why a field is empty.
    MontagemRelatorio(*this).confere();
}

