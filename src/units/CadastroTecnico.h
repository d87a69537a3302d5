#pragma once
// The technical survey of a property unit ("Boletim de Cadastro"): for each
// survey parameter of an exercise (TbParametrosBci), the unit's answer is one
// row per line of the parameter's item list in TbCadastro_Tecnico_Imovel,
// marked "S" or "N", all carrying the same quantity.
//
// A parameter or an answer missing from the working exercise is taken from
// the latest earlier exercise (from 2005 on) that has it. Nothing is read or
// written for a unit that is not saved: its answers go in once it exists.
// Each opening that creates rows, and each save, is one transaction.

#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The earliest exercise the copies look back to.
constexpr int PrimeiroExercicioCadastroTecnico = 2005;

// The parameters of the exercise as the survey grid lists them:
// Parametro_BCI, Descricao, Tipo_Resposta, Gera_Pontos, by code.
QString SqlParametrosCadastroTecnico(const QString& exercicio);

// One parameter of an exercise with the lines of its item list: the item
// code, a blank and the first 45 characters of its description, blank items
// skipped (so line k answers the k-th filled item).
struct ParametroCadastroTecnico {
    bool encontrado = false;
    QString codigo;
    QString descricao;
    QString tipoResposta;  // "0" quantity, "1" several items, "2" one item
    QStringList linhas;
};
ParametroCadastroTecnico LeParametroCadastroTecnico(const QString& parametro, const QString& exercicio);

// The hint shown beside the list for an answer type.
QString DicaTipoResposta(const QString& tipoResposta);

// The unit's answer to one parameter, as the list shows it; sucesso once it
// was read, a failed copy or creation in erro (nothing of it was kept).
struct RespostaCadastroTecnico : Desfecho {
    ParametroCadastroTecnico parametro;
    bool unidadeGravada = false;      // the unit exists: its answers can be read and written
    QVector<bool> marcas;             // one per line of the parameter
    std::optional<Decimal> quantidade;  // the stored quantity (the last row's), none when no row has one
    QString exercicioLido;            // the exercise the marks come from ("" none)
};

// Opens the parameter of the exercise for the unit. With grava: the
// parameter is copied into the exercise when it lacks it, the unit's answer
// likewise, and a unit without any answer gets one unmarked row per line
// (quantity 0) -- all in one transaction; then the exercise's rows are read.
// Without it nothing is written and a missing answer is shown as the
// earlier exercise holds it. An empty or unsaved unit code reads only the
// parameter.
RespostaCadastroTecnico AbreParametroCadastroTecnico(const QString& cci, const QString& parametro,
                                                     const QString& exercicio, bool grava);

// sucesso when written; why nothing was written, to be shown, in mensagem;
// a database failure (nothing written) in erro.
using ResultadoCadastroTecnico = Desfecho;

// A unit without any survey answer, in any exercise, while no exercise has
// a survey parameter: its survey cannot be answered. The register tells it
// when it loads the unit ("Atenção - A tabela de parâmetros do BCI está
// vazia...").
bool BoletimSemParametros(const QString& cci);
QString TextoParametrosBciVazia();

// The refusal of a survey for a unit not yet saved.
QString TextoUnidadeNaoGravadaCadastroTecnico();

// Writes the unit's answer to the parameter in the exercise: one row per
// line (marcas), "S" or "N", each with the quantity; existing rows updated,
// missing ones inserted; one transaction. Refused for an empty or unsaved
// unit code, and for a user without the right to alter on the unit screen.
ResultadoCadastroTecnico GravaRespostaCadastroTecnico(const QString& cci, const QString& parametro,
                                                      const QString& exercicio, const QVector<bool>& marcas,
                                                      const Decimal& quantidade);

// The copies from the latest earlier exercise, on their own (each joins the
// caller's transaction when one is open). True when something was copied.
bool CopiaParametroDeExercicioAnterior(const QString& parametro, const QString& exercicio);
bool CopiaRespostaDeExercicioAnterior(const QString& cci, const QString& parametro, int itemMaximo,
                                      const QString& exercicio);
