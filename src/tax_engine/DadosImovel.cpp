/*
 * Values a property unit for its tax. BuscaDadosTributariosImovel reads the unit, its zone and the
 * value-map row, and from them derives the prices, the land, building and total values and the
 * rate. CorrecoesDoImovel and CalculaFatorCorrecao turn the selected survey answers of correction
 * parameters into deductions, and CalculaValorImovelPorPontos combines all of these for formula
 * 007. That routine writes the results either to the tables or to the cache's pending writes.
 * Reads go through LeDoBlocoOuBanco, so LeBlocoImoveis can first fill a CacheTributario with every
 * unit's rows for a block of lots under the same keys the per-unit reads use. Where no cache is
 * given, CorrecoesDoImovel and CalculaValorImovelPorPontos make a local one that lives only for
 * the call.
 */
#include "DadosImovel.h"

#include "Aritmetica.h"
#include "core/Conexao.h"

#include "core/FormatoSql.h"

#include <QSet>

#include <functional>
#include <memory>

namespace {

// Percentage of a value, used for the tax as total value times the rate in per cent: a total of
// 10000 at a rate of 0.5 gives 50.
Decimal porcento(const Decimal& valor, const Decimal& aliquota) {
    return ProdutoArredondado(valor, aliquota, 1, 100, Decimal::Casas);
}

// Only given the fixed literals written in this file, all of which read as numbers, so the
// optional is dereferenced directly.
Decimal dec(const char* texto) { return *Decimal::leSql(QString::fromLatin1(texto)); }

// Codes of the unit register compared as the register writes them: the
// first two characters, blanks trimmed.
QString codigo(const QString& valor) { return valor.left(2).trimmed(); }

// The statements that read one unit's rows. A block run reads the rows of
// many units at once and keeps each unit's rows as these return them (see
// LeBlocoImoveis), so the valuation below reads a unit the same way alone or
// in a block.
QString sqlUnidade(const QString& cci) {
    // The join with TbLote drops a unit whose lot row is missing, which
    // BuscaDadosTributariosImovel then reports as an unknown unit.
    return QStringLiteral("select u.Lote, u.AreaEdificada, u.Tipo_Edificacao, u.Utilizacao, l.Area "
                          "from TbUndImobiliaria u, TbLote l where l.Lote = u.Lote and u.CCI = ") +
           Aspas(cci);
}

// The zone of the unit in the given exercise; the caller reads only the first row.
QString sqlZoneamento(const QString& cci, const QString& exercicio) {
    return QStringLiteral("select Zona from TbZoneamento where Unidade = ") + Aspas(cci) +
           QStringLiteral(" and Exercicio = ") + Aspas(exercicio);
}

// Ignores the exercise: the latest exercise with a selected answer for the standard parameter
// wins, and only one row comes back.
QString sqlPadrao(const QString& cci, const QString& parametroPadrao) {
    return QStringLiteral("select Item from TbCadastro_Tecnico_Imovel where Imovel = ") + Aspas(cci) +
           QStringLiteral(" and Parametro_BCI = ") + Aspas(parametroPadrao) +
           QStringLiteral(" and Selecionado = 'S' order by Exercicio desc limit 1");
}

// Every answer of the exercise, selected or not; the points loop checks Selecionado itself.
QString sqlRespostas(const QString& cci, const QString& exercicio) {
    return QStringLiteral("select Parametro_BCI, Item, Selecionado from TbCadastro_Tecnico_Imovel where Imovel = ") +
           Aspas(cci) + QStringLiteral(" and Exercicio = ") + Aspas(exercicio);
}

// Only the selected answers of one correction parameter in the exercise; CorrecoesDoImovel reads
// the Item of the first row.
QString sqlFator(const QString& cci, const QString& exercicio, const QString& parametro) {
    return QStringLiteral("select Item from TbCadastro_Tecnico_Imovel where Imovel = ") + Aspas(cci) +
           QStringLiteral(" and Exercicio = ") + Aspas(exercicio) + QStringLiteral(" and Parametro_BCI = ") +
           Aspas(parametro) + QStringLiteral(" and Selecionado = 'S'");
}

}  // namespace

// Bands are tested from the lowest, so a residential building worth 35000 gets 0.4 and one worth
// 35000.01 gets 0.5; a value of 0 or below falls in the first band.
Decimal AliquotaPorFaixa(bool naoEdificado, bool residencial, const Decimal& v) {
    if (naoEdificado) {
        if (v <= Decimal(5000)) return dec("0.7");
        if (v <= Decimal(20000)) return dec("1.0");
        return dec("1.5");
    }
    if (residencial) {
        if (v <= Decimal(10000)) return dec("0.3");
        if (v <= Decimal(35000)) return dec("0.4");
        return dec("0.5");
    }
    if (v <= Decimal(15000)) return dec("0.4");
    if (v <= Decimal(50000)) return dec("0.5");
    return dec("0.6");
}

// Bands are taken in list order and the first whose pontuacao is at or above the points wins:
// bounds 50 and 100 with 60 points give the second band's price. An empty list gives nothing.
std::optional<Decimal> PrecoPorPontuacao(const QVector<FaixaPontuacao>& faixas, const Decimal& pontos) {
    for (const FaixaPontuacao& f : faixas)
        if (f.pontuacao >= pontos) return f.valor;
    return std::nullopt;
}

DadosTributariosImovel BuscaDadosTributariosImovel(const ContextoTributario& contexto, const QString& cci,
                                                   const QString& exercicio, CacheTributario* cache) {
    // Without a cache each lookup goes to the database; with one, consultaFixa serves the zone and
    // value-map statements.
    auto consulta = [cache](const QString& sql) { return cache ? cache->consultaFixa(sql) : LeConsulta(sql); };
    DadosTributariosImovel d;
    // Comes from the rows LeBlocoImoveis stored for this unit when there are any, otherwise from
    // sqlUnidade.
    const Recordset und =
        LeDoBlocoOuBanco(cache, LeituraBloco::Unidade, cci, QString(), QString(), [&] { return sqlUnidade(cci); });
    // Empty when the unit or its lot row is absent: encontrado stays false and every value stays
    // 0.
    if (und.vazio()) {
        d.avisos.adiciona(QStringLiteral("ERRO - Código de imóvel ") + cci + QStringLiteral(" não encontrado!"),
                          vbInformation, QStringLiteral("Busca dados tributários do imóvel"));
        return d;
    }
    d.encontrado = true;
    d.lote = und.texto(QStringLiteral("Lote"));
    d.areaTerreno = und.decimal(QStringLiteral("Area"));
    d.areaEdificada = und.decimal(QStringLiteral("AreaEdificada"));
    // A unit with an empty code returns only its lot and areas, with no zone, prices or rate.
    if (cci.isEmpty()) return d;

    const Recordset zon = LeDoBlocoOuBanco(cache, LeituraBloco::Zoneamento, cci, exercicio, QString(),
                                           [&] { return sqlZoneamento(cci, exercicio); });
    if (zon.vazio()) return d;
    // The zone code from the zoning row must also exist in TbZona for the exercise, or the unit
    // counts as unzoned.
    const Recordset zona = consulta(QStringLiteral("select Zona, Descricao from TbZona where Zona = ") +
                                           Aspas(zon.texto(QStringLiteral("Zona"))) +
                                           QStringLiteral(" and Exercicio = ") + Aspas(exercicio));
    if (zona.vazio()) return d;
    d.zoneado = true;
    d.zona = zona.texto(QStringLiteral("Zona")) + QStringLiteral(" - ") + zona.texto(QStringLiteral("Descricao"));

    // All columns are read because the price column for sheds, for standards and for the rate is
    // chosen further on.
    const Recordset planta = consulta(QStringLiteral("select * from TbPlanta where Zona = ") +
                                             Aspas(zona.texto(QStringLiteral("Zona"))) +
                                             QStringLiteral(" and Exercicio = ") + Aspas(exercicio));
    if (planta.vazio()) {
        d.avisos.adiciona(QStringLiteral("Imóvel não contemplado na Planta de Valores"), vbInformation);
        return d;
    }
    d.naPlanta = true;
    d.valorM2Terreno = planta.decimal(QStringLiteral("ValorM2Terreno"));

    // Tipo_Edificacao codes 8 and 9 each pick their own price column; any other code, including 0
    // (which marks not built below), takes ValorM2Edificacao.
    const QString tipo = codigo(und.texto(QStringLiteral("Tipo_Edificacao")));
    if (tipo == QLatin1String("8")) {
        d.valorM2Edificacao = planta.decimal(QStringLiteral("ValorM2GalpaoComum"));
    } else if (tipo == QLatin1String("9")) {
        d.valorM2Edificacao = planta.decimal(QStringLiteral("ValorM2GalpaoIndustrial"));
    } else {
        d.valorM2Edificacao = planta.decimal(QStringLiteral("ValorM2Edificacao"));
        // The building standard chosen in the survey (its latest answer)
        // prices the building by the map's standard prices.
        const QString& parametroPadrao = contexto.parametroBciPadrao;
        // Standard prices apply only when a standard parameter is configured and the map row fills
        // its first standard column.
        if (!parametroPadrao.trimmed().isEmpty() && !planta.nulo(QStringLiteral("ValorM2EdfPadrao01"))) {
            const Recordset padrao = LeDoBlocoOuBanco(cache, LeituraBloco::Padrao, cci, QString(), parametroPadrao,
                                                      [&] { return sqlPadrao(cci, parametroPadrao); });
            if (!padrao.vazio()) {
                const QString item = padrao.texto(QStringLiteral("Item")).trimmed();
                bool ok = false;
                const int n = item.toInt(&ok);
                // Items 0 to 4 map to ValorM2EdfPadrao01 to 05, so item 2 reads
                // ValorM2EdfPadrao03; item 5 sets the building price to 0; any other item keeps
                // ValorM2Edificacao.
                if (ok && n >= 0 && n <= 4)
                    d.valorM2Edificacao = planta.decimal(QStringLiteral("ValorM2EdfPadrao0") + QString::number(n + 1));
                else if (ok && n == 5)
                    d.valorM2Edificacao = Decimal();
            }
        }
    }

    // A null built area gives no building value instead of area times price.
    d.valorVenalEdificacao = und.nulo(QStringLiteral("AreaEdificada")) ? Decimal() : d.areaEdificada * d.valorM2Edificacao;
    d.valorVenalTerreno = d.valorM2Terreno * d.areaTerreno;
    d.valorVenalTotal = d.valorVenalTerreno + d.valorVenalEdificacao;

    // Not built means Tipo_Edificacao 0 and residential means Utilizacao 2, both compared on the
    // first two characters, trimmed.
    const bool naoEdificado = tipo == QLatin1String("0");
    const bool residencial = codigo(und.texto(QStringLiteral("Utilizacao"))) == QLatin1String("2");
    // From exercise 2007 on, the rate comes from the bands of the total value; earlier exercises
    // take one of four map columns by built or not and residential or not. A non-numeric exercise
    // reads as 0 and so takes the map columns.
    if (exercicio.trimmed().toInt() >= 2007) {
        d.aliquota = AliquotaPorFaixa(naoEdificado, residencial, d.valorVenalTotal);
    } else {
        const QString coluna = naoEdificado ? (residencial ? QStringLiteral("AliquotaITUResidencial")
                                                           : QStringLiteral("AliquotaITUComercial"))
                                            : (residencial ? QStringLiteral("AliquotaIPUResidencial")
                                                           : QStringLiteral("AliquotaIPUComercial"));
        d.aliquota = planta.decimal(coluna);
    }
    return d;
}

CorrecoesImovel CorrecoesDoImovel(const QString& exercicio, const QString& cci, const Decimal& valorEdificacao,
                                  const Decimal& valorTerreno, CacheTributario* cache) {
    std::unique_ptr<CacheTributario> proprio;
    // The local cache lives only for this call, so the parameters are read again on each call
    // without a cache.
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    CorrecoesImovel c;
    // A unit without code has no survey answers to read.
    if (cci.trimmed().isEmpty()) return c;
    // Only parameters marked as correction factors count. tipoFator 0 deducts from the building
    // value and 1 from the land value; any other type is read but then skipped.
    for (const ParametroBci& p : cache->parametrosBci(exercicio)) {
        if (p.fatorCorrecao != QLatin1String("1")) continue;
        const int alvo = p.tipoFator == QLatin1String("0") ? 0 : (p.tipoFator == QLatin1String("1") ? 1 : -1);
        const Recordset resp = LeDoBlocoOuBanco(cache, LeituraBloco::Fator, cci, exercicio, p.codigo,
                                                [&] { return sqlFator(cci, exercicio, p.codigo); });
        if (resp.vazio()) continue;
        bool ok = false;
        const int item = resp.texto(QStringLiteral("Item")).trimmed().toInt(&ok);
        Decimal fator;
        QString texto;
        // A non-numeric item, or one outside 0 to 7, leaves fator at 0, and the answer is then
        // skipped.
        if (ok && item >= 0 && item <= 7) {
            fator = p.pontos[item];
            texto = p.textos[item];
        }
        // An answer without factor changes nothing, as a factor of 1 does.
        if (fator.isZero() || fator == Decimal(1) || alvo < 0) continue;
        // Each answer adds value times factor: a building value of 100000 with factors 0.1 and
        // 0.05 deducts 15000. The text records each factor with two decimals.
        c.deducao[alvo] += (alvo == 0 ? valorEdificacao : valorTerreno) * fator;
        c.descricao[alvo] += texto.trimmed() + QStringLiteral(" (") + fator.toBr(2, false) + QStringLiteral(") ");
    }
    // Texts are cut to 100 characters after every factor has been appended, so a long list loses
    // its tail.
    for (QString& d : c.descricao) d = d.left(100);
    return c;
}

// modo 0 picks the building and any other modo the land. The deduction is always returned but
// stored only for a non-empty code and a value above 0.
Decimal CalculaFatorCorrecao(const QString& exercicio, const QString& cci, int modo, const Decimal& valorEdificacao,
                             const Decimal& valorTerreno, CacheTributario* cache) {
    const CorrecoesImovel c = CorrecoesDoImovel(exercicio, cci, valorEdificacao, valorTerreno, cache);
    const int m = modo == 0 ? 0 : 1;
    const Decimal valor = m == 0 ? valorEdificacao : valorTerreno;
    // In a run with pending writes, the deduction and its text go to the unit's entry there;
    // otherwise the matching pair of TbUndImobiliaria columns is updated at once.
    if (!cci.isEmpty() && valor > Decimal() && cache && cache->escritas()) {
        cache->escritas()->unidade(cci).correcao[m] = EscritasValoracao::Correcao{c.deducao[m], c.descricao[m]};
    } else if (!cci.isEmpty() && valor > Decimal()) {
        ExecutaOuFalha(m == 0 ? QStringLiteral("update TbUndImobiliaria set valorcorrecaoed = ") +
                                    FormataValorSql(c.deducao[0]) + QStringLiteral(", desccorrecaoed = ") +
                                    Aspas(c.descricao[0]) + QStringLiteral(" where CCI = ") + Aspas(cci)
                              : QStringLiteral("update TbUndImobiliaria set valorcorrecaolt = ") +
                                    FormataValorSql(c.deducao[1]) + QStringLiteral(", desccorrecaolt = ") +
                                    Aspas(c.descricao[1]) + QStringLiteral(" where CCI = ") + Aspas(cci));
    }
    return c.deducao[m];
}

ValorImovelPontos CalculaValorImovelPorPontos(const ContextoTributario& contexto, const QString& cci,
                                              const QString& exercicio, const QString& exercicioCalculo,
                                              CacheTributario* cache) {
    std::unique_ptr<CacheTributario> proprio;
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    ValorImovelPontos r;
    // Reads with the exercise as the caller passed it, while the answers use exercicioCalculo and
    // the factors use the working exercise.
    DadosTributariosImovel d = BuscaDadosTributariosImovel(contexto, cci, exercicio, cache);
    // An unknown unit has no lot or areas: nothing may be valued or written.
    if (!d.encontrado) {
        r.dados.avisos = d.avisos;
        return r;
    }
    r.encontrado = true;
    // A stop before the value map leaves the prices and the rate at 0.

    if (contexto.usaParametroBci) {
        // Sums the points of every selected answer whose parameter is known for exercicioCalculo
        // and whose answer type is not 0; items outside 0 to 7 add nothing.
        const Recordset respostas = LeDoBlocoOuBanco(cache, LeituraBloco::Respostas, cci, exercicioCalculo, QString(),
                                                     [&] { return sqlRespostas(cci, exercicioCalculo); });
        for (int i = 0; i < respostas.recordCount(); ++i) {
            if (respostas.texto(i, QStringLiteral("Selecionado")).trimmed() != QLatin1String("S")) continue;
            const ParametroBci* p =
                cache->parametroBci(respostas.texto(i, QStringLiteral("Parametro_BCI")).trimmed(), exercicioCalculo);
            if (!p || p->tipoResposta == QLatin1String("0")) continue;
            bool ok = false;
            const int item = respostas.texto(i, QStringLiteral("Item")).trimmed().toInt(&ok);
            if (ok && item >= 0 && item <= 7) r.pontos += p->pontos[item];
        }
        // Only points above 0 look up a band, in the bands of exercicio; points beyond every band
        // keep the map's building price.
        if (r.pontos > Decimal()) {
            if (auto preco = PrecoPorPontuacao(cache->faixasPontuacao(exercicio), r.pontos)) d.valorM2Edificacao = *preco;
        }
    }

    // The values are recomputed because the points may have replaced the building price.
    d.valorVenalEdificacao = d.areaEdificada * d.valorM2Edificacao;
    d.valorVenalTerreno = d.valorM2Terreno * d.areaTerreno;
    // The factors are those of the working exercise, on the values above.
    const QString& atual = contexto.exercicioAtual;
    // Both calls receive both values and each deducts from its own: land of 50000 with a land
    // factor of 0.2 gives deducaoTerreno 10000 and a land value of 40000.
    r.deducaoEdificacao = CalculaFatorCorrecao(atual, cci, 0, d.valorVenalEdificacao, d.valorVenalTerreno, cache);
    r.deducaoTerreno = CalculaFatorCorrecao(atual, cci, 1, d.valorVenalEdificacao, d.valorVenalTerreno, cache);
    d.valorVenalEdificacao -= r.deducaoEdificacao;
    d.valorVenalTerreno -= r.deducaoTerreno;
    // The tax is taken on the reduced total at the rate chosen earlier on the map's total, so
    // 40000 at 0.5 gives 200.
    d.valorVenalTotal = d.valorVenalEdificacao + d.valorVenalTerreno;
    // The rate stays the one chosen on the map's total.
    r.imposto = porcento(d.valorVenalTotal, d.aliquota);

    // In a block run the values go to the pending writes instead of two updates per unit.
    if (EscritasValoracao* e = cache->escritas()) {
        e->unidade(cci).valorVenalEdificacao = d.valorVenalEdificacao;
        e->poeLote(EscritasValoracao::Lote{d.lote, d.valorVenalTerreno, d.valorM2Edificacao, d.valorM2Terreno,
                                           d.valorVenalTotal});
        r.dados = d;
        return r;
    }
    ExecutaOuFalha(QStringLiteral("update TbUndImobiliaria set ValorVenalEdificacao = ") +
                   FormataValorSql(d.valorVenalEdificacao) + QStringLiteral(" where CCI = ") + Aspas(cci));
    // The lot row is keyed by the unit's lot, so the last unit valued on a lot leaves its values
    // there.
    ExecutaOuFalha(QStringLiteral("update TbLote set ValorVenalTerreno = ") + FormataValorSql(d.valorVenalTerreno) +
                   QStringLiteral(", Valor_M2_Edificacao = ") + FormataValorSql(d.valorM2Edificacao) +
                   QStringLiteral(", Valor_m2_Terreno = ") + FormataValorSql(d.valorM2Terreno) +
                   QStringLiteral(", ValorVenalTotal = ") + FormataValorSql(d.valorVenalTotal) +
                   QStringLiteral(" where Lote = ") + Aspas(d.lote));
    r.dados = d;
    return r;
}

namespace {

// The rows of a block query, by the text of its first column (ChaveBloco),
// in the order read.
QHash<QString, QVector<int>> porChave(const Recordset& rs) {
    QHash<QString, QVector<int>> r;
    r.reserve(rs.recordCount());
    // Row indexes are grouped by key text; a key that is absent later yields an empty selection
    // through value().
    for (int i = 0; i < rs.recordCount(); ++i) r[rs.texto(i, QStringLiteral("ChaveBloco"))] << i;
    return r;
}

}  // namespace

Recordset LeBlocoImoveis(const ContextoTributario& contexto, const QStringList& lotes, const QString& exercicio,
                         const QStringList& colunas, CacheTributario& cache) {
    // With no lots, the result is empty and nothing is cached, so each valuation reads the
    // database unit by unit.
    if (lotes.isEmpty()) return Recordset();
    // One quoted IN list, shared by both statements.
    QString em = QStringLiteral(" in (");
    for (int i = 0; i < lotes.size(); ++i) {
        if (i > 0) em += QLatin1Char(',');
        AnexaAspas(em, lotes.at(i));
    }
    em += QLatin1Char(')');
    const QString& exercicioAtual = contexto.exercicioAtual;
    const QString& parametroPadrao = contexto.parametroBciPadrao;
    // Answers use the exercise passed in, or the working exercise when it is empty; zones use
    // exercicio as given, as BuscaDadosTributariosImovel does.
    const QString exercicioCalculo = exercicio.isEmpty() ? exercicioAtual : exercicio;
    const bool comPadrao = !parametroPadrao.trimmed().isEmpty();
    QStringList fatores;
    // The factor codes of the working exercise, each taken once, in parameter order; their
    // positions name the ItemFatorN columns.
    for (const ParametroBci& p : cache.parametrosBci(exercicioAtual))
        if (p.fatorCorrecao == QLatin1String("1") && !fatores.contains(p.codigo)) fatores << p.codigo;

    // The units with what each reads alone in one row: its lot's area, the
    // first row of its zone, of its building standard and of each correction
    // factor (each in the order its own statement reads them), null for none.
    QString sql = QStringLiteral(
                      "select u.CCI, u.Lote, u.AreaEdificada, u.Tipo_Edificacao, u.Utilizacao, l.Area, "
                      "(select z.Zona from TbZoneamento z where z.Unidade = u.CCI and z.Exercicio = ") +
                  Aspas(exercicio) + QStringLiteral(" order by z.Zona limit 1) as Zona");
    // Ties within the latest exercise take the highest item, so each unit gets a single value.
    if (comPadrao)
        sql += QStringLiteral(", (select t.Item from TbCadastro_Tecnico_Imovel t where t.Imovel = u.CCI and "
                              "t.Parametro_BCI = ") +
               Aspas(parametroPadrao) +
               QStringLiteral(" and t.Selecionado = 'S' order by t.Exercicio desc, t.Item desc limit 1) as ItemPadrao");
    // Each factor subquery keeps the lowest selected item, giving one column per factor.
    for (int f = 0; f < fatores.size(); ++f)
        sql += QStringLiteral(", (select t.Item from TbCadastro_Tecnico_Imovel t where t.Imovel = u.CCI and "
                              "t.Exercicio = ") +
               Aspas(exercicioAtual) + QStringLiteral(" and t.Parametro_BCI = ") + Aspas(fatores.at(f)) +
               QStringLiteral(" and t.Selecionado = 'S' order by t.Item limit 1) as ItemFator") + QString::number(f);
    // The caller's columns are appended as given, after the fixed ones.
    for (const QString& c : colunas) sql += QStringLiteral(", ") + c;
    sql += QStringLiteral(" from TbUndImobiliaria u join TbLote l on l.Lote = u.Lote where u.Lote") + em +
           QStringLiteral(" order by u.Lote, u.CCI");
    const Recordset unidades = LeConsulta(sql);

    // Their survey answers, each unit's in the order of its own statement.
    Recordset respostas;
    QHash<QString, QVector<int>> respostasDe;
    if (contexto.usaParametroBci) {
        // The second statement reads all answers of the lots' units, keyed by CCI as ChaveBloco.
        // Ordering by CCI, parameter and item fixes each unit's row order.
        respostas = LeConsulta(
            QStringLiteral("select u.CCI as ChaveBloco, t.Parametro_BCI, t.Item, t.Selecionado from TbUndImobiliaria u "
                           "join TbCadastro_Tecnico_Imovel t on t.Imovel = u.CCI where u.Lote") +
            em + QStringLiteral(" and t.Exercicio = ") + Aspas(exercicioCalculo) +
            QStringLiteral(" order by u.CCI, t.Parametro_BCI, t.Item"));
        respostasDe = porChave(respostas);
    }

    // An empty one-column Item recordset. A null subquery value stores it with no rows, as a
    // single-unit statement that found nothing would return; any other value becomes one row.
    const Recordset item = Recordset::deValores({QStringLiteral("Item")});
    auto soItem = [&](const QVariant& v) { return v.isNull() ? item : item.comLinhas({{v}}); };
    // Column positions are looked up once. The factor columns follow ItemFator0 in the order they
    // were appended, and colunaPadrao is used only when comPadrao is true.
    const int colunaZona = unidades.campos().indexOf(QStringLiteral("Zona"));
    const int colunaPadrao = unidades.campos().indexOf(QStringLiteral("ItemPadrao"));
    const int colunaFatores = unidades.campos().indexOf(QStringLiteral("ItemFator0"));
    for (int i = 0; i < unidades.recordCount(); ++i) {
        const QString cci = unidades.texto(i, QStringLiteral("CCI"));
        // Rows without a code are skipped, and nothing is cached for them.
        if (cci.isEmpty()) continue;
        const QVector<QVariant>& linha = unidades.linha(i);
        // Each unit's rows are stored under the same keys that BuscaDadosTributariosImovel,
        // CorrecoesDoImovel and the points valuation pass to LeDoBlocoOuBanco, so those reads find
        // them.
        cache.guardaDoBloco(LeituraBloco::Unidade, cci, QString(), QString(), unidades.selecao({i}));
        // A null zone is stored as an empty selection, so the valuation stops as it does when
        // there is no zoning row.
        cache.guardaDoBloco(LeituraBloco::Zoneamento, cci, exercicio, QString(),
                            unidades.selecao(linha.at(colunaZona).isNull() ? QVector<int>() : QVector<int>{i}));
        if (comPadrao)
            cache.guardaDoBloco(LeituraBloco::Padrao, cci, QString(), parametroPadrao, soItem(linha.at(colunaPadrao)));
        for (int f = 0; f < fatores.size(); ++f)
            cache.guardaDoBloco(LeituraBloco::Fator, cci, exercicioAtual, fatores.at(f),
                                soItem(linha.at(colunaFatores + f)));
        // A unit with no answers gets an empty selection from the absent hash entry.
        if (contexto.usaParametroBci)
            cache.guardaDoBloco(LeituraBloco::Respostas, cci, exercicioCalculo, QString(),
                                respostas.selecao(respostasDe.value(cci)));
    }
    // The unit rows, with the caller's columns, for the run to go through unit by unit.
    return unidades;
}
