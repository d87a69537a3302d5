#pragma once
// The catalogue of the forms under access rights (TbFormularios) as the
// users form keeps it, and each user's rights per form (TbAlcada): the fixed
// list registered when the users form opens, the completion of a user's
// missing rows with the catalogue's defaults, and the reading and writing of
// one form's rights. A failed query throws ErroExecucao.
//
// The rights checks themselves are in core/Direitos.h; they read these rows.

#include "core/Conexao.h"

#include <QString>
#include <QVector>
#include <optional>

namespace Alcadas {

struct FormularioGuardado {
    QString nome;       // the name the rights are asked by
    QString descricao;  // the line of the rights grid
};

// The forms and report groups under rights, in the order they are
// registered. The accounts table is entered as FrmTbConta, the name its form
// and its menu entry ask; the backup, the cash opening, the collection
// closing, the ITBI assessment and the index table are there because the
// main window's menus ask for them.
const QVector<FormularioGuardado>& FormulariosFixos();

// Enters each form of the fixed list that the catalogue lacks (names compared
// without regard to case), its name upper-cased, system "VYR", type "1" and
// every default right "0", through the record writer under the users form's
// include right. The writer tells the user a refusal or an error; the walk
// stops there, since the forms after it would fare alike. Returns how many
// were registered.
int ChecaFormsQuorvane();

// "ADMIN" in any letter case: it never gets rows of rights, every check
// being answered for it by the administrator flag.
bool UsuarioIrrestrito(const QString& usuario);

enum class Completamento {
    Completo,        // every registered form has a row of the user now
    Irrestrito,      // "ADMIN": nothing done
    SemUsuario,      // an empty code: nothing done
    SemFormularios   // the catalogue is empty: nothing done
};
// Creates the user's missing rows: the right to open "1" and the other five
// as the catalogue's defaults. Rows that exist are never changed.
Completamento AtualizaAlcadas(const QString& usuario);

struct DireitosForm {
    bool acessar = false;
    bool incluir = false;
    bool alterar = false;
    bool excluir = false;
    bool imprimir = false;
    bool outro = false;
    bool operator==(const DireitosForm& o) const;
};

// The user's row for the form, when there is one.
std::optional<DireitosForm> LeAlcada(const QString& usuario, const QString& nomeForm);

// Writes the six rights of one form for the user; only an existing row
// changes, a missing one is not created.
ErroBanco AtribuiAlcada(const QString& nomeForm, const DireitosForm& direitos, const QString& usuario);

// The user's rights for the grid, one row per registered form ordered by its
// description: DescricaoForm, then Acessar, Incluir, Alterar, Excluir,
// Imprimir and Outro as "Sim" or "Não", and NomeForm. Rows of forms no longer
// registered are left out.
Recordset ConsultaAlcadas(const QString& usuario);

}  // namespace Alcadas
