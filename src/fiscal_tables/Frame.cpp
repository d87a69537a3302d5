/*
 * Gives the fiscal-table forms their shared register defaults, with search on key press turned
 * off, and the fixed column list of calendar instalment grids.
 */
#include "Frame.h"

DefinicaoCadastro DefinicaoFiscal() {
    DefinicaoCadastro d;
    d.pesquisaPorTecla = false;
    return d;
}

const QVector<ModeloGrade::Coluna>& ColunasParcelasCalendario() {
    // Built once on the first call and shared by every caller through the returned reference.
    static const QVector<ModeloGrade::Coluna> c{{QStringLiteral("Grupo"), QStringLiteral("Grupo")},
                                                {QStringLiteral("Exercicio"), QStringLiteral("Exercício")},
                                                {QStringLiteral("Parcela"), QStringLiteral("Parcela")},
                                                {QStringLiteral("Data"), QStringLiteral("Data")},
                                                {QStringLiteral("MesUFM"), QStringLiteral("UFM Ref.")}};
    return c;
}


