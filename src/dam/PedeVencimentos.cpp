/*
 * Asks for the due dates of N instalments: a count outside 1 to the maximum gives nothing, a
 * single instalment takes the typed first date without any dialog, and larger counts go through
 * the dialog.
 */
#include "PedeVencimentos.h"

#include "core/Chamador.h"
#include "core/FormatoSql.h"
#include "core/Datas.h"

std::optional<QVector<QDate>> PedeVencimentos(const ChamadaVencimentos& chamada) {
    const int quantidade = chamada.pedido.quantidade;
    if (quantidade < 1 || quantidade > MaximoParcelasVencimentos) return std::nullopt;
    if (quantidade == 1) {
        const QString& primeiro = chamada.pedido.primeiroVencimento;
        if (!ValidaData(primeiro)) return std::nullopt;
        return QVector<QDate>{*LeData(primeiro)};
    }
    const std::optional<RespostaVencimentos> resposta = Pergunta(DialogoVencimentos, chamada);
    // A dialog answer holding a different number of dates than asked counts the same as no answer.
    if (!resposta || resposta->datas.size() != quantidade) return std::nullopt;
    return resposta->datas;
}
