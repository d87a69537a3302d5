/*
 * Configures the CNAE subclass register on FormCnae's shared flow. The seven-digit subclass code
 * is the key; the value fields come from camposValores, and the four level codes plus the CTM and
 * LC 116 codes are stored as text. As each level box is edited, its label shows that level's
 * description read from the level's table. Leaving a level box lists the codes of the level below,
 * except while altering. Leaving the class box checks that the class exists, and saving requires
 * the code to agree with its section and class.
 */
#include "FrmTbCnae.h"

#include "ui_FrmTbCnae.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QLabel>
#include <QLineEdit>

FrmTbCnae::FrmTbCnae(QWidget* parent) : FormCnae(parent), ui(std::make_unique<Ui::FrmTbCnae>()) {
    ui->setupUi(this);
    // Completers are removed so that codes typed are not replaced by suggestions from the lists.
    for (QComboBox* c : {ui->CboSecao, ui->CboDivisao, ui->CboGrupo, ui->CboClasse, ui->CboLc116}) c->setCompleter(nullptr);
    DefinicaoCadastro d = definicaoCnae(QStringLiteral("TbCnae"), QStringLiteral("Codigo_Cnae"), 7, TabelaPesquisada::Cnae);
    d.primeiroCampo = QStringLiteral("CboSecao");
    d.pesquisaPorTecla = true;
    d.campos << camposValores() << CampoCadastro::texto(QStringLiteral("CodCTM"), QStringLiteral("txtCodCTM"))
             << CampoCadastro::texto(QStringLiteral("CodLC116"), QStringLiteral("CboLc116"))
             << CampoCadastro::texto(QStringLiteral("Secao"), QStringLiteral("CboSecao"))
             << CampoCadastro::texto(QStringLiteral("Divisao"), QStringLiteral("CboDivisao"))
             << CampoCadastro::texto(QStringLiteral("Grupo"), QStringLiteral("CboGrupo"))
             << CampoCadastro::texto(QStringLiteral("Classe"), QStringLiteral("CboClasse"));
    configuraNivel(d, 10785, 7065, QString(), QStringLiteral("grupos"));
    preparaValores();

    // Each level's box shows the level's description beside it.
    const struct {
        QComboBox* caixa;
        QLabel* rotulo;
        const char* tabela;
        const char* coluna;
    } niveis[] = {{ui->CboSecao, ui->LblSecao, "TbCnae_Secao", "Secao"},
                  {ui->CboDivisao, ui->LblDivisao, "TbCnae_Divisao", "Divisao"},
                  {ui->CboGrupo, ui->LblGrupo, "TbCnae_Grupo", "Grupo"},
                  {ui->CboClasse, ui->LblClasse, "TbCnae_Classe", "Classe"}};
    for (const auto& n : niveis) {
        QLabel* rotulo = n.rotulo;
        const QString tabela = QLatin1String(n.tabela);
        const QString coluna = QLatin1String(n.coluna);
        // Each edit runs a lookup. An empty or blank text clears the label without querying.
        connect(n.caixa, &QComboBox::editTextChanged, this, [this, rotulo, tabela, coluna](const QString& texto) {
            protegido([&] {
                rotulo->setText(texto.trimmed().isEmpty()
                                    ? QString()
                                    : BuscaValor(tabela, coluna, texto.trimmed(), QStringLiteral("Descricao")));
            });
        });
    }

    // Keys: one character of section, completed from its list; digits for the others.
    teclado()->defineTecla(ui->CboSecao, [this](const QString& texto, int tecla) {
        if (tecla == Qt::Key_Escape) {
            executaRetorna();
            return true;
        }
        if (texto.size() != 1 || !texto[0].isPrint()) return false;
        // Once the box holds text with none selected, every further printable key is swallowed. To
        // change the section, its text must first be selected.
        if (!ui->CboSecao->currentText().trimmed().isEmpty() && !ui->CboSecao->lineEdit()->hasSelectedText()) return true;
        int t = texto[0].unicode();
        // AutoCompletaCombo takes the key's code by reference. When it sets the code to 0 the key
        // is reported as handled; otherwise the key goes on to the box.
        AutoCompletaCombo(ui->CboSecao, t);
        return t == 0;
    });
    // The digit limits are: division 2, group 3, class 5 and LC 116 4.
    teclado()->defineCaixaDigitos(ui->CboDivisao, 2);
    teclado()->defineCaixaDigitos(ui->CboGrupo, 3);
    teclado()->defineCaixaDigitos(ui->CboClasse, 5);
    teclado()->defineCaixaDigitos(ui->CboLc116, 4);
    Foco::aoSair(ui->CboLc116, [this](QWidget*) {
        // The LC 116 code is padded with the mask 0000 whenever the box is left.
        ui->CboLc116->setEditText(FormataNumero(ui->CboLc116->currentText().trimmed(), QStringLiteral("0000")));
    });

    // A new subclass chooses its place level by level; a loaded or altered
    // one keeps its codes unless they are typed anew.
    Foco::aoSair(ui->CboSecao, [this](QWidget*) {
        // The codes offered come from the section as typed. listaAbaixo ignores them while a
        // record is being altered.
        protegido([this] { listaAbaixo(ui->CboDivisao, DivisoesDaSecao(ui->CboSecao->currentText().trimmed())); });
    });
    Foco::aoSair(ui->CboDivisao, [this](QWidget*) {
        protegido([this] { listaAbaixo(ui->CboGrupo, GruposDaDivisao(ui->CboDivisao->currentText().trimmed())); });
    });
    Foco::aoSair(ui->CboGrupo, [this](QWidget*) {
        protegido([this] { listaAbaixo(ui->CboClasse, ClassesDoGrupo(ui->CboGrupo->currentText().trimmed())); });
    });
    Foco::aoSair(ui->CboClasse, [this](QWidget* novo) { protegido([&] { saiClasse(novo); }); });
}

FrmTbCnae::~FrmTbCnae() = default;

void FrmTbCnae::carregaListas() {
    FormCnae::carregaListas();
    PreencheCombo(ui->CboSecao, QStringLiteral("select Secao from TbCnae_Secao order by Secao"), QStringLiteral("Secao"));
    PreencheCombo(ui->CboLc116, QStringLiteral("select Codigo from TbLC116 order by Codigo"), QStringLiteral("Codigo"));
}

void FrmTbCnae::listaAbaixo(QComboBox* abaixo, const QStringList& codigos) {
    // While altering, the levels below keep their loaded codes.
    if (modoEdicao() == ModoEdicao::Alteracao) return;
    // The box below is emptied of both its list and its text, with no item chosen, so a changed
    // level forces the levels below to be chosen again.
    abaixo->clear();
    abaixo->addItems(codigos);
    abaixo->setCurrentIndex(-1);
    abaixo->clearEditText();
}

void FrmTbCnae::saiClasse(QWidget* novoFoco) {
    // Leaving the form's editing (Limpar, Sair) is not held up by the class.
    if (novoFoco == ui->CmdLimpa || novoFoco == ui->CmdRetorna) return;
    const QString classe = ui->CboClasse->currentText().trimmed();
    // Section "Z" keeps no class: its codes follow no class.
    if (classe.isEmpty() && ui->CboSecao->currentText().trimmed() == QLatin1String("Z")) return;
    // A class found in TbCnae_Classe is accepted without a message.
    if (!classe.isEmpty() &&
        !LeConsulta(QStringLiteral("select Classe from TbCnae_Classe where Classe = ") + Aspas(classe)).vazio())
        return;
    // Any other class, including an empty one outside section Z, gets the message, and the focus
    // is sent back to the box when it can take it.
    Mensagem(QStringLiteral("Informe uma classe válida"), vbInformation, windowTitle());
    if (ui->CboClasse->isEnabled()) ui->CboClasse->setFocus();
}

void FrmTbCnae::novo() {
    // A new subclass cannot start without a code: the message is shown and the focus returns to
    // the code.
    if (codigo().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe um código válido"), vbInformation, windowTitle());
        focaCodigo();
        return;
    }
    FormCnae::novo();
}

bool FrmTbCnae::validaDados() {
    if (!FormCnae::validaDados()) return false;
    // The trimmed code is checked together with the section and class as displayed.
    if (CodificacaoCnaeValida(codigo().trimmed(), ui->CboSecao->currentText(), ui->CboClasse->currentText())) return true;
    Mensagem(QStringLiteral("Codificação Inválida.") + '\r' +
                 QStringLiteral("Siga os padrões conforme a Divisão, Grupo e Classe"),
             vbCritical, QStringLiteral("Inserção de Códigos CNAE-Fiscal"));
    focaCodigo();
    return false;
}
