/*
 * Cancels a defaulted instalment agreement by grouping its long-overdue unpaid instalments into a
 * new cancellation DAM. CarregaDamDenuncia reads the agreement DAM for the screen: header,
 * taxpayer, revenue, payment state and any earlier cancellation. It then groups with
 * AgrupaParcelas the unpaid instalments due 60 days or more ago. ProcessaDenuncia checks the
 * fields, codes and include right outside the transaction. Inside one transaction it locks the
 * header and rows, repeats the loading checks and regroups. Only when the group still matches the
 * loaded value and due date does it issue the DAM through EmiteDamDenuncia, whose callback creates
 * the write-off notice and settles each grouped instalment. Each refusal carries a message, a
 * message style and a reason for the screen.
 */
#include "DenunciaParcelamento.h"

#include "collection/BaixaParcela.h"
#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/EstiloMensagem.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam/DamParcelamento.h"
#include "tax_engine/AuxiliaresDam.h"

namespace {

const QString NomeForm = QStringLiteral("frmDenunciaParcelamento");

// The text must be non-empty after trimming and contain only digits: " 42 " passes, while "4-2"
// and "" fail.
bool numero(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// "0", empty and null all say that nothing of the agreement was paid.
bool semPagamento(const QString& pagouParcela) {
    const QString p = pagouParcela.trimmed();
    return p.isEmpty() || p == QLatin1String("0");
}

// Only a revenue marked "1" is an agreement revenue; "0" or nothing is not.
bool receitaDeParcelamento(const QString& parcelamento) {
    const QString p = parcelamento.trimmed();
    return !p.isEmpty() && p != QLatin1String("0");
}

// Every row of the agreement DAM, in instalment order; locked for the rest of
// the transaction when asked.
QVector<ParcelaAcordo> leParcelas(const QString& dam, bool trava) {
    // With trava, the rows stay locked until the transaction ends, so other transactions locking
    // the same rows wait until the settlement is written. The loading screen reads without the
    // lock.
    const Recordset rs = LeConsulta(
        QStringLiteral("select Parcela, Vencimento, Aviso, Valor_pago, Valor, ValidoParaPagto, Dam_Denuncia from "
                       "TbParcelasDam where Dam = ") +
        Aspas(dam) + QStringLiteral(" order by Parcela") + (trava ? QStringLiteral(" for update") : QString()));
    QVector<ParcelaAcordo> r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        ParcelaAcordo p;
        p.parcela = rs.texto(i, QStringLiteral("Parcela")).trimmed();
        p.vencimento = rs.valor(i, QStringLiteral("Vencimento")).toDate();
        // A null Valor becomes zero. A null Valor_pago leaves valorPago empty, and ParcelaAgrupada
        // never groups such a row.
        p.valor = Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal());
        const QVariant pago = rs.valor(i, QStringLiteral("Valor_pago"));
        if (!pago.isNull()) p.valorPago = Decimal::leSql(pago).value_or(Decimal());
        p.aviso = rs.texto(i, QStringLiteral("Aviso")).trimmed();
        p.validoParaPagto = rs.texto(i, QStringLiteral("ValidoParaPagto")).trimmed();
        p.damDenuncia = rs.texto(i, QStringLiteral("Dam_Denuncia")).trimmed();
        r << p;
    }
    return r;
}

// The cancellation DAM that already marks the agreement, or empty.
QString denunciaAnterior(const QVector<ParcelaAcordo>& parcelas) {
    // Returns the first mark found in instalment order; a mark on any row counts as an agreement
    // already cancelled.
    for (const ParcelaAcordo& p : parcelas)
        if (!p.damDenuncia.isEmpty()) return p.damDenuncia;
    return QString();
}

ResultadoDenuncia recusa(ResultadoDenuncia::Motivo motivo, const QString& mensagem, int estilo,
                         const QString& titulo = QString()) {
    ResultadoDenuncia r;
    r.motivo = motivo;
    r.recusa(mensagem);
    r.estilo = estilo;
    r.titulo = titulo;
    return r;
}

// The message is built from the database error's number and text and is shown as critical.
ResultadoDenuncia falha(const ErroBanco& erro) {
    ResultadoDenuncia r;
    r.motivo = ResultadoDenuncia::Motivo::ErroBanco;
    r.falha(erro);
    r.mensagem = TextosBaixa::ErroGravacao(erro.numero, erro.descricao);
    r.estilo = vbCritical;
    return r;
}

// The registers the new DAM and the notice name; the refusal of the first
// one missing.
std::optional<ResultadoDenuncia> confereCodigos(const PedidoDenuncia& p) {
    using M = ResultadoDenuncia::Motivo;
    // The checks run in this order. First the revenue and the write-off code together, where
    // either one missing gives CodigoInvalido. Then the account, which must exist and have
    // ContaCaixa "1". nullopt means all of them passed.
    if (LeConsulta(QStringLiteral("select Receita from TbReceitas where Receita = ") + Aspas(p.receita.trimmed())).vazio() ||
        LeConsulta(QStringLiteral("select CodBaixa from TbCodBaixa where CodBaixa = ") + Aspas(p.codBaixa.trimmed()))
            .vazio())
        return recusa(M::CodigoInvalido, TextosDenuncia::CodigoInvalido(), vbCritical);
    const Recordset conta =
        LeConsulta(QStringLiteral("select ContaCaixa from TbContas where Conta = ") + Aspas(p.conta.trimmed()));
    if (conta.vazio()) return recusa(M::ContaInvalida, TextosDenuncia::ContaNaoCadastrada(), vbInformation);
    if (conta.texto(QStringLiteral("ContaCaixa")).trimmed() != QLatin1String("1"))
        return recusa(M::ContaInvalida, TextosDenuncia::ContaNaoCaixa(), vbInformation);
    return std::nullopt;
}

}  // namespace

namespace TextosDenuncia {
QString InformeDados() {
    return QStringLiteral("Informe todos os dados solicitados: Dam, Receita, Código de Baixa e Conta");
}
QString DamNaoExiste() { return QStringLiteral("DAM não existe"); }
QString Confirma() { return QStringLiteral("Confirma a denúncia do parcelamento ? "); }
QString Concluido() { return QStringLiteral("Procedimento concluído"); }
QString CodigoInvalido() { return QStringLiteral("Código inválido!"); }
QString ContaNaoCadastrada() { return QStringLiteral("Conta não cadastrada"); }
QString ContaNaoCaixa() { return QStringLiteral("Esta conta não pode ser utilizada em baixas manuais"); }
QString SemReceitasDivida() {
    return QStringLiteral("Atenção, não existem receitas de dívida ativa cadastradas\rInforme ao administrador do sistema");
}
QString ContribuinteNaoEncontrado() { return QStringLiteral("Erro inesperado! Contribuinte não encontrado"); }
QString ReceitaNaoEncontrada() { return QStringLiteral("Erro inesperado! Receita não encontrada"); }
QString NaoParcelamento() { return QStringLiteral("Não se trata de receita de parcelamento"); }
QString SemPagamento() {
    return QStringLiteral("Não houve efetivação do parcelamento, pois não houve pagamento de parcela\r"
                          "Sugere-se o cancelamento do parcelamento (exclusão do DAM)");
}
QString ParcelasMudaram() {
    return QStringLiteral("As parcelas deste parcelamento foram alteradas depois de carregadas (pagamento ou denúncia "
                          "em outra estação).\rNada foi gravado. Confira o valor e o vencimento e processe novamente.");
}
}  // namespace TextosDenuncia

bool DadosCompletos(const PedidoDenuncia& p) {
    // All four fields must be digits only; one blank field or one like "12A" refuses the whole
    // request.
    return numero(p.dam) && numero(p.receita) && numero(p.codBaixa) && numero(p.conta);
}

// The cut-off is 60 days before hoje, so an instalment due exactly 60 days earlier is still
// grouped.
QDate DataCorteDenuncia(const QDate& hoje) { return hoje.addDays(-60); }

bool ParcelaAgrupada(const ParcelaAcordo& p, const QDate& corte) {
    // Every condition must hold: valid for payment, a recorded payment of exactly zero, no notice,
    // and a valid due date on or before the cut-off. A row with a null Valor_pago is left out, as
    // is a partly paid one.
    return p.validoParaPagto == QLatin1String("S") && p.valorPago && p.valorPago->isZero() && p.aviso.isEmpty() &&
           p.vencimento.isValid() && p.vencimento <= corte;
}

Agrupamento AgrupaParcelas(const QVector<ParcelaAcordo>& parcelas, const QDate& hoje) {
    Agrupamento g;
    // The due date starts at hoje and only moves back to the earliest grouped instalment. With
    // nothing grouped, the result is value 0 and due date hoje.
    g.vencimento = hoje;
    const QDate corte = DataCorteDenuncia(hoje);
    for (const ParcelaAcordo& p : parcelas) {
        if (!ParcelaAgrupada(p, corte)) continue;
        // Each value is rounded before it is added: 10.004 and 20.004 give 30.00, where rounding
        // the sum would give 30.01.
        g.valor += p.valor.arredonda(2);
        if (p.vencimento < g.vencimento) g.vencimento = p.vencimento;
        g.parcelas << p;
    }
    return g;
}

CargaDenuncia CarregaDamDenuncia(const QString& dam, const QDate& hoje) {
    using S = CargaDenuncia::Situacao;
    CargaDenuncia c;
    c.dam = dam.trimmed();
    // The lambda stamps the refusal on c and returns a copy, so a refused load still carries
    // whatever was read up to that point.
    auto refusa = [&c](S situacao, const QString& texto, int estilo) {
        c.situacao = situacao;
        c.mensagem = texto;
        c.estilo = estilo;
        return c;
    };
    const Recordset cab = LeConsulta(
        QStringLiteral("select Contribuinte, Imovel, Receita, Pagou_Parcela from TbDam where DAM = ") + Aspas(c.dam));
    if (cab.vazio()) return refusa(S::Inexistente, TextosDenuncia::DamNaoExiste(), vbExclamation);
    c.contribuinte = cab.texto(QStringLiteral("Contribuinte")).trimmed();
    c.imovel = cab.texto(QStringLiteral("Imovel")).trimmed();
    c.receita = cab.texto(QStringLiteral("Receita")).trimmed();
    // The name and description default to the codes, so a refusal before their lookup still shows
    // the codes.
    c.nomeContribuinte = c.contribuinte;
    c.descricaoReceita = c.receita;

    // The clerk sees the agreement as it stands today, also one refused below.
    c.avisos = AlteraDataPagamento(ContextoTributarioDaSessao(), c.dam, true, QDate::currentDate()).avisos;

    const Recordset pessoa =
        LeConsulta(QStringLiteral("select Nome_Razao from TbPessoas where CodPessoa = ") + Aspas(c.contribuinte));
    if (pessoa.vazio())
        return refusa(S::SemContribuinte, TextosDenuncia::ContribuinteNaoEncontrado(), vbCritical);
    c.nomeContribuinte = pessoa.texto(QStringLiteral("Nome_Razao")).trimmed();
    const Recordset receita =
        LeConsulta(QStringLiteral("select Descricao, Parcelamento from TbReceitas where Receita = ") + Aspas(c.receita));
    if (receita.vazio())
        return refusa(S::SemReceita, TextosDenuncia::ReceitaNaoEncontrada(), vbCritical);
    c.descricaoReceita = receita.texto(QStringLiteral("Descricao")).trimmed();
    if (!receitaDeParcelamento(receita.texto(QStringLiteral("Parcelamento"))))
        return refusa(S::NaoParcelamento, TextosDenuncia::NaoParcelamento(), vbCritical);
    // "0" or blank is refused as SemPagamento. "00" returns QuitadoUnica with no instalments and
    // no value. Any other value goes on to the instalments.
    const QString pagou = cab.texto(QStringLiteral("Pagou_Parcela")).trimmed();
    if (semPagamento(pagou)) return refusa(S::SemPagamento, TextosDenuncia::SemPagamento(), vbExclamation);
    if (pagou == QLatin1String("00")) {
        c.situacao = S::QuitadoUnica;
        return c;
    }

    const QVector<ParcelaAcordo> parcelas = leParcelas(c.dam, false);
    c.damDenuncia = denunciaAnterior(parcelas);
    if (!c.damDenuncia.isEmpty())
        return refusa(S::Denunciado, TextoParcelamentoDenunciado(c.damDenuncia), vbExclamation);
    const Agrupamento g = AgrupaParcelas(parcelas, hoje);
    // Carregado is set even when no instalment qualifies. The zero value is then refused by
    // ProcessaDenuncia's value check.
    c.situacao = S::Carregado;
    c.valor = g.valor;
    c.vencimento = g.vencimento;
    for (const ParcelaAcordo& p : g.parcelas) c.parcelas << p.parcela;
    return c;
}

ResultadoDenuncia ProcessaDenuncia(const PedidoDenuncia& p) {
    using M = ResultadoDenuncia::Motivo;
    const QString dam = p.dam.trimmed();
    // The cheap checks come first: the four codes, then a value that must stay above zero after
    // rounding to cents, so 0.004 is refused.
    if (!DadosCompletos(p))
        return recusa(M::DadosIncompletos, TextosDenuncia::InformeDados(), vbExclamation);
    if (!(p.valor.arredonda(2) > Decimal(0)))
        return recusa(M::ValorInvalido, TextoDebitoDenunciaInvalido(), vbInformation);

    try {
        // Everything asked and checked before the transaction opens.
        if (auto r = confereCodigos(p)) return *r;
        // The right is asked after the codes, so a user without it still sees a code error first.
        if (!PermiteIncluir(NomeForm))
            return recusa(M::SemDireito, NomeOperador + QLatin1Char('\r') +
                                              QStringLiteral("Você não tem permissão para inclusão nesta tabela."),
                          vbInformation, QStringLiteral("Inclusão de Registro"));

        // The agreement, the cancellation DAM with its marks, the notice and
        // the settlement in one transaction, run whole again when it loses to
        // another workstation's.
        Agrupamento g;
        QVector<ParcelaLiquidada> liquidadas;
        QString aviso;
        ResultadoDam d;
        std::optional<ResultadoDenuncia> recusada;
        auto denuncia = [&]() -> std::optional<ResultadoDenuncia> {
            // The agreement as it stands now, locked: header first, then its rows,
            // the order every posting locks them in.
            const Recordset cab = LeConsulta(
                QStringLiteral("select Contribuinte, Imovel, Receita, Pagou_Parcela from TbDam where DAM = ") +
                Aspas(dam) + QStringLiteral(" for update"));
            // Refusals found here use Motivo Outro, or Denunciado, whereas the same checks during
            // loading have their own situations.
            if (cab.vazio()) return recusa(M::Outro, TextosDenuncia::DamNaoExiste(), vbExclamation);
            // The checks of the loading, again: the screen may be old.
            const QString contribuinte = cab.texto(QStringLiteral("Contribuinte")).trimmed();
            if (LeConsulta(QStringLiteral("select CodPessoa from TbPessoas where CodPessoa = ") + Aspas(contribuinte))
                    .vazio())
                return recusa(M::Outro, TextosDenuncia::ContribuinteNaoEncontrado(), vbCritical);
            const Recordset receita =
                LeConsulta(QStringLiteral("select Parcelamento from TbReceitas where Receita = ") +
                           Aspas(cab.texto(QStringLiteral("Receita")).trimmed()));
            if (receita.vazio()) return recusa(M::Outro, TextosDenuncia::ReceitaNaoEncontrada(), vbCritical);
            if (!receitaDeParcelamento(receita.texto(QStringLiteral("Parcelamento"))))
                return recusa(M::Outro, TextosDenuncia::NaoParcelamento(), vbCritical);
            if (semPagamento(cab.texto(QStringLiteral("Pagou_Parcela"))))
                return recusa(M::Outro, TextosDenuncia::SemPagamento(), vbExclamation);
            const QVector<ParcelaAcordo> parcelas = leParcelas(dam, true);
            const QString anterior = denunciaAnterior(parcelas);
            if (!anterior.isEmpty())
                return recusa(M::Denunciado, TextoParcelamentoDenunciado(anterior), vbExclamation);
            // A single payment already paid leaves an empty group, which the next test refuses as
            // changed instalments.
            g = cab.texto(QStringLiteral("Pagou_Parcela")).trimmed() == QLatin1String("00")
                    ? Agrupamento{}
                    : AgrupaParcelas(parcelas, p.hoje);
            // The screen's value and due date must equal the regrouped ones exactly, so any change
            // since loading refuses the request and nothing is written. For example, if the
            // earliest grouped instalment was paid elsewhere since loading, the earliest date
            // moves and the request is refused.
            if (g.parcelas.isEmpty() || g.valor != p.valor.arredonda(2) || g.vencimento != p.vencimento)
                return recusa(M::Agrupamento, TextosDenuncia::ParcelasMudaram(), vbExclamation);

            // These are cleared on each run because the lambda may run again, and they outlive it
            // to fill the final result.
            liquidadas.clear();
            for (const ParcelaAcordo& a : g.parcelas) liquidadas << ParcelaLiquidada{dam, a.parcela};
            aviso.clear();
            EntradaDamDenuncia e;
            e.damParcelamento = dam;
            e.contribuinte = contribuinte;
            e.imovel = cab.texto(QStringLiteral("Imovel")).trimmed();
            e.valor = g.valor;
            e.vencimento = g.vencimento;
            e.receita = p.receita.trimmed();
            // The notice and the settlement go with the DAM and its marks.
            e.complemento = [&](const QString&) -> std::optional<QString> {
                // A single notice covers the whole group, dated hoje, for the grouped value.
                NovoAvisoBaixa n;
                n.conta = p.conta.trimmed();
                n.data = p.hoje;
                n.valor = g.valor;
                n.qtdDocs = 1;
                n.observacao = QStringLiteral("DENÚNCIA DE PARCELAMENTO DAM ") + dam + QStringLiteral(". ");
                n.codBaixa = p.codBaixa.trimmed();
                aviso = IncluiAvisoBaixa(n);
                // Each instalment by its own value; the agreement's validity stays as it is.
                OpcoesLiquidacao opcoes;
                opcoes.valorPago = ValorLiquidado::Valor;
                opcoes.ajustaValidade = false;
                const ResultadoBaixa b = LiquidaParcelas(aviso, liquidadas, p.hoje, opcoes);
                // A database failure is thrown so it leaves the writer as an error; a refusal is
                // returned as its message text instead.
                if (b.falhou()) throw ErroExecucao(b.erro.numero, b.erro.descricao);
                if (!b.sucesso) return b.mensagem;
                return std::nullopt;
            };
            d = EmiteDamDenuncia(e);
            if (!d.sucesso) {
                // The guard rolls back whatever the writer left.
                if (d.falhou()) return falha(d.erro);
                if (d.motivo == MotivoDam::SemDireito)
                    return recusa(M::SemDireito, d.mensagem, vbInformation,
                                  QStringLiteral("Inclusão de Registro"));
                if (d.motivo == MotivoDam::Denunciado) return recusa(M::Denunciado, d.mensagem, vbExclamation);
                return recusa(M::Outro, d.mensagem, vbInformation);
            }
            return std::nullopt;
        };
        // The callback returns false when refused. The refusal travels in recusada and is read
        // only after the transaction, and a database error takes precedence over it.
        const ErroBanco erro = ExecutaTransacao([&] {
            recusada = denuncia();
            return !recusada;
        });
        if (erro) return falha(erro);
        if (recusada) return *recusada;

        // The result is built from g, aviso, d and liquidadas as the last run of the lambda left
        // them.
        ResultadoDenuncia r;
        r.sucesso = true;
        r.mensagem = TextosDenuncia::Concluido();
        r.estilo = vbInformation;
        r.damNovo = d.dam;
        r.aviso = aviso;
        for (const ParcelaLiquidada& l : liquidadas) r.parcelas << l.parcela;
        r.valor = g.valor;
        r.vencimento = g.vencimento;
        return r;
    } catch (const ErroExecucao& e) {
        // Any ErroExecucao thrown in this block, whether from the code checks or from the
        // transaction, becomes the same database failure result.
        return falha(ErroBanco{e.numero(), e.nativo(), e.descricao()});
    }
}
