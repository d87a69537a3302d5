#pragma once
// The manual posting form: a clerk keeps the payment notices (TbAvisoBaixa)
// and posts DAM instalments into the notice on screen by hand; opened for
// the collection desk (AberturaBaixaManual) the cashier posts into the
// cashier day opened for him, and closes it.
//
// The notice is a register record written through FormCadastro; the
// postings, their removal, the deletion of a notice with its postings, the
// reopening and the cashier balances are plain logic (BaixaParcela.h,
// EntradaParcela.h) that this form calls and whose refusals it shows.
//
// The cashier receipt dialog is handed the instalment on screen
// (pedidoRecibo) and answers with the amount to post, which goes into the
// amount box, and the means of payment (ReciboCaixa.h). The notice's listing
// is handed to the report viewer (EnviaRelatorio).

#include "EntradaParcela.h"
#include "ReciboCaixa.h"

#include "core/Decimal.h"
#include "core/FormCadastro.h"
#include "reports/ProtocoloRelatorio.h"

#include <QDate>
#include <memory>

namespace Ui {
class FrmBaixaManual;
}

class FrmBaixaManual : public FormCadastro, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmBaixaManual(QWidget* parent = nullptr);
    ~FrmBaixaManual() override;

    Relatorio* Report() const override { return report_.get(); }
    bool modoCaixa() const { return modoCaixa_; }

    // The parts of the instalment checked last.
    Decimal MVPrincipal() const { return conferida_.principal; }
    Decimal MVMulta() const { return conferida_.multa; }
    Decimal MVJuros() const { return conferida_.juros; }
    // What the receipt dialog is handed when the amount box opens it: the
    // DAM and instalment in the boxes, the amount due shown with the parts
    // of the instalment checked last, and the account's description.
    PedidoRecibo pedidoRecibo() const;
    // The means of payment the receipt dialog answered ("DI", "CH", "OU"),
    // posted with the next instalments until a notice is saved.
    const QString& MTipoRecColetoria() const { return tipoRecColetoria_; }
    void defineTipoRecColetoria(const QString& tipo) { tipoRecColetoria_ = tipo; }
    bool FlagRecebeu() const { return flagRecebeu_; }

    // The notices offered in the number box.
    void PopulaAvisos();
    // Shows the notice whose number is in the number box.
    void MontaTelaAviso();
    // The grid of the notice's postings and its totals.
    void AtualizaGridAviso();

protected:
    void carregaListas() override;
    void recebeCodigo() override;
    void deixaCodigo(QWidget* novoFoco) override;
    bool validaDados() override;
    CamposSql camposGravacao() override;
    void aposGravar(ResultadoGravacao resultado) override;
    void novo() override;
    void altera() override;
    void grava() override;
    void limpa() override;
    void consulta() override;
    void retorna() override;

private:
    QWidget* frame(const char* nome) const;
    QString aviso() const;
    // The notice's row into the boxes; false when there is none.
    bool mostraAviso(const Recordset& rs);
    void mostraSituacao(bool fechado);
    void exclui();
    void excluiAviso();
    void fechaOuAbre();
    void imprime();

    // Code of posting and account.
    void mudaCodBaixa();
    void saiCodBaixa(QWidget* novoFoco);
    void mostraCodBaixa();
    QString descricaoCodBaixa() const;
    // Why the code (by its description) or the account may not be used on
    // this notice; empty when it may.
    QString recusaCodBaixa(const QString& descricao) const;
    Recordset contaDaTela() const;
    QString recusaConta(const Recordset& conta) const;
    void mudaConta();
    void saiConta(QWidget* novoFoco);
    // The account's description; with recusa, an account that does not exist
    // or may not be used here is refused and emptied.
    void mostraConta(bool recusa);

    // Instalment entry.
    void entraDam();
    void saiDam(QWidget* novoFoco);
    void entraParcela();
    void saiParcela(QWidget* novoFoco);
    void entraValor();
    void incluiParcela();
    void removeParcela();
    void escolheDaGrade();
    void desfazConferencia();
    bool conferidaNaTela() const;
    void limpaEntrada();

    std::unique_ptr<Ui::FrmBaixaManual> ui;
    std::unique_ptr<Relatorio> report_;
    bool modoCaixa_ = false;
    QString tipoBaixaAviso_;        // "M", or the loaded notice's own kind
    bool contaColetoria_ = true;    // the account on screen is a collection-desk account
    QString tipoRecColetoria_;
    bool flagRecebeu_ = false;
    // The audit values written with the notice.
    QString usuarioInclusao_;
    QDate dataInclusao_;
    QString usuarioAlteracao_;
    QDate dataAlteracao_;
    QString avisoGravado_;          // the number the last save wrote
    // The instalment the last check accepted, and what it found.
    QString damConferido_;
    QString parcelaConferida_;
    ParcelaConferida conferida_;
};
