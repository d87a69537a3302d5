/*
 * Checks CPF and CNPJ numbers against their check digits: weighted sums modulo 11 for the 11- and
 * 14-digit forms, and a doubling modulo-10 sum for the 8-digit form, each digit read by position
 * through digito.
 */
#include "CpfCnpj.h"

namespace {

int digito(const QString& t, int posicao) {  // positions from 1
    const QChar c = t[posicao - 1];
    return (c.isDigit() && c.unicode() < 128) ? c.unicode() - '0' : 0;
}

// Remainders 0 and 1 would give 11 or 10, and both are taken as 0: a sum of 100 leaves 1, which
// gives 10, which becomes 0.
int dvModulo11(int soma) {
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

int dvCnpj(const QString& t, int posicoes, int primeiroPeso) {
    int soma = 0, peso = primeiroPeso;
    for (int p = 1; p <= posicoes; ++p) {
        soma += digito(t, p) * peso;
        // Weights count down to 2 and then wrap to 9: starting from 5 they run 5,4,3,2,9,8,...,2
        // across 12 digits.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r > 1 ? 11 - r : 0;
}

// The leading digits, read as a number, are above 0.
bool numeroPositivo(const QString& t) {
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128)) break;
        if (c != '0') return true;
    }
    return false;
}

}  // namespace

bool ValidaCPF(const QString& cpf) {
    if (cpf.size() != 11) return false;
    int soma = 0;
    for (int p = 1; p <= 9; ++p) soma += digito(cpf, p) * (11 - p);
    if (dvModulo11(soma) != digito(cpf, 10)) return false;
    soma = 0;
    for (int p = 1; p <= 10; ++p) soma += digito(cpf, p) * (12 - p);
    return dvModulo11(soma) == digito(cpf, 11);
}

bool ValidaCNPJ(const QString& cnpj) {
    if (!numeroPositivo(cnpj)) return false;
    if (cnpj.size() == 8) {
        int soma = 0;
        for (int p = 1; p <= 7; ++p) {
            // Odd positions are doubled, and a two-digit product adds its digits: 7 doubles to 14,
            // which counts as 5.
            const int v = p % 2 == 1 ? digito(cnpj, p) * 2 : digito(cnpj, p);
            soma += v > 9 ? v / 10 + v % 10 : v;
        }
        const int d = soma % 10 == 0 ? 0 : 10 - soma % 10;
        return d == digito(cnpj, 8);
    }
    if (cnpj.size() == 14)
        return dvCnpj(cnpj, 12, 5) == digito(cnpj, 13) && dvCnpj(cnpj, 13, 6) == digito(cnpj, 14);
    return false;
}
