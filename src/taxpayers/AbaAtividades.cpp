/*
 * Configures the shared principal-mark tab for the taxpayer's activities; all behaviour lives in
 * AbaComPrincipal and is driven by the definition built here.
 */
#include "AbaAtividades.h"

#include "ui_AbaAtividades.h"

namespace {

// Names the table and its owner, key, start, end and principal columns, and gives the key a width
// of 7. It also sets the search over the table passed in, the refusal messages, the description
// and listing functions, and the warning text.
AbaComPrincipal::Definicao definicao(TabelaPesquisada atividades) {
    AbaComPrincipal::Definicao d;
    d.tabela = QStringLiteral("TbAtividadeContribuinte");
    d.colunaDono = QStringLiteral("Contribuinte");
    d.colunaChave = QStringLiteral("Atividade");
    d.colunaInicio = QStringLiteral("Data_Inicio");
    d.colunaTermino = QStringLiteral("Data_Termino");
    d.colunaMarca = QStringLiteral("Principal");
    d.largura = 7;
    d.completaPrimeiro = true;
    d.pesquisa = AbaComPrincipal::Definicao::Pesquisa::Tabela;
    d.tabelaPesquisada = atividades;
    d.inexistente = QStringLiteral("Atividade inexistente!");
    d.semChave = QStringLiteral("Informe o código da atividade");
    d.semInicio = QStringLiteral("Informe o início da atividade");
    d.inicioInvalido = QStringLiteral("Data de Início de atividade inválida");
    d.terminoInvalido = QStringLiteral("Data de término da atividade inválida");
    d.marcaParada = QStringLiteral("Altere a atividade principal antes de paralizá-la!");
    d.marcaRemovida = QStringLiteral("Esta é a atividade principal e não pode ser excluída!");
    d.descreve = DescricaoDaAtividade;
    d.lista = ListaAtividades;
    // The warning is raised whenever the listing has no principal activity; the second argument is
    // ignored.
    d.avisa = [](const ListaDependentes& lista, const QString&) { return !lista.temPrincipal; };
    d.semMarca = TextoSemAtividadePrincipal();
    return d;
}

}  // namespace

AbaAtividades::AbaAtividades(TabelaPesquisada atividades, QWidget* parent)
    : AbaComPrincipal(definicao(atividades), parent), ui(std::make_unique<Ui::AbaAtividades>()) {
    ui->setupUi(this);
    // Hands the base class the widgets in the order it takes them: key box, search button,
    // description label, start and end boxes, principal check, list, then the four buttons.
    defineControles({ui->CboAtividade, ui->CmdPesqAtividade, ui->LblDescAtvidade, ui->MskInicioDestaAtividade,
                     ui->MskTerminoDaAtividade, ui->ChkPrincipal, ui->LstAtividade, {ui->CmdIncluiAtividade,
                     ui->CmdAlteraAtividade, ui->CmdGravaAtividade, ui->CmdRemoveAtividade}});
}

AbaAtividades::~AbaAtividades() = default;
