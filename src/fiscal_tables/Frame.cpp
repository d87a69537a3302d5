#include "Frame.h"

DefinicaoCadastro DefinicaoFiscal() {
    DefinicaoCadastro d;
    d.pesquisaPorTecla = false;
    return d;
}

Recordset LeConsulta(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) throw ErroExecucao(rs.erro().numero, rs.erro().descricao);
    return rs;
}
