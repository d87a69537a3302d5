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

constexpr int LarguraDam = 8;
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

// What the run reads once of a revenue.
struct DadosReceita {
    bool existe = false;
    QString tipoEdificacao;
    QString periodo;
    QString baseDeCalculo;
    Decimal aliquotaPadrao;
};

DadosReceita leReceita(const QString& receita) {
    DadosReceita r;
    if (receita.isEmpty()) return r;
    const Recordset rs = LeConsulta(
        QStringLiteral("select Tipo_Edificacao, Periodo, BaseDeCalculo, Aliquota_Padrao from TbReceitas where Receita = ") +
        Aspas(receita));
    if (rs.vazio()) return r;
    r.existe = true;
    r.tipoEdificacao = rs.texto(QStringLiteral("Tipo_Edificacao")).trimmed();
    r.periodo = rs.texto(QStringLiteral("Periodo")).trimmed();
    r.baseDeCalculo = rs.texto(QStringLiteral("BaseDeCalculo"));
    r.aliquotaPadrao = rs.decimal(QStringLiteral("Aliquota_Padrao"));
    return r;
}

struct Unidade {
    QString cci, lote, dono, inativo, utilizacao, tipoEdificacao;
    QDate desativacao;
};

struct Receitas {
    QString principal;
    DadosReceita dadosPrincipal;
    struct Acessoria {
        QString receita, formula;
        DadosReceita dados;
    };
    QVector<Acessoria> acessorias;
};

class Lancamento {
public:
    Lancamento(const PedidoLancamentoImovel& p, ResultadoLancamentoImovel& r) : p_(p), r_(r), cache_(hoje_) {}

    bool prepara();
    QStringList selecionaLotes();
    void lancaLotes(const QStringList& lotes, const Rotinas::Progresso& progresso);

private:
    bool unidadeTributavel(const Unidade& u);
    void lancaUnidade(const Unidade& u);
    DocumentoDam documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios) const;
    QStringList damsSubstituidos(const QString& cci);
    QString condicaoPeriodo() const;
    void procuraDamsAnteriores(const QString& ondeUnidades);

    const PedidoLancamentoImovel& p_;
    ResultadoLancamentoImovel& r_;
    const QDate hoje_ = QDate::currentDate();
    CacheTributario cache_;
    Receitas receitas_;
    bool unico_ = false;
    // Units of the current block of lots with a DAM of the revenue and
    // period: only these are searched, locked, for DAMs to replace.
    QSet<QString> comDam_;
};

bool Lancamento::prepara() {
    auto recusa = [this](const QString& texto, const QString& titulo = QString()) {
        r_.situacao = SituacaoLancamento::Recusado;
        r_.mensagem = texto;
        r_.titulo = titulo;
        return false;
    };
    const QString receita = p_.receita.left(3).trimmed();
    if (receita.size() != 3 || !CodigoNumerico(receita)) return recusa(TextosDam::ReceitaInvalida());
    if (p_.qtdParcelas < 1) return recusa(TextosDam::QuantidadeParcelas());
    if (p_.qtdParcelas > MaximoParcelasVencimentos)
        return recusa(TextoQuantidadeParcelasAcimaDoLimite(MaximoParcelasVencimentos));
    if (!p_.vencimento.isValid()) return recusa(S("Informe uma data válida para vencimento"), S("Lançamento de Tributos"));
    if (p_.qtdParcelas > 1) {
        bool completos = p_.vencimentos.size() >= p_.qtdParcelas;
        for (int k = 0; completos && k < p_.qtdParcelas; ++k) completos = p_.vencimentos.at(k).isValid();
        if (!completos) return recusa(S("Informe o vencimento de cada parcela."), S("Lançamento de Tributos"));
    }
    // Once for the whole run, never one refusal per unit.
    if (!PermiteIncluir(p_.nomeForm))
        return recusa(NomeOperador + '\r' + S("Você não tem permissão para inclusão nesta tabela."),
                      S("Inclusão de Registro"));

    receitas_.principal = receita;
    receitas_.dadosPrincipal = leReceita(receita);
    const QString acessorias[2][2] = {{p_.receita1, p_.formula1}, {p_.receita2, p_.formula2}};
    for (const auto& a : acessorias) {
        const QString codigoReceita = a[0].left(3).trimmed();
        if (codigoReceita.isEmpty()) continue;
        receitas_.acessorias.push_back({codigoReceita, a[1].left(3).trimmed(), leReceita(codigoReceita)});
    }
    unico_ = !p_.imovel.trimmed().isEmpty() && p_.imovel.trimmed() != QLatin1String("0");
    return true;
}

QStringList Lancamento::selecionaLotes() {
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

void Lancamento::lancaLotes(const QStringList& lotes, const Rotinas::Progresso& progresso) {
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
            procuraDamsAnteriores(onde);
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
    const QString tipo = receitas_.dadosPrincipal.tipoEdificacao;
    if (!tipo.isEmpty() && tipo != QLatin1String("99") && !u.tipoEdificacao.trimmed().isEmpty() &&
        u.tipoEdificacao.trimmed() != tipo)
        return false;
    if (p_.ignorarIsentos && !u.dono.isEmpty()) {
        const QString dia = Aspas(FormataDataSql(p_.vencimento));
        const Recordset rs = LeConsulta(
            QStringLiteral("select Contribuinte from TbIsencao_Imunidade where Contribuinte = ") + Aspas(u.dono) +
            QStringLiteral(" and Receita = ") + Aspas(receitas_.principal) + QStringLiteral(" and Data_Inicio <= ") +
            dia + QStringLiteral(" and Data_Termino >= ") + dia + QStringLiteral(" limit 1"));
        if (!rs.vazio()) return false;
    }
    if (inativo(u.inativo, u.desativacao, hoje_)) return false;
    if (codigo(u.utilizacao) == QLatin1String("5")) return false;
    return true;
}

// The earlier DAMs of the unit for the revenue and period that the run may
// replace: none of their instalments paid, under a payment notice or in the
// debt book, whatever their header says. Locked until the unit commits.
// The DAMs of the revenue and period: an annual revenue matches any month of
// the year.
QString Lancamento::condicaoPeriodo() const {
    QString sql = QStringLiteral(" and D.Receita = ") + Aspas(receitas_.principal) + QStringLiteral(" and D.AnoRef = ") +
                  Aspas(p_.exercicio);
    if (!receitas_.dadosPrincipal.periodo.endsWith(QLatin1Char('4')))
        sql += QStringLiteral(" and D.MesRef = ") + Aspas(p_.mes);
    return sql;
}

void Lancamento::procuraDamsAnteriores(const QString& ondeUnidades) {
    comDam_.clear();
    if (p_.opcao == OpcaoDamExistente::AdicionarNovo) return;
    const Recordset rs = LeConsulta(
        QStringLiteral("select distinct D.Imovel from TbDam as D where D.Imovel in (select CCI from TbUndImobiliaria "
                       "where ") +
        ondeUnidades + QLatin1Char(')') + condicaoPeriodo());
    for (int i = 0; i < rs.recordCount(); ++i) comDam_.insert(rs.texto(i, QStringLiteral("Imovel")));
}

QStringList Lancamento::damsSubstituidos(const QString& cci) {
    QString sql = QStringLiteral("select D.DAM from TbDam as D where D.Imovel = ") + Aspas(cci) + condicaoPeriodo();
    sql += QStringLiteral(
        " and not exists (select 1 from TbParcelasDam as P where P.Dam = D.DAM and (coalesce(P.Valor_pago, 0) <> 0 "
        "or trim(coalesce(P.Aviso, '')) <> '' or trim(coalesce(P.Numero_Livro_Tombo, '')) <> '')) "
        "order by D.DAM for update");
    const Recordset rs = LeConsulta(sql);
    QStringList dams;
    for (int i = 0; i < rs.recordCount(); ++i) dams << rs.texto(i, QStringLiteral("DAM"));
    return dams;
}

DocumentoDam Lancamento::documento(const Unidade& u, const Decimal& total, const QVector<Decimal>& acessorios) const {
    DocumentoDam d;
    CabecalhoDam& c = d.cabecalho;
    c.contribuinte = u.dono;
    c.imovel = u.cci;
    c.exercicio = p_.referencia.trimmed();
    c.receita = receitas_.principal;
    c.mesRef = p_.mes;
    c.anoRef = p_.exercicio;
    c.qtdParcelas = p_.qtdParcelas;
    c.valor = total;
    c.diaVencimento = p_.diaVencimento.trimmed().isEmpty()
                          ? QStringLiteral("%1").arg(p_.vencimento.day(), 2, 10, QLatin1Char('0'))
                          : p_.diaVencimento.trimmed();
    c.dataLancamento = hoje_;
    c.dataInclusao = hoje_;
    c.dataVencimento = p_.vencimento;
    c.usuarioAlteracao = QString();
    c.simulacao = QStringLiteral("N");
    if (receitas_.principal == ReceitaIptu.trimmed()) {
        c.bases[0] = {ValorVenalTotalImovel, S("Valor Venal Imóvel"), AliquotaImovel, Decimal(1)};
        c.bases[1] = {ValorVenalEdificacaoImovel, S("Valor Venal Edificação"), Decimal(0), Decimal(0)};
        c.bases[2] = {ValorVenalTerrenoImovel, S("Valor Venal Terreno"), Decimal(0), Decimal(0)};
    } else {
        c.bases[0] = {Decimal(0), QString(), Decimal(100), Decimal(1)};
    }
    if (c.bases[0].valor.isZero()) c.bases[0].valor = total;
    if (c.bases[0].aliquota.isZero()) c.bases[0].aliquota = Decimal(100);

    for (int i = 0; i < receitas_.acessorias.size(); ++i) {
        if (!(acessorios.at(i) > Decimal(0))) continue;
        const Receitas::Acessoria& a = receitas_.acessorias.at(i);
        LinhaReceitaDam l;
        l.receita = a.receita;
        l.formula = a.formula;
        l.valor = acessorios.at(i);
        l.aliquota = a.dados.aliquotaPadrao;
        l.descricaoBase = a.dados.baseDeCalculo;
        d.receitas << l;
    }
    d.parcelas.exercicio = c.exercicio;
    d.parcelas.mesCotacao = p_.mes;
    d.parcelas.anoCotacao = p_.exercicio;
    d.parcelas.vencimentos = p_.vencimentos.mid(0, p_.qtdParcelas > 1 ? p_.qtdParcelas : 0);
    d.parcelas.rateio = RateioParcelas::Exato;
    return d;
}

void Lancamento::lancaUnidade(const Unidade& u) {
    auto recusa = [&](const QString& motivo) { r_.recusadas.push_back({u.cci, motivo}); };
    if (u.dono.isEmpty()) {
        recusa(S("Imóvel sem contribuinte"));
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
            ResultadoTributo r = CalculaTributo(pedido, &cache_);
            r_.avisos.junta(r.avisos);
            // Each revenue to cents, so that the lines and the principal add
            // up to the header exactly.
            return r.valor.arredonda(2);
        };
        Decimal total = calcula(receitas_.principal);
        QVector<Decimal> acessorios;
        for (const Receitas::Acessoria& a : receitas_.acessorias) {
            acessorios << calcula(a.receita);
            total += acessorios.last();
        }
        if (!(total > Decimal(0))) {
            Transacao::falhaSe(t.confirma());
            return;
        }
        QStringList substituidos;
        if (comDam_.contains(u.cci)) substituidos = damsSubstituidos(u.cci);
        if (!substituidos.isEmpty()) {
            QStringList lista;
            for (const QString& s : substituidos) lista << Aspas(s);
            const QString em = QStringLiteral(" in (") + lista.join(',') + QLatin1Char(')');
            ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam") + em);
            ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM") + em);
            ExecutaOuFalha(QStringLiteral("delete from TbDam where DAM") + em);
        }
        dam = p_.opcao == OpcaoDamExistente::IncluirNovo && !substituidos.isEmpty()
                  ? substituidos.first()
                  : GeraCodigo(QStringLiteral("TbDAM"), LarguraDam);
        QStringList avisosCodigo;
        for (const QString& comando : ComandosNovoDam(documento(u, total, acessorios), dam, avisosCodigo))
            ExecutaOuFalha(comando);
        for (const QString& a : avisosCodigo) r_.avisos.adiciona(a, vbExclamation, S("Código de Barras"));
        Transacao::falhaSe(t.confirma());
    } catch (const ErroExecucao& e) {
        // The guard has rolled the unit back.
        recusa(e.descricao());
        if (ConexaoPerdida()) {
            r_.situacao = SituacaoLancamento::Interrompido;
            r_.mensagem = S("A conexão com o banco de dados foi perdida. O lançamento foi interrompido.");
        }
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
    return S("Término do Processamento") + QLatin1Char('\r') + QString::number(quantidade) +
           (quantidade > 1 ? S(" imóveis processados.") : S(" imóvel processado."));
}
QString Recusadas(const QVector<UnidadeRecusada>& recusadas) {
    if (recusadas.isEmpty()) return QString();
    QString t = recusadas.size() == 1 ? S("1 imóvel ficou sem DAM:")
                                      : QString::number(recusadas.size()) + S(" imóveis ficaram sem DAM:");
    constexpr int Mostrados = 20;
    for (int i = 0; i < recusadas.size() && i < Mostrados; ++i)
        t += QLatin1Char('\r') + recusadas.at(i).cci + QStringLiteral(": ") + recusadas.at(i).motivo;
    if (recusadas.size() > Mostrados)
        t += QLatin1Char('\r') + S("... e mais ") + QString::number(recusadas.size() - Mostrados);
    return t;
}
}  // namespace TextosLancamento

ResultadoLancamentoImovel LancaTribImovel(const PedidoLancamentoImovel& pedido, const Rotinas::Progresso& progresso) {
    ResultadoLancamentoImovel r;
    try {
        Lancamento l(pedido, r);
        if (!l.prepara()) return r;
        const QStringList lotes = l.selecionaLotes();
        if (lotes.isEmpty()) {
            r.situacao = SituacaoLancamento::SemImoveis;
            r.mensagem = TextosLancamento::SemImoveis();
            return r;
        }
        r.situacao = SituacaoLancamento::Concluido;
        l.lancaLotes(lotes, progresso);
    } catch (const ErroExecucao& e) {
        r.situacao = SituacaoLancamento::Interrompido;
        r.mensagem = e.descricao();
    }
    return r;
}
