#pragma once
// "Cópia de segurança": copies the whole database into a dated file of the
// chosen folder with the server's dump tool, and tells how it went.

#include "core/Formularios.h"

#include <memory>

namespace Ui { class FrmBackup; }

class FrmBackup : public Formulario {
    Q_OBJECT
public:
    explicit FrmBackup(QWidget* parent = nullptr);
    ~FrmBackup() override;

private:
    void mudaUnidade();
    void copia();

    std::unique_ptr<Ui::FrmBackup> ui;
};
