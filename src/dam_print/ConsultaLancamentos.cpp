/*
 * Builds the SQL of the assessments consultation. SelecaoLancamentos turns the form's taxpayer and
 * unit boxes into a where condition on a chosen table alias. LeDamsLancados applies that condition
 * to TbDam, and SomaLancamentos applies it to the DAM header joined to each instalment. The totals
 * come from a single aggregate query into which the updated-amount expression is inserted as text.
 * The person and unit lookups read TbPessoas and TbUndImobiliaria by code, and every value reaches
 * the SQL through Aspas.
 */
#include "ConsultaLancamentos.h"

#include "core/FormatoSql.h"

namespace {

// The updated amount of the instalment of alias a.
const char* const Atualizado =
    "(coalesce(a.Valor, 0) + coalesce(a.Valor_Atualizacao_Monetaria, 0) + coalesce(a.Valor_Multa, 0) +"
    " coalesce(a.Valor_Juros, 0)) - (coalesce(a.Valor_Desconto1, 0) + coalesce(a.Valor_Desconto2, 0) +"
    " coalesce(a.Valor_Desconto3, 0) + coalesce(a.Valor_Desconto4, 0))";

}  // namespace

bool SelecaoLancamentos::temContribuinte() const {
    const QString c = contribuinte.trimmed();
    // A blank box and a box holding 0, with or without surrounding spaces, both mean no taxpayer.
    return !c.isEmpty() && c != QLatin1String("0");
}

QString SelecaoLancamentos::condicao(const QString& alias) const {
    const QString porContribuinte = alias + QStringLiteral(".Contribuinte = ") + Aspas(contribuinte.trimmed());
    const QString porImovel = alias + QStringLiteral(".Imovel = ") + Aspas(imovel.trimmed());
    // vazia is tested first so that a selection with nothing chosen keeps both conditions instead
    // of falling into the taxpayer-only branch.
    if (vazia()) return porContribuinte + QStringLiteral(" and ") + porImovel;
    if (!temImovel()) return porContribuinte;
    if (!temContribuinte()) return porImovel;
    return porContribuinte + QStringLiteral(" and ") + porImovel;
}

Recordset LeDamsLancados(const SelecaoLancamentos& selecao, bool reordenar) {
    return LeConsulta(
        QStringLiteral("select a.DAM, b.Descricao, a.AnoRef, a.MesRef, a.Imovel, a.Data_Lancamento, a.Qtd_Parcelas,"
                       " a.Pagou_Parcela from TbDam as a left join TbReceitas as b on a.Receita = b.Receita where ") +
        selecao.condicao(QStringLiteral("a")) +
        (reordenar ? QStringLiteral(" order by a.DAM desc") : QStringLiteral(" order by a.AnoRef, a.MesRef, a.DAM")));
}

Recordset LeParcelasLancadas(const QString& dam, const QString& imovel) {
    QString sql = QStringLiteral(
                      "select a.*, coalesce(a.Valor_Desconto1, 0) + coalesce(a.Valor_Desconto2, 0) +"
                      " coalesce(a.Valor_Desconto3, 0) + coalesce(a.Valor_Desconto4, 0) as Desconto_Total"
                      " from TbParcelasDam as a where a.DAM = ") +
                  Aspas(dam);
    // The unit filter is added only when a unit is given, trimmed like the DAM selection.
    if (!imovel.trimmed().isEmpty()) sql += QStringLiteral(" and a.Imovel = ") + Aspas(imovel.trimmed());
    return LeConsulta(sql + QStringLiteral(" order by a.Parcela"));
}

// A case without else yields null for rows that do not match, and sum skips nulls, so a total with
// no matching row is null rather than 0. The condition uses alias b, so instalments are selected
// by their DAM header's taxpayer and unit. A single multi-argument arg call is used because Qt
// does not substitute again inside text already inserted. The strict comparison with the day
// leaves instalments due today out of the overdue total.
TotaisLancamentos SomaLancamentos(const SelecaoLancamentos& selecao, const QDate& hoje) {
    // %1 the updated amount, %2 unpaid, %3 the day, %4 the selection.
    const Recordset rs = LeConsulta(
        QStringLiteral("select sum(%1) as ValorLancado,"
                       " sum(case when a.Valor_pago > 0 then a.Valor_pago end) as ValorBaixado,"
                       " sum(case when %2 then %1 end) as ValorLancadoApg,"
                       " sum(case when %2 and a.Vencimento < %3 then %1 end) as ValorLancadoVenc"
                       " from TbParcelasDam as a join TbDam as b on a.Dam = b.Dam"
                       " where %4 and a.ValidoParaPagto = 'S'")
            .arg(QString::fromLatin1(Atualizado), QStringLiteral("coalesce(a.Valor_pago, 0) = 0"),
                 Aspas(FormataDataSql(hoje)), selecao.condicao(QStringLiteral("b"))));
    TotaisLancamentos t;
    // An empty result leaves all four totals at their defaults.
    if (rs.vazio()) return t;
    t.lancado = rs.decimal(QStringLiteral("ValorLancado"));
    t.baixado = rs.decimal(QStringLiteral("ValorBaixado"));
    t.aPagar = rs.decimal(QStringLiteral("ValorLancadoApg"));
    t.vencido = rs.decimal(QStringLiteral("ValorLancadoVenc"));
    return t;
}

QStringList UltimosContribuintes() {
    // At most ten rows come back, by the descending order of CodPessoa.
    const Recordset rs = LeConsulta(QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 10"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("CodPessoa"));
    return r;
}

std::optional<PessoaConsulta> LePessoaConsulta(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select Nome_Razao, TipoPessoa, cnpj, cpf from TbPessoas"
                                                   " where CodPessoa = ") +
                                    Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    PessoaConsulta p;
    p.nome = rs.valor(QStringLiteral("Nome_Razao"));
    // Only a TipoPessoa of "2" after trimming reads the CNPJ. Any other value, including a blank
    // one, reads the CPF.
    const bool firma = rs.texto(QStringLiteral("TipoPessoa")).trimmed() == QLatin1String("2");
    p.documento = rs.valor(firma ? QStringLiteral("cnpj") : QStringLiteral("cpf"));
    return p;
}

QStringList UnidadesDoContribuinte(const QString& codigo) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CodPessoa = ") + Aspas(codigo));
    QStringList r;
    // A taxpayer with no units gives an empty list, not nothing.
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("CCI"));
    return r;
}

std::optional<QString> DonoDaUnidade(const QString& cci) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select CodPessoa from TbUndImobiliaria where CCI = ") + Aspas(cci));
    if (rs.vazio()) return std::nullopt;
    // The owner code is trimmed, so a code padded by the column compares equal to typed codes.
    return rs.texto(QStringLiteral("CodPessoa")).trimmed();
}
