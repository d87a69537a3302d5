/*
 * Implements the shared behaviour of register forms keyed by an exercise plus a second key. The
 * member first calls configura() and then configuraChaves, which stores the second box and the
 * grid that every later handler uses. Leaving the exercise only completes it and refreshes the
 * grid. The record is read when the second key is left, and only if aceitaExercicio agrees. A
 * found record switches off Novo and the grid, so it can only be altered or deleted.
 */
#include "FormPorExercicio.h"

#include "Geografia.h"

#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QComboBox>
#include <QTableView>

FormPorExercicio::FormPorExercicio(QWidget* parent) : FormCadastro(parent) {}

void FormPorExercicio::configuraChaves(QComboBox* segunda, QTableView* grade, int colunaDaChave) {
    segunda_ = segunda;
    grade_ = grade;
    segunda_->setCompleter(nullptr);
    // The second box takes two characters, and the close action is handed to the keyboard filter
    // for it.
    teclado()->defineCaixaTexto(segunda_, 2, [this] { close(); });
    Foco::aoEntrar(segunda_, [this] { HabilitaGrade(grade_, true); });
    LigaGradeACaixa(grade_, colunaDaChave, segunda_);
    // The grid is filled at once for whatever the exercise box already holds.
    protegido([this] { atualizaGrade(); });
}

void FormPorExercicio::recebeCodigo() {
    FormCadastro::recebeCodigo();
    // grade_ stays null until configuraChaves runs, so a code received before then refreshes no
    // grid.
    if (grade_) atualizaGrade();
}

void FormPorExercicio::deixaCodigo(QWidget* novoFoco) {
    if (codigo().trimmed().isEmpty()) {
        FormCadastro::deixaCodigo(novoFoco);
        return;
    }
    // The exercise is completed to four characters so the grid lookup matches it; no record is
    // read yet.
    CompletaCodigo(caixaCodigo(), 4);
    atualizaGrade();
}

void FormPorExercicio::deixaSegundaChave(QWidget* novoFoco) {
    // Focus moving into the grid is a row being picked, and that row puts its own key into this
    // box, so nothing is read or closed here.
    if (novoFoco == grade_) return;
    if (segunda_->currentText().trimmed().isEmpty()) {
        // An empty key ends the work with the form, but going back to the
        // exercise does not, nor does it drop a record typed or altered.
        if (modoEdicao() == ModoEdicao::Nenhum && novoFoco != caixaCodigo()) close();
        return;
    }
    CompletaCodigo(segunda_, 2);
    // A refused exercise stops here, before any read.
    if (!aceitaExercicio()) return;
    carregaRegistro();
}

void FormPorExercicio::aposCarregar(bool achou) {
    if (!achou) return;
    controle(QStringLiteral("CmdNovo"))->setEnabled(false);
    HabilitaGrade(grade_, false);
}

void FormPorExercicio::novo() {
    // The exercise is checked before the second key; the first empty one gets the message and the
    // focus, and it is re-enabled so it can take that focus.
    for (QComboBox* chave : {caixaCodigo(), segunda_}) {
        if (!chave->currentText().trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        chave->setEnabled(true);
        chave->setFocus();
        return;
    }
    if (!aceitaExercicio()) return;
    FormCadastro::novo();
}

void FormPorExercicio::altera() {
    FormCadastro::altera();
    // With the grid off during an alteration, a row click cannot replace the second key being
    // edited.
    HabilitaGrade(grade_, false);
}

void FormPorExercicio::limpa() {
    if (modoEdicao() == ModoEdicao::Nenhum) {
        FormCadastro::limpa();
        return;
    }
    // In an edit the exercise stays: every field except the code box is emptied, the second key
    // included, while the guard is held.
    SuspendeFoco guarda;
    LimpaCampos(this, caixaCodigo()->objectName());
    focaPrimeiroCampo();
}
