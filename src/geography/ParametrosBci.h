#pragma once
// The questions of the property survey bulletin (TbParametrosBci): per
// exercise, up to eight answer items, each an item code, a description and
// its points.
//
// The unit survey lists the items whose code is filled, in column order,
// and stores a unit's answer by the item's place in that list; the
// calculations read the points of the column at that place. So the filled
// items must come first, one after another: a blank item before a filled
// one would make every later answer read the points of the wrong column.

#include <QStringList>

// The number of answer items of a parameter.
constexpr int ItensParametroBci = 8;

// The place (0 to 7) of the first blank item code that has a filled one
// after it, or -1 when the filled items come one after another.
int ItemForaDeSequencia(const QStringList& codigosItens);
