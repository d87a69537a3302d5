#pragma once
// What the tests of stand-alone invoices share: the provider, the takers, the
// invoice act with the ISS, the withheld INSS and IRRF and a fee, the
// parameters that name the act and the report, and the rows read back.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Globals.h"
#include "dam/DamTeste.h"
#include "itbi_invoices/NotaAvulsa.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace NotaTeste {

using DamTeste::Ano;
using DamTeste::d;
using DamTeste::Hoje;
using DamTeste::Mes;
using DamTeste::s;

inline QString Um(const QString& sql) { return Lista(sql).value(0); }

// A clean start: no invoice, DAM or counter; the administrator in the
// current year; the act 0001 of invoices (ISS 050, INSS 051, IRRF 052,
// fee 053 of 2 UFM of 10,00) named by the parameters.
inline void Prepara() {
    TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbReceitasDam"),
                   QStringLiteral("TbCodigos"), QStringLiteral("TbAlcada"), QStringLiteral("TbNfAvulsa"),
                   QStringLiteral("TbNfAvulsaItens"), QStringLiteral("TbTomador"), QStringLiteral("TbPessoas"),
                   QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                   QStringLiteral("TbIndice"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbEmpresa"),
                   QStringLiteral("TbFeriados"), QStringLiteral("TbInstituicaoFin")});
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
    PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA");
    TituloSistema = QStringLiteral("Quorvane");
    DamTeste::CriaAtoNotaAvulsa();
    TestDb::executa(
        {QStringLiteral("update TbEmpresa set RptNfAvulsa = 'nfavulsa.rpt'"),
         QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CNPJ, Cpf, Data_Baixa, "
                        "Motivo_Baixa, Logradouro, Cidade, UF) values "
                        "('000010', '2', 'OFICINA BOA VISTA LTDA', '11222333000181', null, null, null, "
                        "'RUA DAS FLORES', 'VILA SERENA', 'MG'), "
                        "('000011', '1', 'JOSE BAIXADO', null, '12345678909', '2020-01-01', '2', null, "
                        "null, null)"),
         QStringLiteral("insert into TbTomador (Tomador, Nome, CNPJ, CPF, Tipo) values "
                        "('000001', 'PREFEITURA DE VILA SERENA', '11444777000161', '', '0'), "
                        "('000002', 'ANA PEREIRA', '', '52998224725', '1')")});
}

// The rows of an invoice's DAM in the three tables: header/instalments/lines.
inline QString LinhasDam(const QString& dam) {
    return QStringLiteral("%1/%2/%3")
        .arg(Um(QStringLiteral("select count(*) from TbDam where DAM = '%1'").arg(dam)))
        .arg(Um(QStringLiteral("select count(*) from TbParcelasDam where Dam = '%1'").arg(dam)))
        .arg(Um(QStringLiteral("select count(*) from TbReceitasDam where DAM = '%1'").arg(dam)));
}

// An invoice of items of 100,00 (2 x 50,00) and 50,00, rate 5, INSS 11,00
// and IRRF 15,00; its items numbered as the grid leaves them after a
// removal (they are written 1..n).
inline NotaAvulsa NotaDeExemplo() {
    NotaAvulsa n;
    n.contribuinte = s("000010");
    n.tomador = s("000001");
    n.nomeTomador = s("PREFEITURA DE VILA SERENA");
    n.emissao = QDate::currentDate();
    n.validade = QDate::currentDate().addDays(60);
    n.naturezaOperacao = s("Prestação de Serviços");
    n.aliquota = d("5");
    n.mesRef = Mes();
    n.anoRef = Ano();
    n.inss = d("11");
    n.irrf = d("15");
    n.vencimento = QDate(2030, 4, 10);
    n.itens = {{3, s("MANUTENCAO DE VEICULO"), 2, d("50"), d("100")}, {3, s("PINTURA"), 1, d("50"), d("50")}};
    return n;
}

// The items of an invoice as "Item Descricao Qtd Unitario Total".
inline QStringList Itens(const QString& nota) {
    return Lista(QStringLiteral("select concat(Item, ' ', Descricao, ' ', Qtd, ' ', Unitario, ' ', Total) from "
                                "TbNfAvulsaItens where NumeroNF = '%1' order by Item")
                     .arg(nota));
}

}  // namespace NotaTeste

// ---- the forms

#include "dam/FormDamTeste.h"
#include "itbi_invoices/ItbiInvoices.h"
#include "support/DialogosSimulados.h"

namespace NotaTeste {

// The form opened by name as the menu opens it, its controls by name, the
// clerk's moves (those of the DAM forms' tests) and the viewer standing in
// for FrmCrystal1.
class FormNota : public DamTeste::FormTesteDam<Formulario> {
protected:
    static void SetUpTestSuite() {
        DamTeste::FormTesteDam<Formulario>::SetUpTestSuite();
        RegistraFormsItbiInvoices();
        RegistraVisualizadorSimulado();
    }
    void SetUp() override {
        Prepara();
        visualizador = {};
        registraMenus();
    }

    void abre(const char* nome) { abreForm(nome); }
    ModoEdicao modo() const { return form->modoEdicao(); }
};

}  // namespace NotaTeste
