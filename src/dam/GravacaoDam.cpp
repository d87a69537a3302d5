/*
 * Writes DAM documents to `TbDam`, `TbReceitasDam` and `TbParcelasDam`: inclusion, alteration,
 * deletion, and single-row edits of revenue lines and instalments. Each public writer runs its
 * checks that need no database first, then does the rest inside `ExecutaTransacao` with
 * `Repeticao::ConflitoOuEspera`, mapping a database error through `falhaDoDam`. Templates write a
 * header, revenue lines or instalments column by column into either `LinhasCampos` (column/value
 * pairs for one statement) or `LinhasTexto` (multi-row INSERT text), so both paths share one
 * column list. Instalment values come from `RateiaParcelas` and `APagarDaParcela`. Each row gets a
 * bar code, and a failed code becomes a warning, not a refusal.
 */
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
#include "core/ComandosGravacao.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"
#include "tax_engine/AtualizacaoParcela.h"
#include "tax_engine/AuxiliaresDam.h"
#include "tax_engine/CodigoBarras.h"

namespace {

const QString TabelaDam = QStringLiteral("TbDam");
const QString TabelaParcelas = QStringLiteral("TbParcelasDam");
const QString TabelaReceitas = QStringLiteral("TbReceitasDam");
// Width of the codes `GeraCodigo` draws for a new DAM.
constexpr int LarguraDam = 8;
// User codes are cut to this many characters before being stored.
constexpr int LarguraUsuario = 11;

// ---- outcomes

ResultadoDam recusa(MotivoDam motivo, const QString& mensagem, const QString& dam = QString()) {
    ResultadoDam r = RecusaEmissao(motivo, mensagem);
    // The DAM is attached so the caller knows which document was refused.
    r.dam = dam;
    return r;
}

// The operator's name comes first, followed by a carriage return and the refusal text.
ResultadoDam semDireito(const QString& texto) { return recusa(MotivoDam::SemDireito, NomeOperador + '\r' + texto); }

ResultadoDam falha(const ErroBanco& e, const QString& dam) {
    ResultadoDam r;
    r.motivo = MotivoDam::ErroBanco;
    r.falha(e);
    r.dam = dam;
    return r;
}

ResultadoDam gravado(const QString& dam) {
    ResultadoDam r;
    r.sucesso = true;
    r.dam = dam;
    return r;
}

// The outcome of a database error that undid the document: under the number
// the last run drew when it went through to the commit, else the one asked for.
auto falhaDoDam(const QString& dam) {
    return [dam](const ErroBanco& e, const ResultadoDam& ultimo) {
        return falha(e, ultimo.sucesso ? ultimo.dam : dam);
    };
}

// ---- values

ValorSql texto(const QString& t) { return ValorSql::texto(t); }
// Money is always rounded to two places before it reaches SQL.
ValorSql dinheiro(const Decimal& d) { return ValorSql::valor(d.arredonda(2)); }
ValorSql data(const QDate& d) { return ValorSql::data(d); }
// An empty user falls back to the logged-in `CodUsuario`. Either is cut to 11 characters, so a
// 13-character code keeps its first 11.
QString usuario(const QString& u) { return (u.isEmpty() ? CodUsuario : u).left(LarguraUsuario); }
QString usuarioAlteracao(const CabecalhoDam& c) { return c.usuarioAlteracao.value_or(CodUsuario).left(LarguraUsuario); }

// For example, 3 becomes "03" and 12 stays "12"; these are the instalment labels.
QString doisDigitos(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// `TbDam` is keyed on the column "DAM", and `TbParcelasDam` on "Dam" and "Parcela".
CamposSql chaveDam(const QString& dam) { return {{QStringLiteral("DAM"), texto(dam)}}; }
CamposSql chaveParcela(const QString& dam, const QString& parcela) {
    return {{QStringLiteral("Dam"), texto(dam)}, {QStringLiteral("Parcela"), texto(parcela)}};
}

void executa(ModoEdicao modo, const QString& tabela, const CamposSql& campos, const CamposSql& chave) {
    ExecutaOuFalha(MontaComandoGravacao(modo, tabela, campos, chave));
}

// ---- checks

bool receitaValida(const QString& receita) {
    const QString r = receita.trimmed();
    // A revenue code is one to three digits after trimming: "12" passes, while "1234", "1a" and an
    // empty code fail.
    return r.size() <= 3 && CodigoNumerico(r);
}

// A count the due dates can be kept for; the refusal otherwise.
std::optional<ResultadoDam> confereQuantidade(int n) {
    // A count of zero or below asks for the count; one above the limit names the limit.
    if (n < 1) return recusa(MotivoDam::QuantidadeParcelas, TextosDam::QuantidadeParcelas());
    if (n > MaximoParcelasVencimentos)
        return recusa(MotivoDam::QuantidadeParcelas, TextoQuantidadeParcelasAcimaDoLimite(MaximoParcelasVencimentos));
    return std::nullopt;
}

// The value of the single payment "00": what the caller splits, or the
// header's value.
Decimal totalDocumento(const DocumentoDam& d) {
    // The caller's explicit total takes precedence over the header's value, and either is rounded
    // to cents.
    return (d.parcelas.total ? *d.parcelas.total : d.cabecalho.valor).arredonda(2);
}

// A document of nothing to pay is no document: it would be printed and
// posted as "TOTAL A PAGAR R$ 0,00". So is one whose single payment, less the
// discount granted on it, comes to 0,00 or below (the instalments "01"
// onwards carry no discount when written).
std::optional<ResultadoDam> confereValor(const DocumentoDam& d) {
    // For example, a total of 100,00 with 100,00 off nets 0,00 and is refused, while 30,00 off
    // nets 70,00 and passes.
    const Decimal liquido = totalDocumento(d) - d.parcelas.descontoUnica.arredonda(2);
    if (totalDocumento(d) > Decimal(0) && liquido > Decimal(0)) return std::nullopt;
    return recusa(MotivoDam::ValorInvalido, TextosDam::SemValor(), d.cabecalho.dam.trimmed());
}

std::optional<ResultadoDam> confereVencimentos(const DocumentoDam& d) {
    // The header's due date is required even for a single payment.
    if (!d.cabecalho.dataVencimento.isValid())
        return recusa(MotivoDam::Vencimentos, QStringLiteral("Informe uma data válida!"));
    const int n = d.cabecalho.qtdParcelas;
    // With fewer than two instalments there is only "00", which uses the header's due date, so no
    // list is needed.
    if (n < 2) return std::nullopt;
    // The list needs at least n entries, and each of the first n must be valid. With n = 3 and two
    // dates the document is refused; extra dates beyond n are ignored.
    bool completos = d.parcelas.vencimentos.size() >= n;
    for (int k = 0; completos && k < n; ++k) completos = d.parcelas.vencimentos.at(k).isValid();
    if (!completos) return recusa(MotivoDam::Vencimentos, QStringLiteral("Informe o vencimento de cada parcela."));
    return std::nullopt;
}

// A document without its reference month and year would be stored with
// nothing to update it from: every print of it would miss the fiscal unit
// and the index of its month.
std::optional<ResultadoDam> confereReferencia(const DocumentoDam& d) {
    if (ReferenciaValida(d.cabecalho.mesRef, d.cabecalho.anoRef)) return std::nullopt;
    return recusa(MotivoDam::SemReferencia, TextosDam::SemReferencia(), d.cabecalho.dam.trimmed());
}

// Whether the instalment row holds a payment: a notice number above 0, or
// a value paid.
bool paga(const Recordset& rs, int i) {
    bool numero = false;
    // A notice that is not a number, or is 0, does not count as paid.
    const long long aviso = rs.texto(i, QStringLiteral("Aviso")).trimmed().toLongLong(&numero);
    // A null or unreadable paid value is read as zero, so only a positive amount marks the row as
    // paid.
    return (numero && aviso > 0) || Decimal::leSql(rs.valor(i, QStringLiteral("Valor_pago"))).value_or(Decimal()) > Decimal(0);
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
    // `for update` holds the header's row lock until the transaction ends, so concurrent writers
    // of the same DAM wait for each other.
    return !LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam) + QStringLiteral(" for update"))
                .vazio();
}

ResultadoDam inexistente(const QString& dam) {
    return recusa(MotivoDam::Inexistente, QStringLiteral("O DAM ") + dam + QStringLiteral(" não está cadastrado."), dam);
}

// ---- rows
//
// Each table's row is written once, column after column, into one of two
// destinations: column/value pairs (a single-row statement, the alteration
// of a header) or the text of a row of a multi-row INSERT, formatted as it
// goes, which is what a run over thousands of documents writes.

// The rows as column/value pairs.
class LinhasCampos {
public:
    // One `CamposSql` per row started with `comeca`.
    QVector<CamposSql> linhas;
    void comeca() { linhas.push_back({}); }
    // Nothing to close here; this exists so the row templates can call the same methods on both
    // destinations.
    void termina() {}
    void texto(QLatin1String coluna, const QString& v) { poe(coluna, ValorSql::texto(v)); }
    void data(QLatin1String coluna, const QDate& v) { poe(coluna, ValorSql::data(v)); }
    void dinheiro(QLatin1String coluna, const Decimal& v) { poe(coluna, ValorSql::valor(v.arredonda(2))); }
    void quatroCasas(QLatin1String coluna, const Decimal& v) {
        // Four places: the value goes to SQL as the text `toBr` builds from it.
        poe(coluna, ValorSql::valor(v.arredonda(4).toBr(4, false)));
    }
    void inteiro(QLatin1String coluna, long long v) { poe(coluna, ValorSql::inteiro(v)); }
    void nulo(QLatin1String coluna) { poe(coluna, ValorSql::nulo()); }

private:
    // Columns go into the last row, so `comeca` must be called before any column is written.
    void poe(QLatin1String coluna, ValorSql v) { linhas.last().push_back({QString(coluna), std::move(v)}); }
};

// The rows as the text of the tuples of a multi-row INSERT, every value
// formatted as its ValorSql would be; the column names come from the first
// row, and a row with another number of columns is refused.
class LinhasTexto {
public:
    bool vazio() const { return linhas_.isEmpty(); }
    void comeca() {
        atual_.clear();
        // Reserving the longest row seen so far means later rows rarely grow their buffer.
        atual_.reserve(tamanho_);
        atual_ += QLatin1Char('(');
        n_ = 0;
    }
    void termina() {
        atual_ += QLatin1Char(')');
        // The first row fixes the column count; a later row with another count throws
        // `ErroExecucao` instead of producing a malformed INSERT.
        if (linhas_.isEmpty()) {
            colunas_ = n_;
        } else if (n_ != colunas_) {
            throw ErroExecucao(ErroComandoBanco, QStringLiteral("Linhas com colunas diferentes"));
        }
        // `tamanho_` tracks the longest row text so far, for the reserve in `comeca`.
        tamanho_ = qMax(tamanho_, atual_.size());
        linhas_ << atual_;
    }
    void texto(QLatin1String coluna, const QString& v) {
        separa(coluna);
        AnexaAspas(atual_, v);
    }
    void data(QLatin1String coluna, const QDate& v) {
        separa(coluna);
        // Here an invalid date is written as null.
        if (!v.isValid()) {
            atual_ += QLatin1String("null");
            return;
        }
        atual_ += QLatin1Char('\'');
        AnexaDataSql(atual_, v);
        atual_ += QLatin1Char('\'');
    }
    void dinheiro(QLatin1String coluna, const Decimal& v) {
        separa(coluna);
        AnexaValorSql(atual_, v.arredonda(2));
    }
    void quatroCasas(QLatin1String coluna, const Decimal& v) {
        separa(coluna);
        AnexaValorSql(atual_, v.arredonda(4), 4);
    }
    void inteiro(QLatin1String coluna, long long v) {
        separa(coluna);
        atual_ += QString::number(v);
    }
    void nulo(QLatin1String coluna) {
        separa(coluna);
        atual_ += QLatin1String("null");
    }

    // The INSERTs of the rows into the table, each of at most porComando rows.
    void comandos(const QString& tabela, int porComando, QStringList& destino) const {
        const QString cabeca = QStringLiteral("INSERT into ") + NomeSql(tabela) + QStringLiteral(" (") +
                               nomes_.join(QLatin1Char(',')) + QStringLiteral(")  VALUES ");
        // Rows are split into chunks: 250 rows with 100 per command give three INSERTs of 100, 100
        // and 50 rows. No rows give no command.
        for (qsizetype i = 0; i < linhas_.size(); i += porComando) {
            const qsizetype fim = qMin(linhas_.size(), i + porComando);
            qsizetype tamanho = cabeca.size();
            // Each row adds its text plus one separating comma, so the command is allocated once.
            for (qsizetype k = i; k < fim; ++k) tamanho += linhas_.at(k).size() + 1;
            QString c;
            c.reserve(tamanho);
            c += cabeca;
            for (qsizetype k = i; k < fim; ++k) {
                // Commas go between rows, never before the first one.
                if (k > i) c += QLatin1Char(',');
                c += linhas_.at(k);
            }
            destino << c;
        }
    }

private:
    void separa(QLatin1String coluna) {
        // A comma goes before every column except the row's first.
        if (n_ > 0) atual_ += QLatin1Char(',');
        // Names are gathered only while the first row is being written, because `linhas_` stays
        // empty until that row's `termina`.
        if (linhas_.isEmpty()) nomes_ << NomeSql(QString(coluna));
        ++n_;
    }

    QStringList nomes_;
    QStringList linhas_;
    QString atual_;
    qsizetype tamanho_ = 0;
    int n_ = 0;
    int colunas_ = 0;
};

template <class Linhas>
void escreveCabecalho(Linhas& l, const CabecalhoDam& c, const QString& dam, const QDate& hoje) {
    // Index i of these four arrays names the columns of the header's base i.
    static constexpr QLatin1String bases[3] = {QLatin1String("Base_De_Calc1"), QLatin1String("Base_De_Calc2"),
                                               QLatin1String("Base_De_Calc3")};
    static constexpr QLatin1String descricoes[3] = {QLatin1String("Desc_Base_Calc1"), QLatin1String("Desc_Base_Calc2"),
                                                    QLatin1String("Desc_Base_Calc3")};
    static constexpr QLatin1String aliquotas[3] = {QLatin1String("Aliquota_Base_Calc1"),
                                                   QLatin1String("Aliquota_Base_Calc2"),
                                                   QLatin1String("Aliquota_Base_Calc3")};
    static constexpr QLatin1String quantidades[3] = {QLatin1String("Qtde_Base_Calculo1"),
                                                     QLatin1String("Qtde_Base_Calculo2"),
                                                     QLatin1String("Qtde_Base_Calculo3")};
    // Both destinations receive exactly this column order, so the INSERT's column names and its
    // values stay aligned.
    l.comeca();
    l.texto(QLatin1String("DAM"), dam);
    l.texto(QLatin1String("Contribuinte"), c.contribuinte);
    l.texto(QLatin1String("Imovel"), c.imovel);
    l.texto(QLatin1String("Exercicio"), c.exercicio);
    l.texto(QLatin1String("Receita"), c.receita.trimmed());
    l.texto(QLatin1String("MesRef"), c.mesRef);
    l.texto(QLatin1String("AnoRef"), c.anoRef);
    l.inteiro(QLatin1String("Qtd_Parcelas"), c.qtdParcelas);
    l.dinheiro(QLatin1String("Valor"), c.valor);
    l.texto(QLatin1String("Dia_Vencimento"), c.diaVencimento);
    // A document is launched on the day it is entered unless the caller says otherwise.
    l.data(QLatin1String("Data_Lancamento"),
           c.dataLancamento.isValid() ? c.dataLancamento : c.dataInclusao.isValid() ? c.dataInclusao : hoje);
    l.data(QLatin1String("Periodo_Inicial"), c.periodoInicial);
    l.data(QLatin1String("Periodo_Final"), c.periodoFinal);
    for (int i = 0; i < 3; ++i) {
        l.dinheiro(bases[i], c.bases[i].valor);
        l.texto(descricoes[i], c.bases[i].descricao);
        l.dinheiro(aliquotas[i], c.bases[i].aliquota);
    }
    l.texto(QLatin1String("Observacao"), c.observacao);
    // The inclusion date defaults to today, and the date of last alteration is always today.
    l.data(QLatin1String("Data_Inclusao"), c.dataInclusao.isValid() ? c.dataInclusao : hoje);
    l.texto(QLatin1String("Usuario_Inclusao"), usuario(c.usuarioInclusao));
    l.data(QLatin1String("Data_Ultima_Alteracao"), hoje);
    l.texto(QLatin1String("Usuario_Alteracao"), usuarioAlteracao(c));
    l.data(QLatin1String("Data_Vencto"), c.dataVencimento);
    for (int i = 0; i < 3; ++i) l.dinheiro(quantidades[i], c.bases[i].quantidade);
    // A new header records no paid instalment; `recalculaPagouParcela` keeps this column up to
    // date afterwards.
    l.texto(QLatin1String("Pagou_Parcela"), QStringLiteral("0"));
    l.texto(QLatin1String("SimulacaoLancamento"), c.simulacao);
    l.quatroCasas(QLatin1String("PercRedBaseCalculo"), c.percRedBaseCalculo);
    l.termina();
}

template <class Linhas>
void escreveLinha(Linhas& r, const QString& dam, const LinhaReceitaDam& l) {
    r.comeca();
    r.texto(QLatin1String("DAM"), dam);
    r.texto(QLatin1String("Receita"), l.receita);
    r.dinheiro(QLatin1String("Valor"), l.valor);
    r.dinheiro(QLatin1String("Qtde_Base_Calculo"), l.quantidade);
    r.dinheiro(QLatin1String("Aliquota_Base_Calculo"), l.aliquota);
    r.dinheiro(QLatin1String("Base_de_Calculo"), l.base);
    r.texto(QLatin1String("Desc_Base_Calculo"), l.descricaoBase);
    r.quatroCasas(QLatin1String("PercRedBaseCalculo"), l.percReducao);
    // The `Formula` column exists only when there is a formula, so such a line has one more
    // column. That is why `junta` keeps these lines in a table of their own.
    if (!l.formula.isEmpty()) r.texto(QLatin1String("Formula"), l.formula);
    r.termina();
}

CamposSql camposCabecalho(const CabecalhoDam& c, const QString& dam) {
    LinhasCampos l;
    // Today's date is taken from the clock on each call.
    escreveCabecalho(l, c, dam, QDate::currentDate());
    // Exactly one row was written, so `first()` is that row.
    return l.linhas.first();
}

CamposSql camposLinha(const QString& dam, const LinhaReceitaDam& l) {
    LinhasCampos r;
    escreveLinha(r, dam, l);
    return r.linhas.first();
}

// The one place the writer builds a bar code: the engine's layout, without
// a message; a code that cannot be built is reported once per document.
CodigoBarrasMontado codigoBarras(const Decimal& liquido, const QDate& pagamento, const QString& dam,
                                 const QString& parcela, ResultadoDam& r) {
    DadosCodigoBarras dados;
    dados.valorLiquido = liquido;
    // The agreement code is always `ConvenioFebraban`.
    dados.convenio = ConvenioFebraban;
    dados.dataPagamento = pagamento;
    dados.dam = dam;
    dados.parcela = parcela;
    const CodigoBarrasMontado m = MontaCodigoBarras(dados);
    // A code that cannot be built adds a warning to `r`; writing goes on with null code columns.
    if (!m.ok) r.avisos.adiciona(m.erro, vbExclamation, TextosDam::TituloCodigoBarras());
    return m;
}

ValorSql codigoOuNulo(const CodigoBarrasMontado& m, bool linha) {
    if (!m.ok) return ValorSql::nulo();
    // `linha` picks the digitable line; otherwise the bar code itself is used.
    return texto(linha ? m.linhaDigitavel : m.codigo);
}

// Rows "00" and "01" to "NN" of a document that has none, with their bar
// codes.
template <class Linhas>
void escreveParcelas(Linhas& l, const DocumentoDam& d, const QString& dam, const QDate& hoje, ResultadoDam& r) {
    const CabecalhoDam& c = d.cabecalho;
    const ParcelasDam& p = d.parcelas;
    const Decimal total = totalDocumento(d);
    const int n = c.qtdParcelas;
    // For n of 2 or more there are n shares; for a single payment the list is empty and only row
    // "00" is written.
    const QVector<Decimal> valores = RateiaParcelas(total, n, p.rateio);
    // The single payment falls back to the header's due date.
    const QDate vencimentoUnica = p.vencimentoUnica.isValid() ? p.vencimentoUnica : c.dataVencimento;
    const Decimal descontoUnica = p.descontoUnica.arredonda(2);
    // What every row of the document shares.
    const QString& contribuinte = p.contribuinte ? *p.contribuinte : c.contribuinte;
    const QString& imovel = p.imovel ? *p.imovel : c.imovel;
    const QString& exercicio = p.exercicio.isEmpty() ? c.exercicio : p.exercicio;
    const QString receita = c.receita.trimmed();
    const QString& mes = p.mesCotacao.isEmpty() ? c.mesRef : p.mesCotacao;
    const QString& ano = p.anoCotacao.isEmpty() ? c.anoRef : p.anoCotacao;
    const QDate inclusao = c.dataInclusao.isValid() ? c.dataInclusao : hoje;
    const QString usuarioInc = usuario(c.usuarioInclusao);
    const QString alteracao = p.usuarioAlteracao.isEmpty() ? usuarioAlteracao(c) : p.usuarioAlteracao.left(LarguraUsuario);
    const Decimal zero;
    // With n = 1 only "00" is written; with n = 3 the rows are "00", "01", "02" and "03". Row "00"
    // is the whole amount paid at once.
    for (int k = 0; k <= (n > 1 ? n : 0); ++k) {
        const QString parcela = doisDigitos(k);
        // Row "00" carries the total, and row k carries share k-1.
        const Decimal valor = k == 0 ? total : valores.at(k - 1);
        const Decimal aPagar = k == 0 ? total : APagarDaParcela(p, total, n, valor);
        // The discount granted is stored only on "00", in `Valor_Desconto2`.
        const Decimal desconto = k == 0 ? descontoUnica : Decimal(0);
        // The list must hold n dates. `IncluiDam` and the rebuild path of `AlteraDam` check this
        // with `confereVencimentos` beforehand.
        const QDate vencimento = k == 0 ? vencimentoUnica : p.vencimentos.at(k - 1);
        // The bar code is for the net amount: a total of 100,00 with 10,00 off gives a code for
        // 90,00.
        const CodigoBarrasMontado m = codigoBarras(valor - desconto, vencimento, dam, parcela, r);
        l.comeca();
        l.texto(QLatin1String("Dam"), dam);
        l.texto(QLatin1String("Parcela"), parcela);
        l.texto(QLatin1String("Contribuinte"), contribuinte);
        l.texto(QLatin1String("Imovel"), imovel);
        l.texto(QLatin1String("Exercicio"), exercicio);
        l.texto(QLatin1String("Receita"), receita);
        l.texto(QLatin1String("Mes_Cotacao"), mes);
        l.texto(QLatin1String("Ano_Cotacao"), ano);
        l.dinheiro(QLatin1String("Valor"), valor);
        l.data(QLatin1String("Vencimento"), vencimento);
        l.data(QLatin1String("Data_Inclusao"), inclusao);
        l.texto(QLatin1String("Usuario_Inclusao"), usuarioInc);
        l.data(QLatin1String("Data_Ultima_Alteracao"), hoje);
        l.texto(QLatin1String("Usuario_Alteracao"), alteracao);
        l.dinheiro(QLatin1String("Valor_Multa"), zero);
        l.dinheiro(QLatin1String("Valor_Juros"), zero);
        l.dinheiro(QLatin1String("Valor_Atualizacao_Monetaria"), zero);
        l.dinheiro(QLatin1String("Valor_Desconto1"), zero);
        l.dinheiro(QLatin1String("Valor_Desconto2"), desconto);
        l.dinheiro(QLatin1String("Valor_Desconto3"), zero);
        l.dinheiro(QLatin1String("Valor_Desconto4"), zero);
        l.dinheiro(QLatin1String("Valor_Pago"), zero);
        l.dinheiro(QLatin1String("Base_Atualizacao"), zero);
        l.data(QLatin1String("Data_Para_Pagamento"), vencimento);
        l.texto(QLatin1String("Aviso_Pagamento"), QString());
        // Only "00" starts out valid for payment; the instalments start as "N".
        l.texto(QLatin1String("ValidoParaPagto"), k == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        l.texto(QLatin1String("SimulacaoLancamento"), c.simulacao);
        l.dinheiro(QLatin1String("APagar"), aPagar);
        // Both branches write the same two columns, so every row keeps the same column count that
        // `LinhasTexto` requires.
        if (m.ok) {
            l.texto(QLatin1String("StringBarra"), m.codigo);
            l.texto(QLatin1String("StringMostra"), m.linhaDigitavel);
        } else {
            l.nulo(QLatin1String("StringBarra"));
            l.nulo(QLatin1String("StringMostra"));
        }
        l.termina();
    }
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
    // For example, n = 3 expects exactly "00", "01", "02", "03".
    for (int k = 0; k <= (n > 1 ? n : 0); ++k) esperadas << doisDigitos(k);
    QStringList existentes;
    for (int i = 0; i < rs.recordCount(); ++i) existentes << rs.texto(i, QStringLiteral("Parcela")).trimmed();
    // The stored labels must match the expected ones in order. A missing "02" or an extra "04"
    // refuses, and the clerk has to generate the instalments again.
    if (existentes != esperadas)
        return recusa(MotivoDam::ParcelasMudaram,
                      QStringLiteral("As parcelas do DAM não correspondem à quantidade informada.\r"
                                     "Para alterar a quantidade de parcelas, gere as parcelas novamente."),
                      dam);

    // Same total as `totalDocumento`: the override or the header's value, rounded to cents.
    const Decimal total = (d.parcelas.total ? *d.parcelas.total : d.cabecalho.valor).arredonda(2);
    const QVector<Decimal> valores = RateiaParcelas(total, n, d.parcelas.rateio);
    QVector<ValoresParcela> novas(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        ValoresParcela& v = novas[i];
        // Since the label lists are equal, row i is instalment `esperadas[i]`.
        v.valor = i == 0 ? total : valores.at(i - 1);
        v.correcao = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Atualizacao_Monetaria"))).value_or(Decimal());
        v.multa = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Multa"))).value_or(Decimal());
        v.juros = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Juros"))).value_or(Decimal());
        for (int k = 0; k < 4; ++k)
            v.descontos[k] =
                Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Desconto") + QString::number(k + 1))).value_or(Decimal());
        // An instalment whose new value its discounts take whole would be
        // billed at nothing: the alteration is refused as a DAM of nothing.
        if (!(v.valor - v.totalDescontos() > Decimal(0)))
            return recusa(MotivoDam::ValorInvalido, TextosDam::SemValor(), dam);
    }
    // Every row is checked in the loop above before any row is updated here, so a refusal from
    // that check writes no instalment.
    for (int i = 0; i < rs.recordCount(); ++i) {
        const ValoresParcela& v = novas.at(i);
        const QString parcela = esperadas.at(i);
        const CodigoBarrasMontado m =
            codigoBarras(v.liquido(), rs.valor(i, QStringLiteral("Data_Para_Pagamento")).toDate(), dam, parcela, r);
        executa(ModoEdicao::Alteracao, TabelaParcelas,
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
    // `Pagou_Parcela` becomes the label of the highest paid instalment, or "0" when none is paid.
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
    // Notices are reversed only when the revenue of the DAM's first instalment is flagged as an
    // agreement with "1".
    if (!receita.vazio() && receita.texto(QStringLiteral("Parcelamento")).trimmed() == QLatin1String("1")) {
        const Recordset avisos =
            LeConsulta(QStringLiteral("select distinct Aviso from TbParcelasDam where Dam_Negociacao = ") + Aspas(dam) +
                       QStringLiteral(" and ") + CondicaoParcelaBaixada());
        // Each distinct notice that settled instalments negotiated under this DAM is undone by
        // `ExcluiAvisoBaixa`.
        for (int a = 0; a < avisos.recordCount(); ++a) ExcluiAvisoBaixa(avisos.texto(a, QStringLiteral("Aviso")));
    }
    // This runs whatever the revenue flag is: every instalment negotiated under this DAM is made
    // payable again.
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam set ValidoParaPagto = 'S' where Dam_Negociacao = ") +
                   Aspas(dam));
}

// Deletes the locked document with what hangs on it, unless it is filed in
// court, in the debt book or has a payment: the refusal then.
std::optional<ResultadoDam> apagaDam(const QString& dam) {
    // The checks run in order and the first one that matches decides: filed in court, then the
    // debt book, then a payment.
    if (ChecaLivroTombo(dam)) return recusa(MotivoDam::Ajuizado, TextosDam::Ajuizado(), dam);
    if (!LeConsulta(QStringLiteral("select Dam from TbItensLivroTombo where Dam = ") + Aspas(dam)).vazio())
        return recusa(MotivoDam::LivroTombo, TextosDam::LivroTombo(), dam);
    if (existePagamento(dam)) return recusa(MotivoDam::Pago, TextosDam::ExistePagamento(), dam);
    ExecutaOuFalha(QStringLiteral("delete from TbDam where DAM = ") + Aspas(dam));
    // This must come before the instalments are deleted, because it reads this DAM's own
    // instalment rows to find its revenue.
    desfazNegociacao(dam);
    ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam = ") + Aspas(dam));
    ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM = ") + Aspas(dam));
    return std::nullopt;
}

// Exactly two digits: "01" passes, while "1" and "001" fail.
bool parcelaValida(const QString& parcela) { return parcela.size() == 2 && CodigoNumerico(parcela); }

// The single rows the editors of a stored DAM write: the right of the form
// to include or to alter, with the generic writer's refusals.
std::optional<ResultadoDam> semPermissao(bool inclui, const QString& nomeForm) {
    // `inclui` decides which right is checked: including or altering.
    if (inclui ? PermiteIncluir(nomeForm) : PermiteAlterar(nomeForm)) return std::nullopt;
    return semDireito(inclui ? TextoSemPermissaoInclusao()
                             : QStringLiteral("Você não tem permissão para alteração nesta tabela."));
}

// Rewrites the row of the key; false when there is no such row.
bool alteraExistente(const QString& tabela, const CamposSql& campos, const CamposSql& chave) {
    // Any affected row means the update found its row.
    if (ExecutaOuFalha(MontaComandoGravacao(ModoEdicao::Alteracao, tabela, campos, chave)) > 0) return true;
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
QString TituloCodigoBarras() { return QStringLiteral("Código de Barras"); }
QString QuantidadeParcelas() { return QStringLiteral("Informe a quantidade de parcelas"); }
QString SemValor() { return QStringLiteral("O DAM está sem valor: o total a recolher deve ser maior que zero."); }
QString SemReferencia() {
    return QStringLiteral("O DAM está sem referência: informe o mês (01 a 12) e o ano de referência.");
}
QString ParcelaPaga(const QString& aviso) { return QStringLiteral("Parcela já baixada. Aviso: ") + aviso; }
}  // namespace TextosDam

// ---- the writers

bool CodigoNumerico(const QString& codigo) {
    // An empty code fails; any character outside '0' to '9', signs and spaces included, fails too.
    if (codigo.isEmpty()) return false;
    for (QChar c : codigo)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ReferenciaValida(const QString& mes, const QString& ano) {
    // The month needs two digits and the year four: "3" and "13" fail as months, and so does "00".
    if (mes.size() != 2 || ano.size() != 4 || !CodigoNumerico(mes) || !CodigoNumerico(ano)) return false;
    const int m = mes.toInt();
    return m >= 1 && m <= 12 && ano.toInt() > 0;
}

Decimal APagarDaParcela(const ParcelasDam& parcelas, const Decimal& total, int n, const Decimal& valor) {
    // Without the quota flag, or with a single payment, the instalment pays its whole value.
    if (!parcelas.aPagarPelaCota || n < 2) return valor;
    // For a total of 100,00 in 3 instalments the quota is 33,33, so an instalment of 33,34 pays
    // 33,33 and one of 33,33 pays itself.
    const Decimal cota = (total / Decimal(n)).arredonda(2);
    return valor > cota ? cota : valor;
}

QVector<Decimal> RateiaParcelas(const Decimal& total, int quantidade, RateioParcelas rateio) {
    QVector<Decimal> r;
    // For fewer than two instalments there is nothing to split and the list is empty.
    if (quantidade < 2) return r;
    const Decimal parte = total / Decimal(quantidade);
    // Every share starts as the total divided by the count, rounded to cents.
    r.fill(parte.arredonda(2), quantidade);
    const Decimal devido = total.arredonda(2);
    if (rateio == RateioParcelas::DiferencaNaUltima) {
        const Decimal soma = parte.arredonda(2) * Decimal(quantidade);
        // 100,00 in 3 gives 33,33 ×3 = 99,99 < 100,00, so the last share becomes 33,34. This only
        // raises the last share: with 100,00 in 6, the six shares of 16,67 are left as they are.
        if (soma < devido) r.last() = (parte + (devido - soma)).arredonda(2);
    } else if (rateio == RateioParcelas::Exato) {
        // The last share takes whatever the others leave. 100,00 in 6 gives five shares of 16,67
        // and a last one of 16,65.
        r.last() = devido - parte.arredonda(2) * Decimal(quantidade - 1);
        // A few cents in many instalments: shares rounded up would leave the
        // last one below zero, so each takes the cents below the share.
        if (r.last() < Decimal(0)) {
            // 0,07 in 10 rounds each share to 0,01, which would leave -0,02 for the last. Instead
            // the cents are divided down, giving 0,00 each, and the last one gets 0,07.
            const Decimal baixo = Decimal::fromCentavos(devido.centavos() / quantidade);
            r.fill(baixo, quantidade);
            r.last() = devido - baixo * Decimal(quantidade - 1);
        }
    }
    return r;
}

struct LinhasNovosDams::Tabelas {
    // Lines with a formula have one column more, so they get their own INSERT text.
    LinhasTexto cabecalhos, receitas, receitasComFormula, parcelas;
};

LinhasNovosDams::LinhasNovosDams() : t_(std::make_unique<Tabelas>()) {}
LinhasNovosDams::~LinhasNovosDams() = default;

// No header written means no document was added.
bool LinhasNovosDams::vazio() const { return t_->cabecalhos.vazio(); }

// Each call appends one document's rows to the shared buffers, so many documents can be batched
// and turned into commands once.
void LinhasNovosDams::junta(const DocumentoDam& d, const QString& dam, QStringList& avisos) {
    const QDate hoje = QDate::currentDate();
    escreveCabecalho(t_->cabecalhos, d.cabecalho, dam, hoje);
    // Lines with and without a formula have different columns.
    for (const LinhaReceitaDam& l : d.receitas)
        escreveLinha(l.formula.isEmpty() ? t_->receitas : t_->receitasComFormula, dam, l);
    ResultadoDam r;
    escreveParcelas(t_->parcelas, d, dam, hoje, r);
    // Warnings are collected without duplicates across every document added.
    for (const QString& a : r.avisos.textos())
        if (!avisos.contains(a)) avisos << a;
}

QStringList LinhasNovosDams::comandos(int linhasPorComando) const {
    QStringList r;
    // Headers come first, then both kinds of revenue line, then the instalments.
    t_->cabecalhos.comandos(TabelaDam, linhasPorComando, r);
    t_->receitas.comandos(TabelaReceitas, linhasPorComando, r);
    t_->receitasComFormula.comandos(TabelaReceitas, linhasPorComando, r);
    t_->parcelas.comandos(TabelaParcelas, linhasPorComando, r);
    return r;
}

QStringList ComandosNovoDam(const DocumentoDam& d, const QString& dam, QStringList& avisos) {
    LinhasNovosDams linhas;
    linhas.junta(d, dam, avisos);
    // Uses `comandos`' default number of rows per command.
    return linhas.comandos();
}

ResultadoDam IncluiDam(DocumentoDam& d) {
    // The checks that need no database run outside the transaction and refuse at the first
    // failure, in this order.
    if (!receitaValida(d.cabecalho.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());
    if (auto r = confereValor(d)) return *r;
    if (auto r = confereQuantidade(d.cabecalho.qtdParcelas)) return *r;
    if (auto r = confereVencimentos(d)) return *r;
    if (auto r = confereReferencia(d)) return *r;
    const QString pedido = d.cabecalho.dam.trimmed();
    ResultadoDam r = ExecutaTransacao([&]() -> ResultadoDam {
        if (!PermiteIncluir(d.nomeForm))
            return semDireito(d.recusaInclusao.isEmpty() ? TextosDam::SemAlcadaInclusao() : d.recusaInclusao);
        // Replacing an existing code first deletes the stored DAM, with all of `apagaDam`'s
        // refusals; a requested code that is not stored is simply written.
        if (d.substitui && !pedido.isEmpty() && trancaCabecalho(pedido))
            if (auto recusada = apagaDam(pedido)) return *recusada;
        // An empty requested code gets a new code of width 8 from `GeraCodigo`.
        const QString dam = pedido.isEmpty() ? GeraCodigo(QStringLiteral("TbDAM"), LarguraDam) : pedido;
        ResultadoDam feito = gravado(dam);
        QStringList semCodigo;  // bar codes that could not be built
        // Bar codes that fail are collected here and added below as warnings, under the code
        // title.
        for (const QString& comando : ComandosNovoDam(d, dam, semCodigo)) ExecutaOuFalha(comando);
        for (const QString& a : semCodigo) feito.avisos.adiciona(a, vbExclamation, TextosDam::TituloCodigoBarras());
        // The complement runs after the rows exist, with the final code; a returned text turns the
        // result into a refusal.
        if (d.complemento)
            if (const std::optional<QString> recusada = d.complemento(dam))
                return recusa(MotivoDam::Complemento, *recusada, dam);
        return feito;
    }, Repeticao::ConflitoOuEspera, falhaDoDam(pedido));
    // The generated code is written back so the caller learns it.
    if (r.sucesso) d.cabecalho.dam = r.dam;
    return r;
}

ResultadoDam AlteraDam(const DocumentoDam& d, AlteracaoParcelas modo) {
    // `AlteraDam` checks the revenue, value, count and reference outside the transaction. Inside
    // it, due dates are checked only when unpaid instalments are being rebuilt.
    const QString dam = d.cabecalho.dam.trimmed();
    if (!receitaValida(d.cabecalho.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida(), dam);
    if (auto r = confereValor(d)) return *r;
    if (auto r = confereQuantidade(d.cabecalho.qtdParcelas)) return *r;
    if (auto r = confereReferencia(d)) return *r;
    return ExecutaTransacao([&]() -> ResultadoDam {
        if (!PermiteAlterar(d.nomeForm))
            return semDireito(d.recusaAlteracao.isEmpty() ? TextosDam::SemAlcadaAlteracao() : d.recusaAlteracao);
        // The header must already exist; the lock also serialises concurrent alterations of the
        // same DAM.
        if (!trancaCabecalho(dam)) return inexistente(dam);
        ResultadoDam feito = gravado(dam);
        // Paid instalments are never deleted or split again: the clerk
        // corrects the remaining ones one by one.
        feito.parcelasMantidas = existePagamento(dam);
        if (!feito.parcelasMantidas && modo == AlteracaoParcelas::Refaz)
            if (auto recusada = confereVencimentos(d)) return *recusada;
        // The header is rewritten in every case, even when the instalments are kept.
        executa(ModoEdicao::Alteracao, TabelaDam, camposCabecalho(d.cabecalho, dam), chaveDam(dam));
        if (feito.parcelasMantidas) {
            feito.avisos.adiciona(TextosDam::AltereParcelasRestantes(), vbInformation,
                                  TextosDam::TituloAlteracaoComParcelaPaga());
        } else if (modo == AlteracaoParcelas::Refaz) {
            // Rebuilding deletes every instalment and writes them again from the document.
            ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam = ") + Aspas(dam));
            LinhasTexto parcelas;
            escreveParcelas(parcelas, d, dam, QDate::currentDate(), feito);
            QStringList comandos;
            // `confereQuantidade` caps the count, so "00" plus at most `MaximoParcelasVencimentos`
            // rows always fit in one INSERT.
            parcelas.comandos(TabelaParcelas, MaximoParcelasVencimentos + 1, comandos);
            for (const QString& comando : comandos) ExecutaOuFalha(comando);
        } else if (auto recusada = redivideParcelas(d, dam, feito)) {
            return *recusada;
        }
        // Every successful path refreshes the header's last paid instalment.
        recalculaPagouParcela(dam);
        return feito;
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

ResultadoDam ExcluiDam(const QString& dam, const QString& nomeForm) {
    return ExecutaTransacao([&]() -> ResultadoDam {
        // Deletion needs the right to exclude and an existing header, then passes all of
        // `apagaDam`'s refusals.
        if (!PermiteExcluir(nomeForm)) return semDireito(TextosDam::SemAlcadaExclusao());
        if (!trancaCabecalho(dam)) return inexistente(dam);
        if (auto recusada = apagaDam(dam)) return *recusada;
        return gravado(dam);
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

ResultadoDam GravaReceitaDam(const QString& dam, const LinhaReceitaDam& linha, ModoEdicao modo,
                             const QString& nomeForm) {
    if (!receitaValida(linha.receita)) return recusa(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida(), dam);
    const bool inclui = modo == ModoEdicao::Inclusao;
    return ExecutaTransacao([&]() -> ResultadoDam {
        if (auto recusada = semPermissao(inclui, nomeForm)) return *recusada;
        if (!trancaCabecalho(dam)) return inexistente(dam);
        // A revenue line is keyed on the DAM and its revenue code.
        const CamposSql chave{{QStringLiteral("DAM"), texto(dam)}, {QStringLiteral("Receita"), texto(linha.receita)}};
        if (inclui)
            executa(ModoEdicao::Inclusao, TabelaReceitas, camposLinha(dam, linha), {});
        else if (!alteraExistente(TabelaReceitas, camposLinha(dam, linha), chave))
            return recusa(MotivoDam::Inexistente, QStringLiteral("Receita não cadastrada neste DAM."), dam);
        return gravado(dam);
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

ResultadoDam ExcluiReceitaDam(const QString& dam, const QString& receita, const QString& nomeForm) {
    return ExecutaTransacao([&]() -> ResultadoDam {
        // The refusal carries no message of its own.
        if (!PermiteExcluir(nomeForm)) return recusa(MotivoDam::SemDireito, QString(), dam);
        ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM = ") + Aspas(dam) +
                       QStringLiteral(" and Receita = ") + Aspas(receita));
        return gravado(dam);
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

ResultadoDam GravaDatasParcela(const QString& dam, const QString& parcela, const QDate& vencimento,
                               const QDate& dataPagamento, ModoEdicao modo, const QString& nomeForm) {
    // The instalment label is checked before any database work.
    if (!parcelaValida(parcela))
        return recusa(MotivoDam::Inexistente, QStringLiteral("Informe o número da parcela com dois dígitos."), dam);
    const bool inclui = modo == ModoEdicao::Inclusao;
    return ExecutaTransacao([&]() -> ResultadoDam {
        if (auto recusada = semPermissao(inclui, nomeForm)) return *recusada;
        if (!trancaCabecalho(dam)) return inexistente(dam);
        const CamposSql datas{{QStringLiteral("Vencimento"), data(vencimento)},
                              {QStringLiteral("Data_Para_Pagamento"), data(dataPagamento)}};
        if (inclui) {
            // An inclusion writes only the key and the two dates.
            CamposSql campos = chaveParcela(dam, parcela);
            campos += datas;
            executa(ModoEdicao::Inclusao, TabelaParcelas, campos, {});
        } else if (!alteraExistente(TabelaParcelas, datas, chaveParcela(dam, parcela))) {
            return recusa(MotivoDam::Inexistente, QStringLiteral("Parcela não cadastrada neste DAM."), dam);
        }
        return gravado(dam);
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

ResultadoDam RemoveParcelaDam(const QString& dam, const QString& parcela, const QString& nomeForm) {
    return ExecutaTransacao([&]() -> ResultadoDam {
        if (!PermiteExcluir(nomeForm)) return recusa(MotivoDam::SemDireito, QString(), dam);
        const Recordset rs = LeConsulta(QStringLiteral("select Aviso, Valor_pago from TbParcelasDam where ") +
                                        MontaCondicao(chaveParcela(dam, parcela)) + QStringLiteral(" for update"));
        if (rs.vazio()) return recusa(MotivoDam::Inexistente, QStringLiteral("Parcela não cadastrada neste DAM."), dam);
        // A paid instalment is refused, and its notice is quoted in the message.
        if (paga(rs, 0)) return recusa(MotivoDam::Pago, TextosDam::ParcelaPaga(rs.texto(0, QStringLiteral("Aviso"))), dam);
        ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where ") + MontaCondicao(chaveParcela(dam, parcela)));
        return gravado(dam);
    }, Repeticao::ConflitoOuEspera, falhaDoDam(dam));
}

std::optional<QString> ExecutaOperacoesDam(const QVector<OperacaoGravacao>& operacoes) {
    // The operations run in the order given, within whatever transaction the caller holds.
    for (const OperacaoGravacao& op : operacoes) {
        const int linhas = ExecutaOuFalha(MontaComandoGravacao(op.modo, op.tabela, op.campos, op.chave));
        // An alteration or deletion marked `exigeLinha` that touched no row stops the run with the
        // not-found text; the operations before it have already been executed.
        if (op.exigeLinha && op.modo != ModoEdicao::Inclusao && linhas == 0) return TextoRegistroNaoEncontrado();
    }
    return std::nullopt;
}

QString UltimaParcelaPaga(const QString& dam) {
    // `Parcela > '00'` leaves out the single payment; the two-digit labels sort as text in number
    // order, so with "01" and "03" paid the result is "03".
    const Recordset rs = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                                    QStringLiteral(" and Parcela > '00' and Valor_pago > 0 order by Parcela desc limit 1"));
    // With no paid instalment the answer is "0".
    return rs.vazio() ? QStringLiteral("0") : rs.texto(QStringLiteral("Parcela"));
}
