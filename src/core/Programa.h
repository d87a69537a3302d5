#pragma once
// Facts about the running program: its folder, version and title.

#include <QString>

namespace Programa {

// Folder of the executable (where quorvane.ini and "relatorios" live).
// Tests point it elsewhere with definePasta.
QString pasta();
void definePasta(const QString& pasta);
// pasta() joined with a file name.
QString caminho(const QString& nomeArquivo);

QString nomeProduto();           // "Quorvane"
QString versao();                // "5.2.0": major.minor.revision
int versaoMaior();
int versaoMenor();
int versaoRevisao();
QString tituloSistema();         // "Quorvane Versão 5.2.0"
QString nomeEmpresa();
QString avisoLegal();
QString descricao();

// This computer's name, or "Monousuário" when it cannot be read.
QString nomeComputador();

}  // namespace Programa
