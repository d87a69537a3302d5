// Report definitions read without a database: the faults a definition file
// is refused for, each named in the message with the file; the accented
// words of the format; the bars of the collection code.
#include "reports/CodigoBarras.h"
#include "reports/DefinicaoRelatorio.h"
#include "reports/ErrosRelatorio.h"
#include "reports/Relatorio.h"

#include <gtest/gtest.h>

namespace {

// A definition the layer cannot read, or one that names what it does not
// declare, is refused when the report is opened.
TEST(DefinicaoRelatorio, RecusadaComOArquivoEOMotivo) {
    const QList<QPair<QByteArray, QString>> invalidos{
        {"<relatorio><detalhe altura='5'/></relatorio>", "falta <dados>"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><campo nome='T.x' x='0' y='0' largura='5'/></detalhe>"
         "</relatorio>",
         "falta o atributo \"altura\""},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><campo nome='T.x' x='0' y='0' largura='5' altura='5' "
         "alinhamento='meio'/></detalhe></relatorio>",
         "alinhamento \"meio\""},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><campo nomi='T.x'/></detalhe></relatorio>",
         "atributo \"nomi\" desconhecido"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><campo nome='Inexistente' x='0' y='0' largura='5' "
         "altura='5'/></detalhe></relatorio>",
         "não é Tabela.Campo nem uma <coluna>"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><texto x='0' y='0' largura='5' altura='5'>{@Falta}</texto>"
         "</detalhe></relatorio>",
         "\"Falta\" não está declarado"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><textos/></detalhe></relatorio>", "<textos>"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'><texto x='0' y='0' largura='5' altura='5'>{T.x:moeda}</texto>"
         "</detalhe></relatorio>",
         "formato \"moeda\""},
        {"<relatorio><dados><de>T</de><selecao>{T.x} ==</selecao></dados></relatorio>", "T.x"},
        {"<relatorio><dados><de>T</de></dados><detalhe altura='5'>", "XML inválido"},
    };
    for (const auto& c : invalidos) {
        SCOPED_TRACE(c.first.toStdString());
        try {
            Relatorio r(LeDefinicaoRelatorioTexto(c.first, QStringLiteral("ruim.rpt")), QStringLiteral("/x/ruim.rpt"));
            ADD_FAILURE();
        } catch (const ErroExecucao& e) {
            EXPECT_TRUE(e.descricao().contains(QStringLiteral("ruim.rpt"))) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().contains(c.second)) << e.descricao().toStdString();
        }
    }
}

// Accented words of the format are read as written: "ofício" paper, "não".
TEST(DefinicaoRelatorio, PalavrasAcentuadas) {
    const DefinicaoRelatorio d = LeDefinicaoRelatorioTexto(
        "<relatorio papel='Ofício'><dados><de>T</de></dados><detalhe altura='5'><texto x='0' y='0' largura='5' "
        "altura='5' negrito='não'>x</texto></detalhe></relatorio>",
        QStringLiteral("acentos.rpt"));
    EXPECT_NEAR(d.pagina.size(QPageSize::Millimeter).height(), 330, 0.5);
}

// The bars of a 44-digit collection code as libzint encodes them.
TEST(CodigoBarras, I2de5DoCodigoDeArrecadacao) {
    const BarrasI2de5 c = CodificaI2de5(QStringLiteral("81690000001502500010000000101010001202403100"));
    EXPECT_EQ(c.modulos, 405);  // start 4 + 22 pairs of 18 + stop 5
    EXPECT_EQ(c.barras.first(), qMakePair(0, 1));
    EXPECT_EQ(c.barras.last(), qMakePair(404, 1));
    // An odd count of digits gets a leading zero; anything but digits is
    // refused, so a damaged code is never printed as bars.
    EXPECT_EQ(CodificaI2de5(QStringLiteral("123")).barras, CodificaI2de5(QStringLiteral("0123")).barras);
    for (const char* ruim : {"", "8169 0000", "81690000A"}) {
        try {
            CodificaI2de5(QString::fromLatin1(ruim));
            ADD_FAILURE() << ruim;
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), ErroFormulaRelatorio) << ruim;
        }
    }
}

}  // namespace
