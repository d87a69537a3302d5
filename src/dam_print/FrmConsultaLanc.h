#pragma once
// "Consulta Lançamentos": what has been assessed for one taxpayer, one
// property unit, or one unit of one taxpayer: the DAMs, the instalments of
// the DAM chosen, and four totals (assessed and brought up to date, paid,
// still to pay, overdue). From here the clerk brings the open instalments up
// to date to today and opens the dialogs that work on the
// selection: the taxpayer and property searches, the discount dialog, the
// statement dialog, the DAM print dialog, the debt certificate and the
// instalment agreement. A dialog not part of this build says so.
//
// Each dialog is handed what it needs of the selection when it opens
// (core/Chamador.h) and reads nothing of this form: the DAM print dialog the
// current DAM (ChamadaImpressaoDam), the discount the current instalment and
// its amounts (ChamadaDesconto), the statement the taxpayer or unit with
// their name or location (ChamadaExtrato), the certificate the taxpayer or
// unit (ChamadaCertidao) and the agreement the taxpayer and unit
// (ChamadaParcelamento).
//
// The searches answer with their choice, which this form writes itself:
// the taxpayer into CboContribuinte, LblNomeContribuinte and LblCpfCnpj, the
// unit into CboImovel.

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

namespace Ui {
class FrmConsultaLanc;
}
class QComboBox;
class QTableView;
struct SelecaoLancamentos;

class FrmConsultaLanc : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmConsultaLanc(QWidget* parent = nullptr);
    ~FrmConsultaLanc() override;

    Relatorio* Report() const override { return report_.get(); }

    // Reloads the DAM list and, when something is chosen, the four totals,
    // and which of "Certidão" and "Parcelar" is enabled.
    void AtualizaDams();
    // Reloads the instalment grid with the DAM's instalments ("999999999",
    // which no DAM has, empties it).
    void AtualizaParcelasDams(const QString& dam);

    bool dividaAtualizada() const { return dividaAtualizada_; }

protected:
    void ativado() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void instalaTeclado();
    void instalaFoco();
    SelecaoLancamentos selecao() const;
    QString textoContribuinte() const;
    QString textoImovel() const;

    void entraContribuinte();
    void saiContribuinte(QWidget* novoFoco);
    void apagaContribuinte();
    void mudaContribuinte(const QString& texto);
    void pesquisaContribuinte();
    // The taxpayer search, opened by the keys typed in the taxpayer box.
    void pesquisaContribuintePor(const QString& tecla);
    void entraImovel();
    void saiImovel(QWidget* novoFoco);
    void pesquisaImovel();
    void mostraTotais(const QString& lancado, const QString& baixado, const QString& aPagar, const QString& vencido);

    void recarregaListas();
    void mudaDam();
    void mudaParcela();
    void atualiza();
    void desconto();
    void extrato();
    void certidao();
    void imprimeDam();
    void parcelamento();
    void cancela();
    void imprimeImoveis();
    std::unique_ptr<Ui::FrmConsultaLanc> ui;
    std::unique_ptr<Relatorio> report_;
    bool dividaAtualizada_ = false;
    bool menusDevolvidos_ = false;
};
