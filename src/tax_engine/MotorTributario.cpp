#include "MotorTributario.h"

void RegistraFormsTaxEngine() {}
