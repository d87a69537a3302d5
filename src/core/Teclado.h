#pragma once
// The keyboard conventions of the forms, as one filter a form installs: the
// form sees every key before the focused control.
//
// - Enter moves to the next field (a Tab), except on a button, which it
//   presses as usual;
// - typed letters arrive in upper case, and a single or double quote mark
//   becomes a blank (a control, or the whole form, can be switched to lower
//   case, left free, or left free but for the apostrophe);
// - in a code box: Escape runs the form's close step, a digit is taken while
//   the box is shorter than its width (a full box swallows it), Backspace is
//   taken, and any other typed character is swallowed and handed to the
//   box's search step (or only swallowed when the box has none); a box may
//   also hand over the digit its full width swallows;
// - in a text key box (a title that is the record's key): Escape as in a code
//   box, and any typed character while the box is shorter than its width;
// - in a digits-only box: digits up to the width and Backspace; any other
//   typed character is swallowed;
// - a control may have a step of its own for the keys that get through
//   (completing a combo's text from its list, for instance);
// - a free control is left alone: there Enter starts a new line and quote
//   marks stay (a multi-line text that is not the form's own field list).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class QKeyEvent;
class QWidget;

class FiltroTeclado : public QObject {
    Q_OBJECT
public:
    // Maiusculas: upper case, quote marks to blanks; Originais: the case as
    // typed, quote marks to blanks; Minusculas: lower case; Livres: as typed;
    // LivresSemApostrofo: letters and double quotes as typed, an apostrophe
    // becomes a blank (the report catalogue, whose formulas hold texts in
    // double quotes).
    enum class Letras { Maiusculas, Minusculas, Livres, LivresSemApostrofo, Originais };

    // Installs itself for the form's controls; lives as long as the form.
    explicit FiltroTeclado(QWidget* form);
    ~FiltroTeclado() override;

    // Letters of one control: Minusculas lower-cases them, and neither it nor
    // Livres changes quote marks (an e-mail box, for instance).
    void defineLetras(QWidget* controle, Letras modo);
    // The mode of every control not given one of its own (Maiusculas unless set).
    void defineLetrasPadrao(Letras modo);
    // The filter does nothing for the control.
    void defineLivre(QWidget* controle);
    // The control's own step for a key that got through (the text already in
    // the form's case); true when the step took the key.
    void defineTecla(QWidget* controle, std::function<bool(const QString& texto, int tecla)> passo);

    // With cheiaPesquisa, a digit typed into the full box goes to the search
    // step too, like any other key the box does not take.
    void defineCaixaCodigo(QWidget* caixa, int largura, std::function<void()> aoEscape,
                           std::function<void(const QString& tecla)> aoPesquisar, bool cheiaPesquisa = false);
    void defineCaixaDigitos(QWidget* caixa, int largura);
    // A full text key box drops the key and is cut to its width.
    void defineCaixaTexto(QWidget* caixa, int largura, std::function<void()> aoEscape);

    // The boxes given a width (code, digits-only and text key boxes), each
    // with its width in characters; a text key box takes any character, the
    // others digits.
    struct CaixaComLargura {
        const QWidget* caixa = nullptr;
        int largura = 0;
        bool texto = false;
    };
    QVector<CaixaComLargura> caixasComLargura() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Caixa {
        int largura = 0;
        bool codigo = false;
        bool textoLivre = false;
        bool cheiaPesquisa = false;
        std::function<void()> aoEscape;
        std::function<void(const QString&)> aoPesquisar;
    };
    bool trataCaixa(QWidget* w, const Caixa& caixa, QKeyEvent* tecla, const QString& texto);

    QPointer<QWidget> form_;
    QHash<const QWidget*, Letras> letras_;
    Letras padrao_ = Letras::Maiusculas;
    QHash<const QWidget*, Caixa> caixas_;
    QHash<const QWidget*, std::function<bool(const QString&, int)>> passos_;
    QSet<const QWidget*> livres_;
    bool reenviando_ = false;
};
