#pragma once
// The register of service takers "Tabela de Tomadores de Serviços
// (Destinatários)" (TbTomador): the takers named on stand-alone invoices, a
// code from the counter, a CNPJ or a CPF checked and kept unique, the name,
// registrations and address, copied from the taxpayer register when a
// taxpayer has the same document.

#include "core/FormCadastro.h"

#include <memory>

class QLineEdit;

namespace Ui {
class FrmTbTomador;
}

class FrmTbTomador : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbTomador(QWidget* parent = nullptr);
    ~FrmTbTomador() override;

protected:
    bool validaDados() override;
    void novo() override;
    void altera() override;

private:
    void escolheDocumento();
    // Leaving a document box: its check digits, another taker with it, the
    // copy from the taxpayer register. False when the clerk was sent back.
    bool saiDocumento(QLineEdit* caixa, QWidget* novoFoco);
    bool documentoAceito(QLineEdit* caixa);
    void ProcuraPessoa(const QString& campo, const QString& valor);
    QLineEdit* documento() const;

    std::unique_ptr<Ui::FrmTbTomador> ui;
};
