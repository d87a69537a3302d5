// Reports laid out from their definition files and written to PDF: the rows
// the selection chose, the group and report totals, the formula fields as the
// printing forms set them, pictures and bar codes that scan back to their
// digits.
#include "reports/ErrosRelatorio.h"
#include "reports/Impressao.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Relatorio.h"

#include "core/Conexao.h"
#include "core/Globals.h"
#include "support/Imagens.h"
#include "support/LeituraPdf.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Pasta = QStringLiteral(RELATORIOS_TESTE) + '/';

// The 44-digit collection codes of the parcels the sample selects, in the
// order the report prints them.
const QStringList CodigosEsperados{
    QStringLiteral("81690000001502500010000000101010001202403100"),
    QStringLiteral("81630000001502500010000000101020001202404102"),
    QStringLiteral("81610000010000000010000000102000007202412319"),
    QStringLiteral("81670000025005000010000000201000007202406155"),
};

void criaDados() {
    TestDb::executa(QStringList{
        QStringLiteral("DROP TABLE IF EXISTS TstRelParcelas"),
        QStringLiteral("DROP TABLE IF EXISTS TstRelContribuintes"),
        QStringLiteral("CREATE TABLE TstRelContribuintes (CodPessoa CHAR(6) PRIMARY KEY, Nome VARCHAR(60))"),
        QStringLiteral("CREATE TABLE TstRelParcelas (Dam CHAR(8), Parcela CHAR(2), Contribuinte CHAR(6), Receita CHAR(3), "
                       "Vencimento DATE, Valor DECIMAL(12,2), Pago DECIMAL(12,2), CodigoBarras VARCHAR(44), "
                       "PRIMARY KEY (Dam, Parcela))"),
        QStringLiteral("INSERT INTO TstRelContribuintes VALUES ('000001', 'MARIA DA SILVA'), ('000002', 'JOSÉ D''ÁVILA')"),
        QStringLiteral("INSERT INTO TstRelParcelas VALUES "
                       "('00000101','01','000001','001','2024-03-10',150.25,0,'%1'),"
                       "('00000101','02','000001','001','2024-04-10',150.25,0,'%2'),"
                       "('00000102','00','000001','007','2024-12-31',1000.00,0,'%3'),"
                       "('00000103','00','000001','002','2024-05-10',99.99,0,'81600000000999900010000000103000002202405109'),"
                       "('00000104','00','000001','001','2025-01-01',77.77,0,'81600000000777700010000000104000001202501014'),"
                       "('00000201','00','000002','007','2024-06-15',2500.50,0,'%4'),"
                       "('00000202','00','000002','001','2024-07-15',10.00,10.00,'81600000000100000010000000202000001202407153')")
            .arg(CodigosEsperados[0], CodigosEsperados[1], CodigosEsperados[2], CodigosEsperados[3]),
    });
    const QByteArray png = PngDeCor(QColor(220, 0, 0), 40);
    const ErroBanco e = ExecutaComValores(QStringLiteral("INSERT INTO TbEmpresa (CodEmpresa, BrasaoPrefeitura) VALUES (1, ?) "
                                                         "ON DUPLICATE KEY UPDATE BrasaoPrefeitura = VALUES(BrasaoPrefeitura)"),
                                          {QVariant(png)});
    ASSERT_FALSE(e.falhou()) << e.descricao.toStdString();
}

using LeituraPdf::LinhasPdf;

class RelatorioAmostra : public ::testing::Test {
protected:
    void SetUp() override {
        criaDados();
        ASSERT_TRUE(dir.isValid());
        PastaRelatorios = Pasta;
        TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
    }
    std::unique_ptr<Relatorio> preparaComoOsFormularios() {
        auto r = AbreRelatorio(QStringLiteral("amostra.rpt"));
        // The heading as the printing forms pass it: a literal in double
        // quotes, whatever the municipality's name holds.
        r->defineFormula(1, "\"" + QStringLiteral("PREFEITURA MUNICIPAL DE SANTA \"CRUZ\" D'ÁGUA") + "\"");
        r->defineFormula(2, "\"" + TituloRelatorio() + "\"");
        r->defineSelecao(QStringLiteral("{TstRelParcelas.Vencimento} in Date (2024,01,01) to Date (2024,12,31) and "
                                        "{tstrelparcelas.Receita} in [\"001\", \"007\"] and {TSTRELPARCELAS.Pago}=0"));
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(RelatorioAmostra, PdfComGruposTotaisFormulasESelecao) {
    auto r = preparaComoOsFormularios();
    const QString pdf = dir.filePath(QStringLiteral("amostra.pdf"));
    r->exportaPdf(pdf);
    const QList<QStringList> paginas = LinhasPdf(pdf);
    ASSERT_EQ(paginas.size(), 2);  // a page per taxpayer

    const QStringList& p1 = paginas[0];
    EXPECT_TRUE(p1.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA \"CRUZ\" D'ÁGUA"))) << p1.join('\n').toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("RELAÇÃO DE PARCELAS")));  // the file's own value of field 3
    EXPECT_TRUE(p1.contains(QStringLiteral("Contribuinte: 000001 - MARIA DA SILVA")));
    EXPECT_TRUE(p1.contains(QStringLiteral("00000101 01 001 10/03/2024 150,25")));
    EXPECT_TRUE(p1.contains(QStringLiteral("00000101 02 001 10/04/2024 150,25")));
    EXPECT_TRUE(p1.contains(QStringLiteral("00000102 00 007 31/12/2024 1.000,00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Total do contribuinte 1.300,50 3"))) << p1.join('\n').toStdString();
    EXPECT_TRUE(p1.last().startsWith(TituloRelatorio())) << p1.last().toStdString();  // the page footer
    EXPECT_TRUE(p1.last().endsWith(QStringLiteral("Página 1 de 2")));

    const QStringList& p2 = paginas[1];
    EXPECT_TRUE(p2.contains(QStringLiteral("Contribuinte: 000002 - JOSÉ D'ÁVILA"))) << p2.join('\n').toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("00000201 00 007 15/06/2024 2.500,50")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Total do contribuinte 2.500,50 1")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Total geral 3.801,00 parcelas 4"))) << p2.join('\n').toStdString();
    EXPECT_TRUE(p2.last().endsWith(QStringLiteral("Página 2 de 2")));
    EXPECT_FALSE(p2.join('\n').contains(QStringLiteral("PREFEITURA")));  // report header on the first page only

    // Left out by the selection: another revenue, another year, paid.
    const QString tudo = p1.join('\n') + p2.join('\n');
    for (const char* dam : {"00000103", "00000104", "00000202"}) EXPECT_FALSE(tudo.contains(QLatin1String(dam))) << dam;
}

TEST_F(RelatorioAmostra, CodigosDeBarrasDoPdfLeemOs44Digitos) {
    auto r = preparaComoOsFormularios();
    const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
    r->exportaPdf(pdf);
    QList<double> razoes;
    const QStringList lidos = LeituraPdf::CodigosDeBarras(pdf, r->documento(), dir.path(), &razoes);
    for (double razao : razoes) EXPECT_NEAR(razao, 3.0, 0.35);  // wide bars three modules wide
    EXPECT_EQ(lidos, CodigosEsperados);
}

TEST_F(RelatorioAmostra, BrasaoLidoDaTabelaDeParametros) {
    auto r = preparaComoOsFormularios();
    const DocumentoRelatorio& doc = r->documento();
    const QImage pagina = doc.imagemPagina(0, 96);
    // The coat of arms fills the top-left square of the report header.
    const QPoint centro(int((15 + 10) / 25.4 * 96), int((12 + 10) / 25.4 * 96));
    const QColor c = pagina.pixelColor(centro);
    EXPECT_GT(c.red(), 180);
    EXPECT_LT(c.green(), 60);
    EXPECT_LT(doc.imagemPagina(1, 96).pixelColor(centro).red() - doc.imagemPagina(1, 96).pixelColor(centro).green(), 30);
}

// Pictures from a file of the report folder and from a picture column of
// each row; a calculated column that uses a formula field; DISTINCT.
TEST(Relatorio, ImagensDeArquivoEDeColunaEColunaCalculada) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto png = [](const QColor& cor) { return PngDeCor(cor); };
    QFile logo(pasta.filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(png(Qt::blue));
    logo.close();
    TestDb::executa(QStringList{QStringLiteral("DROP TABLE IF EXISTS TstRelFotos"),
                                QStringLiteral("CREATE TABLE TstRelFotos (Id INT PRIMARY KEY, Grupo INT, Foto MEDIUMBLOB)")});
    for (int i = 1; i <= 3; ++i) {
        const ErroBanco e = ExecutaComValores(QStringLiteral("INSERT INTO TstRelFotos VALUES (?, ?, ?)"),
                                              {i, i == 3 ? 2 : 1, i == 2 ? QVariant(QByteArray()) : QVariant(png(Qt::green))});
        ASSERT_FALSE(e.falhou()) << e.descricao.toStdString();
    }
    QFile rpt(pasta.filePath(QStringLiteral("fotos.rpt")));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    rpt.write(R"(<relatorio papel="personalizado" largura="100" altura="100" margens="0">
      <formulas><formula nome="Fator">10</formula></formulas>
      <dados distinto="sim"><de>TstRelFotos</de><ordem>TstRelFotos.Id</ordem>
        <coluna nome="Vezes">TstRelFotos.Id * {@Fator}</coluna></dados>
      <cabecalhoRelatorio altura="20"><imagem arquivo="logo.png" x="0" y="0" largura="20" altura="20"/></cabecalhoRelatorio>
      <grupo campo="TstRelFotos.Grupo"><rodape altura="5"><total funcao="soma" campo="Vezes" formato="inteiro" x="0" y="0" largura="30" altura="5"/></rodape></grupo>
      <detalhe altura="20">
        <imagem campo="TstRelFotos.Foto" x="0" y="0" largura="20" altura="20"/>
        <texto x="30" y="0" largura="30" altura="5">{Vezes}</texto>
      </detalhe>
    </relatorio>)");
    rpt.close();
    auto r = Relatorio::abre(pasta.filePath(QStringLiteral("fotos.rpt")));
    r->defineFormula(QStringLiteral("Fator"), QStringLiteral("3"));
    const DocumentoRelatorio& doc = r->documento();
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    // Rows 3 and 6 and their total 9, row 9 and its total.
    EXPECT_EQ(doc.textosPagina(0), (QStringList{"3", "6", "9", "9", "9"}));
    const QImage pagina = doc.imagemPagina(0, 96);
    auto cor = [&](double ymm) { return pagina.pixelColor(int(10 / 25.4 * 96), int(ymm / 25.4 * 96)); };
    EXPECT_EQ(cor(10), QColor(Qt::blue));    // the folder's logo
    EXPECT_EQ(cor(30), QColor(Qt::green));   // row 1's picture
    EXPECT_EQ(cor(50), QColor(Qt::white));   // row 2 has none
}

TEST_F(RelatorioAmostra, SelecaoRecusadaNaoImprimeNada) {
    auto r = preparaComoOsFormularios();
    int impressos = 0;
    defineSaidaImpressora([&](const DocumentoRelatorio&, const QString&) { ++impressos; });
    // An empty period box gives "Date ()": the report must not come out
    // whole instead.
    EXPECT_THROW(r->defineSelecao(QStringLiteral("{TstRelParcelas.Vencimento} >= Date () and {TstRelParcelas.Pago}=0")),
                 ErroExecucao);
    try {
        ImprimeRelatorio(*r);
        ADD_FAILURE() << "imprimiu com a seleção recusada";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroFormulaRelatorio);
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("amostra.rpt")));
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("Date ()")));
    }
    EXPECT_THROW(r->exportaPdf(dir.filePath(QStringLiteral("x.pdf"))), ErroExecucao);
    EXPECT_EQ(impressos, 0);
    // A readable selection set afterwards prints again.
    r->defineSelecao(QStringLiteral("{TstRelParcelas.Dam}='00000201'"));
    ImprimeRelatorio(*r);
    EXPECT_EQ(impressos, 1);
    // A field of a table the report does not read: the server's refusal,
    // with the report and the formula.
    r->defineSelecao(QStringLiteral("{TbOutraTabela.Campo}='1'"));
    try {
        ImprimeRelatorio(*r);
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroDadosRelatorio);
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("amostra.rpt")));
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("{TbOutraTabela.Campo}='1'")));
    }
    EXPECT_EQ(impressos, 1);
    defineSaidaImpressora({});
}

TEST_F(RelatorioAmostra, FormulasPorPosicaoENome) {
    auto r = AbreRelatorio(QStringLiteral("amostra.rpt"));
    EXPECT_EQ(r->quantidadeFormulas(), 3);
    EXPECT_EQ(r->textoFormula(1), QStringLiteral("PREFEITURA MUNICIPAL"));  // the file's value
    EXPECT_EQ(r->textoFormula(2), QString());
    r->defineFormula(QStringLiteral("titulo"), QStringLiteral("'LISTA'"));  // apostrophes, name in any case
    EXPECT_EQ(r->textoFormula(3), QStringLiteral("LISTA"));
    r->defineFormula(2, QStringLiteral("\"\""));
    EXPECT_EQ(r->textoFormula(2), QString());
    r->defineFormula(2, QStringLiteral("13"));  // a number, as the term of confession passes its text code
    EXPECT_EQ(r->valorFormula(2), QVariant(13LL));
    r->defineTextoFormula(1, QStringLiteral("PREFEITURA \"X\""));
    EXPECT_EQ(r->textoFormula(1), QStringLiteral("PREFEITURA \"X\""));
    try {
        r->defineFormula(17, QStringLiteral("\"x\""));
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 9);
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("17")));
    }
    EXPECT_THROW(r->defineFormula(QStringLiteral("Inexistente"), QStringLiteral("1")), ErroExecucao);
    // A literal without its closing quote is refused and keeps the report
    // from coming out until the field gets a good value.
    EXPECT_THROW(r->defineFormula(3, QStringLiteral("\"SEM FECHAR")), ErroExecucao);
    EXPECT_THROW(r->documento(), ErroExecucao);
    r->defineFormula(3, QStringLiteral("\"FECHADO\""));
    EXPECT_NO_THROW(r->documento());
}

TEST(Relatorio, ArquivoAusente) {
    PastaRelatorios = Pasta;
    try {
        AbreRelatorio(QStringLiteral("naoexiste.rpt"));
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroArquivoRelatorio);
        EXPECT_TRUE(e.descricao().contains(Pasta + QStringLiteral("naoexiste.rpt")));
    }
    // The folder without its final separator runs into the file name.
    PastaRelatorios = QStringLiteral(RELATORIOS_TESTE);
    EXPECT_THROW(AbreRelatorio(QStringLiteral("amostra.rpt")), ErroExecucao);
}

// A statement with the revenue lines of each DAM in a sub-report, a text that
// grows, and more rows than a page holds.
TEST(Relatorio, SubRelatorioTextoQueCresceEQuebraDePagina) {
    TestDb::executa(QStringList{
        QStringLiteral("DROP TABLE IF EXISTS TstRelDam"),
        QStringLiteral("DROP TABLE IF EXISTS TstRelReceitas"),
        QStringLiteral("CREATE TABLE TstRelDam (Dam CHAR(8) PRIMARY KEY, Obs VARCHAR(400))"),
        QStringLiteral("CREATE TABLE TstRelReceitas (Dam CHAR(8), Receita CHAR(3), Valor DECIMAL(12,2))"),
    });
    QStringList dams, receitas;
    for (int i = 1; i <= 30; ++i) {
        const QString dam = QStringLiteral("%1").arg(i, 8, 10, QChar('0'));
        dams << QStringLiteral("('%1', %2)")
                    .arg(dam, i == 1 ? QStringLiteral("'ESTA OBSERVAÇÃO LONGA OCUPA VÁRIAS LINHAS NO CAMPO QUE CRESCE'")
                                     : QStringLiteral("NULL"));
        receitas << QStringLiteral("('%1', '001', %2.00), ('%1', '002', 1.50)").arg(dam).arg(i);
    }
    TestDb::executa(QStringLiteral("INSERT INTO TstRelDam VALUES ") + dams.join(','));
    TestDb::executa(QStringLiteral("INSERT INTO TstRelReceitas VALUES ") + receitas.join(','));
    const QByteArray xml = R"(<relatorio papel="personalizado" largura="100" altura="100" margens="5">
      <formulas><formula nome="Cidade">"SANTA CRUZ"</formula></formulas>
      <dados><de>TstRelDam</de><ordem>TstRelDam.Dam</ordem></dados>
      <cabecalhoPagina altura="6"><texto x="0" y="0" largura="90" altura="5">{@Cidade} - {#pagina}/{#paginas}</texto></cabecalhoPagina>
      <detalhe altura="6">
        <campo nome="TstRelDam.Dam" x="0" y="0" largura="20" altura="5"/>
        <campo nome="TstRelDam.Obs" x="22" y="0" largura="20" altura="5" cresce="sim"/>
        <sub x="45" y="0" largura="45">
          <dados><de>TstRelReceitas</de><ordem>TstRelReceitas.Receita</ordem>
            <liga campo="TstRelReceitas.Dam" com="TstRelDam.Dam"/></dados>
          <detalhe altura="5"><texto x="0" y="0" largura="40" altura="5">{TstRelReceitas.Receita} {TstRelReceitas.Valor:valor}</texto></detalhe>
          <rodape altura="5"><total funcao="soma" campo="TstRelReceitas.Valor" x="0" y="0" largura="40" altura="5"/></rodape>
        </sub>
      </detalhe>
      <rodapePagina altura="6"><total funcao="contagem" x="0" y="0" largura="40" altura="5"/></rodapePagina>
    </relatorio>)";
    Relatorio r(LeDefinicaoRelatorioTexto(xml, QStringLiteral("sub.rpt")), QStringLiteral("/tmp/sub.rpt"));
    r.defineSelecao(QStringLiteral("{TstRelDam.Dam} <= '00000020'"));
    const DocumentoRelatorio& doc = r.documento();
    // 100 mm less margins, header and footer leave 78 mm; a DAM takes 15 mm
    // (two revenue lines and their total), the first one more for its note.
    ASSERT_GE(doc.quantidadePaginas(), 4);
    const int n = doc.quantidadePaginas();
    QStringList tudo;
    int contagens = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList t = doc.textosPagina(p);
        EXPECT_EQ(t.first(), QStringLiteral("SANTA CRUZ - %1/%2").arg(p + 1).arg(n));
        contagens += t.last().toInt();  // the page footer counts the page's rows
        tudo << t;
    }
    EXPECT_EQ(contagens, 20);
    EXPECT_TRUE(tudo.contains(QStringLiteral("001 7,00")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("8,50")));  // DAM 7: 7,00 + 1,50
    EXPECT_TRUE(tudo.contains(QStringLiteral("21,50")));  // DAM 20
    EXPECT_FALSE(tudo.contains(QStringLiteral("00000021")));
    // The grown note pushes the next DAM down by more than one line.
    double yPrimeiro = -1, ySegundo = -1;
    for (const OperacaoDesenho& o : doc.paginas[0].operacoes) {
        if (o.texto == QLatin1String("00000001")) yPrimeiro = o.ret.top();
        if (o.texto == QLatin1String("00000002")) ySegundo = o.ret.top();
    }
    EXPECT_GT(ySegundo - yPrimeiro, 16 * TwipsPorMm);
}

}  // namespace
