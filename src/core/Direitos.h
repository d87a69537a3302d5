#pragma once
// The user's rights per form (or per routine or report group guarded like a
// form), kept in TbAlcada as six "1"/"0" flags, and the catalogue of guarded
// forms TbFormularios.
//
// Administrators pass every check; but including, altering, deleting and the
// sixth right are refused to everybody while the working exercise is not the
// current year: earlier exercises are read-only. Every check reads the
// database when called, so a right changed by the users form counts at once.
// A failed query throws ErroExecucao to the caller.

#include "ModoEdicao.h"

#include <QString>
#include <optional>

// May the user open the form? An administrator may open every form; anyone
// else needs a row of the form in TbAlcada whose right to access is "1".
// PermiteAcesso (Formularios.h) tells the user a refusal.
enum class AcessoFormulario { Administrador, Concedido, NaoCadastrado, Negado };
AcessoFormulario AcessoAoFormulario(const QString& nomeForm);

// Silent checks: the caller tells the user.
bool PermiteIncluir(const QString& nomeForm);
bool PermiteAlterar(const QString& nomeForm);
bool PermiteExcluir(const QString& nomeForm);
bool PermiteOutro(const QString& nomeForm);
bool PermiteImprimir(const QString& nomeForm);

// The refusal that a plain-logic writer returns when the user lacks the
// right that guards it: the text and title its screen shows.
struct RecusaDireito {
    QString texto;
    QString titulo;  // empty: the caller's caption
};

// The right a save needs for its mode on the form (Inclusao PermiteIncluir,
// Alteracao PermiteAlterar, Exclusao PermiteExcluir), asked silently, with the record
// writer's refusal: the operator's name, a carriage return and "Você não tem
// permissão para inclusão nesta tabela." under "Inclusão de Registro" (and
// the same for "alteração" and "exclusão"). Nothing when the right is there
// or the mode is Nenhum. Every writer that a screen guards by one
// of these rights asks it itself with this, so that a caller other than the
// screen cannot write what the screen would refuse.
std::optional<RecusaDireito> RecusaGravacao(const QString& nomeForm, ModoEdicao modo);

// Enters the form into the catalogue of guarded forms, once: an existing row
// (whatever the letter case of its name) is never changed.
void RegistraFormulario(const QString& nomeForm, const QString& descricao);
