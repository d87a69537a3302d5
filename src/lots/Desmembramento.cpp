/*
 * Computes the debt totals and the measures that the subdivision screen shows, and writes a
 * subdivision. DesmembraLote checks the right and the request before any transaction. Inside
 * ExecutaTransacao it then locks and checks the new number, draws the codes, copies the lot and
 * unit rows, and moves documents. CopiaLinha takes its column list from the table itself, so the
 * copies keep every column that is not replaced. The refusal texts are shared with
 * FrmDesmembramento, so the screen and the writer use the same wording.
 */
#include "Desmembramento.h"

#include "core/Codigos.h"
#include "core/Direitos.h"
#include "core/Globals.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"

#include <QHash>

namespace {

// "insert into T (a, b, ...) select a, <x>, ... from T where <condicao>": a
// copy of one row with some columns replaced, the rest as they are, whatever
// columns the table has.
void CopiaLinha(const QString& tabela, const QHash<QString, QString>& trocas, const QString& condicao) {
    // The always-false condition returns no rows, only the column names, so the copy follows
    // whatever columns the table has.
    const Recordset colunas = LeConsulta(QStringLiteral("select * from ") + NomeSql(tabela) + QStringLiteral(" where 1 = 0"));
    QStringList nomes, valores;
    for (const QString& c : colunas.campos()) {
        nomes << c;
        // Replacements are looked up by the lowercased column name. A column without one is
        // selected as its own name, so its value is copied unchanged. For example, "Lote" with a
        // "lote" key becomes the new code, and "Nome" stays "Nome".
        valores << trocas.value(c.toLower(), c);
    }
    const int n = ExecutaOuFalha(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + nomes.join(", ") +
                                 QStringLiteral(") select ") + valores.join(", ") + QStringLiteral(" from ") + tabela +
                                 QStringLiteral(" where ") + condicao);
    // A condition that matches no row yields 0 and throws, which the enclosing transaction turns
    // into a failure.
    if (n != 1) throw ErroExecucao(ErroComandoBanco, QStringLiteral("Registro não encontrado em ") + tabela);
}

// Turns a Decimal into its SQL literal for the measure columns of the copy and the update.
QString valor(const Decimal& d) { return ValorSql::valor(d).sql(); }

// Per instalment: gross (value, monetary correction, fine, interest) less the four discounts, then
// summed. For example, 100+5+2+1 less 3 gives 105.
const QString SomaLancada = QStringLiteral(
    "sum((a.valor+a.valor_atualizacao_monetaria+a.valor_multa+a.valor_juros)-"
    "(a.valor_desconto1+a.valor_desconto2+a.valor_desconto3+a.valor_desconto4))");

}  // namespace

// Three separate sums over the same join of instalments to their documents, restricted to the
// unit's documents and to instalments valid for payment. Each sum is rounded to two places. aPagar
// is derived, not queried: with 500 launched and 200 paid it is 300.
TotaisDebito TotaisDebitoDaUnidade(const QString& cci, const QDate& hoje) {
    const QString de = QStringLiteral(" from TbParcelasDam as a, TbDam as b where (a.dam=b.dam) and b.Imovel = ") +
                       Aspas(cci) + QStringLiteral(" and a.ValidoParaPagto='S'");
    TotaisDebito t;
    t.lancado = LeConsulta(QStringLiteral("select ") + SomaLancada + QStringLiteral(" as n") + de)
                    .decimal(QStringLiteral("n"))
                    .arredonda(2);
    // Only instalments with a payment enter this sum.
    t.baixado = LeConsulta(QStringLiteral("select sum(a.valor_pago) as n") + de + QStringLiteral(" and a.Valor_pago > 0"))
                    .decimal(QStringLiteral("n"))
                    .arredonda(2);
    t.aPagar = t.lancado - t.baixado;
    // Overdue means due before the given day and with nothing paid. A partly paid instalment
    // counts as paid here.
    t.vencido = LeConsulta(QStringLiteral("select ") + SomaLancada + QStringLiteral(" as n") + de +
                           QStringLiteral(" and a.Vencimento < ") + ValorSql::data(hoje).sql() +
                           QStringLiteral(" and a.Valor_pago = 0"))
                    .decimal(QStringLiteral("n"))
                    .arredonda(2);
    return t;
}

// The old frontage less the new one gives the remnant's frontage; each area is its frontage times
// its depth. For example, a 20 lot frontage with "12,50" new gives 7.5. A new depth of 30 gives
// 375, and a remnant depth of 30 gives 225. With a lot area of 500, the 600 total sets
// areaExcedida.
MedidasDesmembramento CalculaMedidas(const std::optional<Decimal>& testadaLote, const std::optional<Decimal>& areaLote,
                                     const QString& testadaNova, const QString& profundidadeNova,
                                     const QString& profundidadeRemanescente) {
    MedidasDesmembramento m;
    const auto nova = Decimal::leDigitado(testadaNova);
    // A missing lot frontage or an unreadable new frontage returns everything empty with no
    // refusal, so the screen changes nothing.
    if (!testadaLote || !nova) return m;
    const Decimal resto = *testadaLote - *nova;
    // A zero or negative remnant is refused before any area is computed, and testadaRemanescente
    // stays empty. The screen uses that to tell this refusal apart from the area one.
    if (resto <= Decimal(0)) {
        m.recusa = QStringLiteral("A testada do imóvel remanascente não pode ser menor ou igual a zero");
        return m;
    }
    m.testadaRemanescente = resto;
    if (const auto p = Decimal::leDigitado(profundidadeNova)) m.areaNova = *nova * *p;
    if (const auto p = Decimal::leDigitado(profundidadeRemanescente)) m.areaRemanescente = resto * *p;
    // The area check needs both areas and a known lot area. A total exactly equal to the lot area
    // is accepted.
    if (m.areaNova && m.areaRemanescente) {
        if (areaLote && *m.areaNova + *m.areaRemanescente > *areaLote) {
            m.areaExcedida = true;
            m.recusa =
                QStringLiteral("A área resultante do desmembramento está maior que a área original a desmembrar");
        }
    }
    return m;
}

QString TextoNumeroDoRemanescente() {
    return QStringLiteral("É necessário informar um número de lote diferente do lote remanescente");
}

QString TextoNumeroDeOutroLote(const QString& lote) {
    return QStringLiteral("É necessário informar um número de lote diferente: o lote ") + lote +
           QStringLiteral(" já tem este número nesta quadra e logradouro");
}

// NomeUsuario is read at the moment of the call.
QString TextoSemDireitoDesmembramento() {
    return NomeUsuario + QStringLiteral(" você não tem alçada para realizar essa operação");
}

// The request checks run outside the transaction, and any ErroExecucao from their queries becomes
// a failure with nothing written. Only after they pass does the transactional part run.
ResultadoDesmembramento DesmembraLote(const PedidoDesmembramento& p) {
    ResultadoDesmembramento r;
    try {
        // The lot screen's sixth right, which opens the subdivision, asked by the writer itself.
        if (!PermiteOutro(QStringLiteral("FrmTbLote"))) {
            r.recusa(TextoSemDireitoDesmembramento());
            return r;
        }
        // What the new unit and the moved documents need, before anything is drawn.
        if (p.proprietario.trimmed().isEmpty() ||
            LeConsulta(QStringLiteral("select CodPessoa from TbPessoas where CodPessoa = ") + Aspas(p.proprietario))
                .vazio()) {
            r.recusa(QStringLiteral("É necessário informar o contribuinte do novo lote"));
            return r;
        }
        // The chosen unit must belong to this very lot, not merely exist.
        if (p.unidadeEscolhida.trimmed().isEmpty() ||
            LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(p.unidadeEscolhida) +
                       QStringLiteral(" and Lote = ") + Aspas(p.lote))
                .vazio()) {
            r.recusa(QStringLiteral("É necessário escolher uma unidade imobiliária do lote"));
            return r;
        }
        if (p.transfereDebitos && !p.debitosAPartirDe.isValid()) {
            r.recusa(QStringLiteral("É necessário informar a data inicial para a transferência de débitos"));
            return r;
        }
    } catch (const ErroExecucao& e) {
        r.falha(e);
        return r;
    }
    // The numbers drawn and the rows written go together: all of them again
    // when the subdivision loses to another workstation or waits too long
    // for the counter; on a failure the outcome names none of them.
    return ExecutaTransacao(
        [&]() -> ResultadoDesmembramento {
            ResultadoDesmembramento r;  // afresh on each run
            // One location holds one lot: the new number is free in the whole
            // block and street, not only against the remnant.
            const QString numero = p.numeroNovo.trimmed();
            // The self-join matches lots at the same district, neighbourhood, inner block and
            // street. The null-safe <=> lets two empty columns match. Ordering by "B.Lote <>
            // A.Lote" puts the remnant itself first, so its own number is reported as such. "for
            // update" locks the matched rows until the transaction ends.
            const Recordset mesmoLugar = LeConsulta(
                QStringLiteral("select B.Lote from TbLote A join TbLote B on B.Distrito <=> A.Distrito and "
                               "B.CodBairro <=> A.CodBairro and B.QuadraInterna <=> A.QuadraInterna and "
                               "B.CodLogradouro <=> A.CodLogradouro where A.Lote = ") +
                Aspas(p.lote) + QStringLiteral(" and trim(B.NumeroLoteAlameda) = ") + Aspas(numero) +
                QStringLiteral(" order by B.Lote <> A.Lote, B.Lote for update"));
            if (!mesmoLugar.vazio()) {
                const QString outro = mesmoLugar.texto(QStringLiteral("Lote")).trimmed();
                // Codes are compared trimmed, so padding in the stored lot code still picks the
                // remnant text.
                r.recusa(outro == p.lote.trimmed() ? TextoNumeroDoRemanescente() : TextoNumeroDeOutroLote(outro));
                r.numeroEmUso = true;
                return r;
            }
            // Drawn inside the transaction, after the number check, so a refused number draws no
            // code.
            r.novoLote = GeraCodigo(QStringLiteral("TbLote"), 5);
            // The same condition selects the row that is copied and the row that gets the
            // remnant's measures.
            const QString antigo = QStringLiteral("Lote = ") + Aspas(p.lote);
            // The new lot inherits every other column of the old one. The situation keeps only its
            // first character: "2 - Esquina 2 frentes" is stored as '2'.
            CopiaLinha(QStringLiteral("TbLote"),
                       {{QStringLiteral("lote"), Aspas(r.novoLote)},
                        {QStringLiteral("numerolotealameda"), Aspas(p.numeroNovo.trimmed())},
                        {QStringLiteral("situacao_lote"), Aspas(p.situacaoNova.left(1))},
                        {QStringLiteral("profundidade"), valor(p.profundidadeNova)},
                        {QStringLiteral("medida_testada_principal"), valor(p.testadaNova)},
                        {QStringLiteral("area"), valor(p.areaNova)}},
                       antigo);
            ExecutaOuFalha(QStringLiteral("update TbLote set Situacao_Lote = ") + Aspas(p.situacaoRemanescente.left(1)) +
                           QStringLiteral(", Profundidade = ") + valor(p.profundidadeRemanescente) +
                           QStringLiteral(", Medida_Testada_Principal = ") + valor(p.testadaRemanescente) +
                           QStringLiteral(", Area = ") + valor(p.areaRemanescente) + QStringLiteral(" where ") + antigo);

            // A new unit code is drawn in both branches. It names the unbuilt copy, which sits in
            // the new lot or in the remnant.
            r.novaUnidade = GeraCodigo(QStringLiteral("TbImoveis"), 6);
            const QString usuario = Aspas(p.usuario), hoje = ValorSql::data(p.hoje).sql();
            // An unbuilt copy of the chosen unit: in the new lot for the new owner,
            // or, when the chosen unit itself moves, in the remnant for its owner.
            QHash<QString, QString> semEdificacao = {
                {QStringLiteral("cci"), Aspas(r.novaUnidade)},
                {QStringLiteral("area_const_tributavel"), QStringLiteral("0")},
                {QStringLiteral("areaedificada"), QStringLiteral("0")},
                {QStringLiteral("tipo_edificacao"), QStringLiteral("'0'")},
                {QStringLiteral("num_pav_unidade"), QStringLiteral("0")},
                {QStringLiteral("area_unidade_cad"), QStringLiteral("0")},
                {QStringLiteral("valorvenaledificacao"), QStringLiteral("0")},
                {QStringLiteral("usuario_inclusao"), usuario},
                {QStringLiteral("data_inclusao"), hoje},
                {QStringLiteral("usuario_alteracao"), usuario},
                {QStringLiteral("data_ultima_alteracao"), hoje}};
            const QString escolhida = QStringLiteral("CCI = ") + Aspas(p.unidadeEscolhida);
            QString unidadeDoNovoLote;
            // Here the copy keeps the chosen unit's lot and owner, so it stays in the remnant. The
            // original row then moves to the new lot and the new owner, keeping its built data.
            // Its TbCadastro_Tecnico_Imovel rows are deleted.
            if (p.moveUnidadeEscolhida) {
                CopiaLinha(QStringLiteral("TbUndImobiliaria"), semEdificacao, escolhida);
                ExecutaOuFalha(QStringLiteral("update TbUndImobiliaria set Lote = ") + Aspas(r.novoLote) +
                               QStringLiteral(", CodPessoa = ") + Aspas(p.proprietario) +
                               QStringLiteral(", Usuario_Alteracao = ") + usuario +
                               QStringLiteral(", Data_Ultima_Alteracao = ") + hoje + QStringLiteral(" where ") + escolhida);
                ExecutaOuFalha(QStringLiteral("delete from TbCadastro_Tecnico_Imovel where Imovel = ") +
                               Aspas(p.unidadeEscolhida));
                unidadeDoNovoLote = p.unidadeEscolhida;
            } else {
                // Adding lot and owner to the replacements puts the unbuilt copy straight into the
                // new lot for the new owner. The chosen unit is left untouched.
                semEdificacao.insert(QStringLiteral("lote"), Aspas(r.novoLote));
                semEdificacao.insert(QStringLiteral("codpessoa"), Aspas(p.proprietario));
                CopiaLinha(QStringLiteral("TbUndImobiliaria"), semEdificacao, escolhida);
                unidadeDoNovoLote = r.novaUnidade;
            }

            // Documents are selected by the chosen unit's code in both cases. When the unit itself
            // moved, unidadeDoNovoLote is that same code, so only the taxpayer changes.
            if (p.transfereDebitos) {
                // The documents follow the unit of the new lot and its owner.
                const QString desde = ValorSql::data(p.debitosAPartirDe).sql();
                const QString novos = QStringLiteral(" set Contribuinte = ") + Aspas(p.proprietario) +
                                      QStringLiteral(", Imovel = ") + Aspas(unidadeDoNovoLote) +
                                      QStringLiteral(", Usuario_Alteracao = ") + usuario +
                                      QStringLiteral(", Data_Ultima_Alteracao = ") + hoje +
                                      QStringLiteral(" where Imovel = ") + Aspas(p.unidadeEscolhida);
                // Documents and instalments are filtered separately, each by its own due date,
                // against the same starting day. A document due before the day stays, even if some
                // of its instalments are due later, and the reverse also holds.
                ExecutaOuFalha(QStringLiteral("update TbDam") + novos + QStringLiteral(" and Data_Vencto >= ") + desde);
                ExecutaOuFalha(QStringLiteral("update TbParcelasDam") + novos + QStringLiteral(" and Vencimento >= ") + desde);
            }
            // Set only when every write above succeeded. A thrown error leaves it false.
            r.sucesso = true;
            return r;
        },
        Repeticao::ConflitoOuEspera);
}
