#include "VersaoBanco.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"

#include <utility>

namespace {

// The states as the national list of municipalities names them.
const std::pair<const char*, const char*> Estados[] = {
    {"Amazonas", "AM"},          {"Alagoas", "AL"},
    {"Distrito Federal", "DF"},  {"Goiás", "GO"},
    {"Maranhão", "MA"},          {"Pará", "PA"},
    {"Bahia", "BA"},             {"Santa Catarina", "SC"},
    {"Espírito Santo", "ES"},    {"Minas Gerais", "MG"},
    {"São Paulo", "SP"},         {"Rio de Janeiro", "RJ"},
    {"Roraima", "RR"},           {"Rondônia", "RO"},
    {"Tocantins", "TO"},         {"Pernambuco", "PE"},
    {"Paraíba", "PB"},           {"Sergipe", "SE"},
    {"Ceará", "CE"},             {"Rio Grande do Norte", "RN"},
    {"Rio Grande do Sul", "RS"}, {"Paraná", "PR"},
    {"Piauí", "PI"},             {"Amapá", "AP"},
    {"Acre", "AC"},              {"Mato Grosso", "MT"},
    {"Mato Grosso do Sul", "MS"},
};

}  // namespace

QString SiglaDoEstado(const QString& nomeEstado) {
    for (const auto& [nome, sigla] : Estados)
        if (nomeEstado == QString::fromUtf8(nome)) return QString::fromLatin1(sigla);
    return QString();
}

void AtualizaSiglasUF() {
    // The names are told apart exactly, case and accents included, so both the
    // reading and the update compare bytes rather than the table's
    // case-insensitive collation.
    Recordset rs = LeConsulta(QStringLiteral("select distinct BINARY NomeUF as NomeUF from TbMunicipios"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.nulo(QStringLiteral("NomeUF"))) continue;
        const QString nome = QString::fromUtf8(rs.bytes(QStringLiteral("NomeUF")));
        ExecutaOuFalha(QStringLiteral("UPDATE TbMunicipios set SiglaUF = ") + Aspas(SiglaDoEstado(nome)) +
                       QStringLiteral(" where BINARY NomeUF = BINARY ") + Aspas(nome));
    }
}
