#pragma once
// A tab of a person register that keeps child rows of the taxpayer shown in
// the form, in one table (activities, partners, exemptions, documents,
// licences, authentications). The tab is a page of its own, laid out in its
// Designer file and put into its frame by the form; the firm register and
// the autonomous-professional register share the pages they both have.
//
// Every tab works the same way:
//   key box in    the tab's mode and inputs are emptied, its buttons off
//   key box out   the key is looked up; the taxpayer's row for it becomes
//                 the current row (Altera, Remove) or Inclui is offered
//   Inclui        mode Inclusao; Altera mode Alteracao with the current row's values
//   Grava         the tab's checks, then the row written under the form's
//                 name with the tab's own mode (rights, one transaction);
//                 a row nothing was written of stays on the screen
//   Remove        "Confirma a exclusão?", then the writer's own question
// The tab always acts on the code in the form's code box.

#include "core/FormCadastro.h"
#include "core/LinhasDependentes.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class FiltroTeclado;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class AbaDependente : public QWidget {
    Q_OBJECT
public:
    ~AbaDependente() override;

    // Binds the tab to the register form: called by the form's constructor
    // after configura. The tab fills its lists and connects its controls.
    void conecta(FormCadastro* form, FiltroTeclado* teclado);
    // Refills the tab's list (the page chosen, a save, a removal).
    virtual void Lista() = 0;
    // Nothing under way: the tab's buttons and inputs off (a taxpayer loaded,
    // a new one begun, an alteration started).
    void reinicia();
    // The tab's state procedure (HabMenuAtividade, HabMenuSocios, ...).
    void HabMenu(bool inclui, bool altera, bool grava, bool remove, bool edicao) {
        habMenu(inclui, altera, grava, remove, edicao);
    }
    // The tab's mode: Nenhum, Inclusao, Alteracao or Exclusao.
    ModoEdicao modo() const { return modo_; }

    // The four buttons of a tab.
    struct Botoes {
        QPushButton* inclui;
        QPushButton* altera;
        QPushButton* grava;
        QPushButton* remove;
    };

protected:
    AbaDependente(const QString& tabela, QWidget* parent);

    // The tab's own connections, key rules and lists.
    virtual void prepara(FiltroTeclado* teclado) = 0;
    // Whether the state procedure acts now (some tabs act only while the
    // taxpayer is being altered).
    virtual bool habMenuAtua() const { return true; }

    // The four buttons (any may be absent) and the inputs the state
    // procedure governs.
    void defineEstado(const Botoes& botoes, const QList<QWidget*>& entradas);
    // The state procedure: the buttons by the first four flags, the inputs by
    // the last (a tab whose buttons follow other flags maps them here).
    virtual void habMenu(bool inclui, bool altera, bool grava, bool remove, bool edicao);
    // The tab's key box and its entry step.
    void defineChave(QWidget* caixa, std::function<void()> entrada);

    // The same whatever the form's mode (the state after a load).
    void habilita(bool inclui, bool altera, bool grava, bool remove, bool edicao);

    FormCadastro* form() const { return form_; }
    // The code of the taxpayer in the form's code box.
    QString contribuinte() const;
    // A control of the form outside the tab (its start of activities).
    QString textoDoForm(const QString& controle) const;
    // A step of the tab: a database error is shown and the form stays usable.
    void protegido(const std::function<void()>& passo) const;

    // Writes the row with the tab's mode, followed by the statements that
    // belong to it, in one transaction; refused (told) while the form's code
    // box is empty.
    ResultadoGravacao gravaLinha(const CamposSql& campos, const CamposSql& chave,
                                 const QVector<OperacaoGravacao>& depois = {});
    // The steps every tab shares:
    // after a lookup, Inclui offered when the taxpayer has no row (linha_
    // empty), Altera and Remove otherwise, the focus on the button offered;
    void ofereceLinha(QWidget* inclui, QWidget* altera);
    // Inclui and Altera: the tab's mode, Grava and the inputs on, the focus
    // on the input given;
    void comecaEdicao(ModoEdicao modo, QWidget* primeiro);
    // after Grava, the list refilled and, unless nothing was written (the row
    // stays on the screen to be saved again), nothing under way and the key
    // box focused; false when nothing was written;
    bool concluiGravacao(ResultadoGravacao resultado);
    // Remove: "Confirma a exclusão?" (Yes and No) and, on Yes, the row of
    // the key removed after the writer's own question and the list refilled;
    // whatever the answers, nothing under way and the key box focused.
    void removeLinha(const CamposSql& chave);
    // Nothing under way, the key box focused with its entry step.
    void voltaParaChave();

    // The list's lines; a combo's items keep its typed text.
    static void mostraLista(QListWidget* lista, const QStringList& linhas);
    static void mostraItens(QComboBox* combo, const QStringList& itens);
    // A date box for the writer: empty, or a whole valid date.
    static bool dataAceitavel(const QLineEdit* caixa);
    static bool dataEmBranco(const QLineEdit* caixa);
    // Gives the control the focus when it can take it.
    static void foca(QWidget* controle);
    // The key box focused, with its entry step run once (when it is enabled).
    static void focaChave(QWidget* caixa, const std::function<void()>& entrada);

    ModoEdicao modo_ = ModoEdicao::Nenhum;
    Recordset linha_;  // the taxpayer's row found by the last lookup

private:
    QString tabela_;
    QWidget* chave_ = nullptr;
    std::function<void()> entradaChave_;
    FormCadastro* form_ = nullptr;
    std::unique_ptr<LinhasDependentes> linhas_;
    QPushButton* botoes_[4] = {};
    QList<QWidget*> entradas_;
};
