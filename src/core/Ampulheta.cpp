/*
 * Sets the wait cursor when made; solta restores it once only.
 */
#include "Ampulheta.h"

#include <QApplication>

Ampulheta::Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void Ampulheta::solta() {
    if (ativa_) QApplication::restoreOverrideCursor();
    ativa_ = false;
}
