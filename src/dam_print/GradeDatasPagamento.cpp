/*
 * Holds the instalment rows behind the payment-date grid and lets the clerk edit each row's "Pagar
 * Dia" in a line editor laid over the cell. ModeloDatasPagamento keeps one LinhaDatas and one row
 * number per instalment, and reports one extra empty row after them. GradeDatasPagamento filters
 * the events of the grid, its viewport and the editor. Keys and double clicks open the editor;
 * Enter validates the day, stores it and moves down; a mouse release or Escape on the grid closes
 * it. Only unpaid rows that the current choice reaches can be edited. Loading resets the edit
 * state, and datas() hands the rows to DatasDaGrade.
 */
#include "GradeDatasPagamento.h"

#include "core/Aparencia.h"
#include "core/Direitos.h"
#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/SelecaoNaEntrada.h"
#include "core/Validacoes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

// ---- the rows

void ModeloDatasPagamento::carrega(const QVector<ParcelaGrade>& parcelas, const QDate& hoje) {
    // A full reset invalidates every index held by the views; GradeDatasPagamento::carrega sets
    // the current cell again afterwards.
    beginResetModel();
    hoje_ = hoje;
    linhas_.clear();
    numeros_.clear();
    for (const ParcelaGrade& p : parcelas) {
        // A paid instalment shows the day it was paid as its payment day.
        linhas_ << LinhaDatas{p, FormataData(p.paga() ? p.dataPagamento : p.dataParaPagamento)};
        // numeros_ holds each row's 1-based number for the vertical header. It is removed in step
        // with linhas_, so the remaining rows keep their first numbers: deleting row 2 of 4 leaves
        // the headers 1, 3, 4.
        numeros_ << int(linhas_.size());
    }
    endResetModel();
}

// Rows out of range, including the extra empty row, give empty text. The day column shows the
// stored, edited text; the other columns are formatted from the instalment.
QString ModeloDatasPagamento::texto(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size()) return QString();
    const LinhaDatas& l = linhas_.at(linha);
    switch (coluna) {
    case ColParcela: return l.parcela.parcela;
    case ColVencimento: return FormataData(l.parcela.vencimento);
    case ColPagarDia: return l.pagarDia;
    case ColDataPgto: return FormataData(l.parcela.dataPagamento);
    default: return QString();
    }
}

// A row counts as paid when the text of its Data Pgto column reads back as a date.
bool ModeloDatasPagamento::paga(int linha) const { return LeData(texto(linha, ColDataPgto)).has_value(); }

// The text is stored as given, with no check here; ConfirmaDigitado validates it before
// ConfirmaEdicao calls this.
void ModeloDatasPagamento::definePagarDia(int linha, const QString& texto) {
    if (linha < 0 || linha >= linhas_.size()) return;
    linhas_[linha].pagarDia = texto;
    const QModelIndex i = index(linha, ColPagarDia);
    emit dataChanged(i, i);
}

// The bounds are clamped to the existing instalments: asking for 2 to 9 with 5 rows removes rows 2
// to 4, and a range lying wholly past the end removes nothing.
void ModeloDatasPagamento::removeLinhas(int primeira, int ultima) {
    primeira = qMax(0, primeira);
    ultima = qMin(ultima, int(linhas_.size()) - 1);
    if (primeira > ultima) return;
    beginRemoveRows(QModelIndex(), primeira, ultima);
    linhas_.remove(primeira, ultima - primeira + 1);
    numeros_.remove(primeira, ultima - primeira + 1);
    endRemoveRows();
}

int ModeloDatasPagamento::rowCount(const QModelIndex& pai) const {
    // The extra row past the instalments is the empty row that the cursor can move to.
    return pai.isValid() ? 0 : int(linhas_.size()) + 1;
}

int ModeloDatasPagamento::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Colunas; }

QVariant ModeloDatasPagamento::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return QVariant();
    const int linha = indice.row(), coluna = indice.column();
    // instalment is false for that extra row, which therefore gets no colour and no tooltip.
    const bool instalment = linha < linhas_.size();
    switch (papel) {
    case Qt::DisplayRole: return texto(linha, coluna);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // A due date already past, paid or not, in red.
        if (instalment && coluna == ColVencimento && linhas_.at(linha).parcela.vencimento.isValid() &&
            linhas_.at(linha).parcela.vencimento < hoje_)
            return CorBgr(255);
        return QVariant();
    case Qt::BackgroundRole:
        if (instalment && paga(linha)) return CorBgr(65535);  // paid rows in yellow
        return QVariant();
    case Qt::ToolTipRole:
        return instalment ? QStringLiteral("DAM ") + linhas_.at(linha).parcela.dam : QVariant();
    default: return QVariant();
    }
}

QVariant ModeloDatasPagamento::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return QVariant();
    // Vertical sections past the numbered rows, that is the empty row, get a blank header.
    if (orientacao == Qt::Vertical) return secao < numeros_.size() ? QVariant(numeros_.at(secao)) : QVariant(QString());
    switch (secao) {
    case ColParcela: return QStringLiteral("Parcela");
    case ColVencimento: return QStringLiteral("Vencimento");
    case ColPagarDia: return QStringLiteral("Pagar Dia:");
    case ColDataPgto: return QStringLiteral("Data Pgto");
    default: return QVariant();
    }
}

// ---- editing

GradeDatasPagamento::GradeDatasPagamento(QTableView* grade, QLineEdit* editor, std::function<QString()> escolha,
                                         std::function<void()> recarrega, QObject* parent)
    : QObject(parent), grade_(grade), editor_(editor), modelo_(new ModeloDatasPagamento(this)),
      escolha_(std::move(escolha)), recarrega_(std::move(recarrega)) {
    grade_->setModel(modelo_);
    // Qt's own editing is off; every edit goes through the floating editor and this object's event
    // filter.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grade_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grade_->verticalHeader()->setVisible(true);
    // Each row is the font's height plus 6 pixels.
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 6);
    AplicaRegraGrade(grade_);
    editor_->hide();
    editor_->raise();
    // Keys on the grid, mouse events on its viewport, and keys and focus loss on the editor all
    // reach eventFilter below.
    grade_->installEventFilter(this);
    grade_->viewport()->installEventFilter(this);
    editor_->installEventFilter(this);
    // Entered, the editor selects characters 1 to 10 of its text (the whole
    // date); a key typed on the grid then replaces it with itself.
    DefineEntradaDaCaixa(editor_, [e = editor_] { e->setSelection(0, 10); });
    // Scrolling either way moves the editor with its cell or hides it, through rolou.
    connect(grade_->verticalScrollBar(), &QScrollBar::valueChanged, this, &GradeDatasPagamento::rolou);
    connect(grade_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GradeDatasPagamento::rolou);
}

void GradeDatasPagamento::carrega(const QVector<ParcelaGrade>& parcelas) {
    EscondeEditor();
    linhaEdicao_ = colunaEdicao_ = -1;
    editando_ = false;
    modelo_->carrega(parcelas, QDate::currentDate());
    // With instalments, the cursor starts on the first row's day column. With none, only the empty
    // row exists and no cell is made current.
    if (modelo_->quantidade() > 0) grade_->setCurrentIndex(modelo_->index(0, ModeloDatasPagamento::ColPagarDia));
}

QVector<DataEscolhida> GradeDatasPagamento::datas(const QDate& hoje) const {
    return DatasDaGrade(modelo_->linhas(), hoje);
}

bool GradeDatasPagamento::podeEditar(int linha, int coluna) const {
    if (linha < 0 || coluna < 0) return false;
    if (linha >= modelo_->quantidade()) return false;  // the empty row holds no instalment
    if (modelo_->paga(linha)) return false;
    // The choice is read and parsed again on every call, so changing the combo changes at once
    // which rows can be edited.
    return EscolhaParcelas::le(escolha_()).alcanca(modelo_->texto(linha, ModeloDatasPagamento::ColParcela));
}

void GradeDatasPagamento::EditaCelula() {
    const QModelIndex atual = grade_->currentIndex();
    // posicionando_ keeps a second call from starting while the editor is being shown and focused.
    if (!atual.isValid() || posicionando_ || !podeEditar(atual.row(), atual.column())) return;
    posicionando_ = true;
    EscondeEditor();
    linhaEdicao_ = atual.row();
    colunaEdicao_ = atual.column();
    // For any other column nothing is shown, but the cell is still remembered and editando_ set.
    if (colunaEdicao_ == ModeloDatasPagamento::ColPagarDia) {
        QString texto = modelo_->texto(linhaEdicao_, colunaEdicao_);
        // An empty day proposes the one of the row above.
        if (texto.trimmed().isEmpty() && linhaEdicao_ > 0) texto = modelo_->texto(linhaEdicao_ - 1, colunaEdicao_);
        editor_->setText(texto);
        posicionaEditor();
        editor_->show();
        editor_->raise();
        if (editor_->isEnabled()) editor_->setFocus();
    }
    editando_ = true;
    posicionando_ = false;
}

void GradeDatasPagamento::posicionaEditor() {
    // Exactly over the cell, one pixel larger on every side.
    const QRect celula = grade_->visualRect(modelo_->index(linhaEdicao_, colunaEdicao_));
    // The editor is not a child of the viewport, so the cell's corner is mapped into the editor's
    // parent coordinates.
    const QPoint topo = grade_->viewport()->mapTo(editor_->parentWidget(), celula.topLeft());
    editor_->setGeometry(QRect(topo, celula.size()).adjusted(-1, -1, 1, 1));
}

void GradeDatasPagamento::rolou() {
    // Before any cell was edited there is nothing to follow.
    if (linhaEdicao_ < 0 || colunaEdicao_ < 0) return;
    const QRect celula = grade_->visualRect(modelo_->index(linhaEdicao_, colunaEdicao_));
    if (!celula.isValid() || !grade_->viewport()->rect().intersects(celula)) {
        EscondeEditor();
    } else if (editando_ && colunaEdicao_ == ModeloDatasPagamento::ColPagarDia) {
        posicionaEditor();  // the editor follows its cell
        editor_->show();
    }
}

void GradeDatasPagamento::ConfirmaEdicao() {
    EscondeEditor();
    editando_ = false;
    // A row that is out of range or paid, or a column other than the day, is left untouched and
    // keeps the editor's text. A blank text also leaves the day as it was.
    if (linhaEdicao_ < 0 || linhaEdicao_ >= modelo_->quantidade() || modelo_->paga(linhaEdicao_) ||
        colunaEdicao_ != ModeloDatasPagamento::ColPagarDia)
        return;
    if (!editor_->text().trimmed().isEmpty()) modelo_->definePagarDia(linhaEdicao_, editor_->text());
    editor_->clear();
}

void GradeDatasPagamento::EscondeEditor() { editor_->hide(); }

void GradeDatasPagamento::ProximaLinha() {
    const QModelIndex atual = grade_->currentIndex();
    // With no current cell, row 0 is assumed and the cursor goes to row 1. From the empty last row
    // it stays put.
    int linha = atual.isValid() ? atual.row() : 0;
    if (linha < modelo_->rowCount() - 1) ++linha;
    grade_->setCurrentIndex(modelo_->index(linha, ModeloDatasPagamento::ColPagarDia));
}

void GradeDatasPagamento::ExcluiLinhas() {
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid()) return;
    int primeira = atual.row(), ultima = atual.row();
    // The range covers the current cell and every selected cell, so the rows between them are
    // removed too.
    for (const QModelIndex& i : grade_->selectionModel()->selectedIndexes()) {
        primeira = qMin(primeira, i.row());
        ultima = qMax(ultima, i.row());
    }
    if (ultima >= modelo_->quantidade()) {  // the empty last row is not an instalment
        QApplication::beep();
        return;
    }
    EscondeEditor();
    editando_ = false;
    modelo_->removeLinhas(primeira, ultima);
    // After the removal the cursor goes to the empty last row's Parcela column.
    linhaEdicao_ = modelo_->rowCount() - 1;
    colunaEdicao_ = ModeloDatasPagamento::ColParcela;
    grade_->setCurrentIndex(modelo_->index(linhaEdicao_, colunaEdicao_));
}

QString GradeDatasPagamento::reescreveOitoDigitos(const QString& texto) {
    const QString t = texto.trimmed();
    // Eight characters after trimming are turned into the dd/mm/yyyy form, for example "12345678"
    // becomes "12/34/5678". Any other length is returned unchanged, untrimmed.
    if (t.size() != 8) return texto;
    return t.left(2) + '/' + t.mid(2, 2) + '/' + t.mid(4);
}

void GradeDatasPagamento::ConfirmaDigitado() {
    const QString titulo = grade_->window()->windowTitle();
    if (!PermiteAlterar(QStringLiteral("FrmDamAvulso"))) {
        Mensagem(QStringLiteral("Você não tem alçada para alterar DAM"), vbInformation, titulo);
        // Without the right to change, the reload callback rebuilds the grid and the choices from
        // the data.
        if (recarrega_) recarrega_();  // every change not yet stored is dropped
        return;
    }
    editor_->setText(reescreveOitoDigitos(editor_->text()));
    if (colunaEdicao_ == ModeloDatasPagamento::ColPagarDia) {
        const std::optional<QDate> d = ValidaData(editor_->text().trimmed()) ? LeData(editor_->text().trimmed())
                                                                             : std::nullopt;
        // An invalid date keeps the editor open with focus and stores nothing.
        if (!d) {
            Mensagem(QStringLiteral("Informe uma data Válida ! "), vbInformation, QStringLiteral("Valor Incorreto"));
            editor_->setFocus();
            return;
        }
        // A valid date earlier than today becomes today's date before it is stored.
        if (*d < QDate::currentDate()) editor_->setText(FormataData(QDate::currentDate()));
    }
    ConfirmaEdicao();
    ProximaLinha();
    grade_->setFocus();
}

bool GradeDatasPagamento::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        switch (k->key()) {
        case Qt::Key_F2: EditaCelula(); return true;
        case Qt::Key_Delete: ExcluiLinhas(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: EditaCelula(); return true;
        case Qt::Key_Escape: ConfirmaEdicao(); return true;
        default: break;
        }
        const QString t = k->text();
        // A printable character up to code 255, typed without Ctrl, opens the editor and replaces
        // its text with that character, cursor after it. On a row that cannot be edited, the key
        // is swallowed.
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 255 && !(k->modifiers() & Qt::ControlModifier)) {
            EditaCelula();
            if (editor_->isVisible()) {
                editor_->setText(t);
                editor_->setCursorPosition(1);
            }
            return true;
        }
        return false;
    }
    if (grade_ && objeto == grade_->viewport()) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            // Viewport events are never consumed, so the view still moves the current cell and the
            // selection.
            ConfirmaEdicao();
        } else if (evento->type() == QEvent::MouseButtonDblClick) {
            // The double click's own press has already made its cell current.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QModelIndex atual = grade_->currentIndex();
                    linhaEdicao_ = atual.row();
                    colunaEdicao_ = atual.column();
                    EscondeEditor();
                    EditaCelula();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    if (objeto == editor_) {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                ConfirmaDigitado();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // Put away; the text stays in the editor for a later click.
                EscondeEditor();
                editando_ = false;
                grade_->setFocus();
                return true;
            }
            return false;
        }
        // Leaving the editor puts eight bare digits into date form. Its other events pass through.
        case QEvent::FocusOut: editor_->setText(reescreveOitoDigitos(editor_->text())); return false;
        default: return false;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
