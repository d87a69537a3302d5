/*
 * Edits a due-date group of the fiscal calendar and, on the same screen, the dated instalments of
 * that group for one exercise. The group record in TbCalendarioF is read by its code together with
 * the exercise, which acts as a second key. Instalments live in TbCalendarioFAux and are listed in
 * DataGrid1, ordered by date. saiData and HabMenuDatas act only while the group is being altered:
 * leaving the date box decides whether include, or alter and remove, is offered. The buttons set
 * modoData_ before gravaData writes through datasGrupo_.
 */
#include "FrmTbCalendarioF.h"

#include "Frame.h"
#include "ui_FrmTbCalendarioF.h"

#include "core/Aparencia.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

namespace {

// Pads only a single character to two digits, e.g. "5" to "05"; an empty box, or one of two or
// more characters, comes back untouched and untrimmed.
QString completaDoisDigitos(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 1 ? FormataNumero(t, QStringLiteral("00")) : texto;
}

}  // namespace

FrmTbCalendarioF::FrmTbCalendarioF(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbCalendarioF>()) {
    ui->setupUi(this);
    ui->MskData->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->CboMes->setCompleter(nullptr);
    PreparaGrade(ui->DataGrid1, ColunasParcelasCalendario());
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbCalendarioF");
    d.colunaCodigo = QStringLiteral("Grupo");
    d.larguraCodigo = 2;
    d.contador = QStringLiteral("TbCalendarioF");
    d.larguraContador = 2;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    // A group is read by code and exercise, and written by its code alone.
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
                CampoCadastro::texto(QStringLiteral("Exercicio"), QStringLiteral("MskExercicio")).comoChaveDeLeitura()};
    d.segundaChave = QStringLiteral("MskExercicio");
    d.outrasChaves = {QStringLiteral("MskExercicio")};
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);
    // Starts with no month chosen and with the instalment controls disabled until a group is
    // altered.
    ui->CboMes->setCurrentIndex(-1);
    ui->CboMes->clearEditText();
    DesabilitaEdDatas();

    teclado()->defineCaixaDigitos(ui->MskExercicio, 4);
    teclado()->defineCaixaDigitos(ui->MskParcela, 3);
    teclado()->defineCaixaDigitos(ui->CboMes, 2);
    Foco::aoSair(ui->MskParcela, [this](QWidget*) { ui->MskParcela->setText(completaDoisDigitos(ui->MskParcela->text())); });
    Foco::aoSair(ui->CboMes, [this](QWidget*) { ui->CboMes->setEditText(completaDoisDigitos(ui->CboMes->currentText())); });
    Foco::aoSair(ui->MskData, [this](QWidget*) { protegido([this] { saiData(); }); });
    connect(ui->CmdIncluiSoc, &QPushButton::clicked, this, [this] { protegido([this] { incluiData(); }); });
    connect(ui->CmdAlteraSoc, &QPushButton::clicked, this, [this] { protegido([this] { alteraData(); }); });
    connect(ui->CmdGravaSoc, &QPushButton::clicked, this, [this] { protegido([this] { gravaData(); }); });
    connect(ui->CmdRemoveSocio, &QPushButton::clicked, this, [this] { protegido([this] { removeData(); }); });
}

FrmTbCalendarioF::~FrmTbCalendarioF() = default;

void FrmTbCalendarioF::DesabilitaEdDatas() {
    for (QWidget* w : {static_cast<QWidget*>(ui->MskData), static_cast<QWidget*>(ui->CboMes),
                       static_cast<QWidget*>(ui->MskParcela), static_cast<QWidget*>(ui->CmdIncluiSoc),
                       static_cast<QWidget*>(ui->CmdAlteraSoc), static_cast<QWidget*>(ui->CmdGravaSoc),
                       static_cast<QWidget*>(ui->CmdRemoveSocio)})
        w->setEnabled(false);
}

void FrmTbCalendarioF::HabMenuDatas(bool inclui, bool altera, bool grava, bool remove, bool habilitaEdicao) {
    // habilitaEdicao enables only the month box; the date and instalment-number boxes keep their
    // state.
    if (modoEdicao() != ModoEdicao::Alteracao) return;
    ui->CmdIncluiSoc->setEnabled(inclui);
    ui->CmdAlteraSoc->setEnabled(altera);
    ui->CmdGravaSoc->setEnabled(grava);
    ui->CmdRemoveSocio->setEnabled(remove);
    ui->CboMes->setEnabled(habilitaEdicao);
}

void FrmTbCalendarioF::AtualizaDatas() {
    const QString exercicio = ui->MskExercicio->text().trimmed();
    const QString grupo = codigo().trimmed();
    if (exercicio.isEmpty() || grupo.isEmpty()) return;  // the grid keeps what it showed
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbCalendarioFAux where Exercicio = ") + Aspas(exercicio) +
                                    QStringLiteral(" and Grupo = ") + Aspas(grupo) + QStringLiteral(" order by Data"));
    MostraNaGrade(ui->DataGrid1, rs);
}

void FrmTbCalendarioF::deixaCodigo(QWidget* novoFoco) {
    // Leaving the code only completes it: the group is read with its exercise.
    const QString grupo = codigo().trimmed();
    if (grupo.isEmpty()) return;
    caixaCodigo()->setEditText(FormataNumero(grupo, QStringLiteral("00")));
}

void FrmTbCalendarioF::deixaSegundaChave(QWidget*) {
    // While a group is typed or altered its exercise is data, not a key to read by.
    if (modoEdicao() != ModoEdicao::Nenhum) return;
    if (ui->MskExercicio->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o exercício"), vbInformation, windowTitle());
        ui->MskExercicio->setFocus();
        return;
    }
    // The group is read only once both the code and the exercise are known; then its instalments
    // for that exercise fill the grid.
    carregaRegistro();
    AtualizaDatas();
}

void FrmTbCalendarioF::novo() {
    FormCadastro::novo();
    // A new group's exercise is typed with it; it starts as the one shown.
    ui->MskExercicio->setEnabled(true);
    DesabilitaEdDatas();
}

ResultadoGravacao FrmTbCalendarioF::dependentes(ModoEdicao modo, QVector<OperacaoGravacao>& operacoes) {
    if (modo != ModoEdicao::Exclusao) return ResultadoGravacao::Gravado;
    // The instalments of the exercise shown go with the group, in the same
    // transaction; their deletion is confirmed on its own.
    return datasGrupo_.removeTodas({{QStringLiteral("Exercicio"), ValorSql::texto(ui->MskExercicio->text())},
                                    {QStringLiteral("Grupo"), ValorSql::texto(codigo())}},
                                   operacoes);
}

void FrmTbCalendarioF::aposGravar(ResultadoGravacao) {
    // A write that leaves the form out of editing locks the instalment controls again; a write
    // that keeps the form editing leaves them as they were.
    if (modoEdicao() == ModoEdicao::Nenhum) DesabilitaEdDatas();
}

// An instalment is found, altered and removed by exercise, group and date; its number and month
// are not part of the key.
CamposSql FrmTbCalendarioF::chaveData() const {
    return {{QStringLiteral("Exercicio"), ValorSql::texto(ui->MskExercicio->text())},
            {QStringLiteral("Grupo"), ValorSql::texto(codigo())},
            {QStringLiteral("Data"), ValorSql::data(ui->MskData->displayText())}};
}

void FrmTbCalendarioF::saiData() {
    if (modoEdicao() != ModoEdicao::Alteracao) return;
    const QString data = ui->MskData->displayText();
    // A blank date locks every instalment button and the month box, as an invalid date does, but
    // without a message.
    if (DataEmBranco(data)) {
        HabMenuDatas(false, false, false, false, false);
        return;
    }
    if (!ValidaData(data)) {
        HabMenuDatas(false, false, false, false, false);
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        ui->MskData->setFocus();
        return;
    }
    // The date is looked for in the exercise shown, as its alteration and
    // removal look for it.
    datas_ = LeConsulta(QStringLiteral("select * from TbCalendarioFAux where ") + MontaCondicao(chaveData()));
    // No row offers only Inclui, and an existing row offers Altera and Remove; Grava stays off
    // until one of them is pressed.
    if (datas_.vazio()) {
        HabMenuDatas(true, false, false, false, false);
        if (ui->CmdIncluiSoc->isEnabled()) ui->CmdIncluiSoc->setFocus();
    } else {
        HabMenuDatas(false, true, false, true, false);
        ui->CmdAlteraSoc->setFocus();
    }
}

void FrmTbCalendarioF::incluiData() {
    // modoData_ tells datasGrupo_ in gravaData whether to insert or update; Grava is enabled
    // together with the month box.
    modoData_ = ModoEdicao::Inclusao;
    HabMenuDatas(false, false, true, false, true);
    if (ui->MskParcela->isEnabled()) ui->MskParcela->setFocus();
}

void FrmTbCalendarioF::alteraData() {
    modoData_ = ModoEdicao::Alteracao;
    if (!datas_.vazio()) {
        // Fills the number and month from the row saiData found; a null column leaves its box with
        // whatever it held.
        datas_.moveFirst();
        if (!datas_.nulo(QStringLiteral("Parcela"))) ui->MskParcela->setText(datas_.texto(QStringLiteral("Parcela")));
        if (!datas_.nulo(QStringLiteral("MesUFM"))) ui->CboMes->setEditText(datas_.texto(QStringLiteral("MesUFM")));
    }
    HabMenuDatas(false, false, true, false, true);
    ui->MskParcela->setFocus();
}

void FrmTbCalendarioF::gravaData() {
    const QString data = ui->MskData->displayText();
    if (DataEmBranco(data)) {
        Mensagem(QStringLiteral("Informe a data da parcela!"), vbExclamation);
        ui->MskData->setFocus();
        return;
    }
    if (!ValidaData(data)) {
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        ui->MskData->setFocus();
        return;
    }
    // The instalment number is not checked here and is written as typed.
    if (ui->CboMes->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o mês de referência da UFM"), vbExclamation);
        ui->CboMes->setFocus();
        return;
    }
    const CamposSql campos = {{QStringLiteral("Grupo"), ValorSql::texto(codigo())},
                              {QStringLiteral("Exercicio"), ValorSql::texto(ui->MskExercicio->text())},
                              {QStringLiteral("Parcela"), ValorSql::texto(ui->MskParcela->text())},
                              {QStringLiteral("Data"), ValorSql::data(data)},
                              {QStringLiteral("MesUFM"), ValorSql::texto(ui->CboMes->currentText())}};
    const ResultadoGravacao r = datasGrupo_.grava(modoData_, campos, chaveData());
    // The grid is refreshed whatever the result, so it shows what the table now holds for this
    // exercise.
    AtualizaDatas();
    // An instalment that was not written stays as typed, ready to be saved again.
    if (NadaGravado(r)) return;
    // After a write the date and month are cleared and the buttons locked, so the next instalment
    // starts from the date box; the instalment number keeps its text.
    LimpaMascaraData(ui->MskData);
    ui->CboMes->clearEditText();
    HabMenuDatas(false, false, false, false, false);
    ui->MskData->setFocus();
}

void FrmTbCalendarioF::removeData() {
    modoData_ = ModoEdicao::Exclusao;
    if (Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo) == vbYes) {
        datasGrupo_.remove(chaveData());
        AtualizaDatas();
    }
    // Declining still locks the buttons, so the date box must be left again to choose another
    // action.
    HabMenuDatas(false, false, false, false, false);
    if (ui->MskData->isEnabled()) ui->MskData->setFocus();
}
