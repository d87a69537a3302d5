/*
 * Builds the form that closes a period's collection and runs the closing once. montaTela lays out
 * the shared filters (account, code of posting, period), a hidden progress bar with two hidden
 * labels, and the Ok and Sair buttons. carregaListas then fills the two combos. Ok calls fecha
 * through ExecutaProtegido. fecha checks the period and asks for confirmation, then disables Ok
 * and calls FechaArrecadacao with a filter and a progress callback. It then shows, one message
 * each, the cashier days left open, the failed notices and any overall error.
 */
#include "FrmFechaArrecada.h"

#include "FechamentoArrecadacao.h"
#include "FiltrosArrecadacao.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>


FrmFechaArrecada::FrmFechaArrecada(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("FrmFechaArrecada"));
    setWindowTitle(QStringLiteral("Fechamento da Arrecadação"));
    montaTela();
    CentralizaForm(this, 2970, 5895);
    AplicaCores(this);
    new FiltroTeclado(this);
    InstalaRealce(this);
    carregaListas();

    connect(CmdFecha, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { fecha(); }); });
    connect(CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

void FrmFechaArrecada::montaTela() {
    auto* topo = new QVBoxLayout(this);
    // MontaFiltros sets the four filter pointers, which start as null, so it must run before
    // carregaListas and fecha use them.
    MontaFiltros(this, topo, CboConta, CboCodBaixa, MskPeriodo_Inicial, MskPeriodo_Final);

    // The bar stays hidden until the first progress callback shows it.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    topo->addWidget(ProgressBar1);

    auto* botoes = new QHBoxLayout;
    PictureAberto = new QLabel(QStringLiteral("ABERTO"), this);
    PictureAberto->setObjectName(QStringLiteral("PictureAberto"));
    PictureAberto->hide();
    PictureFechado = new QLabel(QStringLiteral("FECHADO"), this);
    PictureFechado->setObjectName(QStringLiteral("PictureFechado"));
    PictureFechado->hide();
    botoes->addWidget(PictureAberto);
    botoes->addWidget(PictureFechado);
    botoes->addStretch();
    CmdFecha = new QPushButton(QStringLiteral("&Ok"), this);
    CmdFecha->setObjectName(QStringLiteral("CmdFecha"));
    CmdFecha->setAutoDefault(false);
    CmdRetorna = new QPushButton(QStringLiteral("&Sair"), this);
    CmdRetorna->setObjectName(QStringLiteral("CmdRetorna"));
    CmdRetorna->setAutoDefault(false);
    botoes->addWidget(CmdFecha);
    botoes->addWidget(CmdRetorna);
    topo->addLayout(botoes);
}

// The account list keeps a null Agencia through its own test, because `Agencia <> 'COLETORIA'` is
// unknown for a null value and would drop those accounts.
void FrmFechaArrecada::carregaListas() {
    // The collection desk's accounts are closed at the desk.
    EncheFiltro(CboConta, QStringLiteral("select Conta, Descricao from TbContas where Agencia <> 'COLETORIA' or Agencia is null "
                                   "order by Conta"),
          QStringLiteral("Todas"), QStringLiteral("Conta"), true);
    // Both combos start with a "Todas" entry, which FiltroTodas in fecha reads as no filter on
    // that field.
    EncheFiltro(CboCodBaixa, QStringLiteral("select CodBaixa, Descricao from TbCodBaixa order by CodBaixa"),
          QStringLiteral("Todas"), QStringLiteral("CodBaixa"), true);
}

void FrmFechaArrecada::fecha() {
    // The period is checked before anything is asked or closed.
    const std::optional<QDate> inicio = LeData(MskPeriodo_Inicial->text());
    const std::optional<QDate> fim = LeData(MskPeriodo_Final->text());
    // A text must pass both ValidaData and LeData; an empty optional is refused like an invalid
    // text.
    if (!ValidaData(MskPeriodo_Inicial->text()) || !inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Inicial->setFocus();
        return;
    }
    // An end before the start is refused. Equal dates are accepted, so a single day is a valid
    // period.
    if (!ValidaData(MskPeriodo_Final->text()) || !fim || *fim < *inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Final->setFocus();
        return;
    }
    // Choosing "Todas" accounts only adds a notice; the run still goes on.
    if (FiltroTodas(CboConta))
        Mensagem(QStringLiteral("Atenção - Esta rotina não afetará as contas caixa da coletoria"), vbInformation,
                 windowTitle());
    // Any answer but Yes returns while Ok is still enabled.
    if (Mensagem(QStringLiteral("Confirma o fechamento"), vbQuestion | vbYesNo, windowTitle()) != vbYes) return;
    // Ok is never enabled again in this method, so the form allows one closing per opening.
    CmdFecha->setEnabled(false);
    FiltroFechamento filtro;
    // An empty combo filters on an empty value, so that nothing matches.
    filtro.conta = FiltroTodas(CboConta) ? QString() : CboConta->currentText().left(2);
    // Only the leading characters of the combo text are taken: two for the account, three for the
    // code.
    filtro.codBaixa = FiltroTodas(CboCodBaixa) ? QString() : CboCodBaixa->currentText().left(3);
    // When a specific entry yields an empty key, FechaArrecadacao is skipped and `r` stays
    // default-built, so only the closing message appears.
    const bool contaVazia = !FiltroTodas(CboConta) && filtro.conta.isEmpty();
    const bool codVazio = !FiltroTodas(CboCodBaixa) && filtro.codBaixa.isEmpty();
    filtro.inicio = *inicio;
    filtro.fim = *fim;
    ResultadoArrecadacao r;
    {
        // The Ampulheta lives only inside this block, so it is gone before any message below is
        // shown.
        Ampulheta ampulheta;
        if (!contaVazia && !codVazio) {
            ProgressBar1->setValue(0);
            // The first call shows the bar and both labels. Each call sets the range to `total`
            // and the value to `atual`, e.g. 3 of 10 fills three tenths.
            r = FechaArrecadacao(filtro, [this](int atual, int total) {
                if (ProgressBar1->isHidden()) {
                    ProgressBar1->show();
                    PictureAberto->show();
                    PictureFechado->show();
                }
                ProgressBar1->setRange(0, total);
                ProgressBar1->setValue(atual);
            });
        }
    }
    for (const QString& aviso : r.diasDeCaixa)
        Mensagem(TextoDiaDeCaixaNaoFechado(aviso), vbInformation, windowTitle());
    // A database error is shown through MostraErroBanco; any other refusal is shown as its own
    // message under the accounting-closing title.
    for (const AvisoNaoFechado& f : r.falhas) {
        if (f.resultado.falhou())
            MostraErroBanco(f.resultado.erro.numero, f.resultado.erro.descricao);
        else
            Mensagem(f.resultado.mensagem, vbCritical, TituloFechamentoContabil);
    }
    if (r.falhou()) MostraErroBanco(r.erro.numero, r.erro.descricao);
    // PictureFechado is not hidden here, and the closing message appears even when nothing was
    // run.
    ProgressBar1->hide();
    PictureAberto->hide();
    Mensagem(QStringLiteral("Término do processamento"), vbInformation, windowTitle());
}
