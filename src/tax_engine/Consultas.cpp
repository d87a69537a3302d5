/*
 * Wraps the shared connection's reads and statements so that any database failure throws
 * ErroExecucao with its number and description.
 */
#include "Consultas.h"

#include "core/Erros.h"

namespace Motor {

Recordset consulta(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) throw ErroExecucao(rs.erro().numero, rs.erro().descricao);
    return rs;
}

int executa(const QString& sql) {
    int linhas = 0;
    const ErroBanco e = Executa(sql, &linhas);
    if (e) throw ErroExecucao(e.numero, e.descricao);
    return linhas;
}

}  // namespace Motor
