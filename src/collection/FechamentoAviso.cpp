#include "FechamentoAviso.h"

#include "BaixaParcela.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "tax_engine/Aritmetica.h"
#include "tax_engine/AtualizacaoParcela.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Ends the closing with the text the user is to see; the transaction is
// rolled back.
struct Recusa {
    QString mensagem;
};

QString inicioMensagem(const QString& aviso) {
    return QStringLiteral("Erro no fechamento do aviso de baixa nº ") + aviso + QLatin1Char('\r');
}

QString receitaNaoCadastrada(const QString& aviso, const QString& receita) {
    return inicioMensagem(aviso) + QStringLiteral("Receita não cadastrada: ") + receita +
           QStringLiteral("\rVerifique a tabela de receitas");
}

QString semParametros(const QString& aviso, const QString& receita, int ano) {
    return inicioMensagem(aviso) + QStringLiteral("Parâmetros contábeis não encontrados \rVerifique a tabela de receitas: ") +
           receita + QStringLiteral("\rReferência: ") + QString::number(ano) +
           QStringLiteral("\rEste Aviso de Baixa não foi fechado");
}

QString parametroFaltando(const QString& aviso, const QString& receita) {
    return inicioMensagem(aviso) + QStringLiteral("Parâmetros contábeis não encontrados para a receita: ") + receita +
           QStringLiteral("\rVerifique a tabela de receitas");
}

// A year written as text, read by its leading digits ("" and "x" are 0).
int anoDe(const QString& texto) {
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return t.left(n).toInt();
}

QString listaAspas(const QSet<QString>& valores) {
    QStringList l;
    for (const QString& v : valores) l << Aspas(v);
    l.sort();
    return l.join(QStringLiteral(", "));
}

struct Parametros {
    QVariant codPadrao, descPadrao, codDividaAtiva, descDividaAtiva, codMulta, descMulta, codJuros, descJuros;
    bool separa = false;
};

// The accounts an instalment of one revenue goes to.
struct Contas {
    QString principal, descPrincipal, multa, descMulta, juros, descJuros;
    bool multaNula = true, jurosNulos = true;
    bool separa = false;
};

struct Parcela {
    QString dam, parcela, receita, cdam;
    int exercicio = 0;
    QDate vencimento;
    QDate pagamento;                // the day it was paid; the notice's date when not stored
    QVariant pago, valor;
    Decimal correcao, multa, juros; // as the last print stored them (null: 0)
    std::array<Decimal, 4> descontos{};  // the four, as stored
    QString tipoDesconto;           // the component a granted discount is on
    QString anoRef, mesRef;         // of the DAM header
    int qtdParcelas = 1;
};

// Fine and interest of a payment.
struct MultaJuros {
    Decimal multa, juros;
};

// An instalment's discounts by what they were granted on. The discount of the
// discount dialog (the first column) is on the component it names: the fine
// ("2"), the interest ("3"), or else the principal (the principal itself "1",
// the monetary correction "4", which is booked with the principal, or none
// named: the due-date discount). The other three (lot wall, sidewalk,
// punctuality) are on the principal.
struct Descontos {
    Decimal principal, multa, juros;
};

Descontos DescontosDe(const std::array<Decimal, 4>& colunas, const QString& tipo) {
    Descontos d;
    d.principal = colunas[1] + colunas[2] + colunas[3];
    if (tipo == QLatin1String("2")) d.multa = colunas[0];
    else if (tipo == QLatin1String("3")) d.juros = colunas[0];
    else d.principal += colunas[0];
    return d;
}

// A principal (the value with its correction) and a fine and interest, each
// net of the discounts granted on it. A discount above the fine or interest
// it was granted on (recomputed lower since) lowers the principal by what is
// left of it, so all the discounts come off the whole.
struct Liquidos {
    Decimal principal;
    MultaJuros multaJuros;
};

Liquidos Liquida(const Decimal& principal, const MultaJuros& brutos, const Descontos& d) {
    auto naParte = [](const Decimal& parte, const Decimal& desconto) {
        const Decimal limite = parte > Decimal(0) ? parte : Decimal(0);
        return desconto > limite ? limite : desconto;
    };
    const Decimal naMulta = naParte(brutos.multa, d.multa);
    const Decimal nosJuros = naParte(brutos.juros, d.juros);
    return {principal - d.principal - (d.multa - naMulta) - (d.juros - nosJuros),
            {brutos.multa - naMulta, brutos.juros - nosJuros}};
}

// The fine and interest a print stored, net of the discounts granted on
// them, when the payment covers them: what was paid above the principal
// billed (the value with the correction stored, less its discounts) is at
// least their sum. Nothing when none was stored.
std::optional<MultaJuros> MultaJurosCobrados(const Decimal& pago, const Decimal& principal, const MultaJuros& cobrados,
                                             const Descontos& descontos) {
    if (cobrados.multa < Decimal(0) || cobrados.juros < Decimal(0) || !(cobrados.multa + cobrados.juros > Decimal(0)))
        return std::nullopt;
    const Liquidos l = Liquida(principal, cobrados, descontos);
    if (pago - l.principal >= l.multaJuros.multa + l.multaJuros.juros) return l.multaJuros;
    return std::nullopt;
}

// The fine and interest due on the payment day, net of the discounts granted
// on them, out of what was paid above the principal due that day (the value
// corrected, less its discounts). Paid short, what was paid above the
// principal is shared between them in their proportion; paid at face value,
// none.
MultaJuros MultaJurosPagos(const Decimal& pago, const Decimal& principal, const MultaJuros& brutos,
                           const Descontos& descontos) {
    const Liquidos l = Liquida(principal, brutos, descontos);
    const MultaJuros& devidos = l.multaJuros;
    const Decimal acima = pago - l.principal;
    const Decimal ambos = devidos.multa + devidos.juros;
    if (!(acima > Decimal(0)) || !(ambos > Decimal(0))) return {};
    if (acima >= ambos) return devidos;
    const Decimal multa = RazaoArredondada(acima, devidos.multa, ambos, 2);
    return {multa, acima - multa};
}

struct LinhaReceita {
    QString receita;
    Decimal valor;
};

struct Lancamento {
    QString receita, codigo, descricao, mesRef;
    Decimal valor;
};

class Fechamento {
public:
    explicit Fechamento(const PedidoFechamento& p) : p_(p), ano_(p.data.year()) {}

    void executa() {
        if (LeConsulta(QStringLiteral("select Aviso from TbAvisoBaixa where Aviso = ") + Aspas(p_.aviso) +
                       QStringLiteral(" for update"))
                .vazio())
            throw Recusa{TextosBaixa::AvisoInexistente(p_.aviso)};
        if (p_.apagaLancamentos)
            ExecutaOuFalha(QStringLiteral("delete from TbEscrituracao where Aviso = ") + Aspas(p_.aviso));
        leParcelas();
        leLinhas();
        leReceitas();
        for (const Parcela& parcela : parcelas_) lanca(parcela);
        gravaLancamentos();
        ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set DataFechamento = ") +
                       Aspas(FormataDataSql(QDate::currentDate())) + QStringLiteral(", Usuario_Fechamento = ") +
                       Aspas(CodUsuario) + QStringLiteral(" where Aviso = ") + Aspas(p_.aviso));
    }

private:
    // The instalments posted under the notice, with their DAM's number of
    // instalments; one without a DAM header counts as a DAM of one.
    void leParcelas() {
        const Recordset rs = LeConsulta(
            QStringLiteral("select P.Dam, P.Parcela, P.Receita, P.Exercicio, P.Vencimento, P.Data_Pagamento, "
                           "P.Valor_pago, P.Valor, P.Valor_Atualizacao_Monetaria, P.Valor_Multa, P.Valor_Juros, "
                           "P.Valor_Desconto1, P.Valor_Desconto2, P.Valor_Desconto3, P.Valor_Desconto4, "
                           "P.Tipo_Desconto, P.CDAM, "
                           "D.Qtd_Parcelas, D.AnoRef, D.MesRef from TbParcelasDam P left join TbDam D on D.DAM = P.Dam "
                           "where P.Aviso = ") +
            Aspas(p_.aviso) + QStringLiteral(" order by P.Dam, P.Parcela"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            Parcela x;
            x.dam = rs.texto(i, QStringLiteral("Dam"));
            x.parcela = rs.texto(i, QStringLiteral("Parcela"));
            x.receita = rs.texto(i, QStringLiteral("Receita")).trimmed();
            x.exercicio = anoDe(rs.texto(i, QStringLiteral("Exercicio")));
            x.vencimento = rs.valor(i, QStringLiteral("Vencimento")).toDate();
            const QDate pagamento = rs.valor(i, QStringLiteral("Data_Pagamento")).toDate();
            x.pagamento = pagamento.isValid() ? pagamento : p_.data;
            x.pago = rs.valor(i, QStringLiteral("Valor_pago"));
            x.valor = rs.valor(i, QStringLiteral("Valor"));
            x.correcao = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Atualizacao_Monetaria"))).value_or(Decimal());
            x.multa = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Multa"))).value_or(Decimal());
            x.juros = Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Juros"))).value_or(Decimal());
            for (int k = 0; k < 4; ++k)
                x.descontos[k] =
                    Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Desconto") + QString::number(k + 1))).value_or(Decimal());
            x.tipoDesconto = rs.texto(i, QStringLiteral("Tipo_Desconto")).trimmed();
            x.anoRef = rs.texto(i, QStringLiteral("AnoRef")).trimmed();
            x.mesRef = rs.texto(i, QStringLiteral("MesRef")).trimmed();
            x.cdam = rs.texto(i, QStringLiteral("CDAM")).trimmed();
            const QVariant qtd = rs.valor(i, QStringLiteral("Qtd_Parcelas"));
            x.qtdParcelas = qtd.isNull() ? 1 : std::max(1, qtd.toInt());
            parcelas_ << x;
            receitas_.insert(x.receita);
        }
    }

    // The extra revenue lines of the notice's DAMs.
    void leLinhas() {
        if (parcelas_.isEmpty()) return;
        const Recordset rs = LeConsulta(
            QStringLiteral("select L.DAM, L.Receita, L.Valor from TbReceitasDam L where L.DAM in "
                           "(select Dam from TbParcelasDam where Aviso = ") +
            Aspas(p_.aviso) + QStringLiteral(") order by L.DAM, L.Receita"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString receita = rs.texto(i, QStringLiteral("Receita")).trimmed();
            if (receita.isEmpty()) continue;
            linhas_[rs.texto(i, QStringLiteral("DAM"))] << LinhaReceita{
                receita, Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal())};
            receitas_.insert(receita);
        }
    }

    // The revenues met and their parameters for the year of the notice's
    // date (the first row kept for a revenue and year).
    void leReceitas() {
        if (receitas_.isEmpty()) return;
        const QString lista = listaAspas(receitas_);
        const Recordset r =
            LeConsulta(QStringLiteral("select Receita, Periodo from TbReceitas where Receita in (") + lista + ')');
        for (int i = 0; i < r.recordCount(); ++i)
            periodo_.insert(r.texto(i, QStringLiteral("Receita")).trimmed(), r.texto(i, QStringLiteral("Periodo")).trimmed());
        const Recordset c = LeConsulta(
            QStringLiteral("select Receita, CodPadrao, DescPadrao, CodDividaAtiva, DescDividaAtiva, SepararJM, CodMulta, "
                           "DescMulta, CodJuros, DescJuros from TbParametrosCont where Exercicio = ") +
            Aspas(QString::number(ano_)) + QStringLiteral(" and Receita in (") + lista +
            QStringLiteral(") order by CodParametro"));
        for (int i = 0; i < c.recordCount(); ++i) {
            const QString receita = c.texto(i, QStringLiteral("Receita")).trimmed();
            if (parametros_.contains(receita)) continue;
            Parametros x;
            x.codPadrao = c.valor(i, QStringLiteral("CodPadrao"));
            x.descPadrao = c.valor(i, QStringLiteral("DescPadrao"));
            x.codDividaAtiva = c.valor(i, QStringLiteral("CodDividaAtiva"));
            x.descDividaAtiva = c.valor(i, QStringLiteral("DescDividaAtiva"));
            x.codMulta = c.valor(i, QStringLiteral("CodMulta"));
            x.descMulta = c.valor(i, QStringLiteral("DescMulta"));
            x.codJuros = c.valor(i, QStringLiteral("CodJuros"));
            x.descJuros = c.valor(i, QStringLiteral("DescJuros"));
            x.separa = c.texto(i, QStringLiteral("SepararJM")).trimmed() == QLatin1String("1");
            parametros_.insert(receita, x);
        }
    }

    bool dividaAtiva(const QString& receita, const Parcela& x) const {
        if (periodo_.value(receita) == QLatin1String("5")) return false;  // "Eventual"
        if (x.vencimento.isValid() && x.vencimento < p_.data) return x.exercicio < ano_;
        return !x.cdam.isEmpty();
    }

    // The accounts of one revenue for this instalment.
    Contas contas(const QString& receita, const Parcela& x) const {
        if (!periodo_.contains(receita)) throw Recusa{receitaNaoCadastrada(p_.aviso, receita)};
        const auto it = parametros_.constFind(receita);
        if (it == parametros_.constEnd()) throw Recusa{semParametros(p_.aviso, receita, ano_)};
        const Parametros& a = *it;
        // An entry is never written without its accounting code.
        if (a.codPadrao.isNull() || a.codPadrao.toString().trimmed().isEmpty())
            throw Recusa{parametroFaltando(p_.aviso, receita)};
        Contas k;
        k.principal = a.codPadrao.toString().trimmed();
        k.descPrincipal = a.descPadrao.toString().trimmed();
        k.multa = a.codMulta.toString();
        k.descMulta = a.descMulta.toString();
        k.juros = a.codJuros.toString();
        k.descJuros = a.descJuros.toString();
        k.multaNula = a.codMulta.isNull() || k.multa.trimmed().isEmpty();
        k.jurosNulos = a.codJuros.isNull() || k.juros.trimmed().isEmpty();
        k.separa = a.separa;
        const QString divida = a.codDividaAtiva.toString().trimmed();
        if (!divida.isEmpty() && dividaAtiva(receita, x)) {
            k.principal = divida;
            k.descPrincipal = a.descDividaAtiva.toString().trimmed();
            k.separa = false;
        }
        return k;
    }

    Decimal valorObrigatorio(const QVariant& v, const QString& receita) const {
        if (v.isNull()) throw Recusa{parametroFaltando(p_.aviso, receita)};
        return Decimal::leSql(v).value_or(Decimal());
    }

    // A line's share of one instalment: the whole line for the single
    // payment (and for a DAM of one instalment); otherwise the line divided
    // by the number of instalments, the last instalment taking what the
    // rounding left, so the instalments of a DAM add up to its lines.
    static Decimal cota(const LinhaReceita& l, const Parcela& x) {
        const int n = x.qtdParcelas;
        const int k = x.parcela.trimmed().toInt();
        if (n <= 1 || k == 0) return l.valor;
        const Decimal parte = (l.valor / Decimal(n)).arredonda(2);
        if (k >= n) return l.valor - parte * Decimal(n - 1);
        return parte;
    }

    // The fine and interest in the amount paid, each net of the discount
    // granted on it. What the taxpayer was billed comes first: the fine and
    // interest stored, when the payment covers them. Otherwise (none stored,
    // or a payment that covers less, such as one at face value on the due
    // date after a later print for another day) those due on the day it was
    // paid by the revenue's rules as they stand, never more than was paid
    // above the principal; a revenue whose update formula is missing charged
    // none.
    MultaJuros multaJuros(const Parcela& x, const Decimal& pago) {
        const Decimal valor = valorObrigatorio(x.valor, x.receita);
        const Descontos descontos = DescontosDe(x.descontos, x.tipoDesconto);
        if (const auto cobrados = MultaJurosCobrados(pago, valor + x.correcao, {x.multa, x.juros}, descontos))
            return *cobrados;
        Avisos ignorados;  // a missing formula is told where the update runs
        const RegraAtualizacao regra = RegraDaReceita(x.receita, cache_, ignorados);
        if (!regra.receita) return {};
        const CalculoAtualizacao c =
            CalculaAtualizacaoNoDia({valor, x.vencimento, x.anoRef, x.mesRef, x.pagamento}, regra, cache_);
        return MultaJurosPagos(pago, valor + c.valorCorrecao, {c.valorMulta, c.valorJuros}, descontos);
    }

    void lanca(const Parcela& x) {
        const Contas k = contas(x.receita, x);
        const Decimal pago = valorObrigatorio(x.pago, x.receita);
        Decimal principal = pago;
        const QString mes = QString::number(p_.data.month());
        const QString mes2 = QString::number(p_.data.month()).rightJustified(2, QLatin1Char('0'));
        if (k.separa) {
            const MultaJuros pagos = multaJuros(x, pago);
            const Decimal multa = pagos.multa;
            const Decimal juros = pagos.juros;
            principal = pago - multa - juros;
            if (multa > Decimal(0)) {
                if (k.multaNula) throw Recusa{parametroFaltando(p_.aviso, x.receita)};
                lancamentos_ << Lancamento{x.receita, k.multa, k.descMulta, mes2, multa};
            }
            if (juros > Decimal(0)) {
                if (k.jurosNulos) throw Recusa{parametroFaltando(p_.aviso, x.receita)};
                lancamentos_ << Lancamento{x.receita, k.juros, k.descJuros, mes2, juros};
            }
        }
        const QList<LinhaReceita> linhas = linhas_.value(x.dam);
        QVector<Lancamento> dasLinhas;
        Decimal proprio = principal;
        for (const LinhaReceita& l : linhas) {
            const Contas kl = contas(l.receita, x);
            const Decimal parte = cota(l, x);
            proprio -= parte;
            dasLinhas << Lancamento{l.receita, kl.principal, kl.descPrincipal, mes, parte};
        }
        lancamentos_ << Lancamento{x.receita, k.principal, k.descPrincipal, mes, proprio};
        lancamentos_ << dasLinhas;
    }

    void gravaLancamentos() {
        const QString comum = QStringLiteral("(") + Aspas(p_.aviso) + QStringLiteral(", ") + Aspas(p_.codBaixa) +
                              QStringLiteral(", ") + Aspas(FormataDataSql(p_.data)) + QStringLiteral(", ") +
                              Aspas(ExercicioAtual) + QStringLiteral(", ");
        const QString ano = Aspas(QString::number(ano_).rightJustified(4, QLatin1Char('0')));
        constexpr int Lote = 500;
        for (int inicio = 0; inicio < lancamentos_.size(); inicio += Lote) {
            QStringList valores;
            for (int i = inicio; i < std::min<int>(inicio + Lote, lancamentos_.size()); ++i) {
                const Lancamento& l = lancamentos_.at(i);
                valores << comum + Aspas(l.mesRef) + QStringLiteral(", ") + ano + QStringLiteral(", ") + Aspas(p_.conta) +
                               QStringLiteral(", ") + Aspas(l.receita) + QStringLiteral(", ") + Aspas(l.codigo) +
                               QStringLiteral(", ") + Aspas(l.descricao) + QStringLiteral(", ") +
                               FormataValorSql(l.valor) + QLatin1Char(')');
            }
            ExecutaOuFalha(QStringLiteral("insert into TbEscrituracao (Aviso, CodBaixa, Data, Exercicio, MesRef, AnoRef, "
                                          "Conta, Receita, Codigo_Contabil, Descricao, Valor) values ") +
                           valores.join(QStringLiteral(", ")));
        }
    }

    const PedidoFechamento& p_;
    const int ano_;
    QVector<Parcela> parcelas_;
    QHash<QString, QList<LinhaReceita>> linhas_;
    QSet<QString> receitas_;
    QHash<QString, QString> periodo_;
    QHash<QString, Parametros> parametros_;
    QVector<Lancamento> lancamentos_;
    CacheTributario cache_;
};

}  // namespace

ResultadoFechamento FechaAvisoBaixa(const PedidoFechamento& pedido) {
    ResultadoFechamento r;
    if (!pedido.data.isValid()) {
        r.mensagem = TextosBaixa::DataInvalida();
        return r;
    }
    try {
        // The closing in one transaction, run whole again (from the notice
        // read afresh) when it loses to another workstation's.
        Transacao::falhaSe(ExecutaTransacao([&] {
            Fechamento(pedido).executa();
            return true;
        }));
        r.sucesso = true;
    } catch (const Recusa& e) {
        r.recusa(e.mensagem);  // the guard rolls everything back
    } catch (const ErroExecucao& e) {
        r.falha(e);
    }
    return r;
}
