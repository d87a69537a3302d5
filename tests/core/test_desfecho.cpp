#include "core/Desfecho.h"

#include <gtest/gtest.h>

namespace {

// A document priced before it was written: the engine's warnings come first,
// the writer's after them, and a warning met on both sides is shown once.
TEST(Desfecho, AvisosAnterioresVemAntesDosProprios) {
    Avisos calculo;
    calculo.adiciona(QStringLiteral("Índice não cadastrado"), vbExclamation);
    calculo.adiciona(QStringLiteral("UFM do mês"), vbInformation, QStringLiteral("Cálculo"));
    Desfecho d;
    d.avisos.adiciona(QStringLiteral("Código de barras"), vbExclamation, QStringLiteral("Código de Barras"));
    d.avisos.adiciona(QStringLiteral("Índice não cadastrado"), vbExclamation);
    d.antepoeAvisos(calculo);
    EXPECT_EQ(d.avisos.textos(), (QStringList{QStringLiteral("Índice não cadastrado"), QStringLiteral("UFM do mês"),
                                              QStringLiteral("Código de barras")}));
    EXPECT_EQ(d.avisos.lista().at(1).titulo, QStringLiteral("Cálculo"));
    EXPECT_EQ(d.avisos.lista().at(2).estilo, vbExclamation);
}

// The three ends of a writer are told apart by the same two fields.
TEST(Desfecho, RecusaFalhaESucesso) {
    Desfecho recusado;
    recusado.recusa(QStringLiteral("Sem direito"));
    EXPECT_TRUE(recusado.recusado());
    EXPECT_FALSE(recusado.falhou());
    EXPECT_EQ(recusado.mensagem, QStringLiteral("Sem direito"));

    Desfecho falhou;
    falhou.sucesso = true;  // a failure at the commit undoes what looked done
    falhou.falha(ErroExecucao(ErroComandoBanco, QStringLiteral("Deadlock found"), 1213));
    EXPECT_FALSE(falhou.sucesso);
    EXPECT_TRUE(falhou.falhou());
    EXPECT_FALSE(falhou.recusado());
    EXPECT_EQ(falhou.erro.numero, ErroComandoBanco);
    EXPECT_EQ(falhou.erro.nativo, 1213);
    EXPECT_EQ(falhou.erro.descricao, QStringLiteral("Deadlock found"));
    EXPECT_TRUE(falhou.mensagem.isEmpty());

    Desfecho feito;
    feito.sucesso = true;
    EXPECT_FALSE(feito.recusado());
    EXPECT_FALSE(feito.falhou());
}

}  // namespace
