#pragma once
// Building values by survey points "Tabela de valores do M2 da Construção"
// (TbM2Construcao): per exercise, ordered bands that read "up to N points,
// charge V fiscal units (UFM) per square metre of building". Each band's
// value is also shown in reais by the UFM of its exercise (the first month
// of TbUFM, January when there is one); an exercise without any UFM value
// takes no band.

#include "core/Decimal.h"
#include "FormPorExercicio.h"

#include <memory>

namespace Ui {
class FrmTbM2Construcao;
}

class FrmTbM2Construcao : public FormPorExercicio {
    Q_OBJECT
public:
    explicit FrmTbM2Construcao(QWidget* parent = nullptr);
    ~FrmTbM2Construcao() override;

    // The UFM value of the exercise in the exercise box (ValorUFMJan) and the
    // grid bound to its bands.
    void AtualizaGridValorM2();
    // The value of the band in reais, shown in LblValorReal.
    void CalcReais();

protected:
    void carregaListas() override;
    void atualizaGrade() override { AtualizaGridValorM2(); }
    // The UFM of the exercise shown; false, with the message and the buttons
    // switched off, when the exercise has none.
    bool aceitaExercicio() override;
    void aposCarregar(bool achou) override;
    bool validaDados() override;
    void novo() override;

private:
    std::unique_ptr<Ui::FrmTbM2Construcao> ui;
    Decimal ufm_;  // ValorUFMJan, always that of the exercise shown (0 when it has none)
};
