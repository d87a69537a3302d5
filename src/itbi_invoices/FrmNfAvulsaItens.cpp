// The invoice's item grid MsfgItens: one row per service (item number,
// description, quantity, unit price, line total) and the append row ">*"
// last; the clerk types into one editor box, Text1, laid over the cell.
// The line totals feed the invoice's totals and ISS (CalTotal).
#include "FrmNfAvulsa.h"

#include "ui_FrmNfAvulsa.h"

#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

// The last row always holds this marker. CabecalhoGridItens creates it, IniciaEdicaoItem moves it
// down, PopulaItensNF inserts above it, ExcluiLinhasItens refuses to delete it and itensDaTela
// skips it.
const QString Anexo = QStringLiteral(">*");
enum Coluna { ColItem = 0, ColDescricao = 1, ColQtd = 2, ColUnitario = 3, ColTotal = 4 };

}  // namespace

int FrmNfAvulsa::linhas() const { return itens_->rowCount(); }

QString FrmNfAvulsa::celula(int linha, int coluna) const {
    const QStandardItem* i = itens_->item(linha, coluna);
    // A cell that was never set reads as an empty string.
    return i ? i->text() : QString();
}

void FrmNfAvulsa::defineCelula(int linha, int coluna, const QString& texto) {
    auto* i = new QStandardItem(texto);
    // Each call puts a new item in the cell. Quantity, unit price and total are right-aligned.
    if (coluna >= ColQtd) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    itens_->setItem(linha, coluna, i);
}

void FrmNfAvulsa::CabecalhoGridItens() {
    // The editor is hidden and the edit flag cleared before the model is cleared, so a pending
    // edit is never written into the new grid.
    OcultaEditorItem();
    EdicaoAberta = false;
    itens_->clear();
    itens_->setColumnCount(5);
    itens_->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Descrição dos Serviços"),
                                       QStringLiteral("Qtd"), QStringLiteral("Unitário"), QStringLiteral("Total")});
    // The reset grid has one row, the append row, and the current cell is its description.
    itens_->setRowCount(1);
    defineCelula(0, ColItem, Anexo);
    QTableView* g = ui->MsfgItens;
    DefineColunaDescritiva(g, ColDescricao);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab leaves the grid for the next field, as in the rest of the form.
    g->setTabKeyNavigation(false);
    g->setCurrentIndex(itens_->index(0, ColDescricao));
}

void FrmNfAvulsa::OcultaEditorItem() {
    if (!Text1) return;
    // The grid takes the focus back first: a hidden editor would hand it on
    // to the next field.
    if (Text1->hasFocus()) ui->MsfgItens->setFocus();
    Text1->hide();
}

void FrmNfAvulsa::IniciaEdicaoItem() {
    const QModelIndex atual = ui->MsfgItens->currentIndex();
    // Only description, quantity and unit price can be edited; the item number and the total are
    // computed. PosicionandoEditor stops a second call from starting while this one is still
    // placing the editor.
    if (!atual.isValid() || atual.column() == ColItem || atual.column() == ColTotal) return;
    if (PosicionandoEditor) return;
    PosicionandoEditor = true;
    OcultaEditorItem();
    LinhaEdicao = atual.row();
    ColunaEdicao = atual.column();
    // Example: items in rows 0 and 1 and ">*" in row 2. Editing row 2 adds row 3, numbers row 2 as
    // "3" and moves ">*" to row 3.
    if (celula(LinhaEdicao, ColItem) == Anexo) {
        // The append row becomes an item numbered by its position.
        itens_->setRowCount(linhas() + 1);
        defineCelula(LinhaEdicao, ColItem, QString::number(LinhaEdicao + 1));
        defineCelula(linhas() - 1, ColItem, Anexo);
    }
    // The editor covers the cell and reaches one pixel beyond it on each side.
    const QRect r = ui->MsfgItens->visualRect(itens_->index(LinhaEdicao, ColunaEdicao)).adjusted(-1, -1, 1, 1);
    Text1->setGeometry(r);
    QString texto = celula(LinhaEdicao, ColunaEdicao);
    // A new row offers what the row above holds in that column.
    if (texto.isEmpty() && LinhaEdicao > 0) texto = celula(LinhaEdicao - 1, ColunaEdicao);
    Text1->setText(texto);
    Text1->show();
    Text1->raise();
    Text1->setFocus();  // its entry puts the caret after the text
    EdicaoAberta = true;
    PosicionandoEditor = false;
}

void FrmNfAvulsa::GravaCelulaItem() {
    OcultaEditorItem();
    // A cell is written only while an edit is open. The flag is cleared first, so a second call
    // writes nothing.
    if (!EdicaoAberta) return;
    EdicaoAberta = false;
    const QString texto = Text1->text();
    switch (ColunaEdicao) {
    case ColDescricao:
        defineCelula(LinhaEdicao, ColDescricao, texto);
        // In inclusion mode, writing a description also sets the quantity to 1, even if a quantity
        // was already there.
        if (modoEdicao() == ModoEdicao::Inclusao) defineCelula(LinhaEdicao, ColQtd, QStringLiteral("1"));
        break;
    case ColQtd:
        if (const std::optional<Decimal> n = Decimal::leDigitado(texto)) {
            // The whole part only: 2,7 is written 2.
            const long long inteiro = n->centavos() / 100 - (n->centavos() < 0 && n->centavos() % 100 ? 1 : 0);
            defineCelula(LinhaEdicao, ColQtd, QString::number(inteiro));
        }
        CalTotal();
        break;
    case ColUnitario:
        if (const std::optional<Decimal> n = Decimal::leDigitado(texto)) defineCelula(LinhaEdicao, ColUnitario, FormataValor(*n));
        break;
    default:
        break;
    }
}

void FrmNfAvulsa::AvancaCelulaItem() {
    QTableView* g = ui->MsfgItens;
    const QModelIndex atual = g->currentIndex();
    const int ultima = linhas() - 1;
    if (atual.column() == ColUnitario) {
        // After the unit price, a blank quantity becomes 1 and the total is quantity times unit
        // price, rounded to cents. For example, 3 × 12,50 gives 37,50. The move goes to the next
        // row's description, stopping at the append row.
        if (celula(LinhaEdicao, ColQtd).trimmed().isEmpty()) defineCelula(LinhaEdicao, ColQtd, QStringLiteral("1"));
        const Decimal qtd = Decimal::leDigitado(celula(LinhaEdicao, ColQtd)).value_or(Decimal(0));
        const Decimal unitario = Decimal::leDigitado(celula(LinhaEdicao, ColUnitario)).value_or(Decimal(0));
        defineCelula(LinhaEdicao, ColTotal, FormataValor((qtd * unitario).arredonda(2)));
        g->setCurrentIndex(itens_->index(std::min(atual.row() + 1, ultima), ColDescricao));
        CalTotal();
        return;
    }
    // From the total column, the move goes down only when a row exists below.
    if (atual.column() == ColTotal) {
        if (atual.row() < ultima) g->setCurrentIndex(itens_->index(atual.row() + 1, ColDescricao));
        return;
    }
    g->setCurrentIndex(itens_->index(atual.row(), atual.column() + 1));
}

void FrmNfAvulsa::ExcluiLinhasItens() {
    QTableView* g = ui->MsfgItens;
    const int ultima = linhas() - 1;
    // The range covers the current row and every selected row. If it reaches the append row, or
    // there is no current row, there is a beep and nothing is deleted.
    int de = g->currentIndex().row();
    int ate = de;
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes()) {
        de = std::min(de, i.row());
        ate = std::max(ate, i.row());
    }
    if (ate >= ultima || de < 0) {
        QApplication::beep();
        return;
    }
    // Rows are removed from the bottom up, so removing one row does not shift the rows still to be
    // removed. Item numbers are not rewritten here; itensDaTela numbers the items by position.
    for (int linha = ate; linha >= de; --linha) itens_->removeRow(linha);
    LinhaEdicao = linhas() - 1;
    ColunaEdicao = ColDescricao;
    g->setCurrentIndex(itens_->index(LinhaEdicao, ColDescricao));
    CalTotal();
}

void FrmNfAvulsa::PopulaItensNF(const QVector<ItemNota>& itens) {
    for (const ItemNota& i : itens) {
        // Each item is inserted just above the append row, which keeps that row last. The grid is
        // expected to be freshly reset.
        const int linha = linhas() - 1;
        itens_->insertRow(linha);
        defineCelula(linha, ColItem, QString::number(i.item));
        defineCelula(linha, ColDescricao, i.descricao);
        defineCelula(linha, ColQtd, QString::number(i.qtd));
        defineCelula(linha, ColUnitario, FormataValor(i.unitario));
        defineCelula(linha, ColTotal, FormataValor(i.total));
    }
}

QVector<ItemNota> FrmNfAvulsa::itensDaTela() const {
    QVector<ItemNota> r;
    // The last row is the append row and is skipped. Each item is numbered by its position, and a
    // cell that cannot be read counts as zero.
    for (int linha = 0; linha < linhas() - 1; ++linha) {
        ItemNota i;
        i.item = linha + 1;
        i.descricao = celula(linha, ColDescricao);
        // The quantity is cut toward zero: centavos 270 gives 2.
        i.qtd = int(Decimal::leDigitado(celula(linha, ColQtd)).value_or(Decimal(0)).centavos() / 100);
        i.unitario = Decimal::leDigitado(celula(linha, ColUnitario)).value_or(Decimal(0));
        i.total = Decimal::leDigitado(celula(linha, ColTotal)).value_or(Decimal(0));
        r << i;
    }
    return r;
}

// The totals and the ISS from the grid, the rate and the reduction.
void FrmNfAvulsa::CalTotal() {
    QVector<Decimal> totais;
    for (int linha = 0; linha < linhas(); ++linha)
        if (const std::optional<Decimal> v = Decimal::leDigitado(celula(linha, ColTotal))) totais << *v;
    QLineEdit* reducao = ui->MskValorReducaoBase;
    // An invalid reduction is replaced by 0,00, so the dereference in the call below always has a
    // value. A blank rate becomes 3,00, but a rate that is typed and unreadable counts as zero.
    if (!Decimal::leDigitado(reducao->text())) reducao->setText(QStringLiteral("0,00"));
    if (ui->MskAliquota->text().trimmed().isEmpty()) ui->MskAliquota->setText(QStringLiteral("3,00"));
    const TotaisNota t = CalculaTotaisNota(totais, Decimal::leDigitado(ui->MskAliquota->text()).value_or(Decimal(0)),
                                           *Decimal::leDigitado(reducao->text()));
    ui->LblBaseCalculo->setText(FormataValor(t.base));
    ui->LblValorTotalNf->setText(FormataValor(t.total));
    ui->LblValorImposto->setText(FormataValor(t.iss));
}

// ---- keys

bool FrmNfAvulsa::teclaDaGrade(QKeyEvent* tecla) {
    const int k = tecla->key();
    // F2 and Enter open the editor, Delete removes rows, and Escape writes any pending edit. A
    // return of true means the key is used up.
    if (k == Qt::Key_F2) {
        IniciaEdicaoItem();
        return true;
    }
    if (k == Qt::Key_Delete) {
        ExcluiLinhasItens();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        IniciaEdicaoItem();
        return true;
    }
    if (k == Qt::Key_Escape) {
        GravaCelulaItem();
        return true;
    }
    const QString t = tecla->text();
    // A printable key opens the editor and replaces its text with that key in upper case, with
    // quote marks turned into a blank and the caret after it. The key starts a new entry instead
    // of adding to the old text.
    if (t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).isPrint()) {
        IniciaEdicaoItem();
        if (Text1->isVisible()) {
            QString c = t.toUpper();
            if (c == QLatin1String("'") || c == QLatin1String("\"")) c = QStringLiteral(" ");
            Text1->setText(c);
            Text1->setCursorPosition(1);
        }
        return true;
    }
    return false;
}

bool FrmNfAvulsa::teclaDoEditor(QKeyEvent* tecla) {
    const int k = tecla->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        confirmaEditor();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // Escape hides the editor and drops the edit, so the cell keeps its previous text.
        OcultaEditorItem();
        EdicaoAberta = false;
        ui->MsfgItens->setFocus();
        return true;
    }
    // Upper case, and quote marks become blanks, as in every field of the form.
    const QString t = tecla->text();
    if (t.size() == 1 && t.at(0).isPrint()) {
        QString c = t.toUpper();
        if (c == QLatin1String("'") || c == QLatin1String("\"")) c = QStringLiteral(" ");
        // Only a character that uppercasing or blanking changes is inserted here and its key
        // swallowed. Other keys return false and reach Text1 unchanged.
        if (c != t) {
            Text1->insert(c);
            return true;
        }
    }
    return false;
}

void FrmNfAvulsa::confirmaEditor() {
    const QString texto = Text1->text();
    const bool numero = Decimal::leDigitado(texto).has_value();
    // The numeric columns need text that reads as a number, and a description must not read as
    // one, so "10" is refused as a description. After a refusal the editor stays open for
    // correction.
    if (ColunaEdicao > ColDescricao && !numero) {
        Mensagem(QStringLiteral("Informe um valor válido ! "), vbInformation, QStringLiteral("Valor Incorreto"));
        return;
    }
    if (ColunaEdicao == ColDescricao && numero) {
        Mensagem(QStringLiteral("Informe uma descrição válida"), vbInformation, QStringLiteral("Valor Incorreto"));
        return;
    }
    GravaCelulaItem();
    ui->MsfgItens->setFocus();
    AvancaCelulaItem();
}
