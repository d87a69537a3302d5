#include "LancamentoImovel.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam/GravacaoDam.h"
#include "dam/Vencimentos.h"
#include "tax_engine/CacheTributario.h"
#include "tax_engine/CalculoTributo.h"
#include "tax_engine/DadosImovel.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Lots of one block: their units are read, valued and written together.
constexpr int LotesPorBloco = 256;

QString S(const char* t) { return QString::fromUtf8(t); }

// The first two characters of a register code, blanks trimmed (the unit
// register stores "5" and "5 " alike).
QString codigo(const QString& valor) { return valor.left(2).trimmed(); }

// A lot or unit counts as inactive when its flag is "1" and its deactivation
// date has come.
bool inativo(const QString& flag, const QDate& desativacao, const QDate& hoje) {
    return flag.trimmed() == QLatin1String("1") && desativacao.isValid() && desativacao <= hoje;
}

QString numero(const QString& coluna) {
    return QStringLiteral("cast(coalesce(") + coluna + QStringLiteral(", '') as signed)");
}

QString entre(const QString& coluna, long long de, long long ate) {
    return QStringLiteral(" and ") + numero(coluna) + QStringLiteral(" between ") + QString::number(de) +
           QStringLiteral(" and ") + QString::number(ate);
}

QString condicaoParidade(const QString& coluna, ParidadeLote p) {
    if (p == ParidadeLote::Todos) return QString();
    return QStringLiteral(" and mod(") + numero(coluna) +
           (p == ParidadeLote::Pares ? QStringLiteral(", 2) = 0") : QStringLiteral(", 2) <> 0"));
}

// Active, urban lots, as the server compares them.
QString condicaoLoteAtivo(const QString& l, const QDate& hoje) {
    return QStringLiteral("not (trim(coalesce(") + l + QStringLiteral("Inativo, '')) = '1' and ") + l +
           QStringLiteral("DataDesativacao is not null and ") + l + QStringLiteral("DataDesativacao <= ") +
           Aspas(FormataDataSql(hoje)) + QStringLiteral(") and trim(coalesce(") + l + QStringLiteral("Rural, '')) <> '1'");
}

// The order of the lots: by location, then by code. The location columns
// may be null; they are compared as empty texts, so that the walk can go on
// from the last lot of a block.
const QStringList ChavesLote{QStringLiteral("coalesce(Distrito, '')"), QStringLiteral("coalesce(CodBairro, '')"),
                             QStringLiteral("coalesce(QuadraInterna, '')"),
                             QStringLiteral("coalesce(CodLogradouro, '')"), QStringLiteral("Lote")};

struct Unidade {
    QString cci, lote, dono, inativo, utilizacao, tipoEdificacao;
    QDate desativacao;
};

// What the selection gives the walk: the number of lots (the progress
// maximum) and, for a single unit, its lot when it passes.
struct SelecaoLotes {
    int total = 0;
    QString loteUnico;
    bool isEmpty() const { return total == 0; }
};

class Lancamento {
public:
    Lancamento(const PedidoLancamentoImovel& p, ResultadoLancamentoImovel& r)
        : p_(p), r_(r), emissao_(emissao(p)), emissor_(emissao_), cache_(hoje_) {}

    bool prepara();
    SelecaoLotes seleciona();
    void lanca(const SelecaoLotes& selecao, const Rotinas::Progresso& progresso);

private:
    QString condicaoLotes() const;
    QVector<Unidade> unidades(const QString& onde) const;
    bool unidadeTributavel(const Unidade& u, const QSet<QString>& isentos);
    QSet<QString> isentos(const QVector<Unidade>& unidades) const;
    // The block of the units of these lots: read, valued and written together.
    void lancaBloco(const QStringList& lotes);
    // One unit alone, every read and write as it goes (the single-unit run).
    void lancaUnidade(const Unidade& u);
    // The unit's revenues and its document; nothing when its total is 0.
    std::optional<DocumentoDam> valora(const Unidade& u);
    DocumentoDam documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios,
                           const DadosTributariosImovel& imovel) const;
    static EmissaoDams emissao(const PedidoLancamentoImovel& p);

    const PedidoLancamentoImovel& p_;
    ResultadoLancamentoImovel& r_;
    const EmissaoDams emissao_;
    EmissorLancamento emissor_;
    const QDate hoje_ = QDate::currentDate();
    // The session's exercise and parameters as the run started.
    const ContextoTributario contexto_ = ContextoTributarioDaSessao();
    CacheTributario cache_;
    bool unico_ = false;
};

EmissaoDams Lancamento::emissao(const PedidoLancamentoImovel& p) {
    EmissaoDams e;
    e.receita = p.receita;
    e.acessorias = QStringList{p.receita1, p.receita2};
    e.formulas = QStringList{p.formula1, p.formula2};
    e.exercicio = p.exercicio;
    e.mes = p.mes;
    e.referencia = p.referencia;
    e.opcao = p.opcao;
    e.qtdParcelas = p.qtdParcelas;
    e.vencimento = p.vencimento;
    e.diaVencimento = p.diaVencimento;
    e.vencimentos = p.vencimentos;
    e.nomeForm = p.nomeForm;
    return e;
}

bool Lancamento::prepara() {
    unico_ = !p_.imovel.trimmed().isEmpty() && p_.imovel.trimmed() != QLatin1String("0");
    // The single-unit run claims the revenue and exercise too: it would
    // replace a DAM that a run over lots is writing.
    return emissor_.prepara(r_, true);
}

QString Lancamento::condicaoLotes() const {
    const FaixaLotes& f = p_.faixa;
    QString sql = condicaoLoteAtivo(QString(), hoje_);
    if (!f.tudo) {
        sql += QStringLiteral(" and ") + numero(QStringLiteral("Distrito")) + QStringLiteral(" >= ") +
               QString::number(f.distrito);
        sql += entre(QStringLiteral("CodBairro"), f.setorInicial, f.setorFinal);
        sql += entre(QStringLiteral("QuadraInterna"), f.quadraInicial, f.quadraFinal);
        sql += entre(QStringLiteral("CodLogradouro"), f.logradouroInicial, f.logradouroFinal);
        sql += entre(QStringLiteral("NumeroLoteAlameda"), f.loteInicial, f.loteFinal);
        sql += condicaoParidade(QStringLiteral("NumeroLoteAlameda"), f.paridade);
    }
    return sql;
}

SelecaoLotes Lancamento::seleciona() {
    const FaixaLotes& f = p_.faixa;
    SelecaoLotes s;
    if (unico_) {
        const Recordset rs = LeConsulta(
            QStringLiteral("select A.Lote, A.Distrito, A.CodBairro, A.QuadraInterna, A.CodLogradouro, "
                           "A.NumeroLoteAlameda, A.Inativo, A.DataDesativacao, A.Rural, B.Inativo as UndInativa, "
                           "B.DataDesativacao as DataDesativacaoUnd from TbLote as A, TbUndImobiliaria as B "
                           "where B.Lote = A.Lote and B.CCI = ") +
            Aspas(p_.imovel.trimmed()));
        if (rs.vazio()) return s;
        r_.localizacao = LocalizacaoLote{rs.texto(QStringLiteral("Distrito")), rs.texto(QStringLiteral("CodBairro")),
                                         rs.texto(QStringLiteral("QuadraInterna")),
                                         rs.texto(QStringLiteral("CodLogradouro")),
                                         rs.texto(QStringLiteral("NumeroLoteAlameda"))};
        const long long numeroLote = ValorNumericoCaixa(rs.texto(QStringLiteral("NumeroLoteAlameda")));
        bool passa = !inativo(rs.texto(QStringLiteral("Inativo")), rs.data(QStringLiteral("DataDesativacao")), hoje_) &&
                     rs.texto(QStringLiteral("Rural")).trimmed() != QLatin1String("1");
        // The range is the unit's own lot; only the parity can still leave it out.
        if (!f.tudo) {
            passa = passa && !inativo(rs.texto(QStringLiteral("UndInativa")),
                                      rs.data(QStringLiteral("DataDesativacaoUnd")), hoje_);
            if (f.paridade == ParidadeLote::Pares) passa = passa && numeroLote % 2 == 0;
            if (f.paridade == ParidadeLote::Impares) passa = passa && numeroLote % 2 != 0;
        }
        // One row was selected, whether it passes or not.
        s.total = 1;
        if (passa) s.loteUnico = rs.texto(QStringLiteral("Lote"));
        return s;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select count(*) as N from TbLote where ") + condicaoLotes());
    s.total = int(rs.inteiro(QStringLiteral("N")));
    return s;
}

Unidade linhaUnidade(const Recordset& rs, int i) {
    Unidade u;
    u.lote = rs.texto(i, QStringLiteral("Lote"));
    u.cci = rs.texto(i, QStringLiteral("CCI"));
    u.dono = rs.texto(i, QStringLiteral("CodPessoa")).trimmed();
    u.inativo = rs.texto(i, QStringLiteral("Inativo"));
    u.desativacao = rs.valor(i, QStringLiteral("DataDesativacao")).toDate();
    u.utilizacao = rs.texto(i, QStringLiteral("Utilizacao"));
    u.tipoEdificacao = rs.texto(i, QStringLiteral("Tipo_Edificacao"));
    return u;
}

QVector<Unidade> Lancamento::unidades(const QString& onde) const {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Lote, CCI, CodPessoa, Inativo, DataDesativacao, Utilizacao, Tipo_Edificacao "
                       "from TbUndImobiliaria where ") +
        onde + QStringLiteral(" order by Lote, CCI"));
    QVector<Unidade> r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) r << linhaUnidade(rs, i);
    return r;
}

// The owners among those of the units who are exempt from the principal
// revenue on the first due date.
QSet<QString> Lancamento::isentos(const QVector<Unidade>& unidades) const {
    QSet<QString> r;
    if (!p_.ignorarIsentos) return r;
    QStringList donos;
    for (const Unidade& u : unidades)
        if (!u.dono.isEmpty()) donos << Aspas(u.dono);
    if (donos.isEmpty()) return r;
    donos.removeDuplicates();
    const QString dia = Aspas(FormataDataSql(p_.vencimento));
    const Recordset rs = LeConsulta(
        QStringLiteral("select distinct Contribuinte from TbIsencao_Imunidade where Contribuinte in (") +
        donos.join(',') + QStringLiteral(") and Receita = ") + Aspas(emissor_.principal()) +
        QStringLiteral(" and Data_Inicio <= ") + dia + QStringLiteral(" and Data_Termino >= ") + dia);
    for (int i = 0; i < rs.recordCount(); ++i)
        r.insert(rs.texto(i, QStringLiteral("Contribuinte")).trimmed().toUpper());
    return r;
}

void Lancamento::lanca(const SelecaoLotes& selecao, const Rotinas::Progresso& progresso) {
    if (unico_) {
        if (!selecao.loteUnico.isEmpty()) {
            const QVector<Unidade> lista = unidades(QStringLiteral("CCI = ") + Aspas(p_.imovel.trimmed()));
            const QSet<QString> semImposto = isentos(lista);
            for (const Unidade& u : lista)
                if (unidadeTributavel(u, semImposto)) lancaUnidade(u);
        }
        if (progresso) progresso(1, 1);
        return;
    }
    // Block by block in the order of the lots, each block taken after the
    // last lot of the one before: no more than one block is ever held.
    const QString onde = condicaoLotes();
    QStringList ultima;
    int feitos = 0;
    for (;;) {
        QString sql = QStringLiteral("select Lote");
        for (int c = 0; c < 4; ++c) sql += QStringLiteral(", ") + ChavesLote.at(c) + QStringLiteral(" as K") + QString::number(c);
        sql += QStringLiteral(" from TbLote where ") + onde;
        if (!ultima.isEmpty())
            sql += QStringLiteral(" and (") + ChavesLote.join(QStringLiteral(", ")) + QStringLiteral(") > (") +
                   ultima.join(QStringLiteral(", ")) + QLatin1Char(')');
        sql += QStringLiteral(" order by ") + ChavesLote.join(QStringLiteral(", ")) + QStringLiteral(" limit ") +
               QString::number(LotesPorBloco);
        const Recordset rs = LeConsulta(sql);
        if (rs.vazio()) break;
        QStringList lotes;
        for (int i = 0; i < rs.recordCount(); ++i) lotes << rs.texto(i, QStringLiteral("Lote"));
        const int n = rs.recordCount() - 1;
        ultima.clear();
        for (int c = 0; c < 4; ++c) ultima << Aspas(rs.texto(n, QStringLiteral("K") + QString::number(c)));
        ultima << Aspas(lotes.last());
        lancaBloco(lotes);
        if (r_.situacao == SituacaoLancamento::Interrompido) return;
        // The progress goes over the lots, as the bar shows them.
        for (int i = 0; i < lotes.size(); ++i)
            if (progresso) progresso(qMin(++feitos, selecao.total), selecao.total);
        if (rs.recordCount() < LotesPorBloco) break;
    }
}

void Lancamento::lancaBloco(const QStringList& lotes) {
    // The units of the lots, with what the walk reads of each and whether it
    // has a DAM to replace, and what their valuation reads, at once.
    cache_.esqueceBloco();
    const Recordset rs = LeBlocoImoveis(
        contexto_, lotes, p_.exercicio,
        {QStringLiteral("u.CodPessoa"), QStringLiteral("u.Inativo"), QStringLiteral("u.DataDesativacao"),
         emissor_.expressaoComDam(QStringLiteral("Imovel"), QStringLiteral("u.CCI")) + QStringLiteral(" as ComDam")},
        cache_);
    QVector<Unidade> lista;
    QSet<QString> comDam;
    lista.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        lista << linhaUnidade(rs, i);
        if (rs.texto(i, QStringLiteral("ComDam")).trimmed() == QLatin1String("1")) comDam.insert(lista.last().cci);
    }
    // The units lot after lot in the order of the walk.
    QHash<QString, int> posicao;
    for (int i = 0; i < lotes.size(); ++i) posicao.insert(lotes.at(i), i);
    std::stable_sort(lista.begin(), lista.end(), [&](const Unidade& a, const Unidade& b) {
        return posicao.value(a.lote) < posicao.value(b.lote);
    });
    const QSet<QString> semImposto = isentos(lista);

    QVector<SujeitoDoBloco> sujeitos;
    sujeitos.reserve(lista.size());
    for (const Unidade& u : lista) {
        if (!unidadeTributavel(u, semImposto)) continue;
        if (u.dono.isEmpty()) {
            r_.recusadas.push_back({u.cci, S("Imóvel sem contribuinte")});
            continue;
        }
        SujeitoDoBloco s;
        s.codigo = u.cci;
        s.procura = comDam.contains(u.cci);
        cache_.defineEscritas(&s.escritas);
        try {
            s.documento = valora(u);
        } catch (const ErroExecucao& e) {
            cache_.defineEscritas(nullptr);
            r_.falhaNoSujeito(u.cci, e.descricao());
            if (r_.situacao == SituacaoLancamento::Interrompido) return;
            continue;
        }
        cache_.defineEscritas(nullptr);
        sujeitos << s;
    }
    cache_.esqueceBloco();
    emissor_.gravaBloco(sujeitos, QStringLiteral("Imovel"), QString(), r_);
}

bool Lancamento::unidadeTributavel(const Unidade& u, const QSet<QString>& isentos) {
    // A revenue of one building type ("99", empty or null: every type) leaves
    // out the units of other types; a unit without type stays.
    const QString tipo = emissor_.dadosPrincipal().tipoEdificacao;
    if (!tipo.isEmpty() && tipo != QLatin1String("99") && !u.tipoEdificacao.trimmed().isEmpty() &&
        u.tipoEdificacao.trimmed() != tipo)
        return false;
    if (p_.ignorarIsentos && !u.dono.isEmpty() && isentos.contains(u.dono.toUpper())) return false;
    if (inativo(u.inativo, u.desativacao, hoje_)) return false;
    if (codigo(u.utilizacao) == QLatin1String("5")) return false;
    return true;
}

DocumentoDam Lancamento::documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios,
                                   const DadosTributariosImovel& imovel) const {
    DocumentoDam d = emissor_.documento(u.dono, u.cci, total, acessorios);
    CabecalhoDam& c = d.cabecalho;
    if (emissor_.principal() == ReceitaIptu.trimmed()) {
        c.bases[0] = {imovel.valorVenalTotal, S("Valor Venal Imóvel"), imovel.aliquota, Decimal(1)};
        c.bases[1] = {imovel.valorVenalEdificacao, S("Valor Venal Edificação"), Decimal(0), Decimal(0)};
        c.bases[2] = {imovel.valorVenalTerreno, S("Valor Venal Terreno"), Decimal(0), Decimal(0)};
    } else {
        c.bases[0] = {Decimal(0), QString(), Decimal(100), Decimal(1)};
    }
    if (c.bases[0].valor.isZero()) c.bases[0].valor = total;
    if (c.bases[0].aliquota.isZero()) c.bases[0].aliquota = Decimal(100);
    return d;
}

std::optional<DocumentoDam> Lancamento::valora(const Unidade& u) {
    // The property values of the unit as its last valuation (formula "007")
    // gives them; all 0 when no revenue values it.
    DadosTributariosImovel imovel;
    auto calcula = [&](const QString& receita) {
        PedidoTributo pedido;
        pedido.imovel = u.cci;
        pedido.receita = receita;
        pedido.exercicio = p_.exercicio;
        const ResultadoTributo t = CalculaTributo(contexto_, pedido, &cache_);
        if (t.imovel) imovel = *t.imovel;
        return ValorLancado(t, r_);
    };
    Decimal total = calcula(emissor_.principal());
    QVector<Decimal> acessorios;
    for (const ReceitaAcessoria& a : emissor_.acessorias()) {
        acessorios << calcula(a.receita);
        total += acessorios.last();
    }
    if (!(total > Decimal(0))) return std::nullopt;
    return documento(u, total, acessorios, imovel);
}

void Lancamento::lancaUnidade(const Unidade& u) {
    if (u.dono.isEmpty()) {
        r_.recusadas.push_back({u.cci, S("Imóvel sem contribuinte")});
        return;
    }
    QString dam;
    // The valuation writes the unit's values: it goes with the DAM, and both
    // are written again whole when they lose to another workstation or wait
    // too long for the counter. The warnings of the last run count.
    const Avisos antes = r_.avisos;
    try {
        Transacao::falhaSe(ExecutaTransacao(
            [&] {
                r_.avisos = antes;
                dam.clear();
                const std::optional<DocumentoDam> d = valora(u);
                if (!d) return true;
                const bool procura = !emissor_.comDamAnterior(QStringLiteral("Imovel"), Aspas(u.cci)).isEmpty();
                dam = emissor_.grava(*d, QStringLiteral("D.Imovel = ") + Aspas(u.cci), procura, r_.avisos);
                return true;
            },
            Repeticao::ConflitoOuEspera));
    } catch (const ErroExecucao& e) {
        // Nothing of the unit was kept.
        r_.falhaNoSujeito(u.cci, e.descricao());
        return;
    }
    if (dam.isEmpty()) return;
    r_.ultimoDam = dam;
    ++r_.processados;
}

}  // namespace

long long ValorNumericoCaixa(const QString& texto) {
    const QString t = texto.trimmed();
    long long n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        if (n > 99999999999LL) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

namespace TextosLancamento {
QString SemImoveis() { return S("Não existem imoveis que satisfaçam a condição"); }
QString Termino(int quantidade) {
    return TextoTerminoLancamento(quantidade, S(" imóveis processados."), S(" imóvel processado."));
}
QString Recusadas(const QVector<SujeitoSemDam>& recusadas) {
    return TextoSemDam(recusadas, S(" imóvel ficou sem DAM:"), S(" imóveis ficaram sem DAM:"));
}
}  // namespace TextosLancamento

ResultadoLancamentoImovel LancaTribImovel(const PedidoLancamentoImovel& pedido, const Rotinas::Progresso& progresso) {
    ResultadoLancamentoImovel r;
    // The right to include on the run's own screen, whatever form the request names.
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmLanI"), ModoEdicao::Inclusao)) {
        r.situacao = SituacaoLancamento::Recusado;
        r.mensagem = semDireito->texto;
        r.titulo = semDireito->titulo;
        return r;
    }
    Lancamento l(pedido, r);
    ConduzLancamento(l, r, TextosLancamento::SemImoveis(), progresso);
    return r;
}
