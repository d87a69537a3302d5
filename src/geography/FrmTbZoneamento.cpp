/*
 * Places one property unit in a zone for an exercise by hand. The constructor maps TbZoneamento
 * columns to boxes and fills the user and today's date from variables. Leaving the unit box runs
 * saiUnidade, which checks the unit, copies its lot's location, names it through AchaLocalizacao
 * and loads the placement. Reads use chaveLeitura (exercise and unit), while writes use chave,
 * which adds the zone. novo records the exercise and zone, and grava records the mode and unit.
 * aposGravar uses both to restore the keys and to extend the lists after an inclusion.
 */
#include "FrmTbZoneamento.h"

#include "Geografia.h"
#include "Zoneamento.h"
#include "ui_FrmTbZoneamento.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QDate>

FrmTbZoneamento::FrmTbZoneamento(QWidget* parent) : FormZoneamento(parent), ui(std::make_unique<Ui::FrmTbZoneamento>()) {
    ui->setupUi(this);
    // Without a completer, the editable box does not extend a typed code from its list, so a
    // partial CCI stays as typed until CompletaCodigo runs.
    ui->CboCCI->setCompleter(nullptr);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbZoneamento");
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("TxtMotivo");
    CampoCadastro zona = CampoCadastro::texto(QStringLiteral("Zona"), QStringLiteral("CboZona"));
    // The loaded zone is also kept in zonaCarregada_, because chave needs it for alterations and
    // deletions after the user edits the zone box.
    zona.mostra = [this](const Recordset& rs) {
        zonaCarregada_ = rs.texto(QStringLiteral("Zona"));
        ui->CboZona->setEditText(zonaCarregada_);
    };
    // The zone field uses the display above. The last two fields take the logged user and the
    // current day at each save instead of reading a box.
    d.campos = {zona,
                CampoCadastro::texto(QStringLiteral("Distrito"), QStringLiteral("TxtDistrito")),
                CampoCadastro::texto(QStringLiteral("Setor"), QStringLiteral("TxtSetor")),
                CampoCadastro::texto(QStringLiteral("Quadra"), QStringLiteral("TxtQuadra")),
                CampoCadastro::texto(QStringLiteral("Logradouro"), QStringLiteral("TxtLogradouro")),
                CampoCadastro::texto(QStringLiteral("Lote"), QStringLiteral("TxtLote")),
                CampoCadastro::texto(QStringLiteral("Unidade"), QStringLiteral("CboCCI")),
                CampoCadastro::texto(QStringLiteral("Motivo_Insercao_Manual"), QStringLiteral("TxtMotivo")),
                CampoCadastro::variavel(QStringLiteral("Usu_Insercao_Manual"), [] { return ValorSql::texto(CodUsuario); }),
                CampoCadastro::variavel(QStringLiteral("Data_Insercao_Manual"),
                                        [] { return ValorSql::data(QDate::currentDate()); })};
    d.outrasChaves = {QStringLiteral("CboZona"), QStringLiteral("CboCCI")};
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8640;
    d.alturaTwips = 7185;
    configura(d);
    configuraZoneamento(ui->CboZona, ui->LblZona, ui->DataGUnidades, false);

    teclado()->defineCaixaTexto(ui->CboCCI, 6, [this] { close(); });
    AlargaCaixaAoCodigo(ui->CboCCI, 6, true);
    // Entering the zone box unlocks the unit grid that aposCarregar and altera lock.
    Foco::aoEntrar(ui->CboZona, [this] { HabilitaGrade(ui->DataGUnidades, true); });
    // The handler runs inside protegido and receives the widget that takes the focus.
    Foco::aoSair(ui->CboCCI, [this](QWidget* novo) { protegido([&] { saiUnidade(novo); }); });
    LigaGradeACaixa(ui->DataGUnidades, 0, ui->CboCCI);
}

FrmTbZoneamento::~FrmTbZoneamento() = default;

void FrmTbZoneamento::carregaListas() {
    // The units zoned are too many for a list: the most recent codes only.
    PreencheCombo(ui->CboCCI,
                  QStringLiteral("select distinct Unidade from TbZoneamento order by Unidade desc limit ") +
                      QString::number(LimiteListaCodigos),
                  QStringLiteral("Unidade"));
}

// The unit grid is refreshed once the base class has taken the exercise.
void FrmTbZoneamento::recebeCodigo() {
    FormCadastro::recebeCodigo();
    AtualizaGridZona();
}

// Moving into the unit grid checks nothing.
void FrmTbZoneamento::saiUnidade(QWidget* novoFoco) {
    if (novoFoco == ui->DataGUnidades) return;
    // An empty unit calls retorna only when no edit is under way and the focus goes neither back
    // to the exercise box nor to the zone box. Going back to those boxes leaves the empty unit
    // alone.
    if (ui->CboCCI->currentText().trimmed().isEmpty()) {
        if (modoEdicao() == ModoEdicao::Nenhum && novoFoco != caixaCodigo() && novoFoco != ui->CboZona) retorna();
        return;
    }
    // CompletaCodigo with width 6 runs before the lookup, so the query uses the completed code. An
    // unknown CCI keeps the focus in the box and loads nothing.
    CompletaCodigo(ui->CboCCI, 6);
    const Recordset unidade = LeConsulta(QStringLiteral("select Lote from TbUndImobiliaria where CCI = ") +
                                         Aspas(ui->CboCCI->currentText().trimmed()));
    if (unidade.vazio()) {
        Mensagem(QStringLiteral("Unidade Imobiliária não cadastrada"), vbInformation, windowTitle());
        ui->CboCCI->setFocus();
        return;
    }
    ui->TxtLote->setText(unidade.texto(QStringLiteral("Lote")));
    // The location comes from the unit's lot. A lot missing from TbLote leaves the four location
    // boxes as they were, and AchaLocalizacao then looks up whatever they hold.
    const Recordset lote = LeConsulta(QStringLiteral("select Distrito, CodBairro, QuadraInterna, CodLogradouro from "
                                                     "TbLote where Lote = ") +
                                      Aspas(ui->TxtLote->text()));
    if (!lote.vazio()) {
        ui->TxtDistrito->setText(lote.texto(QStringLiteral("Distrito")));
        ui->TxtSetor->setText(lote.texto(QStringLiteral("CodBairro")));
        ui->TxtQuadra->setText(lote.texto(QStringLiteral("QuadraInterna")));
        ui->TxtLogradouro->setText(lote.texto(QStringLiteral("CodLogradouro")));
    }
    AchaLocalizacao();
    // The placement is loaded last, so chaveLeitura reads the unit code just completed and
    // checked.
    carregaRegistro();
}

// Each name is found from the code boxes. The neighbourhood code is read once and narrows both the
// block and the street lookups. A missing block or street shows a message and empties its name
// box, while district and neighbourhood go through BuscaDescricao.
void FrmTbZoneamento::AchaLocalizacao() {
    const QString setor = ui->TxtSetor->text();
    ui->CboDistrito->setEditText(BuscaDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"),
                                                ui->TxtDistrito->text(), QStringLiteral("Descricao"), false));
    ui->CboSetor->setEditText(BuscaDescricao(QStringLiteral("TbBairro"), QStringLiteral("CodBairro"), setor,
                                             QStringLiteral("NomeOficial"), false));
    const Recordset quadra = LeConsulta(QStringLiteral("select Descricao from TbQuadraInterna where QuadraInterna = ") +
                                        Aspas(ui->TxtQuadra->text()) + QStringLiteral(" and Setor = ") + Aspas(setor));
    if (quadra.vazio()) {
        Mensagem(QStringLiteral("Quadra Interna não cadastrada!"));
        ui->CboQuadra->clearEditText();
    } else {
        ui->CboQuadra->setEditText(quadra.texto(QStringLiteral("Descricao")).trimmed());
    }
    const Recordset rua = LeConsulta(QStringLiteral("select Descricao from TbLogradouro where CodLogradouro = ") +
                                     Aspas(ui->TxtLogradouro->text()) + QStringLiteral(" and CodBairro = ") +
                                     Aspas(setor));
    if (rua.vazio()) {
        Mensagem(QStringLiteral("Logradouro não cadastrado!"));
        ui->CboLogradouro->clearEditText();
    } else {
        ui->CboLogradouro->setEditText(rua.texto(QStringLiteral("Descricao")).trimmed());
    }
}

CamposSql FrmTbZoneamento::chaveLeitura() {
    // A unit's placement of the exercise, whatever its zone.
    return {{QStringLiteral("Exercicio"), ValorSql::texto(codigo())},
            {QStringLiteral("Unidade"), ValorSql::texto(ui->CboCCI->currentText())}};
}

CamposSql FrmTbZoneamento::chave() {
    // An alteration or deletion finds the placement under the zone it was
    // loaded with, so changing the zone moves the unit.
    const QString zona = modoEdicao() == ModoEdicao::Inclusao ? ui->CboZona->currentText() : zonaCarregada_;
    // Consider a placement loaded under zone 03 whose box now reads 05: an alteration keys on 03,
    // while an inclusion would key on 05.
    return {{QStringLiteral("Exercicio"), ValorSql::texto(codigo())},
            {QStringLiteral("Zona"), ValorSql::texto(zona)},
            {QStringLiteral("Unidade"), ValorSql::texto(ui->CboCCI->currentText())}};
}

// When a placement is found, Novo is disabled and the unit grid is locked. The zone box's entry
// hook unlocks the grid again.
void FrmTbZoneamento::aposCarregar(bool achou) {
    if (!achou) return;
    ui->CmdNovo->setEnabled(false);
    HabilitaGrade(ui->DataGUnidades, false);
}

bool FrmTbZoneamento::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // Only an inclusion adds a row, so alterations and deletions skip the duplicate check.
    if (modoEdicao() != ModoEdicao::Inclusao) return true;
    // One placement per unit and exercise, also when another workstation
    // placed the unit meanwhile.
    const Recordset rs = LeConsulta(QStringLiteral("select Zona from TbZoneamento where ") +
                                    MontaCondicao(chaveLeitura()) + QStringLiteral(" limit 1"));
    // With no row for the exercise and unit, the inclusion may go on. Otherwise the message names
    // the zone the unit already holds.
    if (rs.vazio()) return true;
    Mensagem(QStringLiteral("Esta unidade imobiliária já está na zona %1 neste exercício.")
                 .arg(rs.texto(QStringLiteral("Zona"))),
             vbInformation, windowTitle());
    return false;
}

// The mode is copied before the base save because aposGravar only proceeds once modoEdicao() is
// back to Nenhum. The unit is kept so that it can be added to the list afterwards.
void FrmTbZoneamento::grava() {
    modoGravado_ = modoEdicao();
    unidadeGravada_ = ui->CboCCI->currentText();
    FormCadastro::grava();
}

// aposGravar acts only when editing has ended and grava recorded a mode. modoGravado_ is reset at
// once, so a later call with no save behind it does nothing.
void FrmTbZoneamento::aposGravar(ResultadoGravacao resultado) {
    // A placement that was not written stays on the screen as typed.
    if (modoEdicao() != ModoEdicao::Nenhum) return;
    const ModoEdicao modo = modoGravado_;
    modoGravado_ = ModoEdicao::Nenhum;
    if (modo == ModoEdicao::Nenhum) return;
    // The guard lasts to the end of the method, so every box change below happens under it.
    SuspendeFoco guarda;
    // Ready for the next unit of the same exercise and zone.
    caixaCodigo()->setEditText(exercicioNovo_);
    ui->CboZona->setEditText(zonaNovo_);
    // A unit placed, and its zone, are offered by the lists from now on.
    if (resultado == ResultadoGravacao::Gravado && modo == ModoEdicao::Inclusao) {
        AcrescentaNaLista(ui->CboZona, zonaNovo_);
        AcrescentaNaLista(ui->CboCCI, unidadeGravada_);
    }
    focaCodigo();
}

// Exercise, zone and unit must all be filled. The first empty one shows a message and clears the
// form through limpa.
void FrmTbZoneamento::novo() {
    for (QComboBox* chave : {caixaCodigo(), ui->CboZona, ui->CboCCI}) {
        if (!chave->currentText().trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados mínimos solicitados"), vbInformation, windowTitle());
        limpa();
        return;
    }
    SuspendeFoco guarda;
    defineModoEdicao(ModoEdicao::Inclusao);
    ui->TxtMotivo->clear();
    // The location shown may be corrected before the placement is written.
    HabilitaCampos(this, QString(), QString(), QString(), true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    // The three key boxes stay locked during the inclusion. The exercise and zone are kept in
    // exercicioNovo_ and zonaNovo_ for aposGravar to put back.
    for (QComboBox* chave : {caixaCodigo(), ui->CboZona, ui->CboCCI}) chave->setEnabled(false);
    zonaNovo_ = ui->CboZona->currentText();
    exercicioNovo_ = codigo();
    focaPrimeiroCampo();
}

void FrmTbZoneamento::altera() {
    SuspendeFoco guarda;
    defineModoEdicao(ModoEdicao::Alteracao);
    AcertaBotoes(this, QStringLiteral("Novo"));
    // Only the justification and the zone change.
    HabilitaCampos(this, QStringLiteral("CboCodigo"), QString(), QString(), false);
    ui->TxtMotivo->setEnabled(true);
    // Opening the zone box lets the placement move, while chave still keys on zonaCarregada_.
    ui->CboZona->setEnabled(true);
    ui->CmdGrava->setEnabled(true);
    HabilitaGrade(ui->DataGUnidades, false);
    focaPrimeiroCampo();
}

// The mode returns to Nenhum after clearing in both branches, and the focus goes to the exercise
// box.
void FrmTbZoneamento::limpa() {
    SuspendeFoco guarda;
    if (modoEdicao() == ModoEdicao::Nenhum) LimpaCampos(this);
    else LimpaCampos(this, QStringLiteral("CboCodigo"));
    defineModoEdicao(ModoEdicao::Nenhum);
    focaCodigo();
}

