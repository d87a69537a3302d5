#pragma once
// Lists fixed in the program: the 27 federative units of Brazil, the six
// most recent years and the twelve months. Each filler appends to the combo's
// list without clearing it first.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The 27 state codes in the program's order.
const QStringList& SiglasUF();
// The state's name for its exact code ("SP"); "" for none.
QString NomeUF(const QString& sigla);

void CarregaUF(QComboBox* combo);
// The label shows the state's name; "Não Informado " for an empty code,
// "Não Informado ou Inválido" for an unknown one. The label is kept wide
// enough for the longest of them (ReservaNomeUF).
void MostraNomeUF(const QString& sigla, QWidget* rotulo);
// Makes the label at least as wide as the longest text MostraNomeUF shows,
// so that its layout gives it the room before any state is chosen.
void ReservaNomeUF(QWidget* rotulo);
// Appends the current year and the five before it, and shows the current year.
void CarregaAnos(QComboBox* combo);
// Appends "01" to "12" and shows the reference month: the previous month
// before the 15th, the current one from then on. In the first half of
// January the previous month belongs to another year than the one the year
// combo shows, so the month is left for the user to choose.
void CarregaMeses(QComboBox* combo);
