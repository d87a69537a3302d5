#pragma once
// The about box: the program's version, company and legal notice, and what
// this machine tells of its system.

#include "core/Formularios.h"

#include <memory>

namespace Ui { class FrmAbout; }

class FrmAbout : public Formulario {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    ~FrmAbout() override;

    // Shows what the operating system tells of itself, or that it can tell
    // nothing.
    void StartSysInfo();

    // The lines about the system (operating system, kernel, processor,
    // computer); empty when the platform tells nothing.
    static QString InformacoesSistema();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::FrmAbout> ui;
};
