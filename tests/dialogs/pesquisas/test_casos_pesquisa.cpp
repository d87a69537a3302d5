// Which case of the table and taxpayer searches a request gets: the table or
// the kind of person the request asks for. Every value is tried.
#include "pesquisas/PesquisaPessoa.h"
#include "pesquisas/PesquisaTabela.h"

#include <gtest/gtest.h>

namespace {

using P = PessoasPesquisadas;
using T = TabelaPesquisada;

struct EsperadoPessoa {
    PessoasPesquisadas pessoas;
    const char* tipoComArgumento;  // the TipoPessoa listed, "" for every type
    const char* tipoSemArgumento;
};

const EsperadoPessoa casosPessoa[] = {
    {P::Todas, "", ""},
    {P::Fisicas, "1", "1"},
    {P::Juridicas, "2", "2"},
    {P::Autonomos, "3", "3"},
    // The certificate: firms until an argument is typed.
    {P::JuridicasSemArgumento, "", "2"},
};

struct EsperadoTabela {
    TabelaPesquisada tabela;
    CasoPesqTab::Tipo tipo;
    const char* nome;      // searched (the activities: TbCnae with the section's condition)
    const char* condicao;
};

const EsperadoTabela casosTabela[] = {
    {T::Distrito, CasoPesqTab::Tabela, "TbDistrito", ""},
    {T::Bairro, CasoPesqTab::Tabela, "TbBairro", ""},
    {T::QuadraInterna, CasoPesqTab::Tabela, "TbQuadraInterna", ""},
    {T::Logradouro, CasoPesqTab::Tabela, "TbLogradouro", ""},
    {T::TipoLogradouro, CasoPesqTab::Tabela, "TbTipoLogradouro", ""},
    {T::ParametroBci, CasoPesqTab::Tabela, "TbParametrosBci", ""},
    {T::Receita, CasoPesqTab::Tabela, "TbReceitas", ""},
    {T::Formula, CasoPesqTab::Tabela, "TbFormulas", ""},
    {T::CnaeSecao, CasoPesqTab::Tabela, "TbCnae_Secao", ""},
    {T::CnaeDivisao, CasoPesqTab::Tabela, "TbCnae_Divisao", ""},
    {T::CnaeGrupo, CasoPesqTab::Tabela, "TbCnae_Grupo", ""},
    {T::Cnae, CasoPesqTab::Tabela, "TbCnae", ""},
    {T::CnaeClasse, CasoPesqTab::Tabela, "TbCnae_Classe", ""},
    {T::Documento, CasoPesqTab::Tabela, "TbDocumentos", ""},
    {T::AlvaraAutorizacao, CasoPesqTab::Tabela, "TbAlvarasEAutorizacoes", ""},
    {T::AtividadeEmpresa, CasoPesqTab::Atividade, "TbCnae", "Secao<>'Z'"},
    {T::AtividadeAutonomo, CasoPesqTab::Atividade, "TbCnae", "Secao='Z'"},
    {T::Tomador, CasoPesqTab::Tabela, "TbTomador", ""},
    {T::NotaAvulsa, CasoPesqTab::NotaAvulsa, "", ""},
};

}  // namespace

TEST(CasosPesquisa, PessoasPedidas) {
    for (const EsperadoPessoa& e : casosPessoa) {
        SCOPED_TRACE(int(e.pessoas));
        const CasoPesqPessoa caso = CasoPesqPessoaPara(e.pessoas);
        EXPECT_EQ(caso.tipoComArgumento, QLatin1String(e.tipoComArgumento));
        EXPECT_EQ(caso.tipoSemArgumento, QLatin1String(e.tipoSemArgumento));
    }
}

TEST(CasosPesquisa, TabelaPedida) {
    // No table asked for: no case, an empty list.
    EXPECT_EQ(CasoPesqTabPara(T::Nenhuma), nullptr);
    int vistas = 0;
    for (const EsperadoTabela& e : casosTabela) {
        SCOPED_TRACE(int(e.tabela));
        const CasoPesqTab* caso = CasoPesqTabPara(e.tabela);
        ASSERT_NE(caso, nullptr);
        EXPECT_EQ(caso->tipo, e.tipo);
        EXPECT_EQ(caso->tabela, QLatin1String(e.nome));
        EXPECT_EQ(caso->condicaoFixa, QLatin1String(e.condicao));
        EXPECT_EQ(caso->colunas.size(), 5);
        ++vistas;
    }
    // Every table a request may name has its case here.
    EXPECT_EQ(vistas, int(T::NotaAvulsa));
}
