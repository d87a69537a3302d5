#pragma once
// What the two assessment forms share: the property assessment FrmLanI and
// the economic assessment FrmLanc.
//
// - The block of assessment parameters: the reference, the exercise and month
//   with the value of their UFM, the main revenue with its formula and the
//   accessory revenues with theirs (the lists, what leaving each box checks).
// - The payment schedule: the instalment count, the first due date and the
//   due day, with their masks and checks.
// - "&Processar": the minimum data, "Confirma?", the due dates asked once
//   before anything is written, the run with its progress on the form's bar
//   and the main window's (input and closing refused meanwhile), and its
//   outcome.
//
// Where the forms differ, the class of revenue they assess decides: property
// revenues (the expediente fee also offered as an accessory) or the revenues
// of the economic register. Each form keeps its own leaving step of the main
// revenue, whose rules differ by mode, and builds it from the steps here.

#include "EmissaoLancamento.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/JanelaPrincipal.h"
#include "core/Rotinas.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QVector>
#include <optional>

class FiltroTeclado;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

enum class ClasseLancamento {
    Imobiliario,  // revenues whose Imovel is "1"; the expediente fee as an accessory
    Economico,    // revenues whose Imovel is not "1"
};

// The named controls of the shared block, as each form's layout has them.
struct ControlesLancamento {
    QComboBox* referencia = nullptr;
    QComboBox* ano = nullptr;
    QComboBox* mes = nullptr;
    QLabel* ufm = nullptr;
    QComboBox* receita = nullptr;     // CboCodReceita
    QComboBox* formula = nullptr;     // CboFormulaRP
    QLabel* grupoVencto = nullptr;    // LblGrupoVencto, read by the due-date dialog
    QList<QComboBox*> acessorias;     // CboReceita1 ...
    QList<QComboBox*> formulas;       // CboFormulaR1 ..., in the same positions
    QLineEdit* qtdParcelas = nullptr;
    QLineEdit* vencimento = nullptr;  // MskDataVencimento
    QLineEdit* diaVencto = nullptr;
    QLabel* rotuloVencimento = nullptr;
    QLabel* rotuloDia = nullptr;
    QList<QRadioButton*> opcoes;      // OptTipoProcessamento_0 to _2
    QComboBox* dam = nullptr;         // cboCodigo: the last DAM written
    QProgressBar* progresso = nullptr;
    QPushButton* processa = nullptr;
    QPushButton* cancela = nullptr;
    QList<QWidget*> bloqueados;       // disabled while the run goes on
};

class FormLancamento : public Formulario {
    Q_OBJECT
public:
    bool processando() const { return processando_; }

    // The code of a revenue or formula box: its first three characters.
    static QString codigoDe(const QComboBox* c);
    // The most instalments a run takes: MaxParcelas, never above the 45 the
    // due-date dialog holds.
    static int limiteParcelas();

protected:
    FormLancamento(ClasseLancamento classe, QWidget* parent);

    // After setupUi: masks, key handling, completion and the boxes' steps.
    void instalaCampos(const ControlesLancamento& c);
    FiltroTeclado* teclado() const { return teclado_; }
    // The lists: the class's revenues, the formulas, the seven years, the months.
    void carregaListas();

    // ---- the main revenue, for the form's own leaving step
    // The row (Formula, BaseDeCalculo, Aliquota_Padrao, GrupoVencimento) of
    // the revenue among those the form assesses.
    std::optional<Recordset> leReceita(const QString& codigo) const;
    // Its due-date group, where the due-date dialog reads it.
    void defineGrupoVencimento(const QString& grupo);
    // The accessory box's list: the class's revenues but the one given.
    void PopulaReceita(QComboBox* combo, const QString& excecao);
    // A text of three characters or more becomes its code-and-description
    // entry, or empty when the formula is unknown.
    void expandeFormula(QComboBox* combo);

    // ---- "&Processar"
    // The first box of the minimum data that is missing (the one to focus),
    // nullptr when all is there.
    virtual QWidget* faltaDadoMinimo() const = 0;
    // Nothing while a run goes on or while the main revenue box still has
    // the focus; the minimum data, then "Confirma?". True on Yes.
    bool confirmaProcessamento();
    // The schedule as typed: count (empty: 1), first due date, due day.
    int qtdParcelas() const;
    QDate vencimento() const;
    QString diaVencimento() const;
    OpcaoDamExistente opcaoDam() const;
    // The revenues, exercise, month, schedule and option into the input of
    // a run (the due dates of the instalments apart).
    void preencheEmissao(EmissaoDams& e) const;
    // The due dates of N instalments from the due-date dialog; with reutiliza
    // those asked before are taken again while the schedule is the same.
    // Nothing when the clerk left the dialog without confirming.
    std::optional<QVector<QDate>> vencimentosDaExecucao(int quantidade, bool reutiliza);
    void esqueceVencimentos() { vencimentos_.reset(); }

    // Runs lanca(progress) with the form locked and the progress shown.
    template <class Resultado, class Lanca>
    Resultado executa(const Lanca& lanca) {
        Bloqueio b(this);
        ProgressoPrincipal principal;
        return lanca(Rotinas::Progresso([this, &principal](int atual, int total) {
            avanca(atual, total);
            principal.avanca(atual, total);
        }));
    }
    // The last DAM into cboCodigo, then the refusal, the empty selection or
    // the engine's warnings, the closing text and the subjects left without
    // a DAM (semDam, empty when none).
    void mostraResultado(const ResultadoEmissao& r, const QString& termino, const QString& semDam);

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    const ClasseLancamento classe_;

private:
    class Bloqueio {
    public:
        explicit Bloqueio(FormLancamento* f) : f_(f) { f_->bloqueia(true); }
        ~Bloqueio() { f_->bloqueia(false); }
    private:
        FormLancamento* f_;
    };
    void bloqueia(bool bloqueado);
    void avanca(int atual, int total);

    void saiReceitaAcessoria(int n, QWidget* novoFoco);
    void saiAno(QWidget* novoFoco);
    void saiMes();
    void saiReferencia();
    void mudaQuantidade();
    void saiQuantidade(QWidget* novoFoco);
    void mudaVencimento();
    void saiVencimento(QWidget* novoFoco);
    QString condicaoReceita() const;
    QString condicaoAcessoria() const;

    struct VencimentosPedidos {
        int quantidade = 0;
        QString primeiro, dia;
        QVector<QDate> datas;
    };

    ControlesLancamento c_;
    FiltroTeclado* teclado_ = nullptr;
    bool processando_ = false;
    QPointer<QWidget> focoAntes_;
    std::optional<VencimentosPedidos> vencimentos_;
};
