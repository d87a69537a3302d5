#pragma once
// The closing of collection ("Fechamento da Arrecadação"): the notices of a
// period, of every account but the collection desk's or of one, and of every
// code of posting or one, closed into accounting entries at once
// (FechamentoArrecadacao.h). One run per opening of the form.

#include "core/Formularios.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class FrmFechaArrecada : public Formulario {
    Q_OBJECT
public:
    explicit FrmFechaArrecada(QWidget* parent = nullptr);

private:
    void montaTela();
    void carregaListas();
    void fecha();

    QComboBox* CboConta = nullptr;
    QComboBox* CboCodBaixa = nullptr;
    QLineEdit* MskPeriodo_Inicial = nullptr;
    QLineEdit* MskPeriodo_Final = nullptr;
    QPushButton* CmdFecha = nullptr;
    QPushButton* CmdRetorna = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* PictureAberto = nullptr;
    QLabel* PictureFechado = nullptr;
};
