/*
 * Holds the deletion rules and the dependants deleted with a parent as function-local statics
 * built on first use, and runs them. VerificaIntegridade finds the rule for a parent table, runs
 * one "select … limit 1" per probe against the record's key mapped into the child's columns, and
 * gathers the probes' lines into one refusal. ExcluiDependentes builds DELETE statements from the
 * same mapping. sonda, irma and regra only build table entries. Query errors are thrown as
 * ErroExecucao, except a missing table of the sibling system, which counts as no row.
 */
#include "Integridade.h"

#include "Conexao.h"
#include "Erros.h"
#include "Mensagens.h"

namespace {

// Compared with the native error of the Recordset, not with the program's own error numbers.
constexpr int ErroTabelaInexistente = 1146;

using Colunas = QVector<QPair<QString, QString>>;

// With the defaults, sonda(tabela) maps every key column under its own name and adds no line to
// the refusal.
SondaIntegridade sonda(const QString& filha, Colunas colunas = {}, const QString& linha = {},
                       const QString& mostrada = {}) {
    SondaIntegridade s;
    s.tabelaFilha = filha;
    s.colunas = std::move(colunas);
    s.linha = linha;
    s.colunaMostrada = mostrada;
    return s;
}

// A probe of the sibling system with no mapping, line or shown column; callers add a line where
// wanted.
SondaIntegridade irma(const QString& filha) {
    SondaIntegridade s = sonda(filha);
    s.sistemaIrmao = true;
    return s;
}

RegraIntegridade regra(const QString& tabela, QVector<SondaIntegridade> sondas) {
    RegraIntegridade r;
    r.tabela = tabela;
    r.sondas = std::move(sondas);
    return r;
}

// The argument is trimmed but the stored names are not, and case is ignored, so " tbpessoas "
// finds TbPessoas. The first match wins, so a later rule for the same table would never be used.
const RegraIntegridade* regraDe(const QString& tabela) {
    for (const RegraIntegridade& r : RegrasIntegridade())
        if (r.tabela.compare(tabela.trimmed(), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// The child's condition: each mapped key column's value under the child's
// column name.
CamposSql chaveNaFilha(const SondaIntegridade& s, const CamposSql& chave) {
    // An empty mapping passes the whole key unchanged, so the child must hold every key column
    // under the same name.
    if (s.colunas.isEmpty()) return chave;
    CamposSql r;
    for (const auto& par : s.colunas) {
        const ValorSql* v = ValorDaColuna(chave, par.first);
        // A mapped column missing from the key throws before any query, under ErroComandoBanco, so
        // MostraErroBanco shows it as a server message.
        if (!v)
            throw ErroExecucao(ErroComandoBanco, QStringLiteral("A chave do registro não tem a coluna \"%1\".")
                                                     .arg(par.first));
        // The child's column name replaces the parent's and the value is kept. For example, the
        // mapping CodPessoa→Contribuinte with the key CodPessoa=7 gives a condition on
        // Contribuinte with the value 7.
        r.push_back({par.second, *v});
    }
    return r;
}

// Runs one probe. False when nothing refers to the record; true with the
// first row found otherwise.
bool achou(const SondaIntegridade& s, const CamposSql& chave, Recordset& rs) {
    // Only the shown column is read when one is set, otherwise every column, since only the
    // existence of a row matters. The TbDistrito probe, for instance, selects CodBairro from
    // TbBairro.
    const QString colunas = s.colunaMostrada.isEmpty() ? QStringLiteral("*") : NomeSql(s.colunaMostrada);
    const QString sql = QStringLiteral("select ") + colunas + QStringLiteral(" from ") + NomeSql(s.tabelaFilha) +
                        QStringLiteral(" where ") + MontaCondicao(chaveNaFilha(s, chave)) +
                        QStringLiteral(" limit 1");
    if (!rs.abre(sql)) {
        // Only a missing table on a sibling-system probe is forgiven; any other error, or a
        // missing table on an ordinary probe, throws.
        if (s.sistemaIrmao && rs.erro().nativo == ErroTabelaInexistente) return false;
        throw ErroExecucao(rs.erro().numero, rs.erro().descricao);
    }
    return !rs.vazio();
}

}  // namespace

const QVector<RegraIntegridade>& RegrasIntegridade() {
    // Built once on the first call; the returned reference stays valid for the rest of the run.
    static const QVector<RegraIntegridade> regras = [] {
        const QString documento = QStringLiteral("Documento de Arrecadação");
        QVector<RegraIntegridade> r;
        // A block is one number within one neighbourhood of one district; a
        // lot is in it only when all three agree.
        r << regra(QStringLiteral("TbQuadraInterna"),
                   {sonda(QStringLiteral("TbLote"),
                          {{QStringLiteral("QuadraInterna"), QStringLiteral("QuadraInterna")},
                           {QStringLiteral("Setor"), QStringLiteral("CodBairro")},
                           {QStringLiteral("Distrito"), QStringLiteral("Distrito")}},
                          QStringLiteral("Tabela de Lotes Lt: "), QStringLiteral("Lote"))});
        // The key passes unchanged and no column is shown, so a find adds only the document label
        // to the refusal.
        r << regra(QStringLiteral("TbReceitas"), {sonda(QStringLiteral("TbDam"), {}, documento)});
        // A rule with no probes: regraDe finds it, but nothing can refuse, so TbContas is always
        // deletable.
        r << regra(QStringLiteral("TbContas"), {});
        // paraNoPrimeiro is false, so each of the four tables holding the person adds its own
        // line; the two sibling probes add a line without a shown value.
        r << regra(QStringLiteral("TbPessoas"),
                   {[] {
                        SondaIntegridade s = irma(QStringLiteral("TbPropriedadeR"));
                        s.linha = QStringLiteral("Propriedade Rural - Brenthalia");
                        return s;
                    }(),
                    [] {
                        SondaIntegridade s = irma(QStringLiteral("TbConcessao"));
                        s.linha = QStringLiteral("Concessões - Brenthalia");
                        return s;
                    }(),
                    sonda(QStringLiteral("TbUndImobiliaria"), {{QStringLiteral("CodPessoa"), QStringLiteral("CodPessoa")}},
                          QStringLiteral("Unidade Imobiliária: "), QStringLiteral("cci")),
                    sonda(QStringLiteral("TbDam"), {{QStringLiteral("CodPessoa"), QStringLiteral("Contribuinte")}},
                          documento + QStringLiteral(": "), QStringLiteral("dam"))});
        // The geography's refusals name the first row that still uses the record.
        const QString ruas = QStringLiteral("Tabela de Logradouros: ");
        r << regra(QStringLiteral("TbDistrito"),
                   {sonda(QStringLiteral("TbBairro"), {}, QStringLiteral("Tabela de Bairros: "), QStringLiteral("CodBairro"))});
        r << regra(QStringLiteral("TbBairro"), {sonda(QStringLiteral("TbLogradouro"), {}, ruas, QStringLiteral("CodLogradouro"))});
        r << regra(QStringLiteral("TbLogradouro"),
                   {sonda(QStringLiteral("TbLote"), {}, QStringLiteral("Tabela de Lotes Lt: "), QStringLiteral("Lote"))});
        // This probe has no line, so a find blocks the deletion while the general message gets no
        // detail line.
        r << regra(QStringLiteral("TbLote"), {sonda(QStringLiteral("TbUndImobiliaria"))});
        r << regra(QStringLiteral("TbTipoLogradouro"),
                   {sonda(QStringLiteral("TbLogradouro"), {}, ruas, QStringLiteral("CodLogradouro"))});
        // Key column CCI is looked for in the child column Imovel.
        r << regra(QStringLiteral("TbUndImobiliaria"),
                   {sonda(QStringLiteral("TbDam"), {{QStringLiteral("CCI"), QStringLiteral("Imovel")}}, documento)});
        {
            RegraIntegridade dam = regra(QStringLiteral("TbDam"), {sonda(QStringLiteral("TbItensLivroTombo"))});
            // On a find this text appears in its own box first, and the general refusal follows,
            // so the user sees two messages.
            dam.avisoPrevio = QStringLiteral("Este registro não pode ser excluído pois consta no LIVRO TOMBO da "
                                             "DÍVIDA ATIVA.\rExclusão não permitida");
            r << dam;
        }
        // Tables of the sibling system sharing the database.
        r << regra(QStringLiteral("TbInstituicaoPub"), {irma(QStringLiteral("TbVisitaTec"))});
        r << regra(QStringLiteral("TbInstituicaoFin"), {irma(QStringLiteral("TbVisitaTec"))});
        r << regra(QStringLiteral("TbRegiao"), {irma(QStringLiteral("TbPropriedadeR"))});
        {
            RegraIntegridade cultura =
                regra(QStringLiteral("TbCulturaProd"),
                      {irma(QStringLiteral("TbAtivEconCultura")), irma(QStringLiteral("TbAtivEconomiaProp")),
                       irma(QStringLiteral("TbComercializacao"))});
            // Once one of the three sibling tables has a row, the remaining ones are not queried.
            // These probes carry no lines, so only the number of queries changes.
            cultura.paraNoPrimeiro = true;
            r << cultura;
        }
        r << regra(QStringLiteral("TbTecnicos"), {irma(QStringLiteral("TbOrientacaoTecnica"))});
        r << regra(QStringLiteral("TbProgramas"), {irma(QStringLiteral("TbPropProgramas"))});
        r << regra(QStringLiteral("TbFeira"), {irma(QStringLiteral("TbBoxe")), irma(QStringLiteral("TbConcessao"))});
        r << regra(QStringLiteral("TbBoxe"), {irma(QStringLiteral("TbBoxAtiv")), irma(QStringLiteral("TbConcessao"))});
        // TbLotes is a different table from TbLote; its probe looks for the same key column names
        // in TbPessoas.
        r << regra(QStringLiteral("TbLotes"), {sonda(QStringLiteral("TbPessoas"))});
        return r;
    }();
    return regras;
}

// Both entries belong to TbPessoas; ExcluiDependentes runs every matching entry, in this order.
const QVector<DependenteExcluido>& DependentesExcluidos() {
    // A person's documents and certificates are not worth keeping without
    // the person; both tables name the person Contribuinte.
    static const QVector<DependenteExcluido> d{
        {QStringLiteral("TbPessoas"),
         sonda(QStringLiteral("TbDocsContribuinte"), {{QStringLiteral("CodPessoa"), QStringLiteral("Contribuinte")}})},
        {QStringLiteral("TbPessoas"),
         sonda(QStringLiteral("TbCertidao"), {{QStringLiteral("CodPessoa"), QStringLiteral("Contribuinte")}})},
    };
    return d;
}

bool VerificaIntegridade(const QString& tabela, const CamposSql& chave) {
    const RegraIntegridade* r = regraDe(tabela);
    if (!r) return true;
    bool permitido = true;
    QString linhas;
    for (const SondaIntegridade& s : r->sondas) {
        // Each probe opens its own Recordset, so the shown column comes from that probe's first
        // row.
        Recordset rs;
        if (!achou(s, chave, rs)) continue;
        permitido = false;
        // A find always blocks the deletion; only probes with a line add detail to the message.
        if (!s.linha.isEmpty()) {
            // For example, a TbPessoas record referenced in TbDam adds '\r' + "Documento de
            // Arrecadação: " followed by that row's dam value.
            linhas += '\r' + s.linha;
            if (!s.colunaMostrada.isEmpty()) linhas += rs.texto(0, s.colunaMostrada);
        }
        if (r->paraNoPrimeiro) break;
    }
    if (permitido) return true;
    const QString titulo = QStringLiteral("Exclusão de Registros");
    // Skipped when the rule has no previous warning; the general refusal below is always shown on
    // a find.
    if (!r->avisoPrevio.isEmpty()) Mensagem(r->avisoPrevio, vbInformation, titulo);
    Mensagem(QStringLiteral("Este registro está sendo utilizado por outra tabela.\rExclusão não permitida por "
                            "violar a integridade relacional dos dados!") +
                 linhas,
             vbInformation, titulo);
    return false;
}

// Matches the parent table as regraDe does, trimmed and ignoring case, but runs every matching
// entry rather than the first. A missing sibling table is not tolerated here. The DELETE has no
// limit, so every matching child row goes.
void ExcluiDependentes(const QString& tabela, const CamposSql& chave) {
    for (const DependenteExcluido& d : DependentesExcluidos()) {
        if (d.tabela.compare(tabela.trimmed(), Qt::CaseInsensitive) != 0) continue;
        ExecutaOuFalha(QStringLiteral("delete from ") + NomeSql(d.filha.tabelaFilha) + QStringLiteral(" where ") +
                       MontaCondicao(chaveNaFilha(d.filha, chave)));
    }
}
