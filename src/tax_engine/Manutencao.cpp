/*
 * Two batch maintenance routines that rebuild stored data from the property-unit table and report
 * progress as they go. AtualizaAreaLotes reads every lot and also the unit count and built area
 * summed per lot, then writes those totals back onto each lot that has them.
 * AtualizaCadastroTecnico goes through every exercise from the first one handled up to the current
 * year. For each unit that has a DAM of revenue "001" in that exercise, it inserts whichever of
 * the six answers to parameter "001" are still missing. Each routine calls the optional progress
 * callback once per step and returns how many rows it wrote.
 */
#include "Manutencao.h"

#include "core/Conexao.h"

#include "core/FormatoSql.h"

#include <QDate>
#include <QHash>
#include <QSet>

// A lot with no unit rows is left unchanged, and so is one whose summed area is null. The progress
// callback still runs for every lot, so its last call is (total, total), while the return value
// counts only the lots that were updated.
int AtualizaAreaLotes(const ProgressoMotor& progresso) {
    const Recordset lotes = LeConsulta(QStringLiteral("select Lote from TbLote order by Lote"));
    // The totals of every lot in one read instead of one read per lot.
    const Recordset somas = LeConsulta(
        QStringLiteral("select Lote, count(CCI) as TotalUnidades, sum(AreaEdificada) as AreaEdificadaTotal "
                       "from TbUndImobiliaria group by Lote"));
    // The group by gives one row per lot, so each lot code maps to exactly one row index in somas.
    QHash<QString, int> linhaDoLote;
    for (int i = 0; i < somas.recordCount(); ++i) linhaDoLote.insert(somas.texto(i, QStringLiteral("Lote")), i);

    const int total = lotes.recordCount();
    int gravados = 0;
    for (int i = 0; i < total; ++i) {
        const QString lote = lotes.texto(i, QStringLiteral("Lote"));
        const auto it = linhaDoLote.constFind(lote);
        // SQL sum over units whose areas are all null yields null, so a lot whose units have no
        // area keeps its old totals.
        if (it != linhaDoLote.constEnd() && !somas.valor(*it, QStringLiteral("AreaEdificadaTotal")).isNull()) {
            ExecutaOuFalha(QStringLiteral("update TbLote set AreaEdificadaTotal = ") +
                           FormataValorSql(Decimal::fromVariant(somas.valor(*it, QStringLiteral("AreaEdificadaTotal")))) +
                           QStringLiteral(", TotalUnidades = ") +
                           QString::number(somas.valor(*it, QStringLiteral("TotalUnidades")).toLongLong()) +
                           QStringLiteral(" where Lote = ") + Aspas(lote));
            ++gravados;
        }
        if (progresso) progresso(i + 1, total);
    }
    return gravados;
}

// An empty cci processes every unit; otherwise only that unit is read and both per-exercise
// queries are narrowed to it. Returns the number of rows inserted.
int AtualizaCadastroTecnico(const QString& cci, const ProgressoMotor& progresso) {
    const Recordset unidades = LeConsulta(
        cci.isEmpty() ? QStringLiteral("select CCI from TbUndImobiliaria")
                      : QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(cci));
    const int ultimoAno = QDate::currentDate().year();
    // One step per unit per exercise, which matches the single increment of feitos in the inner
    // loop. For example, 3 units over 4 exercises give 12 steps, and the last call reports (12,
    // 12).
    const int total = (ultimoAno - 2005 + 1) * unidades.recordCount();
    int feitos = 0;
    int inseridos = 0;
    for (int ano = 2005; ano <= ultimoAno; ++ano) {
        const QString exercicio = QString::number(ano);
        // The units with a property-tax DAM in the exercise, and the answers
        // of parameter "001" they already have, each in one read.
        const Recordset dams = LeConsulta(
            QStringLiteral("select distinct Imovel from TbDam where Exercicio = ") + Aspas(exercicio) +
            QStringLiteral(" and Receita = '001'") +
            (cci.isEmpty() ? QString() : QStringLiteral(" and Imovel = ") + Aspas(cci)));
        QSet<QString> comDam;
        for (int i = 0; i < dams.recordCount(); ++i) comDam.insert(dams.texto(i, QStringLiteral("Imovel")));
        // The keys are "unit|item" with the item trimmed, so a stored item of "3 " still matches
        // the "3" built below. Because of this, running the routine again inserts nothing that is
        // already there.
        QSet<QString> existentes;
        // If no unit has a DAM, nothing can be inserted, so the read of existing answers is
        // skipped.
        if (!comDam.isEmpty()) {
            const Recordset itens = LeConsulta(
                QStringLiteral("select Imovel, Item from TbCadastro_Tecnico_Imovel where Parametro_BCI = '001' and "
                               "Exercicio = ") +
                Aspas(exercicio) + (cci.isEmpty() ? QString() : QStringLiteral(" and Imovel = ") + Aspas(cci)));
            for (int i = 0; i < itens.recordCount(); ++i)
                existentes.insert(itens.texto(i, QStringLiteral("Imovel")) + '|' +
                                  itens.texto(i, QStringLiteral("Item")).trimmed());
        }
        for (int u = 0; u < unidades.recordCount(); ++u) {
            const QString unidade = unidades.texto(u, QStringLiteral("CCI"));
            if (comDam.contains(unidade)) {
                // Items run from 0 to 5, each inserted with quantity 0. Only item 5 goes in marked
                // 'S' and the others 'N', and an item already present is left as it is.
                for (int item = 0; item <= 5; ++item) {
                    if (existentes.contains(unidade + '|' + QString::number(item))) continue;
                    ExecutaOuFalha(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, "
                                                  "Quantidade, Item, Selecionado, Exercicio) values (") +
                                   Aspas(unidade) + QStringLiteral(", '001', 0, ") + Aspas(QString::number(item)) +
                                   QStringLiteral(", ") + (item == 5 ? QStringLiteral("'S'") : QStringLiteral("'N'")) +
                                   QStringLiteral(", ") + Aspas(exercicio) + ')');
                    ++inseridos;
                }
            }
            // A unit counts as a step even without a DAM, which keeps the progress in line with
            // total.
            ++feitos;
            if (progresso) progresso(feitos, total);
        }
    }
    return inseridos;
}
