/*
 * Builds the location texts and inscriptions of property units and lots by querying the district,
 * neighbourhood, street, lot, inner-block and unit tables with implicit joins. The two address
 * builders share the select list ColunasLote and the join conditions JuncaoLote. They read only
 * the first row through v and choose among three layouts by the global ModeloEndereco: "1", "2",
 * and any other value as the third. The name lookups run one query per code, and
 * BuscaNomesLocalizacao delegates the street to NomeLogradouroDoSetor.
 */
#include "Localizacao.h"

#include "Conexao.h"
#include "Erros.h"
#include "FormatoSql.h"
#include "Globals.h"

namespace {

// The joins every location needs: district, neighbourhood, street, lot and
// the lot's block within its neighbourhood.
const char* const JuncaoLote =
    " TbBairro.Distrito = TbDistrito.Distrito"
    " and TbLogradouro.Distrito = TbBairro.Distrito and TbLogradouro.CodBairro = TbBairro.CodBairro"
    " and TbQuadraInterna.QuadraInterna = TbLote.QuadraInterna and TbQuadraInterna.Setor = TbLote.CodBairro"
    " and TbLote.CodLogradouro = TbLogradouro.CodLogradouro and TbLote.CodBairro = TbLogradouro.CodBairro"
    " and TbLote.Distrito = TbLogradouro.Distrito";

// The select list shared by both address builders. Its aliases are the names v reads back, and the
// unit query appends its own unit columns after it.
const char* const ColunasLote =
    "select TbDistrito.Descricao as Distrito, TbBairro.NomeOficial as Bairro, TbLogradouro.Descricao as Logradouro,"
    " TbLote.Numero as Numero, TbLote.NumeroLoteAlameda as NumLote, TbQuadraInterna.Descricao as Qi";

// Reads row 0 only and trims it. When several rows join, the first one decides, and surrounding
// blanks never reach the text.
QString v(const Recordset& rs, const char* coluna) { return rs.texto(0, QString::fromLatin1(coluna)).trimmed(); }

}  // namespace

// A fixed value, not read from the parameters; it closes every address text built here.
QString SiglaUfMunicipio() { return QStringLiteral("PA"); }

QString MontaEnderecoImovel(const QString& cci) {
    const QString codigo = cci.trimmed();
    if (codigo.isEmpty()) return QString();
    const Recordset rs = LeConsulta(
        QString::fromLatin1(ColunasLote) +
        QStringLiteral(", TbUndImobiliaria.Complemento as Complemento, TbUndImobiliaria.Bloco as Bloco,"
                       " TbUndImobiliaria.Apto as Apto"
                       " from TbDistrito, TbBairro, TbLogradouro, TbLote, TbQuadraInterna, TbUndImobiliaria where") +
        QString::fromLatin1(JuncaoLote) +
        QStringLiteral(" and TbUndImobiliaria.Lote = TbLote.Lote and TbUndImobiliaria.CodBairro = TbLote.CodBairro"
                       " and TbUndImobiliaria.CodLogradouro = TbLote.CodLogradouro"
                       " and TbUndImobiliaria.Distrito = TbLote.Distrito and TbUndImobiliaria.CCI = ") +
        Aspas(codigo));
    if (rs.vazio()) return QString();

    const QString logradouro = v(rs, "Logradouro"), numero = v(rs, "Numero"), complemento = v(rs, "Complemento"),
                  bairro = v(rs, "Bairro"), qi = v(rs, "Qi"), numLote = v(rs, "NumLote"),
                  distrito = v(rs, "Distrito"), bloco = v(rs, "Bloco"), apto = v(rs, "Apto");
    const QString modelo = ModeloEndereco;
    // Any model other than "1" or "2", an empty one included, takes the third layout. That layout
    // also puts commas before the flat and before the district.
    const bool terceiro = modelo != QLatin1String("1") && modelo != QLatin1String("2");
    QString t;
    if (modelo == QLatin1String("1")) {
        // An empty number or the literal "S/N" prints as ", S/N". Otherwise number 12 gives, for
        // example, "Rua A, Nº 12 ". A blank complement still leaves its separating spaces.
        if (numero.isEmpty() || numero == QLatin1String("S/N"))
            t = logradouro + QStringLiteral(", S/N ") + complemento + ' ' + bairro + ' ';
        else
            t = logradouro + QStringLiteral(", Nº ") + numero + ' ' + complemento + ' ' + bairro + ' ';
    } else if (modelo == QLatin1String("2")) {
        t = bairro + QStringLiteral(", ") + logradouro + QStringLiteral(" Nº ") + numero + ' ' + complemento + ' ';
    } else {
        t = bairro + QStringLiteral(", ") + qi + ' ' + logradouro + QStringLiteral(" Lt. ") + numLote + ' ' +
            complemento + ' ';
    }
    // The flat is appended only together with a block; a flat with no block is left out. Example:
    // block "B" and flat "101" add "Bloco B Apto 101 " under models 1 and 2, and "Bloco B, Apto
    // 101 " under the third.
    if (!bloco.isEmpty())
        t += QStringLiteral("Bloco ") + bloco + (terceiro ? QStringLiteral(", Apto ") : QStringLiteral(" Apto ")) +
             apto + ' ';
    // The third layout separates the district with ", ". The other layouts just follow the
    // trailing space, ending for example "... Sede/PA".
    t += (terceiro ? QStringLiteral(", ") : QString()) + distrito;
    return t + '/' + SiglaUfMunicipio();
}

QString MontaEnderecoLote(const QString& lote) {
    const QString codigo = lote.trimmed();
    if (codigo.isEmpty()) return QString();
    const Recordset rs = LeConsulta(QString::fromLatin1(ColunasLote) +
                                    QStringLiteral(" from TbDistrito, TbBairro, TbLogradouro, TbLote, TbQuadraInterna where") +
                                    QString::fromLatin1(JuncaoLote) + QStringLiteral(" and TbLote.Lote = ") + Aspas(codigo));
    if (rs.vazio()) return QString();
    const QString logradouro = v(rs, "Logradouro"), numero = v(rs, "Numero"), bairro = v(rs, "Bairro"),
                  qi = v(rs, "Qi"), numLote = v(rs, "NumLote"), distrito = v(rs, "Distrito");
    QString t;
    // Unlike the unit text, the number is printed as it is, with no S/N case. There is no
    // complement, and the state follows " - " rather than "/".
    if (ModeloEndereco == QLatin1String("1"))
        t = logradouro + QStringLiteral(", Nº ") + numero + ' ' + bairro + ' ' + distrito;
    else if (ModeloEndereco == QLatin1String("2"))
        t = bairro + QStringLiteral(", ") + logradouro + QStringLiteral(" Nº ") + numero + ' ' + distrito;
    else
        t = bairro + QStringLiteral(", ") + qi + ' ' + logradouro + QStringLiteral(" Lt. ") + numLote +
            QStringLiteral(", ") + distrito;
    return t + QStringLiteral(" - ") + SiglaUfMunicipio();
}

QString MontaInscricaoImobiliaria(const QString& cci) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select TbLote.Distrito, TbLote.CodBairro, TbLote.QuadraInterna, TbLote.NumeroLoteAlameda,"
                       " TbLote.Numero, TbLote.CodLogradouro, TbUndImobiliaria.Unidade from TbLote, TbUndImobiliaria"
                       " where (TbUndImobiliaria.Lote=TbLote.Lote) and TbUndImobiliaria.CCI = ") +
        Aspas(cci));
    // An unknown unit code and a unit whose lot row is missing both give this text, since the join
    // needs both rows.
    if (rs.vazio()) return QStringLiteral("NÃO CADASTRADO");
    QStringList partes;
    // Six parts in this fixed order, joined with dots. For example, parts 1, 02, 3, 4, 5 and 6
    // give "1.02.3.4.5.6".
    for (const char* c : {"Distrito", "CodBairro", "QuadraInterna", "NumeroLoteAlameda", "CodLogradouro", "Unidade"})
        partes << rs.texto(0, QString::fromLatin1(c));  // a null part stays empty
    return partes.join('.');
}

NomesLocalizacao BuscaNomesLocalizacao(const QString& distrito, const QString& setor, const QString& quadra,
                                       const QString& logradouro) {
    NomesLocalizacao n;
    // A name missing or null reads as "".
    const Recordset d = LeConsulta(QStringLiteral("select Descricao from TbDistrito where Distrito =") + Aspas(distrito));
    // District and neighbourhood stay "" when their row is missing. The block and the street stay
    // empty optionals instead, so a caller can tell "not found" from a blank name.
    if (!d.vazio()) n.distrito = d.texto(0, QStringLiteral("Descricao")).trimmed();
    const Recordset b = LeConsulta(QStringLiteral("select NomeOficial from TbBairro where CodBairro =") + Aspas(setor));
    if (!b.vazio()) n.setor = b.texto(0, QStringLiteral("NomeOficial")).trimmed();
    // The inner block is looked up within the sector, so the same block code in another sector
    // does not match.
    const Recordset q = LeConsulta(QStringLiteral("select Descricao from TbQuadraInterna where QuadraInterna = ") +
                                   Aspas(quadra) + QStringLiteral(" and Setor = ") + Aspas(setor));
    if (!q.vazio()) n.quadra = q.texto(QStringLiteral("Descricao")).trimmed();
    n.logradouro = NomeLogradouroDoSetor(logradouro, setor);
    return n;
}

std::optional<QString> NomeLogradouroDoSetor(const QString& logradouro, const QString& setor) {
    const Recordset l = LeConsulta(QStringLiteral("select Descricao from TbLogradouro where CodLogradouro = ") +
                                   Aspas(logradouro) + QStringLiteral(" and CodBairro = ") + Aspas(setor));
    // No row gives nullopt. A row with a blank name gives an empty string, which still counts as a
    // found street.
    if (l.vazio()) return std::nullopt;
    return l.texto(QStringLiteral("Descricao")).trimmed();
}
