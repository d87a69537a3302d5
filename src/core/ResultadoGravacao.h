#pragma once
// What a save of the record writer (GravaRegistro.h) came to. It lives apart
// from the writer, which asks and tells, so that plain logic may name it.

enum class ResultadoGravacao {
    Gravado,        // the statements ran and were committed
    Recusado,       // no right for the operation, or the integrity check refused
    Desistiu,       // the user answered No to the deletion confirmation
    Falhou,         // a database or run-time error; everything was rolled back
    NaoEncontrado,  // the row to alter or delete no longer exists; everything was rolled back
    SemOperacao     // the edit mode is Nenhum (or no mode at all): nothing was run
};
