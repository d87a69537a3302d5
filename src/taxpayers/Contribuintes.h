#pragma once
// What the person registers (natural persons, firms, autonomous
// professionals) read besides their own row of TbPessoas: the legal natures,
// the address of the property unit a taxpayer is established at, the name
// behind a taxpayer code, the municipality configured in the parameters, and
// the items of the coded lists. Every lookup is by a key (no query reads a
// whole register); a failed query throws ErroExecucao to the calling form.

#include <QString>
#include <QStringList>
#include <optional>

namespace Contribuinte {
// TipoPessoa of each kind of taxpayer.
inline const QString Fisica = QStringLiteral("1");
inline const QString Juridica = QStringLiteral("2");
inline const QString Autonomo = QStringLiteral("3");
}  // namespace Contribuinte

// The list items of the legal natures: "4081-CONTRIBUINTE INDIVIDUAL",
// ordered by description. Natural persons get group "4" without the
// autonomous professionals' nature; firms every other group.
QString SqlNaturezasPessoaFisica();
QString SqlNaturezasPessoaJuridica();
// The column of those statements that holds the item.
QString ColunaItemNatureza();

// A legal-nature text as its box shows it: the code of its first four
// characters followed by "-" and the nature's description, in capitals; ""
// when no nature has that code. Texts shorter than four characters come back
// unchanged.
QString ExpandeNatureza(const QString& texto);

// Whether a legal-nature text is the autonomous professionals' nature (its
// description, from the sixth character, reads "AUTÔNOMO").
bool NaturezaDeAutonomo(const QString& texto);

// The coded lists: each item begins with its one-character code.
const QStringList& ItensEstadoCivil();
const QStringList& ItensSexo();
const QStringList& ItensRegimeRecolhimento();
const QStringList& ItensMotivoBaixa();
// "A) Analfabeto" to "L) Doutorado".
const QStringList& ItensGrauInstrucao();
// The item whose code is the text's first character; nothing for an empty
// text or an unknown code.
std::optional<QString> ItemDoCodigo(const QStringList& itens, const QString& texto);
// The same item without its code, as a print names it ("1 - Masculino"
// gives "Masculino", "2-Casado(a)" "Casado(a)"); "" when there is none.
QString DescricaoDoCodigo(const QStringList& itens, const QString& texto);

// The address of a property unit as its lot, street, neighbourhood and
// district give it. Columns that are null come as empty texts.
struct EnderecoUnidade {
    QString bairro;         // official name of the neighbourhood
    QString logradouro;     // description of the street
    QString quadraInterna;  // the lot's internal block code
    QString numero;         // the lot's house number
    QString cci;
    QString complemento;    // the unit's complement
};

// The unit whose code is given (with or without its leading zeros), found by
// its key; nothing when the code is not a unit code or when the unit, its
// lot, street, neighbourhood or district row is missing.
std::optional<EnderecoUnidade> EnderecoDaUnidade(const QString& cci);
// "BAIRRO RUA 012 100 FUNDOS": the establishment's address as the person
// registers show it beside the unit code.
QString TextoEstabelecimento(const EnderecoUnidade& e);
// "RUA 012": the street followed by the lot's internal block.
QString LogradouroComQuadra(const EnderecoUnidade& e);

// The city, state code and postal code of the municipality (the parameter row).
struct MunicipioConfigurado {
    QString cidade;
    QString uf;
    QString cep;
};
MunicipioConfigurado LeMunicipioConfigurado();

// The name (trimmed) of the taxpayer of that code, of any kind; "" for a null
// name; nothing when no taxpayer has the code.
std::optional<QString> NomeDoContribuinte(const QString& codigo);
// The kind (TipoPessoa) of the taxpayer of that code; nothing when no
// taxpayer has the code.
std::optional<QString> TipoDoContribuinte(const QString& codigo);
