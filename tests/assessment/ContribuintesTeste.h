#pragma once
// The economic register of the services-tax and licence-fee tests, in the
// working exercise.

#include "core/Globals.h"
#include "dam/DamTeste.h"
#include "support/TestDb.h"

namespace Contribuintes {

// Revenues: "501" services tax, 5 % of the declared value (formula 003,
// monthly); "601" licence fee by the principal activity (formula 010,
// annual); "301" expediente fee of 1 UFM. The UFM is worth 10.
// Firms of regime 2:
//   000001 principal activity worth 3 UFM          000002 no principal; its first activity is worth 5
//   000003 no activity at all                       000004 blank municipal registration (left out)
//   000005 registration closed (left out)           000007 null registration (assessed)
// 000006 is of regime 1; 000008 is a natural person of regime 2.
inline void Cria() {
    DamTeste::Prepara();
    TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                   QStringLiteral("TbIndice"), QStringLiteral("TbPessoas"), QStringLiteral("TbCnae"),
                   QStringLiteral("TbAtividadeContribuinte"), QStringLiteral("TbFeriados")});
    const QString ano = ExercicioAtual;
    TestDb::executa(QStringLiteral(
        "insert into TbReceitas (Receita, Descricao, Formula, Imovel, Periodo, Tipo_Edificacao, QuantidadeUFM, "
        "BaseDeCalculo, Aliquota_Padrao, GrupoVencimento) values "
        "('501', 'ISSQN', '003', '0', '1', '99', 0, 'MOVIMENTO', 5, ''), "
        "('601', 'TLF', '010', '0', '4', '99', 0, 'ATIVIDADE', 2, ''), "
        "('301', 'EXPEDIENTE', '001', '0', '4', '99', 1, 'POR DOCUMENTO', 0, '')"));
    TestDb::executa(QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values "
                                   "('003', 'BASE X ALIQUOTA', '0'), ('010', 'ATIVIDADE', '0'), ('001', 'UFM', '0')"));
    for (int m = 1; m <= 12; ++m)
        for (const char* tabela : {"TbUFM", "TbIndice"})
            TestDb::executa(QStringLiteral("insert into %1 (Exercicio, Mes, Valor) values ('%2', '%3', 10)")
                                .arg(QLatin1String(tabela), ano)
                                .arg(m, 2, 10, QLatin1Char('0')));
    TestDb::executa(QStringLiteral("insert into TbCnae (Codigo_Cnae, Descricao, Valor2, Valor3) values "
                                   "('1111111', 'COMERCIO', 3, 0), ('2222222', 'SERVICOS', 5, 0), "
                                   "('3333333', 'INDUSTRIA', 9, 0)"));
    TestDb::executa(QStringLiteral(
        "insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Regime_Recolhimento, InscricaoMunicipal, "
        "Motivo_Baixa) values "
        "('000001', '2', 'ALFA', '2', '1000001', null), ('000002', '2', 'BETA', '2', '1000002', ''), "
        "('000003', '2', 'GAMA', '2', '1000003', null), ('000004', '2', 'DELTA', '2', '  ', null), "
        "('000005', '2', 'EPSILON', '2', '1000005', 'E'), ('000006', '2', 'ZETA', '1', '1000006', null), "
        "('000007', '2', 'ETA', '2', null, null), ('000008', '1', 'TETA', '2', '1000008', null)"));
    TestDb::executa(QStringLiteral(
        "insert into TbAtividadeContribuinte (Contribuinte, Atividade, Data_Inicio, Principal) values "
        "('000001', '3333333', '2019-01-01', '0'), ('000001', '1111111', '2020-01-01', '1'), "
        "('000002', '3333333', '2021-01-01', '0'), ('000002', '2222222', '2020-01-01', '0'), "
        "('000004', '1111111', '2020-01-01', '1'), ('000005', '1111111', '2020-01-01', '1'), "
        "('000007', '2222222', '2020-01-01', '1'), ('000008', '1111111', '2020-01-01', '1')"));
}

// A column of the taxpayer's latest DAM ("<nenhum>" when none), and the
// number of revenue lines of its DAMs.
inline QString damDe(const char* contribuinte, const char* coluna = "Valor") {
    return Coluna(QStringLiteral("select %1 from TbDam where Contribuinte = '%2' order by DAM desc")
                      .arg(QLatin1String(coluna), QLatin1String(contribuinte)),
                  QLatin1String(coluna));
}
inline int linhasDe(const char* contribuinte) {
    return DamTeste::Conta(QStringLiteral("select count(*) from TbReceitasDam R join TbDam D on D.DAM = R.DAM "
                                          "where D.Contribuinte = '%1'")
                               .arg(QLatin1String(contribuinte)));
}

}  // namespace Contribuintes
