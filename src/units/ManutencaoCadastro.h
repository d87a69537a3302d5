#pragma once
// The maintenance routines of the real-estate register that the main window's
// menu runs: the import of the building-standard letters, the repair of the
// zoning, and the two marks that select units without zone or without
// survey. Each walks its table in key-ordered blocks, writes each block in
// one transaction by a few set-oriented statements, and stops at the first
// statement the database refuses: the blocks before it stay written, that
// block and the ones after it stay as they were, and the outcome says which
// statement stopped it. They ask and show nothing; the menu entry does.

#include "core/Desfecho.h"
#include "core/Rotinas.h"

#include <QString>

// sucesso when it ran to its end; otherwise erro is the database's answer to
// the statement that stopped it and mensagem tells what stopped it and what
// stayed ("" when concluded).
struct ResultadoManutencao : Desfecho {
    int lidas = 0;           // rows walked
    int alteradas = 0;       // rows written
};

// The building standard letters "A" to "E" of TbTmpPadrao (compared whole
// and case-sensitively) become, for each unit listed there, the exercise-2005
// items "0" to "4" of survey parameter "001", the letter's item "S" and the
// others "N", in place of the unit's rows of that parameter in every
// exercise. Any other value leaves the five items "N"; when a unit is listed
// twice the later row decides. A row without a unit code is passed over.
// Progress: the rows of TbTmpPadrao done and their total.
ResultadoManutencao ImportaPadraoEdificacao(const Rotinas::Progresso& progresso = {}, int bloco = 2000);

// Three repairs, in this order: the zoning rows of a unit one of whose rows
// carries a three-character lot (blanks around it not counted) all get the
// unit's lot code (rows of a unit that is not registered, or has no lot, stay
// as they were); every unit's TmpStatus_Unidade becomes "Z" when its lot is
// not registered, "S/ZONA" when it has no zoning row in any exercise, and ""
// otherwise; every lot's TotalUnidades becomes the number of its units.
// Progress of each step in turn: the rows it walked and their total.
ResultadoManutencao AcertaZoneamento(const Rotinas::Progresso& progresso = {}, int bloco = 2000);

// Every unit of a registered lot gets in SelecaoEspecial the zone of its lot
// in the exercise (the lowest zone when the lot's zoning rows name several),
// or "X" when the lot has no zoning row of the exercise. Units whose lot is
// not registered keep their mark. Progress: lots done and their total.
ResultadoManutencao RotBCISemZona(const QString& exercicio, const Rotinas::Progresso& progresso = {},
                                  int bloco = 1000);

// Every built unit (AreaEdificada above 0) gets in SelecaoEspecial "Y" when it
// has no survey row of the exercise, of any parameter, and one blank
// otherwise; the other units keep their mark. Progress: built units done and
// their total.
ResultadoManutencao RotBCIEdfSemCadTecnico(const QString& exercicio, const Rotinas::Progresso& progresso = {},
                                           int bloco = 2000);

// Makes the four routines known to the menu by the names its entries run
// ("MnuManuPadrao", "AcertaZona", "RotBCISemZona" for the working exercise,
// "RotBCIEdfSemCadTecnico" likewise). A routine that stopped throws
// ErroExecucao whose description is the outcome's message.
void RegistraRotinasManutencao();
