/*
 * The natural-person registration screen. The constructor maps each TbPessoas column to its widget
 * and prepares the combos and checks. After that, the base FormContribuinte drives the record
 * cycle and calls the overrides here as the screen moves between states. Each override runs
 * acertaEndereco again, so the address frame and the property search follow the check box and the
 * state. It also sets the print controls: they are turned on when a load finds a record, and
 * turned off when a code is entered or a record is begun or altered.
 */
#include "FrmTbPessoa.h"

#include "Contribuintes.h"
#include "ImpressosFirma.h"
#include "ImpressosPessoa.h"
#include "ui_FrmTbPessoa.h"

#include "core/Chamador.h"
#include "core/CpfCnpj.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"

namespace {

// The legal nature written into a new person and into a blank nature box at validation.
const QString NaturezaPadrao = QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL");

}  // namespace

FrmTbPessoa::FrmTbPessoa(QWidget* parent) : FormContribuinte(PessoasPesquisadas::Fisicas, parent), ui(std::make_unique<Ui::FrmTbPessoa>()) {
    ui->setupUi(this);
    DefinicaoCadastro d = definicaoPessoa(Contribuinte::Fisica);
    // The number given to inicio matches the length of the code at the start of each item: 2 for a
    // state, as MostraNomeUF reads it with left(2), and 4 for a legal nature, such as the 4081 of
    // NaturezaPadrao.
    d.campos << texto("Email", "TxtEmail") << texto("Fax", "TxtFax") << texto("Celular", "TxtCelular")
             << texto("Telefone", "TxtTelefones") << texto("Nome_Razao", "TxtNome_Razao")
             << inicio("EstadoCivil", "CboEstado_Civil", 1) << inicio("Sexo", "CboSexo", 1)
             << texto("NomeMae", "TxtNome_Mae") << inicio("UfOrgao_Emissor", "CboUfOrgao_Emissor", 2)
             << texto("OrgaoEmissoRG", "TxtOrgao_Emissor")
             << CampoCadastro::marcacao(QStringLiteral("Localizacao"), QStringLiteral("ChkLocalizacao"))
             << digitos("CPF", "MskCpf")
             << data("DataNascimento", "MskData_Nascimento")
             << digitos("RG", "MskRg") << texto("Complemento", "TxtComplemento")
             << texto("Caixa_Postal", "TxtCaixa_Postal") << inicio("Uf", "CboUf", 2) << texto("Cidade", "TxtCidade")
             << texto("Numero", "TxtNumero") << texto("Bairro", "TxtSetor") << texto("Logradouro", "TxtLogradouro")
             << texto("TipoLogra", "CboTipoLogra") << digitos("Cep", "MskCep") << texto("CCI", "LblCodigo_Imovel")
             << inicio("NaturezaJuridica", "CboNaturezaJuridica", 4);
    d.larguraTwips = 9945;
    d.alturaTwips = 6195;
    configura(d);

    protegido([this] {
        preparaNatureza(ui->CboNaturezaJuridica, SqlNaturezasPessoaFisica());
        preparaEndereco({{ui->CboUf, ui->LblEstado}, {ui->CboUfOrgao_Emissor, ui->LblUfOrgao_Emissor}});
    });
    preparaCodificado(ui->CboEstado_Civil, ItensEstadoCivil(), false, true);
    preparaCodificado(ui->CboSexo, ItensSexo(), true, true);
    ui->CboEstado_Civil->lineEdit()->setPlaceholderText(QStringLiteral("Estado Civil"));
    ui->CboSexo->lineEdit()->setPlaceholderText(QStringLiteral("Sexo"));
    preparaEmail(ui->TxtEmail);
    // The lambdas read PermiteNomeDuplicado and PermiteCpfDuplicado each time they are called, so
    // the current value of each flag is the one applied.
    preparaNome(ui->TxtNome_Razao, [] { return PermiteNomeDuplicado; });
    preparaDocumento(ui->MskCpf, QStringLiteral("CPF"), ValidaCPF, [] { return PermiteCpfDuplicado; });

    // toggled also fires when the box is set by code, as when a record is loaded, so the frames
    // always follow it. clicked fires only on a user's click, so focus moves to the search only
    // then.
    connect(ui->ChkLocalizacao, &QCheckBox::toggled, this, [this] { acertaEndereco(); });
    connect(ui->ChkLocalizacao, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado && ui->CmdImovel->isEnabled()) ui->CmdImovel->setFocus();
    });
    connect(ui->CmdImovel, &QPushButton::clicked, this, [this] { protegido([this] { pesquisaImovel(); }); });
    connect(ui->CmdImprimir, &QPushButton::clicked, this, [this] { protegido([this] { imprime(); }); });
    // Applies the check box's starting state, which has fired no toggled signal yet.
    acertaEndereco();
}

FrmTbPessoa::~FrmTbPessoa() = default;

void FrmTbPessoa::acertaEndereco() {
    const bool doMunicipio = ui->ChkLocalizacao->isChecked();
    ui->FreEndereco->setEnabled(!doMunicipio);
    // The search also needs the check box itself enabled, so a checked but disabled box keeps
    // CmdImovel off.
    ui->CmdImovel->setEnabled(doMunicipio && ui->ChkLocalizacao->isEnabled());
}

void FrmTbPessoa::habilitaImpressao(bool habilita) {
    ui->CboImprimir->setEnabled(habilita);
    ui->CmdImprimir->setEnabled(habilita);
}

void FrmTbPessoa::recebeCodigo() {
    FormContribuinte::recebeCodigo();
    // acertaEndereco is not run here, so the search button is switched off directly.
    ui->CmdImovel->setEnabled(false);
    habilitaImpressao(false);
}

void FrmTbPessoa::aposCarregar(bool achou) {
    FormContribuinte::aposCarregar(achou);
    if (achou) {
        MostraNomeUF(ui->CboUf->currentText().left(2), ui->LblEstado);
        MostraNomeUF(ui->CboUfOrgao_Emissor->currentText().left(2), ui->LblUfOrgao_Emissor);
    }
    // Runs after the base load so the frames follow the check box value that was just read.
    acertaEndereco();
    habilitaImpressao(achou);
}

void FrmTbPessoa::novo() {
    FormContribuinte::novo();
    ui->CboNaturezaJuridica->setEditText(NaturezaPadrao);
    acertaEndereco();
    habilitaImpressao(false);
}

void FrmTbPessoa::altera() {
    FormContribuinte::altera();
    acertaEndereco();
    habilitaImpressao(false);
}

bool FrmTbPessoa::validaDados() {
    // Fills a blank nature before the checks, so it reaches the nature tests below as
    // 4081-CONTRIBUINTE INDIVIDUAL.
    if (ui->CboNaturezaJuridica->currentText().trimmed().isEmpty()) ui->CboNaturezaJuridica->setEditText(NaturezaPadrao);
    if (ui->TxtNome_Razao->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        focaPrimeiroCampo();
        return false;
    }
    const QString nascimento = ui->MskData_Nascimento->displayText();
    // A blank birth date is accepted. A date that LeData cannot read, or one after today, is
    // refused.
    if (!DataEmBranco(nascimento)) {
        const auto data = LeData(nascimento);
        if (!data || *data > QDate::currentDate()) {
            Mensagem(QStringLiteral("Data de nascimento maior que a data atual ou inválida"), vbCritical);
            if (ui->MskData_Nascimento->isEnabled()) ui->MskData_Nascimento->setFocus();
            return false;
        }
    }
    const bool digitado = modoEdicao() == ModoEdicao::Inclusao || modoEdicao() == ModoEdicao::Alteracao;
    // The CPF is checked only while a person is being included or altered.
    if (digitado && !documentoValido(ui->MskCpf, QStringLiteral("CPF"), ValidaCPF)) return false;
    const QString natureza = ui->CboNaturezaJuridica->currentText();
    // Natures that NaturezaDeAutonomo accepts are refused here, and the user is sent to the
    // autonomous screen.
    if (NaturezaDeAutonomo(natureza)) {
        Mensagem(QStringLiteral("Cadastre os autônomos na tela específica!"), vbCritical);
        if (ui->CboNaturezaJuridica->isEnabled()) ui->CboNaturezaJuridica->setFocus();
        return false;
    }
    if (natureza.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a natureza jurídica da pessoa!"), vbCritical);
        if (ui->CboNaturezaJuridica->isEnabled()) ui->CboNaturezaJuridica->setFocus();
        return false;
    }
    return true;
}

void FrmTbPessoa::pesquisaImovel() {
    // Nothing changes unless the dialog returns a property unit. Its CCI and its address are then
    // written together.
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{})) {
        EscreveNoControle(ui->LblCodigo_Imovel, e->cci);
        escreveEnderecoDoImovel(*e);
    }
}

void FrmTbPessoa::imprime() {
    const QString item = ui->CboImprimir->currentText();
    if (item.isEmpty()) return;
    // The first character of the menu item picks the print, and an empty item does nothing. Only
    // the sheet's ErroExecucao is caught here; the other two prints run inside the protegido of
    // the button handler.
    switch (item[0].unicode()) {
    case '1': ImprimeExtratoPessoa(codigo(), QStringLiteral("R")); break;
    case '2':
        try {
            const QString cod = codigo().trimmed();
            MostraRelatorio([&cod] { return PreparaEspelhoPessoa(cod); });
        } catch (const ErroExecucao& e) {
            Mensagem(TextoErroEmissao(e.numero(), e.descricao()), vbCritical, windowTitle());
        }
        break;
    case '3': EmiteCertidaoNegativa(ui->MskCpf, QStringLiteral("CPF")); break;
    default: break;
    }
}
