// The upgrade of an older database to this program's layout and data rules.
//
// One fixed list, run in order, every time and in full. Each schema step
// looks at the database first and changes only what differs from this
// version's layout (sql/criazarn.sql creates the same layout from nothing),
// so a second run changes nothing. Data repairs apply their rule again at
// every run; each rule gives the same result when applied twice.

#include "EstruturaBanco.h"
#include "VersaoBanco.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Programa.h"

#include <QDebug>

using Estrutura::Coluna;
using Estrutura::Registro;

namespace {

// Appended to each CREATE TABLE in this file, so every table made here gets InnoDB and the same
// utf8mb4 charset and collation that the first step of the list gives the database.
const QString Tabela = QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");

// A column with no default (the empty QString). It is used for every kind of type here: char,
// varchar, int, date and mediumblob.
Coluna texto(const QString& nome, const QString& tipo) { return Coluna{nome, tipo, QString(), true}; }
// A column whose default is 0, of type decimal(12,2) unless another is passed; rates pass
// decimal(6,2) and reduction percentages decimal(12,4).
Coluna valor(const QString& nome, const QString& tipo = QStringLiteral("decimal(12,2)")) {
    return Coluna{nome, tipo, QStringLiteral("0"), true};
}

// Chains the columns: the first goes after depoisDe, and each next one after the column before it.
// For example, CodigoExpediente follows RptAlvara and CodigoFormulaExpediente follows
// CodigoExpediente. depoisDe must already be in the table, which is why many calls below anchor on
// a column that an earlier step added.
void adiciona(Registro& r, const QString& tabela, const QString& depoisDe, const std::vector<Coluna>& colunas) {
    QString anterior = depoisDe;
    for (const Coluna& c : colunas) {
        Estrutura::adicionaColuna(r, tabela, c, anterior);
        anterior = c.nome;
    }
}

// colunas is written as in an SQL index definition: a comma-separated list, which may carry a
// direction such as "Valor_Aviso DESC".
void indice(Registro& r, const QString& tabela, const QString& nome, const QString& colunas) {
    Estrutura::criaIndice(r, tabela, nome, colunas);
}

// ---------------------------------------------------------------------------
// Tables that older databases may lack, at this version's layout.
// ---------------------------------------------------------------------------

void criaParVencidos(Registro& r) {
    // The CREATE text holds the full layout. Afterwards each of the four code columns gets a
    // one-column index named after it.
    Estrutura::criaTabela(r, QStringLiteral("TbParVencidos"), QStringLiteral(
        "CREATE TABLE TbParVencidos ("
        " Contribuinte VARCHAR(6) NULL, Imovel VARCHAR(6) NULL, Dam CHAR(8) NULL, Parcela VARCHAR(2) NULL,"
        " Vencimento DATE NULL, Valor DECIMAL(12,2) NULL DEFAULT 0, valorninscrito DECIMAL(12,4) NULL DEFAULT 0,"
        " valorinscrito DECIMAL(12,4) NULL DEFAULT 0, QtdDiasAtrazo DECIMAL(6,0) NULL DEFAULT 0,"
        " Receita CHAR(3) NULL)") + Tabela);
    for (const char* c : {"Contribuinte", "Imovel", "Dam", "Receita"})
        indice(r, QStringLiteral("TbParVencidos"), QString::fromLatin1(c), QString::fromLatin1(c));
}

// The book number is the primary key inside the CREATE text itself.
void criaLivroTombo(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbLivroTombo"), QStringLiteral(
        "CREATE TABLE TbLivroTombo ("
        " Numero_Livro_Tombo VARCHAR(10) NOT NULL, DataInscricao DATE NULL, VenctoInicial DATE NULL,"
        " VenctoFinal DATE NULL, QtdPaginas INT NULL, UltimaLinha INT NULL, IgnorouImunes CHAR(1) NULL,"
        " IgnorouIsentos CHAR(1) NULL, SelTodasReceitas CHAR(1) NULL, Usuario VARCHAR(40) NULL,"
        " PRIMARY KEY (Numero_Livro_Tombo))") + Tabela);
}

void criaNfAvulsa(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbNfAvulsa"), QStringLiteral(
        "CREATE TABLE TbNfAvulsa ("
        " NumeroNF VARCHAR(5) NOT NULL, Contribuinte VARCHAR(6) NULL, Tomador VARCHAR(6) NULL, Dam CHAR(8) NULL,"
        " Emissao DATE NULL, Validade DATE NULL, NaturezaOperacao VARCHAR(40) NULL, Observacao VARCHAR(100) NULL,"
        " Banco CHAR(3) NULL, ContaCorrente VARCHAR(20) NULL, Agencia VARCHAR(20) NULL,"
        " DescReducao VARCHAR(100) NULL, Reducao DECIMAL(12,2) NULL DEFAULT 0, Cancelada CHAR(1) NULL,"
        " Usuario_Inclusao VARCHAR(11) NULL, Data_Inclusao DATE NULL, Usuario_Alteracao VARCHAR(11) NULL,"
        " Data_Ultima_Alteracao DATE NULL, Aliquota DECIMAL(6,2) NULL DEFAULT 0,"
        " BaseCalculo DECIMAL(12,2) NULL DEFAULT 0, ValorImposto DECIMAL(12,2) NULL DEFAULT 0,"
        " MesRef VARCHAR(2) NULL, AnoRef VARCHAR(4) NULL)") + Tabela);
    // The key comes as a separate step over NumeroNF, which the CREATE declares NOT NULL, as a
    // primary key column must be.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbNfAvulsa"), {QStringLiteral("NumeroNF")});
    indice(r, QStringLiteral("TbNfAvulsa"), QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"));
    indice(r, QStringLiteral("TbNfAvulsa"), QStringLiteral("Tomador"), QStringLiteral("Tomador"));
}

void criaNfAvulsaItens(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbNfAvulsaItens"), QStringLiteral(
        "CREATE TABLE TbNfAvulsaItens ("
        " NumeroNF VARCHAR(5) NOT NULL, Item INT NOT NULL, Descricao VARCHAR(500) NULL, Qtd INT NULL DEFAULT 0,"
        " Unitario DECIMAL(12,2) NULL DEFAULT 0, Total DECIMAL(12,2) NULL DEFAULT 0)") + Tabela);
    // One row per item of each invoice: the pair NumeroNF and Item is the key, and both are NOT
    // NULL in the CREATE.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbNfAvulsaItens"),
                                   {QStringLiteral("NumeroNF"), QStringLiteral("Item")});
}

void criaTomador(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbTomador"), QStringLiteral(
        "CREATE TABLE TbTomador ("
        " Tomador CHAR(6) NOT NULL, Nome VARCHAR(101) NULL, CNPJ CHAR(14) NULL, CPF VARCHAR(11) NULL,"
        " Tipo CHAR(1) NULL, InscricaoMunicipal VARCHAR(20) NULL, InscricaoEstadual VARCHAR(40) NULL,"
        " Bairro VARCHAR(50) NULL, Logradouro VARCHAR(50) NULL, Numero VARCHAR(10) NULL, CEP VARCHAR(8) NULL,"
        " Cidade VARCHAR(50) NULL, UF CHAR(2) NULL)") + Tabela);
    // Only an index here; TbTomador gets its primary key from the counter loop at the end of the
    // list.
    indice(r, QStringLiteral("TbTomador"), QStringLiteral("Tomador"), QStringLiteral("Tomador"));
}

void criaItbi(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbItbi"), QStringLiteral(
        "CREATE TABLE TbItbi ("
        " NumControle VARCHAR(5) NOT NULL, Adquirente VARCHAR(6) NULL, Transmitente VARCHAR(6) NULL,"
        " Imovel VARCHAR(6) NULL, Emissao DATE NULL, Validade DATE NULL, Cancelada CHAR(1) NULL,"
        " DamItbi CHAR(8) NULL, VenctoItbi DATE NULL, DamTaxas CHAR(8) NULL, VenctoTaxas DATE NULL,"
        " Natureza VARCHAR(40) NULL, Historico MEDIUMTEXT NULL, Imobiliaria VARCHAR(50) NULL,"
        " Corretor VARCHAR(50) NULL, Avaliador VARCHAR(50) NULL, AreaEdificada DECIMAL(12,2) NULL DEFAULT 0,"
        " ValorVenal DECIMAL(12,2) NULL DEFAULT 0, DataAvaliacao DATE NULL, ValorUsado CHAR(1) NULL,"
        " TransfNaBaixa CHAR(1) NULL, TransfDebitos CHAR(1) NULL, SPassivoItbi CHAR(1) NULL,"
        " SPassivoTaxas CHAR(1) NULL, Cartorio VARCHAR(50) NULL, Livro VARCHAR(20) NULL, Folha VARCHAR(20) NULL,"
        " Processo VARCHAR(20) NULL, Usuario_Inclusao VARCHAR(11) NULL, Data_Inclusao DATE NULL,"
        " Aliquota DECIMAL(6,2) NULL DEFAULT 0, Usuario_Alteracao VARCHAR(11) NULL,"
        " Data_Ultima_Alteracao DATE NULL, ValorTransacao DECIMAL(12,2) NULL DEFAULT 0,"
        " NumLaudo VARCHAR(10) NULL)") + Tabela);
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbItbi"), {QStringLiteral("NumControle")});
    indice(r, QStringLiteral("TbItbi"), QStringLiteral("Adquirente"), QStringLiteral("Adquirente"));
    indice(r, QStringLiteral("TbItbi"), QStringLiteral("Transmitente"), QStringLiteral("Transmitente"));
    indice(r, QStringLiteral("TbItbi"), QStringLiteral("Imovel"), QStringLiteral("Imovel"));
    // The index name DamTaxa differs from its column DamTaxas; any step that checks or redefines
    // this index by name must use DamTaxa.
    indice(r, QStringLiteral("TbItbi"), QStringLiteral("DamTaxa"), QStringLiteral("DamTaxas"));
    indice(r, QStringLiteral("TbItbi"), QStringLiteral("DamItbi"), QStringLiteral("DamItbi"));
}

// Kept apart because refazOrigemCreditoVazia runs it through executa directly, not through
// criaTabela, and adds the Tabela suffix itself.
const QString CriacaoOrigemCredito = QStringLiteral(
    "CREATE TABLE TbOrigemCredito ("
    " OrigemCredito MEDIUMINT NOT NULL AUTO_INCREMENT, Receita VARCHAR(3) NULL, DataInicio DATE NULL,"
    " DataFinal DATE NULL, LeiPrincipal VARCHAR(80) NULL, TextoLeiPrincipal MEDIUMTEXT NULL,"
    " LeiAtualizacao VARCHAR(80) NULL, TextoLeiAtualizacao MEDIUMTEXT NULL, LeiMulta VARCHAR(80) NULL,"
    " TextoLeiMulta MEDIUMTEXT NULL, LeiJuros VARCHAR(80) NULL, TextoLeiJuros MEDIUMTEXT NULL,"
    " PRIMARY KEY (OrigemCredito))");

// A table without rows is made again at the current layout; one that holds
// legal bases is left as it is.
void refazOrigemCreditoVazia(Registro& r) {
    // There are three cases. A table with rows is kept as it is, an empty one is dropped and made
    // again, and a missing one is made. A failed DROP ends the step, so CREATE never runs while
    // the table is still present.
    if (Estrutura::tabelaExiste(QStringLiteral("TbOrigemCredito"))) {
        if (Estrutura::contaLinhas(QStringLiteral("TbOrigemCredito")) != 0) return;
        if (!r.executa(QStringLiteral("DROP TABLE TbOrigemCredito"))) return;
    }
    // The index is made only when the CREATE succeeded. An empty table is dropped and made again
    // on every run, which leaves it the same.
    if (r.executa(CriacaoOrigemCredito + Tabela))
        indice(r, QStringLiteral("TbOrigemCredito"), QStringLiteral("ReceitaPeriodo"),
               QStringLiteral("Receita, DataInicio, DataFinal"));
}

// The CREATE stops at CDAM. Situacao and Motivo come from the later adiciona after CDAM, so a
// table made here and an older one end with the same columns. The key comes from the counter loop.
void criaItensLivroTombo(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbItensLivroTombo"), QStringLiteral(
        "CREATE TABLE TbItensLivroTombo ("
        " Numero_Livro_Tombo VARCHAR(10) NULL, Pagina INT NULL, Linha INT NULL, Dam VARCHAR(10) NULL,"
        " Parcela VARCHAR(2) NULL, Numero_Inscricao VARCHAR(20) NULL, Data_Inscricao DATE NULL,"
        " Receita VARCHAR(3) NULL, Exercicio VARCHAR(4) NULL, Valor DECIMAL(12,2) NULL DEFAULT 0,"
        " ValorAtualizacao DECIMAL(12,2) NULL DEFAULT 0, ValorMulta DECIMAL(12,2) NULL DEFAULT 0,"
        " ValorJuros DECIMAL(12,2) NULL DEFAULT 0, ValorDescontos DECIMAL(12,2) NULL DEFAULT 0,"
        " OrigemCredito MEDIUMINT NULL, Contribuinte VARCHAR(6) NULL, Imovel VARCHAR(6) NULL,"
        " CDAM VARCHAR(15) NULL)") + Tabela);
}

// One row per lock name. Made near the end of the list, after the data repairs.
void criaTravas(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbTravas"), QStringLiteral(
        "CREATE TABLE TbTravas ("
        " Nome VARCHAR(64) NOT NULL, Estacao VARCHAR(60) NULL, Usuario VARCHAR(11) NULL, No VARCHAR(120) NULL,"
        " Conexao BIGINT UNSIGNED NULL, Desde DATETIME NULL, Sinal DATETIME NULL,"
        " PRIMARY KEY (Nome))") + Tabela);
}

void criaTabelaIndice(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbIndice"), QStringLiteral(
        "CREATE TABLE TbIndice (Exercicio VARCHAR(4) NOT NULL, Mes CHAR(2) NOT NULL,"
        " Valor DECIMAL(12,4) NULL DEFAULT 0)") + Tabela);
    // One value per exercise and month.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbIndice"), {QStringLiteral("Exercicio"), QStringLiteral("Mes")});
}

void criaTextosPadroes(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbTextosPadroes"), QStringLiteral(
        "CREATE TABLE TbTextosPadroes ("
        " CodTextoPadrao MEDIUMINT NOT NULL AUTO_INCREMENT, TituloTexto VARCHAR(80) NULL, TipoUso CHAR(2) NULL,"
        " Interpretacao VARCHAR(6) NULL, TextoPadrao MEDIUMTEXT NULL, PRIMARY KEY (CodTextoPadrao))") + Tabela);
    // The index named TextoPadrao covers TituloTexto, not the text column.
    indice(r, QStringLiteral("TbTextosPadroes"), QStringLiteral("TextoPadrao"), QStringLiteral("TituloTexto"));
}

void criaEscrituracao(Registro& r) {
    const QString t = QStringLiteral("TbEscrituracao");
    Estrutura::criaTabela(r, t, QStringLiteral(
        "CREATE TABLE TbEscrituracao ("
        " CodEscrituracao MEDIUMINT NOT NULL AUTO_INCREMENT, Aviso VARCHAR(10) NULL, CodBaixa CHAR(3) NULL,"
        " Data DATE NULL, Exercicio VARCHAR(4) NULL, MesRef CHAR(2) NULL, AnoRef CHAR(4) NULL, Conta CHAR(2) NULL,"
        " Receita CHAR(3) NULL, Codigo_Contabil VARCHAR(40) NULL, Descricao VARCHAR(50) NULL,"
        " Valor DECIMAL(12,2) NULL DEFAULT 0, PRIMARY KEY (CodEscrituracao))") + Tabela);
    // Two indexes hold the same three columns in different orders. An index serves only filters on
    // its leading columns, so a look-up by accounting code first uses this one, and a look-up by
    // period first uses Escrituracao2.
    indice(r, t, QStringLiteral("Escrituracao"), QStringLiteral("Codigo_Contabil, AnoRef, MesRef"));
    indice(r, t, QStringLiteral("Escrituracao2"), QStringLiteral("AnoRef, MesRef, Codigo_Contabil"));
    indice(r, t, QStringLiteral("Contabil"), QStringLiteral("Codigo_Contabil"));
    indice(r, t, QStringLiteral("Conta"), QStringLiteral("Conta"));
    indice(r, t, QStringLiteral("Data"), QStringLiteral("Data"));
    indice(r, t, QStringLiteral("Conta2"), QStringLiteral("Conta, AnoRef, MesRef"));
    indice(r, t, QStringLiteral("Receita"), QStringLiteral("Receita"));
}

void criaParametrosCont(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbParametrosCont"), QStringLiteral(
        "CREATE TABLE TbParametrosCont ("
        " CodParametro MEDIUMINT NOT NULL AUTO_INCREMENT, Receita CHAR(3) NULL, Exercicio VARCHAR(4) NULL,"
        " CodPadrao VARCHAR(20) NULL, DescPadrao VARCHAR(50) NULL, CodDividaAtiva VARCHAR(20) NULL,"
        " DescDividaAtiva VARCHAR(50) NULL, SepararJM CHAR(1) NULL, CodMulta VARCHAR(20) NULL,"
        " DescMulta VARCHAR(50) NULL, CodJuros VARCHAR(20) NULL, DescJuros VARCHAR(50) NULL,"
        " Usuario_Inclusao VARCHAR(11) NULL, Data_Inclusao DATE NULL, Usuario_Alteracao VARCHAR(11) NULL,"
        " Data_Ultima_Alteracao DATE NULL, PRIMARY KEY (CodParametro))") + Tabela);
    indice(r, QStringLiteral("TbParametrosCont"), QStringLiteral("ParametrosCont"), QStringLiteral("Receita, Exercicio"));
}

// The key starts with the state code, so the same five-character municipality code may appear
// under different states.
void criaMunicipios(Registro& r) {
    Estrutura::criaTabela(r, QStringLiteral("TbMunicipios"), QStringLiteral(
        "CREATE TABLE TbMunicipios ("
        " CodMunIBGE CHAR(5) NOT NULL, Descricao VARCHAR(50) NULL, CodUF CHAR(2) NOT NULL,"
        " NomeUF VARCHAR(50) NULL, SiglaUF CHAR(2) NULL, PRIMARY KEY (CodUF, CodMunIBGE))") + Tabela);
}

// The sibling system's tables that the deletion checks of a taxpayer read.
void criaTabelasIrmas(Registro& r) {
    // Only the columns those checks read. Each table has an index on CodPessoa in its CREATE, and
    // both get a counter key at the end of the list.
    Estrutura::criaTabela(r, QStringLiteral("TbPropriedadeR"), QStringLiteral(
        "CREATE TABLE TbPropriedadeR (CodPropriedade VARCHAR(10) NULL, CodPessoa VARCHAR(6) NULL,"
        " TipoPessoa CHAR(1) NULL, KEY CodPessoa (CodPessoa))") + Tabela);
    Estrutura::criaTabela(r, QStringLiteral("TbConcessao"), QStringLiteral(
        "CREATE TABLE TbConcessao (CodPessoa VARCHAR(6) NULL, TipoPessoa CHAR(1) NULL, CodFeira VARCHAR(10) NULL,"
        " KEY CodPessoa (CodPessoa))") + Tabela);
}

// ---------------------------------------------------------------------------
// Data repairs
// ---------------------------------------------------------------------------

// Amount to pay = principal + correction + fine + interest - discounts; a
// missing component leaves it unknown (null).
void recalculaAPagar(Registro& r) {
    // Recomputed over every row on each run. For example, 100 + 5 + 2 + 1 − (10 + 0 + 0 + 0) gives
    // 98. A null Valor_Multa makes the whole sum null, as SQL arithmetic does.
    r.executa(QStringLiteral(
        "UPDATE TbParcelasDam SET APagar = (Valor + Valor_Atualizacao_Monetaria + Valor_Multa + Valor_Juros)"
        " - (Valor_Desconto1 + Valor_Desconto2 + Valor_Desconto3 + Valor_Desconto4)"));
}

// Empty payment notices (no documents, no instalment posted under them) are
// removed. A cashier's day is kept: it holds the day's opening balances
// before its first receipt.
void removeAvisosVazios(Registro& r) {
    // All three conditions must hold: no documents counted, no supervisor recorded, and no
    // instalment whose Aviso points at the notice. The NOT EXISTS is tested for each notice row.
    r.executa(QStringLiteral(
        "DELETE FROM TbAvisoBaixa WHERE Qtd_Docs = 0 AND UsuarioSupervisor IS NULL"
        " AND NOT EXISTS (SELECT 1 FROM TbParcelasDam p WHERE p.Aviso = TbAvisoBaixa.Aviso)"));
}

void insereFormula009(Registro& r) {
    Recordset rs;
    // The insert is skipped only when the look-up opens and finds a row. When the look-up fails,
    // the INSERT is still tried and executa records its outcome.
    if (rs.abre(QStringLiteral("select Formula from TbFormulas where Formula = '009'")) && !rs.vazio()) return;
    r.executa(QStringLiteral("INSERT INTO TbFormulas (Formula, Exercicio, Descricao, Interna, BaseLegal, Composicao)"
                             " VALUES ('009', '2007', 'CALCULA COSIP VARDEL', '0', 'ART. 105 CTM.', '')"));
}

void preencheSiglasUF(Registro& r) {
    try {
        // An ErroExecucao here becomes a recorded failure of this step, and the list goes on. Runs
        // right after criaMunicipios.
        AtualizaSiglasUF();
    } catch (const ErroExecucao& e) {
        r.falhou(QStringLiteral("AtualizaSiglasUF"), e.descricao());
    }
}

// The last instalment paid of a DAM of several instalments (the single
// payment "00" does not count); "0" where nothing was ever recorded.
void recalculaPagouParcela(Registro& r) {
    // Parcela is compared as text, so '00' is left out and MAX picks the highest two-digit code:
    // paid '01', '02' and '03' give '03'. Only DAMs of more than one instalment are touched. One
    // with no paid instalment has no row in the subquery and keeps its value.
    r.executa(QStringLiteral(
        "UPDATE TbDam d JOIN (SELECT Dam, MAX(Parcela) AS Ultima FROM TbParcelasDam"
        " WHERE Parcela > '00' AND Valor_pago > 0 GROUP BY Dam) p ON p.Dam = d.DAM"
        " SET d.Pagou_Parcela = p.Ultima WHERE d.Qtd_Parcelas > 1"));
    // Then every remaining null, whatever the DAM, becomes '0'; a second run finds none.
    r.executa(QStringLiteral("UPDATE TbDam SET Pagou_Parcela = '0' WHERE Pagou_Parcela IS NULL"));
}

void completaItensBci(Registro& r) {
    // Each of the three parameters gets its missing item only while that item is an empty string,
    // so a second run, or a null item, changes nothing. Aspas quotes the description for SQL.
    const QString naoSeAplica = Aspas(QStringLiteral("NÃO SE APLICA/NÃO INFORMADO"));
    r.executa(QStringLiteral("UPDATE TbParametrosBci SET Item6 = '6', Desc6 = ") + naoSeAplica +
              QStringLiteral(" WHERE Parametro_BCI = '001' AND Item6 = ''"));
    r.executa(QStringLiteral("UPDATE TbParametrosBci SET Item5 = '5', Desc5 = ") + naoSeAplica +
              QStringLiteral(" WHERE Parametro_BCI = '002' AND Item5 = ''"));
    r.executa(QStringLiteral("UPDATE TbParametrosBci SET Item6 = '6', Desc6 = ") + naoSeAplica +
              QStringLiteral(" WHERE Parametro_BCI = '003' AND Item6 = ''"));
}

void insereListagemCdamPorPessoa(Registro& r) {
    const QString titulo = QStringLiteral("Certidao da Divida Ativa - CDAM por pessoa");
    Recordset rs;
    // Unlike insereFormula009, a failed look-up records a failure and inserts nothing. A row
    // already under this title ends the step.
    if (!rs.abre(QStringLiteral("select Titulo from TbListagensVyr where Titulo = ") + Aspas(titulo))) {
        r.falhou(QStringLiteral("TbListagensVyr"), rs.erro().descricao);
        return;
    }
    if (!rs.vazio()) return;
    // A selection in the report formula language, its lines broken by CR LF; Aspas turns it into
    // an SQL literal.
    const QString formula = QStringLiteral("{tbparcelasdam.Valor_pago} = 0.00 and\r\n"
                                           "{tbparcelasdam.ValidoParaPagto} = \"S\" and\r\n"
                                           "{tbpessoas.CodPessoa} <> \"000095\"");
    r.executa(QStringLiteral("INSERT INTO TbListagensVyr (Titulo, Arquivo, Ativo, Periodo, Selecao, Campo, Grupo,"
                             " TipoCampo, IndexParaTitulo, FormulaAdicional) VALUES (") +
              Aspas(titulo) + QStringLiteral(", 'cdam-vardel.rpt', '1', NULL, 'P', 'tbpessoas.CodPessoa', 'D', 'C',"
                                             " '1', ") +
              Aspas(formula) + QLatin1Char(')'));
}

// The forms under access rights that the menus ask by names the catalogue
// lacked. The accounts table was catalogued as FrmTbContas while its form
// and menu ask FrmTbConta: its catalogue row and the users' rights move to
// the asked name (a user who already has a row under it keeps that one).
void acertaFormulariosGuardados(Registro& r) {
    // UPDATE IGNORE skips a row whose new name would duplicate a key, and the DELETE then drops
    // what is left under the old name. For example, a user with rights under both names keeps the
    // FRMTBCONTA row and loses the FrmTbContas one.
    for (const char* tabela : {"TbFormularios", "TbAlcada"}) {
        const QString t = QLatin1String(tabela);
        r.executa(QStringLiteral("UPDATE IGNORE ") + t +
                  QStringLiteral(" SET NomeForm = 'FRMTBCONTA' WHERE NomeForm = 'FrmTbContas'"));
        r.executa(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE NomeForm = 'FrmTbContas'"));
    }
    // Name and description of each form; fromUtf8 is used because the descriptions carry accents.
    const char* const formularios[][2] = {
        {"FRMTBCONTA", "Tabela de Contas"},
        {"FRMBACKUP", "Cópia de segurança"},
        {"FRMABRECAIXA", "Abertura de Caixa"},
        {"FRMFECHAARRECADA", "Fechamento da Arrecadação"},
        {"FRMITBIZEVA", "Informações para Apuração do ITBI"},
        {"FRMTBINDICE", "Tabela de Índices Oficiais de Atualização"},
    };
    // INSERT IGNORE leaves a form already catalogued under the same key as it is, so a second run
    // adds nothing and keeps descriptions that were edited.
    for (const auto& f : formularios)
        r.executa(QStringLiteral("INSERT IGNORE INTO TbFormularios (NomeForm, DescricaoForm, Sistema, Tipo, Incluir,"
                                 " Alterar, Excluir, Imprimir, Outro) VALUES (") +
                  Aspas(QString::fromUtf8(f[0])) + QStringLiteral(", ") + Aspas(QString::fromUtf8(f[1])) +
                  QStringLiteral(", 'VYR', '1', '0', '0', '0', '0', '0')"));
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

void executaLista(Registro& r) {
    // Names used by many steps below. The order of the list matters: a column is added after one
    // that an earlier step created, and each data repair runs after the columns it reads or writes
    // exist.
    const QString empresa = QStringLiteral("TbEmpresa");
    const QString codigos = QStringLiteral("TbCodigos");
    const QString parcelas = QStringLiteral("TbParcelasDam");
    const QString dam = QStringLiteral("TbDam");
    const QString unidades = QStringLiteral("TbUndImobiliaria");
    const QString lotes = QStringLiteral("TbLote");

    // First of all, so that every table and column the steps below create
    // or redefine is utf8mb4 too: the database and its tables in utf8mb4,
    // the rows converted by the server (a text kept in latin1 stays the same
    // text, now as its UTF-8 bytes).
    Estrutura::converteBancoParaUtf8mb4(r);

    // Revenue of the administrative fee and its formula.
    adiciona(r, empresa, QStringLiteral("RptAlvara"),
             {texto(QStringLiteral("CodigoExpediente"), QStringLiteral("char(3)")),
              texto(QStringLiteral("CodigoFormulaExpediente"), QStringLiteral("char(3)"))});

    // Made before the later steps that add and redefine TbParVencidos's columns.
    criaParVencidos(r);

    // Widened to varchar(10), like the TbLivroTombo key, ahead of the index that includes it.
    Estrutura::redefineColunas(r, parcelas, {texto(QStringLiteral("Numero_Livro_Tombo"), QStringLiteral("varchar(10)"))});
    indice(r, parcelas, QStringLiteral("Livro"), QStringLiteral("Numero_Livro_Tombo, Pagina_Livro_Tombo"));
    indice(r, parcelas, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"));

    criaLivroTombo(r);
    adiciona(r, codigos, QStringLiteral("JobAviso"), {texto(QStringLiteral("NfAvulsa"), QStringLiteral("varchar(10)"))});
    criaNfAvulsa(r);
    criaNfAvulsaItens(r);
    criaTomador(r);
    adiciona(r, codigos, QStringLiteral("TbCertidao"), {texto(QStringLiteral("Tomador"), QStringLiteral("varchar(10)"))});

    // Stand-alone invoices: report, act, and the municipality's pictures.
    adiciona(r, empresa, QStringLiteral("CodigoFormulaExpediente"),
             {texto(QStringLiteral("RptNfAvulsa"), QStringLiteral("varchar(20)"))});
    // These two calls each name ImagemMdiVyr as their anchor, instead of chaining one column after
    // the other in a single call.
    adiciona(r, empresa, QStringLiteral("ImagemMdiVyr"), {texto(QStringLiteral("LogoPrefeitura"), QStringLiteral("mediumblob"))});
    adiciona(r, empresa, QStringLiteral("ImagemMdiVyr"),
             {texto(QStringLiteral("BrasaoPrefeitura"), QStringLiteral("mediumblob"))});
    // TbEmpresa grows as one chain across the list: AtoNfAvulsa after RptNfAvulsa, then
    // AtoTaxaITBI, RptCarneIPTU, CodBaixaPgColetoria, the coordinates, RemembrarLoteComDivida,
    // RptZeva and the IRRF and INSS codes, each anchored on the one before.
    adiciona(r, empresa, QStringLiteral("RptNfAvulsa"), {texto(QStringLiteral("AtoNfAvulsa"), QStringLiteral("char(4)"))});

    // Anchored on NfAvulsa, which an earlier step of this list added to TbCodigos.
    adiciona(r, codigos, QStringLiteral("NfAvulsa"),
             {texto(QStringLiteral("NumControleItbi"), QStringLiteral("varchar(10)"))});
    criaItbi(r);
    adiciona(r, empresa, QStringLiteral("AtoNfAvulsa"), {texto(QStringLiteral("AtoTaxaITBI"), QStringLiteral("char(4)"))});

    adiciona(r, QStringLiteral("TbParametrosBci"), QStringLiteral("Exercicio"),
             {texto(QStringLiteral("FatorCorrecao"), QStringLiteral("char(1)")),
              texto(QStringLiteral("TipoFator"), QStringLiteral("char(1)"))});

    // Simulated assessments and the indexes of the DAM look-ups.
    adiciona(r, parcelas, QStringLiteral("Dam_Negociacao"),
             {texto(QStringLiteral("SimulacaoLancamento"), QStringLiteral("char(1)"))});
    indice(r, parcelas, QStringLiteral("DamValido"), QStringLiteral("Dam, ValidoParaPagto"));
    // SimulacaoLancamento must exist before this index names it, hence it comes after the adiciona
    // above.
    indice(r, parcelas, QStringLiteral("DamSimulado"), QStringLiteral("Exercicio, Receita, SimulacaoLancamento"));
    indice(r, parcelas, QStringLiteral("Receita"), QStringLiteral("Receita"));
    indice(r, parcelas, QStringLiteral("Aviso"), QStringLiteral("Aviso"));
    // TbDam's own simulation flag; its default becomes 'N' when the flags are redefined further
    // down.
    adiciona(r, dam, QStringLiteral("Pagou_Parcela"),
             {texto(QStringLiteral("SimulacaoLancamento"), QStringLiteral("char(1)"))});
    indice(r, dam, QStringLiteral("Imovel"), QStringLiteral("Imovel"));
    indice(r, dam, QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"));
    indice(r, dam, QStringLiteral("DamSimulado"), QStringLiteral("Exercicio, Receita, SimulacaoLancamento"));
    indice(r, dam, QStringLiteral("Receita"), QStringLiteral("Receita"));

    indice(r, QStringLiteral("TbQuadraInterna"), QStringLiteral("QuadraInterna"), QStringLiteral("QuadraInterna"));

    // TbUndImobiliaria's chain starts here; later calls continue from ValorVenalEdificacao,
    // Inativo, Apto and Rural in turn.
    adiciona(r, unidades, QStringLiteral("Data_Ultima_Alteracao"),
             {texto(QStringLiteral("TotalPontos"), QStringLiteral("int(11)")),
              texto(QStringLiteral("AnoConstrucao"), QStringLiteral("int(11)")),
              texto(QStringLiteral("PadraoEdificacao"), QStringLiteral("char(1)")),
              valor(QStringLiteral("ValorVenalEdificacao"))});
    // TbLote's chain: ValorVenalTerreno here, then the UTM columns, LoteAntigo, the deactivation
    // and frontage columns and Rural, each after the last.
    adiciona(r, lotes, QStringLiteral("ValorVenalTotal"), {valor(QStringLiteral("ValorVenalTerreno"))});
    // TbParcelasDam's chain: StringMostra after SimulacaoLancamento, then APagar,
    // TipoRecColetoria, the discount columns and Dam_Denuncia.
    adiciona(r, parcelas, QStringLiteral("SimulacaoLancamento"),
             {texto(QStringLiteral("StringMostra"), QStringLiteral("char(55)"))});
    adiciona(r, QStringLiteral("TbReceitas"), QStringLiteral("Atualizar"), {valor(QStringLiteral("DescontoVencto"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbLogAviso"),
                               {texto(QStringLiteral("Arquivo"), QStringLiteral("varchar(100)"))});
    adiciona(r, empresa, QStringLiteral("AtoTaxaITBI"), {texto(QStringLiteral("RptCarneIPTU"), QStringLiteral("varchar(30)"))});

    // Composite indexes that serve look-ups fixing Dam first, or Vencimento first, and then the
    // flags and amount paid.
    indice(r, parcelas, QStringLiteral("DamValidoPg"), QStringLiteral("Dam, ValidoParaPagto, Valor_pago"));
    indice(r, parcelas, QStringLiteral("DamNaoPago"), QStringLiteral("Vencimento, Receita, ValidoParaPagto, Valor_pago"));
    indice(r, parcelas, QStringLiteral("ReceitaExec"), QStringLiteral("Receita, Exercicio"));
    indice(r, dam, QStringLiteral("ReceitaExec"), QStringLiteral("Receita, Exercicio"));

    refazOrigemCreditoVazia(r);
    criaItensLivroTombo(r);
    adiciona(r, QStringLiteral("TbLivroTombo"), QStringLiteral("QtdPaginas"),
             {texto(QStringLiteral("QtdLinhas"), QStringLiteral("int(11)")),
              texto(QStringLiteral("UltimaPagina"), QStringLiteral("int(11)"))});
    adiciona(r, QStringLiteral("TbLivroTombo"), QStringLiteral("SelTodasReceitas"),
             {texto(QStringLiteral("Num_Processo"), QStringLiteral("varchar(10)"))});
    criaTabelaIndice(r);

    const QString avisos = QStringLiteral("TbAvisoBaixa");
    indice(r, avisos, QStringLiteral("Conta"), QStringLiteral("Conta"));
    indice(r, avisos, QStringLiteral("Data"), QStringLiteral("Data"));
    // Descending, so reading the index in order gives the largest notice values first.
    indice(r, avisos, QStringLiteral("ValorAviso"), QStringLiteral("Valor_Aviso DESC"));
    indice(r, avisos, QStringLiteral("CodigoBaixa"), QStringLiteral("CodBaixa"));
    indice(r, avisos, QStringLiteral("AvisoConta"), QStringLiteral("Data, Conta, CodBaixa"));

    adiciona(r, QStringLiteral("TbItensLivroTombo"), QStringLiteral("CDAM"),
             {texto(QStringLiteral("Situacao"), QStringLiteral("char(2)")),
              texto(QStringLiteral("Motivo"), QStringLiteral("varchar(50)"))});
    criaTextosPadroes(r);
    criaEscrituracao(r);
    criaParametrosCont(r);
    Estrutura::redefineColunas(r, QStringLiteral("TbCertidao"),
                               {texto(QStringLiteral("Resultado"), QStringLiteral("varchar(50)"))});

    // Amount to pay of each instalment.
    adiciona(r, parcelas, QStringLiteral("StringMostra"), {valor(QStringLiteral("APagar"))});
    // The index and the recomputation follow the adiciona that creates APagar, the column that
    // recalculaAPagar writes.
    indice(r, parcelas, QStringLiteral("APagar"), QStringLiteral("APagar"));
    recalculaAPagar(r);

    adiciona(r, QStringLiteral("TbAlvarasContrib"), QStringLiteral("Serie"),
             {texto(QStringLiteral("Grafica"), QStringLiteral("varchar(6)"))});
    indice(r, QStringLiteral("TbAlvarasContrib"), QStringLiteral("Grafica"), QStringLiteral("Grafica"));
    adiciona(r, QStringLiteral("TbAtosAcoes"), QStringLiteral("IgnorarFormula"),
             {texto(QStringLiteral("BaseCalculo"), QStringLiteral("char(1)"))});

    // Unpaid instalments are computed for their own due date.
    r.executa(QStringLiteral("UPDATE TbParcelasDam SET Data_Para_Pagamento = Vencimento WHERE Valor_pago = 0"));

    adiciona(r, QStringLiteral("TbCodBaixa"), QStringLiteral("Data"),
             {texto(QStringLiteral("ContaPadrao"), QStringLiteral("char(2)"))});
    adiciona(r, empresa, QStringLiteral("RptCarneIPTU"),
             {texto(QStringLiteral("CodBaixaPgColetoria"), QStringLiteral("char(3)"))});

    // Balances and supervisors of the cashier's days.
    adiciona(r, avisos, QStringLiteral("Usuario_Fechamento"),
             {valor(QStringLiteral("SaldoIDinheiro")), valor(QStringLiteral("SaldoICheques")),
              valor(QStringLiteral("SaldoIOutros")), valor(QStringLiteral("SaldoFDinheiro")),
              valor(QStringLiteral("SaldoFCheques")), valor(QStringLiteral("SaldoFOutros")),
              texto(QStringLiteral("UsuarioSupervisor"), QStringLiteral("varchar(11)")),
              texto(QStringLiteral("UsuarioSupervisorF"), QStringLiteral("varchar(11)"))});
    // Placed after the adiciona that creates UsuarioSupervisor: the DELETE reads that column and
    // would fail on a database that lacks it.
    removeAvisosVazios(r);

    adiciona(r, parcelas, QStringLiteral("APagar"), {texto(QStringLiteral("TipoRecColetoria"), QStringLiteral("char(2)"))});
    adiciona(r, QStringLiteral("TbReceitas"), QStringLiteral("DescontoVencto"),
             {texto(QStringLiteral("Tipo_Edificacao"), QStringLiteral("char(2)"))});
    // Only nulls are filled, so a type already chosen survives every run.
    r.executa(QStringLiteral("UPDATE TbReceitas SET Tipo_Edificacao = '99' WHERE Tipo_Edificacao IS NULL"));
    insereFormula009(r);

    adiciona(r, unidades, QStringLiteral("ValorVenalEdificacao"),
             {texto(QStringLiteral("SelecaoEspecial"), QStringLiteral("char(2)")),
              texto(QStringLiteral("MotivoDesativacao"), QStringLiteral("char(2)")),
              texto(QStringLiteral("DataDesativacao"), QStringLiteral("date")),
              texto(QStringLiteral("Inativo"), QStringLiteral("char(1)"))});
    adiciona(r, lotes, QStringLiteral("ValorVenalTerreno"),
             {texto(QStringLiteral("UTMZona"), QStringLiteral("char(3)")),
              texto(QStringLiteral("UTMN"), QStringLiteral("varchar(15)")),
              texto(QStringLiteral("UTME"), QStringLiteral("varchar(15)"))});
    adiciona(r, empresa, QStringLiteral("CodBaixaPgColetoria"),
             {texto(QStringLiteral("tipoCoordenadas"), QStringLiteral("char(1)")),
              texto(QStringLiteral("CodMunIBGE"), QStringLiteral("char(5)"))});

    criaMunicipios(r);
    // Right after TbMunicipios exists.
    preencheSiglasUF(r);

    // Discount limits of each user: none until an administrator grants them.
    adiciona(r, QStringLiteral("TbUsuario"), QStringLiteral("Senha"),
             {valor(QStringLiteral("PercDescPrincipal")), valor(QStringLiteral("PercDescMulta")),
              valor(QStringLiteral("PercDescJuros")), valor(QStringLiteral("PercDescAtualizacao")),
              valor(QStringLiteral("TetoDescontoReais"))});
    // PercDescAtualizacao stands as the test for all five. A row where it is null gets five zeros,
    // and limits set by an administrator are left alone on later runs.
    r.executa(QStringLiteral("UPDATE TbUsuario SET PercDescPrincipal = 0, PercDescMulta = 0, PercDescJuros = 0,"
                             " PercDescAtualizacao = 0, TetoDescontoReais = 0 WHERE PercDescAtualizacao IS NULL"));

    adiciona(r, parcelas, QStringLiteral("TipoRecColetoria"),
             {texto(QStringLiteral("Tipo_Desconto"), QStringLiteral("char(1)")),
              texto(QStringLiteral("Usuario_Desconto"), QStringLiteral("varchar(11)")),
              texto(QStringLiteral("Data_Desconto"), QStringLiteral("date"))});
    // Each instalment whose discount type is unset gets '0'.
    r.executa(QStringLiteral("UPDATE TbParcelasDam SET Tipo_Desconto = '0' WHERE Tipo_Desconto IS NULL"));

    adiciona(r, lotes, QStringLiteral("UTME"), {texto(QStringLiteral("LoteAntigo"), QStringLiteral("char(5)"))});
    adiciona(r, unidades, QStringLiteral("Inativo"),
             {texto(QStringLiteral("Bloco"), QStringLiteral("char(5)")), texto(QStringLiteral("Apto"), QStringLiteral("char(5)"))});

    // Survey parameters exist once per exercise.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbParametrosBci"),
                                   {QStringLiteral("Parametro_BCI"), QStringLiteral("Exercicio")});

    // Dimension limits of the zones' lots; zones without them take the widest.
    std::vector<Coluna> limites;
    // Twelve decimal(6,2) columns with no default. They are kept in limites because the decimal
    // redefinitions near the end pass the same list again.
    for (const char* nome : {"TestadaMQMinima", "CompMQMinima", "AreaMQMinima", "TestadaMQMaxima", "CompMQMaxima",
                             "AreaMQMaxima", "TestadaTEMinima", "CompTEMinima", "AreaTEMinima", "TestadaTEMaxima",
                             "CompTEMaxima", "AreaTEMaxima"})
        limites.push_back(texto(QString::fromLatin1(nome), QStringLiteral("decimal(6,2)")));
    adiciona(r, QStringLiteral("TbZona"), QStringLiteral("Descricao"), limites);
    // The MQ and TE groups are filled separately, each tested on its own first minimum. 9999 fits
    // decimal(6,2), whose largest value is 9999.99.
    r.executa(QStringLiteral("UPDATE TbZona SET TestadaMQMinima = 1, CompMQMinima = 1, AreaMQMinima = 1,"
                             " TestadaMQMaxima = 9999, CompMQMaxima = 9999, AreaMQMaxima = 9999"
                             " WHERE TestadaMQMinima IS NULL"));
    r.executa(QStringLiteral("UPDATE TbZona SET TestadaTEMinima = 1, CompTEMinima = 1, AreaTEMinima = 1,"
                             " TestadaTEMaxima = 9999, CompTEMaxima = 9999, AreaTEMaxima = 9999"
                             " WHERE TestadaTEMinima IS NULL"));

    adiciona(r, empresa, QStringLiteral("CodMunIBGE"),
             {texto(QStringLiteral("RemembrarLoteComDivida"), QStringLiteral("char(1)"))});
    adiciona(r, lotes, QStringLiteral("LoteAntigo"),
             {texto(QStringLiteral("MotivoDesativacao"), QStringLiteral("char(2)")),
              texto(QStringLiteral("DataDesativacao"), QStringLiteral("date")),
              texto(QStringLiteral("Inativo"), QStringLiteral("char(1)")),
              valor(QStringLiteral("Direta"), QStringLiteral("decimal(6,2)")),
              valor(QStringLiteral("LDireito"), QStringLiteral("decimal(6,2)")),
              valor(QStringLiteral("Fundos"), QStringLiteral("decimal(6,2)"))});
    adiciona(r, QStringLiteral("TbReceitas"), QStringLiteral("Tipo_Edificacao"),
             {valor(QStringLiteral("DescontoMuro")), valor(QStringLiteral("DescontoCalcada")),
              valor(QStringLiteral("DescontoAdimplencia"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbListagensVyr"),
                               {texto(QStringLiteral("Arquivo"), QStringLiteral("varchar(40)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbAlvarasContrib"),
                               {texto(QStringLiteral("Horario"), QStringLiteral("varchar(70)"))});
    adiciona(r, QStringLiteral("TbItbi"), QStringLiteral("NumLaudo"),
             {valor(QStringLiteral("Aliquota2"), QStringLiteral("decimal(6,2)")), valor(QStringLiteral("BaseCalculo1")),
              valor(QStringLiteral("BaseCalculo2"))});
    adiciona(r, empresa, QStringLiteral("RemembrarLoteComDivida"),
             {texto(QStringLiteral("RptZeva"), QStringLiteral("varchar(20)"))});

    // Service list and municipal tax code of the activities.
    adiciona(r, QStringLiteral("TbCnae"), QStringLiteral("Classe"),
             {texto(QStringLiteral("CodLC116"), QStringLiteral("char(4)")),
              texto(QStringLiteral("CodCTM"), QStringLiteral("char(5)")), valor(QStringLiteral("VALOR4"))});
    adiciona(r, QStringLiteral("TbCnae_Classe"), QStringLiteral("DMS"),
             {texto(QStringLiteral("CodLC116"), QStringLiteral("char(4)")),
              texto(QStringLiteral("CodCTM"), QStringLiteral("char(5)")), valor(QStringLiteral("VALOR4"))});

    // A licence is identified by its type, number and validity.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbAlvarasContrib"),
                                   {QStringLiteral("CodigoDoc"), QStringLiteral("NumeroDoc"), QStringLiteral("Validade")},
                                   QStringLiteral("MODIFY COLUMN `Validade` date NOT NULL"));

    adiciona(r, QStringLiteral("TbNfAvulsa"), QStringLiteral("AnoRef"),
             {valor(QStringLiteral("BaseCalculoINSS")), valor(QStringLiteral("AliquotaINSS"), QStringLiteral("decimal(6,2)")),
              valor(QStringLiteral("ValorINSS")), valor(QStringLiteral("ValorIRRF")),
              texto(QStringLiteral("NrPISPASEPNIT"), QStringLiteral("varchar(20)"))});
    adiciona(r, empresa, QStringLiteral("RptZeva"),
             {texto(QStringLiteral("CodigoIRRF"), QStringLiteral("char(3)")),
              texto(QStringLiteral("CodigoINSS"), QStringLiteral("char(3)"))});
    // The same decimal(12,4) reduction percentage goes into TbReceitasDam here and into TbDam
    // next.
    adiciona(r, QStringLiteral("TbReceitasDam"), QStringLiteral("Base_de_Calculo"),
             {valor(QStringLiteral("PercRedBaseCalculo"), QStringLiteral("decimal(12,4)"))});
    adiciona(r, dam, QStringLiteral("SimulacaoLancamento"),
             {valor(QStringLiteral("PercRedBaseCalculo"), QStringLiteral("decimal(12,4)"))});
    // Runs after the TbDam steps above and recomputes Pagou_Parcela from the paid instalments on
    // every run.
    recalculaPagouParcela(r);

    adiciona(r, parcelas, QStringLiteral("Data_Desconto"),
             {texto(QStringLiteral("Dam_Denuncia"), QStringLiteral("varchar(10)"))});
    // For a TbParVencidos made by an older version; this file's CREATE already holds these two
    // columns.
    adiciona(r, QStringLiteral("TbParVencidos"), QStringLiteral("Valor"),
             {valor(QStringLiteral("valorninscrito"), QStringLiteral("decimal(12,4)")),
              valor(QStringLiteral("valorinscrito"), QStringLiteral("decimal(12,4)"))});
    // Widened to varchar(14). Unlike texto, this column's default is given as the SQL word NULL.
    Estrutura::redefineColunas(r, parcelas, {Coluna{QStringLiteral("CDAM"), QStringLiteral("varchar(14)"),
                                                    QStringLiteral("NULL"), true}});
    // The old situation code 'A' becomes '0'; a second run finds no 'A' left.
    r.executa(QStringLiteral("UPDATE TbItensLivroTombo SET Situacao = '0' WHERE Situacao = 'A'"));
    completaItensBci(r);

    // The default '0' is written as a quoted SQL literal, unlike valor's bare 0. The same Rural
    // flag is added to lots next.
    adiciona(r, unidades, QStringLiteral("Apto"),
             {Coluna{QStringLiteral("Rural"), QStringLiteral("char(1)"), QStringLiteral("'0'"), true}});
    adiciona(r, lotes, QStringLiteral("LDireito"),
             {Coluna{QStringLiteral("Rural"), QStringLiteral("char(1)"), QStringLiteral("'0'"), true}});

    Estrutura::redefineColunas(r, QStringLiteral("TbPessoas"),
                               {texto(QStringLiteral("Nome_Razao"), QStringLiteral("varchar(100)")),
                                texto(QStringLiteral("Fantasia"), QStringLiteral("varchar(100)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbTomador"), {texto(QStringLiteral("Nome"), QStringLiteral("varchar(101)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbNfAvulsaItens"),
                               {texto(QStringLiteral("Descricao"), QStringLiteral("varchar(500)"))});
    insereListagemCdamPorPessoa(r);

    // Amounts and rates of the DAM tables as exact decimals; the reduction of
    // the first base keeps the four places its box shows.
    Estrutura::redefineColunas(r, dam,
                               {valor(QStringLiteral("Valor")), valor(QStringLiteral("Base_De_Calc1")),
                                valor(QStringLiteral("Aliquota_Base_Calc1")),
                                valor(QStringLiteral("Qtde_Base_Calculo1"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("Base_De_Calc2")), valor(QStringLiteral("Aliquota_Base_Calc2")),
                                valor(QStringLiteral("Qtde_Base_Calculo2")), valor(QStringLiteral("Base_De_Calc3")),
                                valor(QStringLiteral("Aliquota_Base_Calc3")), valor(QStringLiteral("Qtde_Base_Calculo3")),
                                valor(QStringLiteral("PercRedBaseCalculo"), QStringLiteral("decimal(12,4)"))});
    // Every amount and rate of the instalments, APagar included, becomes decimal(12,2) with
    // default 0.
    Estrutura::redefineColunas(
        r, parcelas,
        {valor(QStringLiteral("Valor")), valor(QStringLiteral("Valor_pago")), valor(QStringLiteral("Aliquota_Multa")),
         valor(QStringLiteral("Valor_Multa")), valor(QStringLiteral("Aliquota_Juros")), valor(QStringLiteral("Valor_Juros")),
         valor(QStringLiteral("Perc_Atualizacao_Monetaria")), valor(QStringLiteral("Valor_Atualizacao_Monetaria")),
         valor(QStringLiteral("Valor_Desconto1")), valor(QStringLiteral("Valor_Desconto2")),
         valor(QStringLiteral("Valor_Desconto3")), valor(QStringLiteral("Valor_Desconto4")),
         valor(QStringLiteral("Perc_Desconto")), valor(QStringLiteral("APagar"))});
    // The flags of the DAM record start as a new document has them: nothing
    // paid, a real document (not a simulation), and an instalment not valid
    // for payment until its writer says so.
    Estrutura::redefineColunas(r, dam,
                               {Coluna{QStringLiteral("Pagou_Parcela"), QStringLiteral("varchar(2)"), QStringLiteral("'0'"), true},
                                Coluna{QStringLiteral("SimulacaoLancamento"), QStringLiteral("char(1)"), QStringLiteral("'N'"), true}});
    Estrutura::redefineColunas(r, parcelas,
                               {Coluna{QStringLiteral("ValidoParaPagto"), QStringLiteral("char(1)"), QStringLiteral("'N'"), true},
                                Coluna{QStringLiteral("SimulacaoLancamento"), QStringLiteral("char(1)"), QStringLiteral("'N'"), true}});
    Estrutura::redefineColunas(r, QStringLiteral("TbNfAvulsa"),
                               {valor(QStringLiteral("Reducao")), valor(QStringLiteral("Aliquota"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("BaseCalculo")), valor(QStringLiteral("ValorImposto")),
                                valor(QStringLiteral("BaseCalculoINSS")),
                                valor(QStringLiteral("AliquotaINSS"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("ValorINSS")), valor(QStringLiteral("ValorIRRF"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbNfAvulsaItens"),
                               {valor(QStringLiteral("Unitario")), valor(QStringLiteral("Total"))});

    // Correction of the building and land values by survey factors.
    adiciona(r, unidades, QStringLiteral("Rural"),
             {valor(QStringLiteral("valorcorrecaoed")), valor(QStringLiteral("valorcorrecaolt")),
              texto(QStringLiteral("desccorrecaoed"), QStringLiteral("varchar(100)")),
              texto(QStringLiteral("desccorrecaolt"), QStringLiteral("varchar(100)"))});

    // The remaining amounts, rates and areas that earlier versions kept as
    // floating point become exact decimals; a transaction value or built
    // area of the ITBI above 9,999.99 fits again.
    Estrutura::redefineColunas(r, QStringLiteral("TbParVencidos"),
                               {valor(QStringLiteral("Valor")),
                                valor(QStringLiteral("valorninscrito"), QStringLiteral("decimal(12,4)")),
                                valor(QStringLiteral("valorinscrito"), QStringLiteral("decimal(12,4)")),
                                valor(QStringLiteral("QtdDiasAtrazo"), QStringLiteral("decimal(6,0)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbItbi"),
                               {valor(QStringLiteral("AreaEdificada")), valor(QStringLiteral("ValorVenal")),
                                valor(QStringLiteral("Aliquota"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("ValorTransacao")),
                                valor(QStringLiteral("Aliquota2"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("BaseCalculo1")), valor(QStringLiteral("BaseCalculo2"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbItensLivroTombo"),
                               {valor(QStringLiteral("Valor")), valor(QStringLiteral("ValorAtualizacao")),
                                valor(QStringLiteral("ValorMulta")), valor(QStringLiteral("ValorJuros")),
                                valor(QStringLiteral("ValorDescontos"))});
    // The index value keeps four decimal places.
    Estrutura::redefineColunas(r, QStringLiteral("TbIndice"), {valor(QStringLiteral("Valor"), QStringLiteral("decimal(12,4)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbEscrituracao"), {valor(QStringLiteral("Valor"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbUsuario"),
                               {valor(QStringLiteral("PercDescPrincipal")), valor(QStringLiteral("PercDescMulta")),
                                valor(QStringLiteral("PercDescJuros")), valor(QStringLiteral("PercDescAtualizacao")),
                                valor(QStringLiteral("TetoDescontoReais"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbReceitas"),
                               {valor(QStringLiteral("DescontoVencto")), valor(QStringLiteral("DescontoMuro")),
                                valor(QStringLiteral("DescontoCalcada")), valor(QStringLiteral("DescontoAdimplencia"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbReceitasDam"),
                               {valor(QStringLiteral("PercRedBaseCalculo"), QStringLiteral("decimal(12,4)"))});
    Estrutura::redefineColunas(r, avisos,
                               {valor(QStringLiteral("SaldoIDinheiro")), valor(QStringLiteral("SaldoICheques")),
                                valor(QStringLiteral("SaldoIOutros")), valor(QStringLiteral("SaldoFDinheiro")),
                                valor(QStringLiteral("SaldoFCheques")), valor(QStringLiteral("SaldoFOutros"))});
    Estrutura::redefineColunas(r, lotes,
                               {valor(QStringLiteral("ValorVenalTerreno")),
                                valor(QStringLiteral("Direta"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("LDireito"), QStringLiteral("decimal(6,2)")),
                                valor(QStringLiteral("Fundos"), QStringLiteral("decimal(6,2)"))});
    Estrutura::redefineColunas(r, unidades,
                               {valor(QStringLiteral("ValorVenalEdificacao")), valor(QStringLiteral("valorcorrecaoed")),
                                valor(QStringLiteral("valorcorrecaolt"))});
    // The same twelve columns and types as when they were added.
    Estrutura::redefineColunas(r, QStringLiteral("TbZona"), limites);
    Estrutura::redefineColunas(r, QStringLiteral("TbCnae"), {valor(QStringLiteral("VALOR4"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbCnae_Classe"), {valor(QStringLiteral("VALOR4"))});

    // Widths that did not hold what the forms write: the zone code that
    // marks units, and a taker's house number of up to ten characters.
    Estrutura::redefineColunas(r, unidades, {texto(QStringLiteral("SelecaoEspecial"), QStringLiteral("char(2)"))});
    Estrutura::redefineColunas(r, QStringLiteral("TbTomador"), {texto(QStringLiteral("Numero"), QStringLiteral("varchar(10)"))});

    // Placed before the counter loop that names TbPropriedadeR and TbConcessao, so both tables
    // exist when it runs.
    criaTabelasIrmas(r);

    // Indexes of the frequent look-ups.
    indice(r, QStringLiteral("TbZoneamento"), QStringLiteral("UnidadeExercicio"), QStringLiteral("Unidade, Exercicio"));
    indice(r, QStringLiteral("TbZoneamento"), QStringLiteral("Lote"), QStringLiteral("Lote"));
    // Lote first, then Unidade, so the units of one lot are read as one range of the index.
    indice(r, unidades, QStringLiteral("Lote"), QStringLiteral("Lote, Unidade"));
    indice(r, unidades, QStringLiteral("CodPessoa"), QStringLiteral("CodPessoa"));
    indice(r, parcelas, QStringLiteral("Imovel"), QStringLiteral("Imovel"));
    indice(r, parcelas, QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"));
    // The taxpayer search reads the name in this index's order and tests the
    // typed argument on the columns it holds, without reading the rows.
    Estrutura::redefineIndice(r, QStringLiteral("TbPessoas"), QStringLiteral("Nome_Razao"),
                              {QStringLiteral("Nome_Razao"), QStringLiteral("CodPessoa"), QStringLiteral("TipoPessoa"),
                               QStringLiteral("Fantasia"), QStringLiteral("CNPJ"), QStringLiteral("CPF"),
                               QStringLiteral("InscricaoMunicipal")});
    indice(r, QStringLiteral("TbPessoas"), QStringLiteral("CPF"), QStringLiteral("CPF"));
    indice(r, QStringLiteral("TbPessoas"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    indice(r, lotes, QStringLiteral("Localizacao"),
           QStringLiteral("Distrito, CodBairro, QuadraInterna, NumeroLoteAlameda, CodLogradouro"));
    indice(r, lotes, QStringLiteral("QuadraInterna"), QStringLiteral("QuadraInterna"));
    indice(r, lotes, QStringLiteral("CodLogradouro"), QStringLiteral("CodLogradouro"));
    indice(r, QStringLiteral("TbBairro"), QStringLiteral("Distrito"), QStringLiteral("Distrito"));
    // A new block is numbered after the highest of its sector.
    indice(r, QStringLiteral("TbQuadraInterna"), QStringLiteral("Setor"), QStringLiteral("Setor, QuadraInterna"));
    indice(r, QStringLiteral("TbLogradouro"), QStringLiteral("CodBairro"), QStringLiteral("CodBairro"));
    indice(r, QStringLiteral("TbLogradouro"), QStringLiteral("TipoLogradouro"), QStringLiteral("TipoLogradouro"));
    indice(r, QStringLiteral("TbCnae"), QStringLiteral("Classe"), QStringLiteral("Classe"));
    indice(r, QStringLiteral("TbAlvarasContrib"), QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"));
    indice(r, QStringLiteral("TbCertidao"), QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"));
    indice(r, QStringLiteral("TbLogAviso"), QStringLiteral("JobAviso"), QStringLiteral("JobAviso"));
    indice(r, QStringLiteral("TbCalendarioFAux"), QStringLiteral("GrupoExercicio"), QStringLiteral("Grupo, Exercicio"));
    indice(r, QStringLiteral("TbItensLivroTombo"), QStringLiteral("Dam"), QStringLiteral("Dam"));
    indice(r, QStringLiteral("TbItensLivroTombo"), QStringLiteral("Numero_Inscricao"), QStringLiteral("Numero_Inscricao"));

    acertaFormulariosGuardados(r);
    // Indexes of the searches: units by where they lie, persons by trade
    // name and municipal registration, takers by name.
    indice(r, unidades, QStringLiteral("Localizacao"), QStringLiteral("Distrito, CodBairro, CodLogradouro"));
    indice(r, QStringLiteral("TbPessoas"), QStringLiteral("Fantasia"), QStringLiteral("Fantasia"));
    indice(r, QStringLiteral("TbPessoas"), QStringLiteral("InscricaoMunicipal"), QStringLiteral("InscricaoMunicipal"));
    indice(r, QStringLiteral("TbTomador"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    // TbTravas has its key in its CREATE, so it is not in the counter loop below.
    criaTravas(r);

    // Taxpayers: one row per code across the three kinds, and room for the
    // eleven digits the firm register takes as municipal registration.
    Estrutura::defineChavePrimaria(r, QStringLiteral("TbPessoas"), {QStringLiteral("CodPessoa")});
    Estrutura::redefineColunas(r, QStringLiteral("TbPessoas"),
                               {texto(QStringLiteral("InscricaoMunicipal"), QStringLiteral("varchar(11)"))});

    // Every table with a primary key, which a cluster of several servers
    // needs to replicate its rows: the tables without a natural one get an
    // invisible counter, their rows kept.
    for (const char* t : {"TbCodigos", "TbFeriados", "TbCalendarioFAux", "TbLogAviso", "TbPropriedadeR", "TbConcessao",
                          "TbTmpPadrao", "TbTomador", "TbItensLivroTombo", "TbParVencidos"})
        Estrutura::defineChaveContador(r, QString::fromLatin1(t));
}

}  // namespace

// Runs the whole list against one Registro, which gathers the failures the steps record; they are
// reported together at the end.
ResultadoAtualizacaoBanco AtualizaBancoDados() {
    Registro r;
    try {
        executaLista(r);
        // Written last, so that an upgrade cut off half-way is run again at
        // the next start instead of leaving a database marked current.
        r.executa(QStringLiteral("UPDATE TbEmpresa SET Versao = ") + Aspas(Programa::versao()));
    } catch (const ErroExecucao& e) {
        // A thrown error ends the list where it was: the remaining steps and the version write are
        // skipped, and the interruption becomes one more recorded failure.
        r.falhou(QStringLiteral("atualização interrompida"), e.descricao());
    }
    // Each failure is logged as well as returned.
    for (const QString& f : r.falhas()) qWarning().noquote() << "atualização do banco:" << f;
    ResultadoAtualizacaoBanco d;
    d.falhas = r.falhas();
    // Success only when neither a step nor an interruption recorded a failure. The version write
    // runs whenever the list itself did not throw.
    d.sucesso = d.falhas.isEmpty();
    // The failures are joined with carriage returns, one per line under the heading sentence.
    d.mensagem = d.sucesso ? QStringLiteral("Atualização concluída!")
                           : QStringLiteral("A atualização terminou com falhas. Os passos abaixo não foram aplicados; "
                                            "anote e repasse ao suporte:") +
                                 '\r' + d.falhas.join('\r');
    return d;
}
