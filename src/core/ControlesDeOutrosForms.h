#pragma once
// The controls a form reads or writes in another form by name. A form hands
// over to another through a typed request (Entrega.h) wherever that has been
// done; the uses by name that remain (a dialog reading the consultation's
// grids, the certificate reading its caller's code box) are declared here by
// the subsystem that makes them, when it registers its forms. A test opens
// every registered form and checks that each control so declared exists with
// a kind its use accepts, so that renaming a widget breaks a test instead of
// another subsystem at run time.

#include <QString>
#include <QStringList>
#include <QVector>

struct ControleDeOutroForm {
    QString usuario;    // the form that reads or writes the control
    QString form;       // the form that holds it
    QString controle;   // its object name
    QStringList tipos;  // Qt classes the use accepts: the control inherits one of them
};

// What a value is written into (EscreveNoControle) and read from (ValorPrincipal).
inline const QStringList TiposComTexto{QStringLiteral("QLineEdit"), QStringLiteral("QComboBox"), QStringLiteral("QLabel")};

namespace Forms {

// Declares one use; the same use declared again is kept once.
void declaraControleDeOutroForm(const QString& usuario, const QString& form, const QString& controle,
                                const QStringList& tipos);
const QVector<ControleDeOutroForm>& controlesDeOutrosForms();

}  // namespace Forms
