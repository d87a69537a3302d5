#pragma once
// The edit mode of a register form and of the record writer: what a save
// does with its record. A form holds it while the clerk edits (Formulario::
// modoEdicao), and the writer builds its statement and asks the right by it.

enum class ModoEdicao {
    Nenhum,     // browsing: there is nothing to save
    Inclusao,   // a new record: INSERT, the right to include
    Alteracao,  // the record on view altered: UPDATE by its key, the right to alter
    Exclusao    // the record on view deleted: DELETE by its key, the right to delete
};
