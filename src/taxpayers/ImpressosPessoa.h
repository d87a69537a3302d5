#pragma once
// The registration sheet of a natural person, "espelho-pessoa.rpt", opened
// from PastaRelatorios with its formula fields and selection set, ready for
// the viewer: field 1 the municipality, 2 the program title, 3 the code, 4
// the sex and 5 the civil state as their lists describe them; the person by
// {tbpessoas.CodPessoa}. A missing file or a report that cannot be read
// throws ErroExecucao.

#include "dialogs/relatorios/Relatorio.h"

#include <QString>
#include <memory>

std::unique_ptr<Relatorio> PreparaEspelhoPessoa(const QString& codigo);
