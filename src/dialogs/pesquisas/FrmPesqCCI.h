#pragma once
// "Pesquisa Unidades Imobiliárias": finds a property unit by where it lies,
// through five cascading combos (district, neighbourhood, street, lot number,
// old lot number), and answers its caller with the unit chosen: its code, its
// lot's code and its address. The dialog DialogoPesqImovel
// (core/PedidoPesquisa.h): opened with a PedidoPesqImovel (the keys typed);
// the answer is an EscolhaImovel.

#include "core/Formularios.h"
#include "core/PedidoPesquisa.h"

#include <array>
#include <memory>
#include <optional>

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
    // The unit chosen with OK; nothing before, or when cancelled.
    const std::optional<EscolhaImovel>& escolha() const { return escolha_; }

protected:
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
    std::optional<EscolhaImovel> escolha_;
    std::array<QComboBox*, 5> combos_{};
    std::array<QLabel*, 5> codigos_{};
    std::array<bool, 5> marcadores_{};
};
