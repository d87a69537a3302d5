// The electronic posting form: the bank folder's files listed, a file
// clicked shows its summary, the code of posting checked when left, and the
// run over the selected files with its messages and the alert report.
#include "FormBaixaTeste.h"
#include "RetornoTeste.h"

#include "collection/BaixaRetorno.h"
#include "collection/FrmBaixaEletronica.h"
#include "support/Leituras.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QTreeView>

using namespace BaixaTeste;
using namespace RetornoTeste;

namespace {

class FormEletronica : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        // The alert log, company and TbItbi tables are emptied so that each test sees only the
        // alerts, company row and records it creates itself.
        TestDb::limpa({QStringLiteral("TbLogAviso"), QStringLiteral("TbEmpresa"), QStringLiteral("TbItbi")});
        // Account 02 gets bank 001, account number C01 and the electronic-posting flag, which the
        // summary later shows as LblContaCredito "C01"; company 1 gets the temporary folder as its
        // bank folder, which is where the form looks for return files.
        TestDb::executa({QStringLiteral("update TbContas set NumeroBanco = '001', NumeroConta = 'C01', "
                                        "ConvenioBaixaEletronica = '1' where Conta = '02'"),
                         QStringLiteral("insert into TbEmpresa (CodEmpresa, PastaBancos) values (1, %1)")
                             .arg(Aspas(bancos.path()))});
        // Return slots 1 to 10 all take the ".RET" extension, so only files ending in it are
        // listed; that is why OUTRO.TXT never appears in the list.
        for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");
        // A file whose header carries another agreement, as cabecalho("9999") in the refusal test,
        // is turned away as belonging to another city.
        ConvenioFebraban = QStringLiteral("1234");
    }
    void TearDown() override {
        // tela is a QPointer, so it is already null when the form deleted itself during the test;
        // the silent ScriptMensagens takes any question the form asks on closing.
        if (tela) {
            ScriptMensagens calado;
            tela->close();
        }
        // Deferred deletions are flushed so the form is destroyed before the base fixture tears
        // the database down.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormBaixaTeste::TearDown();
    }
    void abreEletronica() {
        // A form closed earlier with a deferred deletion must be destroyed before a new one is
        // opened into the same pointer, as the loop of the folder test does.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AbreForm(tela, QStringLiteral("FrmBaixaEletronica"));
    }
    template <class T = QWidget>
    T* de(const char* nome) const { return ControleDe<T>(tela, nome); }
    QString rotulo(const char* nome) const { return de<QLabel>(nome)->text(); }
    // Because ASSERT_TRUE returns only from this helper, a file that cannot be opened stops the
    // write but not the test calling it.
    void grava(const QString& nome, const QStringList& linhas) {
        QFile f(QDir(bancos.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junta(linhas));
    }
    // The clerk's click on an entry of the file list.
    void clicaArquivo(int linha) {
        QListWidget* l = de<QListWidget>("List1");
        // The click goes through the viewport at the centre of the item's rectangle, so Qt's own
        // selection and the form's click handler both run, unlike the setSelected call of the
        // third test.
        const QRect r = l->visualItemRect(l->item(linha));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

    QTemporaryDir bancos;
    QPointer<FrmBaixaEletronica> tela;
};

// A good file and a file with another extension are written; the click fills the summary, and the
// run posts the good file, moves it away and prints today's alerts.
TEST_F(FormEletronica, ArquivoClicadoMostraResumoEBaixaComAlertas) {
    const QString dam = NovoDam(1);
    // The details carry 9000 and 500, shown below as 90,00 and 5,00, so 95,00 in all; the second
    // detail's DAM number names no DAM, which later gives the "DAM NÃO EXISTE" alert; the trailer
    // counts 4 records (header, two details, trailer) and a total of 9500.
    grava(QStringLiteral("BOM.RET"), {cabecalho(), detalhe("000000009000", "20260309", dam.toLatin1().constData(), "00"),
                                      detalhe("000000000500", "20260309", "99999999", "00"), rodape("000004", "0000009500")});
    grava(QStringLiteral("OUTRO.TXT"), {cabecalho()});
    ScriptMensagens msg;
    abreEletronica();
    // pasta() reports the folder with native separators, so the expected path is converted the
    // same way.
    EXPECT_EQ(tela->pasta(), QDir::toNativeSeparators(bancos.path()));
    QListWidget* lista = de<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("BOM.RET"));
    // The code described exactly "PAGAMENTO" is offered first.
    EXPECT_EQ(de<QComboBox>("CboCodBaixa")->currentText(), QStringLiteral("002"));
    EXPECT_EQ(rotulo("LblTipoBaixa"), QStringLiteral("PAGAMENTO"));

    clicaArquivo(0);
    EXPECT_TRUE(lista->item(0)->isSelected());
    EXPECT_TRUE(msg.textos().isEmpty()) << qPrintable(msg.textos().join('\n'));
    // The bank name keeps its trailing blank padding, and the comparison is exact.
    EXPECT_EQ(rotulo("LblBanco"), QStringLiteral("001 - BANCO DO BRASIL     "));
    EXPECT_EQ(rotulo("LblDataCredito"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(rotulo("LblDataPagamento"), QStringLiteral("09/03/2026"));
    // Only the two details are counted, not the 4 records the trailer names.
    EXPECT_EQ(rotulo("LblQtdRegistros"), QStringLiteral("2"));
    // Informed 95,00 comes from the trailer's total and read 95,00 from 90,00 + 5,00, which gives
    // a difference of 0,00.
    EXPECT_EQ(rotulo("LblValorInformado"), QStringLiteral("95,00"));
    EXPECT_EQ(rotulo("LblValorLido"), QStringLiteral("95,00"));
    EXPECT_EQ(rotulo("LblDiferenca"), QStringLiteral("0,00"));
    EXPECT_EQ(rotulo("LblContaCredito"), QStringLiteral("C01"));

    de<QCheckBox>("ChkImpAlertas")->setChecked(true);
    // One scripted Yes answers the confirmation of the run.
    msg.responde({vbYes});
    de<QPushButton>("CmdProcessa")->click();
    // The confirmation text ends with a blank, and the comparison is exact.
    EXPECT_EQ(msg.textos(), (QStringList{s("Confirma a baixa dos arquivos selecionados "), s("Baixa terminada!")}));
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("95.00 90.00 95.00 2 | 0.00 0.00 0.00"));
    // Posted files leave the list because the run moves them out of the folder.
    EXPECT_EQ(lista->count(), 0);
    // The file is moved into a year/month subfolder of the bank folder.
    EXPECT_TRUE(QFile::exists(QDir(bancos.path()).filePath(QStringLiteral("2026/03/BOM.RET"))));
    EXPECT_EQ(de<QComboBox>("CboCodigo")->currentText(), Aviso1);
    EXPECT_EQ(de<QComboBox>("CboJob")->currentText(), QStringLiteral("0000001"));
    // The alerts of today printed.
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.arquivo, QStringLiteral("logaviso.rpt"));
    // The alert report is filtered by today's date, written in the formula as "yyyy,MM,dd".
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbLogAviso.DataBaixa}=Date (%1)")
                                        .arg(QDate::currentDate().toString(QStringLiteral("yyyy,MM,dd"))));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(QStringLiteral("DAM NÃO EXISTE")))
        << qPrintable(visualizador.linhas.join('\n'));
}

TEST_F(FormEletronica, CodigoRecusadoEArquivoDeOutroConvenio) {
    // The trailer counts 3 records, which matches header, detail and trailer, so only the foreign
    // agreement makes the file refused.
    grava(QStringLiteral("FORA.RET"), {cabecalho("9999"), detalhe("000000009000"), rodape("000003", "0000009000")});
    ScriptMensagens msg;
    abreEletronica();
    clicaArquivo(0);
    // The refused click leaves the item unselected.
    EXPECT_FALSE(de<QListWidget>("List1")->item(0)->isSelected());
    EXPECT_TRUE(msg.mostrou(s("Este arquivo não pertence a esta prefeitura")));
    msg.limpa();
    // Nothing selected: the run stops before drawing anything.
    msg.responde({vbYes});
    de<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msg.ultima(), s("Nenhum arquivo foi selecionado..."));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);

    // A code whose description merely contains PAGAMENTO is refused on leaving.
    msg.limpa();
    // The code is typed into the focused box, and moving focus to the list is what runs the check
    // on leaving.
    QComboBox* codigo = de<QComboBox>("CboCodBaixa");
    codigo->setFocus();
    codigo->clearEditText();
    Digita(codigo, QStringLiteral("4"));
    de<QListWidget>("List1")->setFocus();
    EXPECT_EQ(msg.textos(), QStringList{s("Este Código de baixa não pode ser utilizado em baixas eletrônicas\nSolicite a um "
                                          "caixa autorizado a fazê-lo ou recorra ao pagamento em rede bancária conveniada")});
    // The refused code is emptied along with its description label.
    EXPECT_EQ(codigo->currentText(), QString());
    EXPECT_EQ(rotulo("LblTipoBaixa"), QString());
}

// A run whose every file is refused (damaged: its trailer counts another
// number of records) writes no notice and says that nothing was posted.
TEST_F(FormEletronica, TodosOsArquivosRecusadosDizQueNadaFoiBaixado) {
    const QString dam = NovoDam(1);
    // The trailer claims 9 records while the file holds 3, so the run refuses the whole file.
    grava(QStringLiteral("RUIM.RET"),
          {cabecalho(), detalhe("000000009000", "20260309", dam.toLatin1().constData(), "00"), rodape("000009", "0000009000")});
    ScriptMensagens msg;
    abreEletronica();
    ASSERT_EQ(de<QListWidget>("List1")->count(), 1);
    // Selecting through setSelected bypasses the click handler, so no check runs at selection and
    // the refusal comes only from the run.
    de<QListWidget>("List1")->item(0)->setSelected(true);
    msg.responde({vbYes});
    de<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msg.ultima(), TextoNenhumArquivoBaixado());
    EXPECT_FALSE(msg.mostrou(s("Baixa terminada!")));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
}

// The folder list opens at the bank folder when it holds files, else at the
// clerk's home folder (never at the root of the disk, which an empty bank
// folder names), and the folder is in view.
TEST_F(FormEletronica, PastasAbremNaPastaDosBancosOuNaCasaDoUsuario) {
    QTemporaryDir casa;
    // HOME is redirected to a temporary folder so the fallback folder is known; the scope guard
    // restores it even when an assertion leaves the test early.
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    auto volta = qScopeGuard([&] { qputenv("HOME", casaAntes); });
    ScriptMensagens msg;
    const struct {
        const char* caso;
        bool configurada, comArquivo;
    } casos[] = {{"sem pasta dos bancos", false, false}, {"pasta vazia", true, false}, {"pasta com arquivo", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TestDb::executa(QStringLiteral("update TbEmpresa set PastaBancos = %1")
                            .arg(c.configurada ? Aspas(bancos.path()) : QStringLiteral("NULL")));
        if (c.comArquivo) grava(QStringLiteral("BOM.RET"), {cabecalho(), rodape("000002", "0000000000")});
        abreEletronica();
        // Both cases without a file in the bank folder expect the home folder.
        const QString esperada = c.comArquivo ? bancos.path() : casa.path();
        EXPECT_EQ(tela->pasta(), QDir::toNativeSeparators(esperada));
        auto* arvore = de<QTreeView>("Dir1");
        EXPECT_TRUE(AtualEmVista(arvore));
        // Each iteration closes the form silently and destroys it before the next iteration
        // reopens it into the same pointer.
        ScriptMensagens calado;
        tela->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
