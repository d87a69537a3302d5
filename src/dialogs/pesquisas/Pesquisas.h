#pragma once
// What the three search dialogs share: the bound on the rows a list shows,
// the search conditions built from the typed argument and the result grid's
// model.

#include "core/Conexao.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class QLabel;
class QTableView;
class ModeloGrade;

namespace Pesquisa {

// A search never lists more rows than this; the clerk narrows the argument
// to see the others. Statements ask for one row more, to know whether the
// list was cut.
constexpr int LimiteLinhas = 500;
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

// Lays the grid's columns out for what they hold: each as wide as its
// heading and texts, the column of the field named stretching over the room
// left (the last one when none is named), columns bound to nothing hidden.
void AjustaColunas(QTableView* grade, const ModeloGrade& modelo, const QString& campoQueEstica);

}  // namespace Pesquisa

// The rows of a search as the grid shows them: columns bound by field name
// to the result, a column bound to no field stays blank. Dates are shown
// dd/MM/yyyy.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;   // "" for a column bound to nothing
        QString titulo;
    };

    explicit ModeloGrade(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void defineColunas(const QVector<Coluna>& colunas);
    const QVector<Coluna>& colunas() const { return colunas_; }
    // Takes up to Pesquisa::LimiteLinhas rows; true when the result had more.
    bool carrega(const Recordset& rs);
    void limpa();

    QVariant valor(int linha, int coluna) const;  // null for a null value or a blank column
    QString texto(int linha, int coluna) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QVector<Coluna> colunas_;
    QVector<QVector<QVariant>> linhas_;
};
