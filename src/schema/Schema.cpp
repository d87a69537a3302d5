/*
 * Gives the subsystem's start-up hook an empty body, since nothing registers here.
 */
#include "Schema.h"

void RegistraFormsSchema() {}
