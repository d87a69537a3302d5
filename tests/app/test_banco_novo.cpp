// A database just created from the creation script, as a new installation
// gets it: the parameters name only what exists, so their first opening
// greets the administrator with no message, and the counters hand out codes
// that nothing reserves. This program runs on its own fresh database and
// never changes the seeded rows before these checks.
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "reports/Relatorio.h"
#include "shell/Shell.h"
#include "support/AbreForm.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::string valor(const QString& sql) {
    Recordset rs(sql);
    return rs.vazio() || rs.nulo(rs.campos().first()) ? std::string()
                                                      : rs.texto(rs.campos().first()).trimmed().toStdString();
}

// What the parameters name, as the program loads them, exists (or is left
// empty for the administrator to fill in).
TEST(BancoNovo, ParametrosNomeiamSoOQueExiste) {
    ScriptMensagens msg;
    CarregaParametros();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    const char* const receita = "select Receita from TbReceitas where Receita = ";
    const char* const documento = "select Codigo from TbAlvarasEAutorizacoes where Codigo = ";
    const struct {
        const char* nome;
        QString valor;
        const char* consulta;
    } nomeados[] = {
        {"ReceitaIptu", ReceitaIptu, receita},       {"ReceitaTrl", ReceitaTrl, receita},
        {"ReceitaTcl", ReceitaTcl, receita},         {"ReceitaTlp", ReceitaTlp, receita},
        {"ReceitaItbi", ReceitaItbi, receita},       {"ReceitaIssqn", ReceitaIssqn, receita},
        {"ReceitaIssAutonomo", ReceitaIssAutonomo, receita},
        {"ReceitaExpediente", ReceitaExpediente, receita},
        {"ReceitaInss", ReceitaInss, receita},       {"ReceitaIrrf", ReceitaIrrf, receita},
        {"CodigoDocAidf", CodigoDocAidf, documento}, {"CodigoDocAlvara", CodigoDocAlvara, documento},
        {"CodBaixaColetoria", CodBaixaColetoria, "select CodBaixa from TbCodBaixa where CodBaixa = "},
    };
    for (const auto& n : nomeados) {
        const QString v = n.valor.trimmed();
        if (v.isEmpty()) continue;
        EXPECT_EQ(valor(QLatin1String(n.consulta) + Aspas(v)), v.toStdString()) << n.nome;
    }
    const QString uf = QString::fromStdString(valor(QStringLiteral("select Estado from TbEmpresa where CodEmpresa = 1")));
    if (!uf.isEmpty()) {
        EXPECT_EQ(valor(QStringLiteral("select SiglaUF from TbMunicipios where SiglaUF = ") + Aspas(uf)), uf.toStdString());
    }
}

TEST(BancoNovo, PrimeiraAberturaDosParametrosSemMensagem) {
    RegistraFormsShell();
    EntraComoAdministradora();
    ScriptMensagens msg;
    CarregaParametros();
    QPointer<QWidget> form;
    ASSERT_NO_FATAL_FAILURE(AbreForm(form, QStringLiteral("FrmParametros")));
    QApplication::processEvents();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The DAM and the booklet print at once on a new installation: the
// parameters name report files that the program carries, each with the
// formula fields the print dialog sets (up to position 17).
TEST(BancoNovo, RelatoriosDoDamEDoCarneExistem) {
    ScriptMensagens msg;
    CarregaParametros();
    EXPECT_EQ(RelatorioDam.toStdString(), "dam.rpt");
    EXPECT_EQ(RelatorioCarneIptu.toStdString(), "carne-iptu.rpt");
    for (const QString& arquivo : {RelatorioDam, RelatorioCarneIptu}) {
        const auto r = Relatorio::abre(QStringLiteral(QUORVANE_REPORTS_DIR) + '/' + arquivo);
        EXPECT_GE(r->quantidadeFormulas(), 17) << qPrintable(arquivo);
    }
    // The operating licence too.
    EXPECT_EQ(RelatorioAlvara.toStdString(), "alvara.rpt");
    EXPECT_TRUE(QFile::exists(QStringLiteral(QUORVANE_REPORTS_DIR) + '/' + RelatorioAlvara));
}

// The first revenue gets no code the program gives a meaning to (the
// default tributes' 001 to 009, the TIP fee's 007), and the first formula
// none of the codes up to 500 kept for the formulas the program computes,
// so it may be made external.
TEST(BancoNovo, PrimeirosCodigosDeReceitaEFormulaLivres) {
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbReceita"), 3).toStdString(), "010");
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbFormula"), 3).toStdString(), "501");
}

}  // namespace
