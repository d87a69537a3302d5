#include "ImpressaoDoForm.h"

#include "DocumentosUnidade.h"

#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

#include <QWidget>

void ImprimeDocumentoDoForm(QWidget* form, std::unique_ptr<Relatorio>& guarda,
                            const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    try {
        MostraRelatorioDoForm(form, guarda, prepara);
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroImpressao(e.numero(), e.descricao()), vbCritical, TituloErroImpressao());
    }
    NomeFormAtivo = form->objectName();
}

void AbreExtratoDoForm(QWidget* form) {
    NomeFormAtivo = form->objectName();
    Forms::mostraOuAvisa(QStringLiteral("FrmImpExtrato"), true, form->windowTitle());
    NomeFormAtivo = form->objectName();
}
