/*
 * Register of autonomous professionals, built on FormContribuinte. The constructor embeds the
 * activities, documents and exemptions tabs in their frames and lists the TbPessoas columns. It
 * calls configura, then wires boxes, lists, establishment, accountant and tabs. The overridden
 * register steps (recebeCodigo, novo, altera, aposCarregar, chaveLeitura, validaDados,
 * camposGravacao) switch frames, printing and defaults for each state. Printing is chosen by the
 * first character of the CboImprimir item.
 */
#include "FrmTbAutonomos.h"

#include "AbaAtividades.h"
#include "AbaDocumentos.h"
#include "AbaIsencoes.h"
#include "Contribuintes.h"
#include "ImpressosFirma.h"
#include "ui_FrmTbAutonomos.h"

#include "core/Codigos.h"
#include "core/Combos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Listas.h"
#include "core/Mensagens.h"

namespace {

// The pages of SstabDadosComp.
enum Pagina { CadMunicipal, Contato, Atividades, Documentos, Isencoes };

// Written into the regime box by both novo and altera.
const QString RegimePadrao = QStringLiteral("3 - Valor Fixo");
// Saved as NaturezaJuridica on every write, whatever was loaded.
const QString NaturezaAutonomo = QStringLiteral("4103");

// The professional's CPF is checked for duplicates only.
bool QualquerCpf(const QString&) { return true; }

}  // namespace

FrmTbAutonomos::FrmTbAutonomos(QWidget* parent) : FormContribuinte(PessoasPesquisadas::Autonomos, parent), ui(std::make_unique<Ui::FrmTbAutonomos>()) {
    ui->setupUi(this);
    // Margins are zeroed so the tab fills its frame; each tab is created with its frame as parent.
    const auto poe = [](QWidget* frame, AbaDependente* aba) {
        frame->layout()->setContentsMargins(0, 0, 0, 0);
        frame->layout()->addWidget(aba);
    };
    poe(ui->FreAtividades, atividades_ = new AbaAtividades(TabelaPesquisada::AtividadeAutonomo, ui->FreAtividades));
    poe(ui->FreDocs, documentos_ = new AbaDocumentos(ui->FreDocs));
    poe(ui->FreIsencoes, isencoes_ = new AbaIsencoes(ui->FreIsencoes));

    DefinicaoCadastro d = definicaoPessoa(Contribuinte::Autonomo);
    // The row is written by its code alone, so that a natural person loaded
    // here becomes an autonomous professional when saved.
    d.campos[0].chave = false;
    // The list order is the column order. The inicio columns store a prefix: for example, "3 -
    // Valor Fixo" is stored as "3", and the state as its first two characters.
    d.campos << texto("Nome_Razao", "TxtNome_Razao") << texto("NomeMae", "TxtNome_Mae") << digitos("CPF", "MskCpf")
             << digitos("RG", "MskRg") << texto("OrgaoEmissoRG", "TxtOrgao_Emissor") << digitos("Cep", "MskCep")
             << texto("TipoLogra", "CboTipoLogra") << texto("Logradouro", "TxtLogradouro")
             << texto("Numero", "TxtNumero") << texto("Bairro", "TxtSetor") << texto("Complemento", "TxtComplemento")
             << texto("Cidade", "TxtCidade") << inicio("Uf", "CboUf", 2) << texto("Caixa_Postal", "TxtCaixa_Postal")
             << texto("CCI", "LblCodigo_Imovel") << digitos("InscricaoMunicipal", "MskInscricao_Municipal")
             << inicio("Regime_Recolhimento", "CboRegime_Recolhimento", 1)
             << data("DataInicioAtividade", "MskInicio_Atividade") << data("Data_Baixa", "MskData_Baixa")
             << inicio("Motivo_Baixa", "CboMotivo_baixa", 1) << texto("Telefone", "TxtTelefones")
             << texto("Fax", "TxtFax") << texto("Celular", "TxtCelular") << texto("Email", "TxtEmail")
             << texto("Contador_Responsavel", "CboContador")
             << CampoCadastro::marcacao(QStringLiteral("Localizacao"), QStringLiteral("ChkLocalizacao"))
             << inicio("Sexo", "CboSexo", 1) << inicio("UfOrgao_Emissor", "CboUfOrgao_Emissor", 2)
             << inicio("EstadoCivil", "CboEstado_Civil", 1) << inicio("Escolaridade", "CboGrauInstrucao", 1)
             << CampoCadastro::variavel(QStringLiteral("NaturezaJuridica"), [] { return ValorSql::texto(NaturezaAutonomo); })
             << texto("Usuario_Inclusao", "lblUsuario_Inclusao") << data("Data_Inclusao", "lblData_Inclusao")
             << campoUsuarioAlteracao() << campoDataAlteracao();
    d.larguraTwips = 11115;
    d.alturaTwips = 7635;
    // Must run before the prepara* calls and the tab wiring below.
    configura(d);

    // Both steps fill lists from the database, so they run under protegido.
    protegido([this] {
        preparaEndereco({{ui->CboUf, ui->LblEstado}, {ui->CboUfOrgao_Emissor, ui->LblUfOrgao_Emissor}});
        PopulaAutonomos();
    });
    // Flags are (vazioSeDesconhecido, umCaractere). Sexo empties unknown text and holds one
    // character. Estado civil keeps unknown text but holds one character. Grau de instrução
    // empties unknown text. Regime and reason keep what was typed.
    preparaCodificado(ui->CboRegime_Recolhimento, ItensRegimeRecolhimento(), false);
    preparaCodificado(ui->CboMotivo_baixa, ItensMotivoBaixa(), false);
    preparaCodificado(ui->CboSexo, ItensSexo(), true, true);
    preparaCodificado(ui->CboEstado_Civil, ItensEstadoCivil(), false, true);
    preparaCodificado(ui->CboGrauInstrucao, ItensGrauInstrucao(), true);
    ui->CboEstado_Civil->lineEdit()->setPlaceholderText(QStringLiteral("Estado Civil"));
    ui->CboSexo->lineEdit()->setPlaceholderText(QStringLiteral("Sexo"));
    preparaEmail(ui->TxtEmail);
    // A name or CPF like another taxpayer's is always asked about, never refused.
    preparaNome(ui->TxtNome_Razao, [] { return true; });
    // QualquerCpf accepts any digits, so this box gets only the duplicate check.
    preparaDocumento(ui->MskCpf, QStringLiteral("CPF"), QualquerCpf, [] { return true; });
    preparaEstabelecimento();
    preparaContador([this] { BuscaContador(); });

    atividades_->definePulaParaBotoes(true);
    // Each tab is tied to this form and to its key filter.
    for (AbaDependente* a : abas()) a->conecta(this, teclado());
    // Selecting a page lists that tab's rows; entraCodigoEconomico blocks this signal.
    connect(ui->SstabDadosComp, &QTabWidget::currentChanged, this, [this](int i) { protegido([&] { abaEscolhida(i); }); });
    ui->CboImprimir->setCurrentIndex(-1);
    // Printing stays off until aposCarregar finds a record.
    habilitaImpressao(false);
    connect(ui->CmdImprimir, &QPushButton::clicked, this, [this] { protegido([this] { Imprime(); }); });
}

FrmTbAutonomos::~FrmTbAutonomos() = default;

QList<AbaDependente*> FrmTbAutonomos::abas() const { return {atividades_, documentos_, isencoes_}; }

void FrmTbAutonomos::abaEscolhida(int indice) {
    // Indexed by Pagina: CadMunicipal and Contato list nothing.
    switch (indice) {
    case Atividades: atividades_->Lista(); break;
    case Documentos: documentos_->Lista(); break;
    case Isencoes: isencoes_->Lista(); break;
    default: break;
    }
}

void FrmTbAutonomos::habilitaFrames(bool atividades, bool dados, bool documentos) {
    // Exemptions follow the activities flag, and the contact frame follows the economic-data flag.
    HabilitaMoldura(ui->FreAtividades, atividades);
    HabilitaMoldura(ui->FreIsencoes, atividades);
    ui->FreDadosEconomicos->setEnabled(dados);
    ui->FreDadosContato->setEnabled(dados);
    HabilitaMoldura(ui->FreDocs, documentos);
    // Every tab is reset after any change of frames.
    for (AbaDependente* a : abas()) a->reinicia();
}

void FrmTbAutonomos::habilitaImpressao(bool habilita) {
    ui->CboImprimir->setEnabled(habilita);
    ui->CmdImprimir->setEnabled(habilita);
}

void FrmTbAutonomos::PopulaAutonomos() {
    // The typed text is kept, and signals are blocked, so refilling the list neither loses it nor
    // fires the code handlers.
    const QString texto = ui->CboCodigo->currentText();
    const QSignalBlocker bloqueio(ui->CboCodigo);
    PreencheCombo(ui->CboCodigo,
                  QStringLiteral("select CodPessoa from TbPessoas where TipoPessoa = %1 order by CodPessoa desc limit 50")
                      .arg(Aspas(Contribuinte::Autonomo)),
                  QStringLiteral("CodPessoa"));
    ui->CboCodigo->setEditText(texto);
}

void FrmTbAutonomos::recebeCodigo() {
    FormContribuinte::recebeCodigo();
    entraCodigoEconomico();
    habilitaFrames(false, false, false);
    habilitaImpressao(false);
    // Refilled on each return to the code box, so codes saved meanwhile appear.
    protegido([this] { PopulaAutonomos(); });
}

CamposSql FrmTbAutonomos::chaveLeitura() {
    // Autonomous professionals and natural persons load; firms do not.
    CamposSql r = FormContribuinte::chaveLeitura();
    const auto tipo = TipoDoContribuinte(codigo());
    // The read key follows the code's current kind. A natural person's code reads with Fisica and
    // loads; any other code reads as Autonomo, so firms do not match. Saving then writes Autonomo,
    // because the kind is not part of the write key.
    r.push_back({QStringLiteral("TipoPessoa"),
                 ValorSql::texto(tipo == Contribuinte::Fisica ? Contribuinte::Fisica : Contribuinte::Autonomo)});
    return r;
}

void FrmTbAutonomos::novo() {
    FormContribuinte::novo();
    // New record: data and documents open, activities and exemptions closed.
    habilitaFrames(false, true, true);
    habilitaImpressao(false);
    comecaEdicaoEconomica(true);
    ui->CboRegime_Recolhimento->setEditText(RegimePadrao);
    // With automatic numbers the box is locked; camposGravacao fills it at save.
    if (GeraInscricaoAutomatica) ui->MskInscricao_Municipal->setEnabled(false);
}

void FrmTbAutonomos::altera() {
    FormContribuinte::altera();
    // Altering opens every frame, unlike novo.
    habilitaFrames(true, true, true);
    habilitaImpressao(false);
    comecaEdicaoEconomica(false);
    // The regime is offered again from the fixed value; the clerk may change it.
    ui->CboRegime_Recolhimento->setEditText(RegimePadrao);
    if (GeraInscricaoAutomatica) ui->MskInscricao_Municipal->setEnabled(false);
}

void FrmTbAutonomos::aposCarregar(bool achou) {
    FormContribuinte::aposCarregar(achou);
    if (achou) {
        // State names are not shown by loading alone, so they are refreshed here.
        MostraNomeUF(ui->CboUf->currentText().left(2), ui->LblEstado);
        MostraNomeUF(ui->CboUfOrgao_Emissor->currentText().left(2), ui->LblUfOrgao_Emissor);
        // The establishment's address as the unit gives it today.
        localizacaoEscolhida();
        // The accountant's name is looked up only when a code was loaded.
        if (!ui->CboContador->currentText().trimmed().isEmpty()) BuscaContador();
    }
    // These three run for a miss as well: no property search, tabs reset, and printing only for a
    // found record.
    ui->CmdImovel->setEnabled(false);
    for (AbaDependente* a : abas()) a->reinicia();
    habilitaImpressao(achou);
}

bool FrmTbAutonomos::validaDados() {
    // A blank name is refused here, before the base validations run.
    if (ui->TxtNome_Razao->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        focaPrimeiroCampo();
        return false;
    }
    return FormContribuinte::validaDados();
}

CamposSql FrmTbAutonomos::camposGravacao() {
    // Called only for a row about to be written: a deletion draws nothing.
    const ModoEdicao modo = modoEdicao();
    const bool grava = modo == ModoEdicao::Inclusao || modo == ModoEdicao::Alteracao;
    // The number is generated only when saving with an empty box, and before the base collects the
    // columns, so the generated value is the one written.
    if (grava && GeraInscricaoAutomatica && SoDigitos(ui->MskInscricao_Municipal->displayText()).isEmpty())
        ui->MskInscricao_Municipal->setText(GeraInscricaoMunicipal());
    return FormContribuinte::camposGravacao();
}

void FrmTbAutonomos::BuscaContador() {
    protegido([this] {
        // A professional need not have an accountant.
        if (ui->CboContador->currentText().trimmed().isEmpty()) {
            ui->lblContador->clear();
            return;
        }
        const auto nome = NomeDoContribuinte(ui->CboContador->currentText());
        // A name found is shown. A code with no taxpayer clears the label, warns, and returns the
        // focus to the box if it is enabled.
        if (nome) {
            ui->lblContador->setText(*nome);
            return;
        }
        ui->lblContador->clear();
        Mensagem(QStringLiteral("Contador não cadastrado!"), vbExclamation);
        if (ui->CboContador->isEnabled()) ui->CboContador->setFocus();
    });
}

void FrmTbAutonomos::ImprimeFic() {
    DadosImpressoFirma d;
    d.codigo = codigo().trimmed();
    d.endereco = ui->LblEndereco->text();
    // d is captured by reference; it is used while MostraRelatorio runs.
    MostraRelatorio([&d] { return PreparaFic(d); });
}

void FrmTbAutonomos::ImprimeUltimoAlvara() {
    const QString cod = codigo().trimmed();
    const QStringList numeros = NumerosDeAlvara(cod, true);
    // value(0) gives an empty string for an empty list, which the test below catches.
    ui->TxtNumeroAlvara->setText(numeros.value(0));
    if (ui->TxtNumeroAlvara->text().isEmpty()) {
        Mensagem(QStringLiteral("Não existe alvará para emitir"), vbInformation, windowTitle());
        return;
    }
    const QString numero = ui->TxtNumeroAlvara->text();
    // cod and numero are captured by reference and used within this call.
    MostraRelatorio([&cod, &numero] { return PreparaUltimoAlvara(cod, numero); });
}

void FrmTbAutonomos::Imprime() {
    const QString item = ui->CboImprimir->currentText();
    try {
        // The first character of the item selects the action. An empty item becomes QChar(), code
        // 0, and falls to default, as do "4" and any other character.
        switch ((item.isEmpty() ? QChar() : item[0]).unicode()) {
        case '1': ImprimeExtratoPessoa(codigo().trimmed(), QStringLiteral("R")); break;
        case '2': ImprimeFic(); break;
        case '3': ImprimeUltimoAlvara(); break;
        case '5':
            // Item 5 here only reports a missing CPF, and only when PermiteCpfDuplicado is set.
            if (PermiteCpfDuplicado && SoDigitos(ui->MskCpf->displayText()).isEmpty())
                Mensagem(QStringLiteral("Para emissão da certidão, o contribuinte deve possuir um CPF"), vbCritical,
                         QStringLiteral("Emissão de Certidão Negativa"));
            break;
        default: break;
        }
    } catch (const ErroExecucao& e) {
        // Catches ErroExecucao from the leaflet and licence items; the statement item already
        // handles its own.
        Mensagem(TextoErroEmissao(e.numero(), e.descricao()), vbCritical, windowTitle());
    }
}
