/*
 * Issues the DAM of a stand-alone invoice. It prices the act's further revenues, with the withheld
 * INSS and IRRF as their bases, and adds them to the ISS rounded to cents. The header then takes
 * the ISS alone and the single payment the whole total. The document is marked to replace an
 * earlier DAM of the given number. A Pago outcome from the write gets this invoice's own text.
 */
#include "DamNotaAvulsa.h"

#include "DamAto.h"
#include "EmissaoDam.h"

#include "core/Globals.h"
#include "core/Datas.h"
#include "tax_engine/CacheTributario.h"

QString TextoAtoNotaAvulsaAusente() {
    return QStringLiteral("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o ATO que está "
                          "relacionado a emissão de NF Avulsa");
}

QString TextoNotaAvulsaSemValor() {
    return QStringLiteral("Não foi possível gerar o DAM: a NF Avulsa está sem valor.\r"
                          "Informe o valor dos serviços e a alíquota do ISS.");
}

QString TextoDamNotaAvulsaPago() { return QStringLiteral("Atenção - O Dam referente a esta NF já foi baixado/pago!"); }

ResultadoDam EmiteDamNotaAvulsa(const EntradaDamNotaAvulsa& e) {
    const std::optional<AtoDam> ato =
        e.ato.trimmed().isEmpty() ? LeAtoDoParametro(QStringLiteral("AtoNfAvulsa")) : LeAto(e.ato.trimmed());
    if (!ato) return RecusaEmissao(MotivoDam::AtoInexistente, TextoAtoNotaAvulsaAusente());
    if (!CodigoNumerico(ato->receita)) return RecusaEmissao(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());

    // The lines: the withheld amounts through their revenues' formulas on the
    // amount typed, any other revenue by its formula on nothing.
    CacheTributario cache;
    // A revenue is matched to the trimmed parameter exactly. A matched revenue gets the withheld
    // amount with quantity 1 and rate 100, and any other revenue gets a default-built set.
    const LinhasPrecificadas linhas = PrecificaLinhas(ato->outras, [&e](const QString& receita) {
        if (receita == ReceitaInss.trimmed()) return ConjuntoCalculo{e.inss, Decimal(1), Decimal(100)};
        if (receita == ReceitaIrrf.trimmed()) return ConjuntoCalculo{e.irrf, Decimal(1), Decimal(100)};
        return ConjuntoCalculo{};
    }, cache);
    // A refusal stops the issue before any number is drawn.
    if (linhas.recusa) return RecusaEmissao(MotivoDam::SemUfm, *linhas.recusa, linhas.avisos);
    const Decimal total = e.iss.arredonda(2) + linhas.total;
    if (!(total > Decimal(0))) return RecusaEmissao(MotivoDam::ValorInvalido, TextoNotaAvulsaSemValor(), linhas.avisos);

    const QDate hoje = QDate::currentDate();
    // An invalid typed date becomes tomorrow moved to a working day. The same date feeds the
    // header's day, its due date and the outcome.
    const QDate vencimento = e.vencimento.isValid() ? e.vencimento : ProximoDiaUtil(hoje.addDays(1));
    DocumentoDam d = NovoDocumentoDam(QStringLiteral("FrmNfAvulsa"), e.complemento);
    d.substitui = true;
    d.receitas = linhas.linhas;
    CabecalhoDam& c = d.cabecalho;
    c.dam = e.dam.trimmed();
    c.contribuinte = e.contribuinte;
    c.exercicio = ExercicioAtual;
    c.receita = ato->receita;
    c.mesRef = e.mesRef;
    c.anoRef = e.anoRef;
    // The header keeps the unrounded ISS without the lines, while the single payment below gets
    // the rounded total.
    c.valor = e.iss;
    c.diaVencimento = vencimento.toString(QStringLiteral("dd"));
    c.dataLancamento = hoje;
    c.periodoInicial = e.emissao;
    c.periodoFinal = e.validade;
    c.bases[0] = {e.baseCalculo, QString(), e.aliquota, Decimal(1)};
    // The reduction is stored as a percentage of the base: 200 off a base of 1000 gives 20. A zero
    // base or a reduction that is not above 0 leaves the field as NovoDocumentoDam set it.
    if (e.reducaoBase > Decimal(0) && !e.baseCalculo.isZero())
        c.percRedBaseCalculo = e.reducaoBase / e.baseCalculo * Decimal(100);
    c.observacao = QStringLiteral("NF Avulsa: ") + e.notaFiscal + QStringLiteral(" Tomador: ") + e.tomador.trimmed();
    c.dataInclusao = e.dataInclusao;
    c.usuarioInclusao = e.usuarioInclusao;
    c.usuarioAlteracao = e.usuarioAlteracao;
    c.dataVencimento = vencimento;
    d.parcelas.total = total;

    ResultadoDam r = IncluiDam(d);
    // Only the message is replaced; the Pago motive stays for the caller.
    if (r.motivo == MotivoDam::Pago) r.mensagem = TextoDamNotaAvulsaPago();
    r.antepoeAvisos(linhas.avisos);
    // valorPrincipal is the ISS as typed, while total uses the ISS rounded to cents.
    r.valorPrincipal = e.iss;
    r.total = total;
    r.vencimento = vencimento;
    return r;
}
