#include "Dam.h"

#include "core/Formularios.h"

void RegistraFormsDam() {}
