#pragma once
// The first installation on the database server: the database is created
// and the creation script run inside it by the server's own client, which
// is waited for and whose outcome is checked. The marker file in the program
// folder asks for it; it goes only once the installation has succeeded.

#include "core/Desfecho.h"

#include <QString>

namespace Instalacao {

// The marker of a pending installation and the creation script, both in the
// program folder.
QString ArquivoMarcador();   // "installserver.bat"
QString ArquivoScript();     // "criazarn.sql"

enum class Situacao {
    Criado,       // database created and the script ran without error
    SemCliente,   // no client program in the folder's "bin" nor on the PATH
    Falhou,       // the script is missing, or the client reported an error
};

// sucesso when Criado; what went wrong (the client's own error text) in
// mensagem.
struct Resultado : Desfecho {
    Situacao situacao = Situacao::Falhou;
    QString pastaBin;     // the folder's "bin", where the client was looked for
};

// Creates the database `banco` on the server (ServidorBanco, "localhost"
// when none is set yet) as root with the given password, then runs the
// creation script in it. A database of that name that already exists is
// left untouched (the client's refusal is the failure); one created here
// whose script then fails is dropped again, so that nothing half-made stays.
Resultado CriaBanco(const QString& pastaMySql, const QString& senhaRoot, const QString& banco);

}  // namespace Instalacao
