#pragma once
// The texts forms show beside a property unit or a lot: its location, in the
// layout the parameter FormatoEndereco chooses (ModeloEndereco, read at each
// call), and the dotted real-estate inscription of a unit. They only read the
// configured database; a failed query throws ErroExecucao.

#include <QString>
#include <optional>

// The abbreviation of the municipality's state, which ends every location text.
QString SiglaUfMunicipio();

// The location of the unit (CCI), or "" when the code is empty or the unit's
// district, neighbourhood, street, lot and block rows cannot all be joined.
QString MontaEnderecoImovel(const QString& cci);

// The location of the lot, or "" likewise.
QString MontaEnderecoLote(const QString& lote);

// "district.neighbourhood.block.lot.street.unit" of the unit as stored, or
// "NÃO CADASTRADO" when the unit has no lot row. The code is used as given.
QString MontaInscricaoImobiliaria(const QString& cci);

// The names of a lot's location codes, as the lot and unit registers show
// them beside the codes: the district, the neighbourhood (sector), the inner
// block of the neighbourhood and the street of the neighbourhood. The block
// and the street are nothing when no row has the code (the forms say so);
// the district and neighbourhood are "" when not found.
struct NomesLocalizacao {
    QString distrito;
    QString setor;
    std::optional<QString> quadra;
    std::optional<QString> logradouro;
};
NomesLocalizacao BuscaNomesLocalizacao(const QString& distrito, const QString& setor, const QString& quadra,
                                       const QString& logradouro);

// The name of the street of the neighbourhood (sector), trimmed; nothing when
// the neighbourhood has no street of that code.
std::optional<QString> NomeLogradouroDoSetor(const QString& logradouro, const QString& setor);
