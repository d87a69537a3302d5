/*
 * Runs the economic assessment. LancaImpIss checks the include right on FrmLanc, then drives a
 * Lancamento through ConduzLancamento. Lancamento selects either one taxpayer code or every
 * taxpayer of a regime and kind, and reads them in code order in blocks of 500. Each taxable
 * taxpayer gets the main revenue priced from the declared value and rate, plus every accessory
 * revenue, and a DAM when the total is positive. A whole regime's block shares a cache and is
 * written together by gravaBloco, while a single taxpayer is written in a retried transaction.
 * Failures are recorded per taxpayer in the result, which may turn the run to Interrompido.
 */
#include "LancamentoEconomico.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "dam/GravacaoDam.h"
#include "tax_engine/CacheTributario.h"
#include "tax_engine/CalculoTributo.h"

#include <QSet>

namespace {

// Taxpayers of one block: read, priced and written together.
constexpr int ContribuintesPorBloco = 500;

QString S(const char* t) { return QString::fromUtf8(t); }

struct Contribuinte {
    QString codigo;
    bool tributavel = false;  // has a municipal registration that is not closed
};

class Lancamento {
public:
    // p_ and r_ are held by reference, so the request and the result must outlive the Lancamento,
    // as LancaImpIss ensures.
    Lancamento(const PedidoLancamentoEconomico& p, ResultadoLancamentoEconomico& r)
        : p_(p), r_(r), emissor_(p.emissao), cache_(QDate::currentDate()) {}

    bool prepara();
    // The number of taxpayers selected (the progress maximum).
    struct Selecao {
        int total = 0;
        bool isEmpty() const { return total == 0; }
    };
    Selecao seleciona();
    void lanca(const Selecao& selecao, const Rotinas::Progresso& progresso);

private:
    QVector<Contribuinte> le(const QString& depois) const;
    void lancaBloco(const QVector<Contribuinte>& contribuintes);
    void lancaContribuinte(const QString& codigo);
    std::optional<DocumentoDam> calcula(const QString& codigo);
    QString selecao() const;

    const PedidoLancamentoEconomico& p_;
    ResultadoLancamentoEconomico& r_;
    EmissorLancamento emissor_;
    // The session's exercise and parameters as the run started.
    const ContextoTributario contexto_ = ContextoTributarioDaSessao();
    CacheTributario cache_;
    // Set by prepara: true for one taxpayer code, false for every taxpayer of the regime and kind.
    bool unico_ = false;
};

// The DAM searches and writes match only documents not tied to a property.
const QString CondicaoSemImovel = QStringLiteral(" and trim(coalesce(D.Imovel, '')) = ''");

bool Lancamento::prepara() {
    const QString c = p_.contribuinte.trimmed();
    unico_ = !c.isEmpty() && c != QLatin1String("0");
    return emissor_.prepara(r_, true);
}

QString Lancamento::selecao() const {
    // Only the first character of regime and kind is compared, e.g. "2 - Valor Estimado" gives
    // '2'.
    if (unico_) return QStringLiteral("CodPessoa = ") + Aspas(p_.contribuinte.trimmed());
    return QStringLiteral("Regime_Recolhimento = ") + Aspas(p_.regime.left(1)) + QStringLiteral(" and TipoPessoa = ") +
           Aspas(p_.natureza.left(1));
}

Lancamento::Selecao Lancamento::seleciona() {
    Selecao s;
    // The count uses the same condition as le, so it can serve as the progress maximum.
    s.total = int(LeConsulta(QStringLiteral("select count(*) as N from TbPessoas where ") + selecao())
                      .inteiro(QStringLiteral("N")));
    return s;
}

// The next block of the selection, after the taxpayer given (empty: from the first).
QVector<Contribuinte> Lancamento::le(const QString& depois) const {
    // Paging is by key: codes after the last one read, in order, at most 500 a time. A null depois
    // starts from the first.
    const Recordset rs = LeConsulta(
        QStringLiteral("select CodPessoa, InscricaoMunicipal, Motivo_Baixa from TbPessoas where ") + selecao() +
        (depois.isNull() ? QString() : QStringLiteral(" and CodPessoa > ") + Aspas(depois)) +
        QStringLiteral(" order by CodPessoa limit ") + QString::number(ContribuintesPorBloco));
    QVector<Contribuinte> r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        Contribuinte c;
        c.codigo = rs.texto(i, QStringLiteral("CodPessoa"));
        // A null registration is not an empty one; a closing reason, even
        // without a date, closes it.
        const bool semInscricao = !rs.valor(i, QStringLiteral("InscricaoMunicipal")).isNull() &&
                                  rs.texto(i, QStringLiteral("InscricaoMunicipal")).trimmed().isEmpty();
        const bool baixado = !rs.texto(i, QStringLiteral("Motivo_Baixa")).trimmed().isEmpty();
        c.tributavel = !semInscricao && !baixado;
        r << c;
    }
    return r;
}

void Lancamento::lanca(const Selecao& selecao, const Rotinas::Progresso& progresso) {
    int feitos = 0;
    QString ultimo;  // null: from the first
    for (;;) {
        const QVector<Contribuinte> bloco = le(ultimo);
        if (bloco.isEmpty()) break;
        if (unico_) {
            for (const Contribuinte& c : bloco)
                if (c.tributavel) lancaContribuinte(c.codigo);
        } else {
            lancaBloco(bloco);
        }
        if (r_.situacao == SituacaoLancamento::Interrompido) return;
        // Progress counts every taxpayer read, taxable or not, and is clamped to the total in case
        // the selection grew after the count.
        for (int i = 0; i < bloco.size(); ++i)
            if (progresso) progresso(qMin(++feitos, selecao.total), selecao.total);
        // A block shorter than 500 is the last one. A single taxpayer needs only one read.
        if (unico_ || bloco.size() < ContribuintesPorBloco) break;
        ultimo = bloco.last().codigo;
    }
}

std::optional<DocumentoDam> Lancamento::calcula(const QString& codigo) {
    auto calcula = [&](const QString& receita, const ConjuntoCalculo& base, bool principal) {
        PedidoTributo pedido;
        pedido.contribuinte = codigo;
        pedido.receita = receita;
        pedido.exercicio = p_.emissao.exercicio;
        pedido.conjuntos[0] = base;
        const ResultadoTributo r = CalculaTributo(contexto_, pedido, &cache_);
        // Each taxpayer's main value overwrites the previous one, so the result keeps the last
        // taxpayer's value.
        if (principal && r.valorDaAtividade) r_.valorAtividade = r.valor;
        return ValorLancado(r, r_);
    };
    // The declared value of the run for every taxpayer.
    Decimal total = calcula(emissor_.principal(), {p_.valorDeclarado, Decimal(0), p_.aliquotaPrincipal}, true);
    QVector<Decimal> acessorios;
    for (const ReceitaAcessoria& a : emissor_.acessorias()) {
        // Accessory revenues are priced with an empty base.
        acessorios << calcula(a.receita, {}, false);
        total += acessorios.last();
    }
    // A zero or negative total produces no DAM, and the taxpayer is skipped silently.
    if (!(total > Decimal(0))) return std::nullopt;
    DocumentoDam d = emissor_.documento(codigo, QString(), total, acessorios);
    // The header's first base records the declared value, the main revenue's base of calculation
    // and the rate, with a factor of 1.
    d.cabecalho.bases[0] = {p_.valorDeclarado, emissor_.dadosPrincipal().baseDeCalculo, p_.aliquotaPrincipal,
                            Decimal(1)};
    return d;
}

void Lancamento::lancaBloco(const QVector<Contribuinte>& contribuintes) {
    QStringList codigos, aspas;
    for (const Contribuinte& c : contribuintes)
        if (c.tributavel) {
            codigos << c.codigo;
            aspas << Aspas(c.codigo);
        }
    if (codigos.isEmpty()) return;
    QSet<QString> comDam;
    // A single query finds which taxpayers of the block already have a DAM.
    for (const QString& c : emissor_.comDamAnterior(QStringLiteral("Contribuinte"), aspas.join(',')))
        comDam.insert(c);
    // The cache is cleared before loading and again after pricing, so no block sees another
    // block's taxpayers.
    cache_.esqueceBloco();
    LeBlocoContribuintes(codigos, cache_);
    QVector<SujeitoDoBloco> sujeitos;
    for (const QString& codigo : codigos) {
        SujeitoDoBloco s;
        s.codigo = codigo;
        s.procura = comDam.contains(codigo);
        // A failing taxpayer is recorded and skipped, unless that failure interrupts the run.
        try {
            s.documento = calcula(codigo);
        } catch (const ErroExecucao& e) {
            r_.falhaNoSujeito(codigo, e.descricao());
            if (r_.situacao == SituacaoLancamento::Interrompido) return;
            continue;
        }
        if (s.documento) sujeitos << s;
    }
    cache_.esqueceBloco();
    emissor_.gravaBloco(sujeitos, QStringLiteral("Contribuinte"), CondicaoSemImovel, r_);
}

void Lancamento::lancaContribuinte(const QString& codigo) {
    QString dam;
    try {
        const std::optional<DocumentoDam> d = calcula(codigo);
        if (!d) return;
        const bool procura = !emissor_.comDamAnterior(QStringLiteral("Contribuinte"), Aspas(codigo)).isEmpty();
        // Written again whole when it loses to another workstation or waits
        // too long for the counter; the warnings of the last run count.
        Avisos avisos;
        // A failure inside the transaction is raised by falhaSe and lands in the handler below.
        Transacao::falhaSe(ExecutaTransacao(
            [&] {
                avisos = Avisos();
                dam = emissor_.grava(*d, QStringLiteral("D.Contribuinte = ") + Aspas(codigo) + CondicaoSemImovel,
                                     procura, avisos);
                return true;
            },
            Repeticao::ConflitoOuEspera));
        // Warnings are added to the result only after the write succeeds.
        r_.avisos.junta(avisos);
    } catch (const ErroExecucao& e) {
        // Nothing of the taxpayer was kept.
        r_.falhaNoSujeito(codigo, e.descricao());
        return;
    }
    // The counter and the last DAM change only when the taxpayer was written.
    r_.ultimoDam = dam;
    ++r_.processados;
}

}  // namespace

namespace TextosLancamento {
QString SemContribuintes() { return S("Não existem contribuintes que satisfaçam a condição"); }
QString TerminoContribuintes(int quantidade) {
    return TextoTerminoLancamento(quantidade, S(" contribuintes processados."), S(" contribuinte processado."));
}
QString ContribuintesRecusados(const QVector<SujeitoSemDam>& recusados) {
    return TextoSemDam(recusados, S(" contribuinte ficou sem DAM:"), S(" contribuintes ficaram sem DAM:"));
}
}  // namespace TextosLancamento

ResultadoLancamentoEconomico LancaImpIss(const PedidoLancamentoEconomico& pedido, const Rotinas::Progresso& progresso) {
    ResultadoLancamentoEconomico r;
    // The right to include on the run's own screen, whatever form the request names.
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmLanc"), ModoEdicao::Inclusao)) {
        r.situacao = SituacaoLancamento::Recusado;
        r.mensagem = semDireito->texto;
        r.titulo = semDireito->titulo;
        return r;
    }
    Lancamento l(pedido, r);
    ConduzLancamento(l, r, TextosLancamento::SemContribuintes(), progresso);
    return r;
}
