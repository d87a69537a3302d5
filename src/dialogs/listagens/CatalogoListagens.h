#pragma once
// The report catalogue TbListagensVyr: one row per listing the listing
// dialogs can print, addressed by its title. A row names the report file, the
// menu group that offers it, the report field a range of records applies to
// and the kind of that range, an additional selection formula, and which
// formula field of the report receives the listing's title.
//
// Here live the reading of the catalogue, the letters and labels of its
// coded columns, and what printing one catalogued listing makes of its row
// and of the range the clerk typed: the selection formula, the title and the
// heading fields. The screens only gather the range and show the outcome.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Relatorio;

struct ListagemCatalogo {
    QString titulo;
    QString arquivo;            // relative to PastaRelatorios; used trimmed
    QString ativo;
    QString selecao;            // "P", "C", "I", "G" or empty (no range)
    QString campo;              // the report field of the range, "tbpessoas.CodPessoa"
    QString grupo;              // menu group letter
    QString tipoCampo;          // "D" date, "C" character, "N" numeric
    QString formulaAdicional;   // selection formula of its own, may span lines
    QString indexParaTitulo;    // formula field of the title, from 1; empty: none
};

// Every title of the catalogue, or of one group, in title order. Ativo is
// not consulted: inactive listings are offered too. A failed query throws
// ErroExecucao.
QStringList TitulosDoCatalogo();
QStringList TitulosDoGrupo(const QString& grupo);

// The row of a title; nothing when there is none. A failed query throws
// ErroExecucao.
std::optional<ListagemCatalogo> LeListagem(const QString& titulo);

// The coded columns of the catalogue and the texts the editor shows for them.
enum class ColunaCodificada { Grupo, Selecao, TipoCampo };
// The entries of the editor's fixed list.
QStringList EntradasDaLista(ColunaCodificada coluna);
// The label of a text's first letter, taken in capitals ("u" gives
// "U - Tributação"); "" when that letter has no label.
QString RotuloDaLetra(ColunaCodificada coluna, const QString& texto);

// The range of records the clerk asked for, as the listing dialog shows it.
struct FaixaListagem {
    QString dataInicial;    // as shown in the date boxes, mask included
    QString dataFinal;
    QString codigoInicial;
    QString codigoFinal;
    bool todos = true;      // "Selecionar todos os registros"
};

// What the range still lacks for a listing that requires one: the period,
// a real date in one of its boxes (a date typed in part, or one that does not
// exist, such as 31/02), a start not after the end, the codes.
enum class FaltaNaFaixa { Nada, Periodo, DataInicialValida, DataFinalValida, PeriodoInvertido, Codigos };

struct PreparoListagem {
    FaltaNaFaixa falta = FaltaNaFaixa::Nada;
    QString periodo;   // the text appended to the printed title
    // Formula fields, position and text, set in this order: the heading, the
    // selection, then the title (which wins over the heading at the same
    // position).
    QVector<QPair<int, QString>> cabecalho;
    std::optional<QString> selecao;  // none: the report keeps its own
    QVector<QPair<int, QString>> titulo;
};

// The selection, title and heading of a catalogued listing. A title field
// that is not a number throws ErroExecucao(ErroTiposIncompativeis). Dates are
// read only when the range is asked for ("todos" off).
PreparoListagem PreparaListagem(const ListagemCatalogo& listagem, const FaixaListagem& faixa);

// Sets the prepared heading, selection and title on the opened report.
void AplicaListagem(Relatorio& relatorio, const PreparoListagem& preparo);
