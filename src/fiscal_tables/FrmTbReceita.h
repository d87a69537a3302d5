#pragma once
// The revenues (TbReceitas), the unit in which everything is assessed,
// issued, posted and collected: how each one is calculated and brought up to
// date, its discounts, what its DAMs require, the due-date group its
// instalments follow, the revenues that take it over as active debt or in an
// agreement, and its accounts.
//
// The first two tabs are the revenue itself; the third keeps its accounting
// parameters per exercise (TbParametrosCont), usable while the revenue is
// being altered.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/FormCadastro.h"
#include "core/LinhasDependentes.h"

#include <QDate>
#include <memory>

class QComboBox;

namespace Ui {
class FrmTbReceita;
}

class FrmTbReceita : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbReceita(QWidget* parent = nullptr);
    ~FrmTbReceita() override;

    // The value of the fiscal unit of the working exercise and this month,
    // read when the form opens (1 when the month has none).
    Decimal valorUfm() const { return valorUfm_; }

    // The due-date grid: every dated instalment of the revenue's group.
    void AtualizaDatas();
    // The base list by the two requirement boxes.
    void PopulaComboBase();

    // The accounting parameters tab.
    void AtualizaGridPara();
    void MontaTelaParametrosRec(const QString& OrigemDados);
    void HabMenuReceitas(bool inclui, bool altera, bool grava, bool remove);
    void LimpaDadosContRec();

protected:
    void carregaListas() override;
    bool validaDados() override;
    LayoutCarga layoutCarga() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void altera() override;
    void grava() override;

private:
    void completaAtualizacao();
    void completaTipoEdificacao();
    bool teclaTipoEdificacao(const QString& texto, int tecla);
    void buscaFormula(QComboBox* caixa, QWidget* rotulo);
    void saiFormulaAtu();
    void saiGrupoVencimento();
    void saiReceitaVinculada(QComboBox* caixa, QWidget* rotulo, const QString& coluna, const QString& mensagem);
    void calculaTotalUfm();
    // The description of the row with the code, into the combo (nothing when there is none).
    void mostraDescricao(const QString& tabela, const QString& coluna, const QString& codigo, QComboBox* caixa);

    void entraExercicio();
    void saiExercicio();
    void incluiParametro();
    void alteraParametro();
    void gravaParametro();
    void removeParametro();
    void linhaDaGrade();

    std::unique_ptr<Ui::FrmTbReceita> ui;
    Decimal valorUfm_{1};
    bool carregando_ = false;   // the loader is filling the screen
    bool completando_ = false;  // a completion is rewriting a combo's text

    LinhasDependentes parametros_{this, QStringLiteral("TbParametrosCont")};
    ModoEdicao modoParametro_ = ModoEdicao::Nenhum;  // Inclusao after Inclui, Alteracao after Altera
    QString usuarioInclusaoParametro_;
    QDate dataInclusaoParametro_;
    Recordset rsBusca_;                   // the row of the last exercise lookup
};
