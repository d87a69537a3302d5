/*
 * Makes each geography form creatable by its class name. Every entry hands Forms a factory that
 * builds a fresh form with its default constructor, so nothing is built here. A form comes into
 * being only when its factory is called for that name. Adding a form to this library means adding
 * its header and one entry under the exact name it will be asked for.
 */
#include "Geography.h"

#include "FrmManuPdImovel.h"
#include "FrmTbDistrito.h"
#include "FrmTbLogradouro.h"
#include "FrmTbM2Construcao.h"
#include "FrmTbParametroBci.h"
#include "FrmTbPlanta.h"
#include "FrmTbQuadra.h"
#include "FrmTbSetor.h"
#include "FrmTbTipoLogra.h"
#include "FrmTbZona.h"
#include "FrmTbZoneamento.h"
#include "FrmTbZoneamentoAuto.h"

#include "core/Formularios.h"

void RegistraFormsGeography() {
    Forms::registra(QStringLiteral("FrmTbDistrito"), [] { return new FrmTbDistrito; });
    Forms::registra(QStringLiteral("FrmTbSetor"), [] { return new FrmTbSetor; });
    Forms::registra(QStringLiteral("FrmTbTipoLogra"), [] { return new FrmTbTipoLogra; });
    Forms::registra(QStringLiteral("FrmTbLogradouro"), [] { return new FrmTbLogradouro; });
    Forms::registra(QStringLiteral("FrmTbQuadra"), [] { return new FrmTbQuadra; });
    Forms::registra(QStringLiteral("FrmTbZona"), [] { return new FrmTbZona; });
    Forms::registra(QStringLiteral("FrmTbZoneamento"), [] { return new FrmTbZoneamento; });
    Forms::registra(QStringLiteral("FrmTbZoneamentoAuto"), [] { return new FrmTbZoneamentoAuto; });
    Forms::registra(QStringLiteral("FrmTbParametroBci"), [] { return new FrmTbParametroBci; });
    Forms::registra(QStringLiteral("FrmTbM2Construcao"), [] { return new FrmTbM2Construcao; });
    Forms::registra(QStringLiteral("FrmTbPlanta"), [] { return new FrmTbPlanta; });
    Forms::registra(QStringLiteral("FrmManuPdImovel"), [] { return new FrmManuPdImovel; });
}
