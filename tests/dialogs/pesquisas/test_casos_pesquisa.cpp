// Which case of the table and taxpayer searches a request gets: by the
// caller's registered name, exactly, and by what it searches for. Every pair
// of a known caller and a target is tried: a pair not listed here has no case.
#include "pesquisas/PesquisaPessoa.h"
#include "pesquisas/PesquisaTabela.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using A = AlvoPesquisa;

// Every target, the last being Imovel.
QVector<AlvoPesquisa> todosOsAlvos() {
    QVector<AlvoPesquisa> v;
    for (int i = 0; i <= int(A::Imovel); ++i) v << AlvoPesquisa(i);
    return v;
}

struct EsperadoPessoa {
    const char* chamador;
    AlvoPesquisa alvo;
    const char* tipoComArgumento;  // the TipoPessoa listed, "" for every type
    const char* tipoSemArgumento;
};

const EsperadoPessoa casosPessoa[] = {
    {"FrmTbPessoa", A::Codigo, "1", "1"},
    {"FrmTbPessoaJuridica", A::Codigo, "2", "2"},
    {"FrmTbPessoaJuridica", A::Contador, "2", "2"},
    {"FrmTbPessoaJuridica", A::Socio, "", ""},
    {"FrmAlvara", A::Codigo, "2", "2"},
    {"FrmAidf", A::Codigo, "2", "2"},
    {"FrmTbAutonomos", A::Codigo, "3", "3"},
    {"FrmTbAutonomos", A::Contador, "3", "3"},
    {"FrmTbImovel", A::Proprietario, "", ""},
    {"FrmCertidao", A::Contribuinte, "", "2"},
    {"FrmDesmembramento", A::Contribuinte, "", ""},
    {"FrmDamAvulso", A::Contribuinte, "", ""},
    {"FrmConsultaLanc", A::Contribuinte, "", ""},
    {"FrmDamAto", A::Contribuinte, "", ""},
    {"FrmLanc", A::Contribuinte, "", ""},
    {"FrmNfAvulsa", A::Contribuinte, "", ""},
    {"FrmItbiZeva", A::Adquirente, "", ""},
    {"FrmItbiZeva", A::Transmitente, "", ""},
};

struct EsperadoTabela {
    const char* chamador;
    AlvoPesquisa alvo;
    CasoPesqTab::Tipo tipo;
    const char* tabela;   // searched (the activities: TbCnae with the section's condition)
    const char* condicao;
};

const EsperadoTabela casosTabela[] = {
    {"FrmTbDistrito", A::Codigo, CasoPesqTab::Tabela, "TbDistrito", ""},
    {"FrmTbSetor", A::Codigo, CasoPesqTab::Tabela, "TbBairro", ""},
    {"FrmTbQuadra", A::Codigo, CasoPesqTab::Tabela, "TbQuadraInterna", ""},
    {"FrmTbLogradouro", A::Codigo, CasoPesqTab::Tabela, "TbLogradouro", ""},
    {"FrmTbTipoLogra", A::Codigo, CasoPesqTab::Tabela, "TbTipoLogradouro", ""},
    {"FrmTbParametroBci", A::Codigo, CasoPesqTab::Tabela, "TbParametrosBci", ""},
    {"FrmTbReceita", A::Codigo, CasoPesqTab::Tabela, "TbReceitas", ""},
    {"FrmTbformula", A::Codigo, CasoPesqTab::Tabela, "TbFormulas", ""},
    {"FrmTbCnaeSecao", A::Codigo, CasoPesqTab::Tabela, "TbCnae_Secao", ""},
    {"FrmTbCnaeDivisao", A::Codigo, CasoPesqTab::Tabela, "TbCnae_Divisao", ""},
    {"FrmTbCnaeGrupo", A::Codigo, CasoPesqTab::Tabela, "TbCnae_Grupo", ""},
    {"FrmTbCnae", A::Codigo, CasoPesqTab::Tabela, "TbCnae", ""},
    {"FrmTbCnaeClasse", A::Codigo, CasoPesqTab::Tabela, "TbCnae_Classe", ""},
    {"FrmTbDocumentos", A::Codigo, CasoPesqTab::Tabela, "TbDocumentos", ""},
    {"FrmTbAlvarasEAutorizacoes", A::Codigo, CasoPesqTab::Tabela, "TbAlvarasEAutorizacoes", ""},
    {"FrmTbPessoaJuridica", A::Atividade, CasoPesqTab::Atividade, "TbCnae", "Secao<>'Z'"},
    {"FrmTbAutonomos", A::Atividade, CasoPesqTab::Atividade, "TbCnae", "Secao='Z'"},
    {"FrmTbTomador", A::Codigo, CasoPesqTab::Tabela, "TbTomador", ""},
    {"FrmNfAvulsa", A::Tomador, CasoPesqTab::Tabela, "TbTomador", ""},
    {"FrmNfAvulsa", A::NotaAvulsa, CasoPesqTab::NotaAvulsa, "", ""},
};

// The name in another letter case: every letter's case turned.
QString outraCaixa(const QString& nome) {
    QString r;
    for (const QChar c : nome) r += c.isUpper() ? c.toLower() : c.toUpper();
    return r;
}

}  // namespace

TEST(CasosPesquisa, PessoaPorChamadorEAlvo) {
    QSet<QString> chamadores;
    for (const EsperadoPessoa& e : casosPessoa) chamadores << QLatin1String(e.chamador);
    // A form the search does not serve, and a name of another letter case.
    chamadores << QStringLiteral("FrmTbCnae") << QStringLiteral("frmTbPessoa");
    for (const QString& chamador : chamadores) {
        for (const AlvoPesquisa alvo : todosOsAlvos()) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(chamador).arg(int(alvo)).toStdString());
            const EsperadoPessoa* esperado = nullptr;
            for (const EsperadoPessoa& e : casosPessoa)
                if (QLatin1String(e.chamador) == chamador && e.alvo == alvo) esperado = &e;
            const CasoPesqPessoa* caso = CasoPesqPessoaPara(chamador, alvo);
            if (!esperado) {
                EXPECT_EQ(caso, nullptr);
                continue;
            }
            ASSERT_NE(caso, nullptr);
            EXPECT_EQ(caso->chamador, chamador);
            EXPECT_EQ(caso->alvo, alvo);
            EXPECT_EQ(caso->tipoComArgumento, QLatin1String(esperado->tipoComArgumento));
            EXPECT_EQ(caso->tipoSemArgumento, QLatin1String(esperado->tipoSemArgumento));
            // The caller's name is compared exactly.
            EXPECT_EQ(CasoPesqPessoaPara(outraCaixa(chamador), alvo), nullptr);
            EXPECT_EQ(CasoPesqPessoaPara(chamador.toUpper(), alvo), nullptr);
        }
    }
}

TEST(CasosPesquisa, TabelaPorChamadorEAlvo) {
    QSet<QString> chamadores;
    for (const EsperadoTabela& e : casosTabela) chamadores << QLatin1String(e.chamador);
    chamadores << QStringLiteral("FrmTbCodBaixa") << QStringLiteral("FrmTbFormula");
    for (const QString& chamador : chamadores) {
        for (const AlvoPesquisa alvo : todosOsAlvos()) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(chamador).arg(int(alvo)).toStdString());
            const EsperadoTabela* esperado = nullptr;
            for (const EsperadoTabela& e : casosTabela)
                if (QLatin1String(e.chamador) == chamador && e.alvo == alvo) esperado = &e;
            const CasoPesqTab* caso = CasoPesqTabPara(chamador, alvo);
            if (!esperado) {
                EXPECT_EQ(caso, nullptr);
                continue;
            }
            ASSERT_NE(caso, nullptr);
            EXPECT_EQ(caso->chamador, chamador);
            EXPECT_EQ(caso->alvo, alvo);
            EXPECT_EQ(caso->tipo, esperado->tipo);
            EXPECT_EQ(caso->tabela, QLatin1String(esperado->tabela));
            EXPECT_EQ(caso->condicaoFixa, QLatin1String(esperado->condicao));
            EXPECT_EQ(CasoPesqTabPara(outraCaixa(chamador), alvo), nullptr);
            EXPECT_EQ(CasoPesqTabPara(chamador.toUpper(), alvo), nullptr);
        }
    }
}
