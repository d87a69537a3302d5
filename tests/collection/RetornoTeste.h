#pragma once
// Bank return files written by the tests: records of 150 columns with their
// fields at the layout's positions, and the file's bytes with its line ends.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace RetornoTeste {

// A record of 150 columns with the given texts at the given positions (from 1).
inline QString registro(char tipo, std::initializer_list<std::pair<int, QString>> campos) {
    QString l(150, QLatin1Char(' '));
    l[0] = QLatin1Char(tipo);
    for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
    return l;
}

inline QString cabecalho(const char* convenio = "1234", const char* banco = "001", const char* data = "20260310") {
    return registro('A', {{5, QString::fromLatin1(convenio)},
                          {43, QString::fromLatin1(banco)},
                          {46, QStringLiteral("BANCO DO BRASIL")},
                          {66, QString::fromLatin1(data)}});
}

// A bar code with the DAM at its characters 34 to 41 and the instalment at 43-44.
inline QString codigoBarras(const char* dam, const char* parcela) {
    QString c(44, QLatin1Char('8'));
    c.replace(33, 8, QString::fromLatin1(dam));
    c.replace(42, 2, QString::fromLatin1(parcela));
    return c;
}

inline QString detalhe(const char* valor, const char* pagamento = "20260309", const char* dam = "00000012",
                const char* parcela = "01") {
    return registro('G', {{22, QString::fromLatin1(pagamento)},
                          {38, codigoBarras(dam, parcela)},
                          {82, QString::fromLatin1(valor)}});
}

inline QString rodape(const char* linhas, const char* total) {
    return registro('Z', {{2, QString::fromLatin1(linhas)}, {8, QStringLiteral("0000000")}, {15, QString::fromLatin1(total)}});
}

// The example file: two payments, 123,45 and 10,00, and a trailer that agrees.
inline QStringList exemplo() {
    return {cabecalho(), detalhe("000000012345"), detalhe("000000001000"), rodape("000004", "0000013345")};
}

inline QByteArray junta(const QStringList& linhas, const char* fim = "\r\n") {
    return linhas.join(QString::fromLatin1(fim)).toLatin1() + QByteArray(fim);
}

}  // namespace RetornoTeste
