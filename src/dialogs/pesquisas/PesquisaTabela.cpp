/*
 * Maps each TabelaPesquisada to a CasoPesqTab that says how that table is searched and shown, and
 * builds from it the search statement and the chosen row. montaCasos builds the map once, on the
 * first call to casos(), and it never changes, so the pointers CasoPesqTabPara hands out stay
 * valid for the whole run. There are three kinds of case: a plain table searched on one column,
 * the activity table split by a fixed condition on Secao, and the loose invoices joined to their
 * provider and taker.
 */
#include "PesquisaTabela.h"

#include <QMap>
#include <QVector>

namespace {

using Coluna = ModeloGrade::Coluna;

// The caption shared by most description columns.
const QString Descricao = QStringLiteral("Descrição");

// Pads the grid to its five columns.
QVector<Coluna> cinco(QVector<Coluna> c) {
    while (c.size() < 5) c << Coluna{};
    // A list of five or more is returned unchanged; two columns come back with three empty ones
    // after them.
    return c;
}

using T = TabelaPesquisada;

// A plain-table case: the whole table is listed, searched and ordered by coluna, and condicaoFixa
// stays empty.
CasoPesqTab tabela(const QString& tab, const QString& coluna, QVector<Coluna> colunas) {
    CasoPesqTab c;
    c.tipo = CasoPesqTab::Tabela;
    c.tabela = tab;
    c.coluna = coluna;
    c.colunas = cinco(std::move(colunas));
    return c;
}

// Both activity cases read TbCnae by Descricao and differ only in the fixed condition on Secao,
// which is added to every statement.
CasoPesqTab atividade(const QString& condicao) {
    CasoPesqTab c;
    c.tipo = CasoPesqTab::Atividade;
    c.tabela = QStringLiteral("TbCnae");
    c.coluna = QStringLiteral("Descricao");
    c.condicaoFixa = condicao;
    c.colunas = cinco({{QStringLiteral("Codigo_Cnae"), QStringLiteral("CNAE")},
                       {QStringLiteral("Descricao"), QStringLiteral("Descrição da Atividade")},
                       {QStringLiteral("DMS"), QStringLiteral("DMS")}});
    return c;
}

QMap<TabelaPesquisada, CasoPesqTab> montaCasos() {
    const QString desc = QStringLiteral("Descricao");
    QMap<TabelaPesquisada, CasoPesqTab> v;
    // The first column named in each case is the one EscolhaPesqTab tests: a row whose value there
    // is null yields no choice.
    v[T::Distrito] = tabela(QStringLiteral("TbDistrito"), desc,
                            {{QStringLiteral("Distrito"), QStringLiteral("Distrito")}, {desc, Descricao}});
    // The neighbourhood table is searched on NomeOficial, not on a Descricao column.
    v[T::Bairro] = tabela(QStringLiteral("TbBairro"), QStringLiteral("NomeOficial"),
                          {{QStringLiteral("CodBairro"), QStringLiteral("Bairro")},
                           {QStringLiteral("NomeOficial"), QStringLiteral("Nome Oficial")},
                           {QStringLiteral("NomeUsual"), QStringLiteral("Nome Usual")}});
    v[T::QuadraInterna] = tabela(QStringLiteral("TbQuadraInterna"), desc,
                                 {{QStringLiteral("QuadraInterna"), QStringLiteral("Quadra")}, {desc, Descricao},
                                  {QStringLiteral("Setor"), QStringLiteral("Bairro")}});
    v[T::Logradouro] = tabela(QStringLiteral("TbLogradouro"), desc,
                              {{QStringLiteral("CodLogradouro"), QStringLiteral("Logradouro")}, {desc, Descricao},
                               {QStringLiteral("DescricaoAntiga"), QStringLiteral("Descrição Antiga")}});
    v[T::TipoLogradouro] = tabela(QStringLiteral("TbTipoLogradouro"), desc,
                                  {{QStringLiteral("TipoLogradouro"), QStringLiteral("Codigo")}, {desc, Descricao},
                                   {QStringLiteral("Abreviatura"), QStringLiteral("Abreviatura")}});
    v[T::ParametroBci] = tabela(QStringLiteral("TbParametrosBci"), desc,
                                {{QStringLiteral("Parametro_BCI"), QStringLiteral("Parâmetro")}, {desc, Descricao}});
    v[T::Receita] = tabela(QStringLiteral("TbReceitas"), desc,
                           {{QStringLiteral("Receita"), QStringLiteral("Receita")}, {desc, Descricao}});
    v[T::Formula] = tabela(QStringLiteral("TbFormulas"), desc,
                           {{QStringLiteral("Formula"), QStringLiteral("Fórmula")}, {desc, Descricao}});
    // The upper levels of the activity classification are searched by title too.
    v[T::CnaeSecao] = tabela(QStringLiteral("TbCnae_Secao"), desc,
                             {{QStringLiteral("Secao"), QStringLiteral("Código")}, {desc, Descricao}});
    v[T::CnaeDivisao] = tabela(QStringLiteral("TbCnae_Divisao"), desc,
                               {{QStringLiteral("Divisao"), QStringLiteral("Código")}, {desc, Descricao}});
    v[T::CnaeGrupo] = tabela(QStringLiteral("TbCnae_Grupo"), desc,
                             {{QStringLiteral("Grupo"), QStringLiteral("Código")}, {desc, Descricao}});
    v[T::Cnae] = tabela(QStringLiteral("TbCnae"), desc,
                        {{QStringLiteral("Codigo_Cnae"), QStringLiteral("Código")}, {desc, Descricao}});
    v[T::CnaeClasse] = tabela(QStringLiteral("TbCnae_Classe"), desc,
                              {{QStringLiteral("Classe"), QStringLiteral("Código")}, {desc, Descricao}});
    // The document and licence types are searched by description.
    v[T::Documento] = tabela(QStringLiteral("TbDocumentos"), desc,
                             {{QStringLiteral("Documento"), QStringLiteral("Código")}, {desc, Descricao}});
    v[T::AlvaraAutorizacao] = tabela(QStringLiteral("TbAlvarasEAutorizacoes"), desc,
                                     {{QStringLiteral("Codigo"), QStringLiteral("Código")}, {desc, Descricao}});
    // AtividadeEmpresa lists every activity whose Secao is not 'Z', and AtividadeAutonomo only
    // those whose Secao is 'Z'; the search column and the grid are the same for both.
    v[T::AtividadeEmpresa] = atividade(QStringLiteral("Secao<>'Z'"));
    v[T::AtividadeAutonomo] = atividade(QStringLiteral("Secao='Z'"));
    v[T::Tomador] = tabela(QStringLiteral("TbTomador"), QStringLiteral("Nome"),
                           {{QStringLiteral("Tomador"), QStringLiteral("Tomador")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}});
    // The loose-invoice case leaves tabela and coluna empty: SqlPesqTab builds its statement from
    // the join alone.
    CasoPesqTab nota;
    nota.tipo = CasoPesqTab::NotaAvulsa;
    nota.colunas = cinco({{QStringLiteral("NumeroNf"), QStringLiteral("Número")},
                          {QStringLiteral("Prestador"), QStringLiteral("Prestador")},
                          {QStringLiteral("Tomador"), QStringLiteral("Tomador")},
                          {QStringLiteral("Emissao"), QStringLiteral("Emissao")},
                          {QStringLiteral("MesRef"), QStringLiteral("MesRef")}});
    v[T::NotaAvulsa] = nota;
    return v;
}

const QMap<TabelaPesquisada, CasoPesqTab>& casos() {
    // A function-local static is initialised once, on first use, and is never written afterwards.
    static const QMap<TabelaPesquisada, CasoPesqTab> c = montaCasos();
    return c;
}

}  // namespace

const CasoPesqTab* CasoPesqTabPara(TabelaPesquisada tabela) {
    const auto it = casos().find(tabela);
    // A table with no entry gives nullptr; FrmPesqTab then shows ColunasPesqTabSemCaso and runs no
    // query.
    return it == casos().end() ? nullptr : &*it;
}

// Gives an empty grid its captions when the table asked for has no case.
QVector<ModeloGrade::Coluna> ColunasPesqTabSemCaso() {
    return cinco({{QStringLiteral("Codigo"), QStringLiteral("Codigo")}, {QStringLiteral("Descricao"), Descricao}});
}

QString SqlPesqTab(const CasoPesqTab& caso, const QString& textoArgumento, bool exato) {
    const QString argumento = textoArgumento.trimmed();
    const bool vazio = textoArgumento.isEmpty();
    switch (caso.tipo) {
    case CasoPesqTab::Tabela: {
        // Example: Bairro with "CENTRO" and exato false gives SELECT * FROM TbBairro WHERE a
        // contains test on NomeOficial, then ORDER BY NomeOficial and the limit. An empty box
        // drops the WHERE and lists the whole table.
        QString sql = QStringLiteral("SELECT * FROM ") + caso.tabela;
        if (!vazio)
            sql += QStringLiteral(" WHERE ") +
                   (exato ? Pesquisa::Igual(caso.coluna, argumento) : Pesquisa::Contem(caso.coluna, argumento));
        // The limit follows the ORDER BY, so the rows kept are the first in search-column order.
        return sql + QStringLiteral(" ORDER BY ") + caso.coluna + Pesquisa::ClausulaLimite();
    }
    case CasoPesqTab::Atividade:
        // No statement of its own for the empty box: an empty argument is
        // found in every description, and equals none.
        return QStringLiteral("SELECT * FROM TbCnae WHERE ") +
               (exato ? Pesquisa::Igual(QStringLiteral("Descricao"), argumento)
                      : Pesquisa::Contem(QStringLiteral("Descricao"), argumento)) +
               QStringLiteral(" AND ") + caso.condicaoFixa + QStringLiteral(" ORDER BY Descricao") +
               Pesquisa::ClausulaLimite();
    case CasoPesqTab::NotaAvulsa: {
        QString sql = QStringLiteral(
            "SELECT TbNfAvulsa.NumeroNf, TbPessoas.Nome_Razao AS Prestador, TbTomador.Nome AS Tomador,"
            " TbNfAvulsa.Emissao, TbNfAvulsa.MesRef, TbNfAvulsa.AnoRef"
            " FROM TbNfAvulsa"
            " INNER JOIN TbPessoas ON TbPessoas.CodPessoa = TbNfAvulsa.Contribuinte"
            " INNER JOIN TbTomador ON TbTomador.Tomador = TbNfAvulsa.Tomador");
        // Loose invoices are searched on the provider's Nome_Razao and ordered by it, with the
        // invoice number breaking ties.
        if (!vazio)
            sql += QStringLiteral(" WHERE ") + (exato ? Pesquisa::Igual(QStringLiteral("TbPessoas.Nome_Razao"), argumento)
                                                      : Pesquisa::Contem(QStringLiteral("TbPessoas.Nome_Razao"), argumento));
        return sql + QStringLiteral(" ORDER BY TbPessoas.Nome_Razao, TbNfAvulsa.NumeroNf") + Pesquisa::ClausulaLimite();
    }
    }
    // Reached only for a tipo the switch does not name.
    return QString();
}

std::optional<EscolhaTabela> EscolhaPesqTab(const ModeloGrade& grade, int linha) {
    // A null first cell gives no choice, so FrmPesqTab::ok answers nothing.
    if (grade.valor(linha, 0).isNull()) return std::nullopt;
    EscolhaTabela e;
    // Every grid column is copied by position, padded empty columns included, so celulas holds
    // columnCount entries.
    for (int c = 0; c < grade.columnCount(); ++c) e.celulas << grade.texto(linha, c);
    return e;
}
