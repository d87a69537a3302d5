#pragma once
// "Pesquisa Unidades Imobiliárias": finds a property unit by where it lies,
// through five cascading combos (district, neighbourhood, street, lot number,
// old lot number), and writes the chosen unit into the caller named by
// NomeFormAtivo: its code, its lot's code, or its address.

#include "core/Formularios.h"

#include <array>
#include <memory>

namespace Ui {
class FrmPesqCCI;
}
class ModeloGrade;
class QComboBox;
class QLabel;

class FrmPesqCCI : public Formulario {
    Q_OBJECT
public:
    explicit FrmPesqCCI(QWidget* parent = nullptr);
    ~FrmPesqCCI() override;

    const ModeloGrade* grade() const { return modelo_; }
    // Whether the combo's criterion is in force (0 district ... 4 old lot).
    bool criterio(int nivel) const { return marcadores_.at(nivel); }

protected:
    // A search dialog only reads NomeFormAtivo: it is its caller's name.
    void ativado() override {}
    // Escape closes without writing.
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum Nivel { Distrito = 0, Bairro, Logradouro, Lote, LoteAntigo };

    void saiDe(int nivel, QWidget* destino);
    void AtuaSqlEMostra(const QString& valor);
    void esvazia(int nivel);
    void ok();
    // The criteria combo the widget is, -1 for none.
    int nivelDe(const QWidget* w) const;

    std::unique_ptr<Ui::FrmPesqCCI> ui;
    ModeloGrade* modelo_;
    QString chamador_;
    std::array<QComboBox*, 5> combos_{};
    std::array<QLabel*, 5> codigos_{};
    std::array<bool, 5> marcadores_{};
};
