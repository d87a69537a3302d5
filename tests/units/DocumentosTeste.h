/*
 * Builds on the DAM printing tests' preparation rather than replacing it: the base setup runs
 * first, then the zoning, value-map and survey tables are emptied and refilled. Lot 00001 and
 * units 000020 and 000021 are updated in place, and rows are inserted for both the current and the
 * previous exercise. Tests must call Prepara before reading any of these rows.
 */
#pragma once
// The unit documents' tests: the DAM printing tests' municipality (unit
// 000020 of taxpayer 000010 on lot 00001), with the lot in block 100, the
// unit zoned in zone 01 "NORTE" this year and last year with its value map,
// and one survey answer this year; the fees' revenues at their defaults
// (IPTU 001, fees 004, 005, 007 and 006).

#include "dam_print/ImpressaoTeste.h"

namespace DocumentosTeste {

using namespace ImpressaoTeste;

// The exercise before the current one as text: a run in year N gives N-1, so the rows dated with
// it move along with the clock.
inline QString AnoPassado() { return QString::number(QDate::currentDate().year() - 1); }

// The updates below change only rows that already exist, and an update that matches nothing
// changes nothing. That is why the base preparation has to run before them.
inline void Prepara() {
    ImpressaoTeste::Prepara();
    // Set after the base preparation, so this is the value in effect for these tests.
    ReceitaTip = QStringLiteral("007");
    // Emptied before the inserts so that a rerun does not meet the rows left by the previous one.
    TestDb::limpa({QStringLiteral("TbZoneamento"), QStringLiteral("TbZona"), QStringLiteral("TbPlanta"),
                   QStringLiteral("TbCadastro_Tecnico_Imovel"), QStringLiteral("TbParametrosBci"),
                   QStringLiteral("TbQuadraInterna"), QStringLiteral("TbDistrito")});
    // Each exercise gets its own description and values (25.5 and 300 for the current exercise, 20
    // and 250 for the previous one), so a test can tell which exercise was read. In the survey,
    // item 0 TELHA is marked 'N' and item 1 LAJE is marked 'S'.
    TestDb::executa({
        QStringLiteral("update TbLote set QuadraInterna = '100', NumeroLoteAlameda = '012', AreaEdificadaTotal = 80 "
                       "where Lote = '00001'"),
        QStringLiteral("update TbUndImobiliaria set Unidade = '001', AreaEdificada = 80, Distrito = '01', "
                       "CodBairro = '001', CodLogradouro = '0001' where CCI = '000020'"),
        QStringLiteral("update TbUndImobiliaria set Unidade = '002', Distrito = '01', CodBairro = '001', "
                       "CodLogradouro = '0001' where CCI = '000021'"),
        QStringLiteral("insert into TbDistrito values ('01', 'SEDE')"),
        QStringLiteral("insert into TbQuadraInterna values ('100', '001', '01', 'QUADRA CEM')"),
        QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('%1', '01', 'NORTE'), "
                       "('%2', '01', 'NORTE ANTIGA')")
            .arg(Ano(), AnoPassado()),
        QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2EdfPadrao01) values "
                       "('%1', '01', 25.5, 300), ('%2', '01', 20, 250)")
            .arg(Ano(), AnoPassado()),
        QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Lote, Unidade) values ('%1', '01', '00001', "
                       "'000020'), ('%1', '01', '00001', '000021'), ('%2', '01', '00001', '000020'), "
                       "('%2', '01', '00001', '000021')")
            .arg(Ano(), AnoPassado()),
        QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Descricao, Item1, Desc1, Item2, Desc2, "
                       "Tipo_Resposta, Exercicio) values ('002', 'COBERTURA', '0', 'TELHA', '1', 'LAJE', '2', '%1')")
            .arg(Ano()),
        QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                       "values ('000020', '002', '%1', '0', 'N'), ('000020', '002', '%1', '1', 'S')")
            .arg(Ano()),
    });
}

}  // namespace DocumentosTeste
