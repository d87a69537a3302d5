/*
 * Maps the typed occupation and situation digits onto fixed text tables, derives frontage rows and
 * the area from the measures, and checks coordinates. It also builds the queries behind the lot's
 * unit totals, unit grid and zone price. Each table keeps code 0 at index 0, so a digit indexes
 * its own text; the SQL helpers quote values with Aspas and read through LeConsulta.
 */
#include "Lotes.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"

namespace {

// Index equals code: entry 0 is the fallback text, entries 1 to 6 the valid occupations.
const char* const Ocupacoes[] = {"0 - não informado",          "1 - Vago (não construído)", "2 - Edificado (construído)",
                                 "3 - Ruínas",                 "4 - Construção paralisada", "5 - Construção em andamento",
                                 "6 - Edificação temporária"};
// Same layout for codes 0 to 9, so any digit from digito is a valid index.
const char* const Situacoes[] = {"0 - não informado",     "1 - Meio de Quadra",        "2 - Esquina 2 frentes",
                                 "3 - Esquina 3 frentes", "4 - Esquina 4 frentes",     "5 - Vila",
                                 "6 - Condomínio Horizontal", "7 - Encravado",         "8 - Gleba",
                                 "9 - Aglomerado Urbano"};

// Gives a leading digit's value, or -1 for empty text or any other first character: "2 -
// Edificado" yields 2, "x" yields -1.
int digito(const QString& texto) {
    if (texto.isEmpty()) return -1;
    const QChar c = texto.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.digitValue() : -1;
}

// Builds a case expression mapping '1', '2', ... to the words in order, else the other text;
// {"Casa","Apto"} gives case col when '1' then Casa when '2' then Apto else ... end, each word
// quoted with Aspas.
QString palavra(const QString& coluna, const QStringList& palavras, const QString& outra) {
    QString sql;
    for (int i = 0; i < palavras.size(); ++i)
        sql += QStringLiteral("when '%1' then %2 ").arg(i + 1).arg(Aspas(palavras.at(i)));
    return QStringLiteral("(case ") + coluna + QStringLiteral(" ") + sql + QStringLiteral("else ") + Aspas(outra) +
           QStringLiteral(" end)");
}

}  // namespace

QStringList TextosOcupacao() {
    QStringList r;
    for (int i = 1; i <= 6; ++i) r << QString::fromUtf8(Ocupacoes[i]);
    return r;
}

QStringList TextosSituacao() {
    QStringList r;
    for (int i = 1; i <= 9; ++i) r << QString::fromUtf8(Situacoes[i]);
    return r;
}

CodigoExpandido ExpandeOcupacao(const QString& texto) {
    const int d = digito(texto);
    // Digits 7 to 9 have no entry in Ocupacoes, so the typed text stays and the message lists
    // codes 1 to 6 separated by carriage returns.
    if (d >= 7) {
        return {texto, false,
                QStringLiteral("Tipo de Ocupação do Lote inválido: ") + QChar('\r') + TextosOcupacao().join(QChar('\r'))};
    }
    if (d >= 1) return {QString::fromUtf8(Ocupacoes[d]), true, {}};
    // Both 0 and -1 (no digit) land here: shown as entry 0 but invalid.
    return {QString::fromUtf8(Ocupacoes[0]), false, {}};
}

CodigoExpandido ExpandeSituacao(const QString& texto) {
    const int d = digito(texto);
    if (d >= 1) return {QString::fromUtf8(Situacoes[d]), true, {}};
    return {QString::fromUtf8(Situacoes[0]), false, {}};
}

int TestadasAbertas(const QString& situacao) {
    const int d = digito(situacao);
    // One row per frontage beyond the first: "3 - Esquina 3 frentes" gives 2; "1" or "5" give 0.
    return (d >= 2 && d <= 4) ? d - 1 : 0;
}

std::optional<QString> CalculaArea(const QString& testada, const QString& profundidade) {
    const auto t = Decimal::leDigitado(testada), p = Decimal::leDigitado(profundidade);
    if (!t || !p) return std::nullopt;
    // Zeros and a bare point are stripped only when the text has a point: "375.0000" becomes
    // "375", "202.0050" becomes "202,005", while "3750" keeps its zeros.
    QString s = (*t * *p).arredonda(4).toPlain();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

bool CoordenadaValida(const QString& texto, bool graus) {
    // The leading number: digits with an optional point and decimals.
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit()) ++i;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t.at(i).isDigit()) ++i;
    }
    const double v = t.left(i).toDouble();  // an angle, not an amount
    // Zero, no number, or text starting with a comma read as 0 and pass; "45,5" reads 45, and "61"
    // fails as minutes.
    if (!(v > 0)) return true;
    return graus ? v <= 360 : (v >= 1 && v <= 60);
}

TotaisLote TotaisDoLote(const QString& lote) {
    const Recordset rs = LeConsulta(QStringLiteral("select count(CCI) as n, sum(AreaEdificada) as area, "
                                                   "sum(Num_Pav_Unidade) as pav from TbUndImobiliaria where Lote = ") +
                                    Aspas(lote));
    TotaisLote t;
    t.unidades = int(rs.inteiro(QStringLiteral("n")));
    // The area sum is null when the lot has no units or every area is null, leaving areaEdificada
    // empty.
    if (!rs.nulo(QStringLiteral("area"))) t.areaEdificada = rs.decimal(QStringLiteral("area"));
    t.pavimentos = rs.inteiro(QStringLiteral("pav"));
    return t;
}

QString SqlUnidadesDoLote(const QString& lote) {
    static const QStringList tipos = {QStringLiteral("Casa"),        QStringLiteral("Apto"),
                                      QStringLiteral("Apto Fundos"), QStringLiteral("Kitinete"),
                                      QStringLiteral("Loja"),        QStringLiteral("Sala/Sobreloja"),
                                      QStringLiteral("Telheiro"),    QStringLiteral("Galpão"),
                                      QStringLiteral("Indústria"),   QStringLiteral("Quiosque"),
                                      QStringLiteral("Barraco"),     QStringLiteral("Especial")};
    static const QStringList usos = {
        QStringLiteral("Sem Uso"),  QStringLiteral("Residencial"),     QStringLiteral("Comercial"),
        QStringLiteral("Prestação de Serviços"), QStringLiteral("Serviço Público"), QStringLiteral("Associação"),
        QStringLiteral("Saúde"),    QStringLiteral("Lazer"),           QStringLiteral("Industrial"),
        QStringLiteral("Templo de qualquer culto"), QStringLiteral("Educação"), QStringLiteral("Outra")};
    // The inner join drops units with no matching TbPessoas row; trim lets codes stored with
    // spaces still match the case.
    return QStringLiteral("select A.CCI, A.Unidade, B.Nome_Razao as Proprietario, A.AreaEdificada, ") +
           palavra(QStringLiteral("trim(A.Tipo_Edificacao)"), tipos, QStringLiteral("Não especificado")) +
           QStringLiteral(" as Tipo_Edificacao, ") +
           palavra(QStringLiteral("trim(A.Utilizacao)"), usos, QStringLiteral("Não especificada")) +
           QStringLiteral(" as Utilizacao, A.Complemento, A.Inativo from TbUndImobiliaria as A join TbPessoas as B "
                          "on A.CodPessoa = B.CodPessoa where A.Lote = ") +
           Aspas(lote) + QStringLiteral(" order by A.CCI");
}

PrecoZona PrecoDaZonaDoLote(const QString& lote, const QString& exercicio) {
    PrecoZona p;
    // Sorting on the comparison puts the wanted exercise's row first, else the latest exercise;
    // limit 1 keeps one zone.
    const Recordset z = LeConsulta(QStringLiteral("select Zona, Exercicio from TbZoneamento where Lote = ") + Aspas(lote) +
                                   QStringLiteral(" order by Exercicio = ") + Aspas(exercicio) +
                                   QStringLiteral(" desc, Exercicio desc limit 1"));
    if (z.vazio()) return p;
    p.zoneado = true;
    const QString zona = z.texto(QStringLiteral("Zona"));
    p.zonaCadastrada = !LeConsulta(QStringLiteral("select Zona from TbZona where Zona = ") + Aspas(zona) +
                                   QStringLiteral(" limit 1"))
                            .vazio();
    // An unregistered zone leaves zoneado true but no price, so the flags separate missing zoning
    // from a missing zone.
    if (!p.zonaCadastrada) return p;
    const Recordset m = LeConsulta(QStringLiteral("select ValorM2Terreno from TbPlanta where Zona = ") + Aspas(zona) +
                                   QStringLiteral(" and Exercicio = ") + Aspas(exercicio));
    // A missing map row or a null price both leave valorM2Terreno empty.
    if (!m.vazio() && !m.nulo(QStringLiteral("ValorM2Terreno")))
        p.valorM2Terreno = m.decimal(QStringLiteral("ValorM2Terreno"));
    return p;
}
