/*
 * Sets up the construction-licence screen. Consulta opens the property search and writes the
 * chosen unit's CCI into CboCodigo, and Retornar closes the dialog.
 */
#include "FrmAlvaraConstrucao.h"

#include "ui_FrmAlvaraConstrucao.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Teclado.h"

FrmAlvaraConstrucao::FrmAlvaraConstrucao(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmAlvaraConstrucao>()) {
    ui->setupUi(this);
    new FiltroTeclado(this);
    connect(ui->CmdConsulta, &QPushButton::clicked, this, [this] {
        // A cancelled search returns nothing and leaves the code box untouched.
        if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{})) {
            EscreveNoControle(ui->CboCodigo, e->cci);
            ConfereCaixaPesquisada(ui->CboCodigo);
        }
    });
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);
    AplicaCores(this);
    CentralizaForm(this, 6090, 9630);
}

FrmAlvaraConstrucao::~FrmAlvaraConstrucao() = default;
