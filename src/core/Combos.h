#pragma once
// Filling combo boxes with one column of a query or of a register table,
// often only the rows that belong to a choice made in another field (the
// neighbourhoods of a district). A failed query throws ErroExecucao.

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
class Recordset;

// The one way to fill a list from a query: the list replaced by the column
// of the rows, in the rows' order (each text trimmed when apara is set), and
// the box left empty with nothing chosen. The form's change steps see the old
// text go, and no item chosen on the way.
void PreencheCombo(QComboBox* combo, const Recordset& rs, const QString& coluna, bool apara = false);
void PreencheCombo(QComboBox* combo, const QString& sql, const QString& coluna, bool apara = false);

// A register form's code list holds at most this many codes.
constexpr int LimiteListaCodigos = 500;
// The code list of a register table: only the code column, newest (greatest)
// code first, at most LimiteListaCodigos rows.
void PreencheListaCodigos(QComboBox* combo, const QString& tabela, const QString& colunaCodigo);

// The functions below keep the text typed in the combo.

// The shown column of the rows whose filter column equals the value (all
// rows for an empty value), ordered when the column is Descricao. A result
// without rows leaves the list as it was.
void CarregaCombo(const QString& tabela, QComboBox* combo, const QString& colunaMostrada,
                  const QString& colunaFiltro, const QString& valorFiltro);

// The list replaced by the shown column, ordered by it, rows where it is
// null skipped; an empty filter column means no filter.
void CarregaComboOrdenado(const QString& tabela, const QString& colunaCodigo, const QString& colunaMostrada,
                          QComboBox* combo, const QString& colunaFiltro, const QString& valorFiltro);

// As CarregaComboOrdenado, each value once when distinto is set.
void CarregaComboDistinto(const QString& tabela, const QString& colunaCodigo, const QString& coluna,
                          QComboBox* combo, const QString& colunaFiltro, const QString& valorFiltro, bool distinto);

// How CarregaComboPesquisa forms each item when the shown column is a
// description or a name: the code, "code - description", or the description.
enum class ItemCombo { Codigo, CodigoEDescricao, Descricao };

// The list replaced by items formed as the caller asks (when the shown column
// is a description or a name); for any other shown column, the ten greatest
// values, greatest first, when there are more than ten rows.
void CarregaComboPesquisa(const QString& tabela, const QString& colunaCodigo, const QString& colunaMostrada,
                          QComboBox* combo, const QString& colunaFiltro, const QString& valorFiltro,
                          ItemCombo item = ItemCombo::Codigo);

// The open list of each combo box of the form is as wide as its widest item
// (as far as the screen allows), however and whenever the list is filled;
// the box itself keeps its width. Every form gets it when first shown.
void AlargaListas(QWidget* form);

// The box no narrower than its widest item, so that the item chosen shows
// whole, however and whenever the list is filled: for the lists of
// "code - description" entries.
void AlargaCaixaAosItens(QComboBox* combo);

// The longest code or number a box keeps, as it is painted: that many
// characters of its widest digit (of its widest capital or digit when letras
// is set).
QString CodigoMaisLargo(const QWidget* caixa, int caracteres, bool letras = false);
// The longest value a box of an input mask shows: its whole picture, each
// place filled with the widest digit (or capital, where the mask takes a
// letter).
QString MascaraMaisLarga(const QLineEdit* caixa);

// The box (a line edit, or an editable combo box) no narrower than it needs
// to show whole, with room for the cursor after it, the longest code it
// keeps (CodigoMaisLargo), or the longest value of its mask.
void AlargaCaixaAoCodigo(QWidget* caixa, int caracteres, bool letras = false);
void AlargaCaixaAMascara(QLineEdit* caixa);
