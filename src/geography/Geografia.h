#pragma once
// What the geography forms share besides the register flow.

#include <QList>
#include <QString>

class QComboBox;
class QWidget;

// A code box or combo left with a number: the number zero-padded to the
// width ("4" -> "04", "004" -> "04"); a blank or non-numeric text stays.
void CompletaCodigo(QWidget* caixa, int largura);

// True when the counter column already holds the greatest code of the width
// (9999 for 4): the next code would not fit.
bool ContadorEsgotado(const QString& coluna, int largura);

// True when the typed amount ("1.234,56", blank for zero) has at most that
// many digits before the decimal comma: what a DECIMAL(n,2) column holds.
bool ValorCabe(const QString& texto, int digitosInteiros);

// Adds the text to the combo's list when it is not there, keeping what the
// combo shows.
void AcrescentaNaLista(QComboBox* combo, const QString& texto);

// Unsets every option of the group (grupo + "_0", "_1", ...).
void DesmarcaOpcoes(QWidget* form, const QString& grupo);

class QTableView;
// Choosing a row of the grid puts the row's cell of that column into the
// box; a click on the grid sends the focus to the box when it is enabled, so
// that leaving the box reads that record.
void LigaGradeACaixa(QTableView* grade, int coluna, QComboBox* caixa);

class QLineEdit;
// True when every box's amount fits (ValorCabe); otherwise "Informe um valor
// válido!" with the title, and the focus on the first box that does not.
bool ValoresCabem(const QList<QLineEdit*>& caixas, int digitosInteiros, const QString& titulo);

// The exercises and the zones under which some unit has been zoned, as the
// lists of the two boxes (any other is typed).
void PreencheListasDoZoneamento(QComboBox* exercicios, QComboBox* zonas);
// The grid of a zoning form bound to the units placed in the zone for the
// exercise (SqlUnidadesDaZona); empty without both.
void MostraUnidadesDaZona(QTableView* grade, const QString& exercicio, const QString& zona);
