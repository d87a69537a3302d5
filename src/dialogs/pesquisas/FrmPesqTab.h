#pragma once
// "Pesquisa tabela de dados": the search of the code tables. It lists the
// rows of the caller's table whose search column contains (or equals) the
// argument and writes the chosen row's code into the caller's code box.
// Opened modally; its caller is the form named by NomeFormAtivo, and the box
// meant is told by the caller's active control.

#include "PesquisaTabela.h"

#include "core/Formularios.h"

#include <QPointer>
#include <memory>

namespace Ui {
class FrmPesqTab;
}

class FrmPesqTab : public Formulario {
    Q_OBJECT
public:
    explicit FrmPesqTab(QWidget* parent = nullptr);
    ~FrmPesqTab() override;

    // The caller's case, nullptr when the dialog has none for it.
    const CasoPesqTab* caso() const { return caso_; }
    const ModeloGrade* grade() const { return modelo_; }

protected:
    // A search dialog only reads NomeFormAtivo: it is its caller's name.
    void ativado() override {}
    // Escape closes without writing.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AtuaSqlEMostra();
    void ok();

    std::unique_ptr<Ui::FrmPesqTab> ui;
    ModeloGrade* modelo_;
    QPointer<QWidget> chamador_;
    const CasoPesqTab* caso_ = nullptr;
    // The argument and flag the list on screen was built for.
    bool listada_ = false;
    QString argumentoListado_;
    bool exatoListado_ = false;
};
