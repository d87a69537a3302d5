#pragma once
// "Controle de Autorização para Impressão de Documentos Fiscais e
// Autenticações": the layout of the authorizations to print fiscal
// documents and their authentications. Only the taxpayer search acts (it
// lists firms and writes the chosen code into the code box); the
// authorizations and authentications are kept on the firm register's tabs.
// Closing the form gives the main window its menus back.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmAidf;
}

class FrmAidf : public Formulario {
    Q_OBJECT
public:
    explicit FrmAidf(QWidget* parent = nullptr);
    ~FrmAidf() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::FrmAidf> ui;
};
