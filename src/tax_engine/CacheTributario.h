#pragma once
// The look-up rows of one calculation run: revenues, formulas, the monthly
// values of the fiscal unit (UFM) and of the official index, read once and
// kept for the rest of the run. A single calculation makes its own and drops
// it; a mass run (an assessment, the general debt update, a batch of
// reprints) keeps one, so that thousands of instalments or units do not read
// the same rows again and again.
//
// The run also fixes "today" once, so that a run that crosses midnight does
// not change month half-way, and remembers which warnings it has shown, so
// that a missing month is reported once per run, not once per instalment.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Rotinas.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The progress of a run: the records done and their total.
using ProgressoMotor = Rotinas::Progresso;

// One band of days of delay of a revenue, with its fine and interest rates.
struct FaixaAtraso {
    bool informada = false;     // false when a limit of the band is null: the band never applies
    int inicio = 0;             // first day of delay, included
    int fim = 0;                // last day of delay, included
    Decimal multa;              // fine, per cent
    Decimal juros;              // interest, per cent per 30 days
};

// What the engine reads of a revenue (TbReceitas).
struct ReceitaTributaria {
    QString receita;
    QString formula;            // calculation formula, or empty
    bool formulaNula = false;   // Formula is null (not merely empty)
    QString formulaAtu;         // update formula, or empty
    QString atualizar;          // "1" by the UFM, "2" by the index, anything else none
    Decimal quantidadeUfm;      // null counts as 0
    Decimal descontoVencto;     // discounts, per cent; null counts as 0
    Decimal descontoMuro;
    Decimal descontoCalcada;
    Decimal descontoAdimplencia;
    std::array<FaixaAtraso, 3> faixas;
};

// What the engine reads of a formula (TbFormulas).
struct FormulaCalculo {
    QString formula;
    QString interna;            // "0" internal; anything else, null included, external
    bool ehInterna() const { return interna == QLatin1String("0"); }
};

// A survey parameter of an exercise (TbParametrosBci): the points of its
// answers, or their factors when it is a correction factor.
struct ParametroBci {
    QString codigo;
    QString tipoResposta;       // "0" answered with a quantity, "1" several answers, "2" one answer
    QString fatorCorrecao;      // "1": a correction factor
    QString tipoFator;          // "0" building, "1" land
    std::array<Decimal, 8> pontos;   // Ptos1 to Ptos8; null counts as 0
    std::array<QString, 8> textos;   // Desc1 to Desc8
};

// A band of building prices by survey points (TbM2Construcao).
struct FaixaPontuacao {
    Decimal pontuacao;          // upper bound of the band, included
    Decimal valor;              // building price per square metre
};

// What the valuation of units writes (each unit's building value and the
// deductions of its correction factors, each lot's values), kept by a block
// run so that it goes to the server in a few statements with the block's
// documents. Merging in the order the units were valued keeps, for every
// column, the value the last unit gave it, as when they are written one by
// one.
struct EscritasValoracao {
    struct Correcao {
        Decimal valor;
        QString descricao;
    };
    struct Unidade {
        QString cci;
        std::optional<Decimal> valorVenalEdificacao;
        std::optional<Correcao> correcao[2];  // building (0) and land (1)
    };
    struct Lote {
        QString lote;
        Decimal valorVenalTerreno, valorM2Edificacao, valorM2Terreno, valorVenalTotal;
    };
    // In the order written; a unit or lot written again keeps one entry.
    QVector<Unidade> unidades;
    QVector<Lote> lotes;

    bool vazio() const { return unidades.isEmpty() && lotes.isEmpty(); }
    // The entry of the unit, added when it has none.
    Unidade& unidade(const QString& cci);
    // The lot's values, replacing those it had.
    void poeLote(const Lote& lote);
    void junta(const EscritasValoracao& depois);
    // The UPDATEs that write them, each of at most linhasPorComando rows.
    QStringList comandos(int linhasPorComando = 500) const;
};

// The reads a block run makes for many subjects at once, each subject's
// rows kept under the kind of read and the subject's code (with the
// exercise and parameter the read was for).
enum class LeituraBloco {
    Unidade,            // the unit with its lot
    Zoneamento,         // its zone in an exercise
    Padrao,             // its building standard (the parameter's latest answer)
    Respostas,          // its survey answers in an exercise
    Fator,              // its answer to one correction factor in an exercise
    AtividadePrincipal, // a taxpayer's principal activity
    Atividades,         // a taxpayer's activities, earliest first
};

class CacheTributario {
public:
    explicit CacheTributario(const QDate& hoje = QDate::currentDate());

    const QDate& hoje() const { return hoje_; }
    // The month of today as two digits, "01" to "12".
    QString mesAtual() const;

    // The revenue or formula of that code; nullptr when there is no row.
    // A database error throws ErroExecucao.
    const ReceitaTributaria* receita(const QString& codigo);
    const FormulaCalculo* formula(const QString& codigo);

    // Value of the fiscal unit / of the index of an exercise and month.
    // Nothing when the row is missing or its value is 0: a value of 0 is a
    // month nobody filled in, never a currency worth nothing.
    std::optional<Decimal> ufm(const QString& exercicio, const QString& mes);
    std::optional<Decimal> indice(const QString& exercicio, const QString& mes);

    // The survey parameters of an exercise, in the order the server returns
    // them, and one of them by code (nullptr when the exercise lacks it).
    const QVector<ParametroBci>& parametrosBci(const QString& exercicio);
    const ParametroBci* parametroBci(const QString& codigo, const QString& exercicio);
    // The building price bands of an exercise, lowest bound first.
    const QVector<FaixaPontuacao>& faixasPontuacao(const QString& exercicio);

    // The rows of a look-up query on a table the run does not change (a
    // zone, a value map), read the first time and kept for the run.
    const Recordset& consultaFixa(const QString& sql);

    // A block run reads the rows of many subjects at once and keeps here
    // each subject's own rows, in the order its own statement returns them
    // (none is a result too); doBloco() gives them to the calculation of that
    // subject without a round trip, nullptr when the block did not read them
    // (the calculation then runs the subject's own statement).
    // esqueceBloco() drops them when the block is done.
    void guardaDoBloco(LeituraBloco leitura, const QString& codigo, const QString& exercicio,
                       const QString& parametro, const Recordset& linhas);
    const Recordset* doBloco(LeituraBloco leitura, const QString& codigo, const QString& exercicio = QString(),
                             const QString& parametro = QString()) const;
    void esqueceBloco() { bloco_.clear(); }

    // While set, the valuation keeps its writes there instead of running
    // them (a block run writes them with the block).
    void defineEscritas(EscritasValoracao* escritas) { escritas_ = escritas; }
    EscritasValoracao* escritas() const { return escritas_; }

    // True the first time a warning of this key is asked for in the run.
    bool primeiroAviso(const QString& chave);

    // Forgets every row read (after the tables were changed during a run).
    void esquece();

private:
    std::optional<Decimal> valorMensal(const QString& tabela, QHash<QString, std::optional<Decimal>>& memoria,
                                       const QString& exercicio, const QString& mes);

    QDate hoje_;
    QHash<QString, std::optional<ReceitaTributaria>> receitas_;
    QHash<QString, std::optional<FormulaCalculo>> formulas_;
    QHash<QString, std::optional<Decimal>> ufms_;
    QHash<QString, std::optional<Decimal>> indices_;
    QHash<QString, QVector<ParametroBci>> parametros_;
    QHash<QString, QVector<FaixaPontuacao>> faixasPontuacao_;
    QSet<QString> avisos_;
    QHash<QString, Recordset> consultas_;
    struct LidoNoBloco {
        LeituraBloco leitura;
        QString exercicio, parametro;
        Recordset linhas;
    };
    QHash<QString, QVector<LidoNoBloco>> bloco_;  // by the subject's code
    EscritasValoracao* escritas_ = nullptr;
};

// The subject's rows of a block read kept in the run's cache, or else those
// its own statement (sql(), built only then) reads from the server.
template <class Sql>
Recordset LeDoBlocoOuBanco(CacheTributario* cache, LeituraBloco leitura, const QString& codigo,
                           const QString& exercicio, const QString& parametro, Sql sql) {
    if (cache)
        if (const Recordset* r = cache->doBloco(leitura, codigo, exercicio, parametro)) return *r;
    return LeConsulta(sql());
}
