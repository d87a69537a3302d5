#pragma once
// The monthly values of the municipal fiscal unit (TbUFM) and of the official
// monetary index (TbIndice): one form design for both, keyed by the exercise
// in the code box and the month in CboMes, the value with four decimals.

#include "core/FormCadastro.h"

class QComboBox;

class FormValorMensal : public FormCadastro {
    Q_OBJECT
protected:
    explicit FormValorMensal(QWidget* parent = nullptr);
    // Called by the member's constructor after its layout is set up.
    void configuraValorMensal(const QString& tabela);

    void carregaListas() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void consulta() override;

private:
    QComboBox* mes() const;
};
