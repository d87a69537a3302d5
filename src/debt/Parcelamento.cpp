/*
 * Serves the debt-agreement screen: reading a taxpayer's or property's open debts, splitting them
 * into instalments, building the term's selection formula and texts, and confirming the agreement.
 * Every query about the debtor filters through CondicaoDono. Confirmation runs ConfereParcelamento
 * first and then EmiteDamParcelamento, handing it a callback. Within the new DAM's transaction,
 * that callback locks the DAM headers and rereads the debts under lock. It refuses if they differ
 * from the calculation shown. Otherwise it records a payment notice and liquidates the negotiated
 * instalments against it.
 */
#include "Parcelamento.h"

#include "collection/BaixaParcela.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "dam/DamParcelamento.h"
#include "dam/GravacaoDam.h"
#include "dam/Vencimentos.h"

#include <QHash>
#include <QSet>
#include <climits>

namespace {

const QString NomeForm = QStringLiteral("FrmParcelamentos");

// A blank code or "0" counts as not given, so a taxpayer "0" is treated as absent.
bool informado(const QString& codigo) {
    const QString c = codigo.trimmed();
    return !c.isEmpty() && c != QLatin1String("0");
}

// A text literal of the report's formula language, quotes doubled.
QString literalFormula(const QString& valor) {
    return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// "7" becomes "07"; text that is not a number comes back trimmed.
QString doisDigitos(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : texto.trimmed();
}

// The quotient rounded to the unit given (in raw hundred-millionths), an
// exact half going to the even multiple. Exact: 128-bit integers.
Decimal divideParaPar(const Decimal& valor, long long divisor, long long unidade) {
    // The division works on the magnitude and restores the sign afterwards, so halves round the
    // same way on both sides of zero.
    const bool negativo = valor.isNegative();
    const __int128 a = negativo ? -static_cast<__int128>(valor.raw()) : static_cast<__int128>(valor.raw());
    const __int128 d = static_cast<__int128>(divisor) * unidade;
    __int128 q = a / d;
    const __int128 resto = a % d;
    // With a unit of one cent and a divisor of 1, 0.125 gives q = 12 and a remainder of exactly
    // half, and 12 is even, so the result is 0.12. For 0.135, q = 13 is odd, so the result is
    // 0.14.
    if (2 * resto > d || (2 * resto == d && (q % 2) != 0)) ++q;
    const __int128 bruto = q * unidade;
    return Decimal::fromRaw(static_cast<int64_t>(negativo ? -bruto : bruto));
}

// Returns 10^(Casas - casas), the raw size of one step at that many decimals; a request for Casas
// decimals or more gives 1.
long long unidadeDe(int casas) {
    long long u = 1;
    for (int i = casas; i < Decimal::Casas; ++i) u *= 10;
    return u;
}

std::optional<RecusaParcelamento> recusa(const QString& texto, int estilo, const QString& titulo = QString()) {
    return RecusaParcelamento{texto, estilo, titulo};
}

// DAM and instalment joined by '/', the key used to compare open and negotiated instalments.
QString chave(const QString& dam, const QString& parcela) { return dam + QLatin1Char('/') + parcela; }

// Locks the headers of the DAMs in DAM order, as every posting does first.
void trancaCabecalhos(const QVector<ParcelaNegociada>& parcelas) {
    QStringList dams;
    for (const ParcelaNegociada& p : parcelas)
        if (!dams.contains(p.dam)) dams << Aspas(p.dam);
    // Nothing to lock, and an empty list would make "in ()" invalid SQL.
    if (dams.isEmpty()) return;
    // A sorted list gives every confirmation the same lock order over the same DAMs.
    dams.sort();
    LeConsulta(QStringLiteral("select DAM from TbDam where DAM in (") + dams.join(QStringLiteral(", ")) +
               QStringLiteral(") order by DAM for update"));
}

}  // namespace

bool DonoParcelamento::temContribuinte() const { return informado(contribuinte); }
bool DonoParcelamento::temImovel() const { return !imovel.trimmed().isEmpty(); }

QString CondicaoDono(const DonoParcelamento& d, const QString& tabela) {
    // An owner with neither field yields a condition that matches nothing, never the whole table.
    if (d.vazio()) return QStringLiteral("1 = 0");
    const QString contribuinte = tabela + QStringLiteral(".Contribuinte = ") + Aspas(d.contribuinte.trimmed());
    const QString imovel = tabela + QStringLiteral(".Imovel = ") + Aspas(d.imovel.trimmed());
    if (!d.temImovel()) return contribuinte;
    if (!d.temContribuinte()) return imovel;
    return contribuinte + QStringLiteral(" and ") + imovel;
}

CargaParcelamento CarregaParcelamento(const DonoParcelamento& dono) {
    CargaParcelamento c;
    // One entry per description: revenues sharing one are offered once.
    const Recordset receitas = LeConsulta(
        QStringLiteral("select min(R.Receita) as Receita, R.Descricao from TbDam D join TbReceitas R on R.Receita = "
                       "D.Receita where ") +
        CondicaoDono(dono, QStringLiteral("D")) + QStringLiteral(" group by R.Descricao order by R.Descricao"));
    // Each entry reads "code-description", the form CodigosReceitas later cuts back to the code.
    for (int i = 0; i < receitas.recordCount(); ++i)
        c.receitas << receitas.texto(i, QStringLiteral("Receita")).trimmed() + QLatin1Char('-') +
                          receitas.texto(i, QStringLiteral("Descricao")).trimmed();
    // Counts the valid instalments without a payment notice, and their first and last due dates.
    const Recordset validas = LeConsulta(
        QStringLiteral("select count(*) as Qtd, min(Vencimento) as Primeiro, max(Vencimento) as Ultimo from "
                       "TbParcelasDam P where ") +
        CondicaoDono(dono, QStringLiteral("P")) +
        QStringLiteral(" and coalesce(P.Aviso_Pagamento, '') = '' and P.ValidoParaPagto = 'S'"));
    c.qtdParcelasValidas = int(validas.inteiro(QStringLiteral("Qtd")));
    c.primeiroVencimento = validas.data(QStringLiteral("Primeiro"));
    c.ultimoVencimento = validas.data(QStringLiteral("Ultimo"));
    return c;
}

Recordset LeCodigosBaixaManuais() {
    return LeConsulta(QStringLiteral("select CodBaixa from TbCodBaixa where Descricao <> 'PAGAMENTO'"));
}

Recordset LeContasCaixa() { return LeConsulta(QStringLiteral("select Conta from TbContas where ContaCaixa = '1'")); }

Recordset LeReceitasParcelamento() {
    return LeConsulta(QStringLiteral("select Receita from TbReceitas where Parcelamento = '1'"));
}

QStringList TextosTermo() {
    const Recordset rs = LeConsulta(
        QStringLiteral("select CodTextoPadrao, TituloTexto from TbTextosPadroes where TipoUso = '01'"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        r << doisDigitos(rs.texto(i, QStringLiteral("CodTextoPadrao"))) + QStringLiteral(" - ") +
                 rs.texto(i, QStringLiteral("TituloTexto")).trimmed();
    return r;
}

ReceitaAcordo LeReceitaAcordo(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao, GrupoVencimento from TbReceitas where Receita = ") +
                                    Aspas(codigo.trimmed()));
    if (rs.vazio()) return {};
    return {rs.texto(QStringLiteral("Descricao")).trimmed(), rs.texto(QStringLiteral("GrupoVencimento")).trimmed()};
}

CodigoBaixaAcordo LeCodigoBaixa(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao, ContaPadrao from TbCodBaixa where CodBaixa = ") +
                                    Aspas(codigo.trimmed()));
    CodigoBaixaAcordo c;
    if (rs.vazio()) return c;
    c.descricao = rs.texto(QStringLiteral("Descricao")).trimmed();
    if (!rs.nulo(QStringLiteral("ContaPadrao"))) c.contaPadrao = rs.texto(QStringLiteral("ContaPadrao")).trimmed();
    return c;
}

ContaAcordo LeConta(const QString& conta) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Descricao, ContaCaixa from TbContas where Conta = ") + Aspas(conta.trimmed()));
    ContaAcordo c;
    if (rs.vazio()) return c;
    c.existe = true;
    c.descricao = rs.texto(QStringLiteral("Descricao")).trimmed();
    c.caixa = rs.texto(QStringLiteral("ContaCaixa")).trimmed() == QLatin1String("1");
    return c;
}

// An empty text means the account is accepted for a manual posting.
QString RecusaConta(const ContaAcordo& conta) {
    if (!conta.existe) return QStringLiteral("Conta não cadastrada");
    if (!conta.caixa) return QStringLiteral("Esta conta não pode ser utilizada em baixas manuais");
    return QString();
}

QStringList CodigosReceitas(const QStringList& entradas) {
    QStringList r;
    for (const QString& e : entradas) r << e.left(3);
    return r;
}

// Builds one of two shapes. For the report, codes A and B give a list with one leading space (the
// caller trims it). Otherwise they give "a.Receita=Aspas(A) or a.Receita=Aspas(B)": the trailing "
// or " is cut by trimming and then dropping two characters.
QString PegaReceita(const QStringList& codigos, bool paraRelatorio) {
    QString r;
    if (paraRelatorio) {
        for (const QString& c : codigos) r += QStringLiteral(", \"") + c + QLatin1Char('"');
        return r.mid(1);
    }
    for (const QString& c : codigos) r += QStringLiteral("a.Receita=") + Aspas(c) + QStringLiteral(" or ");
    if (r.isEmpty()) return r;
    r = r.trimmed();
    return r.left(r.size() - 2);
}

// Codes not found in TbReceitas are skipped. The first type found is the reference, and the first
// different type returns true.
bool ReceitasDeNaturezaDiferente(const QStringList& codigos) {
    if (codigos.isEmpty()) return false;
    QStringList lista;
    for (const QString& c : codigos) lista << Aspas(c);
    const Recordset rs = LeConsulta(QStringLiteral("select Receita, Tipo_Tributo from TbReceitas where Receita in (") +
                                    lista.join(QStringLiteral(", ")) + QLatin1Char(')'));
    QHash<QString, QString> tipos;
    for (int i = 0; i < rs.recordCount(); ++i)
        tipos.insert(rs.texto(i, QStringLiteral("Receita")).trimmed(), rs.texto(i, QStringLiteral("Tipo_Tributo")).trimmed());
    std::optional<QString> referencia;
    for (const QString& c : codigos) {
        const auto it = tipos.constFind(c.trimmed());
        if (it == tipos.constEnd()) continue;
        if (!referencia) referencia = *it;
        else if (*it != *referencia) return true;
    }
    return false;
}

Aviso AvisoNaturezaDiferente() {
    return {QStringLiteral("Foram selecionadas receitas de natureza diferente. Por favor reveja sua seleção\r"
                           "Selecione Imposto c/ Imposto, Taxa c/ Taxa, Contribuição de Melhoria ..."),
            vbInformation, QStringLiteral("Erro de Operação na Escolha das Receitas")};
}

DebitosParcelamento LeDebitosParcelamento(const CriteriosParcelamento& c, bool bloqueia) {
    DebitosParcelamento d;
    d.criterios = c;
    // Without revenues, PegaReceita would leave "()" in the query, so an incomplete set of
    // criteria reads nothing.
    if (c.receitas.isEmpty() || !c.dataInicial.isValid() || !c.dataFinal.isValid()) return d;
    const Recordset rs = LeConsulta(
        QStringLiteral("select a.Dam, a.Parcela, a.Valor, a.Valor_Atualizacao_Monetaria, a.Valor_Multa, a.Valor_Juros, "
                       "a.Valor_Desconto1, a.Valor_Desconto2, a.Valor_Desconto3, a.Valor_Desconto4 "
                       "from TbParcelasDam a join TbDam b on b.DAM = a.Dam where ") +
        CondicaoDono(c.dono, QStringLiteral("b")) + QStringLiteral(" and a.Vencimento >= ") +
        Aspas(FormataDataSql(c.dataInicial)) + QStringLiteral(" and a.Vencimento <= ") +
        Aspas(FormataDataSql(c.dataFinal)) +
        QStringLiteral(" and coalesce(a.Valor_pago, 0) = 0 and a.ValidoParaPagto = 'S' and "
                       "(a.Aviso is null or a.Aviso = '') and (") +
        PegaReceita(c.receitas, false) + QStringLiteral(") order by a.Dam, a.Parcela") +
        (bloqueia ? QStringLiteral(" for update") : QString()));
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Each amount as stored; a null one counts as 0.
        auto v = [&](const char* coluna) { return Decimal::leSql(rs.valor(i, QString::fromLatin1(coluna))).value_or(Decimal()); };
        const Decimal multa = v("Valor_Multa"), juros = v("Valor_Juros"), atualizacao = v("Valor_Atualizacao_Monetaria");
        const Decimal descontos = v("Valor_Desconto1") + v("Valor_Desconto2") + v("Valor_Desconto3") + v("Valor_Desconto4");
        ParcelaNegociada p;
        p.dam = rs.texto(i, QStringLiteral("Dam")).trimmed();
        p.parcela = rs.texto(i, QStringLiteral("Parcela")).trimmed();
        // Amount due is the nominal value plus adjustment, fine and interest, minus the four
        // discounts; the totals of fine, interest and adjustment are kept apart for display.
        p.valor = v("Valor") + atualizacao + multa + juros - descontos;
        d.parcelas << p;
        d.valor += p.valor;
        d.multa += multa;
        d.juros += juros;
        d.atualizacao += atualizacao;
    }
    return d;
}

Decimal ArredondaPar(const Decimal& valor, int casas) {
    // Out-of-range decimal counts are clamped, so 0 rounds to whole units.
    casas = qBound(0, casas, Decimal::Casas);
    return divideParaPar(valor, 1, unidadeDe(casas));
}

// With 1000.00 to split, a minimum of 150 and 10 instalments asked: m = 150 and k = 6 (1000 / 150
// = 6.67 truncated). Since 10 > 6, the count is reduced to 6, and each instalment is 1000 / 6
// rounded half-even to a cent, 166.67.
ValorParcelaAcordo ValordaParcela(const Decimal& valorAParcelar, int quantidade, const Decimal& minimo) {
    long long m = ArredondaPar(minimo, 0).parteInteira();
    // A minimum below one unit counts as 1, which also keeps the division below away from zero.
    if (m <= 0) m = 1;
    if (quantidade <= 0) quantidade = 1;
    // The greatest count whose instalments still reach the minimum.
    long long k = 0;
    if (valorAParcelar > Decimal(0))
        k = static_cast<long long>(static_cast<__int128>(valorAParcelar.raw()) /
                                   (static_cast<__int128>(m) * Decimal::Escala));
    // A debt that is zero, negative or below the minimum still yields one instalment.
    if (k <= 0) k = 1;
    ValorParcelaAcordo r;
    const long long centavo = unidadeDe(2);
    if (quantidade > k) {
        r.quantidade = int(k);
        r.reduzida = true;
    } else {
        r.quantidade = quantidade;
    }
    r.valor = divideParaPar(valorAParcelar, r.quantidade, centavo);
    return r;
}

QString SelecaoTermo(const CriteriosParcelamento& c) {
    const QString periodo = QStringLiteral(" and {tbparcelasdam.Vencimento} >= Date (") +
                            FormataDataRelatorio(c.dataInicial) +
                            QStringLiteral(") and {tbparcelasdam.Vencimento} <= Date (") +
                            FormataDataRelatorio(c.dataFinal) +
                            QStringLiteral(") and {tbparcelasdam.ValidoParaPagto}='S'");
    // The taxpayer takes precedence; the property is added as a second condition when both are
    // given, as in CondicaoDono.
    QString s = c.dono.temContribuinte()
                    ? QStringLiteral("{TbParcelasDam.Contribuinte}=") + literalFormula(c.dono.contribuinte.trimmed())
                    : QStringLiteral("{TbParcelasDam.Imovel}=") + literalFormula(c.dono.imovel.trimmed());
    s += periodo + QStringLiteral(" and {TbParcelasDam.Valor_Pago}=0");
    if (c.dono.temContribuinte() && c.dono.temImovel())
        s += QStringLiteral(" and {TbParcelasDam.Imovel}=") + literalFormula(c.dono.imovel.trimmed());
    const QString lista = PegaReceita(c.receitas, true).trimmed();
    if (!lista.isEmpty()) s += QStringLiteral(" and {TbParcelasDam.Receita} in [") + lista + QLatin1Char(']');
    return s;
}

ParcelasTermo ParcelasDoTermo(const Decimal& debito, int quantidade) {
    ParcelasTermo t;
    t.quantidade = quantidade < 1 ? 1 : quantidade;
    // Used as is only when no instalment values come back; otherwise the total becomes their sum,
    // so the term states what the instalments add up to.
    t.total = debito.arredonda(2);
    const QVector<Decimal> valores = ValoresParcelasAcordo(debito, t.quantidade);
    if (valores.isEmpty()) {
        t.parcela = t.ultima = t.total;
        return t;
    }
    t.parcela = valores.first();
    t.ultima = valores.last();
    t.total = Decimal();
    for (const Decimal& v : valores) t.total += v;
    return t;
}

QString TextoParcelasTermo(const ParcelasTermo& t) {
    const auto contagem = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // A line that wraps never parts an amount from its "R$".
    const auto reais = [](const Decimal& v) { return QStringLiteral("R$\u00a0") + FormataValor(v); };
    // Counts get two digits: three instalments with a different last one read "03 parcela(s),
    // sendo 02 de … e a última de …".
    QString r = contagem(t.quantidade) + QStringLiteral(" parcela(s)");
    if (!t.ultimaDifere()) return r + QStringLiteral(" de ") + reais(t.parcela);
    return r + QStringLiteral(", sendo ") + contagem(t.quantidade - 1) + QStringLiteral(" de ") + reais(t.parcela) +
           QStringLiteral(" e a última de ") + reais(t.ultima);
}

QString ObservacaoAvisoParcelamento(const CriteriosParcelamento& c) {
    return QStringLiteral("PARCELAMENTO DE DÉBITOS DO PERÍODO DE ") + FormataData(c.dataInicial) +
           QStringLiteral(" A ") + FormataData(c.dataFinal) + QStringLiteral(". RECEITAS ") +
           PegaReceita(c.receitas, true) + QStringLiteral(". ");
}

// ---- the confirmation

QString TextoParcelasNaoEncontradas() {
    return QStringLiteral("Erro - Não foram encontradas as parcelas a baixar!\r"
                          "Verifique se o parcelamento foi feito em outra estação");
}

QString TextoDebitosMudaram() {
    return QStringLiteral("Os débitos selecionados mudaram depois do cálculo do parcelamento.\r"
                          "Calcule o parcelamento e imprima o termo novamente.");
}

// Checks run in order and the first failure is returned. The reads may throw ErroExecucao, which
// the caller turns into a failure. The calculation must have been made with the same criteria as
// the request.
std::optional<RecusaParcelamento> ConfereParcelamento(const PedidoParcelamento& p) {
    if (!PermiteIncluir(NomeForm))
        return recusa(NomeOperador + QLatin1Char('\r') + QStringLiteral("Você não tem permissão para inclusão nesta tabela."),
                      vbInformation, QStringLiteral("Inclusão de Registro"));
    if (!p.calculo.encontrou() || !(p.calculo.valor > Decimal(0)))
        return recusa(TextoDebitoParcelamentoInvalido(), vbInformation);
    if (p.calculo.criterios != p.criterios) return recusa(TextoDebitosMudaram(), vbExclamation);
    const QString receita = p.receita.left(3);
    if (!CodigoNumerico(receita) || LeReceitaAcordo(receita).descricao.isEmpty())
        return recusa(TextosDam::ReceitaInvalida(), vbCritical);
    if (LeCodigoBaixa(p.codBaixa).descricao.isEmpty())
        return recusa(QStringLiteral("Código de baixa não cadastrado"), vbInformation);
    const QString conta = RecusaConta(LeConta(p.conta));
    if (!conta.isEmpty()) return recusa(conta, vbInformation);
    if (p.quantidade < 1) return recusa(TextosDam::QuantidadeParcelas(), vbInformation);
    if (p.quantidade > LimiteParcelas())
        return recusa(TextoQuantidadeParcelasAcimaDoLimite(LimiteParcelas()), vbInformation);
    if (!p.primeiroVencimento.isValid())
        return recusa(QStringLiteral("Informe o vencimento da 1ª parcela."), vbInformation);
    return std::nullopt;
}

ResultadoParcelamento ConfirmaParcelamento(const PedidoParcelamento& p) {
    ResultadoParcelamento r;
    // Carries the refusal's text, message style and title into the result.
    auto recusa = [&r](const RecusaParcelamento& q) {
        r.recusa(q.texto);
        r.estilo = q.estilo;
        r.titulo = q.titulo;
        return r;
    };
    try {
        if (const std::optional<RecusaParcelamento> q = ConfereParcelamento(p)) return recusa(*q);
    } catch (const ErroExecucao& e) {
        r.falha(e);
        return r;
    }
    const QDate hoje = QDate::currentDate();
    const CriteriosParcelamento& c = p.criterios;

    EntradaDamParcelamento e;
    e.valorDebito = p.calculo.valor;
    e.dataInicial = c.dataInicial;
    e.dataFinal = c.dataFinal;
    e.receita = p.receita;
    e.quantidade = p.quantidade;
    e.primeiroVencimento = p.primeiroVencimento;
    e.vencimentos = p.vencimentos;
    e.contribuinte = c.dono.contribuinte.trimmed();
    e.imovel = c.dono.imovel.trimmed();
    // Filled only when the callback reaches IncluiAvisoBaixa, and returned only if the whole DAM
    // succeeds.
    QString aviso;
    // Runs inside the DAM's transaction, with its number: a refusal here
    // undoes the DAM as well.
    e.complemento = [&](const QString& dam) -> std::optional<QString> {
        // The headers are locked before the instalments are reread under "for update", in the
        // order other postings take them.
        trancaCabecalhos(p.calculo.parcelas);
        const DebitosParcelamento atual = LeDebitosParcelamento(p.calculo.criterios, true);
        if (!atual.encontrou()) return TextoParcelasNaoEncontradas();
        QSet<QString> abertas;
        for (const ParcelaNegociada& a : atual.parcelas) abertas.insert(chave(a.dam, a.parcela));
        // The first negotiated instalment no longer open stops the run; its Aviso is read so the
        // message can say what closed it.
        for (const ParcelaNegociada& n : p.calculo.parcelas) {
            if (abertas.contains(chave(n.dam, n.parcela))) continue;
            const Recordset rs = LeConsulta(QStringLiteral("select Aviso from TbParcelasDam where Dam = ") + Aspas(n.dam) +
                                            QStringLiteral(" and Parcela = ") + Aspas(n.parcela));
            return TextosBaixa::ParcelaNaoEmAberto(n.dam, n.parcela, rs.vazio() ? QString() : rs.texto(QStringLiteral("Aviso"))) +
                   QStringLiteral("\rCalcule o parcelamento e imprima o termo novamente.");
        }
        // All instalments are still open, but the set or amount differs from the calculation, so
        // the term printed no longer matches.
        if (atual.parcelas != p.calculo.parcelas || atual.valor != p.calculo.valor) return TextoDebitosMudaram();

        NovoAvisoBaixa novo;
        novo.conta = p.conta;
        novo.codBaixa = p.codBaixa;
        novo.data = hoje;
        novo.valor = p.calculo.valor;
        // The notice counts the valid instalments found when the screen loaded, not the negotiated
        // ones.
        novo.qtdDocs = p.qtdParcelasValidas;
        novo.observacao = ObservacaoAvisoParcelamento(c);
        novo.usuario = CodUsuario;
        aviso = IncluiAvisoBaixa(novo);

        QVector<ParcelaLiquidada> parcelas;
        for (const ParcelaNegociada& n : p.calculo.parcelas) parcelas << ParcelaLiquidada{n.dam, n.parcela};
        OpcoesLiquidacao opcoes;
        opcoes.valorPago = ValorLiquidado::APagar;
        opcoes.ajustaValidade = true;
        opcoes.damNegociacao = dam;
        const ResultadoBaixa b = LiquidaParcelas(aviso, parcelas, hoje, opcoes);
        // A database error is rethrown so the DAM's transaction ends as an error; a refusal is
        // returned as text and also undoes the DAM.
        if (b.falhou()) throw ErroExecucao(b.erro.numero, b.erro.descricao);
        if (!b.sucesso) return b.mensagem;
        return std::nullopt;
    };

    ResultadoDam d;
    try {
        d = EmiteDamParcelamento(e);
    } catch (const ErroExecucao& erro) {  // the unit's owner could not be read
        d.motivo = MotivoDam::ErroBanco;
        d.falha(erro);
    }
    // The notice number, DAM and warnings are reported only once the DAM and its liquidation stand
    // together.
    if (d.sucesso) {
        r.sucesso = true;
        r.aviso = aviso;
        r.dam = d.dam;
        r.avisos = d.avisos;
        return r;
    }
    if (d.falhou()) {
        r.falha(d.erro);
        return r;
    }
    // Refusals without a rights or revenue problem keep the information style and an empty title.
    int estilo = vbInformation;
    QString titulo;
    switch (d.motivo) {
    case MotivoDam::SemDireito: titulo = QStringLiteral("Inclusão de Registro"); break;
    case MotivoDam::ReceitaInvalida:
    case MotivoDam::Complemento: estilo = vbCritical; break;
    default: break;
    }
    return recusa(RecusaParcelamento{d.mensagem, estilo, titulo});
}
