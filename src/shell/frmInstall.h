#pragma once
// "Instalação Inicial do Sistema": on the database server, while the marker
// file is in the program folder, asks for the root password and the client
// folder, creates the database, writes the configuration file and ends the
// program, to be started again on the new database.

#include "core/Formularios.h"

#include <memory>

namespace Ui { class frmInstall; }

class frmInstall : public Formulario {
    Q_OBJECT
public:
    explicit frmInstall(QWidget* parent = nullptr);
    ~frmInstall() override;

    // Creates the database with the client of the folder and the root
    // password. True when it was created; otherwise the user has been told
    // and the program ended (the marker stays).
    bool criaBathRestore(const QString& pPastaMySql, const QString& pSenhaBanco);

private:
    void mudaUnidade();
    void confirma();
    void sai();
    void encerra(int codigo);

    std::unique_ptr<Ui::frmInstall> ui;
};
