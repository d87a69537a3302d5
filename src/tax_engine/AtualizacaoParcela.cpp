/*
 * Calculates and stores the update of one instalment: correction by fiscal unit or index, fine and
 * interest for the delay, and the municipality's discounts. The reads (ParcelaDaLinha, LeParcela,
 * LeLoteDoImovel, SomaDebitosVencidos) feed CalculaParcela. CalculaParcela turns a
 * RegraAtualizacao from RegraDaReceita and the run's ParametrosAtualizacao into a
 * ResultadoAtualizacao, holding both the values and the GravacaoParcela to write. GravaParcela
 * writes that row alone, and AtualizaParcela chains every step for one instalment.
 * CalculaAtualizacao and CalculaDescontos touch no database, while the shared CacheTributario
 * supplies today, the monthly values and warning de-duplication.
 */
#include "AtualizacaoParcela.h"

#include "Aritmetica.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

#include <memory>

namespace {

const Decimal Cem(100);

// Returns true for empty or whitespace-only text.
bool ehZero(const QString& t) { return t.trimmed().isEmpty(); }

// An invalid date becomes SQL null rather than a quoted text.
QString dataSql(const QDate& d) {
    return d.isValid() ? Aspas(FormataDataSql(d)) : QStringLiteral("null");
}

// The values of the fiscal unit and of the index of the DAM's reference month
// and of this month, each missing one (or 0) reported once per run.
struct ValoresMensais {
    std::optional<Decimal> ufmReferencia, ufmAtual, indiceReferencia, indiceAtual;
};

// Each warning is keyed in the cache by kind, year and month, so a run over many instalments of
// one month warns once. The UFM warnings carry the DAM number of the first instalment that met the
// gap.
ValoresMensais leValoresMensais(const ParcelaLida& p, const ParametrosAtualizacao& par, CacheTributario& cache,
                                Avisos& avisos) {
    ValoresMensais v;
    const QString mesAtual = cache.mesAtual();
    const QString linhaDam = QStringLiteral("\rDAM ") + p.dam;
    v.ufmReferencia = cache.ufm(p.anoRef, p.mesRef);
    if (!v.ufmReferencia && cache.primeiroAviso(QStringLiteral("UFM|") + p.anoRef + '|' + p.mesRef))
        avisos.adiciona(QStringLiteral("Atenção - A tabela de UFM para o exercício ") + p.anoRef +
                            QStringLiteral(" e mês ") + p.mesRef + QStringLiteral(" não existe na tabela de UFM!") +
                            linhaDam,
                        vbCritical, QStringLiteral("Consulta UFM atual"));
    v.ufmAtual = cache.ufm(par.exercicioAtual, mesAtual);
    if (!v.ufmAtual && cache.primeiroAviso(QStringLiteral("UFM|") + par.exercicioAtual + '|' + mesAtual))
        avisos.adiciona(QStringLiteral("Atenção - A tabela de UFM para o exercício ") + par.exercicioAtual +
                            QStringLiteral("  e mês ") + mesAtual + QStringLiteral(" não foi informada!") + linhaDam,
                        vbCritical, QStringLiteral("Consulta UFM atual"));
    // When the reference index is missing, the current one is never looked up. Its warning can
    // therefore come only with a later instalment whose reference index exists.
    v.indiceReferencia = cache.indice(p.anoRef, p.mesRef);
    if (!v.indiceReferencia) {
        if (cache.primeiroAviso(QStringLiteral("Indice|") + p.anoRef + '|' + p.mesRef))
            avisos.adiciona(QStringLiteral("Atenção - O Indice de reajuste para o exercício ") + p.anoRef +
                                QStringLiteral(" e mês ") + p.mesRef + QStringLiteral(" não existe na tabela de Indice!"),
                            vbCritical, QStringLiteral("Consulta Indice atual"));
        return v;  // the reference index cannot be done without
    }
    v.indiceAtual = cache.indice(par.exercicioAtual, mesAtual);
    if (!v.indiceAtual && cache.primeiroAviso(QStringLiteral("Indice|") + par.exercicioAtual + '|' + mesAtual))
        avisos.adiciona(QStringLiteral("Atenção - O Índice de reajuste para o exercício ") + par.exercicioAtual +
                            QStringLiteral(" e mês ") + mesAtual + QStringLiteral(" não foi informada!"),
                        vbCritical, QStringLiteral("Consulta Indice atual"));
    return v;
}

}  // namespace

// The text is compared after toUpper, so 'única' and 'Única' also map to '00'; any other text
// passes unchanged.
QString ParcelaPedida(const QString& parcela) {
    return parcela.toUpper() == QStringLiteral("ÚNICA") ? QStringLiteral("00") : parcela;
}

// Only a whole number of 1 or more counts as paid: ' 7 ' does, while '', '0' or 'abc' do not.
bool TemAvisoDePagamento(const QString& aviso) {
    bool ok = false;
    const long long n = aviso.trimmed().toLongLong(&ok);
    return ok && n >= 1;
}

CalculoAtualizacao CalculaAtualizacao(const EntradaAtualizacao& e) {
    CalculoAtualizacao r;
    r.aliquotaMulta = e.aliquotaMulta;
    r.aliquotaJuros = e.aliquotaJuros;
    // Counts the days from due date to payment date. A payment on or before the due date, or an
    // invalid date, gives 0. For example, due on day 10 of a 31-day month and paid on day 25 of
    // the next gives 46.
    const int atraso = e.vencimento.isValid() && e.pagamento.isValid() ? int(e.vencimento.daysTo(e.pagamento)) : 0;
    r.atraso = atraso > 0 ? atraso : 0;

    // These paths keep the given rates and the delay and compute no amount.
    if (e.caminho == CaminhoAtualizacao::FormulaSemCalculo || e.caminho == CaminhoAtualizacao::FormulaExterna)
        return r;

    // Correction: the value grows as the fiscal unit (or the index) grew
    // from the DAM's reference month to this month. It is stored in cents,
    // but fine and interest are charged on it as computed.
    Decimal correcao;
    // A reference value of 0 skips the correction and so avoids the division.
    if (e.corrige && !e.valorReferencia.isZero()) {
        // For example, with value 100.01, reference 3 and current 3.1, the difference is 0.1. The
        // percentage is 0.1 x 100 / 3 = 3.33… at Decimal::Casas places. The stored correction is
        // 10.001 / 3 rounded to 3.33, while the base keeps the unrounded 3.3336….
        const Decimal diferenca = e.valorAtual - e.valorReferencia;
        r.percCorrecao = RazaoArredondada(diferenca, Cem, e.valorReferencia, Decimal::Casas);
        r.valorCorrecao = RazaoArredondada(e.valor, diferenca, e.valorReferencia, 2);
        correcao = RazaoArredondada(e.valor, diferenca, e.valorReferencia, Decimal::Casas);
    }

    if (e.caminho == CaminhoAtualizacao::Faixas) {
        // Bands include both ends and may overlap. The last informed band containing the delay
        // sets both rates, and if none matches the given rates stay.
        for (const FaixaAtraso& f : e.faixas) {
            if (f.informada && r.atraso >= f.inicio && r.atraso <= f.fim) {
                r.aliquotaMulta = f.multa;
                r.aliquotaJuros = f.juros;
            }
        }
    }

    // Fine and interest are charged on the corrected value; the interest
    // rate is per 30 days, so the delay counts in thirtieths of it.
    const Decimal base = e.valor + correcao;
    // The monthly rate is kept before r.aliquotaJuros is replaced by the rate prorated over the
    // delay.
    const Decimal taxaMensal = r.aliquotaJuros;
    // For example, with base 1000, fine rate 2, monthly rate 1 and a delay of 45: fine 1000 x 2 /
    // 100 = 20.00, stored interest rate 1 x 45 / 30 = 1.5, interest 1000 x 1 x 45 / 3000 = 15.00.
    // Each is rounded once.
    r.valorMulta = ProdutoArredondado(base, r.aliquotaMulta, 1, 100, 2);
    r.aliquotaJuros = ProdutoArredondado(taxaMensal, Decimal(1), r.atraso, 30, Decimal::Casas);
    r.valorJuros = ProdutoArredondado(base, taxaMensal, r.atraso, 3000, 2);
    return r;
}

std::array<Decimal, 4> CalculaDescontos(const EntradaDescontos& e) {
    std::array<Decimal, 4> d{};
    // Being due today still counts as on time, and discounts 0 to 2 need that. Discount 3 ignores
    // the due date and needs a unit and adimplente. Each discount is value x rate / 100 to the
    // cent, so 10 on 250.00 gives 25.00; a rate of 0 or below leaves 0.
    const bool emDia = e.vencimento >= e.hoje;
    auto percentual = [&](const Decimal& perc) { return ProdutoArredondado(e.valor, perc, 1, 100, 2); };
    if (e.percVencto > Decimal() && emDia) d[0] = percentual(e.percVencto);
    if (e.percMuro > Decimal() && emDia && e.temMuro) d[1] = percentual(e.percMuro);
    if (e.percCalcada > Decimal() && emDia && e.temPasseio) d[2] = percentual(e.percCalcada);
    if (e.percAdimplencia > Decimal() && e.comImovel && e.adimplente) d[3] = percentual(e.percAdimplencia);
    return d;
}

bool SomaDebitosVencidos(const QString& imovel, const QDate& data) {
    // Sums, over the unit's valid unpaid instalments due before the date, value plus correction,
    // fine and interest minus the four discounts. It returns true when that sum is null or not
    // above 0, and false only when something is owed. An invalid date compares with SQL null, so
    // nothing matches and the result is true.
    const Recordset rs = LeConsulta(
        QStringLiteral("select sum((a.valor+a.valor_atualizacao_monetaria+a.valor_multa+a.valor_juros)-"
                       "(a.valor_desconto1+a.valor_desconto2+a.valor_desconto3+a.valor_desconto4)) as ValorLancadoVenc "
                       "from TbParcelasDam as a, TbDam as b where (a.dam=b.dam) and b.Imovel = ") +
        Aspas(imovel) + QStringLiteral(" and a.Vencimento < ") + dataSql(data) +
        QStringLiteral(" and a.Valor_pago = 0 and a.ValidoParaPagto = 'S'"));
    if (rs.vazio() || rs.nulo(QStringLiteral("ValorLancadoVenc"))) return true;
    return !(rs.decimal(QStringLiteral("ValorLancadoVenc")) > Decimal());
}

// ---- read -----------------------------------------------------------------

ParcelaLida ParcelaDaLinha(const Recordset& rs, int linha) {
    // Columns are read by name. A null or unreadable value or discount becomes 0, and a null date
    // becomes an invalid QDate.
    auto valor = [&](const char* campo) { return rs.valor(linha, QLatin1String(campo)); };
    auto data = [&](const char* campo) { return valor(campo).toDate(); };
    ParcelaLida p;
    p.dam = rs.texto(linha, QStringLiteral("Dam"));
    p.parcela = rs.texto(linha, QStringLiteral("Parcela"));
    p.receita = rs.texto(linha, QStringLiteral("Receita"));
    p.temCabecalho = !valor("DamCabecalho").isNull();
    p.valor = Decimal::leSql(valor("Valor")).value_or(Decimal());
    p.vencimento = data("Vencimento");
    p.dataDesconto = data("Data_Desconto");
    p.dataParaPagamento = data("Data_Para_Pagamento");
    p.aviso = rs.texto(linha, QStringLiteral("Aviso"));
    for (int i = 0; i < 4; ++i)
        p.descontos[i] = Decimal::leSql(rs.valor(linha, QStringLiteral("Valor_Desconto") + QString::number(i + 1))).value_or(Decimal());
    p.anoRef = rs.texto(linha, QStringLiteral("AnoRef"));
    p.mesRef = rs.texto(linha, QStringLiteral("MesRef"));
    p.dataLancamento = data("Data_Lancamento");
    return p;
}

std::optional<ParcelaLida> LeParcela(const QString& dam, const QString& parcela) {
    const Recordset rs = LeConsulta(QStringLiteral("select ") + QLatin1String(ColunasParcelaLida) +
                                    QStringLiteral(" from TbParcelasDam p left join TbDam d on d.DAM = p.Dam "
                                                   "where p.Dam = ") +
                                    Aspas(dam) + QStringLiteral(" and p.Parcela = ") + Aspas(parcela));
    // Without a row, the caller must tell a missing header from a missing instalment itself, as
    // AtualizaParcela does.
    if (rs.vazio()) return std::nullopt;
    return ParcelaDaLinha(rs, 0);
}

LoteDoImovel LeLoteDoImovel(const QString& imovel) {
    LoteDoImovel l;
    // An empty unit gives no wall and no sidewalk without a query. So does a unit or lot that is
    // not found, and a flag counts only when its text is exactly '1'.
    if (imovel.isEmpty()) return l;
    const Recordset rs = LeConsulta(
        QStringLiteral("select l.Fecho, l.Passeio from TbUndImobiliaria u join TbLote l on l.Lote = u.Lote where u.CCI = ") +
        Aspas(imovel));
    if (!rs.vazio()) {
        l.temMuro = rs.texto(QStringLiteral("Fecho")) == QLatin1String("1");
        l.temPasseio = rs.texto(QStringLiteral("Passeio")) == QLatin1String("1");
    }
    return l;
}

// ---- calculate ------------------------------------------------------------

ParametrosAtualizacao ParametrosAtualizacao::doContexto(const ContextoTributario& contexto,
                                                       const CacheTributario& cache) {
    ParametrosAtualizacao p;
    // Today comes from the cache, so every instalment of a run sharing one cache uses the same
    // day.
    p.hoje = cache.hoje();
    p.exercicioAtual = contexto.exercicioAtual;
    p.convenio = contexto.convenioFebraban;
    // Discounts apply only when the municipality name equals PrefeituraComDescontos.
    p.comDescontos = contexto.nomePrefeitura == PrefeituraComDescontos;
    return p;
}

RegraAtualizacao RegraDaReceita(const QString& receita, CacheTributario& cache, Avisos& avisos) {
    RegraAtualizacao r;
    r.receita = cache.receita(receita);
    // On failure receita is null and falha says why; callers test receita, not falha.
    if (!r.receita) {
        avisos.adiciona(QStringLiteral("Erro - Não existe uma receita com o código '") + receita + '\'', vbCritical,
                        QStringLiteral("Calcula Tributo"));
        r.falha = SituacaoAtualizacao::SemReceita;
        return r;
    }
    // An empty formula code keeps RegraAtualizacao's default path. A non-internal formula takes
    // FormulaExterna, internal '008' takes Formula008, which computes with the given rates and no
    // bands, and any other internal one takes FormulaSemCalculo.
    if (!r.receita->formulaAtu.isEmpty()) {
        const FormulaCalculo* f = cache.formula(r.receita->formulaAtu);
        if (!f) {
            avisos.adiciona(QStringLiteral("Erro - Não existe uma fórmula com o código '") + r.receita->formulaAtu + '\'',
                            vbCritical, QStringLiteral("Calcula Tributo"));
            r.receita = nullptr;
            r.falha = SituacaoAtualizacao::SemFormula;
            return r;
        }
        if (!f->ehInterna()) r.caminho = CaminhoAtualizacao::FormulaExterna;
        else if (f->formula == QLatin1String("008")) r.caminho = CaminhoAtualizacao::Formula008;
        else r.caminho = CaminhoAtualizacao::FormulaSemCalculo;
    }
    return r;
}

bool PerguntaAdimplencia(const RegraAtualizacao& regra, const ParametrosAtualizacao& parametros) {
    // All four conditions must hold. Callers place this before SomaDebitosVencidos with &&, so the
    // query runs only when the adimplência discount can apply.
    return parametros.comDescontos && !parametros.imovel.isEmpty() && regra.receita &&
           regra.receita->descontoAdimplencia > Decimal();
}

ResultadoAtualizacao CalculaParcela(const ParcelaLida& p, const RegraAtualizacao& regra,
                                    const ParametrosAtualizacao& par, const QDate& dataPagamento,
                                    const LoteDoImovel& lote, bool adimplente, CacheTributario& cache) {
    // The rule's receita must be set, as RegraDaReceita gives on success; it is dereferenced
    // without a check.
    const ReceitaTributaria& rec = *regra.receita;
    ResultadoAtualizacao r;
    r.dam = p.dam;
    r.parcela = p.parcela;
    // A missing due date falls back to today, both for the on-time discounts and for the delay.
    const QDate vencimento = p.vencimento.isValid() ? p.vencimento : par.hoje;

    // Discounts, only for the municipality that grants them.
    r.comDescontos = par.comDescontos;
    // Discounts are worked out before the monthly values, so a result returned as
    // SemIndiceReferencia still carries them in r.descontos but has no write.
    if (r.comDescontos) {
        EntradaDescontos ed;
        ed.valor = p.valor;
        ed.vencimento = vencimento;
        ed.hoje = par.hoje;
        ed.percVencto = rec.descontoVencto;
        ed.percMuro = rec.descontoMuro;
        ed.percCalcada = rec.descontoCalcada;
        ed.percAdimplencia = rec.descontoAdimplencia;
        ed.comImovel = !par.imovel.isEmpty();
        ed.temMuro = ed.comImovel && lote.temMuro;
        ed.temPasseio = ed.comImovel && lote.temPasseio;
        ed.adimplente = adimplente;
        r.descontos = CalculaDescontos(ed);
    }

    // The monthly values; the reference index cannot be done without, so
    // that instalment stays as it is and the caller is told.
    const ValoresMensais v = leValoresMensais(p, par, cache, r.avisos);
    if (!v.indiceReferencia) {
        r.situacao = SituacaoAtualizacao::SemIndiceReferencia;
        return r;
    }

    EntradaAtualizacao e;
    e.valor = p.valor;
    e.vencimento = vencimento;
    e.pagamento = dataPagamento;
    e.caminho = regra.caminho;
    e.faixas = rec.faixas;
    e.aliquotaMulta = par.aliquotaMulta;
    e.aliquotaJuros = par.aliquotaJuros;
    // '1' corrects by UFM, '2' by index and any other value not at all. A missing UFM on either
    // side, or a missing current index, counts as 1.
    if (rec.atualizar == QLatin1String("1")) {
        e.corrige = true;
        e.valorReferencia = v.ufmReferencia.value_or(Decimal(1));
        e.valorAtual = v.ufmAtual.value_or(Decimal(1));
    } else if (rec.atualizar == QLatin1String("2")) {
        e.corrige = true;
        e.valorReferencia = *v.indiceReferencia;
        e.valorAtual = v.indiceAtual.value_or(Decimal(1));
    }
    if (regra.caminho == CaminhoAtualizacao::FormulaExterna)
        r.avisos.adiciona(QStringLiteral("Desenvolver a fórmula externa!"), vbInformation,
                          QStringLiteral("Atualiza tributo"));
    r.calculo = CalculaAtualizacao(e);
    const CalculoAtualizacao& c = r.calculo;

    GravacaoParcela& g = r.gravacao;
    g.dam = p.dam;
    g.parcela = p.parcela;
    // valores starts from the stored discounts and takes each one that will be written, so the net
    // amount and the bar code match the row as stored.
    r.valores.descontos = p.descontos;
    // Discount 0 is written even when it works out to 0, replacing the stored one, unless
    // p.dataDesconto is today.
    if (r.comDescontos) {
        // A discount granted today through the discount dialog stays.
        if (p.dataDesconto != par.hoje) g.descontos[0] = r.descontos[0];
        // A discount of 0 leaves the stored one as it was.
        for (int i = 1; i < 4; ++i)
            if (r.descontos[i] > Decimal()) g.descontos[i] = r.descontos[i];
        for (int i = 0; i < 4; ++i)
            if (g.descontos[i]) r.valores.descontos[i] = *g.descontos[i];
    }
    r.dataParaPagamento = p.dataParaPagamento;
    // The payment date only moves later, and only when both dates are valid. A stored day 10 with
    // payment on day 15 becomes 15, while payment on day 5 keeps 10 and writes no date.
    if (r.dataParaPagamento.isValid() && dataPagamento.isValid() && dataPagamento > r.dataParaPagamento) {
        g.dataParaPagamento = dataPagamento;
        r.dataParaPagamento = dataPagamento;
    }
    r.valores.valor = p.valor;
    r.valores.correcao = c.valorCorrecao;
    r.valores.multa = c.valorMulta;
    r.valores.juros = c.valorJuros;
    g.aliquotaMulta = c.aliquotaMulta;
    g.valorMulta = c.valorMulta;
    g.aliquotaJuros = c.aliquotaJuros;
    g.valorJuros = c.valorJuros;
    g.percCorrecao = c.percCorrecao;
    g.valorCorrecao = c.valorCorrecao;
    // The bar code is built from the net amount and the possibly moved payment date. When it
    // cannot be built, a warning goes through AvisaCodigoNaoGerado and both stored codes are left
    // as they are.
    if (par.recodifica) {
        r.codigoBarras =
            MontaCodigoBarras(DadosCodigoBarras{r.valores.liquido(), par.convenio, r.dataParaPagamento, p.dam, p.parcela});
        AvisaCodigoNaoGerado(r.codigoBarras, &cache, r.avisos);
        if (r.codigoBarras.ok) {
            g.stringBarra = r.codigoBarras.codigo;
            g.stringMostra = r.codigoBarras.linhaDigitavel;
        }
    }
    r.situacao = SituacaoAtualizacao::Atualizada;
    return r;
}

// ---- a day gone by ---------------------------------------------------------

CalculoAtualizacao CalculaAtualizacaoNoDia(const ParcelaNoDia& p, const RegraAtualizacao& regra,
                                           CacheTributario& cache) {
    const ReceitaTributaria& rec = *regra.receita;
    EntradaAtualizacao e;
    e.valor = p.valor;
    e.vencimento = p.vencimento.isValid() ? p.vencimento : p.dia;
    e.pagamento = p.dia;
    e.caminho = regra.caminho;
    e.faixas = rec.faixas;
    // The correction uses the month of the given day, padded to two digits, so month 3 becomes
    // '03'; the delay also runs to that day.
    const QString ano = QString::number(p.dia.year());
    const QString mes = QString::number(p.dia.month()).rightJustified(2, QLatin1Char('0'));
    std::optional<Decimal> referencia, doDia;
    if (rec.atualizar == QLatin1String("1")) {
        referencia = cache.ufm(p.anoRef, p.mesRef);
        doDia = cache.ufm(ano, mes);
    } else if (rec.atualizar == QLatin1String("2")) {
        referencia = cache.indice(p.anoRef, p.mesRef);
        doDia = cache.indice(ano, mes);
    }
    // Unlike CalculaParcela, a missing value on either side means no correction at all, and no
    // warning is raised.
    if (referencia && doDia) {
        e.corrige = true;
        e.valorReferencia = *referencia;
        e.valorAtual = *doDia;
    }
    return CalculaAtualizacao(e);
}

// ---- write ----------------------------------------------------------------

void GravaParcela(const GravacaoParcela& g) {
    // Each optional part ends in ', ' and the fixed fine, interest and correction columns always
    // come last, so the SET list is well formed whatever is absent. An absent discount, date or
    // bar code leaves that column untouched.
    QString sql = QStringLiteral("update TbParcelasDam set ");
    for (int i = 0; i < 4; ++i)
        if (g.descontos[i])
            sql += QStringLiteral("Valor_Desconto") + QString::number(i + 1) + QStringLiteral(" = ") +
                   FormataValorSql(*g.descontos[i]) + QStringLiteral(", ");
    // The update's own discount in the first column replaces a manual one
    // and its component: it is a discount on the principal.
    if (g.descontos[0]) sql += QStringLiteral("Tipo_Desconto = '0', ");
    if (g.dataParaPagamento) sql += QStringLiteral("Data_Para_Pagamento = ") + dataSql(*g.dataParaPagamento) + QStringLiteral(", ");
    if (!g.stringBarra.isEmpty())
        sql += QStringLiteral("StringBarra = ") + Aspas(g.stringBarra) + QStringLiteral(", StringMostra = ") +
               Aspas(g.stringMostra) + QStringLiteral(", ");
    sql += QStringLiteral("Aliquota_Multa = ") + FormataValorSql(g.aliquotaMulta) + QStringLiteral(", Valor_Multa = ") +
           FormataValorSql(g.valorMulta) + QStringLiteral(", Aliquota_Juros = ") + FormataValorSql(g.aliquotaJuros) +
           QStringLiteral(", Valor_Juros = ") + FormataValorSql(g.valorJuros) +
           QStringLiteral(", Perc_Atualizacao_Monetaria = ") + FormataValorSql(g.percCorrecao) +
           QStringLiteral(", Valor_Atualizacao_Monetaria = ") + FormataValorSql(g.valorCorrecao) +
           QStringLiteral(" where Dam = ") + Aspas(g.dam) + QStringLiteral(" and Parcela = ") + Aspas(g.parcela);
    ExecutaOuFalha(sql);
}

// ---- the whole update -----------------------------------------------------

ResultadoAtualizacao AtualizaParcela(const ContextoTributario& contexto, const QString& receita, const QString& dam,
                                     const QString& parcela, const Decimal& aliquotaMulta, const Decimal& aliquotaJuros,
                                     const QDate& dataPagamento, const QString& imovel, CacheTributario* cache,
                                     bool recodifica) {
    std::unique_ptr<CacheTributario> proprio;
    // Without a caller's cache, one owned by this call is used and freed on return.
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    ResultadoAtualizacao r;
    r.dam = dam;
    r.parcela = ParcelaPedida(parcela);
    // A blank DAM or revenue returns at once, with no warning and the result's default situation.
    if (ehZero(dam) || ehZero(receita)) return r;

    // The revenue rule is checked before anything is read, so an unknown revenue is reported even
    // for a DAM that does not exist.
    const RegraAtualizacao regra = RegraDaReceita(receita, *cache, r.avisos);
    if (!regra.receita) {
        r.situacao = regra.falha;
        return r;
    }

    // Read: the instalment and its DAM header.
    const std::optional<ParcelaLida> lida = LeParcela(dam, r.parcela);
    if (!lida) {
        // A DAM without its header is reported as such, not as a missing instalment.
        if (LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam)).vazio()) {
            r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
            return r;
        }
        r.avisos.adiciona(QStringLiteral("Atenção - Não existe a parcela '") + r.parcela +
                              QStringLiteral("' para DAM número ") + dam + QStringLiteral(" !"),
                          vbCritical, QStringLiteral("Atualiza Tributo"));
        r.situacao = SituacaoAtualizacao::SemParcela;
        return r;
    }
    if (!lida->temCabecalho) {
        r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
        return r;
    }
    if (TemAvisoDePagamento(lida->aviso)) {
        r.situacao = SituacaoAtualizacao::Paga;
        return r;
    }
    ParametrosAtualizacao par = ParametrosAtualizacao::doContexto(contexto, *cache);
    par.imovel = imovel;
    par.aliquotaMulta = aliquotaMulta;
    par.aliquotaJuros = aliquotaJuros;
    par.recodifica = recodifica;
    const ReceitaTributaria& rec = *regra.receita;
    // The lot is read only when a wall or sidewalk discount can apply. The batch reads it whenever
    // discounts are on, with the same results.
    const LoteDoImovel lote = par.comDescontos && (rec.descontoMuro > Decimal() || rec.descontoCalcada > Decimal())
                                  ? LeLoteDoImovel(imovel)
                                  : LoteDoImovel();
    const bool adimplente = PerguntaAdimplencia(regra, par) && SomaDebitosVencidos(imovel, lida->dataLancamento);

    // Calculate, then write.
    ResultadoAtualizacao calculo = CalculaParcela(*lida, regra, par, dataPagamento, lote, adimplente, *cache);
    // The rule's warnings are placed before the calculation's, the same order the batch keeps.
    Avisos avisos = r.avisos;
    avisos.junta(calculo.avisos);
    calculo.avisos = avisos;
    // Only an Atualizada result is written; every other situation leaves the row as it was.
    if (calculo.atualizada()) GravaParcela(calculo.gravacao);
    return calculo;
}
