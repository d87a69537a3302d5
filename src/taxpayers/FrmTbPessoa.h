#pragma once
// "Cadastro de Contribuintes Pessoa Física": the natural persons of the
// taxpayer record (TbPessoas, TipoPessoa "1"), with their identity
// documents, legal nature, correspondence address (typed, or taken from a
// property unit through the property search) and contacts; the print menu
// prints the taxpayer statement and the registration sheet, and issues the
// negative certificate on the certificate screen.

#include "FormContribuinte.h"

#include <memory>

namespace Ui {
class FrmTbPessoa;
}

class FrmTbPessoa : public FormContribuinte {
    Q_OBJECT
public:
    explicit FrmTbPessoa(QWidget* parent = nullptr);
    ~FrmTbPessoa() override;

protected:
    void recebeCodigo() override;
    bool validaDados() override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void altera() override;

private:
    // The address frame is typed only while the address is not the unit's;
    // the property search is offered while it is, and the record is edited.
    void acertaEndereco();
    void pesquisaImovel();
    void habilitaImpressao(bool habilita);
    void imprime();

    std::unique_ptr<Ui::FrmTbPessoa> ui;
};
