/*
 * Searches for property by a cascade of five boxes: district, neighbourhood, street, lot number
 * and old lot. Each box, when left forward with a valid text, shows its code in the matching
 * label, loads the next level's list and reruns the search. combos_, codigos_ and marcadores_
 * share the level index; a level's criterion counts only while its flag is set. Entering the box
 * clears that flag and a valid exit sets it. ok turns the grid's current row into the choice
 * handed back to the requester.
 */
#include "FrmPesqCCI.h"

#include "PesquisaImovel.h"
#include "Pesquisas.h"
#include "ui_FrmPesqCCI.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString TituloConsulta = QStringLiteral("Consulta Imóveis");

}  // namespace

FrmPesqCCI::FrmPesqCCI(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmPesqCCI>()), modelo_(new ModeloGrade(this)) {
    ui->setupUi(this);
    // These two lists are indexed by the level constants (Distrito to LoteAntigo) in saiDe,
    // esvazia and nivelDe, so their order must match those constants.
    combos_ = {ui->CboDistrito, ui->CboBairro, ui->CboLogradouro, ui->CboLote, ui->cboLoteAntigo};
    codigos_ = {ui->lblDistrito, ui->lblBairro, ui->lblLogradouro, ui->lblLote, ui->lblLoteAntigo};
    modelo_->defineColunas(ColunasPesqImovel());
    ui->DtgPesq->setModel(modelo_);
    ui->DtgPesq->verticalHeader()->hide();

    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmPesqCCI::ok);
    connect(ui->DtgPesq, &QAbstractItemView::doubleClicked, this, &FrmPesqCCI::ok);
    connect(ui->CmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // The form sees every key first: Enter moves on, letters are typed in
    // capitals and quote marks as blanks; the lot box takes three digits.
    auto* teclado = new FiltroTeclado(this);
    teclado->defineCaixaDigitos(ui->CboLote, 3);
    for (QComboBox* c : combos_) c->setCompleter(nullptr);
    // Names are completed from the lists as they are typed. Not the lot box:
    // a completed number fills its three digits, so that no other number
    // beginning alike could be typed.
    for (QComboBox* c : {ui->CboDistrito, ui->CboBairro, ui->CboLogradouro}) InstalaAutoCompletar(c);
    // One pair of focus handlers for each of the five levels.
    for (int i = 0; i < 5; ++i) {
        // Entering a combo takes its criterion out of force until it is left
        // with a valid text.
        Foco::aoEntrar(combos_.at(i), [this, i] { marcadores_[i] = false; });
        Foco::aoSair(combos_.at(i), [this, i](QWidget* novo) { saiDe(i, novo); });
    }

    // Taken before loading, so that the key that opened the dialog can be replayed once the
    // district box has focus.
    const PedidoPesqImovel pedido = TomaPedido(DialogoPesqImovel);
    try {
        CarregaComboOrdenado(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("Descricao"),
                             ui->CboDistrito, QString(), QString());
    } catch (const ErroExecucao& e) {
        Pesquisa::MostraErroPesquisa(e, windowTitle());
    }
    // The default town is shown, but the district flag stays off until the box is left, so nothing
    // is searched yet.
    ui->CboDistrito->setEditText(CidadePadrao);
    CentralizaForm(this, 6195, 11835);
    ui->CboDistrito->setFocus();
    // Needs the focus set on the line above, since the keys are replayed into the district box.
    ReproduzTeclas(ui->CboDistrito, pedido.tecla);
}

FrmPesqCCI::~FrmPesqCCI() = default;

void FrmPesqCCI::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Formulario::keyPressEvent(e);
}

int FrmPesqCCI::nivelDe(const QWidget* w) const {
    // A combo's line edit is a child of the combo, so focus inside it maps to the combo's level
    // through isAncestorOf. Any other widget gives -1.
    for (int i = 0; i < 5; ++i)
        if (w && (w == combos_.at(i) || combos_.at(i)->isAncestorOf(w))) return i;
    return -1;
}

void FrmPesqCCI::saiDe(int nivel, QWidget* destino) {
    // Leaving for a button (a name beginning "Cmd") or for no widget checks nothing, so Cancel and
    // OK work even over an invalid text.
    if (!destino || destino->objectName().toUpper().startsWith(QLatin1String("CMD"))) return;
    // Moving back up the cascade (or to the grid, from the first three)
    // checks nothing.
    const int nivelDestino = nivelDe(destino);
    if (nivelDestino >= 0 && nivelDestino <= nivel) return;
    // From district, neighbourhood or street the grid may be reached freely; from the two lot
    // boxes, going to the grid validates the lot.
    if (destino == ui->DtgPesq && nivel <= Logradouro) return;
    QComboBox* combo = combos_.at(nivel);
    // An empty street or lot box may be left unchecked. An empty district or neighbourhood goes on
    // to the lookup and is rejected unless a code is found.
    if (nivel >= Logradouro && combo->currentText().isEmpty()) return;
    if (nivel >= Lote) combo->setEditText(FormataNumero(combo->currentText(), QStringLiteral("000")));

    const QString texto = combo->currentText();
    std::optional<QString> codigo;
    try {
        switch (nivel) {
        case Distrito: codigo = CodigoDistrito(texto); break;
        // Each level is looked up within the code of the level above, read from that level's
        // label.
        case Bairro: codigo = CodigoBairro(texto, ui->lblDistrito->text()); break;
        case Logradouro: codigo = CodigoLogradouro(texto, ui->lblBairro->text()); break;
        case Lote: codigo = CodigoLote(texto, ui->lblLogradouro->text()); break;
        case LoteAntigo: codigo = ConfereLoteAntigo(texto, ui->lblLogradouro->text()); break;
        }
    } catch (const ErroExecucao& e) {
        Pesquisa::MostraErroPesquisa(e, windowTitle());
        combo->setFocus();
        return;
    }
    // When nothing is found, the label is cleared and focus goes back, so the flag stays off and
    // the search is not rerun.
    if (!codigo) {
        codigos_.at(nivel)->clear();
        Mensagem(QStringLiteral("Código inexistente"), vbCritical);
        combo->setFocus();
        return;
    }

    // Compared before the label is overwritten. A changed district or neighbourhood empties the
    // levels below; leaving the street always empties both lot boxes, whose lists are then
    // reloaded.
    const bool mudou = codigos_.at(nivel)->text() != *codigo;
    codigos_.at(nivel)->setText(*codigo);
    try {
        switch (nivel) {
        case Distrito:
            // The neighbourhoods, streets and lots chosen belong to the
            // district that was there before.
            if (mudou) esvazia(Bairro);
            CarregaComboOrdenado(QStringLiteral("TbBairro"), QStringLiteral("CodBairro"), QStringLiteral("NomeOficial"),
                                 ui->CboBairro, QStringLiteral("Distrito"), *codigo);
            break;
        case Bairro:
            if (mudou) esvazia(Logradouro);
            CarregaComboDistinto(QStringLiteral("TbLogradouro"), QStringLiteral("CodLogradouro"),
                                 QStringLiteral("Descricao"), ui->CboLogradouro, QStringLiteral("CodBairro"), *codigo,
                                 true);
            break;
        case Logradouro:
            esvazia(Lote);
            CarregaComboDistinto(QStringLiteral("TbLote"), QStringLiteral("Lote"), QStringLiteral("NumeroLoteAlameda"),
                                 ui->CboLote, QStringLiteral("CodLogradouro"), *codigo, true);
            CarregaComboDistinto(QStringLiteral("TbLote"), QStringLiteral("Lote"), QStringLiteral("LoteAntigo"),
                                 ui->cboLoteAntigo, QStringLiteral("CodLogradouro"), *codigo, true);
            break;
        default:
            break;
        }
    } catch (const ErroExecucao& e) {
        Pesquisa::MostraErroPesquisa(e, windowTitle());
    }
    // Set even when loading the next list failed, so the search still uses this level's code.
    marcadores_[nivel] = true;
    AtuaSqlEMostra(*codigo);
}

void FrmPesqCCI::esvazia(int nivel) {
    for (int i = nivel; i < 5; ++i) {
        combos_.at(i)->clear();
        combos_.at(i)->clearEditText();
        codigos_.at(i)->clear();
        marcadores_[i] = false;
    }
}

void FrmPesqCCI::AtuaSqlEMostra(const QString& valor) {
    if (!valor.trimmed().isEmpty()) {
        // Without a district in force nothing is searched. Each further level adds its criterion
        // only while its flag is set; for example, district and street in force with the
        // neighbourhood off search by district and street.
        if (!marcadores_[Distrito]) return;
        CriteriosImovel c;
        c.distrito = ui->lblDistrito->text();
        if (marcadores_[Bairro]) c.bairro = ui->lblBairro->text();
        if (marcadores_[Logradouro]) c.logradouro = ui->lblLogradouro->text();
        // The lot criteria take the box texts, whereas the first three levels take the codes in
        // their labels.
        if (marcadores_[Lote]) c.numeroLote = ui->CboLote->currentText();
        if (marcadores_[LoteAntigo]) c.loteAntigo = ui->cboLoteAntigo->currentText();
        try {
            Pesquisa::MostraAvisoLimite(ui->LblLimite, modelo_->carrega(LeConsulta(SqlPesqImovel(c))));
        } catch (const ErroExecucao& e) {
            // A failed query leaves the grid empty and the limit warning hidden.
            modelo_->limpa();
            Pesquisa::MostraAvisoLimite(ui->LblLimite, false);
            Pesquisa::MostraErroPesquisa(e, windowTitle());
        }
        // The first row becomes current, so OK picks it without a click.
        if (modelo_->rowCount() > 0) ui->DtgPesq->setCurrentIndex(modelo_->index(0, 0));
    }
    // Also runs for an empty value, so OK always follows whether the grid holds any row.
    ui->CmdOk->setEnabled(modelo_->rowCount() > 0);
}

void FrmPesqCCI::ok() {
    const QModelIndex atual = ui->DtgPesq->currentIndex();
    // With no current row, the dialog closes after the message without answering the requester.
    if (!atual.isValid() || atual.row() >= modelo_->rowCount()) {
        Mensagem(QStringLiteral("Não existe registro para selecionar"), vbInformation, TituloConsulta);
        close();
        return;
    }
    QStringList celulas;
    for (int c = 0; c < modelo_->columnCount(); ++c) celulas << modelo_->texto(atual.row(), c);
    try {
        escolha_ = EscolhaImovelDe(celulas, ui->CboDistrito->currentText(), UfDoMunicipio());
        // escolha_ is assigned only when EscolhaImovelDe returns; on an error, neither it nor the
        // answer changes.
        Responde(DialogoPesqImovel, *escolha_);
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Ocorreu um erro na seleção. ") + QString::number(e.numero()) + QStringLiteral(" - ") +
                     e.descricao(),
                 vbInformation, TituloConsulta);
    }
    // Closes in every case, answered or not.
    close();
}
