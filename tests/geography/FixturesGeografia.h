/*
 * Each call empties nine tables and then refills eight of them. The rows are therefore the same
 * whatever an earlier test wrote or left behind. TbZoneamento is emptied but given no rows, so a
 * test starts with no zoning at all.
 */
#pragma once
// A small stretch of the city for the zoning tests: one district, its
// neighbourhoods, blocks and streets, lots and their units, loaded by SQL
// (lots and units have no register form in this library).

#include "support/TestDb.h"

#include <QString>
#include <QStringList>

inline void CarregaLocalidade() {
    // Tables are emptied before any insert so a code inserted below, such as district 01, cannot
    // meet a row with the same key left by another test.
    TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna"),
                   QStringLiteral("TbLogradouro"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                   QStringLiteral("TbPessoas"), QStringLiteral("TbZona"), QStringLiteral("TbZoneamento")});
    // Rows are inserted parents before children: district, neighbourhood, block, street, then lot.
    // The links test lookups by the whole chain. Block 100 exists under neighbourhoods 004, 005
    // and 030, so a block is only told apart with its neighbourhood and district. Unit 000129
    // points at lot 99999, which has no TbLote row. Zone 05 exists only for 2023, while 01 and 02
    // exist for 2024.
    TestDb::executa({
        QStringLiteral("insert into TbDistrito values ('01','SEDE'), ('02','VILA')"),
        QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('004','01','CENTRO'), "
                       "('005','01','PORTO'), ('030','02','SERRA')"),
        QStringLiteral("insert into TbQuadraInterna values ('100','004','01','PRAÇA'), ('101','004','01','IGREJA'), "
                       "('100','005','01','CAIS'), ('100','030','02','MORRO')"),
        QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                       "('0007','01','004','DAS FLORES'), ('0008','01','004','BRASIL'), ('0009','01','005','DO MAR'), "
                       "('0010','02','030','DA SERRA')"),
        QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, NumeroLoteAlameda) "
                       "values ('00010','01','004','100','0007','001'), ('00011','01','004','100','0007','002'), "
                       "('00012','01','004','101','0008','003'), ('00013','01','005','100','0009','004'), "
                       "('00014','02','030','100','0010','001'), ('00015','01','004','100','0007','005')"),
        QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao) values ('000001','MARIA DA SILVA'), "
                       "('000002','JOSE SOUZA')"),
        // Lot 00011 has two units, lot 00015 none; unit 000124 has no owner registered.
        QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, Tipo_Edificacao, "
                       "Utilizacao, Complemento) values "
                       "('000123','00010','001','000001',1234.5,'2','3','FUNDOS'), "
                       "('000124','00011','001','000009',50,'1','2',''), "
                       "('000125','00011','002','000002',60,'13','',''), "
                       "('000126','00012','001','000001',70,'1','2',''), "
                       "('000127','00013','001','000002',80,'1','2',''), "
                       "('000128','00014','001','000002',90,'1','2',''), "
                       "('000129','99999','001','000002',10,'1','2','')"),
        QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('2024','01','CENTRAL'), "
                       "('2024','02','NORTE'), ('2023','05','ANTIGA')"),
    });
}
