#include "FormatoSql.h"

#include "Erros.h"

namespace {

ErroExecucao erroTipos() {
    return ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
}

// ddMMyyyy without separators becomes dd/MM/yyyy; other texts stay.
QString normalizaData(const QString& texto) {
    const QString t = texto.trimmed();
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
    if (!okD || !okM || !okA || ano.size() != 4) return std::nullopt;
    const QDate data(a, m, d);
    if (!data.isValid()) return std::nullopt;
    return data;
}

}  // namespace

QString EscapaTextoSql(const QString& valor) {
    QString r;
    r.reserve(valor.size() + 4);
    for (QChar c : valor) {
        if (c == '\\') r += QStringLiteral("\\\\");
        else if (c == '\'') r += QStringLiteral("''");
        else if (c == QChar(0)) r += QStringLiteral("\\0");
        else r += c;
    }
    return r;
}

QString Aspas(const QString& valor) { return '\'' + EscapaTextoSql(valor) + '\''; }

bool DataVazia(const QString& texto) {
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

QString FormataDataSql(const QDate& data) {
    if (!data.isValid()) return QStringLiteral("null");
    return QString::number(data.year()) + '-' + QString::number(data.month()).rightJustified(2, '0') + '-' +
           QString::number(data.day()).rightJustified(2, '0');
}

QString FormataDataSql(const QVariant& data) {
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
    if (t.isEmpty() || t.startsWith('_')) t = QStringLiteral("0,00");
    t.remove('.');
    t.replace(',', '.');
    const std::optional<Decimal> d = Decimal::leSql(t);
    if (!d) throw erroTipos();
    const int ponto = t.indexOf('.');
    const int casas = ponto < 0 ? 0 : int(t.size()) - ponto - 1;
    return FormataValorSql(*d, qMin(casas, int(Decimal::Casas)));
}

QString FormataValorSql(const Decimal& valor, int casas) {
    const int64_t centavos = valor.centavos();
    if (centavos > MaiorValorColunaCentavos || centavos < -MaiorValorColunaCentavos)
        throw ErroExecucao(ErroEstouro, QStringLiteral("O valor %1 excede o maior valor que o banco de dados guarda "
                                                       "(9.999.999.999,99).")
                                            .arg(valor.toBr(2)));
    return valor.toSql(casas);
}

QString FormataData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormataValor(const Decimal& valor, int casas) { return valor.toBr(casas); }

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
    if (!ok || t.isEmpty() || n < 0) return texto;
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}
