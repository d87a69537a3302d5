#pragma once
// The process-wide variables every form reads: the session, the connection
// and its configuration, and the system parameters. They start empty, zero
// or false and are written by the start-up, the log-in, the configuration
// file and the parameter loading. What one form hands to another travels as
// a typed request (Dialogo.h), never through here.

#include "Decimal.h"

#include <QString>
#include <QStringList>
#include <array>

// The session: the user logged in, the working exercise, this workstation
// and the program's title (set by the start-up, the log-in and the main window)
inline QString CodUsuario;
inline QString NomeUsuario;
inline QString NomeOperador;
inline QString UsuarioAdmin;
inline bool UsuarioLogado = false;
inline QString ExercicioAtual;
inline QString NomeEstacao;
inline QString TituloSistema;

// The connection and its configuration (the start-up and the configuration file)
inline QString ServidorBanco;
inline QString NomeBanco;
inline QString UsuarioBanco;
inline QString SenhaBanco;
inline QString PastaMySql;
inline std::array<QString, 11> ExtensoesRetorno;  // elements 1 to 10
inline QString DialetoSql;
inline QString StringConexao;
inline QString ErroConexao;

// The system parameters: the row of TbEmpresa (loaded by CarregaParametros)
inline QString NomePrefeitura;
inline QString CidadePadrao;
// revenue codes
inline QString ReceitaIptu;
inline QString ReceitaTrl;
inline QString ReceitaTcl;
inline QString ReceitaTlp;
inline QString ReceitaTip;
inline QString ReceitaIssqn;
inline QString ReceitaIssAutonomo;
inline QString ReceitaItbi;
inline QString ReceitaExpediente;
inline QString ReceitaInss;
inline QString ReceitaIrrf;
// document-type, posting and bank agreement codes
inline QString CodigoDocAidf;
inline QString CodigoDocAlvara;
inline QString CodBaixaColetoria;
inline QString ConvenioFebraban;
// report files, in PastaRelatorios
inline QString RelatorioDam;
inline QString RelatorioCarneIptu;
inline QString RelatorioAlvara;
inline QString RelatorioZeva;
// The firm's closing certificate ("Certidão de Baixa"); empty: none named.
inline QString RelatorioCertidaoBaixa;
inline QString RelatorioCndPessoa;
inline QString RelatorioCndImovel;
inline QString RelatorioExtratoPessoaAnalitico;
inline QString RelatorioExtratoPessoaSintetico;
inline QString RelatorioExtratoPessoaEspecial;
inline QString RelatorioExtratoImovelAnalitico;
inline QString RelatorioExtratoImovelSintetico;
inline QString RelatorioExtratoImovelEspecial;
inline QString PastaRelatorios;
// limits and switches
inline int MaxParcelas = 0;
inline Decimal MinimoParcelaUfm;
inline int DiasValidadeCnd = 0;
inline bool PermiteNomeDuplicado = false;
inline bool PermiteCpfDuplicado = false;
inline bool PermiteCnpjDuplicado = false;
inline bool GeraInscricaoAutomatica = false;
inline QString ModeloEndereco;
inline QString ModeloAparencia;
inline QString UsaParametroBci;
inline QString ParametroBciPadrao;
inline QString SistemaCoordenadas;
inline QString RemembramentoComDivida;

