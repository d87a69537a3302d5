#pragma once
// The child rows of a taxpayer as the register forms list them on their tabs:
// activities, partners, exemptions and immunities, delivered documents,
// licences and authorizations. Each list gives the keys (offered in the tab's
// key box) and the lines of the list, in key order, each line a mark, the
// key, " - " and the description, or an error text where the description's
// row is missing. Plain reads: nothing is shown here.
//
// Also the numbering of the licence types that number their documents
// themselves.

#include "core/Desfecho.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct ListaDependentes {
    QStringList chaves;
    QStringList linhas;
    // A principal activity, or a managing partner, is among the rows.
    bool temPrincipal = false;
};

// "P " the principal activity, "X " one that stopped, three blanks otherwise.
ListaDependentes ListaAtividades(const QString& contribuinte);
// "G " the manager, "X " a partner who left, three blanks otherwise; only the
// rows of firms (TipoPessoa "2").
ListaDependentes ListaSocios(const QString& firma);
// Three blanks before every revenue.
ListaDependentes ListaIsencoes(const QString& contribuinte);
// "X " a document whose validity ended before hoje, three blanks otherwise.
ListaDependentes ListaDocumentos(const QString& contribuinte, const QDate& hoje);
// The same mark for licences and authorizations of every type; the key is
// the document's number.
ListaDependentes ListaAlvaras(const QString& contribuinte, const QDate& hoje);

// The warnings of the lists without a principal activity or a manager.
QString TextoSemAtividadePrincipal();
QString TextoSemGerente();
// A firm without a manager is warned about unless its legal nature is of
// group "1" (public bodies).
bool AvisaSemGerente(const ListaDependentes& socios, const QString& naturezaJuridica);

// The description of an activity code in the classification; nothing when
// the code is not there.
std::optional<QString> DescricaoDaAtividade(const QString& codigo);

// The next number of a licence type that numbers its documents: the type's
// last number plus one (1 when it has none) as six digits, written back as
// the type's last number at once, in its own transaction with the type's row
// locked, so two workstations never draw the same number. Nothing when the
// type (found by its description) no longer exists: a refusal with
// TextoTipoDeDocumentoExcluido(). A database failure comes back in erro.
struct NumeroDocumento : Desfecho {
    QString numero;  // six digits, when sucesso
};
NumeroDocumento ProximoNumeroDocumento(const QString& descricaoTipo);
// "Alvará/Autorização foi excluído por outro usuário enquanto você cadastrava este registro!"
QString TextoTipoDeDocumentoExcluido();

// The value of a text's leading digits ("000120" 120, "12A" 12, "A" 0).
long long ValorDosDigitosIniciais(const QString& texto);
