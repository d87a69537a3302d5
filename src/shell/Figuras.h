#pragma once
// The fixed pictures of the start-up form, the log-in and the toolbar.

#include <QIcon>
#include <QPixmap>

QPixmap FiguraLogotipo();
QPixmap FiguraCadeado();
// Picture n (1 to 12) of the main toolbar, in toolbar order.
QIcon IconeBarra(int n);
