// What printing a catalogued listing makes of its catalogue row and the
// range typed: the heading fields by report file, the selection, the title;
// and the labels of the catalogue's letters.
#include "ListagensTeste.h"

#include "dialogs/listagens/CatalogoListagens.h"
#include "reports/ProtocoloRelatorio.h"

#include "core/Erros.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

using Formulas = QVector<QPair<int, QString>>;

// Builds a catalogue row with a field padded by blanks and a lowercase kind "c". The expected
// selections show {TbDam.Dam} trimmed and quoted codes, so PreparaListagem trims the field and
// accepts the kind in either case.
ListagemCatalogo listagem(const QString& arquivo, const QString& selecao = {}, const QString& indice = {}) {
    ListagemCatalogo l;
    l.titulo = QStringLiteral("Lista");
    l.arquivo = arquivo;
    l.selecao = selecao;
    l.campo = QStringLiteral(" TbDam.Dam ");
    l.tipoCampo = QStringLiteral("c");
    l.indexParaTitulo = indice;
    return l;
}

class CatalogoListagens : public ::testing::Test {
protected:
    // Sets TituloSistema and NomePrefeitura before each test, so TituloRelatorio and the heading
    // fields read the test's values. The prefeitura member is that name without its trailing
    // blank.
    void SetUp() override { ListagensTeste::preparaProgramaTeste(); }
    const QString prefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA");
};

// The report file name decides the fields. Plain files put the municipality in field 1 and the
// system title in field 2, and put the title in field 1 (the municipality plus a blank) or, with
// an index such as " 4 " (trimmed), "Lista - " in that field. fic_normal.rpt, even with a leading
// blank, clears field 2. Cdam-Vardel gets no heading, and baixasparceladaserro gets nothing.
// livro_tombo puts the system title in field 1, after the indexed title when there is one.
TEST_F(CatalogoListagens, CabecalhoETituloPeloArquivo) {
    struct Caso {
        QString arquivo, indice;
        Formulas cabecalho, titulo;
    };
    // Read after SetUp has set TituloSistema, so it is the same text the heading cases expect in
    // field 2.
    const QString sistema = TituloRelatorio();
    const QList<Caso> casos{
        {"lista.rpt", "", {{1, prefeitura}, {2, sistema}}, {{1, prefeitura + ' '}}},
        {"lista.rpt", " 4 ", {{1, prefeitura}, {2, sistema}}, {{4, QStringLiteral("Lista - ")}}},
        {" fic_normal.rpt", "", {{2, QString()}}, {{1, prefeitura + ' '}}},
        {"Cdam-Vardel.rpt", "1", {}, {{1, QStringLiteral("Lista - ")}}},
        {"baixasparceladaserro.rpt", "", {}, {}},
        {"livro_tombo.rpt", "", {}, {{1, sistema}}},
        {"livro_tombo.rpt", "2", {}, {{2, QStringLiteral("Lista - ")}, {1, sistema}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.arquivo + '/' + c.indice).toStdString());
        const PreparoListagem p = PreparaListagem(listagem(c.arquivo, {}, c.indice), {});
        EXPECT_EQ(p.falta, FaltaNaFaixa::Nada);
        EXPECT_EQ(p.cabecalho, c.cabecalho);
        EXPECT_EQ(p.titulo, c.titulo);
        EXPECT_FALSE(p.selecao.has_value());  // no range, no formula: the report's own
    }
}

// A "p" row with a character field quotes the codes. The trimmed extra formula is wrapped in
// parentheses after "and", so its own "or" binds inside the range. The period text goes after
// "Lista - " in title field 3.
TEST_F(CatalogoListagens, SelecaoEPeriodo) {
    FaixaListagem faixa;
    faixa.codigoInicial = QStringLiteral("0001");
    faixa.codigoFinal = QStringLiteral("0009");
    faixa.todos = false;
    ListagemCatalogo l = listagem(QStringLiteral("x.rpt"), QStringLiteral("p"), QStringLiteral("3"));
    l.formulaAdicional = QStringLiteral(" {TbDam.Receita} = \"001\"\r\n or {TbDam.Receita} = \"002\" ");
    PreparoListagem p = PreparaListagem(l, faixa);
    EXPECT_EQ(p.periodo, QStringLiteral("Código Inicial 0001  Código Final 0009"));
    EXPECT_EQ(*p.selecao, QStringLiteral("{TbDam.Dam} >= '0001' and {TbDam.Dam} <= '0009' and ({TbDam.Receita} = "
                                         "\"001\"\r\n or {TbDam.Receita} = \"002\")"));
    EXPECT_EQ(p.titulo, (Formulas{{3, QStringLiteral("Lista - Código Inicial 0001  Código Final 0009")}}));

    // Every record: the formula alone, and no period in the title.
    faixa.todos = true;
    // With every record asked for, the selection is the trimmed formula alone, without
    // parentheses, and the title carries no period.
    p = PreparaListagem(l, faixa);
    EXPECT_EQ(*p.selecao, QStringLiteral("{TbDam.Receita} = \"001\"\r\n or {TbDam.Receita} = \"002\""));
    EXPECT_EQ(p.periodo, QString());

    // Dates.
    l.tipoCampo = QStringLiteral("d");
    // For date fields the range becomes Date (yyyy,mm,dd). A final box still showing the blank
    // mask counts as a missing period (Periodo), not as an invalid date.
    l.formulaAdicional.clear();
    faixa = {};
    faixa.dataInicial = QStringLiteral("01/02/2024");
    faixa.dataFinal = QStringLiteral("__/__/____");
    faixa.todos = false;
    EXPECT_EQ(PreparaListagem(l, faixa).falta, FaltaNaFaixa::Periodo);
    // 2024 is a leap year, so 29/02/2024 is accepted here, while 31/02/2024 is refused in the
    // table below.
    faixa.dataFinal = QStringLiteral("29/02/2024");
    p = PreparaListagem(l, faixa);
    EXPECT_EQ(*p.selecao, QStringLiteral("{TbDam.Dam} >= Date (2024,02,01) and {TbDam.Dam} <= Date (2024,02,29)"));
    EXPECT_EQ(p.periodo, QStringLiteral("Período de 01/02/2024  a 29/02/2024"));
    // A date that does not exist, or is typed in part, is no date; with every
    // record asked for, the boxes are not read.
    const struct {
        const char* inicial;
        const char* final;
        FaltaNaFaixa falta;
    } datasRuins[] = {
        {"01/02/2024", "31/02/2024", FaltaNaFaixa::DataFinalValida},
        {"31/02/2025", "01/03/2025", FaltaNaFaixa::DataInicialValida},
        {"01/13/2024", "01/12/2024", FaltaNaFaixa::DataInicialValida},
        {"01/02/2024", "31/04/____", FaltaNaFaixa::DataFinalValida},
        {"3_/04/2024", "30/04/2024", FaltaNaFaixa::DataInicialValida},
    };
    // Each bad pair is tried twice. With a range, the fault names a box, and the initial box is
    // checked first ("01/13/2024" fails there even though its final date is fine). With every
    // record asked for, there is no fault and no selection at all.
    for (const auto& d : datasRuins) {
        SCOPED_TRACE(d.inicial);
        faixa.dataInicial = QLatin1String(d.inicial);
        faixa.dataFinal = QLatin1String(d.final);
        faixa.todos = false;
        EXPECT_EQ(PreparaListagem(l, faixa).falta, d.falta);
        faixa.todos = true;
        p = PreparaListagem(l, faixa);
        EXPECT_EQ(p.falta, FaltaNaFaixa::Nada);
        EXPECT_FALSE(p.selecao);
    }

    // A code range of another kind has no emptiness check and no period.
    l.selecao = QStringLiteral("G");
    faixa = {};
    faixa.codigoInicial = QStringLiteral("5");
    faixa.todos = false;
    // With kind "G", an empty final code still yields "<= ''". Only kind "P" gets a period text.
    p = PreparaListagem(l, faixa);
    EXPECT_EQ(p.falta, FaltaNaFaixa::Nada);
    EXPECT_EQ(*p.selecao, QStringLiteral("{TbDam.Dam} >= '5' and {TbDam.Dam} <= ''"));
    EXPECT_EQ(p.periodo, QString());

    // A non-numeric title index makes PreparaListagem throw ErroExecucao. The form test with index
    // 'x' shows how this reaches the clerk as "Erro: 13".
    l.indexParaTitulo = QStringLiteral("três");
    EXPECT_THROW(PreparaListagem(l, faixa), ErroExecucao);
}

// The label comes from the first letter alone, in either case, checked against the letters of that
// column. The rest of the text is ignored: "D - qualquer" gives the Dívida Ativa label, and "P -
// Periodo/Intervalo" is relabelled. A letter the column lacks ("x", or "D" for Selecao) gives an
// empty label, and so does a blank text.
TEST_F(CatalogoListagens, RotulosDasLetras) {
    struct Caso {
        ColunaCodificada coluna;
        QString texto, rotulo;
    };
    const QList<Caso> casos{
        {ColunaCodificada::Grupo, "u", "U - Tributação"},
        {ColunaCodificada::Grupo, "D - qualquer", "D - Dívida Ativa"},
        {ColunaCodificada::Grupo, "x", ""},
        {ColunaCodificada::Selecao, "P -  Periodo/Intervalo", "P - Periodo / Intervalo"},
        {ColunaCodificada::Selecao, "i", "I - Imóveis"},
        {ColunaCodificada::Selecao, "D", ""},
        {ColunaCodificada::TipoCampo, "n", "N - Numérico"},
        {ColunaCodificada::TipoCampo, "  ", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(RotuloDaLetra(c.coluna, c.texto), c.rotulo) << c.texto.toStdString();
}

}  // namespace
