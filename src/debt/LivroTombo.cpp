/*
 * Inscribes the overdue, unpaid instalments of the chosen revenues into the Livro Tombo: each
 * instalment gets a book, page and line, an item row and marks on its own row. GeraLivro checks
 * the right, the filters and the process width, takes the "LivroTombo" routine lock, can update
 * the amounts first, then runs Inscreve. Inscreve reads each revenue's instalments in keyset
 * chunks, skips those already taken or exempted, places the rest through Paginacao and writes each
 * chunk with GravaLote in its own transaction, renewing the lock between chunks. The formatting
 * helpers build the book, inscription and CDAM numbers those rows carry.
 */
#include "LivroTombo.h"

#include "tax_engine/AtualizacaoEmLote.h"

#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "core/TravaRotina.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <optional>

QString NomeFormLivroTombo() { return QStringLiteral("FrmLivroTombo"); }
QString TextoSemDireitoLivro() { return QStringLiteral("Você não tem acesso a esta opção"); }

namespace {

// A temporary table belongs to its connection, so each workstation's run fills its own copy.
const QString Temporaria = QStringLiteral("TmpInscricaoLivro");
// Used both as the query limit and as the end test: a chunk shorter than this is the last one.
constexpr int TamanhoLote = 10000;

// A stored number (a notice, a book) that marks the instalment as taken:
// digits only and above zero.
bool NumeroPositivo(const QString& texto) {
    bool ok = false;
    // trimmed() lets padded values pass; any non-digit text makes ok false, and "0" or "000" fail
    // the n > 0 test.
    const long long n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0;
}

// The same test in SQL, true when the column does NOT mark the instalment.
QString SemNumero(const QString& coluna) {
    // A null column becomes '' and fails the regexp, so it counts as unmarked; "000" passes the
    // regexp but adds up to 0, so it counts as unmarked too.
    return QStringLiteral("(trim(ifnull(%1, '')) not regexp '^[0-9]+$' or trim(ifnull(%1, '')) + 0 = 0)")
        .arg(coluna);
}

// One instalment's place in the book; an empty origem is written as 0 in the temporary table.
struct Colocacao {
    QString dam, parcela, livro;
    int pagina = 0, linha = 0;
    QString origem;
};

// Pages and lines of the run. The limits are tested before page and line
// advance, so a page carries lines 1 to L + 1; a page beyond the limit opens
// the next book. A book that already has items is continued after its last
// page, with its own page limit.
class Paginacao {
public:
    // qtdLinhas is the line limit of every page; qtdPaginas is the page limit of a book created by
    // the run.
    Paginacao(const PedidoLivro& p) : linhas_(p.qtdLinhas), paginasNovo_(p.qtdPaginas) {}

    // Unlike avanca, this enters the given book even when its next page is past the limit; the
    // first avanca then moves on.
    void inicia(long long livro) {
        livro_ = livro;
        linha_ = 0;
        entra(false);
    }
    void novoContribuinte() {
        ++pagina_;
        linha_ = 0;
    }
    // The place of the next row inscribed.
    void avanca() {
        if (pagina_ > limite_) {
            ++livro_;
            entra(true);
        } else if (linha_ > linhas_) {
            ++pagina_;
            linha_ = 1;
        } else {
            ++linha_;
        }
    }
    QString livro() const { return FormataLivro(livro_); }
    int pagina() const { return pagina_; }
    int linha() const { return linha_; }
    // The book has no row yet: the run inserts it with its first item.
    bool livroNovo() const { return novo_; }
    // Called once the book is listed for its header insert, so the same book is never inserted
    // twice.
    void livroGravado() { novo_ = false; }

private:
    // Enters the current book: a new one from page 1, an existing one after
    // its last page (past its limit: the next book).
    void entra(bool comLinha) {
        // Only runs a second time when an existing book is already full and comLinha is set; each
        // pass tries the next book number.
        for (;;) {
            const Recordset rs = LeConsulta(
                QStringLiteral("select l.QtdPaginas, greatest(ifnull(l.UltimaPagina, 0), ifnull((select max(i.Pagina) "
                               "from TbItensLivroTombo i where i.Numero_Livro_Tombo = l.Numero_Livro_Tombo), 0)) as Ultima "
                               "from TbLivroTombo l where l.Numero_Livro_Tombo = ") +
                Aspas(FormataLivro(livro_)));
            if (rs.vazio()) {
                // A number with no TbLivroTombo row is a new book: page 1 and the request's page
                // limit.
                novo_ = true;
                pagina_ = 1;
                limite_ = paginasNovo_;
                if (comLinha) linha_ = 1;
                return;
            }
            novo_ = false;
            const long long qtd = rs.inteiro(QStringLiteral("QtdPaginas"));
            // A stored page count of zero or less falls back to the request's limit.
            limite_ = qtd > 0 ? int(qtd) : paginasNovo_;
            // Ultima is the greater of the stored UltimaPagina and the highest item page, so a
            // stale UltimaPagina cannot make a page be used twice.
            pagina_ = int(rs.inteiro(QStringLiteral("Ultima"))) + 1;
            if (comLinha) linha_ = 1;
            if (!comLinha || pagina_ <= limite_) return;
            ++livro_;
        }
    }

    int linhas_;
    int paginasNovo_;
    long long livro_ = 0;
    int pagina_ = 1;
    int linha_ = 0;
    int limite_ = 0;
    bool novo_ = false;
};

// All conditions use the alias p, so the text can be appended to any query on TbParcelasDam p; the
// revenue is compared whole, and callers pass its first three characters.
QString Selecao(const PedidoLivro& p, const QString& receita) {
    QString c = QStringLiteral("p.Exercicio = ") + Aspas(p.exercicio.trimmed()) +
                QStringLiteral(" and p.Vencimento between ") + Aspas(FormataDataSql(p.vencimentoInicial)) +
                QStringLiteral(" and ") + Aspas(FormataDataSql(p.vencimentoFinal)) +
                QStringLiteral(" and p.Receita = ") + Aspas(receita) +
                QStringLiteral(" and p.ValidoParaPagto = 'S' and p.Valor_pago = 0") +
                // Only a debt overdue on the inscription date is active debt:
                // an instalment due that very day may still be paid on it
                // without fine or interest, and one due later is not owed yet.
                QStringLiteral(" and p.Vencimento < ") + Aspas(FormataDataSql(p.dataInscricao));
    // Without a taxpayer the run takes every taxpayer, but only instalments whose book column is
    // null.
    if (p.contribuinte.trimmed().isEmpty())
        c += QStringLiteral(" and p.Numero_Livro_Tombo is null");
    else
        c += QStringLiteral(" and p.Contribuinte = ") + Aspas(p.contribuinte.trimmed());
    return c;
}

void CriaTemporaria() {
    // "if not exists" lets every chunk call this; the primary key on (Dam, Parcela) makes the
    // insert fail if one chunk lists an instalment twice.
    ExecutaOuFalha(QStringLiteral("create temporary table if not exists ") + Temporaria +
                   QStringLiteral(" (Dam varchar(10) not null, Parcela varchar(2) not null, "
                                  "Livro varchar(10) not null, Pagina int not null, Linha int not null, "
                                  "Inscricao varchar(20) not null, Cdam varchar(15) not null, Origem int not null, "
                                  "primary key (Dam, Parcela)) engine=memory"));
}

// The statements of one chunk, inside the open transaction.
int gravaLote(const PedidoLivro& p, const QVector<Colocacao>& lote, const QStringList& livrosNovos) {
    for (const QString& livro : livrosNovos)
        ExecutaOuFalha(
            QStringLiteral("insert into TbLivroTombo (Numero_Livro_Tombo, DataInscricao, VenctoInicial, VenctoFinal, "
                           "QtdPaginas, QtdLinhas, UltimaPagina, UltimaLinha, IgnorouImunes, IgnorouIsentos, "
                           "SelTodasReceitas, Num_Processo, Usuario) values (") +
            Aspas(livro) + ',' + Aspas(FormataDataSql(p.dataInscricao)) + ',' +
            Aspas(FormataDataSql(p.vencimentoInicial)) + ',' + Aspas(FormataDataSql(p.vencimentoFinal)) + ',' +
            QString::number(p.qtdPaginas) + ',' + QString::number(p.qtdLinhas) + ",0,0," +
            Aspas(p.ignoraImunes ? QStringLiteral("1") : QStringLiteral("0")) + ',' +
            Aspas(p.ignoraIsentos ? QStringLiteral("1") : QStringLiteral("0")) + ',' +
            Aspas(p.todasReceitas ? QStringLiteral("1") : QStringLiteral("0")) + ',' + Aspas(p.processo) +
            ',' + Aspas(p.usuario.left(40)) + ')');

    QStringList linhas;
    linhas.reserve(lote.size());
    // Rows arrive in placing order, so the last one kept for each book is that book's furthest
    // page and line.
    QHash<QString, QPair<int, int>> ultimas;
    for (const Colocacao& c : lote) {
        linhas << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8)")
                      .arg(Aspas(c.dam), Aspas(c.parcela), Aspas(c.livro), QString::number(c.pagina),
                           QString::number(c.linha), Aspas(NumeroInscricao(c.livro, c.pagina, c.linha)),
                           Aspas(NumeroCdam(c.livro, c.pagina)), c.origem.isEmpty() ? QStringLiteral("0") : c.origem);
        ultimas[c.livro] = {c.pagina, c.linha};
    }
    CriaTemporaria();
    // The table outlives the previous chunk on the same connection, so it is emptied before this
    // chunk's rows go in.
    ExecutaOuFalha(QStringLiteral("delete from ") + Temporaria);
    // One multi-row insert; GravaLote never calls with an empty chunk, which would leave the
    // values list empty.
    ExecutaOuFalha(QStringLiteral("insert into ") + Temporaria + QStringLiteral(" values ") + linhas.join(','));
    // The marks first, only on instalments still open and not inscribed;
    // then the items of exactly the instalments marked now.
    const QString data = Aspas(FormataDataSql(p.dataInscricao));
    // The rows were read before this transaction, so the tests are repeated here: an instalment
    // paid, invalidated, given a notice or inscribed meanwhile keeps its row untouched.
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam p join ") + Temporaria +
                   QStringLiteral(" t on t.Dam = p.Dam and t.Parcela = p.Parcela set p.Numero_Livro_Tombo = t.Livro, "
                                  "p.Pagina_Livro_Tombo = t.Pagina, p.Linha_Livro_Tombo = t.Linha, "
                                  "p.Data_Inscricao_Divida = ") +
                   data + QStringLiteral(", p.Processo_Divida_Ativa = ") + Aspas(p.processo) +
                   QStringLiteral(", p.Cdam = t.Cdam where p.ValidoParaPagto = 'S' and p.Valor_pago = 0 and ") +
                   SemNumero(QStringLiteral("p.Aviso")) + QStringLiteral(" and ") +
                   SemNumero(QStringLiteral("p.Numero_Livro_Tombo")));
    // The join asks for the exact book, page, line and date just set, so an instalment the update
    // left out gets no item; this insert's count is the chunk's result.
    const int itens = ExecutaOuFalha(
        QStringLiteral("insert into TbItensLivroTombo (Numero_Livro_Tombo, Pagina, Linha, Dam, Parcela, Numero_Inscricao, "
                       "Data_Inscricao, Receita, Exercicio, Valor, ValorAtualizacao, ValorMulta, ValorJuros, "
                       "ValorDescontos, OrigemCredito, Contribuinte, Imovel, CDAM, Situacao, Motivo) "
                       "select t.Livro, t.Pagina, t.Linha, p.Dam, p.Parcela, t.Inscricao, ") +
        data +
        QStringLiteral(", p.Receita, p.Exercicio, ifnull(p.Valor, 0), ifnull(p.Valor_Atualizacao_Monetaria, 0), "
                       "ifnull(p.Valor_Multa, 0), ifnull(p.Valor_Juros, 0), ifnull(p.Valor_Desconto1, 0) + "
                       "ifnull(p.Valor_Desconto2, 0) + ifnull(p.Valor_Desconto3, 0) + ifnull(p.Valor_Desconto4, 0), "
                       "t.Origem, p.Contribuinte, p.Imovel, t.Cdam, '0', '' from ") +
        Temporaria +
        QStringLiteral(" t join TbParcelasDam p on p.Dam = t.Dam and p.Parcela = t.Parcela and "
                       "p.Numero_Livro_Tombo = t.Livro and p.Pagina_Livro_Tombo = t.Pagina and "
                       "p.Linha_Livro_Tombo = t.Linha and p.Data_Inscricao_Divida = ") +
        data);
    // Stores each book's last place, which entra reads when a later run continues that book.
    for (auto it = ultimas.cbegin(); it != ultimas.cend(); ++it)
        ExecutaOuFalha(QStringLiteral("update TbLivroTombo set UltimaPagina = ") + QString::number(it->first) +
                       QStringLiteral(", UltimaLinha = ") + QString::number(it->second) +
                       QStringLiteral(" where Numero_Livro_Tombo = ") + Aspas(it.key()));
    return itens;
}

// One chunk's items and marks, with the book rows it opens and the last
// place of each book it wrote, in one transaction, written whole again when
// it loses to another workstation's (a posting of one of its instalments
// meanwhile: that one is then left out). Returns the items written.
int GravaLote(const PedidoLivro& p, const QVector<Colocacao>& lote, const QStringList& livrosNovos) {
    // A chunk whose rows were all skipped writes nothing; it opens no book either, since a book is
    // only listed when a row is placed in it.
    if (lote.isEmpty()) return 0;
    int itens = 0;
    Transacao::falhaSe(ExecutaTransacao([&] {
        itens = gravaLote(p, lote, livrosNovos);
        return true;
    }));
    return itens;
}

// A sign of life of the run's claim, between two chunks; a claim lost with
// its connection (opened again since) stops the run, so that no other
// workstation numbers pages alongside it.
void renova(TravaRotina& trava) {
    // The ErroExecucao reaches GeraLivro's catch and becomes the result's failure; chunks already
    // committed are not undone.
    if (!trava.renova())
        throw ErroExecucao(ErroGeralBanco, QStringLiteral("A conexão com o servidor foi refeita durante a gravação e "
                                                          "o Livro Tombo deixou de estar reservado a esta estação. "
                                                          "Os lotes já gravados ficam; grave novamente o restante."));
}

void Inscreve(const PedidoLivro& p, const ProgressoLivro& progresso, TravaRotina& trava, ResultadoLivro& r) {
    Paginacao pag(p);
    // A book field that is not a number converts to 0 and starts from book 0000000000.
    pag.inicia(p.livro.trimmed().toLongLong());
    r.ultimoLivro = pag.livro();
    const int receitas = int(p.receitas.size());

    for (int i = 0; i < receitas; ++i) {
        const QString receita = p.receitas.at(i).left(3);
        const QString selecao = Selecao(p, receita);
        // Reports the start of each revenue, before its count is known.
        if (progresso) progresso(i, receitas, 0, 0);
        // The count only feeds the progress; a revenue with no matching row is skipped without
        // reading any chunk.
        const long long total =
            LeConsulta(QStringLiteral("select count(*) as N from TbParcelasDam p where ") + selecao)
                .inteiro(QStringLiteral("N"));
        if (total == 0) continue;

        // These live across the chunks of one revenue, so a taxpayer whose rows span two chunks
        // stays on the same page.
        bool primeira = true;
        QString anterior;
        QString chave;  // keyset of the last row read: taxpayer, DAM, instalment
        int feitas = 0;
        for (;;) {
            // The chunk's keys first (sorted on the instalment's own
            // columns), then the tests of each row of the chunk only.
            const Recordset rs = LeConsulta(
                QStringLiteral("select k.Dam, k.Parcela, k.Contrib, k.Aviso, k.Numero_Livro_Tombo, "
                               "exists (select 1 from TbIsencao_Imunidade x where x.Contribuinte = k.Contribuinte and "
                               "x.Receita = k.Receita and x.Tipo = '1' and x.Data_Inicio <= k.Vencimento and "
                               "x.Data_termino >= k.Vencimento) as Imune, "
                               "exists (select 1 from TbIsencao_Imunidade x where x.Contribuinte = k.Contribuinte and "
                               "x.Receita = k.Receita and x.Tipo = '0' and x.Data_Inicio <= k.Vencimento and "
                               "x.Data_termino >= k.Vencimento) as Isento, "
                               "(select max(o.OrigemCredito) from TbOrigemCredito o where o.Receita = k.Receita and "
                               "o.DataInicio <= k.Vencimento and o.DataFinal >= k.Vencimento) as Origem "
                               "from (select p.Dam, p.Parcela, ifnull(p.Contribuinte, '') as Contrib, p.Contribuinte, "
                               "p.Receita, p.Vencimento, p.Aviso, p.Numero_Livro_Tombo from TbParcelasDam p where ") +
                selecao + chave +
                QStringLiteral(" order by ifnull(p.Contribuinte, ''), p.Dam, p.Parcela limit ") +
                QString::number(TamanhoLote) + QStringLiteral(") k order by k.Contrib, k.Dam, k.Parcela"));
            if (rs.vazio()) break;

            QVector<Colocacao> lote;
            QStringList livrosNovos;
            for (int k = 0; k < rs.recordCount(); ++k) {
                const QString contrib = rs.texto(k, QStringLiteral("Contrib"));
                // A new taxpayer begins a new page of the book.
                if (!primeira && contrib != anterior) pag.novoContribuinte();
                primeira = false;
                anterior = contrib;
                // examinadas counts every row read, inscribed or not.
                ++r.examinadas;
                if (NumeroPositivo(rs.texto(k, QStringLiteral("Aviso")))) continue;
                if (NumeroPositivo(rs.texto(k, QStringLiteral("Numero_Livro_Tombo")))) continue;
                if (p.ignoraImunes && rs.valor(k, QStringLiteral("Imune")).toInt() == 1) continue;
                if (p.ignoraIsentos && rs.valor(k, QStringLiteral("Isento")).toInt() == 1) continue;
                // The place advances only for a row that will be written, so skipped rows use no
                // line.
                pag.avanca();
                if (pag.livroNovo()) {
                    livrosNovos << pag.livro();
                    pag.livroGravado();
                }
                lote.push_back({rs.texto(k, QStringLiteral("Dam")), rs.texto(k, QStringLiteral("Parcela")),
                                pag.livro(), pag.pagina(), pag.linha(), rs.texto(k, QStringLiteral("Origem")).trimmed()});
            }
            // The items written can be fewer than the rows placed when the transaction's repeated
            // tests left some out.
            r.inscritas += GravaLote(p, lote, livrosNovos);
            renova(trava);
            r.livrosAbertos << livrosNovos;
            r.ultimoLivro = pag.livro();
            feitas += rs.recordCount();
            if (progresso) progresso(i, receitas, feitas, int(total));

            // The next key comes from the last row read, placed or skipped, in the same order as
            // the inner order by, so no row is read twice; Contrib is the ifnull'd value, matching
            // the key expression.
            const int u = rs.recordCount() - 1;
            chave = QStringLiteral(" and (ifnull(p.Contribuinte, ''), p.Dam, p.Parcela) > (") +
                    Aspas(rs.texto(u, QStringLiteral("Contrib"))) + ',' + Aspas(rs.texto(u, QStringLiteral("Dam"))) +
                    ',' + Aspas(rs.texto(u, QStringLiteral("Parcela"))) + ')';
            if (rs.recordCount() < TamanhoLote) break;
        }
    }
    // A final call with the index equal to the count marks the end.
    if (progresso) progresso(receitas, receitas, 0, 0);
}

}  // namespace

QString TextoLivroEmUso() {
    return QStringLiteral("O Livro Tombo está sendo gravado por outra estação. Aguarde o término e tente novamente.");
}

FiltroLivro FiltroFaltando(const PedidoLivro& pedido) {
    // Checks in a fixed order (date, then exercise, then revenues) and reports only the first one
    // missing.
    static const QRegularExpression ano(QStringLiteral("^[0-9]{4}$"));
    if (!pedido.dataInscricao.isValid()) return FiltroLivro::DataInscricao;
    if (!ano.match(pedido.exercicio.trimmed()).hasMatch()) return FiltroLivro::Exercicio;
    if (pedido.receitas.isEmpty()) return FiltroLivro::Receitas;
    return FiltroLivro::Nenhum;
}

QString TextoFiltroFaltando(FiltroLivro filtro) {
    switch (filtro) {
    case FiltroLivro::DataInscricao:
        return QStringLiteral("Informe uma data de inscrição válida");
    case FiltroLivro::Exercicio:
        return QStringLiteral("Informe o Exercício (ano com quatro dígitos) das parcelas a inscrever");
    case FiltroLivro::Receitas:
        return QStringLiteral("Selecione ao menos uma receita a inscrever");
    case FiltroLivro::Nenhum:
        break;
    }
    return {};
}

QString TextoProcessoLongo(const QString& processo) {
    return QStringLiteral("O número do processo tem no máximo %1 caracteres: \"%2\" tem %3. "
                          "Nada foi inscrito no Livro Tombo.")
        .arg(LarguraProcessoLivro)
        .arg(processo)
        .arg(processo.size());
}

QString TextoNadaInscrito() {
    return QStringLiteral("Nenhum débito vencido antes da data de inscrição foi encontrado com os filtros "
                          "informados. Nada foi inscrito no Livro Tombo.");
}

// 12 becomes "0000000012"; wider numbers are not cut.
QString FormataLivro(long long numero) { return QString::number(numero).rightJustified(10, QLatin1Char('0')); }

QString NumeroInscricao(const QString& livro, int pagina, int linha) {
    return NumeroCdam(livro, pagina) + '.' + QString::number(linha).rightJustified(2, QLatin1Char('0'));
}

QString NumeroCdam(const QString& livro, int pagina) {
    // The same example gives "0000000012.005"; a page above 999 simply takes more digits.
    return livro + '.' + QString::number(pagina).rightJustified(3, QLatin1Char('0'));
}

QString ProximoLivro() {
    // The + 0 compares book numbers as numbers; a highest book of 41 gives "0000000042".
    const Recordset rs = LeConsulta(QStringLiteral("select max(Numero_Livro_Tombo + 0) as Maior from TbLivroTombo"));
    return FormataLivro((rs.vazio() ? 0 : rs.inteiro(QStringLiteral("Maior"))) + 1);
}

QString BuscaOrigemCr(const QString& receita, const QDate& vencimento) {
    // An invalid due date gives an empty origin without querying; overlapping ranges give the
    // highest origin.
    if (!vencimento.isValid()) return {};
    const Recordset rs = LeConsulta(
        QStringLiteral("select max(OrigemCredito) as Origem from TbOrigemCredito where Receita = ") + Aspas(receita) +
        QStringLiteral(" and DataInicio <= ") + Aspas(FormataDataSql(vencimento)) +
        QStringLiteral(" and DataFinal >= ") + Aspas(FormataDataSql(vencimento)));
    return rs.vazio() ? QString() : rs.texto(QStringLiteral("Origem")).trimmed();
}

ResultadoLivro GeraLivro(const PedidoLivro& pedido, const ProgressoLivro& progresso) {
    ResultadoLivro r;
    // The screen's right to include, asked by the run itself.
    if (!PermiteIncluir(NomeFormLivroTombo())) {
        r.recusa(TextoSemDireitoLivro());
        return r;
    }
    if (const FiltroLivro f = FiltroFaltando(pedido); f != FiltroLivro::Nenhum) {
        r.recusa(TextoFiltroFaltando(f));
        return r;
    }
    // The book keeps the process number whole or not at all: its
    // instalments carry the same number, never a longer one.
    if (pedido.processo.size() > LarguraProcessoLivro) {
        r.recusa(TextoProcessoLongo(pedido.processo));
        return r;
    }
    TravaRotina trava(QStringLiteral("LivroTombo"));
    // An error taking the lock is returned as it is; a lock held elsewhere sets emUso and refuses.
    if ((r.erro = trava.erro())) return r;
    if (!trava.obtida()) {
        r.emUso = true;
        r.recusa(TextoLivroEmUso());
        return r;
    }
    try {
        // Amounts are brought up to the inscription date first, revenue by revenue, so the items
        // copy updated values; the lock is renewed after each revenue.
        if (pedido.atualizaAntes) {
            for (const QString& receita : pedido.receitas) {
                PedidoAtualizacao a;
                a.selecao = SelecaoParcelas::porCondicao(Selecao(pedido, receita.left(3)));
                a.dataPagamento = pedido.dataInscricao;
                const ResumoAtualizacao resumo = AtualizaParcelasEmLote(ContextoTributarioDaSessao(), a);
                r.avisos.junta(resumo.avisos);
                renova(trava);
            }
        }
        Inscreve(pedido, progresso, trava, r);
        r.sucesso = true;
        // A run that inscribed nothing still succeeds, with a message saying so.
        if (r.inscritas == 0) r.mensagem = TextoNadaInscrito();
    } catch (const ErroExecucao& e) {
        // Any ErroExecucao, from the update, a chunk or a lost lock, ends the run here; chunks
        // committed before it stay written.
        r.falha(e);
    }
    return r;
}
