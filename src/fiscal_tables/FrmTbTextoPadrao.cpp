/*
 * Edits the standard texts in TbTextosPadroes, whose codes come from the database. The type combo
 * holds a two-character code followed by a description. Typing the code expands it to the matching
 * item, and leaving the combo checks the code against the list. Only the first two characters are
 * written to TipoUso. The delete and query buttons are cut off from this form's handlers.
 */
#include "FrmTbTextoPadrao.h"

#include "Frame.h"
#include "ui_FrmTbTextoPadrao.h"

#include "core/Aparencia.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Globals.h"
#include "core/Foco.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Combos.h"

FrmTbTextoPadrao::FrmTbTextoPadrao(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbTextoPadrao>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbTextosPadroes");
    d.caixaCodigo = QStringLiteral("CboCodTextoPadrao");
    d.colunaCodigo = QStringLiteral("CodTextoPadrao");
    d.larguraCodigo = 3;
    d.codigoPeloBanco = true;
    d.primeiroCampo = QStringLiteral("TxtTitulo");
    d.obrigatorios = {QStringLiteral("TxtTitulo"), QStringLiteral("TxtTextoPadrao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("TituloTexto"), QStringLiteral("TxtTitulo")),
                CampoCadastro::variavel(QStringLiteral("TipoUso"),
                                        [this] { return ValorSql::texto(ui->CboTipo->currentText().left(2)); }),
                CampoCadastro::texto(QStringLiteral("Interpretacao"), QStringLiteral("CboInterpretacao")),
                CampoCadastro::texto(QStringLiteral("TextoPadrao"), QStringLiteral("TxtTextoPadrao"))};
    // A second TipoUso entry bound to CboTipo, with writing off: it only shows the stored type
    // when a row loads, while the variable field above writes the code.
    CampoCadastro tipo;
    tipo.coluna = QStringLiteral("TipoUso");
    tipo.controle = QStringLiteral("CboTipo");
    tipo.grava = false;
    d.campos << tipo;
    d.sairLimpaCodigo = true;
    d.larguraTwips = 11640;
    d.alturaTwips = 6345;
    ui->CboTipo->setCompleter(nullptr);
    ui->CboInterpretacao->setCompleter(nullptr);
    configura(d);
    ui->CboInterpretacao->setEditText(QStringLiteral("Normal"));

    // Titles and texts keep their case; inside the text itself Enter starts
    // a line and quote marks stay.
    teclado()->defineLetrasPadrao(FiltroTeclado::Letras::Originais);
    teclado()->defineLivre(ui->TxtTextoPadrao);
    InstalaAutoCompletar(ui->CboTipo);
    InstalaAutoCompletar(ui->CboInterpretacao);
    // Drops every connection from these buttons to this form, so clicking them reaches none of its
    // slots.
    disconnect(ui->CmdExclui, nullptr, this, nullptr);
    disconnect(ui->CmdConsulta, nullptr, this, nullptr);
    connect(ui->CboTipo, &QComboBox::editTextChanged, this, &FrmTbTextoPadrao::tipoMudou);
    Foco::aoSair(ui->CboTipo, [this](QWidget*) { saiTipo(); });

    protegido([this] { RegistraFormulario(objectName(), windowTitle()); });
}

FrmTbTextoPadrao::~FrmTbTextoPadrao() = default;

void FrmTbTextoPadrao::carregaListas() {
    PreencheCombo(caixaCodigo(), QStringLiteral("select * from TbTextosPadroes"), QStringLiteral("CodTextoPadrao"));
}

void FrmTbTextoPadrao::deixaCodigo(QWidget* novoFoco) {
    // The code is the database's number: looked up as typed, an empty one too.
    if (novoFoco == ui->CmdRetorna) return;
    carregaRegistro();
}

void FrmTbTextoPadrao::aposCarregar(bool achou) {
    // A found text cannot be added again, so New goes off once a row is on screen.
    if (achou) ui->CmdNovo->setEnabled(false);
}

void FrmTbTextoPadrao::altera() {
    FormCadastro::altera();
    ui->TxtTextoPadrao->setFocus();
}

void FrmTbTextoPadrao::limpa() {
    // Outside an edit the base clearing runs; during one, fields are emptied under a SuspendeFoco
    // guard and the cursor returns to the text box.
    if (modoEdicao() == ModoEdicao::Nenhum) {
        FormCadastro::limpa();
        return;
    }
    SuspendeFoco guarda;
    LimpaCampos(this, QStringLiteral("CboCodTextoPadrao"));
    if (ui->TxtTextoPadrao->isEnabled()) ui->TxtTextoPadrao->setFocus();
}

void FrmTbTextoPadrao::tipoMudou(const QString& texto) {
    // Acts only on a bare two-character code: "03" is replaced by the first item starting with
    // "03", and an unknown code becomes the invalid marker. Those longer texts make the change
    // they raise return here at once.
    if (texto.trimmed().size() != 2) return;
    const QString codigoTipo = texto.trimmed();
    for (int i = 0; i < ui->CboTipo->count(); ++i) {
        if (ui->CboTipo->itemText(i).left(2) != codigoTipo) continue;
        ui->CboTipo->setEditText(ui->CboTipo->itemText(i));
        return;
    }
    ui->CboTipo->setEditText(QStringLiteral("99- INVÁLIDO!"));
}

void FrmTbTextoPadrao::saiTipo() {
    bool numero = false;
    // The leading number must not exceed the item count: with 5 items, "03- ..." passes, while
    // "99- INVÁLIDO!" or text with no number is refused.
    const int tipo = ui->CboTipo->currentText().left(2).trimmed().toInt(&numero);
    if (numero && tipo <= ui->CboTipo->count()) return;
    Mensagem(QStringLiteral("Tipo inválido"), vbCritical, QStringLiteral("Textos Padrões"));
    ui->CboTipo->setFocus();
}
