#pragma once
// The receipt of one instalment at the collection desk: opened by the manual
// posting form in cashier mode when the cashier reaches the amount, it shows
// the instalment's amounts, takes a discount granted at the desk, the amount
// handed over and the change, the means of payment, and writes the
// authentication of the received document. The posting form hands it the
// instalment on its screen (PedidoRecibo) and "&OK" answers with the amount
// to post and the means of payment (RespostaRecibo); the dialog reads and
// writes nothing of the posting form's, nor of the database.

#include "ReciboCaixa.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmBaixaCaixa;
}

class FrmBaixaCaixa : public Formulario {
    Q_OBJECT
public:
    explicit FrmBaixaCaixa(QWidget* parent = nullptr);
    ~FrmBaixaCaixa() override;

    // Applies the discount and sets the amount to receive, then the change.
    void AtualizaVlRec();
    // Shows the change, or asks for a discount when less is handed over.
    void AtualizaTroco();
    // Writes the authentication of the DAM's instalment and shows it.
    void Autenticar(const QString& numDam, const QString& parcela);

    // The file the last authentication was written into.
    const QString& arquivoAutenticacao() const { return arquivo_; }

private:
    void carrega();
    void aoClicarDesconto();
    void saiFormaPg(QWidget* novoFoco);
    void saiTipoDesc(QWidget* novoFoco);
    void saiLocalDesconto(QWidget* novoFoco);
    void saiDescontos();
    void ok();
    void autentica();

    std::unique_ptr<Ui::FrmBaixaCaixa> ui;
    ValoresRecibo valores_;
    QString conta_;     // the notice's account, for the authentication
    Decimal aReceber_;  // what "Valor a receber" shows
    QString arquivo_;
    bool atualizando_ = false;
};
