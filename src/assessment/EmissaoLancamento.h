#pragma once
// What the mass assessments share, whatever their subject (a property unit or
// a taxpayer): the revenues read once per run, the checks of the run's input,
// the earlier DAMs of a subject that a new one replaces, and the writing of
// one subject's DAM with its single payment, its instalments and a line per
// accessory revenue. Plain logic: no message, no widget.

#include "core/Avisos.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <optional>
#include "core/Erros.h"

struct DocumentoDam;

// What the run does with an earlier DAM of the subject for the same revenue
// and period that nothing was paid of.
enum class OpcaoDamExistente {
    AdicionarNovo = 0,   // leaves it; the new DAM gets the next number
    AlterarSeExistir = 1,// deletes it; the new DAM gets the next number
    IncluirNovo = 2,     // deletes it; the new DAM takes the number of the first one deleted
};

// What a run reads once of a revenue.
struct DadosReceitaLancamento {
    bool existe = false;
    QString tipoEdificacao;
    QString periodo;        // its last character "4": an annual revenue
    QString baseDeCalculo;  // the text describing the base
    Decimal aliquotaPadrao;
};
DadosReceitaLancamento LeReceitaLancamento(const QString& receita);

struct ReceitaAcessoria {
    QString receita, formula;
    DadosReceitaLancamento dados;
};

// The input every assessment run takes for its DAMs.
struct EmissaoDams {
    QString receita;             // the principal revenue (its first three characters)
    QStringList acessorias;      // accessory revenues (first three characters; empty: none)
    QStringList formulas;        // their formulas, in the same positions
    QString exercicio;           // the engine's exercise and the DAM's reference year
    QString mes;                 // the DAM's reference month, two digits
    QString referencia;          // the exercise written into the DAM and its instalments
    OpcaoDamExistente opcao = OpcaoDamExistente::AlterarSeExistir;
    int qtdParcelas = 1;         // 1: the single payment only
    QDate vencimento;            // due date of the single payment and of instalment 1
    QString diaVencimento;       // the due day; empty: the day of vencimento
    QVector<QDate> vencimentos;  // due dates of instalments 1 to N when N is above 1
    QString nomeForm;            // the form whose right to include is checked
    bool simulacao = false;      // the DAMs are marked as simulated
    QString observacao;
};

enum class SituacaoLancamento {
    Concluido,     // the run went through its selection (some subjects may be refused)
    Recusado,      // nothing was done: mensagem says why (a right, the revenue, the dates)
    SemImoveis,    // the selection is empty
    Interrompido,  // the connection was lost; what was committed stays
};

// A subject (unit or taxpayer) that got no DAM because its write failed.
struct SujeitoSemDam {
    QString codigo;
    QString motivo;
};

// What every run tells its form.
struct ResultadoEmissao {
    SituacaoLancamento situacao = SituacaoLancamento::Recusado;
    QString mensagem;             // the refusal or the interruption, as the user sees it
    QString titulo;               // its title (empty: the form's caption)
    int processados = 0;          // subjects that got their DAM
    QStringList dams;             // the numbers written, in order
    QVector<SujeitoSemDam> recusadas;
    Avisos avisos;                // what the engine met (each once), for the form to show

    // A subject whose write failed (rolled back): listed; a lost connection
    // interrupts the run.
    void falhaNoSujeito(const QString& codigo, const QString& motivo);
};

struct ResultadoTributo;
// The engine's amount of one revenue to cents (so that the lines and the
// principal add up to the header exactly), its warnings kept in r.
Decimal ValorLancado(const ResultadoTributo& calculo, ResultadoEmissao& r);

// The closing message of a run: "Término do Processamento", then the count
// with the plural or the singular text.
QString TextoTerminoLancamento(int quantidade, const QString& plural, const QString& singular);
// The subjects left without a DAM, the first twenty listed: the heading is
// "1" + umSemDam or the count + variosSemDam.
QString TextoSemDam(const QVector<SujeitoSemDam>& recusados, const QString& umSemDam, const QString& variosSemDam);

// Drives a run (prepara, seleciona, lanca of the run's own class) into its
// outcome: nothing selected gives semSelecao; a database error outside a
// subject ends the run with its text.
template <class Lancamento, class Resultado, class Progresso>
void ConduzLancamento(Lancamento& l, Resultado& r, const QString& semSelecao, const Progresso& progresso);

// The DAM side of one run: the input checked and the revenues read once.
class EmissorLancamento {
public:
    explicit EmissorLancamento(const EmissaoDams& e) : e_(e) {}

    // Checks the revenue, the instalments, the due dates and the right to
    // include, then reads the revenues; false with the refusal in r when one
    // fails. An accessory revenue given twice, or equal to the principal, is refused:
    // it would be charged twice on one DAM.
    bool prepara(ResultadoEmissao& r);

    const QString& principal() const { return principal_; }
    const DadosReceitaLancamento& dadosPrincipal() const { return dadosPrincipal_; }
    const QVector<ReceitaAcessoria>& acessorias() const { return acessorias_; }

    // The subjects (values of colunaSujeito of TbDam) among those of the
    // subquery that have a DAM of the revenue and period: only these are
    // searched for DAMs to replace. None when the option keeps earlier DAMs.
    QStringList comDamAnterior(const QString& colunaSujeito, const QString& subconsulta) const;

    // A new document of the subject with its value, its instalments and a
    // line per accessory revenue of positive value; the caller sets the bases.
    DocumentoDam documento(const QString& contribuinte, const QString& imovel, const Decimal& total,
                           const QVector<Decimal>& acessorios) const;

    // Inside the caller's transaction: deletes the DAMs of the subject (the
    // condition on TbDam as D) that the new one replaces, when procura is
    // set; draws or reuses the number and writes the document. Returns its
    // number; a database error throws ErroExecucao.
    QString grava(const DocumentoDam& d, const QString& condicaoSujeito, bool procura, Avisos& avisos) const;

private:
    QString condicaoPeriodo() const;

    const EmissaoDams& e_;
    QString principal_;
    DadosReceitaLancamento dadosPrincipal_;
    QVector<ReceitaAcessoria> acessorias_;
    const QDate hoje_ = QDate::currentDate();
};

template <class Lancamento, class Resultado, class Progresso>
void ConduzLancamento(Lancamento& l, Resultado& r, const QString& semSelecao, const Progresso& progresso) {
    try {
        if (!l.prepara()) return;
        const auto selecao = l.seleciona();
        if (selecao.isEmpty()) {
            r.situacao = SituacaoLancamento::SemImoveis;
            r.mensagem = semSelecao;
            return;
        }
        r.situacao = SituacaoLancamento::Concluido;
        l.lanca(selecao, progresso);
    } catch (const ErroExecucao& e) {
        r.situacao = SituacaoLancamento::Interrompido;
        r.mensagem = e.descricao();
    }
}
