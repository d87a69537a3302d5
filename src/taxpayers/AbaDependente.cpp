#include "AbaDependente.h"

#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

AbaDependente::AbaDependente(const QString& tabela, QWidget* parent) : QWidget(parent), tabela_(tabela) {}

AbaDependente::~AbaDependente() = default;

void AbaDependente::conecta(FormCadastro* form, FiltroTeclado* teclado) {
    form_ = form;
    linhas_ = std::make_unique<LinhasDependentes>(form, tabela_);
    prepara(teclado);
    reinicia();
}

void AbaDependente::reinicia() {
    for (QAbstractButton* b : botoes_)
        if (b) b->setEnabled(false);
    for (QWidget* w : entradas_) w->setEnabled(false);
}

void AbaDependente::defineEstado(QAbstractButton* inclui, QAbstractButton* altera, QAbstractButton* grava,
                                 QAbstractButton* remove, const QList<QWidget*>& entradas) {
    botoes_[0] = inclui;
    botoes_[1] = altera;
    botoes_[2] = grava;
    botoes_[3] = remove;
    entradas_ = entradas;
}

void AbaDependente::habMenu(bool inclui, bool altera, bool grava, bool remove, bool edicao) {
    if (!habMenuAtua()) return;
    const bool flags[4] = {inclui, altera, grava, remove};
    for (int i = 0; i < 4; ++i)
        if (botoes_[i]) botoes_[i]->setEnabled(flags[i]);
    for (QWidget* w : entradas_) w->setEnabled(edicao);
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
    return linhas_->grava(modo_, campos, chave, depois);
}

ResultadoGravacao AbaDependente::removeLinha(const CamposSql& chave) {
    RespostaMsg = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo);
    if (RespostaMsg != vbYes) return ResultadoGravacao::Desistiu;
    return linhas_->remove(chave);
}

void AbaDependente::mostraLista(QListWidget* lista, const QStringList& linhas) {
    lista->clear();
    lista->addItems(linhas);
}

void AbaDependente::mostraItens(QComboBox* combo, const QStringList& itens) {
    const QString texto = combo->currentText();
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

bool AbaDependente::dataEmBranco(const QLineEdit* caixa) { return DataEmBranco(caixa->displayText()); }

bool AbaDependente::dataAceitavel(const QLineEdit* caixa) {
    return dataEmBranco(caixa) || ValidaData(caixa->displayText());
}

void AbaDependente::foca(QWidget* controle) {
    if (controle->isEnabled()) controle->setFocus();
}

void AbaDependente::focaChave(QWidget* caixa, const std::function<void()>& entrada) {
    if (!caixa->isEnabled()) return;
    {
        SuspendeFoco guarda;
        caixa->setFocus();
    }
    entrada();
}
