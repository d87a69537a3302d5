/*
 * Street register. The definition ties the screen's fields to TbLogradouro, and two of the columns
 * come from members rather than widgets: distrito_, set by BuscaBairro, and tipo_, set by
 * BuscaLogra. The neighbourhood box triggers BuscaBairro at the third character and when it is
 * left. The type box triggers BuscaLogra on every edit without a message, and with one when it is
 * left. validaDados repeats both lookups before a save and refuses a new street once the
 * four-digit counter is used up.
 */
#include "FrmTbLogradouro.h"

#include "Geografia.h"
#include "ui_FrmTbLogradouro.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

FrmTbLogradouro::FrmTbLogradouro(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbLogradouro>()) {
    ui->setupUi(this);
    // The postal code mask uses a space as its blank character.
    ui->MskCep->setInputMask(MascaraQt(QStringLiteral("##.###-###"), QLatin1Char(' ')));
    ui->CboBairro->setCompleter(nullptr);
    ui->CboTipoLogra->setCompleter(nullptr);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbLogradouro");
    d.tabelaPesquisada = TabelaPesquisada::Logradouro;
    d.colunaCodigo = QStringLiteral("CodLogradouro");
    d.larguraCodigo = 4;
    d.contador = QStringLiteral("TbLogradouro");
    d.larguraContador = 4;
    d.primeiroCampo = QStringLiteral("CboBairro");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    // The type column is written from tipo_, the code found for the description shown, not from a
    // widget.
    CampoCadastro tipo = CampoCadastro::variavel(QStringLiteral("TipoLogradouro"), [this] { return ValorSql::texto(tipo_); });
    // The loader shows the type's description, not its code.
    tipo.carrega = true;
    // A null type leaves the type box as it was; a code with no row in TbTipoLogradouro does the
    // same.
    tipo.mostra = [this](const Recordset& rs) {
        if (rs.nulo(QStringLiteral("TipoLogradouro"))) return;
        const Recordset t = LeConsulta(QStringLiteral("select Descricao from TbTipoLogradouro where TipoLogradouro = ") +
                                       Aspas(rs.texto(QStringLiteral("TipoLogradouro"))));
        if (!t.vazio()) ui->CboTipoLogra->setEditText(t.texto(QStringLiteral("Descricao")).trimmed());
    };
    // The district column comes from distrito_, which only BuscaBairro sets.
    d.campos = {CampoCadastro::variavel(QStringLiteral("Distrito"), [this] { return ValorSql::texto(distrito_); }),
                CampoCadastro::texto(QStringLiteral("CodBairro"), QStringLiteral("CboBairro")),
                tipo,
                CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
                CampoCadastro::texto(QStringLiteral("DescricaoAntiga"), QStringLiteral("TxtDescricaoAntiga")),
                CampoCadastro::mascara(QStringLiteral("CEP"), QStringLiteral("MskCep"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 5760;
    configura(d);

    // The neighbourhood: three digits, looked up at the third and when left.
    teclado()->defineCaixaDigitos(ui->CboBairro, 3);
    connect(ui->CboBairro, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // Reaching three characters runs the lookup with its message, so an unknown neighbourhood
        // is reported while it is being typed.
        if (t.trimmed().size() == 3) protegido([this] { BuscaBairro(); });
    });
    Foco::aoSair(ui->CboBairro, [this](QWidget*) {
        protegido([this] {
            if (ui->CboBairro->currentText().trimmed().isEmpty()) return;
            // The text is completed to three characters before the lookup, so a shorter code typed
            // is matched in its full form.
            CompletaCodigo(ui->CboBairro, 3);
            BuscaBairro();
        });
    });

    // The type: completed from its list as typed; its code follows every
    // change, and a text that names no type is told when the box is left.
    InstalaAutoCompletar(ui->CboTipoLogra);
    // Each edit clears tipo_ first, so text that names no type leaves it empty without a message.
    connect(ui->CboTipoLogra, &QComboBox::editTextChanged, this, [this] { protegido([this] { BuscaLogra(false); }); });
    Foco::aoSair(ui->CboTipoLogra, [this](QWidget* novo) {
        // Leaving towards the neighbourhood box skips the check, so the user can step back without
        // a message.
        if (novo == ui->CboBairro) return;
        protegido([this] { BuscaLogra(); });
    });

    // mudaNome runs on every change of the name but only acts while the former name is empty.
    connect(ui->TxtDescricao, &QLineEdit::textChanged, this, [this] { mudaNome(); });
}

FrmTbLogradouro::~FrmTbLogradouro() = default;

void FrmTbLogradouro::carregaListas() {
    FormCadastro::carregaListas();
    PreencheCombo(ui->CboBairro, QStringLiteral("select CodBairro from TbBairro order by CodBairro"),
                  QStringLiteral("CodBairro"));
    PreencheCombo(ui->CboTipoLogra, QStringLiteral("select Descricao from TbTipoLogradouro order by Descricao"),
                  QStringLiteral("Descricao"), true);
}

bool FrmTbLogradouro::BuscaBairro(bool avisa) {
    const QString bairro = ui->CboBairro->currentText().trimmed();
    // An empty box returns false without touching LblBairro or distrito_.
    if (bairro.isEmpty()) return false;
    const Recordset rs = LeConsulta(QStringLiteral("select Distrito, NomeOficial from TbBairro where CodBairro = ") +
                                    Aspas(bairro));
    if (rs.vazio()) {
        ui->LblBairro->clear();
        if (avisa) {
            Mensagem(QStringLiteral("Bairro/Setor não cadastrado!"), vbExclamation);
            if (ui->CboBairro->isEnabled()) ui->CboBairro->setFocus();
        }
        return false;
    }
    ui->LblBairro->setText(rs.texto(QStringLiteral("NomeOficial")).trimmed());
    // A failed lookup does not reset distrito_, which is why validaDados looks the neighbourhood
    // up again and refuses the save when it is not found.
    distrito_ = rs.texto(QStringLiteral("Distrito"));
    return true;
}

bool FrmTbLogradouro::BuscaLogra(bool avisa) {
    const QString descricao = ui->CboTipoLogra->currentText();
    if (descricao.trimmed().isEmpty()) return false;
    // Clearing tipo_ before the query leaves it empty when no type matches.
    tipo_.clear();
    // Of two types with the same description, the lower code.
    const Recordset rs = LeConsulta(QStringLiteral("select TipoLogradouro from TbTipoLogradouro where Descricao = ") +
                                    Aspas(descricao) + QStringLiteral(" order by TipoLogradouro limit 1"));
    if (rs.vazio()) {
        if (avisa) {
            Mensagem(QStringLiteral("Informe um tipo de logradouro válido!"), vbExclamation);
            if (ui->CboTipoLogra->isEnabled()) ui->CboTipoLogra->setFocus();
        }
        return false;
    }
    tipo_ = rs.texto(QStringLiteral("TipoLogradouro")).trimmed();
    return true;
}

bool FrmTbLogradouro::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // A deletion needs neither lookup.
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // What the street is written with is what the screen shows now: a
    // registered neighbourhood and a valid type.
    if (!BuscaBairro(false)) {
        ui->LblBairro->clear();
        Mensagem(QStringLiteral("Bairro/Setor não cadastrado!"), vbExclamation);
        ui->CboBairro->setFocus();
        return false;
    }
    if (!BuscaLogra(false)) {
        Mensagem(QStringLiteral("Informe um tipo de logradouro válido!"), vbExclamation);
        ui->CboTipoLogra->setFocus();
        return false;
    }
    // Only an inclusion draws a code, so only then does the counter have to have four-digit codes
    // left.
    if (modoEdicao() == ModoEdicao::Inclusao && ContadorEsgotado(QStringLiteral("TbLogradouro"), 4)) {
        Mensagem(QStringLiteral("Os códigos de logradouro chegaram a 9999: não há código de quatro dígitos para um "
                                "novo logradouro."),
                 vbExclamation, windowTitle());
        return false;
    }
    return true;
}

QString FrmTbLogradouro::proximoCodigo() {
    // For example "10000" has five characters, so an empty code is returned instead.
    const QString novo = FormCadastro::proximoCodigo();
    // A code past 9999 (drawn at another workstation meanwhile) is not used.
    return novo.size() > 4 ? QString() : novo;
}

// The name is stored after every load, whether or not a record was found.
void FrmTbLogradouro::aposCarregar(bool) { nomeCarregado_ = ui->TxtDescricao->text(); }

void FrmTbLogradouro::mudaNome() {
    // For example, after "Rua A" is loaded and altered, the first keystroke copies "Rua A" into
    // the former-name box; later keystrokes find that box filled and do nothing.
    if (modoEdicao() != ModoEdicao::Alteracao || !ui->TxtDescricaoAntiga->text().trimmed().isEmpty()) return;
    ui->TxtDescricaoAntiga->setText(nomeCarregado_);
}

void FrmTbLogradouro::limpa() {
    if (modoEdicao() == ModoEdicao::Nenhum) {
        FormCadastro::limpa();
        return;
    }
    // In an edit the record is given up: back to choosing a code.
    SuspendeFoco guarda;
    // Unlike outside an edit, the mode is reset and every field except the code is emptied, so the
    // record in hand is abandoned.
    defineModoEdicao(ModoEdicao::Nenhum);
    LimpaCampos(this, QStringLiteral("CboCodigo"));
    focaCodigo();
}
