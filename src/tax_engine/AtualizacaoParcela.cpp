#include "AtualizacaoParcela.h"

#include "Aritmetica.h"
#include "core/Conexao.h"

#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

#include <memory>

namespace {

const Decimal Cem(100);

bool ehZero(const QString& t) { return t.trimmed().isEmpty(); }

// A payment notice number of at least 1 marks the instalment as paid.
bool temAviso(const QString& aviso) {
    bool ok = false;
    const long long n = aviso.trimmed().toLongLong(&ok);
    return ok && n >= 1;
}

QString dataSql(const QDate& d) {
    return d.isValid() ? Aspas(FormataDataSql(d)) : QStringLiteral("null");
}

}  // namespace

CalculoAtualizacao CalculaAtualizacao(const EntradaAtualizacao& e) {
    CalculoAtualizacao r;
    r.aliquotaMulta = e.aliquotaMulta;
    r.aliquotaJuros = e.aliquotaJuros;
    const int atraso = e.vencimento.isValid() && e.pagamento.isValid() ? int(e.vencimento.daysTo(e.pagamento)) : 0;
    r.atraso = atraso > 0 ? atraso : 0;

    if (e.caminho == CaminhoAtualizacao::FormulaSemCalculo || e.caminho == CaminhoAtualizacao::FormulaExterna)
        return r;

    // Correction: the value grows as the fiscal unit (or the index) grew
    // from the DAM's reference month to this month.
    if (e.corrige && !e.valorReferencia.isZero()) {
        const Decimal diferenca = e.valorAtual - e.valorReferencia;
        r.percCorrecao = RazaoArredondada(diferenca, Cem, e.valorReferencia, Decimal::Casas);
        r.valorCorrecao = RazaoArredondada(e.valor, diferenca, e.valorReferencia, 2);
    }

    if (e.caminho == CaminhoAtualizacao::Faixas) {
        for (const FaixaAtraso& f : e.faixas) {
            if (f.informada && r.atraso >= f.inicio && r.atraso <= f.fim) {
                r.aliquotaMulta = f.multa;
                r.aliquotaJuros = f.juros;
            }
        }
    }

    // Fine and interest are charged on the corrected value; the interest
    // rate is per 30 days, so the delay counts in thirtieths of it.
    const Decimal base = e.valor + r.valorCorrecao;
    const Decimal taxaMensal = r.aliquotaJuros;
    r.valorMulta = ProdutoArredondado(base, r.aliquotaMulta, 1, 100, 2);
    r.aliquotaJuros = ProdutoArredondado(taxaMensal, Decimal(1), r.atraso, 30, Decimal::Casas);
    r.valorJuros = ProdutoArredondado(base, taxaMensal, r.atraso, 3000, 2);
    return r;
}

std::array<Decimal, 4> CalculaDescontos(const EntradaDescontos& e) {
    std::array<Decimal, 4> d{};
    const bool emDia = e.vencimento >= e.hoje;
    auto percentual = [&](const Decimal& perc) { return ProdutoArredondado(e.valor, perc, 1, 100, 2); };
    if (e.percVencto > Decimal() && emDia) d[0] = percentual(e.percVencto);
    if (e.percMuro > Decimal() && emDia && e.temMuro) d[1] = percentual(e.percMuro);
    if (e.percCalcada > Decimal() && emDia && e.temPasseio) d[2] = percentual(e.percCalcada);
    if (e.percAdimplencia > Decimal() && e.comImovel && e.adimplente) d[3] = percentual(e.percAdimplencia);
    return d;
}

bool SomaDebitosVencidos(const QString& imovel, const QDate& data) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select sum((a.valor+a.valor_atualizacao_monetaria+a.valor_multa+a.valor_juros)-"
                       "(a.valor_desconto1+a.valor_desconto2+a.valor_desconto3+a.valor_desconto4)) as ValorLancadoVenc "
                       "from TbParcelasDam as a, TbDam as b where (a.dam=b.dam) and b.Imovel = ") +
        Aspas(imovel) + QStringLiteral(" and a.Vencimento < ") + dataSql(data) +
        QStringLiteral(" and a.Valor_pago = 0 and a.ValidoParaPagto = 'S'"));
    if (rs.vazio() || rs.nulo(QStringLiteral("ValorLancadoVenc"))) return true;
    return !(rs.decimal(QStringLiteral("ValorLancadoVenc")) > Decimal());
}

ResultadoAtualizacao AtualizaParcela(const QString& receita, const QString& dam, const QString& parcelaPedida,
                                     const Decimal& aliquotaMulta, const Decimal& aliquotaJuros,
                                     const QDate& dataPagamento, const QString& imovel, CacheTributario* cache,
                                     bool recodifica) {
    std::unique_ptr<CacheTributario> proprio;
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();
    const QDate hoje = cache->hoje();

    ResultadoAtualizacao r;
    r.dam = dam;
    r.parcela = parcelaPedida.toUpper() == QStringLiteral("ÚNICA") ? QStringLiteral("00") : parcelaPedida;
    if (ehZero(dam) || ehZero(receita)) return r;

    const ReceitaTributaria* rec = cache->receita(receita);
    if (!rec) {
        Mensagem(QStringLiteral("Erro - Não existe uma receita com o código '") + receita + '\'', vbCritical,
                 QStringLiteral("Calcula Tributo"));
        r.situacao = SituacaoAtualizacao::SemReceita;
        return r;
    }

    CaminhoAtualizacao caminho = CaminhoAtualizacao::Faixas;
    if (!rec->formulaAtu.isEmpty()) {
        const FormulaCalculo* f = cache->formula(rec->formulaAtu);
        if (!f) {
            Mensagem(QStringLiteral("Erro - Não existe uma fórmula com o código '") + rec->formulaAtu + '\'',
                     vbCritical, QStringLiteral("Calcula Tributo"));
            r.situacao = SituacaoAtualizacao::SemFormula;
            return r;
        }
        if (!f->ehInterna()) caminho = CaminhoAtualizacao::FormulaExterna;
        else if (f->formula == QLatin1String("008")) caminho = CaminhoAtualizacao::Formula008;
        else caminho = CaminhoAtualizacao::FormulaSemCalculo;
    }

    // The instalment and its DAM header in one read.
    const QString onde = QStringLiteral(" where Dam = ") + Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(r.parcela);
    const Recordset rs = LeConsulta(
        QStringLiteral("select p.Valor, p.Vencimento, p.Data_Desconto, p.Data_Para_Pagamento, p.Aviso, "
                       "p.Valor_Desconto1, p.Valor_Desconto2, p.Valor_Desconto3, p.Valor_Desconto4, "
                       "d.DAM as DamCabecalho, d.AnoRef, d.MesRef, d.Data_Lancamento "
                       "from TbParcelasDam p left join TbDam d on d.DAM = p.Dam where p.Dam = ") +
        Aspas(dam) + QStringLiteral(" and p.Parcela = ") + Aspas(r.parcela));
    if (rs.vazio()) {
        // A DAM without its header is reported as such, not as a missing instalment.
        if (LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam)).vazio()) {
            r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
            return r;
        }
        Mensagem(QStringLiteral("Atenção - Não existe a parcela '") + r.parcela + QStringLiteral("' para DAM número ") +
                     dam + QStringLiteral(" !"),
                 vbCritical, QStringLiteral("Atualiza Tributo"));
        r.situacao = SituacaoAtualizacao::SemParcela;
        return r;
    }
    if (rs.nulo(QStringLiteral("DamCabecalho"))) {
        r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
        return r;
    }
    if (temAviso(rs.texto(QStringLiteral("Aviso")))) {
        r.situacao = SituacaoAtualizacao::Paga;
        return r;
    }

    const Decimal valor = rs.decimal(QStringLiteral("Valor"));
    const QDate vencimento = rs.nulo(QStringLiteral("Vencimento")) ? hoje : rs.data(QStringLiteral("Vencimento"));
    std::array<Decimal, 4> descontosGravados{};
    for (int i = 0; i < 4; ++i)
        descontosGravados[i] = rs.decimal(QStringLiteral("Valor_Desconto") + QString::number(i + 1));

    // Discounts, only for the municipality that grants them.
    r.comDescontos = NomePrefeitura == PrefeituraComDescontos;
    if (r.comDescontos) {
        EntradaDescontos ed;
        ed.valor = valor;
        ed.vencimento = vencimento;
        ed.hoje = hoje;
        ed.percVencto = rec->descontoVencto;
        ed.percMuro = rec->descontoMuro;
        ed.percCalcada = rec->descontoCalcada;
        ed.percAdimplencia = rec->descontoAdimplencia;
        ed.comImovel = !imovel.isEmpty();
        if ((ed.percMuro > Decimal() || ed.percCalcada > Decimal()) && ed.comImovel) {
            const Recordset lote = LeConsulta(
                QStringLiteral("select l.Fecho, l.Passeio from TbUndImobiliaria u join TbLote l on l.Lote = u.Lote "
                               "where u.CCI = ") +
                Aspas(imovel));
            if (!lote.vazio()) {
                ed.temMuro = lote.texto(QStringLiteral("Fecho")) == QLatin1String("1");
                ed.temPasseio = lote.texto(QStringLiteral("Passeio")) == QLatin1String("1");
            }
        }
        if (ed.percAdimplencia > Decimal() && ed.comImovel)
            ed.adimplente = SomaDebitosVencidos(imovel, rs.data(QStringLiteral("Data_Lancamento")));
        r.descontos = CalculaDescontos(ed);
    }

    // Values of the fiscal unit and of the index: of the DAM's reference
    // month and of this month. A value missing (or 0) is reported; the
    // reference index cannot be done without, so that instalment stays as
    // it is and the caller is told.
    const QString anoRef = rs.texto(QStringLiteral("AnoRef"));
    const QString mesRef = rs.texto(QStringLiteral("MesRef"));
    const QString mesAtual = cache->mesAtual();
    const QString linhaDam = QStringLiteral("\rDAM ") + dam;
    std::optional<Decimal> u0 = cache->ufm(anoRef, mesRef);
    if (!u0 && cache->primeiroAviso(QStringLiteral("UFM|") + anoRef + '|' + mesRef))
        Mensagem(QStringLiteral("Atenção - A tabela de UFM para o exercício ") + anoRef + QStringLiteral(" e mês ") +
                     mesRef + QStringLiteral(" não existe na tabela de UFM!") + linhaDam,
                 vbCritical, QStringLiteral("Consulta UFM atual"));
    std::optional<Decimal> u1 = cache->ufm(ExercicioAtual, mesAtual);
    if (!u1 && cache->primeiroAviso(QStringLiteral("UFM|") + ExercicioAtual + '|' + mesAtual))
        Mensagem(QStringLiteral("Atenção - A tabela de UFM para o exercício ") + ExercicioAtual +
                     QStringLiteral("  e mês ") + mesAtual + QStringLiteral(" não foi informada!") + linhaDam,
                 vbCritical, QStringLiteral("Consulta UFM atual"));
    std::optional<Decimal> i0 = cache->indice(anoRef, mesRef);
    if (!i0) {
        if (cache->primeiroAviso(QStringLiteral("Indice|") + anoRef + '|' + mesRef))
            Mensagem(QStringLiteral("Atenção - O Indice de reajuste para o exercício ") + anoRef +
                         QStringLiteral(" e mês ") + mesRef + QStringLiteral(" não existe na tabela de Indice!"),
                     vbCritical, QStringLiteral("Consulta Indice atual"));
        r.situacao = SituacaoAtualizacao::SemIndiceReferencia;
        return r;
    }
    std::optional<Decimal> i1 = cache->indice(ExercicioAtual, mesAtual);
    if (!i1 && cache->primeiroAviso(QStringLiteral("Indice|") + ExercicioAtual + '|' + mesAtual))
        Mensagem(QStringLiteral("Atenção - O Índice de reajuste para o exercício ") + ExercicioAtual +
                     QStringLiteral(" e mês ") + mesAtual + QStringLiteral(" não foi informada!"),
                 vbCritical, QStringLiteral("Consulta Indice atual"));

    EntradaAtualizacao e;
    e.valor = valor;
    e.vencimento = vencimento;
    e.pagamento = dataPagamento;
    e.caminho = caminho;
    e.faixas = rec->faixas;
    e.aliquotaMulta = aliquotaMulta;
    e.aliquotaJuros = aliquotaJuros;
    if (rec->atualizar == QLatin1String("1")) {
        e.corrige = true;
        e.valorReferencia = u0.value_or(Decimal(1));
        e.valorAtual = u1.value_or(Decimal(1));
    } else if (rec->atualizar == QLatin1String("2")) {
        e.corrige = true;
        e.valorReferencia = *i0;
        e.valorAtual = i1.value_or(Decimal(1));
    }
    if (caminho == CaminhoAtualizacao::FormulaExterna)
        Mensagem(QStringLiteral("Desenvolver a fórmula externa!"), vbInformation, QStringLiteral("Atualiza tributo"));
    r.calculo = CalculaAtualizacao(e);
    const CalculoAtualizacao& c = r.calculo;

    QString sql = QStringLiteral("update TbParcelasDam set ");
    r.valores.descontos = descontosGravados;
    if (r.comDescontos) {
        // A discount granted today through the discount dialog stays.
        if (rs.data(QStringLiteral("Data_Desconto")) == hoje) {
            sql += QStringLiteral("Valor_Desconto1 = Valor_Desconto1, ");
        } else {
            sql += QStringLiteral("Valor_Desconto1 = ") + FormataValorSql(r.descontos[0]) + QStringLiteral(", ");
            r.valores.descontos[0] = r.descontos[0];
        }
        // A discount of 0 leaves the stored one as it was.
        for (int i = 1; i < 4; ++i) {
            if (r.descontos[i] > Decimal()) {
                sql += QStringLiteral("Valor_Desconto") + QString::number(i + 1) + QStringLiteral(" = ") +
                       FormataValorSql(r.descontos[i]) + QStringLiteral(", ");
                r.valores.descontos[i] = r.descontos[i];
            }
        }
    }
    r.dataParaPagamento = rs.data(QStringLiteral("Data_Para_Pagamento"));
    if (r.dataParaPagamento.isValid() && dataPagamento.isValid() && dataPagamento > r.dataParaPagamento) {
        sql += QStringLiteral("Data_Para_Pagamento = ") + dataSql(dataPagamento) + QStringLiteral(", ");
        r.dataParaPagamento = dataPagamento;
    }
    r.valores.valor = valor;
    r.valores.correcao = c.valorCorrecao;
    r.valores.multa = c.valorMulta;
    r.valores.juros = c.valorJuros;
    if (recodifica) {
        r.codigoBarras = MontaCodigoBarrasAvisando(
            DadosCodigoBarras{r.valores.liquido(), ConvenioFebraban, r.dataParaPagamento, dam, r.parcela}, cache);
        if (r.codigoBarras.ok)
            sql += QStringLiteral("StringBarra = ") + Aspas(r.codigoBarras.codigo) + QStringLiteral(", StringMostra = ") +
                   Aspas(r.codigoBarras.linhaDigitavel) + QStringLiteral(", ");
    }
    sql += QStringLiteral("Aliquota_Multa = ") + FormataValorSql(c.aliquotaMulta) + QStringLiteral(", Valor_Multa = ") +
           FormataValorSql(c.valorMulta) + QStringLiteral(", Aliquota_Juros = ") + FormataValorSql(c.aliquotaJuros) +
           QStringLiteral(", Valor_Juros = ") + FormataValorSql(c.valorJuros) +
           QStringLiteral(", Perc_Atualizacao_Monetaria = ") + FormataValorSql(c.percCorrecao) +
           QStringLiteral(", Valor_Atualizacao_Monetaria = ") + FormataValorSql(c.valorCorrecao) + onde;
    ExecutaOuFalha(sql);
    r.situacao = SituacaoAtualizacao::Atualizada;
    return r;
}
