#pragma once
// What the DAM issuing forms share on screen: the masked boxes' keys, the
// reference period's checks and the instalment count brought to the minimum
// instalment.

#include "core/Decimal.h"

#include <QString>

class FiltroTeclado;
class QLabel;
class QLineEdit;
class QWidget;

// The form's masked boxes (names beginning "Msk") take only digits, ",",
// "-", "." and "/".
void FiltraCaixasMascaradas(FiltroTeclado* teclado, QWidget* form);

// A control named as a button ("Cmd..."): leaving a field for one checks nothing.
bool EhBotao(const QWidget* controle);

// Leaving the start of the reference period: a start that is not a date
// takes the focus back (no message); an empty one, or leaving for a button,
// checks nothing.
void SaiPeriodoInicial(QLineEdit* inicio, QWidget* novoFoco);
// Leaving its end: a start that is not a date or lies after the end sends
// the clerk back to the end (no message); either date empty, or leaving for
// a button or the other box, checks nothing.
void SaiPeriodoFinal(QLineEdit* inicio, QLineEdit* fim, QWidget* novoFoco);

// The count typed in its box, once left: above the limit (LimiteParcelas)
// or 0, the clerk is told and the focus goes back; true when accepted.
bool ConfereQuantidadeParcelas(QLineEdit* caixa);
// The due date's caption and the due-day box follow the count: one due date
// for a single payment, the first instalment's and the due day otherwise.
void MostraVencimentoParcelas(QLineEdit* caixa, QLabel* rotuloVencimento, QWidget* diaVencimento, QWidget* rotuloDia);

// Lowers the instalment count when an instalment would fall below the
// minimum (the form's UFM value x MinimoParcelaUfm), telling the clerk and
// writing the new count into its box.
void AjustaParcelasAoMinimo(int& quantidade, const Decimal& total, const Decimal& valorUfm, QLineEdit* caixa,
                            const QString& titulo);
