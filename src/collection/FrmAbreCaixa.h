#pragma once
// The opening of a cashier day ("Abertura de Caixa"): a collection-desk
// account and a date pick the day (a payment notice of the cashier posting
// code); a new day is opened, an existing one shown and written again, with
// its cashier, its supervisor (both identified by user code and password) and
// its opening balances beside the closing balances of the account's latest
// earlier day. The day is written through the generic writer; the checks of
// accounts, users and passwords are CaixaDia.h.

#include "core/Decimal.h"
#include "core/Formularios.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAbreCaixa : public Formulario {
    Q_OBJECT
public:
    explicit FrmAbreCaixa(QWidget* parent = nullptr);

    // Totals and differences from the balance boxes.
    void AtualizaSaldo();
    // Switches the user, password and opening-balance boxes on or off.
    void HabilitaEdSaldo(bool habilita);

private:
    void montaTela();
    QLineEdit* caixaValor(const char* nome, bool editavel);
    void carregaContas();
    QString conta() const;
    void saiConta(QWidget* novoFoco);
    void escolheDia();
    void checaUsuario(QLineEdit* caixa, QString& senhaArmazenada, QWidget* novoFoco);
    void checaSenhaArrecadador(QWidget* novoFoco);
    void checaSenhaSupervisor(QWidget* novoFoco);
    void grava();

    QComboBox* CboConta = nullptr;
    QLineEdit* MskDataSaldo = nullptr;
    QLineEdit* cboCodigo = nullptr;
    QLineEdit* TxtUsuArrecadador = nullptr;
    QLineEdit* TxtPswArrecadador = nullptr;
    QLineEdit* TxtSupColetoria = nullptr;
    QLineEdit* TxtPswSupervisor = nullptr;
    QLineEdit* MskDinheiro = nullptr;
    QLineEdit* MskCheques = nullptr;
    QLineEdit* MskOutros = nullptr;
    QLineEdit* MskDinheiroAnt = nullptr;
    QLineEdit* MskChequesAnt = nullptr;
    QLineEdit* MskOutrosAnt = nullptr;
    QLineEdit* MskDinheiroDif = nullptr;
    QLineEdit* MskChequesDif = nullptr;
    QLineEdit* MskOutrosDif = nullptr;
    QLineEdit* MskTotalAtual = nullptr;
    QLineEdit* MskTotalAnt = nullptr;
    QLineEdit* MskTotalDif = nullptr;
    QLabel* PictureAberto = nullptr;
    QLabel* PictureFechado = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* CmdSair = nullptr;

    QString senhaArrecadador_;  // stored passwords of the users checked
    QString senhaSupervisor_;
    QDate dataInclusao_;
    bool atualizando_ = false;
};
