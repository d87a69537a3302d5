/*
 * Converts typed dates and amounts into SQL literals and report-formula text, and escapes text for
 * SQL literals. Typed dates go through normalizaData and interpreta to a QDate, which AnexaDataSql
 * writes as yyyy-MM-dd. Amounts go through Decimal and are checked against
 * MaiorValorColunaCentavos before they are written. EscapaTextoSql, AnexaAspas and Aspas all
 * escape through anexaEscapado. The Anexa functions append to the caller's statement, and the
 * Formata ones wrap them in a new string; a text that is neither a date nor a number throws
 * ErroExecucao.
 */
#include "FormatoSql.h"

#include "Erros.h"

namespace {

// Every unreadable date or number throws this same error, so callers catch one code.
ErroExecucao erroTipos() {
    return ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
}

// ddMMyyyy without separators becomes dd/MM/yyyy; other texts stay.
QString normalizaData(const QString& texto) {
    const QString t = texto.trimmed();
    // A third character other than '/' means the text is taken as ddMMyyyy: "05032024" gives
    // "05/03/2024", and dois pads each part to two characters.
    if (t.size() >= 3 && t[2] != '/') {
        auto dois = [](const QString& s) { return QString(QStringLiteral("00") + s).right(2); };
        return dois(t.mid(0, 2)) + '/' + dois(t.mid(2, 2)) + '/' + t.mid(4, 4);
    }
    return t;
}

std::optional<QDate> interpreta(const QString& texto) {
    const QString t = normalizaData(texto);
    const QStringList partes = t.split('/');
    if (partes.size() != 3) return std::nullopt;
    bool okD, okM, okA;
    const int d = partes[0].trimmed().toInt(&okD);
    const int m = partes[1].trimmed().toInt(&okM);
    const QString ano = partes[2].trimmed();
    const int a = ano.toInt(&okA);
    // The year must have exactly four characters, so "05/03/24" gives nothing.
    if (!okD || !okM || !okA || ano.size() != 4) return std::nullopt;
    // Impossible days such as 31/02 make an invalid QDate and are refused as well.
    const QDate data(a, m, d);
    if (!data.isValid()) return std::nullopt;
    return data;
}

bool especialSql(char16_t c) { return c == u'\\' || c == u'\'' || c == 0; }

// The escaped characters of valor appended to r.
void anexaEscapado(QString& r, const QString& valor) {
    // Each run of ordinary characters between special ones is copied in a single append: "O'Brien"
    // gives "O''Brien", a backslash is doubled and a NUL becomes \0.
    const char16_t* c = reinterpret_cast<const char16_t*>(valor.constData());
    const qsizetype n = valor.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!especialSql(c[i])) continue;
        r.append(valor.constData() + inicio, i - inicio);
        if (c[i] == u'\\') r += QLatin1String("\\\\");
        else if (c[i] == u'\'') r += QLatin1String("''");
        else r += QLatin1String("\\0");
        inicio = i + 1;
    }
    r.append(valor.constData() + inicio, n - inicio);
}

}  // namespace

QString EscapaTextoSql(const QString& valor) {
    const char16_t* c = reinterpret_cast<const char16_t*>(valor.constData());
    qsizetype i = 0;
    while (i < valor.size() && !especialSql(c[i])) ++i;
    // Most texts hold nothing to escape: they go as they are.
    if (i == valor.size()) return valor;
    QString r;
    // The eight extra characters leave room for a few escapes without reallocating.
    r.reserve(valor.size() + 8);
    anexaEscapado(r, valor);
    return r;
}

void AnexaAspas(QString& destino, const QString& valor) {
    destino += QLatin1Char('\'');
    anexaEscapado(destino, valor);
    destino += QLatin1Char('\'');
}

QString Aspas(const QString& valor) {
    QString r;
    r.reserve(valor.size() + 2);
    AnexaAspas(r, valor);
    return r;
}

bool DataVazia(const QString& texto) {
    // These are the placeholders an empty masked date box or an empty time leaves behind.
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QStringLiteral("/  /") || t.startsWith('_') || t == QStringLiteral("00:00:00") ||
           t == QStringLiteral("/ /") || t == QStringLiteral("//");
}

std::optional<QDate> LeData(const QString& texto) {
    if (DataVazia(texto)) return std::nullopt;
    return interpreta(texto);
}

QString FormataDataSql(const QString& data) {
    if (DataVazia(data)) return QStringLiteral("null");
    const auto d = interpreta(data);
    if (!d) throw erroTipos();
    return FormataDataSql(*d);
}

void AnexaDataSql(QString& destino, const QDate& data) {
    if (!data.isValid()) {
        destino += QLatin1String("null");
        return;
    }
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    // Years outside 1000–9999 are written by QString::number without padding; other years are
    // written as four digits directly, and month and day always as two, so 5 March 2024 gives
    // "2024-03-05".
    if (ano < 1000 || ano > 9999) {
        destino += QString::number(ano);
    } else {
        const char16_t a[4] = {char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                               char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
        destino.append(reinterpret_cast<const QChar*>(a), 4);
    }
    const char16_t resto[6] = {u'-', char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10),
                               u'-', char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10)};
    destino.append(reinterpret_cast<const QChar*>(resto), 6);
}

QString FormataDataSql(const QDate& data) {
    QString r;
    r.reserve(10);
    AnexaDataSql(r, data);
    return r;
}

QString FormataDataSql(const QVariant& data) {
    // A QDateTime gives its date part; any other type is read as typed text through the string
    // overload.
    if (data.isNull() || !data.isValid()) return QStringLiteral("null");
    if (data.typeId() == QMetaType::QDate) return FormataDataSql(data.toDate());
    if (data.typeId() == QMetaType::QDateTime) return FormataDataSql(data.toDateTime().date());
    return FormataDataSql(data.toString());
}

QString FormataDataRelatorio(const QString& data) {
    const QString t = data.trimmed();
    if (t.isEmpty() || t == QStringLiteral("/  /") || t.startsWith('_')) return QString();
    const auto d = interpreta(data);
    if (!d) throw erroTipos();
    return FormataDataRelatorio(*d);
}

QString FormataDataRelatorio(const QDate& data) {
    if (!data.isValid()) return QString();
    return QString::number(data.year()).rightJustified(4, '0') + ',' +
           QString::number(data.month()).rightJustified(2, '0') + ',' +
           QString::number(data.day()).rightJustified(2, '0');
}

QString FormataValorSql(const QString& valor) {
    QString t = valor.trimmed();
    // A blank box or a mask prompt counts as zero.
    if (t.isEmpty() || t.startsWith('_')) t = QStringLiteral("0,00");
    // The grouping points are removed, then the decimal comma becomes a point: "1.234,56" gives
    // "1234.56".
    t.remove('.');
    t.replace(',', '.');
    const std::optional<Decimal> d = Decimal::leSql(t);
    if (!d) throw erroTipos();
    const int ponto = t.indexOf('.');
    // The places come from what was typed, capped at Decimal::Casas: "10,5" keeps one place.
    const int casas = ponto < 0 ? 0 : int(t.size()) - ponto - 1;
    return FormataValorSql(*d, qMin(casas, int(Decimal::Casas)));
}

void AnexaValorSql(QString& destino, const Decimal& valor, int casas) {
    const int64_t centavos = valor.centavos();
    // The check runs on cents before anything is formatted, so no statement receives an amount the
    // column cannot hold.
    if (centavos > MaiorValorColunaCentavos || centavos < -MaiorValorColunaCentavos)
        throw ErroExecucao(ErroEstouro, QStringLiteral("O valor %1 excede o maior valor que o banco de dados guarda "
                                                       "(9.999.999.999,99).")
                                            .arg(valor.toBr(2)));
    valor.anexaSql(destino, casas);
}

QString FormataValorSql(const Decimal& valor, int casas) {
    QString r;
    r.reserve(16);
    AnexaValorSql(r, valor, casas);
    return r;
}

QString FormataData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormataValor(const Decimal& valor, int casas) { return valor.toBr(casas); }

QString ValorBrSql(const QString& expressao) {
    // The server's de_DE locale groups thousands with points and writes a
    // decimal comma, as this program shows amounts.
    return QStringLiteral("format(") + expressao + QStringLiteral(", 2, 'de_DE')");
}

QString SoDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

QString ComZeros(const QString& texto, int largura) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // A blank text, a non-number or a negative number comes back untrimmed; otherwise leading
    // zeros and blanks are rewritten, so " 07" with width 3 gives "007".
    if (!ok || t.isEmpty() || n < 0) return texto;
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}
