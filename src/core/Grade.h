#pragma once
// The one way to show rows in a grid: Qt's model/view, with a read-only
// model of a query's rows. The searches list their results with it, and the
// register forms list the dependent rows of the record on view (the dated
// instalments of a group, the accounting parameters of a revenue).
//
//     PreparaGrade(ui->DtParametros, {{"Exercicio", "Exercício"}, {"CodPadrao", "Conta Padrão"}});
//     ...
//     MostraNaGrade(ui->DtParametros, LeConsulta(sql));

#include "LimiteGrade.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <functional>

class QAbstractItemView;
class QTableView;
class QWidget;
class Recordset;


// The rows of a query as the grid shows them: columns bound by field name to
// the result, a column bound to no field stays blank. Dates are shown
// dd/MM/yyyy; a null is told apart from an empty text by valor().
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;   // "" for a column bound to nothing
        QString titulo;
        // How the cell's text is shown: an amount with two places ("1.234,56"),
        // or the form's own rule (an instalment "00" shown as "Única"). Never
        // changes valor().
        enum class Formato { Texto, Valor } formato = Formato::Texto;
        std::function<QString(const QString&)> mostra;
    };
    // Shorthands for the columns that need a display rule.
    static Coluna valor(const QString& campo, const QString& titulo) {
        return {campo, titulo, Coluna::Formato::Valor, {}};
    }
    static Coluna comFormato(const QString& campo, const QString& titulo,
                             std::function<QString(const QString&)> mostra) {
        return {campo, titulo, Coluna::Formato::Texto, std::move(mostra)};
    }

    explicit ModeloGrade(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void defineColunas(const QVector<Coluna>& colunas);
    const QVector<Coluna>& colunas() const { return colunas_; }
    // Takes up to the limit's rows (LimiteLinhasGrade unless set); true when
    // the result had more. A grid that lists every row of one record (the
    // DAMs of one taxpayer) sets no limit (0).
    bool carrega(const Recordset& rs);
    void defineLimite(int limite) { limite_ = limite; }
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
    int limite_ = LimiteLinhasGrade;
};

// Sets the grid to show the model: read-only, whole rows selected one at a
// time. The second form gives the grid a model of its own with the columns.
void PreparaGrade(QTableView* grade, ModeloGrade* modelo);
ModeloGrade* PreparaGrade(QTableView* grade, const QVector<ModeloGrade::Coluna>& colunas);

// Replaces the rows of the grid's model by the result's, in the result's
// order. The current row is the first one, set without the selection's
// signals (filling the grid is not the user choosing a row).
void MostraNaGrade(QTableView* grade, const Recordset& rs);

// The one rule of every grid and list of the program (tables and trees with
// columns): each column is as wide as its header and the texts of its rows,
// each row on one line; the descriptive column takes the room the others
// leave: the one named by DefineColunaDescritiva, else the first whose title
// says it describes (a description, a name, a street, an observation...),
// else the one whose texts are the widest, else the last. Wider than the
// grid, the columns scroll. The widths follow the rows as they change and the
// grid as it is resized. PreparaGrade applies it, and every form applies it
// to all its grids when it is first shown (AplicaRegraGrades).
void AplicaRegraGrade(QAbstractItemView* grade);
void AplicaRegraGrades(QWidget* form);
void DefineColunaDescritiva(QAbstractItemView* grade, int coluna);
// Sizes the columns by the rule now (the rule does it by itself once the
// events are processed).
void AjustaColunasDaGrade(QAbstractItemView* grade);

// A grid is never disabled: one that may not be used now is read-only
// instead, and it can still be scrolled and read (the columns it hides, the
// rows below). HabilitaGrade(false) keeps the clerk from choosing a row or
// giving it the focus; HabilitaGrade(true) gives that back.
void HabilitaGrade(QAbstractItemView* grade, bool habilita);
bool GradeHabilitada(const QAbstractItemView* grade);
// A frame (or page) enabled or disabled with its controls, the grids inside
// it made read-only instead of disabled (HabilitaGrade); the frame itself
// stays enabled, so its grids can still be scrolled. Meanwhile each control
// keeps the state its form gives it, as under a disabled frame, and gets it
// back when the frame is enabled again. A frame without grids is simply
// enabled or disabled.
void HabilitaMoldura(QWidget* moldura, bool habilita);
// Whether the frame is enabled: neither disabled nor made read-only by
// HabilitaMoldura.
bool MolduraHabilitada(const QWidget* moldura);

// The grid's model (nullptr when it has none of this kind).
ModeloGrade* ModeloDaGrade(const QTableView* grade);
// The text of a cell of the current row ("" when there is none).
QString TextoDaGrade(const QTableView* grade, int coluna);
