#pragma once
// The collection statements dialog ("Impressão de Demonstrativos da
// Arrecadação"): the synthetic or analytic statement of the notices, or the
// accounting map of the entries, of a period and the filters chosen, shown
// in the report viewer (DemonstrativoArrecadacao.h prepares them), which is
// handed the report (MostraRelatorioDoForm).

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmImpArrecada : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmImpArrecada(QWidget* parent = nullptr);

    Relatorio* Report() const override { return report_.get(); }
    // Prepares the chosen statement and shows it.
    void ImprimeDemo();

private:
    void montaTela();
    void carregaListas();

    QComboBox* CboConta = nullptr;
    QComboBox* CboCodBaixa = nullptr;
    QComboBox* CboContabil = nullptr;
    QLineEdit* MskPeriodo_Inicial = nullptr;
    QLineEdit* MskPeriodo_Final = nullptr;
    QRadioButton* OptModelo[3] = {};
    QRadioButton* OptDestino[2] = {};
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdRetorna = nullptr;
    std::unique_ptr<Relatorio> report_;
};
