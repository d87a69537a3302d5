#include "Collection.h"

void RegistraFormsCollection() {}
