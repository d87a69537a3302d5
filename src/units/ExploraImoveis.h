#pragma once
// What the property explorer ("Imóvel Explorer") reads, without its screen:
// the nodes of its tree, one level at a time (the districts at the start,
// then the children of the node the clerk opens: neighbourhoods, internal
// blocks, streets, lots, units), the detail list of a node, and the print
// list of a level. Each level is one query by the codes of the node opened,
// on an index; nothing reads the whole register.
//
// A node's key is built from the codes that place it (the level's letter and
// the codes of its district, neighbourhood, block, street, lot or unit), so
// that it is unique in the tree whatever the names say and however long
// they are: a street under two blocks is two nodes, and a long name never
// keeps a node or its children out.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>

// The level of a node: the first character of its tag.
namespace NivelNo {
constexpr char Raiz = 'R';
constexpr char Distrito = 'D';
constexpr char Bairro = 'B';
constexpr char Quadra = 'Q';
constexpr char Logradouro = 'L';
constexpr char Lote = 'T';
constexpr char Unidade = 'U';
}  // namespace NivelNo

struct NoExplorador {
    char nivel = NivelNo::Raiz;
    QString chave;          // unique in the tree; the tag is the same text
    QString texto;
    QString imagem;         // "Fechado", "Vago", "Edificado" or "Casa"
    QString imagemAberta;   // "Aberto" for the levels that open, else ""
    // The codes that place the node (those of its ancestors included).
    QString distrito, bairro, quadra, logradouro, lote, cci;

    QString tag() const { return chave; }
    bool abre() const { return nivel != NivelNo::Unidade; }  // a level with children
};

// The root "Distritos" and the districts, in the order of their names.
NoExplorador RaizExplorador();
QVector<NoExplorador> DistritosExplorador();
// The children of a node, in the order of their level's query: the
// neighbourhoods of a district (by official name; those without one are
// left out), the internal blocks of a neighbourhood (by name), the streets
// of the lots of a block in its neighbourhood (one node per street, by
// name), the lots of a street in that block (by number in the block), the
// units of a lot (by unit number). The root and a unit have none here.
QVector<NoExplorador> FilhosDoNo(const NoExplorador& pai);

// The text of a unit node: the owner's name, blanks up to 50 characters
// (a longer name is kept whole), " CCI: ", the code, " Und: ", the number.
QString TextoNoUnidade(const QString& nome, const QString& cci, const QString& unidade);
// The text of a lot node: "Lote: " and its number in the block, then " Nº "
// and the street number when there is one.
QString TextoNoLote(const QString& numeroLote, const QString& numero);

// The detail list of a node. When it has rows the list shows the title and
// the five header texts, and each column given a width takes it (in twips)
// with its alignment; the other columns keep theirs. With no rows the
// title is empty and the list stays as it was emptied.
struct ColunaLista {
    QString titulo;
    int larguraTwips = 0;               // 0: not set by this list
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
struct ListaExplorador {
    QString titulo;
    QVector<ColunaLista> colunas;       // the five header texts
    QVector<QStringList> linhas;        // the cells of each row, from column 1
    bool vazia() const { return linhas.isEmpty(); }
    // The units list is the one whose rows choose a unit: its first header is "CCI".
    bool deUnidades() const { return !colunas.isEmpty() && colunas.first().titulo.trimmed() == QLatin1String("CCI"); }
};
ListaExplorador CarregaBairros(const QString& distrito);
ListaExplorador CarregaLogradouros(const NoExplorador& quadra);
ListaExplorador CarregaLotes(const NoExplorador& logradouro);
// The first five characters of the text are the lot code.
ListaExplorador CarregaUnidades(const QString& codLote);
// The list a node shows when clicked: a district its neighbourhoods, a block
// its streets, a street its lots, a lot its units; other nodes none.
ListaExplorador ListaDoNo(const NoExplorador& no);

// The print list of a level letter ("D" none; "B", "L", "T" or "U").
QStringList ItensImpressao(char nivel);
// The print list's letter for a clicked node's level (0: none).
char NivelImpressao(const NoExplorador& no);
// What an entry of the print list does, matched in capitals and without
// the blanks around it.
enum class AcaoImpressao { Nenhuma, Extrato, Certidao, Carne, Bic };
AcaoImpressao AcaoDoItem(const QString& texto);
