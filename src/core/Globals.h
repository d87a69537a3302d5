#pragma once
// The process-wide variables every form reads: user, exercise, configuration,
// system parameters and the caller protocol of the shared dialogs. They start
// empty, zero or false and are written by the start-up, the log-in, the
// parameter loading and the forms that own each value.

#include "Decimal.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

// User and run
inline QString CodUsuario;
inline QString NomeUsuario;
inline QString NomeOperador;
inline QString UsuarioAdmin;
inline bool UsuarioLogado = false;
inline QString SenhaGravada;
inline QString SenhaDigitada;
inline QString ExercicioAtual;
inline QString NomeEstacao;
inline QString TituloSistema;

// Configuration and connection
inline QString ServidorBanco;
inline QString NomeBanco;
inline QString NomeDsn;
inline QString UsuarioBanco;
inline QString SenhaBanco;
inline QString PastaMySql;
inline std::array<QString, 11> ExtensoesRetorno;  // elements 1 to 10
inline QString DialetoSql;
inline QString StringConexao;
inline QString ErroConexao;

// System parameters (loaded by CarregaParametros)
inline QString NomePrefeitura;
inline QString CidadePadrao;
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
inline QString CodigoDocAidf;
inline QString CodigoDocAlvara;
inline QString CodBaixaColetoria;
inline QString ConvenioFebraban;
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

// Form and dialog protocol
inline QString NomeFormAtivo;
inline int RespostaMsg = 0;
inline QString GrupoListagem;
inline QString TipoLancamento;
inline QString ModoLivroTombo;
inline bool ModoCaixa = false;
inline QString LoteAtual;
inline QString UnidadeAtual;
inline bool ImovelChamadoExterno = false;
inline bool NovaUnidade = false;
inline Decimal ValorUfmAtual;

// The property unit being assessed
inline QMap<QString, QString> ItensCadastroTecnico;  // survey parameter code -> chosen item

// Accounting closing of payment notices
inline QString ContaPrincipal;
inline QString DescContaPrincipal;
inline QString ContaMulta;
inline QString DescContaMulta;
inline QString ContaJuros;
inline QString DescContaJuros;
inline bool SepararMultaJuros = false;
