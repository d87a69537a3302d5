#pragma once
// Acts and public services priced for a DAM, and the DAM of an act.
//
// An act of TbAtosAcoes names its main revenue and up to four further ones.
// The act DAM form prices it when the act is chosen: by the act's own value
// in fiscal units (UFM) when it ignores the formula, otherwise by the main
// revenue's formula through the tax engine; the further revenues always by
// their formulas. The stand-alone invoice and the ITBI fee price the act that
// the system parameters name in the same way (DamNotaAvulsa.h, DamItbi.h).
//
// Plain logic: nothing here shows a message. A refusal comes back with the
// text the user is to see, the engine's warnings with their style.

#include "GravacaoDam.h"

#include "core/Avisos.h"
#include "core/Decimal.h"
#include "tax_engine/CalculoTributo.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class CacheTributario;

// ---- acts

struct AtoDam {
    QString codigo;              // four digits, unique
    QString grupo;
    QString descricao;           // trimmed
    Decimal valorFixo;           // in fiscal units
    std::optional<Decimal> valorPorUnidade;   // in fiscal units; nothing when null
    QString descricaoUnidade;    // trimmed
    QString ignorarFormula;      // "1": the act DAM prices the main revenue by the fixed value
    bool baseCalculo = false;    // the act DAM shows a base box
    bool imovel = false;         // a property unit must be given
    bool inscricao = false;      // the taxpayer must have a municipal registration
    QString receita;             // the main revenue; empty when null
    std::array<QString, 4> outras;   // Receita2 to Receita5; empty when null
};

// The act of that code, within the group when one is given. A failed query
// throws ErroExecucao.
std::optional<AtoDam> LeAto(const QString& codigo, const QString& grupo = QString());

// The act a parameter of TbEmpresa names ("AtoNfAvulsa", "AtoTaxaITBI");
// nothing when the parameter is empty or names no act.
std::optional<AtoDam> LeAtoDoParametro(const QString& coluna);

// The groups of acts, "code - description" in the order the table gives them.
QStringList ItensGruposAtos();
// The description of a group, when it exists.
std::optional<QString> DescricaoGrupoAtos(const QString& grupo);

// ---- pricing a revenue

struct PrecoReceita {
    Decimal valor;
    Avisos avisos;               // the engine's
    // The fiscal unit of the month is missing while the revenue's formula
    // multiplies by it (the engine would count the unit as 1): the refusal.
    std::optional<QString> recusa;
};

// The revenue's amount by its formula with the first set given and the other
// two at 0, for the exercise (empty: the working one) and the current month.
PrecoReceita PrecificaReceita(const QString& receita, const ConjuntoCalculo& conjunto1, CacheTributario& cache,
                              const QString& exercicio = QString());

// The lines of an act's further revenues (the empty ones skipped), each
// priced with the first set the caller gives for it; total is the sum of the
// lines as they are stored (to cents). The first refusal stops it.
struct LinhasPrecificadas {
    QVector<LinhaReceitaDam> linhas;
    Decimal total;
    Avisos avisos;
    std::optional<QString> recusa;
};
LinhasPrecificadas PrecificaLinhas(const std::array<QString, 4>& receitas,
                                   const std::function<ConjuntoCalculo(const QString& receita)>& conjunto,
                                   CacheTributario& cache);

// ---- pricing an act for the act DAM

struct ReceitaAto {
    QString receita;
    QString sigla;               // trimmed
    QString descricao;           // trimmed
    Decimal valor;
};

struct PrecoAto {
    // The act cannot be issued: the refusal (no main revenue, a revenue
    // missing from TbReceitas, no fiscal unit for an act priced in it).
    std::optional<QString> recusa;
    AtoDam ato;
    bool ignoraFormula = false;
    Decimal valorFixo;           // the fixed value x the fiscal unit
    Decimal valorUnidade;        // the value per unit x the fiscal unit; 0 without one
    ReceitaAto principal;        // its valor is the main value
    std::array<std::optional<ReceitaAto>, 4> outras;   // the slots of Receita2 to Receita5
    bool exigeImovel = false;    // the act or its main revenue asks for a unit
    bool exigeInscricao = false; // ... for a registered taxpayer
    int qtdParcelas = 1;         // the main revenue's most instalments; 1 when not above 0
    Avisos avisos;               // the engine's, in the order met
    // The main value plus the further revenues.
    Decimal total() const;
};

// Prices the act with the fiscal unit of the month (nothing when it is not
// registered) for the working exercise and the current month.
PrecoAto PrecificaAto(const AtoDam& ato, const std::optional<Decimal>& ufm);

// What a typed quantity makes of the main value: quantity x value per unit,
// or the fixed value for an act without one; nothing for a quantity that is
// not above 0.
std::optional<Decimal> ValorPelaQuantidade(const PrecoAto& preco, const Decimal& quantidade);

// The expediente fee of an act DAM, when the clerk asks for it, the
// parameter names a revenue and the act's revenues do not include it.
std::optional<PrecoReceita> TaxaExpedienteAto(const PrecoAto& preco, bool pedida);

// ---- the act DAM

struct EntradaDamAto {
    PrecoAto preco;              // the act as priced when it was chosen
    // The value of the quantity typed for an act priced per unit
    // (ValorPelaQuantidade): the main value of an act whose own is 0. The
    // further revenues are never taken for it, so they count once.
    Decimal valorQuantidade;
    std::optional<PrecoReceita> taxaExpediente;  // TaxaExpedienteAto
    QString observacao;          // the complementary description
    QString contribuinte;
    QString imovel;
    QDate periodoInicial;        // invalid: null
    QDate periodoFinal;
    int quantidade = 1;          // the instalment count (already brought to the minimum)
    QDate vencimento;            // the single payment's and first instalment's due date
    QString diaVencimento;       // empty: the due date's day
    QVector<QDate> vencimentos;  // instalments 1 to N when N is above 1
    QDate dataInclusao;          // invalid: today
    QString usuarioInclusao;     // empty: CodUsuario
};

// The document's total: the fee, the main value (the quantity's value when
// the act's own is 0) and the further revenues.
Decimal TotalDamAto(const EntradaDamAto& entrada);

// The refusals of an act DAM of nothing to pay: an act priced per unit
// without a quantity (its unit's name given), any other act priced at 0,00.
QString TextoAtoSemQuantidade(const QString& unidade);
QString TextoAtoSemValor();

// The refusal of a user without the right to issue an act DAM.
QString TextoSemAlcadaDamAto();

// Writes the act DAM: its header (observation: the act's description, ": "
// and the complementary one), a line per further revenue and the fee, row
// "00" and the instalments (which add up to the total exactly), in one
// transaction. Refused without an act ("Informe uma receita valida!"),
// without the right to include on FrmDamAto (the user's name and
// TextoSemAlcadaDamAto()), with a total not above 0,00 (ValorInvalido:
// TextoAtoSemQuantidade or TextoAtoSemValor), or with a count or due dates
// that cannot be used.
ResultadoDam EmiteDamAto(const EntradaDamAto& entrada);
