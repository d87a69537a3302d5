/*
 * Edits the users of the system and their rights. The code box drives everything: leaving it looks
 * the code up, and a known user fills the data page, switches to Alteracao, loads the rights grid
 * and enables the permissions page, while an unknown code gives a blank screen in Inclusao. Saving
 * builds a user from the screen through montaUsuario, writes it, completes its rights rows and
 * clears the screen for the next code. Choosing a grid row loads the six rights boxes and enables
 * the rights save; applying a profile rewrites the loaded user's rights and reloads the grid. An
 * application-wide event filter sees every key first: Enter moves on, Escape may close, and typed
 * text is upper-cased.
 */
#include "FrmUsuarios.h"

#include "Alcadas.h"
#include "Perfis.h"
#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "ui_FrmUsuarios.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The code's width in characters: the line edit's maximum length, the selection made on entering
// the box and the key filter's limit all use it.
const int LarguraCodigo = 11;
// Indexes of the tab widget's pages; the permissions page is enabled only while a saved user is
// loaded.
const int PaginaDados = 0;
const int PaginaPermissoes = 1;

// The grid's columns, in order, and the query field each shows.
const char* const ColunasGrade[][2] = {
    {"Formulário", "DescricaoForm"}, {"Acessar", "Acessar"},  {"Incluir", "Incluir"},
    {"Alterar", "Alterar"},          {"Excluir", "Excluir"},  {"Imprimir", "Imprimir"},
    {"Nome Interno", "NomeForm"},    {"Outro", "Outro"},
};
// Positions in ColunasGrade of the form's description and of its internal name, which is the key
// the rights are read and saved by.
const int ColunaDescricao = 0;
const int ColunaNomeInterno = 6;

// True only for one printable character, so control characters, DEL (127) and the empty text of
// keys such as the arrows fail, and the filter lets those keys go on unchanged.
bool ehTextoDigitado(const QString& t) { return t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127; }

}  // namespace

FrmUsuarios::FrmUsuarios(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmUsuarios>()) {
    ui->setupUi(this);
    defineModoEdicao(ModoEdicao::Nenhum);

    QVector<ModeloGrade::Coluna> colunas;
    // Each column pairs the query field, read as Latin-1, with a heading decoded as UTF-8, since
    // headings such as "Formulário" hold accents.
    for (const auto& coluna : ColunasGrade) colunas.push_back({QLatin1String(coluna[1]), QString::fromUtf8(coluna[0])});
    grade_ = PreparaGrade(ui->DtGridAlcada, colunas);
    DefineColunaDescritiva(ui->DtGridAlcada, ColunaDescricao);
    ui->DtGridAlcada->verticalHeader()->hide();
    // Choosing a row by mouse or keys loads its rights; the empty index sent when
    // AtualizaGridAlcadas resets the grid is ignored by escolheLinha.
    connect(ui->DtGridAlcada->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { escolheLinha(atual); });

    ui->CboMatricula->lineEdit()->setMaxLength(LarguraCodigo);
    ui->CboMatricula->setCompleter(nullptr);  // completion is the form's own, from the list
    // Limits are typed as 12,50 or 1.234,56.
    auto* numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
    for (QLineEdit* caixa : {ui->MskPercDescPrincipal, ui->MskPercDescMulta, ui->MskPercDescJuros,
                             ui->MskPercDescAtualizacao, ui->MskTetoDesconto}) {
        caixa->setValidator(numeros);
        caixa->setMaxLength(15);
        // Leaving a limit box rewrites what was typed in the display format.
        Foco::aoSair(caixa, [this, caixa](QWidget*) { saiLimite(caixa); });
    }

    // The menus stay off while the form is open; closeEvent gives them back.
    HabilitaMenus(false);
    CentralizaForm(this, 4320, 9030);
    AplicaCores(this);
    InstalaRealce(this);
    ui->SSTab1->setCurrentIndex(PaginaDados);
    mostraConfirmacao(false);

    // Each step that reaches the database runs through protegido, so an error is shown and the
    // form stays as it was.
    connect(ui->CmdInclui, &QPushButton::clicked, this, [this] { protegido([this] { grava(); }); });
    connect(ui->CmdCancela, &QPushButton::clicked, this, [this] { cancela(); });
    connect(ui->CmdAplicarPerfil, &QPushButton::clicked, this, [this] { protegido([this] { aplicaPerfilClicado(); }); });
    connect(ui->CmdGravaPermissao, &QPushButton::clicked, this, [this] { protegido([this] { gravaPermissao(); }); });
    Foco::aoEntrar(ui->CboMatricula, [this] { entraCodigo(); });
    Foco::aoSair(ui->CboMatricula, [this](QWidget*) { protegido([this] { saiCodigo(); }); });
    Foco::aoSair(ui->TxtSenha, [this](QWidget*) { saiSenha(); });
    Foco::aoSair(ui->TxtConfSenha, [this](QWidget*) { saiConfSenha(); });
    // Every key of the application passes through eventFilter first; keys for widgets outside this
    // form are let through, and the filter is removed in the destructor.
    qApp->installEventFilter(this);

    protegido([this] {
        ChecaFormsQuorvane();
        ui->CboMatricula->clear();
        CarregaComboOrdenado(QStringLiteral("TbUsuario"), QStringLiteral("Usuario"), QStringLiteral("Usuario"),
                             ui->CboMatricula, QString(), QString());
        // No user is chosen at the start: no row and an empty edit text.
        ui->CboMatricula->setCurrentIndex(-1);
        ui->CboMatricula->clearEditText();
    });
    // Nothing can be saved and no rights shown until a saved user is loaded.
    ui->CmdGravaPermissao->setEnabled(false);
    ui->SSTab1->setTabEnabled(PaginaPermissoes, false);
    PopulaPerfil();
    {
        // The focus is set under the SuspendeFoco guard, and entraCodigo is then called directly
        // so the form starts with the confirmation hidden and the code selected.
        SuspendeFoco guarda;
        ui->CboMatricula->setFocus();
    }
    entraCodigo();
}

FrmUsuarios::~FrmUsuarios() {
    // qApp is checked first, since it may already be gone when the form is destroyed.
    if (qApp) qApp->removeEventFilter(this);
}

// A database error in a step is shown and the form stays as it is.
void FrmUsuarios::protegido(const std::function<void()>& passo) { ExecutaProtegido(passo); }

void FrmUsuarios::ChecaFormsQuorvane() { Alcadas::ChecaFormsQuorvane(); }

void FrmUsuarios::PopulaPerfil() {
    ui->CboPerfil->clear();
    ui->CboPerfil->addItems(Perfis::NomesPerfis());
    // After filling, no profile is chosen, so applying one needs an explicit choice.
    ui->CboPerfil->setCurrentIndex(-1);
}

void FrmUsuarios::mostraConfirmacao(bool mostra) {
    ui->TxtConfSenha->setVisible(mostra);
    ui->LblconfSenha->setVisible(mostra);
}

void FrmUsuarios::limpaTela() {
    SuspendeFoco guarda;
    LimpaCampos(this, QStringLiteral("LblconfSenha"));
}

// ---------------------------------------------------------------------------
// The keyboard: the form sees every key first.
// ---------------------------------------------------------------------------

bool FrmUsuarios::eventFilter(QObject* o, QEvent* e) {
    // Non-key events and the upper-cased copy that this filter sends itself go to the base filter;
    // without the reenviando_ check the copy would be caught and re-sent again without end.
    if (e->type() != QEvent::KeyPress || reenviando_) return Formulario::eventFilter(o, e);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || (w != this && !isAncestorOf(w))) return false;
    auto* tecla = static_cast<QKeyEvent*>(e);
    const bool noCodigo = w == ui->CboMatricula || w == ui->CboMatricula->lineEdit();

    // Enter goes to the next field; on a button it presses the button.
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        !(tecla->modifiers() & ~Qt::KeypadModifier)) {
        // A focused button gets Enter itself and is pressed.
        if (qobject_cast<QAbstractButton*>(w)) return false;
        focusNextPrevChild(true);
        return true;
    }
    // Escape closes the form from an empty code box, and does nothing elsewhere.
    if (tecla->key() == Qt::Key_Escape) {
        // Escape is always consumed, whether or not it closes the form.
        if (noCodigo && ui->CboMatricula->currentText().isEmpty()) close();
        return true;
    }

    const QString digitado = tecla->text();
    if (!ehTextoDigitado(digitado)) return false;
    const QString texto = digitado.toUpper();
    if (noCodigo) {
        // The log-in drops quote marks from the code typed, so a code that
        // holds one could never log in.
        if (texto == QLatin1String("'") || texto == QLatin1String("\"")) return true;
        const QString atual = ui->CboMatricula->currentText();
        // A code already 11 characters long, blanks aside, takes no more characters: a longer text
        // is cut back to 11, a beep sounds and the key is consumed.
        if (atual.trimmed().size() >= LarguraCodigo) {
            if (atual.size() > LarguraCodigo) ui->CboMatricula->setEditText(atual.left(LarguraCodigo));
            QApplication::beep();
            return true;
        }
        int codigo = texto[0].unicode();
        AutoCompletaCombo(ui->CboMatricula, codigo);
        // When AutoCompletaCombo leaves the key code at 0 the key counts as handled and is
        // consumed.
        if (codigo == 0) return true;
    }
    // Text already in upper case, such as "A" or "7", goes on as it is. Otherwise a copy with the
    // same key and modifiers but upper-case text, "a" becoming "A", is sent to the same widget and
    // the original is consumed.
    if (texto == digitado) return false;
    QKeyEvent maiuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto, tecla->isAutoRepeat(),
                        tecla->count());
    reenviando_ = true;
    QApplication::sendEvent(w, &maiuscula);
    reenviando_ = false;
    return true;
}

// Tab and Enter walk through the three pages.
bool FrmUsuarios::focusNextPrevChild(bool avancar) {
    // FocaProximoControle moves the focus first; only when it moves nothing does the base class
    // walk the focus chain.
    if (FocaProximoControle(this, QApplication::focusWidget(), avancar)) return true;
    return Formulario::focusNextPrevChild(avancar);
}

void FrmUsuarios::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    // The menus are given back only when the close was accepted, and only once, however many times
    // close is called from Escape, grava or cancela.
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

// ---------------------------------------------------------------------------
// The code box and the user's data
// ---------------------------------------------------------------------------

void FrmUsuarios::entraCodigo() {
    mostraConfirmacao(false);
    // The whole code is selected, so typing replaces it.
    ui->CboMatricula->lineEdit()->setSelection(0, LarguraCodigo);
}

void FrmUsuarios::saiCodigo() {
    SuspendeFoco guarda;
    // State is reset before the lookup: the cancel button shows "&Cancela" again, the loaded
    // password is forgotten and the mode is Nenhum, so a blank code leaves nothing loaded.
    ui->CmdCancela->setText(QStringLiteral("&Cancela"));
    senhaCarregada_.clear();
    defineModoEdicao(ModoEdicao::Nenhum);
    // A blank before or after the code would make a user the rights never find.
    const QString codigo = ui->CboMatricula->currentText().trimmed();
    // E.g. " JOAO " is written back as "JOAO", the same text that montaUsuario later saves.
    if (ui->CboMatricula->currentText() != codigo) ui->CboMatricula->setEditText(codigo);
    if (codigo.isEmpty()) return;

    const Recordset rs = Usuarios::LeUsuario(codigo);
    ui->TxtConfSenha->clear();
    if (rs.vazio()) {
        // LimpaCampos empties the code box too, so the code is written back just after.
        LimpaCampos(this, QStringLiteral("LblconfSenha"));
        ui->CboMatricula->setEditText(codigo);
        defineModoEdicao(ModoEdicao::Inclusao);
        // A new code has no rights rows yet, so its permissions page stays off until it is saved
        // and loaded.
        ui->SSTab1->setTabEnabled(PaginaPermissoes, false);
        return;
    }
    AtribuiValor(ui->TxtNome, rs.valor(QStringLiteral("Nome")));
    AtribuiValor(ui->ChkAdm, rs.valor(QStringLiteral("Admin")));
    AtribuiValor(ui->ChkAtivo, rs.valor(QStringLiteral("Ativo")));
    AtribuiValor(ui->TxtTelefone, rs.texto(QStringLiteral("Telefones")).trimmed());
    AtribuiValor(ui->TxtLocalTrabalho, rs.texto(QStringLiteral("LocalTrabalho")).trimmed());
    const std::pair<const char*, QLineEdit*> limites[] = {
        {"PercDescAtualizacao", ui->MskPercDescAtualizacao}, {"PercDescMulta", ui->MskPercDescMulta},
        {"PercDescJuros", ui->MskPercDescJuros},             {"PercDescPrincipal", ui->MskPercDescPrincipal},
        {"TetoDescontoReais", ui->MskTetoDesconto},
    };
    for (const auto& [coluna, caixa] : limites) {
        const QString c = QLatin1String(coluna);
        // A null limit leaves its box empty; any other value is shown formatted.
        AtribuiValor(caixa, rs.nulo(c) ? QVariant() : QVariant(FormataValor(rs.decimal(c))));
    }
    // The decoded password is kept so saiSenha and montaUsuario can tell whether it was changed.
    senhaCarregada_ = Usuarios::SenhaAberta(rs.texto(QStringLiteral("Senha")));
    ui->TxtSenha->setText(senhaCarregada_);
    defineModoEdicao(ModoEdicao::Alteracao);
    // usuarioGrade_ is set before AtualizaGridAlcadas, which reads it.
    usuarioGrade_ = codigo;
    AtualizaGridAlcadas();
    ui->SSTab1->setTabEnabled(PaginaPermissoes, true);
}

// A password that differs from the loaded one is typed a second time.
void FrmUsuarios::saiSenha() {
    if (ui->TxtSenha->text() != senhaCarregada_) {
        mostraConfirmacao(true);
        // With the focus in the confirmation box, leaving it runs saiConfSenha.
        ui->TxtConfSenha->setFocus();
    } else {
        mostraConfirmacao(false);
    }
}

void FrmUsuarios::saiConfSenha() {
    if (ui->TxtConfSenha->text() == ui->TxtSenha->text()) return;
    Mensagem(QStringLiteral("Senha incorreta!"), vbExclamation);
    // Back in the password box, leaving it runs saiSenha again, which asks for the confirmation
    // again.
    ui->TxtSenha->setFocus();
}

// A limit is shown as 1.234,56 once typed.
void FrmUsuarios::saiLimite(QLineEdit* caixa) {
    const QString t = caixa->text().trimmed();
    // An empty box stays empty; montaUsuario saves it as Decimal().
    if (t.isEmpty()) return;
    // Text that leDigitado cannot read stays as typed, so montaUsuario refuses it on saving.
    if (const auto d = Decimal::leDigitado(t)) caixa->setText(FormataValor(d->arredonda(2)));
}

// The screen as a user to save; false, with the user told, when the
// password's confirmation or a limit will not do.
bool FrmUsuarios::montaUsuario(Usuarios::Usuario& u) {
    // Confirmation is needed only for a changed password. For a new code senhaCarregada_ is empty,
    // so any non-empty password needs it and an empty one does not.
    if (ui->TxtSenha->text() != senhaCarregada_ && ui->TxtConfSenha->text() != ui->TxtSenha->text()) {
        Mensagem(QStringLiteral("Senha incorreta!"), vbExclamation);
        mostraConfirmacao(true);
        SuspendeFoco guarda;
        // The data page is shown first, so the box that gets the focus can be seen.
        ui->SSTab1->setCurrentIndex(PaginaDados);
        ui->TxtSenha->setFocus();
        return false;
    }
    if (!Usuarios::SenhaAceita(ui->TxtSenha->text())) {
        Mensagem(QStringLiteral("A senha tem caracteres que não podem ser gravados."), vbExclamation, windowTitle());
        SuspendeFoco guarda;
        ui->SSTab1->setCurrentIndex(PaginaDados);
        ui->TxtSenha->setFocus();
        return false;
    }
    const std::pair<QLineEdit*, Decimal*> limites[] = {
        {ui->MskPercDescPrincipal, &u.percDescPrincipal}, {ui->MskPercDescMulta, &u.percDescMulta},
        {ui->MskPercDescJuros, &u.percDescJuros},         {ui->MskPercDescAtualizacao, &u.percDescAtualizacao},
        {ui->MskTetoDesconto, &u.tetoDescontoReais},
    };
    for (const auto& [caixa, valor] : limites) {
        const QString t = caixa->text().trimmed();
        // An empty box is no error and counts as Decimal(); any other text must be readable by
        // leDigitado.
        const auto d = t.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::leDigitado(t);
        if (!d) {
            Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
            SuspendeFoco guarda;
            // The first box that fails stops the save and is focused on its own page; values
            // already written into u are dropped with it.
            MostraPaginaDe(caixa);
            caixa->setFocus();
            return false;
        }
        *valor = d->arredonda(2);
    }
    // The code is saved trimmed, as saiCodigo shows it.
    u.codigo = ui->CboMatricula->currentText().trimmed();
    u.nome = ui->TxtNome->text();
    u.telefones = ui->TxtTelefone->text();
    u.localTrabalho = ui->TxtLocalTrabalho->text();
    u.ativo = ui->ChkAtivo->isChecked();
    u.admin = ui->ChkAdm->isChecked();
    u.senha = ui->TxtSenha->text();
    return true;
}

void FrmUsuarios::grava() {
    const QString codigo = ui->CboMatricula->currentText().trimmed();
    if (codigo.isEmpty()) {
        // With no code, the save button closes the form, as the cancel button does.
        close();
        return;
    }
    // With nothing loaded and no new code (Nenhum) there is nothing to save.
    if (modoEdicao() != ModoEdicao::Inclusao && modoEdicao() != ModoEdicao::Alteracao) return;
    Usuarios::Usuario u;
    if (!montaUsuario(u)) return;
    // A refused or failed save keeps what was typed, so it can be saved
    // again; the writer has said why.
    if (Usuarios::GravaUsuario(u, modoEdicao()) != ResultadoGravacao::Gravado) return;

    // Only a new user changes the list, which is reloaded sorted by user.
    if (modoEdicao() == ModoEdicao::Inclusao)
        CarregaComboOrdenado(QStringLiteral("TbUsuario"), QStringLiteral("Usuario"), QStringLiteral("Usuario"),
                             ui->CboMatricula, QString(), QString());
    // A saved user, new or old, gets any missing rights rows here.
    completaAlcadas(codigo);
    limpaTela();
    ui->SSTab1->setCurrentIndex(PaginaDados);
    ui->CboMatricula->setFocus();
}

void FrmUsuarios::cancela() {
    // An empty code closes the form. Otherwise the screen is cleared and the button reads "&Sair",
    // so the next press finds the code empty and closes; saiCodigo sets it back to "&Cancela".
    if (ui->CboMatricula->currentText().isEmpty()) {
        close();
        return;
    }
    ui->CmdCancela->setText(QStringLiteral("&Sair"));
    limpaTela();
}

// ---------------------------------------------------------------------------
// Rights and profiles
// ---------------------------------------------------------------------------

void FrmUsuarios::completaAlcadas(const QString& usuario) {
    // Only a missing forms table is reported; any other outcome is silent.
    if (Alcadas::AtualizaAlcadas(usuario) == Alcadas::Completamento::SemFormularios)
        Mensagem(QStringLiteral("Erro. A tabela de formulários não está cadastrada. Avise ao responsável pelo Sistema"),
                 vbCritical, windowTitle());
}

void FrmUsuarios::LimpaAlcada() {
    ui->LblFormulario->clear();
    ui->LblCodForm->clear();
    for (QAbstractButton* b : {ui->ChkAcessar, ui->ChkIncluir, ui->ChkAlterar, ui->ChkExcluir, ui->ChkImprimir,
                               ui->ChkOutro})
        b->setChecked(false);
}

void FrmUsuarios::AtualizaGridAlcadas() {
    // The order matters: the boxes are cleared, the missing rows completed, and only then the rows
    // queried, so the grid shows every form.
    LimpaAlcada();
    completaAlcadas(usuarioGrade_);
    const Recordset rs = Alcadas::ConsultaAlcadas(usuarioGrade_);
    grade_->carrega(rs);
    // No line is chosen now: the rights save waits for one.
    ui->DtGridAlcada->setCurrentIndex(QModelIndex());
    ui->CmdGravaPermissao->setEnabled(false);
}

void FrmUsuarios::escolheLinha(const QModelIndex& atual) {
    // The empty index from the grid's reset is ignored, so the boxes stay cleared.
    if (!atual.isValid()) return;
    // Both labels are set before BuscaDadosAlcada, which reads the internal name from LblCodForm.
    ui->LblFormulario->setText(grade_->index(atual.row(), ColunaDescricao).data().toString());
    ui->LblCodForm->setText(grade_->index(atual.row(), ColunaNomeInterno).data().toString());
    BuscaDadosAlcada();
    ui->CmdGravaPermissao->setEnabled(true);
}

void FrmUsuarios::BuscaDadosAlcada() {
    try {
        const auto d = Alcadas::LeAlcada(usuarioGrade_, ui->LblCodForm->text());
        // When no row is found, the boxes are left as they are.
        if (!d) return;
        ui->ChkAcessar->setChecked(d->acessar);
        ui->ChkIncluir->setChecked(d->incluir);
        ui->ChkAlterar->setChecked(d->alterar);
        ui->ChkExcluir->setChecked(d->excluir);
        ui->ChkImprimir->setChecked(d->imprimir);
        ui->ChkOutro->setChecked(d->outro);
    } catch (const ErroExecucao&) {
        // Choosing a line only shows; the boxes stay as they were.
    }
}

void FrmUsuarios::gravaPermissao() {
    const QModelIndex atual = ui->DtGridAlcada->currentIndex();
    if (!atual.isValid()) return;
    // The key is read from the grid's row, not from the label.
    const QString nomeForm = grade_->index(atual.row(), ColunaNomeInterno).data().toString();
    Alcadas::DireitosForm d;
    d.acessar = ui->ChkAcessar->isChecked();
    d.incluir = ui->ChkIncluir->isChecked();
    d.alterar = ui->ChkAlterar->isChecked();
    d.excluir = ui->ChkExcluir->isChecked();
    d.imprimir = ui->ChkImprimir->isChecked();
    d.outro = ui->ChkOutro->isChecked();
    // A returned error counts as true here, and the grid is then left as it was.
    if (const ErroBanco e = Alcadas::AtribuiAlcada(nomeForm, d, usuarioGrade_)) {
        // For a user with unrestricted access, the refusal is explained as such instead of showing
        // the error.
        if (Alcadas::UsuarioIrrestrito(usuarioGrade_))
            Mensagem(QStringLiteral("Usuário ADMIN tem acesso irrestrito"), vbInformation, windowTitle());
        else
            Mensagem(QStringLiteral("Ocorreu um erro na atualização da permissão") + '\r' + e.descricao, vbCritical,
                     windowTitle());
        return;
    }
    // After a save the grid is reloaded, so no row is chosen and the boxes are cleared.
    AtualizaGridAlcadas();
    ui->CmdGravaPermissao->setEnabled(false);
}

// A profile is applied to a user already saved and loaded; rights for a
// code not yet saved would belong to nobody.
void FrmUsuarios::aplicaPerfilClicado() {
    const bool escolheu = !ui->CboPerfil->currentText().trimmed().isEmpty();
    if (modoEdicao() != ModoEdicao::Alteracao || ui->CboMatricula->currentText().trimmed().isEmpty()) {
        // The message shows only when a profile was chosen, or when the form is in Alteracao but
        // the code box is blank; with neither, the click does nothing.
        if (escolheu || modoEdicao() == ModoEdicao::Alteracao)
            Mensagem(QStringLiteral("Escolha um usuário já gravado para aplicar o perfil."), vbInformation,
                     windowTitle());
        return;
    }
    AplicaPerfil();
}

void FrmUsuarios::AplicaPerfil() {
    const QString perfil = ui->CboPerfil->currentText();
    // Only the answer Yes goes on.
    if (Mensagem(QStringLiteral("Confirma a aplicação do perfil ") + perfil, vbYesNo | vbQuestion,
                 QStringLiteral("Aplica Perfil à usuário")) != vbYes)
        return;
    // The code comes from the box, trimmed, not from usuarioGrade_.
    const QString usuario = ui->CboMatricula->currentText().trimmed();
    // The rows first, so that every form the profile lists takes its rights.
    completaAlcadas(usuario);
    const Desfecho r = Perfis::AplicaPerfil(perfil, usuario);
    if (r.falhou()) {
        // A failed application shows the error number and text, and the grid and profile choice
        // stay as they were.
        MostraErroBanco(r.erro.numero, r.erro.descricao);
        return;
    }
    // The grid is pointed at this user and reloaded; the profile choice is cleared, so another
    // application needs a new choice.
    usuarioGrade_ = usuario;
    AtualizaGridAlcadas();
    ui->CboPerfil->setCurrentIndex(-1);
}
