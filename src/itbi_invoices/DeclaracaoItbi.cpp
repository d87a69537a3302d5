/*
 * Computes the transfer tax of a declaration from its two bases and rates, and checks that the
 * bases add up to the value used. It also names the TbItbi columns each kind of DAM writes into
 * and builds the step that marks an issued DAM in its declaration.
 */
#include "DeclaracaoItbi.h"

#include "core/ComandosGravacao.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"

namespace {

const Decimal Cem(100);

}  // namespace

Decimal CalculaValorItbi(const BasesItbi& b) {
    // Example: a rate of 2 on a base of 100.000,00 plus a rate of 0,5 on 20.000,00 gives 2.000 +
    // 100 = 2.100,00.
    return b.aliquota1 / Cem * b.base1 + b.aliquota2 / Cem * b.base2;
}

Decimal ValorItbiACobrar(const BasesItbi& bases) { return CalculaValorItbi(bases).arredonda(2); }

std::optional<QString> ConfereBasesItbi(const Decimal& base1, const Decimal& base2, ValorUsadoItbi usado,
                                        const Decimal& valorTransacao, const Decimal& valorVenal) {
    const bool transacao = usado == ValorUsadoItbi::Transacao;
    const Decimal alvo = transacao ? valorTransacao : valorVenal;
    // The sum and the target are compared through centavos(), so they must agree at cent level.
    if ((base1 + base2).centavos() == alvo.centavos()) return std::nullopt;
    return transacao ? QStringLiteral("A soma das bases de cálculo não conferem com o valor da transação!")
                     : QStringLiteral("A soma das bases de cálculo não conferem com o valor venal do imóvel!");
}

QString ColunaDamItbi(TipoDamItbi tipo) {
    return tipo == TipoDamItbi::Taxas ? QStringLiteral("DamTaxas") : QStringLiteral("DamItbi");
}

QString ColunaVencimentoItbi(TipoDamItbi tipo) {
    return tipo == TipoDamItbi::Taxas ? QStringLiteral("VenctoTaxas") : QStringLiteral("VenctoItbi");
}

QString TextoZevaNaoGravada() { return QStringLiteral("Grave a ZEVA antes de gerar o DAM!"); }

ComplementoDam MarcaDamNaDeclaracao(const QString& numControle, TipoDamItbi tipo, const QDate& vencimento) {
    return [numControle, tipo, vencimento](const QString& dam) {
        OperacaoGravacao marca{QStringLiteral("TbItbi"),
                               ModoEdicao::Alteracao,
                               {{ColunaDamItbi(tipo), ValorSql::texto(dam)},
                                {ColunaVencimentoItbi(tipo), ValorSql::data(vencimento)}},
                               {{QStringLiteral("NumControle"), ValorSql::texto(numControle)}}};
        const std::optional<QString> recusa = ExecutaOperacoesDam({marca});
        // Only the not-found refusal of the update becomes the ZEVA message; it means no stored
        // declaration has that NumControle. Any other refusal passes through unchanged.
        if (recusa && *recusa == TextoRegistroNaoEncontrado()) return std::optional<QString>(TextoZevaNaoGravada());
        return recusa;
    };
}

bool DamCadastrado(const QString& dam) {
    // Trimmed, so blanks typed around the number do not matter.
    return !LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam.trimmed())).vazio();
}
