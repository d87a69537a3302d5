#include "LancamentoEconomico.h"

#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "dam/GravacaoDam.h"
#include "tax_engine/CacheTributario.h"
#include "tax_engine/CalculoTributo.h"

#include <QSet>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

struct Contribuinte {
    QString codigo;
    bool tributavel = false;  // has a municipal registration that is not closed
};

class Lancamento {
public:
    Lancamento(const PedidoLancamentoEconomico& p, ResultadoLancamentoEconomico& r)
        : p_(p), r_(r), emissor_(p.emissao), cache_(QDate::currentDate()) {}

    bool prepara();
    QVector<Contribuinte> seleciona();
    void lanca(const QVector<Contribuinte>& contribuintes, const Rotinas::Progresso& progresso);

private:
    void lancaContribuinte(const QString& codigo);
    QString selecao() const;

    const PedidoLancamentoEconomico& p_;
    ResultadoLancamentoEconomico& r_;
    EmissorLancamento emissor_;
    CacheTributario cache_;
    bool unico_ = false;
    QSet<QString> comDam_;
};

bool Lancamento::prepara() {
    if (!emissor_.prepara(r_)) return false;
    const QString c = p_.contribuinte.trimmed();
    unico_ = !c.isEmpty() && c != QLatin1String("0");
    return true;
}

QString Lancamento::selecao() const {
    if (unico_) return QStringLiteral("CodPessoa = ") + Aspas(p_.contribuinte.trimmed());
    return QStringLiteral("Regime_Recolhimento = ") + Aspas(p_.regime.left(1)) + QStringLiteral(" and TipoPessoa = ") +
           Aspas(p_.natureza.left(1));
}

QVector<Contribuinte> Lancamento::seleciona() {
    const Recordset rs = LeConsulta(
        QStringLiteral("select CodPessoa, InscricaoMunicipal, Motivo_Baixa from TbPessoas where ") + selecao() +
        QStringLiteral(" order by CodPessoa"));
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

void Lancamento::lanca(const QVector<Contribuinte>& contribuintes, const Rotinas::Progresso& progresso) {
    for (const QString& c : emissor_.comDamAnterior(QStringLiteral("Contribuinte"),
                                                    QStringLiteral("select CodPessoa from TbPessoas where ") + selecao()))
        comDam_.insert(c);
    const int total = int(contribuintes.size());
    for (int i = 0; i < total; ++i) {
        if (contribuintes.at(i).tributavel) lancaContribuinte(contribuintes.at(i).codigo);
        if (r_.situacao == SituacaoLancamento::Interrompido) return;
        if (progresso) progresso(i + 1, total);
    }
}

void Lancamento::lancaContribuinte(const QString& codigo) {
    QString dam;
    try {
        auto calcula = [&](const QString& receita, const ConjuntoCalculo& base, bool principal) {
            PedidoTributo pedido;
            pedido.contribuinte = codigo;
            pedido.receita = receita;
            pedido.exercicio = p_.emissao.exercicio;
            pedido.conjuntos[0] = base;
            const ResultadoTributo r = CalculaTributo(pedido, &cache_);
            if (principal && r.valorDaAtividade) r_.valorAtividade = r.valor;
            return ValorLancado(r, r_);
        };
        // The declared value of the run for every taxpayer.
        Decimal total = calcula(emissor_.principal(), {p_.valorDeclarado, Decimal(0), p_.aliquotaPrincipal}, true);
        QVector<Decimal> acessorios;
        for (const ReceitaAcessoria& a : emissor_.acessorias()) {
            acessorios << calcula(a.receita, {}, false);
            total += acessorios.last();
        }
        if (!(total > Decimal(0))) return;

        DocumentoDam d = emissor_.documento(codigo, QString(), total, acessorios);
        d.cabecalho.bases[0] = {p_.valorDeclarado, emissor_.dadosPrincipal().baseDeCalculo, p_.aliquotaPrincipal,
                                Decimal(1)};
        Transacao t;
        Transacao::falhaSe(t.erro());
        dam = emissor_.grava(d,
                             QStringLiteral("D.Contribuinte = ") + Aspas(codigo) +
                                 QStringLiteral(" and trim(coalesce(D.Imovel, '')) = ''"),
                             comDam_.contains(codigo), r_.avisos);
        Transacao::falhaSe(t.confirma());
    } catch (const ErroExecucao& e) {
        // The guard has rolled the taxpayer back.
        r_.falhaNoSujeito(codigo, e.descricao());
        return;
    }
    r_.dams << dam;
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
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmLanc"), QStringLiteral("I"))) {
        r.situacao = SituacaoLancamento::Recusado;
        r.mensagem = semDireito->texto;
        r.titulo = semDireito->titulo;
        return r;
    }
    Lancamento l(pedido, r);
    ConduzLancamento(l, r, TextosLancamento::SemContribuintes(), progresso);
    return r;
}
