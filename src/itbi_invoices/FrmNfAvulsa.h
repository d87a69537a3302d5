#pragma once
// The stand-alone service invoice "Nota Fiscal de Serviços Avulsa": the tax
// office issues an invoice for a registered provider and a service taker,
// with its items typed in the grid, its ISS (rate on the total less the
// reduction), the withheld INSS and IRRF, and the DAM that collects them;
// it prints the invoice and, through FrmImpDam, its DAM.
//
// The screen is here; the invoice's totals, checks, loading and save are
// plain logic (NotaAvulsa.h). The searches answer with their choice, which
// this form writes into cboCodigo, CboTomador and CboContribuinte. Other
// forms use these controls by name: the DAM print dialog reads CboDam.

#include "NotaAvulsa.h"

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <functional>
#include <memory>

class FiltroTeclado;
class QComboBox;
class QLineEdit;
class QStandardItemModel;

namespace Ui {
class FrmNfAvulsa;
}

class FrmNfAvulsa : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmNfAvulsa(QWidget* parent = nullptr);
    ~FrmNfAvulsa() override;

    Relatorio* Report() const override { return report_.get(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // ---- screen and header fields (FrmNfAvulsa.cpp)
    void carrega();
    void instalaTeclado();
    void instalaFoco();
    void PopulaNF();
    void PopPessoa();
    void PopTomador();
    void PopulaBanco();
    void PopulaNaturezaOp();
    void entraCodigo();
    void saiCodigo(QWidget* novoFoco);
    void mudaContribuinte();
    void saiContribuinte(QWidget* novoFoco);
    void mudaTomador();
    void saiTomador(QWidget* novoFoco);
    void saiBanco(QWidget* novoFoco);
    void AchaBanco(const QString& QualBanco);
    void entraVencimento();
    void habilitaEntrada(bool habilita);

    // ---- commands, loading, save and printing (FrmNfAvulsaComandos.cpp)
    void MontaTelaNF(const QString& numero);
    void novo();
    void altera();
    void exclui();
    void grava();
    void limpa();
    void retorna();
    void consulta();
    void consultaContribuinte();
    void consultaTomador();
    // The keys typed in a code box that opened its search, until the search takes them.
    QString teclaPesquisa_;
    void adicionaTomador();
    void imprimeDam();
    void imprime();
    void ImprimeNF();
    void voltaAoInicio();
    NotaAvulsa notaDaTela() const;
    bool confere();

    // ---- the item grid (FrmNfAvulsaItens.cpp)
    void CabecalhoGridItens();
    void IniciaEdicaoItem();
    void OcultaEditorItem();
    void GravaCelulaItem();
    void AvancaCelulaItem();
    void ExcluiLinhasItens();
    void PopulaItensNF(const QVector<ItemNota>& itens);
    void confirmaEditor();
    bool teclaDaGrade(QKeyEvent* tecla);
    bool teclaDoEditor(QKeyEvent* tecla);
    QString celula(int linha, int coluna) const;
    void defineCelula(int linha, int coluna, const QString& texto);
    int linhas() const;
    QVector<ItemNota> itensDaTela() const;
    void CalTotal();

    void protegido(const std::function<void()>& passo);

    std::unique_ptr<Ui::FrmNfAvulsa> ui;
    FiltroTeclado* teclado_ = nullptr;
    QStandardItemModel* itens_ = nullptr;
    QLineEdit* Text1 = nullptr;
    std::unique_ptr<Relatorio> report_;
    bool menusDevolvidos_ = false;

    // The invoice on screen: its creation data as stored.
    QString usuarioInclusao_;
    QDate dataInclusao_;

    // The in-cell editor (grid rows and columns as the model counts them).
    bool EdicaoAberta = false;
    int LinhaEdicao = 0;
    int ColunaEdicao = 0;
    bool PosicionandoEditor = false;
};
