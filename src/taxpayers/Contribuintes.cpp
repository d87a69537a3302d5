/*
 * Reads, by key, what the person registers need beyond their TbPessoas row: the legal-nature
 * statements and expansions, a property unit's address, the configured municipality, and a
 * taxpayer's name or kind. It also holds the coded lists and the lookup of their items. The coded
 * lists are function-local statics, built once and returned by reference. The optional lookups
 * return nothing when their query finds no row.
 */
#include "Contribuintes.h"

#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/FormatoSql.h"

namespace {

QString sqlNaturezas(const QString& condicao) {
    // Code and description are trimmed and joined by a hyphen into the single column Item, which
    // ColunaItemNatureza names; the condition is pasted in as SQL text.
    return QStringLiteral("select CONCAT(TRIM(Codigo), '-', TRIM(Descricao)) AS Item from TbNaturezaJ where ") +
           condicao + QStringLiteral(" order by Descricao");
}

// The unit code as stored (six digits), or "" when the text is no code.
QString codigoUnidade(const QString& texto) {
    const QString t = texto.trimmed();
    // A text that SoDigitos would change is not taken as a code.
    if (t.isEmpty() || SoDigitos(t) != t) return QString();
    QString semZeros = t;
    while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0'))) semZeros.remove(0, 1);
    return semZeros.rightJustified(6, QLatin1Char('0'));
}

}  // namespace

QString SqlNaturezasPessoaFisica() {
    return sqlNaturezas(QStringLiteral("grupo = '4' and Descricao <> 'Autônomo'"));
}

QString SqlNaturezasPessoaJuridica() { return sqlNaturezas(QStringLiteral("grupo <> '4'")); }

QString ColunaItemNatureza() { return QStringLiteral("Item"); }

QString ExpandeNatureza(const QString& texto) {
    const QString t = texto.trimmed();
    // Only the first four characters of the trimmed text serve as the code, so "4081-ANY TEXT" is
    // looked up as 4081.
    if (t.size() < 4) return texto;
    return BuscaDescricao(QStringLiteral("TbNaturezaJ"), QStringLiteral("Codigo"), t.left(4),
                          QStringLiteral("Descricao"), true)
        .toUpper();
}

// Eight characters from index 5 are compared exactly, so the text must be in capitals with the
// accent, as ExpandeNatureza returns it.
bool NaturezaDeAutonomo(const QString& texto) { return texto.mid(5, 8) == QStringLiteral("AUTÔNOMO"); }

const QStringList& ItensEstadoCivil() {
    static const QStringList i{QStringLiteral("1-Solteiro(a)"), QStringLiteral("2-Casado(a)"),
                               QStringLiteral("3-Divorciado(a)"), QStringLiteral("4-Separado(a)"),
                               QStringLiteral("5-Outros")};
    return i;
}

const QStringList& ItensSexo() {
    static const QStringList i{QStringLiteral("1 - Masculino"), QStringLiteral("2 - Feminino")};
    return i;
}

const QStringList& ItensGrauInstrucao() {
    static const QStringList i{QStringLiteral("A) Analfabeto"),
                               QStringLiteral("B) Até 4ª série incompleta"),
                               QStringLiteral("C) Com 4ª série completa"),
                               QStringLiteral("D) De 5ª a 8ª série incompleta"),
                               QStringLiteral("E) De 5ª a 8ª série completa"),
                               QStringLiteral("F) Ensino médio incompleto"),
                               QStringLiteral("G) Ensino médio completo"),
                               QStringLiteral("H) Superior incompleto"),
                               QStringLiteral("I) Superior completo"),
                               QStringLiteral("J) Especialização"),
                               QStringLiteral("K) Mestrado"),
                               QStringLiteral("L) Doutorado")};
    return i;
}

const QStringList& ItensRegimeRecolhimento() {
    static const QStringList i{QStringLiteral("1 - Movimento Apurado"), QStringLiteral("2 - Valor Estimado"),
                               QStringLiteral("3 - Valor Fixo"), QStringLiteral("4 - ME - Micro Empresa"),
                               QStringLiteral("5 - EPP - Empresa de Pequeno Porte")};
    return i;
}

const QStringList& ItensMotivoBaixa() {
    static const QStringList i{QStringLiteral("1 - Paralização"), QStringLiteral("2 - Encerramento"),
                               QStringLiteral("3 - Embargo"), QStringLiteral("4 - Outro")};
    return i;
}

std::optional<QString> ItemDoCodigo(const QStringList& itens, const QString& texto) {
    if (texto.isEmpty()) return std::nullopt;
    // Only first characters are compared, so "2" and "2-anything" both give "2-Casado(a)".
    for (const QString& item : itens)
        if (item.at(0) == texto.at(0)) return item;
    return std::nullopt;
}

QString DescricaoDoCodigo(const QStringList& itens, const QString& texto) {
    const QString item = ItemDoCodigo(itens, texto).value_or(QString());
    int i = 1;
    while (i < item.size() && (item[i] == QLatin1Char(' ') || item[i] == QLatin1Char('-') || item[i] == QLatin1Char(')'))) ++i;
    return item.mid(i);
}

std::optional<EnderecoUnidade> EnderecoDaUnidade(const QString& cci) {
    const QString codigo = codigoUnidade(cci);
    // A text that is not a digit-only code is never queried.
    if (codigo.isEmpty()) return std::nullopt;
    // The unit by its key, and its lot, street, neighbourhood and district,
    // each of which must agree with the place the unit records.
    const Recordset rs = LeConsulta(
        QStringLiteral("SELECT TbBairro.NomeOficial AS DescBairro, TbLogradouro.Descricao, TbLote.QuadraInterna,"
                       " TbLote.Numero, TbUndImobiliaria.CCI, TbUndImobiliaria.Complemento"
                       " FROM TbUndImobiliaria"
                       " INNER JOIN TbLote ON TbLote.Lote = TbUndImobiliaria.Lote"
                       " AND TbLote.CodBairro = TbUndImobiliaria.CodBairro"
                       " AND TbLote.CodLogradouro = TbUndImobiliaria.CodLogradouro"
                       " AND TbLote.Distrito = TbUndImobiliaria.Distrito"
                       " INNER JOIN TbLogradouro ON TbLogradouro.CodLogradouro = TbLote.CodLogradouro"
                       " AND TbLogradouro.CodBairro = TbLote.CodBairro AND TbLogradouro.Distrito = TbLote.Distrito"
                       " INNER JOIN TbBairro ON TbBairro.Distrito = TbLogradouro.Distrito"
                       " AND TbBairro.CodBairro = TbLogradouro.CodBairro"
                       " INNER JOIN TbDistrito ON TbDistrito.Distrito = TbBairro.Distrito"
                       " WHERE TbUndImobiliaria.CCI = ") +
        Aspas(codigo) + QStringLiteral(" LIMIT 1"));
    // An empty result covers both an unknown unit and a missing joined row; LIMIT 1 keeps one row.
    if (rs.vazio()) return std::nullopt;
    EnderecoUnidade e;
    e.bairro = rs.texto(QStringLiteral("DescBairro"));
    e.logradouro = rs.texto(QStringLiteral("Descricao"));
    e.quadraInterna = rs.texto(QStringLiteral("QuadraInterna"));
    e.numero = rs.texto(QStringLiteral("Numero"));
    e.cci = rs.texto(QStringLiteral("CCI"));
    e.complemento = rs.texto(QStringLiteral("Complemento"));
    return e;
}

QString TextoEstabelecimento(const EnderecoUnidade& e) {
    // Only the neighbourhood is trimmed. The parts are joined by single spaces, so empty parts
    // leave runs of spaces.
    return e.bairro.trimmed() + QLatin1Char(' ') + e.logradouro + QLatin1Char(' ') + e.quadraInterna +
           QLatin1Char(' ') + e.numero + QLatin1Char(' ') + e.complemento;
}

QString LogradouroComQuadra(const EnderecoUnidade& e) { return e.logradouro + QLatin1Char(' ') + e.quadraInterna; }

MunicipioConfigurado LeMunicipioConfigurado() {
    // The parameter row is the TbEmpresa row with CodEmpresa 1; without it, every field is empty.
    const Recordset rs = LeConsulta(QStringLiteral("SELECT Cidade, Estado, CEP FROM TbEmpresa WHERE CodEmpresa = 1"));
    if (rs.vazio()) return {};
    return {rs.texto(QStringLiteral("Cidade")), rs.texto(QStringLiteral("Estado")), rs.texto(QStringLiteral("CEP"))};
}

std::optional<QString> NomeDoContribuinte(const QString& codigo) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Nome_Razao from TbPessoas where CodPessoa = ") + Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Nome_Razao")).trimmed();
}

std::optional<QString> TipoDoContribuinte(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select TipoPessoa from TbPessoas where CodPessoa = ") + Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("TipoPessoa")).trimmed();
}
