#pragma once
// What the manual and the automatic zoning screens share: the exercise box
// (four digits, nothing read when it is left), the zone box with the zone's
// description beside it, the lists of the exercises and zones used by the
// zoning, the grid of the units placed in the zone chosen, and Sair, which
// first clears a chosen exercise and only then closes.
//
// Leaving the zone box: towards the grid nothing; empty, Sair's action
// (not when going back to the exercise, never while a placement is typed or
// altered); otherwise two characters, the zone looked up ("Zona não
// cadastrada"), its description shown and the grid refreshed.

#include "core/FormCadastro.h"

class QComboBox;
class QLabel;
class QTableView;

class FormZoneamento : public FormCadastro {
    Q_OBJECT
public:
    // The grid bound to the units of the zone and exercise chosen.
    void AtualizaGridZona();

protected:
    explicit FormZoneamento(QWidget* parent = nullptr);
    // Called by the member after configura(): its zone box and label and its
    // grid, which shows the location of each placement when asked.
    void configuraZoneamento(QComboBox* zona, QLabel* descricaoZona, QTableView* grade, bool comLocalizacao);

    // True when the zone must be defined for the exercise chosen; otherwise a
    // zone of any exercise is accepted.
    virtual bool zonaDoExercicio() const = 0;
    // After a zone was accepted.
    virtual void zonaAceita() {}

    void carregaListas() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void consulta() override;
    void retorna() override;

private:
    void saiZona(QWidget* novoFoco);

    QComboBox* zona_ = nullptr;
    QLabel* descricaoZona_ = nullptr;
    QTableView* grade_ = nullptr;
};
