#pragma once
// What the lot register knows of a lot besides its screen: the occupation and
// situation codes, the frontage rows a situation opens, the area from the
// measures, the check of a geographic coordinate and the totals of the lot's
// units.

#include "core/Decimal.h"

#include <QString>
#include <optional>

// A coded attribute typed as a digit and shown as "2 - Edificado (construído)".
struct CodigoExpandido {
    QString texto;      // what the combo shows afterwards
    bool valido = false;
    QString mensagem;   // for an occupation above 6: the list of valid codes
};
// The occupation (1 to 6) from the first character of the text; "0 - não
// informado" for anything else; 7 to 9 keep the text and give the message.
CodigoExpandido ExpandeOcupacao(const QString& texto);
// The situation in the block (1 to 9); "0 - não informado" for anything else.
CodigoExpandido ExpandeSituacao(const QString& texto);
// The texts of codes 1 to 6 and 1 to 9, as the two lists offer them.
QStringList TextosOcupacao();
QStringList TextosSituacao();

// How many of frontage rows 2 to 4 the situation opens: "2" one, "3" two,
// "4" three, anything else none.
int TestadasAbertas(const QString& situacao);

// The area of the lot: main frontage times the left side, written with a
// comma and no trailing zeros ("375", "202,005"); nothing when either is
// blank or not a number.
std::optional<QString> CalculaArea(const QString& testada, const QString& profundidade);

// A geographic coordinate as typed: its leading number (a comma ends it, no
// number is 0); degrees up to 360, minutes and seconds from 1 to 60. Zero is
// never refused.
bool CoordenadaValida(const QString& texto, bool graus);

// The lot's units, all of them: their count, the sum of their built areas
// (none when every area is null) and of their floors.
struct TotaisLote {
    int unidades = 0;
    std::optional<Decimal> areaEdificada;
    long long pavimentos = 0;
};
TotaisLote TotaisDoLote(const QString& lote);

// The units of the lot for its grid: CCI, number, owner, built area,
// building type and use as words, complement; only units whose owner is a
// registered person; by CCI.
QString SqlUnidadesDoLote(const QString& lote);

// The land price per m2 of the lot's zone for the exercise: the zone of the
// lot's zoning row of that exercise (or, without one, of the latest
// exercise), priced by the value-map row of that zone for the exercise. zonaCadastrada tells whether
// the zone exists; nothing when the lot has no zoning or the map no row.
struct PrecoZona {
    bool zoneado = false;
    bool zonaCadastrada = false;
    std::optional<Decimal> valorM2Terreno;
};
PrecoZona PrecoDaZonaDoLote(const QString& lote, const QString& exercicio);
