#include "Shell.h"

#include "FrmLogin.h"
#include "FrmSplash2.h"
#include "FrmUsuarios.h"
#include "MdiSisRaziz.h"
#include "core/Formularios.h"

void RegistraFormsShell() {
    Forms::registra(QStringLiteral("FrmSplash2"), [] { return new FrmSplash2; });
    Forms::registra(QStringLiteral("FrmLogin"), [] { return new FrmLogin; });
    Forms::registra(QStringLiteral("MdiSisRaziz"), [] { return new MdiSisRaziz; });
    Forms::registra(QStringLiteral("FrmUsuarios"), [] { return new FrmUsuarios; });
}
