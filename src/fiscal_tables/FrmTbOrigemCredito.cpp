/*
 * Edits the legal bases, keyed by a revenue together with a period. The revenue box is checked
 * against TbReceitas as soon as it holds three characters and again when it is left. Leaving the
 * final date outside an edit checks both dates and reads the basis. chaveLeitura builds the
 * three-part key from the screen. During an alteration, chave reuses the key captured in
 * aposCarregar, so changing the dates rewrites the same row. The exclusion and search buttons are
 * cut off, and novo and limpa keep the revenue's description across the base form's clearing.
 */
#include "FrmTbOrigemCredito.h"

#include "Frame.h"
#include "ui_FrmTbOrigemCredito.h"

#include "core/Aparencia.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "core/Combos.h"

FrmTbOrigemCredito::FrmTbOrigemCredito(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbOrigemCredito>()) {
    ui->setupUi(this);
    ui->MskDataInicial->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskDataFinal->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbOrigemCredito");
    // The code is the revenue chosen in CboReceita. No contador is set, so codes are picked from
    // TbReceitas, not generated.
    d.caixaCodigo = QStringLiteral("CboReceita");
    d.colunaCodigo = QStringLiteral("Receita");
    d.larguraCodigo = 3;
    d.primeiroCampo = QStringLiteral("TxtLeiPrincipal");
    d.obrigatorios = {QStringLiteral("TxtLeiPrincipal"), QStringLiteral("TxtTextoLeiPrincipal")};
    d.campos = {CampoCadastro::data(QStringLiteral("DataInicio"), QStringLiteral("MskDataInicial")),
                CampoCadastro::data(QStringLiteral("DataFinal"), QStringLiteral("MskDataFinal")),
                CampoCadastro::texto(QStringLiteral("LeiPrincipal"), QStringLiteral("TxtLeiPrincipal")),
                CampoCadastro::texto(QStringLiteral("TextoLeiPrincipal"), QStringLiteral("TxtTextoLeiPrincipal")),
                CampoCadastro::texto(QStringLiteral("LeiAtualizacao"), QStringLiteral("TxtLeiAtualizacao")),
                CampoCadastro::texto(QStringLiteral("TextoLeiAtualizacao"), QStringLiteral("TxtTextoLeiAtualizacao")),
                CampoCadastro::texto(QStringLiteral("LeiMulta"), QStringLiteral("TxtLeiMulta")),
                CampoCadastro::texto(QStringLiteral("TextoLeiMulta"), QStringLiteral("TxtTextoLeiMulta")),
                CampoCadastro::texto(QStringLiteral("LeiJuros"), QStringLiteral("TxtLeiJuros")),
                CampoCadastro::texto(QStringLiteral("TextoLeiJuros"), QStringLiteral("TxtTextoLeiJuros"))};
    // Leaving MskDataFinal is what runs deixaSegundaChave. Both dates are also declared as further
    // key boxes.
    d.segundaChave = QStringLiteral("MskDataFinal");
    d.outrasChaves = {QStringLiteral("MskDataInicial"), QStringLiteral("MskDataFinal")};
    d.sairLimpaCodigo = true;
    d.larguraTwips = 11640;
    d.alturaTwips = 6345;
    ui->CboReceita->setCompleter(nullptr);
    configura(d);

    // Law texts keep the case they are typed in.
    teclado()->defineLetrasPadrao(FiltroTeclado::Letras::Originais);
    // A basis cannot be deleted, and there is no search of bases.
    disconnect(ui->CmdExclui, nullptr, this, nullptr);
    disconnect(ui->CmdConsulta, nullptr, this, nullptr);
    // The handler runs on every edit, typed or set, but receitaMudou acts only once the text has
    // three characters.
    connect(ui->CboReceita, &QComboBox::editTextChanged, this,
            [this](const QString& t) { protegido([&] { receitaMudou(t); }); });
}

FrmTbOrigemCredito::~FrmTbOrigemCredito() = default;

void FrmTbOrigemCredito::carregaListas() {
    PreencheCombo(ui->CboReceita, QStringLiteral("select Receita, Descricao, Sigla from TbReceitas"), QStringLiteral("Receita"));
}

void FrmTbOrigemCredito::receitaMudou(const QString& texto) {
    // Codes are three characters long, so "00" waits and "001" is looked up.
    if (texto.size() != 3) return;
    const QString descricao = BuscaDescricao(QStringLiteral("TbReceitas"), QStringLiteral("Receita"), texto,
                                             QStringLiteral("Descricao"), false);
    ui->LblReceita->setText(descricao);
    if (!descricao.isEmpty()) return;
    Mensagem(QStringLiteral("Código inválido!"), vbCritical, windowTitle());
    // An unknown code is wiped, so the message appears once and the user types again from an empty
    // box.
    ui->CboReceita->clearEditText();
    ui->CboReceita->setFocus();
}

void FrmTbOrigemCredito::deixaCodigo(QWidget* novoFoco) {
    // Leaving toward the return button skips formatting and lookup, so the form can close.
    if (novoFoco == ui->CmdRetorna) return;
    // Formatted to the "000" pattern before the lookup, to match the three-digit codes the form
    // uses.
    ui->CboReceita->setEditText(FormataNumero(ui->CboReceita->currentText(), QStringLiteral("000")));
    const QString descricao = BuscaDescricao(QStringLiteral("TbReceitas"), QStringLiteral("Receita"),
                                             ui->CboReceita->currentText(), QStringLiteral("Descricao"), false);
    ui->LblReceita->setText(descricao);
    // Unlike receitaMudou, the unknown revenue stays in the box with focus back on it, so it can
    // be corrected.
    if (!descricao.trimmed().isEmpty()) return;
    Mensagem(QStringLiteral("Receita não Cadastrada"), vbInformation, windowTitle());
    ui->CboReceita->setFocus();
}

bool FrmTbOrigemCredito::periodoValido() {
    for (QLineEdit* caixa : {ui->MskDataInicial, ui->MskDataFinal}) {
        const QString data = caixa->displayText();
        // A blank date passes this check. Only a box holding something that is not a valid date
        // stops it; novo separately demands both dates.
        if (DataEmBranco(data) || ValidaData(data)) continue;
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        // The loop stops at the first bad box, and the initial date is checked before the final
        // one.
        if (caixa->isEnabled()) caixa->setFocus();
        return false;
    }
    return true;
}

void FrmTbOrigemCredito::deixaSegundaChave(QWidget*) {
    // During an alteration the period is data to be saved, not a key to read by.
    if (modoEdicao() != ModoEdicao::Nenhum) return;
    if (!periodoValido()) return;
    // The read uses chaveLeitura: the revenue plus the two dates as typed.
    carregaRegistro();
}

void FrmTbOrigemCredito::aposCarregar(bool achou) {
    // Cleared first, so a read that finds nothing leaves no stale key for chave to reuse.
    chaveCarregada_.clear();
    if (!achou) return;
    // A basis on view is altered, not started again.
    ui->CmdNovo->setEnabled(false);
    // Taken right after loading, before the user can change the dates during an alteration.
    chaveCarregada_ = chaveLeitura();
}

CamposSql FrmTbOrigemCredito::chaveLeitura() {
    return {{QStringLiteral("Receita"), ValorSql::texto(codigo())},
            {QStringLiteral("DataInicio"), ValorSql::data(ui->MskDataInicial->displayText())},
            {QStringLiteral("DataFinal"), ValorSql::data(ui->MskDataFinal->displayText())}};
}

CamposSql FrmTbOrigemCredito::chave() {
    // An alteration writes the basis that was read, whatever period it now gets.
    if (modoEdicao() == ModoEdicao::Alteracao && !chaveCarregada_.isEmpty()) return chaveCarregada_;
    return chaveLeitura();
}

void FrmTbOrigemCredito::novo() {
    // Revenue and both dates must be filled before a basis is started, since together they form
    // its key.
    if (DataEmBranco(ui->MskDataFinal->displayText()) || DataEmBranco(ui->MskDataInicial->displayText()) ||
        ui->CboReceita->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados necessários para o cadastro..."), vbInformation, windowTitle());
        focaCodigo();
        return;
    }
    if (!periodoValido()) return;
    // The revenue's name is kept across the base call and put back afterwards, so it stays beside
    // the revenue code for the new basis.
    const QString descricao = ui->LblReceita->text();
    FormCadastro::novo();
    ui->LblReceita->setText(descricao);
}

void FrmTbOrigemCredito::limpa() {
    // Taken before the base call, together with whether an edit was under way.
    const QString descricao = ui->LblReceita->text();
    const bool editando = modoEdicao() != ModoEdicao::Nenhum;
    FormCadastro::limpa();
    // While a basis is edited its revenue and period stay: they are its key.
    if (editando) ui->LblReceita->setText(descricao);
}
