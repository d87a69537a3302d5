#include "FiscalTables.h"

#include "FrmTbAtosAcoes.h"
#include "FrmTbCalendarioF.h"
#include "FrmTbCodBaixa.h"
#include "FrmTbConta.h"
#include "FrmTbGrupoAtosAcoes.h"
#include "FrmTbIndice.h"
#include "FrmTbOrigemCredito.h"
#include "FrmTbReceita.h"
#include "FrmTbTextoPadrao.h"
#include "FrmTbUFM.h"
#include "FrmTbformula.h"

#include "core/Formularios.h"

namespace {

// A second name of a form (the forms catalogue spells two of them apart from
// the menus): the same single instance under either name.
void registraApelido(const QString& apelido, const QString& nome) {
    Forms::registra(apelido, [nome] { return Forms::carrega(nome); });
}

}  // namespace

void RegistraFormsFiscalTables() {
    Forms::registra(QStringLiteral("FrmTbReceita"), [] { return new FrmTbReceita; });
    Forms::registra(QStringLiteral("FrmTbConta"), [] { return new FrmTbConta; });
    registraApelido(QStringLiteral("FrmTbContas"), QStringLiteral("FrmTbConta"));
    Forms::registra(QStringLiteral("FrmTbCodBaixa"), [] { return new FrmTbCodBaixa; });
    // Names compare without regard to case: "FrmTbFormula" finds it too.
    Forms::registra(QStringLiteral("FrmTbformula"), [] { return new FrmTbformula; });
    Forms::registra(QStringLiteral("FrmTbUFM"), [] { return new FrmTbUFM; });
    Forms::registra(QStringLiteral("FrmTbIndice"), [] { return new FrmTbIndice; });
    Forms::registra(QStringLiteral("FrmTbCalendarioF"), [] { return new FrmTbCalendarioF; });
    Forms::registra(QStringLiteral("FrmTbGrupoAtosAcoes"), [] { return new FrmTbGrupoAtosAcoes; });
    Forms::registra(QStringLiteral("FrmTbAtosAcoes"), [] { return new FrmTbAtosAcoes; });
    Forms::registra(QStringLiteral("FrmTbOrigemCredito"), [] { return new FrmTbOrigemCredito; });
    Forms::registra(QStringLiteral("FrmTbTextoPadrao"), [] { return new FrmTbTextoPadrao; });
}
