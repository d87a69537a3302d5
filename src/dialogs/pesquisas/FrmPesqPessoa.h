#pragma once
// "  Pesquisa Cadastro de Pessoas": finds a person of the taxpayer register by
// one of eight fields, the list narrowing at every key typed, and writes the
// chosen person's code (and, for some callers, name and CPF or CNPJ) into the
// caller named by NomeFormAtivo; the box meant is told by the caller's
// active control.

#include "PesquisaPessoa.h"

#include "core/Formularios.h"

#include <QPointer>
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

    const CasoPesqPessoa* caso() const { return caso_; }
    const ModeloGrade* grade() const { return modelo_; }

protected:
    // A search dialog only reads NomeFormAtivo: it is its caller's name.
    void ativado() override {}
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
    QPointer<QWidget> chamador_;
    const CasoPesqPessoa* caso_ = nullptr;
    QList<QRadioButton*> optPesq_;
    QList<QRadioButton*> optOrdem_;
    QString sqlListado_;  // the statement of the list on screen
};
