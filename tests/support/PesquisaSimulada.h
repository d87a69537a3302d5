#pragma once
// Stands in for the table search in form tests: notes who called it and with
// which key, and writes the code it is given into the caller's code box
// ("" writes nothing, as the search does for a cancel or for a form it has
// no case for), and with it the further values a caller's case writes
// (the block search writes the sector too). Register it with RegistraPesquisaSimulada() after the real
// dialogs are registered.

#include "core/Chamador.h"
#include "core/Formularios.h"
#include "core/Globals.h"

#include <QComboBox>
#include <QShowEvent>
#include <QTimer>

struct PesquisaSimulada {
    int aberturas = 0;
    QString chamador, tecla, resposta;
    QList<EscritaChamador> outras;  // written with a non-empty answer
};
inline PesquisaSimulada pesquisa;

class FrmPesqTabSimulado : public Formulario {
protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisa.aberturas;
        pesquisa.chamador = NomeFormAtivo;
        pesquisa.tecla = TeclaPesquisa;
        if (!pesquisa.resposta.isEmpty()) {
            QWidget* chamador = Forms::instancia(NomeFormAtivo);
            Forms::controle<QComboBox>(chamador, QStringLiteral("CboCodigo"))->setEditText(pesquisa.resposta);
            EscreveNoChamador(chamador, pesquisa.outras);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

inline void RegistraPesquisaSimulada() {
    Forms::registra(QStringLiteral("FrmPesqTab"), [] { return new FrmPesqTabSimulado; });
}
