#pragma once
// The internal-block register "Tabela de Quadras Internas"
// (TbQuadraInterna). A block is numbered within its sector (a neighbourhood)
// from "100" upward, so it is known by its number, its sector and the
// sector's district. The code box takes the number; leaving the sector combo
// looks the sector up and reads the block. A new block takes its number when
// it is saved.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbQuadra;
}
class TravaNumeracaoQuadra;

class FrmTbQuadra : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbQuadra(QWidget* parent = nullptr);
    ~FrmTbQuadra() override;

protected:
    void carregaListas() override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    bool validaDados() override;
    QString proximoCodigo() override;
    void aposGravar(ResultadoGravacao resultado) override;
    void novo() override;
    void pesquisa(const QString& tecla) override;

private:
    // The sector in CboSetor: its names into LblSetor and its district kept.
    // Not found: LblSetor emptied, false.
    bool buscaSetor();

    std::unique_ptr<Ui::FrmTbQuadra> ui;
    QString distrito_;  // MDistrito: the district of the sector found last
    std::unique_ptr<TravaNumeracaoQuadra> trava_;
};
