/*
 * Edits TbTomador rows through the FormCadastro base, configured by one DefinicaoCadastro that
 * names the table, the code counter, the required name box and the column-to-widget bindings. A
 * pair of radio buttons chooses whether the CNPJ box or the CPF box is the active document, and
 * the Tipo column stores that choice. When focus leaves a document box during inclusion or
 * alteration, the box's check digits are tested and a document that another taker already has is
 * refused. If the document passes, the name, registrations and address are copied from a taxpayer
 * with the same document. validaDados repeats the document check on the active box at save time.
 */
#include "FrmTbTomador.h"

#include "ui_FrmTbTomador.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/CpfCnpj.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"

FrmTbTomador::FrmTbTomador(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbTomador>()) {
    ui->setupUi(this);
    ui->MskCnpj->setInputMask(MascaraQt(QStringLiteral("##-###-###/####-##")));
    ui->MskCpf->setInputMask(MascaraQt(QStringLiteral("### ### ###-##")));
    ui->MskCep->setInputMask(MascaraQt(QStringLiteral("##-###-###")));
    ui->MskInscricaoMunicipal->setInputMask(MascaraQt(QString(20, QLatin1Char('#'))));
    ui->MskInscricaoEstadual->setInputMask(MascaraQt(QString(35, QLatin1Char('#'))));
    for (QLineEdit* caixa :
         {ui->MskCnpj, ui->MskCpf, ui->MskCep, ui->MskInscricaoMunicipal, ui->MskInscricaoEstadual})
        AlargaCaixaAMascara(caixa);
    // Codes come from the "Tomador" counter and are six characters wide, and the only required box
    // is TxtNome.
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbTomador");
    d.tabelaPesquisada = TabelaPesquisada::Tomador;
    d.colunaCodigo = QStringLiteral("Tomador");
    d.larguraCodigo = 6;
    d.contador = QStringLiteral("Tomador");
    d.larguraContador = 6;
    d.caixaCodigo = QStringLiteral("cboCodigo");
    d.primeiroCampo = QStringLiteral("OptDoc_0");
    d.obrigatorios = {QStringLiteral("TxtNome")};
    d.pesquisaSemTecla = false;
    // Tipo is bound to no widget. It is computed from the radio pair: "0" when OptDoc_0 is checked
    // and "1" otherwise.
    CampoCadastro tipo = CampoCadastro::variavel(QStringLiteral("Tipo"), [this] {
        return ValorSql::texto(ui->OptDoc_0->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    });
    // carrega together with mostra reads Tipo back into the radio pair, and any stored value other
    // than "0" after trimming checks OptDoc_1.
    tipo.carrega = true;
    tipo.mostra = [this](const Recordset& rs) {
        if (rs.texto(QStringLiteral("Tipo")).trimmed() == QLatin1String("0")) ui->OptDoc_0->setChecked(true);
        else ui->OptDoc_1->setChecked(true);
    };
    d.campos = {
        CampoCadastro::texto(QStringLiteral("Nome"), QStringLiteral("TxtNome")),
        CampoCadastro::digitos(QStringLiteral("CNPJ"), QStringLiteral("MskCnpj")),
        CampoCadastro::digitos(QStringLiteral("CPF"), QStringLiteral("MskCpf")),
        tipo,
        CampoCadastro::digitos(QStringLiteral("InscricaoMunicipal"), QStringLiteral("MskInscricaoMunicipal")),
        CampoCadastro::digitos(QStringLiteral("InscricaoEstadual"), QStringLiteral("MskInscricaoEstadual")),
        CampoCadastro::texto(QStringLiteral("Bairro"), QStringLiteral("TxtSetor")),
        CampoCadastro::texto(QStringLiteral("Logradouro"), QStringLiteral("TxtLogradouro")),
        CampoCadastro::texto(QStringLiteral("Numero"), QStringLiteral("TxtNumero")),
        CampoCadastro::digitos(QStringLiteral("CEP"), QStringLiteral("MskCep")),
        CampoCadastro::texto(QStringLiteral("Cidade"), QStringLiteral("TxtCidade")),
        CampoCadastro::texto(QStringLiteral("UF"), QStringLiteral("CboUf")),
    };
    d.larguraTwips = 9885;
    d.alturaTwips = 4875;
    configura(d);

    // The column holds six characters and the state two: longer entries are cut as typed.
    ui->TxtNumero->setMaxLength(6);
    ui->CboUf->lineEdit()->setMaxLength(2);
    // Only the button that becomes checked runs escolheDocumento, because the other button's
    // uncheck passes false. So one switch makes exactly one call.
    for (QRadioButton* opcao : {ui->OptDoc_0, ui->OptDoc_1})
        connect(opcao, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada) escolheDocumento();
        });
    // Moving from the CNPJ box to an OptDoc button skips the check, so the clerk can change the
    // document type without being held back by a half-typed CNPJ. A null new focus still runs the
    // check.
    Foco::aoSair(ui->MskCnpj, [this](QWidget* novo) {
        if (novo && novo->objectName().toUpper().startsWith(QLatin1String("OPTDOC"))) return;
        protegido([&] { saiDocumento(ui->MskCnpj, novo); });
    });
    Foco::aoSair(ui->MskCpf, [this](QWidget* novo) {
        // The CPF box also lets focus go to CmdRetorna without a check.
        if (novo && (novo->objectName().toUpper().startsWith(QLatin1String("OPTDOC")) || novo == ui->CmdRetorna))
            return;
        protegido([&] { saiDocumento(ui->MskCpf, novo); });
    });
}

FrmTbTomador::~FrmTbTomador() = default;

// Returns the CNPJ box while OptDoc_0 is checked and the CPF box otherwise, which matches the Tipo
// value that gets saved.
QLineEdit* FrmTbTomador::documento() const { return ui->OptDoc_0->isChecked() ? ui->MskCnpj : ui->MskCpf; }

void FrmTbTomador::escolheDocumento() {
    // Outside any edit mode the boxes keep whatever enabled state they have.
    if (modoEdicao() == ModoEdicao::Nenhum) return;
    ui->MskCnpj->setEnabled(ui->OptDoc_0->isChecked());
    ui->MskCpf->setEnabled(!ui->OptDoc_0->isChecked());
}

// A new taker starts with the CNPJ chosen, as the screen is designed.
void FrmTbTomador::novo() {
    FormCadastro::novo();
    // setChecked on a button that is already checked emits no toggled signal, so escolheDocumento
    // is called explicitly afterwards to enable the right box.
    ui->OptDoc_0->setChecked(true);
    escolheDocumento();
}

void FrmTbTomador::altera() {
    FormCadastro::altera();
    // Runs after the base call, so it reads the mode and the radio state as the base leaves them.
    escolheDocumento();
}

bool FrmTbTomador::documentoAceito(QLineEdit* caixa) {
    const bool cnpj = caixa == ui->MskCnpj;
    // Only the digits of the displayed text are checked and searched, so mask punctuation never
    // reaches the query.
    const QString valor = SoDigitos(caixa->displayText());
    if (!(cnpj ? ValidaCNPJ(valor) : ValidaCPF(valor))) {
        Mensagem(cnpj ? QStringLiteral("CNPJ inválido") : QStringLiteral("CPF inválido"), vbInformation, windowTitle());
        // A disabled box cannot take focus, so focus is only sent back to an enabled one.
        if (caixa->isEnabled()) caixa->setFocus();
        return false;
    }
    const QString coluna = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    QString sql = QStringLiteral("Select Tomador from TbTomador where ") + coluna + QStringLiteral(" = ") + Aspas(valor);
    // In an alteration the taker being edited is excluded, so its own stored document does not
    // count as a duplicate. For example, taker 000012 keeping its CNPJ finds no row.
    if (modoEdicao() == ModoEdicao::Alteracao) sql += QStringLiteral(" and Tomador <> ") + Aspas(codigo());
    const Recordset rs = LeConsulta(sql);
    if (!rs.vazio()) {
        Mensagem(coluna + QStringLiteral(" já cadastrado anteriormente: ") + rs.texto(QStringLiteral("Tomador")),
                 vbInformation, windowTitle());
        if (caixa->isEnabled()) caixa->setFocus();
        return false;
    }
    return true;
}

bool FrmTbTomador::saiDocumento(QLineEdit* caixa, QWidget*) {
    // Leaving a box in any other mode never refuses.
    if (modoEdicao() != ModoEdicao::Inclusao && modoEdicao() != ModoEdicao::Alteracao) return true;
    if (!documentoAceito(caixa)) return false;
    // The taxpayer copy runs only after the document has been accepted.
    ProcuraPessoa(caixa == ui->MskCnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), SoDigitos(caixa->displayText()));
    return true;
}

// A taxpayer with the same document gives the taker its name, registrations
// and address.
void FrmTbTomador::ProcuraPessoa(const QString& campo, const QString& valor) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbPessoas where ") + NomeSql(campo) +
                                    QStringLiteral(" = ") + Aspas(valor) + QStringLiteral(" limit 1"));
    // When no taxpayer matches, the form is left as typed.
    if (rs.vazio()) return;
    const std::pair<QWidget*, const char*> copias[] = {
        {ui->TxtNome, "Nome_Razao"},       {ui->MskCnpj, "CNPJ"},          {ui->MskCpf, "CPF"},
        {ui->MskInscricaoMunicipal, "InscricaoMunicipal"}, {ui->MskInscricaoEstadual, "InscricaoEstadual"},
        {ui->TxtSetor, "Bairro"},          {ui->TxtLogradouro, "Logradouro"}, {ui->TxtNumero, "Numero"},
        {ui->MskCep, "CEP"},               {ui->TxtCidade, "Cidade"},      {ui->CboUf, "UF"},
    };
    // Both document boxes are in the list, so the inactive box also receives the taxpayer's value.
    for (const auto& [controle, coluna] : copias) AtribuiValor(controle, rs.valor(QString::fromLatin1(coluna)));
}

// The document is checked again at the save: a taker never goes to the
// register with a document that is not valid or that another taker has.
bool FrmTbTomador::validaDados() {
    // The base checks run first, and a deletion needs no document check.
    if (!FormCadastro::validaDados()) return false;
    if (modoEdicao() == ModoEdicao::Exclusao) return true;
    // guarda lives until the return, covering the message and any setFocus inside documentoAceito.
    SuspendeFoco guarda;
    return documentoAceito(documento());
}
