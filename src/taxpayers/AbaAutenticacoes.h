#pragma once
// The tab "Autenticação" of the firm register: the authentications of the
// firm's fiscal-document books (TbAutenticacoes), each a range of document
// numbers, from a first to a last, authenticated under one of the firm's
// authorizations to print fiscal documents (its AIDF rows of the licence
// tab), with a due date. A range is found by its exact authorization, first
// and last number; only its due date can be altered. The grid shows every
// authentication of the firm. HabMenu is HabMenuAutorizacoes: the four
// buttons, and the range and the due date by its last flag.

#include "AbaDependente.h"

#include <memory>

namespace Ui {
class AbaAutenticacoes;
}

class AbaAutenticacoes : public AbaDependente {
    Q_OBJECT
public:
    explicit AbaAutenticacoes(QWidget* parent = nullptr);
    ~AbaAutenticacoes() override;

    // Choosing the tab: the firm's AIDF numbers offered, and the grid filled.
    void Lista() override;
    // ListaAutenticacoes: the grid.
    void ListaAutenticacoes();

protected:
    void prepara(FiltroTeclado* teclado) override;

private:
    void entraAutorizacao();
    void saiAutorizacao();
    void saiFolhaFinal();
    void inclui();
    void altera();
    void grava();
    void remove();
    void travaFaixa();
    CamposSql chave() const;

    std::unique_ptr<Ui::AbaAutenticacoes> ui;
};
