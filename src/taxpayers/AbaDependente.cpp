/*
 * Holds what every child-row tab shares. conecta ties the tab to its form, builds the
 * LinhasDependentes writer for the tab's table, runs the derived prepara and then reinicia. The
 * state procedure habMenu passes through habMenuAtua to habilita, which turns the four buttons and
 * the inputs registered by defineEstado on or off. ofereceLinha, comecaEdicao, concluiGravacao,
 * removeLinha and voltaParaChave carry a tab from lookup through editing and writing back to the
 * key box, and modo_ and linha_ are the state derived tabs set and read. Writes go through
 * gravaLinha, which refuses them until the taxpayer itself has been saved.
 */
#include "AbaDependente.h"

#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"

#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

AbaDependente::AbaDependente(const QString& tabela, QWidget* parent) : QWidget(parent), tabela_(tabela) {
    // The page keeps the focus while a control it turns off had it.
    setFocusPolicy(Qt::ClickFocus);
}

AbaDependente::~AbaDependente() = default;

// form_ and linhas_ are set before prepara so that the derived tab's connections can use them, and
// reinicia comes last.
void AbaDependente::conecta(FormCadastro* form, FiltroTeclado* teclado) {
    form_ = form;
    linhas_ = std::make_unique<LinhasDependentes>(form, tabela_);
    prepara(teclado);
    reinicia();
}

void AbaDependente::reinicia() { habilita(false, false, false, false, false); }

// Button slots left null by defineEstado are skipped; every input follows the last flag.
void AbaDependente::habilita(bool inclui, bool altera, bool grava, bool remove, bool edicao) {
    QList<QPair<QWidget*, bool>> estados;
    const bool flags[4] = {inclui, altera, grava, remove};
    for (int i = 0; i < 4; ++i)
        if (botoes_[i]) estados.append({botoes_[i], flags[i]});
    for (QWidget* w : entradas_) estados.append({w, edicao});
    // The controls turned on first; a focused control turned off hands the
    // focus to the page itself, not to the next control of the form, which
    // may stand on another page.
    for (const auto& [w, ligado] : estados)
        if (ligado) w->setEnabled(true);
    for (const auto& [w, ligado] : estados) {
        if (ligado) continue;
        // The page takes the focus only when the control being turned off, or one of its children,
        // holds it, and it does so with the focus handlers suspended.
        if (QWidget* focado = QApplication::focusWidget(); focado && (focado == w || w->isAncestorOf(focado))) {
            SuspendeFoco guarda;
            setFocus();
        }
        w->setEnabled(false);
    }
}

void AbaDependente::defineEstado(const Botoes& botoes, const QList<QWidget*>& entradas) {
    botoes_[0] = botoes.inclui;
    botoes_[1] = botoes.altera;
    botoes_[2] = botoes.grava;
    botoes_[3] = botoes.remove;
    entradas_ = entradas;
}

// Derived tabs may override habMenu to map their own flags; this one only acts when habMenuAtua
// allows it.
void AbaDependente::habMenu(bool inclui, bool altera, bool grava, bool remove, bool edicao) {
    if (habMenuAtua()) habilita(inclui, altera, grava, remove, edicao);
}

QString AbaDependente::contribuinte() const {
    return form_ && form_->caixaCodigo() ? form_->caixaCodigo()->currentText().trimmed() : QString();
}

QString AbaDependente::textoDoForm(const QString& controle) const {
    const QWidget* c = form_ ? ProcuraControle(form_, controle) : nullptr;
    return c ? ValorPrincipal(c) : QString();
}

void AbaDependente::protegido(const std::function<void()>& passo) const { ExecutaProtegido(passo); }

ResultadoGravacao AbaDependente::gravaLinha(const CamposSql& campos, const CamposSql& chave,
                                            const QVector<OperacaoGravacao>& depois) {
    // A taxpayer being typed has no code yet (the code box holds at most the
    // code that was not found): its rows wait for its first save.
    if (contribuinte().isEmpty() || form_->modoEdicao() == ModoEdicao::Inclusao) {
        Mensagem(QStringLiteral("Grave primeiro o cadastro do contribuinte."), vbExclamation);
        return ResultadoGravacao::Recusado;
    }
    // The row is written with the tab's own modo_, not the form's mode.
    return linhas_->grava(modo_, campos, chave, depois);
}

void AbaDependente::defineChave(QWidget* caixa, std::function<void()> entrada) {
    chave_ = caixa;
    entradaChave_ = std::move(entrada);
}

void AbaDependente::ofereceLinha(QWidget* inclui, QWidget* altera) {
    if (linha_.vazio()) {
        habMenu(true, false, false, false, false);
        foca(inclui);
    } else {
        habMenu(false, true, false, true, false);
        foca(altera);
    }
}

void AbaDependente::comecaEdicao(ModoEdicao modo, QWidget* primeiro) {
    modo_ = modo;
    habMenu(false, false, true, false, true);
    foca(primeiro);
}

void AbaDependente::voltaParaChave() {
    // The key box's entry resets the tab; it takes the focus before the
    // buttons go off, so that the focus never leaves the page.
    if (chave_->isEnabled()) focaChave(chave_, entradaChave_);
    else habMenu(false, false, false, false, false);
}

// The list is refilled before the result is checked, so it is current even when nothing was
// written and the row stays on the screen.
bool AbaDependente::concluiGravacao(ResultadoGravacao resultado) {
    Lista();
    if (NadaGravado(resultado)) return false;
    voltaParaChave();
    return true;
}

void AbaDependente::removeLinha(const CamposSql& chave) {
    // The mode becomes Exclusao before the question, and the list is refilled unless the writer
    // reports Desistiu.
    modo_ = ModoEdicao::Exclusao;
    const int resposta = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo);
    if (resposta == vbYes && linhas_->remove(chave) != ResultadoGravacao::Desistiu) Lista();
    voltaParaChave();
}

void AbaDependente::mostraLista(QListWidget* lista, const QStringList& linhas) {
    lista->clear();
    lista->addItems(linhas);
}

void AbaDependente::mostraItens(QComboBox* combo, const QStringList& itens) {
    const QString texto = combo->currentText();
    // Signals are blocked while the items are replaced; no item stays selected, and the text typed
    // before is put back.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

bool AbaDependente::dataEmBranco(const QLineEdit* caixa) { return DataEmBranco(caixa->displayText()); }

// A blank box counts as acceptable, so an optional date may be left empty.
bool AbaDependente::dataAceitavel(const QLineEdit* caixa) {
    return dataEmBranco(caixa) || ValidaData(caixa->displayText());
}

void AbaDependente::foca(QWidget* controle) {
    if (controle->isEnabled()) controle->setFocus();
}

// A disabled box is left alone; the focus is set with the handlers suspended, and the entry step
// is then called once here.
void AbaDependente::focaChave(QWidget* caixa, const std::function<void()>& entrada) {
    if (!caixa->isEnabled()) return;
    {
        SuspendeFoco guarda;
        caixa->setFocus();
    }
    entrada();
}
