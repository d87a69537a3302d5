/*
 * Reads the debt book for the consultation screen and writes the one editable change to an item.
 * LeLivroTombo and LeItemLivro map a single row into a struct and return nothing when the key is
 * absent. LeItensLivro hands the grid its recordset as is. TextoSituacao and CodigoSituacao
 * convert between the stored situation code and its displayed text. GravaSituacaoItem checks the
 * alter right and then writes the code back.
 */
#include "ConsultaLivro.h"

#include "LivroTombo.h"

#include "core/Direitos.h"
#include "core/FormatoSql.h"

std::optional<LivroTombo> LeLivroTombo(const QString& numero) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select * from TbLivroTombo where Numero_Livro_Tombo = ") + Aspas(numero));
    if (rs.vazio()) return std::nullopt;
    LivroTombo l;
    l.numero = rs.texto(QStringLiteral("Numero_Livro_Tombo"));
    l.dataInscricao = rs.data(QStringLiteral("DataInscricao"));
    l.venctoInicial = rs.data(QStringLiteral("VenctoInicial"));
    l.venctoFinal = rs.data(QStringLiteral("VenctoFinal"));
    l.qtdPaginas = int(rs.inteiro(QStringLiteral("QtdPaginas")));
    l.qtdLinhas = int(rs.inteiro(QStringLiteral("QtdLinhas")));
    l.ultimaPagina = int(rs.inteiro(QStringLiteral("UltimaPagina")));
    l.ultimaLinha = int(rs.inteiro(QStringLiteral("UltimaLinha")));
    // Each flag is true only for the text "1" after trimming; "0", empty or any other value reads
    // as false.
    l.ignorouImunes = rs.texto(QStringLiteral("IgnorouImunes")).trimmed() == QLatin1String("1");
    l.ignorouIsentos = rs.texto(QStringLiteral("IgnorouIsentos")).trimmed() == QLatin1String("1");
    l.selTodasReceitas = rs.texto(QStringLiteral("SelTodasReceitas")).trimmed() == QLatin1String("1");
    l.processo = rs.texto(QStringLiteral("Num_Processo"));
    return l;
}

Recordset LeItensLivro(const QString& numero) {
    return LeConsulta(
        QStringLiteral("select ifnull(P.Nome_Razao, '') as Nome_Razao, I.Parcela, I.Dam, I.Valor, I.Numero_Inscricao, "
                       "I.CDAM, I.Data_Inscricao, I.Imovel, I.Pagina, I.Linha, I.Situacao, I.Motivo "
                       "from TbItensLivroTombo I left join TbPessoas P on P.CodPessoa = I.Contribuinte "
                       "where I.Numero_Livro_Tombo = ") +
        Aspas(numero) + QStringLiteral(" order by I.Pagina, I.Linha"));
}

std::optional<ItemLivro> LeItemLivro(const QString& numeroInscricao) {
    // The left joins keep an item whose taxpayer or credit origin is not registered, so it is
    // still found. limit 1 takes a single row should several items share the number.
    const Recordset rs = LeConsulta(
        QStringLiteral("select I.*, ifnull(P.Nome_Razao, '') as Nome_Razao, O.LeiPrincipal, O.LeiMulta, O.LeiJuros, "
                       "O.LeiAtualizacao from TbItensLivroTombo I left join TbPessoas P on P.CodPessoa = I.Contribuinte "
                       "left join TbOrigemCredito O on O.OrigemCredito = I.OrigemCredito "
                       "where I.Numero_Inscricao = ") +
        Aspas(numeroInscricao) + QStringLiteral(" limit 1"));
    if (rs.vazio()) return std::nullopt;
    ItemLivro i;
    i.inscricao = rs.texto(QStringLiteral("Numero_Inscricao"));
    i.valor = rs.decimal(QStringLiteral("Valor"));
    i.atualizacao = rs.decimal(QStringLiteral("ValorAtualizacao"));
    i.multa = rs.decimal(QStringLiteral("ValorMulta"));
    i.juros = rs.decimal(QStringLiteral("ValorJuros"));
    i.descontos = rs.decimal(QStringLiteral("ValorDescontos"));
    i.origem = rs.texto(QStringLiteral("OrigemCredito")).trimmed();
    i.leiPrincipal = rs.texto(QStringLiteral("LeiPrincipal"));
    i.leiMulta = rs.texto(QStringLiteral("LeiMulta"));
    i.leiJuros = rs.texto(QStringLiteral("LeiJuros"));
    i.leiAtualizacao = rs.texto(QStringLiteral("LeiAtualizacao"));
    i.contribuinte = rs.texto(QStringLiteral("Contribuinte"));
    i.nomeContribuinte = rs.texto(QStringLiteral("Nome_Razao"));
    i.imovel = rs.texto(QStringLiteral("Imovel"));
    i.situacao = rs.texto(QStringLiteral("Situacao"));
    i.motivo = rs.texto(QStringLiteral("Motivo"));
    return i;
}

QString TextoSituacao(const QString& codigo) {
    // The code is trimmed for the match, but an unknown code comes back untouched, spaces
    // included.
    const QString c = codigo.trimmed();
    if (c == QLatin1String("0")) return QStringLiteral("0 - Ativo");
    if (c == QLatin1String("1")) return QStringLiteral("1 - Dívida Ajuizada");
    if (c == QLatin1String("2")) return QStringLiteral("2 - Dívida Quitada");
    if (c == QLatin1String("3")) return QStringLiteral("3 - CDAM Cancelada");
    return codigo;
}

QString CodigoSituacao(const QString& texto) {
    // This inverts TextoSituacao: "2 - Dívida Quitada" gives "2", and a text without " - ", such
    // as " 7 ", comes back trimmed as "7".
    const int i = texto.indexOf(QStringLiteral(" - "));
    return (i < 0 ? texto : texto.left(i)).trimmed();
}

QString TextoItemNaoEncontrado() { return QStringLiteral("Registro não encontrado"); }

ResultadoItem GravaSituacaoItem(const QString& numeroInscricao, const QString& situacao, const QString& motivo) {
    ResultadoItem r;
    // The screen's right to alter, asked by the writer itself.
    if (!PermiteAlterar(NomeFormLivroTombo())) {
        r.recusa(TextoSemDireitoLivro());
        return r;
    }
    int linhas = 0;
    // Only the first two characters of situacao are written, so "12" stays whole while "1 - Dívida
    // Ajuizada" becomes "1 ". Executa fills r.erro, and a failed statement returns with sucesso
    // still false.
    if ((r.erro = Executa(QStringLiteral("update TbItensLivroTombo set Situacao = ") + Aspas(situacao.left(2)) +
                              QStringLiteral(", Motivo = ") + Aspas(motivo) +
                              QStringLiteral(" where Numero_Inscricao = ") + Aspas(numeroInscricao),
                          &linhas)))
        return r;
    if (linhas == 0) {
        // Nothing changed can also mean the same values: tell them apart.
        r.naoEncontrado = LeConsulta(QStringLiteral("select 1 from TbItensLivroTombo where Numero_Inscricao = ") +
                                     Aspas(numeroInscricao))
                              .vazio();
        // An item that exists with the same values is sucesso, just as an update that changed it.
        if (r.naoEncontrado) r.recusa(TextoItemNaoEncontrado());
        else r.sucesso = true;
        return r;
    }
    r.sucesso = true;
    return r;
}
