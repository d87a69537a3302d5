-- Creation script of the Quorvane database (tables, keys, indexes, seed rows),
-- at the layout of program version 5.2.0. Older databases are brought to this
-- layout by the program's own upgrade (src/schema), which must keep producing
-- exactly what this script creates.
-- Run inside the target database: mariadb <database> < criazarn.sql
--
-- Conventions: InnoDB, utf8mb4 with a case-insensitive collation; codes are
-- texts of fixed width with leading zeros ('000001'); amounts, rates and areas
-- are exact decimals (DECIMAL), never floating point; dates are DATE.

SET NAMES utf8mb4;
-- The database's default too, so that a table made later without a character
-- set of its own is utf8mb4 as well.
ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
SET default_storage_engine = InnoDB;

-- System parameters: one row, CodEmpresa = 1.
CREATE TABLE TbEmpresa (
  CodEmpresa INT NOT NULL DEFAULT 1,
  Municipio VARCHAR(100) NULL,
  Estado VARCHAR(2) NULL,
  Prefeito VARCHAR(100) NULL,
  Agricultura VARCHAR(100) NULL,
  Financas VARCHAR(100) NULL,
  Endereco VARCHAR(100) NULL,
  Bairro VARCHAR(60) NULL,
  Numero VARCHAR(10) NULL,
  Cidade VARCHAR(100) NULL,
  CEP VARCHAR(10) NULL,
  Telefone VARCHAR(60) NULL,
  DuplicarNome CHAR(1) NULL,
  DuplicarCPF CHAR(1) NULL,
  DuplicarCNPJ CHAR(1) NULL,
  GerarInscricao CHAR(1) NULL,
  ParcelarAjuizados CHAR(1) NULL,
  CodigoIPTU CHAR(3) NULL,
  CodigoTrl CHAR(3) NULL,
  CodigoTcl CHAR(3) NULL,
  CodigoTlp CHAR(3) NULL,
  CodigoItbi CHAR(3) NULL,
  CodigoIissqn CHAR(3) NULL,
  CodigoIissA CHAR(3) NULL,
  CodigoCMelhoria CHAR(3) NULL,
  CodigoAgua CHAR(3) NULL,
  CodigoFormulaIptu CHAR(3) NULL,
  CodigoFormulaTrl CHAR(3) NULL,
  CodigoFormulaTcl CHAR(3) NULL,
  CodigoFormulaTlp CHAR(3) NULL,
  CodigoFormulaItbi CHAR(3) NULL,
  CodigoFormulaIssqn CHAR(3) NULL,
  CodigoFormulaIIssA CHAR(3) NULL,
  CodigoFormulaCMelhoria CHAR(3) NULL,
  CodigoFormulaAgua CHAR(3) NULL,
  NumeroMaxParcela VARCHAR(2) NULL,
  Exercicio VARCHAR(4) NULL,
  CodigoAIDF CHAR(2) NULL,
  CodigoAlvara CHAR(2) NULL,
  RptDam VARCHAR(30) NULL,
  RptExtPessoaC VARCHAR(30) NULL,
  RptExtPessoaR VARCHAR(30) NULL,
  RptExtPessoaS VARCHAR(30) NULL,
  RptExtImovelC VARCHAR(30) NULL,
  RptExtImovelR VARCHAR(30) NULL,
  RptExtImovelS VARCHAR(30) NULL,
  RptCND VARCHAR(30) NULL,
  RptCertidaoBaixa VARCHAR(30) NULL,
  RptNotificacao VARCHAR(30) NULL,
  RptAlvaraConstrucao VARCHAR(30) NULL,
  RptHabitese VARCHAR(30) NULL,
  RptCertidaoImunidade VARCHAR(30) NULL,
  RptContaAgua VARCHAR(30) NULL,
  RptCedam VARCHAR(30) NULL,
  RptLivroTombo VARCHAR(30) NULL,
  RptTermoConfissao VARCHAR(30) NULL,
  FormatoEndereco CHAR(1) NULL,
  Aparencia CHAR(1) NULL,
  VersaoCNAE VARCHAR(30) NULL,
  ValidadeCnd VARCHAR(2) NULL,
  CodFebraban VARCHAR(4) NULL,
  Empresa VARCHAR(100) NULL,
  Versao VARCHAR(20) NULL,
  ValorMinimoParcela DECIMAL(12,2) NULL DEFAULT 0,
  ParametroBci CHAR(1) NULL,
  RptCndImovel VARCHAR(30) NULL,
  PastaBancos VARCHAR(255) NULL,
  PathRpts VARCHAR(255) NULL,
  RptAlvara VARCHAR(30) NULL,
  CodigoExpediente CHAR(3) NULL,
  CodigoFormulaExpediente CHAR(3) NULL,
  RptNfAvulsa VARCHAR(20) NULL,
  AtoNfAvulsa CHAR(4) NULL,
  AtoTaxaITBI CHAR(4) NULL,
  RptCarneIPTU VARCHAR(30) NULL,
  CodBaixaPgColetoria CHAR(3) NULL,
  tipoCoordenadas CHAR(1) NULL,
  CodMunIBGE CHAR(5) NULL,
  RemembrarLoteComDivida CHAR(1) NULL,
  RptZeva VARCHAR(20) NULL,
  CodigoIRRF CHAR(3) NULL,
  CodigoINSS CHAR(3) NULL,
  ImagemMdiVyr MEDIUMBLOB NULL,
  BrasaoPrefeitura MEDIUMBLOB NULL,
  LogoPrefeitura MEDIUMBLOB NULL,
  PRIMARY KEY (CodEmpresa),
  CONSTRAINT CkEmpresaUnica CHECK (CodEmpresa = 1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Code counters: one row; each column the last code issued, zero-padded.
CREATE TABLE TbCodigos (
  TbDistrito VARCHAR(10) NULL,
  TbBairro VARCHAR(10) NULL,
  TbLogradouro VARCHAR(10) NULL,
  TbTipoLogra VARCHAR(10) NULL,
  TbLote VARCHAR(10) NULL,
  TbImoveis VARCHAR(10) NULL,
  TbParametroBci VARCHAR(10) NULL,
  TbContribuintes VARCHAR(10) NULL,
  TbSocios VARCHAR(10) NULL,
  Inscricao_Municipal VARCHAR(10) NULL,
  TbReceita VARCHAR(10) NULL,
  TbFormula VARCHAR(10) NULL,
  TbCodBaixa VARCHAR(10) NULL,
  TbContas VARCHAR(10) NULL,
  TbCalendarioF VARCHAR(10) NULL,
  TbGrupoAtosAcoes VARCHAR(10) NULL,
  TbAtosAcoes VARCHAR(10) NULL,
  TbDocumentos VARCHAR(10) NULL,
  TbAlvarasEAutorizacoes VARCHAR(10) NULL,
  AlvaraFuncionamento VARCHAR(10) NULL,
  TbDAM VARCHAR(12) NULL,
  TbAvisoBaixa VARCHAR(12) NULL,
  JobAviso VARCHAR(10) NULL,
  NfAvulsa VARCHAR(10) NULL,
  NumControleItbi VARCHAR(10) NULL,
  TbCertidao VARCHAR(10) NULL,
  Tomador VARCHAR(10) NULL,
  TbQuadra VARCHAR(10) NULL,
  TbSetor VARCHAR(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Users and access rights
-- ---------------------------------------------------------------------------

-- One row per user. The discount limits are percentages, the last one reais.
CREATE TABLE TbUsuario (
  Usuario VARCHAR(11) NOT NULL,
  Nome VARCHAR(50) NULL,
  Telefones VARCHAR(40) NULL,
  LocalTrabalho VARCHAR(50) NULL,
  Ativo CHAR(1) NULL,
  Admin CHAR(1) NULL,
  cadastrado_por VARCHAR(50) NULL,
  datainicio DATE NULL,
  Senha VARCHAR(6) NULL,
  PercDescPrincipal DECIMAL(12,2) NULL DEFAULT 0,
  PercDescMulta DECIMAL(12,2) NULL DEFAULT 0,
  PercDescJuros DECIMAL(12,2) NULL DEFAULT 0,
  PercDescAtualizacao DECIMAL(12,2) NULL DEFAULT 0,
  TetoDescontoReais DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The forms (and report groups) subject to rights. Names compare without
-- regard to case, so one row per name whatever case a writer uses.
CREATE TABLE TbFormularios (
  DescricaoForm VARCHAR(100) NULL,
  NomeForm VARCHAR(60) NOT NULL,
  Sistema VARCHAR(10) NULL,
  Tipo CHAR(1) NULL,
  Incluir CHAR(1) NULL,
  Alterar CHAR(1) NULL,
  Excluir CHAR(1) NULL,
  Imprimir CHAR(1) NULL,
  Outro CHAR(1) NULL,
  PRIMARY KEY (NomeForm)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The rights of one user on one form; every rights check reads one row by
-- the primary key.
CREATE TABLE TbAlcada (
  Usuario VARCHAR(11) NOT NULL,
  NomeForm VARCHAR(60) NOT NULL,
  Acessar CHAR(1) NULL,
  Incluir CHAR(1) NULL,
  Alterar CHAR(1) NULL,
  Excluir CHAR(1) NULL,
  Imprimir CHAR(1) NULL,
  Outro CHAR(1) NULL,
  PRIMARY KEY (Usuario, NomeForm)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Catalogue of the listings offered by the report dialogs, addressed by title.
CREATE TABLE TbListagensVyr (
  Titulo VARCHAR(60) NOT NULL,
  Arquivo VARCHAR(40) NULL,
  Ativo CHAR(1) NULL,
  Periodo VARCHAR(20) NULL,
  Selecao CHAR(1) NULL,
  Campo VARCHAR(60) NULL,
  Grupo CHAR(1) NULL,
  TipoCampo CHAR(1) NULL,
  FormulaAdicional TEXT NULL,
  IndexParaTitulo VARCHAR(2) NULL,
  PRIMARY KEY (Titulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Holidays, for the working-day rules of due dates.
CREATE TABLE TbFeriados (
  Data DATE NOT NULL,
  Descricao VARCHAR(60) NULL,
  KEY Data (Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The municipalities of Brazil. The municipal code (the five digits after the
-- state's two in the national statistics code) repeats from state to state,
-- so the state's code is part of the key.
CREATE TABLE TbMunicipios (
  CodMunIBGE CHAR(5) NOT NULL,
  Descricao VARCHAR(50) NULL,
  CodUF CHAR(2) NOT NULL,
  NomeUF VARCHAR(50) NULL,
  SiglaUF CHAR(2) NULL,
  PRIMARY KEY (CodUF, CodMunIBGE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Revenues and fiscal tables
-- ---------------------------------------------------------------------------

CREATE TABLE TbReceitas (
  Receita VARCHAR(3) NOT NULL,
  Descricao VARCHAR(50) NULL,
  Formula VARCHAR(3) NULL,
  Codigo_Contabil VARCHAR(40) NULL,
  Codigo_Contabil_Resumido VARCHAR(40) NULL,
  Codigo_Contabil_Divida_Ativa VARCHAR(40) NULL,
  Periodo CHAR(1) NULL,
  Tipo_Tributo CHAR(1) NULL,
  Imovel CHAR(1) NULL,
  Inscricao_Municipal CHAR(1) NULL,
  Sigla VARCHAR(20) NULL,
  Lei_Criacao VARCHAR(30) NULL,
  TipoVencimento CHAR(1) NULL,
  BaseDeCalculo VARCHAR(40) NULL,
  FormulaAtu VARCHAR(3) NULL,
  Divida_Ativa CHAR(1) NULL,
  Parcelamento CHAR(1) NULL,
  Receita_Parcelamento VARCHAR(3) NULL,
  Receita_Divida_Ativa VARCHAR(3) NULL,
  GrupoVencimento VARCHAR(2) NULL,
  Faixa_I_1 INT NULL DEFAULT 0,
  Faixa_I_2 INT NULL DEFAULT 0,
  Faixa_I_3 INT NULL DEFAULT 0,
  Faixa_F_1 INT NULL DEFAULT 0,
  Faixa_F_2 INT NULL DEFAULT 0,
  Faixa_F_3 INT NULL DEFAULT 0,
  Aliquota_Multa_F1 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Multa_F2 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Multa_F3 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Juros_F1 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Juros_F2 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Juros_F3 DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Padrao DECIMAL(12,2) NULL DEFAULT 0,
  Qtd_Max_Parcelas DECIMAL(12,2) NULL DEFAULT 0,
  Exercicio VARCHAR(4) NULL,
  QuantidadeUFM DECIMAL(12,4) NULL DEFAULT 0,
  Desativar CHAR(1) NULL,
  Atualizar CHAR(1) NULL,
  DescontoVencto DECIMAL(12,2) NULL DEFAULT 0,
  Tipo_Edificacao CHAR(2) NULL,
  DescontoMuro DECIMAL(12,2) NULL DEFAULT 0,
  DescontoCalcada DECIMAL(12,2) NULL DEFAULT 0,
  DescontoAdimplencia DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Receita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Accounting codes of a revenue in an exercise.
CREATE TABLE TbParametrosCont (
  CodParametro MEDIUMINT NOT NULL AUTO_INCREMENT,
  Receita CHAR(3) NULL,
  Exercicio VARCHAR(4) NULL,
  CodPadrao VARCHAR(20) NULL,
  DescPadrao VARCHAR(50) NULL,
  CodDividaAtiva VARCHAR(20) NULL,
  DescDividaAtiva VARCHAR(50) NULL,
  SepararJM CHAR(1) NULL,
  CodMulta VARCHAR(20) NULL,
  DescMulta VARCHAR(50) NULL,
  CodJuros VARCHAR(20) NULL,
  DescJuros VARCHAR(50) NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  PRIMARY KEY (CodParametro),
  KEY ParametrosCont (Receita, Exercicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Banks; filled from outside, read only.
CREATE TABLE TbInstituicaoFin (
  CodInstituicao VARCHAR(3) NOT NULL,
  Instituicao VARCHAR(100) NULL,
  PRIMARY KEY (CodInstituicao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bank and cash accounts.
CREATE TABLE TbContas (
  Conta VARCHAR(2) NOT NULL,
  Descricao VARCHAR(50) NULL,
  ContaCaixa CHAR(1) NULL,
  NumeroBanco VARCHAR(3) NULL,
  Agencia VARCHAR(10) NULL,
  NumeroConta VARCHAR(10) NULL,
  NomeBanco VARCHAR(100) NULL,
  NomeAgencia VARCHAR(40) NULL,
  Responsavel VARCHAR(40) NULL,
  Telefone VARCHAR(20) NULL,
  ConvenioBaixaEletronica VARCHAR(10) NULL,
  ConvenioCobranca VARCHAR(10) NULL,
  DataBloqueio DATE NULL,
  InicioOperacao DATE NULL,
  ValorPorDocumento DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Conta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Posting codes.
CREATE TABLE TbCodBaixa (
  CodBaixa VARCHAR(3) NOT NULL,
  Descricao VARCHAR(50) NULL,
  BaseLegal VARCHAR(40) NULL,
  Data DATE NULL,
  ContaPadrao CHAR(2) NULL,
  PRIMARY KEY (CodBaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Calculation formulas; codes up to 500 are computed by the program itself.
CREATE TABLE TbFormulas (
  Formula VARCHAR(3) NOT NULL,
  Descricao VARCHAR(100) NULL,
  Interna CHAR(1) NULL,
  BaseLegal VARCHAR(100) NULL,
  Composicao VARCHAR(255) NULL,
  Exercicio VARCHAR(4) NULL,
  PRIMARY KEY (Formula)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Municipal fiscal unit and official monetary index, one value per month.
CREATE TABLE TbUFM (
  Exercicio VARCHAR(4) NOT NULL,
  Mes CHAR(2) NOT NULL,
  Valor DECIMAL(12,4) NULL DEFAULT 0,
  PRIMARY KEY (Exercicio, Mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbIndice (
  Exercicio VARCHAR(4) NOT NULL,
  Mes CHAR(2) NOT NULL,
  Valor DECIMAL(12,4) NULL DEFAULT 0,
  PRIMARY KEY (Exercicio, Mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Fiscal calendar: due-date groups and their dated instalments.
CREATE TABLE TbCalendarioF (
  Grupo VARCHAR(2) NOT NULL,
  Descricao VARCHAR(50) NULL,
  Exercicio VARCHAR(4) NULL,
  PRIMARY KEY (Grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbCalendarioFAux (
  Grupo VARCHAR(2) NOT NULL,
  Exercicio VARCHAR(4) NOT NULL,
  Parcela VARCHAR(3) NULL,
  Data DATE NULL,
  MesUFM VARCHAR(2) NULL,
  KEY GrupoExercicio (Grupo, Exercicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Acts and public services, in groups.
CREATE TABLE TbGrupoAtosAcoes (
  Grupo VARCHAR(3) NOT NULL,
  Descricao VARCHAR(80) NULL,
  PRIMARY KEY (Grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbAtosAcoes (
  Codigo VARCHAR(4) NOT NULL,
  Grupo VARCHAR(3) NULL,
  Receita VARCHAR(3) NULL,
  Receita2 VARCHAR(3) NULL,
  Receita3 VARCHAR(3) NULL,
  Receita4 VARCHAR(3) NULL,
  Receita5 VARCHAR(3) NULL,
  Imovel CHAR(1) NULL,
  Inscricao_Municipal CHAR(1) NULL,
  Descricao VARCHAR(80) NULL,
  Valor_Fixo DECIMAL(12,2) NULL DEFAULT 0,
  Valor_por_Und DECIMAL(12,2) NULL DEFAULT 0,
  DescricaoUnidade VARCHAR(20) NULL,
  IgnorarFormula CHAR(1) NULL,
  BaseCalculo CHAR(1) NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Legal basis of a revenue for a range of dates.
CREATE TABLE TbOrigemCredito (
  OrigemCredito MEDIUMINT NOT NULL AUTO_INCREMENT,
  Receita VARCHAR(3) NULL,
  DataInicio DATE NULL,
  DataFinal DATE NULL,
  LeiPrincipal VARCHAR(80) NULL,
  TextoLeiPrincipal MEDIUMTEXT NULL,
  LeiAtualizacao VARCHAR(80) NULL,
  TextoLeiAtualizacao MEDIUMTEXT NULL,
  LeiMulta VARCHAR(80) NULL,
  TextoLeiMulta MEDIUMTEXT NULL,
  LeiJuros VARCHAR(80) NULL,
  TextoLeiJuros MEDIUMTEXT NULL,
  PRIMARY KEY (OrigemCredito),
  KEY ReceitaPeriodo (Receita, DataInicio, DataFinal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Standard texts and letters.
CREATE TABLE TbTextosPadroes (
  CodTextoPadrao MEDIUMINT NOT NULL AUTO_INCREMENT,
  TituloTexto VARCHAR(80) NULL,
  TipoUso CHAR(2) NULL,
  Interpretacao VARCHAR(6) NULL,
  TextoPadrao MEDIUMTEXT NULL,
  PRIMARY KEY (CodTextoPadrao),
  KEY TextoPadrao (TituloTexto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- DAMs (documents of collection), instalments and payments
-- ---------------------------------------------------------------------------

CREATE TABLE TbDam (
  DAM VARCHAR(8) NOT NULL,
  Contribuinte VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  Exercicio VARCHAR(4) NULL,
  Receita VARCHAR(3) NULL,
  MesRef VARCHAR(2) NULL,
  AnoRef VARCHAR(4) NULL,
  Qtd_Parcelas INT NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  Dia_Vencimento VARCHAR(2) NULL,
  Data_Lancamento DATE NULL,
  Periodo_Inicial DATE NULL,
  Periodo_Final DATE NULL,
  Data_Cotacao DATE NULL,
  Base_De_Calc1 DECIMAL(12,2) NULL DEFAULT 0,
  Desc_Base_Calc1 VARCHAR(100) NULL,
  Aliquota_Base_Calc1 DECIMAL(12,2) NULL DEFAULT 0,
  Qtde_Base_Calculo1 DECIMAL(6,2) NULL DEFAULT 0,
  Base_De_Calc2 DECIMAL(12,2) NULL DEFAULT 0,
  Desc_Base_Calc2 VARCHAR(100) NULL,
  Aliquota_Base_Calc2 DECIMAL(12,2) NULL DEFAULT 0,
  Qtde_Base_Calculo2 DECIMAL(12,2) NULL DEFAULT 0,
  Base_De_Calc3 DECIMAL(12,2) NULL DEFAULT 0,
  Desc_Base_Calc3 VARCHAR(100) NULL,
  Aliquota_Base_Calc3 DECIMAL(12,2) NULL DEFAULT 0,
  Qtde_Base_Calculo3 DECIMAL(12,2) NULL DEFAULT 0,
  Observacao VARCHAR(255) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Vencto DATE NULL,
  Pagou_Parcela VARCHAR(2) NULL DEFAULT '0',
  SimulacaoLancamento CHAR(1) NULL DEFAULT 'N',
  PercRedBaseCalculo DECIMAL(12,4) NULL DEFAULT 0,
  PRIMARY KEY (DAM),
  KEY Imovel (Imovel),
  KEY Contribuinte (Contribuinte),
  KEY DamSimulado (Exercicio, Receita, SimulacaoLancamento),
  KEY Receita (Receita),
  KEY ReceitaExec (Receita, Exercicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per instalment; "00" is the single payment of the whole value.
CREATE TABLE TbParcelasDam (
  Dam VARCHAR(8) NOT NULL,
  Parcela VARCHAR(2) NOT NULL,
  Contribuinte VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  Exercicio VARCHAR(4) NULL,
  Receita VARCHAR(3) NULL,
  Mes_Cotacao VARCHAR(2) NULL,
  Ano_Cotacao VARCHAR(4) NULL,
  Formula VARCHAR(3) NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  Vencimento DATE NULL,
  Data_Inclusao DATE NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Formula_Correcao VARCHAR(3) NULL,
  Valor_pago DECIMAL(12,2) NULL DEFAULT 0,
  Base_Atualizacao DECIMAL(12,2) NULL DEFAULT 0,
  Data_Para_Pagamento DATE NULL,
  Data_Pagamento DATE NULL,
  Aliquota_Multa DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Multa DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Juros DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Juros DECIMAL(12,2) NULL DEFAULT 0,
  Perc_Atualizacao_Monetaria DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Atualizacao_Monetaria DECIMAL(12,2) NULL DEFAULT 0,
  Aviso_Pagamento VARCHAR(10) NULL,
  Valor_Desconto1 DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Desconto2 DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Desconto3 DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Desconto4 DECIMAL(12,2) NULL DEFAULT 0,
  ValidoParaPagto CHAR(1) NULL DEFAULT 'N',
  Aviso VARCHAR(10) NULL,
  TipoAvisoBaixa CHAR(1) NULL,
  StringBarra VARCHAR(44) NULL,
  Emissao DATE NULL,
  Numero_Livro_Tombo VARCHAR(10) NULL,
  Pagina_Livro_Tombo INT NULL,
  Linha_Livro_Tombo INT NULL,
  Data_Inscricao_Divida DATE NULL,
  Processo_Divida_Ativa VARCHAR(20) NULL,
  CDAM VARCHAR(14) NULL DEFAULT NULL,
  Perc_Desconto DECIMAL(12,2) NULL DEFAULT 0,
  Dam_Negociacao VARCHAR(10) NULL,
  SimulacaoLancamento CHAR(1) NULL DEFAULT 'N',
  StringMostra CHAR(55) NULL,
  APagar DECIMAL(12,2) NULL DEFAULT 0,
  TipoRecColetoria CHAR(2) NULL,
  Tipo_Desconto CHAR(1) NULL,
  Usuario_Desconto VARCHAR(11) NULL,
  Data_Desconto DATE NULL,
  Dam_Denuncia VARCHAR(10) NULL,
  PRIMARY KEY (Dam, Parcela),
  KEY Livro (Numero_Livro_Tombo, Pagina_Livro_Tombo),
  KEY Vencimento (Vencimento),
  KEY DamValido (Dam, ValidoParaPagto),
  KEY DamSimulado (Exercicio, Receita, SimulacaoLancamento),
  KEY Receita (Receita),
  KEY Aviso (Aviso),
  KEY DamValidoPg (Dam, ValidoParaPagto, Valor_pago),
  KEY DamNaoPago (Vencimento, Receita, ValidoParaPagto, Valor_pago),
  KEY ReceitaExec (Receita, Exercicio),
  KEY APagar (APagar),
  KEY Imovel (Imovel),
  KEY Contribuinte (Contribuinte)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Extra revenue lines of a DAM.
CREATE TABLE TbReceitasDam (
  DAM VARCHAR(8) NOT NULL,
  Receita VARCHAR(3) NOT NULL,
  Formula VARCHAR(3) NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  Qtde_Base_Calculo DECIMAL(12,2) NULL DEFAULT 0,
  Aliquota_Base_Calculo DECIMAL(12,2) NULL DEFAULT 0,
  Base_de_Calculo DECIMAL(12,2) NULL DEFAULT 0,
  PercRedBaseCalculo DECIMAL(12,4) NULL DEFAULT 0,
  Desc_Base_Calculo VARCHAR(100) NULL,
  PRIMARY KEY (DAM, Receita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Payment notices (also the cashier's days).
CREATE TABLE TbAvisoBaixa (
  Aviso VARCHAR(10) NOT NULL,
  Conta VARCHAR(2) NULL,
  Data DATE NULL,
  Valor_Informado DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Conferido DECIMAL(12,2) NULL DEFAULT 0,
  Valor_Aviso DECIMAL(12,2) NULL DEFAULT 0,
  Qtd_Docs INT NULL DEFAULT 0,
  Observacao TEXT NULL,
  TipoBaixa CHAR(1) NULL,
  CodBaixa VARCHAR(3) NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  Usuario_Abertura VARCHAR(11) NULL,
  DataFechamento DATE NULL,
  Usuario_Fechamento VARCHAR(11) NULL,
  SaldoIDinheiro DECIMAL(12,2) NULL DEFAULT 0,
  SaldoICheques DECIMAL(12,2) NULL DEFAULT 0,
  SaldoIOutros DECIMAL(12,2) NULL DEFAULT 0,
  SaldoFDinheiro DECIMAL(12,2) NULL DEFAULT 0,
  SaldoFCheques DECIMAL(12,2) NULL DEFAULT 0,
  SaldoFOutros DECIMAL(12,2) NULL DEFAULT 0,
  UsuarioSupervisor VARCHAR(11) NULL,
  UsuarioSupervisorF VARCHAR(11) NULL,
  PRIMARY KEY (Aviso),
  KEY Conta (Conta),
  KEY Data (Data),
  KEY ValorAviso (Valor_Aviso DESC),
  KEY CodigoBaixa (CodBaixa),
  KEY AvisoConta (Data, Conta, CodBaixa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Alerts of the posting of bank return files.
CREATE TABLE TbLogAviso (
  Aviso VARCHAR(10) NULL,
  Arquivo VARCHAR(100) NULL,
  DataBaixa DATE NULL,
  NumeroDam VARCHAR(8) NULL,
  ParcelaDam VARCHAR(2) NULL,
  Mensagem VARCHAR(255) NULL,
  JobAviso VARCHAR(7) NULL,
  KEY JobAviso (JobAviso)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Accounting entries of closed payment notices.
CREATE TABLE TbEscrituracao (
  CodEscrituracao MEDIUMINT NOT NULL AUTO_INCREMENT,
  Aviso VARCHAR(10) NULL,
  CodBaixa CHAR(3) NULL,
  Data DATE NULL,
  Exercicio VARCHAR(4) NULL,
  MesRef CHAR(2) NULL,
  AnoRef CHAR(4) NULL,
  Conta CHAR(2) NULL,
  Receita CHAR(3) NULL,
  Codigo_Contabil VARCHAR(40) NULL,
  Descricao VARCHAR(50) NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (CodEscrituracao),
  KEY Escrituracao (Codigo_Contabil, AnoRef, MesRef),
  KEY Escrituracao2 (AnoRef, MesRef, Codigo_Contabil),
  KEY Contabil (Codigo_Contabil),
  KEY Conta (Conta),
  KEY Data (Data),
  KEY Conta2 (Conta, AnoRef, MesRef),
  KEY Receita (Receita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Taxpayers, activities and licences
-- ---------------------------------------------------------------------------

-- Legal natures; rows come with the database, the program only reads them.
CREATE TABLE TbNaturezaJ (
  Codigo VARCHAR(4) NOT NULL,
  Descricao VARCHAR(100) NULL,
  grupo CHAR(1) NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Every taxpayer, one row per code whatever its kind (TipoPessoa "1" natural
-- person, "2" firm, "3" autonomous professional); the three kinds draw their
-- codes from one counter, TbCodigos.TbContribuintes.
-- The name index also holds the columns the taxpayer search tests and
-- shows, so that the search reads the names in order without reading rows.
CREATE TABLE TbPessoas (
  CodPessoa VARCHAR(6) NOT NULL,
  TipoPessoa CHAR(1) NULL,
  Nome_Razao VARCHAR(100) NULL,
  Fantasia VARCHAR(100) NULL,
  CPF VARCHAR(11) NULL,
  RG VARCHAR(20) NULL,
  OrgaoEmissoRG VARCHAR(10) NULL,
  UfOrgao_Emissor VARCHAR(2) NULL,
  NomeMae VARCHAR(50) NULL,
  DataNascimento DATE NULL,
  EstadoCivil CHAR(1) NULL,
  Sexo CHAR(1) NULL,
  Escolaridade CHAR(1) NULL,
  Cep VARCHAR(10) NULL,
  TipoLogra VARCHAR(50) NULL,
  Logradouro VARCHAR(50) NULL,
  Numero VARCHAR(6) NULL,
  Bairro VARCHAR(40) NULL,
  Complemento VARCHAR(30) NULL,
  Cidade VARCHAR(50) NULL,
  Uf VARCHAR(2) NULL,
  Caixa_Postal VARCHAR(6) NULL,
  CCI VARCHAR(6) NULL,
  Localizacao CHAR(1) NULL,
  Telefone VARCHAR(30) NULL,
  Fax VARCHAR(20) NULL,
  Celular VARCHAR(20) NULL,
  Email VARCHAR(60) NULL,
  NaturezaJuridica VARCHAR(4) NULL,
  InscricaoMunicipal VARCHAR(11) NULL,
  InscricaoEstadual VARCHAR(20) NULL,
  Numero_Junta_Comercial VARCHAR(20) NULL,
  CNPJ VARCHAR(14) NULL,
  Regime_Recolhimento VARCHAR(2) NULL,
  DataInicioAtividade DATE NULL,
  Data_Baixa DATE NULL,
  Motivo_Baixa CHAR(1) NULL,
  Contador_Responsavel VARCHAR(6) NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Alteracao DATE NULL,
  PRIMARY KEY (CodPessoa),
  KEY Nome_Razao (Nome_Razao, CodPessoa, TipoPessoa, Fantasia, CNPJ, CPF, InscricaoMunicipal),
  KEY CPF (CPF),
  KEY CNPJ (CNPJ),
  KEY Fantasia (Fantasia),
  KEY InscricaoMunicipal (InscricaoMunicipal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Partners of a firm.
CREATE TABLE TbSocios (
  CodPessoa VARCHAR(6) NOT NULL,
  CodPessoaSocio VARCHAR(6) NOT NULL,
  Data_Entrada_Socio DATE NULL,
  Data_Saida_Socio DATE NULL,
  Gerente CHAR(1) NULL,
  CodSocio VARCHAR(6) NULL,
  TipoPessoa CHAR(1) NULL,
  PRIMARY KEY (CodPessoa, CodPessoaSocio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Exemptions and immunities of a taxpayer from a revenue.
CREATE TABLE TbIsencao_Imunidade (
  Contribuinte VARCHAR(6) NOT NULL,
  Receita VARCHAR(3) NOT NULL,
  Data_Inicio DATE NULL,
  Data_termino DATE NULL,
  Tipo CHAR(1) NULL,
  Motivo VARCHAR(100) NULL,
  PRIMARY KEY (Contribuinte, Receita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Document types and the documents a taxpayer delivered.
CREATE TABLE TbDocumentos (
  Documento VARCHAR(3) NOT NULL,
  Descricao VARCHAR(50) NULL,
  BaseLegal VARCHAR(50) NULL,
  Data_Inicio DATE NULL,
  Data_Termino DATE NULL,
  Validade INT NULL DEFAULT 0,
  PRIMARY KEY (Documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbDocsContribuinte (
  Contribuinte VARCHAR(6) NOT NULL,
  Documento VARCHAR(3) NOT NULL,
  Emissao DATE NULL,
  Validade DATE NULL,
  Observacoes VARCHAR(255) NULL,
  PRIMARY KEY (Contribuinte, Documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The economic activity classification (CNAE) and the federal service list.
CREATE TABLE TbCnae_Secao (
  Secao VARCHAR(1) NOT NULL,
  Descricao VARCHAR(255) NULL,
  PRIMARY KEY (Secao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbCnae_Divisao (
  Divisao VARCHAR(2) NOT NULL,
  Descricao VARCHAR(255) NULL,
  PRIMARY KEY (Divisao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbCnae_Grupo (
  Grupo VARCHAR(3) NOT NULL,
  Descricao VARCHAR(255) NULL,
  Valor1 DECIMAL(12,2) NULL DEFAULT 0,
  Valor2 DECIMAL(12,2) NULL DEFAULT 0,
  Valor3 DECIMAL(12,2) NULL DEFAULT 0,
  DMS CHAR(1) NULL,
  PRIMARY KEY (Grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbCnae_Classe (
  Classe VARCHAR(5) NOT NULL,
  Descricao VARCHAR(255) NULL,
  Valor1 DECIMAL(12,2) NULL DEFAULT 0,
  Valor2 DECIMAL(12,2) NULL DEFAULT 0,
  Valor3 DECIMAL(12,2) NULL DEFAULT 0,
  DMS CHAR(1) NULL,
  CodLC116 CHAR(4) NULL,
  CodCTM CHAR(5) NULL,
  VALOR4 DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Classe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbCnae (
  Codigo_Cnae VARCHAR(7) NOT NULL,
  Descricao VARCHAR(255) NULL,
  Valor1 DECIMAL(12,2) NULL DEFAULT 0,
  Valor2 DECIMAL(12,2) NULL DEFAULT 0,
  Valor3 DECIMAL(12,2) NULL DEFAULT 0,
  DMS CHAR(1) NULL,
  Secao VARCHAR(1) NULL,
  Divisao VARCHAR(2) NULL,
  Grupo VARCHAR(3) NULL,
  Classe VARCHAR(5) NULL,
  CodLC116 CHAR(4) NULL,
  CodCTM CHAR(5) NULL,
  VALOR4 DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Codigo_Cnae),
  KEY Classe (Classe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbLC116 (
  Codigo CHAR(4) NOT NULL,
  Descricao VARCHAR(255) NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Activities of a taxpayer.
CREATE TABLE TbAtividadeContribuinte (
  Contribuinte VARCHAR(6) NOT NULL,
  Atividade VARCHAR(7) NOT NULL,
  Data_Inicio DATE NULL,
  Data_Termino DATE NULL,
  Principal CHAR(1) NULL,
  PRIMARY KEY (Contribuinte, Atividade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Licence and authorization types, and the documents issued to taxpayers.
CREATE TABLE TbAlvarasEAutorizacoes (
  Codigo VARCHAR(2) NOT NULL,
  Descricao VARCHAR(50) NULL,
  BaseLegal VARCHAR(50) NULL,
  Data_Inicio DATE NULL,
  Data_Termino DATE NULL,
  Validade INT NULL DEFAULT 0,
  ExigeQtd CHAR(1) NULL,
  GeraNumero CHAR(1) NULL,
  UltimoNumero INT NULL DEFAULT 0,
  NomeRPT VARCHAR(20) NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbAlvarasContrib (
  Contribuinte VARCHAR(6) NULL,
  CodigoDoc VARCHAR(2) NOT NULL,
  Emissao DATE NULL,
  Validade DATE NOT NULL,
  Observacoes VARCHAR(80) NULL,
  NumeroDoc VARCHAR(6) NOT NULL,
  Solicitacao DATE NULL,
  Horario VARCHAR(70) NULL,
  Processo VARCHAR(20) NULL,
  Qtd INT NULL DEFAULT 0,
  QtdFolhas INT NULL DEFAULT 0,
  Serie VARCHAR(10) NULL,
  Grafica VARCHAR(6) NULL,
  PRIMARY KEY (CodigoDoc, NumeroDoc, Validade) USING BTREE,
  KEY Grafica (Grafica),
  KEY Contribuinte (Contribuinte)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Authentications of fiscal books under an AIDF.
CREATE TABLE TbAutenticacoes (
  Contribuinte VARCHAR(6) NOT NULL,
  CodigoDoc VARCHAR(2) NOT NULL,
  NumeroAutorizacao VARCHAR(6) NOT NULL,
  FolhaInicial VARCHAR(6) NOT NULL,
  FolhaFinal VARCHAR(6) NOT NULL,
  Vencimento DATE NULL,
  PRIMARY KEY (Contribuinte, CodigoDoc, NumeroAutorizacao, FolhaInicial, FolhaFinal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tables of the sibling system that shares the database; only the columns
-- the deletion checks of a taxpayer read. Created empty so that deleting a
-- taxpayer works where the sibling system is not installed.
CREATE TABLE TbPropriedadeR (
  CodPropriedade VARCHAR(10) NULL,
  CodPessoa VARCHAR(6) NULL,
  TipoPessoa CHAR(1) NULL,
  KEY CodPessoa (CodPessoa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbConcessao (
  CodPessoa VARCHAR(6) NULL,
  TipoPessoa CHAR(1) NULL,
  CodFeira VARCHAR(10) NULL,
  KEY CodPessoa (CodPessoa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Urban geography and value map
-- ---------------------------------------------------------------------------

CREATE TABLE TbDistrito (
  Distrito VARCHAR(2) NOT NULL,
  Descricao VARCHAR(50) NULL,
  PRIMARY KEY (Distrito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Neighbourhoods (the sectors of the property inscription).
CREATE TABLE TbBairro (
  CodBairro VARCHAR(3) NOT NULL,
  Distrito VARCHAR(2) NULL,
  DataLancamento DATE NULL,
  NomeOficial VARCHAR(50) NULL,
  NomeUsual VARCHAR(50) NULL,
  CEPGERAL VARCHAR(10) NULL,
  PRIMARY KEY (CodBairro),
  KEY Distrito (Distrito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbTipoLogradouro (
  TipoLogradouro VARCHAR(3) NOT NULL,
  Descricao VARCHAR(50) NULL,
  Abreviatura VARCHAR(20) NULL,
  PRIMARY KEY (TipoLogradouro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbQuadraInterna (
  QuadraInterna VARCHAR(3) NOT NULL,
  Setor VARCHAR(3) NOT NULL,
  Distrito VARCHAR(2) NOT NULL,
  Descricao VARCHAR(50) NULL,
  PRIMARY KEY (QuadraInterna, Setor, Distrito),
  KEY QuadraInterna (QuadraInterna),
  KEY Setor (Setor, QuadraInterna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbLogradouro (
  CodLogradouro VARCHAR(4) NOT NULL,
  Distrito VARCHAR(2) NULL,
  CodBairro VARCHAR(3) NULL,
  TipoLogradouro VARCHAR(3) NULL,
  Descricao VARCHAR(50) NULL,
  DescricaoAntiga VARCHAR(50) NULL,
  CEP VARCHAR(10) NULL,
  PRIMARY KEY (CodLogradouro),
  KEY CodBairro (CodBairro),
  KEY TipoLogradouro (TipoLogradouro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Survey parameters of the property bulletin, per exercise.
CREATE TABLE TbParametrosBci (
  Parametro_BCI VARCHAR(3) NOT NULL,
  Descricao VARCHAR(100) NULL,
  Item1 VARCHAR(2) NULL,
  Desc1 VARCHAR(100) NULL,
  Ptos1 DECIMAL(12,2) NULL DEFAULT 0,
  Item2 VARCHAR(2) NULL,
  Desc2 VARCHAR(100) NULL,
  Ptos2 DECIMAL(12,2) NULL DEFAULT 0,
  Item3 VARCHAR(2) NULL,
  Desc3 VARCHAR(100) NULL,
  Ptos3 DECIMAL(12,2) NULL DEFAULT 0,
  Item4 VARCHAR(2) NULL,
  Desc4 VARCHAR(100) NULL,
  Ptos4 DECIMAL(12,2) NULL DEFAULT 0,
  Item5 VARCHAR(2) NULL,
  Desc5 VARCHAR(100) NULL,
  Ptos5 DECIMAL(12,2) NULL DEFAULT 0,
  Item6 VARCHAR(2) NULL,
  Desc6 VARCHAR(100) NULL,
  Ptos6 DECIMAL(12,2) NULL DEFAULT 0,
  Item7 VARCHAR(2) NULL,
  Desc7 VARCHAR(100) NULL,
  Ptos7 DECIMAL(12,2) NULL DEFAULT 0,
  Item8 VARCHAR(2) NULL,
  Desc8 VARCHAR(100) NULL,
  Ptos8 DECIMAL(12,2) NULL DEFAULT 0,
  Gera_Pontos CHAR(1) NULL,
  Tipo_Resposta CHAR(1) NULL,
  BaseLegal VARCHAR(100) NULL,
  Exercicio VARCHAR(4) NOT NULL,
  FatorCorrecao CHAR(1) NULL,
  TipoFator CHAR(1) NULL,
  PRIMARY KEY (Parametro_BCI, Exercicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Territorial zones per exercise, with the dimension limits of their lots.
CREATE TABLE TbZona (
  Exercicio VARCHAR(4) NOT NULL,
  Zona VARCHAR(2) NOT NULL,
  Descricao VARCHAR(60) NULL,
  TestadaMQMinima DECIMAL(6,2) NULL,
  CompMQMinima DECIMAL(6,2) NULL,
  AreaMQMinima DECIMAL(6,2) NULL,
  TestadaMQMaxima DECIMAL(6,2) NULL,
  CompMQMaxima DECIMAL(6,2) NULL,
  AreaMQMaxima DECIMAL(6,2) NULL,
  TestadaTEMinima DECIMAL(6,2) NULL,
  CompTEMinima DECIMAL(6,2) NULL,
  AreaTEMinima DECIMAL(6,2) NULL,
  TestadaTEMaxima DECIMAL(6,2) NULL,
  CompTEMaxima DECIMAL(6,2) NULL,
  AreaTEMaxima DECIMAL(6,2) NULL,
  PRIMARY KEY (Exercicio, Zona)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The placement of a unit in a zone for an exercise. Every valuation looks a
-- unit's zone up by unit and exercise.
CREATE TABLE TbZoneamento (
  Exercicio VARCHAR(4) NOT NULL,
  Zona VARCHAR(2) NOT NULL,
  Distrito VARCHAR(2) NULL,
  Setor VARCHAR(3) NULL,
  Quadra VARCHAR(3) NULL,
  Logradouro VARCHAR(4) NULL,
  Lote VARCHAR(5) NULL,
  Unidade VARCHAR(6) NOT NULL,
  Motivo_Insercao_Manual VARCHAR(60) NULL,
  Usu_Insercao_Manual VARCHAR(11) NULL,
  Data_Insercao_Manual DATE NULL,
  Usu_Insercao_Automatica VARCHAR(11) NULL,
  Data_Insercao_Automatica DATE NULL,
  PRIMARY KEY (Exercicio, Zona, Unidade),
  KEY UnidadeExercicio (Unidade, Exercicio),
  KEY Lote (Lote)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Value map: prices per m2 (in fiscal units) and rates per zone and exercise.
CREATE TABLE TbPlanta (
  Exercicio VARCHAR(4) NOT NULL,
  Zona VARCHAR(2) NOT NULL,
  AnoUFM VARCHAR(4) NULL,
  MesUFM VARCHAR(2) NULL,
  ValorM2Terreno DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2Edificacao DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2GalpaoComum DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2GalpaoIndustrial DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2Gleba DECIMAL(12,2) NULL DEFAULT 0,
  AliquotaITUResidencial DECIMAL(12,2) NULL DEFAULT 0,
  AliquotaIPUResidencial DECIMAL(12,2) NULL DEFAULT 0,
  AliquotaITUComercial DECIMAL(12,2) NULL DEFAULT 0,
  AliquotaIPUComercial DECIMAL(12,2) NULL DEFAULT 0,
  CoeficienteEdificacao DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2EdfPadrao01 DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2EdfPadrao02 DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2EdfPadrao03 DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2EdfPadrao04 DECIMAL(12,2) NULL DEFAULT 0,
  ValorM2EdfPadrao05 DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Exercicio, Zona)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Building value per m2 by survey points, in bands.
CREATE TABLE TbM2Construcao (
  Exercicio VARCHAR(4) NOT NULL,
  Ordem VARCHAR(2) NOT NULL,
  Pontuacao DECIMAL(12,2) NULL DEFAULT 0,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (Exercicio, Ordem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Lots and property units
-- ---------------------------------------------------------------------------

CREATE TABLE TbLote (
  Lote VARCHAR(5) NOT NULL,
  Distrito VARCHAR(2) NULL,
  CodBairro VARCHAR(3) NULL,
  CodLogradouro VARCHAR(4) NULL,
  QuadraInterna VARCHAR(3) NULL,
  NumeroLoteAlameda VARCHAR(3) NULL,
  Numero VARCHAR(5) NULL,
  Passeio CHAR(1) NULL,
  Fecho CHAR(1) NULL,
  Medida_Testada_Principal DECIMAL(12,2) NULL DEFAULT 0,
  Medida_Testada_2 DECIMAL(12,2) NULL DEFAULT 0,
  Medida_Testada_3 DECIMAL(12,2) NULL DEFAULT 0,
  Medida_Testada_4 DECIMAL(12,2) NULL DEFAULT 0,
  Logra_Testada_2 VARCHAR(4) NULL,
  Logra_Testada_3 VARCHAR(4) NULL,
  Logra_Testada_4 VARCHAR(4) NULL,
  Profundidade DECIMAL(12,2) NULL DEFAULT 0,
  Area DECIMAL(12,2) NULL DEFAULT 0,
  Valor_m2_Terreno DECIMAL(12,2) NULL DEFAULT 0,
  TotalUnidades INT NULL DEFAULT 0,
  AreaEdificadaTotal DECIMAL(12,2) NULL DEFAULT 0,
  Fracao_Ideal DECIMAL(12,2) NULL DEFAULT 0,
  Valor_m2_Edificacao DECIMAL(12,2) NULL DEFAULT 0,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  Largura_da_Meia_Pista DECIMAL(12,2) NULL DEFAULT 0,
  Situacao_Lote CHAR(1) NULL,
  Ocupacao CHAR(1) NULL,
  Latg INT NULL DEFAULT 0,
  LatM INT NULL DEFAULT 0,
  LatS DECIMAL(12,2) NULL DEFAULT 0,
  LongG INT NULL DEFAULT 0,
  LongM INT NULL DEFAULT 0,
  LongS DECIMAL(12,2) NULL DEFAULT 0,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  ValorVenalTotal DECIMAL(12,2) NULL DEFAULT 0,
  ValorVenalTerreno DECIMAL(12,2) NULL DEFAULT 0,
  UTMZona CHAR(3) NULL,
  UTMN VARCHAR(15) NULL,
  UTME VARCHAR(15) NULL,
  LoteAntigo CHAR(5) NULL,
  MotivoDesativacao CHAR(2) NULL,
  DataDesativacao DATE NULL,
  Inativo CHAR(1) NULL,
  Direta DECIMAL(6,2) NULL DEFAULT 0,
  LDireito DECIMAL(6,2) NULL DEFAULT 0,
  Rural CHAR(1) NULL DEFAULT '0',
  Fundos DECIMAL(6,2) NULL DEFAULT 0,
  PRIMARY KEY (Lote),
  KEY Localizacao (Distrito, CodBairro, QuadraInterna, NumeroLoteAlameda, CodLogradouro),
  KEY QuadraInterna (QuadraInterna),
  KEY CodLogradouro (CodLogradouro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Property units. A lot's units are read together everywhere, hence the
-- index on Lote.
CREATE TABLE TbUndImobiliaria (
  CCI VARCHAR(6) NOT NULL,
  Lote VARCHAR(5) NULL,
  Unidade VARCHAR(3) NULL,
  Letra VARCHAR(5) NULL,
  Complemento VARCHAR(50) NULL,
  Distrito VARCHAR(2) NULL,
  CodBairro VARCHAR(3) NULL,
  CodLogradouro VARCHAR(4) NULL,
  CodPessoa VARCHAR(6) NULL,
  Documento VARCHAR(2) NULL,
  Cartorio VARCHAR(50) NULL,
  Data_Escritura DATE NULL,
  Livro VARCHAR(20) NULL,
  Folha VARCHAR(20) NULL,
  Data_Habite_se DATE NULL,
  Numero_Habite_se VARCHAR(20) NULL,
  Processo_Habite_se VARCHAR(20) NULL,
  Tipo_Edificacao VARCHAR(2) NULL,
  TMPCat_Ocupacao VARCHAR(2) NULL,
  Utilizacao VARCHAR(2) NULL,
  AreaEdificada DECIMAL(12,2) NULL DEFAULT 0,
  Num_Pav_Unidade INT NULL DEFAULT 0,
  FracaoIdeal DECIMAL(12,2) NULL DEFAULT 0,
  Area_Const_Tributavel DECIMAL(12,2) NULL DEFAULT 0,
  Area_Unidade_Cad DECIMAL(12,2) NULL DEFAULT 0,
  Hidrometro VARCHAR(20) NULL,
  MedEnergia VARCHAR(20) NULL,
  Endereco_Correspondencia CHAR(1) NULL,
  Motivo_Nao_Envio VARCHAR(100) NULL,
  Data_Bic DATE NULL,
  Funcionario_Bic VARCHAR(50) NULL,
  MetodoBic CHAR(1) NULL,
  Observacoes TEXT NULL,
  TmpStatus_Unidade VARCHAR(6) NULL,
  Foto1 MEDIUMBLOB NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  TotalPontos INT NULL,
  AnoConstrucao INT NULL,
  PadraoEdificacao CHAR(1) NULL,
  ValorVenalEdificacao DECIMAL(12,2) NULL DEFAULT 0,
  SelecaoEspecial CHAR(2) NULL,
  MotivoDesativacao CHAR(2) NULL,
  DataDesativacao DATE NULL,
  Inativo CHAR(1) NULL,
  Bloco CHAR(5) NULL,
  Apto CHAR(5) NULL,
  Rural CHAR(1) NULL DEFAULT '0',
  valorcorrecaoed DECIMAL(12,2) NULL DEFAULT 0,
  valorcorrecaolt DECIMAL(12,2) NULL DEFAULT 0,
  desccorrecaoed VARCHAR(100) NULL,
  desccorrecaolt VARCHAR(100) NULL,
  PRIMARY KEY (CCI),
  KEY Lote (Lote, Unidade),
  KEY CodPessoa (CodPessoa),
  KEY Localizacao (Distrito, CodBairro, CodLogradouro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Answers of a unit's technical survey, per parameter, item and exercise.
CREATE TABLE TbCadastro_Tecnico_Imovel (
  Imovel VARCHAR(6) NOT NULL,
  Parametro_BCI VARCHAR(3) NOT NULL,
  Exercicio VARCHAR(4) NOT NULL,
  Item VARCHAR(2) NOT NULL,
  Quantidade DECIMAL(12,2) NULL DEFAULT 0,
  Selecionado CHAR(1) NULL,
  PRIMARY KEY (Imovel, Parametro_BCI, Exercicio, Item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Building standard letters of units, loaded from outside for a one-off import.
CREATE TABLE TbTmpPadrao (
  cci VARCHAR(6) NULL,
  Padrao CHAR(1) NULL,
  KEY cci (cci)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- ITBI, stand-alone service invoices and service takers
-- ---------------------------------------------------------------------------

CREATE TABLE TbItbi (
  NumControle VARCHAR(5) NOT NULL,
  Adquirente VARCHAR(6) NULL,
  Transmitente VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  Emissao DATE NULL,
  Validade DATE NULL,
  Cancelada CHAR(1) NULL,
  DamItbi CHAR(8) NULL,
  VenctoItbi DATE NULL,
  DamTaxas CHAR(8) NULL,
  VenctoTaxas DATE NULL,
  Natureza VARCHAR(40) NULL,
  Historico MEDIUMTEXT NULL,
  Imobiliaria VARCHAR(50) NULL,
  Corretor VARCHAR(50) NULL,
  Avaliador VARCHAR(50) NULL,
  AreaEdificada DECIMAL(12,2) NULL DEFAULT 0,
  ValorVenal DECIMAL(12,2) NULL DEFAULT 0,
  DataAvaliacao DATE NULL,
  ValorUsado CHAR(1) NULL,
  TransfNaBaixa CHAR(1) NULL,
  TransfDebitos CHAR(1) NULL,
  SPassivoItbi CHAR(1) NULL,
  SPassivoTaxas CHAR(1) NULL,
  Cartorio VARCHAR(50) NULL,
  Livro VARCHAR(20) NULL,
  Folha VARCHAR(20) NULL,
  Processo VARCHAR(20) NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Aliquota DECIMAL(6,2) NULL DEFAULT 0,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  ValorTransacao DECIMAL(12,2) NULL DEFAULT 0,
  NumLaudo VARCHAR(10) NULL,
  Aliquota2 DECIMAL(6,2) NULL DEFAULT 0,
  BaseCalculo1 DECIMAL(12,2) NULL DEFAULT 0,
  BaseCalculo2 DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (NumControle),
  KEY Adquirente (Adquirente),
  KEY Transmitente (Transmitente),
  KEY Imovel (Imovel),
  KEY DamTaxa (DamTaxas),
  KEY DamItbi (DamItbi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbNfAvulsa (
  NumeroNF VARCHAR(5) NOT NULL,
  Contribuinte VARCHAR(6) NULL,
  Tomador VARCHAR(6) NULL,
  Dam CHAR(8) NULL,
  Emissao DATE NULL,
  Validade DATE NULL,
  NaturezaOperacao VARCHAR(40) NULL,
  Observacao VARCHAR(100) NULL,
  Banco CHAR(3) NULL,
  ContaCorrente VARCHAR(20) NULL,
  Agencia VARCHAR(20) NULL,
  DescReducao VARCHAR(100) NULL,
  Reducao DECIMAL(12,2) NULL DEFAULT 0,
  Cancelada CHAR(1) NULL,
  Usuario_Inclusao VARCHAR(11) NULL,
  Data_Inclusao DATE NULL,
  Usuario_Alteracao VARCHAR(11) NULL,
  Data_Ultima_Alteracao DATE NULL,
  Aliquota DECIMAL(6,2) NULL DEFAULT 0,
  BaseCalculo DECIMAL(12,2) NULL DEFAULT 0,
  ValorImposto DECIMAL(12,2) NULL DEFAULT 0,
  MesRef VARCHAR(2) NULL,
  AnoRef VARCHAR(4) NULL,
  BaseCalculoINSS DECIMAL(12,2) NULL DEFAULT 0,
  AliquotaINSS DECIMAL(6,2) NULL DEFAULT 0,
  ValorINSS DECIMAL(12,2) NULL DEFAULT 0,
  ValorIRRF DECIMAL(12,2) NULL DEFAULT 0,
  NrPISPASEPNIT VARCHAR(20) NULL,
  PRIMARY KEY (NumeroNF),
  KEY Contribuinte (Contribuinte),
  KEY Tomador (Tomador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE TbNfAvulsaItens (
  NumeroNF VARCHAR(5) NOT NULL,
  Item INT NOT NULL,
  Descricao VARCHAR(500) NULL,
  Qtd INT NULL DEFAULT 0,
  Unitario DECIMAL(12,2) NULL DEFAULT 0,
  Total DECIMAL(12,2) NULL DEFAULT 0,
  PRIMARY KEY (NumeroNF, Item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Service takers. The code comes from its counter; the index serves look-ups.
CREATE TABLE TbTomador (
  Tomador CHAR(6) NOT NULL,
  Nome VARCHAR(101) NULL,
  CNPJ CHAR(14) NULL,
  CPF VARCHAR(11) NULL,
  Tipo CHAR(1) NULL,
  InscricaoMunicipal VARCHAR(20) NULL,
  InscricaoEstadual VARCHAR(40) NULL,
  Bairro VARCHAR(50) NULL,
  Logradouro VARCHAR(50) NULL,
  Numero VARCHAR(10) NULL,
  CEP VARCHAR(8) NULL,
  Cidade VARCHAR(50) NULL,
  UF CHAR(2) NULL,
  KEY Tomador (Tomador),
  KEY Nome (Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Active debt, certificates and overdue listings
-- ---------------------------------------------------------------------------

CREATE TABLE TbLivroTombo (
  Numero_Livro_Tombo VARCHAR(10) NOT NULL,
  DataInscricao DATE NULL,
  VenctoInicial DATE NULL,
  VenctoFinal DATE NULL,
  QtdPaginas INT NULL,
  QtdLinhas INT NULL,
  UltimaPagina INT NULL,
  UltimaLinha INT NULL,
  IgnorouImunes CHAR(1) NULL,
  IgnorouIsentos CHAR(1) NULL,
  SelTodasReceitas CHAR(1) NULL,
  Num_Processo VARCHAR(10) NULL,
  Usuario VARCHAR(40) NULL,
  PRIMARY KEY (Numero_Livro_Tombo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Instalments inscribed in a debt book. No key: an item is found by its
-- inscription number, a DAM's items by the DAM.
CREATE TABLE TbItensLivroTombo (
  Numero_Livro_Tombo VARCHAR(10) NULL,
  Pagina INT NULL,
  Linha INT NULL,
  Dam VARCHAR(10) NULL,
  Parcela VARCHAR(2) NULL,
  Numero_Inscricao VARCHAR(20) NULL,
  Data_Inscricao DATE NULL,
  Receita VARCHAR(3) NULL,
  Exercicio VARCHAR(4) NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  ValorAtualizacao DECIMAL(12,2) NULL DEFAULT 0,
  ValorMulta DECIMAL(12,2) NULL DEFAULT 0,
  ValorJuros DECIMAL(12,2) NULL DEFAULT 0,
  ValorDescontos DECIMAL(12,2) NULL DEFAULT 0,
  OrigemCredito MEDIUMINT NULL,
  Contribuinte VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  CDAM VARCHAR(15) NULL,
  Situacao CHAR(2) NULL,
  Motivo VARCHAR(50) NULL,
  KEY Dam (Dam),
  KEY Numero_Inscricao (Numero_Inscricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Debt certificates issued; never updated.
CREATE TABLE TbCertidao (
  Numero VARCHAR(7) NOT NULL,
  CNPJ VARCHAR(14) NULL,
  CPF VARCHAR(14) NULL,
  Contribuinte VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  Tipo CHAR(1) NULL,
  Emissao DATE NULL,
  Horario VARCHAR(8) NULL,
  Validade DATE NULL,
  Resultado VARCHAR(50) NULL,
  Finalidade VARCHAR(30) NULL,
  Validacao VARCHAR(30) NULL,
  Local VARCHAR(60) NULL,
  Usuario VARCHAR(11) NULL,
  PRIMARY KEY (Numero),
  KEY Contribuinte (Contribuinte)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Work table of the overdue listing: emptied and refilled by each run.
CREATE TABLE TbParVencidos (
  Contribuinte VARCHAR(6) NULL,
  Imovel VARCHAR(6) NULL,
  Dam CHAR(8) NULL,
  Parcela VARCHAR(2) NULL,
  Vencimento DATE NULL,
  Valor DECIMAL(12,2) NULL DEFAULT 0,
  valorninscrito DECIMAL(12,4) NULL DEFAULT 0,
  valorinscrito DECIMAL(12,4) NULL DEFAULT 0,
  QtdDiasAtrazo DECIMAL(6,0) NULL DEFAULT 0,
  Receita CHAR(3) NULL,
  KEY Contribuinte (Contribuinte),
  KEY Imovel (Imovel),
  KEY Dam (Dam),
  KEY Receita (Receita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The claims of the runs that one workstation at a time may do (the debt book,
-- the overdue listing, the mass assessments): a row per run, held by the
-- server connection that claimed it.
CREATE TABLE TbTravas (
  Nome VARCHAR(64) NOT NULL,
  Estacao VARCHAR(60) NULL,
  Usuario VARCHAR(11) NULL,
  No VARCHAR(120) NULL,
  Conexao BIGINT UNSIGNED NULL,
  Desde DATETIME NULL,
  Sinal DATETIME NULL,
  PRIMARY KEY (Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------
-- Rows the program needs from the start
-- ---------------------------------------------------------------------------

-- The parameter row with the defaults the parameters form proposes; the
-- version is that of the program this script belongs to. A new database has
-- no revenue, no licence type, no posting code and no state chosen yet, so
-- the columns that name one are left empty: the administrator fills them in
-- once they exist.
INSERT INTO TbEmpresa (CodEmpresa, Municipio, Estado, Prefeito, Agricultura, Endereco, Bairro, Numero,
  Cidade, CEP, Telefone, DuplicarNome, DuplicarCPF, DuplicarCNPJ, GerarInscricao, ParcelarAjuizados,
  CodigoIPTU, CodigoTrl, CodigoTcl, CodigoTlp, CodigoItbi, CodigoIissqn, CodigoIissA, NumeroMaxParcela,
  CodigoAIDF, CodigoAlvara, RptDam, RptExtPessoaC, RptExtPessoaR, RptExtPessoaS, RptExtImovelC,
  RptExtImovelR, RptExtImovelS, RptCND, RptCertidaoBaixa, RptNotificacao, RptAlvaraConstrucao,
  RptHabitese, RptCertidaoImunidade, RptContaAgua, FormatoEndereco, Aparencia, VersaoCNAE, CodFebraban,
  Empresa, Versao, ValorMinimoParcela, ParametroBci, RptCndImovel, RptAlvara, CodigoExpediente,
  RptCarneIPTU, tipoCoordenadas, RemembrarLoteComDivida, RptZeva, ValidadeCnd, CodBaixaPgColetoria)
VALUES (1, 'NOME DO MUNICÍPIO', '', 'NOME DO PREFEITO',
  'Secretaria Municipal de Agricultura', 'PAÇO MUNICIPAL', 'NOME DO BAIRRO', 'S/N',
  'NOME DA CIDADE', '00-000-000', '(0xx00) 0000-0000', '0', '0', '0', '1', '0',
  '', '', '', '', '', '', '', '45',
  '', '', 'dam.rpt', 'extpessoac01.rpt', 'extpessoar01.rpt', 'extpessoas01.rpt', 'extimovelc01.rpt',
  'extimovel01.rpt', 'extimovels01.rpt', 'cndp.rpt', 'certidao-baixa.rpt', '', '',
  '', '', '', '1', '1', 'CNAE-Fiscal 1.0', '9999',
  'NOME DO MUNICÍPIO', '5.2.0', 0, '0', 'cndi.rpt', 'alvara.rpt', '',
  'carne-iptu.rpt', '1', '0', 'zeva001.rpt', '30', '');

-- The counters start past the codes the program gives a meaning to: the
-- revenues of the default tributes (001 to 009, the TIP fee's 007 among
-- them) and the formulas it computes itself (up to 500); the others start
-- at 1.
INSERT INTO TbCodigos (TbReceita, TbFormula) VALUES ('009', '500');

-- Formula 009 is computed by the program; this row is its catalogue entry.
INSERT INTO TbFormulas (Formula, Exercicio, Descricao, Interna, BaseLegal, Composicao)
VALUES ('009', '2007', 'CALCULA COSIP VARDEL', '0', 'ART. 105 CTM.', '');

INSERT INTO TbListagensVyr (Titulo, Arquivo, Ativo, Periodo, Selecao, Campo, Grupo, TipoCampo,
  IndexParaTitulo, FormulaAdicional)
VALUES ('Certidao da Divida Ativa - CDAM por pessoa', 'cdam-vardel.rpt', '1', NULL, 'P',
  'tbpessoas.CodPessoa', 'D', 'C', '1',
  '{tbparcelasdam.Valor_pago} = 0.00 and\r\n{tbparcelasdam.ValidoParaPagto} = "S" and\r\n{tbpessoas.CodPessoa} <> "000095"');

-- The listings the program ships report files for.
INSERT INTO TbListagensVyr (Titulo, Arquivo, Ativo, Selecao, Campo, Grupo, TipoCampo, IndexParaTitulo) VALUES
  ('Tabela de Receitas', 'tabreceitas.rpt', '1', NULL, NULL, 'T', NULL, NULL),
  ('Tabela de Distritos', 'tabdistritos.rpt', '1', NULL, NULL, 'T', NULL, NULL),
  ('Tabela de Bairros', 'tabbairros.rpt', '1', NULL, NULL, 'T', NULL, NULL),
  ('Tabela de Logradouros', 'tablogradouros.rpt', '1', NULL, NULL, 'T', NULL, NULL),
  ('Tabela de Valores da UFM', 'tabufm.rpt', '1', NULL, NULL, 'T', NULL, NULL),
  ('Relação de Contribuintes', 'relcontribuintes.rpt', '1', 'C', 'tbpessoas.CodPessoa', 'C', 'C', '3'),
  ('Relação de Imóveis', 'relimoveis.rpt', '1', 'I', 'TbUndImobiliaria.CCI', 'I', 'C', '3'),
  ('Parcelas Pagas no Período', 'relpagamentos.rpt', '1', 'P', 'TbParcelasDam.Data_Pagamento', 'A', 'D', '3'),
  ('DAMs Lançados no Período', 'rellancamentos.rpt', '1', 'P', 'TbDam.Data_Lancamento', 'U', 'D', '3');

-- The forms subject to access rights, under the names the forms and the
-- menus ask them by.
INSERT INTO TbFormularios (NomeForm, DescricaoForm, Sistema, Tipo, Incluir, Alterar, Excluir, Imprimir, Outro) VALUES

  ('FRMAIDF', 'Controle de Autorização para Impressão de Documentos Fiscais e Autenticações', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMALVARA', 'Alvará para Funcionamento', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMALVARACONSTRUCAO', 'Alvará para Construção', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMBAIXAELETRONICA', 'Baixa Eletrônica da Arrecadação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMBAIXAMANUAL', 'Baixa Manual de Documentos de Arrecadação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMCERTIDAO', 'Certidão Negativa de Débitos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMCONSULTALANC', 'Consulta Lançamentos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMDAMATO', 'Lançamento de DAM por Ato ou Serviço Municipal', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMDAMAVULSO', 'Lançamento de Documentos de Arrecadação - DAM  Avulso', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELARRECADACAO', 'Relatórios Arrecadação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELCONTRIBUINTE', 'Relatórios Contribuintes', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMEXPLORAIMOVEIS', 'Imóvel Explorer', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELIMOVEIS', 'Relatórios Imóveis', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPDAM', 'Impressão de DAM', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPEXTRATO', 'Impressão de Extratos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELTRIBUTACAO', 'Relatórios Tributação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELS', 'Impressão de Relatórios', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPTABELA', 'Listagem das Tabelas', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMLANC', 'Cad. Econômico - Lançamento de Créditos Tributários', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMLANI', 'Cad. Imobiliário - Lançamento de Créditos Tributários', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPRELTABELAS', 'Relatórios/Listagens das Tabelas', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMNFAVULSA', 'Nota Fiscal de ISS(QN) Avulsa', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMPARAMETROS', 'Parametros do Sistema', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMPARCELAMENTOS', 'Parcelamento de Débitos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBALVARASEAUTORIZACOES', 'Tabela de Alvarás e Autorizações', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBATOSACOES', 'Tabela de Atos e Serviços Públicos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBAUTONOMOS', 'Cadastro de Contribuintes Autônomos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCALENDARIOF', 'Calendário Fiscal do Município', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCNAE', 'Tabela CNAE - Fiscal (Sub-Classes)', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCNAECLASSE', 'Tabela de Classes CNAE', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCNAEDIVISAO', 'Tabela de Divisões CNAE', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCNAEGRUPO', 'Tabela de Grupos CNAE', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCNAESECAO', 'Tabela de Seções CNAE', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCODBAIXA', 'Tabela de Códigos de Baixa', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBCONTA', 'Tabela de Contas', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBDISTRITO', 'Tabela de Distritos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBDOCUMENTOS', 'Tabela de Documentos para o Cadastro Econômico', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBFORMULA', 'Tabela de Fórmulas para Cálculo de Tributos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBGRUPOATOSACOES', 'Tabela de Grupos de Atos e Serviços Públicos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBIMOVEL', 'Cadastro de Unidades Imobiliárias', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBLOGRADOURO', 'Tabela de Logradouros ', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBLOTE', 'Cadastro de Lotes', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBM2CONSTRUCAO', 'Tabela de valores do M2 da Construção', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBORIGEMCREDITO', 'Origem dos Créditos Tributários (Amparo legal)', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBPARAMETROBCI', 'Tabela de Parâmetros do Boletim de Cadastro de Imóveis', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBPESSOA', 'Cadastro de Contribuintes Pessoa Física', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBPESSOAJURIDICA', 'Cadastro de Contribuintes Pessoa Jurídica', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBPLANTA', 'Plantas Genérica de Valores, Alíquotas e Coeficientes', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBQUADRA', 'Tabela de Quadras Internas', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBRECEITA', 'Tabela de Receitas (Créditos Tributários)', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBSETOR', 'Tabela de Bairros (Setores)', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBTIPOLOGRA', 'Tabela de Tipos de Logradouros', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBUFM', 'Tabela de Unidade Fiscal Municipal', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBZONA', 'Tabela de Zonas Territoriais', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBZONEAMENTO', 'Zoneamento Territorial - Inserção Manual de Imóveis', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBZONEAMENTOAUTO', 'Zoneamento Territorial - Inserção Automática de Imóveis nas Zonas Territoriais', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMUSUARIOS', 'Cadastro de Usuários', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMPARCVENCIDOS', 'Consulta Parcelamentos Vencidos', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMLIVROTOMBO', 'Livro Tombo - Criação/Consulta', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBTOMADOR', 'Tabela de Tomadores de Serviços', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMIMPARRECADA', 'Impressão de Demonstrativos da Arrecadação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBTEXTOPADRAO', 'Tabela de Textos e Cartas Padrão', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMBACKUP', 'Cópia de segurança', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMABRECAIXA', 'Abertura de Caixa', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMFECHAARRECADA', 'Fechamento da Arrecadação', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMITBIZEVA', 'Informações para Apuração do ITBI', 'VYR', '1', '0', '0', '0', '0', '0'),
  ('FRMTBINDICE', 'Tabela de Índices Oficiais de Atualização', 'VYR', '1', '0', '0', '0', '0', '0');
-- Legal natures of the national register of legal entities (four digits, the
-- first one the group; group 4 holds the natural persons). 4103 is the nature
-- the program gives autonomous professionals.
INSERT INTO TbNaturezaJ (Codigo, Descricao, grupo) VALUES
  ('1015', 'Órgão Público do Poder Executivo Federal', '1'),
  ('1023', 'Órgão Público do Poder Executivo Estadual ou do Distrito Federal', '1'),
  ('1031', 'Órgão Público do Poder Executivo Municipal', '1'),
  ('1040', 'Órgão Público do Poder Legislativo Federal', '1'),
  ('1058', 'Órgão Público do Poder Legislativo Estadual ou do Distrito Federal', '1'),
  ('1066', 'Órgão Público do Poder Legislativo Municipal', '1'),
  ('1074', 'Órgão Público do Poder Judiciário Federal', '1'),
  ('1082', 'Órgão Público do Poder Judiciário Estadual', '1'),
  ('1104', 'Autarquia Federal', '1'),
  ('1112', 'Autarquia Estadual ou do Distrito Federal', '1'),
  ('1120', 'Autarquia Municipal', '1'),
  ('1139', 'Fundação Pública de Direito Público Federal', '1'),
  ('1147', 'Fundação Pública de Direito Público Estadual ou do Distrito Federal', '1'),
  ('1155', 'Fundação Pública de Direito Público Municipal', '1'),
  ('1163', 'Órgão Público Autônomo Federal', '1'),
  ('1171', 'Órgão Público Autônomo Estadual ou do Distrito Federal', '1'),
  ('1180', 'Órgão Público Autônomo Municipal', '1'),
  ('1198', 'Comissão Polinacional', '1'),
  ('1210', 'Consórcio Público de Direito Público (Associação Pública)', '1'),
  ('1228', 'Consórcio Público de Direito Privado', '1'),
  ('1236', 'Estado ou Distrito Federal', '1'),
  ('1244', 'Município', '1'),
  ('1252', 'Fundação Pública de Direito Privado Federal', '1'),
  ('1260', 'Fundação Pública de Direito Privado Estadual ou do Distrito Federal', '1'),
  ('1279', 'Fundação Pública de Direito Privado Municipal', '1'),
  ('1287', 'Fundo Público da Administração Indireta Federal', '1'),
  ('1295', 'Fundo Público da Administração Indireta Estadual ou do Distrito Federal', '1'),
  ('1309', 'Fundo Público da Administração Indireta Municipal', '1'),
  ('1317', 'Fundo Público da Administração Direta Federal', '1'),
  ('1325', 'Fundo Público da Administração Direta Estadual ou do Distrito Federal', '1'),
  ('1333', 'Fundo Público da Administração Direta Municipal', '1'),
  ('1341', 'União', '1'),
  ('2011', 'Empresa Pública', '2'),
  ('2038', 'Sociedade de Economia Mista', '2'),
  ('2046', 'Sociedade Anônima Aberta', '2'),
  ('2054', 'Sociedade Anônima Fechada', '2'),
  ('2062', 'Sociedade Empresária Limitada', '2'),
  ('2070', 'Sociedade Empresária em Nome Coletivo', '2'),
  ('2089', 'Sociedade Empresária em Comandita Simples', '2'),
  ('2097', 'Sociedade Empresária em Comandita por Ações', '2'),
  ('2127', 'Sociedade em Conta de Participação', '2'),
  ('2135', 'Empresário (Individual)', '2'),
  ('2143', 'Cooperativa', '2'),
  ('2151', 'Consórcio de Sociedades', '2'),
  ('2160', 'Grupo de Sociedades', '2'),
  ('2178', 'Estabelecimento, no Brasil, de Sociedade Estrangeira', '2'),
  ('2194', 'Estabelecimento, no Brasil, de Empresa Binacional Argentino-Brasileira', '2'),
  ('2216', 'Empresa Domiciliada no Exterior', '2'),
  ('2224', 'Clube/Fundo de Investimento', '2'),
  ('2232', 'Sociedade Simples Pura', '2'),
  ('2240', 'Sociedade Simples Limitada', '2'),
  ('2259', 'Sociedade Simples em Nome Coletivo', '2'),
  ('2267', 'Sociedade Simples em Comandita Simples', '2'),
  ('2275', 'Empresa Binacional', '2'),
  ('2283', 'Consórcio de Empregadores', '2'),
  ('2291', 'Consórcio Simples', '2'),
  ('2305', 'Empresa Individual de Responsabilidade Limitada (de Natureza Empresária)', '2'),
  ('2313', 'Empresa Individual de Responsabilidade Limitada (de Natureza Simples)', '2'),
  ('2321', 'Sociedade Unipessoal de Advocacia', '2'),
  ('2330', 'Cooperativas de Consumo', '2'),
  ('3034', 'Serviço Notarial e Registral (Cartório)', '3'),
  ('3069', 'Fundação Privada', '3'),
  ('3077', 'Serviço Social Autônomo', '3'),
  ('3085', 'Condomínio Edilício', '3'),
  ('3107', 'Comissão de Conciliação Prévia', '3'),
  ('3115', 'Entidade de Mediação e Arbitragem', '3'),
  ('3131', 'Entidade Sindical', '3'),
  ('3204', 'Estabelecimento, no Brasil, de Fundação ou Associação Estrangeiras', '3'),
  ('3212', 'Fundação ou Associação Domiciliada no Exterior', '3'),
  ('3220', 'Organização Religiosa', '3'),
  ('3239', 'Comunidade Indígena', '3'),
  ('3247', 'Fundo Privado', '3'),
  ('3255', 'Órgão de Direção Nacional de Partido Político', '3'),
  ('3263', 'Órgão de Direção Regional de Partido Político', '3'),
  ('3271', 'Órgão de Direção Local de Partido Político', '3'),
  ('3280', 'Comitê Financeiro de Partido Político', '3'),
  ('3298', 'Frente Plebiscitária ou Referendária', '3'),
  ('3301', 'Organização Social (OS)', '3'),
  ('3310', 'Demais Condomínios', '3'),
  ('3999', 'Associação Privada', '3'),
  ('4014', 'Empresa Individual Imobiliária', '4'),
  ('4022', 'Segurado Especial', '4'),
  ('4081', 'Contribuinte Individual', '4'),
  ('4090', 'Candidato a Cargo Político Eletivo', '4'),
  ('4103', 'Autônomo', '4'),
  ('4111', 'Leiloeiro', '4'),
  ('4120', 'Produtor Rural (Pessoa Física)', '4'),
  ('5010', 'Organização Internacional', '5'),
  ('5029', 'Representação Diplomática Estrangeira', '5'),
  ('5037', 'Outras Instituições Extraterritoriais', '5');

-- National holidays of 2025 to 2035, with the carnival days and Corpus
-- Christi, on which the banks do not open. Municipal and state holidays are
-- the installation's to add.
INSERT INTO TbFeriados (Data, Descricao) VALUES
  ('2025-01-01', 'Confraternização Universal'),
  ('2025-03-03', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2025-03-04', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2025-04-18', 'Paixão de Cristo'),
  ('2025-04-21', 'Tiradentes'),
  ('2025-05-01', 'Dia do Trabalho'),
  ('2025-06-19', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2025-09-07', 'Independência do Brasil'),
  ('2025-10-12', 'Nossa Senhora Aparecida'),
  ('2025-11-02', 'Finados'),
  ('2025-11-15', 'Proclamação da República'),
  ('2025-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2025-12-25', 'Natal'),
  ('2026-01-01', 'Confraternização Universal'),
  ('2026-02-16', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2026-02-17', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2026-04-03', 'Paixão de Cristo'),
  ('2026-04-21', 'Tiradentes'),
  ('2026-05-01', 'Dia do Trabalho'),
  ('2026-06-04', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2026-09-07', 'Independência do Brasil'),
  ('2026-10-12', 'Nossa Senhora Aparecida'),
  ('2026-11-02', 'Finados'),
  ('2026-11-15', 'Proclamação da República'),
  ('2026-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2026-12-25', 'Natal'),
  ('2027-01-01', 'Confraternização Universal'),
  ('2027-02-08', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2027-02-09', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2027-03-26', 'Paixão de Cristo'),
  ('2027-04-21', 'Tiradentes'),
  ('2027-05-01', 'Dia do Trabalho'),
  ('2027-05-27', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2027-09-07', 'Independência do Brasil'),
  ('2027-10-12', 'Nossa Senhora Aparecida'),
  ('2027-11-02', 'Finados'),
  ('2027-11-15', 'Proclamação da República'),
  ('2027-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2027-12-25', 'Natal'),
  ('2028-01-01', 'Confraternização Universal'),
  ('2028-02-28', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2028-02-29', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2028-04-14', 'Paixão de Cristo'),
  ('2028-04-21', 'Tiradentes'),
  ('2028-05-01', 'Dia do Trabalho'),
  ('2028-06-15', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2028-09-07', 'Independência do Brasil'),
  ('2028-10-12', 'Nossa Senhora Aparecida'),
  ('2028-11-02', 'Finados'),
  ('2028-11-15', 'Proclamação da República'),
  ('2028-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2028-12-25', 'Natal'),
  ('2029-01-01', 'Confraternização Universal'),
  ('2029-02-12', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2029-02-13', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2029-03-30', 'Paixão de Cristo'),
  ('2029-04-21', 'Tiradentes'),
  ('2029-05-01', 'Dia do Trabalho'),
  ('2029-05-31', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2029-09-07', 'Independência do Brasil'),
  ('2029-10-12', 'Nossa Senhora Aparecida'),
  ('2029-11-02', 'Finados'),
  ('2029-11-15', 'Proclamação da República'),
  ('2029-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2029-12-25', 'Natal'),
  ('2030-01-01', 'Confraternização Universal'),
  ('2030-03-04', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2030-03-05', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2030-04-19', 'Paixão de Cristo'),
  ('2030-04-21', 'Tiradentes'),
  ('2030-05-01', 'Dia do Trabalho'),
  ('2030-06-20', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2030-09-07', 'Independência do Brasil'),
  ('2030-10-12', 'Nossa Senhora Aparecida'),
  ('2030-11-02', 'Finados'),
  ('2030-11-15', 'Proclamação da República'),
  ('2030-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2030-12-25', 'Natal'),
  ('2031-01-01', 'Confraternização Universal'),
  ('2031-02-24', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2031-02-25', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2031-04-11', 'Paixão de Cristo'),
  ('2031-04-21', 'Tiradentes'),
  ('2031-05-01', 'Dia do Trabalho'),
  ('2031-06-12', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2031-09-07', 'Independência do Brasil'),
  ('2031-10-12', 'Nossa Senhora Aparecida'),
  ('2031-11-02', 'Finados'),
  ('2031-11-15', 'Proclamação da República'),
  ('2031-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2031-12-25', 'Natal'),
  ('2032-01-01', 'Confraternização Universal'),
  ('2032-02-09', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2032-02-10', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2032-03-26', 'Paixão de Cristo'),
  ('2032-04-21', 'Tiradentes'),
  ('2032-05-01', 'Dia do Trabalho'),
  ('2032-05-27', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2032-09-07', 'Independência do Brasil'),
  ('2032-10-12', 'Nossa Senhora Aparecida'),
  ('2032-11-02', 'Finados'),
  ('2032-11-15', 'Proclamação da República'),
  ('2032-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2032-12-25', 'Natal'),
  ('2033-01-01', 'Confraternização Universal'),
  ('2033-02-28', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2033-03-01', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2033-04-15', 'Paixão de Cristo'),
  ('2033-04-21', 'Tiradentes'),
  ('2033-05-01', 'Dia do Trabalho'),
  ('2033-06-16', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2033-09-07', 'Independência do Brasil'),
  ('2033-10-12', 'Nossa Senhora Aparecida'),
  ('2033-11-02', 'Finados'),
  ('2033-11-15', 'Proclamação da República'),
  ('2033-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2033-12-25', 'Natal'),
  ('2034-01-01', 'Confraternização Universal'),
  ('2034-02-20', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2034-02-21', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2034-04-07', 'Paixão de Cristo'),
  ('2034-04-21', 'Tiradentes'),
  ('2034-05-01', 'Dia do Trabalho'),
  ('2034-06-08', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2034-09-07', 'Independência do Brasil'),
  ('2034-10-12', 'Nossa Senhora Aparecida'),
  ('2034-11-02', 'Finados'),
  ('2034-11-15', 'Proclamação da República'),
  ('2034-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2034-12-25', 'Natal'),
  ('2035-01-01', 'Confraternização Universal'),
  ('2035-02-05', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2035-02-06', 'Carnaval (ponto facultativo, bancos fechados)'),
  ('2035-03-23', 'Paixão de Cristo'),
  ('2035-04-21', 'Tiradentes'),
  ('2035-05-01', 'Dia do Trabalho'),
  ('2035-05-24', 'Corpus Christi (ponto facultativo, bancos fechados)'),
  ('2035-09-07', 'Independência do Brasil'),
  ('2035-10-12', 'Nossa Senhora Aparecida'),
  ('2035-11-02', 'Finados'),
  ('2035-11-15', 'Proclamação da República'),
  ('2035-11-20', 'Dia Nacional de Zumbi e da Consciência Negra'),
  ('2035-12-25', 'Natal');

-- The state capitals only. The full national list is loaded from the
-- statistics office's table by scripts/importa-municipios.
INSERT INTO TbMunicipios (CodMunIBGE, Descricao, CodUF, NomeUF, SiglaUF) VALUES
  ('00205', 'Porto Velho', '11', 'Rondônia', 'RO'),
  ('00401', 'Rio Branco', '12', 'Acre', 'AC'),
  ('02603', 'Manaus', '13', 'Amazonas', 'AM'),
  ('00100', 'Boa Vista', '14', 'Roraima', 'RR'),
  ('01402', 'Belém', '15', 'Pará', 'PA'),
  ('00303', 'Macapá', '16', 'Amapá', 'AP'),
  ('21000', 'Palmas', '17', 'Tocantins', 'TO'),
  ('11300', 'São Luís', '21', 'Maranhão', 'MA'),
  ('11001', 'Teresina', '22', 'Piauí', 'PI'),
  ('04400', 'Fortaleza', '23', 'Ceará', 'CE'),
  ('08102', 'Natal', '24', 'Rio Grande do Norte', 'RN'),
  ('07507', 'João Pessoa', '25', 'Paraíba', 'PB'),
  ('11606', 'Recife', '26', 'Pernambuco', 'PE'),
  ('04302', 'Maceió', '27', 'Alagoas', 'AL'),
  ('00308', 'Aracaju', '28', 'Sergipe', 'SE'),
  ('27408', 'Salvador', '29', 'Bahia', 'BA'),
  ('06200', 'Belo Horizonte', '31', 'Minas Gerais', 'MG'),
  ('05309', 'Vitória', '32', 'Espírito Santo', 'ES'),
  ('04557', 'Rio de Janeiro', '33', 'Rio de Janeiro', 'RJ'),
  ('50308', 'São Paulo', '35', 'São Paulo', 'SP'),
  ('06902', 'Curitiba', '41', 'Paraná', 'PR'),
  ('05407', 'Florianópolis', '42', 'Santa Catarina', 'SC'),
  ('14902', 'Porto Alegre', '43', 'Rio Grande do Sul', 'RS'),
  ('02704', 'Campo Grande', '50', 'Mato Grosso do Sul', 'MS'),
  ('03403', 'Cuiabá', '51', 'Mato Grosso', 'MT'),
  ('08707', 'Goiânia', '52', 'Goiás', 'GO'),
  ('00108', 'Brasília', '53', 'Distrito Federal', 'DF');
