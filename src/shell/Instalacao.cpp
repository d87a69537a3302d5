/*
 * Creates the database for a first installation through the database client found from the given
 * folder. It runs CREATE DATABASE first, then the creation script inside the new database, and
 * drops the database again if the script fails. The outcome is reported in Resultado as Criado,
 * SemCliente or Falhou, with the client's message.
 */
#include "Instalacao.h"

#include "core/FerramentasBanco.h"
#include "core/Globals.h"
#include "core/Programa.h"

#include <QFileInfo>

namespace Instalacao {

QString ArquivoMarcador() { return Programa::caminho(QStringLiteral("installserver.bat")); }
QString ArquivoScript() { return Programa::caminho(QStringLiteral("criazarn.sql")); }

Resultado CriaBanco(const QString& pastaMySql, const QString& senhaRoot, const QString& banco) {
    using namespace FerramentasBanco;
    Resultado r;
    // pastaBin is filled before the client search, so a SemCliente result can still say where it
    // looked.
    r.pastaBin = PastaBin(pastaMySql);
    const QString cliente = LocalizaCliente(pastaMySql);
    if (cliente.isEmpty()) {
        r.situacao = Situacao::SemCliente;
        return r;
    }
    const QFileInfo script(ArquivoScript());
    if (!script.isFile()) {
        r.mensagem = QStringLiteral("O script de criação %1 não foi encontrado.").arg(script.absoluteFilePath());
        return r;
    }

    const Acesso acesso{ServidorBanco, QStringLiteral("root"), senhaRoot};
    // Without IF NOT EXISTS: a database already there, perhaps with its data,
    // is never written over.
    ResultadoProcesso p = ExecutaSql(cliente, acesso, QString(),
                                     QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                                         .arg(NomeSql(banco)));
    if (!p.sucesso) {
        r.mensagem = p.mensagem;
        return r;
    }
    p = ExecutaScript(cliente, acesso, banco, script.absoluteFilePath());
    if (!p.sucesso) {
        r.mensagem = p.mensagem;
        // The drop's own outcome is not checked; mensagem keeps the script's error.
        ExecutaSql(cliente, acesso, QString(), QStringLiteral("DROP DATABASE %1").arg(NomeSql(banco)));
        return r;
    }
    r.situacao = Situacao::Criado;
    r.sucesso = true;
    return r;
}

}  // namespace Instalacao
