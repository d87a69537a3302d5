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

AbaPorDescricao::AbaPorDescricao(Definicao definicao, QWidget* parent)
    : AbaDependente(definicao.tabela, parent), def_(std::move(definicao)) {}

void AbaPorDescricao::defineControles(const Controles& c, QWidget* focoAposAlterar) {
    c_ = c;
    focoAposAlterar_ = focoAposAlterar;
    for (QLineEdit* d : {c_.inicio, c_.fim}) d->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    c_.chave->setCompleter(nullptr);
    defineEstado(c_.inclui, c_.altera, c_.grava, c_.remove, {c_.inicio, c_.fim});
}

void AbaPorDescricao::prepara(FiltroTeclado*) {
    PreencheCombo(c_.chave, QStringLiteral("select Descricao from ") + def_.tabelaTipo, QStringLiteral("Descricao"), true);
    InstalaAutoCompletar(c_.chave);
    Foco::aoEntrar(c_.chave, [this] { protegido([this] { entraChave(); }); });
    Foco::aoSair(c_.chave, [this](QWidget* novo) { protegido([&] { saiChave(novo); }); });
    const std::pair<QPushButton*, void (AbaPorDescricao::*)()> botoes[] = {
        {c_.inclui, &AbaPorDescricao::inclui},
        {c_.altera, &AbaPorDescricao::altera},
        {c_.grava, &AbaPorDescricao::grava},
        {c_.remove, &AbaPorDescricao::remove}};
    for (const auto& [botao, passo] : botoes)
        connect(botao, &QPushButton::clicked, this, [this, passo = passo] { protegido([this, passo] { (this->*passo)(); }); });
}

CamposSql AbaPorDescricao::chave() const {
    return {{QStringLiteral("Contribuinte"), ValorSql::texto(contribuinte())},
            {def_.colunaChave, ValorSql::texto(c_.codigo->text())}};
}

void AbaPorDescricao::entraChave() {
    SuspendeFoco guarda;
    c_.chave->setEditText(QString());
    modo_.clear();
    c_.codigo->clear();
    AtribuiValor(c_.inicio, QString());
    AtribuiValor(c_.fim, QString());
    HabMenu(false, false, false, false, false);
    limpaProprias();
    c_.texto->clear();
}

void AbaPorDescricao::saiChave(QWidget* novoFoco) {
    const QString texto = c_.chave->currentText();
    if (texto.isEmpty() || (novoFoco && novoFoco->objectName().left(3).toUpper() == QLatin1String("CMD"))) return;
    const Recordset tipo = LeConsulta(QStringLiteral("select * from %1 where Descricao = %2").arg(def_.tabelaTipo, Aspas(texto)));
    if (tipo.vazio()) {
        c_.codigo->clear();
        Mensagem(def_.naoCadastrado, vbExclamation);
        c_.chave->setEditText(QString());
        focaChave(c_.chave, [this] { entraChave(); });
        return;
    }
    c_.codigo->setText(tipo.texto(def_.colunaChave));
    linha_ = LeConsulta(QStringLiteral("select * from ") + def_.tabela + QStringLiteral(" where ") + MontaCondicao(chave()));
    if (linha_.vazio()) {
        HabMenu(true, false, false, false, false);
        foca(c_.inclui);
    } else {
        HabMenu(false, true, false, true, false);
        foca(c_.altera);
    }
}

void AbaPorDescricao::inclui() {
    modo_ = QStringLiteral("I");
    HabMenu(false, false, true, false, true);
    foca(c_.texto);
}

void AbaPorDescricao::altera() {
    modo_ = QStringLiteral("A");
    if (!linha_.vazio()) {
        linha_.moveFirst();
        for (const auto& [coluna, caixa] : {std::pair{def_.colunaInicio, c_.inicio}, {def_.colunaFim, c_.fim}})
            if (!linha_.nulo(coluna)) AtribuiValor(caixa, linha_.valor(coluna));
        if (!linha_.nulo(def_.colunaTexto)) c_.texto->setText(linha_.texto(def_.colunaTexto));
        mostraProprias(linha_);
    }
    HabMenu(false, false, true, false, true);
    foca(focoAposAlterar_);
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
    if (!validaDatas()) return;
    const CamposSql k = chave();
    const CamposSql campos = k + CamposSql{{def_.colunaInicio, ValorSql::data(c_.inicio->displayText())},
                                           {def_.colunaFim, ValorSql::data(c_.fim->displayText())}} +
                             colunasProprias() + CamposSql{{def_.colunaTexto, ValorSql::texto(c_.texto->text())}};
    const ResultadoGravacao r = gravaLinha(campos, k);
    Lista();
    if (NadaGravado(r)) return;  // the row stays as typed, to be saved again
    HabMenu(false, false, false, false, false);
    focaChave(c_.chave, [this] { entraChave(); });
}

void AbaPorDescricao::remove() {
    modo_ = QStringLiteral("E");
    if (removeLinha(chave()) != ResultadoGravacao::Desistiu) Lista();
    HabMenu(false, false, false, false, false);
    focaChave(c_.chave, [this] { entraChave(); });
}

void AbaPorDescricao::Lista() {
    const QString codigo = contribuinte();
    if (codigo.isEmpty()) return;
    mostraLista(c_.lista, listaDoContribuinte(codigo).linhas);
}
