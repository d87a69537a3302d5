/*
 * Builds the shared fixture for the listing tests. criaDados empties the data tables and fills
 * them with a small municipality whose rows cover the cases the printed listings must include or
 * leave out. criaCatalogo resets TbListagensVyr to a fixed set of catalogue rows.
 * preparaProgramaTeste sets the globals that report headings read. ImpressoraPdf redirects printer
 * output into one PDF in a temporary folder for as long as it lives, counts the prints, and reads
 * the last one back through pdftotext.
 */
#include "ListagensTeste.h"

#include "reports/DocumentoRelatorio.h"
#include "reports/Impressao.h"
#include "reports/SaidaPdf.h"

#include "core/Globals.h"
#include "support/TestDb.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ListagensTeste {

// criaCatalogo's DELETE keeps only the row whose title equals this text exactly, so a change here
// would delete the certificate row instead of keeping it.
const QString TituloCdam = QStringLiteral("Certidao da Divida Ativa - CDAM por pessoa");

// Clears these tables first so rows left by earlier runs cannot change counts such as "Total de
// contribuintes: 2". TbEmpresa is not cleared: its row with key 1 is upserted through ON DUPLICATE
// KEY UPDATE, so a rerun does not fail on a duplicate key.
void criaDados() {
    TestDb::limpa({QStringLiteral("TbPessoas"), QStringLiteral("TbReceitas"), QStringLiteral("TbDistrito"),
                   QStringLiteral("TbBairro"), QStringLiteral("TbTipoLogradouro"), QStringLiteral("TbLogradouro"),
                   QStringLiteral("TbUFM"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbDam"),
                   QStringLiteral("TbParcelasDam")});
    // The rows hold the edge cases the tests check. Taxpayer 000003 has an empty CNPJ and no
    // address. 000004 is of type '3'. DAM 00000104 is a simulation ('S'). Among the inscribed
    // instalments, 00000202 is paid, 00000203 is not valid for payment, and 00000206 has no book
    // or CDAM. DAM 00000201 carries interest and fine: 200+20+10 = 230,00 and 200+0+5 = 205,00,
    // which make the 435,00 total the certificate test reads.
    TestDb::executa(QStringList{
        QStringLiteral("INSERT INTO TbEmpresa (CodEmpresa, Municipio, Cidade, Estado) VALUES (1, 'Vila Serena', "
                       "'Vila Serena', 'MG') ON DUPLICATE KEY UPDATE Municipio = VALUES(Municipio), Cidade = VALUES(Cidade)"),
        QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, CNPJ, TipoLogra, Logradouro, Numero, "
                       "Bairro, Cidade, Uf) VALUES "
                       "('000001', '1', 'MARIA DA SILVA', '11144477735', NULL, 'RUA', 'DAS FLORES', '10', 'CENTRO', "
                       "'VILA SERENA', 'MG'),"
                       "('000002', '2', 'COMÉRCIO D''ÁVILA LTDA', NULL, '11222333000181', 'AVENIDA', 'BRASIL', '200', "
                       "'ALTO DA BOA VISTA', 'VILA SERENA', 'MG'),"
                       "('000003', '1', 'JOÃO PEREIRA', '52998224725', '', NULL, NULL, NULL, NULL, NULL, NULL),"
                       "('000004', '3', 'ANA SOUZA', '39053344705', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                       "('000095', '2', 'FUNDO MUNICIPAL', NULL, '99888777000166', NULL, NULL, NULL, NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO TbReceitas (Receita, Descricao, Sigla, Formula, Codigo_Contabil) VALUES "
                       "('001', 'IMPOSTO PREDIAL E TERRITORIAL URBANO', 'IPTU', '001', '1.1.1.2.02.00'),"
                       "('002', 'IMPOSTO SOBRE SERVIÇOS', 'ISSQN', '002', '1.1.1.3.05.00'),"
                       "('007', 'TAXA DE LICENÇA', 'TL', NULL, NULL)"),
        QStringLiteral("INSERT INTO TbDistrito VALUES ('01', 'SEDE'), ('02', 'SÃO JOSÉ')"),
        QStringLiteral("INSERT INTO TbBairro (CodBairro, Distrito, NomeOficial, NomeUsual, CEPGERAL) VALUES "
                       "('001', '01', 'CENTRO', 'CENTRINHO', '35000-000'), ('002', '01', 'ALTO DA BOA VISTA', NULL, NULL),"
                       "('003', '02', 'VILA NOVA', NULL, '35001-000')"),
        QStringLiteral("INSERT INTO TbTipoLogradouro VALUES ('001', 'RUA', 'R.'), ('002', 'AVENIDA', 'AV.')"),
        QStringLiteral("INSERT INTO TbLogradouro (CodLogradouro, Distrito, CodBairro, TipoLogradouro, Descricao, CEP) VALUES "
                       "('0001', '01', '001', '001', 'DAS FLORES', '35000-010'),"
                       "('0002', '01', '002', '002', 'BRASIL', '35000-020')"),
        QStringLiteral("INSERT INTO TbUFM VALUES ('2024', '01', 3.1234), ('2024', '02', 3.2), ('2025', '01', 3.5555)"),
        QStringLiteral("INSERT INTO TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, CodLogradouro, CodBairro, "
                       "AreaEdificada, Inativo) VALUES "
                       "('000010', '00001', '001', '000001', '0001', '001', 120.50, '0'),"
                       "('000011', '00002', '001', '000002', '0002', '002', 80.00, '0'),"
                       "('000012', '00003', '001', '000003', '0001', '001', 0, '1')"),
        QStringLiteral("INSERT INTO TbDam (DAM, Contribuinte, Imovel, Exercicio, Receita, Qtd_Parcelas, Valor, "
                       "Data_Lancamento, Data_Vencto, SimulacaoLancamento) VALUES "
                       "('00000101', '000001', '000010', '2024', '001', 1, 150.25, '2024-03-05', '2024-04-10', 'N'),"
                       "('00000102', '000002', NULL, '2024', '002', 1, 1000.00, '2024-03-20', '2024-04-20', NULL),"
                       "('00000103', '000003', NULL, '2024', '007', 1, 77.77, '2024-05-02', '2024-06-01', 'N'),"
                       "('00000104', '000001', '000010', '2024', '001', 1, 999.99, '2024-03-10', '2024-04-10', 'S')"),
        // Paid instalments, and unpaid ones inscribed in the debt book (or not).
        QStringLiteral("INSERT INTO TbParcelasDam (Dam, Parcela, Contribuinte, Exercicio, Receita, Valor, Vencimento, "
                       "Valor_pago, Data_Pagamento, ValidoParaPagto, Aviso, Numero_Livro_Tombo, CDAM, "
                       "Data_Inscricao_Divida, Valor_Juros, Valor_Multa) VALUES "
                       "('00000101', '00', '000001', '2024', '001', 150.25, '2024-04-10', 150.25, '2024-04-08', 'S', "
                       "'0000000001', NULL, NULL, NULL, 0, 0),"
                       "('00000102', '00', '000002', '2024', '002', 1000.00, '2024-04-20', 1000.00, '2024-04-19', 'S', "
                       "'0000000001', NULL, NULL, NULL, 0, 0),"
                       "('00000103', '00', '000003', '2024', '007', 77.77, '2024-06-01', 77.77, '2024-06-01', 'S', "
                       "'0000000002', NULL, NULL, NULL, 0, 0),"
                       "('00000201', '01', '000001', '2023', '001', 200.00, '2023-04-10', 0, NULL, 'S', NULL, "
                       "'0000000001', '0000000001.001', '2024-01-15', 20.00, 10.00),"
                       "('00000201', '02', '000001', '2023', '001', 200.00, '2023-05-10', 0, NULL, 'S', NULL, "
                       "'0000000001', '0000000001.001', '2024-01-15', 0, 5.00),"
                       "('00000202', '00', '000001', '2023', '007', 50.00, '2023-06-10', 50.00, '2024-02-01', 'S', NULL, "
                       "'0000000001', '0000000001.001', '2024-01-15', 0, 0),"
                       "('00000203', '00', '000003', '2023', '002', 300.00, '2023-04-10', 0, NULL, 'N', NULL, "
                       "'0000000001', '0000000001.002', '2024-01-15', 0, 0),"
                       "('00000204', '00', '000003', '2023', '002', 310.00, '2023-04-10', 0, NULL, 'S', NULL, "
                       "'0000000001', '0000000001.002', '2024-01-15', 0, 0),"
                       "('00000205', '00', '000095', '2023', '001', 999.00, '2023-04-10', 0, NULL, 'S', NULL, "
                       "'0000000001', '0000000001.003', '2024-01-15', 0, 0),"
                       "('00000206', '00', '000002', '2023', '001', 88.00, '2023-04-10', 0, NULL, 'S', NULL, "
                       "NULL, NULL, NULL, 0, 0)"),
    });
}

// Deletes every catalogue row except the certificate row and inserts the test rows afresh. Each
// test calls it in SetUp, so rows a test adds do not leak into the next. The doubled backslashes
// in the formula reach SQL as \r\n escapes rather than raw control characters from the C++
// literal.
void criaCatalogo() {
    TestDb::executa(QStringList{
        QStringLiteral("DELETE FROM TbListagensVyr WHERE Titulo <> '%1'").arg(TituloCdam),
        QStringLiteral("INSERT INTO TbListagensVyr (Titulo, Arquivo, Ativo, Selecao, Campo, Grupo, TipoCampo, "
                       "FormulaAdicional, IndexParaTitulo) VALUES "
                       "('Tabela de Receitas', 'tabreceitas.rpt', '1', NULL, NULL, 'T', NULL, NULL, NULL),"
                       "('Tabela de Distritos', 'tabdistritos.rpt', '1', NULL, NULL, 'T', NULL, NULL, NULL),"
                       "('Tabela de Bairros', 'tabbairros.rpt', '0', NULL, NULL, 'T', NULL, NULL, NULL),"
                       "('Tabela de Logradouros', 'tablogradouros.rpt', '1', NULL, NULL, 'T', NULL, NULL, NULL),"
                       "('Tabela de Valores da UFM', 'tabufm.rpt', '1', NULL, NULL, 'T', NULL, NULL, NULL),"
                       "('Relação de Contribuintes', 'relcontribuintes.rpt', '1', 'P', 'tbpessoas.CodPessoa', 'C', 'C', "
                       "'', '3'),"
                       "('Contribuintes Pessoas Físicas', 'relcontribuintes.rpt', '0', 'C', 'tbpessoas.CodPessoa', 'C', "
                       "'N', '{TbPessoas.TipoPessoa} = \"1\" or\\r\\n{TbPessoas.TipoPessoa} = \"3\"', '3'),"
                       "('Relação de Imóveis', 'relimoveis.rpt', '1', 'I', 'TbUndImobiliaria.CCI', 'I', 'C', NULL, '3'),"
                       "('Parcelas Pagas no Período', 'relpagamentos.rpt', '1', 'P', 'TbParcelasDam.Data_Pagamento', "
                       "'A', 'D', NULL, '3'),"
                       "('DAMs Lançados no Período', 'rellancamentos.rpt', '1', 'P', 'TbDam.Data_Lancamento', 'U', 'D', "
                       "NULL, '3'),"
                       "('Indicadores', 'tabreceitas.rpt', '1', NULL, NULL, 'G', NULL, NULL, NULL)"),
    });
}

// NomePrefeitura keeps its trailing blank on purpose. The catalogue tests expect heading field 1
// without it and title field 1 with it (prefeitura + ' '), so removing the blank changes both
// expectations.
void preparaProgramaTeste() {
    PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA ");
    TituloSistema = QStringLiteral("Quorvane Versão 1.0.0");
}

namespace {

// Runs a program and waits up to 60 seconds for it. Failures are recorded as non-fatal EXPECTs, so
// the caller still gets whatever the program wrote to stdout. On a non-zero exit, the program's
// stderr text is attached to the failure.
QString executa(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The QTemporaryDir is static, so every ImpressoraPdf shares one folder that is created on first
// use and removed at program exit. Each print overwrites the same impresso.pdf, so the file always
// holds the last document. The lambda captures this, which is why the destructor must clear the
// printer output.
ImpressoraPdf::ImpressoraPdf() {
    static QTemporaryDir dir;
    pasta_ = dir.path();
    defineSaidaImpressora([this](const DocumentoRelatorio& d, const QString&) {
        ++impressos_;
        GravaPdf(d, QDir(pasta_).filePath(QStringLiteral("impresso.pdf")));
    });
}

// Resets the printer output to an empty function, so no later print calls into the lambda of a
// destroyed object.
ImpressoraPdf::~ImpressoraPdf() { defineSaidaImpressora({}); }

// When nothing has been printed through this instance, it returns empty without running pdftotext.
// This matters because the shared folder may still hold a PDF from an earlier instance. pdftotext
// -layout writes to stdout ("-"). The text is split at newlines and at form feeds, which separate
// the pages. Each line is squeezed and empty ones are dropped, so "  000003   JOÃO  PEREIRA "
// becomes "000003 JOÃO PEREIRA".
QStringList ImpressoraPdf::linhas() const {
    const QString pdf = QDir(pasta_).filePath(QStringLiteral("impresso.pdf"));
    if (impressos_ == 0) return {};
    QStringList r;
    for (const QString& l : executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                .split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
        if (!l.simplified().isEmpty()) r << l.simplified();
    return r;
}

// Joins the squeezed lines with '\n', so searches in tests can span a whole page but never match
// across two lines.
QString ImpressoraPdf::texto() const { return linhas().join('\n'); }

}  // namespace ListagensTeste
