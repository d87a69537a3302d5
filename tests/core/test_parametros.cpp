/*
 * Checks CarregaParametros, which reads the TbEmpresa row into global settings, and
 * ContextoTributarioDaSessao, which hands those globals to the tax engine. SetUp empties the
 * table, sets the program folder and seeds some globals with "antes" or "1999". This shows whether
 * a load replaced a value or kept the old one. msg collects every message the load shows, with its
 * title and icon, so a test can check both the message and the values loaded after it.
 */
#include "core/ContextoDaSessao.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class Parametros : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbEmpresa")});
        // The program folder is the base of the default report folder; the expected value is
        // "/opt/quorvane/relatorios/".
        Programa::definePasta(QStringLiteral("/opt/quorvane"));
        ReceitaIptu = QStringLiteral("antes");
        PastaRelatorios = QStringLiteral("antes");
        ConvenioFebraban = QStringLiteral("antes");
        ExercicioAtual = QStringLiteral("1999");
    }
    // Resetting the folder keeps later tests from inheriting this path.
    void TearDown() override { Programa::definePasta(QString()); }

    // A complete, sensible row; each test changes what it needs.
    void insereLinha(const QString& extras = QString()) {
        // Each column holds a distinct value so each global can be matched to its source.
        // Municipio is lower case to show that it is upper-cased. DuplicarCNPJ is 'S' to show that
        // only '1' counts as true.
        TestDb::executa(QStringLiteral(
            "INSERT INTO TbEmpresa (CodEmpresa, Municipio, Aparencia, CodigoIPTU, CodigoIissqn, CodigoTcl, CodigoTlp, "
            "CodigoTrl, CodigoItbi, CodigoIissA, Cidade, CodigoINSS, CodigoIRRF, tipoCoordenadas, CodigoExpediente, "
            "ParametroBci, DuplicarNome, DuplicarCPF, DuplicarCNPJ, GerarInscricao, NumeroMaxParcela, "
            "ValorMinimoParcela, Exercicio, CodigoAIDF, RptAlvara, RptDam, RptExtPessoaC, RptExtPessoaR, "
            "RptExtPessoaS, RptExtImovelC, RptExtImovelR, RptExtImovelS, RptCndImovel, RptCND, RptCarneIPTU, "
            "PathRpts, FormatoEndereco, ValidadeCnd, CodFebraban, CodigoAlvara, CodBaixaPgColetoria, "
            "RemembrarLoteComDivida, RptZeva, RptCertidaoBaixa) VALUES (1, 'vila nova', '2', '101', '103', '105', '106', '104', "
            "'108', '109', 'VILA NOVA', '118', '119', '0', '102', '1', '1', '0', 'S', '1', '12', 2.50, '2019', "
            "'07', 'alv.rpt', 'd.rpt', 'pc.rpt', 'pr.rpt', 'ps.rpt', 'ic.rpt', 'ir.rpt', 'is.rpt', 'ci.rpt', "
            "'cp.rpt', 'carne.rpt', 'C:/SISTEMA/RELATORIOS/', '2', '45', '1234', '12', '015', '0', 'zeva.rpt', "
            "'baixa.rpt')"));
        // The UPDATE has no WHERE; it changes the single row just inserted.
        if (!extras.isEmpty()) TestDb::executa(QStringLiteral("UPDATE TbEmpresa SET ") + extras);
    }

    ScriptMensagens msg;
};

// ParametroBciPadrao "001" and ReceitaTip "007" come from no column, so they are fixed values.
// ValorMinimoParcela 2.50 becomes 250 centavos. 'vila nova' becomes "PREFEITURA MUNICIPAL DE VILA
// NOVA".
TEST_F(Parametros, LinhaCompletaCarregaCadaVariavel) {
    insereLinha();
    CarregaParametros();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(ParametroBciPadrao, QStringLiteral("001"));
    EXPECT_EQ(ReceitaTip, QStringLiteral("007"));
    EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));
    EXPECT_EQ(ModeloAparencia, QStringLiteral("2"));
    EXPECT_EQ(ReceitaIptu, QStringLiteral("101"));
    EXPECT_EQ(ReceitaIssAutonomo, QStringLiteral("109"));
    EXPECT_EQ(ReceitaExpediente, QStringLiteral("102"));
    EXPECT_EQ(ReceitaInss, QStringLiteral("118"));
    EXPECT_EQ(SistemaCoordenadas, QStringLiteral("0"));
    EXPECT_EQ(UsaParametroBci, QStringLiteral("1"));
    EXPECT_TRUE(PermiteNomeDuplicado);
    EXPECT_FALSE(PermiteCpfDuplicado);
    EXPECT_FALSE(PermiteCnpjDuplicado);  // "S" is not "1"
    EXPECT_TRUE(GeraInscricaoAutomatica);
    EXPECT_EQ(MaxParcelas, 12);
    EXPECT_EQ(MinimoParcelaUfm, Decimal::fromCentavos(250));
    EXPECT_EQ(ExercicioAtual, QStringLiteral("2019"));
    EXPECT_EQ(CodigoDocAidf, QStringLiteral("07"));
    EXPECT_EQ(RelatorioCarneIptu, QStringLiteral("carne.rpt"));
    EXPECT_EQ(PastaRelatorios, QStringLiteral("C:/SISTEMA/RELATORIOS/"));
    EXPECT_EQ(ModeloEndereco, QStringLiteral("2"));
    EXPECT_EQ(DiasValidadeCnd, 45);
    EXPECT_EQ(ConvenioFebraban, QStringLiteral("1234"));
    EXPECT_EQ(CodigoDocAlvara, QStringLiteral("12"));
    EXPECT_EQ(CodBaixaColetoria, QStringLiteral("015"));
    EXPECT_EQ(RemembramentoComDivida, QStringLiteral("0"));
    EXPECT_EQ(RelatorioZeva, QStringLiteral("zeva.rpt"));
    EXPECT_EQ(RelatorioCertidaoBaixa, QStringLiteral("baixa.rpt"));
    EXPECT_EQ(CidadePadrao, QStringLiteral("VILA NOVA"));

    // Loading again gives the same values, and replaces the exercise chosen since.
    ExercicioAtual = QStringLiteral("2021");
    // A second load must overwrite ExercicioAtual, even after it was changed to 2021.
    CarregaParametros();
    EXPECT_EQ(ExercicioAtual, QStringLiteral("2019"));
    EXPECT_EQ(MaxParcelas, 12);
}

// What the tax engine is handed is what the log-in and the parameters left,
// read at the moment it is asked for.
TEST_F(Parametros, OMotorRecebeOsParametrosCarregados) {
    insereLinha();
    CarregaParametros();
    // The context copies the globals at the moment of the call; ParametroBci '1' becomes
    // usaParametroBci true.
    ContextoTributario c = ContextoTributarioDaSessao();
    EXPECT_EQ(c.exercicioAtual, QStringLiteral("2019"));
    EXPECT_EQ(c.nomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));
    EXPECT_EQ(c.convenioFebraban, QStringLiteral("1234"));
    EXPECT_EQ(c.minimoParcelaUfm, Decimal::fromCentavos(250));
    EXPECT_TRUE(c.usaParametroBci);
    EXPECT_EQ(c.parametroBciPadrao, QStringLiteral("001"));

    // Setting ParametroBci to '0' and reloading must turn usaParametroBci off.
    TestDb::executa(QStringLiteral("UPDATE TbEmpresa SET ParametroBci = '0'"));
    CarregaParametros();
    ExercicioAtual = QStringLiteral("2021");  // chosen at the log-in
    // Asking again after ExercicioAtual changes shows 2021, so the context is not cached from the
    // earlier load.
    c = ContextoTributarioDaSessao();
    EXPECT_FALSE(c.usaParametroBci);
    EXPECT_EQ(c.exercicioAtual, QStringLiteral("2021"));
}

// Each NULL or empty column has its own fallback, and no message is shown. Municipio gives the
// prefix with a trailing blank. Exercicio gives the current year, and PathRpts '' gives the
// program folder plus "/relatorios/". The other fallbacks are "1" for coordinates, "006" for
// expediente, false for DuplicarNome, 1 for the minimum and "carne-iptu.rpt".
TEST_F(Parametros, NulosEVaziosSeguemSuasRegras) {
    insereLinha(QStringLiteral("Municipio = NULL, Exercicio = NULL, PathRpts = '', RptAlvara = NULL, "
                               "tipoCoordenadas = NULL, CodigoExpediente = NULL, DuplicarNome = NULL, "
                               "ValorMinimoParcela = NULL, RptCarneIPTU = NULL"));
    CarregaParametros();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE "));
    EXPECT_EQ(ExercicioAtual, QString::number(QDate::currentDate().year()));
    EXPECT_EQ(PastaRelatorios, QStringLiteral("/opt/quorvane/relatorios/"));
    EXPECT_EQ(RelatorioAlvara, QString());
    EXPECT_EQ(SistemaCoordenadas, QStringLiteral("1"));
    EXPECT_EQ(ReceitaExpediente, QStringLiteral("006"));
    EXPECT_FALSE(PermiteNomeDuplicado);
    EXPECT_EQ(MinimoParcelaUfm, Decimal(1));
    EXPECT_EQ(RelatorioCarneIptu, QStringLiteral("carne-iptu.rpt"));
}

// A NULL CodigoIPTU and a non-numeric NumeroMaxParcela each show one error, as description,
// newline and number. ReceitaIptu keeps "antes", yet the columns read after it are still loaded.
TEST_F(Parametros, ColunaDeTextoNulaMostraErroEContinua) {
    insereLinha(QStringLiteral("CodigoIPTU = NULL, NumeroMaxParcela = 'xx'"));
    CarregaParametros();
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.textos()[0], QStringLiteral("Erro: Uso inválido de Null\n94"));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Busca Parametros do Sistema"));
    EXPECT_EQ(msg.textos()[1], QStringLiteral("Erro: Tipos incompatíveis\n13"));
    EXPECT_EQ(ReceitaIptu, QStringLiteral("antes"));
    EXPECT_EQ(ReceitaIssAutonomo, QStringLiteral("109"));  // loading went on
    EXPECT_EQ(ConvenioFebraban, QStringLiteral("1234"));
}

// With both CodigoIPTU and CodigoIissA NULL, only the critical warning is shown, not the null
// error. NomePrefeitura and PastaRelatorios take placeholder values, while ReceitaIptu and
// ConvenioFebraban keep "antes".
TEST_F(Parametros, SemReceitasParaNosPresets) {
    insereLinha(QStringLiteral("CodigoIPTU = NULL, CodigoIissA = NULL"));
    CarregaParametros();
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(), QStringLiteral("Atenção. Entre na tabela de parametros e configure o sistema"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(NomePrefeitura, QStringLiteral("NOME MUNICIPIO"));
    EXPECT_EQ(PastaRelatorios, QStringLiteral("/opt/quorvane/relatorios/"));
    EXPECT_EQ(ReceitaIptu, QStringLiteral("antes"));
    EXPECT_EQ(ConvenioFebraban, QStringLiteral("antes"));
}

// With no row, one notice is shown and defaults are applied. MaxParcelas goes from 3 to 45,
// ReceitaIptu becomes "001" and NomePrefeitura gets a placeholder town.
TEST_F(Parametros, SemLinhaUsaOsPadroes) {
    MaxParcelas = 3;
    CarregaParametros();
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(), QStringLiteral("Não existe configuração!\nO sistema irá assumir uma configuração padrão..."
                                           "Entre em Manutenção/Parâmetros e configure o sistema."));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Busca parametros"));
    EXPECT_EQ(ReceitaTip, QStringLiteral("007"));
    EXPECT_EQ(MaxParcelas, 45);
    EXPECT_TRUE(GeraInscricaoAutomatica);
    EXPECT_EQ(ReceitaIptu, QStringLiteral("001"));
    EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE NOME DO MUNICÍPIO"));
    // Variables without a default keep what they had.
    EXPECT_EQ(PastaRelatorios, QStringLiteral("antes"));
    EXPECT_EQ(ConvenioFebraban, QStringLiteral("antes"));
    // ExercicioAtual keeps "1999" rather than taking the current year as it does for a NULL
    // column.
    EXPECT_EQ(ExercicioAtual, QStringLiteral("1999"));
}

}  // namespace
