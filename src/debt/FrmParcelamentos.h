#pragma once
// "Parcelamento de Débitos": the instalment agreement of the taxpayer and/or
// property unit chosen in the consultation of assessments (FrmConsultaLanc,
// which hands them over in a ChamadaParcelamento, dam_print/
// ChamadaParcelamento.h, when it opens this form). Three steps:
// 1 the debts and terms chosen and computed, 2 the confession-of-debt term
// printed (termodivpessoa.rpt), 3 the confirmation: the payment notice, the
// settlement of the negotiated instalments and the agreement DAM, written
// together or not at all (Parcelamento.h). The form only shows.
//
// Other forms read by name: cboCodigo (the agreement DAM once confirmed),
// MskVctoPrimeiraParcela and LblGrupoVencto (the due-date dialog).

#include "Parcelamento.h"

#include "reports/ProtocoloRelatorio.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmParcelamentos;
}
class QComboBox;

class FrmParcelamentos : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmParcelamentos(QWidget* parent = nullptr);
    ~FrmParcelamentos() override;

    Relatorio* Report() const override { return report_.get(); }
    // An owner without debts to negotiate: the form closes without showing.
    int exec() override;

    // Step 1: checks the screen and computes the debt and the instalment
    // value; false when a check stopped it (its message shown).
    bool Parcelar();
    // The lookups of the code fields.
    void MostraReceita();
    void MostraCodBaixa();
    void MostraConta();
    // Step 2 ("Ok") and step 3 ("Confirmar Parcelamento").
    void imprimeTermo();
    void ImprimeTermoDiv();
    void confirma();

    // The last computation (what the term printed and the confirmation settles).
    const DebitosParcelamento& debitos() const { return debitos_; }
    int qtdParcelasValidas() const { return qtdParcelasValidas_; }

private:
    void carrega();
    void instalaCampos();
    DonoParcelamento dono() const;
    CriteriosParcelamento criterios() const;
    QStringList receitasMarcadas() const;
    bool codigosNumericos() const;
    void mudaMarcas();
    void saiReceita();
    void saiCodBaixa();
    void saiConta(QWidget* novoFoco);
    void esvazia(QComboBox* combo);
    Decimal minimo() const;
    int quantidade() const;
    void informa(const QString& texto, int estilo = 0);

    std::unique_ptr<Ui::FrmParcelamentos> ui;
    std::unique_ptr<Relatorio> report_;
    int qtdReceitas_ = 0;
    int qtdParcelasValidas_ = 0;
    DebitosParcelamento debitos_;
    DonoParcelamento dono_;  // the consultation's taxpayer and unit
    bool naoMostrar_ = false;
};
