/*
 * The firm registration screen. The constructor first builds the six child-row tabs into their
 * frames, then maps the TbPessoas columns to widgets and connects each tab to the form. The base
 * FormContribuinte drives the record cycle through the overrides. Each override sets the child
 * frames, the print controls and, through acertaInscricaoAutomatica, the registration box and the
 * "(Automático)" label. A registration number is drawn only after the user answers Yes, either
 * from a click on that label (eventFilter, then GeraInscricao) or when the base asks for a new
 * code (proximoCodigo). Deleting a firm adds a TbSocios operation through dependentes, and the
 * print data comes from the licence tab.
 */
#include "FrmTbPessoaJuridica.h"

#include "AbaAlvaras.h"
#include "AbaAtividades.h"
#include "AbaAutenticacoes.h"
#include "AbaDocumentos.h"
#include "AbaIsencoes.h"
#include "AbaSocios.h"
#include "Contribuintes.h"
#include "ui_FrmTbPessoaJuridica.h"

#include "core/Aparencia.h"
#include "core/Codigos.h"
#include "core/CpfCnpj.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QMouseEvent>

namespace {

// The legal nature written into a new firm.
const QString NaturezaPadrao = QStringLiteral("2062-SOCIEDADE EMPRESÁRIA LIMITADA");

// The pages of SstabDadosComp.
enum Pagina { CadMunicipal, Contato, Atividades, Socios, Isencoes, Documentos, Alvaras, Autenticacao };

}  // namespace

FrmTbPessoaJuridica::FrmTbPessoaJuridica(QWidget* parent)
    : FormContribuinte(PessoasPesquisadas::Juridicas, parent), ui(std::make_unique<Ui::FrmTbPessoaJuridica>()) {
    ui->setupUi(this);
    // Must come before the loop below that connects the tabs, since abas() returns the pointers
    // and they stay null until criaAbas fills them.
    criaAbas();
    DefinicaoCadastro d = definicaoPessoa(Contribuinte::Juridica);
    d.campos << texto("Nome_Razao", "TxtNome_Razao") << texto("Fantasia", "TxtFantasia") << digitos("CNPJ", "MskCnpj")
             << digitos("InscricaoEstadual", "MskInscricao_Estadual")
             << texto("Numero_Junta_Comercial", "TxtNumero_Junta_Comercial") << digitos("Cep", "MskCep")
             << texto("TipoLogra", "CboTipoLogra") << texto("Logradouro", "TxtLogradouro") << texto("Numero", "TxtNumero")
             << texto("Bairro", "TxtSetor") << texto("Complemento", "TxtComplemento") << texto("Cidade", "TxtCidade")
             << inicio("Uf", "CboUf", 2) << texto("Caixa_Postal", "TxtCaixa_Postal") << texto("CCI", "LblCodigo_Imovel")
             << digitos("InscricaoMunicipal", "MskInscricao_Municipal")
             << inicio("Regime_Recolhimento", "CboRegime_Recolhimento", 2)
             << data("DataInicioAtividade", "MskInicio_Atividade") << data("Data_Baixa", "MskData_Baixa")
             << inicio("Motivo_Baixa", "CboMotivo_baixa", 1) << texto("Telefone", "TxtTelefones")
             << texto("Fax", "TxtFax") << texto("Celular", "TxtCelular") << texto("Email", "TxtEmail")
             << texto("Contador_Responsavel", "CboContador")
             << CampoCadastro::marcacao(QStringLiteral("Localizacao"), QStringLiteral("ChkLocalizacao"))
             << inicio("NaturezaJuridica", "CboNaturezaJuridica", 4) << texto("Usuario_Inclusao", "lblUsuario_Inclusao")
             << data("Data_Inclusao", "lblData_Inclusao") << campoUsuarioAlteracao()
             << campoDataAlteracao();
    d.larguraTwips = 11730;
    d.alturaTwips = 7620;
    configura(d);

    protegido([this] {
        preparaNatureza(ui->CboNaturezaJuridica, SqlNaturezasPessoaJuridica());
        preparaEndereco({{ui->CboUf, ui->LblEstado}});
    });
    preparaCodificado(ui->CboRegime_Recolhimento, ItensRegimeRecolhimento(), false);
    preparaCodificado(ui->CboMotivo_baixa, ItensMotivoBaixa(), false);
    preparaEmail(ui->TxtEmail);
    // A name like another taxpayer's is always asked about.
    preparaNome(ui->TxtNome_Razao, [] { return true; });
    // The lambda reads PermiteCnpjDuplicado each time it is called.
    preparaDocumento(ui->MskCnpj, QStringLiteral("CNPJ"), ValidaCNPJ, [] { return PermiteCnpjDuplicado; });

    // Label60 is the "(Automático)" label. The event filter lets a left click on it act as a
    // button.
    ui->Label60->setVisible(GeraInscricaoAutomatica);
    ui->Label60->installEventFilter(this);
    ui->Label60->setCursor(Qt::PointingHandCursor);
    preparaEstabelecimento();
    // BuscaContador is handed over as the callback run for the accountant's code.
    preparaContador([this] { BuscaContador(); });

    for (AbaDependente* a : abas()) a->conecta(this, teclado());
    connect(ui->SstabDadosComp, &QTabWidget::currentChanged, this, [this](int i) { protegido([&] { abaEscolhida(i); }); });
    // With no item chosen, Imprime switches on a null QChar and falls to default, so nothing
    // prints.
    ui->CboImprimir->setCurrentIndex(-1);
    habilitaImpressao(false);
    connect(ui->CmdImprimir, &QPushButton::clicked, this, [this] { protegido([this] { Imprime(); }); });
}

void FrmTbPessoaJuridica::criaAbas() {
    // Each frame must already have a layout from the form file, since layout() is dereferenced.
    // Removing the margins lets the tab fill the frame.
    const auto poe = [](QWidget* frame, AbaDependente* aba) {
        frame->layout()->setContentsMargins(0, 0, 0, 0);
        frame->layout()->addWidget(aba);
    };
    // Each tab is created with its frame as parent, so Qt deletes it with the frame. The pointers
    // kept here do not own the tabs.
    poe(ui->FreAtividades, atividades_ = new AbaAtividades(TabelaPesquisada::AtividadeEmpresa, ui->FreAtividades));
    poe(ui->FreSocios, socios_ = new AbaSocios(ui->FreSocios));
    poe(ui->FreIsencoes, isencoes_ = new AbaIsencoes(ui->FreIsencoes));
    poe(ui->FreDocs, documentos_ = new AbaDocumentos(ui->FreDocs));
    poe(ui->FreAlvaras, alvaras_ = new AbaAlvaras(ui->FreAlvaras));
    poe(ui->FreAutenticacoes, autenticacoes_ = new AbaAutenticacoes(ui->FreAutenticacoes));
}

QList<AbaDependente*> FrmTbPessoaJuridica::abas() const {
    return {atividades_, socios_, isencoes_, documentos_, alvaras_, autenticacoes_};
}

// Choosing a page lists the firm's rows of that page.
void FrmTbPessoaJuridica::abaEscolhida(int indice) {
    // The cases rely on the pages of SstabDadosComp being in the order of Pagina. The first two
    // pages, CadMunicipal and Contato, list nothing.
    switch (indice) {
    case Atividades: atividades_->Lista(); break;
    case Socios: socios_->Lista(); break;
    case Isencoes: isencoes_->Lista(); break;
    case Documentos: documentos_->Lista(); break;
    case Alvaras: alvaras_->Lista(); break;
    case Autenticacao: autenticacoes_->Lista(); break;
    default: break;
    }
}

void FrmTbPessoaJuridica::habilitaImpressao(bool habilita) {
    ui->CboImprimir->setEnabled(habilita);
    ui->CmdImprimir->setEnabled(habilita);
}

FrmTbPessoaJuridica::~FrmTbPessoaJuridica() = default;

bool FrmTbPessoaJuridica::naturezaPublica() const {
    // For example, "2062-SOCIEDADE EMPRESÁRIA LIMITADA" does not count as public, while any nature
    // beginning with "1" does.
    return ui->CboNaturezaJuridica->currentText().startsWith(QLatin1Char('1'));
}

void FrmTbPessoaJuridica::habilitaFramesDependentes(bool habilita) {
    // The licences and authentications too: a firm being typed has no code
    // of its own yet to write them under.
    for (QFrame* f : {ui->FreAtividades, ui->FreSocios, ui->FreDocs, ui->FreIsencoes, ui->FreAlvaras, ui->FreAutenticacoes})
        HabilitaMoldura(f, habilita);
    // Every tab is reset with reinicia, both when the frames are turned on and when they are
    // turned off.
    for (AbaDependente* a : abas()) a->reinicia();
}

// With numbers drawn by the program the box is not typed; "(Automático)"
// draws one while the firm is typed and has none yet.
void FrmTbPessoaJuridica::acertaInscricaoAutomatica() {
    ui->Label60->setVisible(GeraInscricaoAutomatica);
    if (!GeraInscricaoAutomatica) return;
    // CmdGrava being enabled marks a record being typed or altered.
    const bool editando = ui->CmdGrava->isEnabled();  // typed or altered, not only shown
    ui->MskInscricao_Municipal->setEnabled(false);
    // For example, a box already showing digits leaves the label off even while editing, so a firm
    // gets at most one drawn number.
    ui->Label60->setEnabled(editando && SoDigitos(ui->MskInscricao_Municipal->displayText()).isEmpty());
}

void FrmTbPessoaJuridica::recebeCodigo() {
    FormContribuinte::recebeCodigo();
    entraCodigoEconomico();
    // A code just typed turns off the child frames and printing until a load says whether the firm
    // exists.
    habilitaFramesDependentes(false);
    habilitaImpressao(false);
    acertaInscricaoAutomatica();
}

void FrmTbPessoaJuridica::novo() {
    FormContribuinte::novo();
    // A new firm has no code yet, so its child frames stay off; its own two pages are turned on
    // directly.
    habilitaFramesDependentes(false);
    habilitaImpressao(false);
    ui->FreCadMunicipal->setEnabled(true);
    ui->FreContato->setEnabled(true);
    comecaEdicaoEconomica(true);
    ui->CboNaturezaJuridica->setEditText(NaturezaPadrao);
    acertaInscricaoAutomatica();
}

void FrmTbPessoaJuridica::altera() {
    FormContribuinte::altera();
    habilitaFramesDependentes(true);
    ui->FreCadMunicipal->setEnabled(true);
    ui->FreContato->setEnabled(true);
    comecaEdicaoEconomica(false);
    acertaInscricaoAutomatica();
}

void FrmTbPessoaJuridica::aposCarregar(bool achou) {
    FormContribuinte::aposCarregar(achou);
    if (achou) {
        MostraNomeUF(ui->CboUf->currentText().left(2), ui->LblEstado);
        // The establishment's address as the unit gives it today.
        localizacaoEscolhida();
        // Reads the accountant's name directly rather than through BuscaContador, so loading a
        // firm never shows the missing-accountant warning.
        const auto contador = NomeDoContribuinte(ui->CboContador->currentText());
        ui->lblContador->setText(contador.value_or(QString()));
    }
    ui->CmdImovel->setEnabled(false);
    for (AbaDependente* a : abas()) a->reinicia();
    habilitaImpressao(achou);
    acertaInscricaoAutomatica();
}

bool FrmTbPessoaJuridica::validaDados() {
    // Shows the message, focuses the field if it can take focus, and returns false. The checks
    // below stop at the first refusal.
    auto recusa = [](const QString& texto, QWidget* campo) {
        Mensagem(texto, vbCritical);
        if (campo->isEnabled()) campo->setFocus();
        return false;
    };
    const QString natureza = ui->CboNaturezaJuridica->currentText();
    // Only digits count, so a mask holding nothing but separators counts as no registration.
    const bool inscrito = !SoDigitos(ui->MskInscricao_Municipal->displayText()).isEmpty();
    if (ui->TxtNome_Razao->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Informe os dados solicitados!"), ui->TxtNome_Razao);
    // Every nature of group "4" is refused here, including the 4081 used for natural persons.
    if (natureza.startsWith(QLatin1Char('4')))
        return recusa(QStringLiteral("Cadastre os contribuintes autônomos e pessoas físicas na tela específica!"),
                      ui->CboNaturezaJuridica);
    if (natureza.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe a natureza jurídica da pessoa!"), ui->CboNaturezaJuridica);
    const bool digitado = modoEdicao() == ModoEdicao::Inclusao || modoEdicao() == ModoEdicao::Alteracao;
    if (digitado && !documentoValido(ui->MskCnpj, QStringLiteral("CNPJ"), ValidaCNPJ)) return false;
    // The registration is required only when numbers are not drawn by the program and the nature
    // is outside group "1". For example, with automatic numbers off, "2062-..." and an empty box,
    // the save is refused.
    if (!GeraInscricaoAutomatica && !naturezaPublica() && !inscrito)
        return recusa(QStringLiteral("Informe a Inscrição Municipal!"), ui->MskInscricao_Municipal);
    const bool baixada = ValidaData(ui->MskData_Baixa->displayText());
    if (baixada && ui->CboMotivo_baixa->currentText().trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o motivo da baixa!"), ui->CboMotivo_baixa);
    // A reason without a closure date is not kept.
    if (!baixada && !ui->CboMotivo_baixa->currentText().isEmpty()) ui->CboMotivo_baixa->setEditText(QString());
    // A collection regime and a start date are required only once the firm has a registration; the
    // regime is not asked of group "1".
    if (!naturezaPublica() && inscrito && ui->CboRegime_Recolhimento->currentText().trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o regime de recolhimento!"), ui->CboRegime_Recolhimento);
    if (inscrito && !ValidaData(ui->MskInicio_Atividade->displayText()))
        return recusa(QStringLiteral("Informe a data de início de atividades!"), ui->MskInicio_Atividade);
    if (!FormContribuinte::validaDados()) return false;
    // Runs only after every check has passed. It may warn about the accountant, but the save goes
    // on.
    BuscaContador();
    return true;
}

QString FrmTbPessoaJuridica::proximoCodigo() {
    const QString codigo = FormContribuinte::proximoCodigo();
    // The question comes after the base has drawn the firm's code, and the answer does not change
    // that code. A No leaves the box blank, which validaDados accepts while numbers are drawn
    // automatically.
    if (GeraInscricaoAutomatica && SoDigitos(ui->MskInscricao_Municipal->displayText()).isEmpty()) pedeInscricao();
    return codigo;
}

ResultadoGravacao FrmTbPessoaJuridica::dependentes(ModoEdicao modo, QVector<OperacaoGravacao>& operacoes) {
    // The partners go with the firm, and only with it.
    if (modo == ModoEdicao::Exclusao && registroNaGravacao()) {
        OperacaoGravacao socios{QStringLiteral("TbSocios"), modo, {},
                                {{QStringLiteral("CodPessoa"), ValorSql::texto(codigo())},
                                 {QStringLiteral("TipoPessoa"), ValorSql::texto(Contribuinte::Juridica)}}};
        socios.exigeLinha = false;
        operacoes << socios;
    }
    return ResultadoGravacao::Gravado;
}

bool FrmTbPessoaJuridica::pedeInscricao() {
    const int resposta =
        Mensagem(QStringLiteral("Deseja gerar um número de Inscrição Municipal para este contribuinte?") + '\r' +
                     QStringLiteral("Responda Sim caso este faça parte do cadastro econômico."),
                 vbYesNo | vbQuestion, QStringLiteral("Inscrição Municipal"));
    // Any answer but Yes leaves the box untouched and returns false.
    if (resposta != vbYes) return false;
    ui->MskInscricao_Municipal->setText(GeraInscricaoMunicipal());
    return true;
}

void FrmTbPessoaJuridica::GeraInscricao() {
    // A click while the label is disabled, or while automatic numbers are off, does nothing.
    if (!GeraInscricaoAutomatica || !ui->Label60->isEnabled()) return;
    protegido([this] {
        // After a number is drawn, the box has digits, so acertaInscricaoAutomatica turns the
        // label off.
        if (pedeInscricao()) acertaInscricaoAutomatica();
    });
}

bool FrmTbPessoaJuridica::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a left-button release on Label60 is handled here and consumed. Every other event goes
    // on to the base.
    if (objeto == ui->Label60 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        GeraInscricao();
        return true;
    }
    return FormContribuinte::eventFilter(objeto, evento);
}

void FrmTbPessoaJuridica::BuscaContador() {
    protegido([this] {
        const auto nome = NomeDoContribuinte(ui->CboContador->currentText());
        if (nome) {
            ui->lblContador->setText(*nome);
            return;
        }
        ui->lblContador->clear();
        // With no accountant found, the label is cleared. The warning and focus move happen only
        // for a firm that has a registration and a nature outside group "1".
        if (SoDigitos(ui->MskInscricao_Municipal->displayText()).isEmpty() || naturezaPublica()) return;
        Mensagem(QStringLiteral("Não foi informado o Contador para esta empresa!"), vbExclamation);
        if (ui->CboContador->isEnabled()) ui->CboContador->setFocus();
    });
}

DadosImpressoFirma FrmTbPessoaJuridica::dadosImpressao() const {
    DadosImpressoFirma d;
    d.codigo = codigo().trimmed();
    // The licence fields come from whatever licence the licence tab holds at the moment.
    d.numeroAlvara = alvaras_->numero();
    d.validadeAlvara = alvaras_->validade();
    d.emissaoAlvara = alvaras_->emissao();
    d.endereco = ui->LblEndereco->text();
    return d;
}

void FrmTbPessoaJuridica::ImprimeFic() {
    const DadosImpressoFirma d = dadosImpressao();
    MostraRelatorio([&d] { return PreparaFic(d); });
}

void FrmTbPessoaJuridica::ImprimeCertidaoBaixa() {
    const QString cod = codigo().trimmed();
    // An empty text from RecusaCertidaoBaixa means the certificate may be issued today; any other
    // text is shown as the reason.
    const QString recusa = RecusaCertidaoBaixa(cod, QDate::currentDate());
    if (!recusa.isEmpty()) {
        Mensagem(recusa, vbInformation, QStringLiteral("Emissão de Certidão de Baixa"));
        return;
    }
    MostraRelatorio([&cod] { return PreparaCertidaoBaixa(cod); });
}

void FrmTbPessoaJuridica::Imprime() {
    // A screen with no code prints nothing, whichever item is chosen.
    if (codigo().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o código do contribuinte"), vbInformation, windowTitle());
        return;
    }
    const QString item = ui->CboImprimir->currentText();
    try {
        // The first character of the menu item picks the print. An ErroExecucao from any of them
        // is caught below and shown with its number and description.
        switch ((item.isEmpty() ? QChar() : item[0]).unicode()) {
        case '1': ImprimeExtratoPessoa(codigo().trimmed(), QStringLiteral("R")); break;
        case '2': ImprimeFic(); break;
        case '3':
            // The newest operating licence of the firm.
            alvaras_->CarregaNumerosAlvara(true);
            // The numbers must be loaded first so the licence printed is the newest one.
            alvaras_->ImprimeAlvara();
            break;
        case '4': ImprimeCertidaoBaixa(); break;
        case '5': EmiteCertidaoNegativa(ui->MskCnpj, QStringLiteral("CNPJ")); break;
        case '6': {
            const QString cod = codigo().trimmed();
            MostraRelatorio([&cod] { return PreparaImoveisContribuinte(cod); });
            break;
        }
        default: break;
        }
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroEmissao(e.numero(), e.descricao()), vbCritical, windowTitle());
    }
}
