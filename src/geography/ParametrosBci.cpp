/*
 * Finds the first blank answer item that has a filled item after it, which would break the
 * positional reading of answers.
 */
#include "ParametrosBci.h"

int ItemForaDeSequencia(const QStringList& codigosItens) {
    int branco = -1;
    for (int i = 0; i < codigosItens.size(); ++i) {
        const bool preenchido = !codigosItens.at(i).trimmed().isEmpty();
        if (!preenchido && branco < 0) branco = i;
        if (preenchido && branco >= 0) return branco;
    }
    return -1;
}
