#pragma once
// The backup: the server's dump tool copies the configured database into a
// dated file of the chosen folder, and its outcome is checked. The dump is
// written beside the final name first, so that a failed copy never replaces
// an earlier copy of the same day nor leaves a partial file under the name
// of a good one.

#include "core/Desfecho.h"

#include <QDate>
#include <QString>

namespace CopiaSeguranca {

// "CopiaQuorvane_<yyyymmdd>.vyr"
QString NomeArquivo(const QDate& data);

// sucesso when the copy is in place; what went wrong in mensagem.
struct Resultado : Desfecho {
    QString arquivo;      // the dump file's full path
};

// Dumps the database NomeBanco (on ServidorBanco, as UsuarioBanco with
// SenhaBanco, the tool found in PastaMySql or on the PATH) into the folder.
Resultado Executa(const QString& pasta, const QDate& data);

}  // namespace CopiaSeguranca
