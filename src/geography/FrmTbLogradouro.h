#pragma once
// The street register "Tabela de Logradouros " (TbLogradouro): a four-digit
// code from the counter, the neighbourhood the street lies in (and through
// it its district), its type, its name, the name it had before and its
// postal code.
//
// The district and the type code are not on the screen: they are what the
// neighbourhood and the type description shown stand for, looked up again
// when the street is saved, so a value of an earlier lookup is never written.
// In an alteration the first change of the name keeps the name as loaded in
// "Descrição Antiga", unless a former name is already there.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbLogradouro;
}

class FrmTbLogradouro : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbLogradouro(QWidget* parent = nullptr);
    ~FrmTbLogradouro() override;

    // The neighbourhood in CboBairro: its name into LblBairro and its district
    // kept. Not found: with avisa, "Bairro/Setor não cadastrado!". True when found.
    bool BuscaBairro(bool avisa = true);
    // The type whose description CboTipoLogra shows: its code kept. Not
    // found: with avisa, "Informe um tipo de logradouro válido!". True when found.
    bool BuscaLogra(bool avisa = true);

protected:
    void carregaListas() override;
    bool validaDados() override;
    QString proximoCodigo() override;
    void aposCarregar(bool achou) override;
    void limpa() override;

private:
    void mudaNome();

    std::unique_ptr<Ui::FrmTbLogradouro> ui;
    QString distrito_;      // MDistrito: the district of the neighbourhood found
    QString tipo_;          // MTipoLogra: the code of the type found
    QString nomeCarregado_; // the name as the last lookup of a street left it
};
