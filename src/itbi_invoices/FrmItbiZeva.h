#pragma once
// "Informações para Apuração do ITBI": the property-transfer declaration (the
// ZEVA, TbItbi) with its buyer and seller, the property unit transferred, the
// transaction and appraisal data, the two bases and rates of the transfer
// tax, and its two DAMs (the tax and the inspection fee).
//
// A register form on FormCadastro: the number comes from the counter
// NumControleItbi; the save checks the dates, the parties, the rate and that
// the two bases add up to the value used, and keeps the screen and its mode
// when the writer refuses or fails. The tax is recomputed whenever a base, a
// rate or the value used changes.
//
// The DAM buttons ("Gera" issues, any other caption prints) issue a DAM of a
// stored declaration through the DAM library (EmiteDamItbi); its number and
// due date are written into the declaration in the DAM's own transaction, so
// a refused or failed DAM leaves the declaration without a number and the
// button ready to try again.
//
// The searches answer with their choice, which this form writes into
// CboAdquirente or CboTransmitente (by the button pressed) and CboImovel.
// The DAM print dialog is handed the DAM and due date of TxtDamItbi and
// MskVencimentoItbi, or of TxtDamTaxa and MskVencimentoTaxas (a
// ChamadaImpressaoDam). The prints are handed to the report viewer
// (EnviaRelatorio).

#include "DeclaracaoItbi.h"

#include "core/FormCadastro.h"
#include "reports/ProtocoloRelatorio.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

class ErroExecucao;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class FrmItbiZeva;
}

class FrmItbiZeva : public FormCadastro, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmItbiZeva(QWidget* parent = nullptr);
    ~FrmItbiZeva() override;

    Relatorio* Report() const override { return report_.get(); }

    // The tax as computed last, exact (CalcValor).
    const Decimal& valorItbi() const { return valorItbi_; }
    // The main value of the fee DAM issued for the declaration since the form
    // was opened (0 when none was).
    Decimal valorTaxa(const QString& numControle) const { return taxasEmitidas_.value(numControle, Decimal(0)); }

    // Recomputes the tax into LblValorImposto, first putting "0,00" into any
    // amount or rate box that is empty or holds no number.
    void CalcValor();

protected:
    void carregaListas() override;
    void aposCarregar(bool achou) override;
    bool validaDados() override;
    void aposGravar(ResultadoGravacao resultado) override;
    void novo() override;
    void altera() override;
    // The key frame's search button has no search of its own.
    void consulta() override {}

private:
    DefinicaoCadastro definicaoItbi();
    void PopItbi();
    void PopPessoa();
    void instalaPassos();

    // ---- parties and unit (FrmItbiZevaPartes.cpp)
    void mudaParte(QComboBox* caixa, QWidget* rotuloNome);
    void saiAdquirente(QWidget* novoFoco);
    void saiTransmitente(QWidget* novoFoco);
    bool confereContribuinte(QComboBox* caixa, QWidget* rotuloNome);
    void pesquisaParte(QPushButton* botao, QComboBox* caixa);
    void mudaImovel();
    void saiImovel(QWidget* novoFoco);
    void pesquisaImovel();

    // ---- the DAMs and the prints (FrmItbiZevaDams.cpp)
    void DesabilitaDams();
    void mostraBotoesDam();
    void saiVencimento(QLineEdit* caixa, QWidget* novoFoco);
    void geraOuImprime(TipoDamItbi tipo);
    void AtualizaDamITBI(TipoDamItbi tipo);
    void imprimeDam(TipoDamItbi tipo);
    void imprimeZeva();
    void ImpBIC();
    void mostraRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara,
                         const std::function<void(const ErroExecucao&)>& falha);
    void formataValor(QLineEdit* caixa);

    QLineEdit* caixaDam(TipoDamItbi tipo) const;
    QLineEdit* caixaVencimento(TipoDamItbi tipo) const;
    QPushButton* botaoDam(TipoDamItbi tipo) const;

    std::unique_ptr<Ui::FrmItbiZeva> ui;
    std::unique_ptr<Relatorio> report_;
    Decimal valorItbi_;
    QHash<QString, Decimal> taxasEmitidas_;   // by declaration number
    // The owner of the unit shown last (the seller is checked against it
    // while a unit is on the screen) and the seller last warned about, so
    // that the warning, which sends the clerk back once, does not hold the
    // clerk in the box.
    QString donoImovel_;
    QString avisadoDono_;
    // The declaration's audit values for the save and its DAMs.
    QString usuarioInclusao_;
    QDate dataInclusao_;
    QString usuarioAlteracao_;
    QDate dataAlteracao_;
    bool calculando_ = false;
};
