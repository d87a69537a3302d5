#pragma once
// The tab "Alvarás/Aut." of the firm register: the licences and
// authorizations issued to the firm (TbAlvarasContrib) of every type of
// TbAlvarasEAutorizacoes. The clerk picks a type, finds one of the firm's
// documents of that type by its number or starts a new one, and saves,
// alters, removes or prints it. A type that numbers its documents draws the
// next number from its own counter when a new document is saved; the
// authorization to print fiscal documents (the AIDF) also has a series and a
// number of sheets, and its rows are what the authentications tab records
// against.
//
// A new document needs its dates before its number is drawn: the validity
// is part of the document's key in the database.
//
// HabMenu is HabMenuAlvaras: Altera and Emite follow its second flag, Gravar
// the third, Remove the fourth; the dates, number, remarks and quantity the
// last. Its first flag acts on nothing.

#include "AbaDependente.h"
#include "ImpressosFirma.h"

#include <memory>

namespace Ui {
class AbaAlvaras;
}

class AbaAlvaras : public AbaDependente {
    Q_OBJECT
public:
    explicit AbaAlvaras(QWidget* parent = nullptr);
    ~AbaAlvaras() override;

    // ListaAlvaras.
    void Lista() override;
    // The number box filled with the firm's operating licences; with
    // recentes the highest first and shown.
    void CarregaNumerosAlvara(bool recentes);
    // Emite: the licence shown, printed through the form's viewer; a failure
    // is told to the clerk.
    void ImprimeAlvara();
    // The licence as the prints take it from the tab.
    QString numero() const;
    QString validade() const;
    QString emissao() const;

protected:
    void prepara(FiltroTeclado* teclado) override;
    void habMenu(bool inclui, bool altera, bool grava, bool remove, bool edicao) override;

private:
    void entraTipo();
    void saiTipo(QWidget* novoFoco);
    void saiNumero();
    void novoDocumento();
    void mostraDocumento();
    void altera();
    void grava();
    bool validaGravacao();
    void remove();
    CamposSql chave() const;

    std::unique_ptr<Ui::AbaAlvaras> ui;
};
