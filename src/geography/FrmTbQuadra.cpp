/*
 * Sets up a register form over TbQuadraInterna, keyed by block number, sector and district. The
 * district has no box: it comes from distrito_, which buscaSetor fills. Leaving the sector combo
 * looks the sector up and reads the block, and validaDados repeats the lookup so distrito_ matches
 * the sector being written. A new number comes from ProximaQuadraInterna under a numbering lock
 * held in trava_ from proximoCodigo until aposGravar. The search fills both keys.
 */
#include "FrmTbQuadra.h"

#include "Geografia.h"
#include "Quadras.h"
#include "ui_FrmTbQuadra.h"

#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

FrmTbQuadra::FrmTbQuadra(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbQuadra>()) {
    ui->setupUi(this);
    ui->CboSetor->setCompleter(nullptr);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbQuadraInterna");
    d.tabelaPesquisada = TabelaPesquisada::QuadraInterna;
    d.colunaCodigo = QStringLiteral("QuadraInterna");
    d.larguraCodigo = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Setor"), QStringLiteral("CboSetor")).comoChave(),
                CampoCadastro::variavel(QStringLiteral("Distrito"), [this] { return ValorSql::texto(distrito_); })
                    .comoChave(),
                CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    d.segundaChave = QStringLiteral("CboSetor");
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);
    teclado()->defineCaixaDigitos(ui->CboSetor, 3);
}

FrmTbQuadra::~FrmTbQuadra() = default;

void FrmTbQuadra::carregaListas() {
    // The base lists load first, then the sector codes from TbBairro in order.
    FormCadastro::carregaListas();
    PreencheCombo(ui->CboSetor, QStringLiteral("select CodBairro from TbBairro order by CodBairro"),
                  QStringLiteral("CodBairro"));
}

bool FrmTbQuadra::buscaSetor() {
    CompletaCodigo(ui->CboSetor, 3);
    // The district is cleared before the query, so a failed lookup leaves it empty rather than
    // holding the previous sector's.
    distrito_.clear();
    const Recordset rs =
        LeConsulta(QStringLiteral("select Distrito, NomeOficial, NomeUsual from TbBairro where CodBairro = ") +
                   Aspas(ui->CboSetor->currentText().trimmed()));
    if (rs.vazio()) {
        ui->LblSetor->clear();
        return false;
    }
    // The label reads "official name [ usual name ]".
    ui->LblSetor->setText(rs.texto(QStringLiteral("NomeOficial")).trimmed() + QStringLiteral(" [ ") +
                          rs.texto(QStringLiteral("NomeUsual")).trimmed() + QStringLiteral(" ]"));
    distrito_ = rs.texto(QStringLiteral("Distrito"));
    return true;
}

void FrmTbQuadra::deixaSegundaChave(QWidget*) {
    if (ui->CboSetor->currentText().trimmed().isEmpty()) return;
    if (!buscaSetor()) {
        Mensagem(QStringLiteral("Bairro/Setor não cadastrado!"), vbExclamation);
        ui->CboSetor->setFocus();
        return;
    }
    // In any mode: with a number in the code box, that block of the sector is read.
    if (!codigo().trimmed().isEmpty()) carregaRegistro();
    // The focus moves to the description whether or not a block was read.
    focaPrimeiroCampo();
}

bool FrmTbQuadra::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // A block belongs to a registered sector, and takes that sector's district.
    if (ui->CboSetor->currentText().trimmed().isEmpty() || !buscaSetor()) {
        Mensagem(QStringLiteral("Bairro/Setor não cadastrado!"), vbExclamation);
        ui->CboSetor->setFocus();
        return false;
    }
    // Only a new block needs a number. An empty result means none is left, and the message names
    // UltimaQuadraInterna.
    if (modoEdicao() == ModoEdicao::Inclusao && ProximaQuadraInterna(ui->CboSetor->currentText()).isEmpty()) {
        Mensagem(QStringLiteral("O Bairro/Setor %1 já tem a quadra %2: não há número de três dígitos para uma nova "
                                "quadra.")
                     .arg(ui->CboSetor->currentText())
                     .arg(UltimaQuadraInterna),
                 vbExclamation, windowTitle());
        ui->CboSetor->setFocus();
        return false;
    }
    return true;
}

QString FrmTbQuadra::proximoCodigo() {
    // The sector's numbering is held until the block is written (aposGravar).
    trava_.reset();
    trava_ = std::make_unique<TravaNumeracaoQuadra>(ui->CboSetor->currentText());
    return ProximaQuadraInterna(ui->CboSetor->currentText());
}

// The lock is released whatever the outcome of the write.
void FrmTbQuadra::aposGravar(ResultadoGravacao) { trava_.reset(); }

void FrmTbQuadra::novo() {
    // A new block stays in the sector on the screen.
    const QString setor = ui->CboSetor->currentText();
    FormCadastro::novo();
    ui->CboSetor->setEditText(setor);
    // With no sector kept, the focus goes to the sector combo first.
    if (setor.trimmed().isEmpty()) ui->CboSetor->setFocus();
}

void FrmTbQuadra::pesquisa(const QString& tecla) {
    // A block is known by its sector too: the search gives both keys.
    if (const std::optional<EscolhaTabela> e =
            Pergunta(DialogoPesqTab, PedidoPesqTab{definicao().tabelaPesquisada, tecla})) {
        EscreveNoControle(caixaCodigo(), e->codigo());
        // The chosen row's third cell (index 2) carries the sector.
        EscreveNoControle(ui->CboSetor, e->celulas.value(2));
    }
}
