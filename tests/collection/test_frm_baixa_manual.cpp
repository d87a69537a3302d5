// The manual posting form driven as a clerk does, on its named controls: a
// notice created, altered, deleted, reopened and printed; instalments
// checked, posted and taken back; every refusal with its message; the
// cashier mode's own rules.
#include "FormBaixaTeste.h"

#include "core/Chamador.h"
#include "support/JanelaAtiva.h"
#include "support/Digita.h"

using namespace BaixaTeste;

namespace {

// The fixture adds nothing to FormBaixaTeste; its helpers open the form, type into named boxes,
// click buttons and read values, focus and enabled buttons.
class FrmBaixaManualTeste : public FormBaixaTeste {};

// A notice is created, two instalments are posted on it, and one of them is brought back and
// removed, with the database and totals checked after each step.
TEST_F(FrmBaixaManualTeste, AvisoNovoRecebeParcelasETiraUma) {
    // 90.00 over three instalments gives 30,00 each, which is the debt offered below for
    // instalment 02.
    const QString dam = NovoDam(3, "90.00", QDate::currentDate().addDays(10));
    ScriptMensagens msg;
    abre();
    EXPECT_EQ(form->windowTitle(), s("Baixa Manual de Documentos de Arrecadação"));
    // menus records the menus' enabled state; false means they are disabled while the form is
    // open, and unloading later appends true.
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(foco(), QStringLiteral("cboCodigo"));
    // Before any notice is shown, only New, Query and Return are enabled.
    EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
    for (const char* c : {"MskDataBaixa", "CboCodBaixa", "CboConta", "TxtObservacao", "TxtDAM"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;

    // A new notice: the code brings its default account.
    clica("CmdNovo");
    EXPECT_EQ(valor("MskDataBaixa"), Hoje());
    EXPECT_EQ(foco(), QStringLiteral("MskDataBaixa"));
    digita("CboCodBaixa", QStringLiteral("1"));
    // The typed "1" is padded to three digits, and the code fills in its default account 01.
    EXPECT_EQ(valor("CboCodBaixa"), QStringLiteral("001"));
    EXPECT_EQ(valor("LblTipoBaixa"), QStringLiteral("BAIXA MANUAL"));
    EXPECT_EQ(valor("CboConta"), QStringLiteral("01"));
    EXPECT_EQ(valor("LblConta"), QStringLiteral("CAIXA GERAL"));
    // The apostrophe is saved as a blank and the text is uppercased, so "lote d'água" becomes
    // "LOTE D ÁGUA" in the row below.
    digita("TxtObservacao", QStringLiteral("lote d'água"));
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // The number box is not typed by the clerk here; the save draws the number.
    const QString aviso = valor("cboCodigo");
    EXPECT_EQ(aviso, Aviso1);
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Conta, Data, TipoBaixa, CodBaixa, Observacao, Usuario_Inclusao, "
                                    "Data_Inclusao, Qtd_Docs, Valor_Aviso) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("01|%1|M|001|LOTE D ÁGUA|MARIA|%1|0|0.00").arg(QDate::currentDate().toString(Qt::ISODate)));
    // The notice stays on screen for its instalments; "&Voltar" is left, and
    // "&Excluir" for a notice without postings.
    EXPECT_EQ(foco(), QStringLiteral("TxtDAM"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna"}));
    // The number box stays locked while the notice receives its instalments.
    EXPECT_FALSE(ctl("cboCodigo")->isEnabled());

    // The DAM lists its instalments; the check offers the debt.
    digita("TxtDAM", QStringLiteral("1"));
    // Typing "1" is resolved to the full number of the DAM just created.
    EXPECT_EQ(valor("TxtDAM"), dam);
    auto* parcelas = ctl<QComboBox>("CboParcela");
    // The list holds "Única" and then the three instalments, four entries in all.
    ASSERT_EQ(parcelas->count(), 4);
    EXPECT_EQ(parcelas->itemText(0), s("Única"));
    digita("CboParcela", QStringLiteral("2"));
    EXPECT_EQ(valor("CboParcela"), QStringLiteral("02"));
    EXPECT_EQ(valor("LblValorDevido"), QStringLiteral("30,00"));
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("30,00"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna", "CmdIncluiParcela"}));
    // An amount of 29,50, below the 30,00 debt, is accepted.
    digita("MskValorBaixa", QStringLiteral("29,5"));
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // Instalment 02 now carries notice 0000000001, 29.50 and today's date.
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|29.50|%1|M|").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(Situacao(dam), QStringLiteral("02/NSSS"));
    EXPECT_EQ(linhasDaGrade(), 1);
    EXPECT_EQ(valor("LblQtdDocs"), QStringLiteral("1"));
    for (const char* l : {"LblTotalDigitado", "LblTotalLido", "LblValorAviso"}) EXPECT_EQ(valor(l), QStringLiteral("29,50")) << l;
    // After a posting, the DAM box is emptied and focus returns to it for the next document.
    EXPECT_EQ(valor("TxtDAM"), QString());
    EXPECT_EQ(foco(), QStringLiteral("TxtDAM"));

    entra(dam, "03");
    clica("CmdIncluiParcela");
    // 29,50 + 30,00 gives 59,50.
    EXPECT_EQ(valor("LblTotalDigitado"), QStringLiteral("59,50"));
    EXPECT_EQ(Totais(aviso), QStringLiteral("59.50 59.50 59.50 2 | 0.00 0.00 0.00"));

    // A double click brings a posting back; its check offers "Remove".
    auto* grade = ctl<QTableView>("DbgParcelas");
    grade->setFocus();
    grade->selectRow(0);
    // The signal is emitted directly on the selected row instead of simulating a mouse double
    // click.
    emit grade->doubleClicked(grade->currentIndex());
    EXPECT_EQ(valor("TxtDAM"), dam);
    EXPECT_EQ(foco(), QStringLiteral("CboParcela"));
    // Return in the instalment box runs the check; for a posted instalment the amount offered is
    // the 29,50 posted, not the debt.
    Tecla(ctl("CboParcela"), Qt::Key_Return);
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("29,50"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna", "CmdIncluiParcela", "CmdRemoveParcela"}));
    clica("CmdRemoveParcela");
    // After the removal, the instalment's notice, amount and date are emptied.
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("|0.00|<null>|M|"));
    EXPECT_EQ(Situacao(dam), QStringLiteral("03/NSSS"));
    EXPECT_EQ(linhasDaGrade(), 1);
    // 59,50 − 29,50 leaves 30,00, and the notice counts one document.
    EXPECT_EQ(valor("LblTotalDigitado"), QStringLiteral("30,00"));
    EXPECT_EQ(Totais(aviso), QStringLiteral("30.00 30.00 30.00 1 | 0.00 0.00 0.00"));
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("0,00"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
}

}  // namespace

namespace {

// A notice shown by its number, with the entry ready.
class EntradaNoForm : public FormBaixaTeste {
protected:
    // Two notices exist, so postings placed on Aviso2 can conflict with entries made on Aviso1.
    void SetUp() override {
        FormBaixaTeste::SetUp();
        NovoAviso(Aviso1);
        NovoAviso(Aviso2);
    }
};

// Each refusal is checked for its single message, icon, title, focus, kept DAM and disabled
// buttons; the cases share one form and run in order.
TEST_F(EntradaNoForm, CadaRecusaComSuaMensagem) {
    const QString unica = NovoDam(3);
    const QString parcelado = NovoDam(3);
    const QString inscrito = NovoDam(3);
    // The first DAM is posted in single instalment "00" and the second in instalment 02, both on
    // Aviso2, so that entering them on Aviso1 is refused.
    ASSERT_TRUE(Baixa(Aviso2, unica, "00", "90.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, parcelado, "02", "30.00").sucesso);
    // Instalment 01 of the third DAM gets a CDAM value, which later brings the active-debt
    // warning.
    TestDb::executa(QStringLiteral("update TbParcelasDam set CDAM = '77' where Dam = '%1' and Parcela = '01'").arg(inscrito));
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    ASSERT_EQ(foco(), QStringLiteral("TxtDAM"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));

    struct Caso {
        const char* descricao;
        std::function<void()> entrada;
        QString mensagem;
        const char* foco;
        // The value "parcelado" stands for the second DAM number, which is known only at run time;
        // "" means an empty box.
        const char* dam;  // what the DAM box holds afterwards
    };
    const Caso casos[] = {
        {"sem DAM", [&] { digita("TxtDAM", QString()); }, s("Informe o número do documento de arrecadação"), "TxtDAM", ""},
        {"DAM inexistente", [&] { digita("TxtDAM", QStringLiteral("99")); },
         s("Número de documento de arrecadação inválido"), "TxtDAM", ""},
        {"única já paga", [&] { entra(unica, "1"); }, s("Este DAM já foi baixado em parcela única."), "TxtDAM", ""},
        {"parcela já paga", [&] { entra(parcelado, "única"); },
         s("Este DAM já foi baixado em parcela(s)\nInforme a parcela em aberto, caso exista."), "TxtDAM", ""},
        {"parcela inexistente", [&] { entra(parcelado, "7"); }, s("Parcela inválida para este documento"), "CboParcela",
         "parcelado"},
        {"em outro aviso", [&] { entra(parcelado, "2"); }, s("Este DAM já foi baixado em outro Aviso: 0000000002"),
         "CboParcela", "parcelado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        msg.limpa();
        c.entrada();
        // Exactly one message is expected per case, so a second warning is also a failure.
        ASSERT_EQ(msg.mostradas.size(), 1) << qPrintable(msg.textos().join(" | "));
        EXPECT_EQ(msg.ultima(), c.mensagem);
        EXPECT_EQ(msg.mostradas.last().icone(), int(vbInformation));
        EXPECT_EQ(msg.mostradas.last().titulo, form->windowTitle());
        EXPECT_EQ(foco(), QLatin1String(c.foco));
        EXPECT_EQ(valor("TxtDAM"), QString::fromLatin1(c.dam) == QLatin1String("parcelado") ? parcelado : QString());
        // After any refusal, neither posting button is enabled.
        EXPECT_FALSE(ctl("CmdIncluiParcela")->isEnabled());
        EXPECT_FALSE(ctl("CmdRemoveParcela")->isEnabled());
    }
    // Posted elsewhere, its debt is still shown.
    EXPECT_EQ(valor("LblValorDevido"), QStringLiteral("30,00"));

    // Inscribed in active debt: warned, and it may be posted.
    msg.limpa();
    entra(inscrito, "1");
    // The active-debt warning is only a notice: it is the one message, and the posting stays
    // allowed.
    EXPECT_EQ(msg.textos(), QStringList{s("ATENÇÃO - Este DAM está inscrito em Dívida Ativa")});
    EXPECT_TRUE(ctl("CmdIncluiParcela")->isEnabled());
    clica("CmdIncluiParcela");
    EXPECT_EQ(Situacao(inscrito), QStringLiteral("01/NSSS"));
}

TEST_F(EntradaNoForm, GravaSoAParcelaQueAConferenciaAceitou) {
    const QString dam = NovoDam(3);
    const QString outro = NovoDam(2);
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    entra(dam, "1");
    ASSERT_TRUE(ctl("CmdIncluiParcela")->isEnabled());
    // The DAM changed after the check: nothing may be posted until it runs again.
    ctl<QLineEdit>("TxtDAM")->setText(outro);
    EXPECT_FALSE(ctl("CmdIncluiParcela")->isEnabled());
    ctl<QLineEdit>("TxtDAM")->setText(dam);
    // Restoring the same number does not bring it back; only running the check again does.
    EXPECT_FALSE(ctl("CmdIncluiParcela")->isEnabled());
    entra(dam, "1");
    // Changing the instalment after the check also withdraws approval.
    ctl<QComboBox>("CboParcela")->setEditText(QStringLiteral("02"));
    EXPECT_FALSE(ctl("CmdIncluiParcela")->isEnabled());
    // The database snapshot holds no row tied to notice 0000000001, so nothing was posted.
    EXPECT_EQ(Retrato().count(QStringLiteral("|0000000001|")), 0);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
}

TEST_F(EntradaNoForm, PostagemRecusadaPeloGravadorMantemOQueFoiDigitado) {
    const QString dam = NovoDam(3);
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    entra(dam, "1");
    digita("MskValorBaixa", QStringLiteral("12,34"));
    // Another workstation posts the same instalment meanwhile.
    ASSERT_TRUE(Baixa(Aviso2, dam, "01", "30.00").sucesso);
    const QString antes = Retrato();
    clica("CmdIncluiParcela");
    EXPECT_EQ(msg.ultima(), s("Este DAM já foi baixado em outro Aviso: 0000000002"));
    // The comparison with the earlier snapshot shows that the refused save wrote nothing.
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(valor("TxtDAM"), dam);
    EXPECT_EQ(valor("CboParcela"), QStringLiteral("01"));
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("12,34"));

    // A database failure: told with its number and description, nothing
    // written, the entry kept.
    ASSERT_TRUE(RemoveBaixaDoAviso(Aviso2, dam, QStringLiteral("01")).sucesso);
    entra(dam, "1");
    digita("MskValorBaixa", QStringLiteral("12,34"));
    // The trigger raises SQLSTATE 45000 on every update of TbDam, so the save fails inside the
    // database.
    TestDb::executa(QStringLiteral("create trigger FalhaBaixa before update on TbDam for each row "
                                   "signal sqlstate '45000' set message_text = 'falha forçada'"));
    const QString semBaixa = Retrato();
    msg.limpa();
    clica("CmdIncluiParcela");
    // The trigger is dropped right after the click, before any ASSERT can end the test and leave
    // it in place.
    TestDb::executa(QStringLiteral("drop trigger FalhaBaixa"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.ultima().startsWith(s("Erro na gravação da baixa: "))) << qPrintable(msg.ultima());
    EXPECT_TRUE(msg.ultima().contains(s("\nDescrição do Erro: "))) << qPrintable(msg.ultima());
    // A database failure uses the critical icon, unlike the informational refusals.
    EXPECT_EQ(msg.mostradas.last().icone(), int(vbCritical));
    EXPECT_EQ(Retrato(), semBaixa);
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("12,34"));
    EXPECT_FALSE(msg.transacaoAberta.contains(true));
}

TEST_F(EntradaNoForm, ValorQueNaoEhNumeroNaoPostaNada) {
    const QString dam = NovoDam(1);
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    entra(dam, "única");
    // "1,2,3" cannot be read as an amount, so the save refuses it before writing.
    ctl<QLineEdit>("MskValorBaixa")->setText(QStringLiteral("1,2,3"));
    clica("CmdIncluiParcela");
    EXPECT_EQ(msg.ultima(), s("Informe um valor válido!"));
    // The DAM's state stays as NovoDam left it.
    EXPECT_EQ(Situacao(dam), QStringLiteral("0/S"));
}

}  // namespace

namespace {

class AvisoNoForm : public FormBaixaTeste {};

// An unknown number starts insertion mode without a message, and focus goes to New.
TEST_F(AvisoNoForm, NumeroQueNaoExisteComecaUmAvisoNovo) {
    ScriptMensagens msg;
    abre();
    digita("cboCodigo", QStringLiteral("77"));
    // The typed "77" is padded with zeros to ten digits.
    EXPECT_EQ(valor("cboCodigo"), QStringLiteral("0000000077"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), QStringLiteral("CmdNovo"));
    EXPECT_FALSE(ctl("FreDam")->isEnabled());
    // The number typed is not used: the save draws one.
    clica("CmdNovo");
    digita("CboCodBaixa", QStringLiteral("1"));
    clica("CmdGrava");
    EXPECT_EQ(valor("cboCodigo"), Aviso1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa where Aviso = '0000000001' and TipoBaixa = 'M' "
                                   "and Usuario_Inclusao = 'MARIA'")),
              1);
}

TEST_F(AvisoNoForm, GravacaoRecusadaMantemOQueFoiDigitado) {
    // The test logs in as the user without rights and gives back every right on this form but
    // inclusion, which the save then refuses.
    EntraSemDireitos();
    DaDireitos("0", "1", "1", "FrmBaixaManual");
    ScriptMensagens msg;
    abre();
    clica("CmdNovo");
    digita("CboCodBaixa", QStringLiteral("1"));
    digita("TxtObservacao", QStringLiteral("NAO PERCA ISTO"));
    clica("CmdGrava");
    // The refusal names the user on its first line.
    EXPECT_EQ(msg.ultima(), s("JOAO\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
    // The form stays in insertion mode with every field kept and the save enabled, so the clerk
    // can try again.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("TxtObservacao"), QStringLiteral("NAO PERCA ISTO"));
    EXPECT_EQ(valor("CboCodBaixa"), QStringLiteral("001"));
    EXPECT_EQ(valor("CboConta"), QStringLiteral("01"));
    EXPECT_EQ(valor("MskDataBaixa"), Hoje());
    EXPECT_TRUE(ctl("CmdGrava")->isEnabled());
    // A date that is no date is refused before anything is asked.
    msg.limpa();
    // A day that the month does not have is refused before rights are checked.
    ctl<QLineEdit>("MskDataBaixa")->setText(QStringLiteral("31022025"));
    clica("CmdGrava");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(), s("Informe uma data válida!"));
    EXPECT_EQ(msg.mostradas.last().icone(), int(vbCritical));
    // Unlike the other refusals, this message has no title.
    EXPECT_TRUE(msg.mostradas.last().titulo.isEmpty());
    EXPECT_EQ(valor("TxtObservacao"), QStringLiteral("NAO PERCA ISTO"));
}

TEST_F(AvisoNoForm, AlteracaoGravaQuemAlterouELimparNaoPerdeONumero) {
    NovoAviso(Aviso1);
    // The inclusion user and date are set to other values so the test can show that an alteration
    // keeps them.
    TestDb::executa(QStringLiteral("update TbAvisoBaixa set Usuario_Inclusao = 'ANA', Data_Inclusao = '2025-04-01'"));
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    EXPECT_EQ(valor("MskDataBaixa"), QStringLiteral("02/04/2025"));
    EXPECT_EQ(valor("CboCodBaixa"), QStringLiteral("001"));
    EXPECT_EQ(valor("LblConta"), QStringLiteral("CAIXA GERAL"));
    // The head fields stay disabled until Edit is clicked.
    EXPECT_FALSE(ctl("MskDataBaixa")->isEnabled());
    clica("CmdEdita");
    EXPECT_EQ(foco(), QStringLiteral("MskDataBaixa"));
    EXPECT_FALSE(ctl("FreDam")->isEnabled());
    // Limpar gives the alteration up but keeps the number: the notice is
    // shown again from it and altered anew.
    clica("CmdLimpa");
    EXPECT_EQ(valor("cboCodigo"), Aviso1);
    EXPECT_EQ(valor("TxtObservacao"), QString());
    EXPECT_FALSE(ctl("CmdGrava")->isEnabled());
    EXPECT_FALSE(ctl("TxtObservacao")->isEnabled());
    // Typing the kept number again reloads the notice from the database.
    digita("cboCodigo", Aviso1);
    EXPECT_EQ(valor("CboCodBaixa"), QStringLiteral("001"));
    clica("CmdEdita");
    digita("CboCodBaixa", QStringLiteral("1"));
    digita("TxtObservacao", QStringLiteral("CORRIGIDO"));
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // The inclusion columns stay ANA and their date, while the alteration columns get user 001 and
    // today.
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Observacao, Data, Usuario_Inclusao, Data_Inclusao, "
                                    "Usuario_Alteracao, Data_Ultima_Alteracao) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("CORRIGIDO|2025-04-02|ANA|2025-04-01|001|%1").arg(QDate::currentDate().toString(Qt::ISODate)));
    // The alteration updates the row in place and does not add one.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);
}

TEST_F(AvisoNoForm, ExclusaoEstornaAsBaixasDoAviso) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    ASSERT_TRUE(Baixa(Aviso1, dam, "01", "30.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso1, dam, "02", "30.00").sucesso);
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    // The snapshot of the database before the deletion is used to show that a declined deletion
    // changes nothing.
    const QString antes = Retrato();
    // Declined: the notice and its postings stay.
    msg.responde({vbNo});
    clica("CmdExclui");
    EXPECT_EQ(msg.ultima(), s("Confirma a exclusão?"));
    EXPECT_EQ(Retrato(), antes);
    // The notice is shown again before the confirmed attempt.
    mostra(Aviso1);
    msg.limpa();
    msg.responde({vbYes});
    clica("CmdExclui");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
    // Deleting the notice reverses its postings: the DAM's state changes and instalment 01 loses
    // its notice, amount and date.
    EXPECT_EQ(Situacao(dam), QStringLiteral("0/SNNN"));
    EXPECT_EQ(Pagamento(dam, "01"), QStringLiteral("|0.00|<null>|M|"));
    EXPECT_FALSE(msg.transacaoAberta.contains(true));
    EXPECT_EQ(foco(), QStringLiteral("cboCodigo"));
    EXPECT_EQ(valor("cboCodigo"), QString());

    // Without the right, the form's own message and nothing asked.
    NovoAviso(Aviso2);
    EntraSemDireitos();
    // Every right on this form but deletion is given back.
    DaDireitos("1", "1", "0", "FrmBaixaManual");
    mostra(Aviso2);
    msg.limpa();
    clica("CmdExclui");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(), s("JOAO\nVocê não tem permissão para Excluir nesta tabela."));
    // The refusal comes with the title "Exclusão de Registros".
    EXPECT_EQ(msg.mostradas.last().titulo, s("Exclusão de Registros"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);
}

TEST_F(AvisoNoForm, VoltarPerguntaSeExcluiAvisoSemDocumentos) {
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    // Code 003 is the code the cashier fixture gives its days, which makes Aviso2 a cashier day.
    TestDb::executa(QStringLiteral("update TbAvisoBaixa set CodBaixa = '003' where Aviso = '0000000002'"));
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    // Two Yes answers are scripted: one for the offer to delete and one for the confirmation.
    msg.responde({vbYes, vbYes});
    clica("CmdRetorna");
    EXPECT_EQ(msg.textos(), (QStringList{s("Não foram informados documentos neste aviso, deseja excluí-lo?"),
                                         s("Confirma a exclusão?")}));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa where Aviso = '0000000001'")), 0);
    EXPECT_EQ(foco(), QStringLiteral("cboCodigo"));
    // A cashier day is not offered for deletion.
    mostra(Aviso2);
    msg.limpa();
    clica("CmdRetorna");
    EXPECT_FALSE(msg.mostrou(s("deseja excluí-lo")));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);
    // With the number box empty, "&Voltar" closes the form.
    clica("CmdRetorna");
    // The form deletes itself later, so deferred deletions are flushed before the QPointer is
    // checked for null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    // Unloading appends true to menus, which gives the menus back.
    EXPECT_EQ(menus.last(), true);
}

TEST_F(AvisoNoForm, AvisoFechadoSeReabreEFechaSemPostagens) {
    // The third argument is the closing date, so the notice starts closed.
    NovoAviso(Aviso1, "M", "2025-04-05");
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    // The button caption toggles between "Abrir" for a closed notice and "Fechar" for an open one.
    EXPECT_EQ(valor("CmdFechar"), QStringLiteral("Abrir"));
    EXPECT_TRUE(ctl("PictureFechado")->isVisibleTo(form));
    EXPECT_FALSE(ctl("PictureAberto")->isVisibleTo(form));
    // Closed, without postings: a new notice or its deletion, no entry.
    EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdExclui", "CmdConsulta", "CmdPrint", "CmdRetorna"}));
    EXPECT_FALSE(ctl("TxtDAM")->isEnabled());

    msg.responde({vbYes});
    clica("CmdFechar");
    EXPECT_EQ(msg.ultima(), s("Confirma abertura?"));
    EXPECT_EQ(msg.mostradas.last().titulo, s("Fechamento do Aviso"));
    // The last recorded answer is the scripted Yes.
    EXPECT_EQ(msg.respostas.last(), int(vbYes));
    // ifnull turns the emptied closing date into "-", so "-001" means no closing date and reopened
    // by user 001.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(ifnull(DataFechamento, '-'), Usuario_Abertura) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("-001"));
    EXPECT_EQ(foco(), QStringLiteral("cboCodigo"));

    mostra(Aviso1);
    EXPECT_EQ(valor("CmdFechar"), QStringLiteral("Fechar"));
    // Once reopened, the notice enables the DAM entry.
    EXPECT_TRUE(ctl("TxtDAM")->isEnabled());
    msg.limpa();
    msg.responde({vbYes});
    clica("CmdFechar");
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma fechamento?")});
    // A notice without postings gets no entries and is stamped closed.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(DataFechamento, Usuario_Fechamento) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("001"));
    // Closing a notice without postings writes no TbEscrituracao rows.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbEscrituracao")), 0);
}

TEST_F(AvisoNoForm, CodigoEContaRecusadosVoltamParaSuaCaixa) {
    ScriptMensagens msg;
    abre();
    clica("CmdNovo");
    struct Caso {
        const char* caixa;
        const char* texto;
        QString mensagem;
        // The text the box keeps after the refusal; it defaults to empty.
        const char* fica = "";  // what the box keeps
    };
    // An unknown code "9" is refused but kept padded as "009"; code 2 is refused for manual
    // posting and cleared; an empty code is refused as unregistered.
    const Caso casos[] = {
        {"CboCodBaixa", "9", s("Código de baixa não cadastrado"), "009"},
        {"CboCodBaixa", "2",
         s("Este Código de baixa não pode ser utilizado em baixas manuais\nSolicite a um caixa autorizado a fazê-lo ou "
           "recorra ao pagamento em rede bancária conveniada")},
        // An empty code cannot be left either, but for a button.
        {"CboCodBaixa", "", s("Código de baixa não cadastrado")},
        {"CboConta", "9", s("Conta não cadastrada")},
        {"CboConta", "2", s("Esta conta não pode ser utilizada em baixas manuais")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The empty-code case leaves the code box empty, so a valid code is typed first; otherwise
        // leaving the account box would fail on the code rather than the account.
        if (QLatin1String(c.caixa) == QLatin1String("CboConta") && valor("CboCodBaixa").isEmpty())
            digita("CboCodBaixa", QStringLiteral("1"));
        msg.limpa();
        digita(c.caixa, QString::fromLatin1(c.texto));
        EXPECT_EQ(msg.ultima(), c.mensagem);
        EXPECT_EQ(msg.mostradas.last().titulo, form->windowTitle());
        EXPECT_EQ(foco(), QLatin1String(c.caixa));
        EXPECT_EQ(valor(c.caixa), QLatin1String(c.fica));
    }
    // Left for a button, the boxes are checked by the save.
    digita("CboCodBaixa", QStringLiteral("1"));
    // setEditText changes the code without a focus change, so the check on leaving does not run
    // and only the save catches the code.
    ctl<QComboBox>("CboCodBaixa")->setEditText(QStringLiteral("002"));
    msg.limpa();
    clica("CmdGrava");
    EXPECT_TRUE(msg.ultima().startsWith(s("Este Código de baixa não pode ser utilizado em baixas manuais")));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
    // The form is closed so it can be opened fresh on a notice of another type.
    form->close();
    // A notice of a bank return file takes its code and its bank account.
    NovoAviso(Aviso1, "E");
    // The "E" notice takes code 002 and bank account 02, which the form must show without refusing
    // them.
    TestDb::executa(QStringLiteral("update TbAvisoBaixa set CodBaixa = '002', Conta = '02'"));
    abre();
    msg.limpa();
    mostra(Aviso1);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(valor("LblTipoBaixa"), QStringLiteral("PAGAMENTO"));
    EXPECT_EQ(valor("LblConta"), QStringLiteral("BANCO CONVENIADO"));
}

TEST_F(AvisoNoForm, ImpressaoDasBaixasDoAviso) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    // Instalment 02 is posted for 31.25, which the listing must show as 31,25 next to the DAM
    // number and "02".
    ASSERT_TRUE(Baixa(Aviso1, dam, "02", "31.25").sucesso);
    ScriptMensagens msg;
    abre();
    mostra(Aviso1);
    clica("CmdPrint");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.arquivo, QStringLiteral("listabaixa.rpt"));
    // The listing is filtered by the notice number as a report selection formula.
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbAvisoBaixa.Aviso}='0000000001'"));
    const QString paginas = visualizador.linhas.join('\n');
    EXPECT_TRUE(paginas.contains(QStringLiteral("PREFEITURA DE VILA SERENA"))) << qPrintable(paginas);
    EXPECT_TRUE(paginas.contains(dam + QStringLiteral(" 02"))) << qPrintable(paginas);
    EXPECT_TRUE(paginas.contains(QStringLiteral("31,25"))) << qPrintable(paginas);

    EntraSemDireitos();
    // The rights row is written directly so that only printing is withheld from user 002.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, Imprimir, "
                                   "Outro) values ('002', 'FrmBaixaManual', '1', '1', '1', '1', '0', '0')"));
    clica("CmdPrint");
    EXPECT_EQ(msg.ultima(), s("JOAO\nVocê não tem permissão para Imprimir."));
    EXPECT_EQ(msg.mostradas.last().titulo, s("Exclusão de Registros"));
    // The viewer's count of openings stays at 1, so the refused print opened nothing.
    EXPECT_EQ(visualizador.aberturas, 1);
}

}  // namespace

namespace {

// Stands in for the cashier receipt dialog: records what the form hands it,
// and answers with the amount received and the means of payment, as the
// cashier does.
struct ReciboSimulado {
    int aberturas = 0;
    QString dam, parcela, conta;
    Decimal devido, principal;
    // The default of 85 differs from the 30,00 debt, so the test can show that the dialog's amount
    // replaces the offered one.
    Decimal valor = Decimal(85);
    QString meio = QStringLiteral("CH");
};
inline ReciboSimulado recibo;

class FrmBaixaCaixaSimulado : public Formulario {
public:
    // The request is taken when the dialog is built, before it is shown.
    FrmBaixaCaixaSimulado() : pedido_(TomaPedido(DialogoRecibo)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++recibo.aberturas;
        recibo.dam = pedido_.dam;
        recibo.parcela = pedido_.parcela;
        recibo.devido = pedido_.valores.total;
        recibo.principal = pedido_.valores.principal;
        recibo.conta = pedido_.conta;
        // The answer is sent before closing, so the form finds the amount and the means once the
        // dialog ends.
        Responde(DialogoRecibo, RespostaRecibo{recibo.valor, recibo.meio});
        // Accepting is deferred to the event loop, so the dialog finishes showing before it
        // closes.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoRecibo pedido_;
};

// The cashier days of the collection desk, as the day's opening writes them.
class CaixaNoForm : public FormBaixaTeste {
protected:
    static void SetUpTestSuite() {
        FormBaixaTeste::SetUpTestSuite();
        Forms::registra(QStringLiteral("FrmBaixaCaixa"), [] { return new FrmBaixaCaixaSimulado; });
    }
    void SetUp() override {
        FormBaixaTeste::SetUp();
        recibo = {};
    }

    // A cashier day opened by the user given, on the date given, open unless
    // a closing date is given.
    static void DiaDeCaixa(const QString& aviso, const QDate& data, const char* fechamento = nullptr,
                           const char* usuario = "001", const char* codBaixa = "003") {
        // Every day is written on account 03 with supervisor SUPER and an inclusion date equal to
        // the day's date; the closing date is quoted when given and null otherwise.
        TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs, "
                                       "Usuario_Abertura, UsuarioSupervisor, Data_Inclusao, DataFechamento) values "
                                       "('%1', '03', '%2', 'M', '%3', 0, '%4', 'SUPER', '%2', %5)")
                            .arg(aviso, data.toString(Qt::ISODate), QLatin1String(codBaixa), QLatin1String(usuario),
                                 fechamento ? QStringLiteral("'%1'").arg(QLatin1String(fechamento))
                                            : QStringLiteral("null")));
    }
    // itens returns the entries of the named combo box in order.
    QStringList itens(const char* caixa) const {
        auto* c = ctl<QComboBox>(caixa);
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

TEST_F(CaixaNoForm, SemCaixaAbertoAvisaEFicaAberto) {
    // Another cashier's day, and a day of this cashier closed long ago.
    DiaDeCaixa(Aviso1, QDate::currentDate(), nullptr, "002");
    DiaDeCaixa(Aviso2, QDate(2025, 4, 1), "2025-04-01");
    ScriptMensagens msg;
    // abre(true) opens the form in cashier mode.
    abre(true);
    EXPECT_EQ(form->windowTitle(), s("RECEBIMENTO DE DAM NA COLETORIA"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(),
              s("Não existem avisos criados para o usuário 001\nFaça a abertura do caixa antes de tentar baixar DAMs"));
    EXPECT_EQ(msg.mostradas.last().titulo, s("Verifica abertura de caixa"));
    // The warning does not close the form.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(itens("cboCodigo").isEmpty());
    // Only the desk's codes and accounts are offered.
    EXPECT_EQ(itens("CboCodBaixa"), lista({"003", "004"}));
    EXPECT_EQ(itens("CboConta"), lista({"03"}));
    // No day is created here.
    msg.limpa();
    clica("CmdNovo");
    EXPECT_EQ(msg.textos(), QStringList{s("Faça a abertura do caixa na rotina apropriada")});
    // Clicking New leaves the form outside every editing mode.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_FALSE(ctl("MskDataBaixa")->isEnabled());
    // Unloading ends the cashier mode and gives the menus back: opened
    // again by name alone, it is the clerk's form.
    clica("CmdRetorna");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_EQ(menus.last(), true);
    msg.limpa();
    // Opened by name alone, the form starts in the clerk's mode.
    AbreForm(form, QStringLiteral("FrmBaixaManual"));
    EXPECT_FALSE(form->modoCaixa());
    EXPECT_NE(form->windowTitle(), s("RECEBIMENTO DE DAM NA COLETORIA"));
}

TEST_F(CaixaNoForm, DiaAbertoRecebeParcelasComOMeioDePagamento) {
    const QString dam = NovoDam(3, "90.00", QDate::currentDate().addDays(10));
    // The day three days back has no closing date, so it is still open.
    DiaDeCaixa(Aviso1, QDate::currentDate().addDays(-3));  // still open
    DiaDeCaixa(Aviso2, QDate::currentDate());
    // The clerk's notice has code 001 on account 01 and must not be offered in cashier mode.
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa) values "
                                   "('0000000003', '01', '2025-04-02', 'M', '001')"));
    ScriptMensagens msg;
    abre(true);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // This cashier's days, highest first; no clerk's notice.
    EXPECT_EQ(itens("cboCodigo"), (QStringList{Aviso2, Aviso1}));

    // An open day of an earlier date: told, no new day, posting goes on.
    mostra(Aviso1);
    EXPECT_EQ(msg.textos(), QStringList{s("Este movimento é de outro dia\nPara realizar novas baixas, feche o último "
                                          "movimento e abra o caixa de hoje")});
    EXPECT_EQ(msg.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(foco(), QStringLiteral("TxtDAM"));
    // Edit and Delete are enabled, but New is not.
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdPrint", "CmdRetorna"}));
    EXPECT_EQ(valor("LblTipoBaixa"), QStringLiteral("RECEBIMENTO COLETORIA"));
    EXPECT_EQ(valor("LblConta"), QStringLiteral("COLETORIA CENTRAL"));
    // Its head is not altered here.
    msg.limpa();
    clica("CmdEdita");
    EXPECT_EQ(msg.textos(), QStringList{s("Para alterar este aviso, utilize a opção Abertura de Caixa")});
    // The form still enters alteration mode, but the head stays locked.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_FALSE(ctl("MskDataBaixa")->isEnabled());

    // Today's day: the code is not described "PAGAMENTO", so no receipt
    // dialog; the amount is typed and posted without a means of payment.
    mostra(Aviso2);
    msg.limpa();
    entra(dam, "1");
    digita("MskValorBaixa", QStringLiteral("30"));
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(recibo.aberturas, 0);
    // The means field is empty because no receipt dialog supplied one.
    EXPECT_EQ(Pagamento(dam, "01"), QStringLiteral("0000000002|30.00|%1|M|").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(valor("LblValorAviso"), QStringLiteral("30,00"));
    // A means left by the receipt dialog in this opening is posted with the
    // next instalments.
    form->defineTipoRecColetoria(QStringLiteral("DI"));
    entra(dam, "2");
    clica("CmdIncluiParcela");
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000002|30.00|%1|M|DI").arg(QDate::currentDate().toString(Qt::ISODate)));
    // Two instalments of 30,00 give 60,00 and 2 documents.
    EXPECT_EQ(Totais(Aviso2), QStringLiteral("60.00 60.00 60.00 2 | 0.00 0.00 0.00"));

    // The day's listing, by means of payment.
    clica("CmdPrint");
    EXPECT_EQ(visualizador.arquivo, QStringLiteral("listabaixa-coletoria.rpt"));
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbAvisoBaixa.Aviso}='0000000002'"));
    EXPECT_EQ(visualizador.titulo, QStringLiteral("LISTAGEM DOS RECEBIMENTOS NA COLETORIA"));
    const QString paginas = visualizador.linhas.join('\n');
    // The listing groups the postings by means, one group with DI and one with no means given.
    EXPECT_TRUE(paginas.contains(QStringLiteral("Forma de recebimento: DINHEIRO"))) << qPrintable(paginas);
    EXPECT_TRUE(paginas.contains(QStringLiteral("Forma de recebimento: NAO INFORMADO"))) << qPrintable(paginas);
    EXPECT_TRUE(paginas.contains(QStringLiteral("60,00"))) << qPrintable(paginas);
}

TEST_F(CaixaNoForm, ReciboDoCaixaDeixaValorEMeioQueAParcelaLeva) {
    const QString dam = NovoDam(3, "90.00", QDate::currentDate().addDays(10));
    // A day whose code is the one described "PAGAMENTO", on the desk's account.
    DiaDeCaixa(Aviso1, QDate::currentDate(), nullptr, "001", "002");
    ScriptMensagens msg;
    abre(true);
    mostra(Aviso1);
    EXPECT_EQ(valor("LblTipoBaixa"), QStringLiteral("PAGAMENTO"));
    // Enter in the instalment box checks it and moves on to the amount box,
    // which opens the receipt.
    entra(dam, "3");
    EXPECT_EQ(recibo.aberturas, 1);
    EXPECT_EQ(recibo.dam, dam);
    EXPECT_EQ(recibo.parcela, QStringLiteral("03"));
    // 90.00 over three instalments gives a debt of 30 for instalment 03.
    EXPECT_EQ(recibo.devido, Decimal(30));
    EXPECT_EQ(recibo.principal, Decimal(30));
    EXPECT_EQ(recibo.conta, QStringLiteral("COLETORIA CENTRAL"));
    EXPECT_EQ(form->MVPrincipal(), Decimal(30));
    EXPECT_TRUE(form->FlagRecebeu());
    // The desktop gives the form back its activation when the dialog closes.
    ASSERT_TRUE(EsperaJanelaAtiva(form));
    EXPECT_EQ(foco(), QStringLiteral("CmdIncluiParcela"));
    // The 85,00 answered by the dialog replaces the 30,00 debt.
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("85,00"));
    // Coming back to the amount box does not open it again.
    ctl("MskValorBaixa")->setFocus();
    EXPECT_EQ(recibo.aberturas, 1);
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // The instalment carries the amount 85.00 and the means CH from the dialog.
    EXPECT_EQ(Pagamento(dam, "03"), QStringLiteral("0000000001|85.00|%1|M|CH").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("85.00 85.00 85.00 1 | 0.00 0.00 0.00"));
    // The next instalment opens it again.
    recibo.meio = QStringLiteral("OU");
    entra(dam, "2");
    EXPECT_EQ(recibo.aberturas, 2);
    clica("CmdIncluiParcela");
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|85.00|%1|M|OU").arg(QDate::currentDate().toString(Qt::ISODate)));
}

TEST_F(CaixaNoForm, DiaFechadoNaoSeReabreAqui) {
    DiaDeCaixa(Aviso1, QDate::currentDate(), "2025-04-05");
    ScriptMensagens msg;
    abre(true);
    mostra(Aviso1);
    // A closed day shows one message and disables Edit, Delete and the DAM entry.
    EXPECT_EQ(msg.textos(),
              QStringList{s("O movimento deste dia está fechado\nPara realizar novas baixas, abra um novo caixa")});
    EXPECT_FALSE(ctl("CmdEdita")->isEnabled());
    EXPECT_FALSE(ctl("CmdExclui")->isEnabled());
    EXPECT_FALSE(ctl("TxtDAM")->isEnabled());
    EXPECT_EQ(valor("CmdFechar"), QStringLiteral("Abrir"));
    msg.limpa();
    clica("CmdFechar");
    EXPECT_EQ(msg.textos(), QStringList{s("Utilize a rotina de abertura de caixa no Módulo de Caixa")});
    // Reopening is refused, so the closing date and the user stay as they were.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(DataFechamento, Usuario_Abertura) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("2025-04-05001"));
    // The day stays on screen.
    EXPECT_EQ(valor("cboCodigo"), Aviso1);
}

TEST_F(CaixaNoForm, DiaAbertoSeExcluiComSuasBaixas) {
    const QString dam = NovoDam(3);
    DiaDeCaixa(Aviso1, QDate::currentDate());
    ASSERT_TRUE(Baixa(Aviso1, dam, "01", "30.00", TiposBaixa::Manual, "DI").sucesso);
    ScriptMensagens msg;
    abre(true);
    mostra(Aviso1);
    // "&Voltar" does not offer to delete a cashier day.
    msg.responde({vbYes});
    clica("CmdExclui");
    // The only question asked is the confirmation of the deletion.
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma a exclusão?")});
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
    EXPECT_EQ(Situacao(dam), QStringLiteral("0/SNNN"));
    // The posting loses its notice, amount and date, but keeps its means DI.
    EXPECT_EQ(Pagamento(dam, "01"), QStringLiteral("|0.00|<null>|M|DI"));
}

TEST_F(CaixaNoForm, DiaDeCaixaNoModoManualSoRecebeParcelas) {
    const QString dam = NovoDam(3);
    DiaDeCaixa(Aviso1, QDate::currentDate());
    ScriptMensagens msg;
    // The form is opened without cashier mode on a cashier day.
    abre();
    mostra(Aviso1);
    // The message explains why Edit and Delete stay disabled in the clerk's mode.
    EXPECT_EQ(msg.textos(), QStringList{s("Este aviso pertence a um movimento da coletoria\nUtilize a opção no Módulo de "
                                          "Caixa para editá-lo")});
    EXPECT_FALSE(ctl("CmdEdita")->isEnabled());
    EXPECT_FALSE(ctl("CmdExclui")->isEnabled());
    // While the day is open its entry stays enabled.
    ASSERT_TRUE(ctl("TxtDAM")->isEnabled());
    msg.limpa();
    entra(dam, "1");
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    // The instalment posts in the clerk's mode while the day is open.
    EXPECT_EQ(Situacao(dam), QStringLiteral("01/NSSS"));
    // The manual listing, not the desk's.
    clica("CmdPrint");
    // In the clerk's mode the print uses the manual listing and its title.
    EXPECT_EQ(visualizador.arquivo, QStringLiteral("listabaixa.rpt"));
    EXPECT_EQ(visualizador.titulo, QStringLiteral("LISTAGEM DAS BAIXAS DO AVISO"));
}

}  // namespace
