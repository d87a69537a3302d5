#pragma once
// "Incrição em Dívida Ativa - Livro Tombo": the parameters of a book and the
// inscription run (general, or for one taxpayer in the individual mode), the
// items of the book shown, the detail of the item picked, the change of its
// situation and reason, and the print of the book.

#include "reports/ProtocoloRelatorio.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmLivroTombo;
}

class FrmLivroTombo : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmLivroTombo(QWidget* parent = nullptr);
    ~FrmLivroTombo() override;

    Relatorio* Report() const override { return report_.get(); }

    void PopulaLivros();
    void AtuPesqLivro();
    void MontaTelaLivro(const QString& numeroInscricao);
    void LimpaTelaLivro();
    void HabilitaLivro(bool acao);

    void saiDoLivro();            // the book number left
    void saiDoContribuinte();     // the taxpayer of the individual mode left
    void inscreve();              // "Inscrever"
    void altera();                // "&Alterar"
    void grava();                 // "&Gravar"
    void imprime();               // "&Imprimir"
    void retorna();               // "&Sair"

private:
    bool individual() const { return individual_; }
    void livroNovo();
    void mostraLivro(const QString& numero);
    void mostraErro(int numero, const QString& descricao);

    std::unique_ptr<Ui::FrmLivroTombo> ui;
    std::unique_ptr<Relatorio> report_;
    bool individual_ = false;
    QString inscricaoMostrada_;
};
