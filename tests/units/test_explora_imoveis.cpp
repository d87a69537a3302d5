// The property explorer's reading of the register: the nodes of each level
// with their keys and texts, the detail lists and the print lists.
#include "ExploradorTeste.h"

#include "support/Leituras.h"
#include "units/ExploraImoveis.h"

#include <gtest/gtest.h>

namespace {

using ExploradorTeste::s;

class ExploraImoveisTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExploradorTeste::Prepara(); }

    static QStringList chaves(const QVector<NoExplorador>& nos) {
        QStringList r;
        for (const NoExplorador& n : nos) r << n.chave;
        return r;
    }
    static QStringList textos(const QVector<NoExplorador>& nos) {
        QStringList r;
        for (const NoExplorador& n : nos) r << n.texto;
        return r;
    }
    // The node of that key among the children of a node.
    static NoExplorador filho(const NoExplorador& pai, const QString& chave) {
        for (const NoExplorador& n : FilhosDoNo(pai))
            if (n.chave == chave) return n;
        ADD_FAILURE() << "sem o nó " << qPrintable(chave);
        return {};
    }
    static NoExplorador distrito01() {
        for (const NoExplorador& n : DistritosExplorador())
            if (n.distrito == QLatin1String("01")) return n;
        return {};
    }
    static NoExplorador quadra(const char* bairro) {
        const NoExplorador b = filho(distrito01(), s("B|") + s(bairro));
        return filho(b, s("Q|01|%1|100").arg(s(bairro)));
    }
    static QStringList cabecalhos(const ListaExplorador& l) {
        QStringList r;
        for (const ColunaLista& c : l.colunas) r << c.titulo;
        return r;
    }
};

TEST_F(ExploraImoveisTeste, CadaNivelComSuasChavesETextos) {
    const NoExplorador raiz = RaizExplorador();
    EXPECT_EQ(raiz.chave, s("Root"));
    EXPECT_EQ(raiz.texto, s("Distritos"));
    EXPECT_TRUE(FilhosDoNo(raiz).isEmpty());

    const QVector<NoExplorador> distritos = DistritosExplorador();
    EXPECT_EQ(chaves(distritos), (QStringList{s("D|02"), s("D|01")}));  // by name
    EXPECT_EQ(textos(distritos), (QStringList{s("INTERIOR"), s("SEDE")}));
    EXPECT_EQ(distritos.first().imagem, s("Fechado"));
    EXPECT_EQ(distritos.first().imagemAberta, s("Aberto"));
    EXPECT_TRUE(FilhosDoNo(distritos.first()).isEmpty());

    // A neighbourhood without official name has no node; a name of 50
    // characters is whole.
    const QVector<NoExplorador> bairros = FilhosDoNo(distrito01());
    EXPECT_EQ(chaves(bairros), (QStringList{s("B|004"), s("B|005"), s("B|007")}));
    EXPECT_EQ(textos(bairros), (QStringList{s("CENTRO   [ CENTRO VELHO ]"), ExploradorTeste::Nome50() + s("   [ JARDIM ]"),
                                            s("VILA A   [  ]")}));

    // Block 100 of two neighbourhoods: two nodes. A block named with 50
    // characters still opens.
    const NoExplorador q4 = quadra("004"), q5 = quadra("005");
    EXPECT_EQ(q4.texto, ExploradorTeste::Quadra50());
    EXPECT_EQ(q5.texto, s("QUADRA CEM"));

    // The streets of the block's own lots, one node per street code: 0007
    // is under both blocks with a key of each, and the two "RUA DAS FLORES"
    // are two streets.
    EXPECT_EQ(chaves(FilhosDoNo(q4)), (QStringList{s("L|01|004|100|0007"), s("L|01|004|100|0008")}));
    EXPECT_EQ(textos(FilhosDoNo(q4)), (QStringList{ExploradorTeste::Rua50(), s("RUA DAS FLORES")}));
    EXPECT_EQ(chaves(FilhosDoNo(q5)), (QStringList{s("L|01|005|100|0007"), s("L|01|005|100|0009")}));

    // The lots of the street in that block only, by number.
    const NoExplorador rua = filho(q4, s("L|01|004|100|0007"));
    const QVector<NoExplorador> lotes = FilhosDoNo(rua);
    EXPECT_EQ(chaves(lotes), (QStringList{s("T|00010"), s("T|00011")}));
    EXPECT_EQ(textos(lotes), (QStringList{s("Lote: 012 Nº 045"), s("Lote: 013")}));
    EXPECT_EQ(lotes[0].imagem, s("Edificado"));
    EXPECT_EQ(lotes[1].imagem, s("Vago"));
    EXPECT_EQ(lotes[0].imagemAberta, QString());
    EXPECT_EQ(chaves(FilhosDoNo(filho(q5, s("L|01|005|100|0007")))), QStringList{s("T|00020")});

    // The units by number: the owner's name padded to 50, none for a code
    // that names nobody, a longer name whole.
    const QVector<NoExplorador> unidades = FilhosDoNo(lotes[0]);
    EXPECT_EQ(chaves(unidades), (QStringList{s("U|000101"), s("U|000102"), s("U|000103")}));
    EXPECT_EQ(unidades[0].texto, s("MARIA") + QString(45, ' ') + s(" CCI: 000101 Und: 001"));
    EXPECT_EQ(unidades[1].texto, QString(50, ' ') + s(" CCI: 000102 Und: 002"));
    EXPECT_EQ(unidades[2].texto, ExploradorTeste::Dono60() + s(" CCI: 000103 Und: 003"));
    EXPECT_EQ(unidades[0].imagem, s("Casa"));
    EXPECT_EQ(unidades[1].imagem, s("Vago"));
    EXPECT_EQ(unidades[2].imagem, s("Vago"));
    EXPECT_EQ(unidades[0].lote, s("00010"));
    EXPECT_FALSE(unidades[0].abre());
    EXPECT_TRUE(FilhosDoNo(unidades[0]).isEmpty());
    EXPECT_TRUE(FilhosDoNo(lotes[1]).isEmpty());

    // Every key of the tree is distinct.
    QStringList todas = chaves(distritos) + chaves(bairros) + chaves(FilhosDoNo(q4)) + chaves(FilhosDoNo(q5)) +
                        chaves(lotes) + chaves(unidades) << q4.chave << q5.chave;
    const int n = todas.size();
    todas.removeDuplicates();
    EXPECT_EQ(todas.size(), n);
}

TEST_F(ExploraImoveisTeste, AsQuatroListas) {
    const ListaExplorador bairros = CarregaBairros(s("01"));
    EXPECT_EQ(bairros.titulo, s("Bairros Existentes no Distrito"));
    EXPECT_EQ(cabecalhos(bairros), (QStringList{s("Nome Oficial"), s("Nome Usual"), s("Data Lancamento"), {}, {}}));
    EXPECT_EQ(bairros.colunas[2].larguraTwips, 1000);
    EXPECT_EQ(bairros.colunas[2].alinhamento, Qt::AlignHCenter);
    EXPECT_EQ(bairros.colunas[3].larguraTwips, 0);
    ASSERT_EQ(bairros.linhas.size(), 3);  // the one without official name left out
    EXPECT_EQ(bairros.linhas[0], (QStringList{s("CENTRO"), s("CENTRO VELHO"), s("10/05/2001")}));
    EXPECT_EQ(bairros.linhas[2], (QStringList{s("VILA A"), QString(), QString()}));
    EXPECT_FALSE(bairros.deUnidades());
    // Nothing to list: no title, no headers.
    EXPECT_TRUE(CarregaBairros(s("02")).vazia());
    EXPECT_EQ(CarregaBairros(s("02")).titulo, QString());

    const ListaExplorador ruas = CarregaLogradouros(quadra("004"));
    EXPECT_EQ(ruas.titulo, s("Logradouros Existentes na Quadra/Setor"));
    EXPECT_EQ(cabecalhos(ruas), (QStringList{s("Descricao"), s("Cep"), {}, {}, {}}));
    EXPECT_EQ(ruas.linhas, (QVector<QStringList>{{ExploradorTeste::Rua50(), s("68000-000")},
                                                 {s("RUA DAS FLORES"), s("68000-100")}}));

    NoExplorador rua = quadra("004");
    rua.nivel = NivelNo::Logradouro;
    rua.logradouro = s("0007");
    const ListaExplorador lotes = CarregaLotes(rua);
    EXPECT_EQ(lotes.titulo, s("Lotes Existentes no Logradouro"));
    EXPECT_EQ(cabecalhos(lotes), (QStringList{s("Lote"), s("Área m2"), s("Área Ed.Total"), s("Numero"), s("Código")}));
    EXPECT_EQ(lotes.colunas[1].alinhamento, Qt::AlignRight);
    EXPECT_EQ(lotes.colunas[3].larguraTwips, 800);
    EXPECT_EQ(lotes.linhas, (QVector<QStringList>{{s("012"), s("300,00"), s("120,50"), s("045"), s("00010")},
                                                  {s("013"), s("0,00"), s("0,00"), s("  "), s("00011")}}));
    rua.logradouro = s("0008");
    EXPECT_EQ(CarregaLotes(rua).linhas.value(0).value(1), s("1.234,50"));
    NoExplorador rua9 = quadra("005");
    rua9.logradouro = s("0009");
    EXPECT_EQ(CarregaLotes(rua9).linhas.value(0).value(1), s("0,00"));  // a negative area

    // Given the lot node's old key (the lot code, a hyphen, its number).
    const ListaExplorador unidades = CarregaUnidades(s("00010-012"));
    EXPECT_EQ(unidades.titulo, s("Unidades Imobiliárias Existentes no Lote"));
    EXPECT_EQ(cabecalhos(unidades), (QStringList{s("CCI"), s("Área Construída"), s("Proprietario"), {}, {}}));
    EXPECT_EQ(unidades.colunas[3].larguraTwips, 0);  // the owner's code keeps the column's width
    EXPECT_EQ(unidades.linhas, (QVector<QStringList>{{s("000101"), s("80,00"), s("MARIA"), s("000001")},
                                                     {s("000102"), s("0,00"), QString(), s("000099")},
                                                     {s("000103"), QString(), ExploradorTeste::Dono60(), s("000002")}}));
    EXPECT_TRUE(unidades.deUnidades());
    EXPECT_TRUE(CarregaUnidades(s("00011")).vazia());
}

TEST_F(ExploraImoveisTeste, ListaDeImpressaoPorNivel) {
    const QStringList unidade{s("Extrato"), s("Certidão"), s("Carnê IPTU"), s("BCI - Boletim de Cadastro")};
    EXPECT_TRUE(ItensImpressao('D').isEmpty());
    EXPECT_EQ(ItensImpressao('B'), (QStringList{s("Tabela de Bairros"), s("Qtd de Imóveis por Bairro")}));
    EXPECT_EQ(ItensImpressao('L'), (QStringList{s("Tabela de Logradouros"), s("Qtd de Imóveis por Logradouro")}));
    EXPECT_EQ(ItensImpressao('T'), unidade);
    EXPECT_EQ(ItensImpressao('U'), unidade);
    EXPECT_TRUE(ItensImpressao(0).isEmpty());

    const struct {
        const char* texto;
        AcaoImpressao acao;
    } casos[] = {
        {"Extrato", AcaoImpressao::Extrato},
        {"  carnê iptu ", AcaoImpressao::Carne},
        {"BCI - Boletim de Cadastro", AcaoImpressao::Bic},
        {"Certidão", AcaoImpressao::Certidao},
        {"Tabela de Bairros", AcaoImpressao::Nenhuma},
        {"Qtd de Imóveis por Logradouro", AcaoImpressao::Nenhuma},
        {"", AcaoImpressao::Nenhuma},
    };
    for (const auto& c : casos) EXPECT_EQ(AcaoDoItem(s(c.texto)), c.acao) << c.texto;
}

}  // namespace
