// The individual DAM form: the screen, its loading, modes, keyboard and the
// display of a stored DAM. The fields are in FrmDamAvulsoCampos.cpp, saving
// and the two editors of the tabs in FrmDamAvulsoGravacao.cpp.
#include "FrmDamAvulso.h"

#include "ApoioFormsDam.h"
#include "ui_FrmDamAvulso.h"

#include "core/Aparencia.h"
#include "core/Consultas.h"
#include "core/ContextoDaSessao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Listas.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Teclado.h"
#include "tax_engine/AuxiliaresDam.h"
#include "tax_engine/CalculoTributo.h"
#include "tax_engine/DadosImovel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>

namespace {

// The revenue and instalment combos: a digit completes the text from the
// list, Backspace empties the box, any other key cuts the text to the width
// and is dropped.
std::function<bool(const QString&, int)> teclaDeCodigo(QComboBox* c, int largura) {
    // The handler answers true when it has dealt with the key itself, so the combo never sees it.
    return [c, largura](const QString& t, int tecla) {
        // Backspace empties the whole box rather than deleting one character.
        if (tecla == Qt::Key_Backspace) {
            c->clearEditText();
            return true;
        }
        // Text of more than one character, or a key that is not printable, is passed on to the
        // combo untouched.
        if (t.size() != 1 || !t.at(0).isPrint()) return false;
        if (t.at(0).isDigit()) {
            // The key is passed in a variable so that AutoCompletaCombo can set it to 0. A key set
            // to 0 is dropped here; any other key is left for the combo to insert.
            int k = t.at(0).unicode();
            AutoCompletaCombo(c, k);
            return k == 0;
        }
        // The cut is 43 characters for the two revenue combos and 2 for the instalment combo.
        c->setEditText(c->currentText().left(largura));
        return true;
    };
}

}  // namespace

// The constructor sets up the grids, masks, key filter and focus hooks, then connects the buttons,
// and calls carrega last, so the data is loaded after every handler is connected.
FrmDamAvulso::FrmDamAvulso(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmDamAvulso>()) {
    ui->setupUi(this);
    preparaGrades();
    // Code that finds this button by object name must use "CmDAvança".
    ui->CmDAvanca->setObjectName(QStringLiteral("CmDAvança"));
    // Each date box gets the mask "##/##/####", converted by MascaraQt.
    for (QLineEdit* data : {ui->MskPeriodo_Inicial, ui->MskPeriodo_Final, ui->MskData_Lancamento, ui->MskDataVencimento,
                            ui->MskVenctoParc, ui->MskDataPagParcela})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskDiaVencto->setInputMask(MascaraQt(QStringLiteral("##")));
    ui->MskQtd_Parcelas->setInputMask(MascaraQt(QStringLiteral("###")));
    // Every combo drops its completer, so completion comes only from the key handlers installed
    // below.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    ui->CmdConsulta->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The descriptions of the three bases and CboDBase accept at most 100 characters.
    for (QComboBox* d : {ui->CboDescBase1, ui->CboDescBase2, ui->CboDescBase3, ui->CboDBase})
        d->lineEdit()->setMaxLength(100);
    instalaTeclado();
    instalaFoco();

    // Each button is mapped to its member step. Every click runs the step through protegido, so a
    // failing step goes to ExecutaProtegido instead of escaping the slot.
    const std::pair<QPushButton*, void (FrmDamAvulso::*)()> botoes[] = {
        {ui->CmdNovo, &FrmDamAvulso::novo},
        {ui->CmdEdita, &FrmDamAvulso::altera},
        {ui->CmdExclui, &FrmDamAvulso::exclui},
        {ui->CmdLimpa, &FrmDamAvulso::limpa},
        {ui->CmdRetorna, &FrmDamAvulso::retorna},
        {ui->CmdPrint, &FrmDamAvulso::imprime},
        {ui->CmdReceitas, &FrmDamAvulso::receitas},
        {ui->CmdGeraParcela, &FrmDamAvulso::geraParcelas},
        {ui->CmdPesqPessoa, &FrmDamAvulso::pesquisaContribuinte},
        {ui->CmPesImovel, &FrmDamAvulso::pesquisaImovel},
        {ui->CmdIncluiRec, &FrmDamAvulso::incluiLinha},
        {ui->CmdAlteraRec, &FrmDamAvulso::alteraLinha},
        {ui->CmdGravaRec, &FrmDamAvulso::gravaLinha},
        {ui->CmdRemoveRec, &FrmDamAvulso::removeLinha},
        {ui->CmdIncluiParcela, &FrmDamAvulso::incluiParcela},
        {ui->CmdAlteraParcela, &FrmDamAvulso::alteraParcela},
        {ui->CmdGravaParcela, &FrmDamAvulso::gravaParcela},
        {ui->CmdRemoveParcela, &FrmDamAvulso::removeParcela},
    };
    for (const auto& [botao, passo] : botoes)
        connect(botao, &QPushButton::clicked, this, [this, p = passo] { protegido([this, p] { (this->*p)(); }); });
    // A search writes only into a field that is open: its button opens and
    // closes with it.
    BotaoSegueCampo(ui->CmdPesqPessoa, ui->CboContribuinte);
    BotaoSegueCampo(ui->CmPesImovel, ui->CboImovel);
    // Gravar writes only in the mode its button shows.
    connect(ui->CmdGrava, &QPushButton::clicked, this, [this] {
        protegido([this] {
            if (ui->CmdGrava->isEnabled()) GravaDam();
        });
    });

    // Every edit of the revenue text recomputes, not only leaving the box.
    connect(ui->CboCodReceita, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaReceitaPrincipal(); }); });
    // The count change is the only one of these handlers that is not run through protegido.
    connect(ui->MskQtd_Parcelas, &QLineEdit::textChanged, this, [this] { mudaQtdParcelas(); });
    connect(ui->MskAliquotaBaseCalc1, &QLineEdit::textChanged, this, [this] { protegido([this] { mudaAliquota1(); }); });
    // Any change to a base, a quantity, rates 2 and 3 or the reduction percentage recomputes
    // through mudaValor; rate 1 has its own handler above.
    for (QLineEdit* valor : {ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3,
                             ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2, ui->MskQtde_Base_Calculo3,
                             ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3, ui->Msk_Perc_Red_BC})
        connect(valor, &QLineEdit::textChanged, this, [this] { protegido([this] { mudaValor(); }); });
    // Edits to a line's base, rate or quantity recompute the total of the lines.
    for (QLineEdit* linha : {ui->MskVlBase, ui->MskAliq, ui->MskQtdR})
        connect(linha, &QLineEdit::textChanged, this, [this] { protegido([this] { calcTotalReceitas(); }); });

    carrega();
}

FrmDamAvulso::~FrmDamAvulso() = default;

QWidget* FrmDamAvulso::controle(const char* nome) const {
    // Forms::controle takes a non-const form, hence the const_cast; names are given as Latin-1 C
    // strings.
    return Forms::controle(const_cast<FrmDamAvulso*>(this), QString::fromLatin1(nome));
}

// Reads the main value of the control with the given object name.
QString FrmDamAvulso::texto(const char* nome) const { return ValorPrincipal(controle(nome)); }

void FrmDamAvulso::protegido(const std::function<void()>& passo) { ExecutaProtegido(passo); }

bool FrmDamAvulso::ehBotao(const QWidget* w) { return EhBotao(w); }

// ---- loading

void FrmDamAvulso::carrega() {
    // The form starts with no mode and only the key frame, the number box and the consultation
    // frame open.
    defineModoEdicao(ModoEdicao::Nenhum);
    CentralizaForm(this, 6915, 11670);
    PintaDegrade(this, 1000, 800);
    AplicaCores(this);
    InstalaRealce(this);
    HabilitaMenus(false);
    // Sets a label's text colour and removes its frame; the value labels, the total and the rate
    // labels each get their own colour.
    auto pinta = [](QLabel* l, unsigned int cor) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, CorBgr(cor));
        l->setPalette(p);
        l->setFrameShape(QFrame::NoFrame);
    };
    for (QLabel* l : {ui->LblValor_Base, ui->LblValor_Multa, ui->LblValor_Juros, ui->LblAtualizacao_Monetaria,
                      ui->LblValor_Desconto})
        pinta(l, 0x80FF);
    pinta(ui->lblValor, 0xFF);
    for (QLabel* l : {ui->LblAliquota_Multa, ui->LblAliquota_Juros, ui->Lbl_Perc_Desconto}) pinta(l, 0xFF8080);
    ui->SStabDam->setCurrentIndex(0);
    HabilitaCampos(this, QStringLiteral("FreChave"), QStringLiteral("CboCodigo"), QStringLiteral("FreConsulta"), false);

    // A failure while loading the lists is handled by protegido; the years, months and inclusion
    // labels below are filled regardless.
    protegido([this] {
        // Both revenue combos get the same list, and each edit text is cleared so that no item
        // shows as chosen.
        const QStringList receitas = ItensReceitas();
        ui->CboCodReceita->addItems(receitas);
        ui->CboCodigoReceita->addItems(receitas);
        ui->CboContribuinte->addItems(ContribuintesRecentes());
        ui->CboImovel->addItems(ImoveisRecentes());
        for (QComboBox* c : {ui->CboCodReceita, ui->CboCodigoReceita, ui->CboContribuinte, ui->CboImovel})
            c->clearEditText();
        // The UFM value of the current month in ExercicioAtual; when none is registered the clerk
        // is told and 99999.99 is used in its place.
        const std::optional<Decimal> ufm = ValorUfmDoMes(ExercicioAtual, QDate::currentDate().month());
        if (!ufm) Mensagem(TextoUfmNaoCadastrada(), vbInformation);
        valorUfm_ = ufm ? *ufm : *Decimal::leSql(QStringLiteral("99999.99"));
        PopulaCodDuam();
    });
    CarregaAnos(ui->CboAno);
    CarregaMeses(ui->CboMes);
    // A new form shows CodUsuario as the including user; an unknown number in MontaTelaDAM shows
    // NomeUsuario instead.
    ui->lblUsuario_Inclusao->setText(CodUsuario);
    ui->lblData_Inclusao->setText(FormataData(QDate::currentDate()));
    // Loading ends on the number box, with the entry step run once.
    focaNumero();
}

void FrmDamAvulso::PopulaCodDuam() {
    // Refilled with the latest DAMs; index -1 and an empty edit text leave none preselected.
    ui->CboCodigo->clear();
    ui->CboCodigo->addItems(UltimosDams());
    ui->CboCodigo->setCurrentIndex(-1);
    ui->CboCodigo->clearEditText();
}

// ---- keyboard

void FrmDamAvulso::instalaTeclado() {
    // The filter is parented to the form.
    teclado_ = new FiltroTeclado(this);
    // The number box takes TamCboCodigo characters, and its close callback shuts the form.
    teclado_->defineCaixaCodigo(ui->CboCodigo, TamCboCodigo, [this] { close(); }, {});
    // The taxpayer box takes 6 characters; a key it cannot take is handed to the taxpayer search.
    teclado_->defineCaixaCodigo(ui->CboContribuinte, 6, [this] { close(); }, [this](const QString& tecla) {
        // A full box takes no key at all; any other key opens the search.
        if (ui->CboContribuinte->currentText().trimmed().size() >= 6) return;
        // The key is kept so that the search opens with it.
        teclaPesquisa_ = tecla;
        protegido([this] { pesquisaContribuinte(); });
    });
    // The property box accepts digits only, up to 6.
    teclado_->defineCaixaDigitos(ui->CboImovel, 6);
    teclado_->defineTecla(ui->CboCodReceita, teclaDeCodigo(ui->CboCodReceita, 43));
    teclado_->defineTecla(ui->CboCodigoReceita, teclaDeCodigo(ui->CboCodigoReceita, 43));
    teclado_->defineTecla(ui->CboParcelas, teclaDeCodigo(ui->CboParcelas, 2));
    FiltraCaixasMascaradas(teclado_, this);
}

void FrmDamAvulso::keyPressEvent(QKeyEvent* e) {
    // Escape closes the form only from the number and taxpayer combos.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Formulario::keyPressEvent(e);
}

// Enter and Tab walk through the controls of every tab page.
bool FrmDamAvulso::focusNextPrevChild(bool avancar) {
    // FocaProximoControle gets the first chance; Qt's default order is used only when it declines.
    if (FocaProximoControle(this, QApplication::focusWidget(), avancar)) return true;
    return Formulario::focusNextPrevChild(avancar);
}

// Same walk as in the act form, but it starts from CboCodigo, allows 1000 steps and also stops at
// a null widget.
bool FrmDamAvulso::anteriorNaOrdem(QWidget* a, QWidget* b) const {
    int ia = -1, ib = -1;
    QWidget* w = ui->CboCodigo;
    for (int i = 0; i < 1000; ++i) {
        if (a && (w == a || w->isAncestorOf(a))) ia = i;
        if (w == b) ib = i;
        w = w->nextInFocusChain();
        if (!w || w == ui->CboCodigo) break;
    }
    return ia >= 0 && ib >= 0 && ia < ib;
}

void FrmDamAvulso::foca(QWidget* controle) {
    // A disabled control is left alone. Otherwise its tab page is shown before focusing, so a
    // control on a hidden page can take focus.
    if (!controle->isEnabled()) return;
    MostraPaginaDe(controle);
    controle->setFocus();
}

// ---- focus

void FrmDamAvulso::instalaFoco() {
    // sai wraps a member step so that it runs under protegido with the widget that is taking
    // focus.
    auto sai = [this](QWidget* c, void (FrmDamAvulso::*passo)(QWidget*)) {
        Foco::aoSair(c, [this, passo](QWidget* novo) { protegido([this, passo, novo] { (this->*passo)(novo); }); });
    };
    Foco::aoEntrar(ui->CboCodigo, [this] { protegido([this] { entraNumero(); }); });
    sai(ui->CboCodigo, &FrmDamAvulso::saiNumero);
    Foco::aoEntrar(ui->CboContribuinte, [this] { protegido([this] { entraContribuinte(); }); });
    sai(ui->CboContribuinte, &FrmDamAvulso::saiContribuinte);
    sai(ui->CboCodReceita, &FrmDamAvulso::saiReceitaPrincipal);
    sai(ui->CboImovel, &FrmDamAvulso::saiImovel);
    // The month is padded on leaving: "3" becomes "03". This handler is not protected.
    Foco::aoSair(ui->CboMes, [this](QWidget*) {
        ui->CboMes->setEditText(FormataNumero(ui->CboMes->currentText().trimmed(), QStringLiteral("00")));
    });
    sai(ui->CboAno, &FrmDamAvulso::saiAno);
    sai(ui->MskPeriodo_Inicial, &FrmDamAvulso::saiPeriodoInicial);
    sai(ui->MskPeriodo_Final, &FrmDamAvulso::saiPeriodoFinal);
    sai(ui->MskDataVencimento, &FrmDamAvulso::saiVencimento);
    sai(ui->MskQtd_Parcelas, &FrmDamAvulso::saiQtdParcelas);
    Foco::aoEntrar(ui->CboCodigoReceita, [this] { protegido([this] { entraLinhaReceita(); }); });
    sai(ui->CboCodigoReceita, &FrmDamAvulso::saiLinhaReceita);
    Foco::aoEntrar(ui->CboParcelas, [this] { protegido([this] { entraParcela(); }); });
    sai(ui->CboParcelas, &FrmDamAvulso::saiParcela);
    // Entering the instalment due date switches to tab 1.
    Foco::aoEntrar(ui->MskVenctoParc, [this] { ui->SStabDam->setCurrentIndex(1); });
}

void FrmDamAvulso::focaNumero() {
    {
        SuspendeFoco guarda;
        ui->CboCodigo->setEnabled(true);
        ui->CboCodigo->setFocus();
    }
    protegido([this] { entraNumero(); });
}

void FrmDamAvulso::entraNumero() {
    // Puts the buttons back to their start state, reloads both grids, clears the mode, turns off
    // the line buttons and hides the fee checkbox until novo.
    AcertaBotoes(this, QStringLiteral("Inicio"));
    AtualizaParcelas();
    AtualizaReceitas();
    defineModoEdicao(ModoEdicao::Nenhum);
    habBotoesReceita(false);
    ui->ChkTxaExpediente->hide();
}

void FrmDamAvulso::saiNumero(QWidget* novoFoco) {
    SuspendeFoco guarda;
    const QString numero = ui->CboCodigo->currentText().trimmed();
    // With an empty number, moving to a button does nothing; otherwise Novo takes focus when it is
    // enabled.
    if (numero.isEmpty()) {
        if (ehBotao(novoFoco)) return;
        if (ui->CmdNovo->isEnabled()) ui->CmdNovo->setFocus();
        return;
    }
    // The number is padded to eight digits: "123" becomes "00000123".
    ui->CboCodigo->setEditText(FormataNumero(numero, QStringLiteral("00000000")));
    // The DAM is shown first, then the total and both grids are refreshed; the instalment and
    // revenue frames end closed.
    MontaTelaDAM(ui->CboCodigo->currentText());
    CalcTotalARecolher();
    AtualizaReceitas();
    AtualizaParcelas();
    HabilitaMoldura(ui->FreParcelas, false);
    HabilitaMoldura(ui->FreReceitas, false);
}

void FrmDamAvulso::MontaTelaDAM(const QString& numero) {
    SuspendeFoco guarda;
    ui->MskValor_Red_BC->setEnabled(false);
    const QString consulta = QStringLiteral("select * from TbDam where DAM = ") + Aspas(numero);
    Recordset rs = LeConsulta(consulta);
    if (!rs.vazio()) {
        defineModoEdicao(ModoEdicao::Alteracao);
        ui->CboCodigo->setEditText(rs.texto(QStringLiteral("DAM")));
        // Looking at a stored DAM brings its open instalments up to date
        // for payment today.
        atualizaParaHoje(rs.texto(QStringLiteral("DAM")));
        // The row is read again after the update so that the screen shows what atualizaParaHoje
        // wrote.
        rs = LeConsulta(consulta);
    } else {
        defineModoEdicao(ModoEdicao::Inclusao);
        ui->lblData_Inclusao->setText(FormataData(QDate::currentDate()));
        ui->lblUsuario_Inclusao->setText(NomeUsuario);
    }
    existeParcelaPaga_ = false;

    // An unknown number leaves Edit, Print and Delete off and puts focus on Novo.
    if (rs.vazio()) {
        for (QWidget* b : {ui->CmdEdita, ui->CmdPrint, ui->CmdExclui}) b->setEnabled(false);
        ui->CmdNovo->setEnabled(true);
        ui->CmdNovo->setFocus();
    } else {
        for (QWidget* b : {ui->CmdExclui, ui->CmdEdita, ui->CmdPrint}) b->setEnabled(true);
        // Formats a decimal column with the given places; a null column leaves the box's text as
        // it was. The reduction percentage uses 4 places.
        auto valor = [&rs](QLineEdit* caixa, const char* coluna, int casas = 2) {
            const QString c = QString::fromLatin1(coluna);
            if (!rs.nulo(c)) caixa->setText(FormataValor(rs.decimal(c), casas));
        };
        auto atribui = [&rs](QWidget* c, const char* coluna) { AtribuiValor(c, rs.valor(QString::fromLatin1(coluna))); };
        atribui(ui->CboCodigo, "DAM");
        atribui(ui->CboContribuinte, "Contribuinte");
        atribui(ui->CboImovel, "Imovel");
        atribui(ui->CboCodReceita, "Receita");
        atribui(ui->CboMes, "MesRef");
        atribui(ui->CboAno, "AnoRef");
        atribui(ui->MskQtd_Parcelas, "Qtd_Parcelas");
        atribui(ui->MskDiaVencto, "Dia_Vencimento");
        atribui(ui->MskData_Lancamento, "Data_Lancamento");
        atribui(ui->MskPeriodo_Inicial, "Periodo_Inicial");
        atribui(ui->MskPeriodo_Final, "Periodo_Final");
        const std::array<QLineEdit*, 3> bases{ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3};
        const std::array<QComboBox*, 3> descricoes{ui->CboDescBase1, ui->CboDescBase2, ui->CboDescBase3};
        const std::array<QLineEdit*, 3> aliquotas{ui->MskAliquotaBaseCalc1, ui->MskAliquotaBaseCalc2,
                                                  ui->MskAliquotaBaseCalc3};
        const std::array<QLineEdit*, 3> quantidades{ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2,
                                                    ui->MskQtde_Base_Calculo3};
        // The columns are numbered 1 to 3, as in Base_De_Calc1 and Aliquota_Base_Calc3.
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            valor(bases[i], ("Base_De_Calc" + n).constData());
            atribui(descricoes[i], ("Desc_Base_Calc" + n).constData());
            valor(aliquotas[i], ("Aliquota_Base_Calc" + n).constData());
        }
        atribui(ui->TxtObservacao, "Observacao");
        atribui(ui->lblData_Inclusao, "Data_Inclusao");
        atribui(ui->lblUsuario_Inclusao, "Usuario_Inclusao");
        atribui(ui->MskDataVencimento, "Data_Vencto");
        for (int i = 0; i < 3; ++i) valor(quantidades[i], ("Qtde_Base_Calculo" + QByteArray::number(i + 1)).constData());
        // With no alteration user, both alteration labels are cleared.
        if (rs.nulo(QStringLiteral("Usuario_Alteracao"))) {
            ui->LblUsuario_Alteracao->clear();
            ui->LblData_Ultima_Alteracao->clear();
        } else {
            atribui(ui->LblUsuario_Alteracao, "Usuario_Alteracao");
            atribui(ui->LblData_Ultima_Alteracao, "Data_Ultima_Alteracao");
        }
        valor(ui->Msk_Perc_Red_BC, "PercRedBaseCalculo", 4);

        // The revenue is looked up by its first three characters; when it is found, the combo
        // shows the record's text and the revenue is applied to the screen.
        if (const auto receita = LeReceita(ui->CboCodReceita->currentText().left(3).trimmed())) {
            ui->CboCodReceita->setEditText(receita->receita);
            aplicaReceita(*receita);
        }
        // The stored revenue is the one taken: an alteration keeps it unless the clerk changes it.
        receitaAceita_ = ui->CboCodReceita->currentText().left(3).trimmed();
        ui->LblNomeContribuinte->setText(BuscaDescricao(QStringLiteral("TbPessoas"), QStringLiteral("CodPessoa"),
                                                        ui->CboContribuinte->currentText().trimmed(),
                                                        QStringLiteral("Nome_Razao"), false));
        // The address is filled only when the DAM has a property unit.
        if (!ui->CboImovel->currentText().isEmpty())
            ui->LblEnderecoImovel->setText(MontaEnderecoImovel(ui->CboImovel->currentText()));
        ui->CmdNovo->setEnabled(false);
        ui->CmdEdita->setEnabled(true);
        ui->CmdPrint->setEnabled(true);
        ui->CmdEdita->setFocus();
    }
    // Every field ends closed after a DAM is shown, and the clerk opens them through Alterar.
    HabilitaCampos(this, QString(), QString(), QString(), false);
}

// ---- the buttons of the bar

void FrmDamAvulso::novo() {
    SuspendeFoco guarda;
    // A new DAM clears every field except the number, forgets the previous DAM's totals and opens
    // the fields, with the number box closed until the save.
    defineModoEdicao(ModoEdicao::Inclusao);
    LimpaCampos(this, QStringLiteral("CboCodigo"));
    esqueceDamAnterior();
    HabilitaCampos(this, QString(), QString(), QString(), true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    ui->CboCodigo->setEnabled(false);
    ui->lblUsuario_Inclusao->setText(CodUsuario);
    ui->lblData_Inclusao->setText(FormataData(QDate::currentDate()));
    ui->MskDataVencimento->setText(FormataData(VencimentoProposto(QDateTime::currentDateTime())));
    // All three tabs are closed for a new DAM, and the fee checkbox is shown only in this mode.
    for (int aba : {2, 1, 0}) ui->SStabDam->setTabEnabled(aba, false);
    valoresBloqueados_ = true;
    ui->ChkTxaExpediente->show();
    // Focus goes to the taxpayer box only when it is open, and the entry step is run explicitly.
    if (ui->CboContribuinte->isEnabled()) {
        ui->CboContribuinte->setFocus();
        protegido([this] { entraContribuinte(); });
    }
}

void FrmDamAvulso::altera() {
    SuspendeFoco guarda;
    // An alteration of a DAM with a paid instalment rewrites its header and
    // leaves every instalment as it is.
    alteraComParcelaPaga_ = existeParcelaPaga_;
    // Unlike novo, the number box stays as shown and the fields keep their values.
    defineModoEdicao(ModoEdicao::Alteracao);
    HabilitaCampos(this, QStringLiteral("CboCodigo"), QString(), QString(), true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    ui->CboCodigo->setEnabled(false);
    ui->CmdPrint->setEnabled(true);
    ui->CmdExclui->setEnabled(true);
    // The lines and the single instalments of the DAM can be edited.
    for (int aba : {0, 1}) ui->SStabDam->setTabEnabled(aba, true);
    if (ui->CboContribuinte->isEnabled()) {
        ui->CboContribuinte->setFocus();
        protegido([this] { entraContribuinte(); });
    }
}

void FrmDamAvulso::limpa() {
    SuspendeFoco guarda;
    receitaAceita_.clear();
    // The effect depends on the mode: with no mode everything is cleared, while an inclusion keeps
    // being typed.
    if (modoEdicao() == ModoEdicao::Nenhum) {
        LimpaCampos(this);
        focaNumero();
        return;
    }
    if (modoEdicao() == ModoEdicao::Inclusao) {
        // A new DAM stays being typed: it gets its number when it is saved.
        LimpaCampos(this, QStringLiteral("CboCodigo"));
        ui->CboCodigo->setEnabled(true);
        if (ui->CboContribuinte->isEnabled()) ui->CboContribuinte->setFocus();
        return;
    }
    // A DAM shown, altered or just saved: the alteration is given up with
    // it. Nothing of it is left on the screen for Gravar to write over it,
    // so the form browses again, every field closed and the number box
    // empty; another DAM starts from "&Novo", an alteration from "&Alterar"
    // on a DAM shown whole.
    esqueceDamAnterior();
    LimpaCampos(this);
    HabilitaCampos(this, QStringLiteral("FreChave"), QStringLiteral("CboCodigo"), QStringLiteral("FreConsulta"), false);
    focaNumero();
}

void FrmDamAvulso::esqueceDamAnterior() {
    // Nothing of the DAM shown before counts in what comes next.
    valorPrincipal_ = totalLinhas_ = totalARecolher_ = descontos_ = Decimal(0);
    existeParcelaPaga_ = alteraComParcelaPaga_ = false;
    receitaAceita_.clear();
}

void FrmDamAvulso::retorna() {
    // With an empty number box the form closes; otherwise it is cleared and focus goes back to the
    // number box.
    if (ui->CboCodigo->currentText().isEmpty()) {
        close();
        return;
    }
    limpa();
    // limpa may leave a number in the box; it is cleared here before focusing again.
    ui->CboCodigo->clearEditText();
    focaNumero();
}

void FrmDamAvulso::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    // Menus are given back only when the close is accepted, and only once, since carrega disabled
    // them.
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

// ---- the engine, each routine called from one place

void FrmDamAvulso::atualizaParaHoje(const QString& dam) {
    // Only the warnings of the result are used here.
    MostraAvisos(AlteraDataPagamento(ContextoTributarioDaSessao(), dam, true, QDate::currentDate()).avisos);
}

Decimal FrmDamAvulso::calculaTributo(const QString& receita, const Decimal& base, const Decimal& quantidade,
                                     const Decimal& aliquota) {
    PedidoTributo pedido;
    pedido.receita = receita;
    // Only the first set of the request is filled; the tax year comes from the year combo.
    pedido.conjuntos[0] = {base, quantidade, aliquota};
    pedido.exercicio = ui->CboAno->currentText();
    const ResultadoTributo r = CalculaTributo(ContextoTributarioDaSessao(), pedido);
    MostraAvisos(r.avisos);
    return r.valor;
}

void FrmDamAvulso::preencheIptu(const QString& cci) {
    // The unit's assessed value and rate by the value map (0 when the unit
    // has none), over the areas of the unit and of its lot as registered.
    const DadosTributariosImovel dados = BuscaDadosTributariosImovel(ContextoTributarioDaSessao(), cci, ExercicioAtual);
    MostraAvisos(dados.avisos);
    // Writing the rate and the value into the first rate and base boxes also fires mudaAliquota1
    // and mudaValor through their textChanged connections.
    ui->MskAliquotaBaseCalc1->setText(FormataValor(dados.aliquota));
    ui->MskBase_de_Calculo_1->setText(FormataValor(dados.valorVenalTotal));
}

// The lines are summed by SomaReceitasDam, which can also return them through linhas.
Decimal FrmDamAvulso::somaLinhas(const QString& dam, Recordset* linhas) { return SomaReceitasDam(dam, linhas); }
