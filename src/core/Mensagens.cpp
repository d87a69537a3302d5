/*
 * Routes every message box and every end of the program through two replaceable handlers kept in
 * function-local statics. Mensagem packs its arguments into a MensagemMostrada and passes it to
 * the installed handler. When none is set, it goes to mostraCaixa, which builds a QMessageBox with
 * Portuguese button captions and maps the clicked button back to the style's answer code.
 * EncerraPrograma sets the shared encerrado flag before calling the end handler, or else closing
 * the connection and exiting.
 */
#include "Mensagens.h"

#include "Conexao.h"
#include "Globals.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

namespace {

ManipuladorMensagem& manipuladorMensagem() {
    static ManipuladorMensagem m;
    return m;
}
ManipuladorEncerramento& manipuladorEncerramento() {
    static ManipuladorEncerramento m;
    return m;
}
// Set by EncerraPrograma and cleared only when an end handler is installed; read by
// ProgramaEncerrado.
bool encerrado = false;

int mostraCaixa(const MensagemMostrada& m) {
    // Without a widget application, as in a console run, nothing is shown and the answer is OK.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return vbOK;
    QMessageBox caixa;
    caixa.setWindowTitle(m.titulo.isEmpty() ? TituloSistema : m.titulo);
    // Line breaks in either the CR LF or the lone CR form become LF for the box.
    caixa.setText(QString(m.texto).replace("\r\n", "\n").replace('\r', '\n'));
    switch (m.icone()) {
    case vbCritical: caixa.setIcon(QMessageBox::Critical); break;
    case vbQuestion: caixa.setIcon(QMessageBox::Question); break;
    case vbExclamation: caixa.setIcon(QMessageBox::Warning); break;
    case vbInformation: caixa.setIcon(QMessageBox::Information); break;
    default: caixa.setIcon(QMessageBox::NoIcon); break;
    }
    struct Botao { const char* texto; int resposta; QMessageBox::ButtonRole papel; };
    QList<Botao> botoes;
    switch (m.botoes()) {
    case vbOKCancel: botoes = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
        botoes = {{"&Anular", vbAbort, QMessageBox::RejectRole}, {"&Repetir", vbRetry, QMessageBox::AcceptRole},
                  {"&Ignorar", vbIgnore, QMessageBox::DestructiveRole}};
        break;
    case vbYesNoCancel:
        botoes = {{"&Sim", vbYes, QMessageBox::YesRole}, {"&Não", vbNo, QMessageBox::NoRole},
                  {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: botoes = {{"&Sim", vbYes, QMessageBox::YesRole}, {"&Não", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel: botoes = {{"&Repetir", vbRetry, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
    default: botoes = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
    }
    QList<QPushButton*> criados;
    for (const Botao& b : botoes) criados << caixa.addButton(QString::fromUtf8(b.texto), b.papel);
    int padrao = 0;
    // The third default wins over the second when both flags are set. A default index past the
    // buttons present, such as button 3 of a Yes/No box, leaves the choice to Qt.
    if (m.estilo & vbDefaultButton2) padrao = 1;
    if (m.estilo & vbDefaultButton3) padrao = 2;
    if (padrao < criados.size()) caixa.setDefaultButton(criados[padrao]);
    caixa.exec();
    const int i = criados.indexOf(qobject_cast<QPushButton*>(caixa.clickedButton()));
    if (i < 0) {
        // Closed by the window's close box: the cancelling answer.
        if (m.botoes() == vbYesNo) return vbNo;
        return m.botoes() == vbOKOnly ? vbOK : vbCancel;
    }
    return botoes[i].resposta;
}

}  // namespace

int Mensagem(const QString& texto, int estilo, const QString& titulo) {
    MensagemMostrada m{texto, estilo, titulo};
    // An installed handler replaces the box entirely, and its return value is the answer.
    if (manipuladorMensagem()) return manipuladorMensagem()(m);
    return mostraCaixa(m);
}

void MostraAvisos(const Avisos& avisos) {
    for (const Aviso& a : avisos.lista()) Mensagem(a.texto, a.estilo, a.titulo);
}

void EncerraPrograma(int codigo) {
    encerrado = true;
    if (manipuladorEncerramento()) {
        manipuladorEncerramento()(codigo);
        return;
    }
    // The connection is closed before std::exit, which does not unwind the objects on the stack.
    FechaConexao();
    std::exit(codigo);
}

void defineManipuladorMensagem(ManipuladorMensagem m) { manipuladorMensagem() = std::move(m); }
void defineManipuladorEncerramento(ManipuladorEncerramento m) {
    manipuladorEncerramento() = std::move(m);
    encerrado = false;
}

bool ProgramaEncerrado() { return encerrado; }
