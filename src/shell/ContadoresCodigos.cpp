/*
 * Repairs and saves the row of next codes kept in TbCodigos. RegistroDoContador ties each column
 * of that row to the table and key whose highest numeric code it should hold. AcertaContadores
 * reads the columns with desc and finds each highest code with MaiorCodigo. It then writes that
 * code back, zero-padded to the column's char width from LarguraContador. Failures are collected
 * as warnings instead of stopping the repair.
 */
#include "ContadoresCodigos.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/ValorSql.h"

#include <QHash>
#include <QRegularExpression>

// The order matters: GravaContadores pairs the i-th entry with the i-th value it receives.
const QVector<ContadorPagina>& ContadoresDaPagina() {
    static const QVector<ContadorPagina> c{
        {QStringLiteral("TxtDistrito"), QStringLiteral("TbDistrito"), 2},
        {QStringLiteral("TxtLogradouro"), QStringLiteral("TbLogradouro"), 4},
        {QStringLiteral("TxtQuadra"), QStringLiteral("TbQuadra"), 3},
        {QStringLiteral("TxtSetor"), QStringLiteral("TbSetor"), 3},
        {QStringLiteral("TxtContribuinte"), QStringLiteral("TbContribuintes"), 6},
        {QStringLiteral("TxtInscricaoMunicipal"), QStringLiteral("Inscricao_Municipal"), 11},
        {QStringLiteral("TxtReceita"), QStringLiteral("TbReceita"), 3},
        {QStringLiteral("TxtImovel"), QStringLiteral("TbImoveis"), 6},
        {QStringLiteral("TxtCertidao"), QStringLiteral("TbCertidao"), 7},
        {QStringLiteral("txtDam"), QStringLiteral("TbDAM"), 8},
        {QStringLiteral("TxtBairro"), QStringLiteral("TbBairro"), 3},
        {QStringLiteral("TxtAviso"), QStringLiteral("TbAvisoBaixa"), 10},
        {QStringLiteral("TxtAlvaraFunc"), QStringLiteral("TbAlvarasEAutorizacoes"), 0},
        {QStringLiteral("TxtNfAvulsa"), QStringLiteral("NFAvulsa"), 10},
        {QStringLiteral("txtAlvaraFuncionamento"), QStringLiteral("AlvaraFuncionamento"), 6},
    };
    return c;
}

std::optional<RegistroContador> RegistroDoContador(const QString& coluna) {
    struct Linha {
        const char* tabela;  // nullptr: the counter is left as it is
        const char* chave;
    };
    static const QHash<QString, Linha> mapa{
        {QStringLiteral("TBLOGRADOURO"), {"TbLogradouro", "CodLogradouro"}},
        {QStringLiteral("TBQUADRA"), {"TbQuadraInterna", "QuadraInterna"}},
        {QStringLiteral("TBSETOR"), {"TbBairro", "CodBairro"}},
        {QStringLiteral("TBGRUPOATOSACOES"), {"TbGrupoAtosAcoes", "Grupo"}},
        {QStringLiteral("TBATOSACOES"), {"TbAtosAcoes", "Codigo"}},
        {QStringLiteral("TBTIPOLOGRA"), {"TbTipoLogradouro", "TipoLogradouro"}},
        {QStringLiteral("TBCONTRIBUINTES"), {"TbPessoas", "CodPessoa"}},
        {QStringLiteral("TBFORMULA"), {"TbFormulas", "Formula"}},
        {QStringLiteral("TBRECEITA"), {"TbReceitas", "Receita"}},
        {QStringLiteral("TBPARAMETROBCI"), {"TbParametrosBci", "Parametro_BCI"}},
        {QStringLiteral("TBIMOVEIS"), {"TbUndImobiliaria", "CCI"}},
        {QStringLiteral("TBZONEAMENTO"), {"TbZoneamento", "Zona"}},
        {QStringLiteral("TBCONTAS"), {"TbContas", "Conta"}},
        {QStringLiteral("TBDOCUMENTOS"), {"TbDocumentos", "Documento"}},
        {QStringLiteral("TBALVARASEAUTORIZACOES"), {"TbAlvarasEAutorizacoes", "Codigo"}},
        {QStringLiteral("TBSOCIOS"), {"TbSocios", "CodSocio"}},
        {QStringLiteral("TBCALENDARIOF"), {"TbCalendarioF", "Grupo"}},
        {QStringLiteral("TBBAIRRO"), {"TbBairro", "CodBairro"}},
        {QStringLiteral("TBAVISOBAIXA"), {"TbAvisoBaixa", "Aviso"}},
        {QStringLiteral("ALVARACONSTRUCAO"), {nullptr, nullptr}},
        {QStringLiteral("ALVARAFUNCIONAMENTO"), {"TbAlvarasContrib", "NumeroDoc"}},
        {QStringLiteral("ALVARASANITARIO"), {nullptr, nullptr}},
        {QStringLiteral("JOBAVISO"), {"TbLogAviso", "JobAviso"}},
        {QStringLiteral("NFAVULSA"), {"TbNfAvulsa", "NumeroNF"}},
        {QStringLiteral("TOMADOR"), {"TbTomador", "Tomador"}},
        {QStringLiteral("NUMCONTROLEITBI"), {"TbItbi", "NumControle"}},
    };
    const QString nome = coluna.trimmed();
    // Trimmed and upper-cased for the lookup, so " tbBairro" finds TBBAIRRO; the trimmed name as
    // written is kept for the fallback below.
    const auto it = mapa.constFind(nome.toUpper());
    if (it != mapa.constEnd()) {
        if (!it->tabela) return std::nullopt;
        return RegistroContador{QString::fromLatin1(it->tabela), QString::fromLatin1(it->chave)};
    }
    // Any other name longer than two characters names its own table, and its key is the name minus
    // its first two characters. For example, "TbDistrito" gives table TbDistrito and key Distrito;
    // a name of two or fewer characters gives nothing.
    if (nome.size() <= 2) return std::nullopt;
    return RegistroContador{nome, nome.mid(2)};
}

int LarguraContador(const QString& tipo) {
    static const QRegularExpression texto(QStringLiteral("^\\s*(var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // "varchar(10)" and "CHAR( 6 )" give 10 and 6; a numeric type such as "int(11)", or one that
    // does not parse, gives 0, which leaves the code unpadded.
    const auto m = texto.match(tipo);
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}

long long MaiorCodigo(const QString& tabela, const QString& chave) {
    // Read as a number on the server: the highest in text order would put
    // "99" above "100" as soon as the codes outgrow their first width.
    const QString k = NomeSql(chave);
    // The key's leading digits, after any spaces, are cast to an unsigned number before MAX; a key
    // that does not begin with a digit yields NULL there, which MAX ignores.
    Recordset rs = LeConsulta(QStringLiteral("SELECT MAX(CAST(REGEXP_SUBSTR(") + k + QStringLiteral(", '^ *[0-9]+') AS UNSIGNED)) "
                                                                                               "AS Maior FROM ") +
                              NomeSql(tabela));
    // An empty table, or one with no numeric key, gives 0.
    if (rs.vazio() || rs.nulo(QStringLiteral("Maior"))) return 0;
    return rs.valor(QStringLiteral("Maior")).toLongLong();
}

namespace {

void anotaErro(Avisos& avisos, int numero, const QString& descricao) {
    avisos.adiciona(QStringLiteral("Erro na execução. Anote e repasse ao suporte:") + '\r' + QStringLiteral("Erro Número: ") +
                        QString::number(numero) + '\r' + QStringLiteral("DEscrição: ") + descricao,
                    vbOKOnly);
}

bool executa(Avisos& avisos, const QString& sql) {
    const ErroBanco e = Executa(sql);
    // An ErroBanco that tests true carries an error, which is noted as a warning; the return is
    // true on success.
    if (e) anotaErro(avisos, e.numero, e.descricao);
    return !e;
}

}  // namespace

ResultadoContadores AcertaContadores() {
    ResultadoContadores r;
    Recordset linha;
    // A failed read is only noted, and the repair goes on to the column list. An empty table first
    // gets one row, so the updates below have a row to write into.
    if (!linha.abre(QStringLiteral("select * from TbCodigos")))
        anotaErro(r.avisos, linha.erro().numero, linha.erro().descricao);
    else if (linha.vazio())
        executa(r.avisos, QStringLiteral("insert into TbCodigos (TbDistrito) values('00')"));

    Recordset colunas;
    // Without the column list nothing can be repaired, so this failure is both noted and returned
    // as the result's failure.
    if (!colunas.abre(QStringLiteral("desc TbCodigos"))) {
        anotaErro(r.avisos, colunas.erro().numero, colunas.erro().descricao);
        r.falha(colunas.erro());
        return r;
    }
    for (int i = 0; i < colunas.recordCount(); ++i) {
        const QString coluna = colunas.texto(i, QStringLiteral("Field")).trimmed();
        // These two are kept by hand only: the repair never rewrites them.
        if (coluna == QLatin1String("TbCertidao") || coluna == QLatin1String("Inscricao_Municipal")) continue;
        const auto registro = RegistroDoContador(coluna);
        if (!registro) continue;
        long long maior = 0;
        // A missing table or key column throws ErroExecucao; it is noted, and only this column is
        // skipped.
        try {
            maior = MaiorCodigo(registro->tabela, registro->chave);
        } catch (const ErroExecucao& e) {
            anotaErro(r.avisos, e.numero(), e.descricao());
            continue;
        }
        const int largura = LarguraContador(colunas.texto(i, QStringLiteral("Type")));
        // A highest code of 42 in a varchar(3) column is written as "042"; a wider number such as
        // 1234 is written whole, since rightJustified does not truncate here.
        const QString codigo = QString::number(maior).rightJustified(largura, QLatin1Char('0'));
        // The UPDATE has no condition, so it sets the column in every row of TbCodigos; only
        // statements that succeed are counted in escritos.
        if (executa(r.avisos, QStringLiteral("UPDATE TbCodigos set ") + NomeSql(coluna) + QStringLiteral(" = ") + Aspas(codigo)))
            ++r.escritos;
    }
    // Set even when some columns failed; those failures appear only in avisos.
    r.sucesso = true;
    return r;
}

ResultadoGravacao GravaContadores(const QString& nomeForm, const QVector<QString>& valores) {
    CamposSql campos;
    const auto& contadores = ContadoresDaPagina();
    // Stops at the shorter of the two lists, so missing values leave their columns out of the
    // write and extra values are ignored.
    for (int i = 0; i < contadores.size() && i < valores.size(); ++i)
        campos.append({contadores[i].coluna, ValorSql::texto(valores[i])});
    return GravaLinhaUnica(nomeForm, QStringLiteral("TbCodigos"), campos);
}
