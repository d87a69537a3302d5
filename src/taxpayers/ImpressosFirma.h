#pragma once
// The prints of a firm: its operating licence (the report RelatorioAlvara of
// the parameters), its registration sheet "fic_normal.rpt", the list of its
// property units "imoveis-contrib.rpt" and its closing certificate (the
// report RelatorioCertidaoBaixa), each opened from PastaRelatorios
// with its formula fields and selection set, ready for the viewer. A missing
// file or a report that cannot be read throws ErroExecucao.

#include "dialogs/relatorios/Relatorio.h"

#include <QDate>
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
    // The licence's document type: when given, the selection names it, so
    // that a document of another type with the same number is not printed.
    QString codigoDoc;
    // The licence screen's own fields: the opening hours, the remarks and
    // the clerk who prints (fields 10 to 13 are set when comHorario is).
    bool comHorario = false;
    QString horario;
    QString observacoes;
};

// The licence: field 1 the municipality, 2 the validity, 3 the number, 4 the
// establishment (left as the file has it when there is none), 5 the date of
// issue; with comHorario also 10 the opening hours, 11 the remarks, 12 the
// date of issue and 13 "Emitido por: " and the user's name; the taxpayer's
// rows with that document number (and type, when codigoDoc is given).
std::unique_ptr<Relatorio> PreparaAlvara(const DadosImpressoFirma& d);
// The same report for the licence of that number of the operating-licence
// type (CodigoDocAlvara), its formula fields as the file has them.
std::unique_ptr<Relatorio> PreparaUltimoAlvara(const QString& codigo, const QString& numero);
// The registration sheet: field 1 the municipality, 2 the licence's validity
// (empty without a licence number), 3 the code, 4 the establishment (when
// there is one), 5 empty; the firm, and that licence when a number is shown.
std::unique_ptr<Relatorio> PreparaFic(const DadosImpressoFirma& d);
// The firm's property units: field 1 the municipality, 2 the program title.
std::unique_ptr<Relatorio> PreparaImoveisContribuinte(const QString& codigo);

// The closing certificate ("Certidão de Baixa") of a firm whose registration
// is closed: the layout the parameters name (RelatorioCertidaoBaixa), field 1
// the municipality, 2 the program title, 3 the reason of the closure as its
// list names it; the firm by {tbpessoas.CodPessoa}. Before it,
// RecusaCertidaoBaixa says why there is none to print ("" when there is):
// the firm has no closure date, or one after hoje, or no layout is named.
QString RecusaCertidaoBaixa(const QString& codigo, const QDate& hoje);
std::unique_ptr<Relatorio> PreparaCertidaoBaixa(const QString& codigo);

// The message of a print that failed.
QString TextoErroEmissao(int numero, const QString& descricao);

// The firm's operating licences (CodigoDocAlvara): their numbers, the highest
// first when recentesPrimeiro is set.
QStringList NumerosDeAlvara(const QString& contribuinte, bool recentesPrimeiro);
