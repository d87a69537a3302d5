#pragma once
// What the three search dialogs share: the bound on the rows a list shows
// and the search conditions built from the typed argument. Their result grids
// use the core grid model (core/Grade.h).

#include "core/Conexao.h"
#include "core/Grade.h"

#include <QString>
#include <QVector>

class QLabel;
class QTableView;
class ModeloGrade;

namespace Pesquisa {

// A search never lists more rows than this; the clerk narrows the argument
// to see the others. Statements ask for one row more, to know whether the
// list was cut.
constexpr int LimiteLinhas = LimiteLinhasGrade;
QString ClausulaLimite();  // " LIMIT 501"

// "coluna LIKE '%argumento%'": the argument is found anywhere in the column,
// its own % and _ are plain characters.
QString Contem(const QString& coluna, const QString& argumento);
// "coluna = 'argumento'".
QString Igual(const QString& coluna, const QString& argumento);


// Shows, or hides, the note that the list holds only the first rows found.
void MostraAvisoLimite(QLabel* aviso, bool cortada);

// Shows a failure of the database in a search (the dialog stays usable).
void MostraErroPesquisa(const ErroExecucao& e, const QString& titulo);

// Lays the grid's columns out for what they hold, by the grids' rule
// (AplicaRegraGrade): each as wide as its heading and texts, the column of
// the field named stretching over the room left (the widest one when none is
// named), columns bound to nothing hidden.
void AjustaColunas(QTableView* grade, const ModeloGrade& modelo, const QString& campoQueEstica);

}  // namespace Pesquisa

