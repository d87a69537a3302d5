#pragma once
// Numbers of the numbered registers, drawn from the counter row TbCodigos,
// and the municipal registration number with its modulus-11 check digit.

#include <QString>
#include <QStringList>

// Issues the next code of a counter column, zero-padded to the width (never
// cut: width 2 after 99 gives 100). The row is read locked, incremented and
// written back in one transaction, so two workstations never draw the same
// code. Throws ErroExecucao when the database fails.
QString GeraCodigo(const QString& coluna, int largura);
// The next `quantidade` codes of the counter in one draw, in order (a mass
// run numbering a block of documents); empty for a count below 1.
QStringList GeraCodigos(const QString& coluna, int largura, int quantidade);

// Next municipal registration number: seven digits and the check digit.
QString GeraInscricaoMunicipal();

// The number as seven digits followed by its check digit.
QString CalculaDigitoVerificador(const QString& numero);
