#include "Combos.h"

#include "Conexao.h"
#include "Erros.h"
#include "FormatoSql.h"
#include "ValorSql.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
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
    // The old text goes where the form's change steps see it.
    combo->clear();
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    // Qt chooses the first item put into an empty list and takes it back
    // below: no change of the box, so the form's change steps must not see it
    // (a name looked up for it would stay beside an empty code).
    const QSignalBlocker calado(combo);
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
                          QComboBox* combo, const QString& colunaFiltro, const QString& valorFiltro, ItemCombo item) {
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
            switch (item) {
            case ItemCombo::CodigoEDescricao: combo->addItem(codigo.trimmed() + QStringLiteral(" - ") + descricao); break;
            case ItemCombo::Descricao: combo->addItem(descricao); break;
            case ItemCombo::Codigo: combo->addItem(codigo.trimmed()); break;
            }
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

// The width a combo box needs to show a text of that many pixels whole: the
// text, the line edit's own margins and what the style takes beside the
// edit field (frame, arrow).
int larguraDoCombo(const QComboBox* c, int texto) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.rect = QRect(0, 0, 1000, qMax(c->height(), 20));
    const int fora = 1000 - c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    int margens = 4;
    if (const QLineEdit* e = c->lineEdit()) margens += e->textMargins().left() + e->textMargins().right();
    return texto + margens + fora + 2;
}

// The same for a line edit: the text with the cursor after it, the edit's
// own margins and its frame.
int larguraDaCaixa(const QLineEdit* e, int texto) {
    int fora = 0;
    if (e->hasFrame()) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = QRect(0, 0, 1000, qMax(e->height(), 20));
        opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        fora = 1000 - e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width();
    }
    return texto + 4 + e->textMargins().left() + e->textMargins().right() + fora + 2;
}

// The box wide enough for its widest item to show whole once chosen.
void alargaCaixa(QComboBox* c, int minima) {
    int maior = 0;
    for (int i = 0; i < c->count(); ++i) maior = qMax(maior, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    c->setMinimumWidth(qMax(minima, maior > 0 ? larguraDoCombo(c, maior) : 0));
}

// Runs acao on the combo once its list was changed, after the filling is
// over rather than item by item.
void acompanha(QComboBox* c, const char* marca, std::function<void(QComboBox*)> acao) {
    if (c->property(marca).toBool()) return;
    c->setProperty(marca, true);
    auto agendado = std::make_shared<bool>(false);
    auto agenda = [c, agendado, acao] {
        if (*agendado) return;
        *agendado = true;
        QTimer::singleShot(0, c, [c, agendado, acao] {
            *agendado = false;
            acao(c);
        });
    };
    QAbstractItemModel* m = c->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, c, agenda);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, c, agenda);
    QObject::connect(m, &QAbstractItemModel::modelReset, c, agenda);
    QObject::connect(m, &QAbstractItemModel::dataChanged, c, agenda);
    acao(c);
}

const char* const PropriedadeCaixaLarga = "quorvane_caixa_larga";

}  // namespace

void AlargaListas(QWidget* form) {
    for (QComboBox* c : form->findChildren<QComboBox*>()) acompanha(c, PropriedadeListaLarga, alargaLista);
}

void AlargaCaixaAosItens(QComboBox* combo) {
    // The width the form's layout gives the box stays its least.
    const int minima = combo->minimumWidth();
    acompanha(combo, PropriedadeCaixaLarga, [minima](QComboBox* c) { alargaCaixa(c, minima); });
}

namespace {

// The box no narrower than it needs to show the text whole.
void alargaAoTexto(QWidget* caixa, const QString& texto) {
    const int medida = caixa->fontMetrics().horizontalAdvance(texto);
    int largura = 0;
    if (auto* c = qobject_cast<QComboBox*>(caixa)) largura = larguraDoCombo(c, medida);
    else if (auto* e = qobject_cast<QLineEdit*>(caixa)) largura = larguraDaCaixa(e, medida);
    else return;
    if (caixa->minimumWidth() < largura) caixa->setMinimumWidth(largura);
    if (caixa->maximumWidth() < largura) caixa->setMaximumWidth(largura);
}

// The character of the candidates painted widest in the box's font.
QChar maisLargo(const QWidget* caixa, const QString& candidatos) {
    QChar r = candidatos.at(0);
    for (QChar c : candidatos)
        if (caixa->fontMetrics().horizontalAdvance(c) > caixa->fontMetrics().horizontalAdvance(r)) r = c;
    return r;
}

const QString Digitos = QStringLiteral("0123456789");
const QString Letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

}  // namespace

QString CodigoMaisLargo(const QWidget* caixa, int caracteres, bool letras) {
    return QString(caracteres, maisLargo(caixa, letras ? Letras + Digitos : Digitos));
}

QString MascaraMaisLarga(const QLineEdit* caixa) {
    const QString mascara = caixa->inputMask().section(QLatin1Char(';'), 0, 0);
    const QChar digito = maisLargo(caixa, Digitos);
    const QChar letra = maisLargo(caixa, Letras);
    QString cheia;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < mascara.size()) cheia += mascara.at(++i);
        } else if (QStringLiteral("90Dd#HhBb").contains(c)) {
            cheia += digito;
        } else if (QStringLiteral("AaNnXx").contains(c)) {
            cheia += letra;
        } else if (!QStringLiteral("<>!{}[]").contains(c)) {
            cheia += c;
        }
    }
    return cheia;
}

void AlargaCaixaAoCodigo(QWidget* caixa, int caracteres, bool letras) {
    alargaAoTexto(caixa, CodigoMaisLargo(caixa, caracteres, letras));
}

void AlargaCaixaAMascara(QLineEdit* caixa) { alargaAoTexto(caixa, MascaraMaisLarga(caixa)); }
