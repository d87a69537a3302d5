#pragma once
// The small register the explorer tests walk: district 01 "SEDE" (and 02
// "INTERIOR", without neighbourhoods); in 01 the neighbourhoods 004
// "CENTRO", 005 with a name of 50 characters, 006 without an official name
// and 007 "VILA A"; block 100 both in 004 (named with 50 characters) and in
// 005; street 0007 (named with 50 characters) crossing both blocks, and two
// streets named "RUA DAS FLORES" (0008 in 004, 0009 in 005); lots 00010 and
// 00011 on 0007 and 00012 on 0008 in block 100 of 004, lots 00020 (0007) and
// 00021 (0009) in block 100 of 005; units 000101 to 000103 on lot 00010
// (owners MARIA, a code that names nobody, and a name of 61 characters) and
// 000201 on lot 00020.

#include "support/TestDb.h"

#include <QString>
#include <QStringList>

namespace ExploradorTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }

inline const QString& Nome50() {
    static const QString n = s("JARDIM DAS AMENDOEIRAS DO SETOR NORDESTE DA CIDADE");  // 50
    return n;
}
inline const QString& Quadra50() {
    static const QString n = s("QUADRA DA PRACA DA MATRIZ E DO MERCADO MUNICIPAL 1");  // 50
    return n;
}
inline const QString& Rua50() {
    static const QString n = s("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIR");  // 50
    return n;
}
inline const QString& Dono60() {
    static const QString n = s("COMPANHIA DE DESENVOLVIMENTO IMOBILIARIO DO NORTE DO ESTADO S");  // 61
    return n;
}

inline const QStringList& Tabelas() {
    static const QStringList t{s("TbDistrito"), s("TbBairro"),          s("TbQuadraInterna"), s("TbLogradouro"),
                               s("TbLote"),     s("TbUndImobiliaria"), s("TbPessoas")};
    return t;
}

inline void Prepara() {
    TestDb::limpa(Tabelas());
    TestDb::executa({
        s("insert into TbDistrito values ('01','SEDE'), ('02','INTERIOR')"),
        s("insert into TbBairro (CodBairro, Distrito, NomeOficial, NomeUsual, DataLancamento) values "
          "('004','01','CENTRO','CENTRO VELHO','2001-05-10'), ('005','01','%1','JARDIM',null), "
          "('006','01','','SEM NOME',null), ('007','01','VILA A',null,null)")
            .arg(Nome50()),
        s("insert into TbQuadraInterna values ('100','004','01','%1'), ('100','005','01','QUADRA CEM')").arg(Quadra50()),
        s("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao, CEP) values "
          "('0007','01','004','%1','68000-000'), ('0008','01','004','RUA DAS FLORES','68000-100'), "
          "('0009','01','005','RUA DAS FLORES','68000-200')")
            .arg(Rua50()),
        s("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, NumeroLoteAlameda, Numero, "
          "Area, AreaEdificadaTotal) values "
          "('00010','01','004','100','0007','012','045',300,120.5), "
          "('00011','01','004','100','0007','013','  ',0,null), "
          "('00012','01','004','100','0008','001','10',1234.5,0), "
          "('00020','01','005','100','0007','012','77',200,50), "
          "('00021','01','005','100','0009','002','5',-3,0)"),
        s("insert into TbPessoas (CodPessoa, Nome_Razao) values ('000001','MARIA'), ('000002','%1')").arg(Dono60()),
        s("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, Distrito, CodBairro, "
          "CodLogradouro) values "
          "('000101','00010','001','000001',80,'01','004','0007'), "
          "('000102','00010','002','000099',0,'01','004','0007'), "
          "('000103','00010','003','000002',null,'01','004','0007'), "
          "('000201','00020','001','000001',50,'01','005','0007')"),
    });
}

}  // namespace ExploradorTeste
