/*
 * Posts DAM instalment payments under a payment notice (TbAvisoBaixa), takes them back out,
 * deletes and reopens notices, and keeps a notice's totals and cashier balances in step with what
 * is posted under it. Each public operation does its reads and writes inside ExecutaTransacao. A
 * posting first locks the notice row (trancaAvisoAberto), then the DAM header or headers, then the
 * instalment rows, checks what they hold, and only then writes. Every update of an instalment row
 * repeats its condition in its own where clause, so a row that no longer qualifies gives a
 * changed-row count that turns into a refusal or, for bank files, an exception. Refusals are
 * ResultadoBaixa values built by recusa with the TextosBaixa texts.
 */
#include "BaixaParcela.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/ComandosGravacao.h"
#include "core/Transacao.h"
#include "dam/BaixaDam.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// Builds a refusal by setting only motivo, mensagem and avisoDaParcela; unlike baixada it never
// sets sucesso.
ResultadoBaixa recusa(MotivoBaixa motivo, const QString& mensagem, const QString& avisoDaParcela = QString()) {
    ResultadoBaixa r;
    r.motivo = motivo;
    r.mensagem = mensagem;
    r.avisoDaParcela = avisoDaParcela;
    return r;
}

// The outcome of a posting that went through.
ResultadoBaixa baixada() {
    ResultadoBaixa r;
    r.sucesso = true;
    return r;
}

// The outcome of a database error that undid the posting.
ResultadoBaixa falhaBanco(const ErroBanco& e, const ResultadoBaixa&) {
    ResultadoBaixa r;
    r.motivo = MotivoBaixa::ErroBanco;
    r.falha(e);
    return r;
}

// The where clause that picks one instalment row by DAM and instalment, both quoted by Aspas;
// callers append further and-conditions after it.
QString chaveParcela(const QString& dam, const QString& parcela) {
    return QStringLiteral(" where Dam = ") + Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela);
}

// True for the single payment: "00" and " 0" convert to 0, "01" or "12" do not. Text that is not a
// number also converts to 0 under QString::toInt and so counts as single.
bool unica(const QString& parcela) { return parcela.trimmed().toInt() == 0; }

// The notice locked for the rest of the transaction; the refusal when it is
// missing or closed.
std::optional<ResultadoBaixa> trancaAvisoAberto(const QString& aviso) {
    // The for update keeps the notice row locked until the transaction ends, so no other
    // transaction can update or delete it while the posting runs.
    const Recordset rs = LeConsulta(QStringLiteral("select DataFechamento from TbAvisoBaixa where Aviso = ") +
                                    Aspas(aviso) + QStringLiteral(" for update"));
    if (rs.vazio()) return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
    // A null or 1900-01-01 closing date passes this check, so the notice counts as open.
    if (AvisoFechado(rs.data(QStringLiteral("DataFechamento"))))
        return recusa(MotivoBaixa::AvisoFechado, TextosBaixa::AvisoFechado(aviso));
    return std::nullopt;
}

// The notice number of the instalment row, read locked; nothing when the
// row does not exist.
std::optional<QString> avisoDaParcela(const QString& dam, const QString& parcela) {
    // Reads under lock, so the notice found here cannot change before this transaction writes the
    // row. An existing row gives its trimmed Aviso text, which callers pass to ParcelaBaixada.
    const Recordset rs =
        LeConsulta(QStringLiteral("select Aviso from TbParcelasDam") + chaveParcela(dam, parcela) + QStringLiteral(" for update"));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Aviso")).trimmed();
}

// The single payment and the instalments of one DAM are never both paid by
// hand: the refusal when the other side already has a posting.
std::optional<ResultadoBaixa> conflitoUnicaParcelas(const QString& dam, const QString& parcela) {
    // Other posted instalments of the same DAM; the asked instalment itself is excluded, so
    // posting it again never conflicts with itself.
    const Recordset outras = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                                        QStringLiteral(" and Parcela <> ") + Aspas(parcela) + QStringLiteral(" and ") +
                                        CondicaoParcelaBaixada());
    // Example: asking "00" while "02" is posted refuses with DamBaixadoEmParcelas. Asking "03"
    // while "00" is posted refuses with DamBaixadoEmParcelaUnica. Other rows of the same kind as
    // the asked one let the loop go on.
    for (int i = 0; i < outras.recordCount(); ++i) {
        const bool outraUnica = unica(outras.texto(i, QStringLiteral("Parcela")));
        if (unica(parcela) && !outraUnica)
            return recusa(MotivoBaixa::DamBaixadoEmParcelas, TextosBaixa::DamBaixadoEmParcelas());
        if (!unica(parcela) && outraUnica)
            return recusa(MotivoBaixa::DamBaixadoEmParcelaUnica, TextosBaixa::DamBaixadoEmParcelaUnica());
    }
    return std::nullopt;
}

// Whether a posting's notice takes the count of what is posted under it
// along with its totals.
enum class ContaDocumentos { Sim, Nao };

// The notice's three totals: the sum of what is posted under it. A clerk's
// notice and a cashier's day also count the documents posted under them (as
// the integer conversion writes a count, at most 9999); a bank file's
// notice keeps the count of its details, and the agreement's notice the
// count its settlement wrote.
void atualizaTotaisAviso(const QString& aviso, ContaDocumentos conta) {
    // Sum and count over every row carrying the notice, including the one just written in this
    // transaction.
    const Recordset rs = LeConsulta(
        QStringLiteral("select sum(Valor_pago) as Total, count(*) as Qtd from TbParcelasDam where Aviso = ") +
        Aspas(aviso));
    // With no row matching, sum gives null; only an empty recordset is mapped to zero here, so the
    // null case rests on what decimal returns for it.
    const QString total = FormataValorSql(rs.vazio() ? Decimal(0) : rs.decimal(QStringLiteral("Total")));
    QString sql = QStringLiteral("update TbAvisoBaixa set Valor_Informado = ") + total +
                  QStringLiteral(", Valor_Conferido = ") + total + QStringLiteral(", Valor_Aviso = ") + total;
    if (conta == ContaDocumentos::Sim) {
        const long long qtd = rs.vazio() ? 0 : rs.inteiro(QStringLiteral("Qtd"));
        // The SQL if keeps Qtd_Docs on a bank file's notice (kind "E") and writes the count
        // elsewhere. For example, 12000 postings write 9999.
        sql += QStringLiteral(", Qtd_Docs = if(TipoBaixa = ") + Aspas(TiposBaixa::Eletronica) +
               QStringLiteral(", Qtd_Docs, ") + QString::number(std::min(qtd, 9999LL)) + QLatin1Char(')');
    }
    ExecutaOuFalha(sql + QStringLiteral(" where Aviso = ") + Aspas(aviso));
}

}  // namespace

namespace TextosBaixa {
QString DataInvalida() { return QStringLiteral("Informe uma data válida!"); }
QString AvisoInexistente(const QString& aviso) {
    return QStringLiteral("O aviso de baixa ") + aviso + QStringLiteral(" não está cadastrado.");
}
QString AvisoFechado(const QString& aviso) {
    return QStringLiteral("O aviso de baixa ") + aviso +
           QStringLiteral(" está fechado.\rAbra o aviso antes de baixar ou remover parcelas.");
}
QString ParcelaInexistente() { return QStringLiteral("Parcela inválida para este documento"); }
QString BaixadaEmOutroAviso(const QString& aviso) { return QStringLiteral("Este DAM já foi baixado em outro Aviso: ") + aviso; }
QString DamBaixadoEmParcelaUnica() { return QStringLiteral("Este DAM já foi baixado em parcela única."); }
QString DamBaixadoEmParcelas() {
    return QStringLiteral("Este DAM já foi baixado em parcela(s)\rInforme a parcela em aberto, caso exista.");
}
QString NaoBaixadaNesteAviso() { return QStringLiteral("Esta parcela não está baixada neste aviso."); }
QString ParcelaNaoEmAberto(const QString& dam, const QString& parcela, const QString& aviso) {
    const QString inicio = QStringLiteral("A parcela ") + parcela + QStringLiteral(" do DAM ") + dam;
    // Example: an empty or blank notice gives the "não está mais em aberto" form, while
    // "0000000005" gives the "já foi baixada no aviso" form.
    if (!aviso.trimmed().isEmpty()) return inicio + QStringLiteral(" já foi baixada no aviso ") + aviso.trimmed() + '.';
    return inicio + QStringLiteral(" não está mais em aberto.");
}
QString SemDireitoExclusao() {
    return NomeOperador + QLatin1Char('\r') + QStringLiteral("Você não tem permissão para Excluir nesta tabela.");
}
QString ErroGravacao(int numero, const QString& descricao) {
    return QStringLiteral("Erro na gravação da baixa: ") + QString::number(numero) + QStringLiteral("\rDescrição do Erro: ") +
           descricao;
}
}  // namespace TextosBaixa

QString NomeFormBaixaManual() { return QStringLiteral("FrmBaixaManual"); }

bool AvisoFechado(const QDate& dataFechamento) {
    // Only a valid date strictly after 1900-01-01 counts as closed; QDate() and 1900-01-01 itself
    // count as open.
    return dataFechamento.isValid() && dataFechamento > QDate(1900, 1, 1);
}

ResultadoBaixa RegistraPagamentoParcela(const PedidoBaixa& p) {
    // Anything but "E" counts as manual, so an empty or unknown tipo follows the clerk's path.
    const bool manual = p.tipo != TiposBaixa::Eletronica;
    // The posting's screen includes the payment into its notice: the same
    // right, asked before anything is read.
    if (const std::optional<RecusaDireito> semDireito =
            RecusaGravacao(manual ? NomeFormBaixaManual() : QStringLiteral("FrmBaixaEletronica"), ModoEdicao::Inclusao))
        return recusa(MotivoBaixa::SemDireito, semDireito->texto);
    // Checked before the transaction opens, so a missing date locks nothing.
    if (!p.dataPagamento.isValid()) return recusa(MotivoBaixa::DataInvalida, TextosBaixa::DataInvalida());
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        if (auto r = trancaAvisoAberto(p.aviso)) return *r;
        // When TrancaDam gives nothing, 1 goes to AjustaValidadeParcelas as the instalment count.
        const int qtd = TrancaDam(p.dam).value_or(1);
        const std::optional<QString> atual = avisoDaParcela(p.dam, p.parcela);
        if (!atual) return recusa(MotivoBaixa::ParcelaInexistente, TextosBaixa::ParcelaInexistente());
        // A clerk may post an instalment of this notice again, to correct it.
        const bool mesmoAviso = manual && *atual == p.aviso.trimmed();
        // ParcelaBaixada judges the locked row's notice; a manual repost under the same notice
        // passes, while kind "E" is refused even under its own notice.
        if (ParcelaBaixada(*atual) && !mesmoAviso)
            return recusa(MotivoBaixa::BaixadaEmOutroAviso, TextosBaixa::BaixadaEmOutroAviso(*atual), *atual);
        // Only the clerk's path checks single payment against instalments; a bank file posts
        // whatever was paid.
        if (manual)
            if (auto r = conflitoUnicaParcelas(p.dam, p.parcela)) return *r;

        // The row is written only while it is not posted elsewhere: the
        // guard of the statement itself, whatever was read before.
        QString sql = QStringLiteral("update TbParcelasDam set Aviso = ") + Aspas(p.aviso) +
                      QStringLiteral(", Valor_pago = ") + FormataValorSql(p.valor.arredonda(2)) +
                      QStringLiteral(", TipoAvisoBaixa = ") + Aspas(manual ? TiposBaixa::Manual : TiposBaixa::Eletronica) +
                      QStringLiteral(", Data_Pagamento = ") + Aspas(FormataDataSql(p.dataPagamento));
        if (manual) sql += QStringLiteral(", TipoRecColetoria = ") + Aspas(p.tipoRecColetoria.trimmed().left(2));
        // Example for a manual posting under notice 0000000005: the row is written when it is open
        // or already under 0000000005, and left alone when it is under any other notice.
        sql += chaveParcela(p.dam, p.parcela) + QStringLiteral(" and (") + CondicaoParcelaEmAberto();
        if (manual) sql += QStringLiteral(" or Aviso = ") + Aspas(p.aviso);
        sql += ')';
        // A zero count means the guard failed despite the earlier checks. The notice is read again
        // to name the holder; it is empty if the row is gone.
        if (ExecutaOuFalha(sql) == 0) {
            const QString outro = avisoDaParcela(p.dam, p.parcela).value_or(QString());
            return recusa(MotivoBaixa::BaixadaEmOutroAviso, TextosBaixa::BaixadaEmOutroAviso(outro), outro);
        }
        // Runs after the row write so that the validity switches see this posting.
        AjustaValidadeParcelas(p.dam, qtd);
        // Unlike LiquidaParcelas, this sets Pagou_Parcela to this instalment even when a higher
        // one was paid before.
        ExecutaOuFalha(QStringLiteral("update TbDam set Pagou_Parcela = ") + Aspas(p.parcela) +
                       QStringLiteral(" where DAM = ") + Aspas(p.dam));
        // Bank file postings leave the notice's totals to their caller.
        if (manual) atualizaTotaisAviso(p.aviso, ContaDocumentos::Sim);
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

ResultadoBaixa RemoveBaixaDoAviso(const QString& aviso, const QString& dam, const QString& parcela) {
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        if (auto r = trancaAvisoAberto(aviso)) return *r;
        // The count TrancaDam returns is not used here; the call only takes the header lock in the
        // usual order.
        TrancaDam(dam);
        const std::optional<QString> atual = avisoDaParcela(dam, parcela);
        if (!atual) return recusa(MotivoBaixa::ParcelaInexistente, TextosBaixa::ParcelaInexistente());
        // An unposted row (empty notice) is also refused here, as is one posted under another
        // notice, which is named in avisoDaParcela.
        if (*atual != aviso.trimmed())
            return recusa(MotivoBaixa::NaoBaixadaNesteAviso, TextosBaixa::NaoBaixadaNesteAviso(), *atual);
        EstornaBaixa(dam, parcela);
        // The totals are recomputed after EstornaBaixa, so they cover only the postings left under
        // the notice.
        atualizaTotaisAviso(aviso, ContaDocumentos::Sim);
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

ResultadoBaixa ExcluiAviso(const QString& aviso) {
    // The manual posting screen's own right to delete, with its text.
    if (!PermiteExcluir(NomeFormBaixaManual()))
        return recusa(MotivoBaixa::SemDireito, TextosBaixa::SemDireitoExclusao());
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        // A false result from ExcluiAvisoBaixa is reported as a missing notice.
        if (!ExcluiAvisoBaixa(aviso)) return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

ResultadoBaixa ReabreAviso(const QString& aviso) {
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        // The notice is not read or locked first. A zero changed-row count from this update is
        // reported as AvisoInexistente.
        if (ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set DataFechamento = null, Usuario_Abertura = ") +
                           Aspas(CodUsuario) + QStringLiteral(" where Aviso = ") + Aspas(aviso)) == 0)
            return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

ResultadoBaixa AtualizaSaldosAviso(const QString& aviso) {
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        // A missing notice ends with success and no change.
        if (LeConsulta(QStringLiteral("select Aviso from TbAvisoBaixa where Aviso = ") + Aspas(aviso) +
                       QStringLiteral(" for update"))
                .vazio())
            return baixada();
        const Recordset grupos = LeConsulta(
            QStringLiteral("select sum(Valor_pago) as ValorBaixa, TipoRecColetoria from TbParcelasDam where Aviso = ") +
            Aspas(aviso) + QStringLiteral(" group by TipoRecColetoria"));
        for (int i = 0; i < grupos.recordCount(); ++i) {
            // The means text is trimmed and upper-cased. Example: "di " maps to "DI" and so to
            // SaldoFDinheiro.
            const QString meio = grupos.texto(i, QStringLiteral("TipoRecColetoria")).trimmed().toUpper();
            const QString coluna = meio == QLatin1String("DI")   ? QStringLiteral("SaldoFDinheiro")
                                   : meio == QLatin1String("CH") ? QStringLiteral("SaldoFCheques")
                                   : meio == QLatin1String("OU") ? QStringLiteral("SaldoFOutros")
                                                                 : QString();
            // Empty, null and any other means match no column and write nothing.
            if (coluna.isEmpty()) continue;
            // A ValorBaixa that Decimal::leSql cannot read is written as a default-built Decimal.
            ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set ") + coluna + QStringLiteral(" = ") +
                           FormataValorSql(Decimal::leSql(grupos.valor(i, QStringLiteral("ValorBaixa"))).value_or(Decimal())) +
                           QStringLiteral(" where Aviso = ") + Aspas(aviso));
        }
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

QString IncluiAvisoBaixa(const NovoAvisoBaixa& a) {
    QString aviso;
    // ExecutaTransacao returns the lambda's true here; Transacao::falhaSe receives its outcome.
    Transacao::falhaSe(ExecutaTransacao([&] {
        // Drawn inside the transaction: a caller that rolls back gives it back.
        aviso = GeraCodigo(QStringLiteral("TbAvisoBaixa"), 10);
        const ValorSql valor = ValorSql::valor(a.valor.arredonda(2));
        // A blank usuario falls back to CodUsuario; either one is then trimmed and cut to 11
        // characters.
        const QString usuario = a.usuario.trimmed().isEmpty() ? CodUsuario : a.usuario;
        const CamposSql campos{
            {QStringLiteral("Aviso"), ValorSql::texto(aviso)},
            {QStringLiteral("Conta"), ValorSql::texto(a.conta.trimmed())},
            {QStringLiteral("Data"), ValorSql::data(a.data)},
            {QStringLiteral("Valor_Informado"), valor},
            {QStringLiteral("Valor_Conferido"), valor},
            {QStringLiteral("Valor_Aviso"), valor},
            {QStringLiteral("Qtd_Docs"), ValorSql::inteiro(a.qtdDocs)},
            {QStringLiteral("Observacao"), ValorSql::texto(a.observacao)},
            {QStringLiteral("TipoBaixa"),
             ValorSql::texto(a.tipoBaixa.trimmed().isEmpty() ? TiposBaixa::Manual : a.tipoBaixa)},
            {QStringLiteral("CodBaixa"), ValorSql::texto(a.codBaixa.trimmed())},
            {QStringLiteral("Usuario_Inclusao"), ValorSql::texto(usuario.trimmed().left(11))},
            {QStringLiteral("Data_Inclusao"), ValorSql::data(QDate::currentDate())},
        };
        // An insert built by MontaComandoGravacao from the fields above; its fourth argument is
        // empty.
        ExecutaOuFalha(MontaComandoGravacao(ModoEdicao::Inclusao, QStringLiteral("TbAvisoBaixa"), campos, {}));
        return true;
    }, Repeticao::ConflitoOuEspera));
    return aviso;
}

ResultadoBaixa LiquidaParcelas(const QString& aviso, const QVector<ParcelaLiquidada>& parcelas,
                               const QDate& dataPagamento, const OpcoesLiquidacao& opcoes) {
    if (!dataPagamento.isValid()) return recusa(MotivoBaixa::DataInvalida, TextosBaixa::DataInvalida());
    // Names the column whose value the update copies into Valor_pago within the same statement, so
    // the amount is the row's current value, with null as 0.
    const QString colunaPaga =
        opcoes.valorPago == ValorLiquidado::Valor ? QStringLiteral("Valor") : QStringLiteral("APagar");
    return ExecutaTransacao([&]() -> ResultadoBaixa {
        if (auto r = trancaAvisoAberto(aviso)) return *r;
        // The headers in DAM order, the order every posting locks them in.
        QStringList dams;
        // Each DAM appears once and in sorted order, whatever order the caller gave, so locks are
        // taken in a fixed order.
        for (const ParcelaLiquidada& p : parcelas)
            if (!dams.contains(p.dam)) dams << p.dam;
        std::sort(dams.begin(), dams.end());
        QHash<QString, int> qtd;
        for (const QString& dam : dams) qtd.insert(dam, TrancaDam(dam).value_or(1));

        QHash<QString, QString> maior;  // DAM -> its highest instalment settled here
        for (const ParcelaLiquidada& p : parcelas) {
            QString sql = QStringLiteral("update TbParcelasDam set Aviso = ") + Aspas(aviso) +
                          QStringLiteral(", Valor_pago = coalesce(") + colunaPaga +
                          QStringLiteral(", 0), TipoAvisoBaixa = ") + Aspas(TiposBaixa::Manual) +
                          QStringLiteral(", Data_Pagamento = ") + Aspas(FormataDataSql(dataPagamento));
            if (!opcoes.damNegociacao.isEmpty())
                sql += QStringLiteral(", Dam_Negociacao = ") + Aspas(opcoes.damNegociacao);
            // Written only while still open, whatever the caller read before.
            sql += chaveParcela(p.dam, p.parcela) + QStringLiteral(" and ") + CondicaoParcelaEmAberto() +
                   QStringLiteral(" and coalesce(Valor_pago, 0) = 0 and ValidoParaPagto = 'S'");
            // Any count other than 1 ends the loop with ParcelaNaoEmAberto. The row's notice is
            // read again to fill the text and avisoDaParcela, or left empty when there is none.
            if (ExecutaOuFalha(sql) != 1) {
                const std::optional<QString> atual = avisoDaParcela(p.dam, p.parcela);
                return recusa(MotivoBaixa::ParcelaNaoEmAberto,
                              TextosBaixa::ParcelaNaoEmAberto(p.dam, p.parcela, atual.value_or(QString())),
                              atual.value_or(QString()));
            }
            const QString parcela = p.parcela.trimmed();
            // A plain string compare, correct for zero-padded numbers: "02" beats "01", and any
            // instalment beats the empty default of the first one.
            if (parcela > maior.value(p.dam)) maior.insert(p.dam, parcela);
        }
        for (const QString& dam : dams) {
            if (opcoes.ajustaValidade) AjustaValidadeParcelas(dam, qtd.value(dam));
            // The last instalment paid only goes up: one paid ahead stays the last.
            const QString ultima = Aspas(maior.value(dam));
            // Example: a Pagou_Parcela of "05" with "03" settled here stays "05"; a null counts as
            // "0" and is raised.
            ExecutaOuFalha(QStringLiteral("update TbDam set Pagou_Parcela = ") + ultima +
                           QStringLiteral(" where DAM = ") + Aspas(dam) +
                           QStringLiteral(" and coalesce(Pagou_Parcela, '0') < ") + ultima);
        }
        // The notice totals what is settled under it, whatever the caller
        // wrote into it: the accounting closing books the postings.
        atualizaTotaisAviso(aviso, ContaDocumentos::Nao);
        return baixada();
    }, Repeticao::Conflito, falhaBanco);
}

namespace {

// The batch size for both the IN lists and the multi-row inserts. For example, 2500 rows go in
// three inserts of 1000, 1000 and 500.
constexpr int LoteBaixa = 1000;

// Example: DAM "00000001" and instalment "02" give "00000001/02". Lookups must use the same stored
// texts, so "2" never matches "02".
QString chave(const QString& dam, const QString& parcela) { return dam + QLatin1Char('/') + parcela; }

// The values as a list for "in (...)".
QString listaEntreAspas(const QStringList& valores, int inicio, int fim) {
    QStringList l;
    for (int i = inicio; i < fim; ++i) l << Aspas(valores.at(i));
    return l.join(QStringLiteral(", "));
}

// Rows written into a scratch table of this connection, so that one
// statement then updates all of them by a join.
void preencheTemporaria(const QString& tabela, const QString& colunas, const QStringList& linhas) {
    // The table can outlive a call on this connection (create ... if not exists), so it is emptied
    // before filling.
    ExecutaOuFalha(QStringLiteral("delete from ") + tabela);
    for (int i = 0; i < linhas.size(); i += LoteBaixa)
        ExecutaOuFalha(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + colunas +
                       QStringLiteral(") values ") + linhas.mid(i, LoteBaixa).join(QStringLiteral(", ")));
}

// The in-memory state of one locked row. Payments later in the file see the notice the earlier
// ones assigned to it.
struct EstadoParcela {
    QString aviso;
    QString receita;
};

// The payments posted inside the open transaction.
QVector<PagamentoRegistrado> registraPagamentos(const QString& aviso, const QVector<PagamentoEletronico>& pagamentos) {
    using S = PagamentoRegistrado::Situacao;
    // This path returns results instead of a ResultadoBaixa, so a refusal becomes an ErroExecucao
    // carrying its text.
    if (auto r = trancaAvisoAberto(aviso)) throw ErroExecucao(ErroComandoBanco, r->mensagem);

    QStringList dams;
    {
        QSet<QString> vistos;
        for (const PagamentoEletronico& p : pagamentos)
            if (!vistos.contains(p.dam)) {
                vistos.insert(p.dam);
                dams << p.dam;
            }
        std::sort(dams.begin(), dams.end());
    }
    // Headers first, then rows: the order every posting locks them in.
    QHash<QString, int> qtdParcelas;
    QHash<QString, EstadoParcela> parcelas;
    QHash<QString, QStringList> parcelasDoDam;
    // Works in batches of 1000 DAMs. In each batch the headers are locked first and then their
    // rows, both in DAM order.
    for (int i = 0; i < dams.size(); i += LoteBaixa) {
        const QString lista = listaEntreAspas(dams, i, std::min<int>(i + LoteBaixa, dams.size()));
        const Recordset cab = LeConsulta(QStringLiteral("select DAM, Qtd_Parcelas from TbDam where DAM in (") + lista +
                                         QStringLiteral(") order by DAM for update"));
        for (int k = 0; k < cab.recordCount(); ++k)
            qtdParcelas.insert(cab.texto(k, QStringLiteral("DAM")), int(cab.valor(k, QStringLiteral("Qtd_Parcelas")).toInt()));
        const Recordset rs = LeConsulta(QStringLiteral("select Dam, Parcela, Aviso, Receita from TbParcelasDam where Dam in (") +
                                        lista + QStringLiteral(") order by Dam, Parcela for update"));
        for (int k = 0; k < rs.recordCount(); ++k) {
            const QString dam = rs.texto(k, QStringLiteral("Dam"));
            const QString parcela = rs.texto(k, QStringLiteral("Parcela"));
            parcelas.insert(chave(dam, parcela), {rs.texto(k, QStringLiteral("Aviso")).trimmed(),
                                                  rs.texto(k, QStringLiteral("Receita")).trimmed()});
            // Keeps every instalment of the DAM, posted or not, so validity can be judged over the
            // whole DAM.
            parcelasDoDam[dam] << parcela;
        }
    }

    // The payments in their order, as one posting after the other would go.
    QVector<PagamentoRegistrado> resultados;
    resultados.reserve(pagamentos.size());
    QStringList linhasBaixa;
    QHash<QString, QString> ultimaBaixada;  // DAM -> the instalment posted last
    QStringList damsBaixados;
    for (const PagamentoEletronico& p : pagamentos) {
        PagamentoRegistrado r;
        auto it = parcelas.find(chave(p.dam, p.parcela));
        // The lookup fails when the row was not among the locked ones, so the payment is reported
        // as SemParcela and not written.
        if (it == parcelas.end()) {
            r.situacao = S::SemParcela;
        } else if (ParcelaBaixada(it->aviso)) {
            r.situacao = S::JaBaixada;
            r.avisoDaParcela = it->aviso;
            r.receita = it->receita;
        } else {
            r.situacao = qtdParcelas.contains(p.dam) ? S::Baixada : S::SemCabecalho;
            r.receita = it->receita;
            // Marks the row posted in memory, so a repeat of the same instalment later in the list
            // comes back JaBaixada under this notice.
            it->aviso = aviso.trimmed();
            // damsBaixados keeps first-posting order. ultimaBaixada keeps the last in list order,
            // not the highest: payments "03" then "02" leave "02".
            if (!ultimaBaixada.contains(p.dam)) damsBaixados << p.dam;
            ultimaBaixada.insert(p.dam, p.parcela);
            linhasBaixa << QLatin1Char('(') + Aspas(p.dam) + QStringLiteral(", ") + Aspas(p.parcela) +
                               QStringLiteral(", ") + FormataValorSql(p.valor.arredonda(2)) + QStringLiteral(", ") +
                               Aspas(FormataDataSql(p.dataPagamento)) + QLatin1Char(')');
        }
        resultados << r;
    }
    // With nothing to post, no temporary table is created and nothing is written.
    if (linhasBaixa.isEmpty()) return resultados;

    // Each DAM's validity and last instalment posted, from its rows as they
    // stand once the file's payments are in.
    QStringList linhasDam;
    for (const QString& dam : damsBaixados) {
        bool unica = false, parcela = false;
        for (const QString& p : parcelasDoDam.value(dam))
            if (ParcelaBaixada(parcelas.value(chave(dam, p)).aviso)) (p.trimmed().toInt() == 0 ? unica : parcela) = true;
        const ValidadeParcelas v = ValidadePelasBaixas(unica, parcela, qtdParcelas.value(dam, 1));
        linhasDam << QLatin1Char('(') + Aspas(dam) + QStringLiteral(", ") + Aspas(v.unica) + QStringLiteral(", ") +
                         Aspas(v.parcelas) + QStringLiteral(", ") + Aspas(ultimaBaixada.value(dam)) + QLatin1Char(')');
    }

    // Memory tables tied to this connection. Their primary keys match the in-memory marking, which
    // lists each instalment at most once.
    ExecutaOuFalha(QStringLiteral("create temporary table if not exists TmpBaixaEletronica (Dam varchar(8) not null, "
                                  "Parcela varchar(2) not null, Valor decimal(12,2), DataPagamento date, "
                                  "primary key (Dam, Parcela)) engine=memory"));
    ExecutaOuFalha(QStringLiteral("create temporary table if not exists TmpBaixaEletronicaDam (Dam varchar(8) not null, "
                                  "Unica char(1), Parcelas char(1), Pagou varchar(2), primary key (Dam)) engine=memory"));
    preencheTemporaria(QStringLiteral("TmpBaixaEletronica"), QStringLiteral("Dam, Parcela, Valor, DataPagamento"),
                       linhasBaixa);
    preencheTemporaria(QStringLiteral("TmpBaixaEletronicaDam"), QStringLiteral("Dam, Unica, Parcelas, Pagou"), linhasDam);

    // The rows are written only while they are not posted: with the rows
    // locked above none can be, and a count that differs undoes the file.
    const int escritas = ExecutaOuFalha(
        QStringLiteral("update TbParcelasDam P join TmpBaixaEletronica T on P.Dam = T.Dam and P.Parcela = T.Parcela "
                       "set P.Aviso = ") +
        Aspas(aviso) + QStringLiteral(", P.Valor_pago = T.Valor, P.TipoAvisoBaixa = ") + Aspas(TiposBaixa::Eletronica) +
        QStringLiteral(", P.Data_Pagamento = T.DataPagamento where (P.Aviso is null or P.Aviso = '')"));
    // A count that differs throws, and the message names no notice.
    if (escritas != linhasBaixa.size())
        throw ErroExecucao(ErroComandoBanco, TextosBaixa::BaixadaEmOutroAviso(QString()));
    // Parcela + 0 = 0 treats the row numerically, so "00" takes the single payment's switch and
    // every other row takes the instalments' switch, over all rows of each posted DAM.
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam P join TmpBaixaEletronicaDam V on P.Dam = V.Dam set "
                                  "P.ValidoParaPagto = case when P.Parcela + 0 = 0 then V.Unica else V.Parcelas end"));
    ExecutaOuFalha(QStringLiteral("update TbDam D join TmpBaixaEletronicaDam V on D.DAM = V.Dam set D.Pagou_Parcela = V.Pagou"));
    // Emptied after use, so the rows do not linger in the connection's session.
    ExecutaOuFalha(QStringLiteral("delete from TmpBaixaEletronica"));
    ExecutaOuFalha(QStringLiteral("delete from TmpBaixaEletronicaDam"));
    return resultados;
}

}  // namespace

// Runs registraPagamentos in ExecutaTransacao and passes the outcome to Transacao::falhaSe.
ResultadoPagamentos RegistraPagamentosEletronicos(const QString& aviso, const QVector<PagamentoEletronico>& pagamentos) {
    ResultadoPagamentos r;
    Transacao::falhaSe(ExecutaTransacao([&] {
        r.pagamentos = registraPagamentos(aviso, pagamentos);
        return true;
    }));
    // sucesso is set only after falhaSe has returned.
    r.sucesso = true;
    return r;
}
