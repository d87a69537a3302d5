/*
 * Checks, reads and saves stand-alone service invoices (TbNfAvulsa, with items in TbNfAvulsaItens)
 * and their ISS DAM. ConfereNota tests the typed text in a fixed order and returns the first
 * refusal together with the widget to focus. CalculaTotaisNota derives the totals that both the
 * invoice row and the DAM input use. GravaNotaAvulsa checks the mode and the user's right, then
 * reads whether the DAM is paid and whether the act parameter exists. Inside ExecutaTransacao it
 * draws the number, writes the invoice and its items, and then emits, keeps or deletes the DAM.
 * The DAM's complemento writes the DAM number back into the invoice row.
 */
#include "NotaAvulsa.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Datas.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"
#include "dam/DamAto.h"
#include "dam/DamNotaAvulsa.h"
#include "dam/GravacaoDam.h"

namespace TextosNota {
// These are the refusal messages that ConfereNota returns.
QString DataInvalida() { return QStringLiteral("Informe uma data válida!"); }
QString DadosSolicitados() { return QStringLiteral("Informe os dados solicitados!"); }
QString ValidadeIncorreta() { return QStringLiteral("Informe uma data de validade correta!"); }
QString AliquotaIncorreta() { return QStringLiteral("Informe uma alíquota correta!"); }
QString ReducaoIncorreta() { return QStringLiteral("Informe o valor da redução corretamente!"); }
QString SemItens() { return QStringLiteral("Informe os itens da Nota Fiscal antes de gravar!"); }
QString ReducaoAcimaDoTotal() {
    return QStringLiteral("O valor da redução não pode ser maior que o total da Nota Fiscal!");
}
QString SemDescricaoReducao() { return QStringLiteral("Informe a descrição da redução da base de cálculo!"); }
}  // namespace TextosNota

// The base is the full item total, and the reduction enters only the ISS. For example, items of
// 600 and 400 at a rate of 5 with a reduction of 200 give a total and base of 1000 and an ISS of
// 0.05 × 800 = 40.00.
TotaisNota CalculaTotaisNota(const QVector<Decimal>& totaisItens, const Decimal& aliquota, const Decimal& reducao) {
    TotaisNota t;
    for (const Decimal& v : totaisItens) t.total += v;
    t.base = t.total;
    // The result is rounded to two places after the multiplication.
    t.iss = (aliquota / Decimal(100) * (t.total - reducao)).arredonda(2);
    return t;
}

std::optional<RecusaNota> ConfereNota(const DigitacaoNota& d) {
    const QString emissao = QStringLiteral("MskEmissao");
    // Both dates are validated first, so dereferencing LeData below is always done on dates that
    // are readable.
    if (!ValidaData(d.validade) || !ValidaData(d.emissao)) return RecusaNota{TextosNota::DataInvalida(), emissao};
    if (d.contribuinte.trimmed().isEmpty() || d.tomador.trimmed().isEmpty())
        return RecusaNota{TextosNota::DadosSolicitados(), QStringLiteral("CboContribuinte")};
    // An emission date later than the validity date is refused, and equal dates pass.
    if (*LeData(d.emissao) > *LeData(d.validade))
        return RecusaNota{TextosNota::ValidadeIncorreta(), QStringLiteral("MskValidade")};
    // The rate is only tested for readability here, and its value is not kept.
    if (!Decimal::leDigitado(d.aliquota)) return RecusaNota{TextosNota::AliquotaIncorreta(), QStringLiteral("MskAliquota")};
    const std::optional<Decimal> reducao = Decimal::leDigitado(d.reducao);
    if (!reducao) return RecusaNota{TextosNota::ReducaoIncorreta(), QStringLiteral("MskValorReducaoBase")};
    // An unreadable total counts as zero and is refused as having no items.
    const Decimal total = Decimal::leDigitado(d.total).value_or(Decimal(0));
    if (total.isZero()) return RecusaNota{TextosNota::SemItens(), QStringLiteral("MsfgItens")};
    // A reduction above the total would make the ISS negative.
    if (*reducao > total) return RecusaNota{TextosNota::ReducaoAcimaDoTotal(), QStringLiteral("MskValorReducaoBase")};
    // A description is demanded only when the reduction is not zero.
    if (!reducao->isZero() && d.descReducao.trimmed().isEmpty())
        return RecusaNota{TextosNota::SemDescricaoReducao(), QStringLiteral("TxtReducaoBase"), false};
    return std::nullopt;
}

// Returns nullopt when no invoice has the number. Identifiers are trimmed, free text is kept as
// stored, and only a trimmed "1" marks the invoice cancelled.
std::optional<NotaAvulsa> LeNotaAvulsa(const QString& numero) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbNfAvulsa where NumeroNF = ") + Aspas(numero));
    if (rs.vazio()) return std::nullopt;
    NotaAvulsa n;
    n.numero = rs.texto(QStringLiteral("NumeroNF")).trimmed();
    n.contribuinte = rs.texto(QStringLiteral("Contribuinte")).trimmed();
    n.tomador = rs.texto(QStringLiteral("Tomador")).trimmed();
    n.dam = rs.texto(QStringLiteral("Dam")).trimmed();
    n.emissao = rs.data(QStringLiteral("Emissao"));
    n.validade = rs.data(QStringLiteral("Validade"));
    n.naturezaOperacao = rs.texto(QStringLiteral("NaturezaOperacao"));
    n.observacao = rs.texto(QStringLiteral("Observacao"));
    n.banco = rs.texto(QStringLiteral("Banco")).trimmed();
    n.agencia = rs.texto(QStringLiteral("Agencia"));
    n.contaCorrente = rs.texto(QStringLiteral("ContaCorrente"));
    n.reducao = rs.decimal(QStringLiteral("Reducao"));
    n.descReducao = rs.texto(QStringLiteral("DescReducao"));
    n.cancelada = rs.texto(QStringLiteral("Cancelada")).trimmed() == QLatin1String("1");
    n.aliquota = rs.decimal(QStringLiteral("Aliquota"));
    n.mesRef = rs.texto(QStringLiteral("MesRef"));
    n.anoRef = rs.texto(QStringLiteral("AnoRef"));
    n.inss = rs.decimal(QStringLiteral("ValorINSS"));
    n.irrf = rs.decimal(QStringLiteral("ValorIRRF"));
    n.pisPasepNit = rs.texto(QStringLiteral("NrPISPASEPNIT"));
    n.usuarioInclusao = rs.texto(QStringLiteral("Usuario_Inclusao"));
    n.dataInclusao = rs.data(QStringLiteral("Data_Inclusao"));
    Recordset itens = LeConsulta(QStringLiteral("select * from TbNfAvulsaItens where NumeroNf = ") +
                                       Aspas(numero) + QStringLiteral(" order by Item"));
    for (int i = 0; i < itens.recordCount(); ++i) {
        // linha is a reference to itens, so each pass moves the one recordset to row i, in Item
        // order.
        Recordset& linha = itens;
        linha.definePosicao(i);
        ItemNota it;
        it.item = int(linha.inteiro(QStringLiteral("Item")));
        it.descricao = linha.texto(QStringLiteral("Descricao"));
        it.qtd = int(linha.inteiro(QStringLiteral("Qtd")));
        it.unitario = linha.decimal(QStringLiteral("Unitario"));
        it.total = linha.decimal(QStringLiteral("Total"));
        n.itens << it;
    }
    return n;
}

bool DamNotaPago(const QString& dam) {
    // A blank DAM counts as unpaid without a query. Otherwise the DAM is paid when any of its
    // installments has Valor_pago above zero.
    if (dam.trimmed().isEmpty()) return false;
    return !LeConsulta(QStringLiteral("select Dam from TbParcelasDam where Dam = ") + Aspas(dam.trimmed()) +
                       QStringLiteral(" and Valor_pago > 0"))
                .vazio();
}

namespace {

ValorSql T(const QString& v) { return ValorSql::texto(v); }

// The 26 columns of the invoice row.
CamposSql CamposNota(const NotaAvulsa& n, const QString& numero, ModoEdicao modo) {
    // A new invoice gets an empty Dam and an inclusion user and date of now, with the alteration
    // columns left blank or null. An existing invoice keeps its inclusion data and is stamped with
    // the alteration.
    const bool nova = modo == ModoEdicao::Inclusao;
    // The user code is cut to 11 characters for these columns, while EntradaDam passes the full
    // code.
    const QString usuario = CodUsuario.left(11);
    // Base and tax are recomputed from the item totals, so the stored values always agree with the
    // items being written.
    const TotaisNota totais = [&] {
        QVector<Decimal> v;
        for (const ItemNota& i : n.itens) v << i.total;
        return CalculaTotaisNota(v, n.aliquota, n.reducao);
    }();
    // Dam is empty for a new invoice, and its number arrives later through the DAM's complemento.
    return {
        {QStringLiteral("NumeroNF"), T(numero)},
        {QStringLiteral("Emissao"), ValorSql::data(n.emissao)},
        {QStringLiteral("Validade"), ValorSql::data(n.validade)},
        {QStringLiteral("Contribuinte"), T(n.contribuinte)},
        {QStringLiteral("Tomador"), T(n.tomador)},
        {QStringLiteral("NaturezaOperacao"), T(n.naturezaOperacao)},
        {QStringLiteral("Observacao"), T(n.observacao)},
        {QStringLiteral("Banco"), T(n.banco)},
        {QStringLiteral("Agencia"), T(n.agencia)},
        {QStringLiteral("ContaCorrente"), T(n.contaCorrente)},
        {QStringLiteral("Aliquota"), ValorSql::valor(n.aliquota)},
        {QStringLiteral("Reducao"), ValorSql::valor(n.reducao)},
        {QStringLiteral("DescReducao"), T(n.descReducao)},
        {QStringLiteral("Dam"), T(nova ? QString() : n.dam)},
        {QStringLiteral("Cancelada"), T(n.cancelada ? QStringLiteral("1") : QStringLiteral("0"))},
        {QStringLiteral("Usuario_Inclusao"), T(nova ? usuario : n.usuarioInclusao)},
        {QStringLiteral("Data_Inclusao"), ValorSql::data(nova ? QDate::currentDate() : n.dataInclusao)},
        {QStringLiteral("Usuario_Alteracao"), T(nova ? QString() : usuario)},
        {QStringLiteral("Data_Ultima_Alteracao"), nova ? ValorSql::nulo() : ValorSql::data(QDate::currentDate())},
        {QStringLiteral("BaseCalculo"), ValorSql::valor(totais.base)},
        {QStringLiteral("ValorImposto"), ValorSql::valor(totais.iss)},
        {QStringLiteral("MesRef"), T(n.mesRef)},
        {QStringLiteral("AnoRef"), T(n.anoRef)},
        {QStringLiteral("ValorINSS"), ValorSql::valor(n.inss)},
        {QStringLiteral("ValorIRRF"), ValorSql::valor(n.irrf)},
        {QStringLiteral("NrPISPASEPNIT"), T(n.pisPasepNit)},
    };
}

// The items replaced: the stored ones deleted (but for a new invoice), the
// screen's inserted numbered 1..n, so that no two share a number.
void OperacoesItens(const NotaAvulsa& n, const QString& numero, ModoEdicao modo,
                    QVector<OperacaoGravacao>& ops) {
    const CamposSql chave{{QStringLiteral("NumeroNf"), T(numero)}};
    if (modo != ModoEdicao::Inclusao) {
        OperacaoGravacao apaga{QStringLiteral("TbNfAvulsaItens"), ModoEdicao::Exclusao, {}, chave};
        apaga.exigeLinha = false;
        ops << apaga;
    }
    // A deletion stops after the delete, and nothing is inserted.
    if (modo == ModoEdicao::Exclusao) return;
    // Items are renumbered in screen order, and each ItemNota's own item number is not written.
    // Items read as 1, 3 and 4 are saved as 1, 2 and 3.
    int item = 0;
    for (const ItemNota& i : n.itens) {
        ops << OperacaoGravacao{QStringLiteral("TbNfAvulsaItens"), ModoEdicao::Inclusao,
                                {{QStringLiteral("NumeroNF"), T(numero)},
                                 {QStringLiteral("Item"), ValorSql::inteiro(++item)},
                                 {QStringLiteral("Descricao"), T(i.descricao)},
                                 {QStringLiteral("Qtd"), ValorSql::inteiro(i.qtd)},
                                 {QStringLiteral("Unitario"), ValorSql::valor(i.unitario)},
                                 {QStringLiteral("Total"), ValorSql::valor(i.total)}},
                                {}};
    }
}

EntradaDamNotaAvulsa EntradaDam(const NotaAvulsa& n, const QString& numero, ModoEdicao modo) {
    QVector<Decimal> v;
    for (const ItemNota& i : n.itens) v << i.total;
    // These are the same totals that CamposNota stores, so the DAM's ISS and base match the
    // invoice row.
    const TotaisNota t = CalculaTotaisNota(v, n.aliquota, n.reducao);
    const bool nova = modo == ModoEdicao::Inclusao;
    EntradaDamNotaAvulsa e;
    e.dam = nova ? QString() : n.dam;
    e.contribuinte = n.contribuinte;
    e.notaFiscal = numero;
    e.mesRef = n.mesRef;
    e.anoRef = n.anoRef;
    e.iss = t.iss;
    e.baseCalculo = t.base;
    e.aliquota = n.aliquota;
    e.reducaoBase = n.reducao;
    e.vencimento = n.vencimento;
    e.emissao = n.emissao;
    e.validade = n.validade;
    e.inss = n.inss;
    e.irrf = n.irrf;
    e.tomador = n.nomeTomador;
    e.dataInclusao = nova ? QDate::currentDate() : n.dataInclusao;
    e.usuarioInclusao = nova ? CodUsuario : n.usuarioInclusao;
    e.usuarioAlteracao = nova ? QString() : CodUsuario;
    // The DAM's number goes into the invoice in the DAM's own transaction.
    e.complemento = [numero](const QString& dam) {
        // The update is keyed by NumeroNF, and whatever ExecutaOperacoesDam returns is the result
        // of the complement.
        return ExecutaOperacoesDam({{QStringLiteral("TbNfAvulsa"), ModoEdicao::Alteracao,
                                     {{QStringLiteral("Dam"), ValorSql::texto(dam)}},
                                     {{QStringLiteral("NumeroNF"), ValorSql::texto(numero)}}}});
    };
    return e;
}

// A failure of the database (an ErroBanco, or an ErroExecucao thrown).
template <class Erro>
ResultadoNota Falha(const Erro& e) {
    ResultadoNota r;
    r.situacao = ResultadoGravacao::Falhou;
    r.falha(e);
    return r;
}

// The outcome of the DAM's writer taken as the invoice's refusal or failure.
void RecusaPeloDam(const ResultadoDam& d, ResultadoNota& r) {
    // A failed DAM step makes the invoice a failure carrying the DAM's error. Any other
    // unsuccessful outcome is a refusal with the DAM's message.
    if (d.falhou()) {
        r.situacao = ResultadoGravacao::Falhou;
        r.falha(d.erro);
    } else {
        r.situacao = ResultadoGravacao::Recusado;
        r.recusa(d.mensagem);
    }
}

}  // namespace

QString TituloNotaAvulsa() { return QStringLiteral("Nota Fiscal de Serviços Avulsa"); }

ResultadoNota GravaNotaAvulsa(const NotaAvulsa& nota, ModoEdicao modo) {
    ResultadoNota r;
    // Any other mode returns SemOperacao before the rights check or any query.
    if (modo != ModoEdicao::Inclusao && modo != ModoEdicao::Alteracao && modo != ModoEdicao::Exclusao) {
        r.situacao = ResultadoGravacao::SemOperacao;
        return r;
    }
    // The invoice screen's right for the mode, asked by the writer itself.
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmNfAvulsa"), modo)) {
        r.situacao = ResultadoGravacao::Recusado;
        r.recusa(semDireito->texto);
        return r;
    }
    // What the DAM step will find, read before anything is written.
    bool pago = false, temAto = false;
    try {
        // Only an existing invoice can have a paid DAM, so the query is skipped on inclusion. An
        // ErroExecucao here returns before the transaction starts.
        pago = modo != ModoEdicao::Inclusao && DamNotaPago(nota.dam);
        temAto = LeAtoDoParametro(QStringLiteral("AtoNfAvulsa")).has_value();
    } catch (const ErroExecucao& e) {
        return Falha(e);
    }
    // A failure keeps the warnings of the DAM met on the way.
    const auto falha = [](const ErroBanco& e, const ResultadoNota& ultimo) {
        ResultadoNota f = Falha(e);
        f.avisos = ultimo.avisos;
        return f;
    };
    // The number drawn, the invoice and its DAM go together: all of them
    // again when the save loses to another workstation or waits too long for
    // a counter.
    return ExecutaTransacao(
        [&]() -> ResultadoNota {
            ResultadoNota r;  // afresh on each run
            // The number is drawn inside the transaction body, so a retry draws it again. It comes
            // from the "NfAvulsa" counter and is five wide.
            const QString numero = modo == ModoEdicao::Inclusao ? GeraCodigo(QStringLiteral("NfAvulsa"), 5) : nota.numero;
            r.numero = numero;
            r.dam = modo == ModoEdicao::Inclusao ? QString() : nota.dam.trimmed();
            const CamposSql chave{{QStringLiteral("NumeroNF"), T(numero)}};

            QVector<OperacaoGravacao> ops;
            // Items are deleted before the invoice row and inserted after it, so at no step do
            // items exist without their invoice row.
            if (modo == ModoEdicao::Exclusao) {
                OperacoesItens(nota, numero, modo, ops);
                ops << OperacaoGravacao{QStringLiteral("TbNfAvulsa"), ModoEdicao::Exclusao, {}, chave};
            } else {
                ops << OperacaoGravacao{QStringLiteral("TbNfAvulsa"), modo, CamposNota(nota, numero, modo), chave};
                OperacoesItens(nota, numero, modo, ops);
            }
            // A refusal from the writes ends this run before the DAM step and is reported as
            // NaoEncontrado.
            if (const std::optional<QString> recusa = ExecutaOperacoesDam(ops)) {
                r.situacao = ResultadoGravacao::NaoEncontrado;
                r.recusa(*recusa);
                return r;
            }

            // The DAM.
            const bool temDam = !r.dam.isEmpty();
            const EntradaDamNotaAvulsa entrada = EntradaDam(nota, numero, modo);
            // A new invoice gets a DAM only when its ISS is not zero, an alteration always goes
            // through the DAM step, and a deletion never emits one.
            const bool emite = modo == ModoEdicao::Inclusao ? !entrada.iss.isZero() : modo == ModoEdicao::Alteracao;
            QStringList depois;  // told only once the save went through
            // A paid DAM is never deleted or reissued. The save still goes through and only adds a
            // notice.
            if (temDam && pago) {
                depois << TextoDamNotaAvulsaPago();
            } else if (modo == ModoEdicao::Exclusao) {
                if (temDam) {
                    // A DAM that cannot be deleted refuses the whole deletion, and r.dam is
                    // cleared only after the DAM is gone.
                    const ResultadoDam d = ExcluiDam(r.dam, QStringLiteral("FrmNfAvulsa"));
                    if (!d.sucesso) {
                        RecusaPeloDam(d, r);
                        return r;
                    }
                    r.dam.clear();
                }
            } else if (emite && !temAto) {
                // The DAM stays as it was (an alteration's unpaid DAM is not deleted).
                depois << TextoAtoNotaAvulsaAusente();
            } else if (emite) {
                const ResultadoDam d = EmiteDamNotaAvulsa(entrada);
                // The DAM's warnings are copied before the outcome is tested, so a refused result
                // keeps them.
                r.avisos = d.avisos;
                // An invoice that never had a DAM and has nothing to pay is
                // saved without one, as a new invoice without ISS is.
                const bool semDam = !temDam && d.motivo == MotivoDam::ValorInvalido;
                if (!d.sucesso && !semDam) {
                    RecusaPeloDam(d, r);
                    return r;
                }
                // Only a successful emission sets the new DAM. In the semDam case r.dam stays
                // empty.
                if (d.sucesso) {
                    r.dam = d.dam;
                    r.damEmitido = true;
                }
            }
            r.situacao = ResultadoGravacao::Gravado;
            r.sucesso = true;
            // The notices are added last, so only a successful result carries them.
            for (const QString& a : depois) r.avisos.adiciona(a, vbInformation, TituloNotaAvulsa());
            return r;
        },
        Repeticao::ConflitoOuEspera, falha);
}
