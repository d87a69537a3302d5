// The assessment base of a new exercise copied from a model exercise: the
// copy, its percentages, its refusals, a failure half-way, and the screen.
#include "assessment/Assessment.h"
#include "assessment/BaseExercicio.h"
#include "assessment/FrmCriaBaseIptu.h"
#include "core/Formularios.h"
#include "dam/DamTeste.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace DamTeste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The tables preparaMunicipio clears before it inserts. This covers the six tables that retrato
// reads, plus units and DAMs.
const QStringList& Tabelas() {
    static const QStringList t{QStringLiteral("TbZona"),          QStringLiteral("TbPlanta"),
                               QStringLiteral("TbM2Construcao"),  QStringLiteral("TbZoneamento"),
                               QStringLiteral("TbParametrosBci"), QStringLiteral("TbCadastro_Tecnico_Imovel"),
                               QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbDam")};
    return t;
}

// Every row of an exercise in the six tables the copy writes, as text.
QString retrato(const QString& exercicio) {
    // Each table adds its rows in a fixed order, then a "--" line. This way, one table losing all
    // its rows still changes the text, and two snapshots compare equal only when every table
    // matches.
    QStringList r;
    const QStringList consultas{
        QStringLiteral("select Zona, Descricao, TestadaMQMinima from TbZona"),
        QStringLiteral("select * from TbPlanta"),
        QStringLiteral("select Ordem, Pontuacao, Valor from TbM2Construcao"),
        QStringLiteral("select Zona, Unidade, Lote, Motivo_Insercao_Manual, Data_Insercao_Automatica from TbZoneamento"),
        QStringLiteral("select Parametro_BCI, Descricao, Item1, Ptos1 from TbParametrosBci"),
        QStringLiteral("select Imovel, Parametro_BCI, Item, Quantidade, Selecionado from TbCadastro_Tecnico_Imovel")};
    for (const QString& c : consultas) {
        // The exercise filter and "order by 1, 2, 3" are appended to every query. The comparison
        // then does not depend on the order the database returns rows in.
        const Recordset rs(c + QStringLiteral(" where Exercicio = '%1' order by 1, 2, 3").arg(exercicio));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList linha;
            // Fields are joined with "|" in the order rs.campos() gives them, so a change in any
            // selected column shows in the snapshot.
            for (const QString& campo : rs.campos()) linha << rs.texto(i, campo);
            r << linha.join(QLatin1Char('|'));
        }
        r << QStringLiteral("--");
    }
    return r.join(QLatin1Char('\n'));
}

// Model 2024 with two zones; a target 2025 that already holds an old zone and
// the survey answers of unit 000002; survey parameters only in 2022.
void preparaMunicipio() {
    // Prepara runs before the clearing, so the rows below are the only ones in these tables.
    Prepara();
    TestDb::limpa(Tabelas());
    // Set here because the copy request names its property-tax revenue as "101" too.
    ReceitaIptu = QStringLiteral("101");
    TestDb::executa(QStringList{
        QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao, TestadaMQMinima) values "
                       "('2024', '01', 'CENTRO', 5), ('2024', '02', 'PERIFERIA', 3), ('2025', '09', 'VELHA', 1)"),
        QStringLiteral("insert into TbPlanta (Exercicio, Zona, AnoUFM, MesUFM, ValorM2Terreno, ValorM2Edificacao, "
                       "ValorM2Gleba, AliquotaITUResidencial, CoeficienteEdificacao, ValorM2EdfPadrao01) values "
                       "('2024', '01', '2024', '03', 100, 200, 0.5, 1.5, 1.2, 33.33), "
                       "('2024', '02', '2024', '03', 40, 80, 0, 1.5, 1, 0), "
                       "('2025', '09', '2025', '01', 1, 1, 1, 1, 1, 1)"),
        QStringLiteral("insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values "
                       "('2024', '01', 50, 100), ('2024', '02', 80, 250), ('2025', '09', 1, 1)"),
        QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, Lote, Unidade, "
                       "Motivo_Insercao_Manual, Usu_Insercao_Manual, Data_Insercao_Manual, Data_Insercao_Automatica) "
                       "values ('2024', '01', '01', '001', '001', '0001', '00001', '000001', 'ACERTO', 'ANA', "
                       "'2024-02-03', null), "
                       "('2024', '02', '01', '002', '001', '0002', '00002', '000002', null, null, null, '2024-01-05'), "
                       "('2025', '09', '01', '009', '009', '0009', '00009', '000009', null, null, null, null)"),
        QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Descricao, Item1, Desc1, Ptos1, Exercicio) values "
                       "('A01', 'PAREDES', '01', 'ALVENARIA', 10, '2022'), ('A02', 'COBERTURA', '01', 'LAJE', 7, "
                       "'2022')"),
        QStringLiteral("insert into TbUndImobiliaria (CCI) values ('000001'), ('000002'), ('000003')"),
        // 000001: answers only in 2022; 000002: in 2024 and already in 2025;
        // 000004: not a registered unit.
        QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Quantidade, "
                       "Selecionado) values "
                       "('000001', 'A01', '2022', '01', 0, '1'), ('000001', 'A02', '2022', '01', 3, '1'), "
                       "('000002', 'A01', '2024', '01', 0, '1'), ('000002', 'A01', '2025', '02', 7, '0'), "
                       "('000004', 'A01', '2024', '01', 0, '1')")});
}

// The working exercise is 2026, apart from both the model and the target. This lets the tests
// check that survey parameters reach 2025 and 2026 separately.
PedidoBaseExercicio pedido(const char* planta = "0", const char* construcao = "0") {
    PedidoBaseExercicio p;
    p.modelo = QStringLiteral("2024");
    p.alvo = QStringLiteral("2025");
    p.exercicioAtual = QStringLiteral("2026");
    p.receitaIptu = QStringLiteral("101");
    // The percentages are read from text with a decimal comma and dereferenced without a check.
    // Callers must pass readable text: "5,6x" gives no value.
    p.percentualPlanta = *PercentualDeAjuste(QLatin1String(planta));
    p.percentualConstrucao = *PercentualDeAjuste(QLatin1String(construcao));
    return p;
}

// Reads one column of the target 2025's value map for a zone. The tests expect "<nenhum>" when the
// row is missing and "<null>" when the column is null.
QString plantaDe(const char* zona, const char* coluna) {
    return Coluna(QStringLiteral("select %1 from TbPlanta where Exercicio = '2025' and Zona = '%2'")
                      .arg(QLatin1String(coluna), QLatin1String(zona)),
                  QLatin1String(coluna));
}
QString m2De(const char* ordem) {
    return Coluna(QStringLiteral("select Valor from TbM2Construcao where Exercicio = '2025' and Ordem = '%1'")
                      .arg(QLatin1String(ordem)),
                  QStringLiteral("Valor"));
}

// Each DAM gets an eight-digit, zero-padded number: i = 11 gives "00000011". All are unpaid
// property-tax DAMs of the target 2025.
void insereDams(int quantidade) {
    for (int i = 1; i <= quantidade; ++i)
        TestDb::executa(QStringLiteral("insert into TbDam (DAM, Exercicio, Receita, Pagou_Parcela) "
                                       "values ('%1', '2025', '101', '0')")
                            .arg(i, 8, 10, QLatin1Char('0')));
}

class BaseExercicio : public ::testing::Test {
protected:
    // Every test starts from the same model, target and survey data.
    void SetUp() override { preparaMunicipio(); }
};

// The zones (without their limits), the value map, the building values and the
// zoning of 2024 replace those of 2025; the survey parameters reach both the
// working exercise and the target; each unit gets its latest answers unless it
// has some in 2025; a second run gives the same target.
TEST_F(BaseExercicio, CopiaOModeloSemPercentual) {
    // Taken before the copy, so the final check can show the model 2024 was only read.
    const QString modelo = retrato(QStringLiteral("2024"));
    const ResultadoBaseExercicio r = CriaBaseExercicio(pedido());
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.mensagem, s("Atualização terminada"));

    // Zone 09 of the old target is gone and only 01 and 02 remain. TestadaMQMinima is not copied
    // (5 in the model), so it reads "<null>".
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZona where Exercicio = '2025'")), 2);
    EXPECT_EQ(Coluna(QStringLiteral("select Descricao from TbZona where Exercicio = '2025' and Zona = '02'"),
                     QStringLiteral("Descricao")),
              QStringLiteral("PERIFERIA"));
    EXPECT_EQ(Coluna(QStringLiteral("select TestadaMQMinima from TbZona where Exercicio = '2025' and Zona = '01'"),
                     QStringLiteral("TestadaMQMinima")),
              QStringLiteral("<null>"));
    EXPECT_EQ(plantaDe("01", "ValorM2Terreno"), QStringLiteral("100.00"));
    EXPECT_EQ(plantaDe("01", "MesUFM"), QStringLiteral("03"));
    // The old target's value-map and building-value rows for zone 09 are replaced as well.
    EXPECT_EQ(plantaDe("09", "ValorM2Terreno"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(m2De("02"), QStringLiteral("250.00"));
    EXPECT_EQ(m2De("09"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(Coluna(QStringLiteral("select Motivo_Insercao_Manual from TbZoneamento where Exercicio = '2025' "
                                    "and Unidade = '000001'"),
                     QStringLiteral("Motivo_Insercao_Manual")),
              QStringLiteral("ACERTO"));
    // Two zoning rows: the old unit 000009 of 2025 no longer has one.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Exercicio = '2025'")), 2);

    for (const char* ex : {"2025", "2026"})
        EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosBci where Exercicio = '%1'")
                                  .arg(QLatin1String(ex))),
                  2)
            << ex;
    // Unit 000001 has answers only in 2022, so both of its 2022 rows are carried into 2025. The
    // quantity 3 is stored as "3.00".
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Exercicio = '2025' "
                                         "and Imovel = '000001'")),
              2);
    EXPECT_EQ(Coluna(QStringLiteral("select Quantidade from TbCadastro_Tecnico_Imovel where Exercicio = '2025' "
                                    "and Imovel = '000001' and Parametro_BCI = 'A02'"),
                     QStringLiteral("Quantidade")),
              QStringLiteral("3.00"));
    // 000002 keeps its own 2025 answer; 000003 has none anywhere; 000004 is no unit.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Exercicio = '2025' "
                                         "and Imovel = '000002'")),
              1);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Exercicio = '2025' "
                                         "and Imovel in ('000003', '000004')")),
              0);

    // Running the copy again over its own result must give the same 2025, so the copy replaces
    // rows rather than adding to them.
    const QString primeiro = retrato(QStringLiteral("2025"));
    ASSERT_TRUE(CriaBaseExercicio(pedido()).sucesso);
    EXPECT_EQ(retrato(QStringLiteral("2025")), primeiro);
    EXPECT_EQ(retrato(QStringLiteral("2024")), modelo);
}

// Each percentage raises only its own table's prices, rounded to cents; the
// rates, the coefficient and the UFM reference are copied unchanged.
TEST_F(BaseExercicio, PercentuaisDaPlantaEDaConstrucao) {
    struct Caso {
        const char* percentual;
        const char* terreno;  // of 100,00
        const char* padrao;   // of 33,33
    };
    // Each run starts again from the model's 100,00 and 33,33, so the raises never compound. For
    // 5,601 %: 100 × 1,05601 = 105,601 → 105.60, and 33,33 × 1,05601 = 35,197 → 35.20. For -10 %:
    // 33,33 × 0,9 = 29,997 → 30.00.
    for (const Caso& c : {Caso{"5,601", "105.60", "35.20"}, Caso{"12,5", "112.50", "37.50"},
                          Caso{"0,5", "100.50", "33.50"}, Caso{"0", "100.00", "33.33"},
                          Caso{"-10", "90.00", "30.00"}}) {
        const ResultadoBaseExercicio r = CriaBaseExercicio(pedido(c.percentual, "12,5"));
        ASSERT_TRUE(r.sucesso) << c.percentual << qPrintable(r.mensagem);
        EXPECT_EQ(plantaDe("01", "ValorM2Terreno"), QLatin1String(c.terreno)) << c.percentual;
        EXPECT_EQ(plantaDe("01", "ValorM2EdfPadrao01"), QLatin1String(c.padrao)) << c.percentual;
    }
    // These reflect the last run of the loop, -10 %: 200 × 0,9 = 180.00 and 0,5 × 0,9 = 0.45. The
    // rate, coefficient and UFM year stay as in the model.
    EXPECT_EQ(plantaDe("01", "ValorM2Edificacao"), QStringLiteral("180.00"));
    EXPECT_EQ(plantaDe("01", "ValorM2Gleba"), QStringLiteral("0.45"));
    EXPECT_EQ(plantaDe("01", "AliquotaITUResidencial"), QStringLiteral("1.50"));
    EXPECT_EQ(plantaDe("01", "CoeficienteEdificacao"), QStringLiteral("1.20"));
    EXPECT_EQ(plantaDe("01", "AnoUFM"), QStringLiteral("2024"));
    // The building percentage is 12,5 in every run: 100 → 112.50 and 250 → 281.25. The Pontuacao
    // of 80 is not raised.
    EXPECT_EQ(m2De("01"), QStringLiteral("112.50"));
    EXPECT_EQ(m2De("02"), QStringLiteral("281.25"));
    EXPECT_EQ(Coluna(QStringLiteral("select Pontuacao from TbM2Construcao where Exercicio = '2025' and Ordem = '02'"),
                     QStringLiteral("Pontuacao")),
              QStringLiteral("80.00"));
    EXPECT_FALSE(PercentualDeAjuste(QStringLiteral("5,6x")));
    // An empty text is read as zero percent, not refused.
    EXPECT_EQ(PercentualDeAjuste(QString())->toSql(), QStringLiteral("0.00"));
}

// A building value the raise cannot store stops the copy at its step: the
// target keeps every row it had, in all six tables, and the step is named.
TEST_F(BaseExercicio, FalhaNoMeioDeixaOAlvoComoEstava) {
    // Raised by 12,5 %, 9999999999,99 becomes about 11249999999,99. This is the value the column
    // cannot hold, so the copy fails at its third step.
    TestDb::executa(QStringLiteral(
        "insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values ('2024', '03', 99, 9999999999.99)"));
    const QString antes = retrato(QStringLiteral("2025"));
    // The working exercise is taken too, because the copy also writes survey parameters into 2026.
    // A failure must leave both exercises as they were.
    const QString trabalho = retrato(QStringLiteral("2026"));
    const ResultadoBaseExercicio r = CriaBaseExercicio(pedido("5", "12,5"));
    ASSERT_TRUE(r.falhou());
    EXPECT_EQ(r.etapa, s("3 - Valor do M2 Construção"));
    EXPECT_TRUE(r.mensagem.startsWith(s("A criação parou na etapa \"3 - Valor do M2 Construção\" e nenhum "
                                        "registro foi gravado.")))
        << qPrintable(r.mensagem);
    EXPECT_EQ(retrato(QStringLiteral("2025")), antes);
    EXPECT_EQ(retrato(QStringLiteral("2026")), trabalho);
    // No transaction may be left open after the failure.
    EXPECT_FALSE(EmTransacao());
}

// The refusals write nothing.
TEST_F(BaseExercicio, Recusas) {
    const QString antes = retrato(QStringLiteral("2025"));
    struct Caso {
        const char* modelo;
        const char* alvo;
        int dams;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"2023", "2025", 0, "Não existem registros na tabela de zoneamento referente a 2023"},
                          Caso{"2024", "2025", 11, "Já Existem lançamentos feitos para o exercicio 2025\r"
                                                   "Criação não permitida neste caso."},
                          Caso{"2024", "2024", 0, "O exercício a criar deve ser diferente do exercício modelo."},
                          Caso{"24", "2025", 0, "Informe os exercícios com quatro algarismos."}}) {
        // TbDam is cleared on each case, so every case sees exactly its own count of DAMs.
        TestDb::limpa({QStringLiteral("TbDam")});
        insereDams(c.dams);
        // 2023 has a value map but no zones: still refused.
        TestDb::executa(QStringLiteral("delete from TbPlanta where Exercicio = '2023'"));
        TestDb::executa(QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno) values ('2023', '01', 9)"));
        PedidoBaseExercicio p = pedido();
        p.modelo = QLatin1String(c.modelo);
        p.alvo = QLatin1String(c.alvo);
        const ResultadoBaseExercicio r = CriaBaseExercicio(p);
        EXPECT_TRUE(r.recusado()) << c.mensagem;
        EXPECT_EQ(r.mensagem, s(c.mensagem));
        // A refused request must leave the target exactly as preparaMunicipio made it, whichever
        // check refused it.
        EXPECT_EQ(retrato(QStringLiteral("2025")), antes) << c.mensagem;
    }
    // Ten property-tax DAMs in the target do not stop it.
    TestDb::limpa({QStringLiteral("TbDam")});
    // With 11 DAMs the copy is refused and with 10 it is not, so the limit lies between those two
    // counts.
    insereDams(10);
    EXPECT_TRUE(CriaBaseExercicio(pedido()).sucesso);
}

class FrmCriaBaseIptuTeste : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any test opens the form.
    static void SetUpTestSuite() { RegistraFormsAssessment(); }
    void SetUp() override {
        preparaMunicipio();
        // Set after preparaMunicipio, so the form reads 2026 as the working exercise when it
        // opens.
        ExercicioAtual = QStringLiteral("2026");
        form = qobject_cast<FrmCriaBaseIptu*>(Forms::mostra(QStringLiteral("FrmCriaBaseIptu")));
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        if (form) form->close();
        // Delivers any pending deferred deletions, so a form deleted on closing is gone before the
        // next test builds its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QComboBox* cbo(const char* nome) const { return form->findChild<QComboBox*>(QLatin1String(nome)); }
    QLineEdit* txt(const char* nome) const { return form->findChild<QLineEdit*>(QLatin1String(nome)); }
    QPointer<FrmCriaBaseIptu> form;
};

// Opening shows this year as the model and the next as the target, no
// percentage; "Não" to the question writes nothing, "Sim" copies with the
// percentages typed and tells the end; a failure names its step, and no
// question is asked while the transaction is open.
TEST_F(FrmCriaBaseIptuTeste, ProcessaComConfirmacao) {
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(form->windowTitle(), s("Cria base para lançamento do IPTU com base em exercício anterior"));
    EXPECT_EQ(cbo("Combo1")->currentText(), QString::number(ano));
    // Combo1 offers the current year and the three before it, with the oldest, ano - 3, last.
    // Combo2 offers two years, starting with the next one.
    EXPECT_EQ(cbo("Combo1")->count(), 4);
    EXPECT_EQ(cbo("Combo1")->itemText(3), QString::number(ano - 3));
    EXPECT_EQ(cbo("Combo2")->currentText(), QString::number(ano + 1));
    EXPECT_EQ(cbo("Combo2")->count(), 2);
    EXPECT_EQ(txt("MskBase_de_Calculo_1")->text(), QStringLiteral("0"));
    EXPECT_EQ(txt("MaskEdBox1")->text(), QStringLiteral("0"));

    cbo("Combo1")->setEditText(QStringLiteral("2024"));
    cbo("Combo2")->setEditText(QStringLiteral("2025"));
    txt("MskBase_de_Calculo_1")->setText(QStringLiteral("5,601"));
    txt("MaskEdBox1")->setText(QStringLiteral("12,5"));
    const QString antes = retrato(QStringLiteral("2025"));
    ScriptMensagens msgs;
    // The scripted answer "Não" to the confirmation means nothing is written. The snapshot taken
    // just before is compared afterwards.
    msgs.responde({vbNo});
    form->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->click();
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma a criação dos novos registros")});
    EXPECT_EQ(retrato(QStringLiteral("2025")), antes);

    msgs.limpa();
    msgs.responde({vbYes});
    form->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->click();
    // After "Sim" the copy uses the typed percentages: 100 × 1,05601 → 105.60 for land, and 250 ×
    // 1,125 → 281.25 for building.
    EXPECT_EQ(msgs.textos(), (QStringList{s("Confirma a criação dos novos registros"), s("Atualização terminada")}));
    EXPECT_EQ(plantaDe("01", "ValorM2Terreno"), QStringLiteral("105.60"));
    EXPECT_EQ(m2De("02"), QStringLiteral("281.25"));

    // The same stored value that is too large, as in FalhaNoMeioDeixaOAlvoComoEstava, now makes
    // the copy fail through the screen.
    TestDb::executa(QStringLiteral(
        "insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values ('2024', '03', 99, 9999999999.99)"));
    const QString copiado = retrato(QStringLiteral("2025"));
    msgs.limpa();
    msgs.responde({vbYes});
    form->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->click();
    // Exactly two messages: the question and the failure naming step 3. transacaoAberta records,
    // for each message shown, whether a transaction was open at that moment, and none may be.
    ASSERT_EQ(msgs.mostradas.size(), 2);
    EXPECT_TRUE(msgs.ultima().startsWith(s("A criação parou na etapa \"3 - Valor do M2 Construção\"")))
        << qPrintable(msgs.ultima());
    EXPECT_FALSE(msgs.transacaoAberta.contains(true));
    EXPECT_EQ(retrato(QStringLiteral("2025")), copiado);

    // An unreadable percentage is refused before the question.
    msgs.limpa();
    // "1,2,3" cannot be read as a percentage. The only message is the refusal, shown before any
    // question is asked.
    txt("MaskEdBox1")->setText(QStringLiteral("1,2,3"));
    form->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->click();
    EXPECT_EQ(msgs.textos(), QStringList{s("Percentual de ajuste inválido.")});
}

}  // namespace
