/*
 * Edits the bank and cash accounts on the register form, with a two-digit code from the TbContas
 * counter. The bank number box is filled from TbInstituicaoFin and padded to three digits when it
 * is left. AchaBanco then puts the bank's name in LblNome_Banco, which is mapped to the NomeBanco
 * column, so the name kept with the account is whatever that label last showed. After each load
 * that finds a record the name is looked up again. The Consulta button only clears the screen for
 * a new code.
 */
#include "FrmTbConta.h"

#include "Frame.h"
#include "ui_FrmTbConta.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Combos.h"

namespace {

}  // namespace

FrmTbConta::FrmTbConta(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbConta>()) {
    ui->setupUi(this);
    ui->MskDataBloqueio->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskDataInicio->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // No completer, so a typed bank number is not replaced by a longer number from the list.
    ui->CboNumero_Banco->setCompleter(nullptr);
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbContas");
    d.colunaCodigo = QStringLiteral("Conta");
    d.larguraCodigo = 2;
    d.contador = QStringLiteral("TbContas");
    d.larguraContador = 2;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
                CampoCadastro::marcacao(QStringLiteral("ContaCaixa"), QStringLiteral("ChkConta_Caixa")),
                CampoCadastro::texto(QStringLiteral("NumeroBanco"), QStringLiteral("CboNumero_Banco")),
                CampoCadastro::texto(QStringLiteral("Agencia"), QStringLiteral("TxtAgencia")),
                CampoCadastro::texto(QStringLiteral("NumeroConta"), QStringLiteral("TxtNumero_Conta")),
                CampoCadastro::texto(QStringLiteral("NomeBanco"), QStringLiteral("LblNome_Banco")),
                CampoCadastro::texto(QStringLiteral("NomeAgencia"), QStringLiteral("TxtNome_Agencia")),
                CampoCadastro::texto(QStringLiteral("Responsavel"), QStringLiteral("TxtResponsavel")),
                CampoCadastro::texto(QStringLiteral("Telefone"), QStringLiteral("TxtTelefone")),
                CampoCadastro::texto(QStringLiteral("ConvenioBaixaEletronica"),
                                     QStringLiteral("TxtConvenio_Baixa_Eletronica")),
                CampoCadastro::texto(QStringLiteral("ConvenioCobranca"), QStringLiteral("TxtConvenio_Cobranca")),
                CampoCadastro::data(QStringLiteral("DataBloqueio"), QStringLiteral("MskDataBloqueio")),
                CampoCadastro::data(QStringLiteral("InicioOperacao"), QStringLiteral("MskDataInicio")),
                CampoCadastro::valorMonetario(QStringLiteral("ValorPorDocumento"),
                                              QStringLiteral("MskValorPorDocumento"))};
    d.larguraTwips = 8790;
    d.alturaTwips = 6255;
    configura(d);

    teclado()->defineCaixaDigitos(ui->CboNumero_Banco, 3);
    Foco::aoSair(ui->CboNumero_Banco, [this](QWidget* novo) { saiBanco(novo); });
}

FrmTbConta::~FrmTbConta() = default;

// Does not call FormCadastro::carregaListas and fills the code box itself with every account.
void FrmTbConta::carregaListas() {
    // The bank list first: the accounts' list is the last thing the load fills.
    PopulaBanco();
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbContas "));
    PreencheCombo(caixaCodigo(), rs, QStringLiteral("Conta"), true);
    // With no account registered at all, the FreConsulta frame is disabled.
    if (rs.vazio()) ui->FreConsulta->setEnabled(false);
}

void FrmTbConta::PopulaBanco() {
    Recordset rs = LeConsulta(QStringLiteral("select * from TbInstituicaoFin order by Instituicao"));
    PreencheCombo(ui->CboNumero_Banco, rs, QStringLiteral("CodInstituicao"));
    if (rs.vazio()) {
        // With no registered bank the list still offers 001, 104 and 237. The box is then left
        // blank rather than showing the first of them.
        ui->CboNumero_Banco->addItems({QStringLiteral("001"), QStringLiteral("104"), QStringLiteral("237")});
        ui->CboNumero_Banco->setCurrentIndex(-1);
        ui->CboNumero_Banco->clearEditText();
    }
}

void FrmTbConta::AchaBanco(const QString& QualBanco) {
    // The table is queried with the box's text, while the fixed list below compares QualBanco.
    // Both callers here pass the box's text, so the two agree.
    Recordset rs = LeConsulta(QStringLiteral("select * from TbInstituicaoFin where CodInstituicao = ") +
                            Aspas(ui->CboNumero_Banco->currentText()));
    if (!rs.vazio()) {
        ui->LblNome_Banco->setText(rs.texto(QStringLiteral("Instituicao")));
        return;
    }
    // Names for numbers that are absent from TbInstituicaoFin. 999 is accepted here although it is
    // not among the three numbers PopulaBanco falls back to, so it only comes from typing.
    static const QList<QPair<QString, QString>> fixos = {
        {QStringLiteral("001"), QStringLiteral("Banco do Brasil")},
        {QStringLiteral("104"), QStringLiteral("Caixa Econômica Federal")},
        {QStringLiteral("237"), QStringLiteral("Bradesco S/A")},
        {QStringLiteral("999"), QStringLiteral("PREFEITURA - CAIXA")},
    };
    for (const auto& [numero, nome] : fixos) {
        if (QualBanco != numero) continue;
        ui->LblNome_Banco->setText(nome);
        return;
    }
    // Any other number leaves the label reading BANCO NÃO CADASTRADO and returns focus to the bank
    // box when that box is enabled.
    ui->LblNome_Banco->setText(QStringLiteral("BANCO NÃO CADASTRADO"));
    Mensagem(QStringLiteral("Informe um banco válido!"), vbOKOnly);
    if (ui->CboNumero_Banco->isEnabled()) ui->CboNumero_Banco->setFocus();
}

void FrmTbConta::aposCarregar(bool achou) {
    // The name the bank list gives today, not the one stored with the account.
    if (achou) AchaBanco(ui->CboNumero_Banco->currentText());
}

void FrmTbConta::consulta() {
    // The accounts have no search: Consulta only starts afresh.
    SuspendeFoco guarda;
    // Every box is emptied before the enabling is reset, so no data from the previous account
    // remains on the screen.
    LimpaCampos(this);
    HabilitaCampos(this, QStringLiteral("FreButtons"), QStringLiteral("CmdConsulta"), QStringLiteral("CboCodigo"), false);
    // The data frame is enabled again after HabilitaCampos, then focus goes to the code box for
    // the next account.
    ui->FreDados->setEnabled(true);
    focaCodigo();
}

void FrmTbConta::saiBanco(QWidget*) {
    protegido([this] {
        const QString texto = ui->CboNumero_Banco->currentText();
        // The text is formatted to the "000" pattern before AchaBanco reads it back from the box.
        // This way the table lookup and the fixed list both see the formatted number, whichever
        // box the focus moves to.
        ui->CboNumero_Banco->setEditText(FormataNumero(texto, QStringLiteral("000")));
        AchaBanco(ui->CboNumero_Banco->currentText());
    });
}
