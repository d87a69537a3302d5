#include "FrmImpDam.h"

#include "ui_FrmImpDam.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "reports/Relatorio.h"
#include "tax_engine/CacheTributario.h"

#include <QAbstractItemView>
#include <QApplication>

namespace {

const QString Booklet = QStringLiteral("FrmImpCarneIptu");

// The callers the dialog knows: the name in NomeFormAtivo, the form that
// holds the DAM and its control, and what else is read.
struct Chamador {
    const char* ativo;
    const char* form;
    const char* controle;
    const char* observacao;   // the observation printed
    const char* vencimento;   // the due date shown in the due-date box
};

const Chamador Chamadores[] = {
    {"FrmDamAvulso", "FrmDamAvulso", "CboCodigo", "TxtObservacao", nullptr},
    {"FrmDamAto", "FrmDamAto", "LblDam", nullptr, nullptr},
    {"FrmConsultaLanc", "FrmConsultaLanc", "DbgDams", nullptr, nullptr},
    {"FrmNfAvulsa", "FrmNfAvulsa", "CboDam", nullptr, nullptr},
    {"FrmParcelamentos", "FrmParcelamentos", "cboCodigo", nullptr, "MskVctoPrimeiraParcela"},
    {"FrmItbiZevaT", "FrmItbiZeva", "TxtDamTaxa", nullptr, "MskVencimentoTaxas"},
    {"FrmItbiZevaI", "FrmItbiZeva", "TxtDamItbi", nullptr, "MskVencimentoItbi"},
};

// The value a caller's control shows: a box's text, a label's caption, or
// the first column of a grid's current row. "" when the control is missing.
QString valorDoControle(QWidget* form, const char* nome) {
    if (!form || !nome) return QString();
    QWidget* c = ProcuraControle(form, QString::fromLatin1(nome));
    if (!c) return QString();
    if (auto* grade = qobject_cast<QAbstractItemView*>(c)) {
        const QModelIndex atual = grade->currentIndex();
        if (!atual.isValid() || !grade->model()) return QString();
        return grade->model()->index(atual.row(), 0).data().toString();
    }
    return ValorPrincipal(c);
}

}  // namespace

FrmImpDam::FrmImpDam(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmImpDam>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The editor floats over the grid's cells, outside the frame's layout.
    ui->LayoutDatas->removeWidget(ui->Text1);
    ui->MskDataVencimento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    grade_ = new GradeDatasPagamento(
        ui->MsFlexDataPg, ui->Text1, [this] { return ui->CboParcelas->currentText(); },
        [this] { AtualizaGridParcelas(); }, this);

    auto* teclado = new FiltroTeclado(this);  // Enter moves on in the choice, the due date and the options
    teclado->defineLivre(ui->MsFlexDataPg);   // the grid and its editor have keys of their own
    teclado->defineLivre(ui->Text1);
    Foco::aoSair(ui->MskDataVencimento, [this](QWidget* novo) { saiVencimento(novo); });
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmImpDam::imprime);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);

    CentralizaForm(this, 5700, 7050);
    AplicaCores(this);
    InstalaRealce(this);

    const QString chamador = NomeFormAtivo;
    leChamador(chamador);
    NomeFormAtivo = objectName();
    ExecutaProtegido([this] { AtualizaGridParcelas(); });
}

FrmImpDam::~FrmImpDam() = default;

void FrmImpDam::leChamador(const QString& chamador) {
    observacao_.clear();
    unicaPaga_ = false;
    modoCarne_ = false;
    QString vencimento;
    bool vencimentoDoChamador = false;
    if (chamador.compare(Booklet, Qt::CaseInsensitive) == 0) {
        modoCarne_ = true;
        ui->LblDam->setText(QStringLiteral("Carnê IPTU"));
    } else {
        for (const Chamador& c : Chamadores) {
            if (chamador.compare(QLatin1String(c.ativo), Qt::CaseInsensitive) != 0) continue;
            QWidget* form = Forms::instancia(QLatin1String(c.form));
            ui->LblDam->setText(valorDoControle(form, c.controle).trimmed());
            observacao_ = valorDoControle(form, c.observacao);
            if (c.vencimento) {
                vencimentoDoChamador = true;
                vencimento = valorDoControle(form, c.vencimento);
            }
            break;
        }
    }
    if (!vencimentoDoChamador) {
        // Tomorrow, moved off a weekend or holiday.
        ExecutaProtegido([&vencimento] { vencimento = FormataData(ProximoDiaUtil(QDate::currentDate().addDays(1), false)); });
    }
    ui->MskDataVencimento->setText(vencimento);
}

OrigemParcelas FrmImpDam::origem() const {
    if (!modoCarne_) return OrigemParcelas::doDam(ui->LblDam->text());
    // The booklet's unit, exercise and fees, as its form shows them now.
    QWidget* carne = Forms::instancia(Booklet);
    auto valor = [carne](const char* nome) { return valorDoControle(carne, nome); };
    return OrigemParcelas::doCarne(valor("TxtCodigoInicial"), valor("CboExercicio"), valor("ChkTaxas") == QLatin1String("1"));
}

PedidoImpressaoDam FrmImpDam::pedido() const {
    PedidoImpressaoDam p;
    p.origem = origem();
    p.escolha = ui->CboParcelas->currentText();
    p.incluiPagas = ui->ChkBaixado->isChecked();
    p.observacao = observacao_;
    if (modoCarne_) p.damsQuitados = damsQuitados_;
    return p;
}

void FrmImpDam::AtualizaGridParcelas() {
    const OrigemParcelas o = origem();
    QVector<ParcelaGrade> parcelas;
    if (o.carne || !o.dam.isEmpty()) parcelas = LeParcelasGrade(o);
    const EscolhasParcelas escolhas = MontaEscolhas(parcelas);
    unicaPaga_ = escolhas.unicaPaga;
    damsQuitados_ = escolhas.damsQuitados;
    if (!escolhas.itens.isEmpty()) {
        const QSignalBlocker quieto(ui->CboParcelas);
        ui->CboParcelas->clear();
        ui->CboParcelas->addItems(escolhas.itens);
        ui->CboParcelas->setCurrentIndex(-1);  // nothing chosen yet
        ui->CboParcelas->clearEditText();
    }
    grade_->carrega(parcelas);
}

void FrmImpDam::saiVencimento(QWidget* novoFoco) {
    // A button is pressed without the check of the box just left.
    if (novoFoco && novoFoco->objectName().startsWith(QLatin1String("Cmd"))) return;
    const QString texto = ui->MskDataVencimento->text();
    const QString aviso = QStringLiteral("Informe uma data válida!    ");
    if (!ValidaData(texto)) {
        Mensagem(aviso, vbExclamation, windowTitle());
    } else if (!ValidaDataLimite(texto, QDate::currentDate(), QStringLiteral("2"))) {
        Mensagem(aviso, vbExclamation);  // a past date, under the program's title
    } else {
        // The grid keeps its rows: the due date is only checked here.
        grade_->EscondeEditor();
        return;
    }
    if (ui->MskDataVencimento->isEnabled()) {
        SuspendeFoco guarda;
        ui->MskDataVencimento->setFocus();
    }
}

void FrmImpDam::imprime() {
    const QString titulo = windowTitle();
    try {
        if (!PermiteImprimir(QStringLiteral("FrmDamAvulso"))) {
            Mensagem(QStringLiteral("Você não tem alçada para imprimir DAM"), vbInformation, titulo);
            return;
        }
        if (ui->CboParcelas->currentText().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Escolha a(s) parcela(s) a imprimir"), vbInformation, titulo);
            return;
        }
        if (!modoCarne_ && !ValidaData(ui->MskDataVencimento->text())) {
            Mensagem(QStringLiteral("Informe uma data de vencimento válida"), vbInformation, titulo);
            if (ui->MskDataVencimento->isEnabled()) {
                SuspendeFoco guarda;
                ui->MskDataVencimento->setFocus();
            }
            return;
        }
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
        return;
    }

    const PedidoImpressaoDam p = pedido();
    PreparoImpressao preparo;
    {
        Ampulheta ampulheta;
        try {
            CacheTributario cache;
            preparo = PreparaParcelasParaImpressao(p, grade_->datas(cache.hoje()), !unicaPaga_, cache);
        } catch (const ErroExecucao& e) {
            ampulheta.solta();
            mostraErroImpressao(e);  // nothing was written
            close();
            return;
        }
    }
    MostraAvisos(preparo.avisos);
    if (unicaPaga_) {
        Mensagem(QStringLiteral("DUAM pago em parcela única"), vbInformation, titulo);
    } else {
        ImprimeDam(p);
    }
    close();
}

void FrmImpDam::ImprimeDam(const PedidoImpressaoDam& pedido) {
    Ampulheta ampulheta;
    bool enviado = false;
    try {
        auto relatorio = PreparaRelatorioDam(pedido);
        relatorio->documento();  // laid out now: a fault is told before anything is shown
        report_ = std::move(relatorio);
        NomeFormAtivo = objectName();
        const DestinoRelatorio destino = DestinoEscolhido(this);
        // The viewer lays out under its own hourglass and then waits for the clerk.
        if (destino == DestinoRelatorio::Video) ampulheta.solta();
        enviado = EnviaRelatorio(*report_, destino);
    } catch (const ErroExecucao& e) {
        ampulheta.solta();
        mostraErroImpressao(e);
    }
    ampulheta.solta();
    // The day of issue, once the DAM was shown or sent: closing the viewer
    // without printing counts, a report that failed or a PDF not written
    // does not.
    if (!enviado) return;
    try {
        CarimbaEmissao(pedido, QDate::currentDate());
    } catch (const ErroExecucao& e) {
        mostraErroImpressao(e);
    }
}

void FrmImpDam::mostraErroImpressao(const ErroExecucao& e) {
    Mensagem(QStringLiteral("Erro na impressão: \r") + objectName() + '\r' + QString::number(e.numero()) + '\r' +
                 e.descricao(),
             vbCritical, QStringLiteral("Impressão do DUAM"));
}
