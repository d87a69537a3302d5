#include "CacheTributario.h"

#include "core/Conexao.h"

#include "core/FormatoSql.h"

CacheTributario::CacheTributario(const QDate& hoje) : hoje_(hoje) {}

QString CacheTributario::mesAtual() const { return QString::number(hoje_.month()).rightJustified(2, '0'); }

const ReceitaTributaria* CacheTributario::receita(const QString& codigo) {
    auto it = receitas_.find(codigo);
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
    return it->has_value() ? &**it : nullptr;
}

const Recordset& CacheTributario::consultaFixa(const QString& sql) {
    auto it = consultas_.find(sql);
    if (it == consultas_.end()) it = consultas_.insert(sql, LeConsulta(sql));
    return *it;
}

const FormulaCalculo* CacheTributario::formula(const QString& codigo) {
    auto it = formulas_.find(codigo);
    if (it == formulas_.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select Formula, Interna from TbFormulas where Formula = ") +
                                             Aspas(codigo));
        std::optional<FormulaCalculo> f;
        if (!rs.vazio()) f = FormulaCalculo{rs.texto(QStringLiteral("Formula")).trimmed(),
                                            rs.nulo(QStringLiteral("Interna")) ? QString()
                                                                               : rs.texto(QStringLiteral("Interna")).trimmed()};
        it = formulas_.insert(codigo, f);
    }
    return it->has_value() ? &**it : nullptr;
}

std::optional<Decimal> CacheTributario::valorMensal(const QString& tabela, QHash<QString, std::optional<Decimal>>& memoria,
                                                    const QString& exercicio, const QString& mes) {
    const QString chave = exercicio + '|' + mes;
    auto it = memoria.find(chave);
    if (it == memoria.end()) {
        const Recordset rs = LeConsulta(QStringLiteral("select Valor from ") + tabela +
                                             QStringLiteral(" where Exercicio = ") + Aspas(exercicio) +
                                             QStringLiteral(" and Mes = ") + Aspas(mes));
        std::optional<Decimal> v;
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
                p.pontos[n] = Decimal::fromVariant(rs.valor(i, QStringLiteral("Ptos") + QString::number(n + 1)));
                p.textos[n] = rs.texto(i, QStringLiteral("Desc") + QString::number(n + 1));
            }
            lista << p;
        }
        it = parametros_.insert(exercicio, lista);
    }
    return *it;
}

const ParametroBci* CacheTributario::parametroBci(const QString& codigo, const QString& exercicio) {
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
            faixas << FaixaPontuacao{Decimal::fromVariant(rs.valor(i, QStringLiteral("Pontuacao"))),
                                     Decimal::fromVariant(rs.valor(i, QStringLiteral("Valor")))};
        it = faixasPontuacao_.insert(exercicio, faixas);
    }
    return *it;
}

bool CacheTributario::primeiroAviso(const QString& chave) {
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
    consultas_.clear();
}

Recordset CacheTributario::le(const QString& sql) {
    auto it = bloco_.constFind(sql);
    if (it != bloco_.constEnd()) return *it;
    return LeConsulta(sql);
}

void EscritasValoracao::junta(const EscritasValoracao& depois) {
    for (auto it = depois.unidades.cbegin(); it != depois.unidades.cend(); ++it) {
        Unidade& u = unidades[it.key()];
        if (it->valorVenalEdificacao) u.valorVenalEdificacao = it->valorVenalEdificacao;
        for (int i = 0; i < 2; ++i)
            if (it->correcao[i]) u.correcao[i] = it->correcao[i];
    }
    for (auto it = depois.lotes.cbegin(); it != depois.lotes.cend(); ++it) lotes.insert(it.key(), *it);
}

namespace {

// Each value written, after "1" when it is there; "0" and a stand-in
// otherwise, so that an UPDATE joined to the rows keeps the column of a row
// that lacks it.
QStringList opcional(const std::optional<Decimal>& v) {
    return v ? QStringList{QStringLiteral("1"), FormataValorSql(*v)} : QStringList{QStringLiteral("0"), QStringLiteral("0")};
}

QStringList opcional(const std::optional<EscritasValoracao::Correcao>& c) {
    return c ? QStringList{QStringLiteral("1"), FormataValorSql(c->valor), Aspas(c->descricao)}
             : QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("''")};
}

// "select v1 as n1, v2 as n2" for the first row of a union, "select v1, v2" after it.
QString linhaUniao(const QStringList& valores, const QStringList& nomes, bool primeira) {
    QStringList r;
    for (int i = 0; i < valores.size(); ++i) r << (primeira ? valores.at(i) + QStringLiteral(" as ") + nomes.at(i) : valores.at(i));
    return QStringLiteral("select ") + r.join(QStringLiteral(", "));
}

}  // namespace

QStringList EscritasValoracao::comandos(int linhasPorComando) const {
    QStringList r;
    QStringList linhas;
    auto fecha = [&](const QString& antes, const QString& depois, bool fim) {
        if (linhas.isEmpty() || (!fim && linhas.size() < linhasPorComando)) return;
        r << antes + linhas.join(QStringLiteral(" union all ")) + depois;
        linhas.clear();
    };
    // Keys in order, so that two runs of the same rows send the same text.
    QStringList chaves = unidades.keys();
    chaves.sort();
    const QString antesU = QStringLiteral("update TbUndImobiliaria as u join (");
    const QString depoisU = QStringLiteral(
        ") as n on u.CCI = n.CCI set "
        "u.ValorVenalEdificacao = if(n.TemV = 1, n.V, u.ValorVenalEdificacao), "
        "u.valorcorrecaoed = if(n.TemE = 1, n.E, u.valorcorrecaoed), "
        "u.desccorrecaoed = if(n.TemE = 1, n.DE, u.desccorrecaoed), "
        "u.valorcorrecaolt = if(n.TemL = 1, n.L, u.valorcorrecaolt), "
        "u.desccorrecaolt = if(n.TemL = 1, n.DL, u.desccorrecaolt)");
    for (const QString& cci : chaves) {
        const Unidade& u = unidades[cci];
        static const QStringList nomes{QStringLiteral("CCI"), QStringLiteral("TemV"), QStringLiteral("V"),
                                       QStringLiteral("TemE"), QStringLiteral("E"),    QStringLiteral("DE"),
                                       QStringLiteral("TemL"), QStringLiteral("L"),    QStringLiteral("DL")};
        linhas << linhaUniao(QStringList{Aspas(cci)} + opcional(u.valorVenalEdificacao) + opcional(u.correcao[0]) +
                                 opcional(u.correcao[1]),
                             nomes, linhas.isEmpty());
        fecha(antesU, depoisU, false);
    }
    fecha(antesU, depoisU, true);
    chaves = lotes.keys();
    chaves.sort();
    const QString antesL = QStringLiteral("update TbLote as l join (");
    const QString depoisL = QStringLiteral(
        ") as n on l.Lote = n.Lote set l.ValorVenalTerreno = n.VT, l.Valor_M2_Edificacao = n.ME, "
        "l.Valor_m2_Terreno = n.MT, l.ValorVenalTotal = n.VV");
    for (const QString& lote : chaves) {
        const Lote& l = lotes[lote];
        static const QStringList nomes{QStringLiteral("Lote"), QStringLiteral("VT"), QStringLiteral("ME"),
                                       QStringLiteral("MT"), QStringLiteral("VV")};
        linhas << linhaUniao({Aspas(lote), FormataValorSql(l.valorVenalTerreno), FormataValorSql(l.valorM2Edificacao),
                              FormataValorSql(l.valorM2Terreno), FormataValorSql(l.valorVenalTotal)},
                             nomes, linhas.isEmpty());
        fecha(antesL, depoisL, false);
    }
    fecha(antesL, depoisL, true);
    return r;
}
