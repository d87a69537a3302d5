/*
 * Edits the posting codes through the generic register form. The constructor gives FormCadastro
 * the table, the three-digit code drawn from the TbCodBaixa counter and the map of columns to
 * boxes, and the base form then reads, writes and deletes. The only extra behaviour here is the
 * default-account box. Its list is filled with the account codes when the lists load. Its text is
 * checked against TbContas both while it changes and when it is left, which shows the account's
 * description or clears the box.
 */
#include "FrmTbCodBaixa.h"

#include "Frame.h"
#include "ui_FrmTbCodBaixa.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Combos.h"

FrmTbCodBaixa::FrmTbCodBaixa(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbCodBaixa>()) {
    ui->setupUi(this);
    ui->MskData->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbCodBaixa");
    d.colunaCodigo = QStringLiteral("CodBaixa");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbCodBaixa");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
                CampoCadastro::texto(QStringLiteral("BaseLegal"), QStringLiteral("TxtBaseLegal")),
                CampoCadastro::data(QStringLiteral("Data"), QStringLiteral("MskData")),
                CampoCadastro::texto(QStringLiteral("ContaPadrao"), QStringLiteral("CboConta"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 5160;
    // Without a completer, typing a prefix does not pull in a longer list entry, so the box keeps
    // exactly what was typed until saiConta formats it.
    ui->CboConta->setCompleter(nullptr);
    configura(d);

    teclado()->defineCaixaDigitos(ui->CboConta, 2);
    // Any text of two characters is an account code to look up, however it
    // got there: typed, picked, zero-padded or put there by the loader.
    connect(ui->CboConta, &QComboBox::editTextChanged, this, &FrmTbCodBaixa::contaMudou);
    Foco::aoSair(ui->CboConta, [this](QWidget* novo) { saiConta(novo); });
}

FrmTbCodBaixa::~FrmTbCodBaixa() = default;

void FrmTbCodBaixa::carregaListas() {
    FormCadastro::carregaListas();
    PreencheCombo(ui->CboConta, QStringLiteral("select * from TbContas"), QStringLiteral("Conta"));
}

void FrmTbCodBaixa::contaMudou(const QString& texto) {
    // Only text of exactly two characters is looked up: "0" waits, "01" runs the lookup, and a
    // longer text is ignored here.
    if (texto.size() != 2) return;
    protegido([this] { MostraConta(); });
}

void FrmTbCodBaixa::saiConta(QWidget* novoFoco) {
    protegido([&] {
        const QString texto = ui->CboConta->currentText();
        // The default account is optional, so a blank box is accepted and nothing is looked up.
        if (texto.trimmed().isEmpty()) return;
        const QString completo = FormataNumero(texto, QStringLiteral("00"));
        // When formatting to the "00" pattern changes the text into a two-character code, setting
        // it fires editTextChanged, and contaMudou does the lookup. Returning here keeps the
        // lookup from running a second time.
        if (completo != texto && completo.size() == 2) {
            ui->CboConta->setEditText(completo);  // the change runs the lookup
            return;
        }
        // Leaving toward the return button skips the lookup, so the form can be closed without
        // first being refused an unknown account.
        if (novoFoco == ui->CmdRetorna) return;
        MostraConta();
    });
}

void FrmTbCodBaixa::MostraConta() {
    const QString conta = ui->CboConta->currentText();
    Recordset rs = LeConsulta(QStringLiteral("select * from TbContas where Conta = ") + Aspas(conta));
    // An unknown code clears both the description and the box. Focus goes back to the box only
    // when it is enabled.
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Conta não cadastrada"), vbInformation, windowTitle());
        ui->LblConta->clear();
        ui->CboConta->clearEditText();
        if (ui->CboConta->isEnabled()) ui->CboConta->setFocus();
        return;
    }
    ui->LblConta->setText(rs.texto(QStringLiteral("Descricao")));
}
