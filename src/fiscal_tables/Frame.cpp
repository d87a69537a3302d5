#include "Frame.h"

DefinicaoCadastro DefinicaoFiscal() {
    DefinicaoCadastro d;
    d.pesquisaPorTecla = false;
    d.mantemDigitacaoSeFalhar = true;
    return d;
}

QString CompletaComZeros(const QString& texto, int largura) {
    const QString t = texto.trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t) numero = numero && c.isDigit() && c.unicode() < 128;
    if (!numero) return texto;
    return QString::number(t.toLongLong()).rightJustified(largura, '0');
}

Recordset LeConsulta(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) throw ErroExecucao(rs.erro().numero, rs.erro().descricao);
    return rs;
}
