/*
 * Issues one DAM of a property-transfer declaration, either the tax or the inspection fee. The fee
 * takes its act from the input or from the AtoTaxaITBI parameter and prices the main revenue with
 * valorDaTaxa; the tax takes the ITBI revenue and the typed value. Both then check the revenue
 * code and the payer, price the act's further revenues on ConjuntoTaxa and add them to the main
 * value rounded to cents. Every refusal comes before IncluiDam, so a refused DAM writes nothing.
 */
#include "DamItbi.h"

#include "ConsultaDam.h"
#include "DamAto.h"
#include "EmissaoDam.h"

#include "core/Globals.h"
#include "core/Datas.h"
#include "tax_engine/CacheTributario.h"

namespace {

// Base 0, quantity 1, rate 100: a revenue priced in fiscal units gives its
// value, one calculated on bases gives 0.
const ConjuntoCalculo ConjuntoTaxa{Decimal(0), Decimal(1), Decimal(100)};

// The fee's main value by the act.
PrecoReceita valorDaTaxa(const AtoDam& ato, CacheTributario& cache) {
    // Only an exact "0" goes through the formula; "1", an empty value or any other value uses the
    // fixed value times the fiscal unit. For example, 2.5 units with a unit worth 100 give 250.
    // The result is not rounded here, because the caller rounds it to cents.
    if (ato.ignorarFormula == QLatin1String("0")) return PrecificaReceita(ato.receita, ConjuntoTaxa, cache);
    PrecoReceita p;
    // The fiscal unit is taken for the working exercise and the current month. It is not taken for
    // the due date.
    const std::optional<Decimal> ufm = ValorUfmDoMes(ExercicioAtual, QDate::currentDate().month());
    if (!ufm) p.recusa = TextoUfmNaoCadastrada();
    else p.valor = ato.valorFixo * *ufm;
    return p;
}

}  // namespace

QString TextoReceitaItbiAusente() {
    return QStringLiteral("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o Código da "
                          "Receita de ITBI");
}

QString TextoAtoTaxaItbiAusente() {
    return QStringLiteral("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o ATO que está "
                          "relacionado as taxas para emissão do ITBI");
}

QString TextoItbiSemValor(TipoDamItbi tipo) {
    return tipo == TipoDamItbi::Taxas
               ? QStringLiteral("Não foi possível gerar o DAM: a taxa do ITBI está sem valor.\r"
                                "Verifique o ATO das taxas do ITBI nos parâmetros do sistema.")
               : QStringLiteral("Não foi possível gerar o DAM: o ITBI está sem valor.\r"
                                "Informe a base de cálculo e a alíquota.");
}

QString TextoSemPagadorItbi(TipoDamItbi tipo) {
    return tipo == TipoDamItbi::Taxas ? QStringLiteral("Informe quem irá pagar a taxa!")
                                      : QStringLiteral("Informe quem irá pagar o ITBI!");
}

ResultadoDam EmiteDamItbi(const EntradaDamItbi& e) {
    const bool taxas = e.tipo == TipoDamItbi::Taxas;
    CacheTributario cache;
    Avisos avisos;
    QString receita;
    Decimal principal;
    std::array<QString, 4> outras;
    if (taxas) {
        const std::optional<AtoDam> ato =
            e.ato.trimmed().isEmpty() ? LeAtoDoParametro(QStringLiteral("AtoTaxaITBI")) : LeAto(e.ato.trimmed());
        if (!ato) return RecusaEmissao(MotivoDam::AtoInexistente, TextoAtoTaxaItbiAusente());
        receita = ato->receita;
        outras = ato->outras;
        // A main revenue that is not a numeric code is left unpriced, and the later code check
        // refuses it.
        if (CodigoNumerico(receita)) {
            const PrecoReceita p = valorDaTaxa(*ato, cache);
            avisos.junta(p.avisos);
            if (p.recusa) return RecusaEmissao(MotivoDam::SemUfm, *p.recusa, avisos);
            principal = p.valor;
        }
    } else {
        // The tax path leaves outras as four empty strings, so PrecificaLinhas adds no lines and
        // the total is the typed tax alone.
        receita = ReceitaItbi.trimmed();
        if (receita.isEmpty()) return RecusaEmissao(MotivoDam::AtoInexistente, TextoReceitaItbiAusente());
        principal = e.valorItbi;
    }
    if (!CodigoNumerico(receita)) return RecusaEmissao(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());
    // The payer is checked only after the revenue, so a DAM lacking both reports the revenue.
    if (e.pagador.trimmed().isEmpty()) return RecusaEmissao(MotivoDam::SemPagador, TextoSemPagadorItbi(e.tipo));

    // The amounts first, then the rows.
    const LinhasPrecificadas linhas = PrecificaLinhas(outras, [](const QString&) { return ConjuntoTaxa; }, cache);
    avisos.junta(linhas.avisos);
    if (linhas.recusa) return RecusaEmissao(MotivoDam::SemUfm, *linhas.recusa, avisos);
    // For example, a main value of 123.456 becomes 123.46, and lines of 10.00 bring the total to
    // 133.46.
    const Decimal total = principal.arredonda(2) + linhas.total;
    // A total of exactly 0,00 is refused as well as a negative one.
    if (!(total > Decimal(0))) return RecusaEmissao(MotivoDam::ValorInvalido, TextoItbiSemValor(e.tipo), avisos);

    const QDate hoje = QDate::currentDate();
    DocumentoDam d = NovoDocumentoDam(QStringLiteral("FrmItbiZeva"), e.complemento);
    d.receitas = linhas.linhas;
    CabecalhoDam& c = d.cabecalho;
    c.contribuinte = e.pagador.trimmed();
    c.imovel = e.imovel;
    c.exercicio = ExercicioAtual;
    c.receita = receita;
    // The reference month and year come from the typed due date.
    c.mesRef = MesDe(e.vencimento);
    c.anoRef = AnoDe(e.vencimento);
    // The header carries the whole total, including the further lines.
    c.valor = total;
    c.diaVencimento = e.vencimento.toString(QStringLiteral("dd"));
    c.dataLancamento = hoje;
    c.periodoInicial = e.emissao;
    c.periodoFinal = e.validade;
    c.bases[0] = {e.base1, QString(), e.aliquota1, Decimal(1)};
    c.bases[1] = {e.base2, QString(), e.aliquota2, Decimal(0)};
    c.observacao = (taxas ? QStringLiteral("Ref. Taxa Vistoria p/ ITBI conforme Guia nº ")
                          : QStringLiteral("Ref. ITBI apurado conforme Guia nº ")) +
                   e.declaracao + QStringLiteral(" Adquirente: ") + e.nomeAdquirente.trimmed();
    c.dataInclusao = e.dataInclusao;
    c.usuarioInclusao = e.usuarioInclusao;
    c.usuarioAlteracao = e.usuarioAlteracao;
    c.dataVencimento = e.vencimento;
    // The header keeps the date as typed; the payment falls on a working day.
    if (e.vencimento.isValid()) d.parcelas.vencimentoUnica = ProximoDiaUtil(e.vencimento);

    ResultadoDam r = IncluiDam(d);
    // The warnings from pricing go before those of the write, keeping the order they were met.
    r.antepoeAvisos(avisos);
    r.valorPrincipal = principal;
    r.total = total;
    r.vencimento = d.parcelas.vencimentoUnica;
    return r;
}
