#pragma once
// "Cadastro de Lotes" (TbLote): a lot's location, occupation and situation,
// frontages, measures, coordinates and deactivation, with the grid of its
// property units and the subdivision of the lot.
//
// The code box takes digits only (the unit search is the search button). A
// lot is saved with its district, neighbourhood, block, street, area and
// number; a new lot's code is drawn from the counter only when it is about
// to be written. Before every save the unit totals are read again, and a
// vacant lot whose units have a built area becomes built. The land price per
// m2 shown is that of the lot's zone in the value map of the working
// exercise. Units are included and altered in the property-unit register,
// opened with a ChamadaUnidade (DialogoUnidade, ChamadaUnidade.h); the unit
// register asks this one to show a lot with a ChamadaLote (ChamadaLote.h).

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbLote;
}
class QComboBox;
class QLineEdit;

class FrmTbLote : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbLote(QWidget* parent = nullptr);
    ~FrmTbLote() override;

    // The unit buttons and the subdivision.
    void incluiUnidade();
    void alteraUnidade();
    void excluiUnidade();
    void desmembra();
    // The units grid for the lot in the code box.
    void atualizaGridUnidades();
    // Opened to show a lot (ChamadaLote, also while it is open): the lot
    // loaded as if its code were typed into the code box and left.
    void recebePedido() override;

protected:
    void recebeCodigo() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    bool validaDados() override;
    QString proximoCodigo() override;
    void aposGravar(ResultadoGravacao resultado) override;
    void novo() override;
    void pesquisa(const QString& tecla) override;
    void altera() override;
    void limpa() override;

private:
    void ligaEventos();
    // The occupation and situation combos: the digit expanded into its text.
    void expandeOcupacao();
    void expandeSituacao();
    void saiOcupacao();
    void saiSituacao();
    void configuraEdicaoTestada();
    // The unit count, the built area and a vacant lot made built.
    void atualizaDadosLote();
    void escolheUnidade(bool clique);
    void mostraNomesDoLote();
    void habilitaBotoesUnidade(bool habilita);
    void marcaInativo();
    // Location entry, by code and by name.
    void saiDistrito(QWidget* novoFoco);
    void saiNomeDistrito(QWidget* novoFoco);
    void saiSetor(QWidget* novoFoco);
    void saiNomeSetor(QWidget* novoFoco);
    void saiQuadra(QWidget* novoFoco);
    void saiNomeQuadra(QWidget* novoFoco);
    void saiLogradouro(QWidget* novoFoco);
    void saiNomeLogradouro(QWidget* novoFoco);
    void saiNumeroLote(QWidget* novoFoco);
    void saiLograTestada(int n, QWidget* novoFoco);
    void saiNomeLograTestada(int n, QWidget* novoFoco);
    void saiProfundidade();
    void saiCoordenada(QLineEdit* caixa, bool graus, QWidget* novoFoco);
    void preencheRuas(bool principal);

    std::unique_ptr<Ui::FrmTbLote> ui;
    QString loteAtual_;         // the lot loaded, handed to the unit register; empty while none is
    QString numeroLoteCarregado_;
    bool loteDesativado_ = false;
    bool expandindo_ = false;
    QString distritoMantido_, setorMantido_, quadraMantida_, logradouroMantido_;
    QString ultimoInserido_;  // the code of a lot just inserted, to load again
};
