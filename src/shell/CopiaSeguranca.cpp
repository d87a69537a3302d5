/*
 * Builds the day's backup file name and runs the dump. It finds the dump tool, reserves a
 * temporary file in the destination folder, has the tool write the database into it, and only then
 * renames it onto the dated name. Every early exit returns a Resultado with sucesso false and the
 * reason in mensagem. arquivo is filled before anything runs, so it names the intended path even
 * when the copy fails.
 */
#include "CopiaSeguranca.h"

#include "core/FerramentasBanco.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace CopiaSeguranca {

QString NomeArquivo(const QDate& data) {
    // Eight digits, year, month and day, so copies sort by day and a second copy made on the same
    // day takes the same name as the first.
    return QStringLiteral("CopiaQuorvane_") + data.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".vyr");
}

Resultado Executa(const QString& pasta, const QDate& data) {
    using namespace FerramentasBanco;
    Resultado r;
    const QDir destino(pasta);
    // Made absolute and cleaned at the start, so the messages and the rename below all use the
    // same full name.
    r.arquivo = QDir::cleanPath(destino.absoluteFilePath(NomeArquivo(data)));

    // An empty path means no tool was found; nothing has been created in the folder yet.
    const QString dump = LocalizaDump(PastaMySql);
    if (dump.isEmpty()) {
        r.mensagem = QStringLiteral("O programa de cópia do banco de dados (mariadb-dump ou mysqldump) não foi "
                                    "encontrado.");
        return r;
    }
    // The XXXXXX becomes unique characters. The file sits in the destination folder itself, so the
    // rename below stays within one file system.
    QTemporaryFile parcial(destino.absoluteFilePath(QStringLiteral("CopiaQuorvane_XXXXXX.tmp")));
    // Opening the file proves the folder can be written before the dump starts.
    if (!parcial.open()) {
        r.mensagem = QStringLiteral("Não foi possível gravar na pasta %1: %2")
                         .arg(QDir::toNativeSeparators(destino.absolutePath()), parcial.errorString());
        return r;
    }
    // Closed again at once so the dump tool can write the file by its name. The object still owns
    // the file and removes it when destroyed, unless auto-removal is turned off.
    parcial.close();

    const ResultadoProcesso p =
        GeraDump(dump, Acesso{ServidorBanco, UsuarioBanco, SenhaBanco}, NomeBanco, parcial.fileName());
    if (!p.sucesso) {
        r.mensagem = p.mensagem;
        return r;  // the partial file goes with its object
    }
    // Only now does the copy take its name, replacing the day's earlier one
    // in one step.
    std::error_code erro;
    // The rename is what replaces an earlier copy of the same day; until it runs, that copy is
    // untouched.
    std::filesystem::rename(QFile::encodeName(parcial.fileName()).toStdString(),
                            QFile::encodeName(r.arquivo).toStdString(), erro);
    if (erro) {
        r.mensagem = QStringLiteral("Não foi possível gravar %1: %2")
                         .arg(QDir::toNativeSeparators(r.arquivo), QString::fromLocal8Bit(erro.message().c_str()));
        return r;
    }
    parcial.setAutoRemove(false);
    r.sucesso = true;
    return r;
}

}  // namespace CopiaSeguranca
