#pragma once
// The database's version and its upgrade.
//
// TbEmpresa.Versao records which program version last brought the database
// up to date. At every start, once the shared connection is open and before
// the parameters are loaded, the start-up calls VerificaVersaoBanco; the
// administrators' menu command "Atualizar Versão do BD" calls
// AtualizaBancoDados directly. Plain logic: the callers show the outcomes.

#include "core/Desfecho.h"

#include <QString>
#include <QStringList>

// Compares TbEmpresa.Versao with the program's version and runs the upgrade
// when the database is older (or its version is null, empty or not a version
// at all); sucesso then, and when the versions are equal (the upgrade's own
// failures are not told at the start: the menu command names them). A
// database written by a newer program is left alone, with a warning in
// avisos (exclamation icon). No parameter row: the warning "Erro na abertura
// da tabela de configuração. Contacte o administrador do sistema" (critical
// icon, title "Quorvan") and no upgrade. The start-up shows the warnings.
// Throws ErroExecucao when the version cannot be read (missing table or
// column, connection failure): the start-up's own handling reports it.
Desfecho VerificaVersaoBanco();

// The outcome of the upgrade: sucesso when no statement failed, with
// "Atualização concluída!" in mensagem; otherwise mensagem names the failed
// statements (to be shown with the exclamation icon), each also in falhas
// with the server's text.
struct ResultadoAtualizacaoBanco : Desfecho {
    QStringList falhas;
};

// Brings the connected database to the layout and data rules of this
// program's version: one fixed list of steps, each applied only where the
// database differs; a step that fails is skipped and the list goes on. The
// program's version is written into TbEmpresa.Versao after the last step.
ResultadoAtualizacaoBanco AtualizaBancoDados();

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
