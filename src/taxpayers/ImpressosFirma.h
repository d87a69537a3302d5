#pragma once
// The prints of a firm: its operating licence (the report RelatorioAlvara of
// the parameters), its registration sheet "fic_normal.rpt" and the list of
// its property units "imoveis-contrib.rpt", each opened from PastaRelatorios
// with its formula fields and selection set, ready for the viewer. A missing
// file or a report that cannot be read throws ErroExecucao.

#include "dialogs/relatorios/Relatorio.h"

#include <QString>
#include <QStringList>
#include <memory>

// What the firm form shows of the firm and of its licence when it prints.
struct DadosImpressoFirma {
    QString codigo;          // the firm's code
    QString numeroAlvara;    // the licence number box ("" none)
    QString validadeAlvara;  // the validity box as shown
    QString emissaoAlvara;   // the date-of-issue box as shown
    QString endereco;        // the establishment's address line ("" none)
};

// The licence: field 1 the municipality, 2 the validity, 3 the number, 4 the
// establishment (left as the file has it when there is none), 5 the date of
// issue; the firm's rows with that document number.
std::unique_ptr<Relatorio> PreparaAlvara(const DadosImpressoFirma& d);
// The registration sheet: field 1 the municipality, 2 the licence's validity
// (empty without a licence number), 3 the code, 4 the establishment (when
// there is one), 5 empty; the firm, and that licence when a number is shown.
std::unique_ptr<Relatorio> PreparaFic(const DadosImpressoFirma& d);
// The firm's property units: field 1 the municipality, 2 the program title.
std::unique_ptr<Relatorio> PreparaImoveisContribuinte(const QString& codigo);

// The message of a print that failed.
QString TextoErroEmissao(int numero, const QString& descricao);

// The firm's operating licences (CodigoDocAlvara): their numbers, the highest
// first when recentesPrimeiro is set.
QStringList NumerosDeAlvara(const QString& contribuinte, bool recentesPrimeiro);
