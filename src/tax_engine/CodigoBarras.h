#pragma once
// The collection code of a DAM instalment (FEBRABAN layout for public bodies:
// product 8, segment 1, value identifier 6, modulo-10 check digits) and the
// typeable line the taxpayer types at the bank when the bars do not read.

#include "core/Avisos.h"
#include "core/ContextoTributario.h"
#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class CacheTributario;

// Modulo-10 check digit of a text of digits: from the last digit to the
// first, weights 2, 1, 2, 1, ...; each product counts by the sum of its
// digits; the digit is 10 minus the remainder of the sum by 10, 0 for 10.
int Modulo10(const QString& digitos);

struct DadosCodigoBarras {
    Decimal valorLiquido;       // the instalment's net amount; below 0 counts as 0
    QString convenio;           // the agreement code with the bank federation, four digits
    QDate dataPagamento;        // the payment date the code carries
    QString dam;                // up to 14 digits
    QString parcela;            // up to 3 digits
};

struct CodigoBarrasMontado {
    bool ok = false;
    QString codigo;             // 44 digits
    QString linhaDigitavel;     // 55 characters: four blocks "11 digits-dv" joined by blanks
    QString erro;               // why there is no code, when ok is false
};

// Builds the code and the typeable line. Fails, with the reason, when the
// agreement code is not four digits, when the amount needs more than the 11
// digits of cents the layout holds, when the DAM or instalment is not a
// number that fits its field, or when there is no payment date.
CodigoBarrasMontado MontaCodigoBarras(const DadosCodigoBarras& dados);

// When the code could not be built, the warning that says why (exclamation
// icon, title "Código de Barras"), once per run when a cache is kept for the
// run.
void AvisaCodigoNaoGerado(const CodigoBarrasMontado& montado, CacheTributario* cache, Avisos& avisos);

// sucesso when the code and the line were written into the row; why a code
// could not be built in mensagem, and the warning to show in avisos.
struct [[nodiscard]] ResultadoCodigoBarras : Desfecho {
    bool encontrada = false;    // the instalment row exists
    QString codigo;
    QString linhaDigitavel;
};

// Encodes the instalment's stored net amount and payment date, with the
// context's agreement code, and writes StringBarra and StringMostra into its
// row. An unknown instalment is skipped silently. A code that cannot be built
// writes nothing and returns the warning that says why (once per run when a
// cache is kept for the run).
// A database error throws ErroExecucao.
ResultadoCodigoBarras GeraCodigoBarras(const ContextoTributario& contexto, const QString& dam, const QString& parcela,
                                       CacheTributario* cache = nullptr);
