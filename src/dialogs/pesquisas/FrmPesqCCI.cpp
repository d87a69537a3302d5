#include "FrmPesqCCI.h"

#include "PesquisaImovel.h"
#include "Pesquisas.h"
#include "ui_FrmPesqCCI.h"

#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString TituloConsulta = QStringLiteral("Consulta Imóveis");

const int LargurasTwips[] = {2565, 2595, 1320, 705, 1515, 3855, 1515, 1515, 1515, 1050};

}  // namespace

FrmPesqCCI::FrmPesqCCI(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmPesqCCI>()), modelo_(new ModeloGrade(this)) {
    ui->setupUi(this);
    combos_ = {ui->CboDistrito, ui->CboBairro, ui->CboLogradouro, ui->CboLote, ui->cboLoteAntigo};
    codigos_ = {ui->lblDistrito, ui->lblBairro, ui->lblLogradouro, ui->lblLote, ui->lblLoteAntigo};
    modelo_->defineColunas(ColunasPesqImovel());
    ui->DtgPesq->setModel(modelo_);
    ui->DtgPesq->verticalHeader()->hide();
    for (int i = 0; i < 10; ++i) ui->DtgPesq->setColumnWidth(i, LargurasTwips[i] / 15);

    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmPesqCCI::ok);
    connect(ui->DtgPesq, &QAbstractItemView::doubleClicked, this, &FrmPesqCCI::ok);
    connect(ui->CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(qApp, &QApplication::focusChanged, this, &FrmPesqCCI::focoMudou);
    // The form sees every typed key before its controls do.
    qApp->installEventFilter(this);

    chamador_ = NomeFormAtivo;
    try {
        preencheLista(ui->CboDistrito, DistritosPesqImovel());
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na pesquisa: ") + QString::number(e.numero()) + QStringLiteral(" - ") + e.descricao(),
                 vbCritical, windowTitle());
    }
    ui->CboDistrito->setEditText(CidadePadrao);
    Pesquisa::CentralizaForm(this, 6195, 11835);
    ui->CboDistrito->setFocus();
    ReproduzTeclaPesquisa(ui->CboDistrito);
}

FrmPesqCCI::~FrmPesqCCI() {
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, &FrmPesqCCI::focoMudou);
}

QWidget* FrmPesqCCI::controleDe(QWidget* w) const {
    if (!w || w->window() != this) return nullptr;
    for (QComboBox* c : combos_)
        if (w == c || c->isAncestorOf(w)) return c;
    if (w == ui->DtgPesq || ui->DtgPesq->isAncestorOf(w)) return ui->DtgPesq;
    return w;
}

int FrmPesqCCI::nivelDe(const QWidget* w) const {
    for (int i = 0; i < 5; ++i)
        if (w && (w == combos_.at(i) || combos_.at(i)->isAncestorOf(w))) return i;
    return -1;
}

bool FrmPesqCCI::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || reenviando_) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (qobject_cast<QPushButton*>(w)) return false;  // a button takes Enter as its click
        focusNextChild();
        return true;
    }
    const QString texto = Pesquisa::TextoConvertido(k, true);
    if (texto.isEmpty()) return false;
    if (nivelDe(w) == Lote) {
        // Digits only, three at most (the part the completion selected is
        // typed over, so it does not count).
        const QLineEdit* t = ui->CboLote->lineEdit();
        const int digitados = t->text().trimmed().size() - t->selectedText().size();
        if (digitados >= 3 || !texto.at(0).isDigit()) return true;
    }
    if (texto == k->text()) return false;
    reenviando_ = true;
    Pesquisa::ReenviaTecla(o, k, texto);
    reenviando_ = false;
    return true;
}

void FrmPesqCCI::focoMudou(QWidget* antes, QWidget* agora) {
    if (emSaida_) return;
    QWidget* de = controleDe(antes);
    QWidget* para = controleDe(agora);
    // Only moves inside the dialog count: a message box or another window
    // taking the focus is not leaving a combo.
    if (!de || !para || de == para) return;
    const int nivelDeixado = nivelDe(de);
    if (nivelDeixado >= 0) {
        emSaida_ = true;
        saiDe(nivelDeixado, para);
        emSaida_ = false;
    }
    // Entering a combo takes its criterion out of force until it is left
    // with a valid text.
    const int nivelEntrado = nivelDe(para);
    if (nivelEntrado >= 0 && controleDe(QApplication::focusWidget()) == para) marcadores_[nivelEntrado] = false;
}

void FrmPesqCCI::saiDe(int nivel, QWidget* destino) {
    if (destino->objectName().toUpper().startsWith(QLatin1String("CMD"))) return;
    // Moving back up the cascade (or to the grid, from the first three)
    // checks nothing.
    const int nivelDestino = nivelDe(destino);
    if (nivelDestino >= 0 && nivelDestino <= nivel) return;
    if (destino == ui->DtgPesq && nivel <= Logradouro) return;
    QComboBox* combo = combos_.at(nivel);
    if (nivel >= Logradouro && combo->currentText().isEmpty()) return;
    if (nivel >= Lote) combo->setEditText(FormataNumeroLote(combo->currentText()));

    const QString texto = combo->currentText();
    std::optional<QString> codigo;
    try {
        switch (nivel) {
        case Distrito: codigo = CodigoDistrito(texto); break;
        case Bairro: codigo = CodigoBairro(texto, ui->lblDistrito->text()); break;
        case Logradouro: codigo = CodigoLogradouro(texto, ui->lblBairro->text()); break;
        case Lote: codigo = CodigoLote(texto, ui->lblLogradouro->text()); break;
        case LoteAntigo: codigo = ConfereLoteAntigo(texto, ui->lblLogradouro->text()); break;
        }
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na pesquisa: ") + QString::number(e.numero()) + QStringLiteral(" - ") + e.descricao(),
                 vbCritical, windowTitle());
        combo->setFocus();
        return;
    }
    if (!codigo) {
        codigos_.at(nivel)->clear();
        Mensagem(QStringLiteral("Código inexistente"), vbCritical);
        combo->setFocus();
        return;
    }

    const bool mudou = codigos_.at(nivel)->text() != *codigo;
    codigos_.at(nivel)->setText(*codigo);
    try {
        switch (nivel) {
        case Distrito:
            // The neighbourhoods, streets and lots chosen belong to the
            // district that was there before.
            if (mudou) esvazia(Bairro);
            preencheLista(ui->CboBairro, BairrosDoDistrito(*codigo));
            break;
        case Bairro:
            if (mudou) esvazia(Logradouro);
            preencheLista(ui->CboLogradouro, LogradourosDoBairro(*codigo));
            break;
        case Logradouro:
            esvazia(Lote);
            preencheLista(ui->CboLote, NumerosLoteDoLogradouro(*codigo));
            preencheLista(ui->cboLoteAntigo, LotesAntigosDoLogradouro(*codigo));
            break;
        default:
            break;
        }
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na pesquisa: ") + QString::number(e.numero()) + QStringLiteral(" - ") + e.descricao(),
                 vbCritical, windowTitle());
    }
    marcadores_[nivel] = true;
    AtuaSqlEMostra(*codigo);
}

void FrmPesqCCI::esvazia(int nivel) {
    for (int i = nivel; i < 5; ++i) {
        combos_.at(i)->clear();
        combos_.at(i)->setEditText(QString());
        codigos_.at(i)->clear();
        marcadores_[i] = false;
    }
}

void FrmPesqCCI::preencheLista(QComboBox* c, const QStringList& itens) {
    const QString texto = c->currentText();
    c->clear();
    c->addItems(itens);
    c->setEditText(texto);
}

void FrmPesqCCI::AtuaSqlEMostra(const QString& valor) {
    if (!valor.trimmed().isEmpty()) {
        if (!marcadores_[Distrito]) return;
        CriteriosImovel c;
        c.distrito = ui->lblDistrito->text();
        if (marcadores_[Bairro]) c.bairro = ui->lblBairro->text();
        if (marcadores_[Logradouro]) c.logradouro = ui->lblLogradouro->text();
        if (marcadores_[Lote]) c.numeroLote = ui->CboLote->currentText();
        if (marcadores_[LoteAntigo]) c.loteAntigo = ui->cboLoteAntigo->currentText();
        try {
            Pesquisa::MostraAvisoLimite(ui->LblLimite, modelo_->carrega(Pesquisa::Consulta(SqlPesqImovel(c))));
        } catch (const ErroExecucao& e) {
            modelo_->limpa();
            Pesquisa::MostraAvisoLimite(ui->LblLimite, false);
            Mensagem(QStringLiteral("Erro na pesquisa: ") + QString::number(e.numero()) + QStringLiteral(" - ") +
                         e.descricao(),
                     vbCritical, windowTitle());
        }
        if (modelo_->rowCount() > 0) ui->DtgPesq->setCurrentIndex(modelo_->index(0, 0));
    }
    ui->CmdOk->setEnabled(modelo_->rowCount() > 0);
}

void FrmPesqCCI::ok() {
    const QModelIndex atual = ui->DtgPesq->currentIndex();
    if (!atual.isValid() || atual.row() >= modelo_->rowCount()) {
        Mensagem(QStringLiteral("Não existe registro para selecionar"), vbInformation, TituloConsulta);
        close();
        return;
    }
    QStringList celulas;
    for (int c = 0; c < modelo_->columnCount(); ++c) celulas << modelo_->texto(atual.row(), c);
    try {
        if (ChamadorPesqImovel(chamador_))
            EscreveImovelNoChamador(chamador_, Forms::instancia(chamador_), celulas, ui->CboDistrito->currentText(),
                                    UfDoMunicipio());
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Ocorreu um erro na seleção. ") + QString::number(e.numero()) + QStringLiteral(" - ") +
                     e.descricao(),
                 vbInformation, TituloConsulta);
    }
    close();
}
