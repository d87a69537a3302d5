#include "FechamentoAviso.h"

ResultadoFechamento FechaAvisoBaixa(const PedidoFechamento&) {
    ResultadoFechamento r;
    r.mensagem = QStringLiteral("O fechamento contábil de avisos ainda não está disponível nesta versão do sistema.");
    return r;
}
