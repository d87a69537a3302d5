#include "Combos.h"

#include "Conexao.h"
#include "Erros.h"
#include "FormatoSql.h"
#include "Globals.h"
#include "ValorSql.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

QString filtro(const QString& colunaFiltro, const QString& valor) {
    if (colunaFiltro.trimmed().isEmpty()) return QString();
    return QStringLiteral(" where ") + NomeSql(colunaFiltro) + QStringLiteral(" = ") + Aspas(valor);
}

// Replaces the list, keeping the typed text.
class TextoPreservado {
public:
    explicit TextoPreservado(QComboBox* c) : c_(c), texto_(c->currentText()) {}
    ~TextoPreservado() {
        if (c_->isEditable()) c_->setEditText(texto_);
        else c_->setCurrentIndex(c_->findText(texto_));
    }

private:
    QComboBox* c_;
    QString texto_;
};

// Adds the column of the rows (those the filter takes), leaving out nulls.
void acrescenta(QComboBox* combo, const Recordset& rs, const QString& coluna, bool apara,
                const std::function<bool(int)>& aceita = {}) {
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (aceita && !aceita(i)) continue;
        if (rs.valor(i, coluna).isNull()) continue;
        const QString t = rs.texto(i, coluna);
        combo->addItem(apara ? t.trimmed() : t);
    }
}

}  // namespace

void PreencheCombo(QComboBox* combo, const Recordset& rs, const QString& coluna, bool apara) {
    combo->clear();
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString t = rs.texto(i, coluna);
        combo->addItem(apara ? t.trimmed() : t);
    }
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

void PreencheCombo(QComboBox* combo, const QString& sql, const QString& coluna, bool apara) {
    PreencheCombo(combo, LeConsulta(sql), coluna, apara);
}

void PreencheListaCodigos(QComboBox* combo, const QString& tabela, const QString& colunaCodigo) {
    const QString c = NomeSql(colunaCodigo);
    PreencheCombo(combo,
                  QStringLiteral("select ") + c + QStringLiteral(" from ") + NomeSql(tabela) + QStringLiteral(" order by ") +
                      c + QStringLiteral(" desc limit ") + QString::number(LimiteListaCodigos),
                  colunaCodigo);
}

void CarregaCombo(const QString& tabela, QComboBox* combo, const QString& colunaMostrada,
                  const QString& colunaFiltro, const QString& valorFiltro) {
    TextoPreservado texto(combo);
    QString sql = QStringLiteral("SELECT * from ") + NomeSql(tabela);
    if (!valorFiltro.isEmpty())
        sql += QStringLiteral(" where ") + NomeSql(colunaFiltro) + QStringLiteral(" =") + Aspas(valorFiltro);
    if (colunaMostrada.trimmed().toUpper() == QLatin1String("DESCRICAO")) sql += QStringLiteral(" order by Descricao");
    const Recordset rs = LeConsulta(sql);
    if (rs.vazio()) return;
    combo->clear();
    // The database compares without case; the list wants the exact value.
    acrescenta(combo, rs, colunaMostrada, true,
               [&](int i) { return valorFiltro.isEmpty() || rs.texto(i, colunaFiltro) == valorFiltro; });
}

void CarregaComboOrdenado(const QString& tabela, const QString&, const QString& colunaMostrada, QComboBox* combo,
                          const QString& colunaFiltro, const QString& valorFiltro) {
    TextoPreservado texto(combo);
    combo->clear();
    const Recordset rs = LeConsulta(QStringLiteral("SELECT * from ") + NomeSql(tabela) + filtro(colunaFiltro, valorFiltro) +
                                  QStringLiteral(" order by ") + NomeSql(colunaMostrada));
    acrescenta(combo, rs, colunaMostrada, false);
}

void CarregaComboDistinto(const QString& tabela, const QString&, const QString& coluna, QComboBox* combo,
                          const QString& colunaFiltro, const QString& valorFiltro, bool distinto) {
    TextoPreservado texto(combo);
    combo->clear();
    const QString c = NomeSql(coluna);
    const Recordset rs = LeConsulta(QStringLiteral("SELECT ") + (distinto ? QStringLiteral(" distinct ") : QString()) + c +
                                  QStringLiteral(" from ") + NomeSql(tabela) + filtro(colunaFiltro, valorFiltro) +
                                  QStringLiteral(" order by ") + c);
    acrescenta(combo, rs, coluna, false);
}

void CarregaComboPesquisa(const QString& tabela, const QString& colunaCodigo, const QString& colunaMostrada,
                          QComboBox* combo, const QString& colunaFiltro, const QString& valorFiltro) {
    TextoPreservado texto(combo);
    combo->clear();
    const Recordset rs = LeConsulta(QStringLiteral("SELECT * from ") + NomeSql(tabela) + filtro(colunaFiltro, valorFiltro) +
                                  QStringLiteral(" order by ") + NomeSql(colunaMostrada));
    if (rs.vazio()) return;
    const QString mostrada = colunaMostrada.trimmed().toUpper();
    if (mostrada == QLatin1String("DESCRICAO") || mostrada.startsWith(QLatin1String("NOME"))) {
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString codigo = rs.texto(i, colunaCodigo);
            const QString descricao = rs.texto(i, colunaMostrada);
            if (NomeFormAtivo == QLatin1String("FrmDamAto") || NomeFormAtivo == QLatin1String("FrmTbLogradouro"))
                combo->addItem(codigo.trimmed() + QStringLiteral(" - ") + descricao);
            else if (NomeFormAtivo == QLatin1String("FrmTbTipoLogradouro"))
                combo->addItem(descricao);
            else
                combo->addItem(codigo.trimmed());
        }
        return;
    }
    if (rs.recordCount() > 10)
        for (int i = rs.recordCount() - 1; i >= rs.recordCount() - 10; --i)
            combo->addItem(rs.texto(i, colunaMostrada).trimmed());
}

// ---- the width of the open lists

namespace {

const char* const PropriedadeListaLarga = "quorvane_lista_larga";

// The list of the combo no narrower than its widest item, so that the open
// list shows every item whole (the screen bounds it). Measured once the
// filling is over, not item by item as it is filled.
void alargaLista(QComboBox* c) {
    QAbstractItemView* v = c->view();
    int largura = v->sizeHintForColumn(c->modelColumn());
    if (largura <= 0) {
        v->setMinimumWidth(0);
        return;
    }
    largura += 2 * v->frameWidth();
    if (c->count() > c->maxVisibleItems())
        largura += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    v->setMinimumWidth(largura);
}

void acompanhaLista(QComboBox* c) {
    if (c->property(PropriedadeListaLarga).toBool()) return;
    c->setProperty(PropriedadeListaLarga, true);
    auto agendado = std::make_shared<bool>(false);
    auto agenda = [c, agendado] {
        if (*agendado) return;
        *agendado = true;
        QTimer::singleShot(0, c, [c, agendado] {
            *agendado = false;
            alargaLista(c);
        });
    };
    QAbstractItemModel* m = c->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, c, agenda);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, c, agenda);
    QObject::connect(m, &QAbstractItemModel::modelReset, c, agenda);
    QObject::connect(m, &QAbstractItemModel::dataChanged, c, agenda);
    alargaLista(c);
}

}  // namespace

void AlargaListas(QWidget* form) {
    for (QComboBox* c : form->findChildren<QComboBox*>()) acompanhaLista(c);
}
