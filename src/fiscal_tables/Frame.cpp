#include "Frame.h"

DefinicaoCadastro DefinicaoFiscal() {
    DefinicaoCadastro d;
    d.pesquisaPorTecla = false;
    return d;
}


