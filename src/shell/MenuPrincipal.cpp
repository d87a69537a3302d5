/*
 * Declares the main window's menus, entries and toolbar buttons as data that MdiSisRaziz turns
 * into actions. Builder functions wrap each command in the same steps. The form or routine must be
 * registered, then access is checked by PermiteAcesso or by the administrator flag. Last, the form
 * is shown modal or modeless, or opened with an opening value for its dialog. Maintenance routines
 * run through Rotinas under an hourglass, with their ErroExecucao turned into a message. The
 * tables are built once in function-local statics. Each entry names its parent menu, so a submenu
 * must come before the entries placed in it.
 */
#include "MenuPrincipal.h"

#include "core/Chamador.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Impressora.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Rotinas.h"
#include "schema/VersaoBanco.h"

#include <QCursor>
#include <QWidget>

QString TextoRotinaAusente(const QString& rotina) {
    // %1 is the routine's name; the same text serves a routine missing from Rotinas and one that
    // executaRotina could not find.
    return QStringLiteral("A rotina %1 ainda não está disponível nesta versão do sistema.").arg(rotina);
}

const QVector<QPair<QString, QString>>& MenusPrincipais() {
    // Each pair is the menu's control name, which entries use as their parent, then its caption
    // with the & mnemonic; the order is the menu bar's order.
    static const QVector<QPair<QString, QString>> m{
        {QStringLiteral("MnuArquivo"), QStringLiteral("&Atualizações")},
        {QStringLiteral("MnuRelatórios"), QStringLiteral("&Relatórios")},
        {QStringLiteral("MnuConsultas"), QStringLiteral("&Consultas")},
        {QStringLiteral("MnuUtilitários"), QStringLiteral("&Manutenção")},
        {QStringLiteral("MnuAjuda"), QStringLiteral("A&juda")},
    };
    return m;
}

const QStringList& MenusHabilitaveis() {
    // The help menu is left out, so it stays enabled while habilitaMenus switches the others off.
    static const QStringList m{QStringLiteral("MnuArquivo"), QStringLiteral("MnuRelatórios"),
                               QStringLiteral("MnuConsultas"), QStringLiteral("MnuUtilitários")};
    return m;
}

namespace {

using Acao = std::function<void()>;

// The main window's pointer is the hourglass while a long routine runs.
class Ampulheta {
public:
    // The cursor is restored in the destructor, so it also comes back when an exception or an
    // early return leaves the block.
    explicit Ampulheta(JanelaDoMenu& j) : j_(j) { j_.janela()->setCursor(Qt::WaitCursor); }
    ~Ampulheta() { j_.janela()->unsetCursor(); }

private:
    JanelaDoMenu& j_;
};

// Forms and routines that are not part of this build say so; the entry stays
// enabled, so that it works once they are registered.
bool formularioDisponivel(JanelaDoMenu& j, const QString& form) {
    // Registration is checked on every choice, not when the menu is built, so the entry reacts to
    // a form registered later.
    if (Forms::registrado(form)) return true;
    Mensagem(TextoFormularioAusente(form), vbInformation, j.janela()->windowTitle());
    return false;
}

bool rotinaDisponivel(JanelaDoMenu& j, const QString& rotina) {
    if (Rotinas::registrada(rotina)) return true;
    Mensagem(TextoRotinaAusente(rotina), vbInformation, j.janela()->windowTitle());
    return false;
}

// Shows the form: modal forms keep the command waiting until they close.
void mostra(JanelaDoMenu& j, const QString& form, bool modal) {
    // A form that fails to load gets the same message as an unregistered one.
    if (!Forms::carrega(form)) {
        Mensagem(TextoFormularioAusente(form), vbInformation, j.janela()->windowTitle());
        return;
    }
    Forms::mostra(form, modal);
}

// A form that works in several ways is opened with the way of this command
// (ModosDeAbertura.h), which it takes when it loads; an instance already open
// keeps its own.
template <class Abertura>
void abreCom(JanelaDoMenu& j, const Dialogo<Abertura>& dialogo, const Abertura& abertura) {
    // The main window's title is passed along for the messages Abre may show.
    Abre(dialogo, abertura, j.janela()->windowTitle());
}

// Runs a routine by name on the main window's progress bar; false (with the
// message of a routine not built yet) when there is none of that name.
bool executaRotina(JanelaDoMenu& j, const QString& rotina) {
    // The progress object lives only for this call; its function is what the routine reports
    // progress through.
    ProgressoPrincipal progresso;
    if (Rotinas::executa(rotina, progresso.funcao())) return true;
    Mensagem(TextoRotinaAusente(rotina), vbInformation, j.janela()->windowTitle());
    return false;
}

// How a maintenance routine of the real-estate register ended: run to its
// end, stopped by a statement the database refused (its message says which
// and what stayed written), or missing from this build (already said).
struct Execucao {
    bool existe = true;
    QString falha;
    // A missing routine is neither done nor failed, so callers show nothing more after
    // executaRotina's own message.
    bool concluida() const { return existe && falha.isEmpty(); }
};

Execucao executaManutencao(JanelaDoMenu& j, const QString& rotina) {
    Execucao x;
    try {
        x.existe = executaRotina(j, rotina);
    } catch (const ErroExecucao& e) {
        // An error without a description falls back to its number: number 3021 gives "Erro: 3021".
        // Exceptions other than ErroExecucao pass through.
        x.falha = e.descricao().isEmpty() ? QStringLiteral("Erro: ") + QString::number(e.numero()) : e.descricao();
    }
    return x;
}

bool administrador(const QString& titulo) {
    // Only the exact text "1" counts as an administrator; any other value gets the refusal under
    // the caller's title.
    if (UsuarioAdmin == QLatin1String("1")) return true;
    Mensagem(NomeOperador + '\r' + QStringLiteral("Você não tem acesso a esta tela"), vbInformation, titulo);
    return false;
}

void recusaRelatorio() {
    // Reports and printing forms share this refusal and its fixed title.
    Mensagem(NomeOperador + '\r' + QStringLiteral("Você não tem alçada para acessar a esta rotina"), vbInformation,
             QStringLiteral("Emissão de Relatórios"));
}

EntradaMenu separador(const QString& menu, const QString& nome) {
    // A separator has no caption; its name still lets montaMenus label the action.
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.tipo = EntradaMenu::Separador;
    return e;
}

EntradaMenu submenu(const QString& menu, const QString& nome, const QString& legenda,
                    EntradaMenu::Estado estado = EntradaMenu::Habilitado) {
    // Registers the submenu's own name, so later entries can use it as their parent menu.
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.legenda = legenda;
    e.tipo = EntradaMenu::Submenu;
    e.estado = estado;
    return e;
}

EntradaMenu comando(const QString& menu, const QString& nome, const QString& legenda,
                    std::function<void(JanelaDoMenu&)> acao, const QKeySequence& atalho = {}) {
    // Shared base of every command entry; the other builders change its state or record the form
    // or routine it opens.
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.legenda = legenda;
    e.comando = std::move(acao);
    e.atalho = atalho;
    return e;
}

// An entry shown greyed, without a command.
EntradaMenu desabilitado(const QString& menu, const QString& nome, const QString& legenda,
                         const QString& form = QString()) {
    // The empty command leaves the greyed entry inert even if its state were changed; the form
    // name is only recorded on the entry.
    EntradaMenu e = comando(menu, nome, legenda, {});
    e.estado = EntradaMenu::Desabilitado;
    e.formulario = form;
    return e;
}

// What a form command does around the access check and the showing.
struct Opcoes {
    bool modal = false;
    QString acesso;   // the name the check asks; the form's own when empty
    // Opens the form in a way of its own (abertoCom), once the check passed.
    std::function<void(JanelaDoMenu&)> abre;
    QKeySequence atalho;
};

// The standard command: the access check by name, then the form.
EntradaMenu formulario(const QString& menu, const QString& nome, const QString& legenda, const QString& form,
                       Opcoes o = {}) {
    // The access name defaults to the form's own name; an Opcoes value with acesso set checks
    // another name instead.
    const QString acesso = o.acesso.isEmpty() ? form : o.acesso;
    EntradaMenu e = comando(
        menu, nome, legenda,
        [form, o, acesso](JanelaDoMenu& j) {
            if (!formularioDisponivel(j, form)) return;
            if (!PermiteAcesso(acesso)) return;
            // An opening function replaces the plain show, and the modal flag is then ignored.
            if (o.abre) o.abre(j);
            else mostra(j, form, o.modal);
        },
        o.atalho);
    e.formulario = form;
    return e;
}

// A modal form, with an optional shortcut.
Opcoes modal(const QKeySequence& atalho = {}) {
    Opcoes o;
    o.modal = true;
    o.atalho = atalho;
    return o;
}

// The form opened in the way of the command, shown as its declaration says.
template <class Abertura>
Opcoes abertoCom(const Dialogo<Abertura>& dialogo, const Abertura& abertura) {
    Opcoes o;
    // The dialog and the opening value are copied into the function, so each choice opens the form
    // the same way.
    o.abre = [dialogo, abertura](JanelaDoMenu& j) { abreCom(j, dialogo, abertura); };
    return o;
}

// A modeless form with only a shortcut.
Opcoes atalho(const QKeySequence& a) {
    Opcoes o;
    o.atalho = a;
    return o;
}

// For administrators only: no access check, a refusal of its own.
EntradaMenu administrativo(const QString& menu, const QString& nome, const QString& legenda, const QString& titulo,
                           const QString& form, bool modal) {
    // Availability is checked first, then the administrator flag; PermiteAcesso is never asked.
    EntradaMenu e = comando(menu, nome, legenda, [titulo, form, modal](JanelaDoMenu& j) {
        if (!formularioDisponivel(j, form)) return;
        if (!administrador(titulo)) return;
        mostra(j, form, modal);
    });
    e.formulario = form;
    return e;
}

// A listing of a catalogue group: the access check with the report refusal,
// for some groups a second check on the dialog itself, and the dialog opened
// on the group.
EntradaMenu relatorio(const QString& menu, const QString& nome, const QString& legenda, const QString& acesso,
                      const QString& grupo, bool checaDialogo) {
    const QString form = DialogoListagem.nomeForm();
    EntradaMenu e = comando(menu, nome, legenda, [acesso, grupo, checaDialogo, form](JanelaDoMenu& j) {
        if (!formularioDisponivel(j, form)) return;
        if (!PermiteAcesso(acesso)) {
            recusaRelatorio();
            return;
        }
        // With checaDialogo the dialog's own name must also pass PermiteAcesso; a refusal there
        // shows no report refusal.
        if (!checaDialogo || PermiteAcesso(form)) abreCom(j, DialogoListagem, AberturaListagem{grupo});
    });
    e.formulario = form;
    return e;
}

// A form open to every user, modal, without a check.
EntradaMenu semChecagem(const QString& menu, const QString& nome, const QString& legenda, const QString& form) {
    EntradaMenu e = comando(menu, nome, legenda, [form](JanelaDoMenu& j) {
        if (formularioDisponivel(j, form)) mostra(j, form, true);
    });
    e.formulario = form;
    return e;
}

// A printing form behind an access name of its own, refused as the reports are.
EntradaMenu impressao(const QString& menu, const QString& nome, const QString& legenda, const QString& acesso,
                      const QString& form) {
    // The access name and the form may differ, as for "Tabelas", whose check uses FrmImpTabela but
    // which opens FrmImpRelTabelas.
    EntradaMenu e = comando(menu, nome, legenda, [acesso, form](JanelaDoMenu& j) {
        if (!formularioDisponivel(j, form)) return;
        if (!PermiteAcesso(acesso)) {
            recusaRelatorio();
            return;
        }
        // Printing forms are always modal.
        mostra(j, form, true);
    });
    e.formulario = form;
    return e;
}

// The mass assessments: the form opened on the kind of assessment.
EntradaMenu lancamento(const QString& menu, const QString& nome, const QString& legenda,
                       const Dialogo<AberturaLancamento>& dialogo, const QString& tipo) {
    // The lancamento dialog is opened on the kind given; an empty kind is used for the property
    // taxes.
    const QString form = dialogo.nomeForm();
    EntradaMenu e = comando(menu, nome, legenda, [form, dialogo, tipo](JanelaDoMenu& j) {
        // Access is checked on the form's name, with no refusal message of its own.
        if (formularioDisponivel(j, form) && PermiteAcesso(form)) abreCom(j, dialogo, AberturaLancamento{tipo});
    });
    e.formulario = form;
    return e;
}

// A marking routine of the unit register guarded by its own access name:
// its closing message, or what stopped it, under its title; the menus the
// access check switched off for an administrator come back either way.
EntradaMenu rotinaDeMarcacao(const QString& menu, const QString& nome, const QString& legenda,
                             const QString& rotina, const QString& fim, const QString& titulo) {
    // The routine's name serves both the Rotinas lookup and the access check.
    EntradaMenu e = comando(menu, nome, legenda, [rotina, fim, titulo](JanelaDoMenu& j) {
        if (!rotinaDisponivel(j, rotina)) return;
        if (!PermiteAcesso(rotina)) return;
        Execucao x;
        {
            // The hourglass ends with the block, so the pointer is normal again before any message
            // appears.
            Ampulheta ampulheta(j);
            x = executaManutencao(j, rotina);
        }
        // Three outcomes: finished shows fim; stopped shows the failure; missing shows nothing
        // more.
        if (x.concluida()) Mensagem(fim, vbInformation, titulo);
        else if (!x.falha.isEmpty()) Mensagem(x.falha, vbCritical, titulo);
        // Menus are re-enabled after both outcomes, but not when the access check refused.
        HabilitaMenus(true);
    });
    e.rotina = rotina;
    return e;
}

// A command that runs the routine of the same name.
EntradaMenu comandoDeRotina(const QString& menu, const QString& nome, const QString& legenda,
                            std::function<void(JanelaDoMenu&)> acao) {
    EntradaMenu e = comando(menu, nome, legenda, std::move(acao));
    // The entry's routine is its own name: MnuManuPadrao is both the entry and the routine
    // importaPadraoEdificacao runs.
    e.rotina = nome;
    return e;
}

// A routine that asks its own questions and checks its own rights.
EntradaMenu rotinaLivre(const QString& menu, const QString& nome, const QString& legenda, const QString& rotina) {
    // No availability or access check here; a missing routine still gets executaRotina's message.
    EntradaMenu e = comando(menu, nome, legenda, [rotina](JanelaDoMenu& j) { executaRotina(j, rotina); });
    e.rotina = rotina;
    return e;
}

EntradaMenu oculto(EntradaMenu e) {
    // Only the state changes; montaMenus then both hides and disables the entry.
    e.estado = EntradaMenu::Oculto;
    return e;
}

// "Atualiza Área Edificada dos Lotes": confirmation, then the lot totals and
// the end of the run.
void atualizaAreaLotes(JanelaDoMenu& j) {
    const QString rotina = QStringLiteral("AtualizaAreaLotes");
    if (!rotinaDisponivel(j, rotina)) return;
    const int resposta = Mensagem(QStringLiteral("Confirma"), vbYesNo, QStringLiteral("Atualizar dados dos lotes"));
    // The closing message appears only after a Yes and a routine that was found.
    if (resposta == vbYes && executaRotina(j, rotina))
        Mensagem(QStringLiteral("Término da operação"), vbInformation, QStringLiteral("Atualiza dados dos lotes"));
}

// "Acerta parâmetros do Cadastro Técnico": the technical register of every
// unit completed under the hourglass, after a confirmation that only Yes
// passes (a refusal ends it silently).
void acertaParamCadTec(JanelaDoMenu& j) {
    // The routine must be registered and the user an administrator before the confirmation is
    // asked.
    const QString rotina = QStringLiteral("AtualizaCadastroTecnico");
    if (!rotinaDisponivel(j, rotina)) return;
    if (!administrador(QStringLiteral("Ajustar padrão do imóvel"))) return;
    const QString titulo = QStringLiteral("Atualiza Cadastro Técnico");
    Execucao x;
    {
        Ampulheta ampulheta(j);
        // The question is asked inside the hourglass block; answering No returns and the
        // destructor restores the pointer.
        if (Mensagem(QStringLiteral("Confirma atualização do cadastro técnico ?"), vbYesNo | vbQuestion,
                     QStringLiteral("Faça backup antes!")) != vbYes)
            return;
        x = executaManutencao(j, rotina);
    }
    if (x.concluida()) Mensagem(QStringLiteral("Término do processamento"), vbInformation, titulo);
    else if (!x.falha.isEmpty()) Mensagem(x.falha, vbCritical, titulo);
}

// "Atualiza Padrão Edificação (Rodar apenas uma Vez)": administrators only,
// after a confirmation; it ends without a message unless it stopped.
void importaPadraoEdificacao(JanelaDoMenu& j) {
    const QString rotina = QStringLiteral("MnuManuPadrao");
    const QString titulo = QStringLiteral("Importar padrão de edificação...");
    if (!rotinaDisponivel(j, rotina)) return;
    // The flag is checked directly, giving this routine's own refusal text instead of
    // administrador's.
    if (UsuarioAdmin != QLatin1String("1")) {
        Mensagem(QStringLiteral("Operador sem permissão para executar esta rotina!"), vbInformation, titulo);
        return;
    }
    const int resposta = Mensagem(QStringLiteral("Confirma"), vbYesNo | vbQuestion, titulo);
    if (resposta != vbYes) return;
    Execucao x;
    {
        Ampulheta ampulheta(j);
        x = executaManutencao(j, rotina);
    }
    // A successful run ends silently; only a stopped one is reported.
    if (!x.falha.isEmpty()) Mensagem(x.falha, vbCritical, titulo);
}

// "Acerta Zoneamento": open to every user, without a question; it ends
// without a message unless it stopped.
void acertaZoneamento(JanelaDoMenu& j) {
    Execucao x;
    {
        Ampulheta ampulheta(j);
        // There is no availability check first: a missing routine gets executaRotina's message,
        // and x.falha stays empty.
        x = executaManutencao(j, QStringLiteral("AcertaZona"));
    }
    if (!x.falha.isEmpty()) Mensagem(x.falha, vbCritical, QStringLiteral("Acerta Zoneamento"));
}

// "Atualizar Versão do BD": the upgrade list run again on this database.
// "Atualização concluída!" only when every step ran; otherwise the steps that
// failed are named, so that a failed upgrade is never reported as done.
void atualizaVersaoBanco(JanelaDoMenu& j) {
    // Administrators only, and only after a confirmation answered Yes.
    if (!administrador(QStringLiteral("Parâmetros do sistema"))) return;
    if (Mensagem(QStringLiteral("Todos os usuários devem fechar o aplicativo") + '\r' +
                     QStringLiteral("Confirma a atualização da versão do banco de dados"),
                 vbYesNo | vbQuestion, QStringLiteral("Importar padrão de edificação...")) != vbYes)
        return;
    ResultadoAtualizacaoBanco r;
    {
        Ampulheta ampulheta(j);
        // The upgrade runs under the hourglass; its result carries both the message and the
        // success flag.
        r = AtualizaBancoDados();
    }
    // The icon depends on the result: information on success, exclamation otherwise.
    Mensagem(r.mensagem, r.sucesso ? vbInformation : vbExclamation,
             QStringLiteral("Atualiza versão do Banco de Dados"));
}

void emAdaptacao(JanelaDoMenu& j) {
    // Stands in as the command of hidden entries, so they still answer if they are ever shown.
    Mensagem(QStringLiteral("Em adaptação para este cliente.... Aguarde"), vbInformation, j.janela()->windowTitle());
}

// Builds a Ctrl shortcut for the given key.
QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

QVector<EntradaMenu> montaEntradas() {
    const QString arquivo = QStringLiteral("MnuArquivo");
    const QString atendimento = QStringLiteral("MnuAtendimento");
    const QString cadTec = QStringLiteral("MnuCadTec");
    const QString planta = QStringLiteral("MnuPlantaValores");
    const QString rotinas = QStringLiteral("MnuManuRotinas");
    const QString cadContr = QStringLiteral("MnuCadContr");
    const QString trib = QStringLiteral("MnuTrib");
    const QString tribIptu = QStringLiteral("MnuTribIptu");
    const QString tribItbi = QStringLiteral("MnuTribItbi");
    const QString rotEspTrib = QStringLiteral("MnuRotEspTrib");
    const QString tribIss = QStringLiteral("MnuTribIss");
    const QString arrecadacao = QStringLiteral("MnuArrecadação");
    const QString modCaixa = QStringLiteral("MnuModCaixa");
    const QString divida = QStringLiteral("MnuDívida");
    const QString livro = QStringLiteral("MnuLivroT");
    const QString tabelas = QStringLiteral("MnuTabelas");
    const QString cnae = QStringLiteral("MnuCnae");
    const QString relatorios = QStringLiteral("MnuRelatórios");
    const QString relTrib = QStringLiteral("MnuRelTributacao");
    const QString relArrec = QStringLiteral("MnuRelArrecadacao");
    const QString relDa = QStringLiteral("MnuRelDA");
    const QString consultas = QStringLiteral("MnuConsultas");
    const QString manutencao = QStringLiteral("MnuUtilitários");
    const QString adm = QStringLiteral("MnuManuAdm");
    const QString ajuda = QStringLiteral("MnuAjuda");
    const QString tituloAdm = QStringLiteral("Parâmetros do sistema");
    const QString tituloPadrao = QStringLiteral("Ajustar padrão do imóvel");
    // Turns UTF-8 literals into QString, so accented names such as MnuDívida keep their letters.
    const auto S = [](const char* t) { return QString::fromUtf8(t); };

    // The unit register opened without a request browses every unit.
    const Opcoes unidades = modal(ctrl(Qt::Key_I));
    // The collection-office entry reuses FrmBaixaManual, opened with true. MnuCaixa opens the same
    // form plainly.
    const Opcoes coletoria = abertoCom(DialogoBaixaManual, AberturaBaixaManual{true});
    // The general and individual entries open the same FrmLivroTombo, told apart only by the
    // opening value.
    const Opcoes livroGeral = abertoCom(DialogoLivroTombo, AberturaLivroTombo{false});
    const Opcoes livroIndividual = abertoCom(DialogoLivroTombo, AberturaLivroTombo{true});

    // Entries appear in the order montaMenus adds them. Each submenu, such as Planta de Valores
    // under Cadastro Imobiliário, comes before the entries it holds. An entry built with an empty
    // command, such as Emissão de Carnês, shows enabled but does nothing.
    return {
        // "&Atualizações"
        submenu(arquivo, atendimento, S("Atendimento ao Contribuinte")),
        separador(arquivo, S("MnuSepCad")),
        submenu(arquivo, cadTec, S("Cadastro Imobiliário")),
        submenu(arquivo, cadContr, S("Cadastro Econômico")),
        submenu(arquivo, trib, S("Tributação")),
        submenu(arquivo, arrecadacao, S("Arrecadação")),
        oculto(submenu(arquivo, S("MnuFiscal"), S("Fiscalização"), EntradaMenu::Desabilitado)),
        oculto(submenu(arquivo, S("MnuCobrança"), S("Cobrança/Negociação"), EntradaMenu::Desabilitado)),
        submenu(arquivo, divida, S("Dívida Ativa")),
        oculto(submenu(arquivo, S("MnuProcuradoria"), S("Procuradoria Municipal"), EntradaMenu::Desabilitado)),
        oculto(desabilitado(arquivo, S("MnuContencioso"), S("Contencioso"))),
        oculto(submenu(arquivo, S("MnuCotroleUrbano"), S("Controle Urbano"), EntradaMenu::Desabilitado)),
        separador(arquivo, S("MnuSepAten")),
        submenu(arquivo, tabelas, S("Tabelas")),
        separador(arquivo, S("MnuSep1")),
        comando(arquivo, S("MnuLogOff"), S("Muda Operador"), [](JanelaDoMenu& j) { j.mudaOperador(); }),
        separador(arquivo, S("MnuSep2")),
        comando(arquivo, S("MnuSair"), S("Sair"), [](JanelaDoMenu& j) { j.sair(); }),

        // "Atendimento ao Contribuinte"
        formulario(atendimento, S("MnuConsultadelançamentos"), S("Consulta de Lançamentos"), S("FrmConsultaLanc"),
                   atalho(ctrl(Qt::Key_C))),
        formulario(atendimento, S("MnuDamAto"), S("Lançamento de DAM por Ato/Serviço Público"), S("FrmDamAto")),
        formulario(atendimento, S("MnuLançamentoIndividual"), S("Lançamento de DAM Individual/Emissão 2ª Via"),
                   S("FrmDamAvulso"), atalho(ctrl(Qt::Key_D))),
        formulario(atendimento, S("MnuNf"), S("Nota Fiscal Avulsa"), S("FrmNfAvulsa"), modal(ctrl(Qt::Key_N))),
        formulario(atendimento, S("MnuEmiteCertidão"), S("Emissão de Certidões"), S("FrmCertidao"), modal()),
        desabilitado(atendimento, S("MnuAlvaráseAutorizações"), S("Alvarás e Autorizações")),
        desabilitado(atendimento, S("MnuEmissãoNotificações"), S("Notificações")),

        // "Cadastro Imobiliário"
        formulario(cadTec, S("MnuImovelExplorer"), S("Imóvel Explorer"), S("FrmExploraImoveis"),
                   modal(ctrl(Qt::Key_E))),
        separador(cadTec, S("MnuCadTecSep2")),
        formulario(cadTec, S("MnuCadLotes"), S("Cadastro de Lotes"), S("FrmTbLote"), atalho(ctrl(Qt::Key_L))),
        formulario(cadTec, S("MnuCadastroÚnicoDeImóveis"), S("Cadastro de Unidades Imobiliárias"), S("FrmTbImovel"),
                   unidades),
        separador(cadTec, S("MnuCadTecSep1")),
        formulario(cadTec, S("MnuTabelaDeLogradouros"), S("&Logradouros"), S("FrmTbLogradouro")),
        formulario(cadTec, S("MnuTabelaQuadra"), S("&Quadras"), S("FrmTbQuadra"), atalho(ctrl(Qt::Key_Q))),
        formulario(cadTec, S("MnuTabelaDeSetores"), S("&Bairros/Setores"), S("FrmTbSetor"), atalho(ctrl(Qt::Key_S))),
        formulario(cadTec, S("MnuTabelaDeDistritos"), S("&Distritos"), S("FrmTbDistrito")),
        separador(cadTec, S("MnuCadTecSep3")),
        formulario(cadTec, S("MnuTabelaTiposLogradouro"), S("&Tipos de logradouro"), S("FrmTbTipoLogra"),
                   atalho(ctrl(Qt::Key_T))),
        desabilitado(cadTec, S("MnuImoveisAlvara"), S("Alvará para Construção"), S("FrmAlvaraConstrucao")),
        submenu(cadTec, planta, S("Planta de Valores")),
        formulario(planta, S("MnuPlantaZona"), S("Zonas Territoriais"), S("FrmTbZona")),
        formulario(planta, S("MnuZonemantoAutomatico"), S("Zonamento Territorial Automático"),
                   S("FrmTbZoneamentoAuto"), atalho(ctrl(Qt::Key_Z))),
        formulario(planta, S("MnuZonemantoManual"), S("Zonamento Territorial Manual"), S("FrmTbZoneamento")),
        formulario(planta, S("MnuPlantaGenerica"), S("Planta Genérica de Valores"), S("FrmTbPlanta"),
                   atalho(ctrl(Qt::Key_P))),
        formulario(planta, S("MnuTabelaDeValoresDaConstrução"), S("Valores do M2 da Construção por Pontuação"),
                   S("FrmTbM2Construcao")),
        formulario(planta, S("MnuParâmetrosBCI"), S("Parâmetros para o Boletim de Cadastro de Imóveis"),
                   S("FrmTbParametroBci")),
        separador(planta, S("MnuSep12")),
        rotinaDeMarcacao(planta, S("MnuCCISemZona"), S("Relaciona Imóveis sem Zona Definida"), S("RotBCISemZona"),
                         S("Término do processamento\rOs imóveis sem zona definida estão com "
                           "tbUndImobiliaria.SelecaoEspecial = X"),
                         S("Marca imóveis sem Zona Definida")),
        rotinaDeMarcacao(planta, S("MnuMarcaCadTec"), S("Relaciona Imóveis edificados sem Cad. Técnico (Padrão Edf.)"),
                         S("RotBCIEdfSemCadTecnico"),
                         S("Término do processamento\rOs imóveis sem cadastro técnico definico estão com "
                           "tbUndImobiliaria.SelecaoEspecial = Y"),
                         S("Marca imóveis edificados sem cadastro técnico")),
        submenu(cadTec, rotinas, S("Rotinas Especiais")),
        administrativo(rotinas, S("MnuManuAtuPadrao"), S("Ajusta o padrão do Imóvel pela Área Edificada"),
                       tituloPadrao, S("FrmManuPdImovel"), true),
        [&] {
            // Built in a lambda called on the spot so the routine name can be set. The entry's
            // name, acertaParamCadTec, differs from the routine it runs.
            EntradaMenu e = comando(rotinas, S("acertaParamCadTec"), S("Acerta parâmetros do Cadastro Técnico"),
                                    acertaParamCadTec);
            e.rotina = S("AtualizaCadastroTecnico");
            return e;
        }(),
        [&] {
            // Same pattern: the entry named MnuManuAtuArea records the routine AtualizaAreaLotes.
            EntradaMenu e = comando(rotinas, S("MnuManuAtuArea"), S("Atualiza Área Edificada dos Lotes"),
                                    atualizaAreaLotes);
            e.rotina = S("AtualizaAreaLotes");
            return e;
        }(),

        // "Cadastro Econômico"
        formulario(cadContr, S("MnuPessoaFisica"), S("Pessoas Físicas"), S("FrmTbPessoa"), atalho(ctrl(Qt::Key_F))),
        formulario(cadContr, S("MnuAutonomos"), S("Autônomos"), S("FrmTbAutonomos"), atalho(ctrl(Qt::Key_A))),
        separador(cadContr, S("MnuSepEc")),
        formulario(cadContr, S("MnuPessoaJuridica"), S("Pessoas Jurídicas"), S("FrmTbPessoaJuridica"),
                   atalho(ctrl(Qt::Key_J))),
        separador(cadContr, S("MnuSepEco")),
        formulario(cadContr, S("MnuPessoaBlocos"), S("Controle de Documentos Fiscais"), S("FrmAidf")),
        formulario(cadContr, S("MnuContribuinteAlvara"), S("Alvará para Funcionamento"), S("FrmAlvara")),

        // "Tributação"
        submenu(trib, tribIptu, S("Cadastro Imobiliário")),
        submenu(tribIptu, tribItbi, S("ITBI")),
        formulario(tribItbi, S("MnuTribItbiCalc"), S("Avaliação e Cálculo"), S("FrmItbiZeva")),
        lancamento(tribIptu, S("MnuTribIptuLanca"), S("Lançamento do IPTU"), DialogoLanI, S("IPTU")),
        lancamento(tribIptu, S("MnuTribIptuTaxas"), S("Lançamento de Taxas/Contribuições Imobiliárias"), DialogoLanI,
                   QString()),
        comando(tribIptu, S("MnuEmissaoCarneIptu"), S("Emissão de Carnês"), {}),
        submenu(tribIptu, rotEspTrib, S("Rotinas Especiais")),
        administrativo(rotEspTrib, S("MnuCriaBaseExecAnt"),
                       S("Cria base de Lançamento do IPTU com base em exercício anterior"), tituloPadrao,
                       S("FrmCriaBaseIptu"), true),
        submenu(trib, tribIss, S("Cadastro Econômico")),
        lancamento(tribIss, S("MnuTribIssLancaIss"), S("Lançamento do ISS(QN)"), DialogoLanc, S("ISSQN")),
        lancamento(tribIss, S("MnuTribLocalizacao"), S("Lançamento da Taxa de Licença para Funcionamento"),
                   DialogoLanc, S("TLF")),
        desabilitado(tribIss, S("MnuTribIssAdf"), S("Controle de Autorização de Documentos Fiscais")),
        desabilitado(tribIss, S("MnuTribIssMovimento"), S("Registro do Movimento Econômico")),
        desabilitado(tribIss, S("MnuTribIssEstima"), S("Registro do Movimento Estimado")),

        // "Arrecadação"
        formulario(arrecadacao, S("MnuCaixa"), S("Baixa Manual de DAMs"), S("FrmBaixaManual")),
        formulario(arrecadacao, S("MnuBaixaEletronica"), S("Baixa Eletrônica de DAM's"), S("FrmBaixaEletronica"),
                   modal(ctrl(Qt::Key_B))),
        formulario(arrecadacao, S("MnuFechaArrecada"), S("Fechamento"), S("FrmFechaArrecada"), modal()),
        separador(arrecadacao, S("MnuSepArec")),
        submenu(arrecadacao, modCaixa, S("Módulo Caixa")),
        formulario(modCaixa, S("MnuModCaixaAbertura"), S("Abertura de Caixa"), S("FrmAbreCaixa"), modal()),
        formulario(modCaixa, S("MnuBaixaCaixa"), S("Movimentação - Recebimento de DAMs na Coletoria"),
                   S("FrmBaixaManual"), coletoria),

        // "Dívida Ativa"
        rotinaLivre(divida, S("MnuAtualiza"), S("Atualização Geral da Dívida"), S("MnuAtualiza")),
        formulario(divida, S("MnuConsultaCréditosVencidos"), S("Consulta Créditos Tributários Vencidos"),
                   S("FrmParcVencidos"), modal()),
        formulario(divida, S("MnuDenuncia"), S("Denúncia de Parcelamentos Vencidos"), S("frmDenunciaParcelamento"),
                   modal()),
        submenu(divida, livro, S("Livro Tombo")),
        formulario(livro, S("MnuEmissãoConsultaLivroTombo"), S("Inscrição Geral na Dívida Ativa"),
                   S("FrmLivroTombo"), livroGeral),
        formulario(livro, S("MnuDaInscricao"), S("Inscrição Individual na Dívida Ativa"), S("FrmLivroTombo"),
                   livroIndividual),
        oculto(comando(divida, S("MnuEmissaodeCDAM"), S("Certidão da Dívida Ativa Municipal"), emAdaptacao)),
        oculto(comando(divida, S("MnuControledeEnviodeCDAM"), S("Controle de Envio de Certidões à Procuradoria"),
                       emAdaptacao)),

        // "Tabelas"
        submenu(tabelas, cnae, S("Codificação Nacional de Atividades Econômicas CNAE-Fiscal")),
        formulario(cnae, S("MnuCnaeSecao"), S("Seções"), S("FrmTbCnaeSecao")),
        formulario(cnae, S("MnuCnaeDivisoes"), S("Divisões"), S("FrmTbCnaeDivisao")),
        formulario(cnae, S("MnuCnaeGrupos"), S("Grupos"), S("FrmTbCnaeGrupo")),
        formulario(cnae, S("MnuCnaeClasse"), S("Classe"), S("FrmTbCnaeClasse")),
        separador(cnae, S("MnuCnaeSep")),
        formulario(cnae, S("MnuCnaeFiscal"), S("Tabela CNAE-Fiscal (Sub-Classes)"), S("FrmTbCnae")),
        formulario(tabelas, S("MnuTabeladeMoedas"), S("Índice Oficial de Atualização Monetária (Indexador)"),
                   S("FrmTbIndice")),
        formulario(tabelas, S("MnuTabelaUFM"), S("UFM - Unidade Fiscal Municipal"), S("FrmTbUFM")),
        formulario(tabelas, S("MnuTabTomador"), S("Tomadores de Serviços"), S("FrmTbTomador"), modal()),
        formulario(tabelas, S("MnuCalendario"), S("Calendário Fiscal"), S("FrmTbCalendarioF")),
        formulario(tabelas, S("MnuTabTextoPadrao"), S("Textos e Cartas Padrão"), S("FrmTbTextoPadrao")),
        formulario(tabelas, S("MnuTabelaDeContasBancárias"), S("Contas Bancárias"), S("FrmTbConta")),
        formulario(tabelas, S("MnuFórmulasParaCálculo"), S("Fórmulas para Cálculo"), S("FrmTbformula")),
        formulario(tabelas, S("MnuAtoseServicos"), S("Grupos de Atos e Serviços Públicos"), S("FrmTbGrupoAtosAcoes")),
        formulario(tabelas, S("MnuAtosTabela"), S("Atos e Serviços Públicos (Tabela de Valores)"),
                   S("FrmTbAtosAcoes")),
        formulario(tabelas, S("MnuTabAlvarasEAutorizacoes"), S("Alvarás e Autorizações"),
                   S("FrmTbAlvarasEAutorizacoes")),
        formulario(tabelas, S("MnuTbDocumentos"), S("Documentos para o Cadastro Econômico"), S("FrmTbDocumentos")),
        separador(tabelas, S("MnuTabSepRec")),
        formulario(tabelas, S("MnuTabelaDeReceitas"), S("&Receitas/Créditos Tributários"), S("FrmTbReceita"),
                   atalho(ctrl(Qt::Key_R))),
        formulario(tabelas, S("MnuOrigemCredito"), S("Origem dos Créditos Tributários"), S("FrmTbOrigemCredito")),
        separador(tabelas, S("MnuTabSepRec2")),
        formulario(tabelas, S("MnuCodificaçãoDeBaixa"), S("Codificação de Baixa"), S("FrmTbCodBaixa")),

        // "&Relatórios"
        relatorio(relatorios, S("MnuRelContribuintes"), S("Contribuintes"), S("FrmImpRelContribuinte"), S("C"), false),
        relatorio(relatorios, S("MnuRelImóveis"), S("Imóveis"), S("FrmImpRelImoveis"), S("I"), false),
        submenu(relatorios, relTrib, S("Tributação")),
        semChecagem(relTrib, S("MnuCarneIptu"), S("Carnê IPTU"), S("FrmImpCarneIptu")),
        formulario(relTrib, S("MnuRelCredVenc"), S("Relação de Créditos Tributários Vencidos"), S("FrmParcVencidos"),
                   modal()),
        relatorio(relTrib, S("MnuRelTrib"), S("Relatórios Diversos"), S("FrmImpRelTributacao"), S("U"), true),
        submenu(relatorios, relArrec, S("Arrecadação")),
        impressao(relArrec, S("MnuRelArrecadaDemoBaixa"), S("Demonstrativo de Baixas"), S("FrmImpArrecada"),
                  S("FrmImpArrecada")),
        relatorio(relArrec, S("MnuRelArrecadaDiversos"), S("Relatórios Diversos"), S("FrmImpRelArrecadacao"), S("A"),
                  false),
        submenu(relatorios, relDa, S("Dívida Ativa")),
        relatorio(relDa, S("MnuDivDA"), S("Relatórios Diversos"), S("FrmImpRelTributacao"), S("D"), true),
        semChecagem(relatorios, S("mnuNotasAvulsas"), S("Notas Fiscais Avulsas"), S("frmImpRelNota")),
        separador(relatorios, S("MnuRelSep1")),
        impressao(relatorios, S("MnuRelTab"), S("Tabelas"), S("FrmImpRelTabelas"), S("FrmImpTabela")),

        // "&Consultas": the commands of "Consulta de Lançamentos" and "Imóvel Explorer"
        formulario(consultas, S("MnuConsultaLançamentos"), S("Lançamentos"), S("FrmConsultaLanc")),
        oculto(desabilitado(consultas, S("MnuConsultaContribuintes"), S("Contribuintes"))),
        formulario(consultas, S("MnuConsultaImóveis"), S("Imóveis"), S("FrmExploraImoveis"), modal()),

        // "&Manutenção"
        comando(manutencao, S("MnuManuPrinter"), S("Configura Impressora"), [](JanelaDoMenu& j) { ConfiguraImpressora(j.janela()); }),
        separador(manutencao, S("MnuManuSep2")),
        submenu(manutencao, adm, S("Administração do Sistema")),
        administrativo(adm, S("MnuManuUsuarios"), S("Usuários"), tituloAdm, S("FrmUsuarios"), false),
        administrativo(adm, S("MnuMunicipio"), S("Parâmetros do Sistema"), tituloAdm, S("FrmParametros"), false),
        administrativo(adm, S("MnuManuAdmRels"), S("Cadastro de Relatórios e Listagens"), tituloAdm,
                       S("FrmTbRelatorios"), false),
        separador(adm, S("MneManuSep3")),
        oculto(comandoDeRotina(adm, S("MnuManuPadrao"), S("Atualiza Padrão Edificação (Rodar apenas uma Vez)"),
                               importaPadraoEdificacao)),
        oculto(comandoDeRotina(adm, S("AcertaZona"), S("Acerta Zoneamento"), acertaZoneamento)),
        formulario(adm, S("MnuBkp"), S("Cópia de Segurança"), S("FrmBackup"), modal()),
        comando(adm, S("MnuManuAtuBD"), S("Atualizar Versão do BD"), atualizaVersaoBanco),
        desabilitado(adm, S("MnuManuImportaçãoDeContraFé"), S("Importação de Dados")),

        // "A&juda"
        semChecagem(ajuda, S("MnuAbout"), S("Sobre"), S("FrmAbout")),
    };
}

}  // namespace

const QVector<EntradaMenu>& EntradasMenu() {
    // Built on the first call and shared afterwards, so the command lambdas exist once for the
    // whole run.
    static const QVector<EntradaMenu> e = montaEntradas();
    return e;
}

const QVector<BotaoBarra>& BotoesBarra() {
    // Each button gives its key, tooltip, icon number and the name of the menu entry it triggers.
    // An empty element has an empty key and marks a gap where montaBarra may put a separator.
    static const QVector<BotaoBarra> b{
        {QStringLiteral("CONSULTA"), QStringLiteral("Consulta Lançamentos"), 1, QStringLiteral("MnuConsultadelançamentos")},
        {QStringLiteral("LOTE"), QStringLiteral("Cadastro de Lotes"), 2, QStringLiteral("MnuCadLotes")},
        {QStringLiteral("IEXPLORER"), QStringLiteral("Explora Imóveis"), 3, QStringLiteral("MnuImovelExplorer")},
        {},
        {QStringLiteral("DAM"), QStringLiteral("Documento de Arrecadação"), 4, QStringLiteral("MnuLançamentoIndividual")},
        {QStringLiteral("DAMATO"), QStringLiteral("Documento de Arrecadação por Atos e Serviços Públicos"), 5,
         QStringLiteral("MnuDamAto")},
        {},
        {QStringLiteral("JURIDICA"), QStringLiteral("Cadastro de Pessoas Jurídicas"), 6, QStringLiteral("MnuPessoaJuridica")},
        {QStringLiteral("AUTONOMO"), QStringLiteral("Cadastro de Autônomos"), 7, QStringLiteral("MnuAutonomos")},
        {QStringLiteral("FISICA"), QStringLiteral("Cadastro de Pessoas Físicas"), 8, QStringLiteral("MnuPessoaFisica")},
        {},
        {QStringLiteral("BaixaM"), QStringLiteral("Baixa Manual de DAM"), 9, QStringLiteral("MnuCaixa")},
        {QStringLiteral("BaixaE"), QStringLiteral("Baixa Eletrônica de DAMs"), 10, QStringLiteral("MnuBaixaEletronica")},
        {},
        {QStringLiteral("NFA"), QStringLiteral("Nota Fiscal Avulsa"), 11, QStringLiteral("MnuNf")},
        {},
        {QStringLiteral("Sair"), QStringLiteral("Sair do Programa"), 12, QStringLiteral("MnuSair")},
    };
    return b;
}
