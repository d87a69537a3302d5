/*
 * Drives the operating-licence screen for one taxpayer. Leaving the code box loads the taxpayer
 * and lists its documents, and leaving the number box either loads a licence or starts a new one.
 * The buttons then alter, save, remove or print that licence. modoAlvara_ records whether a save
 * inserts or alters, and rsAlvara_ holds the licence the last lookup by number found, which
 * mostraAlvara copies into the fields. HabMenuAlvaras is the one switch for which buttons and
 * licence fields are live, so each step ends by setting it. Lookups and writes run inside
 * ExecutaProtegido, while printing catches its own errors.
 */
#include "FrmAlvara.h"

#include "Alvaras.h"
#include "ui_FrmAlvara.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "taxpayers/ImpressosFirma.h"

#include <QCloseEvent>
#include <QDate>

namespace {

// The table that AutorizaGravacao, ExecutaGravacao and GravaRegistro all write licences to.
const QString Tabela = QStringLiteral("TbAlvarasContrib");

}  // namespace

FrmAlvara::FrmAlvara(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmAlvara>()) {
    ui->setupUi(this);
    auto* teclado = new FiltroTeclado(this);
    // The code box takes six digits. The first callback closes the form, and the second opens the
    // taxpayer search with the text typed.
    teclado->defineCaixaCodigo(ui->CboCodigo, 6, [this] { close(); }, [this](const QString& t) { pesquisa(t); });
    teclado->defineCaixaDigitos(ui->CboNumeroAlvara, 6);
    // Completers are removed so that digits typed are not replaced by a suggestion from the lists.
    for (QComboBox* c : {ui->CboCodigo, ui->CboNumeroAlvara}) c->setCompleter(nullptr);
    QVector<ModeloGrade::Coluna> colunas;
    // The order of these columns matters: column 0 is NumeroDoc, which the grid's click handler
    // reads back as the licence number.
    for (const auto& [campo, titulo] : {std::pair{"NumeroDoc", "Número"}, {"CodigoDoc", "Tipo"}, {"Emissao", "Emissão"},
                                        {"Validade", "Validade"}, {"Solicitacao", "Solicitação"}, {"Processo", "Protocolo"},
                                        {"Horario", "Horário"}, {"Observacoes", "Observações"}}) {
        ModeloGrade::Coluna c;
        c.campo = QString::fromUtf8(campo);
        c.titulo = QString::fromUtf8(titulo);
        colunas << c;
    }
    PreparaGrade(ui->DataGrid1, colunas);
    // The widget that takes the focus is passed on, so that saiCodigo can skip its lookup when the
    // user heads for Retornar.
    Foco::aoSair(ui->CboCodigo, [this](QWidget* novo) { ExecutaProtegido([&] { saiCodigo(novo); }); });
    Foco::aoSair(ui->CboNumeroAlvara, [this](QWidget*) { ExecutaProtegido([this] { saiNumero(); }); });
    // A click on a row acts as if that row's number had been typed and the number box left: the
    // licence is loaded or, failing that, refused.
    connect(ui->DataGrid1, &QTableView::clicked, this, [this] {
        ui->CboNumeroAlvara->setEditText(TextoDaGrade(ui->DataGrid1, 0));
        ExecutaProtegido([this] { saiNumero(); });
    });
    connect(ui->CmdConsulta, &QPushButton::clicked, this, [this] { pesquisa(QString()); });
    connect(ui->CmdAlteraAlvara, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { altera(); }); });
    connect(ui->CmdIncluiAlvara, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { grava(); }); });
    connect(ui->CmdRemoveAlvara, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { remove(); }); });
    connect(ui->CmdImprimeAlvara, &QPushButton::clicked, this, [this] { ImprimeAlvara(); });
    connect(ui->CmdLimpa, &QPushButton::clicked, this, [this] { limpa(); });
    connect(ui->CmdRetorna, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { retorna(); }); });

    AplicaCores(this);
    CentralizaForm(this, 5430, 9645);
    InstalaRealce(this);
    ExecutaProtegido([this] { PopulaPessoa(); });
    // No taxpayer yet: nothing of a licence can be typed.
    HabMenuAlvaras(false, false, false, false, false);
    // The main menus stay off while this form is open, and closeEvent turns them back on.
    HabilitaMenus(false);
}

FrmAlvara::~FrmAlvara() = default;

void FrmAlvara::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    if (e->isAccepted()) HabilitaMenus(true);
}

// Both values are trimmed, so a box holding only spaces counts as empty.
QString FrmAlvara::codigo() const { return ui->CboCodigo->currentText().trimmed(); }
QString FrmAlvara::numero() const { return ui->CboNumeroAlvara->currentText().trimmed(); }

void FrmAlvara::PopulaPessoa() {
    // Offers the 50 highest codes among persons whose TipoPessoa is '1', highest first.
    PreencheCombo(ui->CboCodigo,
                  QStringLiteral("select CodPessoa from TbPessoas where TipoPessoa = '1' order by CodPessoa desc limit 50"),
                  QStringLiteral("CodPessoa"));
}

// The first flag is ignored. Emitir follows altera, and only saiNumero sets altera after loading a
// licence, so printing is offered only for a licence loaded by number.
void FrmAlvara::HabMenuAlvaras(bool, bool altera, bool grava, bool remove, bool edicao) {
    ui->CmdAlteraAlvara->setEnabled(altera);
    ui->CmdImprimeAlvara->setEnabled(altera);
    ui->CmdIncluiAlvara->setEnabled(grava);
    ui->CmdRemoveAlvara->setEnabled(remove);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->CboNumeroAlvara, ui->MskEmissaoAlvara, ui->MskValidadeAlvara,
                                                      ui->MskDataSolicitacao, ui->TxtObservacoesAlv, ui->TxtHorario,
                                                      ui->TxtProtocolo})
        w->setEnabled(edicao);
}

// tecla is the text already typed in the code box, and it seeds the search. A cancelled search
// changes nothing.
void FrmAlvara::pesquisa(const QString& tecla) {
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Juridicas, tecla})) {
        EscreveNoControle(ui->CboCodigo, e->codigo);
        ConfereCaixaPesquisada(ui->CboCodigo);
    }
}

void FrmAlvara::saiCodigo(QWidget* novoFoco) {
    // The registration label is cleared first, so that a refused or skipped code never shows the
    // previous taxpayer's registration.
    ui->LblInscricao->clear();
    // Moving to Retornar or back into the box does no lookup, so the user can leave without being
    // held by an unknown code.
    if (novoFoco == ui->CmdRetorna || novoFoco == ui->CboCodigo) return;
    if (codigo().isEmpty()) return;
    // The code is padded with the mask 000000 before the lookup, so the lookup, the list query and
    // the licence keys all use the padded form.
    ui->CboCodigo->setEditText(FormataNumero(codigo(), QStringLiteral("000000")));
    const auto c = LeContribuinteAlvara(codigo());
    // An unknown code is wiped and the focus returned, so the form never goes on with a code that
    // is not registered.
    if (!c) {
        Mensagem(QStringLiteral("Código não cadastrado"), vbInformation, windowTitle());
        ui->CboCodigo->setEditText(QString());
        ui->CboCodigo->setFocus();
        return;
    }
    ui->LblInscricao->setText(c->inscricao);
    // The code stays in the box, but the licence fields remain locked because the enabling call
    // below is never reached.
    if (c->inscricao.isEmpty()) {
        Mensagem(QStringLiteral("Este contribuinte não faz parte do cadastro econômico") + '\r' +
                     QStringLiteral("O mesmo não possui inscrição municipal"),
                 vbCritical, windowTitle());
        ui->CboCodigo->setFocus();
        return;
    }
    ui->LblNomeContribuinte->setText(c->nome);
    ui->LblFantasia->setText(c->fantasia);
    ui->lblCCIEndereco->setText(c->cci);
    // The CCI becomes an address only when, once trimmed, it reads as a whole number. An empty or
    // non-numeric CCI leaves the address label empty.
    bool numerico = false;
    c->cci.trimmed().toLongLong(&numerico);
    ui->LblEndereco->setText(numerico ? MontaEnderecoImovel(c->cci.trimmed()) : QString());
    ListaAlvaras();
    // The licence fields are offered: a number to load, or none for a new one.
    HabMenuAlvaras(false, false, false, false, true);
}

void FrmAlvara::ListaAlvaras() {
    // One query feeds both the number list and the grid, so the two always show the same
    // documents.
    const Recordset rs = LeConsulta(SqlDocumentosDoContribuinte(codigo()));
    const QString texto = ui->CboNumeroAlvara->currentText();
    {
        const QSignalBlocker bloqueio(ui->CboNumeroAlvara);
        PreencheCombo(ui->CboNumeroAlvara, rs, QStringLiteral("NumeroDoc"));
        ui->CboNumeroAlvara->setEditText(texto);
    }
    MostraNaGrade(ui->DataGrid1, rs);
    // The focus moves to the grid only when the grid is enabled.
    if (ui->DataGrid1->isEnabled()) {
        SuspendeFoco guarda;
        ui->DataGrid1->setFocus();
    }
}

void FrmAlvara::mostraAlvara() {
    // Only non-null columns are written, so a null column leaves the box holding whatever it had,
    // for example the protocol of the licence shown before.
    if (rsAlvara_.vazio()) return;
    rsAlvara_.moveFirst();
    const std::pair<const char*, QWidget*> campos[] = {
        {"Emissao", ui->MskEmissaoAlvara},     {"Validade", ui->MskValidadeAlvara}, {"Observacoes", ui->TxtObservacoesAlv},
        {"NumeroDoc", ui->CboNumeroAlvara},    {"Solicitacao", ui->MskDataSolicitacao},
        {"Processo", ui->TxtProtocolo},        {"Horario", ui->TxtHorario}};
    for (const auto& [coluna, caixa] : campos)
        if (!rsAlvara_.nulo(QLatin1String(coluna))) AtribuiValor(caixa, rsAlvara_.valor(QLatin1String(coluna)));
}

void FrmAlvara::novoAlvara() {
    // Inclusao tells grava to insert and lets validaGravacao accept any valid validity date. The
    // defaults are today for issue and request, and 31 December of the current year for validity.
    // Gravar and the fields open.
    modoAlvara_ = ModoEdicao::Inclusao;
    const QDate hoje = QDate::currentDate();
    AtribuiValor(ui->MskEmissaoAlvara, FormataData(hoje));
    AtribuiValor(ui->MskDataSolicitacao, FormataData(hoje));
    AtribuiValor(ui->MskValidadeAlvara, FormataData(QDate(hoje.year(), 12, 31)));
    HabMenuAlvaras(false, false, true, false, true);
}

void FrmAlvara::saiNumero() {
    // An empty number skips the lookups and starts a new licence.
    if (!numero().isEmpty()) {
        ui->CboNumeroAlvara->setEditText(FormataNumero(numero(), QStringLiteral("000000")));
        // The number is looked up for this taxpayer. When found, Alterar, Emitir and Remover open,
        // and the fields stay locked until Alterar.
        rsAlvara_ = LeAlvara(codigo(), numero());
        if (!rsAlvara_.vazio()) {
            mostraAlvara();
            HabMenuAlvaras(false, true, false, true, false);
            SuspendeFoco guarda;
            ui->CmdAlteraAlvara->setFocus();
            return;
        }
        // When the number belongs to another taxpayer, the message is the only effect: the number
        // stays, and the buttons and fields keep their state.
        const auto dono = DonoDoAlvara(numero());
        if (dono && *dono != codigo()) {
            Mensagem(QStringLiteral("Atenção. Já existe este mesmo documento cadastrado para outro contruibuinte: ") +
                         *dono + '\r' + QStringLiteral("Favor informar outro número"),
                     vbCritical, windowTitle());
            return;
        }
        // A new licence always takes the next number of the counter.
        Mensagem(QStringLiteral("Número de Alvará inválido..."), vbInformation, windowTitle());
        // A free number typed by hand is never used: the box is emptied and the new licence below
        // starts without a number, which grava draws from the counter.
        ui->CboNumeroAlvara->setEditText(QString());
    }
    // Reached with an empty number box, either because nothing was typed or because the typed
    // number was refused and cleared.
    novoAlvara();
    SuspendeFoco guarda;
    if (ui->MskEmissaoAlvara->isEnabled()) ui->MskEmissaoAlvara->setFocus();
}

void FrmAlvara::altera() {
    // Alteracao makes validaGravacao check the validity against the issue date. The fields are
    // reloaded from rsAlvara_, and Gravar becomes the only live button.
    modoAlvara_ = ModoEdicao::Alteracao;
    mostraAlvara();
    HabMenuAlvaras(false, false, true, false, true);
    if (ui->MskEmissaoAlvara->isEnabled()) ui->MskEmissaoAlvara->setFocus();
}

bool FrmAlvara::validaGravacao() {
    // Shows the message, moves the focus to the field when it can take it, and returns false, so
    // each check is a single return.
    const auto recusa = [](const QString& texto, QWidget* campo, int icone = vbExclamation, const QString& titulo = {}) {
        Mensagem(texto, icone, titulo);
        if (campo->isEnabled()) campo->setFocus();
        return false;
    };
    if (codigo().isEmpty()) return recusa(QStringLiteral("Informe o contribuinte"), ui->CboCodigo, vbInformation, windowTitle());
    const QString emissao = ui->MskEmissaoAlvara->displayText();
    const QString validade = ui->MskValidadeAlvara->displayText();
    if (!ValidaData(emissao)) return recusa(QStringLiteral("Informe a data de emissão do documento"), ui->MskEmissaoAlvara);
    // The validity is part of the licence's key in the database: a licence
    // without one is refused here, before any number is drawn.
    if (DataEmBranco(validade)) return recusa(QStringLiteral("Informe a data de validade do documento"), ui->MskValidadeAlvara);
    // A new licence only needs a valid validity date. An altered one goes through ValidaDataLimite
    // against its issue date.
    const bool valida = modoAlvara_ == ModoEdicao::Inclusao ? ValidaData(validade)
                                                           : ValidaDataLimite(validade, emissao, QStringLiteral("2"));
    if (!valida) return recusa(QStringLiteral("Data de validade do documento é inválida"), ui->MskValidadeAlvara);
    const QString solicitacao = ui->MskDataSolicitacao->displayText();
    // The request date is optional: a blank passes, but anything typed must be a valid date.
    if (!DataEmBranco(solicitacao) && !ValidaData(solicitacao))
        return recusa(QStringLiteral("Informe uma data válida!"), ui->MskDataSolicitacao, vbExclamation, windowTitle());
    return true;
}

void FrmAlvara::grava() {
    if (!validaGravacao()) return;
    // Permission is asked with the key as it stands. For a new licence the number part of that key
    // is still empty here.
    ResultadoGravacao r = AutorizaGravacao(objectName(), Tabela, modoAlvara_, ChaveAlvara(codigo(), numero()));
    // Only a licence about to be written draws its number.
    if (r == ResultadoGravacao::Gravado && modoAlvara_ == ModoEdicao::Inclusao && numero().isEmpty())
        ui->CboNumeroAlvara->setEditText(ProximoNumeroAlvara());
    // The record is built after the number has been drawn, so its key and its fields carry the
    // same number.
    if (r == ResultadoGravacao::Gravado) {
        DadosAlvara d;
        d.contribuinte = codigo();
        d.numero = numero();
        d.emissao = ui->MskEmissaoAlvara->displayText();
        d.validade = ui->MskValidadeAlvara->displayText();
        d.solicitacao = ui->MskDataSolicitacao->displayText();
        d.observacoes = ui->TxtObservacoesAlv->text();
        d.horario = ui->TxtHorario->text();
        d.processo = ui->TxtProtocolo->text();
        // r now holds the outcome of the write itself, not of the permission.
        r = ExecutaGravacao({{Tabela, modoAlvara_, CamposAlvara(d), ChaveAlvara(d.contribuinte, d.numero)}});
    }
    // The list is refreshed whatever happened, so the grid shows what the database holds.
    ListaAlvaras();
    if (NadaGravado(r)) {
        // Nothing was written: the licence stays as typed, to be saved again.
        HabMenuAlvaras(false, false, true, false, true);
        return;
    }
    // Only the observations are cleared. The other fields keep the values saved and are locked
    // until Limpar or a new taxpayer reopens them.
    ui->TxtObservacoesAlv->clear();
    HabMenuAlvaras(false, false, false, false, false);
}

void FrmAlvara::remove() {
    // The mode is set before the question is asked. Whatever the answer, the buttons and fields
    // are then locked.
    modoAlvara_ = ModoEdicao::Exclusao;
    const int resposta = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo);
    if (resposta == vbYes) {
        // The licence shown, by its own number: never another of the same day.
        GravaRegistro(objectName(), Tabela, modoAlvara_, {}, ChaveAlvara(codigo(), numero()));
        // The grid is refreshed only when something was removed.
        ListaAlvaras();
    }
    HabMenuAlvaras(false, false, false, false, false);
}

void FrmAlvara::limpa() {
    // Clears the licence but keeps the taxpayer and its list. The fields open, and the focus goes
    // to the number box, whose leaving loads a licence or starts a new one.
    AtribuiValor(ui->MskEmissaoAlvara, QString());
    AtribuiValor(ui->MskValidadeAlvara, QString());
    AtribuiValor(ui->MskDataSolicitacao, QString());
    ui->CboNumeroAlvara->setEditText(QString());
    for (QLineEdit* t : {ui->TxtObservacoesAlv, ui->TxtHorario, ui->TxtProtocolo}) t->clear();
    HabMenuAlvaras(false, false, false, false, true);
    SuspendeFoco guarda;
    ui->CboNumeroAlvara->setFocus();
}

void FrmAlvara::retorna() {
    // With no taxpayer chosen, Retornar closes the form. Otherwise it resets the form to a fresh
    // choice of taxpayer.
    if (codigo().isEmpty()) {
        close();
        return;
    }
    LimpaCampos(this);
    ui->CboCodigo->setEditText(QString());
    HabMenuAlvaras(false, false, false, false, false);
    ui->CboCodigo->setEnabled(true);
    {
        SuspendeFoco guarda;
        ui->CboCodigo->setFocus();
    }
    // ListaAlvaras runs with the code now empty and may move the focus to the grid. That is why
    // the code box takes the focus again after it.
    ListaAlvaras();
    SuspendeFoco guarda;
    ui->CboCodigo->setFocus();
}

void FrmAlvara::ImprimeAlvara() {
    // With no report name in RelatorioAlvara, nothing can be printed.
    if (RelatorioAlvara.isEmpty()) {
        Mensagem(QStringLiteral("Documento não passível de impressão.") + '\r' +
                     QStringLiteral("Favor verificar com o responsável"),
                 vbInformation, windowTitle());
        return;
    }
    if (numero().isEmpty()) {
        Mensagem(QStringLiteral("Selecione o alvará que deseja emitir"), vbInformation, windowTitle());
        return;
    }
    // The print takes the dates, hours, observations and address as shown on screen, not as read
    // again from the database.
    DadosImpressoFirma d;
    d.codigo = codigo();
    d.numeroAlvara = numero();
    d.codigoDoc = CodigoDocAlvara;
    d.validadeAlvara = ui->MskValidadeAlvara->displayText();
    d.emissaoAlvara = ui->MskEmissaoAlvara->displayText();
    d.endereco = ui->LblEndereco->text().trimmed();
    d.comHorario = true;
    d.horario = ui->TxtHorario->text();
    d.observacoes = ui->TxtObservacoesAlv->text();
    // The first error stops the print: nothing half-prepared is shown.
    try {
        MostraRelatorioDoForm(report_, [&d] { return PreparaAlvara(d); });
    } catch (const ErroExecucao& e) {
        // The error's number and description are combined into a single message ending in " o
        // alvará".
        Mensagem(TextoErroEmissao(e.numero(), e.descricao()) + QStringLiteral(" o alvará"), vbCritical, windowTitle());
    }
}
