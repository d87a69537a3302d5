/*
 * Prints one listing of catalogue group "T" whole. The ticked title's row names the report file,
 * which is opened with only the standard heading and sent to the chosen destination. The hourglass
 * lives in an inner block so that it is gone before the print button is enabled again. Each
 * message is preceded by releasing it.
 */
#include "FrmImpTabela.h"

#include "CatalogoListagens.h"
#include "ui_FrmImpTabela.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

FrmImpTabela::FrmImpTabela(QWidget* parent) : FormListagem(parent), ui(std::make_unique<Ui::FrmImpTabela>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    new FiltroTeclado(this);  // Enter moves on; Escape closes the dialog as usual
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmImpTabela::imprime);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);
    CentralizaForm(this, 3015, 6555);
    AplicaCores(this);
    configuraLista(ui->LstTabelas, ui->OptDestino_1);
    carregaTitulos(QStringLiteral("T"));
}

FrmImpTabela::~FrmImpTabela() = default;

void FrmImpTabela::imprime() {
    // Disabled for the whole print, so a second click cannot start another while this one runs.
    ui->CmdPrint->setEnabled(false);
    {
        Ampulheta ampulheta;
        try {
            // Looked up by the title alone, as the list shows it.
            const auto listagem = LeListagem(tituloMarcado());
            if (!listagem) {
                ampulheta.solta();
                Mensagem(QStringLiteral("Não existe nada a imprimir..."), vbInformation, windowTitle());
            } else if (!ArquivoExiste(listagem->arquivo)) {
                ampulheta.solta();
                // This message shows the report folder joined to the file name, the same path
                // ArquivoExiste tested.
                Mensagem(QStringLiteral("Erro: Arquivo de impressão não encontrado: ") + '\r' + PastaRelatorios +
                             listagem->arquivo.trimmed(),
                         vbInformation, windowTitle());
            } else {
                auto relatorio = AbreRelatorio(listagem->arquivo.trimmed());
                // The whole table: no selection of the program's own.
                DefineCabecalhoPadrao(*relatorio);
                // envia may release the hourglass for the viewer; the end of the block then
                // destroys it.
                envia(std::move(relatorio), ampulheta);
            }
        } catch (const ErroExecucao& e) {
            ampulheta.solta();
            mostraErro(e.numero(), e.descricao());
        }
    }
    ui->CmdPrint->setEnabled(true);
}
