#pragma once
// "Pesquisa tabela de dados": the search of the code tables. It lists the
// rows of the table asked for whose search column contains (or equals) the
// argument and answers its caller with the row chosen. The dialog
// DialogoPesqTab (core/PedidoPesquisa.h): opened with a PedidoPesqTab, which
// names the table; the answer is an EscolhaTabela, given when OK is pressed
// on a row.

#include "PesquisaTabela.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmPesqTab;
}

class FrmPesqTab : public Formulario {
    Q_OBJECT
public:
    explicit FrmPesqTab(QWidget* parent = nullptr);
    ~FrmPesqTab() override;

    // The case of the table asked for, nullptr when none was.
    const CasoPesqTab* caso() const { return caso_; }
    const ModeloGrade* grade() const { return modelo_; }
    // The row chosen with OK; nothing before, or when cancelled.
    const std::optional<EscolhaTabela>& escolha() const { return escolha_; }

protected:
    // Escape closes without writing.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AtuaSqlEMostra();
    void ok();

    std::unique_ptr<Ui::FrmPesqTab> ui;
    ModeloGrade* modelo_;
    PedidoPesqTab pedido_;
    const CasoPesqTab* caso_ = nullptr;
    std::optional<EscolhaTabela> escolha_;
    // The argument and flag the list on screen was built for.
    bool listada_ = false;
    QString argumentoListado_;
    bool exatoListado_ = false;
};
