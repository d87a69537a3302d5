#pragma once
// The subdivision of a lot: the remnant keeps its code and gets new measures,
// a new lot is made from the old lot's record with a new code, number,
// situation and measures, and gets one property unit; on request the chosen
// unit's collection documents move to the new owner.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "core/Dialogo.h"

#include <QDate>
#include <QString>
#include <optional>

// The totals of a unit's valid instalments, as the subdivision shows them.
struct TotaisDebito {
    Decimal lancado;  // amount, correction, fine and interest less the discounts
    Decimal baixado;  // paid
    Decimal aPagar;   // launched less paid
    Decimal vencido;  // launched of the unpaid instalments due before today
};
TotaisDebito TotaisDebitoDaUnidade(const QString& cci, const QDate& hoje);

// What the lot register hands the subdivision FrmDesmembramento when it
// opens it (DialogoDesmembramento, core/Dialogo.h): the lot on its screen and the unit
// chosen in its grid. A measure whose box holds no number is empty.
struct LoteADesmembrar {
    QString lote;                           // the lot's code
    QString numero;                         // its number in the block
    QString situacao;                       // as the situation combo shows it ("2 - Esquina 2 frentes")
    std::optional<Decimal> testada;         // the main frontage
    std::optional<Decimal> profundidade;
    std::optional<Decimal> area;            // of the land
    std::optional<Decimal> areaEdificada;   // built, in all its units
    QString unidade;                        // the CCI chosen in the units grid
};

inline constexpr Dialogo<LoteADesmembrar> DialogoDesmembramento{"FrmDesmembramento"};

// What the measures of the two lots become as the clerk types them: the
// remnant's frontage is the old one less the new one; each area is its
// frontage times its depth.
struct MedidasDesmembramento {
    std::optional<Decimal> testadaRemanescente;
    std::optional<Decimal> areaNova;
    std::optional<Decimal> areaRemanescente;
    // "A testada do imóvel remanascente não pode ser menor ou igual a zero",
    // or "A área resultante do desmembramento está maior que a área original
    // a desmembrar"; empty when the measures fit.
    QString recusa;
    bool areaExcedida = false;
};
// The old lot's frontage and area as its register has them; the new
// measures as typed ("12,50"). What is missing or not a number is left out.
MedidasDesmembramento CalculaMedidas(const std::optional<Decimal>& testadaLote, const std::optional<Decimal>& areaLote,
                                     const QString& testadaNova, const QString& profundidadeNova,
                                     const QString& profundidadeRemanescente);

struct PedidoDesmembramento {
    QString lote;                 // the old lot's code
    QString unidadeEscolhida;     // the unit chosen in the lot's units grid
    QString numeroNovo;           // the new lot's number in its block
    QString situacaoNova;         // first character of each situation
    QString situacaoRemanescente;
    Decimal testadaNova, profundidadeNova, areaNova;
    Decimal testadaRemanescente, profundidadeRemanescente, areaRemanescente;
    QString proprietario;         // owner of the new lot's unit
    // The chosen (built) unit goes to the new lot with the new owner, and the
    // remnant keeps an unbuilt copy under the new unit code; otherwise every
    // unit stays and the new lot gets an unbuilt copy of the chosen unit.
    bool moveUnidadeEscolhida = false;
    bool transfereDebitos = false;
    QDate debitosAPartirDe;       // first due date of the documents moved
    QString usuario;
    QDate hoje;
};

// sucesso when written; a refusal of the request in mensagem, a database
// failure in erro (nothing written in either case).
struct ResultadoDesmembramento : Desfecho {
    bool numeroEmUso = false;  // the refusal is of the new lot's number
    QString novoLote, novaUnidade;
};

// The refusals of a new lot's number that a lot of the same block and street
// already has: the remnant itself, or another lot.
QString TextoNumeroDoRemanescente();
QString TextoNumeroDeOutroLote(const QString& lote);

// The refusal of a subdivision to a user without the lot screen's sixth
// right: the user's name and " você não tem alçada para realizar essa operação".
QString TextoSemDireitoDesmembramento();

// Asks the lot screen's sixth right (PermiteOutro "FrmTbLote"), refusing
// with TextoSemDireitoDesmembramento; then writes the subdivision in one transaction: the new lot, the remnant's
// measures, the new unit (and the moved unit), and the moved documents; on
// any failure nothing stays, not even the drawn codes. A request without an
// owner that is a registered person, without a chosen unit of the lot, for a
// lot that does not exist, or whose new number a lot of the same block and
// street already has (compared trimmed, as typed) is refused with its text.
ResultadoDesmembramento DesmembraLote(const PedidoDesmembramento& pedido);
