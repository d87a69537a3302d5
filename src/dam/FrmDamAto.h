#pragma once
// The DAM for an act or public service: the clerk chooses the act's group
// and the act, which is priced at once (DamAto.h: by its value in fiscal
// units or by its revenues' formulas), gives the taxpayer and, when the act
// or its revenue asks for one, the property unit, the reference period, the
// due date and the instalment count, and saves. The save writes the new DAM
// through the act DAM writer (EmiteDamAto) and closes the form, printing the
// DAM first when "Imprimir DAM" is ticked. The form only creates DAMs.
//
// Other forms use these controls by name: the print dialog reads LblDam.
// The searches answer with their choice, which this form writes into
// CboContribuinte, LblNomeContribuinte and LblCpfCnpj, and CboImovel.

#include "DamAto.h"

#include "core/Formularios.h"

#include <functional>
#include <memory>

class FiltroTeclado;
class QComboBox;

namespace Ui {
class FrmDamAto;
}

class FrmDamAto : public Formulario {
    Q_OBJECT
public:
    explicit FrmDamAto(QWidget* parent = nullptr);
    ~FrmDamAto() override;

    // The act as priced when it was chosen (empty before).
    const PrecoAto& preco() const { return preco_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // ---- screen, act and pricing (FrmDamAto.cpp)
    void carrega();
    void instalaTeclado();
    void instalaFoco();
    void entraGrupo();
    void saiGrupo(QWidget* novoFoco);
    void saiAto(QWidget* novoFoco);
    void mostraPreco();
    void mudaQuantidade();
    void ZeraReceitas();
    void imprime();

    // ---- parties, dates, count and the save (FrmDamAtoGravacao.cpp)
    void entraContribuinte();
    void saiContribuinte(QWidget* novoFoco);
    void pesquisaContribuinte();
    // A key typed in the taxpayer box, kept until the taxpayer search opens.
    QString teclaPesquisa_;
    void saiImovel(QWidget* novoFoco);
    void pesquisaImovel();
    void LimpaSujeito();
    void saiVencimento(QWidget* novoFoco);
    void saiPeriodoInicial(QWidget* novoFoco);
    void saiPeriodoFinal(QWidget* novoFoco);
    void mudaQtdParcelas();
    void saiQtdParcelas(QWidget* novoFoco);
    void grava();
    bool ChecaDuplicacaoDam();
    void GravaDam();

    static bool ehBotao(const QWidget* w);
    bool anteriorNaOrdem(const QWidget* a, const QWidget* b) const;
    int quantidadeParcelas() const;
    void protegido(const std::function<void()>& passo);

    std::unique_ptr<Ui::FrmDamAto> ui;
    FiltroTeclado* teclado_ = nullptr;
    PrecoAto preco_;
    Decimal valorUfm_;  // this month's UFM value (LblUFM), 99999.99 when none is registered
    bool menusDevolvidos_ = false;
};
