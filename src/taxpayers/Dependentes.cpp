/*
 * Builds the tab lists of a taxpayer's child rows. Each List function picks its statement from the
 * table Listas by position and pairs it with a mark function that prefixes each line and reports a
 * flagged row. monta runs the statement, collects the keys and lines, and ORs the flags into
 * temPrincipal. The file also draws licence numbers under a row lock inside a transaction and
 * reads the value of a text's leading digits.
 */
#include "Dependentes.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"

#include <functional>

namespace {

const QString TresBrancos = QStringLiteral("   ");

// A line's mark from its row; principal is set for a flagged row.
using Marca = std::function<QString(const Recordset&, bool& principal)>;

// A list: the statement of the taxpayer's rows (the code as %1) with the
// description as DescricaoLista, the key column, and the text that stands
// for a description whose row is missing.
struct DefinicaoLista {
    const char* sql;
    const char* chave;
    const char* erro;
};

// The order is fixed: ListaAtividades uses entry 0, ListaSocios 1, ListaIsencoes 2,
// ListaDocumentos 3 and ListaAlvaras 4. Each statement left-joins the description, so rows whose
// description row is missing still appear, with a null DescricaoLista.
const DefinicaoLista Listas[] = {
    {"select a.Atividade, a.Principal, a.Data_Termino, c.Descricao as DescricaoLista from TbAtividadeContribuinte a "
     "left join TbCnae c on c.Codigo_Cnae = a.Atividade where a.Contribuinte = %1 order by a.Atividade",
     "Atividade", "ERRO - FALTA ATIVIDADE NA TABELA!"},
    {"select s.CodPessoaSocio, s.Gerente, s.Data_Saida_Socio, p.Nome_Razao as DescricaoLista from TbSocios s "
     "left join TbPessoas p on p.CodPessoa = s.CodPessoaSocio where s.CodPessoa = %1 and s.TipoPessoa = '2' "
     "order by s.CodPessoaSocio",
     "CodPessoaSocio", "ERRO - FALTA SÓCIO NA TABELA!"},
    {"select i.Receita, r.Descricao as DescricaoLista from TbIsencao_Imunidade i left join TbReceitas r on "
     "r.Receita = i.Receita where i.Contribuinte = %1 order by i.Receita",
     "Receita", "ERRO - RECEITA NÃO CADASTRADA!"},
    {"select d.Documento, d.Validade, t.Descricao as DescricaoLista from TbDocsContribuinte d left join TbDocumentos t "
     "on t.Documento = d.Documento where d.Contribuinte = %1 order by d.Documento",
     "Documento", "ERRO - DOCUMENTO NÃO CADASTRADO!"},
    {"select a.NumeroDoc, a.Validade, t.Descricao as DescricaoLista from TbAlvarasContrib a left join "
     "TbAlvarasEAutorizacoes t on t.Codigo = a.CodigoDoc where a.Contribuinte = %1 order by a.CodigoDoc, a.NumeroDoc, "
     "a.Validade",
     "NumeroDoc", "ERRO - ALVARÁ/AUTORIZAÇÃO NÃO CADASTRADO!"},
};

// The taxpayer's rows, each turned into its key and line.
ListaDependentes monta(const DefinicaoLista& d, const QString& codigo, const Marca& marca) {
    // The code replaces %1 already quoted by Aspas.
    Recordset rs = LeConsulta(QString::fromUtf8(d.sql).arg(Aspas(codigo)));
    const QString colunaChave = QString::fromUtf8(d.chave);
    const QString erro = QString::fromUtf8(d.erro);
    ListaDependentes r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool principal = false;
        const QString m = marca(rs, principal);
        // Once any row is flagged, temPrincipal stays true.
        r.temPrincipal = r.temPrincipal || principal;
        const QString chave = rs.texto(colunaChave);
        const QString descricao = rs.texto(QStringLiteral("DescricaoLista")).trimmed();
        r.chaves << chave;
        // For example, mark "P ", key "4711301" and description "COMERCIO" give "P 4711301 -
        // COMERCIO"; a blank description shows the list's error text instead.
        r.linhas << m + chave + QStringLiteral(" - ") + (descricao.isEmpty() ? erro : descricao);
    }
    return r;
}

// The flagged row's letter ("P ", "G "), "X " for a row that ended, three
// blanks otherwise.
Marca marcaPrincipal(const QString& colunaMarca, const QString& letra, const QString& colunaTermino) {
    return [=](const Recordset& rs, bool& principal) {
        // Only a marker text of exactly "1" flags the row, and a flagged row gets its letter even
        // when its end date is set.
        principal = rs.texto(colunaMarca) == QLatin1String("1");
        if (principal) return letra;
        return rs.nulo(colunaTermino) ? TresBrancos : QStringLiteral("X ");
    };
}

// "X " for a validity before hoje, three blanks otherwise (no validity included).
Marca marcaVencido(const QDate& hoje) {
    // A date that is not valid gives three blanks, and a validity equal to hoje is not marked.
    return [hoje](const Recordset& rs, bool&) {
        const QDate d = rs.data(QStringLiteral("Validade"));
        return d.isValid() && d < hoje ? QStringLiteral("X ") : TresBrancos;
    };
}

}  // namespace

ListaDependentes ListaAtividades(const QString& contribuinte) {
    return monta(Listas[0], contribuinte,
                 marcaPrincipal(QStringLiteral("Principal"), QStringLiteral("P "), QStringLiteral("Data_Termino")));
}

ListaDependentes ListaSocios(const QString& firma) {
    return monta(Listas[1], firma,
                 marcaPrincipal(QStringLiteral("Gerente"), QStringLiteral("G "), QStringLiteral("Data_Saida_Socio")));
}

ListaDependentes ListaIsencoes(const QString& contribuinte) {
    // No row is ever flagged, so temPrincipal stays false for exemptions.
    return monta(Listas[2], contribuinte, [](const Recordset&, bool&) { return TresBrancos; });
}

ListaDependentes ListaDocumentos(const QString& contribuinte, const QDate& hoje) {
    return monta(Listas[3], contribuinte, marcaVencido(hoje));
}

ListaDependentes ListaAlvaras(const QString& contribuinte, const QDate& hoje) {
    return monta(Listas[4], contribuinte, marcaVencido(hoje));
}

QString TextoSemAtividadePrincipal() {
    return QStringLiteral("ATENÇÃO! Contribuinte sem a atividade principal selecionada") + '\r' +
           QStringLiteral("O alvará não será emitido!");
}

QString TextoSemGerente() {
    return QStringLiteral("ATENÇÃO! Sociedade sem um Gerente/responsável definido") + '\r' +
           QStringLiteral("O alvará não será emitido para esta empresa!");
}

bool AvisaSemGerente(const ListaDependentes& socios, const QString& naturezaJuridica) {
    // An empty nature does not start with "1", so a firm with no nature and no manager is warned
    // about.
    return !socios.temPrincipal && !naturezaJuridica.startsWith(QLatin1Char('1'));
}

std::optional<QString> DescricaoDaAtividade(const QString& codigo) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Codigo_Cnae, Descricao from TbCnae where Codigo_Cnae = ") + Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Descricao"));
}

QString TextoTipoDeDocumentoExcluido() {
    return QStringLiteral("Alvará/Autorização foi excluído por outro usuário enquanto você cadastrava este registro!");
}

NumeroDocumento ProximoNumeroDocumento(const QString& descricaoTipo) {
    // Drawn again when it loses to another workstation or waits too long for
    // the type's row.
    return ExecutaTransacao(
        [&]() -> NumeroDocumento {
            // r is built afresh on each run of the lambda, because the transaction may run it
            // again.
            NumeroDocumento r;
            // for update locks the type's row until the transaction ends, so a second workstation
            // waits on it.
            const Recordset rs = LeConsulta(QStringLiteral("select Codigo, UltimoNumero from TbAlvarasEAutorizacoes "
                                                           "where Descricao = %1 for update")
                                                .arg(Aspas(descricaoTipo)));
            // A vanished type is a refusal rather than an error, and nothing is written.
            if (rs.vazio()) {
                r.recusa(TextoTipoDeDocumentoExcluido());
                return r;
            }
            // For example, UltimoNumero 41 gives "000042"; rightJustified does not cut, so past
            // 999999 the number has seven digits.
            r.numero = QString::number(rs.inteiro(QStringLiteral("UltimoNumero")) + 1).rightJustified(6, '0');
            ExecutaOuFalha(QStringLiteral("update TbAlvarasEAutorizacoes set UltimoNumero = %1 where Codigo = %2")
                               .arg(Aspas(r.numero), Aspas(rs.texto(QStringLiteral("Codigo")))));
            r.sucesso = true;
            return r;
        },
        Repeticao::ConflitoOuEspera);
}

long long ValorDosDigitosIniciais(const QString& texto) {
    long long v = 0;
    for (QChar c : texto.trimmed()) {
        // Stops at the first non-digit, and also at digits outside ASCII, which isDigit would
        // otherwise accept.
        if (!c.isDigit() || c.unicode() > 127) break;
        v = v * 10 + c.digitValue();
        // Stops once the value passes twelve digits, so at most thirteen are read and the product
        // stays far from the long long limit: "1234567890123456" gives 1234567890123.
        if (v > 999999999999LL) break;
    }
    return v;
}
