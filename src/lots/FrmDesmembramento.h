#pragma once
// "Desmembramento de Lotes": splits the lot shown in the lot register into
// the remnant and a new lot with a unit of its own, optionally moving the
// chosen unit's documents to the new owner. The lot register hands it the
// lot on its screen (LoteADesmembrar) and reads nothing back; the writing
// is DesmembraLote, in one transaction.

#include "Desmembramento.h"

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
    void buscaInfoLote();
    void calcMedidas();
    void saiContribuinte(QWidget* novoFoco);
    void pesquisaPessoa(const QString& tecla);

    std::unique_ptr<Ui::FrmDesmembramento> ui;
    FiltroTeclado* teclado_ = nullptr;
    LoteADesmembrar lote_;  // the lot register's lot
    bool calculando_ = false;
};
