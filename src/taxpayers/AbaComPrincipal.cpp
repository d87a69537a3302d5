/*
 * Runs the tab whose rows carry a start date, an end date and a flag at most one row may hold,
 * driven wholly by the Definicao a derived tab passes to the constructor and the Controles it
 * hands to defineControles. Typing in the key box is filtered by the key rule set up in prepara;
 * leaving the box runs saiChave, which zero-pads the key, asks def_.descreve for its description
 * and reads the taxpayer's row into linha_. Inclui and Altera open editing through the base class.
 * Grava checks the dates, builds the columns and, for a flagged row, adds a statement that clears
 * the flag on the other rows in the same write. defineControles must have run before conecta calls
 * prepara, which connects to the controls held in c_.
 */
#include "AbaComPrincipal.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Codigos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Formularios.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// A widget counts as a button when its object name starts with "cmd" in any case; a null widget
// never does.
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// True only for one printable character: a single code unit of 32 or more other than 127, so the
// key rule returns false at once for control keys and empty text.
bool digitado(const QString& texto) {
    return texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() != 127;
}

}  // namespace

AbaComPrincipal::AbaComPrincipal(Definicao definicao, QWidget* parent)
    : AbaDependente(definicao.tabela, parent), def_(std::move(definicao)) {}

// Keeps the controls, masks both date boxes, turns off the key box's own completer, gives the
// search button a standard icon, and registers the buttons, the three inputs and the key box with
// its entry step in the base class.
void AbaComPrincipal::defineControles(const Controles& c) {
    c_ = c;
    for (QLineEdit* d : {c_.inicio, c_.termino}) d->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    c_.chave->setCompleter(nullptr);
    c_.pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    defineEstado(c_.botoes, {c_.inicio, c_.termino, c_.marca});
    defineChave(c_.chave, [this] { entraChave(); });
}

// True only with a form attached and in Alteracao mode, so HabMenu calls at any other time leave
// the buttons and inputs as they are; reinicia goes to habilita and is not held back by this.
bool AbaComPrincipal::habMenuAtua() const { return form() && form()->modoEdicao() == ModoEdicao::Alteracao; }

void AbaComPrincipal::prepara(FiltroTeclado* teclado) {
    // Digits only, up to the key's width, completed from the list's keys.
    teclado->defineTecla(c_.chave, [this](const QString& texto, int) {
        if (!digitado(texto)) return false;
        // Hands the character to AutoCompletaCombo and reports true when it came back with the key
        // code cleared to zero.
        const auto completa = [&] {
            int tecla = texto[0].unicode();
            AutoCompletaCombo(c_.chave, tecla);
            return tecla == 0;
        };
        // With completaPrimeiro, completion sees the key before the width and digit checks;
        // otherwise only a digit that passed them reaches completion at the end.
        if (def_.completaPrimeiro && completa()) return true;
        const QString atual = c_.chave->currentText();
        // Once the trimmed text already has def_.largura characters, or the key is not an ASCII
        // digit, the key is taken without effect; with a width of 4 and "1234" typed, a fifth
        // digit is dropped, and a longer text is cut back to four characters.
        if (atual.trimmed().size() >= def_.largura || !texto[0].isDigit() || texto[0].unicode() > 127) {
            if (atual.size() > def_.largura) c_.chave->setEditText(atual.left(def_.largura));
            return true;
        }
        return !def_.completaPrimeiro && completa();
    });
    // Both focus handlers run through protegido, so a database error during the lookup is shown
    // and the form stays usable.
    Foco::aoEntrar(c_.chave, [this] { protegido([this] { entraChave(); }); });
    Foco::aoSair(c_.chave, [this](QWidget* novo) { protegido([&] { saiChave(novo); }); });
    const std::pair<QPushButton*, void (AbaComPrincipal::*)()> botoes[] = {
        {c_.pesquisa, &AbaComPrincipal::pesquisa}, {c_.botoes.inclui, &AbaComPrincipal::inclui},
        {c_.botoes.altera, &AbaComPrincipal::altera},     {c_.botoes.grava, &AbaComPrincipal::grava},
        {c_.botoes.remove, &AbaComPrincipal::remove}};
    // Copying passo into the capture is needed because a structured binding cannot be captured by
    // a lambda in C++17.
    for (const auto& [botao, passo] : botoes)
        connect(botao, &QPushButton::clicked, this, [this, passo = passo] { protegido([this, passo] { (this->*passo)(); }); });
    // A line's key in full as the list's tip.
    connect(c_.lista, &QListWidget::currentTextChanged, this, [this](const QString& linha) {
        // Only lines holding a number over the key's width from position 3 get a tip; with a width
        // of 4 the key sits at 3 to 6, one character follows, and the tip is read from position 8
        // for up to 250 characters.
        bool numero = false;
        linha.mid(3, def_.largura).toLongLong(&numero);
        if (numero) c_.lista->setToolTip(linha.mid(def_.largura + 4, 250));
    });
}

// The owner column comes first and the key column last; grava relies on that order through first()
// and last().
CamposSql AbaComPrincipal::chave() const {
    return {{def_.colunaDono, ValorSql::texto(contribuinte())},
            {def_.colunaChave, ValorSql::texto(c_.chave->currentText())}};
}

void AbaComPrincipal::entraChave() {
    MostraPaginaDe(c_.chave);
    SuspendeFoco guarda;
    c_.chave->setEditText(QString());
    modo_ = ModoEdicao::Nenhum;
    c_.descricao->clear();
    AtribuiValor(c_.inicio, QString());
    AtribuiValor(c_.termino, QString());
    c_.marca->setChecked(false);
    HabMenu(false, false, false, false, false);
}

// Nothing happens on an empty box, nor, with pulaParaBotoes_ set, when the focus goes to a button
// other than search, so that button's own step runs without a lookup first. Otherwise "12" with a
// width of 4 becomes "0012" before the lookup.
void AbaComPrincipal::saiChave(QWidget* novoFoco) {
    const QString texto = c_.chave->currentText().trimmed();
    if (texto.isEmpty()) return;
    if (pulaParaBotoes_ && ehBotao(novoFoco) && novoFoco != c_.pesquisa) return;
    c_.chave->setEditText(FormataNumero(texto, QString(def_.largura, QLatin1Char('0'))));
    const auto descricao = def_.descreve(c_.chave->currentText());
    // An unknown key is told, cleared, and the tab goes back to the key box through
    // voltaParaChave.
    if (!descricao) {
        c_.descricao->clear();
        Mensagem(def_.inexistente, vbExclamation);
        c_.chave->setEditText(QString());
        voltaParaChave();
        return;
    }
    c_.descricao->setText(*descricao);
    // The row is looked up by owner, key and the fixed columns, so only rows of this tab's kind
    // are found.
    linha_ = LeConsulta(QStringLiteral("select * from ") + def_.tabela + QStringLiteral(" where ") +
                        MontaCondicao(chave() + def_.fixos));
    ofereceLinha(c_.botoes.inclui, c_.botoes.altera);
}

// The focus moves to the search button with the focus handlers suspended; the lookup is then run
// here with the search button as the new focus, so the pulaParaBotoes_ rule never skips it, even
// when the dialog returned nothing.
void AbaComPrincipal::pesquisa() {
    {
        SuspendeFoco guarda;
        c_.pesquisa->setFocus();
    }
    if (def_.pesquisa == Definicao::Pesquisa::Pessoa) {
        if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{def_.pessoas, {}})) {
            EscreveNoControle(c_.chave, e->codigo);
            EscreveNoControle(c_.descricao, e->nome);
        }
    } else if (const std::optional<EscolhaTabela> e = Pergunta(DialogoPesqTab, PedidoPesqTab{def_.tabelaPesquisada, {}})) {
        EscreveNoControle(c_.chave, e->codigo());
    }
    saiChave(c_.pesquisa);
    HabilitaMenus(false);
}

void AbaComPrincipal::inclui() { comecaEdicao(ModoEdicao::Inclusao, c_.inicio); }

// Only columns that are not null overwrite the inputs, which entraChave has emptied; the flag is
// ticked only when the column holds "1".
void AbaComPrincipal::altera() {
    if (!linha_.vazio()) {
        linha_.moveFirst();
        for (const auto& [coluna, caixa] : {std::pair{def_.colunaInicio, c_.inicio}, {def_.colunaTermino, c_.termino}})
            if (!linha_.nulo(coluna)) AtribuiValor(caixa, linha_.valor(coluna));
        if (!linha_.nulo(def_.colunaMarca)) c_.marca->setChecked(linha_.texto(def_.colunaMarca) == QLatin1String("1"));
    }
    comecaEdicao(ModoEdicao::Alteracao, c_.inicio);
}

void AbaComPrincipal::grava() {
    const auto recusa = [](const QString& texto, QWidget* campo, int icone = vbExclamation) {
        Mensagem(texto, icone);
        if (campo) foca(campo);
    };
    const QString inicio = c_.inicio->displayText();
    // The checks run in this order and stop at the first that fails, which is told and focused.
    if (c_.chave->currentText().trimmed().isEmpty()) return recusa(def_.semChave, c_.chave);
    if (dataEmBranco(c_.inicio)) return recusa(def_.semInicio, c_.inicio);
    if (!ValidaDataLimite(inicio, textoDoForm(QStringLiteral("MskInicio_Atividade")), QStringLiteral("2")))
        return recusa(def_.inicioInvalido, c_.inicio);
    if (!dataEmBranco(c_.termino)) {
        // A new row's end date is not held to its start, but it must be a date.
        const bool novo = modo_ == ModoEdicao::Inclusao;
        const bool valida = novo ? dataAceitavel(c_.termino)
                                 : ValidaDataLimite(c_.termino->displayText(), inicio, QStringLiteral("2"));
        if (!valida) return recusa(def_.terminoInvalido, c_.termino);
        // On an alteration, an end date is refused while the flag is ticked, so the flagged row
        // cannot be closed.
        if (!novo && c_.marca->isChecked()) return recusa(def_.marcaParada, nullptr, vbCritical);
    }

    const bool marcada = c_.marca->isChecked();
    const CamposSql k = chave();
    CamposSql campos = k + CamposSql{
        {def_.colunaInicio, ValorSql::data(inicio)},
        {def_.colunaTermino, ValorSql::data(c_.termino->displayText())},
        {def_.colunaMarca, ValorSql::texto(marcada ? QStringLiteral("1") : QStringLiteral("0"))}};
    // A new row's own code is drawn from the counter only on an inclusion with a counter defined,
    // and shown in its box when the tab has one.
    if (modo_ == ModoEdicao::Inclusao && !def_.contadorInclusao.isEmpty()) {
        const QString codigo = GeraCodigo(def_.contadorInclusao, def_.larguraInclusao);
        if (c_.codigoInclusao) c_.codigoInclusao->setEditText(codigo);
        campos += CamposSql{{def_.colunaCodigoInclusao, ValorSql::texto(codigo)}};
    }
    campos += def_.fixos;
    // The other rows lose the flag only with this row written.
    QVector<OperacaoGravacao> depois;
    // The follow-up sets the flag to "0" on the owner's rows of this kind except this key;
    // exigeLinha is false, so finding no other row is not an error.
    if (marcada) {
        OperacaoGravacao outras{def_.tabela, ModoEdicao::Alteracao,
                                {{def_.colunaMarca, ValorSql::texto(QStringLiteral("0"))}},
                                CamposSql{k.first()} + def_.fixos};
        outras.exigeLinha = false;
        outras.exceto = {k.last()};
        depois << outras;
    }
    concluiGravacao(gravaLinha(campos, k, depois));
}

void AbaComPrincipal::remove() {
    modo_ = ModoEdicao::Exclusao;
    // The flagged row found by the lookup is refused before any question is asked.
    if (!linha_.vazio() && linha_.texto(0, def_.colunaMarca) == QLatin1String("1")) {
        Mensagem(def_.marcaRemovida, vbCritical);
        return;
    }
    removeLinha(chave());
}

void AbaComPrincipal::Lista() {
    const QString codigo = contribuinte();
    // With no taxpayer code in the form, the list and the key items stay as they are.
    if (codigo.isEmpty()) return;
    const ListaDependentes lista = def_.lista(codigo);
    mostraItens(c_.chave, lista.chaves);
    mostraLista(c_.lista, lista.linhas);
    // avisa decides from the list and the form's legal nature whether a missing flagged row is
    // warned about.
    if (def_.avisa(lista, textoDoForm(QStringLiteral("CboNaturezaJuridica")))) Mensagem(def_.semMarca, vbCritical);
}
