#pragma once
// The property-unit search FrmPesqCCI without its screen: the check of each
// name typed in the cascade (district, neighbourhood, street, lot number, old
// lot number), always within the place chosen above it, the search statement
// and the unit chosen as the caller gets it.

#include "Pesquisas.h"

#include "core/PedidoPesquisa.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The code of a name or number typed, looked up only among the rows of the
// place chosen above it (a street of the neighbourhood chosen, not one of the
// same name elsewhere); nothing when there is none.
std::optional<QString> CodigoDistrito(const QString& nome);
std::optional<QString> CodigoBairro(const QString& nome, const QString& distrito);
std::optional<QString> CodigoLogradouro(const QString& nome, const QString& bairro);
std::optional<QString> CodigoLote(const QString& numero, const QString& logradouro);
std::optional<QString> ConfereLoteAntigo(const QString& loteAntigo, const QString& logradouro);

// The criteria in force; an empty code is a criterion not in force.
struct CriteriosImovel {
    QString distrito;
    QString bairro;
    QString logradouro;
    QString numeroLote;
    QString loteAntigo;
};
// The statement of the search; "" when no district is in force (no search).
QString SqlPesqImovel(const CriteriosImovel& c);

// The grid's columns, in the positions the choice is read by.
QVector<ModeloGrade::Coluna> ColunasPesqImovel();
enum ColunaImovel {
    ColBairro = 0, ColLogradouro, ColQuadra, ColLote, ColCci, ColComplemento, ColCep, ColNumero, ColCodLote, ColLoteAntigo
};

// The state the municipality lies in (the parameter row's Estado).
QString UfDoMunicipio();

// The text of a unit's location as the firm and professional registers show it.
QString LocalizacaoImovel(const QStringList& celulas);

// The unit chosen (the cells by grid position) as the caller gets it, with
// its address as the person registers write it. `cidade` is the district
// combo's text, `uf` the municipality's state.
EscolhaImovel EscolhaImovelDe(const QStringList& celulas, const QString& cidade, const QString& uf);
