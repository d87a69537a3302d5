#pragma once
// "Desmembramento de Lotes": splits the lot shown in the lot register into
// the remnant and a new lot with a unit of its own, optionally moving the
// chosen unit's documents to the new owner. It reads the lot register's
// controls; the writing is DesmembraLote, in one transaction.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmDesmembramento;
}
class FiltroTeclado;

class FrmDesmembramento : public Formulario {
    Q_OBJECT
public:
    explicit FrmDesmembramento(QWidget* parent = nullptr);
    ~FrmDesmembramento() override;

    // "&Executar": the checks, the questions, then the subdivision.
    void executa();

private:
    QString doLote(const char* controle) const;  // a control's text on the lot register
    void buscaInfoLote();
    void calcMedidas();
    void saiContribuinte(QWidget* novoFoco);
    void pesquisaPessoa(const QString& tecla);

    std::unique_ptr<Ui::FrmDesmembramento> ui;
    FiltroTeclado* teclado_ = nullptr;
    QWidget* lote_ = nullptr;  // the lot register
    bool calculando_ = false;
};
