#pragma once
// The table search FrmPesqTab without its screen: for each calling form (and,
// for the forms with several boxes, the caller's active control) the table
// searched, the grid's columns, the statement and the controls written.

#include "Pesquisas.h"

#include <QStringList>
#include <QVector>

class QWidget;

struct CasoPesqTab {
    enum Tipo {
        Tabela,     // a code table searched by one column
        Atividade,  // the activities of one section of the classification, or of all others
        NotaAvulsa  // stand-alone invoices with their provider and taker
    };
    struct Escrita {
        int coluna;        // grid column whose text is written
        QString controle;  // the caller's control
    };

    QString chamador;
    QStringList controlesAtivos;  // empty: whatever control is active
    Tipo tipo = Tabela;
    QString tabela;
    QString coluna;               // searched and ordered by
    QString condicaoFixa;         // always part of the condition (activities)
    QVector<ModeloGrade::Coluna> colunas;  // five, those bound to nothing blank
    QVector<Escrita> escritas;
};

// The case for the caller and its active control; nullptr when the dialog
// has none (the list stays empty and OK writes nothing). Names compare
// without regard to letter case.
const CasoPesqTab* CasoPesqTabPara(const QString& chamador, const QString& controleAtivo);

// The grid's columns when the dialog has no case for its caller.
QVector<ModeloGrade::Coluna> ColunasPesqTabSemCaso();

// Declares the caller's controls the dialog writes and, where the case
// depends on it, the active controls it tells apart
// (core/ControlesDeOutrosForms.h).
void DeclaraControlesPesqTab();

// The statement that lists the rows for the text of the argument box. An
// empty box lists every row (except for activities, which always filter); a
// box of blanks is not empty: its trimmed argument is searched.
QString SqlPesqTab(const CasoPesqTab& caso, const QString& textoArgumento, bool exato);

// Writes the chosen row (its cells as the grid shows them) into the caller.
// Nothing is written when the code (column 0) is null. A control that the
// caller lacks throws ErroExecucao(ErroItemNaoEncontrado) before anything is
// written.
void EscrevePesqTabNoChamador(const CasoPesqTab& caso, QWidget* chamador, const ModeloGrade& grade, int linha);
