/*
 * Rebuilds the same small municipality for each assessment test. Cria first runs
 * DamTeste::Prepara, then passes every table named by Tabelas to TestDb::limpa, resets four
 * globals and inserts the revenues, formulas, monthly UFM and index, lots, units, zoning, value
 * map, district and neighbourhoods. Tabelas returns the same list on every call. Ontem dates the
 * deactivations so that they always fall on the day before the run. Every row is written for
 * ExercicioAtual, so it must hold the working exercise before Cria is called.
 */
#pragma once
// A small municipality for the assessment tests, in the working exercise:
// the property tax "101" by formula 007 and the refuse fee "201" of 2 UFM,
// district 01, sector 001, block 001, street 0001, zone 01 priced at 10 (land)
// and 50 (building) per m2.
//
//   lot 00001 (number 001, 600 m2): unit 000001, house of 100 m2 -> 44,00
//                                   unit 000002, house of 200 m2 -> 64,00
//                                   unit 000005, public service (use 5)
//   lot 00002 (number 002, 300 m2): unit 000003, house of 50 m2  -> 16,50
//                                   unit 000006, inactive since yesterday
//   lot 00003 (number 003, rural):  unit 000004
//   lot 00004 (number 005, inactive since yesterday): unit 000007
// Each assessed unit also owes 20,00 of the fee.

#include "core/Conexao.h"
#include "core/Globals.h"
#include "dam/DamTeste.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>

namespace Municipio {

// A function-local static, so it is built on the first call and the same list is returned by
// reference after that.
inline const QStringList& Tabelas() {
    static const QStringList t{QStringLiteral("TbReceitas"),   QStringLiteral("TbFormulas"),
                               QStringLiteral("TbUFM"), QStringLiteral("TbIndice"), QStringLiteral("TbLote"),
                               QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbZoneamento"),
                               QStringLiteral("TbZona"),       QStringLiteral("TbPlanta"),
                               QStringLiteral("TbParametrosBci"), QStringLiteral("TbCadastro_Tecnico_Imovel"),
                               QStringLiteral("TbIsencao_Imunidade"), QStringLiteral("TbM2Construcao"),
                               QStringLiteral("TbDistrito"),   QStringLiteral("TbBairro"),
                               QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLogradouro"),
                               QStringLiteral("TbFeriados")};
    return t;
}

// Computed on each call in the yyyy-MM-dd form that the inserts put into DataDesativacao, so
// "inactive since yesterday" holds whatever day the tests run.
inline QString Ontem() { return QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")); }

inline void Cria() {
    // Prepara runs before the clearing, so nothing it may leave in the listed tables survives into
    // the rows below.
    DamTeste::Prepara();
    TestDb::limpa(Tabelas());
    // These globals are set on every call to Cria, so a value one test changes does not carry over
    // into the next.
    ReceitaIptu = QStringLiteral("101");
    ReceitaExpediente = QStringLiteral("301");
    UsaParametroBci = QStringLiteral("0");
    ParametroBciPadrao.clear();
    const QString ano = ExercicioAtual;
    // Fee 201 is charged as QuantidadeUFM 2 at the UFM value of 10 set below, giving 2 × 10 =
    // 20,00 per unit. Expediente 301 gives 1 × 10 = 10,00.
    TestDb::executa(QStringLiteral(
        "insert into TbReceitas (Receita, Descricao, Formula, Imovel, Periodo, Tipo_Edificacao, QuantidadeUFM, "
        "BaseDeCalculo, Aliquota_Padrao, GrupoVencimento) values "
        "('101', 'IPTU', '007', '1', '4', '99', 0, 'VALOR VENAL', 0, ''), "
        "('201', 'TAXA DE LIXO', '001', '1', '4', '99', 2, 'POR IMOVEL', 2, ''), "
        "('301', 'EXPEDIENTE', '001', '0', '4', '99', 1, 'POR DOCUMENTO', 0, '')"));
    TestDb::executa(QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values "
                                   "('007', 'VALOR VENAL', '0'), ('001', 'UFM', '0')"));
    // Twelve months for each of the two tables, 24 rows in all, each worth 10. The month is padded
    // to two digits, so m = 3 is stored as "03".
    for (int m = 1; m <= 12; ++m)
        for (const char* tabela : {"TbUFM", "TbIndice"})
            TestDb::executa(QStringLiteral("insert into %1 (Exercicio, Mes, Valor) values ('%2', '%3', 10)")
                                .arg(QLatin1String(tabela), ano)
                                .arg(m, 2, 10, QLatin1Char('0')));
    // Lot 00003 is the only one marked Rural. Lot 00004 has both Inativo '1' and yesterday's date
    // in DataDesativacao.
    TestDb::executa(QStringLiteral(
        "insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, NumeroLoteAlameda, Area, "
        "Rural, Inativo, DataDesativacao) values "
        "('00001', '01', '001', '001', '0001', '001', 600, '0', '', null), "
        "('00002', '01', '001', '001', '0001', '002', 300, '0', '1', null), "
        "('00003', '01', '001', '001', '0001', '003', 300, '1', '', null), "
        "('00004', '01', '001', '001', '0001', '005', 300, '0', '1', '%1')")
                        .arg(Ontem()));
    // CCI is the unit code the header lists. Unit 000005 is the only one with Utilizacao '5', and
    // 000006 is the only unit marked inactive, dated yesterday.
    TestDb::executa(QStringLiteral(
        "insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, Tipo_Edificacao, Utilizacao, "
        "Inativo, DataDesativacao) values "
        "('000001', '00001', '001', '000001', 100, '1', '2', '', null), "
        "('000002', '00001', '002', '000002', 200, '1', '2', '', null), "
        "('000005', '00001', '003', '000005', 100, '1', '5', '', null), "
        "('000003', '00002', '001', '000003', 50, '1', '2', '', null), "
        "('000006', '00002', '002', '000006', 50, '1', '2', '1', '%1'), "
        "('000004', '00003', '001', '000004', 50, '1', '2', '', null), "
        "('000007', '00004', '001', '000007', 50, '1', '2', '', null)")
                        .arg(Ontem()));
    // All seven units are zoned into zone 01 for the exercise, the inactive and rural ones too.
    for (const char* cci : {"000001", "000002", "000003", "000004", "000005", "000006", "000007"})
        TestDb::executa(QStringLiteral("insert into TbZoneamento (Unidade, Exercicio, Zona) values ('%1', '%2', '01')")
                            .arg(QLatin1String(cci), ano));
    TestDb::executa(QStringLiteral("insert into TbZona (Zona, Exercicio, Descricao) values ('01', '%1', 'CENTRO')").arg(ano));
    // Zone 01 alone has prices: 10 per m2 of land and 50 per m2 of building.
    TestDb::executa(QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2Edificacao) "
                                   "values ('%1', '01', 10, 50)")
                        .arg(ano));
    TestDb::executa(QStringLiteral("insert into TbDistrito (Distrito, Descricao) values ('01', 'SEDE')"));
    // Neighbourhoods 004 and 005 exist with no lot in them. Every lot above is in 001.
    TestDb::executa(QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values "
                                   "('001', '01', 'CENTRO'), ('004', '01', 'NORTE'), ('005', '01', 'SUL')"));
}

}  // namespace Municipio
