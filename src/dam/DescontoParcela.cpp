/*
 * Computes and writes the manual discount of one instalment row, or its removal. The list entries,
 * the enum and the slot that indice gives tie the dialog's choice to CalculoDesconto::descontos,
 * to the four ceiling columns of TbUsuario and to the digit written in Tipo_Desconto.
 * ConcedeDesconto checks in a fixed order (value typed, user code, user row, password, base,
 * percentage ceiling, reais ceiling) and returns the first refusal met. Only then does it hand the
 * computed percentage and total to grava, which writes the row only while the instalment is
 * unpaid. RemoveDesconto goes through the same writer with an empty type and zeros.
 */
#include "DescontoParcela.h"

#include "GravacaoDam.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/ComandosGravacao.h"
#include "core/Senha.h"

#include <QDate>
#include <QStringList>

namespace {

// The slot of a component, Principal 0 to Atualizacao 3, shared by the discount array and the
// user's ceilings; Nenhum gives -1, which every caller tests before indexing.
int indice(ComponenteDesconto c) {
    switch (c) {
    case ComponenteDesconto::Principal: return 0;
    case ComponenteDesconto::Multa: return 1;
    case ComponenteDesconto::Juros: return 2;
    case ComponenteDesconto::Atualizacao: return 3;
    default: return -1;
    }
}

// The code kept in Tipo_Desconto is the slot plus one, so Juros gives "3", the same character
// ComponenteDoTexto reads back; Nenhum gives the empty code.
QString digito(ComponenteDesconto c) { return indice(c) < 0 ? QString() : QString::number(indice(c) + 1); }

// The first line of the refusal of a percentage above the component's ceiling.
QString acimaDoTeto(ComponenteDesconto c) {
    switch (c) {
    case ComponenteDesconto::Principal: return QStringLiteral("Desconto sobre valor principal maior do que o permitido!");
    case ComponenteDesconto::Multa: return QStringLiteral("Desconto sobre multa maior do que o permitido!");
    case ComponenteDesconto::Juros: return QStringLiteral("Desconto sobre juros maior do que o permitido!");
    default: return QStringLiteral("Desconto sobre atualização monetária maior do que o permitido!");
    }
}

ResultadoDesconto recusa(const QString& mensagem, int estilo, const QString& titulo, CampoDesconto foco) {
    ResultadoDesconto r;
    r.mensagem = mensagem;
    r.estilo = estilo;
    r.titulo = titulo;
    r.foco = foco;
    return r;
}

// The row was not changed: deleted meanwhile, or paid meanwhile.
ResultadoDesconto naoAlterada(const QString& onde) {
    // Reached when the update touched no row: no row at all means it was deleted, while a row
    // still found failed the unpaid condition, so its notice is quoted in the refusal.
    const Recordset rs = LeConsulta(QStringLiteral("select Aviso from TbParcelasDam where ") + onde);
    if (rs.vazio()) return recusa(TextoRegistroNaoEncontrado(), vbExclamation, TituloDesconto(), CampoDesconto::Nenhum);
    return recusa(TextosDam::ParcelaPaga(rs.texto(QStringLiteral("Aviso")).trimmed()), vbInformation, TituloDesconto(),
                  CampoDesconto::Nenhum);
}

// Writes the discount columns of the instalment while it is unpaid.
ResultadoDesconto grava(const QString& dam, const QString& parcela, const QString& tipo, const Decimal& percentual,
                        const QString& usuario, const Decimal& valor) {
    const QString onde = QStringLiteral("Dam = ") + Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela);
    // The unpaid test is part of the where clause, so a payment or notice recorded after the
    // consultation makes the update touch nothing instead of changing that row; a notice of only
    // zeros such as "000" counts as none.
    const int linhas = ExecutaOuFalha(
        QStringLiteral("update TbParcelasDam set Tipo_Desconto = ") + Aspas(tipo) +
        QStringLiteral(", Perc_Desconto = ") + FormataValorSql(percentual) + QStringLiteral(", Usuario_Desconto = ") +
        Aspas(usuario.left(11)) + QStringLiteral(", Data_Desconto = ") + Aspas(FormataDataSql(QDate::currentDate())) +
        QStringLiteral(", Valor_Desconto1 = ") + FormataValorSql(valor) + QStringLiteral(" where ") + onde +
        QStringLiteral(" and coalesce(Valor_pago, 0) = 0 and (Aviso is null or trim(Aviso) = '' or "
                       "trim(Aviso) regexp '^0+$')"));
    // The affected-row count is the only sign of success; no second read is made when it is not
    // zero.
    if (linhas == 0) return naoAlterada(onde);
    ResultadoDesconto r;
    r.sucesso = true;
    return r;
}

}  // namespace

// Only the first non-blank character counts: "3 - Juros" and a bare "3" both give Juros, while ""
// or "5 - X" give Nenhum.
ComponenteDesconto ComponenteDoTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return ComponenteDesconto::Nenhum;
    switch (t.at(0).unicode()) {
    case '1': return ComponenteDesconto::Principal;
    case '2': return ComponenteDesconto::Multa;
    case '3': return ComponenteDesconto::Juros;
    case '4': return ComponenteDesconto::Atualizacao;
    default: return ComponenteDesconto::Nenhum;
    }
}

// Kept in the order of indice, so TextoDoComponente can pick an entry by slot.
const QStringList& ItensComponentesDesconto() {
    static const QStringList itens{QStringLiteral("1 - Principal"), QStringLiteral("2 - Multa"),
                                   QStringLiteral("3 - Juros"), QStringLiteral("4 - Atualização Monetária")};
    return itens;
}

QString TextoDoComponente(ComponenteDesconto c) {
    const int i = indice(c);
    return i < 0 ? QString() : ItensComponentesDesconto().at(i);
}

Decimal ValoresParcelaDesconto::valorDe(ComponenteDesconto c) const {
    switch (c) {
    case ComponenteDesconto::Principal: return principal;
    case ComponenteDesconto::Multa: return multa;
    case ComponenteDesconto::Juros: return juros;
    case ComponenteDesconto::Atualizacao: return atualizacao;
    default: return Decimal(0);
    }
}

Decimal CalculoDesconto::descontoDe(ComponenteDesconto c) const {
    const int i = indice(c);
    return i < 0 ? Decimal(0) : descontos[i];
}

CalculoDesconto CalculaDesconto(const ValoresParcelaDesconto& v, ComponenteDesconto c, TipoValorDesconto tipo,
                                const Decimal& x) {
    CalculoDesconto r;
    const int i = indice(c);
    if (i < 0) return r;
    const Decimal base = v.valorDe(c);
    // In reais, x = 10 on a component of 200 gives percentual 5; x = 0 leaves percentual 0, and a
    // positive x on a zero component sets semBase instead of dividing.
    if (tipo == TipoValorDesconto::Reais) {
        r.descontos[i] = x;
        if (x > Decimal(0)) {
            if (base.isZero()) r.semBase = true;
            else r.percentual = x * Decimal(100) / base;
        }
    } else {
        // In per cent, x = 5 on a component of 200 gives a discount of 10; the percentage kept is
        // x as typed.
        r.descontos[i] = base * (x / Decimal(100));
        r.percentual = x;
    }
    // Only the total is rounded to cents; the percentage keeps its full precision and is written
    // that way.
    r.total = r.descontos[i].arredonda(2);
    return r;
}

QString TituloDesconto() { return QStringLiteral("Desconto em Documento de Arrecadação Municipal"); }

QString TextoDescontoSemBase() {
    return QStringLiteral("Não há valor sobre o qual conceder este desconto em R$: o valor atual é zero.");
}

ResultadoDesconto ConcedeDesconto(const PedidoDesconto& p) {
    // A typed zero ends here, before any user or row is read.
    if (p.digitado.isZero()) {
        ResultadoDesconto nada;
        nada.semEfeito = true;
        return nada;
    }
    // A negative discount would raise what the taxpayer owes.
    if (p.digitado.isNegative())
        return recusa(QStringLiteral("Informe um valor de desconto válido!"), vbExclamation, TituloDesconto(),
                      CampoDesconto::Valor);
    // Computed before the user checks, but semBase is only acted on once the user and password
    // have passed.
    const CalculoDesconto calculo = CalculaDesconto(p.valores, p.componente, p.tipo, p.digitado);
    const QString codigo = p.usuario.trimmed();
    if (codigo.isEmpty())
        return recusa(QStringLiteral("Informe o usuário com alçada para desconto"), vbInformation, QString(),
                      CampoDesconto::Usuario);
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbUsuario where Usuario = ") + Aspas(codigo));
    if (rs.vazio())
        return recusa(QStringLiteral("Erro: Usuário ") + codigo +
                          QStringLiteral(" não encontrado\rContacte o administrador do sistema"),
                      vbCritical, QString(), CampoDesconto::Usuario);
    // The password is always typed: the one of the user logged in is never taken for it.
    bool confere = false;
    try {
        // The stored password is compared with the typed one encoded; an ErroExecucao from the
        // encoding counts as a mismatch.
        confere = rs.texto(QStringLiteral("Senha")) == CodificaSenha(p.senha, true);
    } catch (const ErroExecucao&) {
        confere = false;  // longer than a password can be
    }
    if (!confere) return recusa(QStringLiteral("Senha inválida!"), vbInformation, QString(), CampoDesconto::Usuario);
    if (calculo.semBase) return recusa(TextoDescontoSemBase(), vbInformation, TituloDesconto(), CampoDesconto::Valor);

    const std::array<Decimal, 4> tetos{rs.decimal(QStringLiteral("PercDescPrincipal")),
                                       rs.decimal(QStringLiteral("PercDescMulta")),
                                       rs.decimal(QStringLiteral("PercDescJuros")),
                                       rs.decimal(QStringLiteral("PercDescAtualizacao"))};
    const Decimal tetoReais = rs.decimal(QStringLiteral("TetoDescontoReais"));
    const int i = indice(p.componente);
    if (i >= 0) {
        // The percentage compared is the computed one for reais and the typed one for per cent;
        // the strict comparison lets a value equal to the ceiling pass.
        const Decimal percentual = p.tipo == TipoValorDesconto::Reais ? calculo.percentual : p.digitado;
        if (percentual > tetos[i])
            return recusa(acimaDoTeto(p.componente) + QStringLiteral("\rValor máximo para esse usuário: ") +
                              FormataValor(tetos[i]),
                          vbInformation, TituloDesconto(), CampoDesconto::Valor);
    }
    // The reais ceiling applies to the rounded total for both kinds of value.
    if (calculo.total > tetoReais)
        return recusa(QStringLiteral("Desconto total maior do que teto máximo permitido!\r"
                                     "Teto máximo de desconto para esse usuário: ") +
                          FormataValor(tetoReais),
                      vbInformation, TituloDesconto(), CampoDesconto::Valor);
    // The user code goes to the row as typed, untrimmed; grava cuts it to 11 characters.
    return grava(p.dam, p.parcela, digito(p.componente), calculo.percentual, p.usuario, calculo.total);
}

ResultadoDesconto RemoveDesconto(const QString& dam, const QString& parcela, const QString& usuario) {
    // No user, password or ceiling check: the columns are reset to an empty type and zero values
    // under the same unpaid condition.
    return grava(dam, parcela, QString(), Decimal(0), usuario, Decimal(0));
}
