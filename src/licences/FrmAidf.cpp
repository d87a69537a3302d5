/*
 * Builds the AIDF screen and wires only its Consulta button, which picks a legal-entity taxpayer
 * into CboCodigo. Once a close is accepted, the main window's menus come back.
 */
#include "FrmAidf.h"

#include "ui_FrmAidf.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Teclado.h"

#include <QCloseEvent>

FrmAidf::FrmAidf(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmAidf>()) {
    ui->setupUi(this);
    new FiltroTeclado(this);
    connect(ui->CmdConsulta, &QPushButton::clicked, this, [this] {
        // The search starts with no typed text. A cancelled dialog returns nothing and leaves the
        // code box as it was.
        if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Juridicas, {}})) {
            EscreveNoControle(ui->CboCodigo, e->codigo);
            ConfereCaixaPesquisada(ui->CboCodigo);
        }
    });
    AplicaCores(this);
    CentralizaForm(this, 6915, 12900);
}

FrmAidf::~FrmAidf() = default;

void FrmAidf::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    // A refused close leaves the menus untouched.
    if (e->isAccepted()) HabilitaMenus(true);
}
