/*
 * Posts and reverses DAM instalments over TbDam and TbParcelasDam. A reversal first locks the DAM
 * header, then clears the instalment row. It then recomputes Pagou_Parcela from the rows still
 * posted and resets the validity of every row from them. ExcluiAvisoBaixa runs one such reversal
 * for each row that carries the deleted notice, all inside its own transaction.
 */
#include "BaixaDam.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"

namespace {

QString ondeDam(const QString& dam) { return QStringLiteral(" where Dam = ") + Aspas(dam); }

}  // namespace

QString CondicaoParcelaBaixada() { return QStringLiteral("(Aviso is not null and Aviso <> '')"); }
// Null and blank both count as open. ParcelaBaixada also treats a text of only spaces as open,
// because it trims first.
QString CondicaoParcelaEmAberto() { return QStringLiteral("(Aviso is null or Aviso = '')"); }
bool ParcelaBaixada(const QString& aviso) { return !aviso.trimmed().isEmpty(); }

std::optional<int> TrancaDam(const QString& dam) {
    const Recordset rs = LeConsulta(QStringLiteral("select Qtd_Parcelas from TbDam where DAM = ") + Aspas(dam) +
                                    QStringLiteral(" for update"));
    if (rs.vazio()) return std::nullopt;
    return int(rs.inteiro(QStringLiteral("Qtd_Parcelas")));
}

void AjustaValidadeParcelas(const QString& dam, int qtdParcelas) {
    const Recordset baixadas = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam") + ondeDam(dam) +
                                          QStringLiteral(" and ") + CondicaoParcelaBaixada());
    bool unica = false;
    bool parcela = false;
    for (int i = 0; i < baixadas.recordCount(); ++i)
        (baixadas.texto(i, QStringLiteral("Parcela")).trimmed().toInt() == 0 ? unica : parcela) = true;
    // The rows are told apart by the number of their code: 0 is the single payment.
    const ValidadeParcelas v = ValidadePelasBaixas(unica, parcela, qtdParcelas);
    // Parcela + 0 makes the code compare as a number, so "00" matches 0. One update sets the
    // single payment and all the instalments at once.
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam set ValidoParaPagto = case when Parcela + 0 = 0 then ") +
                   Aspas(v.unica) + QStringLiteral(" else ") + Aspas(v.parcelas) + QStringLiteral(" end") + ondeDam(dam));
}

ValidadeParcelas ValidadePelasBaixas(bool unicaBaixada, bool parcelaBaixada, int qtdParcelas) {
    // The instalment check comes first, so a DAM with both "00" and "02" posted is in the
    // instalment state. For example, a DAM of 3 instalments with only "00" posted gives N, N.
    if (parcelaBaixada) return {QStringLiteral("N"), QStringLiteral("S")};
    if (unicaBaixada && qtdParcelas >= 2) return {QStringLiteral("N"), QStringLiteral("N")};
    return {QStringLiteral("S"), QStringLiteral("N")};
}

void EstornaBaixa(const QString& dam, const QString& parcela) {
    Transacao::falhaSe(ExecutaTransacao([&] {
        // Without a header the count is taken as 1, so a DAM left with only "00" posted keeps that
        // payment valid.
        const int qtd = TrancaDam(dam).value_or(1);
        const QString onde = ondeDam(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela);
        // A missing row ends the step before any update, so nothing changes.
        if (LeConsulta(QStringLiteral("select Parcela from TbParcelasDam") + onde).vazio()) return true;
        ExecutaOuFalha(QStringLiteral("update TbParcelasDam set Valor_pago = 0, Data_Pagamento = null, Aviso = ''") +
                       onde);
        const Recordset ultima =
            LeConsulta(QStringLiteral("select Parcela from TbParcelasDam") + ondeDam(dam) + QStringLiteral(" and ") +
                       CondicaoParcelaBaixada() + QStringLiteral(" order by Parcela desc limit 1"));
        ExecutaOuFalha(QStringLiteral("update TbDam set Pagou_Parcela = ") +
                       Aspas(ultima.vazio() ? QStringLiteral("0") : ultima.texto(QStringLiteral("Parcela"))) +
                       QStringLiteral(" where DAM = ") + Aspas(dam));
        AjustaValidadeParcelas(dam, qtd);
        return true;
    }));
}

bool ExcluiAvisoBaixa(const QString& aviso) {
    bool havia = false;
    Transacao::falhaSe(ExecutaTransacao([&] {
        // Only the notice's own row is deleted. The instalment rows still carry its number, and
        // the query below finds them.
        havia = ExecutaOuFalha(QStringLiteral("delete from TbAvisoBaixa where Aviso = ") + Aspas(aviso)) > 0;
        const Recordset baixadas = LeConsulta(QStringLiteral("select Dam, Parcela from TbParcelasDam where Aviso = ") +
                                              Aspas(aviso) + QStringLiteral(" order by Dam, Parcela"));
        for (int i = 0; i < baixadas.recordCount(); ++i)
            EstornaBaixa(baixadas.texto(i, QStringLiteral("Dam")), baixadas.texto(i, QStringLiteral("Parcela")));
        return true;
    }));
    return havia;
}
