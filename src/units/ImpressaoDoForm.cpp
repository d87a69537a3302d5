/*
 * Hands a form's document preparation to MostraRelatorioDoForm and shows an ErroExecucao it throws
 * as the print error message. It also opens the statement dialog with a ChamadaExtrato that
 * carries the unit code, titled after the form.
 */
#include "ImpressaoDoForm.h"

#include "DocumentosUnidade.h"

#include "core/Chamador.h"
#include "core/Erros.h"
#include "dam_print/ChamadaExtrato.h"
#include "core/Mensagens.h"

#include <QWidget>

void ImprimeDocumentoDoForm(std::unique_ptr<Relatorio>& guarda,
                            const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    try {
        MostraRelatorioDoForm(guarda, prepara);
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroImpressao(e.numero(), e.descricao()), vbCritical, TituloErroImpressao());
    }
}

void AbreExtratoDoForm(QWidget* form, const QString& imovel) {
    ChamadaExtrato chamada;
    chamada.imovel = imovel;
    Abre(DialogoExtrato, chamada, form->windowTitle());
}
