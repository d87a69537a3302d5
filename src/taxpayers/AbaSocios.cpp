/*
 * Sets up the firm's partners tab by filling AbaComPrincipal's Definicao with the TbSocios
 * columns, the texts of its refusals and warnings, and the name, list and warning functions the
 * base calls. The constructor then hands the base the designer's controls.
 */
#include "AbaSocios.h"

#include "Contribuintes.h"
#include "ui_AbaSocios.h"


namespace {

AbaComPrincipal::Definicao definicao() {
    AbaComPrincipal::Definicao d;
    d.tabela = QStringLiteral("TbSocios");
    d.colunaDono = QStringLiteral("CodPessoa");
    d.colunaChave = QStringLiteral("CodPessoaSocio");
    d.colunaInicio = QStringLiteral("Data_Entrada_Socio");
    d.colunaTermino = QStringLiteral("Data_Saida_Socio");
    d.colunaMarca = QStringLiteral("Gerente");
    // TipoPessoa is fixed at "2", the same condition ListaSocios places on the rows it lists.
    d.fixos = {{QStringLiteral("TipoPessoa"), ValorSql::texto(Contribuinte::Juridica)}};
    d.largura = 6;
    d.pesquisa = AbaComPrincipal::Definicao::Pesquisa::Pessoa;
    d.pessoas = PessoasPesquisadas::Todas;  // a partner may be any person
    d.inexistente = QStringLiteral("Pessoa inexistente!");
    d.semChave = QStringLiteral("Informe o código da pessoa/sócio");
    d.semInicio = QStringLiteral("Informe o início da sociedade");
    d.inicioInvalido = QStringLiteral("Data de Início da sociedade inválida");
    d.terminoInvalido = QStringLiteral("Data de término da sociedade inválida");
    d.marcaParada = QStringLiteral("Altere o sócio Gerente antes de remover o mesmo da sociedade!");
    d.marcaRemovida = QStringLiteral("Este é o sócio gerente e não pode ser excluído!");
    d.descreve = NomeDoContribuinte;
    d.lista = ListaSocios;
    d.avisa = AvisaSemGerente;
    d.semMarca = TextoSemGerente();
    d.contadorInclusao = QStringLiteral("TbSocios");
    d.colunaCodigoInclusao = QStringLiteral("CodSocio");
    d.larguraInclusao = 6;
    return d;
}

}  // namespace

AbaSocios::AbaSocios(QWidget* parent) : AbaComPrincipal(definicao(), parent), ui(std::make_unique<Ui::AbaSocios>()) {
    // setupUi must come first, because it creates the ui pointers passed on below.
    ui->setupUi(this);
    // The controls are given positionally, so their order must match the structure defineControles
    // takes.
    defineControles({ui->CboCodigoSocio, ui->CmdPesqSocio, ui->LblNomeSocio, ui->MskDtEntradaSoc, ui->MskDtSaidaSoc,
                     ui->ChkGerente, ui->LstSocios, {ui->CmdIncluiSoc, ui->CmdAlteraSoc, ui->CmdGravaSoc,
                     ui->CmdRemoveSocio}, ui->CboCodSocio});
}

AbaSocios::~AbaSocios() = default;
