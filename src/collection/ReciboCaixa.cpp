/*
 * Holds the plain logic of a desk receipt. It picks the bases a discount may be given on and works
 * out the discount under its ceiling. It also builds the lines of the authentication block, names
 * its file and writes the lines out. None of these functions touches the screen.
 */
#include "ReciboCaixa.h"

#include "core/FormatoSql.h"
#include "core/Senha.h"

#include <QFile>
#include <QSaveFile>

// The order is fixed, and a base that is zero or negative is left out. For example, fine 0,
// interest 1.50 and total 10 give Juros and Total.
QStringList LocaisDesconto(const ValoresRecibo& v) {
    QStringList r;
    if (v.multa > Decimal(0)) r << QStringLiteral("Multa");
    if (v.juros > Decimal(0)) r << QStringLiteral("Juros");
    if (v.total > Decimal(0)) r << QStringLiteral("Total");
    return r;
}

Decimal BaseDesconto(const ValoresRecibo& v, const QString& local) {
    // Upper-casing lets the names returned by LocaisDesconto ("Multa") match these tests.
    const QString l = local.toUpper();
    if (l == QLatin1String("MULTA")) return v.multa;
    if (l == QLatin1String("JUROS")) return v.juros;
    if (l == QLatin1String("TOTAL")) return v.total;
    return Decimal(0);
}

DescontoRecibo CalculaDescontoRecibo(const ValoresRecibo& v, const QString& local, bool emReais,
                                     const Decimal& figura) {
    const Decimal base = BaseDesconto(v, local);
    DescontoRecibo r;
    r.figura = figura;
    // A share is capped at the whole base, an amount at the base itself.
    const Decimal teto = emReais ? base : Decimal(100);
    if (r.figura > teto) {
        r.figura = teto;
        r.figuraMudou = true;
    }
    // As a percentage on a base of 80.00, a figure of 12.5 gives a discount of 10.00. A figure of
    // 150 is cut to 100, sets figuraMudou and discounts the whole base. In reais, 90 on that base
    // becomes 80.
    r.desconto = emReais ? r.figura : (base * r.figura / Decimal(100)).arredonda(2);
    return r;
}

QStringList LinhasAutenticacao(const QString& nomePrefeitura, const QString& dam, const QString& parcela,
                               const QDateTime& momento, const Decimal& valor, const QString& conta,
                               const QString& usuario) {
    const QString regua(40, QLatin1Char('='));
    const QString hora = momento.time().toString(QStringLiteral("HH:mm:ss"));
    QStringList l;
    // The block starts with nine lines: name, date and time, ruler, title, heading, DAM and
    // instalment, amount, ruler, then code with account and cashier.
    l << nomePrefeitura.trimmed();
    l << momento.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("     ") + hora;
    l << regua;
    l << QStringLiteral("D O C U M E N T O        R E C E B I D O");
    l << QStringLiteral("DAM    PARC   Tributo      VENCTO");
    l << dam + QStringLiteral("  ") + parcela;
    // The amount actually received for the document.
    l << momento.date().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("  ") + hora + QStringLiteral(" R$ ") +
             FormataValor(valor).rightJustified(9);
    l << regua;
    l << CodificaSenhaCaixa(dam) + QStringLiteral("  ") + conta + QLatin1Char(' ') + usuario;
    // Eight lines holding a single space follow, so the block always has 17 lines.
    for (int i = 10; i <= 17; ++i) l << QStringLiteral(" ");
    return l;
}

QString NomeArquivoAutenticacao(const QString& dam, const QString& parcela) {
    // An instalment of digits such as "03" is kept. An empty one, or one with a non-digit such as
    // "1A", becomes "0".
    bool numero = !parcela.isEmpty();
    for (const QChar c : parcela)
        if (!c.isDigit()) numero = false;
    return QStringLiteral("a") + dam + (numero ? parcela : QStringLiteral("0")) + QStringLiteral(".txt");
}

bool GravaAutenticacao(const QString& arquivo, const QStringList& linhas, QString* erro) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = f.errorString();
        return false;
    }
    QByteArray dados;
    // toLatin1 turns characters outside Latin-1 into '?'.
    for (const QString& l : linhas) dados += l.toLatin1() + "\r\n";
    if (f.write(dados) != dados.size() || !f.commit()) {
        if (erro) *erro = f.errorString();
        return false;
    }
    return true;
}
