#pragma once
// The common look of every form: size and place, background, the colours of
// each kind of control, the highlight of the control that has the focus, the
// completion of what is typed into a combo box from its list, and finding an
// open window by the start of its caption.
//
// Sizes are given in twips, as the form layouts were drawn (1440 to the inch).

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// A colour written &HBBGGRR (blue, green, red) as the stored constants are.
QColor CorBgr(unsigned int bgr);
QColor CorFoco();          // &HC0E0FF: background of the control with the focus
QColor CorRotuloDados();   // &HC0FFFF: background of labels that show data (Lbl...)
QColor CorBotao();         // &HC0C0C0: command buttons
QColor CorMolduraCinza();  // &H808080: the five named frames
QColor CorTextoLegenda();  // &H404040: text of caption labels
QColor CorFaceBotao();     // the desktop's face colour: forms, frames, options
QColor CorFundoJanela();   // the desktop's window background: boxes without the focus

// Sizes the form (height and width in twips) and places it in the screen's
// free area (without the panels the desktop keeps for itself): centred
// across it; vertically centred and raised by 200 twips when the area is
// wider than 12000 twips, else 50 twips from the top. The size is the one
// asked for, made larger where the form's layout needs more and smaller
// where the area has less (never below what the layout needs), and the form
// is centred by the size it took; it lies wholly in the area, frame and
// title bar included, whenever its layout fits there. A form shown inside
// the main window is placed again in its work area when it is shown there.
void CentralizaForm(QWidget* form, int altura, int largura);
// Where CentralizaForm puts a form, in twips, for an area of that size.
QPoint PosicaoCentralizada(const QSize& telaTwips, const QSize& formTwips);

// The free area of the window's screen (of the primary screen when it has
// none yet), in screen coordinates.
QRect AreaLivreDaTela(const QWidget* janela);
// Brings a window of its own (a form shown on its own, a dialog, the main
// window) wholly into its screen's free area, frame included: made smaller
// where it is larger than the area, as far as its layout lets it shrink, and
// moved back inside. A widget inside another window is left alone.
void MantemNaTela(QWidget* janela);

// Paints the form's background as a vertical gradient from (red, green, 255)
// at the top towards (red, green, 85) at the bottom; components above 255
// count as 255. AplicaCores, which forms call afterwards, replaces it with
// the face colour.
void PintaDegrade(QWidget* form, int vermelho, int verde);

// Gives the form the face colour and each control its colours by kind and
// name (ModeloAparencia "1" adds the sunken borders).
void AplicaCores(QWidget* form);

// The background of an input box (a text, masked or combo box) while it is
// enabled. A disabled box keeps the style's own disabled background, however
// often its colour was set, so that it always looks disabled; every colour
// given to a box (AplicaCores, the focus highlight) goes through here.
void DefineFundoCaixa(QWidget* caixa, const QColor& cor);

// Focus highlight. With the flag true the control takes the focus colour,
// with false the window background. RealcaTexto also selects from the start
// as many characters as the box's maximum length (nothing when it has none);
// RealcaMascara selects the whole mask when it takes the focus. With
// aplicaFormato the text is rewritten through the format ("000" pads a
// number to three digits).
void RealcaTexto(QLineEdit* caixa, bool temFoco, bool aplicaFormato = false, const QString& formato = QString());
void RealcaCombo(QComboBox* combo, bool temFoco, bool aplicaFormato = false, const QString& formato = QString());
void RealcaMascara(QLineEdit* caixa, bool temFoco);
// Highlights every text box, masked box and combo box of the form while it
// has the focus. The text of a box entered is selected whole by the rule of
// every box (SelecaoNaEntrada.h).
void InstalaRealce(QWidget* form);

// A value box (an amount, a measure, a rate): entering it selects the whole
// amount, as in every box, and it shows what was typed as "1.234,56" once it
// loses the focus: "1234,5" becomes "1.234,50". A text that is not a number
// stays as typed, for the save's own check.
void InstalaFormatoValor(QLineEdit* caixa, int casas = 2);

// A number formatted with a pattern of zeros ("000": 7 gives 007, 1234 stays
// 1234); a text that is not a whole number, or another pattern, is returned
// unchanged.
QString FormataNumero(const QString& texto, const QString& formato);

// Completes the combo's text from its list: the text before the caret plus
// the typed character is looked for, without regard to case, at the start of
// the list items. When an item matches it becomes the combo's text with the
// completed tail selected, and tecla is set to 0 (the key was used).
// Otherwise nothing changes. tecla is a character code; 0 types nothing.
void AutoCompletaCombo(QComboBox* combo, int& tecla);
// Makes the combo complete every printable key typed into it.
void InstalaAutoCompletar(QComboBox* combo);

// The first visible top-level window of the program whose caption begins
// with the text (compared in capitals), the active one first; nullptr when
// none does.
QWidget* LocalizaJanela(const QString& inicioTitulo);
