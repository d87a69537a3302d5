#pragma once
// The table search FrmPesqTab without its screen: for each table a caller
// may ask for, the table searched, the grid's columns and the statement; and
// the row chosen as the caller gets it.

#include "Pesquisas.h"

#include "core/PedidoPesquisa.h"

#include <QStringList>
#include <QVector>
#include <optional>

struct CasoPesqTab {
    enum Tipo {
        Tabela,     // a code table searched by one column
        Atividade,  // the activities of one section of the classification, or of all others
        NotaAvulsa  // stand-alone invoices with their provider and taker
    };
    Tipo tipo = Tabela;
    QString tabela;
    QString coluna;               // searched and ordered by
    QString condicaoFixa;         // always part of the condition (activities)
    QVector<ModeloGrade::Coluna> colunas;  // five, those bound to nothing blank
};

// The case of the table asked for; nullptr for TabelaPesquisada::Nenhuma
// (the list stays empty and OK answers nothing).
const CasoPesqTab* CasoPesqTabPara(TabelaPesquisada tabela);

// The grid's columns when no table is asked for.
QVector<ModeloGrade::Coluna> ColunasPesqTabSemCaso();

// The statement that lists the rows for the text of the argument box. An
// empty box lists every row (except for activities, which always filter); a
// box of blanks is not empty: its trimmed argument is searched.
QString SqlPesqTab(const CasoPesqTab& caso, const QString& textoArgumento, bool exato);

// The row as the caller gets it; nothing when its code (column 0) is null.
std::optional<EscolhaTabela> EscolhaPesqTab(const ModeloGrade& grade, int linha);
