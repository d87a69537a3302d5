#pragma once
// What the mass assessments share, whatever their subject (a property unit or
// a taxpayer): the revenues read once per run, the checks of the run's input,
// the earlier DAMs of a subject that a new one replaces, and the writing of
// one subject's DAM with its single payment, its instalments and a line per
// accessory revenue. Plain logic: no message, no widget.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "dam/GravacaoDam.h"
#include "tax_engine/CacheTributario.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include "core/Erros.h"

class TravaRotina;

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

// What every run tells its form: sucesso when Concluido; mensagem is the
// refusal or the interruption as the user sees it (a database error's text
// also in erro); the warnings are what the engine met, each once.
struct ResultadoEmissao : Desfecho {
    SituacaoLancamento situacao = SituacaoLancamento::Recusado;
    QString titulo;               // the message's title (empty: the form's caption)
    int processados = 0;          // subjects that got their DAM
    QString ultimoDam;            // the number of the last DAM written (empty: none)
    QVector<SujeitoSemDam> recusadas;

    // A subject whose write failed (rolled back): listed; a lost connection
    // interrupts the run.
    void falhaNoSujeito(const QString& codigo, const QString& motivo);
};

struct ResultadoTributo;
// The engine's amount of one revenue to cents (so that the lines and the
// principal add up to the header exactly), its warnings kept in r.
Decimal ValorLancado(const ResultadoTributo& calculo, ResultadoEmissao& r);

// The closing message of a run: "Término do Processamento", then the count
// with the plural text above 1, else the singular one (a run that processed
// nothing ends in "0" and the singular text).
QString TextoTerminoLancamento(int quantidade, const QString& plural, const QString& singular);
// The subjects left without a DAM, the first twenty listed: the heading is
// "1" + umSemDam or the count + variosSemDam.
QString TextoSemDam(const QVector<SujeitoSemDam>& recusados, const QString& umSemDam, const QString& variosSemDam);

// Drives a run (prepara, seleciona, lanca of the run's own class) into its
// outcome: nothing selected gives semSelecao; a database error outside a
// subject ends the run with its text.
template <class Lancamento, class Resultado, class Progresso>
void ConduzLancamento(Lancamento& l, Resultado& r, const QString& semSelecao, const Progresso& progresso);

// The name under which a run of the revenue and exercise is claimed, so that
// two workstations never assess the same revenue and exercise at once.
QString NomeTravaLancamento(const QString& receita, const QString& exercicio);
// What the second workstation is told.
QString TextoLancamentoEmUso(const QString& receita, const QString& exercicio, const QString& detentor);

// One subject of a block: its document, ready but for its number, and what
// its valuation writes.
struct SujeitoDoBloco {
    QString codigo;                          // the unit or taxpayer, as a refusal names it
    std::optional<DocumentoDam> documento;   // nothing: a total of 0, only the valuation is written
    EscritasValoracao escritas;
    bool procura = false;                    // has a DAM of the revenue and period to look at
};

// The DAM side of one run: the input checked and the revenues read once.
class EmissorLancamento {
public:
    explicit EmissorLancamento(const EmissaoDams& e);
    ~EmissorLancamento();

    // Checks the revenue, the instalments, the due dates and the right to
    // include, then reads the revenues; false with the refusal in r when one
    // fails. An accessory revenue given twice, or equal to the principal, is refused:
    // it would be charged twice on one DAM. A run over many subjects
    // (emBloco) then claims the revenue and exercise: while another
    // workstation runs them it is refused with TextoLancamentoEmUso.
    bool prepara(ResultadoEmissao& r, bool emBloco = false);

    const QString& principal() const { return principal_; }
    const DadosReceitaLancamento& dadosPrincipal() const { return dadosPrincipal_; }
    const QVector<ReceitaAcessoria>& acessorias() const { return acessorias_; }

    // The subjects (values of colunaSujeito of TbDam) among those of the
    // subquery that have a DAM of the revenue and period: only these are
    // searched for DAMs to replace. None when the option keeps earlier DAMs.
    QStringList comDamAnterior(const QString& colunaSujeito, const QString& subconsulta) const;
    // The same for one row of a larger statement: an SQL expression, 1 when
    // the subject (sujeito: a column of that statement) has such a DAM.
    QString expressaoComDam(const QString& colunaSujeito, const QString& sujeito) const;

    // A new document of the subject with its value, its instalments and a
    // line per accessory revenue of positive value; the caller sets the bases.
    DocumentoDam documento(const QString& contribuinte, const QString& imovel, const Decimal& total,
                           const QVector<Decimal>& acessorios) const;

    // Inside the caller's transaction: deletes the DAMs of the subject (the
    // condition on TbDam as D) that the new one replaces, when procura is
    // set; draws or reuses the number and writes the document. Returns its
    // number; a database error throws ErroExecucao.
    QString grava(const DocumentoDam& d, const QString& condicaoSujeito, bool procura, Avisos& avisos) const;

    // Writes a block of subjects in one transaction: the DAMs they replace
    // (found with one query on TbDam's colunaSujeito, plus condicaoExtra,
    // locked, deleted table by table), the numbers drawn at once, each
    // table's rows in multi-row INSERTs and the valuation's writes, then one
    // commit, retried whole on a deadlock. When the server refuses a
    // statement of the block, each subject is written again in a transaction
    // of its own, so that only the refused ones are reported (in r) and the
    // others are written. The claim of the run is renewed after the block.
    void gravaBloco(const QVector<SujeitoDoBloco>& sujeitos, const QString& colunaSujeito,
                    const QString& condicaoExtra, ResultadoEmissao& r);

private:
    QString condicaoPeriodo() const;
    // One try of a block; returns the numbers written (empty for a subject
    // without document) and the bar-code warnings. Throws ErroExecucao.
    QStringList escreveBloco(const QVector<SujeitoDoBloco>& sujeitos, const QString& colunaSujeito,
                             const QString& condicaoExtra, QStringList& avisos) const;

    const EmissaoDams& e_;
    std::unique_ptr<TravaRotina> trava_;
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
        r.falha(e);
        r.mensagem = e.descricao();
    }
    r.sucesso = r.situacao == SituacaoLancamento::Concluido;
}
