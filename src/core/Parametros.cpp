/*
 * Loads the system parameters from the company row with code 1 into program-wide globals.
 * CarregaParametros takes one of four paths. A failed query leaves the presets, and a missing row
 * gets the fixed defaults of padroesSemLinha. A row without both the IPTU and the autonomous ISS
 * codes leaves the presets alone. Otherwise the presets are applied and leColunas copies the row
 * column by column, each through one of the rules texto, seNaoNulo, inteiro or flag, all wrapped
 * in entrada. A bad column therefore shows an error box and loading goes on, with the variable
 * keeping its preset or earlier value.
 */
#include "Parametros.h"

#include "Globals.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QDate>
#include <QDir>
#include <functional>

namespace {

const QString TituloErro = QStringLiteral("Busca Parametros do Sistema");

void mostraErro(int numero, const QString& descricao) {
    // The number follows the description on its own line, since the CR becomes a line break in the
    // box.
    Mensagem(QStringLiteral("Erro: ") + descricao + '\r' + QString::number(numero), vbCritical, TituloErro);
}

// Runs one entry of the loading; an error shows its message and the loading
// goes on with the next entry.
void entrada(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

ErroExecucao nuloInvalido() { return ErroExecucao(ErroUsoInvalidoNull, QStringLiteral("Uso inválido de Null")); }

// Rule "text": a null column is an error and the variable keeps its value.
void texto(const Recordset& rs, const char* coluna, QString& variavel) {
    entrada([&] {
        const QVariant v = rs.valor(QString::fromLatin1(coluna));
        // A null column throws, so the variable keeps its previous value and an error box reports
        // the invalid use of Null.
        if (v.isNull()) throw nuloInvalido();
        variavel = rs.texto(QString::fromLatin1(coluna));
    });
}

// Rule "if not null": a null column gives the When-Null value, or keeps the
// variable when there is none.
void seNaoNulo(const Recordset& rs, const char* coluna, QString& variavel, const QString* quandoNulo = nullptr) {
    entrada([&] {
        const QVariant v = rs.valor(QString::fromLatin1(coluna));
        // Example: a null ParametroBci gives "0" through its When-Null value, while a null
        // CodigoINSS leaves ReceitaInss as it was.
        if (!v.isNull()) variavel = rs.texto(QString::fromLatin1(coluna));
        else if (quandoNulo) variavel = *quandoNulo;
    });
}

void inteiro(const Recordset& rs, const char* coluna, int& variavel) {
    entrada([&] {
        const QVariant v = rs.valor(QString::fromLatin1(coluna));
        if (v.isNull()) throw nuloInvalido();
        bool ok = false;
        // Surrounding blanks are ignored. Text that is not an integer, or an integer outside
        // -32768..32767, is an incompatible-types error: "40000" fails, and the variable keeps its
        // value.
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok || n < -32768 || n > 32767) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
        variavel = n;
    });
}

void flag(const Recordset& rs, const char* coluna, bool& variavel) {
    entrada([&] {
        const QVariant v = rs.valor(QString::fromLatin1(coluna));
        // Only the exact text "1" sets the flag; null, "0", " 1" or "true" all clear it, so the
        // preset value is replaced by the column.
        variavel = !v.isNull() && v.toString() == QStringLiteral("1");
    });
}

QString pastaRelatoriosPadrao() {
    // The path Programa::caminho gives for "relatorios", normalised by cleanPath and ending with a
    // slash.
    return QDir::cleanPath(Programa::caminho(QStringLiteral("relatorios"))) + '/';
}

// Used when the company row is missing. It leaves PastaRelatorios, CidadePadrao, ExercicioAtual,
// ConvenioFebraban, CodBaixaColetoria, ReceitaTip and some report names as they were.
void padroesSemLinha() {
    RelatorioCertidaoBaixa.clear();
    ModeloAparencia = QStringLiteral("1");
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE NOME DO MUNICÍPIO");
    ReceitaIptu = QStringLiteral("001");
    ReceitaIssqn = QStringLiteral("003");
    ReceitaTcl = QStringLiteral("005");
    ReceitaTlp = QStringLiteral("006");
    ReceitaTrl = QStringLiteral("004");
    ReceitaItbi = QStringLiteral("008");
    ReceitaIssAutonomo = QStringLiteral("009");
    ReceitaInss = QStringLiteral("018");
    ReceitaIrrf = QStringLiteral("019");
    SistemaCoordenadas = QStringLiteral("1");
    ReceitaExpediente = QStringLiteral("002");
    UsaParametroBci = QStringLiteral("0");
    PermiteNomeDuplicado = false;
    PermiteCpfDuplicado = false;
    PermiteCnpjDuplicado = false;
    GeraInscricaoAutomatica = true;
    MaxParcelas = 45;
    MinimoParcelaUfm = Decimal(1);
    CodigoDocAidf = QStringLiteral("01");
    RelatorioAlvara = QStringLiteral("alvara.rpt");
    RelatorioDam = QStringLiteral("dam.rpt");
    RelatorioExtratoPessoaAnalitico = QStringLiteral("extpessoar01.rpt");
    RelatorioExtratoPessoaSintetico = QStringLiteral("extpessoar01.rpt");
    RelatorioExtratoPessoaEspecial = QStringLiteral("extpessoar01.rpt");
    RelatorioExtratoImovelAnalitico = QStringLiteral("extimovel01.rpt");
    RelatorioExtratoImovelSintetico = QStringLiteral("extimovel01.rpt");
    RelatorioExtratoImovelEspecial = QStringLiteral("extimovel01.rpt");
    RelatorioCndImovel = QStringLiteral("cndi.rpt");
    RelatorioCndPessoa = QStringLiteral("cndp.rpt");
    ModeloEndereco = QStringLiteral("1");
    DiasValidadeCnd = 30;
    CodigoDocAlvara = QStringLiteral("11");
    RemembramentoComDivida = QStringLiteral("1");
}

// Applied before the row is read, so these values stay wherever their column fails or is skipped.
// After a failed query, they are the whole setting.
void presets() {
    ReceitaTip = QStringLiteral("007");
    CodigoDocAlvara = QStringLiteral("11");
    ModeloAparencia = QStringLiteral("1");
    NomePrefeitura = QStringLiteral("NOME MUNICIPIO");
    DiasValidadeCnd = 30;
    RelatorioCndImovel = QStringLiteral("cndi.rpt");
    RelatorioCndPessoa = QStringLiteral("cndp.rpt");
    CidadePadrao.clear();
    CodBaixaColetoria = QStringLiteral("005");
    SistemaCoordenadas = QStringLiteral("1");
    RemembramentoComDivida = QStringLiteral("1");
    PastaRelatorios = pastaRelatoriosPadrao();
}

void leColunas(const Recordset& rs) {
    texto(rs, "Aparencia", ModeloAparencia);
    entrada([&] {
        const QVariant v = rs.valor(QStringLiteral("Municipio"));
        // A null municipality still yields the prefix alone, "PREFEITURA MUNICIPAL DE ". A name is
        // upper-cased, so "Nova Vila" gives "PREFEITURA MUNICIPAL DE NOVA VILA".
        NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE ") +
                         (v.isNull() ? QString() : rs.texto(QStringLiteral("Municipio")).toUpper());
    });
    texto(rs, "CodigoIptu", ReceitaIptu);
    texto(rs, "CodigoIissqn", ReceitaIssqn);
    texto(rs, "CodigoTcl", ReceitaTcl);
    texto(rs, "CodigoTlp", ReceitaTlp);
    texto(rs, "CodigoTrl", ReceitaTrl);
    texto(rs, "CodigoItbi", ReceitaItbi);
    texto(rs, "CodigoIissA", ReceitaIssAutonomo);
    texto(rs, "Cidade", CidadePadrao);
    seNaoNulo(rs, "CodigoINSS", ReceitaInss);
    seNaoNulo(rs, "CodigoIRRF", ReceitaIrrf);
    const QString um = QStringLiteral("1"), zero = QStringLiteral("0"), vazio;
    const QString expediente = QStringLiteral("006");
    seNaoNulo(rs, "tipoCoordenadas", SistemaCoordenadas, &um);
    // A null expedient code gives "006" here, while padroesSemLinha sets "002".
    seNaoNulo(rs, "CodigoExpediente", ReceitaExpediente, &expediente);
    seNaoNulo(rs, "ParametroBci", UsaParametroBci, &zero);
    flag(rs, "DuplicarNome", PermiteNomeDuplicado);
    flag(rs, "DuplicarCPF", PermiteCpfDuplicado);
    flag(rs, "DuplicarCNPJ", PermiteCnpjDuplicado);
    flag(rs, "GerarInscricao", GeraInscricaoAutomatica);
    inteiro(rs, "NumeroMaxParcela", MaxParcelas);
    entrada([&] {
        const QVariant v = rs.valor(QStringLiteral("ValorMinimoParcela"));
        // Null gives 1. A value Decimal::leSql cannot read gives a default Decimal rather than an
        // error.
        MinimoParcelaUfm = v.isNull() ? Decimal(1) : Decimal::leSql(v).value_or(Decimal());
    });
    entrada([&] {
        const QVariant v = rs.valor(QStringLiteral("Exercicio"));
        const QString t = v.isNull() ? QString() : rs.texto(QStringLiteral("Exercicio")).trimmed();
        // A null or blank year takes the current year. Otherwise the integer part of the decimal
        // is used, so "7.0" gives "7". Non-numeric text is an error, and ExercicioAtual keeps its
        // value.
        if (t.isEmpty()) {
            ExercicioAtual = QString::number(QDate::currentDate().year());
        } else {
            const auto d = Decimal::leSql(t);
            if (!d) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
            ExercicioAtual = QString::number(d->parteInteira());
        }
    });
    texto(rs, "CodigoAIDF", CodigoDocAidf);
    seNaoNulo(rs, "RptAlvara", RelatorioAlvara, &vazio);
    texto(rs, "RptDam", RelatorioDam);
    texto(rs, "RptExtPessoaC", RelatorioExtratoPessoaAnalitico);
    texto(rs, "RptExtPessoaR", RelatorioExtratoPessoaSintetico);
    texto(rs, "RptExtPessoaS", RelatorioExtratoPessoaEspecial);
    texto(rs, "RptExtImovelC", RelatorioExtratoImovelAnalitico);
    texto(rs, "RptExtImovelR", RelatorioExtratoImovelSintetico);
    texto(rs, "RptExtImovelS", RelatorioExtratoImovelEspecial);
    seNaoNulo(rs, "RptCNDImovel", RelatorioCndImovel);
    seNaoNulo(rs, "RptCND", RelatorioCndPessoa);
    const QString carne = QStringLiteral("carne-iptu.rpt");
    seNaoNulo(rs, "RptCarneIPTU", RelatorioCarneIptu, &carne);
    entrada([&] {
        const QVariant v = rs.valor(QStringLiteral("PathRpts"));
        const QString t = v.isNull() ? QString() : rs.texto(QStringLiteral("PathRpts"));
        // Stored with forward slashes; on this platform they are the separators.
        if (!t.isEmpty()) {
            // Any backslash becomes a forward slash; a null or empty column keeps the preset
            // folder.
            QString p = t;
            p.replace('\\', '/');
            PastaRelatorios = p;
        }
    });
    texto(rs, "FormatoEndereco", ModeloEndereco);
    inteiro(rs, "ValidadeCnd", DiasValidadeCnd);
    texto(rs, "CodFebraban", ConvenioFebraban);
    texto(rs, "CodigoAlvara", CodigoDocAlvara);
    seNaoNulo(rs, "CodBaixaPgColetoria", CodBaixaColetoria);
    seNaoNulo(rs, "RemembrarLoteComDivida", RemembramentoComDivida);
    seNaoNulo(rs, "RptZeva", RelatorioZeva, &vazio);
    seNaoNulo(rs, "RptCertidaoBaixa", RelatorioCertidaoBaixa, &vazio);
}

}  // namespace

Recordset CarregaParametros() {
    // Set before the query, so it holds on every path, even when loading stops early.
    ParametroBciPadrao = QStringLiteral("001");
    Recordset rs;
    // A failed open shows the error, applies only the presets and returns the recordset as it is.
    if (!rs.abre(QStringLiteral("select * from TbEmpresa where CodEmpresa=1"))) {
        mostraErro(rs.erro().numero, rs.erro().descricao);
        presets();
        return rs;
    }
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Não existe configuração!\rO sistema irá assumir uma configuração padrão..."
                                "Entre em Manutenção/Parâmetros e configure o sistema."),
                 vbInformation, QStringLiteral("Busca parametros"));
        padroesSemLinha();
        // padroesSemLinha does not set ReceitaTip, so it is set here for the case of no row.
        ReceitaTip = QStringLiteral("007");
        return rs;
    }
    presets();
    bool semReceitas = false;
    try {
        // Both codes null counts as an unconfigured system. A read error counts the same way,
        // after its message is shown.
        semReceitas = rs.nulo(QStringLiteral("CodigoIptu")) && rs.nulo(QStringLiteral("CodigoIissA"));
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
        semReceitas = true;
    }
    if (semReceitas) {
        Mensagem(QStringLiteral("Atenção. Entre na tabela de parametros e configure o sistema"), vbCritical,
                 TituloSistema);
        // Returns with only the presets applied; no column of the row is copied.
        return rs;
    }
    leColunas(rs);
    return rs;
}
