#include "PedeVencimentos.h"

#include "Vencimentos.h"

#include "core/Formularios.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Validacoes.h"

std::optional<QVector<QDate>> PedeVencimentos(const QString& nomeChamador, int quantidade,
                                              const QString& primeiroVencimento) {
    if (quantidade < 1 || quantidade > MaximoParcelasVencimentos) return std::nullopt;
    if (quantidade == 1) {
        if (!ValidaData(primeiroVencimento)) return std::nullopt;
        return QVector<QDate>{*LeData(primeiroVencimento)};
    }
    // Entries 2 to N start empty: a dialog left without "&Ok" or "&Sair"
    // leaves them so, and no date of an earlier document is taken for these.
    NomeFormAtivo = nomeChamador;
    QtdParcelas = quantidade;
    VencimentosParcelas = QStringList();
    for (int i = 0; i <= MaximoParcelasVencimentos; ++i) VencimentosParcelas << QString();
    VencimentosParcelas[1] = primeiroVencimento;
    Forms::mostra(QStringLiteral("FrmVencimentos"), true);
    NomeFormAtivo = nomeChamador;

    QVector<QDate> datas;
    for (int k = 1; k <= quantidade; ++k) {
        const QString texto = VencimentosParcelas.value(k);
        if (!ValidaData(texto)) return std::nullopt;
        datas << *LeData(texto);
    }
    return datas;
}
