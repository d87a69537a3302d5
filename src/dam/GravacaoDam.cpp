#include "GravacaoDam.h"

#include "BaixaDam.h"
#include "EmissaoDam.h"
#include "Vencimentos.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"
#include "tax_engine/AtualizacaoParcela.h"
#include "tax_engine/AuxiliaresDam.h"
#include "tax_engine/CodigoBarras.h"

namespace {

const QString TabelaDam = QStringLiteral("TbDam");
const QString TabelaParcelas = QStringLiteral("TbParcelasDam");
const QString TabelaReceitas = QStringLiteral("TbReceitasDam");
constexpr int LarguraDam = 8;
constexpr int LarguraUsuario = 11;

// ---- outcomes

ResultadoDam recusa(MotivoDam motivo, const QString& mensagem, const QString& dam = QString()) {
    ResultadoDam r = RecusaEmissao(motivo, mensagem);
    r.dam = dam;
    return r;
}

ResultadoDam semDireito(const QString& texto) { return recusa(MotivoDam::SemDireito, NomeOperador + '\r' + texto); }

ResultadoDam falha(int numero, const QString& descricao, const QString& dam) {
    ResultadoDam r;
    r.situacao = SituacaoDam::Falhou;
    r.motivo = MotivoDam::ErroBanco;
    r.numeroErro = numero;
    r.mensagem = descricao;
    r.dam = dam;
    return r;
}

ResultadoDam gravado(const QString& dam) {
    ResultadoDam r;
    r.situacao = SituacaoDam::Gravado;
    r.dam = dam;
    return r;
}

// Runs the writing steps in one transaction: the steps return a refusal
// (everything undone) or nothing (committed); a database error undoes
// everything too.
template <class Passos>
ResultadoDam emTransacao(const QString& dam, Passos passos) {
    try {
        Transacao t;
        if (t.erro()) return falha(t.erro().numero, t.erro().descricao, dam);
        ResultadoDam r = passos();
        if (!r.gravado()) return r;  // the guard rolls back
        if (const ErroBanco e = t.confirma()) return falha(e.numero, e.descricao, r.dam);
        return r;
    } catch (const ErroExecucao& e) {
        return falha(e.numero(), e.descricao(), dam);
    }
}

// ---- values

ValorSql texto(const QString& t) { return ValorSql::texto(t); }
ValorSql dinheiro(const Decimal& d) { return ValorSql::valor(d.arredonda(2)); }
ValorSql quatroCasas(const Decimal& d) { return ValorSql::valor(d.arredonda(4).toBr(4, false)); }
ValorSql data(const QDate& d) { return ValorSql::data(d); }
ValorSql usuario(const QString& u) { return texto((u.isEmpty() ? CodUsuario : u).left(LarguraUsuario)); }
QString usuarioAlteracao(const CabecalhoDam& c) { return c.usuarioAlteracao.value_or(CodUsuario).left(LarguraUsuario); }

QString doisDigitos(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

CamposSql chaveDam(const QString& dam) { return {{QStringLiteral("DAM"), texto(dam)}}; }
CamposSql chaveParcela(const QString& dam, const QString& parcela) {
    return {{QStringLiteral("Dam"), texto(dam)}, {QStringLiteral("Parcela"), texto(parcela)}};
}

void executa(const QString& modo, const QString& tabela, const CamposSql& campos, const CamposSql& chave) {
    ExecutaOuFalha(MontaComandoGravacao(modo, tabela, campos, chave));
}

// ---- checks

bool receitaValida(const QString& receita) {
    const QString r = receita.trimmed();
    return r.size() <= 3 && CodigoNumerico(r);
}

// A count the due dates can be kept for; the refusal otherwise.
std::optional<ResultadoDam> confereQuantidade(int n) {
    if (n < 1) return recusa(MotivoDam::QuantidadeParcelas, TextosDam::QuantidadeParcelas());
    if (n > MaximoParcelasVencimentos)
        return recusa(MotivoDam::QuantidadeParcelas, TextoQuantidadeParcelasAcimaDoLimite(MaximoParcelasVencimentos));
    return std::nullopt;
}

std::optional<ResultadoDam> confereVencimentos(const DocumentoDam& d) {
    if (!d.cabecalho.dataVencimento.isValid())
        return recusa(MotivoDam::Vencimentos, QStringLiteral("Informe uma data válida!"));
    const int n = d.cabecalho.qtdParcelas;
    if (n < 2) return std::nullopt;
    bool completos = d.parcelas.vencimentos.size() >= n;
    for (int k = 0; completos && k < n; ++k) completos = d.parcelas.vencimentos.at(k).isValid();
    if (!completos) return recusa(MotivoDam::Vencimentos, QStringLiteral("Informe o vencimento de cada parcela."));
    return std::nullopt;
}

// Whether the instalment row holds a payment: a notice number above 0, or
// a value paid.
bool paga(const Recordset& rs, int i) {
    bool numero = false;
    const long long aviso = rs.texto(i, QStringLiteral("Aviso")).trimmed().toLongLong(&numero);
    return (numero && aviso > 0) || Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor_pago"))) > Decimal(0);
}

bool existePagamento(const QString& dam) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Aviso, Valor_pago from TbParcelasDam where Dam = ") + Aspas(dam));
    for (int i = 0; i < rs.recordCount(); ++i)
        if (paga(rs, i)) return true;
    return false;
}

// The header, locked for the rest of the transaction; false when missing.
bool trancaCabecalho(const QString& dam) {
    return !LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam) + QStringLiteral(" for update"))
                .vazio();
}

ResultadoDam inexistente(const QString& dam) {
    return recusa(MotivoDam::Inexistente, QStringLiteral("O DAM ") + dam + QStringLiteral(" não está cadastrado."), dam);
}

// ---- rows

CamposSql camposCabecalho(const CabecalhoDam& c, const QString& dam) {
    CamposSql r{{QStringLiteral("DAM"), texto(dam)},
                {QStringLiteral("Contribuinte"), texto(c.contribuinte)},
                {QStringLiteral("Imovel"), texto(c.imovel)},
                {QStringLiteral("Exercicio"), texto(c.exercicio)},
                {QStringLiteral("Receita"), texto(c.receita.trimmed())},
                {QStringLiteral("MesRef"), texto(c.mesRef)},
                {QStringLiteral("AnoRef"), texto(c.anoRef)},
                {QStringLiteral("Qtd_Parcelas"), ValorSql::inteiro(c.qtdParcelas)},
                {QStringLiteral("Valor"), dinheiro(c.valor)},
                {QStringLiteral("Dia_Vencimento"), texto(c.diaVencimento)},
                {QStringLiteral("Data_Lancamento"), data(c.dataLancamento)},
                {QStringLiteral("Periodo_Inicial"), data(c.periodoInicial)},
                {QStringLiteral("Periodo_Final"), data(c.periodoFinal)}};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        r.push_back({QStringLiteral("Base_De_Calc") + n, dinheiro(c.bases[i].valor)});
        r.push_back({QStringLiteral("Desc_Base_Calc") + n, texto(c.bases[i].descricao)});
        r.push_back({QStringLiteral("Aliquota_Base_Calc") + n, dinheiro(c.bases[i].aliquota)});
    }
    r.push_back({QStringLiteral("Observacao"), texto(c.observacao)});
    r.push_back({QStringLiteral("Data_Inclusao"), data(c.dataInclusao.isValid() ? c.dataInclusao : QDate::currentDate())});
    r.push_back({QStringLiteral("Usuario_Inclusao"), usuario(c.usuarioInclusao)});
    r.push_back({QStringLiteral("Data_Ultima_Alteracao"), data(QDate::currentDate())});
    r.push_back({QStringLiteral("Usuario_Alteracao"), texto(usuarioAlteracao(c))});
    r.push_back({QStringLiteral("Data_Vencto"), data(c.dataVencimento)});
    for (int i = 0; i < 3; ++i)
        r.push_back({QStringLiteral("Qtde_Base_Calculo") + QString::number(i + 1), dinheiro(c.bases[i].quantidade)});
    r.push_back({QStringLiteral("Pagou_Parcela"), texto(QStringLiteral("0"))});
    r.push_back({QStringLiteral("SimulacaoLancamento"), texto(c.simulacao)});
    r.push_back({QStringLiteral("PercRedBaseCalculo"), quatroCasas(c.percRedBaseCalculo)});
    return r;
}

CamposSql camposLinha(const QString& dam, const LinhaReceitaDam& l) {
    CamposSql r{{QStringLiteral("DAM"), texto(dam)},
                {QStringLiteral("Receita"), texto(l.receita)},
                {QStringLiteral("Valor"), dinheiro(l.valor)},
                {QStringLiteral("Qtde_Base_Calculo"), dinheiro(l.quantidade)},
                {QStringLiteral("Aliquota_Base_Calculo"), dinheiro(l.aliquota)},
                {QStringLiteral("Base_de_Calculo"), dinheiro(l.base)},
                {QStringLiteral("Desc_Base_Calculo"), texto(l.descricaoBase)},
                {QStringLiteral("PercRedBaseCalculo"), quatroCasas(l.percReducao)}};
    if (!l.formula.isEmpty()) r.push_back({QStringLiteral("Formula"), texto(l.formula)});
    return r;
}

// The one place the writer builds a bar code: the engine's layout, without
// a message; a code that cannot be built is reported once per document.
CodigoBarrasMontado codigoBarras(const Decimal& liquido, const QDate& pagamento, const QString& dam,
                                 const QString& parcela, ResultadoDam& r) {
    DadosCodigoBarras dados;
    dados.valorLiquido = liquido;
    dados.convenio = ConvenioFebraban;
    dados.dataPagamento = pagamento;
    dados.dam = dam;
    dados.parcela = parcela;
    const CodigoBarrasMontado m = MontaCodigoBarras(dados);
    if (!m.ok && !r.avisos.contains(m.erro)) r.avisos << m.erro;
    return m;
}

ValorSql codigoOuNulo(const CodigoBarrasMontado& m, bool linha) {
    if (!m.ok) return ValorSql::nulo();
    return texto(linha ? m.linhaDigitavel : m.codigo);
}

// Rows "00" and "01" to "NN" of a document that has none, with their bar
// codes.
QVector<CamposSql> linhasParcelas(const DocumentoDam& d, const QString& dam, ResultadoDam& r) {
    const CabecalhoDam& c = d.cabecalho;
    const ParcelasDam& p = d.parcelas;
    const Decimal total = (p.total ? *p.total : c.valor).arredonda(2);
    const int n = c.qtdParcelas;
    const QVector<Decimal> valores = RateiaParcelas(total, n, p.rateio);
    const QDate vencimentoUnica = p.vencimentoUnica.isValid() ? p.vencimentoUnica : c.dataVencimento;
    const Decimal descontoUnica = p.descontoUnica.arredonda(2);
    // What every row of the document shares, formatted once.
    const ValorSql vDam = texto(dam);
    const ValorSql vContribuinte = texto(p.contribuinte.value_or(c.contribuinte));
    const ValorSql vImovel = texto(p.imovel.value_or(c.imovel));
    const ValorSql vExercicio = texto(p.exercicio.isEmpty() ? c.exercicio : p.exercicio);
    const ValorSql vReceita = texto(c.receita.trimmed());
    const ValorSql vMes = texto(p.mesCotacao.isEmpty() ? c.mesRef : p.mesCotacao);
    const ValorSql vAno = texto(p.anoCotacao.isEmpty() ? c.anoRef : p.anoCotacao);
    const ValorSql vInclusao = data(c.dataInclusao.isValid() ? c.dataInclusao : QDate::currentDate());
    const ValorSql vUsuario = usuario(c.usuarioInclusao);
    const ValorSql vHoje = data(QDate::currentDate());
    const ValorSql vAlteracao =
        texto(p.usuarioAlteracao.isEmpty() ? usuarioAlteracao(c) : p.usuarioAlteracao.left(LarguraUsuario));
    const ValorSql zero = dinheiro(Decimal(0));
    const ValorSql vazio = texto(QString());
    const ValorSql simulacao = texto(c.simulacao);
    QVector<CamposSql> linhas;
    linhas.reserve(n > 1 ? n + 1 : 1);
    for (int k = 0; k <= (n > 1 ? n : 0); ++k) {
        const QString parcela = doisDigitos(k);
        const Decimal valor = k == 0 ? total : valores.at(k - 1);
        const Decimal aPagar = k == 0 ? total : APagarDaParcela(p, total, n, valor);
        const Decimal desconto = k == 0 ? descontoUnica : Decimal(0);
        const QDate vencimento = k == 0 ? vencimentoUnica : p.vencimentos.at(k - 1);
        const CodigoBarrasMontado m = codigoBarras(valor - desconto, vencimento, dam, parcela, r);
        const ValorSql vValor = dinheiro(valor);
        const ValorSql vVencimento = data(vencimento);
        const CamposSql campos{
            {QStringLiteral("Dam"), vDam},
            {QStringLiteral("Parcela"), texto(parcela)},
            {QStringLiteral("Contribuinte"), vContribuinte},
            {QStringLiteral("Imovel"), vImovel},
            {QStringLiteral("Exercicio"), vExercicio},
            {QStringLiteral("Receita"), vReceita},
            {QStringLiteral("Mes_Cotacao"), vMes},
            {QStringLiteral("Ano_Cotacao"), vAno},
            {QStringLiteral("Valor"), vValor},
            {QStringLiteral("Vencimento"), vVencimento},
            {QStringLiteral("Data_Inclusao"), vInclusao},
            {QStringLiteral("Usuario_Inclusao"), vUsuario},
            {QStringLiteral("Data_Ultima_Alteracao"), vHoje},
            {QStringLiteral("Usuario_Alteracao"), vAlteracao},
            {QStringLiteral("Valor_Multa"), zero},
            {QStringLiteral("Valor_Juros"), zero},
            {QStringLiteral("Valor_Atualizacao_Monetaria"), zero},
            {QStringLiteral("Valor_Desconto1"), zero},
            {QStringLiteral("Valor_Desconto2"), k == 0 ? dinheiro(desconto) : zero},
            {QStringLiteral("Valor_Desconto3"), zero},
            {QStringLiteral("Valor_Desconto4"), zero},
            {QStringLiteral("Valor_Pago"), zero},
            {QStringLiteral("Base_Atualizacao"), zero},
            {QStringLiteral("Data_Para_Pagamento"), vVencimento},
            {QStringLiteral("Aviso_Pagamento"), vazio},
            {QStringLiteral("ValidoParaPagto"), texto(k == 0 ? QStringLiteral("S") : QStringLiteral("N"))},
            {QStringLiteral("SimulacaoLancamento"), simulacao},
            {QStringLiteral("APagar"), aPagar == valor ? vValor : dinheiro(aPagar)},
            {QStringLiteral("StringBarra"), codigoOuNulo(m, false)},
            {QStringLiteral("StringMostra"), codigoOuNulo(m, true)}};
        linhas << campos;
    }
    return linhas;
}

// The stored rows "00" to "NN" get the values split again; each keeps its
// dates, its updated amounts and its payment date, and gets the bar code of
// its new net amount.
std::optional<ResultadoDam> redivideParcelas(const DocumentoDam& d, const QString& dam, ResultadoDam& r) {
    const int n = d.cabecalho.qtdParcelas;
    const Recordset rs = LeConsulta(
        QStringLiteral("select Parcela, Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                       "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Data_Para_Pagamento from TbParcelasDam "
                       "where Dam = ") +
        Aspas(dam) + QStringLiteral(" order by Parcela"));
    QStringList esperadas;
    for (int k = 0; k <= (n > 1 ? n : 0); ++k) esperadas << doisDigitos(k);
    QStringList existentes;
    for (int i = 0; i < rs.recordCount(); ++i) existentes << rs.texto(i, QStringLiteral("Parcela")).trimmed();
    if (existentes != esperadas)
        return recusa(MotivoDam::ParcelasMudaram,
                      QStringLiteral("As parcelas do DAM não correspondem à quantidade informada.\r"
                                     "Para alterar a quantidade de parcelas, gere as parcelas novamente."),
                      dam);

    const Decimal total = (d.parcelas.total ? *d.parcelas.total : d.cabecalho.valor).arredonda(2);
    const QVector<Decimal> valores = RateiaParcelas(total, n, d.parcelas.rateio);
    for (int i = 0; i < rs.recordCount(); ++i) {
        ValoresParcela v;
        v.valor = i == 0 ? total : valores.at(i - 1);
        v.correcao = Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor_Atualizacao_Monetaria")));
        v.multa = Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor_Multa")));
        v.juros = Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor_Juros")));
        for (int k = 0; k < 4; ++k)
            v.descontos[k] =
                Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor_Desconto") + QString::number(k + 1)));
        const QString parcela = esperadas.at(i);
        const CodigoBarrasMontado m =
            codigoBarras(v.liquido(), rs.valor(i, QStringLiteral("Data_Para_Pagamento")).toDate(), dam, parcela, r);
        executa(QStringLiteral("A"), TabelaParcelas,
                {{QStringLiteral("Valor"), dinheiro(v.valor)},
                 {QStringLiteral("APagar"),
                  dinheiro(i == 0 ? v.valor : APagarDaParcela(d.parcelas, total, n, v.valor))},
                 {QStringLiteral("Data_Ultima_Alteracao"), data(QDate::currentDate())},
                 {QStringLiteral("Usuario_Alteracao"), texto(usuarioAlteracao(d.cabecalho))},
                 {QStringLiteral("StringBarra"), codigoOuNulo(m, false)},
                 {QStringLiteral("StringMostra"), codigoOuNulo(m, true)}},
                chaveParcela(dam, parcela));
    }
    return std::nullopt;
}

void recalculaPagouParcela(const QString& dam) {
    ExecutaOuFalha(QStringLiteral("update TbDam set Pagou_Parcela = ") + Aspas(UltimaParcelaPaga(dam)) +
                   QStringLiteral(" where DAM = ") + Aspas(dam));
}

// An agreement DAM gives back what it settled: each notice under which the
// negotiated instalments were posted is reversed posting by posting and
// deleted; the negotiated instalments are valid for payment again.
void desfazNegociacao(const QString& dam) {
    const Recordset receita = LeConsulta(
        QStringLiteral("select B.Parcelamento from TbParcelasDam as A join TbReceitas as B on A.Receita = B.Receita "
                       "where A.Dam = ") +
        Aspas(dam) + QStringLiteral(" order by A.Parcela limit 1"));
    if (!receita.vazio() && receita.texto(QStringLiteral("Parcelamento")).trimmed() == QLatin1String("1")) {
        const Recordset avisos =
            LeConsulta(QStringLiteral("select distinct Aviso from TbParcelasDam where Dam_Negociacao = ") + Aspas(dam) +
                       QStringLiteral(" and ") + CondicaoParcelaBaixada());
        for (int a = 0; a < avisos.recordCount(); ++a) ExcluiAvisoBaixa(avisos.texto(a, QStringLiteral("Aviso")));
    }
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam set ValidoParaPagto = 'S' where Dam_Negociacao = ") +
                   Aspas(dam));
}

// Deletes the locked document with what hangs on it, unless it is filed in
// court, in the debt book or has a payment: the refusal then.
std::optional<ResultadoDam> apagaDam(const QString& dam) {
    if (ChecaLivroTombo(dam)) return recusa(MotivoDam::Ajuizado, TextosDam::Ajuizado(), dam);
    if (!LeConsulta(QStringLiteral("select Dam from TbItensLivroTombo where Dam = ") + Aspas(dam)).vazio())
        return recusa(MotivoDam::LivroTombo, TextosDam::LivroTombo(), dam);
    if (existePagamento(dam)) return recusa(MotivoDam::Pago, TextosDam::ExistePagamento(), dam);
    ExecutaOuFalha(QStringLiteral("delete from TbDam where DAM = ") + Aspas(dam));
    desfazNegociacao(dam);
    ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam = ") + Aspas(dam));
    ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM = ") + Aspas(dam));
    return std::nullopt;
}

bool parcelaValida(const QString& parcela) { return parcela.size() == 2 && CodigoNumerico(parcela); }

// The single rows the editors of a stored DAM write: the right of the form
// to include or to alter, with the generic writer's refusals.
std::optional<ResultadoDam> semPermissao(bool inclui, const QString& nomeForm) {
    if (inclui ? PermiteIncluir(nomeForm) : PermiteAlterar(nomeForm)) return std::nullopt;
    return semDireito(inclui ? TextoSemPermissaoInclusao()
                             : QStringLiteral("Você não tem permissão para alteração nesta tabela."));
}

// Rewrites the row of the key; false when there is no such row.
bool alteraExistente(const QString& tabela, const CamposSql& campos, const CamposSql& chave) {
    if (ExecutaOuFalha(MontaComandoGravacao(QStringLiteral("A"), tabela, campos, chave)) > 0) return true;
    // An update that changes nothing counts no rows: look for the row itself.
    return !LeConsulta(QStringLiteral("select * from ") + tabela + QStringLiteral(" where ") + MontaCondicao(chave))
                .vazio();
}

}  // namespace

// ---- texts

namespace TextosDam {
QString ReceitaInvalida() { return QStringLiteral("Informe uma receita valida!"); }
QString SemAlcadaInclusao() { return QStringLiteral("Você não tem alçada para inclusão de DAM"); }
QString SemAlcadaAlteracao() { return QStringLiteral("Você não tem alçada para alterar DAM"); }
QString SemAlcadaExclusao() { return QStringLiteral("Você não tem alçada para excluir DAM"); }
QString ExistePagamento() { return QStringLiteral("Existe pagamento - não posso excluir este DAM"); }
QString Ajuizado() { return QStringLiteral("Atenção, DAM Ajuizado\rNão é possível excluir"); }
QString LivroTombo() {
    return QStringLiteral("Este registro não pode ser excluído pois consta no LIVRO TOMBO da DÍVIDA ATIVA.\r"
                          "Exclusão não permitida");
}
QString AltereParcelasRestantes() {
    return QStringLiteral("Altere manualmente os valores das parcelas restantes se for o caso");
}
QString TituloAlteracaoComParcelaPaga() { return QStringLiteral("Alteração de DAM com parcela paga"); }
QString QuantidadeParcelas() { return QStringLiteral("Informe a quantidade de parcelas"); }
QString ParcelaPaga(const QString& aviso) { return QStringLiteral("Parcela já baixada. Aviso: ") + aviso; }
}  // namespace TextosDam

// ---- the writers

bool CodigoNumerico(const QString& codigo) {
    if (codigo.isEmpty()) return false;
    for (QChar c : codigo)
        if (c < '0' || c > '9') return false;
    return true;
}

Decimal APagarDaParcela(const ParcelasDam& parcelas, const Decimal& total, int n, const Decimal& valor) {
    if (!parcelas.aPagarPelaCota || n < 2) return valor;
    const Decimal cota = (total / Decimal(n)).arredonda(2);
    return valor > cota ? cota : valor;
}

QVector<Decimal> RateiaParcelas(const Decimal& total, int quantidade, RateioParcelas rateio) {
    QVector<Decimal> r;
    if (quantidade < 2) return r;
    const Decimal parte = total / Decimal(quantidade);
    r.fill(parte.arredonda(2), quantidade);
    const Decimal devido = total.arredonda(2);
    if (rateio == RateioParcelas::DiferencaNaUltima) {
        const Decimal soma = parte.arredonda(2) * Decimal(quantidade);
        if (soma < devido) r.last() = (parte + (devido - soma)).arredonda(2);
    } else if (rateio == RateioParcelas::Exato) {
        r.last() = devido - parte.arredonda(2) * Decimal(quantidade - 1);
        // A few cents in many instalments: shares rounded up would leave the
        // last one below zero, so each takes the cents below the share.
        if (r.last() < Decimal(0)) {
            const Decimal baixo = Decimal::fromCentavos(devido.centavos() / quantidade);
            r.fill(baixo, quantidade);
            r.last() = devido - baixo * Decimal(quantidade - 1);
        }
    }
    return r;
}

void LinhasNovosDams::junta(const DocumentoDam& d, const QString& dam, QStringList& avisos) {
    cabecalhos << camposCabecalho(d.cabecalho, dam);
    // Lines with and without a formula have different columns.
    for (const LinhaReceitaDam& l : d.receitas) (l.formula.isEmpty() ? receitas : receitasComFormula) << camposLinha(dam, l);
    ResultadoDam r;
    parcelas << linhasParcelas(d, dam, r);
    for (const QString& a : r.avisos)
        if (!avisos.contains(a)) avisos << a;
}

QStringList LinhasNovosDams::comandos(int linhasPorComando) const {
    QStringList r;
    auto monta = [&](const QString& tabela, const QVector<CamposSql>& linhas) {
        for (int i = 0; i < linhas.size(); i += linhasPorComando)
            r << MontaInsercaoMultipla(tabela, linhas.mid(i, linhasPorComando));
    };
    monta(TabelaDam, cabecalhos);
    monta(TabelaReceitas, receitas);
    monta(TabelaReceitas, receitasComFormula);
    monta(TabelaParcelas, parcelas);
    return r;
}

QStringList ComandosNovoDam(const DocumentoDam& d, const QString& dam, QStringList& avisos) {
    LinhasNovosDams linhas;
    linhas.junta(d, dam, avisos);
    return linhas.comandos();
}

ResultadoDam IncluiDam(DocumentoDam& d) {
    if (!receitaValida(d.cabecalho.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());
    if (auto r = confereQuantidade(d.cabecalho.qtdParcelas)) return *r;
    if (auto r = confereVencimentos(d)) return *r;
    const QString pedido = d.cabecalho.dam.trimmed();
    ResultadoDam r = emTransacao(pedido, [&]() -> ResultadoDam {
        if (!PermiteIncluir(d.nomeForm))
            return semDireito(d.recusaInclusao.isEmpty() ? TextosDam::SemAlcadaInclusao() : d.recusaInclusao);
        if (d.substitui && !pedido.isEmpty() && trancaCabecalho(pedido))
            if (auto recusada = apagaDam(pedido)) return *recusada;
        const QString dam = pedido.isEmpty() ? GeraCodigo(QStringLiteral("TbDAM"), LarguraDam) : pedido;
        ResultadoDam feito = gravado(dam);
        for (const QString& comando : ComandosNovoDam(d, dam, feito.avisos)) ExecutaOuFalha(comando);
        if (d.complemento)
            if (const std::optional<QString> recusada = d.complemento(dam))
                return recusa(MotivoDam::Complemento, *recusada, dam);
        return feito;
    });
    if (r.gravado()) d.cabecalho.dam = r.dam;
    return r;
}

ResultadoDam AlteraDam(const DocumentoDam& d, AlteracaoParcelas modo) {
    const QString dam = d.cabecalho.dam.trimmed();
    if (!receitaValida(d.cabecalho.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida(), dam);
    if (auto r = confereQuantidade(d.cabecalho.qtdParcelas)) return *r;
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (!PermiteAlterar(d.nomeForm))
            return semDireito(d.recusaAlteracao.isEmpty() ? TextosDam::SemAlcadaAlteracao() : d.recusaAlteracao);
        if (!trancaCabecalho(dam)) return inexistente(dam);
        ResultadoDam feito = gravado(dam);
        // Paid instalments are never deleted or split again: the clerk
        // corrects the remaining ones one by one.
        feito.parcelasMantidas = existePagamento(dam);
        if (!feito.parcelasMantidas && modo == AlteracaoParcelas::Refaz)
            if (auto recusada = confereVencimentos(d)) return *recusada;
        executa(QStringLiteral("A"), TabelaDam, camposCabecalho(d.cabecalho, dam), chaveDam(dam));
        if (feito.parcelasMantidas) {
            feito.avisos << TextosDam::AltereParcelasRestantes();
        } else if (modo == AlteracaoParcelas::Refaz) {
            ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam = ") + Aspas(dam));
            ExecutaOuFalha(MontaInsercaoMultipla(TabelaParcelas, linhasParcelas(d, dam, feito)));
        } else if (auto recusada = redivideParcelas(d, dam, feito)) {
            return *recusada;
        }
        recalculaPagouParcela(dam);
        return feito;
    });
}

ResultadoDam ExcluiDam(const QString& dam, const QString& nomeForm) {
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (!PermiteExcluir(nomeForm)) return semDireito(TextosDam::SemAlcadaExclusao());
        if (!trancaCabecalho(dam)) return inexistente(dam);
        if (auto recusada = apagaDam(dam)) return *recusada;
        return gravado(dam);
    });
}

ResultadoDam GravaReceitaDam(const QString& dam, const LinhaReceitaDam& linha, const QString& modo,
                             const QString& nomeForm) {
    if (!receitaValida(linha.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida(), dam);
    const bool inclui = modo == QLatin1String("I");
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (auto recusada = semPermissao(inclui, nomeForm)) return *recusada;
        if (!trancaCabecalho(dam)) return inexistente(dam);
        const CamposSql chave{{QStringLiteral("DAM"), texto(dam)}, {QStringLiteral("Receita"), texto(linha.receita)}};
        if (inclui)
            executa(QStringLiteral("I"), TabelaReceitas, camposLinha(dam, linha), {});
        else if (!alteraExistente(TabelaReceitas, camposLinha(dam, linha), chave))
            return recusa(MotivoDam::Inexistente, QStringLiteral("Receita não cadastrada neste DAM."), dam);
        return gravado(dam);
    });
}

ResultadoDam ExcluiReceitaDam(const QString& dam, const QString& receita, const QString& nomeForm) {
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (!PermiteExcluir(nomeForm)) return recusa(MotivoDam::SemDireito, QString(), dam);
        ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM = ") + Aspas(dam) +
                       QStringLiteral(" and Receita = ") + Aspas(receita));
        return gravado(dam);
    });
}

ResultadoDam GravaDatasParcela(const QString& dam, const QString& parcela, const QDate& vencimento,
                               const QDate& dataPagamento, const QString& modo, const QString& nomeForm) {
    if (!parcelaValida(parcela))
        return recusa(MotivoDam::Inexistente, QStringLiteral("Informe o número da parcela com dois dígitos."), dam);
    const bool inclui = modo == QLatin1String("I");
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (auto recusada = semPermissao(inclui, nomeForm)) return *recusada;
        if (!trancaCabecalho(dam)) return inexistente(dam);
        const CamposSql datas{{QStringLiteral("Vencimento"), data(vencimento)},
                              {QStringLiteral("Data_Para_Pagamento"), data(dataPagamento)}};
        if (inclui) {
            CamposSql campos = chaveParcela(dam, parcela);
            campos += datas;
            executa(QStringLiteral("I"), TabelaParcelas, campos, {});
        } else if (!alteraExistente(TabelaParcelas, datas, chaveParcela(dam, parcela))) {
            return recusa(MotivoDam::Inexistente, QStringLiteral("Parcela não cadastrada neste DAM."), dam);
        }
        return gravado(dam);
    });
}

ResultadoDam RemoveParcelaDam(const QString& dam, const QString& parcela, const QString& nomeForm) {
    return emTransacao(dam, [&]() -> ResultadoDam {
        if (!PermiteExcluir(nomeForm)) return recusa(MotivoDam::SemDireito, QString(), dam);
        const Recordset rs = LeConsulta(QStringLiteral("select Aviso, Valor_pago from TbParcelasDam where ") +
                                        MontaCondicao(chaveParcela(dam, parcela)) + QStringLiteral(" for update"));
        if (rs.vazio()) return recusa(MotivoDam::Inexistente, QStringLiteral("Parcela não cadastrada neste DAM."), dam);
        if (paga(rs, 0)) return recusa(MotivoDam::Pago, TextosDam::ParcelaPaga(rs.texto(0, QStringLiteral("Aviso"))), dam);
        ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where ") + MontaCondicao(chaveParcela(dam, parcela)));
        return gravado(dam);
    });
}

std::optional<QString> ExecutaOperacoesDam(const QVector<OperacaoGravacao>& operacoes) {
    for (const OperacaoGravacao& op : operacoes) {
        const int linhas = ExecutaOuFalha(MontaComandoGravacao(op.modo, op.tabela, op.campos, op.chave));
        if (op.exigeLinha && op.modo != QLatin1String("I") && linhas == 0) return TextoRegistroNaoEncontrado();
    }
    return std::nullopt;
}

QString UltimaParcelaPaga(const QString& dam) {
    const Recordset rs = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                                    QStringLiteral(" and Parcela > '00' and Valor_pago > 0 order by Parcela desc limit 1"));
    return rs.vazio() ? QStringLiteral("0") : rs.texto(QStringLiteral("Parcela"));
}
