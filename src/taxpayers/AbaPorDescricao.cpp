/*
 * Drives a tab whose row is keyed by the taxpayer and by a type code looked up from the type's
 * description. defineControles must run before prepara, which fills the key box and wires its
 * focus and buttons. Entering the key box clears the tab; leaving it looks up the type and loads
 * the taxpayer's row into linha_. Altera copies linha_ into the boxes, and Grava checks and
 * writes. Derived tabs supply the date checks and their own columns through the virtual hooks.
 */
#include "AbaPorDescricao.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The base gets the table name before the definition is moved into def_, because base classes are
// built before members.
AbaPorDescricao::AbaPorDescricao(Definicao definicao, QWidget* parent)
    : AbaDependente(definicao.tabela, parent), def_(std::move(definicao)) {}

void AbaPorDescricao::defineControles(const Controles& c, QWidget* focoAposAlterar) {
    c_ = c;
    focoAposAlterar_ = focoAposAlterar;
    for (QLineEdit* d : {c_.inicio, c_.fim}) d->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // The default completer is removed; prepara calls InstalaAutoCompletar on the box after
    // filling it.
    c_.chave->setCompleter(nullptr);
    defineEstado(c_.botoes, {c_.inicio, c_.fim});
    defineChave(c_.chave, [this] { entraChave(); });
}

void AbaPorDescricao::prepara(FiltroTeclado*) {
    // The items are every Descricao of the type table, the same texts saiChave matches the box
    // against.
    PreencheCombo(c_.chave, QStringLiteral("select Descricao from ") + def_.tabelaTipo, QStringLiteral("Descricao"), true);
    InstalaAutoCompletar(c_.chave);
    Foco::aoEntrar(c_.chave, [this] { protegido([this] { entraChave(); }); });
    Foco::aoSair(c_.chave, [this](QWidget* novo) { protegido([&] { saiChave(novo); }); });
    connect(c_.botoes.inclui, &QPushButton::clicked, this,
            [this] { protegido([this] { comecaEdicao(ModoEdicao::Inclusao, c_.texto); }); });
    connect(c_.botoes.altera, &QPushButton::clicked, this, [this] { protegido([this] { altera(); }); });
    connect(c_.botoes.grava, &QPushButton::clicked, this, [this] { protegido([this] { grava(); }); });
    connect(c_.botoes.remove, &QPushButton::clicked, this, [this] { protegido([this] { removeLinha(chave()); }); });
}

// The code comes from the code label, which stays empty until saiChave finds the type; that is why
// grava refuses an empty code.
CamposSql AbaPorDescricao::chave() const {
    return {{QStringLiteral("Contribuinte"), ValorSql::texto(contribuinte())},
            {def_.colunaChave, ValorSql::texto(c_.codigo->text())}};
}

void AbaPorDescricao::entraChave() {
    SuspendeFoco guarda;
    // Entering the key box wipes the choice, the dates, the tab's own fields and the text, and
    // leaves no edit mode, so each lookup starts from a blank tab.
    c_.chave->setEditText(QString());
    modo_ = ModoEdicao::Nenhum;
    c_.codigo->clear();
    AtribuiValor(c_.inicio, QString());
    AtribuiValor(c_.fim, QString());
    HabMenu(false, false, false, false, false);
    limpaProprias();
    c_.texto->clear();
}

void AbaPorDescricao::saiChave(QWidget* novoFoco) {
    const QString texto = c_.chave->currentText();
    // Nothing happens for an empty box, or when focus goes to a widget whose object name starts
    // with cmd in any case (the Cmd buttons), so pressing a button does not trigger a lookup.
    if (texto.isEmpty() || (novoFoco && novoFoco->objectName().left(3).toUpper() == QLatin1String("CMD"))) return;
    const Recordset tipo = LeConsulta(QStringLiteral("select * from %1 where Descricao = %2").arg(def_.tabelaTipo, Aspas(texto)));
    if (tipo.vazio()) {
        c_.codigo->clear();
        Mensagem(def_.naoCadastrado, vbExclamation);
        c_.chave->setEditText(QString());
        voltaParaChave();
        return;
    }
    c_.codigo->setText(tipo.texto(def_.colunaChave));
    // linha_ holds the taxpayer's row of this type, or is empty when there is none yet.
    linha_ = LeConsulta(QStringLiteral("select * from ") + def_.tabela + QStringLiteral(" where ") + MontaCondicao(chave()));
    ofereceLinha(c_.botoes.inclui, c_.botoes.altera);
}

void AbaPorDescricao::altera() {
    if (!linha_.vazio()) {
        linha_.moveFirst();
        // Null columns are skipped, so those boxes stay as entraChave left them; with no row,
        // Alteracao starts on blank boxes.
        for (const auto& [coluna, caixa] : {std::pair{def_.colunaInicio, c_.inicio}, {def_.colunaFim, c_.fim}})
            if (!linha_.nulo(coluna)) AtribuiValor(caixa, linha_.valor(coluna));
        if (!linha_.nulo(def_.colunaTexto)) c_.texto->setText(linha_.texto(def_.colunaTexto));
        mostraProprias(linha_);
    }
    comecaEdicao(ModoEdicao::Alteracao, focoAposAlterar_);
}

bool AbaPorDescricao::recusaSeIncompleta(QLineEdit* caixa, const QString& texto, const QString& titulo) {
    if (dataAceitavel(caixa)) return false;
    Mensagem(texto, vbExclamation, titulo);
    foca(caixa);
    return true;
}

void AbaPorDescricao::grava() {
    const auto recusa = [](const QString& texto, QWidget* campo) {
        Mensagem(texto, vbExclamation);
        foca(campo);
    };
    // A type that was not looked up has no code to be written under.
    if (c_.chave->currentText().isEmpty() || c_.codigo->text().isEmpty()) return recusa(def_.semChave, c_.chave);
    if (dataEmBranco(c_.inicio)) return recusa(def_.semInicio, c_.inicio);
    // validaDatas tells the user and focuses the box itself, so this only stops.
    if (!validaDatas()) return;
    const CamposSql k = chave();
    // Columns go key, dates, the tab's own columns, then the text; the dates are read from the
    // boxes' displayText.
    const CamposSql campos = k + CamposSql{{def_.colunaInicio, ValorSql::data(c_.inicio->displayText())},
                                           {def_.colunaFim, ValorSql::data(c_.fim->displayText())}} +
                             colunasProprias() + CamposSql{{def_.colunaTexto, ValorSql::texto(c_.texto->text())}};
    concluiGravacao(gravaLinha(campos, k));
}

void AbaPorDescricao::Lista() {
    const QString codigo = contribuinte();
    if (codigo.isEmpty()) return;
    mostraLista(c_.lista, def_.lista(codigo).linhas);
}
