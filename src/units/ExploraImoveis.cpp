/*
 * Builds the property explorer's tree one level at a time, plus each node's detail list and print
 * entries. FilhosDoNo picks the query for the opened node's level, and filho copies that node's
 * codes into each child, so the next level can be read by the child's own codes. ListaDoNo reaches
 * the same streets, lots and units queries through the Carrega functions; lista pads each list to
 * five columns and semLinhas turns a list without rows into an empty one. ItensImpressao and
 * NivelImpressao turn a level into print entries, and AcaoDoItem turns a chosen entry into an
 * action.
 */
#include "ExploraImoveis.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

namespace {

// Joins the level letter and the codes into a key: chave('Q', {"01", "003", "12"}) gives
// "Q|01|003|12", so two blocks with the same name in different neighbourhoods get different keys.
const QChar Separador = QLatin1Char('|');

QString chave(char nivel, const QStringList& codigos) {
    return QString(QLatin1Char(nivel)) + Separador + codigos.join(Separador);
}

// A column the level needs: present and, for names, not blank.
bool presente(const Recordset& rs, int i, const char* coluna) {
    // Only tests for null. The blank-name test asked for by the comment above is done by the
    // caller, as bairros does with NomeOficial.
    return !rs.valor(i, QString::fromLatin1(coluna)).isNull();
}

QString texto(const Recordset& rs, int i, const char* coluna) { return rs.texto(i, QString::fromLatin1(coluna)); }

Decimal decimal(const Recordset& rs, int i, const char* coluna) {
    // A null column and a text that Decimal::leSql cannot read both give the default Decimal, the
    // value every area test here compares against.
    const QVariant v = rs.valor(i, QString::fromLatin1(coluna));
    if (v.isNull()) return Decimal();
    return Decimal::leSql(v.toString()).value_or(Decimal());
}

// An area with two decimals when above zero, else "0,00".
QString area(const Recordset& rs, int i, const char* coluna) {
    const Decimal a = decimal(rs, i, coluna);
    // A negative or unreadable area is shown as the default Decimal instead of its own value, so
    // -3 shows the same as zero.
    return FormataValor(a > Decimal() ? a : Decimal());
}

// Copies every ancestor code except cci, so a child holds all it needs to query its own children.
// Images start as the closed/open pair; lots and units change them afterwards.
NoExplorador filho(const NoExplorador& pai, char nivel) {
    NoExplorador n;
    n.nivel = nivel;
    n.distrito = pai.distrito;
    n.bairro = pai.bairro;
    n.quadra = pai.quadra;
    n.logradouro = pai.logradouro;
    n.lote = pai.lote;
    n.imagem = QStringLiteral("Fechado");
    n.imagemAberta = QStringLiteral("Aberto");
    return n;
}

QVector<NoExplorador> bairros(const NoExplorador& d) {
    // Rows with a null code or an empty official name are skipped, and the node text is the
    // official name followed by the usual name in brackets, e.g. "Centro   [ Centrinho ]".
    const Recordset rs = LeConsulta(QStringLiteral("select CodBairro, NomeOficial, NomeUsual from TbBairro where "
                                                   "Distrito = ") + Aspas(d.distrito) +
                                    QStringLiteral(" order by NomeOficial"));
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!presente(rs, i, "CodBairro") || texto(rs, i, "NomeOficial").isEmpty()) continue;
        NoExplorador n = filho(d, NivelNo::Bairro);
        n.bairro = texto(rs, i, "CodBairro");
        n.chave = chave(n.nivel, {n.bairro});
        n.texto = texto(rs, i, "NomeOficial") + QStringLiteral("   [ ") + texto(rs, i, "NomeUsual") + QStringLiteral(" ]");
        r << n;
    }
    return r;
}

QVector<NoExplorador> quadras(const NoExplorador& b) {
    // Blocks are looked up by Setor, which here holds the neighbourhood code. Rows without a block
    // code or a description are skipped.
    const Recordset rs = LeConsulta(QStringLiteral("select QuadraInterna, Setor, Distrito, Descricao from "
                                                   "TbQuadraInterna where Setor = ") + Aspas(b.bairro) +
                                    QStringLiteral(" order by Descricao, QuadraInterna"));
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!presente(rs, i, "QuadraInterna") || !presente(rs, i, "Descricao")) continue;
        NoExplorador n = filho(b, NivelNo::Quadra);
        // The block's own district: the streets and lots below are read by it.
        n.distrito = texto(rs, i, "Distrito");
        n.quadra = texto(rs, i, "QuadraInterna");
        n.chave = chave(n.nivel, {n.distrito, n.bairro, n.quadra});
        n.texto = texto(rs, i, "Descricao");
        r << n;
    }
    return r;
}

// The lots of the block in its neighbourhood and district, on the lots'
// location index.
QString lotesDaQuadra(const NoExplorador& q, const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    // With alias "l" this gives "l.Distrito = … and l.CodBairro = … and l.QuadraInterna = …", the
    // shared filter for a block's lots used by both the streets query and the lots query.
    return a + QStringLiteral("Distrito = ") + Aspas(q.distrito) + QStringLiteral(" and ") + a +
           QStringLiteral("CodBairro = ") + Aspas(q.bairro) + QStringLiteral(" and ") + a +
           QStringLiteral("QuadraInterna = ") + Aspas(q.quadra);
}

// One row per street of the block's lots (by its code: two streets of the
// same name are two streets), in the order of their names.
Recordset logradourosDaQuadra(const NoExplorador& q) {
    // The group by turns the block's lots into one row per street, and both the tree (logradouros)
    // and the detail list (CarregaLogradouros) read this same result.
    return LeConsulta(QStringLiteral("select l.CodLogradouro, g.Descricao, g.CodBairro, g.CEP from TbLote l join "
                                     "TbLogradouro g on g.CodLogradouro = l.CodLogradouro where ") +
                      lotesDaQuadra(q, QStringLiteral("l")) +
                      QStringLiteral(" group by l.CodLogradouro, g.Descricao, g.CodBairro, g.CEP order by g.Descricao, "
                                     "l.CodLogradouro"));
}

QVector<NoExplorador> logradouros(const NoExplorador& q) {
    const Recordset rs = logradourosDaQuadra(q);
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!presente(rs, i, "CodLogradouro") || !presente(rs, i, "Descricao")) continue;
        NoExplorador n = filho(q, NivelNo::Logradouro);
        n.logradouro = texto(rs, i, "CodLogradouro");
        // The key carries the block's codes as well as the street's, so a street that runs past
        // two blocks becomes two separate nodes.
        n.chave = chave(n.nivel, {n.distrito, n.bairro, n.quadra, n.logradouro});
        n.texto = texto(rs, i, "Descricao");
        r << n;
    }
    return r;
}

Recordset lotesDoLogradouro(const NoExplorador& l) {
    // Shared by the lot nodes and the lots list. The street code is added to the block filter, so
    // a lot appears only under its own street.
    return LeConsulta(QStringLiteral("select l.Lote, l.NumeroLoteAlameda, l.Numero, l.Area, l.AreaEdificadaTotal from "
                                     "TbLote l where ") +
                      lotesDaQuadra(l, QStringLiteral("l")) + QStringLiteral(" and l.CodLogradouro = ") +
                      Aspas(l.logradouro) + QStringLiteral(" order by l.NumeroLoteAlameda, l.Lote"));
}

QVector<NoExplorador> lotes(const NoExplorador& l) {
    const Recordset rs = lotesDoLogradouro(l);
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!presente(rs, i, "Lote") || !presente(rs, i, "NumeroLoteAlameda")) continue;
        NoExplorador n = filho(l, NivelNo::Lote);
        n.lote = texto(rs, i, "Lote");
        n.chave = chave(n.nivel, {n.lote});
        n.texto = TextoNoLote(texto(rs, i, "NumeroLoteAlameda"), texto(rs, i, "Numero"));
        // A null or unreadable built area reads as the default Decimal, so such a lot is shown as
        // "Vago".
        n.imagem = decimal(rs, i, "AreaEdificadaTotal") > Decimal() ? QStringLiteral("Edificado") : QStringLiteral("Vago");
        // Lot and unit nodes have no separate open image.
        n.imagemAberta.clear();
        r << n;
    }
    return r;
}

// The units of a lot with their owners' names, by unit number.
Recordset unidadesDoLote(const QString& lote) {
    // The left join keeps units that have no owner row, and for those Nome_Razao is null.
    return LeConsulta(QStringLiteral("select u.CCI, u.Unidade, u.CodPessoa, u.AreaEdificada, p.Nome_Razao from "
                                     "TbUndImobiliaria u left join TbPessoas p on p.CodPessoa = u.CodPessoa "
                                     "where u.Lote = ") +
                      Aspas(lote) + QStringLiteral(" order by u.Unidade, u.CCI"));
}

QVector<NoExplorador> unidades(const NoExplorador& t) {
    const Recordset rs = unidadesDoLote(t.lote);
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!presente(rs, i, "CCI") || !presente(rs, i, "Unidade")) continue;
        NoExplorador n = filho(t, NivelNo::Unidade);
        n.cci = texto(rs, i, "CCI");
        n.chave = chave(n.nivel, {n.cci});
        // The owner name is trimmed before TextoNoUnidade pads it to 50 characters, so leading
        // blanks in the stored name do not shift the CCI column.
        n.texto = TextoNoUnidade(texto(rs, i, "Nome_Razao").trimmed(), n.cci, texto(rs, i, "Unidade"));
        n.imagem = decimal(rs, i, "AreaEdificada") > Decimal() ? QStringLiteral("Casa") : QStringLiteral("Vago");
        n.imagemAberta.clear();
        r << n;
    }
    return r;
}

// Pads the given columns with empty ones (no title, width 0) up to five: the three-column lists
// get two blank headers at the end.
ListaExplorador lista(const QString& titulo, std::initializer_list<ColunaLista> colunas) {
    ListaExplorador l;
    l.titulo = titulo;
    l.colunas = colunas;
    while (l.colunas.size() < 5) l.colunas << ColunaLista{};
    return l;
}

// A list without rows shows no title and leaves the list as it was emptied.
ListaExplorador semLinhas(ListaExplorador l) {
    // Returns a default list: no title, no columns and no rows, so deUnidades is false for it.
    if (l.linhas.isEmpty()) return {};
    return l;
}

}  // namespace

QString TextoNoUnidade(const QString& nome, const QString& cci, const QString& unidade) {
    // leftJustified pads to 50 but does not cut a longer name: "Ana" gets 47 blanks before " CCI:
    // ".
    return nome.leftJustified(50) + QStringLiteral(" CCI: ") + cci + QStringLiteral(" Und: ") + unidade;
}

QString TextoNoLote(const QString& numeroLote, const QString& numero) {
    QString t = QStringLiteral("Lote: ") + numeroLote;
    // Blanks are trimmed only for this test, and the number is appended as stored: ("12", "  ")
    // gives "Lote: 12", while ("12", " 5") gives "Lote: 12 Nº  5".
    if (!numero.trimmed().isEmpty()) t += QStringLiteral(" Nº ") + numero;
    return t;
}

NoExplorador RaizExplorador() {
    NoExplorador r;
    r.nivel = NivelNo::Raiz;
    // The root's key is the fixed text "Root" and does not follow the letter|codes form.
    r.chave = QStringLiteral("Root");
    r.texto = QStringLiteral("Distritos");
    r.imagem = QStringLiteral("Fechado");
    r.imagemAberta = QStringLiteral("Aberto");
    return r;
}

QVector<NoExplorador> DistritosExplorador() {
    const Recordset rs = LeConsulta(QStringLiteral("select Distrito, Descricao from TbDistrito order by Descricao, Distrito"));
    QVector<NoExplorador> r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Unlike the lower levels, every district row becomes a node, without the null-code or
        // blank-name check.
        NoExplorador n = filho(RaizExplorador(), NivelNo::Distrito);
        n.distrito = texto(rs, i, "Distrito");
        n.chave = chave(n.nivel, {n.distrito});
        n.texto = texto(rs, i, "Descricao");
        r << n;
    }
    return r;
}

QVector<NoExplorador> FilhosDoNo(const NoExplorador& pai) {
    // The root and unit nodes fall to default and have no children here; the root's children come
    // from DistritosExplorador.
    switch (pai.nivel) {
    case NivelNo::Distrito: return bairros(pai);
    case NivelNo::Bairro: return quadras(pai);
    case NivelNo::Quadra: return logradouros(pai);
    case NivelNo::Logradouro: return lotes(pai);
    case NivelNo::Lote: return unidades(pai);
    default: return {};
    }
}

ListaExplorador CarregaBairros(const QString& distrito) {
    const Recordset rs = LeConsulta(QStringLiteral("select NomeOficial, NomeUsual, DataLancamento from TbBairro where "
                                                   "Distrito = ") + Aspas(distrito) +
                                    QStringLiteral(" order by NomeOficial"));
    ListaExplorador l = lista(QStringLiteral("Bairros Existentes no Distrito"),
                              {{QStringLiteral("Nome Oficial"), 4000, Qt::AlignLeft},
                               {QStringLiteral("Nome Usual"), 4000, Qt::AlignLeft},
                               {QStringLiteral("Data Lancamento"), 1000, Qt::AlignHCenter}});
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Same rule as the tree: a neighbourhood without an official name gets no row.
        if (texto(rs, i, "NomeOficial").isEmpty()) continue;
        l.linhas << QStringList{texto(rs, i, "NomeOficial"), texto(rs, i, "NomeUsual"),
                                FormataData(rs.valor(i, QStringLiteral("DataLancamento")).toDate())};
    }
    return semLinhas(l);
}

ListaExplorador CarregaLogradouros(const NoExplorador& quadra) {
    const Recordset rs = logradourosDaQuadra(quadra);
    ListaExplorador l = lista(QStringLiteral("Logradouros Existentes na Quadra/Setor"),
                              {{QStringLiteral("Descricao"), 4000, Qt::AlignLeft},
                               {QStringLiteral("Cep"), 1000, Qt::AlignLeft},
                               {QString(), 1000, Qt::AlignLeft}});
    // Each row fills only two cells, and the third column exists only to set its width.
    for (int i = 0; i < rs.recordCount(); ++i) l.linhas << QStringList{texto(rs, i, "Descricao"), texto(rs, i, "CEP")};
    return semLinhas(l);
}

ListaExplorador CarregaLotes(const NoExplorador& logradouro) {
    const Recordset rs = lotesDoLogradouro(logradouro);
    ListaExplorador l = lista(QStringLiteral("Lotes Existentes no Logradouro"),
                              {{QStringLiteral("Lote"), 600, Qt::AlignLeft},
                               {QStringLiteral("Área m2"), 1000, Qt::AlignRight},
                               {QStringLiteral("Área Ed.Total"), 1200, Qt::AlignRight},
                               {QStringLiteral("Numero"), 800, Qt::AlignLeft},
                               {QStringLiteral("Código"), 850, Qt::AlignLeft}});
    for (int i = 0; i < rs.recordCount(); ++i)
        l.linhas << QStringList{texto(rs, i, "NumeroLoteAlameda"), area(rs, i, "Area"), area(rs, i, "AreaEdificadaTotal"),
                                texto(rs, i, "Numero"), texto(rs, i, "Lote")};
    return semLinhas(l);
}

ListaExplorador CarregaUnidades(const QString& codLote) {
    // Only the first five characters are used as the lot code, so "01234 anything" looks up lot
    // "01234".
    const Recordset rs = unidadesDoLote(codLote.left(5));
    ListaExplorador l = lista(QStringLiteral("Unidades Imobiliárias Existentes no Lote"),
                              {{QStringLiteral("CCI"), 1000, Qt::AlignLeft},
                               {QStringLiteral("Área Construída"), 1400, Qt::AlignRight},
                               {QStringLiteral("Proprietario"), 4000, Qt::AlignLeft}});
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant areaEdificada = rs.valor(i, QStringLiteral("AreaEdificada"));
        // A null built area leaves the cell empty instead of showing zero. The fourth cell, the
        // owner code, falls under one of the blank padded headers.
        l.linhas << QStringList{texto(rs, i, "CCI"),
                                areaEdificada.isNull() ? QString() : FormataValor(decimal(rs, i, "AreaEdificada")),
                                texto(rs, i, "Nome_Razao").trimmed(), texto(rs, i, "CodPessoa")};
    }
    return semLinhas(l);
}

ListaExplorador ListaDoNo(const NoExplorador& no) {
    // Neighbourhood and unit nodes fall to default and show no list.
    switch (no.nivel) {
    case NivelNo::Distrito: return CarregaBairros(no.distrito);
    case NivelNo::Quadra: return CarregaLogradouros(no);
    case NivelNo::Logradouro: return CarregaLotes(no);
    case NivelNo::Lote: return CarregaUnidades(no.lote);
    default: return {};
    }
}

QStringList ItensImpressao(char nivel) {
    // Districts and other levels get an empty list. Lots and units share the same four documents.
    switch (nivel) {
    case NivelNo::Bairro: return {QStringLiteral("Tabela de Bairros"), QStringLiteral("Qtd de Imóveis por Bairro")};
    case NivelNo::Logradouro:
        return {QStringLiteral("Tabela de Logradouros"), QStringLiteral("Qtd de Imóveis por Logradouro")};
    case NivelNo::Lote:
    case NivelNo::Unidade:
        return {QStringLiteral("Extrato"), QStringLiteral("Certidão"), QStringLiteral("Carnê IPTU"),
                QStringLiteral("BCI - Boletim de Cadastro")};
    default: return {};
    }
}

char NivelImpressao(const NoExplorador& no) {
    // Levels without print entries give 0, the same "none" that ItensImpressao returns for them.
    switch (no.nivel) {
    case NivelNo::Bairro:
    case NivelNo::Logradouro:
    case NivelNo::Lote:
    case NivelNo::Unidade: return no.nivel;
    default: return 0;
    }
}

AcaoImpressao AcaoDoItem(const QString& texto) {
    // toUpper also converts the accented letters, so " Carnê iptu " becomes "CARNÊ IPTU" and
    // matches the booklet.
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("EXTRATO")) return AcaoImpressao::Extrato;
    if (t == QStringLiteral("CERTIDÃO")) return AcaoImpressao::Certidao;
    if (t == QStringLiteral("CARNÊ IPTU")) return AcaoImpressao::Carne;
    if (t == QLatin1String("BCI - BOLETIM DE CADASTRO")) return AcaoImpressao::Bic;
    return AcaoImpressao::Nenhuma;
}
