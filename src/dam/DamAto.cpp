/*
 * Prices the acts of the act DAM and issues that DAM. An act row gives a principal revenue and up
 * to four others. PrecificaAto turns the month's fiscal unit and the revenues' formulas into a
 * PrecoAto. ValorPelaQuantidade and TaxaExpedienteAto add the typed quantity and the optional fee.
 * EmiteDamAto then checks the total and hands a DocumentoDam to IncluiDam. Refusals travel as
 * texts inside the results rather than as exceptions, and EmiteDamAto maps them to a MotivoDam.
 */
#include "DamAto.h"

#include "ConsultaDam.h"
#include "EmissaoDam.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "tax_engine/CacheTributario.h"

#include <algorithm>

namespace {

AtoDam atoDaLinha(const Recordset& rs) {
    AtoDam a;
    a.codigo = rs.texto(QStringLiteral("Codigo")).trimmed();
    a.grupo = rs.texto(QStringLiteral("Grupo")).trimmed();
    a.descricao = rs.texto(QStringLiteral("Descricao")).trimmed();
    a.valorFixo = rs.decimal(QStringLiteral("Valor_Fixo"));
    // The per-unit value stays unset when the column is null, and PrecificaAto reads that as no
    // per-unit price.
    if (!rs.nulo(QStringLiteral("Valor_por_Und"))) a.valorPorUnidade = rs.decimal(QStringLiteral("Valor_por_Und"));
    a.descricaoUnidade = rs.texto(QStringLiteral("DescricaoUnidade")).trimmed();
    a.ignorarFormula = rs.texto(QStringLiteral("IgnorarFormula")).trimmed();
    a.baseCalculo = rs.texto(QStringLiteral("BaseCalculo")).trimmed() == QLatin1String("1");
    a.imovel = rs.texto(QStringLiteral("Imovel")).trimmed() == QLatin1String("1");
    a.inscricao = rs.texto(QStringLiteral("Inscricao_Municipal")).trimmed() == QLatin1String("1");
    a.receita = rs.texto(QStringLiteral("Receita")).trimmed();
    // The other revenues come from columns Receita2 to Receita5, and a blank one is skipped when
    // pricing.
    for (int i = 0; i < 4; ++i) a.outras[i] = rs.texto(QStringLiteral("Receita") + QString::number(i + 2)).trimmed();
    return a;
}

// The formulas that multiply by the fiscal unit of the month.
bool usaUfm(const QString& formula) {
    return formula == QLatin1String("001") || formula == QLatin1String("006") || formula == QLatin1String("010");
}

QString textoReceitaInvalida(const QString& receita) {
    return QStringLiteral("A receita vinculada a este Ato é inválida: ") + receita +
           QStringLiteral("\rSolicite ao administrador do sistema a correção deste problema!");
}

// The revenue of the act as the screen names it, priced by its formula.
std::optional<ReceitaAto> receitaDoAto(const QString& codigo, CacheTributario& cache, PrecoAto& preco, bool calcula) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Receita, Sigla, Descricao from TbReceitas where Receita = ") + Aspas(codigo));
    // An unknown revenue sets the refusal on preco itself, so PrecificaAto can return the partly
    // filled price at once.
    if (rs.vazio()) {
        preco.recusa = textoReceitaInvalida(codigo);
        return std::nullopt;
    }
    ReceitaAto r;
    r.receita = rs.texto(QStringLiteral("Receita")).trimmed();
    r.sigla = rs.texto(QStringLiteral("Sigla")).trimmed();
    r.descricao = rs.texto(QStringLiteral("Descricao")).trimmed();
    if (calcula) {
        const PrecoReceita p = PrecificaReceita(codigo, ConjuntoCalculo{}, cache);
        // Warnings are gathered before the refusal check, so they reach preco even when the
        // revenue is refused.
        preco.avisos.junta(p.avisos);
        if (p.recusa) {
            preco.recusa = p.recusa;
            return std::nullopt;
        }
        r.valor = p.valor;
    }
    return r;
}

}  // namespace

// ---- acts

std::optional<AtoDam> LeAto(const QString& codigo, const QString& grupo) {
    // An empty group matches the code in any group, and the first row read is taken.
    QString sql = QStringLiteral("select * from TbAtosAcoes where Codigo = ") + Aspas(codigo);
    if (!grupo.isEmpty()) sql += QStringLiteral(" and Grupo = ") + Aspas(grupo);
    const Recordset rs = LeConsulta(sql);
    if (rs.vazio()) return std::nullopt;
    return atoDaLinha(rs);
}

std::optional<AtoDam> LeAtoDoParametro(const QString& coluna) {
    // Only the first company row by CodEmpresa is read. The named column holds an act code, which
    // is looked up in any group.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbEmpresa order by CodEmpresa limit 1"));
    if (rs.vazio() || rs.texto(coluna).trimmed().isEmpty()) return std::nullopt;
    return LeAto(rs.texto(coluna).trimmed());
}

QStringList ItensGruposAtos() {
    const Recordset rs = LeConsulta(QStringLiteral("select Grupo, Descricao from TbGrupoAtosAcoes"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        r << rs.texto(i, QStringLiteral("Grupo")) + QStringLiteral(" - ") + rs.texto(i, QStringLiteral("Descricao")).trimmed();
    return r;
}

std::optional<QString> DescricaoGrupoAtos(const QString& grupo) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Descricao from TbGrupoAtosAcoes where Grupo = ") + Aspas(grupo));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Descricao")).trimmed();
}

// ---- pricing

PrecoReceita PrecificaReceita(const QString& receita, const ConjuntoCalculo& conjunto1, CacheTributario& cache,
                              const QString& exercicio) {
    PrecoReceita p;
    // An empty exercise means the current one.
    const QString ano = exercicio.isEmpty() ? ExercicioAtual : exercicio;
    const ReceitaTributaria* r = cache.receita(receita);
    // The refusal needs three things: the revenue is in the cache, its formula is priced in fiscal
    // units, and no unit is cached for the current month. A revenue the cache does not know goes
    // straight to CalculaTributo.
    if (r && usaUfm(r->formula) && !cache.ufm(ano, cache.mesAtual())) {
        p.recusa = TextoUfmNaoCadastrada();
        return p;
    }
    PedidoTributo pedido;
    pedido.receita = receita;
    // Only the first set of the request is filled.
    pedido.conjuntos[0] = conjunto1;
    pedido.exercicio = ano;
    const ResultadoTributo t = CalculaTributo(ContextoTributarioDaSessao(), pedido, &cache);
    p.valor = t.valor;
    p.avisos = t.avisos;
    return p;
}

LinhasPrecificadas PrecificaLinhas(const std::array<QString, 4>& receitas,
                                   const std::function<ConjuntoCalculo(const QString&)>& conjunto,
                                   CacheTributario& cache) {
    LinhasPrecificadas r;
    for (const QString& receita : receitas) {
        // Blank slots are skipped. The first refusal stops the loop and returns the lines priced
        // so far, with their total.
        if (receita.isEmpty()) continue;
        const PrecoReceita p = PrecificaReceita(receita, conjunto(receita), cache);
        r.avisos.junta(p.avisos);
        if (p.recusa) {
            r.recusa = p.recusa;
            return r;
        }
        LinhaReceitaDam l;
        l.receita = receita;
        l.valor = p.valor;
        r.linhas << l;
        // Each line keeps its unrounded value, but the total adds each value rounded to two
        // places.
        r.total = r.total + p.valor.arredonda(2);
    }
    return r;
}

Decimal PrecoAto::total() const {
    // The principal plus each other revenue present; the expediente fee is not part of it.
    Decimal t = principal.valor;
    for (const auto& o : outras)
        if (o) t = t + o->valor;
    return t;
}

PrecoAto PrecificaAto(const AtoDam& ato, const std::optional<Decimal>& ufm) {
    PrecoAto p;
    p.ato = ato;
    p.ignoraFormula = ato.ignorarFormula == QLatin1String("1");
    p.exigeImovel = ato.imovel;
    p.exigeInscricao = ato.inscricao;
    // Ignoring the formula, or having a per-unit value above zero, both price the act in fiscal
    // units.
    const bool emUfm = p.ignoraFormula || (ato.valorPorUnidade && *ato.valorPorUnidade > Decimal(0));
    // An act priced in fiscal units has no price without the month's unit.
    if (emUfm && !ufm) {
        p.recusa = TextoUfmNaoCadastrada();
        return p;
    }
    // Past the check, a missing unit prices as zero, so an act with neither a per-unit value nor
    // an ignored formula gets fixed and unit prices of 0. With 2 units fixed and a unit worth 50,
    // valorFixo is 100.
    const Decimal u = ufm.value_or(Decimal(0));
    p.valorFixo = ato.valorFixo * u;
    p.valorUnidade = ato.valorPorUnidade ? *ato.valorPorUnidade * u : Decimal(0);
    // The empty-revenue refusal comes after the prices are set, so those prices stay in the
    // result.
    if (ato.receita.isEmpty()) {
        p.recusa = QStringLiteral("Não existe receita vinculada a este Ato\r"
                                  "Solicite ao administrador do sistema a correção deste problema!");
        return p;
    }
    // One cache serves the principal and every other revenue of the act.
    CacheTributario cache;
    // With the formula ignored, the principal is only looked up, not calculated, and it then takes
    // the fixed price.
    const std::optional<ReceitaAto> principal = receitaDoAto(ato.receita, cache, p, !p.ignoraFormula);
    if (!principal) return p;
    p.principal = *principal;
    if (p.ignoraFormula) p.principal.valor = p.valorFixo;
    const std::optional<DadosReceita> dados = LeReceita(ato.receita);
    if (dados) {
        p.exigeImovel = p.exigeImovel || dados->imovel;
        p.exigeInscricao = p.exigeInscricao || dados->inscricao;
        // The instalment count is the revenue's maximum, its integer part held to 1..999, so a
        // maximum of 0 gives 1.
        p.qtdParcelas = int(std::clamp<int64_t>(dados->qtdMaxParcelas.parteInteira(), 1, 999));
    }
    for (int i = 0; i < 4; ++i) {
        if (ato.outras[i].isEmpty()) continue;
        p.outras[i] = receitaDoAto(ato.outras[i], cache, p, true);
        // The first refused revenue stops the loop. Later slots stay empty, and p.recusa holds the
        // reason.
        if (!p.outras[i]) return p;
    }
    return p;
}

std::optional<Decimal> ValorPelaQuantidade(const PrecoAto& preco, const Decimal& quantidade) {
    // Zero or a negative quantity gives nothing. A per-unit price above zero multiplies, so 3
    // units at 25 give 75. Otherwise the fixed price is returned whatever the quantity.
    if (!(quantidade > Decimal(0))) return std::nullopt;
    return preco.valorUnidade > Decimal(0) ? quantidade * preco.valorUnidade : preco.valorFixo;
}

std::optional<PrecoReceita> TaxaExpedienteAto(const PrecoAto& preco, bool pedida) {
    const QString taxa = ReceitaExpediente.trimmed();
    // No fee when it is not asked for, when no expediente revenue is set, or when the act already
    // charges that revenue as principal or as another revenue, so the fee is never charged twice.
    if (!pedida || taxa.isEmpty() || preco.principal.receita == taxa) return std::nullopt;
    for (const auto& o : preco.outras)
        if (o && o->receita == taxa) return std::nullopt;
    CacheTributario cache;
    // The fee is priced with a cache of its own and may come back refused; EmiteDamAto checks
    // that.
    return PrecificaReceita(taxa, ConjuntoCalculo{}, cache);
}

// ---- the act DAM

Decimal TotalDamAto(const EntradaDamAto& e) {
    // A principal of zero gives way to the quantity's value. For example, a principal of 0, a
    // quantity value of 75, one other revenue of 10 and a fee of 5 total 90.
    Decimal total = e.preco.principal.valor == Decimal(0) ? e.valorQuantidade : e.preco.principal.valor;
    for (const auto& o : e.preco.outras)
        if (o) total = total + o->valor;
    if (e.taxaExpediente) total = total + e.taxaExpediente->valor;
    return total;
}

QString TextoAtoSemQuantidade(const QString& unidade) {
    const QString u = unidade.trimmed();
    // With the unit "m²" the text reads "Informe a quantidade (m²): o valor deste Ato depende
    // dela."; a blank unit drops the parentheses.
    return QStringLiteral("Informe a quantidade") + (u.isEmpty() ? QString() : QStringLiteral(" (") + u + ')') +
           QStringLiteral(": o valor deste Ato depende dela.");
}

QString TextoAtoSemValor() {
    return QStringLiteral("Este Ato está sem valor: o total a recolher deve ser maior que zero.\r"
                          "Solicite ao administrador do sistema a correção deste problema!");
}

QString TextoSemAlcadaDamAto() { return QStringLiteral("Você não tem alçada para gerar este documento"); }

ResultadoDam EmiteDamAto(const EntradaDamAto& e) {
    const PrecoAto& p = e.preco;
    if (p.recusa)
        return RecusaEmissao(*p.recusa == TextoUfmNaoCadastrada() ? MotivoDam::SemUfm : MotivoDam::AtoInexistente,
                             *p.recusa);
    // A refused fee is always reported as SemUfm.
    if (e.taxaExpediente && e.taxaExpediente->recusa) return RecusaEmissao(MotivoDam::SemUfm, *e.taxaExpediente->recusa);
    const QDate hoje = QDate::currentDate();
    // The total is rounded to two places before the zero check, and the same value is written on
    // the header.
    const Decimal total = TotalDamAto(e).arredonda(2);
    if (!(total > Decimal(0))) {
        // An act priced per unit takes its value from the quantity typed.
        const bool faltaQuantidade = p.principal.valor == Decimal(0) && p.valorUnidade > Decimal(0) &&
                                     !(e.valorQuantidade > Decimal(0));
        return RecusaEmissao(MotivoDam::ValorInvalido,
                             faltaQuantidade ? TextoAtoSemQuantidade(p.ato.descricaoUnidade) : TextoAtoSemValor());
    }

    DocumentoDam d;
    d.nomeForm = QStringLiteral("FrmDamAto");
    d.recusaInclusao = TextoSemAlcadaDamAto();
    CabecalhoDam& c = d.cabecalho;
    c.contribuinte = e.contribuinte;
    c.imovel = e.imovel;
    c.exercicio = ExercicioAtual;
    c.receita = p.principal.receita;
    c.mesRef = MesDe(hoje);
    c.anoRef = AnoDe(hoje);
    c.qtdParcelas = e.quantidade;
    c.valor = total;
    // A blank due day takes the day of a valid due date, so a date on the 5th gives "5". Otherwise
    // the typed day is kept, trimmed.
    c.diaVencimento = e.diaVencimento.trimmed().isEmpty() && e.vencimento.isValid()
                          ? QString::number(e.vencimento.day())
                          : e.diaVencimento.trimmed();
    c.dataLancamento = hoje;
    c.periodoInicial = e.periodoInicial;
    c.periodoFinal = e.periodoFinal;
    c.bases[0] = {p.valorFixo, QString(), Decimal(100), Decimal(1)};
    // At most 60 characters of the act's description, trimmed, then ": " and the clerk's
    // observation.
    c.observacao = p.ato.descricao.left(60).trimmed() + QStringLiteral(": ") + e.observacao;
    c.dataVencimento = e.vencimento;
    c.dataInclusao = e.dataInclusao;
    c.usuarioInclusao = e.usuarioInclusao;
    c.usuarioAlteracao = CodUsuario;
    auto linha = [](const QString& receita, const Decimal& valor) {
        LinhaReceitaDam l;
        l.receita = receita;
        l.valor = valor;
        return l;
    };
    // The fee goes first, then the other revenues in slot order. The principal revenue is named on
    // the header, not in this list.
    if (e.taxaExpediente) d.receitas << linha(ReceitaExpediente.trimmed(), e.taxaExpediente->valor);
    for (const auto& o : p.outras)
        if (o) d.receitas << linha(o->receita, o->valor);
    d.parcelas.vencimentos = e.vencimentos;
    d.parcelas.exercicio = ExercicioAtual;
    d.parcelas.rateio = RateioParcelas::Exato;

    // IncluiDam's result is completed with the principal shown to the clerk (the quantity's value
    // when the principal is zero), the rounded total and the due date.
    ResultadoDam r = IncluiDam(d);
    r.valorPrincipal = p.principal.valor == Decimal(0) ? e.valorQuantidade : p.principal.valor;
    r.total = total;
    r.vencimento = e.vencimento;
    return r;
}
