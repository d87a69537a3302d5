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
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    const QVector<ModeloGrade::Coluna>& colunas = modelo.colunas();
    int nomeada = -1, ultima = -1;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString& campo = colunas.at(i).campo;
        grade->setColumnHidden(i, campo.isEmpty());
        if (campo.isEmpty()) continue;
        cabecalho->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        ultima = i;
        if (nomeada < 0 && !campoQueEstica.isEmpty() && campo.compare(campoQueEstica, Qt::CaseInsensitive) == 0)
            nomeada = i;
    }
    const int estica = nomeada >= 0 ? nomeada : ultima;
    if (estica >= 0) cabecalho->setSectionResizeMode(estica, QHeaderView::Stretch);
}

}  // namespace Pesquisa

void ModeloGrade::defineColunas(const QVector<Coluna>& colunas) {
    beginResetModel();
    colunas_ = colunas;
    linhas_.clear();
    endResetModel();
}

bool ModeloGrade::carrega(const Recordset& rs) {
    beginResetModel();
    linhas_.clear();
    const int n = qMin(rs.recordCount(), Pesquisa::LimiteLinhas);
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
    return rs.recordCount() > Pesquisa::LimiteLinhas;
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
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDate) return FormataData(v.toDate());
    return v.toString();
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
