#pragma once
// "  Pesquisa Cadastro de Pessoas": finds a person of the taxpayer register by
// one of eight fields, the list narrowing at every key typed, and answers its
// caller with the person chosen. The dialog DialogoPesqPessoa
// (core/PedidoPesquisa.h): opened with a PedidoPesqPessoa, which names the
// kind of person listed; the answer is an EscolhaPessoa.

#include "PesquisaPessoa.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmPesqPessoa;
}
class QRadioButton;

class FrmPesqPessoa : public Formulario {
    Q_OBJECT
public:
    explicit FrmPesqPessoa(QWidget* parent = nullptr);
    ~FrmPesqPessoa() override;

    const CasoPesqPessoa& caso() const { return caso_; }
    const ModeloGrade* grade() const { return modelo_; }
    // The person chosen with OK; nothing before, or when cancelled.
    const std::optional<EscolhaPessoa>& escolha() const { return escolha_; }

protected:
    // Escape closes without writing.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MontaResPesq();
    void escolheCampo(int indice);
    void ok();
    int campoEscolhido() const;
    int ordemEscolhida() const;

    std::unique_ptr<Ui::FrmPesqPessoa> ui;
    ModeloGrade* modelo_;
    PedidoPesqPessoa pedido_;
    CasoPesqPessoa caso_;
    std::optional<EscolhaPessoa> escolha_;
    QList<QRadioButton*> optPesq_;
    QList<QRadioButton*> optOrdem_;
    QString sqlListado_;  // the statement of the list on screen
};
