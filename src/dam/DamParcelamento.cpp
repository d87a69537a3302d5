#include "DamParcelamento.h"

#include "ConsultaDam.h"
#include "EmissaoDam.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

namespace {

// A code of the consultation that names something: neither empty nor "0".
bool informado(const QString& codigo) {
    const QString c = codigo.trimmed();
    return !c.isEmpty() && c != QLatin1String("0");
}

// An agreement's instalments add up to the debt exactly: the last one takes
// the difference of the cents, either way.
constexpr RateioParcelas RateioAcordo = RateioParcelas::Exato;

// The header of a DAM of active debt: one base, the value at 100 %.
void cabecalhoDivida(CabecalhoDam& c, const Decimal& valor, const QString& receita) {
    c.exercicio = ExercicioAtual;
    c.receita = receita;
    c.valor = valor;
    c.dataLancamento = QDate::currentDate();
    c.bases[0] = {valor, QString(), Decimal(100), Decimal(1)};
    c.dataInclusao = QDate::currentDate();
    c.usuarioInclusao = CodUsuario;
    c.usuarioAlteracao = QString();  // a new document nobody altered
}

}  // namespace

QString TextoDebitoParcelamentoInvalido() {
    return QStringLiteral("Não foi possível gerar o DAM de parcelamento: Valor do débito inválido!");
}

QString TextoDebitoDenunciaInvalido() {
    return QStringLiteral("Não foi possível gerar o DAM de denúncia: Valor do débito inválido!");
}

QString TextoParcelamentoDenunciado(const QString& dam) {
    return QStringLiteral("Este parcelamento já foi denunciado. Vide DAM ") + dam;
}

QVector<Decimal> ValoresParcelasAcordo(const Decimal& debito, int quantidade) {
    return RateiaParcelas(debito.arredonda(2), quantidade, RateioAcordo);
}

ResultadoDam EmiteDamParcelamento(const EntradaDamParcelamento& e) {
    // No debt, or a debt of nothing to pay, also once the agreement's
    // discounts come off its single payment.
    if (!e.valorDebito || !(e.valorDebito->arredonda(2) > Decimal(0)) ||
        !(e.valorDebito->arredonda(2) - (e.desconto1 + e.desconto2).arredonda(2) > Decimal(0)))
        return RecusaEmissao(MotivoDam::ValorInvalido, TextoDebitoParcelamentoInvalido());
    const QString receita = e.receita.left(3);
    if (!CodigoNumerico(receita)) return RecusaEmissao(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());
    const Decimal valor = e.valorDebito->arredonda(2);
    const QString imovel = informado(e.imovel) ? e.imovel.trimmed() : QString();
    QString contribuinte = e.contribuinte.trimmed();
    if (!informado(contribuinte)) {
        const std::optional<DadosUnidade> unidade = imovel.isEmpty() ? std::nullopt : LeUnidade(imovel);
        contribuinte = unidade ? unidade->dono : QString();
    }

    DocumentoDam d = NovoDocumentoDam(QStringLiteral("FrmParcelamentos"), e.complemento);
    CabecalhoDam& c = d.cabecalho;
    cabecalhoDivida(c, valor, receita);
    c.contribuinte = contribuinte;
    c.imovel = imovel;
    c.mesRef = MesDe(QDate::currentDate());
    c.anoRef = AnoDe(QDate::currentDate());
    c.qtdParcelas = e.quantidade;
    c.diaVencimento = e.primeiroVencimento.isValid() ? QString::number(e.primeiroVencimento.day()) : QString();
    c.periodoInicial = e.dataInicial;
    c.periodoFinal = e.dataFinal;
    c.observacao = QStringLiteral("PARCELAMENTO DE DÉBITOS DO PERÍODO DE ") + FormataData(e.dataInicial) +
                   QStringLiteral(" A ") + FormataData(e.dataFinal);
    c.dataVencimento = e.primeiroVencimento;
    ParcelasDam& p = d.parcelas;
    p.vencimentos = e.vencimentos;
    p.contribuinte = e.contribuinte;
    p.imovel = e.imovel;
    p.usuarioAlteracao = CodUsuario;
    p.descontoUnica = e.desconto1 + e.desconto2;
    // Each instalment's amount to pay is its value, the last one's cents
    // included, so that what the taxpayer is asked for adds up to the debt.
    p.rateio = RateioAcordo;

    ResultadoDam r = IncluiDam(d);
    r.valorPrincipal = valor;
    r.total = valor;
    r.vencimento = e.primeiroVencimento;
    return r;
}

ResultadoDam EmiteDamDenuncia(const EntradaDamDenuncia& e) {
    const Decimal valor = e.valor.arredonda(2);
    if (!(valor > Decimal(0))) return RecusaEmissao(MotivoDam::ValorInvalido, TextoDebitoDenunciaInvalido());
    const QString receita = e.receita.left(3);
    if (!CodigoNumerico(receita)) return RecusaEmissao(MotivoDam::ReceitaInvalida, TextosDam::ReceitaInvalida());
    const QString antigo = e.damParcelamento.trimmed();

    DocumentoDam d = NovoDocumentoDam(QStringLiteral("frmDenunciaParcelamento"), {});
    CabecalhoDam& c = d.cabecalho;
    cabecalhoDivida(c, valor, receita);
    c.contribuinte = e.contribuinte;
    c.imovel = e.imovel.trimmed();
    c.mesRef = MesDe(e.vencimento);
    c.anoRef = AnoDe(e.vencimento);
    c.qtdParcelas = 1;
    c.diaVencimento = e.vencimento.isValid() ? QString::number(e.vencimento.day()) : QString();
    c.periodoInicial = e.vencimento;
    c.periodoFinal = e.vencimento;
    c.observacao = QStringLiteral("DENÚNCIA DE PARCELAMENTO DAM ") + e.damParcelamento + QLatin1Char(' ');
    c.dataVencimento = e.vencimento;
    d.parcelas.exercicio = AnoDe(e.vencimento);
    d.parcelas.usuarioAlteracao = CodUsuario;

    // Every row of the agreement DAM points to the new one; a row already
    // pointing to another means it was cancelled before.
    MotivoDam motivo = MotivoDam::Complemento;
    d.complemento = [&](const QString& dam) -> std::optional<QString> {
        const Recordset linhas =
            LeConsulta(QStringLiteral("select Dam_Denuncia from TbParcelasDam where Dam = ") + Aspas(antigo) +
                       QStringLiteral(" order by Parcela for update"));
        if (linhas.vazio()) {
            motivo = MotivoDam::Inexistente;
            return QStringLiteral("O DAM ") + antigo + QStringLiteral(" não está cadastrado.");
        }
        for (int i = 0; i < linhas.recordCount(); ++i) {
            const QString outro = linhas.texto(i, QStringLiteral("Dam_Denuncia")).trimmed();
            if (outro.isEmpty()) continue;
            motivo = MotivoDam::Denunciado;
            return TextoParcelamentoDenunciado(outro);
        }
        ExecutaOuFalha(QStringLiteral("update TbParcelasDam set Dam_Denuncia = ") + Aspas(dam) +
                       QStringLiteral(" where Dam = ") + Aspas(antigo));
        return e.complemento ? e.complemento(dam) : std::nullopt;
    };

    ResultadoDam r = IncluiDam(d);
    if (r.motivo == MotivoDam::Complemento) r.motivo = motivo;
    r.valorPrincipal = valor;
    r.total = valor;
    r.vencimento = e.vencimento;
    return r;
}
