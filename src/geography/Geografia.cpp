#include "Geografia.h"

#include "core/Aparencia.h"
#include "core/EstadosForm.h"

void CompletaCodigo(QWidget* caixa, int largura) {
    const QString texto = ValorPrincipal(caixa).trimmed();
    if (texto.isEmpty()) return;
    DefineValorPrincipal(caixa, FormataNumero(texto, QString(largura, QLatin1Char('0'))));
}
