/*
 * Runs the screen that lists stand-alone invoices by issue period and issuer. Leaving the code box
 * looks the person up and sets the name label and the every-issuer box. The print button checks
 * the code and the period, builds the report with SelecaoRelNotas, sends it to the chosen
 * destination and keeps it for Report().
 */
#include "FrmImpRelNota.h"

#include "ui_FrmImpRelNota.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

namespace {
const QString Todos = QStringLiteral("TODOS OS EMITENTES");
}

QString SelecaoRelNotas(const QDate& inicio, const QDate& fim, bool todos, const QString& contribuinte) {
    QString s = QStringLiteral("{TbNFAvulsa.Emissao} >= Date (") + FormataDataRelatorio(inicio) +
                QStringLiteral(") and {TbNFAvulsa.Emissao} <= Date (") + FormataDataRelatorio(fim) + ')';
    // Both dates are included. The contribuinte value goes through AspasFormula and must equal the
    // field.
    if (!todos) s += QStringLiteral(" and {TbNFAvulsa.Contribuinte}=") + AspasFormula(contribuinte);
    return s;
}

FrmImpRelNota::FrmImpRelNota(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmImpRelNota>()) {
    ui->setupUi(this);
    for (QLineEdit* d : {ui->MskPeriodo_Inicial, ui->MskPeriodo_Final})
        d->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    auto* teclado = new FiltroTeclado(this);
    teclado->defineLetrasPadrao(FiltroTeclado::Letras::Livres);
    teclado->defineCaixaDigitos(ui->TxtCodigoInicial, 6);
    connect(ui->CmdPrint, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { imprime(); }); });
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);
    // Any edit clears the name, so a name never stays beside a code it was not looked up for.
    connect(ui->TxtCodigoInicial, &QLineEdit::textChanged, this, [this] { ui->LblNomeContribuinte->clear(); });
    Foco::aoSair(ui->TxtCodigoInicial,
                 [this](QWidget* novo) { ExecutaProtegido([this, novo] { saiCodigo(novo); }); });
    AplicaCores(this);
    const QDate hoje = QDate::currentDate();
    // The period starts as the last 365 days up to today.
    ui->MskPeriodo_Inicial->setText(FormataData(hoje.addDays(-365)));
    ui->MskPeriodo_Final->setText(FormataData(hoje));
}

FrmImpRelNota::~FrmImpRelNota() = default;

void FrmImpRelNota::saiCodigo(QWidget* novoFoco) {
    // Leaving toward the return button skips the lookup, so the form can close even with an
    // unknown code.
    if (novoFoco == ui->CmdRetorna) return;
    QLineEdit* c = ui->TxtCodigoInicial;
    if (c->text().trimmed().isEmpty()) {
        ui->chkTodos->setChecked(true);
        ui->LblNomeContribuinte->setText(Todos);
        return;
    }
    SuspendeFoco guarda;
    // The code is put into the "000000" pattern before the query and stays that way in the box.
    c->setText(FormataNumero(c->text().trimmed(), QStringLiteral("000000")));
    const Recordset rs = LeConsulta(QStringLiteral("select Nome_Razao from TbPessoas where CodPessoa = ") + Aspas(c->text()));
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Código de pessoa não cadastrado!"), vbExclamation, QStringLiteral("Pesquisa Pessoa"));
        ui->LblNomeContribuinte->clear();
        c->clear();
        c->setFocus();
        return;
    }
    ui->chkTodos->setChecked(false);
    const QString nome = rs.texto(QStringLiteral("Nome_Razao")).trimmed();
    // A person who is found unchecks the every-issuer box; a blank name shows the code instead.
    ui->LblNomeContribuinte->setText(nome.isEmpty() ? c->text() : nome);
}

void FrmImpRelNota::imprime() {
    bool numerico = false;
    ui->TxtCodigoInicial->text().trimmed().toLongLong(&numerico);
    // With one issuer chosen and a code that is not a number, printing does nothing and shows no
    // message.
    if (!ui->chkTodos->isChecked() && !numerico) return;
    // A period that is not two dates in order would list nothing, or everything.
    const std::optional<QDate> inicio = LeData(ui->MskPeriodo_Inicial->text());
    const std::optional<QDate> fim = LeData(ui->MskPeriodo_Final->text());
    if (!inicio || !fim || *inicio > *fim) {
        Mensagem(QStringLiteral("Informe um período válido!"), vbInformation, windowTitle());
        // Focus goes to the start box when the start is unreadable or after the end, otherwise to
        // the end box.
        QLineEdit* errado = !inicio || (fim && *inicio > *fim) ? ui->MskPeriodo_Inicial : ui->MskPeriodo_Final;
        errado->setFocus();
        return;
    }
    ImprimeRelNotas();
}

void FrmImpRelNota::ImprimeRelNotas() {
    // The button stays off for the whole run and comes back on whether the report went out or
    // failed.
    ui->CmdPrint->setEnabled(false);
    {
        Ampulheta ampulheta;
        if (ui->TxtCodigoInicial->text().trimmed().isEmpty()) {
            ui->chkTodos->setChecked(true);
            ui->LblNomeContribuinte->setText(Todos);
        }
        try {
            auto relatorio = AbreRelatorio(QStringLiteral("nfavulsallst.rpt"));
            DefineCabecalhoPadrao(*relatorio);
            relatorio->defineTextoFormula(6, ui->LblNomeContribuinte->text() + QStringLiteral(" - Período ") +
                                            ui->MskPeriodo_Inicial->text() + QStringLiteral(" a ") +
                                            ui->MskPeriodo_Final->text());
            // The dates are read again without a check, so this step relies on imprime having
            // tested both.
            relatorio->defineSelecao(SelecaoRelNotas(*LeData(ui->MskPeriodo_Inicial->text()),
                                                     *LeData(ui->MskPeriodo_Final->text()), ui->chkTodos->isChecked(),
                                                     ui->TxtCodigoInicial->text().trimmed()));
            // Kept after sending so that Report() returns it.
            report_ = std::move(relatorio);
            EnviaRelatorio(*report_, DestinoEscolhido(ui->OptDestino_1));
        } catch (const ErroExecucao& e) {
            // The hourglass is released before the message appears.
            ampulheta.solta();
            // A missing report file is named, not passed over in silence.
            Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbInformation,
                     windowTitle());
        }
    }
    ui->CmdPrint->setEnabled(true);
}
