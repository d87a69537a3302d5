/*
 * Keeps, for one run, the look-ups the tax calculations repeat: revenues, formulas, monthly UFM
 * and index values, BCI parameters, construction score bands and fixed queries. Each is read from
 * the database on first request and kept, a miss included, until esquece. The cache also remembers
 * which warnings were already given (primeiroAviso) and rows read ahead per code (guardaDoBloco
 * and doBloco), and esquece clears neither. EscritasValoracao gathers unit and lot values during a
 * valuation, and comandos turns them, deduplicated and sorted, into batched UPDATE statements
 * joined to a derived table of rows.
 */
#include "CacheTributario.h"

#include "core/Conexao.h"

#include "core/FormatoSql.h"

#include <algorithm>

CacheTributario::CacheTributario(const QDate& hoje) : hoje_(hoje) {}

// Two digits, matching how the month columns are stored: month 3 gives "03".
QString CacheTributario::mesAtual() const { return QString::number(hoje_.month()).rightJustified(2, '0'); }

const ReceitaTributaria* CacheTributario::receita(const QString& codigo) {
    auto it = receitas_.find(codigo);
    // A revenue that is not found is stored as empty too, so asking for it again reads nothing and
    // still returns null.
    if (it == receitas_.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select * from TbReceitas where Receita = ") + Aspas(codigo));
        std::optional<ReceitaTributaria> r;
        if (!rs.vazio()) {
            ReceitaTributaria x;
            x.receita = rs.texto(QStringLiteral("Receita"));
            x.formula = rs.texto(QStringLiteral("Formula")).trimmed();
            x.formulaNula = rs.nulo(QStringLiteral("Formula"));
            x.formulaAtu = rs.texto(QStringLiteral("FormulaAtu")).trimmed();
            x.atualizar = rs.texto(QStringLiteral("Atualizar")).trimmed();
            x.quantidadeUfm = rs.decimal(QStringLiteral("QuantidadeUFM"));
            x.descontoVencto = rs.decimal(QStringLiteral("DescontoVencto"));
            x.descontoMuro = rs.decimal(QStringLiteral("DescontoMuro"));
            x.descontoCalcada = rs.decimal(QStringLiteral("DescontoCalcada"));
            x.descontoAdimplencia = rs.decimal(QStringLiteral("DescontoAdimplencia"));
            for (int i = 0; i < 3; ++i) {
                const QString n = QString::number(i + 1);
                FaixaAtraso& f = x.faixas[i];
                const QString ini = QStringLiteral("Faixa_I_") + n;
                const QString fim = QStringLiteral("Faixa_F_") + n;
                // A band counts as given only when both of its ends are non-null; the ends are
                // read as numbers either way.
                f.informada = !rs.nulo(ini) && !rs.nulo(fim);
                f.inicio = int(rs.inteiro(ini));
                f.fim = int(rs.inteiro(fim));
                f.multa = rs.decimal(QStringLiteral("Aliquota_Multa_F") + n);
                f.juros = rs.decimal(QStringLiteral("Aliquota_Juros_F") + n);
            }
            r = x;
        }
        it = receitas_.insert(codigo, r);
    }
    // The pointer refers into the cache's own entry, not to a copy.
    return it->has_value() ? &**it : nullptr;
}

const Recordset& CacheTributario::consultaFixa(const QString& sql) {
    auto it = consultas_.find(sql);
    // Keyed by the exact SQL text, so the same query written differently is read again.
    if (it == consultas_.end()) it = consultas_.insert(sql, LeConsulta(sql));
    return *it;
}

const FormulaCalculo* CacheTributario::formula(const QString& codigo) {
    auto it = formulas_.find(codigo);
    if (it == formulas_.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select Formula, Interna from TbFormulas where Formula = ") +
                                             Aspas(codigo));
        std::optional<FormulaCalculo> f;
        // A null Interna becomes an empty text, the same as an empty one.
        if (!rs.vazio()) f = FormulaCalculo{rs.texto(QStringLiteral("Formula")).trimmed(),
                                            rs.nulo(QStringLiteral("Interna")) ? QString()
                                                                               : rs.texto(QStringLiteral("Interna")).trimmed()};
        it = formulas_.insert(codigo, f);
    }
    return it->has_value() ? &**it : nullptr;
}

std::optional<Decimal> CacheTributario::valorMensal(const QString& tabela, QHash<QString, std::optional<Decimal>>& memoria,
                                                    const QString& exercicio, const QString& mes) {
    // Exercise E and month "03" give the key "E|03", so UFM and index values are kept in separate
    // maps under the same keys.
    const QString chave = exercicio + '|' + mes;
    auto it = memoria.find(chave);
    if (it == memoria.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select Valor from ") + tabela +
                                             QStringLiteral(" where Exercicio = ") + Aspas(exercicio) +
                                             QStringLiteral(" and Mes = ") + Aspas(mes));
        std::optional<Decimal> v;
        // A missing row, a null value and a zero value all come back as nothing, and that answer
        // is remembered, so the month is not read again.
        if (!rs.vazio() && !rs.nulo(QStringLiteral("Valor")) && !rs.decimal(QStringLiteral("Valor")).isZero())
            v = rs.decimal(QStringLiteral("Valor"));
        it = memoria.insert(chave, v);
    }
    return *it;
}

std::optional<Decimal> CacheTributario::ufm(const QString& exercicio, const QString& mes) {
    return valorMensal(QStringLiteral("TbUFM"), ufms_, exercicio, mes);
}

std::optional<Decimal> CacheTributario::indice(const QString& exercicio, const QString& mes) {
    return valorMensal(QStringLiteral("TbIndice"), indices_, exercicio, mes);
}

// The rows of one exercise are read once; the eight points and texts come from Ptos1 to Ptos8 and
// Desc1 to Desc8, with a null point read as zero.
const QVector<ParametroBci>& CacheTributario::parametrosBci(const QString& exercicio) {
    auto it = parametros_.find(exercicio);
    if (it == parametros_.end()) {
        const Recordset rs =
            LeConsulta(QStringLiteral("select * from TbParametrosBci where Exercicio = ") + Aspas(exercicio));
        QVector<ParametroBci> lista;
        lista.reserve(rs.recordCount());
        for (int i = 0; i < rs.recordCount(); ++i) {
            ParametroBci p;
            p.codigo = rs.texto(i, QStringLiteral("Parametro_BCI")).trimmed();
            p.tipoResposta = rs.texto(i, QStringLiteral("Tipo_Resposta")).trimmed();
            p.fatorCorrecao = rs.texto(i, QStringLiteral("FatorCorrecao")).trimmed();
            p.tipoFator = rs.texto(i, QStringLiteral("TipoFator")).trimmed();
            for (int n = 0; n < 8; ++n) {
                p.pontos[n] = Decimal::leSql(rs.valor(i, QStringLiteral("Ptos") + QString::number(n + 1))).value_or(Decimal());
                p.textos[n] = rs.texto(i, QStringLiteral("Desc") + QString::number(n + 1));
            }
            lista << p;
        }
        it = parametros_.insert(exercicio, lista);
    }
    return *it;
}

const ParametroBci* CacheTributario::parametroBci(const QString& codigo, const QString& exercicio) {
    // Linear search over the exercise's list: the first row with the code wins, and the pointer
    // refers into the cached list.
    for (const ParametroBci& p : parametrosBci(exercicio))
        if (p.codigo == codigo) return &p;
    return nullptr;
}

const QVector<FaixaPontuacao>& CacheTributario::faixasPontuacao(const QString& exercicio) {
    auto it = faixasPontuacao_.find(exercicio);
    if (it == faixasPontuacao_.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select Pontuacao, Valor from TbM2Construcao where Exercicio = ") +
                                             Aspas(exercicio) + QStringLiteral(" order by Pontuacao"));
        QVector<FaixaPontuacao> faixas;
        for (int i = 0; i < rs.recordCount(); ++i)
            faixas << FaixaPontuacao{Decimal::leSql(rs.valor(i, QStringLiteral("Pontuacao"))).value_or(Decimal()),
                                     Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal())};
        it = faixasPontuacao_.insert(exercicio, faixas);
    }
    return *it;
}

bool CacheTributario::primeiroAviso(const QString& chave) {
    // True only the first time a key is seen during the cache's life; esquece keeps these keys, so
    // a warning given once stays given.
    if (avisos_.contains(chave)) return false;
    avisos_.insert(chave);
    return true;
}

void CacheTributario::esquece() {
    receitas_.clear();
    formulas_.clear();
    ufms_.clear();
    indices_.clear();
    parametros_.clear();
    faixasPontuacao_.clear();
    // Warnings already given and rows stored from a block are not cleared here.
    consultas_.clear();
}

void CacheTributario::guardaDoBloco(LeituraBloco leitura, const QString& codigo, const QString& exercicio,
                                    const QString& parametro, const Recordset& linhas) {
    // One list per code; an entry with the same reading, exercise and parameter is replaced rather
    // than added twice.
    QVector<LidoNoBloco>& lidos = bloco_[codigo];
    for (LidoNoBloco& l : lidos)
        if (l.leitura == leitura && l.exercicio == exercicio && l.parametro == parametro) {
            l.linhas = linhas;
            return;
        }
    lidos.push_back(LidoNoBloco{leitura, exercicio, parametro, linhas});
}

const Recordset* CacheTributario::doBloco(LeituraBloco leitura, const QString& codigo, const QString& exercicio,
                                          const QString& parametro) const {
    // Quick exit when no block was ever stored.
    if (bloco_.isEmpty()) return nullptr;
    const auto it = bloco_.constFind(codigo);
    if (it == bloco_.constEnd()) return nullptr;
    for (const LidoNoBloco& l : *it)
        if (l.leitura == leitura && l.exercicio == exercicio && l.parametro == parametro) return &l.linhas;
    return nullptr;
}

// Find or add: a new unit starts with no building value and no corrections, so only the columns
// set later are written.
EscritasValoracao::Unidade& EscritasValoracao::unidade(const QString& cci) {
    for (Unidade& u : unidades)
        if (u.cci == cci) return u;
    unidades.push_back(Unidade{cci, std::nullopt, {}});
    return unidades.last();
}

void EscritasValoracao::poeLote(const Lote& lote) {
    // A lot is replaced whole, so the later write of a lot keeps none of the earlier values.
    for (Lote& l : lotes)
        if (l.lote == lote.lote) {
            l = lote;
            return;
        }
    lotes.push_back(lote);
}

void EscritasValoracao::junta(const EscritasValoracao& depois) {
    // Appended, not merged; comandos settles duplicates, with the later write winning.
    unidades += depois.unidades;
    lotes += depois.lotes;
}

namespace {

// "select v1 as n1, v2 as n2" for the first row, "(v1, v2)" for the others
// (the table value constructor, which the server reads far faster than a
// select per row), all of one derived table.
class LinhasDerivadas {
public:
    explicit LinhasDerivadas(QStringList nomes) : nomes_(std::move(nomes)) {}
    // Example with the names CCI and TemV: the first row gives "select 'a' as CCI, 1 as TemV", the
    // second " union all values ('b', 1)", and each later one ", ('c', 0)".
    void comeca() {
        coluna_ = 0;
        if (n_ == 0) {
            texto_ = QStringLiteral("select ");
        } else {
            texto_ += n_ == 1 ? QStringLiteral(" union all values (") : QStringLiteral(", (");
        }
    }
    void valor(const QString& sql) {
        separa();
        texto_ += sql;
        nomeia();
    }
    void decimal(const Decimal& v) {
        separa();
        AnexaValorSql(texto_, v);
        nomeia();
    }
    void texto(const QString& v) {
        separa();
        AnexaAspas(texto_, v);
        nomeia();
    }
    void termina() {
        if (n_ > 0) texto_ += QLatin1Char(')');
        // Rows are counted by termina; the first row opens no parenthesis, so none is closed for
        // it.
        ++n_;
    }
    int linhas() const { return n_; }
    QString tira() {
        // Resetting the row count makes the next row start a new select; the text is moved out,
        // leaving the builder empty.
        n_ = 0;
        return std::move(texto_);
    }

private:
    void separa() {
        if (coluna_ > 0) texto_ += QStringLiteral(", ");
    }
    void nomeia() {
        // Only the first row names its columns; the later rows take their names by position.
        if (n_ == 0) texto_ += QStringLiteral(" as ") + nomes_.at(coluna_);
        ++coluna_;
    }
    QStringList nomes_;
    QString texto_;
    int n_ = 0;
    int coluna_ = 0;
};

// Each value written, after "1" when it is there; "0" and a stand-in
// otherwise, so that an UPDATE joined to the rows keeps the column of a row
// that lacks it.
void opcional(LinhasDerivadas& l, const std::optional<Decimal>& v) {
    // Where the flag is 0 the UPDATE keeps the stored column; the "0" fills the value's place so
    // that every row has the same columns.
    l.valor(v ? QStringLiteral("1") : QStringLiteral("0"));
    if (v) l.decimal(*v);
    else l.valor(QStringLiteral("0"));
}

void opcional(LinhasDerivadas& l, const std::optional<EscritasValoracao::Correcao>& c) {
    l.valor(c ? QStringLiteral("1") : QStringLiteral("0"));
    if (c) {
        l.decimal(c->valor);
        l.texto(c->descricao);
    } else {
        // A zero and an empty text fill both places, keeping the row as wide as one that has a
        // correction.
        l.valor(QStringLiteral("0"));
        l.valor(QStringLiteral("''"));
    }
}

}  // namespace

QStringList EscritasValoracao::comandos(int linhasPorComando) const {
    // Each unit and lot once, with what the last write gave each column.
    QHash<QString, int> posicao;
    QVector<Unidade> us;
    us.reserve(unidades.size());
    for (const Unidade& u : unidades) {
        const auto it = posicao.constFind(u.cci);
        if (it == posicao.constEnd()) {
            posicao.insert(u.cci, int(us.size()));
            us.push_back(u);
            continue;
        }
        Unidade& antes = us[*it];
        // A later write of the same unit overrides only the columns it set; any column it left
        // empty keeps the earlier value.
        if (u.valorVenalEdificacao) antes.valorVenalEdificacao = u.valorVenalEdificacao;
        for (int i = 0; i < 2; ++i)
            if (u.correcao[i]) antes.correcao[i] = u.correcao[i];
    }
    posicao.clear();
    QVector<Lote> ls;
    ls.reserve(lotes.size());
    for (const Lote& l : lotes) {
        const auto it = posicao.constFind(l.lote);
        if (it == posicao.constEnd()) {
            posicao.insert(l.lote, int(ls.size()));
            ls.push_back(l);
        } else {
            // Lots are replaced whole, the last write of each lot winning.
            ls[*it] = l;
        }
    }
    // Keys in order, so that two runs of the same rows send the same text.
    std::sort(us.begin(), us.end(), [](const Unidade& a, const Unidade& b) { return a.cci < b.cci; });
    std::sort(ls.begin(), ls.end(), [](const Lote& a, const Lote& b) { return a.lote < b.lote; });

    QStringList r;
    LinhasDerivadas linhasU({QStringLiteral("CCI"), QStringLiteral("TemV"), QStringLiteral("V"), QStringLiteral("TemE"),
                             QStringLiteral("E"), QStringLiteral("DE"), QStringLiteral("TemL"), QStringLiteral("L"),
                             QStringLiteral("DL")});
    auto fechaU = [&](bool fim) {
        // A batch is sent once it holds linhasPorComando rows, and whatever remains at the end.
        // Example: 5 units with linhasPorComando 2 give three statements of 2, 2 and 1 rows; no
        // units give none.
        if (linhasU.linhas() == 0 || (!fim && linhasU.linhas() < linhasPorComando)) return;
        // Each if keeps the unit's current column when the row's flag is 0, so one statement can
        // carry rows that set different columns.
        r << QStringLiteral("update TbUndImobiliaria as u join (") + linhasU.tira() +
                 QStringLiteral(
                     ") as n on u.CCI = n.CCI set "
                     "u.ValorVenalEdificacao = if(n.TemV = 1, n.V, u.ValorVenalEdificacao), "
                     "u.valorcorrecaoed = if(n.TemE = 1, n.E, u.valorcorrecaoed), "
                     "u.desccorrecaoed = if(n.TemE = 1, n.DE, u.desccorrecaoed), "
                     "u.valorcorrecaolt = if(n.TemL = 1, n.L, u.valorcorrecaolt), "
                     "u.desccorrecaolt = if(n.TemL = 1, n.DL, u.desccorrecaolt)");
    };
    for (const Unidade& u : us) {
        linhasU.comeca();
        linhasU.texto(u.cci);
        opcional(linhasU, u.valorVenalEdificacao);
        opcional(linhasU, u.correcao[0]);
        opcional(linhasU, u.correcao[1]);
        linhasU.termina();
        fechaU(false);
    }
    fechaU(true);
    LinhasDerivadas linhasL({QStringLiteral("Lote"), QStringLiteral("VT"), QStringLiteral("ME"), QStringLiteral("MT"),
                             QStringLiteral("VV")});
    auto fechaL = [&](bool fim) {
        if (linhasL.linhas() == 0 || (!fim && linhasL.linhas() < linhasPorComando)) return;
        // Every lot column is set straight from the row, since each lot carries all four values.
        r << QStringLiteral("update TbLote as l join (") + linhasL.tira() +
                 QStringLiteral(") as n on l.Lote = n.Lote set l.ValorVenalTerreno = n.VT, l.Valor_M2_Edificacao = n.ME, "
                                "l.Valor_m2_Terreno = n.MT, l.ValorVenalTotal = n.VV");
    };
    for (const Lote& l : ls) {
        linhasL.comeca();
        linhasL.texto(l.lote);
        linhasL.decimal(l.valorVenalTerreno);
        linhasL.decimal(l.valorM2Edificacao);
        linhasL.decimal(l.valorM2Terreno);
        linhasL.decimal(l.valorVenalTotal);
        linhasL.termina();
        fechaL(false);
    }
    fechaL(true);
    return r;
}
