#include "LancamentoImovel.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam/GravacaoDam.h"
#include "dam/Vencimentos.h"
#include "tax_engine/CacheTributario.h"
#include "tax_engine/CalculoTributo.h"

#include <QHash>
#include <QSet>

namespace {

// Lots whose units are read in one query.
constexpr int LotesPorBloco = 250;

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

struct Unidade {
    QString cci, lote, dono, inativo, utilizacao, tipoEdificacao;
    QDate desativacao;
};

class Lancamento {
public:
    Lancamento(const PedidoLancamentoImovel& p, ResultadoLancamentoImovel& r)
        : p_(p), r_(r), emissao_(emissao(p)), emissor_(emissao_), cache_(hoje_) {}

    bool prepara();
    QStringList seleciona();
    void lanca(const QStringList& lotes, const Rotinas::Progresso& progresso);

private:
    bool unidadeTributavel(const Unidade& u);
    void lancaUnidade(const Unidade& u);
    DocumentoDam documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios) const;
    static EmissaoDams emissao(const PedidoLancamentoImovel& p);

    const PedidoLancamentoImovel& p_;
    ResultadoLancamentoImovel& r_;
    const EmissaoDams emissao_;
    EmissorLancamento emissor_;
    const QDate hoje_ = QDate::currentDate();
    CacheTributario cache_;
    bool unico_ = false;
    // Units of the current block of lots with a DAM of the revenue and
    // period: only these are searched, locked, for DAMs to replace.
    QSet<QString> comDam_;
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
    if (!emissor_.prepara(r_)) return false;
    unico_ = !p_.imovel.trimmed().isEmpty() && p_.imovel.trimmed() != QLatin1String("0");
    return true;
}

QStringList Lancamento::seleciona() {
    const FaixaLotes& f = p_.faixa;
    QStringList lotes;
    if (unico_) {
        const Recordset rs = LeConsulta(
            QStringLiteral("select A.Lote, A.Distrito, A.CodBairro, A.QuadraInterna, A.CodLogradouro, "
                           "A.NumeroLoteAlameda, A.Inativo, A.DataDesativacao, A.Rural, B.Inativo as UndInativa, "
                           "B.DataDesativacao as DataDesativacaoUnd from TbLote as A, TbUndImobiliaria as B "
                           "where B.Lote = A.Lote and B.CCI = ") +
            Aspas(p_.imovel.trimmed()));
        if (rs.vazio()) return lotes;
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
        lotes << (passa ? rs.texto(QStringLiteral("Lote")) : QString());
        return lotes;
    }
    QString sql = QStringLiteral("select Lote from TbLote where ") + condicaoLoteAtivo(QString(), hoje_);
    if (!f.tudo) {
        sql += QStringLiteral(" and ") + numero(QStringLiteral("Distrito")) + QStringLiteral(" >= ") +
               QString::number(f.distrito);
        sql += entre(QStringLiteral("CodBairro"), f.setorInicial, f.setorFinal);
        sql += entre(QStringLiteral("QuadraInterna"), f.quadraInicial, f.quadraFinal);
        sql += entre(QStringLiteral("CodLogradouro"), f.logradouroInicial, f.logradouroFinal);
        sql += entre(QStringLiteral("NumeroLoteAlameda"), f.loteInicial, f.loteFinal);
        sql += condicaoParidade(QStringLiteral("NumeroLoteAlameda"), f.paridade);
    }
    sql += QStringLiteral(" order by Distrito, CodBairro, QuadraInterna, CodLogradouro, Lote");
    const Recordset rs = LeConsulta(sql);
    lotes.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) lotes << rs.texto(i, QStringLiteral("Lote"));
    return lotes;
}

void Lancamento::lanca(const QStringList& lotes, const Rotinas::Progresso& progresso) {
    const int total = int(lotes.size());
    for (int inicio = 0; inicio < total; inicio += LotesPorBloco) {
        const int fim = qMin(total, inicio + LotesPorBloco);
        QStringList chaves;
        for (int i = inicio; i < fim; ++i)
            if (!lotes.at(i).isEmpty()) chaves << Aspas(lotes.at(i));
        QHash<QString, QVector<Unidade>> porLote;
        if (!chaves.isEmpty()) {
            const QString onde = unico_ ? QStringLiteral("CCI = ") + Aspas(p_.imovel.trimmed())
                                        : QStringLiteral("Lote in (") + chaves.join(',') + QLatin1Char(')');
            const Recordset rs = LeConsulta(
                QStringLiteral("select Lote, CCI, CodPessoa, Inativo, DataDesativacao, Utilizacao, Tipo_Edificacao "
                               "from TbUndImobiliaria where ") +
                onde + QStringLiteral(" order by Lote, CCI"));
            for (int i = 0; i < rs.recordCount(); ++i) {
                Unidade u;
                u.lote = rs.texto(i, QStringLiteral("Lote"));
                u.cci = rs.texto(i, QStringLiteral("CCI"));
                u.dono = rs.texto(i, QStringLiteral("CodPessoa")).trimmed();
                u.inativo = rs.texto(i, QStringLiteral("Inativo"));
                u.desativacao = rs.valor(i, QStringLiteral("DataDesativacao")).toDate();
                u.utilizacao = rs.texto(i, QStringLiteral("Utilizacao"));
                u.tipoEdificacao = rs.texto(i, QStringLiteral("Tipo_Edificacao"));
                porLote[u.lote].push_back(u);
            }
            comDam_.clear();
            for (const QString& cci : emissor_.comDamAnterior(
                     QStringLiteral("Imovel"), QStringLiteral("select CCI from TbUndImobiliaria where ") + onde))
                comDam_.insert(cci);
        }
        for (int i = inicio; i < fim; ++i) {
            for (const Unidade& u : porLote.value(lotes.at(i))) {
                if (!unidadeTributavel(u)) continue;
                lancaUnidade(u);
                if (r_.situacao == SituacaoLancamento::Interrompido) return;
            }
            if (progresso) progresso(i + 1, total);
        }
    }
}

bool Lancamento::unidadeTributavel(const Unidade& u) {
    // A revenue of one building type ("99", empty or null: every type) leaves
    // out the units of other types; a unit without type stays.
    const QString tipo = emissor_.dadosPrincipal().tipoEdificacao;
    if (!tipo.isEmpty() && tipo != QLatin1String("99") && !u.tipoEdificacao.trimmed().isEmpty() &&
        u.tipoEdificacao.trimmed() != tipo)
        return false;
    if (p_.ignorarIsentos && !u.dono.isEmpty()) {
        const QString dia = Aspas(FormataDataSql(p_.vencimento));
        const Recordset rs = LeConsulta(
            QStringLiteral("select Contribuinte from TbIsencao_Imunidade where Contribuinte = ") + Aspas(u.dono) +
            QStringLiteral(" and Receita = ") + Aspas(emissor_.principal()) + QStringLiteral(" and Data_Inicio <= ") +
            dia + QStringLiteral(" and Data_Termino >= ") + dia + QStringLiteral(" limit 1"));
        if (!rs.vazio()) return false;
    }
    if (inativo(u.inativo, u.desativacao, hoje_)) return false;
    if (codigo(u.utilizacao) == QLatin1String("5")) return false;
    return true;
}

DocumentoDam Lancamento::documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios) const {
    DocumentoDam d = emissor_.documento(u.dono, u.cci, total, acessorios);
    CabecalhoDam& c = d.cabecalho;
    if (emissor_.principal() == ReceitaIptu.trimmed()) {
        c.bases[0] = {ValorVenalTotalImovel, S("Valor Venal Imóvel"), AliquotaImovel, Decimal(1)};
        c.bases[1] = {ValorVenalEdificacaoImovel, S("Valor Venal Edificação"), Decimal(0), Decimal(0)};
        c.bases[2] = {ValorVenalTerrenoImovel, S("Valor Venal Terreno"), Decimal(0), Decimal(0)};
    } else {
        c.bases[0] = {Decimal(0), QString(), Decimal(100), Decimal(1)};
    }
    if (c.bases[0].valor.isZero()) c.bases[0].valor = total;
    if (c.bases[0].aliquota.isZero()) c.bases[0].aliquota = Decimal(100);
    return d;
}

void Lancamento::lancaUnidade(const Unidade& u) {
    if (u.dono.isEmpty()) {
        r_.recusadas.push_back({u.cci, S("Imóvel sem contribuinte")});
        return;
    }
    QString dam;
    try {
        Transacao t;
        Transacao::falhaSe(t.erro());
        // The property values of the unit, as the engine leaves them.
        ValorVenalTotalImovel = ValorVenalEdificacaoImovel = ValorVenalTerrenoImovel = AliquotaImovel = Decimal();
        auto calcula = [&](const QString& receita) {
            PedidoTributo pedido;
            pedido.imovel = u.cci;
            pedido.receita = receita;
            pedido.exercicio = p_.exercicio;
            return ValorLancado(CalculaTributo(pedido, &cache_), r_);
        };
        Decimal total = calcula(emissor_.principal());
        QVector<Decimal> acessorios;
        for (const ReceitaAcessoria& a : emissor_.acessorias()) {
            acessorios << calcula(a.receita);
            total += acessorios.last();
        }
        if (!(total > Decimal(0))) {
            Transacao::falhaSe(t.confirma());
            return;
        }
        dam = emissor_.grava(documento(u, total, acessorios), QStringLiteral("D.Imovel = ") + Aspas(u.cci),
                             comDam_.contains(u.cci), r_.avisos);
        Transacao::falhaSe(t.confirma());
    } catch (const ErroExecucao& e) {
        // The guard has rolled the unit back.
        r_.falhaNoSujeito(u.cci, e.descricao());
        return;
    }
    r_.dams << dam;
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
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmLanI"), QStringLiteral("I"))) {
        r.situacao = SituacaoLancamento::Recusado;
        r.mensagem = semDireito->texto;
        r.titulo = semDireito->titulo;
        return r;
    }
    Lancamento l(pedido, r);
    ConduzLancamento(l, r, TextosLancamento::SemImoveis(), progresso);
    return r;
}
