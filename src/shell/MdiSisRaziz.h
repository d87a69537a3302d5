#pragma once
// The main window: the MDI area where the forms open, the menus and toolbar,
// the progress bar of long runs, the status bar of the current log-in and
// the picture of the parameter row behind the forms.

#include "MenuPrincipal.h"

#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <functional>

class QMdiSubWindow;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;

// The MDI area with the window's picture behind the forms.
class AreaMdi : public QMdiArea {
public:
    explicit AreaMdi(QWidget* parent = nullptr);
    void defineFigura(const QPixmap& figura);
    const QPixmap& figura() const { return figura_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap figura_;
};

class MdiSisRaziz : public QMainWindow, public JanelaDoMenu {
    Q_OBJECT
public:
    explicit MdiSisRaziz(QWidget* parent = nullptr);
    ~MdiSisRaziz() override;

    // False when the load ended the program (date format, load error).
    bool carregou() const { return carregou_; }
    // Shows the window as the program opens it: maximised in the screen's
    // free area, and inside it even where no window manager maximises it.
    void mostraNaTela();

    // Runs at each activation: closes the start-up form, asks for the log-in
    // while nobody is logged in, and switches the menus on.
    void ativado();
    QWidget* janela() override { return this; }
    // "Muda Operador": the log-in again.
    void mudaOperador() override;
    // "Sair": the backup suggestion where it applies, then the end.
    void sair() override;
    // "Cópia de Segurança": the backup form, modal, after the access check.
    void copiaSeguranca();

    // A menu entry or toolbar button by its control name (key for buttons).
    QAction* acao(const QString& nome) const;
    AreaMdi* area() const { return area_; }
    // Today's date for the backup suggestion (tests set another day).
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega();
    void executa(const std::function<void(JanelaDoMenu&)>& comando);
    void montaMenus();
    void montaBarra();
    void montaStatus();
    void buscaImagem();
    void habilitaMenus(bool habilita);
    void hospeda(QWidget* form);
    void mantemNaArea(QMdiSubWindow* moldura);
    void atualizaTeclado();

    AreaMdi* area_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QToolBar* barra_ = nullptr;
    QLabel* paineis_[7] = {};
    bool carregou_ = false;
    bool ativando_ = false;
    bool saindo_ = false;
};
