/*
 * Keeps the active-debt "livro tombo". It creates a book or adds inscriptions to one through
 * GeraLivro, using the chosen revenues, exercise and due-date range. It also lists a book's items,
 * changes one item's situation and reason, and prints a book. Leaving the book box decides between
 * a new book (livroNovo, Inclusao mode, the next number) and an existing one (mostraLivro,
 * Alteracao mode). Picking a grid row fills the item tabs through MontaTelaLivro, which sets
 * inscricaoMostrada_, the key altera and grava need. In individual mode, taken from the opening
 * request, one taxpayer at a time is inscribed into a book shown.
 */
#include "FrmLivroTombo.h"

#include "ConsultaLivro.h"
#include "LivroTombo.h"
#include "ui_FrmLivroTombo.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/Direitos.h"
#include "core/Dialogo.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Teclado.h"

#include <QApplication>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QRegularExpressionValidator>

namespace {

// The name the rights checks are made under.
const QString NomeForm = QStringLiteral("FrmLivroTombo");

// Drops the input mask's '_' placeholders: "1__" becomes "1", and an untouched "___" becomes
// empty.
QString SemMascara(const QString& t) { return QString(t).remove(QLatin1Char('_')).trimmed(); }

}  // namespace

FrmLivroTombo::FrmLivroTombo(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmLivroTombo>()) {
    ui->setupUi(this);
    new FiltroTeclado(this);
    // Read once from the opening request; individual() follows this value from then on.
    individual_ = TomaPedido(DialogoLivroTombo).individual;
    HabilitaMenus(false);
    connect(this, &Formulario::descarregado, this, [] { HabilitaMenus(true); });

    for (QLineEdit* data : {ui->MskDataInscricao, ui->MskVenctoInicial, ui->MskVenctoFinal})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskQtdLnPg->setInputMask(MascaraQt(QStringLiteral("###")));
    // The process number takes no more than the book keeps.
    ui->TxtNumProcesso->setMaxLength(LarguraProcessoLivro);
    // The book number takes digits only, ten at most.
    ui->CboCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), ui->CboCodigo));
    AlargaCaixaAoCodigo(ui->CboCodigo, 10);
    ui->LstReceitas->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->ProgressBar1->setVisible(false);
    ui->ProgressBar2->setVisible(false);
    // Two fixed situations with none chosen. grava reads the code from the text, so an empty
    // choice is refused there.
    ui->CboSituacao->addItems({QStringLiteral("0 - Ativo"), QStringLiteral("1 - Dívida Ajuizada")});
    ui->CboSituacao->setCurrentIndex(-1);
    for (QComboBox* c : {ui->CboContribuinte, ui->CboImovel})
        c->setToolTip(QStringLiteral("Digite o código ou pesquise os últimos 10."));

    // Builds a plain-text column whose field and heading can differ.
    const auto coluna = [](const char* campo, const char* titulo) {
        return ModeloGrade::Coluna{QString::fromUtf8(campo), QString::fromUtf8(titulo),
                                   ModeloGrade::Coluna::Formato::Texto, {}};
    };
    PreparaGrade(ui->DtgLivro,
                 {coluna("Pagina", "Pág"), coluna("Linha", "#"), coluna("Dam", "DAM"),
                  ModeloGrade::comFormato(QStringLiteral("Parcela"), QStringLiteral("Parcela"),
                                          [](const QString& p) {
                                              // Parcela "00" is shown as the single payment; any
                                              // other value is shown unchanged.
                                              return p == QLatin1String("00") ? QStringLiteral("Única") : p;
                                          }),
                  ModeloGrade::valor(QStringLiteral("Valor"), QStringLiteral("Valor Inscrito")),
                  coluna("Situacao", "Situação"), coluna("Numero_Inscricao", "Inscrição"), coluna("CDAM", "CDAM"),
                  coluna("Nome_Razao", "Contribuinte"), coluna("Imovel", "Imóvel")});
    connect(ui->DtgLivro->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Column 6 is Numero_Inscricao. Rows without one leave the item tabs as they are.
        const QString inscricao = TextoDaGrade(ui->DtgLivro, 6);
        if (!inscricao.isEmpty()) MontaTelaLivro(inscricao);
    });

    // The visible tab follows the focus.
    Foco::aoEntrar(ui->CboOrigem, [this] { ui->SSTab1->setCurrentIndex(1); });
    Foco::aoEntrar(ui->CboContribuinte, [this] { ui->SSTab1->setCurrentIndex(2); });
    Foco::aoEntrar(ui->CboSituacao, [this] { ui->SSTab1->setCurrentIndex(3); });
    // Leaving the book box loads or starts a book, except when the focus stays or goes to Retorna.
    // That way Retorna can clear the screen without a load first.
    Foco::aoSair(ui->CboCodigo, [this](QWidget* novo) {
        if (novo == ui->CboCodigo || novo == ui->CmdRetorna) return;
        saiDoLivro();
    });
    Foco::aoEntrar(ui->CboCCP, [this] {
        RealcaCombo(ui->CboCCP, true, true, QStringLiteral("000000"));
        // The name is cleared on entry and written again only by the lookup on exit.
        ui->Label21->clear();
    });
    Foco::aoSair(ui->CboCCP, [this](QWidget* novo) {
        RealcaCombo(ui->CboCCP, false, true, QStringLiteral("000000"));
        // As for the book box, no lookup when the focus stays in the box or moves to a button
        // named "CMD…".
        if (novo == ui->CboCCP || (novo && novo->objectName().toUpper().startsWith(QLatin1String("CMD")))) return;
        saiDoContribuinte();
    });
    connect(ui->ChkTodas, &QCheckBox::toggled, this, [this](bool marcado) {
        // The box selects or deselects every revenue. mostraLivro blocks its signal so that
        // showing a book's flag leaves the selection alone.
        for (int i = 0; i < ui->LstReceitas->count(); ++i) ui->LstReceitas->item(i)->setSelected(marcado);
    });
    connect(ui->Command1, &QPushButton::clicked, this, &FrmLivroTombo::inscreve);
    connect(ui->CmdEdita, &QPushButton::clicked, this, &FrmLivroTombo::altera);
    connect(ui->CmdGrava, &QPushButton::clicked, this, &FrmLivroTombo::grava);
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmLivroTombo::imprime);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &FrmLivroTombo::retorna);

    AplicaCores(this);
    try {
        const Recordset rs =
            LeConsulta(QStringLiteral("select Receita, Sigla, Descricao from TbReceitas order by Descricao"));
        for (int i = 0; i < rs.recordCount(); ++i)
            ui->LstReceitas->addItem(rs.texto(i, QStringLiteral("Receita")) + QStringLiteral(" - ") +
                                     rs.texto(i, QStringLiteral("Sigla")) + QStringLiteral(" - ") +
                                     rs.texto(i, QStringLiteral("Descricao")));
        PopulaLivros();
    } catch (const ErroExecucao& e) {
        // A failed load is reported, and the form still opens with whatever was filled.
        mostraErro(e.numero(), e.descricao());
    }
    // The taxpayer box and its name label exist only in individual mode.
    ui->LblRotuloContribuinte->setVisible(individual());
    ui->CboCCP->setVisible(individual());
    ui->Label21->setVisible(individual());
    // Editing, saving and printing wait until an item or a book is shown, and the item panel
    // starts disabled.
    ui->CmdEdita->setEnabled(false);
    ui->CmdGrava->setEnabled(false);
    ui->CmdPrint->setEnabled(false);
    HabilitaLivro(false);
}

FrmLivroTombo::~FrmLivroTombo() = default;

void FrmLivroTombo::mostraErro(int numero, const QString& descricao) {
    Mensagem(QStringLiteral("Erro: ") + QString::number(numero) + '\r' + descricao, vbCritical, TituloSistema);
}

void FrmLivroTombo::PopulaLivros() {
    const QString texto = ui->CboCodigo->currentText();
    ui->CboCodigo->clear();
    const Recordset rs = LeConsulta(QStringLiteral("select Numero_Livro_Tombo from TbLivroTombo order by "
                                                   "Numero_Livro_Tombo desc limit 500"));
    for (int i = 0; i < rs.recordCount(); ++i) ui->CboCodigo->addItem(rs.texto(i, QStringLiteral("Numero_Livro_Tombo")));
    // Clearing the index first keeps the first of the 500 newest numbers from being preselected;
    // the typed text is then put back.
    ui->CboCodigo->setCurrentIndex(-1);
    ui->CboCodigo->setCurrentText(texto);
}

void FrmLivroTombo::livroNovo() {
    defineModoEdicao(ModoEdicao::Inclusao);
    HabilitaCampos(this, {}, {}, {}, true);
    ui->Command1->setEnabled(true);
    // A new book defaults to 10 lines per page and 300 pages, inscribed today.
    ui->MskQtdLnPg->setText(QStringLiteral("10"));
    ui->LblQtdPaginas->setText(QStringLiteral("300"));
    ui->MskDataInscricao->setText(FormataData(QDate::currentDate()));
    ui->CmdPrint->setEnabled(false);
    AtuPesqLivro();
}

void FrmLivroTombo::mostraLivro(const QString& numero) {
    const auto livro = LeLivroTombo(numero);
    // A number with no book turns into a new book under that number.
    if (!livro) {
        livroNovo();
        return;
    }
    defineModoEdicao(ModoEdicao::Alteracao);
    ui->MskDataInscricao->setText(FormataData(livro->dataInscricao));
    ui->MskQtdLnPg->setText(QString::number(livro->qtdLinhas));
    ui->MskVenctoInicial->setText(FormataData(livro->venctoInicial));
    ui->MskVenctoFinal->setText(FormataData(livro->venctoFinal));
    ui->ChkIgImunes->setChecked(livro->ignorouImunes);
    ui->ChkIgIsentos->setChecked(livro->ignorouIsentos);
    // The signal is blocked so that the stored flag does not select or deselect the revenue list.
    ui->ChkTodas->blockSignals(true);
    ui->ChkTodas->setChecked(livro->selTodasReceitas);
    ui->ChkTodas->blockSignals(false);
    ui->TxtNumProcesso->setText(livro->processo);
    // For a stored book the pages label holds its last page; inscreve ignores it and sends 300 for
    // an existing book.
    ui->LblQtdPaginas->setText(QString::number(livro->ultimaPagina));
    // The reference year comes from the initial due date; it is empty when that date is not valid.
    ui->TxtAnoRef->setText(livro->venctoInicial.isValid() ? QString::number(livro->venctoInicial.year()) : QString());
    // A stored book is shown read-only; individual mode then reopens just the date, the process,
    // the taxpayer and the inscribe button.
    HabilitaCampos(this, {}, {}, {}, false);
    ui->Command1->setEnabled(false);
    ui->CmdPrint->setEnabled(true);
    AtuPesqLivro();
    if (individual()) {
        // One more taxpayer may be inscribed into a book shown.
        ui->Command1->setEnabled(true);
        ui->MskDataInscricao->setEnabled(true);
        ui->TxtNumProcesso->setEnabled(true);
        ui->CboCCP->setEnabled(true);
    }
}

void FrmLivroTombo::saiDoLivro() {
    try {
        const QString texto = ui->CboCodigo->currentText().trimmed();
        if (texto.isEmpty()) {
            // An empty box takes the next book number and opens a new book.
            ui->CboCodigo->setCurrentText(ProximoLivro());
            livroNovo();
            return;
        }
        // The typed digits are read as an integer and reformatted by FormataLivro, so the box
        // always holds the stored form of the number.
        const QString numero = FormataLivro(texto.toLongLong());
        ui->CboCodigo->setCurrentText(numero);
        mostraLivro(numero);
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmLivroTombo::saiDoContribuinte() {
    const QString codigo = ui->CboCCP->currentText().trimmed();
    // An empty or zero code becomes "0", with no name.
    if (codigo.isEmpty() || codigo.toLongLong() == 0) {
        ui->CboCCP->setCurrentText(QStringLiteral("0"));
        ui->Label21->clear();
        return;
    }
    try {
        const QString nome = BuscaValor(QStringLiteral("TbPessoas"), QStringLiteral("CodPessoa"), codigo,
                                        QStringLiteral("Nome_Razao"));
        // BuscaValor answers with this text when the code is not found; the code is then erased
        // and the focus returned.
        if (nome == QLatin1String("NÃO CADASTRADO")) {
            ui->CboCCP->setCurrentText(QString());
            ui->Label21->clear();
            ui->CboCCP->setFocus();
            Mensagem(QStringLiteral("Contribuinte não cadastrado"), vbInformation, QStringLiteral("ATENÇÃO"));
            return;
        }
        ui->Label21->setText(nome.trimmed());
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmLivroTombo::inscreve() {
    // The checks run in this order: the right, the taxpayer in individual mode, the inscription
    // date, and a range whose end is not before its start.
    if (!PermiteIncluir(NomeForm)) {
        Mensagem(QStringLiteral("Você não tem acesso a esta opção"), vbInformation, windowTitle());
        return;
    }
    const QString contribuinte = ui->CboCCP->currentText().trimmed();
    if (individual() && (contribuinte.isEmpty() || contribuinte.toLongLong() == 0)) {
        Mensagem(QStringLiteral("Informe o código do contribuinte a inscrever"), vbInformation, windowTitle());
        ui->CboCCP->setFocus();
        return;
    }
    const auto data = LeData(ui->MskDataInscricao->text());
    if (!data) {
        Mensagem(QStringLiteral("Informe uma data de inscrição válida"), vbInformation, windowTitle());
        ui->MskDataInscricao->setFocus();
        return;
    }
    const auto inicio = LeData(ui->MskVenctoInicial->text());
    const auto fim = LeData(ui->MskVenctoFinal->text());
    if (!inicio || !fim || *fim < *inicio) {
        Mensagem(QStringLiteral("Informe um intervalo de datas válido"), vbInformation, windowTitle());
        ui->MskVenctoInicial->setFocus();
        return;
    }
    PedidoLivro p;
    p.dataInscricao = *data;
    p.vencimentoInicial = *inicio;
    p.vencimentoFinal = *fim;
    p.exercicio = ui->TxtAnoRef->text().trimmed();
    for (int i = 0; i < ui->LstReceitas->count(); ++i)
        if (ui->LstReceitas->item(i)->isSelected()) p.receitas << ui->LstReceitas->item(i)->text();
    // Without the exercise or a revenue the run would select nothing.
    if (const FiltroLivro falta = FiltroFaltando(p); falta != FiltroLivro::Nenhum) {
        Mensagem(TextoFiltroFaltando(falta), vbInformation, windowTitle());
        // The focus goes to the field that FiltroFaltando found missing; any other kind of missing
        // filter leads to the revenue list.
        if (falta == FiltroLivro::DataInscricao) ui->MskDataInscricao->setFocus();
        else if (falta == FiltroLivro::Exercicio) ui->TxtAnoRef->setFocus();
        else ui->LstReceitas->setFocus();
        return;
    }
    // With no number, saiDoLivro fills in the next one and switches to Inclusao mode, so the
    // question below is asked.
    if (ui->CboCodigo->currentText().trimmed().isEmpty()) saiDoLivro();
    // Only the creation of a new book is confirmed; adding to a stored book runs straight away.
    if (modoEdicao() != ModoEdicao::Alteracao &&
        Mensagem(QStringLiteral("Confirma a criação deste Livro Tombo?"), vbYesNo | vbQuestion, windowTitle()) != vbYes)
        return;

    p.livro = FormataLivro(ui->CboCodigo->currentText().trimmed().toLongLong());
    p.processo = ui->TxtNumProcesso->text().trimmed();
    p.qtdPaginas = ui->LblQtdPaginas->text().trimmed().toInt();
    // A stored book always sends 300. A new one sends the label's count, or 300 when that is not
    // positive.
    if (modoEdicao() == ModoEdicao::Alteracao || p.qtdPaginas <= 0) p.qtdPaginas = 300;
    const int linhas = SemMascara(ui->MskQtdLnPg->text()).toInt();
    // An empty or zero line count becomes 10: "___" gives "" and 0, and so 10.
    p.qtdLinhas = linhas > 0 ? linhas : 10;
    p.ignoraImunes = ui->ChkIgImunes->isChecked();
    p.ignoraIsentos = ui->ChkIgIsentos->isChecked();
    p.todasReceitas = ui->ChkTodas->isChecked();
    // Outside individual mode the run is not restricted to one taxpayer.
    p.contribuinte = individual() ? contribuinte : QString();
    p.atualizaAntes = ui->chkDA->isChecked();
    p.usuario = NomeUsuario;

    // The button stays off while the run lasts, so it cannot be started twice.
    ui->Command1->setEnabled(false);
    ui->ProgressBar1->setVisible(true);
    ui->ProgressBar2->setVisible(true);
    const ResultadoLivro r = GeraLivro(p, [this](int receita, int receitas, int parcela, int parcelas) {
        // ProgressBar2 counts revenues and ProgressBar1 instalments. qMax keeps each range at
        // least 1, because a 0–0 range would turn the bar into a busy indicator.
        ui->ProgressBar2->setRange(0, qMax(receitas, 1));
        ui->ProgressBar2->setValue(receita);
        ui->ProgressBar1->setRange(0, qMax(parcelas, 1));
        ui->ProgressBar1->setValue(parcela);
        // Repaints the bars while keeping clicks and keys away from the form during the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ui->ProgressBar1->setVisible(false);
    ui->ProgressBar2->setVisible(false);
    ui->Command1->setEnabled(true);
    // Warnings are shown whatever the outcome.
    MostraAvisos(r.avisos);
    if (r.recusado()) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
        return;
    }
    if (r.falhou()) {
        // A failure is reported, and the book is still reloaded below to show whatever was
        // written.
        mostraErro(r.erro.numero, r.erro.descricao);
    } else if (r.inscritas == 0) {
        // Nothing written: the screen stays as typed, for the filters to be mended.
        Mensagem(r.mensagem, vbInformation, windowTitle());
        return;
    } else {
        Mensagem(QStringLiteral("Término do Processamento"), vbInformation, windowTitle());
    }
    // The book the run ended in, with what it has now.
    try {
        // The run may end in a later book than the one typed; its number is set first so
        // PopulaLivros keeps it as the text.
        ui->CboCodigo->setCurrentText(r.ultimoLivro);
        PopulaLivros();
        mostraLivro(r.ultimoLivro);
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmLivroTombo::AtuPesqLivro() {
    try {
        const QString livro = ui->CboCodigo->currentText().trimmed();
        // An empty number is replaced by a fixed one, so the query always has a value.
        MostraNaGrade(ui->DtgLivro, LeItensLivro(livro.isEmpty() ? QStringLiteral("99999999999") : livro));
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmLivroTombo::LimpaTelaLivro() {
    for (QLineEdit* c : {ui->MskValor, ui->MskAtualizacao, ui->MskMulta, ui->MskJuros, ui->MskDesconto, ui->TxtMotivo})
        c->clear();
    for (QLabel* l : {ui->LblTotal, ui->LblOrigemP, ui->LblOrigemM, ui->LblOrigemJ, ui->LblOrigemA,
                      ui->LblNomeContribuinte, ui->LblEnderecoImovel})
        l->clear();
    for (QComboBox* c : {ui->CboOrigem, ui->CboContribuinte, ui->CboImovel}) c->setCurrentText(QString());
    ui->CboSituacao->setCurrentIndex(-1);
    ui->CboSituacao->setEditText(QString());
    // With no inscription shown, altera and grava do nothing until a row is picked again.
    inscricaoMostrada_.clear();
}

void FrmLivroTombo::MontaTelaLivro(const QString& numeroInscricao) {
    LimpaTelaLivro();
    std::optional<ItemLivro> item;
    try {
        item = LeItemLivro(numeroInscricao);
    } catch (const ErroExecucao& e) {
        // A read error is reported and then treated like a missing item.
        mostraErro(e.numero(), e.descricao());
    }
    if (!item) {
        // Without an item there is nothing to edit.
        ui->CmdEdita->setEnabled(false);
        return;
    }
    inscricaoMostrada_ = item->inscricao;
    ui->MskValor->setText(FormataValor(item->valor));
    ui->MskAtualizacao->setText(FormataValor(item->atualizacao));
    ui->MskMulta->setText(FormataValor(item->multa));
    ui->MskJuros->setText(FormataValor(item->juros));
    ui->MskDesconto->setText(FormataValor(item->descontos));
    ui->LblTotal->setText(FormataValor(item->total()));
    ui->CboOrigem->setCurrentText(item->origem);
    ui->LblOrigemP->setText(item->leiPrincipal);
    ui->LblOrigemM->setText(item->leiMulta);
    ui->LblOrigemJ->setText(item->leiJuros);
    ui->LblOrigemA->setText(item->leiAtualizacao);
    ui->CboContribuinte->setCurrentText(item->contribuinte);
    ui->CboImovel->setCurrentText(item->imovel);
    ui->LblNomeContribuinte->setText(item->nomeContribuinte);
    ui->LblEnderecoImovel->setText(item->imovel);
    const QString situacao = TextoSituacao(item->situacao);
    // findText returns -1 for a situation the two list entries do not hold.
    const int i = ui->CboSituacao->findText(situacao);
    ui->CboSituacao->setCurrentIndex(i);
    if (i < 0) {
        // A situation the list does not offer is shown as it is.
        ui->CboSituacao->setEditable(true);
        ui->CboSituacao->setEditText(situacao);
    }
    ui->TxtMotivo->setText(item->motivo);
    ui->CmdEdita->setEnabled(true);
}

void FrmLivroTombo::HabilitaLivro(bool acao) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->FraValores, ui->FraOrigem, ui->FraSujeito, ui->FraOutros, ui->CmdGrava, ui->MskValor,
             ui->MskAtualizacao, ui->MskMulta, ui->MskJuros, ui->MskDesconto, ui->LblTotal, ui->CboOrigem,
             ui->LblOrigemP, ui->LblOrigemM, ui->LblOrigemJ, ui->LblOrigemA, ui->CboContribuinte, ui->CboImovel,
             ui->LblNomeContribuinte, ui->LblEnderecoImovel, ui->CboSituacao, ui->TxtMotivo})
        w->setEnabled(acao);
    // Only the situation and its reason are changed here: the amounts, the
    // legal basis and the parties are what the inscription recorded.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->MskValor, ui->MskAtualizacao, ui->MskMulta, ui->MskJuros,
                                                      ui->MskDesconto, ui->CboOrigem, ui->CboContribuinte,
                                                      ui->CboImovel})
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
        else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->setReadOnly(true);
}

void FrmLivroTombo::altera() {
    if (inscricaoMostrada_.isEmpty()) return;
    if (!PermiteAlterar(NomeForm)) {
        Mensagem(QStringLiteral("Você não tem acesso a esta opção"), vbInformation, windowTitle());
        return;
    }
    // Only the two listed situations can be picked while editing.
    ui->CboSituacao->setEditable(false);
    HabilitaLivro(true);
    ui->SSTab1->setCurrentIndex(3);
    ui->CboSituacao->setFocus();
}

void FrmLivroTombo::grava() {
    if (inscricaoMostrada_.isEmpty()) return;
    // CodigoSituacao returns an empty code for a text that is not a listed situation, and the save
    // is refused.
    const QString situacao = CodigoSituacao(ui->CboSituacao->currentText());
    if (situacao.isEmpty()) {
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbInformation, windowTitle());
        ui->CboSituacao->setFocus();
        return;
    }
    const ResultadoItem r = GravaSituacaoItem(inscricaoMostrada_, situacao, ui->TxtMotivo->text().trimmed());
    if (r.falhou()) {
        Mensagem(r.erro.descricao, vbCritical, windowTitle());
        return;
    }
    // Neither a failure nor a success: a refusal, shown with its own text.
    if (!r.sucesso) {
        Mensagem(r.mensagem, vbInformation, windowTitle());
        return;
    }
    // Copied first, because MontaTelaLivro clears inscricaoMostrada_ through LimpaTelaLivro, and
    // refilling the grid may also change the current row.
    const QString inscricao = inscricaoMostrada_;
    HabilitaLivro(false);
    AtuPesqLivro();
    MontaTelaLivro(inscricao);
}

void FrmLivroTombo::imprime() {
    const QString livro = ui->CboCodigo->currentText().trimmed();
    if (livro.isEmpty()) return;
    if (!PermiteImprimir(NomeForm)) {
        Mensagem(QStringLiteral("Você não tem acesso a esta opção"), vbInformation, windowTitle());
        return;
    }
    try {
        // The layout name comes from the RptLivroTombo field of the TbEmpresa row with CodEmpresa
        // 1; "livrotombo.rpt" is used when it is empty.
        QString arquivo =
            BuscaCampo(QStringLiteral("TbEmpresa"), QStringLiteral("CodEmpresa"), QStringLiteral("1"),
                       QStringLiteral("RptLivroTombo"));
        if (arquivo.isEmpty()) arquivo = QStringLiteral("livrotombo.rpt");
        report_ = AbreRelatorio(arquivo);
        DefineCabecalhoPadrao(*report_);
        report_->defineTextoFormula(3, QStringLiteral("LIVRO TOMBO DA DÍVIDA ATIVA Nº ") + livro);
        // The report is limited to this book's items and always goes to the screen.
        report_->defineSelecao(QStringLiteral("{TbItensLivroTombo.Numero_Livro_Tombo}=") + AspasFormula(livro));
        EnviaRelatorio(*report_, DestinoRelatorio::Video);
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmLivroTombo::retorna() {
    // With no book typed, Retorna closes the form; otherwise it only resets the screen.
    if (ui->CboCodigo->currentText().trimmed().isEmpty()) {
        close();
        return;
    }
    // The revenue list is kept: it is filled only when the form opens.
    LimpaCampos(this, QStringLiteral("LstReceitas"));
    LimpaTelaLivro();
    ui->Label21->clear();
    // Neither mode: the next exit from the book box decides between a new and a stored book again.
    defineModoEdicao(ModoEdicao::Nenhum);
    HabilitaLivro(false);
    ui->CmdEdita->setEnabled(false);
    ui->CmdPrint->setEnabled(false);
    AtuPesqLivro();
    HabilitaCampos(this, {}, {}, {}, true);
    ui->Command1->setEnabled(true);
    // The focus goes to whatever the mode asks for first: the taxpayer in individual mode,
    // otherwise the book number.
    if (individual()) ui->CboCCP->setFocus();
    else ui->CboCodigo->setFocus();
}
