/*
 * Builds the dialog that prints the collection statements. It holds the shared filters plus a
 * combo of accounting codes, three report-model options, two destination options, and Imprimir and
 * Sair buttons. ImprimeDemo checks both period boxes and builds a PedidoDemonstrativo from the
 * chosen model, the combo texts and the dates. It hands MostraRelatorioDoForm the form's report_
 * together with a lambda that prepares the statement. An ErroExecucao raised on the way is caught
 * and shown with its number and description.
 */
#include "FrmImpArrecada.h"

#include "DemonstrativoArrecadacao.h"
#include "FiltrosArrecadacao.h"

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

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


FrmImpArrecada::FrmImpArrecada(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("FrmImpArrecada"));
    setWindowTitle(QStringLiteral("Impressão de Demonstrativos da Arrecadação"));
    montaTela();
    CentralizaForm(this, 3705, 5730);
    AplicaCores(this);
    new FiltroTeclado(this);
    InstalaRealce(this);
    carregaListas();

    connect(CmdPrint, &QPushButton::clicked, this, [this] { ImprimeDemo(); });
    connect(CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImpArrecada::montaTela() {
    auto* topo = new QVBoxLayout(this);
    // Passing `&CboContabil` makes MontaFiltros also create the accounting-code combo, which
    // carregaListas fills.
    MontaFiltros(this, topo, CboConta, CboCodBaixa, MskPeriodo_Inicial, MskPeriodo_Final, &CboContabil);

    auto* opcoes = new QHBoxLayout;
    auto* modelo = new QGroupBox(QStringLiteral("Modelo Relatório: "), this);
    auto* lm = new QVBoxLayout(modelo);
    const char* modelos[] = {"Sintético", "Analítico", "Mapa Contábil"};
    // The loop bound matches the three-element OptModelo array; the object names run OptModelo_0
    // to OptModelo_2.
    for (int i = 0; i < 3; ++i) {
        OptModelo[i] = new QRadioButton(QString::fromUtf8(modelos[i]), modelo);
        OptModelo[i]->setObjectName(QStringLiteral("OptModelo_%1").arg(i));
        lm->addWidget(OptModelo[i]);
    }
    // Sintético is checked first, matching the fallback of the model choice in ImprimeDemo.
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
    // Unlike the closing form, this list keeps the collection desk's accounts too.
    EncheFiltro(CboConta, QStringLiteral("select Conta, Descricao from TbContas order by Conta"), QStringLiteral("Todas"),
          QStringLiteral("Conta"), true);
    EncheFiltro(CboCodBaixa, QStringLiteral("select CodBaixa, Descricao from TbCodBaixa order by CodBaixa"),
          QStringLiteral("Todas"), QStringLiteral("CodBaixa"), true);
    EncheFiltro(CboContabil,
          QStringLiteral("select distinct CodPadrao from TbParametrosCont where CodPadrao <> '' order by CodPadrao"),
          QStringLiteral("Todos"), QStringLiteral("CodPadrao"), false);
}

void FrmImpArrecada::ImprimeDemo() {
    // The period is checked before anything is prepared.
    for (QLineEdit* caixa : {MskPeriodo_Inicial, MskPeriodo_Final}) {
        // The boxes are checked in order, and only the first invalid one takes the focus.
        if (!ValidaData(caixa->text())) {
            Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
            caixa->setFocus();
            return;
        }
    }
    PedidoDemonstrativo p;
    // Analítico is tested before Mapa Contábil, and anything else falls back to Sintético.
    p.modelo = OptModelo[1]->isChecked()   ? ModeloDemonstrativo::Analitico
               : OptModelo[2]->isChecked() ? ModeloDemonstrativo::MapaContabil
                                           : ModeloDemonstrativo::Sintetico;
    p.conta = CboConta->currentText();
    p.codBaixa = CboCodBaixa->currentText();
    p.contabil = CboContabil->currentText();
    // The dereference relies on ValidaData having already accepted both texts in the loop above.
    p.inicio = *LeData(MskPeriodo_Inicial->text());
    p.fim = *LeData(MskPeriodo_Final->text());
    // The order of the dates can only be checked once both are read. Equal dates pass.
    if (p.fim < p.inicio) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbCritical, windowTitle());
        MskPeriodo_Final->setFocus();
        return;
    }
    try {
        // The lambda captures `p` by reference, which holds only while this call runs.
        MostraRelatorioDoForm(report_, [&p] { return PreparaDemonstrativo(p); });
    } catch (const ErroExecucao& e) {
        // The error text joins the fixed notice, the error number and the description, separated
        // by CR.
        Mensagem(QStringLiteral("Erro na impressão. Avise ao funcionário mais próximo.\r") +
                     QString::number(e.numero()) + '\r' + e.descricao(),
                 vbCritical, QStringLiteral("Impressão do DUAM"));
    }
}
