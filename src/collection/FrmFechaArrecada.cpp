#include "FrmFechaArrecada.h"

#include "FechamentoArrecadacao.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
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

namespace {

bool todas(const QComboBox* c) { return c->currentText().trimmed().toUpper() == QLatin1String("TODAS"); }

void enche(QComboBox* combo, const QString& sql, const QString& codigo) {
    const Recordset rs = LeConsulta(sql);
    combo->clear();
    combo->addItem(QStringLiteral("Todas"));
    for (int i = 0; i < rs.recordCount(); ++i)
        combo->addItem((rs.texto(i, codigo) + QStringLiteral(" - ") + rs.texto(i, QStringLiteral("Descricao"))).trimmed());
    combo->setEditText(QStringLiteral("Todas"));
}

}  // namespace

FrmFechaArrecada::FrmFechaArrecada(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("FrmFechaArrecada"));
    setWindowTitle(QStringLiteral("Fechamento da Arrecadação"));
    montaTela();
    CentralizaForm(this, 2970, 5895);
    AplicaCores(this);
    new FiltroTeclado(this);
    InstalaRealce(this);
    const QDate hoje = QDate::currentDate();
    MskPeriodo_Inicial->setText(QDate(hoje.addDays(-3650).year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    MskPeriodo_Final->setText(QDate(hoje.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    carregaListas();
    NomeFormAtivo = objectName();

    Foco::aoSair(CboConta, [this](QWidget* novo) { ExecutaProtegido([&] { saiConta(novo); }); });
    Foco::aoSair(CboCodBaixa, [this](QWidget* novo) { ExecutaProtegido([&] { saiCodBaixa(novo); }); });
    connect(CmdFecha, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { fecha(); }); });
    connect(CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

void FrmFechaArrecada::montaTela() {
    auto* topo = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        return c;
    };
    CboConta = combo("CboConta");
    CboCodBaixa = combo("CboCodBaixa");
    grade->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    grade->addWidget(CboConta, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Baixa:"), this), 1, 0);
    grade->addWidget(CboCodBaixa, 1, 1);
    topo->addLayout(grade);

    auto* periodo = new QGroupBox(QStringLiteral("Período: "), this);
    auto* lp = new QHBoxLayout(periodo);
    auto data = [this](const char* nome) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
        return c;
    };
    MskPeriodo_Inicial = data("MskPeriodo_Inicial");
    MskPeriodo_Final = data("MskPeriodo_Final");
    lp->addWidget(new QLabel(QStringLiteral("Inicial:"), this));
    lp->addWidget(MskPeriodo_Inicial);
    lp->addWidget(new QLabel(QStringLiteral("Final:"), this));
    lp->addWidget(MskPeriodo_Final);
    topo->addWidget(periodo);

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

void FrmFechaArrecada::carregaListas() {
    // The collection desk's accounts are closed at the desk.
    enche(CboConta, QStringLiteral("select Conta, Descricao from TbContas where Agencia <> 'COLETORIA' or Agencia is null "
                                   "order by Conta"),
          QStringLiteral("Conta"));
    enche(CboCodBaixa, QStringLiteral("select CodBaixa, Descricao from TbCodBaixa order by CodBaixa"),
          QStringLiteral("CodBaixa"));
}

void FrmFechaArrecada::saiConta(QWidget* novoFoco) {
    if (novoFoco == CboConta || CboConta->currentText().isEmpty() || todas(CboConta)) return;
    if (!LeConsulta(QStringLiteral("select Conta from TbContas where Conta = ") + Aspas(CboConta->currentText().left(2)))
             .vazio())
        return;
    Mensagem(QStringLiteral("Conta inexistente"), vbInformation, windowTitle());
    CboConta->setFocus();
}

void FrmFechaArrecada::saiCodBaixa(QWidget* novoFoco) {
    if (novoFoco == CboCodBaixa || CboCodBaixa->currentText().isEmpty() || todas(CboCodBaixa)) return;
    if (!LeConsulta(QStringLiteral("select CodBaixa from TbCodBaixa where CodBaixa = ") +
                    Aspas(CboCodBaixa->currentText().left(3)))
             .vazio())
        return;
    Mensagem(QStringLiteral("Codigo de Baixa inexistente"), vbInformation, windowTitle());
    CboCodBaixa->setFocus();
}

void FrmFechaArrecada::fecha() {
    // The period is checked before anything is asked or closed.
    const std::optional<QDate> inicio = LeData(MskPeriodo_Inicial->text());
    const std::optional<QDate> fim = LeData(MskPeriodo_Final->text());
    if (!ValidaData(MskPeriodo_Inicial->text()) || !inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Inicial->setFocus();
        return;
    }
    if (!ValidaData(MskPeriodo_Final->text()) || !fim || *fim < *inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Final->setFocus();
        return;
    }
    if (todas(CboConta))
        Mensagem(QStringLiteral("Atenção - Esta rotina não afetará as contas caixa da coletoria"), vbInformation,
                 windowTitle());
    if (Mensagem(QStringLiteral("Confirma o fechamento"), vbQuestion | vbYesNo, windowTitle()) != vbYes) return;
    CmdFecha->setEnabled(false);
    FiltroFechamento filtro;
    // An empty combo filters on an empty value, so that nothing matches.
    filtro.conta = todas(CboConta) ? QString() : CboConta->currentText().left(2);
    filtro.codBaixa = todas(CboCodBaixa) ? QString() : CboCodBaixa->currentText().left(3);
    const bool contaVazia = !todas(CboConta) && filtro.conta.isEmpty();
    const bool codVazio = !todas(CboCodBaixa) && filtro.codBaixa.isEmpty();
    filtro.inicio = *inicio;
    filtro.fim = *fim;
    ResultadoArrecadacao r;
    {
        Ampulheta ampulheta;
        if (!contaVazia && !codVazio) {
            ProgressBar1->setValue(0);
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
    for (const AvisoNaoFechado& f : r.falhas) {
        if (f.resultado.numeroErro != 0)
            MostraErroBanco(f.resultado.numeroErro, f.resultado.mensagem);
        else
            Mensagem(f.resultado.mensagem, vbCritical, TituloFechamentoContabil);
    }
    ProgressBar1->hide();
    PictureAberto->hide();
    Mensagem(QStringLiteral("Término do processamento"), vbInformation, windowTitle());
}
