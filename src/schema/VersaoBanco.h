#pragma once
// The database's version and its upgrade.
//
// TbEmpresa.Versao records which program version last brought the database
// up to date. At every start, once the shared connection is open and before
// the parameters are loaded, the start-up calls VerificaVersaoBanco; the
// administrators' menu command "Atualizar Versão do BD" calls
// AtualizaBancoDados directly.

#include <QString>
#include <QStringList>

// Compares TbEmpresa.Versao with the program's version and runs the upgrade
// when the database is older (or its version is null, empty or not a version
// at all). A database written by a newer program is left alone with a
// warning. No parameter row: the message "Erro na abertura da tabela de
// configuração. Contacte o administrador do sistema" and no upgrade.
// Throws ErroExecucao when the version cannot be read (missing table or
// column, connection failure): the start-up's own handling reports it.
void VerificaVersaoBanco();

// Brings the connected database to the layout and data rules of this
// program's version: one fixed list of steps, each applied only where the
// database differs; a step that fails is skipped and the list goes on. The
// program's version is written into TbEmpresa.Versao after the last step.
// Shows nothing. Returns true when no statement failed; `falhas` (when given)
// receives each failed statement with the server's text.
bool AtualizaBancoDados(QStringList* falhas = nullptr);

// Fills TbMunicipios.SiglaUF from the state names (NomeUF), compared exactly
// with the names of the 27 states; a name that matches none gets an empty
// abbreviation. Throws ErroExecucao when the database fails.
void AtualizaSiglasUF();

// Abbreviation of a state's name as TbMunicipios writes it ("São Paulo" ->
// "SP"); empty when the name is not exactly one of the 27.
QString SiglaDoEstado(const QString& nomeEstado);

// -1, 0 or 1 as version text `a` is older than, equal to or newer than `b`,
// comparing the numbers joined by "." one by one ("5.10.0" is newer than
// "5.9.3"). Returns 0 also when either text is not a version.
int ComparaVersoes(const QString& a, const QString& b);

// This library has no forms; kept for the uniform start-up of the subsystems.
void RegistraFormsSchema();
