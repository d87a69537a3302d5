#pragma once
// Manual zoning "Zoneamento Territorial - Inserção Manual de Imóveis": places
// one property unit (its CCI) into a zone for an exercise, with a
// justification, the user and the day (a TbZoneamento row that also repeats
// the location of the unit's lot); alters the justification or the zone of a
// placement, or removes it. The grid lists the units of the zone chosen.
//
// A placement is created by the sequence exercise, zone, unit (each accepted
// when its box is left), Novo, justification, Gravar. A unit has one
// placement per exercise: looking a unit up shows its placement of the
// exercise whatever its zone.

#include "FormZoneamento.h"

#include <memory>

namespace Ui {
class FrmTbZoneamento;
}

class FrmTbZoneamento : public FormZoneamento {
    Q_OBJECT
public:
    explicit FrmTbZoneamento(QWidget* parent = nullptr);
    ~FrmTbZoneamento() override;

    // The names of the district, neighbourhood, block and street whose codes
    // the location fields show.
    void AchaLocalizacao();

protected:
    // A zone of any exercise is accepted.
    bool zonaDoExercicio() const override { return false; }
    void carregaListas() override;
    void recebeCodigo() override;
    CamposSql chave() override;
    CamposSql chaveLeitura() override;
    void aposCarregar(bool achou) override;
    bool validaDados() override;
    void grava() override;
    void aposGravar(ResultadoGravacao resultado) override;
    void novo() override;
    void altera() override;
    void limpa() override;

private:
    void saiUnidade(QWidget* novoFoco);

    std::unique_ptr<Ui::FrmTbZoneamento> ui;
    QString zonaCarregada_;               // the zone of the placement shown
    QString zonaNovo_, exercicioNovo_;    // remembered at Novo, given back after Gravar
    ModoEdicao modoGravado_ = ModoEdicao::Nenhum;  // the save under way
    QString unidadeGravada_;
};
