/*
 * Runs the mass update loop. It turns the selection into a normalised pair list or a SQL
 * condition, reads one chunk at a time through DeParcelas, and classifies and calculates each row
 * with the single-update helpers. Every outcome is tallied into one ResumoAtualizacao through
 * conta, and the chunk's GravacaoParcela rows go to gravaLote. The temporary table must exist,
 * made by criaTemporaria, before the first gravaLote, and it lives on the connection. Listed pairs
 * that no row matched are classified afterwards by faltantes, with one query per chunk.
 */
#include "AtualizacaoEmLote.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"

#include <QSet>
#include <QVector>
#include <algorithm>
#include <memory>

namespace {

// Every outcome counts as read. Anything that is neither Atualizada nor Paga is kept whole in
// naoAtualizadas so the caller can report it; this includes SemIndiceReferencia and the missing
// pairs from faltantes. Warnings are merged in the order the results arrive.
void conta(ResumoAtualizacao& resumo, const ResultadoAtualizacao& r) {
    ++resumo.lidas;
    if (r.situacao == SituacaoAtualizacao::Atualizada) ++resumo.atualizadas;
    else if (r.situacao == SituacaoAtualizacao::Paga) ++resumo.pagas;
    else resumo.naoAtualizadas << r;
    resumo.avisos.junta(r.avisos);
}

// The rows of one chunk, written by one statement: into this table of the
// connection first (emptied for each chunk), then into TbParcelasDam by one
// UPDATE joined to it. A null column keeps the instalment's own.
const QString Temporaria = QStringLiteral("TmpAtualizaParcela");

// The 'if not exists' lets a later run on the same connection reuse the table. Its column order is
// the order linhaTemporaria writes values in, and the primary key rejects the same (DAM,
// instalment) twice in one insert.
void criaTemporaria() {
    ExecutaOuFalha(QStringLiteral("create temporary table if not exists ") + Temporaria +
                   QStringLiteral(" (Dam varchar(8) not null, Parcela varchar(2) not null, "
                                  "Valor_Desconto1 decimal(12,2) null, Valor_Desconto2 decimal(12,2) null, "
                                  "Valor_Desconto3 decimal(12,2) null, Valor_Desconto4 decimal(12,2) null, "
                                  "Data_Para_Pagamento date null, Aliquota_Multa decimal(12,2) not null, "
                                  "Valor_Multa decimal(12,2) not null, Aliquota_Juros decimal(12,2) not null, "
                                  "Valor_Juros decimal(12,2) not null, Perc_Atualizacao_Monetaria decimal(12,2) not null, "
                                  "Valor_Atualizacao_Monetaria decimal(12,2) not null, StringBarra varchar(44) null, "
                                  "StringMostra char(55) null, primary key (Dam, Parcela)) engine=memory"));
}

// Builds one tuple of the multi-row insert in the table's column order: DAM, instalment, four
// discounts, payment date, the six fine, interest and correction numbers, bar code, typeable line.
// An absent discount or date becomes null, so the UPDATE's coalesce keeps the stored value. The
// typeable line is null whenever the bar code is empty, so both are written together or not at
// all, as in GravaParcela.
QString linhaTemporaria(const GravacaoParcela& g) {
    const QString nulo = QStringLiteral("null");
    QString l = '(' + Aspas(g.dam) + ',' + Aspas(g.parcela);
    for (const auto& d : g.descontos) l += ',' + (d ? FormataValorSql(*d) : nulo);
    l += ',' + (g.dataParaPagamento ? Aspas(FormataDataSql(*g.dataParaPagamento)) : nulo);
    for (const Decimal& v : {g.aliquotaMulta, g.valorMulta, g.aliquotaJuros, g.valorJuros, g.percCorrecao, g.valorCorrecao})
        l += ',' + FormataValorSql(v);
    l += ',' + (g.stringBarra.isEmpty() ? nulo : Aspas(g.stringBarra));
    l += ',' + (g.stringBarra.isEmpty() ? nulo : Aspas(g.stringMostra)) + ')';
    return l;
}

// The write step of a chunk: one statement into TbParcelasDam, one commit.
void gravaLote(const QVector<GravacaoParcela>& gravacoes) {
    // A chunk with nothing updated (all paid, missing or failing) sends no statement and opens no
    // transaction.
    if (gravacoes.isEmpty()) return;
    QStringList linhas;
    linhas.reserve(gravacoes.size());
    for (const GravacaoParcela& g : gravacoes) linhas << linhaTemporaria(g);
    // Written again whole when the commit loses to another workstation's.
    Transacao::falhaSe(ExecutaTransacao([&] {
        // The delete runs inside the same transaction, so a retried attempt starts from an empty
        // table and rows of an earlier chunk never join the update.
        ExecutaOuFalha(QStringLiteral("delete from ") + Temporaria);
        ExecutaOuFalha(QStringLiteral("insert into ") + Temporaria +
                       QStringLiteral(" values ") + linhas.join(','));
        // The join touches only the chunk's rows. Tipo_Desconto becomes '0' only when a first
        // discount was written, as in GravaParcela, while the six fine, interest and correction
        // columns are always overwritten.
        ExecutaOuFalha(QStringLiteral(
                           "update TbParcelasDam p join ") + Temporaria +
                       QStringLiteral(" t on t.Dam = p.Dam and t.Parcela = p.Parcela set "
                                      "p.Tipo_Desconto = if(t.Valor_Desconto1 is null, p.Tipo_Desconto, '0'), "
                                      "p.Valor_Desconto1 = coalesce(t.Valor_Desconto1, p.Valor_Desconto1), "
                                      "p.Valor_Desconto2 = coalesce(t.Valor_Desconto2, p.Valor_Desconto2), "
                                      "p.Valor_Desconto3 = coalesce(t.Valor_Desconto3, p.Valor_Desconto3), "
                                      "p.Valor_Desconto4 = coalesce(t.Valor_Desconto4, p.Valor_Desconto4), "
                                      "p.Data_Para_Pagamento = coalesce(t.Data_Para_Pagamento, p.Data_Para_Pagamento), "
                                      "p.StringBarra = coalesce(t.StringBarra, p.StringBarra), "
                                      "p.StringMostra = coalesce(t.StringMostra, p.StringMostra), "
                                      "p.Aliquota_Multa = t.Aliquota_Multa, p.Valor_Multa = t.Valor_Multa, "
                                      "p.Aliquota_Juros = t.Aliquota_Juros, p.Valor_Juros = t.Valor_Juros, "
                                      "p.Perc_Atualizacao_Monetaria = t.Perc_Atualizacao_Monetaria, "
                                      "p.Valor_Atualizacao_Monetaria = t.Valor_Atualizacao_Monetaria"));
        return true;
    }));
}

// With the left join, an instalment whose DAM has no TbDam row still comes back with the header
// columns null, so it can be reported as SemCabecalhoDam rather than vanish.
const QString DeParcelas =
    QStringLiteral(" from TbParcelasDam p left join TbDam d on d.DAM = p.Dam where ");

// The listed instalments that were not found: as the single update reports
// them (a DAM without header, or a missing instalment with its warning).
void faltantes(const QList<QPair<QString, QString>>& pedidas, const QSet<QString>& achadas, ResumoAtualizacao& resumo) {
    // Keys take the form 'DAM|instalment', as the read loop stores them in achadas. Only DAMs of
    // missing pairs are queried, each once: if (A,01) and (A,02) are both missing, the IN list
    // holds a single 'A'.
    QStringList dams;
    for (const auto& p : pedidas)
        if (!achadas.contains(p.first + '|' + p.second)) dams << Aspas(p.first);
    if (dams.isEmpty()) return;
    dams.removeDuplicates();
    QSet<QString> comCabecalho;
    const Recordset rs = LeConsulta(QStringLiteral("select DAM from TbDam where DAM in (") + dams.join(',') + ')');
    for (int i = 0; i < rs.recordCount(); ++i) comCabecalho.insert(rs.texto(i, QStringLiteral("DAM")));
    // This second pass walks the pairs in their sorted order, so the missing ones are reported in
    // list order.
    for (const auto& p : pedidas) {
        if (achadas.contains(p.first + '|' + p.second)) continue;
        ResultadoAtualizacao r;
        r.dam = p.first;
        r.parcela = p.second;
        if (!comCabecalho.contains(p.first)) {
            r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
        } else {
            r.situacao = SituacaoAtualizacao::SemParcela;
            r.avisos.adiciona(QStringLiteral("Atenção - Não existe a parcela '") + p.second +
                                  QStringLiteral("' para DAM número ") + p.first + QStringLiteral(" !"),
                              vbCritical, QStringLiteral("Atualiza Tributo"));
        }
        conta(resumo, r);
    }
}

}  // namespace

SelecaoParcelas SelecaoParcelas::porCondicao(const QString& condicao) {
    SelecaoParcelas s;
    s.condicao = condicao;
    return s;
}

SelecaoParcelas SelecaoParcelas::porLista(const QList<QPair<QString, QString>>& parcelas) {
    SelecaoParcelas s;
    s.parcelas = parcelas;
    return s;
}

ResumoAtualizacao AtualizaParcelasEmLote(const ContextoTributario& contexto, const PedidoAtualizacao& pedido,
                                         CacheTributario* cache, const ProgressoMotor& progresso) {
    std::unique_ptr<CacheTributario> proprio;
    // Without a caller's cache, one owned by this call serves the whole run and is freed on
    // return.
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();
    ResumoAtualizacao resumo;
    resumo.sucesso = true;  // a database error throws instead

    ParametrosAtualizacao par = ParametrosAtualizacao::doContexto(contexto, *cache);
    par.imovel = pedido.imovel;
    par.recodifica = pedido.recodifica;
    // The punctuality discount of an instalment looks at the unit's other
    // instalments, as earlier updates of the run left them: such a run goes
    // one instalment at a time.
    const bool emOrdem = par.comDescontos && !par.imovel.isEmpty();
    // A tamanhoLote of 0 or below still reads one instalment per chunk. With discounts and a unit,
    // each chunk holds one instalment, so its committed write is seen by SomaDebitosVencidos for
    // the next.
    const int tamanho = emOrdem ? 1 : qMax(1, pedido.tamanhoLote);
    // The lot is read once for the run. CalculaDescontos uses it only for the wall and sidewalk
    // discounts, whose rates must be above 0, so reading it here changes no result.
    const LoteDoImovel lote = par.comDescontos ? LeLoteDoImovel(par.imovel) : LoteDoImovel();

    // The instalments asked for, in (DAM, instalment) order.
    QList<QPair<QString, QString>> lista;
    // ParcelaPedida turns 'ÚNICA' into '00' before sorting, so ('X','ÚNICA') and ('X','00')
    // collapse into one pair after unique.
    for (const auto& p : pedido.selecao.parcelas) lista << qMakePair(p.first, ParcelaPedida(p.second));
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    // A non-empty condition wins and the list is ignored. An empty condition with an empty list
    // returns a successful empty summary without touching the database.
    const bool porLista = pedido.selecao.condicao.isEmpty();
    if (porLista && lista.isEmpty()) return resumo;

    int total = int(lista.size());
    // The count only sizes the progress report. Rows that change between the count and the reads
    // can make lidas differ from it, hence the qMin below.
    if (!porLista) {
        const Recordset n = LeConsulta(QStringLiteral("select count(*) as N from TbParcelasDam p where ") +
                                       pedido.selecao.condicao);
        total = int(n.inteiro(QStringLiteral("N")));
    }
    // With no match, the run returns before the temporary table is created.
    if (total == 0) return resumo;
    criaTemporaria();

    QString ultimaDam, ultimaParcela;
    bool primeiro = true;
    // Only the list path uses inicio. The condition path resumes after the last (DAM, instalment)
    // read rather than at an offset, so updates that move rows into or out of the condition do not
    // shift later chunks.
    for (int inicio = 0;; inicio += tamanho) {
        // Read: one chunk joined with the DAM headers.
        QString sql = QStringLiteral("select ") + QLatin1String(ColunasParcelaLida) + DeParcelas;
        QList<QPair<QString, QString>> pedidas;
        if (porLista) {
            if (inicio >= lista.size()) break;
            pedidas = lista.mid(inicio, tamanho);
            QStringList pares;
            for (const auto& p : pedidas) pares << '(' + Aspas(p.first) + ',' + Aspas(p.second) + ')';
            sql += QStringLiteral("(p.Dam, p.Parcela) in (") + pares.join(',') + QStringLiteral(") order by p.Dam, p.Parcela");
        } else {
            sql += '(' + pedido.selecao.condicao + ')';
            // For example, a chunk ending at ('123','04') is followed by one starting at
            // ('123','05') or at any DAM above '123', compared as text.
            if (!primeiro)
                sql += QStringLiteral(" and (p.Dam > ") + Aspas(ultimaDam) + QStringLiteral(" or (p.Dam = ") +
                       Aspas(ultimaDam) + QStringLiteral(" and p.Parcela > ") + Aspas(ultimaParcela) + QStringLiteral("))");
            sql += QStringLiteral(" order by p.Dam, p.Parcela limit ") + QString::number(tamanho);
        }
        const Recordset rs = LeConsulta(sql);
        // For a list, an empty read still runs faltantes, because then every pair of the chunk is
        // missing.
        if (!porLista && rs.vazio()) break;
        primeiro = false;

        // Calculate each instalment of the chunk.
        QVector<GravacaoParcela> gravacoes;
        gravacoes.reserve(rs.recordCount());
        QSet<QString> achadas;
        for (int i = 0; i < rs.recordCount(); ++i) {
            const ParcelaLida p = ParcelaDaLinha(rs, i);
            achadas.insert(p.dam + '|' + p.parcela);
            ResultadoAtualizacao r;
            r.dam = p.dam;
            r.parcela = p.parcela;
            // The checks run in this order, and each outcome excludes the later ones: blank
            // revenue, unknown revenue or formula, missing header, payment notice. Only after all
            // of them is the instalment calculated.
            if (p.receita.trimmed().isEmpty()) {
                r.situacao = SituacaoAtualizacao::SemDados;
            } else if (const RegraAtualizacao regra = RegraDaReceita(p.receita, *cache, r.avisos); !regra.receita) {
                r.situacao = regra.falha;
            } else if (!p.temCabecalho) {
                r.situacao = SituacaoAtualizacao::SemCabecalhoDam;
            } else if (TemAvisoDePagamento(p.aviso)) {
                r.situacao = SituacaoAtualizacao::Paga;
            } else {
                // The && skips the overdue-debt query whenever the adimplência discount cannot
                // apply.
                const bool adimplente = PerguntaAdimplencia(regra, par) && SomaDebitosVencidos(par.imovel, p.dataLancamento);
                // With dataDeCadaParcela, an instalment whose stored date is invalid gets an
                // invalid payment date, which CalculaAtualizacao treats as no delay.
                const QDate data = pedido.dataDeCadaParcela ? p.dataParaPagamento : pedido.dataPagamento;
                // Assigning r replaces its avisos, so the rule's warnings are saved first and then
                // put ahead of the calculation's.
                Avisos antes = r.avisos;
                r = CalculaParcela(p, regra, par, data, lote, adimplente, *cache);
                antes.junta(r.avisos);
                r.avisos = antes;
                // Only Atualizada results carry a write; the others are counted but not written.
                if (r.atualizada()) gravacoes << r.gravacao;
            }
            conta(resumo, r);
        }
        if (porLista) faltantes(pedidas, achadas, resumo);
        else {
            // The order by makes the last row the greatest key read, so it is the resume point for
            // the next chunk.
            ultimaDam = rs.texto(rs.recordCount() - 1, QStringLiteral("Dam"));
            ultimaParcela = rs.texto(rs.recordCount() - 1, QStringLiteral("Parcela"));
        }

        // Write the chunk.
        gravaLote(gravacoes);
        // The clamp keeps a count taken before the run from ever showing more than all done.
        if (progresso) progresso(qMin(resumo.lidas, total), total);
        // A chunk shorter than tamanho means the condition has no rows left, which saves one empty
        // read.
        if (!porLista && rs.recordCount() < tamanho) break;
    }
    return resumo;
}
