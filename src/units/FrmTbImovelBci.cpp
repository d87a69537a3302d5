// The survey tab ("&Boletim de Cadastro") and the photo of the unit register.
#include "FrmTbImovel.h"

#include "CadastroTecnico.h"
#include "FotoUnidade.h"
#include "ui_FrmTbImovel.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/EscolhaArquivo.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

const QString TituloBci = QStringLiteral("Parâmetros do BCI");

// A click on a control that has no click of its own (the picture).
class AoClicar : public QObject {
public:
    AoClicar(QWidget* alvo, std::function<void()> passo) : QObject(alvo), passo_(std::move(passo)) {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        passo_();
        return true;
    }

private:
    std::function<void()> passo_;
};

void PintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

}  // namespace

void FrmTbImovel::ligaBciEFoto() {
    const auto coluna = [](const char* campo, const char* titulo) {
        return ModeloGrade::Coluna{QString::fromUtf8(campo), QString::fromUtf8(titulo),
                                   ModeloGrade::Coluna::Formato::Texto, {}};
    };
    PreparaGrade(ui->DBgParametros, {coluna("Parametro_BCI", "Parâmetro"), coluna("Descricao", "Descrição"),
                                     coluna("Tipo_Resposta", "Tipo Resposta"), coluna("Gera_Pontos", "Gera Pontos")});
    connect(ui->DBgParametros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { protegido([this] { mostraParametro(); }); });
    Foco::aoEntrar(ui->DBgParametros, [this] { ui->SSTabDados->setCurrentIndex(2); });
    connect(ui->DBgParametros, &QTableView::doubleClicked, this, [this] {
        if (ui->LstParaEscolhido->isEnabled()) ui->LstParaEscolhido->setFocus();
    });
    Foco::aoEntrar(ui->LstParaEscolhido, [this] {
        if (modoEdicao() == ModoEdicao::Nenhum && ui->DBgParametros->isEnabled()) {
            ui->DBgParametros->setFocus();
            return;
        }
        PintaFundo(ui->LstParaEscolhido, CorFoco());
    });
    Foco::aoSair(ui->LstParaEscolhido, [this](QWidget*) { PintaFundo(ui->LstParaEscolhido, CorFundoJanela()); });
    connect(ui->LstParaEscolhido, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { protegido([&] { marcaItem(item); }); });
    connect(ui->CmdGravaPara, &QPushButton::clicked, this, [this] { protegido([this] { cmdGravaPara(); }); });
    InstalaFormatoValor(ui->MskQtdFator);
    Foco::aoSair(ui->MskQtdFator, [this](QWidget* n) { protegido([&] { saiQuantidade(n); }); });
    ui->MskExercicioFator->setReadOnly(true);
    ui->MskExercicioFator->setText(ExercicioAtual);
    ui->CmdGravaPara->setEnabled(false);

    ui->ImgFoto->setFrameShape(QFrame::NoFrame);
    new AoClicar(ui->ImgFoto, [this] { protegido([this] { clicaFoto(); }); });
    QPalette legenda = ui->LabelFoto->palette();
    legenda.setColor(QPalette::WindowText, CorBgr(0xC0C0C0));
    ui->LabelFoto->setPalette(legenda);

    protegido([this] { atuaGridPara(); });
}

// ---------------------------------------------------------------- survey

void FrmTbImovel::atuaGridPara() {
    MostraNaGrade(ui->DBgParametros, LeConsulta(SqlParametrosCadastroTecnico(ExercicioAtual)));
}

bool FrmTbImovel::editandoUnidade() const {
    const ModoEdicao m = modoEdicao();
    return (m == ModoEdicao::Inclusao || m == ModoEdicao::Alteracao) && ui->CmdGrava->isEnabled();
}

void FrmTbImovel::mostraQuantidade(bool visivel) {
    ui->LblQtdPara->setText(QStringLiteral("Quantidade:"));
    ui->LblQtdPara->setVisible(visivel);
    ui->MskQtdFator->setVisible(visivel);
    // Typed only while the answer can be saved.
    if (visivel) ui->MskQtdFator->setEnabled(editandoUnidade());
}

// The current parameter of the grid with the unit's answer of the working
// exercise. While the unit is altered, a missing parameter or answer is
// copied from an earlier exercise (or a first unmarked answer created);
// while it is only shown, or not saved yet, nothing is written.
void FrmTbImovel::mostraParametro() {
    const QString p = TextoDaGrade(ui->DBgParametros, 0).trimmed();
    parametroAtual_.clear();
    tipoRespostaAtual_.clear();
    {
        const QSignalBlocker b(ui->LstParaEscolhido);
        ui->LstParaEscolhido->clear();
    }
    ui->MskExercicioFator->setText(ExercicioAtual);
    ui->CmdGravaPara->setEnabled(false);
    ui->LblDescParametro->clear();
    ui->LblTteste->clear();
    ui->LblTteste->setPalette(QPalette());
    RespostaCadastroTecnico r;
    if (!p.isEmpty()) {
        try {
            const bool editando = editandoUnidade();
            const bool grava = editando && modoEdicao() == ModoEdicao::Alteracao && PermiteAlterar(objectName());
            r = AbreParametroCadastroTecnico(codigo().trimmed(), p, ExercicioAtual, grava);
        } catch (const ErroExecucao& e) {
            r.erro = {e.numero(), 0, e.descricao()};
        }
        if (r.erro) {
            Mensagem(QStringLiteral("Erro ao buscar os parâmetros do BCI") + QLatin1Char('\r') + r.erro.descricao,
                     vbCritical, windowTitle());
            return;
        }
    }
    if (!r.parametro.encontrado) {
        ui->LblDescParametro->setText(QStringLiteral("Não existem parâmetos cadastrados"));
        return;
    }
    parametroAtual_ = p;
    tipoRespostaAtual_ = r.parametro.tipoResposta;
    ui->LblDescParametro->setText(r.parametro.descricao);
    if (tipoRespostaAtual_ == QLatin1String("1")) {
        QPalette cor = ui->LblTteste->palette();
        cor.setColor(QPalette::Window, CorBgr(0xC0C0FF));
        ui->LblTteste->setPalette(cor);
    }
    ui->LblTteste->setText(DicaTipoResposta(tipoRespostaAtual_));

    // Marks set here are the stored answer, not the clerk's: no save runs.
    const QSignalBlocker b(ui->LstParaEscolhido);
    const bool marcavel = editandoUnidade();
    for (int i = 0; i < r.parametro.linhas.size(); ++i) {
        auto* item = new QListWidgetItem(r.parametro.linhas.at(i), ui->LstParaEscolhido);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (marcavel) f |= Qt::ItemIsUserCheckable;
        item->setFlags(f);
        item->setCheckState(r.marcas.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    ui->MskQtdFator->setText(r.quantidade ? FormataValor(*r.quantidade) : QString());
    quantidadeGravada_ = ui->MskQtdFator->text();
    mostraQuantidade(tipoRespostaAtual_ == QLatin1String("0"));
}

void FrmTbImovel::alteraBci() {
    // The survey of a saved unit is answered while it is altered.
    HabilitaMoldura(ui->FreBCI, true);
    HabilitaMoldura(ui->FreLista, true);
    protegido([this] { mostraParametro(); });
}

QVector<bool> FrmTbImovel::marcasDaLista() const {
    QVector<bool> m;
    for (int i = 0; i < ui->LstParaEscolhido->count(); ++i)
        m << (ui->LstParaEscolhido->item(i)->checkState() == Qt::Checked);
    return m;
}

void FrmTbImovel::desfazMarca(QListWidgetItem* item) {
    const QSignalBlocker b(ui->LstParaEscolhido);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void FrmTbImovel::marcaItem(QListWidgetItem* item) {
    if (!item || parametroAtual_.isEmpty()) return;
    if (!editandoUnidade()) {
        desfazMarca(item);
        return;
    }
    // A unit not saved yet has no survey: the clerk is told, nothing is kept.
    if (modoEdicao() == ModoEdicao::Inclusao || codigo().trimmed().isEmpty()) {
        desfazMarca(item);
        Mensagem(TextoUnidadeNaoGravadaCadastroTecnico(), vbInformation, TituloBci);
        return;
    }
    const int k = ui->LstParaEscolhido->row(item);
    const QString t = tipoRespostaAtual_;
    if (t == QLatin1String("2") && marcasDaLista().count(true) > 1) {
        Mensagem(QStringLiteral("Escolha somente um item"), vbInformation, TituloBci);
        {
            const QSignalBlocker b(ui->LstParaEscolhido);
            item->setCheckState(Qt::Unchecked);
        }
        if (ui->LstParaEscolhido->isEnabled()) ui->LstParaEscolhido->setFocus();
    }
    if (t != QLatin1String("0")) {
        mostraQuantidade(false);
        ui->MskQtdFator->clear();
    } else {
        mostraQuantidade(true);
        if (item->checkState() != Qt::Checked) ui->MskQtdFator->setText(QStringLiteral("0,00"));
    }
    if (t == QLatin1String("1")) {
        ui->CmdGravaPara->setEnabled(true);
        return;
    }
    if (t == QLatin1String("0")) {
        // The quantity is typed next: it is saved again when the box is left.
        ui->CmdGravaPara->setEnabled(false);
        if (!gravaParaEscolhido()) ui->CmdGravaPara->setEnabled(true);
        if (ui->MskQtdFator->isEnabled()) ui->MskQtdFator->setFocus();
        return;
    }
    cmdGravaPara();
}

void FrmTbImovel::cmdGravaPara() {
    ui->CmdGravaPara->setEnabled(false);
    // A failed save keeps the marks on the screen and "Salva" at hand.
    if (!gravaParaEscolhido()) ui->CmdGravaPara->setEnabled(true);
    if (ui->DBgParametros->isEnabled() && ui->DBgParametros->isVisible()) ui->DBgParametros->setFocus();
}

// Writes the marks and the quantity of the current parameter for the unit
// and the working exercise; false when nothing was written (the clerk was told).
bool FrmTbImovel::gravaParaEscolhido() {
    if (parametroAtual_.isEmpty()) return false;
    const QString cci = codigo().trimmed();
    if (modoEdicao() == ModoEdicao::Inclusao || cci.isEmpty()) {
        Mensagem(TextoUnidadeNaoGravadaCadastroTecnico(), vbInformation, TituloBci);
        return false;
    }
    const QString texto = ui->MskQtdFator->text().trimmed();
    const std::optional<Decimal> quantidade = texto.isEmpty() ? Decimal() : Decimal::leDigitado(texto);
    if (!quantidade) {
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        if (ui->MskQtdFator->isVisible() && ui->MskQtdFator->isEnabled()) ui->MskQtdFator->setFocus();
        return false;
    }
    if (AutorizaGravacao(objectName(), QStringLiteral("TbCadastro_Tecnico_Imovel"), ModoEdicao::Alteracao, {}) !=
        ResultadoGravacao::Gravado)
        return false;
    const ResultadoCadastroTecnico r =
        GravaRespostaCadastroTecnico(cci, parametroAtual_, ExercicioAtual, marcasDaLista(), *quantidade);
    if (!r.mensagem.isEmpty()) {
        Mensagem(r.mensagem, vbInformation, TituloBci);
        return false;
    }
    if (r.erro) {
        MostraErroBanco(r.erro.numero, r.erro.descricao);
        return false;
    }
    quantidadeGravada_ = ui->MskQtdFator->text();
    // The points and the survey's corrections of the values follow the answer.
    ui->LblPontuacao->setText(PontosDoImovel(cci, ExercicioAtual).toBr(2, false));
    mostraValores();
    return true;
}

void FrmTbImovel::saiQuantidade(QWidget* novoFoco) {
    // A quantity typed after its item was marked is saved as it is left.
    if (tipoRespostaAtual_ == QLatin1String("0") && editandoUnidade() && ui->MskQtdFator->isVisible() &&
        ui->MskQtdFator->text() != quantidadeGravada_ && marcasDaLista().contains(true))
        gravaParaEscolhido();
    if (novoFoco && (qobject_cast<QAbstractButton*>(novoFoco) || novoFoco == ui->LstParaEscolhido)) return;
    if (ui->DBgParametros->isEnabled() && ui->DBgParametros->isVisible()) ui->DBgParametros->setFocus();
}

// ---------------------------------------------------------------- photo

void FrmTbImovel::descartaFoto() { fotoPendente_.reset(); }

void FrmTbImovel::mostraFoto(const QByteArray& bytes) {
    QPixmap figura;
    // A stored photo that is no picture shows nothing rather than stopping the form.
    if (bytes.isEmpty() || !figura.loadFromData(bytes)) {
        ui->ImgFoto->clear();
        return;
    }
    ui->ImgFoto->setPixmap(figura);
}

void FrmTbImovel::buscaFoto() {
    fotoPendente_.reset();
    try {
        const FotoUnidade f = LeFotoUnidade(codigo().trimmed());
        mostraFoto(f.bytes);
    } catch (const ErroExecucao& e) {
        ui->ImgFoto->clear();
        Mensagem(QStringLiteral("Erro ao recuperar a imagem: ") + QLatin1Char('\r') + e.descricao() +
                     QLatin1Char('\r') + QString::number(e.numero()),
                 vbInformation, windowTitle());
    }
}

// The photo is changed only while the unit is included or altered. A saved
// unit stores it at once; a unit not saved yet keeps it until its save,
// which writes it with the unit.
void FrmTbImovel::clicaFoto() {
    if (!editandoUnidade()) return;
    ui->ImgFoto->setFrameShape(QFrame::Box);
    const QString arquivo =
        EscolheArquivo(this, {QStringLiteral("Informe o arquivo com a foto"),
                              QStringLiteral("(*.gif;*.bmp;*.jpg)|*.gif;*.bmp;*.jpg"), QDir::rootPath()});
    ui->ImgFoto->setFrameShape(QFrame::NoFrame);
    if (arquivo.isEmpty()) return;
    const ArquivoFotoUnidade a = LeArquivoFotoUnidade(arquivo);
    if (!a.ok()) {
        Mensagem(a.recusa, vbInformation, windowTitle());
        return;
    }
    mostraFoto(a.bytes);
    const int resposta = Mensagem(QStringLiteral("Gravar a foto no banco de dados?"), vbYesNo | vbQuestion);
    if (resposta != vbYes) return;
    const QString cci = codigo().trimmed();
    if (modoEdicao() == ModoEdicao::Inclusao || cci.isEmpty()) {
        fotoPendente_ = a.bytes;
        return;
    }
    if (AutorizaGravacao(objectName(), QStringLiteral("TbUndImobiliaria"), ModoEdicao::Alteracao, {}) !=
        ResultadoGravacao::Gravado)
        return;
    const ResultadoFotoUnidade r = GravaFotoUnidade(cci, a.bytes);
    if (!r.mensagem.isEmpty()) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
    } else if (r.erro) {
        Mensagem(QStringLiteral("Erro ao tentar atualizar a imagem: ") + QLatin1Char('\r') + r.erro.descricao +
                     QLatin1Char('\r') + QString::number(r.erro.numero),
                 vbInformation, windowTitle());
    }
}
