/*
 * Builds the main window and ties it to the menu table and the form registry. The constructor
 * stacks a hidden progress bar above an AreaMdi, then builds the menus, the toolbar and the six
 * status panels from MenuPrincipal's tables. It registers itself as the handler that enables the
 * menus and hosts the forms, and it loads the globals into the panels and title. An
 * application-wide event filter keeps sub-window frames inside the area and refreshes the lock-key
 * panels. Activation, queued only after a successful load, closes the splash form and asks for the
 * log-in.
 */
#include "MdiSisRaziz.h"

#include "EstadoTeclado.h"
#include "Figuras.h"
#include "Principal.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

AreaMdi::AreaMdi(QWidget* parent) : QMdiArea(parent) {}

void AreaMdi::defineFigura(const QPixmap& figura) {
    figura_ = figura;
    viewport()->update();
}

void AreaMdi::paintEvent(QPaintEvent* e) {
    QMdiArea::paintEvent(e);
    if (figura_.isNull()) return;
    QPainter p(viewport());
    // Scales down only, never up, keeping the aspect ratio: an 800x600 picture in a 400x400
    // viewport becomes 400x300 and is drawn at (0,50).
    const QSize s = figura_.size().scaled(viewport()->size(), Qt::KeepAspectRatio).boundedTo(figura_.size());
    const QRect r(QPoint((viewport()->width() - s.width()) / 2, (viewport()->height() - s.height()) / 2), s);
    p.drawPixmap(r, figura_);
}

MdiSisRaziz::MdiSisRaziz(QWidget* parent) : QMainWindow(parent) {
    setObjectName(NomeJanelaPrincipal());
    auto* centro = new QWidget(this);
    auto* layout = new QVBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    progresso_ = new QProgressBar(centro);
    progresso_->setObjectName(QStringLiteral("ProgressBar1"));
    progresso_->setVisible(false);
    layout->addWidget(progresso_);
    area_ = new AreaMdi(centro);
    area_->setObjectName(QStringLiteral("AreaMdi"));
    // Stretch factor 1 gives the area all the height the progress bar does not use.
    layout->addWidget(area_, 1);
    setCentralWidget(centro);
    // The menus must exist before montaBarra, which finds each button's entry by name. The panels
    // must exist before carrega writes into them.
    montaMenus();
    montaBarra();
    montaStatus();
    resize(1024, 720);

    // These hooks let other code enable the menus and host forms through this window. The
    // destructor resets both so they never reach a destroyed window.
    defineHabilitaMenus([this](bool h) { habilitaMenus(h); });
    Forms::defineHospedeiro([this](QWidget* w) { hospeda(w); });
    // Filtering on qApp sees the events of every object, so frame resizes and key presses in any
    // widget reach eventFilter.
    qApp->installEventFilter(this);
    carrega();
}

MdiSisRaziz::~MdiSisRaziz() {
    defineHabilitaMenus({});
    Forms::defineHospedeiro({});
}

void MdiSisRaziz::mostraNaTela() {
    setGeometry(AreaLivreDaTela(this));
    showMaximized();
    MantemNaTela(this);
}

void MdiSisRaziz::carrega() {
    // A fixed date is formatted and checked. A non-empty answer is the message that ends the
    // program, leaving carregou_ false.
    const QString formato = VerificaFormatoData(FormataData(QDate(2005, 1, 1)));
    if (!formato.isEmpty()) {
        Mensagem(formato, vbExclamation);
        EncerraPrograma(1);
        return;
    }
    NomeEstacao = NomeDaEstacao();
    // The station panel is filled before the try, so it shows even when a later step fails.
    paineis_[5]->setText(TextoPainelEstacao(NomeEstacao));
    try {
        setWindowTitle(TituloSistema);
        paineis_[4]->setText(TextoPainelPrefeitura(NomePrefeitura));
        paineis_[6]->setText(TextoPainelExercicio(ExercicioAtual));
        HabilitaMenus(true);
        buscaImagem();
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroCarga(e.numero(), e.descricao()), vbCritical);
        EncerraPrograma(1);
        return;
    }
    atualizaTeclado();
    // Set only after a full load, so changeEvent never queues ativado for a window whose load
    // ended the program.
    carregou_ = true;
}

// Top-level menus and every submenu are kept by name in the hash, so an entry finds its parent
// only if that parent appears earlier in EntradasMenu. An entry whose parent is unknown is
// silently skipped.
void MdiSisRaziz::montaMenus() {
    QHash<QString, QMenu*> menus;
    for (const auto& m : MenusPrincipais()) {
        QMenu* menu = menuBar()->addMenu(m.second);
        menu->setObjectName(m.first);
        menu->menuAction()->setObjectName(m.first);
        menus.insert(m.first, menu);
    }
    for (const EntradaMenu& e : EntradasMenu()) {
        QMenu* pai = menus.value(e.menu);
        if (!pai) continue;
        QAction* a = nullptr;
        switch (e.tipo) {
        case EntradaMenu::Separador:
            a = pai->addSeparator();
            break;
        case EntradaMenu::Submenu: {
            QMenu* sub = pai->addMenu(e.legenda);
            sub->setObjectName(e.nome);
            menus.insert(e.nome, sub);
            a = sub->menuAction();
            break;
        }
        case EntradaMenu::Comando: {
            a = pai->addAction(e.legenda);
            a->setShortcut(e.atalho);
            // An entry with an empty command gets an action that does nothing when chosen.
            if (e.comando) {
                const auto comando = e.comando;
                connect(a, &QAction::triggered, this, [this, comando] { executa(comando); });
            }
            break;
        }
        }
        // Object names let acao and habilitaMenus find these actions and menus later.
        a->setObjectName(e.nome);
        // Desabilitado leaves the entry visible but greyed; Oculto both hides and disables it.
        a->setEnabled(e.estado != EntradaMenu::Desabilitado && e.estado != EntradaMenu::Oculto);
        a->setVisible(e.estado != EntradaMenu::Oculto);
    }
}

// A command's run-time errors are shown and leave the window as it was.
void MdiSisRaziz::executa(const std::function<void(JanelaDoMenu&)>& comando) {
    try {
        comando(*this);
    } catch (const ErroExecucao& e) {
        // The pointer is reset before the message, so a wait cursor set by the command does not
        // stay over the dialog.
        unsetCursor();
        Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                 windowTitle());
    }
}

void MdiSisRaziz::montaBarra() {
    barra_ = addToolBar(QStringLiteral("Barra de ferramentas"));
    barra_->setObjectName(QStringLiteral("ToolBarMenu"));
    barra_->setMovable(false);
    barra_->setIconSize(QSize(24, 24));
    // An empty key marks a gap. A separator is added only before the next button actually placed,
    // and only if the toolbar already has actions, so leading, repeated or trailing gaps add
    // nothing.
    bool separa = false;
    for (const BotaoBarra& b : BotoesBarra()) {
        if (b.chave.isEmpty()) {
            separa = !barra_->actions().isEmpty();
            continue;
        }
        QAction* entrada = acao(b.entrada);
        // A button whose menu entry does not exist is left out, and a pending gap is kept for the
        // next button.
        if (!entrada) continue;
        if (separa) barra_->addSeparator();
        separa = false;
        QAction* botao = barra_->addAction(IconeBarra(b.figura), b.dica);
        botao->setObjectName(b.chave);
        botao->setToolTip(b.dica);
        // The button only triggers the menu action, so it runs that entry's command with its
        // checks.
        connect(botao, &QAction::triggered, entrada, &QAction::trigger);
    }
    // The toolbar is hidden when no button was placed.
    barra_->setVisible(!barra_->actions().isEmpty());
}

void MdiSisRaziz::montaStatus() {
    QStatusBar* s = statusBar();
    s->setObjectName(QStringLiteral("StatBarMenu"));
    s->setSizeGripEnabled(true);
    // Panels are numbered 1 to 6, and index 0 stays null. Panels 1 and 2 are narrow and centred,
    // and panel 4 takes the spare width.
    for (int i = 1; i <= 6; ++i) {
        auto* p = new QLabel(s);
        p->setObjectName(QStringLiteral("Painel%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMinimumWidth(i <= 2 ? 44 : 80);
        if (i <= 2) p->setAlignment(Qt::AlignCenter);
        s->addWidget(p, i == 4 ? 1 : 0);
        paineis_[i] = p;
    }
    paineis_[3]->setText(QStringLiteral("Usuário:"));
}

// Caps Lock and Num Lock as the windowing system tells them: the name of
// the key, greyed while it is off; blank where it is not told.
void MdiSisRaziz::atualizaTeclado() {
    const auto ind = LeIndicadoresTeclado();
    paineis_[1]->setText(ind ? QStringLiteral("CAPS") : QString());
    paineis_[2]->setText(ind ? QStringLiteral("NUM") : QString());
    paineis_[1]->setEnabled(ind && ind->caps);
    paineis_[2]->setEnabled(ind && ind->num);
}

bool MdiSisRaziz::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize) {
        // Only frames of this window's area are kept inside it; other sub-windows pass untouched.
        if (auto* moldura = qobject_cast<QMdiSubWindow*>(o); moldura && moldura->mdiArea() == area_)
            mantemNaArea(moldura);
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_CapsLock || k == Qt::Key_NumLock) atualizaTeclado();
    }
    // The filter never consumes an event; each one goes on to its target.
    return QMainWindow::eventFilter(o, e);
}

// The parameter row's picture behind the forms. Its errors are shown and
// leave the window without a picture; they never stop the load.
void MdiSisRaziz::buscaImagem() {
    const QString titulo = windowTitle();
    auto erro = [&titulo](int numero, const QString& descricao) {
        Mensagem(QStringLiteral("Erro ao recuperar a imagem: ") + '\r' + descricao + '\r' + QString::number(numero),
                 vbInformation, titulo);
    };
    try {
        Recordset rs;
        if (!rs.abre(QStringLiteral("Select CodEmpresa, ImagemMdiVyr from TbEmpresa where CodEmpresa=1"))) {
            erro(rs.erro().numero, rs.erro().descricao);
            return;
        }
        // With no company row the current picture stays. Past this point it is cleared first, so a
        // null, empty or unreadable column leaves the area without one.
        if (rs.vazio()) return;
        area_->defineFigura(QPixmap());
        if (rs.nulo(QStringLiteral("ImagemMdiVyr"))) return;
        const QByteArray bytes = rs.bytes(QStringLiteral("ImagemMdiVyr"));
        if (bytes.isEmpty()) return;
        QPixmap figura;
        if (!figura.loadFromData(bytes)) {
            // An undecodable image is reported under number 481 with its own description.
            erro(481, QStringLiteral("Figura inválida"));
            return;
        }
        area_->defineFigura(figura);
    } catch (const ErroExecucao& e) {
        erro(e.numero(), e.descricao());
    }
}

void MdiSisRaziz::habilitaMenus(bool habilita) {
    // Only the menus listed in MenusHabilitaveis change, so the help menu stays usable; the
    // toolbar follows them.
    for (const QString& nome : MenusHabilitaveis())
        if (QMenu* m = findChild<QMenu*>(nome)) m->setEnabled(habilita);
    barra_->setEnabled(habilita);
}

void MdiSisRaziz::hospeda(QWidget* form) {
    // A form of fixed size gets no maximise button (MolduraDoForm).
    QMdiSubWindow* sub = area_->addSubWindow(form, MolduraDoForm(form, true));
    // A form that closes itself takes its frame in the area with it.
    connect(form, &QObject::destroyed, sub, &QObject::deleteLater);
    // A size asked for in twips may exceed the area on a small screen: the
    // frame keeps inside it as far as the form's layout lets it shrink.
    auto ajusta = [this, sub] {
        // Example: in an 800x600 viewport a 1000x500 frame with a 700x400 minimum hint becomes
        // 800x500, centred at (0,50).
        sub->resize(sub->size().boundedTo(area_->viewport()->size()).expandedTo(sub->minimumSizeHint()));
        const QPoint noCentro((area_->viewport()->width() - sub->width()) / 2,
                              (area_->viewport()->height() - sub->height()) / 2);
        // A frame larger than the area, held up by its minimum hint, is placed at the top-left
        // corner instead of at a negative offset.
        sub->move(QPoint(qMax(0, noCentro.x()), qMax(0, noCentro.y())));
    };
    ajusta();
    sub->show();
    // Loading on show may fill lists and labels that make the layout need
    // more room than before: the frame is fitted again.
    if (sub->height() < sub->minimumSizeHint().height() || sub->width() < sub->minimumSizeHint().width()) ajusta();
    area_->setActiveSubWindow(sub);
}

// A form whose layout grows after it opened (its lists filled, a record
// loaded) grows to the right and downwards from where it stands: its frame
// is moved back, as far as its size allows, to lie wholly in the area.
void MdiSisRaziz::mantemNaArea(QMdiSubWindow* moldura) {
    if (moldura->isMaximized() || moldura->isMinimized()) return;
    const QSize area = area_->viewport()->size();
    const QPoint agora = moldura->pos();
    // Example: in an 800x600 area a 300x200 frame at (600,500) moves to (500,400); a frame wider
    // than the area lands at x 0.
    const QPoint dentro(qMax(0, qMin(agora.x(), area.width() - moldura->width())),
                        qMax(0, qMin(agora.y(), area.height() - moldura->height())));
    if (dentro != agora) moldura->move(dentro);
}

QAction* MdiSisRaziz::acao(const QString& nome) const {
    const auto acoes = findChildren<QAction*>(nome);
    // Returns the first child with that name; menu entries and submenus are named after
    // EntradaMenu::nome, and toolbar buttons after their keys.
    return acoes.isEmpty() ? nullptr : acoes.first();
}

void MdiSisRaziz::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Queued so that ativado runs after the activation change has been handled, and only once the
    // load has finished.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && carregou_)
        QMetaObject::invokeMethod(this, &MdiSisRaziz::ativado, Qt::QueuedConnection);
}

void MdiSisRaziz::ativado() {
    // ativando_ stops re-entry while the modal log-in activates and deactivates the window;
    // saindo_ stops any work once the exit has begun.
    if (ativando_ || saindo_) return;
    ativando_ = true;
    Forms::descarrega(QStringLiteral("FrmSplash2"));
    // The log-in is modal, so the menus are enabled only after it closes.
    if (!UsuarioLogado && !ProgramaEncerrado()) Forms::mostra(QStringLiteral("FrmLogin"), true);
    atualizaTeclado();
    HabilitaMenus(true);
    ativando_ = false;
}

void MdiSisRaziz::mudaOperador() {
    Forms::mostra(QStringLiteral("FrmLogin"), true);
    if (UsuarioLogado) HabilitaMenus(true);
}

void MdiSisRaziz::copiaSeguranca() {
    // Triggering the MnuBkp entry goes through that entry's access check instead of opening the
    // backup form directly.
    if (QAction* a = acao(QStringLiteral("MnuBkp"))) a->trigger();
}

void MdiSisRaziz::sair() {
    // The suggestion depends on the database server, the station and the day that hoje gives.
    if (SugereCopiaSeguranca(ServidorBanco, NomeEstacao, hoje())) {
        const int resposta = Mensagem(QStringLiteral("ATENÇÃO - Sugere-se realizar cópia de segurança dos dados") +
                                          '\r' + QStringLiteral("Deseja abrir a função de Cópia de Segurança agora?"),
                                      vbYesNo | vbQuestion, windowTitle());
        if (resposta == vbYes) copiaSeguranca();
    }
    // Set before the program ends so that a closeEvent that follows accepts without asking again.
    saindo_ = true;
    FechaConexao();
    EncerraPrograma(0);
}

void MdiSisRaziz::closeEvent(QCloseEvent* e) {
    if (saindo_) {
        e->accept();
        return;
    }
    // Any answer other than Yes keeps the window open.
    if (Mensagem(QStringLiteral("Deseja realmente sair ?"), vbYesNo | vbQuestion) != vbYes) {
        e->ignore();
        return;
    }
    e->accept();
    saindo_ = true;
    FechaConexao();
    EncerraPrograma(0);
}
