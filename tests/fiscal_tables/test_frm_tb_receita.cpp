// The revenues, their screen and their accounting parameters.
#include "FormFiscal.h"
#include "support/Digita.h"

#include <QTabWidget>

namespace {

const QString Ano = QString::number(QDate::currentDate().year());
const QString Mes = QString::number(QDate::currentDate().month()).rightJustified(2, '0');

class FrmTbReceitaTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbCalendarioF"),
                       QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbUFM"), QStringLiteral("TbDam"),
                       QStringLiteral("TbParametrosCont"), QStringLiteral("TbCodigos"), QStringLiteral("TbAlcada")});
        TestDb::executa({
            QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001','UFM X QUANTIDADE','0'), "
                           "('008','ATUALIZAÇÃO POR FAIXAS','0'), ('006','ATIVIDADE X UFM','0')"),
            QStringLiteral("insert into TbCalendarioF values ('01','PARCELAS DO IPTU','2024')"),
            QStringLiteral("insert into TbCalendarioFAux values ('01','2024','01','2024-03-10','03'), "
                           "('01','2023','01','2023-03-10','03')"),
            QStringLiteral("insert into TbUFM values ('%1','%2',3.5)").arg(Ano, Mes),
            QStringLiteral("insert into TbReceitas (Receita, Descricao, Formula, Codigo_Contabil, Periodo, Tipo_Tributo, "
                           "TipoVencimento, Imovel, Inscricao_Municipal, Sigla, Lei_Criacao, BaseDeCalculo, FormulaAtu, "
                           "Divida_Ativa, Parcelamento, Receita_Parcelamento, Receita_Divida_Ativa, GrupoVencimento, "
                           "Faixa_I_1, Faixa_F_1, Aliquota_Multa_F1, Aliquota_Juros_F1, Qtd_Max_Parcelas, Exercicio, "
                           "QuantidadeUFM, Desativar, Atualizar, DescontoVencto, Tipo_Edificacao) values "
                           "('001','IPTU','001','1.1.1','4','0','1','1','0','IPTU','LEI 5/1990','03-Valor venal Imóvel',"
                           "'008','0','0','060','050','01',1,30,2,1,10,'2020',10.5,'0','1',5,'1')"),
            QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Divida_Ativa, Parcelamento, Exercicio) values "
                           "('050','DÍVIDA ATIVA DO IPTU','DA','1','0','%1'), ('060','PARCELAMENTO','PARC','0','1','%1'), "
                           "('070','DÍVIDA ANTIGA','DAA','1','0','2000'), ('080','TAXA COMUM','TX','0','0','%1')")
                .arg(ExercicioAtualDoTeste()),
            QStringLiteral("insert into TbDam (DAM, Receita) values ('00000001','001')"),
            QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, SepararJM, "
                           "Usuario_Inclusao, Data_Inclusao) values ('001','2024','4.1','IPTU 2024','0','007','2024-01-02')"),
            QStringLiteral("insert into TbCodigos (TbReceita) values ('080')"),
        });
        preparaUsuario();
        ReceitaExpediente.clear();
    }
    static QString ExercicioAtualDoTeste() { return Ano; }

    void abreReceitas() {
        abre(QStringLiteral("FrmTbReceita"));
        abas = ctl<QTabWidget>("SSTabRec");
    }
    QString coluna(const char* receita, const char* col) {
        return Coluna(QStringLiteral("select * from TbReceitas where Receita='%1'").arg(QLatin1String(receita)),
                      QString::fromLatin1(col));
    }
    QString texto(const char* nome) { return ValorDe(ctl<QWidget>(nome)); }
    static QString ValorDe(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return QString();
    }
    bool marcado(const char* nome) { return ctl<QAbstractButton>(nome)->isChecked(); }
    void escreve(const char* nome, const QString& valor) {
        auto* e = ctl<QLineEdit>(nome);
        e->setText(valor);
    }
    void vaiParaAba(int i) { abas->setCurrentIndex(i); }

    QTabWidget* abas = nullptr;
};

TEST_F(FrmTbReceitaTeste, CargaDeUmaReceita) {
    abreReceitas();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Receitas (Créditos Tributários)"));
    EXPECT_EQ(botao("CmdRetorna")->text(), QStringLiteral("&Voltar"));
    EXPECT_EQ(codigo()->count(), 5);
    EXPECT_EQ(ctl<QComboBox>("CboFormula")->count(), 3);
    EXPECT_EQ(ctl<QComboBox>("CboGrupoVencimento")->count(), 1);
    EXPECT_EQ(ctl<QComboBox>("CboReceita_Divida_Ativa")->count(), 2);
    EXPECT_EQ(ctl<QComboBox>("CboReceita_Parcelamento")->count(), 1);
    EXPECT_EQ(texto("lblValor"), QStringLiteral("0,00"));
    navegando();

    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("1"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(texto("TxtDescricao"), QStringLiteral("IPTU"));
    EXPECT_EQ(texto("TxtCodigo_Contabil"), QStringLiteral("1.1.1"));
    EXPECT_TRUE(marcado("OptPeriodo_4"));
    EXPECT_TRUE(marcado("OptTipoTributo_0"));
    EXPECT_TRUE(marcado("OptTipoVencimento_1"));
    EXPECT_TRUE(marcado("ChkImovel"));
    EXPECT_EQ(ctl<QComboBox>("CboBaseCalculo1")->count(), 6);  // the property bases
    EXPECT_EQ(texto("CboBaseCalculo1"), QStringLiteral("03-Valor venal Imóvel"));
    EXPECT_EQ(texto("LblFormula"), QStringLiteral("001"));
    EXPECT_EQ(texto("CboFormula"), QStringLiteral("UFM X QUANTIDADE"));
    EXPECT_EQ(texto("LblFormulaAtu"), QStringLiteral("008"));
    EXPECT_EQ(texto("CboFormulaAtu"), QStringLiteral("ATUALIZAÇÃO POR FAIXAS"));
    EXPECT_EQ(texto("LblGrupoVenc"), QStringLiteral("01"));
    EXPECT_EQ(texto("CboGrupoVencimento"), QStringLiteral("PARCELAS DO IPTU"));
    EXPECT_EQ(texto("LblDividaAtiva"), QStringLiteral("050"));
    EXPECT_EQ(texto("CboReceita_Divida_Ativa"), QStringLiteral("DÍVIDA ATIVA DO IPTU"));
    EXPECT_EQ(texto("CboReceita_Parcelamento"), QStringLiteral("PARCELAMENTO"));
    EXPECT_EQ(texto("MskFaixa_F_1"), QStringLiteral("30"));
    EXPECT_EQ(texto("MskAliquota_Multa_F1"), QStringLiteral("2,00"));
    EXPECT_EQ(texto("MskQtd_Max_Parcelas"), QStringLiteral("10"));
    EXPECT_EQ(texto("MskValor"), QStringLiteral("10,5000"));
    EXPECT_EQ(texto("lblValor"), QStringLiteral("R$ 36,75"));
    EXPECT_EQ(texto("CboAtualizacao"), QStringLiteral("1 - Pela UFM"));
    EXPECT_EQ(texto("mskDesconto"), QStringLiteral("5,00"));
    EXPECT_EQ(texto("CboTipoEdificacao"), QStringLiteral("1 - Casa"));
    // The instalments of the group in every exercise, by exercise and date.
    auto* datas = ctl<QTableView>("DataGGrupoVencimento");
    ASSERT_EQ(LinhasDaGrade(datas), 2);
    EXPECT_EQ(CelulaDaGrade(datas, 0, 1), QStringLiteral("2023"));
    // The accounting parameters of the revenue.
    auto* parametros = ctl<QTableView>("DtParametros");
    ASSERT_EQ(LinhasDaGrade(parametros), 1);
    EXPECT_EQ(parametros->model()->columnCount(), 10);
    EXPECT_EQ(CelulaDaGrade(parametros, 0, 2), QStringLiteral("IPTU 2024"));
    EXPECT_FALSE(ctl<QWidget>("TxtDescricao")->isEnabled());

    // Altering rewrites every column, the working exercise included.
    botao("CmdEdita")->click();
    EXPECT_EQ(abas->currentIndex(), 0);
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("001", "Exercicio"), Ano);
    EXPECT_EQ(coluna("001", "Periodo"), QStringLiteral("4"));
    EXPECT_EQ(coluna("001", "TipoVencimento"), QStringLiteral("1"));
    EXPECT_EQ(coluna("001", "Formula"), QStringLiteral("001"));
    EXPECT_EQ(coluna("001", "FormulaAtu"), QStringLiteral("008"));
    EXPECT_EQ(coluna("001", "QuantidadeUFM"), QStringLiteral("10.5000"));
    EXPECT_EQ(coluna("001", "Tipo_Edificacao"), QStringLiteral("1"));
    EXPECT_EQ(coluna("001", "Atualizar"), QStringLiteral("1"));
    EXPECT_EQ(coluna("001", "Receita_Divida_Ativa"), QStringLiteral("050"));
    EXPECT_EQ(coluna("001", "Faixa_F_1"), QStringLiteral("30"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    navegando();
}

TEST_F(FrmTbReceitaTeste, SemUfmDoMes) {
    TestDb::limpa({QStringLiteral("TbUFM")});
    ScriptMensagens msgs;
    abreReceitas();
    EXPECT_EQ(msgs.textos(),
              QStringList{QStringLiteral("Atenção - A tabela de UFM para o exercício e mês atual não foi informada!")});
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Consulta UFM atual"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    botao("CmdNovo")->click();
    escreve("MskValor", QStringLiteral("10"));
    EXPECT_EQ(texto("lblValor"), QStringLiteral("R$ 10,00"));
}

TEST_F(FrmTbReceitaTeste, NovaReceitaERecusasDaGravacao) {
    abreReceitas();
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), ctl<QWidget>("TxtDescricao"));
    EXPECT_EQ(texto("CboAtualizacao"), QString());
    Digita(ctl<QWidget>("TxtDescricao"), QStringLiteral("taxa de lixo"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), ctl<QWidget>("TxtDescricao"));

    msgs.limpa();
    Digita(ctl<QWidget>("TxtSigla"), QStringLiteral("tl"));
    escreve("MskAliquota_Juros_F1", QStringLiteral("1"));  // interest alone does not do
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Deve-se informar no mínimo um parâmetro para cálculo da atualização, "
                                            "juros e multa\nInforme os percentuais de multa/juros ou informe uma "
                                            "fórmula para este cálculo."));
    EXPECT_EQ(msgs.mostradas[0].estilo, int(vbOKOnly));
    EXPECT_EQ(foco(), ctl<QWidget>("CboFormulaAtu"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(texto("TxtDescricao"), QStringLiteral("TAXA DE LIXO"));

    escreve("MskAliquota_Multa_F1", QStringLiteral("2,5"));
    escreve("MskFaixa_F_1", QStringLiteral("12345"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(coluna("081", "Descricao"), QStringLiteral("TAXA DE LIXO"));
    EXPECT_EQ(coluna("081", "Sigla"), QStringLiteral("TL"));
    // No option chosen: the first of each group.
    EXPECT_EQ(coluna("081", "Periodo"), QStringLiteral("0"));
    EXPECT_EQ(coluna("081", "Tipo_Tributo"), QStringLiteral("0"));
    EXPECT_EQ(coluna("081", "TipoVencimento"), QStringLiteral("0"));
    EXPECT_EQ(coluna("081", "Faixa_I_1"), QStringLiteral("0"));
    EXPECT_EQ(coluna("081", "Faixa_F_1"), QStringLiteral("9999"));
    EXPECT_EQ(coluna("081", "Aliquota_Multa_F1"), QStringLiteral("2.50"));
    EXPECT_EQ(coluna("081", "Aliquota_Padrao"), QStringLiteral("0.00"));
    EXPECT_EQ(coluna("081", "DescontoAdimplencia"), QStringLiteral("0.00"));
    EXPECT_EQ(coluna("081", "Atualizar"), QString());
    EXPECT_EQ(coluna("081", "Tipo_Edificacao"), QStringLiteral("99"));
    EXPECT_EQ(coluna("081", "Imovel"), QStringLiteral("0"));
    EXPECT_EQ(coluna("081", "Formula"), QString());
    EXPECT_EQ(coluna("081", "Exercicio"), Ano);
    EXPECT_EQ(abas->currentIndex(), 0);
    navegando();
}

TEST_F(FrmTbReceitaTeste, TaxaDeExpedienteExigeFormula) {
    ReceitaExpediente = QStringLiteral("001");
    abreReceitas();
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("001"));
    botao("CmdEdita")->click();
    ctl<QComboBox>("CboFormula")->clearEditText();
    EXPECT_EQ(texto("LblFormula"), QString());
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("A Taxa de Expediente deve, obrigatoriamente, possuir uma fórmula.")});
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Cadastro da Taxa de Expediente"));
    EXPECT_EQ(foco(), ctl<QWidget>("CboFormula"));
    EXPECT_EQ(coluna("001", "Formula"), QStringLiteral("001"));
}

TEST_F(FrmTbReceitaTeste, ExclusaoRecusadaPorDamEConfirmada) {
    abreReceitas();
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("001"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\nDocumento de "
                                            "Arrecadação"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Exclusão de Registros"));
    EXPECT_EQ(coluna("001", "Descricao"), QStringLiteral("IPTU"));
    navegando();

    // A revenue only linked by others and by accounting parameters goes.
    TestDb::executa(QStringLiteral("insert into TbParametrosCont (Receita, Exercicio) values ('050','2024')"));
    msgs.limpa();
    msgs.responde({vbYes});
    saiCodigo(QStringLiteral("50"));
    EXPECT_EQ(texto("TxtSigla"), QStringLiteral("DA"));
    botao("CmdEdita")->click();  // the rule of the fine rate holds for a deletion too
    escreve("MskAliquota_Multa_F1", QStringLiteral("2"));
    botao("CmdGrava")->click();
    saiCodigo(QStringLiteral("50"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(coluna("050", "Descricao"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosCont where Receita='050'")), 1);
    EXPECT_EQ(coluna("001", "Receita_Divida_Ativa"), QStringLiteral("050"));
}

TEST_F(FrmTbReceitaTeste, PesquisaPorTeclaESairEmDoisTempos) {
    abreReceitas();
    pesquisa.resposta = QStringLiteral("060");
    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("p"));
    EXPECT_EQ(pesquisa.aberturas, 1);
    EXPECT_EQ(pesquisa.tabela, TabelaPesquisada::Receita);
    EXPECT_EQ(pesquisa.tecla, QString());
    EXPECT_EQ(texto("TxtDescricao"), QStringLiteral("PARCELAMENTO"));
    reativa();

    botao("CmdRetorna")->click();
    ASSERT_FALSE(form.isNull());
    navegando();
    EXPECT_EQ(texto("TxtDescricao"), QString());
    botao("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmTbReceitaTeste, ListasFixasECompletacoes) {
    abreReceitas();
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    vaiParaAba(1);
    auto* atualizacao = ctl<QComboBox>("CboAtualizacao");
    atualizacao->setFocus();
    atualizacao->lineEdit()->selectAll();
    Digita(atualizacao, QStringLiteral("2"));
    EXPECT_EQ(atualizacao->currentText(), QStringLiteral("2 - Pelo Índice Oficial"));
    atualizacao->lineEdit()->selectAll();
    Digita(atualizacao, QStringLiteral("7"));
    EXPECT_EQ(atualizacao->currentText(), QStringLiteral("7"));

    auto* tipo = ctl<QComboBox>("CboTipoEdificacao");
    struct Caso {
        const char* digitado;
        const char* mostrado;
    };
    for (const Caso& c : {Caso{"13", "1 - Casa"}, Caso{"99", "99 - Todos"}, Caso{"2", "2 - Apartamento Frente"},
                          Caso{"10", "10 - Quiosque"}}) {
        tipo->setFocus();
        Tecla(tipo, Qt::Key_Backspace);  // empties the box
        EXPECT_EQ(tipo->currentText(), QString());
        Digita(tipo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(tipo->currentText(), QString::fromUtf8(c.mostrado)) << c.digitado;
    }
    Digita(tipo, QStringLiteral("X"));  // a letter leaves the first character
    EXPECT_EQ(tipo->currentText(), QStringLiteral("1 - Casa"));

    // The requirement boxes rebuild the base list.
    vaiParaAba(0);
    auto* base = ctl<QComboBox>("CboBaseCalculo1");
    ctl<QCheckBox>("ChkImovel")->setChecked(true);
    EXPECT_EQ(base->count(), 6);
    EXPECT_TRUE(ctl<QWidget>("FrmImovel1")->isEnabled());
    ctl<QCheckBox>("ChkInscricao")->setChecked(true);
    EXPECT_EQ(base->count(), 9);
    EXPECT_EQ(base->itemText(6), QStringLiteral("50-Movimento apurado no mês"));
    EXPECT_FALSE(ctl<QWidget>("FrmImovel1")->isEnabled());
    EXPECT_EQ(tipo->currentText(), QString());
    ctl<QCheckBox>("ChkImovel")->setChecked(false);
    ctl<QCheckBox>("ChkInscricao")->setChecked(false);
    EXPECT_EQ(base->count(), 0);
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // The due-date group by its description, and the kind of due date.
    vaiParaAba(1);
    auto* grupo = ctl<QComboBox>("CboGrupoVencimento");
    ctl<QRadioButton>("OptTipoVencimento_0")->setChecked(true);
    EXPECT_FALSE(grupo->isEnabled());
    ctl<QRadioButton>("OptTipoVencimento_1")->setChecked(true);
    EXPECT_TRUE(grupo->isEnabled());
    grupo->setFocus();
    grupo->setEditText(QStringLiteral("PARCELAS DO IPTU"));
    Tecla(grupo, Qt::Key_Tab);
    EXPECT_EQ(texto("LblGrupoVenc"), QStringLiteral("01"));
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DataGGrupoVencimento")), 2);
}

TEST_F(FrmTbReceitaTeste, FormulasEReceitasVinculadas) {
    abreReceitas();
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    auto* formula = ctl<QComboBox>("CboFormula");
    auto* atualizacao = ctl<QComboBox>("CboFormulaAtu");
    formula->setEditText(QStringLiteral("ATIVIDADE X UFM"));
    EXPECT_EQ(texto("LblFormula"), QStringLiteral("006"));
    atualizacao->setFocus();
    atualizacao->setEditText(QStringLiteral("ATIVIDADE X UFM"));
    Tecla(atualizacao, Qt::Key_Tab);
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("A fórmula não pode ser a mesma para cálculo")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    EXPECT_EQ(atualizacao->currentText(), QString());
    EXPECT_EQ(texto("LblFormulaAtu"), QString());
    EXPECT_EQ(foco(), atualizacao);

    // An update formula takes the place of the bands.
    atualizacao->setEditText(QStringLiteral("ATUALIZAÇÃO POR FAIXAS"));
    Tecla(atualizacao, Qt::Key_Tab);
    EXPECT_EQ(texto("LblFormulaAtu"), QStringLiteral("008"));
    EXPECT_FALSE(ctl<QWidget>("FreJuros")->isEnabled());
    atualizacao->setFocus();
    atualizacao->clearEditText();
    Tecla(atualizacao, Qt::Key_Tab);
    EXPECT_TRUE(ctl<QWidget>("FreJuros")->isEnabled());

    // Linked revenues: found by description among those of the working exercise.
    vaiParaAba(1);
    struct Caso {
        const char* caixa;
        const char* rotulo;
        const char* descricao;
        const char* codigo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CboReceita_Divida_Ativa", "LblDividaAtiva", "DÍVIDA ATIVA DO IPTU", "050", nullptr},
        {"CboReceita_Divida_Ativa", "LblDividaAtiva", "DÍVIDA ANTIGA", "", nullptr},  // another exercise
        {"CboReceita_Divida_Ativa", "LblDividaAtiva", "TAXA COMUM", "", "Está não é uma receita de Dívida Ativa"},
        {"CboReceita_Parcelamento", "LblParcelamento", "PARCELAMENTO", "060", nullptr},
        {"CboReceita_Parcelamento", "LblParcelamento", "TAXA COMUM", "", "Está não é uma receita de Parcelamento"},
    };
    for (const Caso& c : casos) {
        msgs.limpa();
        auto* caixa = ctl<QComboBox>(c.caixa);
        caixa->setFocus();
        caixa->setEditText(QString::fromUtf8(c.descricao));
        Tecla(caixa, Qt::Key_Tab);
        EXPECT_EQ(texto(c.rotulo), QString::fromLatin1(c.codigo)) << c.descricao;
        EXPECT_EQ(msgs.textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << c.descricao;
        if (c.mensagem) {
            EXPECT_EQ(caixa->currentText(), QString());
        }
    }
}

TEST_F(FrmTbReceitaTeste, ParametrosContabeisPorExercicio) {
    abreReceitas();
    ScriptMensagens msgs;
    auto* exercicio = ctl<QLineEdit>("TxtExercicio");
    auto botoes = [this] {
        QStringList r;
        for (const char* b : {"CmdIncluiRec", "CmdAlteraRec", "CmdGravaRec", "CmdRemoveRec"})
            if (botao(b)->isEnabled()) r << QString::fromLatin1(b);
        return r;
    };
    auto digitaExercicio = [&](const QString& ano) {
        exercicio->setFocus();
        Digita(exercicio, ano);
        Tecla(exercicio, Qt::Key_Tab);
    };

    // A revenue being created has no parameters yet.
    botao("CmdNovo")->click();
    vaiParaAba(2);
    digitaExercicio(QStringLiteral("2025"));
    EXPECT_EQ(botoes(), QStringList());
    botao("CmdRetorna")->click();  // with no code, Voltar closes the form
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreReceitas();
    exercicio = ctl<QLineEdit>("TxtExercicio");

    saiCodigo(QStringLiteral("001"));
    botao("CmdEdita")->click();
    vaiParaAba(2);
    digitaExercicio(QStringLiteral("20X5"));
    EXPECT_EQ(botoes(), QStringList());

    digitaExercicio(QStringLiteral("2025"));
    EXPECT_EQ(botoes(), QStringList{QStringLiteral("CmdIncluiRec")});
    EXPECT_EQ(foco(), botao("CmdIncluiRec"));
    EXPECT_FALSE(ctl<QWidget>("TxtCodPadrao")->isEnabled());
    botao("CmdIncluiRec")->click();
    EXPECT_EQ(botoes(), QStringList{QStringLiteral("CmdGravaRec")});
    EXPECT_EQ(foco(), ctl<QWidget>("TxtCodPadrao"));
    Digita(ctl<QWidget>("TxtCodPadrao"), QStringLiteral("4.1.2"));
    Digita(ctl<QWidget>("TxtDescPadrao"), QStringLiteral("iptu 2025"));
    Digita(ctl<QWidget>("TxtCodMulta"), QStringLiteral("4.9"));
    ctl<QCheckBox>("ChkSeparar")->setChecked(true);
    botao("CmdGravaRec")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Para separar juros e multa do valor atualizado é necessário "
                                                        "informar os códigos")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosCont where Exercicio='2025'")), 0);
    EXPECT_EQ(botoes(), QStringList());
    EXPECT_EQ(texto("TxtCodMulta"), QStringLiteral("4.9"));

    // Back through the exercise box, with "Não limpar campos" ticked.
    ctl<QCheckBox>("chkLimpar")->setChecked(true);
    exercicio->setFocus();
    EXPECT_EQ(exercicio->text(), QStringLiteral("2025"));
    Tecla(exercicio, Qt::Key_Tab);
    botao("CmdIncluiRec")->click();
    Digita(ctl<QWidget>("TxtCodJuros"), QStringLiteral("4.8"));
    botao("CmdGravaRec")->click();
    Recordset novo(QStringLiteral("select * from TbParametrosCont where Receita='001' and Exercicio='2025'"));
    ASSERT_EQ(novo.recordCount(), 1);
    EXPECT_EQ(novo.texto(QStringLiteral("DescPadrao")), QStringLiteral("IPTU 2025"));
    EXPECT_EQ(novo.texto(QStringLiteral("SepararJM")), QStringLiteral("1"));
    EXPECT_EQ(novo.texto(QStringLiteral("CodDividaAtiva")), QString());
    EXPECT_FALSE(novo.nulo(QStringLiteral("CodDividaAtiva")));
    EXPECT_EQ(novo.texto(QStringLiteral("Usuario_Inclusao")), QStringLiteral("001"));
    EXPECT_EQ(novo.data(QStringLiteral("Data_Inclusao")), QDate::currentDate());
    EXPECT_EQ(novo.texto(QStringLiteral("Usuario_Alteracao")), QStringLiteral("001"));
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DtParametros")), 2);

    // An existing exercise: its accounts, then Altera keeps the creation pair.
    ctl<QCheckBox>("chkLimpar")->setChecked(false);
    exercicio->setFocus();
    EXPECT_EQ(exercicio->text(), QString());
    Digita(exercicio, QStringLiteral("2024"));
    Tecla(exercicio, Qt::Key_Tab);
    EXPECT_EQ(botoes(), (QStringList{QStringLiteral("CmdAlteraRec"), QStringLiteral("CmdRemoveRec")}));
    EXPECT_EQ(texto("TxtDescPadrao"), QStringLiteral("IPTU 2024"));
    botao("CmdAlteraRec")->click();
    auto* descricao = ctl<QLineEdit>("TxtDescPadrao");
    descricao->clear();
    Digita(descricao, QStringLiteral("IPTU EXERCÍCIO 2024"));
    botao("CmdGravaRec")->click();
    Recordset alterado(QStringLiteral("select * from TbParametrosCont where Receita='001' and Exercicio='2024'"));
    ASSERT_EQ(alterado.recordCount(), 1);
    EXPECT_EQ(alterado.texto(QStringLiteral("DescPadrao")), QStringLiteral("IPTU EXERCÍCIO 2024"));
    EXPECT_EQ(alterado.texto(QStringLiteral("Usuario_Inclusao")), QStringLiteral("007"));
    EXPECT_EQ(alterado.data(QStringLiteral("Data_Inclusao")), QDate(2024, 1, 2));
    EXPECT_EQ(alterado.data(QStringLiteral("Data_Ultima_Alteracao")), QDate::currentDate());

    // Choosing a grid row fills the tab from the grid.
    auto* grade = ctl<QTableView>("DtParametros");
    EscolheLinhaDaGrade(grade, 1);
    EscolheLinhaDaGrade(grade, 0);
    EXPECT_EQ(exercicio->text(), CelulaDaGrade(grade, 0, 0));

    // Remove asks its own question; the grid shows what is left.
    msgs.limpa();
    msgs.responde({vbYes});
    digitaExercicio(QStringLiteral("2025"));
    botao("CmdRemoveRec")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão deste parâmetro")});
    EXPECT_EQ(msgs.mostradas[0].botoes(), int(vbYesNo));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbParametrosCont where Receita='001'")), 1);
    EXPECT_EQ(LinhasDaGrade(grade), 1);
    EXPECT_EQ(botoes(), QStringList());
}

}  // namespace
