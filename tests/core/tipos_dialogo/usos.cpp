// The uses of a dialog's declaration a caller and a dialog make, with the
// real declarations. Built as is (`certo`), it compiles; each macro changes
// one use to a type that belongs to another dialog, which must not compile.
#include "core/Chamador.h"
#include "dam/ChamadaImpressaoDam.h"
#include "dam/ChamadaVencimentos.h"
#include "dam_print/ChamadaExtrato.h"

// The caller's side.
void imprime() {
#if defined(PEDIDO_DE_OUTRO_DIALOGO)
    // The statement's request handed to the DAM print dialog.
    Abre(DialogoImpressaoDam, ChamadaExtrato{});
#else
    ChamadaImpressaoDam chamada;
    chamada.dam = QStringLiteral("00000001");
    Abre(DialogoImpressaoDam, chamada, QStringLiteral("Quem chama"));
#endif
}

void pesquisa() {
#if defined(RESPOSTA_LIDA_COMO_OUTRA)
    // The table search's answer read as the taxpayer search's.
    const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqTab, PedidoPesqTab{TabelaPesquisada::Receita, {}});
#else
    const std::optional<EscolhaTabela> e = Pergunta(DialogoPesqTab, PedidoPesqTab{TabelaPesquisada::Receita, {}});
#endif
    (void)e;
}

#if defined(PERGUNTA_A_QUEM_NAO_RESPONDE)
// An answer asked of a dialog that gives none.
void extrato() { Pergunta(DialogoExtrato, ChamadaExtrato{}); }
#endif

#if defined(ABRE_QUEM_RESPONDE)
// A dialog that answers opened as if it answered nothing.
void vencimentos() { Abre(DialogoVencimentos, ChamadaVencimentos{}); }
#endif

// The dialog's side.
void dialogo() {
#if defined(PEDIDO_TOMADO_COMO_OUTRO)
    // The DAM print dialog taking the statement's request.
    const ChamadaExtrato chamada = TomaPedido(DialogoImpressaoDam);
#else
    const ChamadaImpressaoDam chamada = TomaPedido(DialogoImpressaoDam);
#endif
    (void)chamada;
#if defined(RESPOSTA_DADA_DE_OUTRO_TIPO)
    // The due-date dialog answering with a row of the table search.
    Responde(DialogoVencimentos, EscolhaTabela{});
#else
    Responde(DialogoVencimentos, RespostaVencimentos{});
#endif
}
