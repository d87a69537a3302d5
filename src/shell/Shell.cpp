/*
 * Maps each shell form's name to a factory lambda, so the forms layer can open any of these forms
 * by its name alone. RegistraFormsShell has to run before one of these names is asked for.
 */
#include "Shell.h"

#include "FrmAbout.h"
#include "FrmBackup.h"
#include "FrmLogin.h"
#include "FrmParametros.h"
#include "FrmSplash2.h"
#include "FrmUsuarios.h"
#include "MdiSisRaziz.h"
#include "frmInstall.h"
#include "core/Formularios.h"

void RegistraFormsShell() {
    // The form is created only when the factory is called.
    Forms::registra(QStringLiteral("FrmSplash2"), [] { return new FrmSplash2; });
    Forms::registra(QStringLiteral("FrmLogin"), [] { return new FrmLogin; });
    Forms::registra(QStringLiteral("FrmParametros"), [] { return new FrmParametros; });
    Forms::registra(QStringLiteral("MdiSisRaziz"), [] { return new MdiSisRaziz; });
    Forms::registra(QStringLiteral("frmInstall"), [] { return new frmInstall; });
    Forms::registra(QStringLiteral("FrmBackup"), [] { return new FrmBackup; });
    Forms::registra(QStringLiteral("FrmAbout"), [] { return new FrmAbout; });
    Forms::registra(QStringLiteral("FrmUsuarios"), [] { return new FrmUsuarios; });
}
