-- A small sample municipality, "Vale Verde" (PA), for trying the program out:
-- the parameters, revenues, formulas, fiscal units, indexes, calendar,
-- accounts and posting codes of the current year and the one before; a town
-- of two districts, four neighbourhoods, seven streets, ten lots and fifteen
-- property units with their zones, value map and survey answers; twenty
-- natural persons, five firms and two autonomous professionals; and four DAMs
-- already issued (one open, one overdue, one paid, one with instalments).
--
-- Run it inside a database just made by criazarn.sql (scripts/exemplo does
-- both). Every date and exercise is worked out from the day it is loaded, so
-- the sample is as current next year as it is today.

SET NAMES utf8mb4;

SET @ano = YEAR(CURDATE());
SET @ant = @ano - 1;
SET @exe = CAST(@ano AS CHAR);
SET @exa = CAST(@ant AS CHAR);
SET @adm = 'ADM';

-- ---------------------------------------------------------------------------
-- Helpers of this script only, dropped at its end
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS ExemploDiaUtil;
DROP FUNCTION IF EXISTS ExemploModulo10;
DELIMITER //
-- The day itself when the banks open on it, else the next day they do.
CREATE FUNCTION ExemploDiaUtil(d DATE) RETURNS DATE NOT DETERMINISTIC READS SQL DATA
BEGIN
  WHILE DAYOFWEEK(d) IN (1, 7) OR EXISTS (SELECT 1 FROM TbFeriados WHERE Data = d) DO
    SET d = d + INTERVAL 1 DAY;
  END WHILE;
  RETURN d;
END//
-- The check digit of the collection layout: from the last digit back,
-- weights 2 and 1, the digits of each product summed.
CREATE FUNCTION ExemploModulo10(t VARCHAR(64)) RETURNS INT DETERMINISTIC NO SQL
BEGIN
  DECLARE soma INT DEFAULT 0;
  DECLARE peso INT DEFAULT 2;
  DECLARE i INT DEFAULT CHAR_LENGTH(t);
  DECLARE p INT;
  WHILE i > 0 DO
    SET p = CAST(SUBSTRING(t, i, 1) AS UNSIGNED) * peso;
    SET soma = soma + p DIV 10 + p MOD 10;
    SET peso = 3 - peso;
    SET i = i - 1;
  END WHILE;
  RETURN (10 - soma MOD 10) MOD 10;
END//
DELIMITER ;

CREATE TEMPORARY TABLE TmpNumeros (n INT NOT NULL PRIMARY KEY);
INSERT INTO TmpNumeros (n) VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12);
CREATE TEMPORARY TABLE TmpExercicios (Exercicio VARCHAR(4) NOT NULL PRIMARY KEY);
INSERT INTO TmpExercicios (Exercicio) VALUES (@exa), (@exe);

-- ---------------------------------------------------------------------------
-- The municipality and the system parameters
-- ---------------------------------------------------------------------------

INSERT INTO TbMunicipios (CodMunIBGE, Descricao, CodUF, NomeUF, SiglaUF)
VALUES ('09999', 'Vale Verde', '15', 'Pará', 'PA');

-- A municipal holiday, the town's anniversary.
INSERT INTO TbFeriados (Data, Descricao) VALUES
  (CONCAT(@exa, '-08-15'), 'Aniversário do Município'),
  (CONCAT(@exe, '-08-15'), 'Aniversário do Município');

UPDATE TbEmpresa SET
  Municipio = 'Vale Verde', Estado = 'PA', Empresa = 'Vale Verde', Cidade = 'VALE VERDE', CodMunIBGE = '09999',
  Prefeito = 'JOSÉ CARLOS DE ALMEIDA', Financas = 'Secretaria Municipal de Finanças',
  Agricultura = 'Secretaria Municipal de Agricultura',
  Endereco = 'PRAÇA DA MATRIZ', Bairro = 'CENTRO', Numero = '100', CEP = '68795-000', Telefone = '(91) 3555-1000',
  CodigoIPTU = '001', CodigoFormulaIptu = '007', CodigoExpediente = '002', CodigoFormulaExpediente = '001',
  CodigoIissqn = '003', CodigoFormulaIssqn = '003', CodigoTrl = '004', CodigoFormulaTrl = '001',
  CodigoTcl = '005', CodigoFormulaTcl = '001', CodigoTlp = '006', CodigoFormulaTlp = '001',
  CodigoItbi = '008', CodigoFormulaItbi = '003', CodigoIissA = '009', CodigoFormulaIIssA = '006',
  CodigoINSS = '018', CodigoIRRF = '019',
  CodigoAIDF = '01', CodigoAlvara = '11', AtoNfAvulsa = '0001', AtoTaxaITBI = '0002',
  CodBaixaPgColetoria = '003', CodFebraban = '0123', ParametroBci = '1', ValorMinimoParcela = 0.10,
  NumeroMaxParcela = '12', RptNfAvulsa = 'nfavulsa.rpt', RptLivroTombo = 'livrotombo.rpt'
WHERE CodEmpresa = 1;

-- ---------------------------------------------------------------------------
-- Formulas, revenues and their accounting
-- ---------------------------------------------------------------------------

INSERT INTO TbFormulas (Formula, Descricao, Interna, BaseLegal, Composicao, Exercicio) VALUES
  ('001', 'QUANTIDADE DE UFM X VALOR DA UFM', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('002', 'QUANTIDADE X BASE DE CÁLCULO', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('003', 'BASE DE CÁLCULO X ALÍQUOTA', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('004', 'QUANTIDADE X BASE X ALÍQUOTA', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('005', 'MOVIMENTO APURADO NO MÊS X ALÍQUOTA', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('006', 'UFM X VALOR DO ISS DA ATIVIDADE', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('007', 'IPTU PELA PONTUAÇÃO DO BCI', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('008', 'ATUALIZAÇÃO POR MULTA E JUROS', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe),
  ('010', 'UFM X VALOR DA TAXA DE FUNCIONAMENTO DA ATIVIDADE', '0', 'CÓDIGO TRIBUTÁRIO MUNICIPAL', '', @exe);

-- Every revenue is brought up to date by the UFM, with a fine and 1 % a
-- month of interest in three bands of days late.
INSERT INTO TbReceitas (Receita, Descricao, Formula, Codigo_Contabil, Codigo_Contabil_Resumido,
  Codigo_Contabil_Divida_Ativa, Periodo, Tipo_Tributo, Imovel, Inscricao_Municipal, Sigla, Lei_Criacao,
  TipoVencimento, BaseDeCalculo, FormulaAtu, Divida_Ativa, Parcelamento, Receita_Parcelamento,
  Receita_Divida_Ativa, GrupoVencimento, Faixa_I_1, Faixa_F_1, Faixa_I_2, Faixa_F_2, Faixa_I_3, Faixa_F_3,
  Aliquota_Multa_F1, Aliquota_Multa_F2, Aliquota_Multa_F3, Aliquota_Juros_F1, Aliquota_Juros_F2,
  Aliquota_Juros_F3, Aliquota_Padrao, Qtd_Max_Parcelas, Exercicio, QuantidadeUFM, Desativar, Atualizar,
  DescontoVencto, Tipo_Edificacao, DescontoMuro, DescontoCalcada, DescontoAdimplencia) VALUES
  ('001', 'IMPOSTO PREDIAL E TERRITORIAL URBANO', '007', '1.1.1.2.02.00', '1112.02', '1.9.3.1.11.00',
   '4', '0', '1', '0', 'IPTU', 'LEI 1.234/2001 ART. 10', '1', '03-Valor venal Imóvel', '', '0', '0', '012',
   '011', '01', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 10, @exe, 0, '0', '1', 10, '99', 0, 0, 0),
  ('002', 'TAXA DE EXPEDIENTE', '001', '1.1.2.2.01.00', '1122.01', '1.9.3.1.12.00',
   '5', '1', '0', '0', 'EXP', 'LEI 1.234/2001 ART. 150', '0', '', '', '0', '0', '', '011', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 1, @exe, 0.5, '0', '1', 0, '99', 0, 0, 0),
  ('003', 'IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA', '003', '1.1.1.3.05.00', '1113.05', '1.9.3.1.13.00',
   '2', '0', '0', '1', 'ISSQN', 'LEI 1.234/2001 ART. 60', '1', '50-Movimento apurado no mês', '', '0', '0',
   '012', '011', '02', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 3, 1, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('004', 'TAXA DE REMOÇÃO DE LIXO', '001', '1.1.2.1.25.00', '1121.25', '1.9.3.1.12.00',
   '4', '1', '1', '0', 'TRL', 'LEI 1.234/2001 ART. 130', '1', '04-Área Terreno', '', '0', '0', '012', '011',
   '01', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 10, @exe, 0.8, '0', '1', 0, '99', 0, 0, 0),
  ('005', 'TAXA DE CONSERVAÇÃO DE VIAS', '001', '1.1.2.1.26.00', '1121.26', '1.9.3.1.12.00',
   '4', '1', '1', '0', 'TCL', 'LEI 1.234/2001 ART. 134', '1', '04-Área Terreno', '', '0', '0', '012', '011',
   '01', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 10, @exe, 0.5, '0', '1', 0, '99', 0, 0, 0),
  ('006', 'TAXA DE LIMPEZA PÚBLICA', '001', '1.1.2.1.27.00', '1121.27', '1.9.3.1.12.00',
   '4', '1', '1', '0', 'TLP', 'LEI 1.234/2001 ART. 138', '1', '04-Área Terreno', '', '0', '0', '012', '011',
   '01', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 10, @exe, 0.4, '0', '1', 0, '99', 0, 0, 0),
  ('007', 'CONTRIBUIÇÃO DE ILUMINAÇÃO PÚBLICA', '009', '1.2.4.0.00.00', '1240.00', '1.9.3.1.12.00',
   '4', '1', '1', '0', 'COSIP', 'LEI 1.500/2003', '1', '', '', '0', '0', '012', '011', '01',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 10, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('008', 'IMPOSTO SOBRE TRANSMISSÃO DE BENS IMÓVEIS', '003', '1.1.1.2.08.00', '1112.08', '1.9.3.1.11.00',
   '5', '0', '1', '0', 'ITBI', 'LEI 1.234/2001 ART. 40', '0', '03-Valor venal Imóvel', '', '0', '0', '', '011',
   '', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 2, 1, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('009', 'ISSQN DE PROFISSIONAL AUTÔNOMO', '006', '1.1.1.3.05.01', '1113.05', '1.9.3.1.13.00',
   '4', '0', '0', '1', 'ISS-AUT', 'LEI 1.234/2001 ART. 75', '1', '52-Valor fixo', '', '0', '0', '012', '011',
   '03', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 3, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('010', 'TAXA DE LICENÇA E FUNCIONAMENTO', '010', '1.1.2.1.01.00', '1121.01', '1.9.3.1.12.00',
   '4', '1', '0', '1', 'TLF', 'LEI 1.234/2001 ART. 110', '1', '52-Valor fixo', '', '0', '0', '012', '011',
   '03', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 3, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('011', 'DÍVIDA ATIVA TRIBUTÁRIA', '', '1.9.3.1.11.00', '1931.11', '1.9.3.1.11.00',
   '5', '0', '0', '0', 'DAT', 'LEI 1.234/2001 ART. 200', '0', '', '', '1', '0', '', '', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 1, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('012', 'PARCELAMENTO DE DÉBITOS', '', '1.9.3.1.99.00', '1931.99', '1.9.3.1.11.00',
   '5', '0', '0', '0', 'PARC', 'LEI 1.234/2001 ART. 210', '1', '', '', '0', '1', '', '011', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 12, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('013', 'ISS - NOTA FISCAL AVULSA', '003', '1.1.1.3.05.02', '1113.05', '1.9.3.1.13.00',
   '5', '0', '0', '0', 'ISS-NFA', 'LEI 1.234/2001 ART. 80', '0', '50-Movimento apurado no mês', '', '0', '0',
   '', '011', '', 1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 5, 1, @exe, 0, '0', '1', 0, '99', 0, 0, 0),
  ('014', 'TAXA DE SERVIÇOS DIVERSOS', '001', '1.1.2.2.99.00', '1122.99', '1.9.3.1.12.00',
   '5', '1', '0', '0', 'TSD', 'LEI 1.234/2001 ART. 160', '0', '', '', '0', '0', '', '011', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 0, 1, @exe, 1, '0', '1', 0, '99', 0, 0, 0),
  ('018', 'INSS RETIDO NA FONTE', '003', '2.1.8.8.01.00', '2188.01', '',
   '5', '0', '0', '0', 'INSS', 'LEI FEDERAL 8.212/1991', '0', '', '', '0', '0', '', '', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 11, 1, @exe, 0, '0', '3', 0, '99', 0, 0, 0),
  ('019', 'IRRF RETIDO NA FONTE', '003', '1.1.1.3.03.00', '1113.03', '',
   '5', '0', '0', '0', 'IRRF', 'DECRETO FEDERAL 9.580/2018', '0', '', '', '0', '0', '', '', '',
   1, 30, 31, 60, 61, 9999, 2, 5, 10, 1, 1, 1, 1.5, 1, @exe, 0, '0', '3', 0, '99', 0, 0, 0);

-- The accounts of each revenue in both exercises.
INSERT INTO TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, CodDividaAtiva, DescDividaAtiva,
  SepararJM, CodMulta, DescMulta, CodJuros, DescJuros, Usuario_Inclusao, Data_Inclusao)
SELECT r.Receita, e.Exercicio, r.Codigo_Contabil, LEFT(r.Descricao, 50), r.Codigo_Contabil_Divida_Ativa,
  'DÍVIDA ATIVA TRIBUTÁRIA', '1', '1.9.1.1.38.00', 'MULTAS E JUROS DE MORA - MULTAS', '1.9.1.1.39.00',
  'MULTAS E JUROS DE MORA - JUROS', @adm, MAKEDATE(CAST(e.Exercicio AS UNSIGNED), 2)
FROM TbReceitas r, TmpExercicios e
WHERE r.Receita NOT IN ('018', '019');

-- The legal basis of each revenue, one period from 2000 to the end of this year.
INSERT INTO TbOrigemCredito (Receita, DataInicio, DataFinal, LeiPrincipal, TextoLeiPrincipal, LeiAtualizacao,
  TextoLeiAtualizacao, LeiMulta, TextoLeiMulta, LeiJuros, TextoLeiJuros)
SELECT Receita, '2000-01-01', CONCAT(@exe, '-12-31'), Lei_Criacao,
  CONCAT('Institui a cobrança de ', Descricao, ' no Município de Vale Verde.'),
  'LEI 1.234/2001 ART. 220', 'Os créditos tributários vencidos são atualizados pela variação da UFM.',
  'LEI 1.234/2001 ART. 221', 'Multa de mora de 2 % a 10 %, conforme os dias de atraso.',
  'LEI 1.234/2001 ART. 222', 'Juros de mora de 1 % ao mês ou fração.'
FROM TbReceitas WHERE Receita NOT IN ('018', '019');

-- The fiscal unit: 100,00 all of last year, 105,00 all of this year. The
-- index grows half a point a month.
INSERT INTO TbUFM (Exercicio, Mes, Valor)
SELECT e.Exercicio, LPAD(n.n, 2, '0'), IF(e.Exercicio = @exe, 105, 100)
FROM TmpExercicios e, TmpNumeros n WHERE n.n BETWEEN 1 AND 12;
INSERT INTO TbIndice (Exercicio, Mes, Valor)
SELECT e.Exercicio, LPAD(n.n, 2, '0'), 1 + 0.005 * (n.n + IF(e.Exercicio = @exe, 12, 0))
FROM TmpExercicios e, TmpNumeros n WHERE n.n BETWEEN 1 AND 12;

-- ---------------------------------------------------------------------------
-- Fiscal calendar: the due dates of this year, moved to working days
-- ---------------------------------------------------------------------------

INSERT INTO TbCalendarioF (Grupo, Descricao, Exercicio) VALUES
  ('01', 'IPTU E TAXAS IMOBILIÁRIAS', @exe),
  ('02', 'ISSQN MENSAL', @exe),
  ('03', 'TAXAS DE LICENÇA E ISS FIXO', @exe);
-- IPTU: ten instalments on the 10th, March to December.
INSERT INTO TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM)
SELECT '01', @exe, LPAD(n.n, 2, '0'), ExemploDiaUtil(MAKEDATE(@ano, 1) + INTERVAL (n.n + 1) MONTH + INTERVAL 9 DAY), '01'
FROM TmpNumeros n WHERE n.n BETWEEN 1 AND 10;
-- ISSQN: the month's tax on the 15th of the next month.
INSERT INTO TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM)
SELECT '02', @exe, LPAD(n.n, 2, '0'), ExemploDiaUtil(MAKEDATE(@ano, 1) + INTERVAL n.n MONTH + INTERVAL 14 DAY),
  LPAD(n.n, 2, '0')
FROM TmpNumeros n WHERE n.n BETWEEN 1 AND 12;
-- Licences: three instalments at the end of April, May and June.
INSERT INTO TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM)
SELECT '03', @exe, LPAD(n.n, 2, '0'), ExemploDiaUtil(MAKEDATE(@ano, 1) + INTERVAL (n.n + 2) MONTH + INTERVAL 29 DAY), '01'
FROM TmpNumeros n WHERE n.n BETWEEN 1 AND 3;

-- ---------------------------------------------------------------------------
-- Banks, accounts and posting codes
-- ---------------------------------------------------------------------------

INSERT INTO TbInstituicaoFin (CodInstituicao, Instituicao) VALUES
  ('001', 'BANCO DO BRASIL S.A.'),
  ('033', 'BANCO SANTANDER (BRASIL) S.A.'),
  ('104', 'CAIXA ECONÔMICA FEDERAL'),
  ('237', 'BANCO BRADESCO S.A.'),
  ('341', 'ITAÚ UNIBANCO S.A.');

INSERT INTO TbContas (Conta, Descricao, ContaCaixa, NumeroBanco, Agencia, NumeroConta, NomeBanco, NomeAgencia,
  Responsavel, Telefone, ConvenioBaixaEletronica, ConvenioCobranca, DataBloqueio, InicioOperacao, ValorPorDocumento)
VALUES
  ('01', 'CAIXA DA TESOURARIA', '1', '999', '0001', '1', 'PREFEITURA - CAIXA', 'TESOURARIA MUNICIPAL',
   'MARIA DAS GRAÇAS PINTO', '(91) 3555-1010', '', '', NULL, '2010-01-04', 0),
  ('02', 'BANCO DO BRASIL - ARRECADAÇÃO', '0', '001', '1234-5', '12345-6', 'BANCO DO BRASIL S.A.',
   'VALE VERDE', 'GERENTE DE CONTAS', '(91) 3555-2000', '123456', '0123', NULL, '2010-01-04', 1.50),
  ('03', 'CAIXA ECONÔMICA FEDERAL - ARRECADAÇÃO', '0', '104', '0456', '00678-9', 'CAIXA ECONÔMICA FEDERAL',
   'VALE VERDE', 'GERENTE DE CONTAS', '(91) 3555-3000', '654321', '0124', NULL, '2012-03-01', 1.20),
  ('04', 'COLETORIA MUNICIPAL', '1', '999', 'COLETORIA', '2', 'PREFEITURA - CAIXA', 'PAÇO MUNICIPAL',
   'MARIA DAS GRAÇAS PINTO', '(91) 3555-1011', '', '', NULL, '2010-01-04', 0);

-- The codes described PAGAMENTO are those of payments received (the bank's
-- files, and the desk): the manual posting never offers them. The desk's
-- code, 003, is the one the parameters name for the cashier days; a day under
-- it, on the desk's account 04, opens the receipt when the cashier reaches
-- the amount of an instalment.
INSERT INTO TbCodBaixa (CodBaixa, Descricao, BaseLegal, Data, ContaPadrao) VALUES
  ('001', 'BAIXA MANUAL', 'LEI 1.234/2001 ART. 180', '2010-01-04', '01'),
  ('002', 'PAGAMENTO', 'CONVÊNIO DE ARRECADAÇÃO BANCÁRIA', '2010-01-04', '02'),
  ('003', 'PAGAMENTO', 'LEI 1.234/2001 ART. 181', '2010-01-04', '04'),
  ('004', 'BAIXA POR PARCELAMENTO', 'LEI 1.234/2001 ART. 210', '2010-01-04', '01');

-- ---------------------------------------------------------------------------
-- Acts and public services, standard texts
-- ---------------------------------------------------------------------------

INSERT INTO TbGrupoAtosAcoes (Grupo, Descricao) VALUES
  ('001', 'DOCUMENTOS FISCAIS'),
  ('002', 'SERVIÇOS URBANOS');
INSERT INTO TbAtosAcoes (Codigo, Grupo, Receita, Receita2, Receita3, Receita4, Receita5, Imovel, Inscricao_Municipal,
  Descricao, Valor_Fixo, Valor_por_Und, DescricaoUnidade, IgnorarFormula, BaseCalculo) VALUES
  ('0001', '001', '013', '018', '', '019', '002', '0', '0', 'NOTA FISCAL AVULSA DE SERVIÇOS', 0, 0, '', '0', '1'),
  ('0002', '001', '002', '', '', '', '', '1', '0', 'TAXA DE EXPEDIENTE DO ITBI', 0, 0, '', '0', '0'),
  ('0003', '002', '014', '', '', '', '', '1', '0', 'CERTIDÃO DE NUMERAÇÃO PREDIAL', 1, 0, '', '1', '0'),
  ('0004', '002', '014', '002', '', '', '', '1', '0', 'ALINHAMENTO E NIVELAMENTO', 0, 0.10, 'METRO LINEAR', '1', '0');

INSERT INTO TbTextosPadroes (TituloTexto, TipoUso, Interpretacao, TextoPadrao) VALUES
  ('TERMO DE CONFISSÃO DE DÍVIDA', '01', 'Normal',
   'O contribuinte acima identificado confessa a dívida discriminada neste termo e requer o seu parcelamento\r\nnos termos da Lei 1.234/2001, arts. 210 a 215.'),
  ('CERTIDÃO DE DÍVIDA ATIVA', '02', 'Normal',
   'Certifico que o débito abaixo está inscrito em Dívida Ativa do Município de Vale Verde.'),
  ('NOTIFICAÇÃO DE COBRANÇA', '05', 'Normal',
   'Fica o contribuinte notificado a quitar os débitos abaixo no prazo de 30 (trinta) dias.');

-- ---------------------------------------------------------------------------
-- Economic activities, licences and documents
-- ---------------------------------------------------------------------------

INSERT INTO TbCnae_Secao (Secao, Descricao) VALUES
  ('F', 'CONSTRUÇÃO'),
  ('G', 'COMÉRCIO; REPARAÇÃO DE VEÍCULOS AUTOMOTORES E MOTOCICLETAS'),
  ('I', 'ALOJAMENTO E ALIMENTAÇÃO'),
  ('M', 'ATIVIDADES PROFISSIONAIS, CIENTÍFICAS E TÉCNICAS'),
  ('Q', 'SAÚDE HUMANA E SERVIÇOS SOCIAIS'),
  ('S', 'OUTRAS ATIVIDADES DE SERVIÇOS');
INSERT INTO TbCnae_Divisao (Divisao, Descricao) VALUES
  ('41', 'CONSTRUÇÃO DE EDIFÍCIOS'),
  ('45', 'COMÉRCIO E REPARAÇÃO DE VEÍCULOS AUTOMOTORES E MOTOCICLETAS'),
  ('47', 'COMÉRCIO VAREJISTA'),
  ('56', 'ALIMENTAÇÃO'),
  ('69', 'ATIVIDADES JURÍDICAS, DE CONTABILIDADE E DE AUDITORIA'),
  ('86', 'ATIVIDADES DE ATENÇÃO À SAÚDE HUMANA'),
  ('96', 'OUTRAS ATIVIDADES DE SERVIÇOS PESSOAIS');
INSERT INTO TbCnae_Grupo (Grupo, Descricao, Valor1, Valor2, Valor3, DMS) VALUES
  ('412', 'CONSTRUÇÃO DE EDIFÍCIOS', 4, 6, 0, '1'),
  ('453', 'COMÉRCIO DE PEÇAS E ACESSÓRIOS PARA VEÍCULOS AUTOMOTORES', 3, 4, 0, '0'),
  ('471', 'COMÉRCIO VAREJISTA NÃO-ESPECIALIZADO', 4, 6, 0, '0'),
  ('561', 'RESTAURANTES E OUTROS SERVIÇOS DE ALIMENTAÇÃO E BEBIDAS', 3, 4, 0, '0'),
  ('692', 'ATIVIDADES DE CONTABILIDADE, CONSULTORIA E AUDITORIA CONTÁBIL E TRIBUTÁRIA', 2, 3, 8, '1'),
  ('863', 'ATIVIDADES DE ATENÇÃO AMBULATORIAL', 2, 3, 6, '1'),
  ('960', 'OUTRAS ATIVIDADES DE SERVIÇOS PESSOAIS', 1, 2, 3, '0');
INSERT INTO TbLC116 (Codigo, Descricao) VALUES
  ('0412', '4.12 - Odontologia.'),
  ('0601', '6.01 - Barbearia, cabeleireiros, manicuros, pedicuros e congêneres.'),
  ('0702', '7.02 - Execução, por administração, empreitada ou subempreitada, de obras de construção civil.'),
  ('1719', '17.19 - Contabilidade, inclusive serviços técnicos e auxiliares.');
INSERT INTO TbCnae_Classe (Classe, Descricao, Valor1, Valor2, Valor3, DMS, CodLC116, CodCTM, VALOR4) VALUES
  ('41204', 'CONSTRUÇÃO DE EDIFÍCIOS', 4, 6, 0, '1', '0702', '41204', 0),
  ('45307', 'COMÉRCIO A VAREJO E POR ATACADO DE PEÇAS E ACESSÓRIOS PARA VEÍCULOS AUTOMOTORES', 3, 4, 0, '0', '', '45307', 0),
  ('47113', 'COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL - HIPERMERCADOS E SUPERMERCADOS', 4, 6, 0, '0', '', '47113', 0),
  ('56112', 'RESTAURANTES E OUTROS ESTABELECIMENTOS DE SERVIÇOS DE ALIMENTAÇÃO E BEBIDAS', 3, 4, 0, '0', '', '56112', 0),
  ('69206', 'ATIVIDADES DE CONTABILIDADE, CONSULTORIA E AUDITORIA CONTÁBIL E TRIBUTÁRIA', 2, 3, 8, '1', '1719', '69206', 0),
  ('86305', 'ATIVIDADES DE ATENÇÃO AMBULATORIAL EXECUTADAS POR MÉDICOS E ODONTÓLOGOS', 2, 3, 6, '1', '0412', '86305', 0),
  ('96025', 'CABELEIREIROS E OUTRAS ATIVIDADES DE TRATAMENTO DE BELEZA', 1, 2, 3, '0', '0601', '96025', 0);
INSERT INTO TbCnae (Codigo_Cnae, Descricao, Valor1, Valor2, Valor3, DMS, Secao, Divisao, Grupo, Classe, CodLC116,
  CodCTM, VALOR4) VALUES
  ('4120400', 'CONSTRUÇÃO DE EDIFÍCIOS', 4, 6, 0, '1', 'F', '41', '412', '41204', '0702', '41204', 0),
  ('4530703', 'COMÉRCIO A VAREJO DE PEÇAS E ACESSÓRIOS NOVOS PARA VEÍCULOS AUTOMOTORES', 3, 4, 0, '0', 'G', '45',
   '453', '45307', '', '45307', 0),
  ('4711302', 'COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL - SUPERMERCADOS', 4, 6, 0, '0', 'G', '47', '471', '47113',
   '', '47113', 0),
  ('5611201', 'RESTAURANTES E SIMILARES', 3, 4, 0, '0', 'I', '56', '561', '56112', '', '56112', 0),
  ('6920601', 'ATIVIDADES DE CONTABILIDADE', 2, 3, 8, '1', 'M', '69', '692', '69206', '1719', '69206', 0),
  ('8630504', 'ATIVIDADE ODONTOLÓGICA', 2, 3, 6, '1', 'Q', '86', '863', '86305', '0412', '86305', 0),
  ('9602501', 'CABELEIREIROS, MANICURE E PEDICURE', 1, 2, 3, '0', 'S', '96', '960', '96025', '0601', '96025', 0);

INSERT INTO TbDocumentos (Documento, Descricao, BaseLegal, Data_Inicio, Data_Termino, Validade) VALUES
  ('001', 'CONTRATO SOCIAL', 'LEI 1.234/2001 ART. 100', '2010-01-04', NULL, 0),
  ('002', 'ALVARÁ SANITÁRIO', 'LEI 1.234/2001 ART. 101', '2010-01-04', NULL, 365),
  ('003', 'CERTIDÃO NEGATIVA ESTADUAL', 'LEI 1.234/2001 ART. 102', '2010-01-04', NULL, 180);

INSERT INTO TbAlvarasEAutorizacoes (Codigo, Descricao, BaseLegal, Data_Inicio, Data_Termino, Validade, ExigeQtd,
  GeraNumero, UltimoNumero, NomeRPT) VALUES
  ('01', 'AUTORIZAÇÃO PARA IMPRESSÃO DE DOC. FISCAIS - AIDF', 'LEI 1.234/2001 ART. 90', '2010-01-04', NULL, 365,
   '1', '1', 1, ''),
  ('02', 'ALVARÁ DE CONSTRUÇÃO', 'LEI 1.234/2001 ART. 120', '2010-01-04', NULL, 365, '0', '1', 0, ''),
  ('11', 'ALVARÁ DE FUNCIONAMENTO', 'LEI 1.234/2001 ART. 110', '2010-01-04', NULL, 365, '0', '1', 3, 'alvara.rpt');

-- ---------------------------------------------------------------------------
-- Urban geography, zones, value map and survey parameters
-- ---------------------------------------------------------------------------

-- The seat district bears the city's name (TbEmpresa.Cidade): the unit search
-- offers the city as the district it starts from.
INSERT INTO TbDistrito (Distrito, Descricao) VALUES ('01', 'VALE VERDE'), ('02', 'SANTA LUZIA');
INSERT INTO TbBairro (CodBairro, Distrito, DataLancamento, NomeOficial, NomeUsual, CEPGERAL) VALUES
  ('001', '01', '2001-01-02', 'CENTRO', 'CENTRO', '68795000'),
  ('002', '01', '2001-01-02', 'JARDIM DAS FLORES', 'JARDIM', '68795100'),
  ('003', '01', '2005-06-01', 'VILA NOVA', 'VILA NOVA', '68795200'),
  ('004', '02', '2005-06-01', 'SANTA LUZIA', 'VILA SANTA LUZIA', '68795900');
INSERT INTO TbTipoLogradouro (TipoLogradouro, Descricao, Abreviatura) VALUES
  ('001', 'RUA', 'R.'), ('002', 'AVENIDA', 'AV.'), ('003', 'TRAVESSA', 'TV.'), ('004', 'PRAÇA', 'PÇA.'),
  ('005', 'ESTRADA', 'EST.'), ('006', 'ALAMEDA', 'AL.');
INSERT INTO TbQuadraInterna (QuadraInterna, Setor, Distrito, Descricao) VALUES
  ('001', '001', '01', 'QUADRA 01 - CENTRO'),
  ('002', '001', '01', 'QUADRA 02 - CENTRO'),
  ('001', '002', '01', 'QUADRA 01 - JARDIM DAS FLORES'),
  ('002', '002', '01', 'QUADRA 02 - JARDIM DAS FLORES'),
  ('001', '003', '01', 'QUADRA 01 - VILA NOVA'),
  ('001', '004', '02', 'QUADRA 01 - SANTA LUZIA');
INSERT INTO TbLogradouro (CodLogradouro, Distrito, CodBairro, TipoLogradouro, Descricao, DescricaoAntiga, CEP) VALUES
  ('0001', '01', '001', '001', 'RUA XV DE NOVEMBRO', '', '68.795-010'),
  ('0002', '01', '001', '002', 'AVENIDA BRASIL', 'AVENIDA GETÚLIO VARGAS', '68.795-020'),
  ('0003', '01', '002', '001', 'RUA DAS ACÁCIAS', '', '68.795-110'),
  ('0004', '01', '002', '003', 'TRAVESSA DOS IPÊS', '', '68.795-120'),
  ('0005', '01', '003', '001', 'RUA SÃO JOSÉ', '', '68.795-210'),
  ('0006', '01', '001', '004', 'PRAÇA DA MATRIZ', '', '68.795-000'),
  ('0007', '02', '004', '005', 'ESTRADA DE SANTA LUZIA', '', '68.795-900');

INSERT INTO TbZona (Exercicio, Zona, Descricao, TestadaMQMinima, CompMQMinima, AreaMQMinima, TestadaMQMaxima,
  CompMQMaxima, AreaMQMaxima, TestadaTEMinima, CompTEMinima, AreaTEMinima, TestadaTEMaxima, CompTEMaxima,
  AreaTEMaxima)
SELECT e.Exercicio, z.Zona, z.Descricao, 5, 15, 125, 30, 60, 1800, 8, 15, 200, 40, 60, 2400
FROM TmpExercicios e,
  (SELECT '01' AS Zona, 'ZONA CENTRAL' AS Descricao UNION ALL SELECT '02', 'ZONA RESIDENCIAL'
   UNION ALL SELECT '03', 'ZONA DE EXPANSÃO URBANA') z;

-- Prices per m2 in reais; the building standard's prices go from high (01)
-- to precarious (04).
INSERT INTO TbPlanta (Exercicio, Zona, AnoUFM, MesUFM, ValorM2Terreno, ValorM2Edificacao, ValorM2GalpaoComum,
  ValorM2GalpaoIndustrial, ValorM2Gleba, AliquotaITUResidencial, AliquotaIPUResidencial, AliquotaITUComercial,
  AliquotaIPUComercial, CoeficienteEdificacao, ValorM2EdfPadrao01, ValorM2EdfPadrao02, ValorM2EdfPadrao03,
  ValorM2EdfPadrao04, ValorM2EdfPadrao05)
SELECT e.Exercicio, p.Zona, e.Exercicio, '01', p.Terreno, p.Edificacao, p.Galpao, p.Industrial, p.Gleba,
  1.00, 0.50, 1.50, 0.80, 1.00, p.Edificacao * 1.3, p.Edificacao, p.Edificacao * 0.7, p.Edificacao * 0.4, 0
FROM TmpExercicios e,
  (SELECT '01' AS Zona, 150 AS Terreno, 900 AS Edificacao, 450 AS Galpao, 550 AS Industrial, 12 AS Gleba
   UNION ALL SELECT '02', 80, 700, 380, 480, 8
   UNION ALL SELECT '03', 35, 500, 300, 400, 5) p;

-- Building prices by the survey's points.
INSERT INTO TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor)
SELECT e.Exercicio, f.Ordem, f.Pontuacao, f.Valor
FROM TmpExercicios e,
  (SELECT '01' AS Ordem, 30 AS Pontuacao, 400 AS Valor UNION ALL SELECT '02', 50, 600
   UNION ALL SELECT '03', 70, 800 UNION ALL SELECT '04', 999, 1000) f;

-- The survey: 001 is the building standard; 005 and 006 are correction
-- factors of the building and of the land (the points are the share taken
-- off the value).
INSERT INTO TbParametrosBci (Parametro_BCI, Descricao, Item1, Desc1, Ptos1, Item2, Desc2, Ptos2, Item3, Desc3, Ptos3,
  Item4, Desc4, Ptos4, Item5, Desc5, Ptos5, Item6, Desc6, Ptos6, Item7, Desc7, Ptos7, Item8, Desc8, Ptos8,
  Gera_Pontos, Tipo_Resposta, BaseLegal, Exercicio, FatorCorrecao, TipoFator)
SELECT p.Codigo, p.Descricao, '01', p.D1, p.P1, '02', p.D2, p.P2, '03', p.D3, p.P3,
  IF(p.D4 = '', '', '04'), p.D4, p.P4, '', '', 0, '', '', 0, '', '', 0, '', '', 0,
  p.Gera, p.Tipo, 'LEI 1.234/2001 ART. 15', e.Exercicio, p.Fator, p.TipoFator
FROM TmpExercicios e,
  (SELECT '001' AS Codigo, 'PADRÃO DA CONSTRUÇÃO' AS Descricao, 'ALTO' AS D1, 20 AS P1, 'NORMAL' AS D2, 15 AS P2,
          'BAIXO' AS D3, 10 AS P3, 'PRECÁRIO' AS D4, 5 AS P4, '0' AS Gera, '2' AS Tipo, '0' AS Fator, '' AS TipoFator
   UNION ALL SELECT '002', 'ESTRUTURA', 'CONCRETO ARMADO', 20, 'ALVENARIA', 15, 'MADEIRA', 8, 'MISTA', 10,
          '0', '2', '0', ''
   UNION ALL SELECT '003', 'COBERTURA', 'LAJE', 15, 'TELHA CERÂMICA', 12, 'FIBROCIMENTO', 8, 'PALHA', 2,
          '0', '2', '0', ''
   UNION ALL SELECT '004', 'INSTALAÇÕES', 'ELÉTRICA', 5, 'HIDRÁULICA', 5, 'SANITÁRIA INTERNA', 5, 'SANITÁRIA EXTERNA', 2,
          '0', '1', '0', ''
   UNION ALL SELECT '005', 'ESTADO DE CONSERVAÇÃO', 'BOM', 1, 'REGULAR', 0.10, 'MAU', 0.25, '', 0,
          '1', '2', '1', '0'
   UNION ALL SELECT '006', 'TOPOGRAFIA DO TERRENO', 'PLANO', 1, 'ACLIVE', 0.05, 'DECLIVE', 0.10, '', 0,
          '1', '2', '1', '1') p;

-- ---------------------------------------------------------------------------
-- Taxpayers: twenty natural persons, five firms, two autonomous professionals
-- (three firms established in units of the town, CCI)
-- ---------------------------------------------------------------------------

INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, RG, OrgaoEmissoRG, UfOrgao_Emissor, NomeMae,
  DataNascimento, EstadoCivil, Sexo, Cep, TipoLogra, Logradouro, Numero, Bairro, Complemento, Cidade, Uf,
  Caixa_Postal, CCI, Localizacao, Telefone, Fax, Celular, Email, NaturezaJuridica) VALUES
  ('000001', '1', 'MARIA APARECIDA DA SILVA', '46741450157', '1234567', 'SSP', 'PA', 'JOSEFA MARIA DA SILVA',
   '1962-04-12', '2', '2', '68795010', 'RUA', 'XV DE NOVEMBRO', '120', 'CENTRO', '', 'VALE VERDE', 'PA', '', '',
   '0', '(91) 3555-4101', '', '9198110001', 'maria.silva@example.com', '4081'),
  ('000002', '1', 'JOSÉ CARLOS DE OLIVEIRA', '70141409142', '2345678', 'SSP', 'PA', 'ANA LÚCIA DE OLIVEIRA',
   '1958-09-03', '2', '1', '68795020', 'AVENIDA', 'BRASIL', '215', 'CENTRO', '', 'VALE VERDE', 'PA', '', '',
   '0', '(91) 3555-4102', '', '9198110002', 'jose.oliveira@example.com', '4081'),
  ('000003', '1', 'ANA PAULA SANTOS FERREIRA', '24236196263', '3456789', 'SSP', 'PA', 'MARTA SANTOS FERREIRA',
   '1985-01-27', '1', '2', '68795020', 'AVENIDA', 'BRASIL', '235', 'CENTRO', 'APTO 101', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110003', 'ana.ferreira@example.com', '4081'),
  ('000004', '1', 'JOÃO BATISTA PEREIRA', '00254551688', '4567890', 'SSP', 'PA', 'RITA DE CÁSSIA PEREIRA',
   '1971-06-24', '3', '1', '68795020', 'AVENIDA', 'BRASIL', '235', 'CENTRO', 'APTO 102', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110004', '', '4081'),
  ('000005', '1', 'FRANCISCA DAS CHAGAS LIMA', '10556889436', '5678901', 'SSP', 'PA', 'RAIMUNDA DAS CHAGAS',
   '1966-10-04', '2', '2', '68795110', 'RUA', 'DAS ACÁCIAS', '45', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA', '',
   '', '0', '(91) 3555-4105', '', '9198110005', '', '4081'),
  ('000006', '1', 'ANTÔNIO MARCOS RODRIGUES', '90753520346', '6789012', 'SSP', 'PA', 'LUZIA RODRIGUES',
   '1979-02-14', '1', '1', '68795210', 'RUA', 'SÃO JOSÉ', '410', 'VILA NOVA', 'FUNDOS', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110006', 'antonio.rodrigues@example.com', '4081'),
  ('000007', '1', 'LUCIANA GONÇALVES COSTA', '79643666298', '7890123', 'SSP', 'PA', 'IRENE GONÇALVES',
   '1990-07-19', '1', '2', '68795120', 'TRAVESSA', 'DOS IPÊS', '10', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA',
   '', '', '0', '', '', '9198110007', 'luciana.costa@example.com', '4081'),
  ('000008', '1', 'PAULO ROBERTO ALVES', '97818608982', '8901234', 'SSP', 'PA', 'TEREZA ALVES',
   '1968-12-01', '2', '1', '68795210', 'RUA', 'SÃO JOSÉ', '300', 'VILA NOVA', 'CASA 2', 'VALE VERDE', 'PA', '',
   '', '0', '(91) 3555-4108', '', '9198110008', '', '4081'),
  ('000009', '1', 'SEBASTIANA DE FÁTIMA SOUZA', '09884542201', '9012345', 'SSP', 'PA', 'BENEDITA DE SOUZA',
   '1950-03-08', '5', '2', '68795210', 'RUA', 'SÃO JOSÉ', '320', 'VILA NOVA', '', 'VALE VERDE', 'PA', '', '',
   '0', '(91) 3555-4109', '', '', '', '4081'),
  ('000010', '1', 'MARCOS VINÍCIUS RIBEIRO', '09406109905', '1122334', 'SSP', 'PA', 'SANDRA RIBEIRO',
   '1982-05-30', '2', '1', '68795900', 'ESTRADA', 'DE SANTA LUZIA', '1500', 'SANTA LUZIA', 'KM 3', 'VALE VERDE',
   'PA', '', '', '0', '', '', '9198110010', 'marcos.ribeiro@example.com', '4081'),
  ('000011', '1', 'CLÁUDIA REGINA MARTINS', '59477354317', '2233445', 'SSP', 'PA', 'VERA LÚCIA MARTINS',
   '1975-08-21', '4', '2', '68795900', 'ESTRADA', 'DE SANTA LUZIA', '1520', 'SANTA LUZIA', '', 'VALE VERDE',
   'PA', '', '', '0', '', '', '9198110011', '', '4081'),
  ('000012', '1', 'RAIMUNDO NONATO CARVALHO', '83702094750', '3344556', 'SSP', 'PA', 'MARIA NONATA CARVALHO',
   '1960-11-11', '2', '1', '68795120', 'TRAVESSA', 'DOS IPÊS', '30', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA',
   '', '', '0', '(91) 3555-4112', '', '', '', '4081'),
  ('000013', '1', 'ADRIANA CRISTINA MENDES', '12931112607', '4455667', 'SSP', 'PA', 'CRISTINA MENDES',
   '1988-09-09', '1', '2', '68795010', 'RUA', 'XV DE NOVEMBRO', '88', 'CENTRO', '', 'VALE VERDE', 'PA', '', '',
   '0', '', '', '9198110013', 'adriana.mendes@example.com', '4081'),
  ('000014', '1', 'LUIZ FERNANDO BARBOSA', '92176466608', '5566778', 'SSP', 'PA', 'HELENA BARBOSA',
   '1973-04-02', '2', '1', '68795110', 'RUA', 'DAS ACÁCIAS', '77', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110014', '', '4081'),
  ('000015', '1', 'TEREZINHA DE JESUS ARAÚJO', '28015963532', '6677889', 'SSP', 'PA', 'JOANA DE JESUS',
   '1955-12-25', '5', '2', '68795210', 'RUA', 'SÃO JOSÉ', '150', 'VILA NOVA', '', 'VALE VERDE', 'PA', '', '', '0',
   '(91) 3555-4115', '', '', '', '4081'),
  ('000016', '1', 'GERALDO MAGELA NUNES', '57936880640', '7788990', 'SSP', 'PA', 'APARECIDA NUNES',
   '1964-07-07', '2', '1', '68795020', 'AVENIDA', 'BRASIL', '500', 'CENTRO', '', 'VALE VERDE', 'PA', '', '', '0',
   '', '', '9198110016', '', '4081'),
  ('000017', '1', 'PATRÍCIA HELENA CARDOSO', '90790393301', '8899001', 'SSP', 'PA', 'HELENA CARDOSO',
   '1992-02-29', '1', '2', '68795010', 'RUA', 'XV DE NOVEMBRO', '201', 'CENTRO', 'SALA 3', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110017', 'patricia.cardoso@example.com', '4081'),
  ('000018', '1', 'EDSON APARECIDO MOREIRA', '00195945778', '9900112', 'SSP', 'PA', 'CONCEIÇÃO MOREIRA',
   '1977-10-15', '2', '1', '68795120', 'TRAVESSA', 'DOS IPÊS', '52', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA',
   '', '', '0', '', '', '9198110018', '', '4081'),
  ('000019', '1', 'ROSÂNGELA MARIA TEIXEIRA', '86906769022', '1029384', 'SSP', 'PA', 'MARIA TEIXEIRA',
   '1969-05-05', '3', '2', '68795110', 'RUA', 'DAS ACÁCIAS', '12', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA', '',
   '', '0', '', '', '9198110019', 'rosangela.teixeira@example.com', '4081'),
  ('000020', '1', 'WELLINGTON JOSÉ CASTRO', '63601541882', '2938475', 'SSP', 'PA', 'MARLENE CASTRO',
   '1995-03-18', '1', '1', '68795900', 'ESTRADA', 'DE SANTA LUZIA', '980', 'SANTA LUZIA', '', 'VALE VERDE', 'PA',
   '', '', '0', '', '', '9198110020', 'wellington.castro@example.com', '4081');

INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Fantasia, Cep, TipoLogra, Logradouro, Numero, Bairro,
  Complemento, Cidade, Uf, Caixa_Postal, CCI, Localizacao, Telefone, Fax, Celular, Email, NaturezaJuridica,
  InscricaoMunicipal, InscricaoEstadual, Numero_Junta_Comercial, CNPJ, Regime_Recolhimento, DataInicioAtividade,
  Data_Baixa, Motivo_Baixa, Contador_Responsavel, Usuario_Inclusao, Data_Inclusao) VALUES
  ('000021', '2', 'SUPERMERCADO VALE VERDE LTDA', 'SUPERMERCADO VALE VERDE', '68795010', 'RUA', 'XV DE NOVEMBRO',
   '140', 'CENTRO', 'LOJA', 'VALE VERDE', 'PA', '', '000002', '0', '(91) 3555-5021', '', '9198220021',
   'contato@supervaleverde.example.com', '2062', '00000019', '15.123.456-7', '15200123456', '26530652000121', '1 ',
   '2008-03-10', NULL, NULL, '000024', @adm, '2008-03-10'),
  ('000022', '2', 'RESTAURANTE SABOR DE MINAS LTDA - ME', 'SABOR DE MINAS', '68795020', 'AVENIDA', 'BRASIL', '310',
   'CENTRO', '', 'VALE VERDE', 'PA', '', '', '0', '(91) 3555-5022', '', '9198220022', 'sabordeminas@example.com',
   '2062', '00000027', '15.234.567-8', '15200234567', '19969918000171', '4 ', '2015-09-01', NULL, NULL, '000024',
   @adm, '2015-09-01'),
  ('000023', '2', 'AUTO PEÇAS SÃO JOSÉ LTDA', 'AUTO PEÇAS SÃO JOSÉ', '68795210', 'RUA', 'SÃO JOSÉ', '280',
   'VILA NOVA', '', 'VALE VERDE', 'PA', '', '', '0', '(91) 3555-5023', '', '9198220023', '', '2062', '00000035',
   '15.345.678-9', '15200345678', '23102448000111', '2 ', '2011-05-16', NULL, NULL, '000024', @adm, '2011-05-16'),
  ('000024', '2', 'CONTABILIDADE EXATA S/S', 'EXATA CONTABILIDADE', '68795010', 'RUA', 'XV DE NOVEMBRO', '140',
   'CENTRO', 'SALA 1', 'VALE VERDE', 'PA', '', '000003', '0', '(91) 3555-5024', '', '9198220024',
   'exata@example.com', '2232', '00000043', 'ISENTO', '15200456789', '29956946000108', '3 ', '2005-02-01', NULL,
   NULL, '', @adm, '2005-02-01'),
  ('000025', '2', 'CONSTRUTORA HORIZONTE LTDA', 'CONSTRUTORA HORIZONTE', '68795210', 'RUA', 'SÃO JOSÉ', '300',
   'VILA NOVA', 'GALPÃO', 'VALE VERDE', 'PA', '', '000010', '0', '(91) 3555-5025', '', '9198220025',
   'obras@horizonte.example.com', '2062', '00000051', '15.567.890-1', '15200567890', '30311807000106', '1 ',
   '2012-08-20', NULL, NULL, '000024', @adm, '2012-08-20');

INSERT INTO TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, RG, OrgaoEmissoRG, UfOrgao_Emissor, NomeMae,
  EstadoCivil, Sexo, Escolaridade, Cep, TipoLogra, Logradouro, Numero, Bairro, Complemento, Cidade, Uf, Caixa_Postal,
  CCI, Localizacao, Telefone, Fax, Celular, Email, NaturezaJuridica, InscricaoMunicipal, Regime_Recolhimento,
  DataInicioAtividade, Data_Baixa, Motivo_Baixa, Contador_Responsavel, Usuario_Inclusao, Data_Inclusao) VALUES
  ('000026', '3', 'CÍNTIA MARA FERNANDES', '09632281705', '3849506', 'SSP', 'PA', 'MARA FERNANDES', '1', '2', 'F',
   '68795110', 'RUA', 'DAS ACÁCIAS', '90', 'JARDIM DAS FLORES', '', 'VALE VERDE', 'PA', '', '', '0', '', '',
   '9198330026', 'cintia.fernandes@example.com', '4103', '00000060', '3', '2018-04-02', NULL, NULL, '', @adm,
   '2018-04-02'),
  ('000027', '3', 'RICARDO HENRIQUE LOPES', '03565684666', '4950617', 'SSP', 'PA', 'HELOÍSA LOPES', '2', '1', 'J',
   '68795010', 'RUA', 'XV DE NOVEMBRO', '201', 'CENTRO', 'SALA 5', 'VALE VERDE', 'PA', '', '', '0',
   '(91) 3555-6027', '', '9198330027', 'dr.ricardo@example.com', '4103', '00000078', '3', '2016-01-11', NULL, NULL,
   '000024', @adm, '2016-01-11');

INSERT INTO TbSocios (CodPessoa, CodPessoaSocio, Data_Entrada_Socio, Data_Saida_Socio, Gerente, CodSocio, TipoPessoa)
VALUES
  ('000021', '000002', '2008-03-10', NULL, '1', '000001', '2'),
  ('000021', '000013', '2008-03-10', NULL, '0', '000002', '2'),
  ('000022', '000005', '2015-09-01', NULL, '1', '000003', '2'),
  ('000023', '000006', '2011-05-16', NULL, '1', '000004', '2'),
  ('000024', '000014', '2005-02-01', NULL, '1', '000005', '2'),
  ('000024', '000019', '2010-07-01', NULL, '0', '000006', '2'),
  ('000025', '000016', '2012-08-20', NULL, '1', '000007', '2');

INSERT INTO TbAtividadeContribuinte (Contribuinte, Atividade, Data_Inicio, Data_Termino, Principal) VALUES
  ('000021', '4711302', '2008-03-10', NULL, '1'),
  ('000022', '5611201', '2015-09-01', NULL, '1'),
  ('000023', '4530703', '2011-05-16', NULL, '1'),
  ('000024', '6920601', '2005-02-01', NULL, '1'),
  ('000025', '4120400', '2012-08-20', NULL, '1'),
  ('000026', '9602501', '2018-04-02', NULL, '1'),
  ('000027', '8630504', '2016-01-11', NULL, '1');

INSERT INTO TbDocsContribuinte (Contribuinte, Documento, Emissao, Validade, Observacoes) VALUES
  ('000021', '001', '2008-03-01', NULL, 'CONTRATO SOCIAL E ALTERAÇÕES'),
  ('000022', '002', MAKEDATE(@ano, 20), MAKEDATE(@ano, 20) + INTERVAL 1 YEAR, 'VIGILÂNCIA SANITÁRIA MUNICIPAL');

-- This year's operating licences of three firms.
INSERT INTO TbAlvarasContrib (Contribuinte, CodigoDoc, Emissao, Validade, Observacoes, NumeroDoc, Solicitacao, Horario,
  Processo, Qtd, QtdFolhas, Serie, Grafica) VALUES
  ('000021', '11', MAKEDATE(@ano, 15), CONCAT(@exe, '-12-31'), '', '000001', MAKEDATE(@ano, 10),
   'SEG A SÁB DAS 07:00 ÀS 21:00', CONCAT('001/', @exe), 0, 0, '', ''),
  ('000022', '11', MAKEDATE(@ano, 16), CONCAT(@exe, '-12-31'), '', '000002', MAKEDATE(@ano, 11),
   'TODOS OS DIAS DAS 11:00 ÀS 23:00', CONCAT('002/', @exe), 0, 0, '', ''),
  ('000023', '11', MAKEDATE(@ano, 17), CONCAT(@exe, '-12-31'), '', '000003', MAKEDATE(@ano, 12),
   'SEG A SEX DAS 08:00 ÀS 18:00', CONCAT('003/', @exe), 0, 0, '', '');

INSERT INTO TbTomador (Tomador, Nome, CNPJ, CPF, Tipo, InscricaoMunicipal, InscricaoEstadual, Bairro, Logradouro,
  Numero, CEP, Cidade, UF) VALUES
  ('000001', 'COMPANHIA DE SANEAMENTO DE VALE VERDE', '09685578000101', '', '0', '', '15.999.888-7', 'CENTRO',
   'PRAÇA DA MATRIZ', '10', '68795000', 'VALE VERDE', 'PA'),
  ('000002', 'ADRIANA CRISTINA MENDES', '', '12931112607', '1', '', '', 'CENTRO', 'RUA XV DE NOVEMBRO', '88',
   '68795010', 'VALE VERDE', 'PA');

-- ---------------------------------------------------------------------------
-- Lots and property units
-- ---------------------------------------------------------------------------

INSERT INTO TbLote (Lote, Distrito, CodBairro, CodLogradouro, QuadraInterna, NumeroLoteAlameda, Numero, Passeio, Fecho,
  Medida_Testada_Principal, Medida_Testada_2, Logra_Testada_2, Logra_Testada_3, Logra_Testada_4, Profundidade, Area,
  TotalUnidades, AreaEdificadaTotal, Largura_da_Meia_Pista, Situacao_Lote, Ocupacao, Latg, LatM, LatS, LongG, LongM,
  LongS, Usuario_Inclusao, Data_Inclusao, Usuario_Alteracao, Inativo, MotivoDesativacao, LDireito, Fundos, Rural)
VALUES
  ('00001', '01', '001', '0001', '001', '001', '120', '1', '1', 12, 0, '', '', '', 30, 360, 1, 150, 4, '1', '2',
   1, 27, 10.5, 48, 30, 12.2, @adm, '2010-02-01', @adm, '0', '', 30, 12, '0'),
  ('00002', '01', '001', '0001', '001', '002', '140', '1', '1', 15, 30, '0002', '', '', 30, 450, 2, 180, 4, '2',
   '2', 1, 27, 11.2, 48, 30, 13.0, @adm, '2010-02-01', @adm, '0', '', 30, 15, '0'),
  ('00003', '01', '001', '0002', '002', '001', '215', '1', '0', 10, 0, '', '', '', 25, 250, 1, 90, 6, '1', '2',
   1, 27, 14.0, 48, 30, 9.8, @adm, '2010-02-01', @adm, '0', '', 25, 10, '0'),
  ('00004', '01', '001', '0002', '002', '002', '235', '1', '1', 20, 0, '', '', '', 40, 800, 2, 135, 6, '1', '2',
   1, 27, 15.1, 48, 30, 8.7, @adm, '2010-02-01', @adm, '0', '', 40, 20, '0'),
  ('00005', '01', '002', '0003', '001', '001', '045', '1', '1', 12, 0, '', '', '', 25, 300, 1, 110, 4, '1', '2',
   1, 26, 50.0, 48, 29, 40.3, @adm, '2011-03-15', @adm, '0', '', 25, 12, '0'),
  ('00006', '01', '002', '0003', '001', '002', '065', '0', '0', 12, 0, '', '', '', 25, 300, 1, 0, 4, '1', '1',
   1, 26, 51.4, 48, 29, 41.0, @adm, '2011-03-15', @adm, '0', '', 25, 12, '0'),
  ('00007', '01', '002', '0004', '002', '001', '010', '1', '1', 10, 0, '', '', '', 20, 200, 2, 155, 3, '1', '2',
   1, 26, 55.2, 48, 29, 35.5, @adm, '2011-03-15', @adm, '0', '', 20, 10, '0'),
  ('00008', '01', '003', '0005', '001', '001', '300', '1', '1', 15, 0, '', '', '', 30, 450, 2, 260, 4, '1', '2',
   1, 26, 40.8, 48, 31, 2.4, @adm, '2012-06-01', @adm, '0', '', 30, 15, '0'),
  ('00009', '01', '003', '0005', '001', '002', '320', '1', '0', 12, 0, '', '', '', 30, 360, 1, 100, 4, '1', '2',
   1, 26, 41.9, 48, 31, 3.1, @adm, '2012-06-01', @adm, '0', '', 30, 12, '0'),
  ('00010', '02', '004', '0007', '001', '001', '1500', '0', '1', 20, 0, '', '', '', 50, 1000, 2, 220, 5, '1', '2',
   1, 22, 5.0, 48, 35, 20.0, @adm, '2013-09-10', @adm, '0', '', 50, 20, '0');

-- Tipo_Edificacao: 0 no building, 1 house, 2/3 flat, 5 shop, 6 office, 8 shed,
-- 12 special; Utilizacao: 2 residential, 3 commercial, 4 services, 9 industrial,
-- 10 place of worship.
INSERT INTO TbUndImobiliaria (CCI, Lote, Unidade, Letra, Complemento, Distrito, CodBairro, CodLogradouro, CodPessoa,
  Documento, Cartorio, Data_Escritura, Livro, Folha, Tipo_Edificacao, TMPCat_Ocupacao, Utilizacao, AreaEdificada,
  Num_Pav_Unidade, FracaoIdeal, AnoConstrucao, Hidrometro, MedEnergia, Endereco_Correspondencia, Data_Bic,
  Funcionario_Bic, MetodoBic, Inativo, Rural, Bloco, Apto, Usuario_Inclusao, Data_Inclusao) VALUES
  ('000001', '00001', '001', '', '', '01', '001', '0001', '000001', '1', 'CARTÓRIO DO 1º OFÍCIO - MAT. 1.021',
   '1995-05-10', '2-A', '101', '1', '1', '2', 150, 1, 100, 1994, 'HD-0001', 'EN-0001', '0', MAKEDATE(@ant, 40),
   'CARLOS FISCAL', '0', '0', '0', '', '', @adm, '2010-02-01'),
  ('000002', '00002', '001', '', 'LOJA', '01', '001', '0001', '000021', '1', 'CARTÓRIO DO 1º OFÍCIO - MAT. 1.044',
   '2008-02-20', '3-B', '55', '5', '1', '3', 120, 1, 60, 2007, 'HD-0002', 'EN-0002', '0', MAKEDATE(@ant, 40),
   'CARLOS FISCAL', '0', '0', '0', '', '', @adm, '2010-02-01'),
  ('000003', '00002', '002', '', 'SALA 1', '01', '001', '0001', '000024', '1', 'CARTÓRIO DO 1º OFÍCIO - MAT. 1.045',
   '2008-02-20', '3-B', '56', '6', '1', '4', 60, 1, 40, 2007, '', 'EN-0003', '1', MAKEDATE(@ant, 40),
   'CARLOS FISCAL', '0', '0', '0', '', '', @adm, '2010-02-01'),
  ('000004', '00003', '001', '', '', '01', '001', '0002', '000002', '1', 'CARTÓRIO DO 1º OFÍCIO - MAT. 0.877',
   '1988-11-30', '1-C', '12', '1', '1', '2', 90, 1, 100, 1987, 'HD-0004', 'EN-0004', '0', MAKEDATE(@ant, 41),
   'CARLOS FISCAL', '0', '0', '0', '', '', @adm, '2010-02-01'),
  ('000005', '00004', '001', '', '', '01', '001', '0002', '000003', '1', 'CARTÓRIO DO 1º OFÍCIO - MAT. 1.210',
   '2014-03-03', '4-A', '20', '2', '1', '2', 70, 1, 50, 2013, 'HD-0005', 'EN-0005', '0', MAKEDATE(@ant, 41),
   'CARLOS FISCAL', '0', '0', '0', 'A', '101', @adm, '2014-03-03'),
  ('000006', '00004', '002', '', '', '01', '001', '0002', '000004', '2', '', NULL, '', '', '3', '1', '2', 65, 1, 50,
   2013, 'HD-0006', 'EN-0006', '0', MAKEDATE(@ant, 41), 'CARLOS FISCAL', '0', '0', '0', 'A', '102', @adm,
   '2014-03-03'),
  ('000007', '00005', '001', '', '', '01', '002', '0003', '000005', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 2.301',
   '2001-07-15', '7', '88', '1', '1', '2', 110, 1, 100, 2000, 'HD-0007', 'EN-0007', '0', MAKEDATE(@ant, 42),
   'ROSA FISCAL', '0', '0', '0', '', '', @adm, '2011-03-15'),
  ('000008', '00006', '001', '', '', '01', '002', '0003', '000006', '3', '', NULL, '', '', '0', '0', '1', 0, 0, 100,
   NULL, '', '', '1', MAKEDATE(@ant, 42), 'ROSA FISCAL', '0', '0', '0', '', '', @adm, '2011-03-15'),
  ('000009', '00007', '001', '', '', '01', '002', '0004', '000007', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 2.410',
   '2016-10-10', '9', '14', '1', '1', '2', 80, 1, 50, 2016, 'HD-0009', 'EN-0009', '0', MAKEDATE(@ant, 43),
   'ROSA FISCAL', '0', '0', '0', '', '', @adm, '2011-03-15'),
  ('000010', '00008', '001', '', 'GALPÃO', '01', '003', '0005', '000025', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 3.005',
   '2012-08-01', '11', '40', '8', '1', '9', 200, 1, 70, 2012, 'HD-0010', 'EN-0010', '1', MAKEDATE(@ant, 44),
   'ROSA FISCAL', '1', '0', '0', '', '', @adm, '2012-06-01'),
  ('000011', '00008', '002', 'A', 'CASA 2', '01', '003', '0005', '000008', '2', '', NULL, '', '', '1', '1', '2', 60,
   1, 30, 1999, 'HD-0011', 'EN-0011', '0', MAKEDATE(@ant, 44), 'ROSA FISCAL', '1', '0', '0', '', '', @adm,
   '2012-06-01'),
  ('000012', '00009', '001', '', '', '01', '003', '0005', '000009', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 3.120',
   '1979-01-20', '1', '3', '1', '1', '2', 100, 1, 100, 1978, 'HD-0012', 'EN-0012', '0', MAKEDATE(@ant, 44),
   'ROSA FISCAL', '1', '0', '0', '', '', @adm, '2012-06-01'),
  ('000013', '00010', '001', '', 'KM 3', '02', '004', '0007', '000010', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 4.001',
   '2010-05-05', '15', '9', '1', '1', '2', 70, 1, 50, 2009, '', 'EN-0013', '0', MAKEDATE(@ant, 45),
   'ROSA FISCAL', '1', '0', '0', '', '', @adm, '2013-09-10'),
  ('000014', '00010', '002', '', 'IGREJA', '02', '004', '0007', '000011', '1', 'CARTÓRIO DO 2º OFÍCIO - MAT. 4.002',
   '2010-05-05', '15', '10', '12', '1', '10', 150, 1, 50, 2011, '', 'EN-0014', '0', MAKEDATE(@ant, 45),
   'ROSA FISCAL', '1', '0', '0', '', '', @adm, '2013-09-10'),
  ('000015', '00007', '002', '', 'FUNDOS', '01', '002', '0004', '000012', '4', '', NULL, '', '', '1', '1', '2', 75,
   1, 50, 2018, 'HD-0015', 'EN-0015', '0', MAKEDATE(@ant, 43), 'ROSA FISCAL', '0', '0', '0', '', '', @adm,
   '2018-11-05');

-- Every unit in the zone of its neighbourhood, in both exercises.
INSERT INTO TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, Lote, Unidade, Usu_Insercao_Automatica,
  Data_Insercao_Automatica)
SELECT e.Exercicio, CASE l.CodBairro WHEN '001' THEN '01' WHEN '002' THEN '02' ELSE '03' END, l.Distrito,
  l.CodBairro, l.QuadraInterna, l.CodLogradouro, l.Lote, u.CCI, @adm, MAKEDATE(CAST(e.Exercicio AS UNSIGNED), 5)
FROM TbUndImobiliaria u JOIN TbLote l ON l.Lote = u.Lote, TmpExercicios e;

-- The survey answers of the built units: the item chosen of each parameter
-- (position from 0), and for the installations every item there is.
CREATE TEMPORARY TABLE TmpRespostas (CCI VARCHAR(6), Parametro VARCHAR(3), Itens INT, Escolhidos VARCHAR(20));
INSERT INTO TmpRespostas (CCI, Parametro, Itens, Escolhidos)
SELECT a.CCI, p.Parametro, p.Itens,
  CASE p.Parametro WHEN '001' THEN a.Padrao WHEN '002' THEN a.Estrutura WHEN '003' THEN a.Cobertura
                   WHEN '004' THEN a.Instalacoes WHEN '005' THEN a.Conservacao ELSE a.Topografia END
FROM (SELECT '000001' AS CCI, '1' AS Padrao, '1' AS Estrutura, '1' AS Cobertura, '0,1,2' AS Instalacoes,
             '0' AS Conservacao, '0' AS Topografia
      UNION ALL SELECT '000002', '0', '0', '0', '0,1,2', '0', '0'
      UNION ALL SELECT '000003', '1', '0', '0', '0,1,2', '0', '0'
      UNION ALL SELECT '000004', '2', '1', '1', '0,1,3', '1', '0'
      UNION ALL SELECT '000005', '1', '0', '0', '0,1,2', '0', '0'
      UNION ALL SELECT '000006', '1', '0', '0', '0,1,2', '0', '0'
      UNION ALL SELECT '000007', '1', '1', '1', '0,1,2', '0', '1'
      UNION ALL SELECT '000009', '1', '1', '1', '0,1,2', '0', '0'
      UNION ALL SELECT '000010', '1', '0', '2', '0,1', '0', '0'
      UNION ALL SELECT '000011', '3', '2', '3', '0,3', '2', '2'
      UNION ALL SELECT '000012', '2', '1', '1', '0,1,3', '1', '0'
      UNION ALL SELECT '000013', '2', '3', '2', '0,3', '0', '1'
      UNION ALL SELECT '000014', '1', '1', '1', '0,1,2', '0', '0'
      UNION ALL SELECT '000015', '1', '1', '2', '0,1,2', '0', '0') a,
     (SELECT '001' AS Parametro, 4 AS Itens UNION ALL SELECT '002', 4 UNION ALL SELECT '003', 4
      UNION ALL SELECT '004', 4 UNION ALL SELECT '005', 3 UNION ALL SELECT '006', 3) p;
INSERT INTO TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Quantidade, Selecionado)
SELECT r.CCI, r.Parametro, e.Exercicio, CAST(n.n AS CHAR), 0,
  IF(FIND_IN_SET(CAST(n.n AS CHAR), r.Escolhidos) > 0, 'S', 'N')
FROM TmpRespostas r JOIN TmpNumeros n ON n.n < r.Itens, TmpExercicios e;

-- ---------------------------------------------------------------------------
-- DAMs already issued
-- ---------------------------------------------------------------------------

-- 00000001: last month's services tax of the restaurant (25.000,00 at 3 %)
-- with the document fee, issued today, due in ten days.
SET @ref = CURDATE() - INTERVAL 1 MONTH;
SET @venc1 = ExemploDiaUtil(CURDATE() + INTERVAL 10 DAY);
-- 00000002 and 00000003: last year's property tax, a house of the centre
-- left unpaid in three instalments, and one paid in full.
SET @venc2 = ExemploDiaUtil(DATE(CONCAT(@exa, '-03-10')));
SET @venc2b = ExemploDiaUtil(DATE(CONCAT(@exa, '-04-10')));
SET @venc2c = ExemploDiaUtil(DATE(CONCAT(@exa, '-05-10')));
SET @pago3 = @venc2 - INTERVAL 2 DAY;
-- 00000004: this year's operating licence of the supermarket (6 UFM) in the
-- three instalments of its calendar.
SET @venc4 = (SELECT Data FROM TbCalendarioFAux WHERE Grupo = '03' AND Exercicio = @exe AND Parcela = '01');
SET @venc4b = (SELECT Data FROM TbCalendarioFAux WHERE Grupo = '03' AND Exercicio = @exe AND Parcela = '02');
SET @venc4c = (SELECT Data FROM TbCalendarioFAux WHERE Grupo = '03' AND Exercicio = @exe AND Parcela = '03');

INSERT INTO TbDam (DAM, Contribuinte, Imovel, Exercicio, Receita, MesRef, AnoRef, Qtd_Parcelas, Valor, Dia_Vencimento,
  Data_Lancamento, Periodo_Inicial, Periodo_Final, Base_De_Calc1, Desc_Base_Calc1, Aliquota_Base_Calc1,
  Qtde_Base_Calculo1, Base_De_Calc2, Desc_Base_Calc2, Aliquota_Base_Calc2, Qtde_Base_Calculo2, Base_De_Calc3,
  Desc_Base_Calc3, Aliquota_Base_Calc3, Qtde_Base_Calculo3, Observacao, Data_Inclusao, Usuario_Inclusao,
  Data_Ultima_Alteracao, Usuario_Alteracao, Data_Vencto, Pagou_Parcela, SimulacaoLancamento, PercRedBaseCalculo)
VALUES
  ('00000001', '000022', '', @exe, '003', LPAD(MONTH(@ref), 2, '0'), CAST(YEAR(@ref) AS CHAR), 1, 802.50,
   LPAD(DAY(@venc1), 2, '0'), CURDATE(), DATE_FORMAT(@ref, '%Y-%m-01'), LAST_DAY(@ref), 25000, 'MOVIMENTO APURADO NO MÊS',
   3, 0, 0, '', 0, 0, 0, '', 0, 0, 'ISSQN DO MOVIMENTO DO MÊS ANTERIOR', CURDATE(), @adm, CURDATE(), @adm, @venc1,
   '0', 'N', 0),
  ('00000002', '000002', '000004', @exa, '001', '01', @exa, 3, 591.50, LPAD(DAY(@venc2), 2, '0'),
   DATE(CONCAT(@exa, '-02-01')), DATE(CONCAT(@exa, '-01-01')), DATE(CONCAT(@exa, '-12-31')), 102300,
   'Valor Venal Imóvel', 0.50, 0, 0, '', 0, 0, 0, '', 0, 0, '', DATE(CONCAT(@exa, '-02-01')), @adm, NULL, NULL,
   @venc2, '0', 'N', 0),
  ('00000003', '000001', '000001', @exa, '001', '01', @exa, 1, 950.00, LPAD(DAY(@venc2), 2, '0'),
   DATE(CONCAT(@exa, '-02-01')), DATE(CONCAT(@exa, '-01-01')), DATE(CONCAT(@exa, '-12-31')), 174000,
   'Valor Venal Imóvel', 0.50, 0, 0, '', 0, 0, 0, '', 0, 0, '', DATE(CONCAT(@exa, '-02-01')), @adm, NULL, NULL,
   @venc2, '00', 'N', 0),
  ('00000004', '000021', '', @exe, '010', '01', @exe, 3, 630.00, LPAD(DAY(@venc4), 2, '0'),
   MAKEDATE(@ano, 20), MAKEDATE(@ano, 1), DATE(CONCAT(@exe, '-12-31')), 0, '52-Valor fixo', 0, 0, 0, '', 0, 0, 0,
   '', 0, 0, 'ALVARÁ DE FUNCIONAMENTO Nº 000001', MAKEDATE(@ano, 20), @adm, NULL, NULL, @venc4, '0', 'N', 0);

INSERT INTO TbReceitasDam (DAM, Receita, Formula, Valor, Qtde_Base_Calculo, Aliquota_Base_Calculo, Base_de_Calculo,
  PercRedBaseCalculo, Desc_Base_Calculo) VALUES
  ('00000001', '002', NULL, 52.50, 0, 0, 0, 0, 'POR DOCUMENTO'),
  ('00000002', '004', '001', 80.00, 0, 0.80, 0, 0, '04-Área Terreno'),
  ('00000003', '004', '001', 80.00, 0, 0.80, 0, 0, '04-Área Terreno');

-- The instalments: "00" the single payment, valid while nothing is paid.
INSERT INTO TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, Mes_Cotacao, Ano_Cotacao, Formula,
  Valor, Vencimento, Data_Inclusao, Usuario_Inclusao, Data_Para_Pagamento, ValidoParaPagto, APagar,
  SimulacaoLancamento, Emissao)
SELECT d.DAM, p.Parcela, d.Contribuinte, d.Imovel, d.Exercicio, d.Receita, d.MesRef, d.AnoRef,
  (SELECT Formula FROM TbReceitas r WHERE r.Receita = d.Receita), p.Valor, p.Vencimento, d.Data_Inclusao,
  d.Usuario_Inclusao, p.Vencimento, p.Valido, p.Valor, 'N', NULL
FROM TbDam d JOIN (
  SELECT '00000001' AS DAM, '00' AS Parcela, 802.50 AS Valor, @venc1 AS Vencimento, 'S' AS Valido
  UNION ALL SELECT '00000002', '00', 591.50, @venc2, 'S'
  UNION ALL SELECT '00000002', '01', 197.17, @venc2, 'N'
  UNION ALL SELECT '00000002', '02', 197.17, @venc2b, 'N'
  UNION ALL SELECT '00000002', '03', 197.16, @venc2c, 'N'
  UNION ALL SELECT '00000003', '00', 950.00, @venc2, 'S'
  UNION ALL SELECT '00000004', '00', 630.00, @venc4, 'S'
  UNION ALL SELECT '00000004', '01', 210.00, @venc4, 'N'
  UNION ALL SELECT '00000004', '02', 210.00, @venc4b, 'N'
  UNION ALL SELECT '00000004', '03', 210.00, @venc4c, 'N') p ON p.DAM = d.DAM;

-- The paid one, posted by hand under a notice of the cash account that is
-- still open (it can be closed in Arrecadação > Fechamento).
INSERT INTO TbAvisoBaixa (Aviso, Conta, Data, Valor_Informado, Valor_Conferido, Valor_Aviso, Qtd_Docs, Observacao,
  TipoBaixa, CodBaixa, Usuario_Inclusao, Data_Inclusao)
VALUES ('0000000001', '01', @pago3, 950.00, 950.00, 950.00, 1, 'PAGAMENTO NA TESOURARIA', 'M', '001', @adm, @pago3);
UPDATE TbParcelasDam SET Aviso = '0000000001', Valor_pago = 950.00, Data_Pagamento = @pago3, TipoAvisoBaixa = 'M',
  TipoRecColetoria = 'DI', Emissao = DATE(CONCAT(@exa, '-02-01'))
WHERE Dam = '00000003' AND Parcela = '00';

-- Bar codes and typeable lines of every instalment, as the program makes
-- them: 816, the check digit, the amount in cents, the agreement, the payment
-- date, the DAM and the instalment.
UPDATE TbParcelasDam SET StringBarra = CONCAT('816', LPAD(ROUND(Valor * 100), 11, '0'),
  (SELECT CodFebraban FROM TbEmpresa WHERE CodEmpresa = 1), DATE_FORMAT(Data_Para_Pagamento, '%Y%m%d'),
  LPAD(Dam, 14, '0'), LPAD(Parcela, 3, '0'));
UPDATE TbParcelasDam SET StringBarra = CONCAT(LEFT(StringBarra, 3), ExemploModulo10(StringBarra), SUBSTRING(StringBarra, 4));
UPDATE TbParcelasDam SET StringMostra = CONCAT_WS(' ',
  CONCAT(SUBSTRING(StringBarra, 1, 11), '-', ExemploModulo10(SUBSTRING(StringBarra, 1, 11))),
  CONCAT(SUBSTRING(StringBarra, 12, 11), '-', ExemploModulo10(SUBSTRING(StringBarra, 12, 11))),
  CONCAT(SUBSTRING(StringBarra, 23, 11), '-', ExemploModulo10(SUBSTRING(StringBarra, 23, 11))),
  CONCAT(SUBSTRING(StringBarra, 34, 11), '-', ExemploModulo10(SUBSTRING(StringBarra, 34, 11))));

-- ---------------------------------------------------------------------------
-- The code counters: each the last code the sample uses
-- ---------------------------------------------------------------------------

UPDATE TbCodigos SET TbDistrito = '02', TbBairro = '004', TbSetor = '004', TbLogradouro = '0007', TbTipoLogra = '006',
  TbQuadra = '002', TbLote = '00010', TbImoveis = '000015', TbParametroBci = '006', TbContribuintes = '000027',
  TbSocios = '000007', Inscricao_Municipal = '0000007', TbReceita = '019', TbCodBaixa = '004', TbContas = '04',
  TbCalendarioF = '03', TbGrupoAtosAcoes = '002', TbAtosAcoes = '0004', TbDocumentos = '003',
  TbAlvarasEAutorizacoes = '11', AlvaraFuncionamento = '000003', TbDAM = '00000004', TbAvisoBaixa = '0000000001',
  Tomador = '000002';

DROP FUNCTION ExemploDiaUtil;
DROP FUNCTION ExemploModulo10;
DROP TEMPORARY TABLE TmpRespostas;
DROP TEMPORARY TABLE TmpExercicios;
DROP TEMPORARY TABLE TmpNumeros;
