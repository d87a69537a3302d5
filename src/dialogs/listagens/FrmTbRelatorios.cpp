#include "FrmTbRelatorios.h"

#include "CatalogoListagens.h"
#include "ui_FrmTbRelatorios.h"

#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

namespace {

constexpr int TamTitulo = 60;

// A column written from its control by a rule of its own.
CampoCadastro texto(const QString& coluna, const QString& controle, std::function<QString(const QString&)> regra,
                    const QWidget* form) {
    CampoCadastro c = CampoCadastro::texto(coluna, controle);
    c.valor = [regra, controle, form] {
        return ValorSql::texto(regra(ValorPrincipal(ProcuraControle(form, controle))));
    };
    return c;
}

QString primeiraLetra(const QString& t) { return t.left(1); }
QString aparado(const QString& t) { return t.trimmed(); }
QString primeiraLetraAparada(const QString& t) { return t.trimmed().left(1); }

}  // namespace

FrmTbRelatorios::FrmTbRelatorios(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbRelatorios>()) {
    ui->setupUi(this);
    ui->CboGrupo->addItems(EntradasDaLista(ColunaCodificada::Grupo));
    ui->CboSelecao->addItems(EntradasDaLista(ColunaCodificada::Selecao));
    ui->CboTipoCampo->addItems(EntradasDaLista(ColunaCodificada::TipoCampo));
    const std::pair<QComboBox*, ColunaCodificada> letras[] = {
        {ui->CboGrupo, ColunaCodificada::Grupo},
        {ui->CboSelecao, ColunaCodificada::Selecao},
        {ui->CboTipoCampo, ColunaCodificada::TipoCampo},
    };
    for (const auto& [combo, coluna] : letras) {
        combo->setCompleter(nullptr);
        combo->setCurrentIndex(-1);
        QComboBox* cb = combo;
        const ColunaCodificada col = coluna;
        connect(cb, &QComboBox::editTextChanged, this, [this, cb, col] { acertaLetra(cb, col); });
    }
    ui->CboCodigo->lineEdit()->setMaxLength(TamTitulo);

    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbListagensVyr");
    d.colunaCodigo = QStringLiteral("Titulo");
    d.larguraCodigo = TamTitulo;
    d.primeiroCampo = QStringLiteral("CboGrupo");
    d.obrigatorios = {QStringLiteral("TxtArquivo")};
    // In the order the loader fills them; the file name is written as typed.
    d.campos = {
        CampoCadastro::texto(QStringLiteral("Arquivo"), QStringLiteral("TxtArquivo")),
        texto(QStringLiteral("Grupo"), QStringLiteral("CboGrupo"), primeiraLetra, this),
        CampoCadastro::marcacao(QStringLiteral("Ativo"), QStringLiteral("ChkAtivo")),
        texto(QStringLiteral("Selecao"), QStringLiteral("CboSelecao"), primeiraLetra, this),
        texto(QStringLiteral("TipoCampo"), QStringLiteral("CboTipoCampo"), primeiraLetraAparada, this),
        texto(QStringLiteral("Campo"), QStringLiteral("CboCampo"), aparado, this),
        texto(QStringLiteral("FormulaAdicional"), QStringLiteral("TxtFormulaAdicional"), aparado, this),
        texto(QStringLiteral("IndexParaTitulo"), QStringLiteral("CboIndexParaTitulo"), aparado, this),
    };
    // Titles are texts typed freely; nothing searches from the title box.
    d.pesquisaPorTecla = false;
    d.larguraTwips = 8790;
    d.alturaTwips = 6030;
    configura(d);

    // Formulas keep their letters and their texts in double quotes; only the
    // apostrophe, which would end an SQL text, becomes a blank.
    teclado()->defineLetrasPadrao(FiltroTeclado::Letras::LivresSemApostrofo);
    teclado()->defineCaixaTexto(ui->CboCodigo, TamTitulo, [this] { close(); });

    // The warning stands out in red over the colours of the caption labels.
    QPalette aviso = ui->Label8->palette();
    aviso.setColor(QPalette::WindowText, Qt::red);
    ui->Label8->setPalette(aviso);
}

FrmTbRelatorios::~FrmTbRelatorios() = default;

void FrmTbRelatorios::carregaListas() { PopulaRelatorios(); }

void FrmTbRelatorios::PopulaRelatorios() {
    const QStringList titulos = TitulosDoCatalogo();
    ui->CboCodigo->clear();
    ui->CboIndexParaTitulo->clear();
    for (int i = 0; i < titulos.size(); ++i) {
        ui->CboIndexParaTitulo->addItem(QString::number(i + 1));
        ui->CboCodigo->addItem(titulos[i]);
    }
    ui->CboCodigo->setCurrentIndex(-1);
    ui->CboCodigo->clearEditText();
    ui->CboIndexParaTitulo->setCurrentIndex(-1);
    ui->CboIndexParaTitulo->clearEditText();
}

// A typed, chosen or loaded letter shows as its label; a letter without one
// empties the box.
void FrmTbRelatorios::acertaLetra(QComboBox* combo, ColunaCodificada coluna) {
    const QString atual = combo->currentText();
    if (atual.trimmed().isEmpty()) return;
    const QString rotulo = RotuloDaLetra(coluna, atual);
    if (rotulo == atual) return;
    if (rotulo.isEmpty()) combo->clearEditText();
    else combo->setEditText(rotulo);
}

// The title is the row's key: a row without one could never be loaded again
// to be altered or deleted.
void FrmTbRelatorios::novo() {
    if (codigo().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        focaCodigo();
        return;
    }
    FormCadastro::novo();
}

void FrmTbRelatorios::retorna() {
    if (codigo().trimmed().isEmpty()) {
        close();
        return;
    }
    SuspendeFoco guarda;
    LimpaCampos(this);
    HabilitaCampos(this, QStringLiteral("FreChave"), QStringLiteral("CboCodigo"), QStringLiteral("FreConsulta"), false);
    focaCodigo();
}

void FrmTbRelatorios::aposGravar(ResultadoGravacao) { PopulaRelatorios(); }
