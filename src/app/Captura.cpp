/*
 * Runs the program unattended to take one screenshot. Captura::prepara reads the form, the picture
 * file and any keys into file-level state. It sends every message box to the error output,
 * answering with its default button, and registers EntradaAutomatica under the log-in form's name.
 * From there timers drive the run in order: the log-in shows and logs the administrator in,
 * abreForm opens the form, digita types the keys one per tick, and fotografa saves the screen and
 * ends the program.
 */
#include "Captura.h"

#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "shell/Login.h"
#include "shell/Principal.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Set by prepara and read by the timer chain; an empty teclasDesejadas means nothing is typed.
QString formDesejado, arquivoDesejado, teclasDesejadas;

void escreve(const QString& texto) { std::fprintf(stderr, "captura: %s\n", qUtf8Printable(texto)); }

// The answer a clerk gets by pressing Enter: the default button.
int botaoPadrao(const MensagemMostrada& m) {
    // The row is picked by m.botoes(), and bits 8–9 of estilo pick the button within it; either
    // index out of range falls back to the first entry. Example: botoes() 3 and (estilo >> 8) & 3
    // equal to 1 give vbNo.
    static const QList<QList<int>> botoes{{vbOK},          {vbOK, vbCancel},        {vbAbort, vbRetry, vbIgnore},
                                          {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}};
    const QList<int>& b = botoes.value(m.botoes(), botoes.first());
    return b.value((m.estilo >> 8) & 3, b.first());
}

void fotografa() {
    QScreen* tela = QGuiApplication::primaryScreen();
    // grabWindow(0) takes the whole screen; without a primary screen nothing is saved and the exit
    // code is 3.
    const bool salvou = tela && tela->grabWindow(0).save(arquivoDesejado, "PNG");
    escreve(salvou ? QStringLiteral("tela salva em ") + arquivoDesejado
                   : QStringLiteral("não foi possível salvar ") + arquivoDesejado);
    EncerraPrograma(salvou ? 0 : 3);
}

// Types the key of position i into the control that has the focus (or, while
// the window is not active, the one the form would give it), then the next
// one, with time between keys for what leaving a box does.
void digita(int i) {
    // After the last key, 1.5 s passes so its effects are painted before the picture is taken.
    if (i >= teclasDesejadas.size()) {
        QTimer::singleShot(1500, qApp, fotografa);
        return;
    }
    // There is no focus widget while the window is not active. When the form is not found either,
    // the key is dropped but the chain still goes on.
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo) {
        if (QWidget* form = Forms::instancia(formDesejado)) alvo = form->focusWidget() ? form->focusWidget() : form;
    }
    const QChar c = teclasDesejadas.at(i);
    // Qt's key codes for letters are the upper-case values; Enter and Tab get their own codes and
    // texts.
    int tecla = c.toUpper().unicode();
    QString texto(c);
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
        tecla = Qt::Key_Return;
        texto = QStringLiteral("\r");
    } else if (c == QLatin1Char('\t')) {
        tecla = Qt::Key_Tab;
        texto = QStringLiteral("\t");
    }
    if (alvo) {
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        // The release is sent only when the press left the focus on the same widget, so a Tab or
        // Enter that moved on sends no release to the next box.
        if (QWidget* agora = QApplication::focusWidget(); agora == alvo) QApplication::sendEvent(alvo, &solta);
    }
    // 150 ms between keys.
    QTimer::singleShot(150, qApp, [i] { digita(i + 1); });
}

void abreForm() {
    // An unregistered name ends the run with exit code 2.
    if (!Forms::registrado(formDesejado)) {
        escreve(QStringLiteral("formulário desconhecido: ") + formDesejado);
        EncerraPrograma(2);
        return;
    }
    // Raised and activated so that the form is on top in the picture.
    if (QWidget* form = Forms::mostra(formDesejado)) {
        form->activateWindow();
        form->raise();
    }
    // Time for the form to lay itself out and paint.
    if (teclasDesejadas.isEmpty())
        QTimer::singleShot(1500, qApp, fotografa);
    else
        QTimer::singleShot(1000, qApp, [] { digita(0); });
}

// Stands in for the log-in dialog: logs the administrator in and closes.
class EntradaAutomatica : public Formulario {
protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        // Deferred to the event loop so that the log-in and the close run after the show has
        // finished.
        QTimer::singleShot(0, this, [this] {
            entra();
            close();
        });
    }

private:
    void entra() {
        Login::ExisteUsuario();
        const Login::Usuario u = Login::ProcuraUsuario(Login::UsuarioAdministrador());
        // Exit code 1 when the administrator is missing, inactive or no longer has the
        // first-access password.
        if (!u.achado || !u.ativo || !Login::ConfereSenha(Login::SenhaPadraoAdministrador(), u.senha)) {
            escreve(QStringLiteral("o administrador não entra com a senha do primeiro acesso"));
            EncerraPrograma(1);
            return;
        }
        Login::DefineUsuario(u);
        NomeOperador = u.nome;
        UsuarioLogado = true;
        // The working exercise is the current year on the machine's clock.
        ExercicioAtual = QString::number(QDate::currentDate().year());
        EscrevePainelStatus(3, TextoPainelUsuario(CodUsuario));
        EscrevePainelStatus(6, TextoPainelExercicio(ExercicioAtual));
        QTimer::singleShot(500, qApp, abreForm);
    }
};

}  // namespace

namespace Captura {

bool prepara(const QStringList& argumentos) {
    // The form and the file must directly follow --captura; --digita may stand anywhere.
    const int i = argumentos.indexOf(QStringLiteral("--captura"));
    if (i < 0) return false;
    formDesejado = argumentos.value(i + 1);
    arquivoDesejado = argumentos.value(i + 2);
    const int t = argumentos.indexOf(QStringLiteral("--digita"));
    if (t >= 0) teclasDesejadas = argumentos.value(t + 1);
    // True even on a usage error, because the run is still a capture, and it ends with exit code
    // 2.
    if (formDesejado.isEmpty() || arquivoDesejado.isEmpty()) {
        escreve(QStringLiteral("uso: quorvane --captura FORMULARIO ARQUIVO.png [--digita TECLAS]"));
        EncerraPrograma(2);
        return true;
    }
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        escreve(QStringLiteral("mensagem \"") + m.titulo + QStringLiteral("\": ") +
                QString(m.texto).replace('\r', ' '));
        return botaoPadrao(m);
    });
    Forms::registra(QStringLiteral("FrmLogin"), [] { return new EntradaAutomatica; });
    return true;
}

}  // namespace Captura
