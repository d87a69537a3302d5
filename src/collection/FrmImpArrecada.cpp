#include "FrmImpArrecada.h"

#include "DemonstrativoArrecadacao.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void enche(QComboBox* combo, const QString& sql, const QString& primeiro, const QString& codigo, bool comDescricao) {
    const Recordset rs = LeConsulta(sql);
    combo->clear();
    combo->addItem(primeiro);
    for (int i = 0; i < rs.recordCount(); ++i) {
        QString item = rs.texto(i, codigo);
        if (comDescricao) item += QStringLiteral(" - ") + rs.texto(i, QStringLiteral("Descricao"));
        combo->addItem(item.trimmed());
    }
    combo->setEditText(primeiro);
}

}  // namespace

FrmImpArrecada::FrmImpArrecada(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("FrmImpArrecada"));
    setWindowTitle(QStringLiteral("Impressão de Demonstrativos da Arrecadação"));
    montaTela();
    CentralizaForm(this, 3705, 5730);
    AplicaCores(this);
    new FiltroTeclado(this);
    InstalaRealce(this);
    const QDate hoje = QDate::currentDate();
    MskPeriodo_Inicial->setText(QDate(hoje.addDays(-3650).year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    MskPeriodo_Final->setText(QDate(hoje.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    carregaListas();
    NomeFormAtivo = objectName();

    for (QComboBox* c : {CboConta, CboCodBaixa})
        Foco::aoSair(c, [this, c](QWidget* novo) { ExecutaProtegido([&] { saiCombo(c, novo); }); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { ImprimeDemo(); });
    connect(CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImpArrecada::montaTela() {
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
    CboContabil = combo("CboContabil");
    grade->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    grade->addWidget(CboConta, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Baixa:"), this), 1, 0);
    grade->addWidget(CboCodBaixa, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Cod. Contábil:"), this), 2, 0);
    grade->addWidget(CboContabil, 2, 1);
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

    auto* opcoes = new QHBoxLayout;
    auto* modelo = new QGroupBox(QStringLiteral("Modelo Relatório: "), this);
    auto* lm = new QVBoxLayout(modelo);
    const char* modelos[] = {"Sintético", "Analítico", "Mapa Contábil"};
    for (int i = 0; i < 3; ++i) {
        OptModelo[i] = new QRadioButton(QString::fromUtf8(modelos[i]), modelo);
        OptModelo[i]->setObjectName(QStringLiteral("OptModelo_%1").arg(i));
        lm->addWidget(OptModelo[i]);
    }
    OptModelo[0]->setChecked(true);
    auto* destino = new QGroupBox(QStringLiteral("Destino: "), this);
    auto* ld = new QVBoxLayout(destino);
    const char* destinos[] = {"Vídeo", "Impressora"};
    for (int i = 0; i < 2; ++i) {
        OptDestino[i] = new QRadioButton(QString::fromUtf8(destinos[i]), destino);
        OptDestino[i]->setObjectName(QStringLiteral("OptDestino_%1").arg(i));
        ld->addWidget(OptDestino[i]);
    }
    OptDestino[0]->setChecked(true);
    opcoes->addWidget(modelo);
    opcoes->addWidget(destino);
    topo->addLayout(opcoes);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    CmdPrint = new QPushButton(QStringLiteral("&Imprimir"), this);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    CmdPrint->setAutoDefault(false);
    CmdRetorna = new QPushButton(QStringLiteral("&Sair"), this);
    CmdRetorna->setObjectName(QStringLiteral("CmdRetorna"));
    CmdRetorna->setAutoDefault(false);
    botoes->addWidget(CmdPrint);
    botoes->addWidget(CmdRetorna);
    topo->addLayout(botoes);
}

void FrmImpArrecada::carregaListas() {
    enche(CboConta, QStringLiteral("select Conta, Descricao from TbContas order by Conta"), QStringLiteral("Todas"),
          QStringLiteral("Conta"), true);
    enche(CboCodBaixa, QStringLiteral("select CodBaixa, Descricao from TbCodBaixa order by CodBaixa"),
          QStringLiteral("Todas"), QStringLiteral("CodBaixa"), true);
    enche(CboContabil,
          QStringLiteral("select distinct CodPadrao from TbParametrosCont where CodPadrao <> '' order by CodPadrao"),
          QStringLiteral("Todos"), QStringLiteral("CodPadrao"), false);
}

void FrmImpArrecada::saiCombo(QComboBox* combo, QWidget* novoFoco) {
    const QString texto = combo->currentText();
    if (novoFoco == combo || texto.isEmpty() || texto.toUpper() == QLatin1String("TODAS")) return;
    const bool conta = combo == CboConta;
    const Recordset rs = LeConsulta(
        conta ? QStringLiteral("select Conta from TbContas where Conta = ") + Aspas(texto.left(2))
              : QStringLiteral("select CodBaixa from TbCodBaixa where CodBaixa = ") + Aspas(texto.left(3)));
    if (!rs.vazio()) return;
    Mensagem(conta ? QStringLiteral("Conta inexistente") : QStringLiteral("Codigo de Baixa inexistente"), vbInformation,
             windowTitle());
    combo->setFocus();
}

void FrmImpArrecada::ImprimeDemo() {
    // The period is checked before anything is prepared.
    for (QLineEdit* caixa : {MskPeriodo_Inicial, MskPeriodo_Final}) {
        if (!ValidaData(caixa->text())) {
            Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
            caixa->setFocus();
            return;
        }
    }
    PedidoDemonstrativo p;
    p.modelo = OptModelo[1]->isChecked()   ? ModeloDemonstrativo::Analitico
               : OptModelo[2]->isChecked() ? ModeloDemonstrativo::MapaContabil
                                           : ModeloDemonstrativo::Sintetico;
    p.conta = CboConta->currentText();
    p.codBaixa = CboCodBaixa->currentText();
    p.contabil = CboContabil->currentText();
    p.inicio = *LeData(MskPeriodo_Inicial->text());
    p.fim = *LeData(MskPeriodo_Final->text());
    if (p.fim < p.inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Final->setFocus();
        return;
    }
    try {
        MostraRelatorioDoForm(this, report_, [&p] { return PreparaDemonstrativo(p); });
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na impressão. Avise ao funcionário mais próximo.\r") +
                     QString::number(e.numero()) + '\r' + e.descricao(),
                 vbCritical, QStringLiteral("Impressão do DUAM"));
    }
}
