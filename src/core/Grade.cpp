#include "Grade.h"

#include "Conexao.h"
#include "FormatoSql.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>

void ModeloGrade::defineColunas(const QVector<Coluna>& colunas) {
    beginResetModel();
    colunas_ = colunas;
    linhas_.clear();
    endResetModel();
}

bool ModeloGrade::carrega(const Recordset& rs) {
    beginResetModel();
    linhas_.clear();
    const int n = limite_ > 0 ? qMin(rs.recordCount(), limite_) : rs.recordCount();
    linhas_.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVector<QVariant> linha;
        linha.reserve(colunas_.size());
        for (const Coluna& c : colunas_) {
            QVariant v;
            if (!c.campo.isEmpty() && rs.temCampo(c.campo)) {
                v = rs.valor(i, c.campo);
                if (v.typeId() == QMetaType::QByteArray) v = QString::fromUtf8(v.toByteArray());
            }
            linha << v;
        }
        linhas_ << linha;
    }
    endResetModel();
    return rs.recordCount() > n;
}

void ModeloGrade::limpa() {
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

QVariant ModeloGrade::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size()) return QVariant();
    return linhas_.at(linha).at(coluna);
}

QString ModeloGrade::texto(int linha, int coluna) const {
    const QVariant v = valor(linha, coluna);
    QString t;
    if (v.isNull()) t = QString();
    else if (v.typeId() == QMetaType::QDate) t = FormataData(v.toDate());
    else if (v.typeId() == QMetaType::QDateTime) t = FormataData(v.toDateTime().date());
    else t = v.toString();
    if (coluna < 0 || coluna >= colunas_.size()) return t;
    const Coluna& c = colunas_.at(coluna);
    if (c.formato == Coluna::Formato::Valor && !v.isNull()) t = Decimal::leSql(v).value_or(Decimal()).toBr(2);
    return c.mostra ? c.mostra(t) : t;
}

int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_.size(); }

int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_.size(); }

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    if (papel != Qt::DisplayRole || !indice.isValid()) return QVariant();
    return texto(indice.row(), indice.column());
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return QVariant();
    if (orientacao == Qt::Horizontal) return secao >= 0 && secao < colunas_.size() ? colunas_.at(secao).titulo : QString();
    return QVariant();
}

void PreparaGrade(QTableView* grade, ModeloGrade* modelo) {
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
}

ModeloGrade* PreparaGrade(QTableView* grade, const QVector<ModeloGrade::Coluna>& colunas) {
    auto* modelo = new ModeloGrade(grade);
    modelo->defineColunas(colunas);
    PreparaGrade(grade, modelo);
    return modelo;
}

ModeloGrade* ModeloDaGrade(const QTableView* grade) { return qobject_cast<ModeloGrade*>(grade->model()); }

void MostraNaGrade(QTableView* grade, const Recordset& rs) {
    ModeloGrade* modelo = ModeloDaGrade(grade);
    if (!modelo) return;
    {
        // Filling the grid is no choice of a row.
        const QSignalBlocker bloqueio(grade->selectionModel());
        modelo->carrega(rs);
        if (modelo->rowCount() > 0) grade->setCurrentIndex(modelo->index(0, 0));
    }
    grade->resizeColumnsToContents();
}

QString TextoDaGrade(const QTableView* grade, int coluna) {
    const ModeloGrade* modelo = ModeloDaGrade(grade);
    if (!modelo) return QString();
    return modelo->texto(grade->currentIndex().row(), coluna);
}
