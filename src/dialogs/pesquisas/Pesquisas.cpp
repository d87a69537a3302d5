/*
 * Builds the SQL pieces and the on-screen feedback that the search dialogs share. ClausulaLimite
 * asks for one row past LimiteLinhas, so the caller can tell that a list was cut, and
 * MostraAvisoLimite then shows or hides the note for that case. Contem and Igual turn the typed
 * argument into a quoted condition through Aspas. AjustaColunas hides the columns bound to no
 * field and picks the one that stretches.
 */
#include "Pesquisas.h"

#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace Pesquisa {

QString ClausulaLimite() { return QStringLiteral(" LIMIT %1").arg(LimiteLinhas + 1); }

QString Contem(const QString& coluna, const QString& argumento) {
    QString padrao = argumento;
    // The backslash is doubled first, so the escapes added next for % and _ are not doubled again;
    // e.g. "10%_a" becomes "%10\%\_a%".
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    padrao.replace(QLatin1Char('%'), QLatin1String("\\%"));
    padrao.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return coluna + QStringLiteral(" LIKE ") + Aspas(QLatin1Char('%') + padrao + QLatin1Char('%'));
}

QString Igual(const QString& coluna, const QString& argumento) { return coluna + QStringLiteral(" = ") + Aspas(argumento); }


void MostraAvisoLimite(QLabel* aviso, bool cortada) {
    if (!aviso) return;
    aviso->setText(cortada ? QStringLiteral("Apenas os primeiros %1 registros encontrados estão listados. "
                                            "Refine a pesquisa.")
                                 .arg(LimiteLinhas)
                           : QString());
    aviso->setVisible(cortada);
}

void MostraErroPesquisa(const ErroExecucao& e, const QString& titulo) {
    Mensagem(QStringLiteral("Erro na pesquisa: ") + QString::number(e.numero()) + QStringLiteral(" - ") + e.descricao(),
             vbCritical, titulo);
}

void AjustaColunas(QTableView* grade, const ModeloGrade& modelo, const QString& campoQueEstica) {
    const QVector<ModeloGrade::Coluna>& colunas = modelo.colunas();
    // nomeada keeps the first column whose field matches campoQueEstica, ignoring case; an empty
    // name, or one matching no column, leaves -1 and AplicaRegraGrade picks the stretching column
    // instead.
    int nomeada = -1;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString& campo = colunas.at(i).campo;
        grade->setColumnHidden(i, campo.isEmpty());
        if (nomeada < 0 && !campo.isEmpty() && !campoQueEstica.isEmpty() &&
            campo.compare(campoQueEstica, Qt::CaseInsensitive) == 0)
            nomeada = i;
    }
    // The widths follow the grids' rule; the column searched is the one that stretches.
    if (nomeada >= 0) DefineColunaDescritiva(grade, nomeada);
    else AplicaRegraGrade(grade);
}

}  // namespace Pesquisa
