#pragma once
// The taxpayer search FrmPesqPessoa without its screen: the callers with the
// person type each one sees and the controls each one receives, the search
// fields and orders, and the statement.

#include "Pesquisas.h"

#include <QStringList>
#include <QVector>

class QWidget;

// Grid columns, fixed for every caller.
enum ColunaPessoa { ColCodigo = 0, ColNome = 1, ColFantasia = 2, ColCnpj = 3, ColCpf = 4 };

struct CasoPesqPessoa {
    enum Fonte {
        Coluna,            // the grid column given
        CnpjOuCpf,         // the CNPJ when it holds more than blanks, else the CPF
        DocumentoCertidao  // the CNPJ when the caller's option OptDoc_0 is chosen, else the CPF
    };
    struct Escrita {
        Fonte fonte;
        int coluna;  // for Coluna
        QString controle;
    };

    QString chamador;
    QStringList controlesAtivos;  // empty: whatever control is active
    QString tipoComArgumento;     // TipoPessoa the list is limited to; "" for every type
    QString tipoSemArgumento;     // the same while the argument box is empty
    QVector<Escrita> escritas;
};

// The case for the caller and its active control; nullptr when the dialog
// has none (every type is listed and OK writes nothing). Names compare
// without regard to letter case.
const CasoPesqPessoa* CasoPesqPessoaPara(const QString& chamador, const QString& controleAtivo);

// The grid's columns: code, name, trade name, CNPJ and CPF; the name is the
// descriptive column.
QVector<ModeloGrade::Coluna> ColunasPesqPessoa();
constexpr int ColunaNomePesqPessoa = 1;

// Declares the caller's controls the dialog writes and, where the case
// depends on it, the active controls it tells apart
// (core/ControlesDeOutrosForms.h).
void DeclaraControlesPesqPessoa();

// The search fields (the options OptPesq 0 to 7): their captions, the column
// searched and the length the argument box takes.
struct CampoPesqPessoa {
    QString titulo;
    QString coluna;
    int tamanho;
};
const QVector<CampoPesqPessoa>& CamposPesqPessoa();
// The orders (the options OptOrdem 0 to 3).
const QStringList& OrdensPesqPessoa();

// The statement for the argument box's text. `campo` is the chosen search
// field (-1: none, Nome_Razao is searched), `ordem` the chosen order.
QString SqlPesqPessoa(const CasoPesqPessoa* caso, const QString& textoArgumento, bool exato, int campo, int ordem);

// Writes the chosen row into the caller. A control that the caller lacks
// throws ErroExecucao(ErroItemNaoEncontrado) before anything is written.
void EscrevePesqPessoaNoChamador(const CasoPesqPessoa& caso, QWidget* chamador, const ModeloGrade& grade, int linha);
