// The selection formulas the printing forms write, translated into SQL
// conditions, and the formulas that must be refused rather than misread; no
// database (the conditions run on the server: test_formula_selecao_banco).
#include "reports/ErrosRelatorio.h"
#include "reports/FormulaSelecao.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One translation case: a name for the trace, the formula, the expected SQL with ? placeholders,
// and the values bound to those placeholders in order.
struct Caso {
    const char* nome;
    QString formula;
    QString sql;
    QVariantList valores;
};

// Expected date and text values, built as QDate and QString.
QVariant d(int a, int m, int dia) { return QVariant(QDate(a, m, dia)); }
QVariant t(const char* s) { return QVariant(QString::fromUtf8(s)); }

// Field names become backquoted Table.Column, keeping the case they were written in. Text and date
// literals are bound as values, while numbers stay in the SQL (0.00 becomes 0). Connectives are
// written as AND, OR and NOT whatever their case, and extra blanks and CRLF are dropped.
TEST(FormulaSelecao, TraduzAsFormulasQueOsFormulariosEscrevem) {
    // Dates are made half-open. "in Date (2016,01,01) to Date (2026,12,31)" becomes >= 2016-01-01
    // AND < 2027-01-01. "= Date" becomes a one-day range, "> Date" becomes >= the next day, and
    // "<> Date" becomes < the day OR >= the next day. A value on the left flips the operator, "in
    // []" becomes 1 = 0, and a blank formula gives empty SQL.
    const QList<Caso> casos{
        {"lote do boletim", "{TbLote.Lote}='00012'", "`TbLote`.`Lote` = ?", {t("00012")}},
        {"boletim do exercício",
         "{TbLote.Lote}='00012' AND {tbzoneamento.Exercicio} = '2024' and {tbzona.Exercicio} = '2024' and "
         "{tbplanta.Exercicio} = '2024'",
         "`TbLote`.`Lote` = ? AND `tbzoneamento`.`Exercicio` = ? AND `tbzona`.`Exercicio` = ? AND "
         "`tbplanta`.`Exercicio` = ?",
         {t("00012"), t("2024"), t("2024"), t("2024")}},
        {"carnê com taxas",
         "{TbParcelasDam.Imovel}='000123' and {TbParcelasDam.Exercicio}='2024' and ({TbParcelasDam.Receita}='001' or "
         "{TbParcelasDam.Receita}='004' or {TbParcelasDam.Receita}='005')",
         "`TbParcelasDam`.`Imovel` = ? AND `TbParcelasDam`.`Exercicio` = ? AND (`TbParcelasDam`.`Receita` = ? OR "
         "`TbParcelasDam`.`Receita` = ? OR `TbParcelasDam`.`Receita` = ?)",
         {t("000123"), t("2024"), t("001"), t("004"), t("005")}},
        {"DAM só parcelas, não pagas",
         "{TbParcelasDam.DAM}='00001234' and {TbParcelasDam.Parcela}<>'00' and {TbParcelasDam.Valor_Pago}=0",
         "`TbParcelasDam`.`DAM` = ? AND `TbParcelasDam`.`Parcela` <> ? AND `TbParcelasDam`.`Valor_Pago` = 0",
         {t("00001234"), t("00")}},
        {"extrato: período e lista de receitas",
         "{TbParcelasDam.Contribuinte}='000123' and {tbparcelasdam.Vencimento} in Date (2005,01,01) to Date "
         "(2026,12,31) and {tbparcelasdam.ValidoParaPagto}='S' and {TbParcelasDam.Valor_Pago}=0 and "
         "{tbparcelasdam.Receita} in [\"001\", \"007\"]",
         "`TbParcelasDam`.`Contribuinte` = ? AND (`tbparcelasdam`.`Vencimento` >= ? AND `tbparcelasdam`.`Vencimento` < ?) "
         "AND `tbparcelasdam`.`ValidoParaPagto` = ? AND `TbParcelasDam`.`Valor_Pago` = 0 AND "
         "`tbparcelasdam`.`Receita` IN (?, ?)",
         {t("000123"), d(2005, 1, 1), d(2027, 1, 1), t("S"), t("001"), t("007")}},
        {"extrato: somente pagos", "{TbParcelasDam.Valor_Pago}>0", "`TbParcelasDam`.`Valor_Pago` > 0", {}},
        {"demonstrativo com conta e código, blanks duplos",
         "{tbcontas.Conta}='01' and  {tbavisobaixa.codbaixa}='001' and  ({tbavisobaixa.Data} in Date (2016,01,01) to "
         "Date (2026,12,31))",
         "`tbcontas`.`Conta` = ? AND `tbavisobaixa`.`codbaixa` = ? AND (`tbavisobaixa`.`Data` >= ? AND "
         "`tbavisobaixa`.`Data` < ?)",
         {t("01"), t("001"), d(2016, 1, 1), d(2027, 1, 1)}},
        {"mapa contábil só com o período",
         " ({TbEscrituracao.Data} in Date (2016,01,01) to Date (2026,12,31))",
         "(`TbEscrituracao`.`Data` >= ? AND `TbEscrituracao`.`Data` < ?)",
         {d(2016, 1, 1), d(2027, 1, 1)}},
        {"alertas do dia", "{TbLogAviso.DataBaixa}=Date (2024,03,05)",
         "(`TbLogAviso`.`DataBaixa` >= ? AND `TbLogAviso`.`DataBaixa` < ?)", {d(2024, 3, 5), d(2024, 3, 6)}},
        {"termo de confissão: limites do período",
         "{TbParcelasDam.Contribuinte}='000123' and {tbparcelasdam.Vencimento} >= Date (2024,01,01) and "
         "{tbparcelasdam.Vencimento} <= Date (2024,12,31) and {TbParcelasDam.Receita} in [\"001\", \"015\"]",
         "`TbParcelasDam`.`Contribuinte` = ? AND `tbparcelasdam`.`Vencimento` >= ? AND `tbparcelasdam`.`Vencimento` < ? "
         "AND `TbParcelasDam`.`Receita` IN (?, ?)",
         {t("000123"), d(2024, 1, 1), d(2025, 1, 1), t("001"), t("015")}},
        {"alvará", "{tbpessoas.CodPessoa} = '000045' and {tbalvarascontrib.NumeroDoc} = '0012'",
         "`tbpessoas`.`CodPessoa` = ? AND `tbalvarascontrib`.`NumeroDoc` = ?", {t("000045"), t("0012")}},
        {"cobrança amigável em maiúsculas",
         "{tbparvencidos.dam} <> '' AND {TBPARCELASDAM.VALIDOPARAPAGTO}='S' AND {TBPARCELASDAM.VALOR_PAGO}=0",
         "`tbparvencidos`.`dam` <> ? AND `TBPARCELASDAM`.`VALIDOPARAPAGTO` = ? AND `TBPARCELASDAM`.`VALOR_PAGO` = 0",
         {t(""), t("S")}},
        {"listagem do catálogo com fórmula adicional em várias linhas",
         "{tbpessoas.CodPessoa} >= '000001' and {tbpessoas.CodPessoa} <= '000100' and {tbparcelasdam.Valor_pago} = 0.00 "
         "and\r\n{tbparcelasdam.ValidoParaPagto} = \"S\" and\r\n{tbpessoas.CodPessoa} <> \"000095\"",
         "`tbpessoas`.`CodPessoa` >= ? AND `tbpessoas`.`CodPessoa` <= ? AND `tbparcelasdam`.`Valor_pago` = 0 AND "
         "`tbparcelasdam`.`ValidoParaPagto` = ? AND `tbpessoas`.`CodPessoa` <> ?",
         {t("000001"), t("000100"), t("S"), t("000095")}},
        {"listagem do catálogo por datas, date em minúsculas",
         "{tbparcelasdam.Vencimento} >= date (2024,01,01) and {tbparcelasdam.Vencimento} <= date (2024,12,31)",
         "`tbparcelasdam`.`Vencimento` >= ? AND `tbparcelasdam`.`Vencimento` < ?", {d(2024, 1, 1), d(2025, 1, 1)}},
        {"datas: menor, maior e diferente",
         "{T.d} < Date (2024,3,5) or {T.d} > Date (2024,3,5) or {T.d} <> Date (2024,3,5)",
         "`T`.`d` < ? OR `T`.`d` >= ? OR (`T`.`d` < ? OR `T`.`d` >= ?)",
         {d(2024, 3, 5), d(2024, 3, 6), d(2024, 3, 5), d(2024, 3, 6)}},
        {"valor à esquerda inverte a comparação", "Date (2024,1,1) <= {T.d} and '2024' = {T.e} and 10 > {T.v}",
         "`T`.`d` >= ? AND `T`.`e` = ? AND `T`.`v` < 10", {d(2024, 1, 1), t("2024")}},
        {"intervalo de textos", "{T.c} in '001' to '010'", "`T`.`c` BETWEEN ? AND ?", {t("001"), t("010")}},
        {"conjunto vazio não seleciona nada", "{T.c} in []", "1 = 0", {}},
        {"not, and e or na precedência da fórmula", "not {T.a}='1' or {T.b}='2' and {T.c}='3'",
         "NOT `T`.`a` = ? OR `T`.`b` = ? AND `T`.`c` = ?", {t("1"), t("2"), t("3")}},
        {"parênteses mantidos onde mudam o sentido", "not ({T.a}='1' or {T.b}='2') and ({T.c}='3' or {T.c}='4')",
         "NOT (`T`.`a` = ? OR `T`.`b` = ?) AND (`T`.`c` = ? OR `T`.`c` = ?)", {t("1"), t("2"), t("3"), t("4")}},
        {"aspas dobradas dentro do texto", "{TbPessoas.Nome_Razao}='D''AVILA' or {TbPessoas.Nome_Razao}=\"O \"\"REI\"\"\"",
         "`TbPessoas`.`Nome_Razao` = ? OR `TbPessoas`.`Nome_Razao` = ?", {t("D'AVILA"), t("O \"REI\"")}},
        {"texto que parece SQL fica como valor", "{T.a}='x''; DROP TABLE TbPessoas; --'", "`T`.`a` = ?",
         {t("x'; DROP TABLE TbPessoas; --")}},
        {"fórmula vazia", "   ", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The report name is only carried for messages; the refusal test shows it quoted in them.
        const CondicaoSql r = TraduzFormulaSelecao(c.formula, QStringLiteral("teste.rpt"));
        // Comparing as std::string makes gtest print both SQL texts when they differ.
        EXPECT_EQ(r.sql.toStdString(), c.sql.toStdString());
        // Values must match in count and order, for example the doubled quotes of 'D''AVILA' bound
        // as D'AVILA.
        EXPECT_EQ(r.valores, c.valores);
    }
    // AspasFormula wraps text in single quotes and doubles any quote inside.
    EXPECT_EQ(AspasFormula(QStringLiteral("D'AVILA")), QStringLiteral("'D''AVILA'"));
    // The quoted text translates back to the original value, so a name with an apostrophe survives
    // the round trip.
    EXPECT_EQ(TraduzFormulaSelecao("{TbPessoas.Nome_Razao}=" + AspasFormula(QStringLiteral("D'AVILA")), "x").valores,
              QVariantList{t("D'AVILA")});
}

// Every malformed formula throws ErroExecucao numbered ErroFormulaRelatorio. Its description holds
// the report name in double quotes, the whole formula and the reason.
TEST(FormulaSelecao, RecusaComMensagemQueNomeiaRelatorioEFormula) {
    // 'D'AVILA' closes after D and then opens an unterminated text, while 'D'AVILA without the
    // final quote leaves AVILA over. Date (2024,02,30) is refused by name, and two literals, a
    // function call, or a text bound in a date range are each refused.
    const QList<QPair<QString, QString>> casos{
        {"{TbNFAvulsa.Emissao} >= Date () and {TbNFAvulsa.Emissao} <= Date (2024,01,31)", "data incompleta"},
        {"{TbPessoas.Nome_Razao}='D'AVILA'", "texto sem as aspas de fechamento"},
        {"{TbPessoas.Nome_Razao}='D'AVILA", "texto a mais"},
        {"{TbLote.Lote}", "termina antes do operador"},
        {"{TbLote.Lote} like 'A*'", "esperava um operador de comparação"},
        {"{} >= '1' and {} <= '9'", "não está na forma {Tabela.Campo}"},
        {"{TbLote} = '1'", "não está na forma {Tabela.Campo}"},
        {"{T.d} = Date (2024,02,30)", "a data 30/02/2024 não existe"},
        {"{T.a}='1' and", "termina antes de um valor"},
        {"({T.a}='1' or {T.a}='2'", "fechamento de parênteses"},
        {"{T.a} = @x", "caractere inesperado"},
        {"IsNull ({T.a})", "esperava um campo"},
        {"'a' = 'b'", "dois valores"},
        {"{T.d} in Date (2024,1,1) to '2024-12-31'", "não é data"},
        {"{T.c} in ['1', '2'", "\"]\""},
    };
    // SCOPED_TRACE names the formula that failed.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.first.toStdString());
        try {
            TraduzFormulaSelecao(c.first, QStringLiteral("extpessoar01.rpt"));
            // Reached only if the translation did not throw.
            ADD_FAILURE() << "aceitou a fórmula";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), ErroFormulaRelatorio);
            EXPECT_TRUE(e.descricao().contains(QStringLiteral("\"extpessoar01.rpt\""))) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().contains(c.first)) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().contains(c.second)) << e.descricao().toStdString();
        }
    }
}

}  // namespace
