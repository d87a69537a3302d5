// The act DAM form as a clerk uses it with the keyboard: a group and an act
// chosen and priced by the act's value in fiscal units or by its revenues'
// formulas, the parties, dates and instalment count given, the DAM saved
// (and printed) with its revenue lines, expediente fee and instalments; and
// every refusal on the way, which writes nothing.
#include "FormDamTeste.h"

#include "core/Chamador.h"
#include "dam/ChamadaImpressaoDam.h"
#include "dam/FrmDamAto.h"
#include "support/Digita.h"

using namespace DamTeste;

namespace {

// The working day on or after the date.
QDate DiaUtil(QDate d) {
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    return d;
}

class FrmDamAtoTeste : public FormTesteDam<FrmDamAto> {
protected:
    void SetUp() override {
        // The fixture is prepared before the tables are reset and filled, so the rows below are
        // the only groups, revenues, acts, people and units each test sees.
        Prepara();
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbPessoas"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbGrupoAtosAcoes"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbFeriados"),
                       QStringLiteral("TbCalendarioFAux")});
        // Prices follow from these rows with the month's UFM of 10: act 0012 is 2 UFM fixed plus
        // revenue 021 at 1,5 UFM; act 0013 takes revenue 022's 10 UFM by formula with up to 3
        // instalments; act 0014 is 0,5 UFM per metre; 0015 and 0016 have no valid revenue; 0017
        // pairs a revenue without formula with 021.
        TestDb::executa(
            {QStringLiteral("insert into TbGrupoAtosAcoes (Grupo, Descricao) values ('001', 'CERTIDOES'), "
                            "('002', 'SERVICOS')"),
             QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Formula, QuantidadeUFM, Periodo, Imovel, "
                            "Inscricao_Municipal, Qtd_Max_Parcelas) values "
                            "('020', 'CERTIDAO NEGATIVA', 'CND', '', 0, '5', '0', '0', 1), "
                            "('021', 'TAXA DE SERVICO', 'TXS', '001', 1.5, '5', '0', '0', 0), "
                            "('022', 'LICENCA', 'LIC', '001', 10, '2', '1', '0', 3), "
                            "('099', 'EXPEDIENTE', 'EXP', '001', 2, '5', '0', '0', 0)"),
             QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0')"),
             QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
             QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
             QStringLiteral(
                 "insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, IgnorarFormula, "
                 "Valor_Fixo, Valor_por_Und, DescricaoUnidade, Imovel, Inscricao_Municipal, BaseCalculo) values "
                 "('0012', '001', 'CERTIDAO', '020', null, '021', '1', 2, null, null, '0', '0', '0'), "
                 "('0013', '001', 'ALVARA PROVISORIO', '022', null, null, '0', 0, null, null, '0', '1', '1'), "
                 "('0014', '002', 'METRO DE MURO', '020', null, null, '1', 0, 0.5, 'METROS', '0', '0', '0'), "
                 "('0015', '001', 'SEM RECEITA', null, null, null, '1', 1, null, null, '0', '0', '0'), "
                 "('0016', '001', 'RECEITA FALTANDO', '020', '777', null, '1', 1, null, null, '0', '0', '0'), "
                 "('0017', '001', 'TAXA SIMPLES', '020', '021', null, '0', 0, null, null, '0', '0', '0')"),
             QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Cpf, CNPJ, InscricaoMunicipal) "
                            "values ('000010', '1', 'MARIA DA SILVA', '12345678909', null, '12345678'), "
                            "('000012', '2', 'EMPRESA SEM INSCRICAO', null, '11222333000181', null)"),
             QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000020', '000010')")});
        // Revenue 099 is the expediente fee, 2 UFM or 20,00, added only when ChkTxaExpediente is
        // ticked.
        ReceitaExpediente = QStringLiteral("099");
        // Tests may raise this before abre(), as EscolhasRecusadas does, since it is set here and
        // not inside the form.
        MaxParcelas = 45;
        MinimoParcelaUfm = Decimal(1);  // minimum instalment 10,00
        registraMenus();
    }

    // Each call opens a fresh form, so a test can save, let the form close and open it again.
    void abre() { abreForm("FrmDamAto"); }

    // Group and act typed as the clerk types them.
    void escolheAto(const char* grupo, const char* ato) {
        digita("CboGrupo", QString::fromLatin1(grupo));
        digita("CboAto", QString::fromLatin1(ato));
    }

    // The form closed after its save.
    bool fechou() {
        // The form is released through deferred deletion, so pending deletes are run first or form
        // and the registry entry would still be alive when checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !form && !Forms::instancia(QStringLiteral("FrmDamAto"));
    }
};

TEST_F(FrmDamAtoTeste, AbreComAsListas) {
    abre();
    EXPECT_EQ(form->windowTitle(), s("Lançamento de DAM por Ato ou Serviço Municipal"));
    // menus records each state the main window's menus were set to: false when the form opened,
    // then true when it closes.
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(nomeDoFoco(), s("CboGrupo"));
    QComboBox* grupos = ctl<QComboBox>("CboGrupo");
    ASSERT_EQ(grupos->count(), 2);
    EXPECT_EQ(grupos->itemText(0), s("001 - CERTIDOES"));
    // The UFM label shows the row inserted for the current month and year.
    EXPECT_EQ(valor("LblUFM"), s("10,00"));
    QComboBox* contribuintes = ctl<QComboBox>("CboContribuinte");
    ASSERT_EQ(contribuintes->count(), 2);
    // Only TbPessoas rows are listed, and 000012 comes before 000010 in the combo.
    EXPECT_EQ(contribuintes->itemText(0), s("000012"));
    EXPECT_EQ(valor("lblUsuario_Inclusao"), CodUsuario);
    EXPECT_EQ(valor("lblData_Inclusao"), Hoje());
    EXPECT_FALSE(ctl("CmdGrava")->isEnabled());
    EXPECT_FALSE(ctl("CmdImprime")->isEnabled());
    EXPECT_TRUE(ctl<QCheckBox>("ChkImpDam")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>("ChkTxaExpediente")->isChecked());
    EXPECT_FALSE(ctl("MskQtde")->isVisible());
    // The form's minimum size must fit a 1366 by 640 screen area.
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 640);
    // Closing gives the main window its menus back.
    form->close();
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmDamAtoTeste, PeloValorFixoComTaxaDeExpediente) {
    abre();
    ScriptMensagens msgs;
    // Typing "1" is matched against the padded group code 001, and the focus moves on to the act.
    digita("CboGrupo", s("1"));
    EXPECT_EQ(valor("CboGrupo"), s("001 - CERTIDOES"));
    EXPECT_EQ(nomeDoFoco(), s("CboAto"));
    EXPECT_EQ(ctl<QComboBox>("CboAto")->findText(s("0012 - CERTIDAO")) >= 0, true);
    digita("CboAto", s("12"));
    // 2 UFM of 10,00 for the act itself, the third revenue by its formula (1,5 UFM).
    EXPECT_EQ(valor("CboAto"), s("0012 - CERTIDAO"));
    EXPECT_EQ(valor("LblDescReceita"), s("CND - CERTIDAO NEGATIVA"));
    EXPECT_EQ(valor("LblReceita2"), QString());
    EXPECT_EQ(valor("LblReceita3"), s("TXS"));
    // 20,00 for the act's 2 UFM plus 15,00 for revenue 021's 1,5 UFM gives 35,00, while
    // preco().principal keeps only the 20,00.
    EXPECT_EQ(valor("lblValor"), s("35,00"));
    EXPECT_EQ(form->preco().principal.valor, d("20"));
    EXPECT_TRUE(form->preco().ignoraFormula);
    // Revenue 020 allows a single instalment, so the count is fixed at 1 and the label speaks of a
    // single due date.
    EXPECT_FALSE(ctl("MskQtd_Parcelas")->isEnabled());
    EXPECT_EQ(valor("MskQtd_Parcelas"), s("1__"));
    EXPECT_EQ(valor("Label7"), s("Vencto parc única:"));
    // A single instalment falls due tomorrow as it is, without moving off a weekend.
    EXPECT_EQ(valor("MskDataVencimento"), FormataData(QDate::currentDate().addDays(1)));
    EXPECT_EQ(nomeDoFoco(), s("TxtObservacao"));
    Digita(foco(), s("processo 15"));
    enter();
    EXPECT_EQ(nomeDoFoco(), s("CboContribuinte"));
    EXPECT_EQ(valor("MskPeriodo_Inicial"), Hoje());
    // "10" selects taxpayer 000010, whose name and CPF then fill the labels and enable saving.
    Digita(foco(), s("10"));
    enter();
    EXPECT_EQ(valor("CboContribuinte"), s("000010"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA SILVA"));
    EXPECT_EQ(valor("LblCpfCnpj"), s("12345678909"));
    EXPECT_TRUE(ctl("CmdGrava")->isEnabled());
    ctl<QCheckBox>("ChkTxaExpediente")->setChecked(true);
    ctl<QCheckBox>("ChkImpDam")->setChecked(false);
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_TRUE(fechou());
    EXPECT_EQ(menus, (QList<bool>{false, true}));

    const QString dam = s("00000001");
    // Read against the fixture, the three counts are one header, one instalment row and the two
    // TbReceitasDam rows for 021 and 099.
    EXPECT_EQ(Linhas(dam), s("1/1/2"));
    // 20,00 for the act, 15,00 of its revenue and 20,00 of the fee (2 UFM).
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("55.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Receita")), s("020"));
    EXPECT_EQ(DoCabecalho(dam, s("Contribuinte")), s("000010"));
    // The note is saved in capitals behind the act's description and a colon.
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("CERTIDAO: PROCESSO 15"));
    // The act's own 20,00 is stored as the first calculation base at 100 percent of quantity 1.
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("20.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Aliquota_Base_Calc1")), s("100.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtde_Base_Calculo1")), s("1.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("1"));
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")) + DoCabecalho(dam, s("AnoRef")), Mes() + Ano());
    EXPECT_EQ(DoCabecalho(dam, s("Periodo_Inicial")), Hoje());
    EXPECT_EQ(DoCabecalho(dam, s("Data_Vencto")), FormataData(QDate::currentDate().addDays(1)));
    EXPECT_EQ(DoCabecalho(dam, s("Dia_Vencimento")), QString::number(QDate::currentDate().addDays(1).day()));
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Inclusao")), CodUsuario);
    // Revenue 020 of the header gets no TbReceitasDam row; only the linked revenue and the fee do.
    EXPECT_EQ(Coluna(s("select group_concat(concat(Receita, ' ', Valor) order by Receita) as L from TbReceitasDam"),
                     s("L")),
              s("021 15.00,099 20.00"));
    // Instalment 00 is the single payment carrying the whole 55,00 and is the one valid for
    // payment.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor")), s("55.00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("ValidoParaPagto")), s("S"));
    ConfereCodigoBarras(dam, s("00"), d("55"), QDate::currentDate().addDays(1));
}

TEST_F(FrmDamAtoTeste, PelaFormulaEmParcelasEImprimeAntesDeFechar) {
    abre();
    ScriptMensagens msgs;
    escolheAto("1", "13");
    // The main revenue's formula: 10 UFM of 10,00; the revenue allows 3 instalments and needs a unit.
    EXPECT_EQ(valor("lblValor"), s("100,00"));
    EXPECT_FALSE(form->preco().ignoraFormula);
    EXPECT_TRUE(form->preco().exigeImovel);
    EXPECT_TRUE(form->preco().exigeInscricao);
    EXPECT_TRUE(ctl("MskQtd_Parcelas")->isEnabled());
    EXPECT_EQ(valor("MskQtd_Parcelas"), s("3__"));
    EXPECT_EQ(valor("Label7"), s("Vencto 1ª parcela:"));
    // The act's BaseCalculo flag shows the first calculation-base field, which is left empty and
    // saved as 0.00.
    EXPECT_TRUE(ctl("MskBase_de_Calculo_1")->isVisible());
    digita("CboContribuinte", s("10"));
    // Units are listed only after a taxpayer is chosen: 000020 belongs to 000010.
    EXPECT_EQ(ctl<QComboBox>("CboImovel")->itemText(0), s("000020"));
    digita("CboImovel", s("20"));
    EXPECT_EQ(valor("CboImovel"), s("000020"));
    // Three due dates one month apart, each moved off weekends, are what the clerk types in the
    // due-date dialog.
    const QDate primeiro = DiaUtil(QDate::currentDate().addMonths(1));
    const QStringList datas{FormataData(primeiro), FormataData(DiaUtil(primeiro.addMonths(1))),
                            FormataData(DiaUtil(primeiro.addMonths(2)))};
    // The date mask takes digits only, so the slashes are dropped before typing.
    digita("MskDataVencimento", QString(datas.first()).remove('/'));
    // The day of the first due date is copied into the due-day field.
    EXPECT_EQ(valor("MskDiaVencto"), primeiro.toString(s("dd")));
    // The due-date dialog proposes nothing for this form: the clerk types every date.
    confirmaVencimentos(datas);
    pressiona("CmdGrava");
    // The print dialog is not part of this build: the clerk is told, and the form closes.
    EXPECT_EQ(msgs.textos(), QStringList{s("O formulário FrmImpDam ainda não está disponível nesta versão do sistema.")});
    EXPECT_TRUE(fechou());

    const QString dam = s("00000001");
    // Four instalment rows: the single payment 00 plus instalments 01 to 03, and no revenue lines
    // since 022 is the header's revenue.
    EXPECT_EQ(Linhas(dam), s("1/4/0"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("100.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Imovel")), s("000020"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("3"));
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("0.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("ALVARA PROVISORIO: "));
    // The instalments add up to the total: the last one takes the cent.
    Recordset rs(s("select concat(Parcela, ' ', Valor, ' ', APagar, ' ', ValidoParaPagto, ' ', Vencimento) as L "
                   "from TbParcelasDam order by Parcela"));
    QStringList linhas;
    for (int i = 0; i < rs.recordCount(); ++i) linhas << rs.texto(i, s("L"));
    const auto iso = [](const QString& t) { return LeData(t)->toString(Qt::ISODate); };
    // 100,00 over 3 gives 33,33 twice and 33,34 last; instalment 00 keeps the full amount but is
    // marked N for the instalments and S for itself, and shares the first due date.
    EXPECT_EQ(linhas, (QStringList{s("00 100.00 100.00 S ") + iso(datas[0]), s("01 33.33 33.33 N ") + iso(datas[0]),
                                   s("02 33.33 33.33 N ") + iso(datas[1]), s("03 33.34 33.34 N ") + iso(datas[2])}));
    // The bar code of the last instalment must encode its 33,34 and its own due date.
    ConfereCodigoBarras(dam, s("03"), d("33.34"), *LeData(datas[2]));

    // The DAM's reference is the month it was issued: another of the same unit
    // and monthly revenue due in this month is refused before anything is written.
    abre();
    msgs.limpa();
    escolheAto("1", "13");
    digita("CboContribuinte", s("10"));
    digita("CboImovel", s("20"));
    // A due date of today keeps the new DAM in the same month as the saved one, so revenue 022
    // with period '2' and the same unit is refused.
    digita("MskDataVencimento", Hoje().remove('/'));
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("Já existem DAM desta receita cadastrada neste período para este imóvel")});
    EXPECT_EQ(nomeDoFoco(), s("MskDataVencimento"));
    // Still the single DAM saved above.
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 1);
}

TEST_F(FrmDamAtoTeste, PelaQuantidadeDoAto) {
    abre();
    ScriptMensagens msgs;
    escolheAto("2", "14");
    EXPECT_TRUE(ctl("MskQtde")->isVisible());
    // The quantity field and its label appear only for an act priced per unit, labelled by
    // DescricaoUnidade.
    EXPECT_EQ(valor("Label19"), s("METROS:"));
    EXPECT_EQ(valor("lblValor"), s("0,00"));
    EXPECT_EQ(nomeDoFoco(), s("MskQtde"));
    Digita(foco(), s("3"));
    // 3 metres of 0,5 UFM.
    EXPECT_EQ(valor("lblValor"), s("15,00"));
    enter();
    digita("CboContribuinte", s("10"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA SILVA"));
    // Backspace starts the taxpayer again.
    ctl("CboContribuinte")->setFocus();
    // Backspace clears both the code and the taxpayer's labels, so a different taxpayer can be
    // typed.
    Tecla(ctl("CboContribuinte"), Qt::Key_Backspace);
    EXPECT_EQ(valor("LblNomeContribuinte"), QString());
    EXPECT_EQ(valor("CboContribuinte"), QString());
    digita("CboContribuinte", s("12"));
    // 000012 has a CNPJ and no registration, which this act does not require.
    EXPECT_EQ(valor("LblCpfCnpj"), s("11222333000181"));
    ctl<QCheckBox>("ChkImpDam")->setChecked(false);
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_TRUE(fechou());
    EXPECT_EQ(DoCabecalho(s("00000001"), s("Valor")), s("15.00"));
    EXPECT_EQ(DaParcela(s("00000001"), s("00"), s("Valor")), s("15.00"));
}

TEST_F(FrmDamAtoTeste, ReceitasLigadasContamUmaVez) {
    // The main revenue's formula gives 0 and the linked one 15,00: the total
    // shown is not taken again as the main value.
    abre();
    ScriptMensagens msgs;
    escolheAto("1", "17");
    // Revenue 020 has no formula and 0 UFM, so only 021's 15,00 counts; saving must not add the
    // shown total to it as the main value.
    EXPECT_EQ(valor("lblValor"), s("15,00"));
    digita("CboContribuinte", s("10"));
    ctl<QCheckBox>("ChkImpDam")->setChecked(false);
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DoCabecalho(s("00000001"), s("Valor")), s("15.00"));
    EXPECT_EQ(DaParcela(s("00000001"), s("00"), s("Valor")), s("15.00"));
    // One revenue line for 021, and the total stays 15,00 rather than 30,00.
    EXPECT_EQ(Linhas(s("00000001")), s("1/1/1"));
}

TEST_F(FrmDamAtoTeste, EscolhasRecusadas) {
    MaxParcelas = 60;  // more than the due dates hold
    abre();
    ScriptMensagens msgs;
    digita("CboGrupo", s("9"));
    // Each refusal is shown with the form's own title and keeps focus on the field.
    EXPECT_EQ(msgs.ultima(), s("Grupo inexistente"));
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(nomeDoFoco(), s("CboGrupo"));
    struct Caso { const char* ato; QString mensagem; };
    // 99 does not exist, 14 belongs to group 002, 15 has no revenue and 16 links revenue 777,
    // which is not in TbReceitas.
    const Caso casos[] = {
        {"99", s("Ato inexistente ou não pertencente a este grupo")},
        {"14", s("Ato inexistente ou não pertencente a este grupo")},  // of another group
        {"15", s("Não existe receita vinculada a este Ato\nSolicite ao administrador do sistema a correção deste "
                 "problema!")},
        {"16", s("A receita vinculada a este Ato é inválida: 777\nSolicite ao administrador do sistema a correção "
                 "deste problema!")},
    };
    for (const Caso& c : casos) {
        msgs.limpa();
        escolheAto("1", c.ato);
        EXPECT_EQ(msgs.ultima(), c.mensagem) << c.ato;
        EXPECT_EQ(nomeDoFoco(), s("CboAto")) << c.ato;
        // A refused act leaves the value label empty instead of 0,00.
        EXPECT_EQ(valor("lblValor"), QString()) << c.ato;
    }
    // Without an act there is nothing to issue.
    digita("CboAto", QString());
    EXPECT_EQ(valor("lblValor"), s("0,00"));
    digita("CboContribuinte", s("10"));
    msgs.limpa();
    pressiona("CmdGrava");
    // With no act chosen there is no revenue, so saving stops before anything is written.
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma receita valida!")});

    // The act asks for a registered taxpayer and for a unit.
    escolheAto("1", "13");
    msgs.limpa();
    digita("CboContribuinte", s("12"));
    // Act 0013 demands a registration and 000012 has none, so the taxpayer is refused and saving
    // stays disabled.
    EXPECT_EQ(msgs.textos(), QStringList{s("Para este tipo de receita é necessária a inscrição municipal")});
    EXPECT_FALSE(ctl("CmdGrava")->isEnabled());
    digita("CboContribuinte", s("10"));
    msgs.limpa();
    pressiona("CmdGrava");
    // Revenue 022 needs a unit, checked on save, and focus goes to the unit combo.
    EXPECT_EQ(msgs.ultima(), s("Informe o código do imóvel...\nEste Ato e/ou Receita, dependem de um imóvel."));
    EXPECT_EQ(nomeDoFoco(), s("CboImovel"));
    // A count above the 45 the due dates hold, or none.
    for (const auto& [qtd, texto] : {std::pair{"46", s("Informe um número menor de parcelas\nA quantidade máxima "
                                                        "permitida pelo sistema é de 45 parcelas")},
                                     std::pair{"0", s("Informe a quantidade de parcelas")}}) {
        msgs.limpa();
        digita("MskQtd_Parcelas", s(qtd));
        EXPECT_EQ(msgs.ultima(), texto) << qtd;
        EXPECT_EQ(nomeDoFoco(), s("MskQtd_Parcelas"));
    }
    // A due date that is no date.
    msgs.limpa();
    digita("MskQtd_Parcelas", s("1"));
    digita("MskDataVencimento", s("31022025"));
    EXPECT_EQ(msgs.ultima(), s("Informe uma data válida!    "));
    // After all the refusals TbDam is still empty, and the counter read by Contador() has no
    // value.
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    EXPECT_EQ(Contador(), s("<nenhum>"));
}

TEST_F(FrmDamAtoTeste, SemDireitoNadaEGravado) {
    EntraSemDireitos();
    // Rights are granted for this form only through the arguments shown; with them the form opens
    // but the save is refused with the user's name and a message.
    DaDireitos("0", "1", "1", "FrmDamAto");
    abre();
    ScriptMensagens msgs;
    escolheAto("1", "12");
    digita("CboContribuinte", s("10"));
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("JOAO\nVocê não tem alçada para gerar este documento")});
    // A refused save leaves the form open.
    EXPECT_FALSE(fechou());
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    EXPECT_EQ(Contador(), s("<nenhum>"));
}

TEST_F(FrmDamAtoTeste, SemUfmDoMesNadaEPrecificadoEmUfm) {
    TestDb::executa(s("delete from TbUFM"));
    ScriptMensagens msgs;
    abre();
    // The missing UFM is reported on opening, the label shows its placeholder and the taxpayer
    // list stays empty.
    EXPECT_EQ(msgs.textos(), QStringList{s("Não existe a UFM da referência atual cadastrada\nAvise ao administrador do "
                                           "sistema")});
    EXPECT_EQ(valor("LblUFM"), s("99.999,99"));
    EXPECT_EQ(ctl<QComboBox>("CboContribuinte")->count(), 0);
    // Neither the act's own value in fiscal units nor a formula in fiscal units has a price.
    for (const char* ato : {"12", "13"}) {
        msgs.limpa();
        escolheAto("1", ato);
        EXPECT_EQ(msgs.ultima(), s("Não existe a UFM da referência atual cadastrada\nAvise ao administrador do sistema"))
            << ato;
        EXPECT_EQ(form->preco().principal.receita, QString()) << ato;
    }
}

TEST_F(FrmDamAtoTeste, ImprimePeloDialogoDeImpressao) {
    // The print dialog is handed the DAM number.
    static QString numero;
    Forms::registra(s("FrmImpDam"), [] {
        auto* f = new Formulario;
        // The print request handed over by the form carries the DAM number just saved.
        numero = TomaPedido(DialogoImpressaoDam).dam;
        // The dialog closes itself once the event loop runs, so the form's wait for it returns and
        // the form can close.
        QTimer::singleShot(0, f, &QDialog::close);
        return f;
    });
    abre();
    ScriptMensagens msgs;
    escolheAto("1", "12");
    digita("CboContribuinte", s("10"));
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(numero, s("00000001"));
    EXPECT_TRUE(fechou());
    // Printing does not change what was saved: one header, one instalment and the line of revenue
    // 021.
    EXPECT_EQ(Linhas(s("00000001")), s("1/1/1"));
}

}  // namespace
