/*
 * Reversibly shifts a password of up to six characters. Spaces are trimmed and the text is
 * right-justified to six, then each character is shifted forward to encode, or back to decode.
 * Input that is too long or out of range throws ErroExecucao 5.
 */
#include "Senha.h"

#include "Erros.h"

namespace {

constexpr int Tamanho = 6;
// Any two different positive amounts would do; they must never change, or
// the passwords already stored would stop matching.
constexpr int DeslocamentoImpar = 7;   // positions 1, 3 and 5
constexpr int DeslocamentoPar = 11;    // positions 2, 4 and 6
constexpr int ErroArgumentoInvalido = 5;

ErroExecucao argumentoInvalido() {
    return ErroExecucao(ErroArgumentoInvalido, QStringLiteral("Chamada de procedimento ou argumento inválido"));
}

// Only the space character is trimmed; tabs and other blanks stay.
QString semBrancos(const QString& texto) {
    int ini = 0, fim = texto.size();
    while (ini < fim && texto[ini] == ' ') ++ini;
    while (fim > ini && texto[fim - 1] == ' ') --fim;
    return texto.mid(ini, fim - ini);
}

}  // namespace

QString CodificaSenha(const QString& texto, bool codifica) {
    const QString t = semBrancos(texto);
    if (t.size() > Tamanho) throw argumentoInvalido();
    // "ab" becomes four spaces and "ab". The shifts give 39, 43, 39, 43, then 'a' 97+7=104 'h' and
    // 'b' 98+11=109 'm'.
    const QString preenchido = t.rightJustified(Tamanho, ' ');
    QString r;
    r.reserve(Tamanho);
    for (int i = 0; i < Tamanho; ++i) {
        const int codigo = preenchido[i].unicode();
        if (codigo > 255) throw argumentoInvalido();
        const int passo = (i % 2 == 0) ? DeslocamentoImpar : DeslocamentoPar;
        const int novo = codifica ? codigo + passo : codigo - passo;
        // Encoding a code above 248 or 244, or decoding one below the shift, falls outside 0..255
        // and throws.
        if (novo < 0 || novo > 255) throw argumentoInvalido();
        r += QChar(novo);
    }
    return r;
}

QString CodificaSenhaCaixa(const QString& texto, bool codifica) {
    // The text is cut to six before trimming, so a long box entry never throws for length: "
    // abcdefg" becomes "  abcd", then "abcd".
    return CodificaSenha(texto.left(Tamanho), codifica);
}
