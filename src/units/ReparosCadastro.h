#pragma once
// Repairs of the real-estate register that the property tax depends on,
// started from the main window's special routines. They ask nothing and show
// nothing: the menu entry that runs them asks its confirmation and shows the
// end of the run; the progress callback keeps its window alive.

#include "core/Desfecho.h"
#include "tax_engine/CacheTributario.h"

#include <QString>

// What a repair did: the rows it wrote (gravados); on a statement the database
// refused, the failure (erro) and, where the repair can say how far it got,
// the text for the user (mensagem). What was written before the refusal stays.
struct ResultadoReparo : Desfecho {
    int gravados = 0;
};

// Recomputes, for every lot, the number of its units and the sum of their
// built areas. A lot without units, or whose units all lack a built area,
// keeps its totals. gravados: the lots written.
ResultadoReparo AtualizaAreaLotes(const ProgressoMotor& progresso = {});

// Makes sure every unit with a property-tax DAM in an exercise (2005 to this
// year) has the six answers of the building-standard survey parameter "001"
// for that exercise, adding the missing ones with the sixth answer chosen.
// With no unit code every unit is done. gravados: the answers added. The
// units are taken by code in blocks, each completed by one statement; when
// the database refuses one, mensagem says which block it was and that the
// blocks before it stay written.
ResultadoReparo AtualizaCadastroTecnico(const QString& cci, const ProgressoMotor& progresso = {});

// Makes both repairs known by name ("AtualizaAreaLotes", and
// "AtualizaCadastroTecnico" for every unit) for the menu entries that run
// them on the main window's progress bar, with their confirmation and their
// closing message; a failed repair reaches the entry as ErroExecucao with its
// text.
void RegistraRotinasReparos();
