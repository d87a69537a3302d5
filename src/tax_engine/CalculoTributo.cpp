/*
 * CalculaTributo finds the revenue and its formula through the run's cache, making a cache of its
 * own when none is given. It checks the current month's UFM and index, then dispatches on the
 * formula code to arithmetic over the three sets, the activity value, the lighting fee or the
 * valuation by points. Warnings pile up in the result instead of stopping the run, and each failed
 * look-up returns an amount of 0. LeBlocoContribuintes fills the cache for a block run, so that
 * calculaPorAtividade's reads through LeDoBlocoOuBanco find each taxpayer's rows without a query
 * of their own.
 */
#include "CalculoTributo.h"

#include "Aritmetica.h"
#include "core/Conexao.h"
#include "DadosImovel.h"

#include "core/FormatoSql.h"

#include <QDate>
#include <memory>

namespace {

const QString TituloCalcula = QStringLiteral("Calcula Tributo");

// Base times rate per cent, rounded to Decimal::Casas places by ProdutoArredondado; for example,
// base 200 at rate 2.5 gives 5.
Decimal porcento(const Decimal& valor, const Decimal& aliquota) {
    return ProdutoArredondado(valor, aliquota, 1, 100, Decimal::Casas);
}

// Parses a fixed literal through Decimal::leSql and takes the value as present. It is only used
// with the literals of TaxaIluminacaoPublica.
Decimal dec(const char* texto) { return *Decimal::leSql(QString::fromLatin1(texto)); }

// Formulas "006" and "010": the UFM times the value, in UFM, that the
// activity classification gives the taxpayer's principal activity (or its
// earliest one).
QString sqlAtividadePrincipal(const QString& contribuinte) {
    return QStringLiteral("select Atividade from TbAtividadeContribuinte where Contribuinte = ") + Aspas(contribuinte) +
           QStringLiteral(" and Principal = '1'");
}

QString sqlAtividades(const QString& contribuinte) {
    return QStringLiteral("select Atividade from TbAtividadeContribuinte where Contribuinte = ") + Aspas(contribuinte) +
           QStringLiteral(" order by Data_Inicio");
}

// Tries the principal activity first, then the taxpayer's activities ordered by start date, and
// takes the first row's Atividade. The activity's classification row then gives the quantity:
// Valor3 for "006", Valor2 for "010". For example, UFM 3.50 and Valor2 10 give 35.00 for "010".
// Each failed step warns and returns 0.
Decimal calculaPorAtividade(const QString& formula, const QString& contribuinte, const Decimal& ufm, Avisos& avisos,
                            CacheTributario* cache) {
    Recordset ativ = LeDoBlocoOuBanco(cache, LeituraBloco::AtividadePrincipal, contribuinte, QString(), QString(),
                                      [&] { return sqlAtividadePrincipal(contribuinte); });
    // A missing principal activity only informs and falls back; it does not stop the calculation.
    if (ativ.vazio()) {
        avisos.adiciona(QStringLiteral("Contribuinte: ") + contribuinte +
                            QStringLiteral(" sem uma atividade principal cadastrada. O sistema utilizará a primeira "
                                           "atividade cadastrada."),
                        vbInformation);
        ativ = LeDoBlocoOuBanco(cache, LeituraBloco::Atividades, contribuinte, QString(), QString(),
                                [&] { return sqlAtividades(contribuinte); });
        // With no activity at all, "006" and "010" word the warning differently, and both give 0.
        if (ativ.vazio()) {
            avisos.adiciona(formula == QLatin1String("006")
                                ? QStringLiteral("Contribuinte sem atividades cadastradas")
                                : QStringLiteral("Contribuinte ") + contribuinte +
                                      QStringLiteral(" sem atividades cadastradas. A Taxa não foi gerada para ele!!"),
                            vbOKOnly);
            return {};
        }
    }
    // Only the first row is used, so with the fallback the earliest activity wins.
    const QString atividade = ativ.texto(QStringLiteral("Atividade"));
    // The classification does not change during a run.
    const Recordset& cnae =
        cache->consultaFixa(QStringLiteral("select Valor2, Valor3 from TbCnae where Codigo_Cnae = ") + Aspas(atividade));
    // The classification is read through consultaFixa, so each activity code is queried once per
    // run, including the empty result.
    if (cnae.vazio()) {
        avisos.adiciona(QStringLiteral("Atividade ") + atividade + QStringLiteral(" não cadastrada!"), vbInformation,
                        TituloCalcula);
        return {};
    }
    // An activity without a value charges nothing.
    const Decimal quantidade = cnae.decimal(formula == QLatin1String("006") ? QStringLiteral("Valor3") : QStringLiteral("Valor2"));
    return ufm * quantidade;
}

// Formula "009": the public-lighting fee by the unit's use.
Decimal calculaIluminacao(const QString& imovel, const QString& exercicio) {
    // The unit's use is read straight from the server on every call, not through the block or the
    // cache.
    const Recordset und =
        LeConsulta(QStringLiteral("select Utilizacao from TbUndImobiliaria where CCI = ") + Aspas(imovel));
    if (und.vazio()) return {};
    bool ok = false;
    // An exercise that is not a whole number gives 0 with no warning.
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok) return {};
    // Use "2" takes the residential amount; any other use, blank included, takes the other one.
    return TaxaIluminacaoPublica(ano, und.texto(QStringLiteral("Utilizacao")).trimmed() == QLatin1String("2"));
}

}  // namespace

// Exercises before 2017 share one pair of amounts, 2017 to 2019 each have their own, and 2020 on
// share the last pair; for example, 2023 residential gives 49.20.
Decimal TaxaIluminacaoPublica(int exercicio, bool residencial) {
    if (exercicio < 2017) return residencial ? dec("24.00") : dec("36.00");
    if (exercicio == 2017) return residencial ? dec("32.27") : dec("44.98");
    if (exercicio == 2018) return residencial ? dec("45.96") : dec("68.88");
    if (exercicio == 2019) return residencial ? dec("47.76") : dec("71.64");
    return residencial ? dec("49.20") : dec("73.92");
}

// An unknown code leaves r at 0. Under "004", quantity 2, base 100 and rate 5 give 10 per set,
// added over the three sets.
Decimal CalculaFormulaSimples(const QString& formula, const Decimal& ufm, const Decimal& quantidadeUfm,
                              const std::array<ConjuntoCalculo, 3>& c) {
    Decimal r;
    if (formula == QLatin1String("001")) {
        r = ufm * quantidadeUfm;
    } else if (formula == QLatin1String("002")) {
        // "002" is not rounded; it keeps the products' own decimals.
        for (const auto& k : c) r += k.quantidade * k.base;
    } else if (formula == QLatin1String("003")) {
        for (const auto& k : c) r += porcento(k.base, k.aliquota);
    } else if (formula == QLatin1String("004")) {
        for (const auto& k : c) r += porcento(k.quantidade * k.base, k.aliquota);
    } else if (formula == QLatin1String("005")) {
        // "005" reads only the first set, and only when its base is above 0.
        if (c[0].base > Decimal()) r = porcento(c[0].base, c[0].aliquota);
    }
    return r;
}

ResultadoTributo CalculaTributo(const ContextoTributario& contexto, const PedidoTributo& p, CacheTributario* cache) {
    std::unique_ptr<CacheTributario> proprio;
    // proprio keeps a cache made here alive until the function returns, so the pointer is only
    // used inside this call.
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    ResultadoTributo r;
    const QString exercicio = p.exercicio.isEmpty() ? contexto.exercicioAtual : p.exercicio;
    // An empty revenue returns 0 with no warning.
    if (p.receita.isEmpty()) return r;

    const ReceitaTributaria* rec = cache->receita(p.receita);
    if (!rec) {
        r.avisos.adiciona(QStringLiteral("Erro - Não existe uma receita com o código '") + p.receita + '\'', vbCritical,
                          TituloCalcula);
        return r;
    }
    // An empty, non-null formula gives 0 silently; a null formula goes on to the formula look-up.
    if (rec->formula.isEmpty() && !rec->formulaNula) return r;
    const FormulaCalculo* formula = cache->formula(rec->formula);
    if (!formula) {
        r.avisos.adiciona(QStringLiteral("Erro - Não existe uma fórmula com o código '") + rec->formula + '\'',
                          vbCritical, TituloCalcula);
        return r;
    }

    // The month's UFM and index are asked for every formula; a month left
    // blank is reported once per run.
    const QString mes = cache->mesAtual();
    const QString linhaDam = QStringLiteral("\rDAM ") + p.dam;
    std::optional<Decimal> ufm = cache->ufm(exercicio, mes);
    // The key holds exercise and month, so a run's cache warns once per pair. A cache made for
    // this call warns on every call.
    if (!ufm && cache->primeiroAviso(QStringLiteral("UFM|") + exercicio + '|' + mes))
        r.avisos.adiciona(QStringLiteral("Atenção - A tabela de UFM para o exercício e mês atual não foi informada!") +
                              linhaDam,
                          vbCritical, QStringLiteral("Consulta UFM atual"));
    if (!cache->indice(exercicio, mes) && cache->primeiroAviso(QStringLiteral("Indice|") + exercicio + '|' + mes))
        r.avisos.adiciona(
            QStringLiteral("Atenção - A tabela de Indice para o exercício e mês atual não foi informada!") + linhaDam,
            vbCritical, QStringLiteral("Consulta Indice atual"));
    // A missing UFM counts as 1, so the formulas still run; "001" with quantity 10 then gives 10.
    const Decimal u = ufm.value_or(Decimal(1));

    // An external formula returns a token amount of one centavo after its warning.
    if (!formula->ehInterna()) {
        r.avisos.adiciona(QStringLiteral("Desenvolver a fórmula externa!"), vbInformation,
                          QStringLiteral("Calcula tributo"));
        r.valor = Decimal::fromCentavos(1);
        return r;
    }
    const QString& codigo = formula->formula;
    // Checked here only so that the caller gets a reason; CalculaFormulaSimples would also give 0,
    // but silently.
    if (codigo == QLatin1String("005") && !(p.conjuntos[0].base > Decimal())) {
        r.avisos.adiciona(
            QStringLiteral("Calculo com base no movimento apurado no mês\rNão existem movimentos para procurar"),
            vbInformation, QStringLiteral("Calculo do Tributo"));
        return r;
    }
    if (codigo == QLatin1String("006") || codigo == QLatin1String("010")) {
        r.valor = calculaPorAtividade(codigo, p.contribuinte, u, r.avisos, cache);
        r.valorDaAtividade = true;
    } else if (codigo == QLatin1String("009")) {
        r.valor = calculaIluminacao(p.imovel, exercicio);
    } else if (codigo == QLatin1String("007")) {
        // Both the requested exercise, possibly empty, and the resolved one are passed on, and the
        // unit's valuation warnings are merged into the result.
        const ValorImovelPontos v = CalculaValorImovelPorPontos(contexto, p.imovel, p.exercicio, exercicio, cache);
        r.valor = v.imposto;
        r.avisos.junta(v.dados.avisos);
        r.imovel = v.dados;
    } else {
        r.valor = CalculaFormulaSimples(codigo, u, rec->quantidadeUfm, p.conjuntos);
    }
    return r;
}

// An empty list reads nothing and stores nothing.
void LeBlocoContribuintes(const QStringList& contribuintes, CacheTributario& cache) {
    if (contribuintes.isEmpty()) return;
    QStringList lista;
    for (const QString& c : contribuintes) lista << Aspas(c);
    const QString em = QStringLiteral(" in (") + lista.join(',') + QLatin1Char(')');
    // Groups the row indexes by ChaveBloco, then stores a subset for every taxpayer asked for. A
    // taxpayer with no rows gets an empty entry, which doBloco returns as "read, no rows", so no
    // query is made for it later.
    auto guarda = [&](const Recordset& rs, LeituraBloco leitura) {
        QHash<QString, QVector<int>> chaves;
        for (int i = 0; i < rs.recordCount(); ++i) chaves[rs.texto(i, QStringLiteral("ChaveBloco"))] << i;
        for (const QString& c : contribuintes)
            cache.guardaDoBloco(leitura, c, QString(), QString(), rs.selecao(chaves.value(c)));
    };
    // In the order of each taxpayer's own statement: its key's, then the date's.
    guarda(LeConsulta(QStringLiteral("select Contribuinte as ChaveBloco, Atividade from TbAtividadeContribuinte "
                                     "where Principal = '1' and Contribuinte") +
                      em + QStringLiteral(" order by Contribuinte, Atividade")),
           LeituraBloco::AtividadePrincipal);
    // Atividade breaks ties between equal start dates, so the fallback's first row is the same on
    // every run.
    guarda(LeConsulta(QStringLiteral("select Contribuinte as ChaveBloco, Atividade from TbAtividadeContribuinte "
                                     "where Contribuinte") +
                      em + QStringLiteral(" order by Contribuinte, Data_Inicio, Atividade")),
           LeituraBloco::Atividades);
}
