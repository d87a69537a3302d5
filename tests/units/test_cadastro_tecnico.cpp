// The unit's technical survey and photo against the database: a parameter's
// answer written row per line in one transaction, the copies from the latest
// earlier exercise, nothing under a unit that is not saved, and the photo's
// limit, store and read-back.
#include "core/Conexao.h"
#include "core/Globals.h"
#include "support/Imagens.h"
#include "support/Leituras.h"
#include "support/TestDb.h"
#include "units/CadastroTecnico.h"
#include "units/FotoUnidade.h"
#include "units/Unidades.h"
#include "support/Sessao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts from empty survey tables, one saved unit 000101 and parameter 005 of 2024. That
// parameter has items 1, 2 and 4 filled and item 3 blank, so it yields three lines.
class CadastroTecnico : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();  // the survey asks the unit screen's right itself
        // Emptied first, so that row counts such as Linhas("1=1") start from zero in every test.
        TestDb::limpa({QStringLiteral("TbParametrosBci"), QStringLiteral("TbCadastro_Tecnico_Imovel"),
                       QStringLiteral("TbUndImobiliaria")});
        TestDb::executa({
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade) values ('000101','00010','001')"),
            // Items 1, 2 and 4 filled: three lines, the fourth item on the third.
            QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, Item1, "
                           "Desc1, Ptos1, Item2, Desc2, Ptos2, Item3, Item4, Desc4, Ptos4) values "
                           "('005','2024','COBERTURA','1','1','TELHA DE BARRO COM ESTRUTURA DE MADEIRA DE LEI "
                           "APARELHADA',2,'2','LAJE',4,'  ','4','PALHA',1)"),
        });
    }
    // The caller's text is appended after "where" as it is, so "1=1" counts every row in the
    // table.
    static int Linhas(const QString& condicao) {
        return ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where ") + condicao);
    }
    // The unit's rows of a parameter and exercise as "item:mark:quantity", by item.
    static QString Resposta(const char* parametro, const char* exercicio, const char* cci = "000101") {
        // Returns an empty string when the unit has no rows. The quantity is the column's text, so
        // 2.5 shows as "2.50".
        const Recordset rs(QStringLiteral("select Item, Selecionado, Quantidade from TbCadastro_Tecnico_Imovel "
                                          "where Imovel='%1' and Parametro_BCI='%2' and Exercicio='%3' order by Item")
                               .arg(QLatin1String(cci), QLatin1String(parametro), QLatin1String(exercicio)));
        QStringList r;
        for (int i = 0; i < rs.recordCount(); ++i)
            r << rs.texto(i, QStringLiteral("Item")) + QLatin1Char(':') + rs.texto(i, QStringLiteral("Selecionado")) +
                     QLatin1Char(':') + rs.texto(i, QStringLiteral("Quantidade"));
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(CadastroTecnico, LinhasDoParametro) {
    const ParametroCadastroTecnico p = LeParametroCadastroTecnico(QStringLiteral("005"), QStringLiteral("2024"));
    ASSERT_TRUE(p.encontrado);
    EXPECT_EQ(p.tipoResposta, QStringLiteral("1"));
    // The line text is the item's code, a space and its description cut to 45 characters. The
    // blank item 3 gives no line, and the fourth line keeps its code 4, not its position.
    EXPECT_EQ(p.linhas, QStringList({QStringLiteral("1 TELHA DE BARRO COM ESTRUTURA DE MADEIRA DE LE"),
                                     QStringLiteral("2 LAJE"), QStringLiteral("4 PALHA")}));
    // The same parameter in an exercise that has no row of its own is reported as not found.
    EXPECT_FALSE(LeParametroCadastroTecnico(QStringLiteral("005"), QStringLiteral("2023")).encontrado);
    EXPECT_TRUE(DicaTipoResposta(QStringLiteral("1")).endsWith(QStringLiteral("Clique em Gravar para Salva as alterações.")));
}

// The 2023 row is written first so the test can show that saving 2024 leaves it alone.
TEST_F(CadastroTecnico, SalvaCadaLinhaDoExercicioSoEmUmaTransacao) {
    TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                   "Quantidade, Selecionado) values ('000101','005','2023','0',9,'S')"));
    // The marks are indexed by line position, and each position becomes its own row with Item 0, 1
    // or 2, not the item codes 1, 2 and 4. The single quantity 2.5 goes into every row.
    ResultadoCadastroTecnico r = GravaRespostaCadastroTecnico(QStringLiteral("000101"), QStringLiteral("005"),
                                                              QStringLiteral("2024"), {false, true, true},
                                                              *Decimal::leSql(QStringLiteral("2.5")));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(Resposta("005", "2024"), QStringLiteral("0:N:2.50 1:S:2.50 2:S:2.50"));
    // Saved again: the rows are updated, none added.
    r = GravaRespostaCadastroTecnico(QStringLiteral("000101"), QStringLiteral("005"), QStringLiteral("2024"),
                                     {true, false, false}, Decimal());
    ASSERT_TRUE(r.sucesso);
    // An empty Decimal is stored as 0.00 in each row, and the same three rows are overwritten.
    EXPECT_EQ(Resposta("005", "2024"), QStringLiteral("0:S:0.00 1:N:0.00 2:N:0.00"));
    // Another exercise's answer is never touched.
    EXPECT_EQ(Resposta("005", "2023"), QStringLiteral("0:S:9.00"));

    // A failure part-way (a position the column cannot hold) keeps nothing of the save.
    QVector<bool> muitas(101, true);
    // With 101 positions, the rows for positions 0 to 2 would first become S:7.00 before the save
    // reaches a position the column cannot hold.
    r = GravaRespostaCadastroTecnico(QStringLiteral("000101"), QStringLiteral("005"), QStringLiteral("2024"), muitas,
                                     Decimal(7));
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.erro.falhou());
    // Rows 0 to 2 still read S:0.00 and N:0.00, not S:7.00, so the rows written before the failing
    // position were rolled back as well.
    EXPECT_EQ(Resposta("005", "2024"), QStringLiteral("0:S:0.00 1:N:0.00 2:N:0.00"));
}

TEST_F(CadastroTecnico, UnidadeSemCodigoOuNaoGravadaNaoLeNemGrava) {
    // A null code, a blank code and a code with no unit row must all be handled in the same way.
    for (const QString& cci : {QString(), QStringLiteral("   "), QStringLiteral("000999")}) {
        const ResultadoCadastroTecnico r = GravaRespostaCadastroTecnico(
            cci, QStringLiteral("005"), QStringLiteral("2024"), {true, false, false}, Decimal());
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.mensagem, TextoUnidadeNaoGravadaCadastroTecnico());
        const RespostaCadastroTecnico a =
            AbreParametroCadastroTecnico(cci, QStringLiteral("005"), QStringLiteral("2024"), true);
        EXPECT_FALSE(a.unidadeGravada);
        EXPECT_EQ(a.parametro.linhas.size(), 3);  // the questions are still shown
        EXPECT_EQ(a.marcas, QVector<bool>(3, false));
    }
    // Counting the whole table proves that no row was written under any of the three codes.
    EXPECT_EQ(Linhas(QStringLiteral("1=1")), 0);
}

// The third argument of AbreParametroCadastroTecnico decides whether opening may write rows; with
// false it only reads.
TEST_F(CadastroTecnico, PrimeiraRespostaCriaUmaLinhaDesmarcadaPorItem) {
    // Only shown (not altered): nothing is written.
    RespostaCadastroTecnico a =
        AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("005"), QStringLiteral("2024"), false);
    EXPECT_TRUE(a.unidadeGravada);
    EXPECT_EQ(Linhas(QStringLiteral("1=1")), 0);
    // Opening with writing allowed, for a unit with no answer yet, creates one unmarked row with
    // 0.00 for each of the three lines.
    a = AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("005"), QStringLiteral("2024"), true);
    ASSERT_FALSE(a.erro.falhou()) << qPrintable(a.erro.descricao);
    EXPECT_EQ(Resposta("005", "2024"), QStringLiteral("0:N:0.00 1:N:0.00 2:N:0.00"));
    EXPECT_EQ(a.marcas, QVector<bool>(3, false));
    // A parameter without items gets no rows.
    TestDb::executa(QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao) values "
                                   "('006','2024','VAZIO')"));
    // A parameter that exists but has no filled items is found, yet gets no answer rows.
    a = AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("006"), QStringLiteral("2024"), true);
    EXPECT_TRUE(a.parametro.encontrado);
    EXPECT_EQ(Linhas(QStringLiteral("Parametro_BCI='006'")), 0);
}

// Parameter 007 exists in 2019 and 2021 but not in 2023. The unit's 2021 answer has a fourth row
// at position 3, past the parameter's three lines.
TEST_F(CadastroTecnico, CopiaDoUltimoExercicioAnterior) {
    TestDb::executa({
        QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, Item1, Desc1, "
                       "Ptos1, Item2, Desc2, Ptos2, Item3, Desc3, Ptos3, Gera_Pontos, BaseLegal, FatorCorrecao, "
                       "TipoFator) values "
                       "('007','2019','PISO 2019','1','1','TERRA',1,'2','CIMENTO',2,'3','CERAMICA',3,'S','LEI 1','0',"
                       "'0'), "
                       "('007','2021','PISO','2','1','TERRA',1.5,'2','CIMENTO',2.5,'3','CERAMICA',3.5,'S','LEI 2','1',"
                       "'1')"),
        // The unit's answer of 2021, with a stale position past the last line, and an older one.
        QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Quantidade, "
                       "Selecionado) values ('000101','007','2021','0',3,'N'), ('000101','007','2021','1',3,'S'), "
                       "('000101','007','2021','2',3,'N'), ('000101','007','2021','3',3,'S'), "
                       "('000101','007','2019','0',1,'S')"),
    });
    // Shown without writing: the earlier answer as the copy would bring it.
    RespostaCadastroTecnico a =
        AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("007"), QStringLiteral("2023"), false);
    // Only shown, 2023 has no parameter row of its own, and none is created.
    EXPECT_FALSE(a.parametro.encontrado);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosBci where Exercicio='2023'")), 0);

    // With writing allowed, the parameter and the answer are copied from 2021, the latest earlier
    // exercise, and not from 2019.
    a = AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("007"), QStringLiteral("2023"), true);
    ASSERT_FALSE(a.erro.falhou()) << qPrintable(a.erro.descricao);
    // concat_ws joins the listed columns into one text, so one comparison checks them all.
    const QString colunas = QStringLiteral(
        "concat_ws('|', Descricao, Tipo_Resposta, Item1, Desc1, Ptos1, Item2, Ptos2, Item3, Ptos3, Gera_Pontos, "
        "BaseLegal, FatorCorrecao, TipoFator) as c");
    EXPECT_EQ(Coluna(QStringLiteral("select %1 from TbParametrosBci where Parametro_BCI='007' and Exercicio='2023'")
                         .arg(colunas),
                     QStringLiteral("c")),
              Coluna(QStringLiteral("select %1 from TbParametrosBci where Parametro_BCI='007' and Exercicio='2021'")
                         .arg(colunas),
                     QStringLiteral("c")));
    // The description is "PISO", not "PISO 2019", which confirms the copy came from 2021.
    EXPECT_EQ(a.parametro.descricao, QStringLiteral("PISO"));
    // Only positions 0 to 2 are copied: the row at position 3 has no line in the parameter, so it
    // is dropped.
    EXPECT_EQ(Resposta("007", "2023"), QStringLiteral("0:N:3.00 1:S:3.00 2:N:3.00"));
    EXPECT_EQ(a.marcas, QVector<bool>({false, true, false}));
    ASSERT_TRUE(a.quantidade);
    EXPECT_EQ(*a.quantidade, Decimal(3));
    // After the copy, the answer is read from the exercise that was asked for.
    EXPECT_EQ(a.exercicioLido, QStringLiteral("2023"));
    // The earlier exercises stay as they were; a second opening copies nothing again.
    EXPECT_EQ(Linhas(QStringLiteral("Exercicio='2021'")), 4);
    EXPECT_EQ(Linhas(QStringLiteral("Exercicio='2019'")), 1);
    // A second opening with writing allowed finds 2023 already filled, so the rows and the
    // parameter row are not duplicated.
    AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("007"), QStringLiteral("2023"), true);
    EXPECT_EQ(Linhas(QStringLiteral("Exercicio='2023'")), 3);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosBci where Exercicio='2023'")), 1);

    // Only shown, a later exercise without answer shows the latest one.
    TestDb::executa(QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, "
                                   "Item1, Item2, Item3) values ('007','2025','PISO','2','1','2','3')"));
    // 2025 has its own parameter but no answer. The read falls back to 2023, the latest answered
    // exercise, and writes nothing under 2025.
    a = AbreParametroCadastroTecnico(QStringLiteral("000101"), QStringLiteral("007"), QStringLiteral("2025"), false);
    EXPECT_EQ(a.exercicioLido, QStringLiteral("2023"));
    EXPECT_EQ(a.marcas, QVector<bool>({false, true, false}));
    EXPECT_EQ(Linhas(QStringLiteral("Exercicio='2025'")), 0);

    // Nothing before 2005 is looked at.
    TestDb::executa(QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Item1) values "
                                   "('008','2003','1')"));
    // The only earlier row of 008 is from 2003, before 2005, so the copy fails whether 2004 or
    // 2010 is asked for, and the row count stays at 1.
    EXPECT_FALSE(CopiaParametroDeExercicioAnterior(QStringLiteral("008"), QStringLiteral("2004")));
    EXPECT_FALSE(CopiaParametroDeExercicioAnterior(QStringLiteral("008"), QStringLiteral("2010")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosBci where Parametro_BCI='008'")), 1);
}

// ---------------------------------------------------------------- photo

class FotoDaUnidade : public ::testing::Test {
protected:
    // TbCodigos is emptied as well, so the inclusion test starts from the code counter it inserts
    // itself.
    void SetUp() override {
        EntraComoAdministradora();  // a new unit is saved with its photo under the unit screen's rights
        TestDb::limpa({QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote"), QStringLiteral("TbCodigos"),
                       QStringLiteral("TbZoneamento")});
        TestDb::executa(
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade) values ('000101','00010','001')"));
    }
    // A picture file of exactly that many bytes (a PNG padded after its end).
    QString Arquivo(const char* nome, int tamanho) {
        QByteArray bytes = PngDeCor(Qt::red);
        // Zero bytes after the picture make the file exactly tamanho bytes long. tamanho must be
        // at least the size of the PNG.
        bytes.append(QByteArray(tamanho - bytes.size(), '\0'));
        const QString caminho = QDir(dir.path()).filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in functions that
        // return void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // A fresh temporary directory for each test, removed together with the fixture.
    QTemporaryDir dir;
};

TEST_F(FotoDaUnidade, LimiteGravacaoELeitura) {
    // The limit is inclusive: 65000 bytes are accepted with every byte kept, while 65001 bytes are
    // refused and no bytes are returned.
    const ArquivoFotoUnidade no = LeArquivoFotoUnidade(Arquivo("limite.png", 65000));
    ASSERT_TRUE(no.ok()) << qPrintable(no.recusa);
    EXPECT_EQ(no.bytes.size(), 65000);
    const ArquivoFotoUnidade acima = LeArquivoFotoUnidade(Arquivo("grande.png", 65001));
    EXPECT_EQ(acima.recusa, QStringLiteral("A foto deve ter tamanho menor ou igual a 65000 bytes (65K)"));
    EXPECT_TRUE(acima.bytes.isEmpty());
    // A .jpg file that holds only text is refused as unreadable: the extension alone does not make
    // it a picture.
    const QString texto = QDir(dir.path()).filePath(QStringLiteral("nota.jpg"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("apenas texto");
    f.close();
    EXPECT_TRUE(LeArquivoFotoUnidade(texto).recusa.startsWith(QStringLiteral("O arquivo escolhido não pôde ser aberto")));

    // A saved unit with no photo reads as an existing unit with empty bytes.
    EXPECT_TRUE(LeFotoUnidade(QStringLiteral("000101")).unidade);
    EXPECT_TRUE(LeFotoUnidade(QStringLiteral("000101")).bytes.isEmpty());
    ResultadoFotoUnidade r = GravaFotoUnidade(QStringLiteral("000101"), no.bytes);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(LeFotoUnidade(QStringLiteral("000101")).bytes, no.bytes);
    // Over the limit, or on a unit not saved, nothing changes.
    r = GravaFotoUnidade(QStringLiteral("000101"), QByteArray(65001, 'x'));
    EXPECT_EQ(r.mensagem, TextoFotoUnidadeGrande());
    // An unknown unit fails with a message, and the photo stored earlier is still the one read
    // back.
    r = GravaFotoUnidade(QStringLiteral("000999"), no.bytes);
    EXPECT_FALSE(r.sucesso);
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_FALSE(LeFotoUnidade(QStringLiteral("000999")).unidade);
    EXPECT_EQ(LeFotoUnidade(QStringLiteral("000101")).bytes, no.bytes);
    // The same picture stored again is no failure.
    EXPECT_TRUE(GravaFotoUnidade(QStringLiteral("000101"), no.bytes).sucesso);
}

TEST_F(FotoDaUnidade, NovaUnidadeGravaAFotoComEla) {
    // TbCodigos holds 000500 as the counter for new unit codes.
    TestDb::executa({QStringLiteral("insert into TbCodigos (TbImoveis) values ('000500')"),
                     QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, CodLogradouro) values "
                                    "('00010','01','004','0007')")});
    PedidoUnidade p;
    p.lote = QStringLiteral("00010");
    p.campos = {{QStringLiteral("CodPessoa"), ValorSql::texto(QStringLiteral("000002"))}};
    p.zona = QStringLiteral("01");
    p.exercicio = QStringLiteral("2024");
    p.usuario = QStringLiteral("ANA");
    p.hoje = QDate(2024, 5, 2);
    p.foto = PngDeCor(Qt::blue);
    const ResultadoUnidade r = GravaUnidade(p, ModoEdicao::Inclusao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    // The photo is read back under the code the inclusion assigned, so it was stored together with
    // the new unit.
    EXPECT_EQ(LeFotoUnidade(r.cci).bytes, *p.foto);
    // A photo that cannot be written undoes the unit with it.
    p.foto = QByteArray(65001, 'x');
    const ResultadoUnidade grande = GravaUnidade(p, ModoEdicao::Inclusao);
    EXPECT_FALSE(grande.sucesso);
    EXPECT_EQ(grande.mensagem, TextoFotoUnidadeGrande());
    // Two units remain, 000101 and the first new one, so the failed inclusion's unit row was
    // undone.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria")), 2);
    // The counter moved once, for the first inclusion only: the failed one gave its code back.
    EXPECT_EQ(Coluna(QStringLiteral("select TbImoveis from TbCodigos"), QStringLiteral("TbImoveis")),
              QStringLiteral("000501"));
}

// For 2024 the bands are order 1 up to 10 points at 100 and order 2 up to 20 points at 200. 15
// points gives 200, the first band that reaches it, and exactly 10 gives 100. 21 points is past
// the last band, and the 2023 band is never used for 2024.
TEST(PrecoPorPontos, SoComAValoracaoPorPontosEFaixasDoExercicio) {
    TestDb::limpa({QStringLiteral("TbM2Construcao")});
    TestDb::executa(QStringLiteral("insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values "
                                   "('2024','1',10,100), ('2024','2',20,200), ('2023','1',15,999)"));
    // The global is saved here and restored at the end. Failed EXPECTs do not stop the test, so
    // the restore still runs and later tests see the value as before.
    const QString antes = UsaParametroBci;
    UsaParametroBci = QStringLiteral("1");
    EXPECT_EQ(PrecoM2PorPontos(Decimal(15), QStringLiteral("2024")), Decimal(200));
    EXPECT_EQ(PrecoM2PorPontos(Decimal(10), QStringLiteral("2024")), Decimal(100));
    EXPECT_FALSE(PrecoM2PorPontos(Decimal(21), QStringLiteral("2024")));
    EXPECT_FALSE(PrecoM2PorPontos(Decimal(), QStringLiteral("2024")));
    // With the points valuation turned off, even an amount inside a band gives no price.
    UsaParametroBci = QStringLiteral("0");
    EXPECT_FALSE(PrecoM2PorPontos(Decimal(15), QStringLiteral("2024")));
    UsaParametroBci = antes;
}

}  // namespace
