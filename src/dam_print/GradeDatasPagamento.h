#pragma once
// The payment-date grid of the DAM print dialog: one row per instalment
// (its number, due date, the day chosen for payment "Pagar Dia:" and the day
// it was paid "Data Pgto"), and an empty row at the bottom. Only "Pagar Dia:"
// of an unpaid instalment that the dialog's instalment choice reaches can be
// edited, through a text box laid over the cell. The changes stay in the
// grid: the dialog stores them when it prints (DatasDaGrade and
// GravaDatasPagamento, ParcelasImpressao.h).
//
// Keys on the grid: F2 and Enter open the editor on the current cell, a
// printable key opens it holding that character, Escape or a click writes
// the editor's text into its cell, Delete takes the selected rows off the
// grid (not off the DAM). In the editor: Enter confirms the date (eight
// digits become dd/mm/yyyy; a past day becomes today) and moves down,
// Escape puts the editor away with its text kept.

#include "ParcelasImpressao.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

class QLineEdit;
class QTableView;

// The rows of the grid. Columns: the instalment, its due date, "Pagar Dia:"
// and "Data Pgto"; the vertical header numbers the rows as they were loaded.
class ModeloDatasPagamento : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColParcela = 0, ColVencimento, ColPagarDia, ColDataPgto, Colunas };

    explicit ModeloDatasPagamento(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void carrega(const QVector<ParcelaGrade>& parcelas, const QDate& hoje);
    const QVector<LinhaDatas>& linhas() const { return linhas_; }
    // Instalment rows; the grid has one more, empty, row below them.
    int quantidade() const { return int(linhas_.size()); }
    QString texto(int linha, int coluna) const;
    bool paga(int linha) const;                  // its "Data Pgto" holds a date
    void definePagarDia(int linha, const QString& texto);
    void removeLinhas(int primeira, int ultima);  // instalment rows only

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QVector<LinhaDatas> linhas_;
    QVector<int> numeros_;   // the row numbers shown, as loaded
    QDate hoje_;
};

class GradeDatasPagamento : public QObject {
    Q_OBJECT
public:
    // The grid and the editor text box (a child of the grid's frame);
    // `escolha` gives the dialog's instalment choice as typed; `recarrega`
    // loads the grid afresh (when the alter right is refused); the caption
    // titles the messages.
    GradeDatasPagamento(QTableView* grade, QLineEdit* editor, std::function<QString()> escolha,
                        std::function<void()> recarrega, QObject* parent = nullptr);

    ModeloDatasPagamento* modelo() const { return modelo_; }
    void carrega(const QVector<ParcelaGrade>& parcelas);
    // The days to store (past days as today).
    QVector<DataEscolhida> datas(const QDate& hoje) const;

    // The editing steps, on the grid's current cell.
    void EditaCelula();
    void ConfirmaEdicao();
    void EscondeEditor();
    void ProximaLinha();
    void ExcluiLinhas();
    // Enter in the editor: the right, the date, then the cell and the next row.
    void ConfirmaDigitado();

    bool editando() const { return editando_; }
    int linhaEdicao() const { return linhaEdicao_; }
    int colunaEdicao() const { return colunaEdicao_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool podeEditar(int linha, int coluna) const;
    void posicionaEditor();
    void rolou();
    static QString reescreveOitoDigitos(const QString& texto);

    QPointer<QTableView> grade_;
    QPointer<QLineEdit> editor_;
    ModeloDatasPagamento* modelo_;
    std::function<QString()> escolha_;
    std::function<void()> recarrega_;
    int linhaEdicao_ = -1;
    int colunaEdicao_ = -1;
    bool editando_ = false;
    bool posicionando_ = false;  // EditaCelula is placing the editor
};
