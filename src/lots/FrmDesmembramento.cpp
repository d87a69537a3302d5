/*
 * Drives the subdivision screen opened by the lot register. The constructor takes the
 * LoteADesmembrar request and fills the boxes. buscaInfoLote shows the debt and owner of the lot's
 * first unit. calcMedidas recomputes the remnant as measures are typed. executa checks the screen,
 * builds a PedidoDesmembramento and hands it to DesmembraLote. The owner combo is checked on
 * leaving it and after each person search. Database reads from the constructor and handlers run
 * inside ExecutaProtegido.
 */
#include "FrmDesmembramento.h"

#include "Desmembramento.h"
#include "ui_FrmDesmembramento.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Dialogo.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "tax_engine/AuxiliaresDam.h"

#include <QDate>
#include <QTimer>

namespace {

// An empty measure shows as an empty box, not as zero.
QString comDuasCasas(const std::optional<Decimal>& valor) { return valor ? FormataValor(*valor) : QString(); }

}  // namespace

FrmDesmembramento::FrmDesmembramento(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmDesmembramento>()) {
    ui->setupUi(this);
    teclado_ = new FiltroTeclado(this);
    // Must come before the block below, which reads every field of lote_.
    lote_ = TomaPedido(DialogoDesmembramento);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    // This box only displays the new unit code at the end, so it is never edited.
    ui->cboCodigo->setEnabled(false);

    ExecutaProtegido([this] {
        ui->LblEnderecoImovel->setText(MontaEnderecoLote(lote_.lote));
        ui->CboSituacao_Lote->setEditText(lote_.situacao);
        ui->MskProfundidade->setText(comDuasCasas(lote_.profundidade));
        ui->MskArea_do_Terreno->setText(comDuasCasas(lote_.area));
        ui->LblTestadaPrincipal->setText(comDuasCasas(lote_.testada));
        ui->lblAreaADesmembrar->setText(comDuasCasas(lote_.area));
        // The choice of keeping the built unit exists only when the lot has built area above zero.
        ui->chkNaoTransfereEdificados->setEnabled(lote_.areaEdificada && *lote_.areaEdificada > Decimal(0));

        // Only the 50 highest person codes are offered. Any other code is typed or searched.
        const Recordset pessoas =
            LeConsulta(QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 50"));
        for (int i = 0; i < pessoas.recordCount(); ++i)
            ui->CboContribuinte->addItem(pessoas.texto(i, QStringLiteral("CodPessoa")));
        // Leaves no owner selected until buscaInfoLote or the clerk sets one.
        ui->CboContribuinte->setCurrentIndex(-1);

        // The new lot may take the situations up to the old lot's own corner.
        const QStringList situacoes = {QStringLiteral("1 - Meio de Quadra"), QStringLiteral("2 - Esquina 2 frentes"),
                                       QStringLiteral("3 - Esquina 3 frentes"), QStringLiteral("4 - Esquina 4 frentes")};
        const QString s = lote_.situacao.left(1);
        // Only a leading digit from 1 to 4 counts. "3 - Esquina 3 frentes" gives 3 and offers the
        // first three situations. Any other leading character gives 0, and the list stays empty.
        const int n = (s >= QLatin1String("1") && s <= QLatin1String("4")) ? s.toInt() : 0;
        ui->CboSituacao_LoteNovo->clear();
        ui->CboSituacao_LoteNovo->addItems(situacoes.mid(0, n));
        ui->CboSituacao_LoteNovo->setEditText(situacoes.first());
        buscaInfoLote();
    });

    // Only the new frontage and the two depths trigger recalculation. The area boxes are outputs
    // of calcMedidas. MskProfundidade holds the remnant's depth.
    for (QLineEdit* c : {ui->MskMedidaTPrincipal, ui->MskProfundidade, ui->MskProfundidadeNovo})
        connect(c, &QLineEdit::textChanged, this, [this] { calcMedidas(); });
    for (QLineEdit* c : {ui->MskMedidaTPrincipal, ui->MskProfundidade, ui->MskProfundidadeNovo, ui->MskArea_do_Terreno,
                         ui->MskArea_do_TerrenoNovo})
        InstalaFormatoValor(c);
    // The owner code box takes up to six characters, and the typed text is passed on to the person
    // search.
    teclado_->defineCaixaCodigo(ui->CboContribuinte, 6, {}, [this](const QString& t) { pesquisaPessoa(t); });
    // Leaving the combo validates it and fills the name and CPF/CNPJ labels.
    Foco::aoSair(ui->CboContribuinte, [this](QWidget* n) { ExecutaProtegido([&] { saiContribuinte(n); }); });
    connect(ui->CmdPesqPessoa, &QPushButton::clicked, this, [this] { pesquisaPessoa(QString()); });
    // Ticking reloads the lot's first owner and locks the combo. Unticking only unlocks it and
    // keeps the current text.
    connect(ui->chkMesmoContrib, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) ExecutaProtegido([this] { buscaInfoLote(); });
        ui->CboContribuinte->setEnabled(!marcado);
    });
    connect(ui->CmdGrava, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { executa(); }); });
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

FrmDesmembramento::~FrmDesmembramento() = default;

// Takes the lot's unit with the lowest CCI whose owner exists in TbPessoas. A lot with none leaves
// the labels and combo as they are. Open instalments are updated for today before the totals are
// read, and the result of that update is discarded. The totals written here are read back later by
// executa.
void FrmDesmembramento::buscaInfoLote() {
    const Recordset rs = LeConsulta(
        QStringLiteral("select A.CCI, B.CodPessoa, B.Nome_Razao as Proprietario from TbUndImobiliaria as A join "
                       "TbPessoas as B on A.CodPessoa = B.CodPessoa where A.Lote = ") +
        Aspas(lote_.lote) + QStringLiteral(" order by A.CCI limit 1"));
    if (rs.vazio()) return;
    const QString cci = rs.texto(QStringLiteral("CCI"));
    const QDate hoje = QDate::currentDate();
    (void)AtualizaParcelasEmAberto(ContextoTributarioDaSessao(), QString(), cci, hoje);
    const TotaisDebito t = TotaisDebitoDaUnidade(cci, hoje);
    ui->LblVlLancado->setText(FormataValor(t.lancado));
    ui->LblValorBaixado->setText(FormataValor(t.baixado));
    ui->LblVlaPagar->setText(FormataValor(t.aPagar));
    ui->LblVlVencido->setText(FormataValor(t.vencido));
    ui->CboContribuinte->setEditText(rs.texto(QStringLiteral("CodPessoa")));
    ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Proprietario")));
}

void FrmDesmembramento::calcMedidas() {
    // Writing the result boxes, and the reset to "0,00" below, fires textChanged on the watched
    // boxes. The flag stops those signals from running the calculation again inside itself.
    if (calculando_) return;
    calculando_ = true;
    const MedidasDesmembramento m =
        CalculaMedidas(lote_.testada, lote_.area, ui->MskMedidaTPrincipal->text(), ui->MskProfundidadeNovo->text(),
                       ui->MskProfundidade->text());
    if (m.testadaRemanescente) {
        // The decimal point becomes a comma to match typed input, so the value can be read back by
        // Decimal::leDigitado.
        if (m.areaNova) ui->MskArea_do_TerrenoNovo->setText(m.areaNova->toPlain().replace('.', ','));
        ui->LblTestadaPrincipal->setText(FormataValor(*m.testadaRemanescente));
        if (m.areaRemanescente) ui->MskArea_do_Terreno->setText(m.areaRemanescente->toPlain().replace('.', ','));
    }
    // Only the frontage refusal comes without a remnant frontage, so it is shown as critical.
    if (!m.testadaRemanescente && !m.recusa.isEmpty()) {
        Mensagem(m.recusa, vbCritical, windowTitle());
    } else if (m.areaExcedida) {
        Mensagem(m.recusa, vbInformation, windowTitle());
        for (QLineEdit* c : {ui->MskProfundidadeNovo, ui->MskMedidaTPrincipal, ui->MskArea_do_TerrenoNovo})
            c->setText(QStringLiteral("0,00"));
        ui->MskMedidaTPrincipal->setFocus();
    }
    calculando_ = false;
}

// Moving to the search button skips the check so the search can run first. A numeric code is
// zero-padded to six digits, so "42" becomes "000042"; other text is looked up as typed. An
// unknown code clears the labels and the combo and keeps focus there. CPF is preferred, and CNPJ
// is used when CPF is blank.
void FrmDesmembramento::saiContribuinte(QWidget* novoFoco) {
    if (novoFoco == ui->CmdPesqPessoa) return;
    QComboBox* c = ui->CboContribuinte;
    const QString t = c->currentText().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok) c->setEditText(QString::number(n).rightJustified(6, QLatin1Char('0')));
    const Recordset rs = LeConsulta(QStringLiteral("select Nome_Razao, CPF, CNPJ from TbPessoas where CodPessoa = ") +
                                    Aspas(c->currentText()));
    if (rs.vazio()) {
        ui->LblNomeContribuinte->clear();
        ui->LblCpfCnpj->clear();
        c->setEditText(QString());
        c->setFocus();
        return;
    }
    ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Nome_Razao")).trimmed());
    const QString cpf = rs.texto(QStringLiteral("CPF")).trimmed();
    ui->LblCpfCnpj->setText(cpf.isEmpty() ? rs.texto(QStringLiteral("CNPJ")).trimmed() : cpf);
}

// The key is the text typed into the combo, or empty from the button. Whether or not a person is
// chosen, focus returns to the combo and the exit check runs. nullptr is not the search button, so
// the check always runs.
void FrmDesmembramento::pesquisaPessoa(const QString& tecla) {
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Todas, tecla})) {
        EscreveNoControle(ui->CboContribuinte, e->codigo);
        EscreveNoControle(ui->LblNomeContribuinte, e->nome);
        EscreveNoControle(ui->LblCpfCnpj, e->cnpjOuCpf());
    }
    ui->CboContribuinte->setFocus();
    ExecutaProtegido([this] { saiContribuinte(nullptr); });
}

// Checks run in this order: confirmation, overdue debt, transfer date, unpaid debt, measures, then
// number. Each refusal stops before anything is written.
void FrmDesmembramento::executa() {
    const QString titulo = windowTitle();
    if (Mensagem(QStringLiteral("Confirma o desmembramento do lote"), vbYesNo | vbQuestion) != vbYes) return;
    // The debt figures are read back from the labels buscaInfoLote filled, and an empty label
    // counts as zero.
    const Decimal vencido = Decimal::leDigitado(ui->LblVlVencido->text()).value_or(Decimal(0));
    const Decimal aPagar = Decimal::leDigitado(ui->LblVlaPagar->text()).value_or(Decimal(0));
    // With the setting at "0", overdue debt blocks the subdivision. Unpaid debt that is not yet
    // due passes without a question.
    if (vencido > Decimal(0) && RemembramentoComDivida == QLatin1String("0")) {
        Mensagem(QStringLiteral("Existem débitos vencidos. É necessário que sejam pagos/baixados antes desta operação"),
                 vbInformation, titulo);
        return;
    }
    const bool transfere = ui->chkTransferirDebitos->isChecked();
    if (transfere && !ValidaData(ui->mskApartirDe->text())) {
        Mensagem(QStringLiteral("É necessário informar a data inicial para a transferência de débitos"), vbInformation,
                 titulo);
        ui->mskApartirDe->setFocus();
        return;
    }
    // With any other setting, unpaid debt only asks for confirmation, and overdue debt also falls
    // here.
    if (aPagar > Decimal(0) && RemembramentoComDivida != QLatin1String("0") &&
        Mensagem(QStringLiteral("Existem débitos não pagos do imóvel que está sendo desmembrado") + QChar('\r') +
                     QStringLiteral("Confirma a operação mesmo assim"),
                 vbYesNo | vbQuestion) != vbYes)
        return;
    const auto testada = Decimal::leDigitado(ui->MskMedidaTPrincipal->text());
    const auto profundidade = Decimal::leDigitado(ui->MskProfundidadeNovo->text());
    const auto area = Decimal::leDigitado(ui->MskArea_do_TerrenoNovo->text());
    if (!testada || !profundidade || !area) {
        Mensagem(QStringLiteral("É necessário informar as medidas completas do imóvel"), vbCritical, titulo);
        return;
    }
    const QString numeroNovo = ui->TxtLote->text().trimmed();
    if (numeroNovo.isEmpty()) {
        Mensagem(QStringLiteral("É necessário informar o número do novo lote"), vbInformation, titulo);
        ui->TxtLote->setFocus();
        return;
    }
    // Only the remnant's own number is checked here. Other lots of the same location are checked
    // by DesmembraLote inside its transaction.
    if (numeroNovo == lote_.numero.trimmed()) {
        Mensagem(TextoNumeroDoRemanescente(), vbInformation, titulo);
        ui->TxtLote->setFocus();
        return;
    }

    PedidoDesmembramento p;
    p.lote = lote_.lote;
    p.unidadeEscolhida = lote_.unidade;
    p.numeroNovo = numeroNovo;
    p.situacaoNova = ui->CboSituacao_LoteNovo->currentText();
    p.situacaoRemanescente = ui->CboSituacao_Lote->currentText();
    p.testadaNova = *testada;
    p.profundidadeNova = *profundidade;
    p.areaNova = *area;
    // The remnant's values come back from the boxes calcMedidas filled, and an unreadable box
    // becomes zero.
    p.testadaRemanescente = Decimal::leDigitado(ui->LblTestadaPrincipal->text()).value_or(Decimal(0));
    p.profundidadeRemanescente = Decimal::leDigitado(ui->MskProfundidade->text()).value_or(Decimal(0));
    p.areaRemanescente = Decimal::leDigitado(ui->MskArea_do_Terreno->text()).value_or(Decimal(0));
    p.proprietario = ui->CboContribuinte->currentText().trimmed();
    // With built area, the box kept unticked moves the chosen built unit to the new lot.
    p.moveUnidadeEscolhida = lote_.areaEdificada && *lote_.areaEdificada > Decimal(0) &&
                             !ui->chkNaoTransfereEdificados->isChecked();
    p.transfereDebitos = transfere;
    // ValidaData has accepted the text above, and it is parsed here as day/month/year.
    if (transfere) p.debitosAPartirDe = QDate::fromString(ui->mskApartirDe->text(), QStringLiteral("dd/MM/yyyy"));
    p.usuario = CodUsuario;
    p.hoje = QDate::currentDate();

    const ResultadoDesmembramento r = DesmembraLote(p);
    // A refusal message is checked before a database error. A number already in use sends focus
    // back to the number box.
    if (!r.mensagem.isEmpty()) {
        Mensagem(r.mensagem, vbInformation, titulo);
        if (r.numeroEmUso) ui->TxtLote->setFocus();
        return;
    }
    if (r.erro) {
        MostraErroBanco(r.erro.numero, r.erro.descricao);
        return;
    }
    // The new unit code is shown in the locked box before the summary message, and then the screen
    // closes.
    ui->cboCodigo->setEditText(r.novaUnidade);
    Mensagem(QStringLiteral("Operação concluída!") + QChar('\r') + QStringLiteral("Novo lote cadastrado com código: ") +
                 r.novoLote + QChar('\r') + QStringLiteral("Revise todos os dados dos lotes antes de fazer lançamentos."),
             vbInformation, titulo);
    close();
}
