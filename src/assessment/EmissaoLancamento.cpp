/*
 * Writes the DAMs of a tax assessment run. EmissorLancamento is built from one request, and
 * prepara must succeed before anything is written. prepara checks the request, reads the main and
 * accessory revenues and, for block runs, takes a routine lock per revenue and exercise. documento
 * builds each subject's DAM. grava writes one subject's DAM, while gravaBloco writes a block
 * through escreveBloco in one retried transaction. Both replace the subject's earlier DAMs in the
 * period that have nothing paid, no payment notice and no debt-book entry. ResultadoEmissao
 * gathers the count, the last DAM number, the refused subjects and the warnings. The free
 * functions supply the texts and the lock name.
 */
#include "EmissaoLancamento.h"

#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "core/TravaRotina.h"
#include "core/Datas.h"
#include "dam/GravacaoDam.h"
#include "dam/Vencimentos.h"
#include "tax_engine/CalculoTributo.h"

#include <QHash>

namespace {

// Width of the DAM numbers drawn from the TbDAM counter.
constexpr int LarguraDam = 8;

// Decodes the literal as UTF-8, for the accented texts.
QString S(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Example: 3 with " imóveis processados." gives "Término do Processamento\r3 imóveis
// processados."; 1 and 0 take the singular.
QString TextoTerminoLancamento(int quantidade, const QString& plural, const QString& singular) {
    // A run that processed nothing says so in the same words: "0 imóvel
    // processado." (the singular below 2).
    return S("Término do Processamento") + QLatin1Char('\r') + QString::number(quantidade) +
           (quantidade > 1 ? plural : singular);
}

// The calculation's warnings go into the run's result, and the value is rounded to two decimal
// places.
Decimal ValorLancado(const ResultadoTributo& calculo, ResultadoEmissao& r) {
    r.avisos.junta(calculo.avisos);
    return calculo.valor.arredonda(2);
}

// The subject is listed as refused with its reason. A lost connection also marks the whole run as
// interrupted, and gravaBloco stops on that state.
void ResultadoEmissao::falhaNoSujeito(const QString& codigo, const QString& motivo) {
    recusadas.push_back({codigo, motivo});
    if (ConexaoPerdida()) {
        situacao = SituacaoLancamento::Interrompido;
        mensagem = S("A conexão com o banco de dados foi perdida. O lançamento foi interrompido.");
    }
}

// No refusals give an empty text. Otherwise a count line is followed by up to 20 "code: reason"
// lines. Example: 25 refusals give 20 lines, then "... e mais 5".
QString TextoSemDam(const QVector<SujeitoSemDam>& recusados, const QString& umSemDam, const QString& variosSemDam) {
    if (recusados.isEmpty()) return QString();
    QString t = recusados.size() == 1 ? QStringLiteral("1") + umSemDam : QString::number(recusados.size()) + variosSemDam;
    constexpr int Mostrados = 20;
    for (int i = 0; i < recusados.size() && i < Mostrados; ++i)
        t += QLatin1Char('\r') + recusados.at(i).codigo + QStringLiteral(": ") + recusados.at(i).motivo;
    if (recusados.size() > Mostrados) t += QLatin1Char('\r') + S("... e mais ") + QString::number(recusados.size() - Mostrados);
    return t;
}

// An empty or unknown revenue leaves existe false and the other fields at their defaults. Type and
// period are trimmed, while the calculation base is kept exactly as stored.
DadosReceitaLancamento LeReceitaLancamento(const QString& receita) {
    DadosReceitaLancamento r;
    if (receita.isEmpty()) return r;
    const Recordset rs = LeConsulta(
        QStringLiteral("select Tipo_Edificacao, Periodo, BaseDeCalculo, Aliquota_Padrao from TbReceitas where Receita = ") +
        Aspas(receita));
    if (rs.vazio()) return r;
    r.existe = true;
    r.tipoEdificacao = rs.texto(QStringLiteral("Tipo_Edificacao")).trimmed();
    r.periodo = rs.texto(QStringLiteral("Periodo")).trimmed();
    r.baseDeCalculo = rs.texto(QStringLiteral("BaseDeCalculo"));
    r.aliquotaPadrao = rs.decimal(QStringLiteral("Aliquota_Padrao"));
    return r;
}

// Example: revenue "001" and exercise "2024" give "Lancamento.001.2024". The same revenue and
// exercise always give the same name, so two workstations running them compete for one lock.
QString NomeTravaLancamento(const QString& receita, const QString& exercicio) {
    return QStringLiteral("Lancamento.") + receita.left(3).trimmed() + QLatin1Char('.') + exercicio.trimmed();
}

// An empty holder means the lock's holder is not known, and the text then names no user.
QString TextoLancamentoEmUso(const QString& receita, const QString& exercicio, const QString& detentor) {
    return S("O lançamento da receita ") + receita.left(3).trimmed() + S(" do exercício ") + exercicio.trimmed() +
           S(" já está sendo processado") +
           (detentor.isEmpty() ? S(" em outra estação") : S(" por ") + detentor) +
           S(".\rAguarde o término e processe novamente.");
}

EmissorLancamento::EmissorLancamento(const EmissaoDams& e) : e_(e) {}
EmissorLancamento::~EmissorLancamento() = default;

// The checks run in order, and the first one that fails refuses the run. The revenue must be three
// numeric characters. The number of instalments must be from 1 to MaximoParcelasVencimentos. The
// single due date must be valid, and each instalment needs a valid due date of its own.
bool EmissorLancamento::prepara(ResultadoEmissao& r, bool emBloco) {
    auto recusa = [&r](const QString& mensagem, const QString& titulo = QString()) {
        r.situacao = SituacaoLancamento::Recusado;
        r.mensagem = mensagem;
        r.titulo = titulo;
        return false;
    };
    const QString receita = e_.receita.left(3).trimmed();
    if (receita.size() != 3 || !CodigoNumerico(receita)) return recusa(TextosDam::ReceitaInvalida());
    if (e_.qtdParcelas < 1) return recusa(TextosDam::QuantidadeParcelas());
    if (e_.qtdParcelas > MaximoParcelasVencimentos)
        return recusa(TextoQuantidadeParcelasAcimaDoLimite(MaximoParcelasVencimentos));
    if (!e_.vencimento.isValid())
        return recusa(S("Informe uma data válida para vencimento"), S("Lançamento de Tributos"));
    if (e_.qtdParcelas > 1) {
        // A list shorter than the number of instalments counts as incomplete.
        bool completos = e_.vencimentos.size() >= e_.qtdParcelas;
        for (int k = 0; completos && k < e_.qtdParcelas; ++k) completos = e_.vencimentos.at(k).isValid();
        if (!completos) return recusa(S("Informe o vencimento de cada parcela."), S("Lançamento de Tributos"));
    }
    // Once for the whole run, never one refusal per subject.
    if (!PermiteIncluir(e_.nomeForm))
        return recusa(NomeOperador + '\r' + S("Você não tem permissão para inclusão nesta tabela."),
                      S("Inclusão de Registro"));

    principal_ = receita;
    dadosPrincipal_ = LeReceitaLancamento(receita);
    QStringList vistas{receita};
    // Blank entries are skipped. A code that repeats the main revenue or an earlier accessory
    // refuses the whole run. The list is cleared so that no partial list is kept. Each formula is
    // taken at the same index, and an empty one is used when the index is missing. Example: main
    // "001" with accessories "002" and "001" is refused at "001".
    for (int i = 0; i < e_.acessorias.size(); ++i) {
        const QString codigoReceita = e_.acessorias.at(i).left(3).trimmed();
        if (codigoReceita.isEmpty()) continue;
        if (vistas.contains(codigoReceita)) {
            acessorias_.clear();
            return recusa(S("Receita já aplicada anteriormente: ") + codigoReceita);
        }
        vistas << codigoReceita;
        acessorias_.push_back(
            {codigoReceita, e_.formulas.value(i).left(3).trimmed(), LeReceitaLancamento(codigoReceita)});
    }
    // Only block runs take the lock. An error in taking it interrupts the run; a lock held
    // elsewhere refuses it with the holder's name.
    if (emBloco) {
        trava_ = std::make_unique<TravaRotina>(NomeTravaLancamento(principal_, e_.exercicio));
        if (trava_->erro()) {
            r.situacao = SituacaoLancamento::Interrompido;
            r.mensagem = trava_->erro().descricao;
            return false;
        }
        if (!trava_->obtida())
            return recusa(TextoLancamentoEmUso(principal_, e_.exercicio, trava_->detentor()), S("Lançamento de Tributos"));
    }
    return true;
}

// The DAMs of the revenue and period: an annual revenue matches any month of
// the year.
QString EmissorLancamento::condicaoPeriodo() const {
    // Appended after an existing where clause, so each piece begins with " and ".
    QString sql = QStringLiteral(" and D.Receita = ") + Aspas(principal_) + QStringLiteral(" and D.AnoRef = ") +
                  Aspas(e_.exercicio);
    if (!dadosPrincipal_.periodo.endsWith(QLatin1Char('4'))) sql += QStringLiteral(" and D.MesRef = ") + Aspas(e_.mes);
    return sql;
}

QStringList EmissorLancamento::comDamAnterior(const QString& colunaSujeito, const QString& subconsulta) const {
    QStringList r;
    // With AdicionarNovo, earlier DAMs are never looked up, so the list stays empty.
    if (e_.opcao == OpcaoDamExistente::AdicionarNovo) return r;
    // subconsulta must be a select of subject codes. The result lists each subject that has at
    // least one DAM of the revenue in the period, once.
    const Recordset rs = LeConsulta(QStringLiteral("select distinct D.%1 as Sujeito from TbDam as D where D.%1 in (")
                                        .arg(colunaSujeito) +
                                    subconsulta + QLatin1Char(')') + condicaoPeriodo());
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("Sujeito"));
    return r;
}

QString EmissorLancamento::expressaoComDam(const QString& colunaSujeito, const QString& sujeito) const {
    // The constant 0 makes the expression false for every row, so under AdicionarNovo no subject
    // counts as having a DAM.
    if (e_.opcao == OpcaoDamExistente::AdicionarNovo) return QStringLiteral("0");
    return QStringLiteral("exists (select 1 from TbDam as D where D.%1 = %2").arg(colunaSujeito, sujeito) +
           condicaoPeriodo() + QLatin1Char(')');
}

DocumentoDam EmissorLancamento::documento(const QString& contribuinte, const QString& imovel, const Decimal& total,
                                          const QVector<Decimal>& acessorios) const {
    DocumentoDam d;
    CabecalhoDam& c = d.cabecalho;
    c.contribuinte = contribuinte;
    c.imovel = imovel;
    c.exercicio = e_.referencia.trimmed();
    c.receita = principal_;
    c.mesRef = e_.mes;
    c.anoRef = e_.exercicio;
    c.qtdParcelas = e_.qtdParcelas;
    c.valor = total;
    // A typed due day wins. Otherwise the due date's day is used, padded to two digits: 5 March
    // gives "05".
    c.diaVencimento = e_.diaVencimento.trimmed().isEmpty()
                          ? QStringLiteral("%1").arg(e_.vencimento.day(), 2, 10, QLatin1Char('0'))
                          : e_.diaVencimento.trimmed();
    c.dataLancamento = hoje_;
    c.dataInclusao = hoje_;
    c.dataVencimento = e_.vencimento;
    c.usuarioAlteracao = QString();
    c.simulacao = e_.simulacao ? QStringLiteral("S") : QStringLiteral("N");
    c.observacao = e_.observacao;
    // Accessories and their values are paired by index, up to the shorter list; a value that is
    // zero or negative adds no revenue line.
    for (int i = 0; i < acessorias_.size() && i < acessorios.size(); ++i) {
        if (!(acessorios.at(i) > Decimal(0))) continue;
        const ReceitaAcessoria& a = acessorias_.at(i);
        LinhaReceitaDam l;
        l.receita = a.receita;
        l.formula = a.formula;
        l.valor = acessorios.at(i);
        l.aliquota = a.dados.aliquotaPadrao;
        l.descricaoBase = a.dados.baseDeCalculo;
        d.receitas << l;
    }
    d.parcelas.exercicio = c.exercicio;
    d.parcelas.mesCotacao = e_.mes;
    d.parcelas.anoCotacao = e_.exercicio;
    // A single instalment passes an empty list of due dates; with 3 instalments the first three
    // dates are passed.
    d.parcelas.vencimentos = e_.vencimentos.mid(0, e_.qtdParcelas > 1 ? e_.qtdParcelas : 0);
    d.parcelas.rateio = RateioParcelas::Exato;
    return d;
}

// The earlier DAMs the new one replaces: none of their instalments paid, under
// a payment notice or in the debt book, whatever their header says; locked
// until the subject commits.
QString EmissorLancamento::grava(const DocumentoDam& d, const QString& condicaoSujeito, bool procura,
                                 Avisos& avisos) const {
    QStringList substituidos;
    if (procura && e_.opcao != OpcaoDamExistente::AdicionarNovo) {
        // Only DAMs none of whose instalments is paid, under a notice or in the debt book are
        // picked. "for update" holds their rows until the transaction ends.
        const Recordset rs = LeConsulta(
            QStringLiteral("select D.DAM from TbDam as D where ") + condicaoSujeito + condicaoPeriodo() +
            QStringLiteral(" and not exists (select 1 from TbParcelasDam as P where P.Dam = D.DAM and "
                           "(coalesce(P.Valor_pago, 0) <> 0 or trim(coalesce(P.Aviso, '')) <> '' or "
                           "trim(coalesce(P.Numero_Livro_Tombo, '')) <> '')) order by D.DAM for update"));
        for (int i = 0; i < rs.recordCount(); ++i) substituidos << rs.texto(i, QStringLiteral("DAM"));
    }
    // The instalments and revenue lines are deleted before the DAM header that they refer to.
    if (!substituidos.isEmpty()) {
        QStringList lista;
        for (const QString& s : substituidos) lista << Aspas(s);
        const QString em = QStringLiteral(" in (") + lista.join(',') + QLatin1Char(')');
        ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam") + em);
        ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM") + em);
        ExecutaOuFalha(QStringLiteral("delete from TbDam where DAM") + em);
    }
    // IncluirNovo reuses the lowest replaced number, because the lookup is ordered by DAM. Every
    // other case draws a new number from the counter.
    const QString dam = e_.opcao == OpcaoDamExistente::IncluirNovo && !substituidos.isEmpty()
                            ? substituidos.first()
                            : GeraCodigo(QStringLiteral("TbDAM"), LarguraDam);
    QStringList avisosCodigo;
    // Barcode warnings come back through avisosCodigo and are added as exclamation warnings.
    for (const QString& comando : ComandosNovoDam(d, dam, avisosCodigo)) ExecutaOuFalha(comando);
    for (const QString& a : avisosCodigo) avisos.adiciona(a, vbExclamation, S("Código de Barras"));
    return dam;
}

QStringList EmissorLancamento::escreveBloco(const QVector<SujeitoDoBloco>& sujeitos, const QString& colunaSujeito,
                                            const QString& condicaoExtra, QStringList& avisos) const {
    // The earlier DAMs of the subjects that have one, in the order of their
    // numbers, locked until the block commits.
    QHash<QString, QStringList> substituidos;
    QStringList procurados;
    if (e_.opcao != OpcaoDamExistente::AdicionarNovo)
        for (const SujeitoDoBloco& s : sujeitos)
            if (s.documento && s.procura) procurados << Aspas(s.codigo);
    QStringList apagados;
    if (!procurados.isEmpty()) {
        const Recordset rs = LeConsulta(
            QStringLiteral("select D.DAM, D.%1 as Sujeito from TbDam as D where D.%1 in (").arg(colunaSujeito) +
            procurados.join(',') + QLatin1Char(')') + condicaoExtra + condicaoPeriodo() +
            QStringLiteral(" and not exists (select 1 from TbParcelasDam as P where P.Dam = D.DAM and "
                           "(coalesce(P.Valor_pago, 0) <> 0 or trim(coalesce(P.Aviso, '')) <> '' or "
                           "trim(coalesce(P.Numero_Livro_Tombo, '')) <> '')) order by D.DAM for update"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString dam = rs.texto(i, QStringLiteral("DAM"));
            // The key is trimmed and put in upper case, as is the lookup key at the later match,
            // so that spacing and case do not hide a match. One subject may have several DAMs
            // replaced.
            substituidos[rs.texto(i, QStringLiteral("Sujeito")).trimmed().toUpper()] << dam;
            apagados << Aspas(dam);
        }
    }
    if (!apagados.isEmpty()) {
        const QString em = QStringLiteral(" in (") + apagados.join(',') + QLatin1Char(')');
        ExecutaOuFalha(QStringLiteral("delete from TbParcelasDam where Dam") + em);
        ExecutaOuFalha(QStringLiteral("delete from TbReceitasDam where DAM") + em);
        ExecutaOuFalha(QStringLiteral("delete from TbDam where DAM") + em);
    }
    // Option 2 keeps the number of the first DAM replaced; the others draw
    // theirs at once, in the order of the subjects.
    QStringList numeros;
    // Counts the subjects that need a freshly drawn number.
    int novos = 0;
    for (const SujeitoDoBloco& s : sujeitos) {
        const QStringList antigos = substituidos.value(s.codigo.trimmed().toUpper());
        if (!s.documento)
            numeros << QString();
        else if (e_.opcao == OpcaoDamExistente::IncluirNovo && !antigos.isEmpty())
            numeros << antigos.first();
        else {
            numeros << QString();
            ++novos;
        }
    }
    // All the new numbers are drawn in one call and handed out in subject order.
    const QStringList sorteados = GeraCodigos(QStringLiteral("TbDAM"), LarguraDam, novos);
    int proximo = 0;
    LinhasNovosDams linhas;
    EscritasValoracao escritas;
    for (int i = 0; i < sujeitos.size(); ++i) {
        const SujeitoDoBloco& s = sujeitos.at(i);
        // Every subject's valuation writes are kept, including those of subjects that have no DAM.
        escritas.junta(s.escritas);
        if (!s.documento) continue;
        if (numeros.at(i).isEmpty()) numeros[i] = sorteados.at(proximo++);
        linhas.junta(*s.documento, numeros.at(i), avisos);
    }
    // Every DAM's rows are written first, then the valuation writes.
    for (const QString& comando : linhas.comandos()) ExecutaOuFalha(comando);
    for (const QString& comando : escritas.comandos()) ExecutaOuFalha(comando);
    // One entry per subject, in the same order, empty where no DAM was written.
    return numeros;
}

void EmissorLancamento::gravaBloco(const QVector<SujeitoDoBloco>& sujeitos, const QString& colunaSujeito,
                                   const QString& condicaoExtra, ResultadoEmissao& r) {
    if (sujeitos.isEmpty()) return;
    QStringList numeros, avisos;
    try {
        // A block that loses to another workstation's (a deadlock, on a
        // cluster a commit certified second) or waits too long for the
        // counter is written whole again.
        Transacao::falhaSe(ExecutaTransacao(
            [&] {
                // The body may run again on a retry, so the warnings of a discarded attempt are
                // cleared.
                avisos.clear();
                numeros = escreveBloco(sujeitos, colunaSujeito, condicaoExtra, avisos);
                return true;
            },
            Repeticao::ConflitoOuEspera));
    } catch (const ErroExecucao& e) {
        // A one-subject block, or a lost connection, records the first subject as refused. With a
        // lost connection that also marks the run as interrupted.
        if (sujeitos.size() == 1 || ConexaoPerdida()) {
            r.falhaNoSujeito(sujeitos.first().codigo, e.descricao());
            return;
        }
        // A statement refused: each subject alone, so that only the refused
        // ones are left out.
        for (const SujeitoDoBloco& s : sujeitos) {
            // Each subject is retried as a block of its own, in its own transaction, and the loop
            // stops once the run is interrupted.
            gravaBloco({s}, colunaSujeito, condicaoExtra, r);
            if (r.situacao == SituacaoLancamento::Interrompido) return;
        }
        return;
    }
    for (const QString& a : avisos) r.avisos.adiciona(a, vbExclamation, S("Código de Barras"));
    // Only subjects that received a number are counted; ultimoDam ends as the last of them in
    // subject order.
    for (const QString& dam : numeros) {
        if (dam.isEmpty()) continue;
        r.ultimoDam = dam;
        ++r.processados;
    }
    // The lock is renewed after every block that was written; a failed renewal interrupts the run.
    if (trava_ && !trava_->renova()) {
        r.situacao = SituacaoLancamento::Interrompido;
        r.mensagem = S("A conexão com o banco de dados foi perdida. O lançamento foi interrompido.");
    }
}
