#pragma once
// The individual DAM: a clerk issues a DAM by hand for any revenue (up to
// three calculation bases, extra revenue lines, instalments), and calls any
// stored DAM up by its number to see it brought up to date for today, print
// it again, alter it or delete it.
//
// The screen is this form; the record is written by the DAM writer
// (GravacaoDam.h), which this form hands a plain description of the
// document; the due dates come from the due-date dialog (PedeVencimentos).
// The edit mode of the form is its own (modoEdicao()).
//
// Other forms use these controls by name: the due-date dialog reads CboAno,
// MskDataVencimento, MskDiaVencto and LblGrupoVencto; the print dialog
// reads CboCodigo, CboAno, CboMes and TxtObservacao; the taxpayer search
// writes CboContribuinte and LblNomeContribuinte, the property search
// CboImovel.

#include "ConsultaDam.h"
#include "GravacaoDam.h"

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Formularios.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class FiltroTeclado;
class QComboBox;
class QLineEdit;

namespace Ui {
class FrmDamAvulso;
}

class FrmDamAvulso : public Formulario {
    Q_OBJECT
public:
    explicit FrmDamAvulso(QWidget* parent = nullptr);
    ~FrmDamAvulso() override;

    static constexpr int TamCboCodigo = 8;
    QString NomeTabela() const { return QStringLiteral("TbDAM"); }
    // The form's edit mode: Nenhum browsing, Inclusao a new DAM, Alteracao a stored one.
    Decimal TotalARecolher() const { return totalARecolher_; }
    // The UFM value of this month, read when the form loads (99999.99 when
    // none is registered); the instalment minimum is counted in it.
    Decimal ValorUfm() const { return valorUfm_; }

    // Shows the DAM of that number, or prepares a new one when there is none.
    void MontaTelaDAM(const QString& numero);
    // The latest DAM numbers into the number combo.
    void PopulaCodDuam();
    // The value from the bases on the screen, with the stored lines added.
    void CalcTotalARecolher();
    // The stored lines of the DAM shown into their grid and the total.
    void AtualizaReceitas();
    // The stored instalments of the DAM shown into their grid and the sums.
    void AtualizaParcelas();
    void preparaGrades();
    // Saves the DAM shown in the form's mode; true when it was written.
    bool GravaDam();
    // Another DAM of the main revenue for the same period and unit (or
    // registered taxpayer).
    bool ChecaDuplicacaoDam();

    // The value of a stored DAM from its stored bases (the message of an
    // unknown DAM is shown), and the corrected amount with fine and interest
    // of one of its instalments.
    std::optional<Decimal> CalculaDam(const QString& dam, const QDate& dataPagamento = QDate());
    std::optional<Decimal> CalculaMultaDam(const QString& dam, const QString& parcela, const Decimal& multa,
                                           const Decimal& juros, bool atualizar);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool avancar) override;

private:
    // ---- screen and modes (FrmDamAvulso.cpp)
    void carrega();
    void instalaTeclado();
    void instalaFoco();
    void entraNumero();
    void saiNumero(QWidget* novoFoco);
    void novo();
    void altera();
    void limpa();
    // The amounts and flags of the DAM shown before, forgotten.
    void esqueceDamAnterior();
    void retorna();
    void focaNumero();
    void foca(QWidget* controle);
    bool anteriorNaOrdem(QWidget* a, QWidget* b) const;
    // The engine routines this form calls, each in one place: they show their
    // own messages for now.
    void atualizaParaHoje(const QString& dam);
    Decimal calculaTributo(const QString& receita, const Decimal& base, const Decimal& quantidade,
                           const Decimal& aliquota);
    void preencheIptu(const QString& cci);
    Decimal somaLinhas(const QString& dam, Recordset* linhas);

    // ---- fields (FrmDamAvulsoCampos.cpp)
    void aplicaReceita(const DadosReceita& receita);
    void mudaReceitaPrincipal();
    void saiReceitaPrincipal(QWidget* novoFoco);
    // Takes the main revenue in its box as leaving the box does (what it
    // sets, requires and defaults); false when it was refused.
    bool aceitaReceitaPrincipal();
    void entraContribuinte();
    void saiContribuinte(QWidget* novoFoco);
    void pesquisaContribuinte();
    // The key typed in the taxpayer box that opened its search, until the search takes it.
    QString teclaPesquisa_;
    void saiImovel(QWidget* novoFoco);
    void pesquisaImovel();
    void voltaDaPesquisa(QComboBox* caixa);
    void saiAno(QWidget* novoFoco);
    void saiPeriodoInicial(QWidget* novoFoco);
    void saiPeriodoFinal(QWidget* novoFoco);
    void saiVencimento(QWidget* novoFoco);
    void mudaQtdParcelas();
    void saiQtdParcelas(QWidget* novoFoco);
    void mudaAliquota1();
    void mudaValor();

    // ---- saving and the two editors (FrmDamAvulsoGravacao.cpp)
    bool validaTela();
    void recusaSemValor();
    DocumentoDam documentoDaTela(int quantidade, const QVector<QDate>& vencimentos) const;
    void mostraRecusa(const ResultadoDam& r, const QString& titulo);
    void aposGravar(const ResultadoDam& r);
    void exclui();
    void receitas();
    void geraParcelas();
    void imprime();
    void habBotoesReceita(bool habilita);
    void habMenuReceitas(bool inclui, bool altera, bool grava, bool remove);
    void entraLinhaReceita();
    void saiLinhaReceita(QWidget* novoFoco);
    void calcTotalReceitas();
    void incluiLinha();
    void alteraLinha();
    void gravaLinha();
    void removeLinha();
    void habMenuParcelas(bool inclui, bool altera, bool grava, bool remove);
    void entraParcela();
    void saiParcela(QWidget* novoFoco);
    void incluiParcela();
    void alteraParcela();
    void gravaParcela();
    void removeParcela();

    // A control named as a button ("Cmd..."): leaving a field for one checks nothing.
    static bool ehBotao(const QWidget* w);
    QWidget* controle(const char* nome) const;
    QString texto(const char* nome) const;
    void protegido(const std::function<void()>& passo);

    std::unique_ptr<Ui::FrmDamAvulso> ui;
    FiltroTeclado* teclado_ = nullptr;
    bool existeParcelaPaga_ = false;
    bool alteraComParcelaPaga_ = false;
    bool receitaExigeImovel_ = false;
    bool receitaExigeInscricao_ = false;
    bool contribuinteInscrito_ = false;
    // The code of the main revenue last taken (empty: none since "&Novo" or
    // "&Limpar"); a revenue in the box that is not this one is taken by the
    // save before anything else.
    QString receitaAceita_;
    bool valoresBloqueados_ = false;   // "&Novo" took the tab "Valores" away for good
    bool calculando_ = false;          // a recomputation is writing boxes
    Decimal valorPrincipal_;           // the main revenue's value (LblValor_Base)
    Decimal totalLinhas_;
    Decimal totalARecolher_;
    Decimal descontos_;
    Decimal valorLinhaReceita_;
    Decimal valorUfm_;
    ModoEdicao modoEdicaoReceita_ = ModoEdicao::Nenhum;
    Recordset linhaReceita_;
    ModoEdicao modoEdicaoParcela_ = ModoEdicao::Nenhum;
    Recordset parcela_;
    bool menusDevolvidos_ = false;
};
