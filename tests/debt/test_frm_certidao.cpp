// The debt certificate form: a taxpayer key looked up and a certificate
// issued, stored, listed and printed with its validation code; a property
// key written with six digits; the purpose required; a refused issue that
// prints nothing; and the reprint from the list.
#include "FormDividaTeste.h"

#include "debt/Certidao.h"
#include "debt/FrmCertidao.h"

#include "core/Chamador.h"
#include "core/Grade.h"
#include "core/Localizacao.h"
#include "core/PedidoPesquisa.h"
#include "dam_print/ChamadaCertidao.h"
#include "dam_print/DamPrint.h"
#include "support/TextoInteiro.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace DividaTeste;

namespace {

// The taxpayer search, answering with a person whose CNPJ and CPF are both on
// file, and noting the request it was opened with.
PedidoPesqPessoa pedidoVisto;
class PesqPessoaComDocumentos : public Formulario {
public:
    // Each time the certificate form opens the search, the request it left under DialogoPesqPessoa
    // is taken here, so the test can check which kind of people was asked for.
    PesqPessoaComDocumentos() { pedidoVisto = TomaPedido(DialogoPesqPessoa); }

protected:
    // The person is answered as the dialog shows. Its accept is queued on a zero timer, so the
    // dialog closes on the next event-loop turn rather than inside showEvent.
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        EscolhaPessoa p;
        p.codigo = QStringLiteral("000001");
        p.nome = QStringLiteral("ANA DA SILVA");
        p.cnpj = QStringLiteral("11222333000181");
        p.cpf = QStringLiteral("12345678901");
        // The person carries both a CNPJ and a CPF, so the key the form ends up with shows which
        // document radio it followed.
        Responde(DialogoPesqPessoa, p);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Each test opens a fresh FrmCertidao over tables emptied of certificates, property units and
// codes. Ana (000001) is the only natural person, and she owns property 000123.
class FrmCertidaoTeste : public FormDividaTeste {
protected:
    void SetUp() override {
        FormDividaTeste::SetUp();
        // Emptying TbCertidao and TbCodigos lets the tests expect the first certificate of each
        // test to be number 0000001 and the next 0000002.
        TestDb::limpa({QStringLiteral("TbCertidao"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbCodigos")});
        // Ana is of kind '1' with a CPF and no CNPJ. Tests that need her CNPJ set it themselves.
        TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa, CPF, CNPJ) values "
                                       "('000001', 'ANA DA SILVA', '1', '12345678901', null)"));
        TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000123', '000001')"));
        // These layout names are what visualizador.arquivo is checked against. Tests that blank
        // them expect nothing printed.
        RelatorioCndPessoa = QStringLiteral("cndp.rpt");
        RelatorioCndImovel = QStringLiteral("cndi.rpt");
        abre(QStringLiteral("FrmCertidao"));
    }
    // This is null if the open form is not a FrmCertidao.
    FrmCertidao* certidao() const { return qobject_cast<FrmCertidao*>(form.data()); }
    // This sets the key text and runs the look-up directly, as if the clerk had typed it and moved
    // on.
    void chave(const QString& texto) {
        ctl<QComboBox>("CboChave")->setCurrentText(texto);
        certidao()->ProcuraChave();
    }
};

// What the certificate shows when it opens, for what its caller hands it:
// the consultation of assessments its taxpayer and unit, the natural-person
// and firm registers the taxpayer in their code box, the menu nothing.
TEST_F(FrmCertidaoTeste, ChaveEntreguePeloChamador) {
    // Each extra person drives one refusal or one firm case. 000003 is a natural person holding
    // only a CNPJ, and 000004 is a firm holding only a CPF.
    TestDb::executa(QStringLiteral(
        "insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa, CPF, CNPJ) values "
        "('000002', 'PADARIA BOM PAO LTDA', '2', null, '11222333000181'), "
        "('000003', 'SEM CPF', '1', null, '11222333000181'), ('000004', 'FIRMA SEM CNPJ', '2', '12345678901', null)"));
    // For a property key the description is the unit's address, built by the same helper the form
    // is expected to use.
    const QString endereco = MontaEnderecoImovel(QStringLiteral("000123"));
    const QString semCpf = QStringLiteral("Contribuinte sem CPF - A Emissão da certidão não é possível");
    const QString semCnpj = QStringLiteral("Contribuinte sem CNPJ - A Emissão da certidão não é possível");
    struct Caso {
        const char* chamador;
        std::optional<ChamadaCertidao> chamada;  // none: opened from the menu
        bool imovel;        // "&Imóvel" selected
        bool cpf;           // "CP&F" selected
        QString chave;      // CboChave
        QString descricao;  // LblDescricao
        bool processa;      // "&Processar" enabled
        QString mensagem;
    };
    // This builds the hand-over the consultation or a register leaves for the certificate:
    // taxpayer code first, then property code.
    const auto c = [](const char* contribuinte, const char* imovel) {
        return std::optional<ChamadaCertidao>(ChamadaCertidao{QString::fromLatin1(contribuinte), QString::fromLatin1(imovel)});
    };
    // Blanks around a taxpayer code still find it, and a taxpayer "0" counts as none, so the unit
    // is chosen. A taxpayer lacking the needed document gets its document radio set but no key, a
    // message and Processar off. Unknown codes, or nothing at all, leave the form empty with no
    // message.
    const Caso casos[] = {
        {"consulta, pessoa física", c("000001", ""), false, true, QStringLiteral("12345678901"), QStringLiteral("ANA DA SILVA"), true, {}},
        {"consulta, contribuinte e imóvel", c(" 000001 ", "000123"), false, true, QStringLiteral("12345678901"),
         QStringLiteral("ANA DA SILVA"), true, {}},
        {"consulta, firma", c("000002", ""), false, false, QStringLiteral("11222333000181"),
         QStringLiteral("PADARIA BOM PAO LTDA"), true, {}},
        {"consulta, só o imóvel", c("", "000123"), true, false, QStringLiteral("000123"), endereco, true, {}},
        {"consulta, contribuinte 0 e imóvel", c("0", "000123"), true, false, QStringLiteral("000123"), endereco, true, {}},
        {"consulta, pessoa sem CPF", c("000003", "000123"), false, true, {}, {}, false, semCpf},
        {"consulta, firma sem CNPJ", c("000004", ""), false, false, {}, {}, false, semCnpj},
        {"consulta, contribuinte inexistente", c("000099", "000123"), false, false, {}, {}, false, {}},
        {"consulta, imóvel inexistente", c("", "000999"), false, false, {}, {}, false, {}},
        {"consulta, nada escolhido", c("", ""), false, false, {}, {}, false, {}},
        {"cadastro de pessoas", c("000001", ""), false, true, QStringLiteral("12345678901"), QStringLiteral("ANA DA SILVA"), true, {}},
        {"cadastro de firmas", c("000002", ""), false, false, QStringLiteral("11222333000181"),
         QStringLiteral("PADARIA BOM PAO LTDA"), true, {}},
        {"cadastro de pessoas, sem CPF", c("000003", ""), false, true, {}, {}, false, semCpf},
        {"menu", std::nullopt, false, false, {}, {}, false, {}},
    };
    // Every case reopens the form, because the hand-over is read only while the form opens.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.chamador);
        // The previous form is closed and its deferred deletion run, so each case starts from a
        // new form and not the last one.
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msgs.limpa();
        // The request must be left before abre, since the form takes it while opening. The menu
        // case leaves none.
        if (k.chamada) Entrega::deixaPedido(DialogoCertidao, *k.chamada);
        abre(QStringLiteral("FrmCertidao"));
        ASSERT_TRUE(form);
        EXPECT_EQ(ctl<QRadioButton>("OptTipo_1")->isChecked(), k.imovel);
        EXPECT_EQ(ctl<QRadioButton>("OptDoc_1")->isChecked(), k.cpf);
        EXPECT_EQ(ctl<QComboBox>("CboChave")->currentText(), k.chave);
        EXPECT_EQ(ctl<QLabel>("LblDescricao")->text(), k.descricao);
        EXPECT_EQ(ctl<QPushButton>("CmdProcessa")->isEnabled(), k.processa);
        // Every case expects exactly one message or none at all.
        EXPECT_EQ(msgs.textos(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem});
        if (!k.mensagem.isEmpty()) {
            EXPECT_EQ(msgs.mostradas.value(0).titulo, QStringLiteral("Certidão Negativa de Débitos"));
            EXPECT_EQ(msgs.mostradas.value(0).icone(), int(vbInformation));
        }
        // Opening consumed the request, so a later certificate form would not reuse it.
        EXPECT_FALSE(TomaPedidoSeHouver(DialogoCertidao).has_value());  // taken once
    }
}

// The consultation's "Certidão" hands over its taxpayer, or its unit when
// it has no taxpayer.
TEST_F(FrmCertidaoTeste, AConsultaEntregaOContribuinteOuOImovel) {
    // This registers the forms the consultation needs, so its "Certidão" button can open
    // FrmCertidao.
    RegistraFormsDamPrint();
    // The fixture's own certificate form is destroyed first, so the instance looked up in the
    // timer is the one the consultation opened.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<QWidget> consulta = Forms::mostra(QStringLiteral("FrmConsultaLanc"));
    ASSERT_TRUE(consulta);
    struct Caso { const char* contribuinte; const char* imovel; const char* chave; bool imovelEscolhido; };
    const Caso casos[] = {{"000001", "", "12345678901", false}, {"", "000123", "000123", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        consulta->findChild<QComboBox*>(QStringLiteral("CboContribuinte"))->setEditText(QString::fromLatin1(c.contribuinte));
        consulta->findChild<QComboBox*>(QStringLiteral("CboImovel"))->setEditText(QString::fromLatin1(c.imovel));
        QPushButton* botao = consulta->findChild<QPushButton*>(QStringLiteral("CmdCertidao"));
        // The button is enabled by hand, so the click reaches its handler whatever the
        // consultation's state.
        botao->setEnabled(true);
        QString chave;
        bool imovel = false, processa = false;
        // This is queued before the click and runs on the first event-loop turn, which must come
        // while the click is still running. It reads the certificate's key, kind and Processar,
        // then closes it so the click returns. If the form were not shown inside the click, the
        // captured values would stay empty.
        QTimer::singleShot(0, [&] {
            QWidget* f = Forms::instancia(QStringLiteral("FrmCertidao"));
            // A failing ASSERT here returns only from the lambda. The EXPECTs after the click then
            // fail on the empty key.
            ASSERT_TRUE(f) << "a certidão não abriu";
            chave = f->findChild<QComboBox*>(QStringLiteral("CboChave"))->currentText();
            imovel = f->findChild<QRadioButton*>(QStringLiteral("OptTipo_1"))->isChecked();
            processa = f->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->isEnabled();
            f->close();
        });
        botao->click();
        EXPECT_EQ(chave, QString::fromLatin1(c.chave));
        EXPECT_EQ(imovel, c.imovelEscolhido);
        EXPECT_TRUE(processa);
    }
    // Closing the consultation runs with messages silenced, so nothing it asks reaches the script.
    ScriptMensagens calado;
    consulta->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrmCertidaoTeste, EmiteCertidaoNegativaEPositivaDoContribuinte) {
    // With no key looked up, Processar starts disabled.
    EXPECT_FALSE(ctl<QPushButton>("CmdProcessa")->isEnabled());
    ctl<QRadioButton>("OptDoc_1")->setChecked(true);
    chave(QStringLiteral("12345678901"));
    EXPECT_EQ(ctl<QLabel>("LblDescricao")->text(), QStringLiteral("ANA DA SILVA"));
    ASSERT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());
    // The purpose is required.
    certidao()->processa();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a finalidade da certidão")});
    // A refusal for a missing purpose stores no certificate.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 0);

    msgs.limpa();
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
    certidao()->processa();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Certidão NEGATIVA")});
    const QDate hoje = QDate::currentDate();
    // The expected validation code is fixed text, the seven-digit number, 'N' for negative, then
    // the year and the month and day without zero padding, then "-10". For example, month 3 and
    // day 5 put "35" after the year, not "0305".
    const QString codigo = QStringLiteral("I0000001N") + QString::number(hoje.year()) + QString::number(hoje.month()) +
                           QString::number(hoje.day()) + QStringLiteral("-10");
    EXPECT_EQ(Coluna(QStringLiteral("select Validacao from TbCertidao where Numero = '0000001'"), QStringLiteral("Validacao")), codigo);
    // After issuing, the code box shows the new number.
    EXPECT_EQ(ctl<QComboBox>("cboCodigo")->currentText(), QStringLiteral("0000001"));
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_TRUE(visualizador.arquivo.endsWith(QStringLiteral("cndp.rpt")));
    // The viewer is opened once on the taxpayer layout, filtered to the new certificate by its
    // number. Its printed lines must carry the validation code.
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbCertidao.Numero}='0000001'"));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(codigo)) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_EQ(ModeloDaGrade(ctl<QTableView>("DataGCertidoes"))->rowCount(), 1);
    // After issuing, Processar is disabled again, so each certificate needs a new look-up.
    EXPECT_FALSE(ctl<QPushButton>("CmdProcessa")->isEnabled());

    // An overdue instalment: positive.
    Parcela p;
    // This instalment fell due yesterday, which turns Ana's next certificate POSITIVA.
    p.dam = QStringLiteral("00000001");
    p.vencimento = hoje.addDays(-1);
    Insere(p);
    msgs.limpa();
    // The key is looked up again because issuing left Processar disabled.
    chave(QStringLiteral("12345678901"));
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
    certidao()->processa();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Certidão POSITIVA")});
    EXPECT_EQ(Coluna(QStringLiteral("select Resultado from TbCertidao where Numero = '0000002'"), QStringLiteral("Resultado")),
              QStringLiteral("POSITIVA"));
    // Newest first in the list; clicking it asks and reprints.
    QTableView* grade = ctl<QTableView>("DataGCertidoes");
    ASSERT_EQ(ModeloDaGrade(grade)->rowCount(), 2);
    // Pending events are processed so the grid is laid out before its texts are checked for being
    // cut.
    QApplication::processEvents();
    EXPECT_EQ(TextosCortados(form), QStringList());  // the grid's headers and cells whole
    // Row 0 is the newest certificate, 0000002, since the list is newest first.
    grade->setCurrentIndex(ModeloDaGrade(grade)->index(0, 0));
    msgs.limpa();
    // Answering No to the question prints nothing, so the viewer count stays at 2. Yes prints
    // again, filtered to 0000002.
    msgs.responde({vbNo});
    certidao()->reimprime();
    EXPECT_EQ(visualizador.aberturas, 2);
    msgs.responde({vbYes});
    certidao()->reimprime();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Deseja emitir a certidão 0000002 novamente"),
                                          QStringLiteral("Deseja emitir a certidão 0000002 novamente")}));
    EXPECT_EQ(visualizador.aberturas, 3);
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbCertidao.Numero}='0000002'"));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(QStringLiteral("ANA DA SILVA")));
}

// The key box gets the document of the kind chosen on the form, looked up
// at once as a typed one (the name shown, Processar enabled), and the
// purpose already chosen stays.
TEST_F(FrmCertidaoTeste, PesquisaDoContribuinteTrazODocumentoDoTipoEscolhido) {
    // Ana now has both documents, so only the chosen radio decides which one lands in the key box.
    TestDb::executa(QStringLiteral("update TbPessoas set CNPJ = '11222333000181' where CodPessoa = '000001'"));
    // CmdConsulta now opens the search class above, which answers at once with Ana.
    Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new PesqPessoaComDocumentos; });
    ctl<QRadioButton>("OptTipo_0")->setChecked(true);
    for (const bool cnpj : {true, false}) {
        SCOPED_TRACE(cnpj ? "CNPJ" : "CPF");
        ctl<QRadioButton>(cnpj ? "OptDoc_0" : "OptDoc_1")->setChecked(true);
        ctl<QComboBox>("CboChave")->setCurrentText(QString());
        // The purpose is chosen before searching, so the test can check the look-up does not reset
        // it.
        ctl<QComboBox>("CboFinalidade")->setFocus();
        ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
        ASSERT_FALSE(ctl<QPushButton>("CmdProcessa")->isEnabled());
        // This clears the request noted last round, so the check below reflects this click.
        pedidoVisto = {};
        ctl<QPushButton>("CmdConsulta")->click();
        // This flushes the deferred deletion of the closed search dialog.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both document kinds ask the search for JuridicasSemArgumento.
        EXPECT_EQ(pedidoVisto.pessoas, PessoasPesquisadas::JuridicasSemArgumento);
        EXPECT_EQ(ctl<QComboBox>("CboChave")->currentText(),
                  cnpj ? QStringLiteral("11222333000181") : QStringLiteral("12345678901"));
        EXPECT_EQ(ctl<QLabel>("LblDescricao")->text(), QStringLiteral("ANA DA SILVA"));
        EXPECT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());
        EXPECT_EQ(ctl<QComboBox>("CboFinalidade")->currentText(), QStringLiteral("Licitação"));
        // Issued at once, for the key chosen.
        certidao()->processa();
        EXPECT_EQ(msgs.textos().value(0), QStringLiteral("Certidão NEGATIVA"));
        msgs.limpa();
    }
    // One certificate is stored for each round: one issued by CNPJ and one by CPF.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao where Contribuinte = '000001'")), 2);
}

// The taxpayer's certificate shows its CPF or CNPJ under the document's own
// label, never as a property code; the property's shows its code as such.
TEST_F(FrmCertidaoTeste, ImpressaoMostraAChaveSobOProprioRotulo) {
    // This is an overdue instalment, inserted only for the positive case.
    Parcela vencida;
    vencida.dam = QStringLiteral("00000001");
    vencida.vencimento = QDate::currentDate().addDays(-1);
    struct Caso { const char* nome; bool imovel; bool positiva; const char* mostra; const char* nunca; };
    const Caso casos[] = {
        {"CPF, negativa", false, false, "CPF/CNPJ: 12345678901", "Imóvel"},
        {"CPF, positiva", false, true, "CPF/CNPJ: 12345678901", "Imóvel"},
        {"imóvel", true, false, "Cod. Imóvel: 000123", "CPF/CNPJ"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The data is emptied each round, so Ana is inserted again with only a CPF.
        Limpa();
        TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa, CPF) values "
                                       "('000001', 'ANA DA SILVA', '1', '12345678901')"));
        if (c.positiva) Insere(vencida);
        ctl<QRadioButton>(c.imovel ? "OptTipo_1" : "OptTipo_0")->setChecked(true);
        if (!c.imovel) ctl<QRadioButton>("OptDoc_1")->setChecked(true);
        // The property key is typed without zeros. The look-up pads it to 000123.
        chave(c.imovel ? QStringLiteral("123") : QStringLiteral("12345678901"));
        ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
        // The viewer record is reset, so aberturas counts only this case's print.
        visualizador = {};
        certidao()->processa();
        // On failure, the viewer's error is shown.
        ASSERT_EQ(visualizador.aberturas, 1) << qPrintable(visualizador.erro);
        const QString texto = visualizador.linhas.join('\n');
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mostra))) << qPrintable(texto);
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.nunca))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(c.positiva ? QStringLiteral("CERTIDÃO POSITIVA") : QStringLiteral("CERTIDÃO NEGATIVA")));
    }
}

// Either layout left unnamed in the parameters: no certificate is printed,
// of a taxpayer or of a property; it is stored all the same.
TEST_F(FrmCertidaoTeste, SemUmDosDoisRelatoriosNadaEImpresso) {
    struct Caso { const char* pessoa; const char* imovel; bool certidaoDeImovel; };
    // Each case leaves one layout empty or a single blank while the other is named, for both a
    // taxpayer and a property certificate. Any of these must stop the print.
    const Caso casos[] = {{"", "cndi.rpt", false}, {"cndp.rpt", " ", false}, {"", "cndi.rpt", true}, {"cndp.rpt", "", true}};
    int guardadas = 0;
    for (const Caso& c : casos) {
        // The trace names the two layouts and the kind printed, so a failing case can be told
        // apart.
        SCOPED_TRACE(std::string(c.pessoa) + "|" + c.imovel + (c.certidaoDeImovel ? "|imóvel" : "|contribuinte"));
        RelatorioCndPessoa = QString::fromLatin1(c.pessoa);
        RelatorioCndImovel = QString::fromLatin1(c.imovel);
        ctl<QRadioButton>(c.certidaoDeImovel ? "OptTipo_1" : "OptTipo_0")->setChecked(true);
        if (!c.certidaoDeImovel) ctl<QRadioButton>("OptDoc_1")->setChecked(true);
        chave(c.certidaoDeImovel ? QStringLiteral("123") : QStringLiteral("12345678901"));
        ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
        msgs.limpa();
        visualizador = {};
        certidao()->processa();
        // The message at index 1 is the missing-layout notice, which follows the result message at
        // index 0.
        EXPECT_EQ(msgs.textos().value(1), TextoSemRelatorioCertidao());
        EXPECT_EQ(visualizador.aberturas, 0);
        // Every case still stores its certificate, so the row count grows by one each round.
        EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), ++guardadas);
    }
}

TEST_F(FrmCertidaoTeste, ImovelComSeisDigitosEChaveInexistente) {
    ctl<QRadioButton>("OptTipo_1")->setChecked(true);
    // Choosing a property hides the CNPJ/CPF choice.
    EXPECT_FALSE(ctl<QRadioButton>("OptDoc_0")->isVisible());
    chave(QStringLiteral("123"));
    // The typed "123" is padded to six digits.
    EXPECT_EQ(ctl<QComboBox>("CboChave")->currentText(), QStringLiteral("000123"));
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Cadastro em Órgão Público"));
    certidao()->processa();
    // The concatenation is "I" + 000123 + 000001 + 000123. The owner becomes Contribuinte, and the
    // CNPJ column receives the property code.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Tipo, Imovel, Contribuinte, CNPJ) as L from TbCertidao"), QStringLiteral("L")),
              QStringLiteral("I000123000001000123"));
    EXPECT_TRUE(visualizador.arquivo.endsWith(QStringLiteral("cndi.rpt")));
    msgs.limpa();
    // An unknown property is refused with a message, and the key box is emptied.
    chave(QStringLiteral("999"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Código de Imóvel Inexistente")});
    EXPECT_TRUE(ctl<QComboBox>("CboChave")->currentText().isEmpty());
}

TEST_F(FrmCertidaoTeste, SemDireitoNadaEImpresso) {
    // A non-admin user working in last year's exercise is refused the insert. The message starts
    // with the user's name and a line feed, and nothing is stored or printed.
    UsuarioAdmin = QStringLiteral("0");
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    ctl<QRadioButton>("OptDoc_1")->setChecked(true);
    chave(QStringLiteral("12345678901"));
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
    certidao()->processa();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("MARIA") + QChar(10) + QStringLiteral("Você não tem permissão para inclusão nesta tabela.")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 0);
    EXPECT_EQ(visualizador.aberturas, 0);
}

// A parameter that names no layout (blanks count as none) for the kind
// printed: the certificate is stored and listed, the clerk is told, nothing
// is printed; once named, the reprint prints it.
TEST_F(FrmCertidaoTeste, SemNomeDoRelatorioNosParametrosGuardaENaoImprime) {
    // Two blanks count as no layout name for the taxpayer certificate.
    RelatorioCndPessoa = QStringLiteral("  ");
    ctl<QRadioButton>("OptDoc_1")->setChecked(true);
    chave(QStringLiteral("12345678901"));
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
    certidao()->processa();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Certidão NEGATIVA"),
                                          QStringLiteral("Não foi informado o nome do relatório para certidão na "
                                                         "opção Parâmetros...")}));
    // Unlike the refusals on open, this notice carries no title.
    EXPECT_EQ(msgs.mostradas.value(1).titulo, QString());
    EXPECT_EQ(msgs.mostradas.value(1).icone(), int(vbInformation));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 1);
    EXPECT_EQ(visualizador.aberturas, 0);
    QTableView* grade = ctl<QTableView>("DataGCertidoes");
    ASSERT_EQ(ModeloDaGrade(grade)->rowCount(), 1);

    // Once the layout is named, reprinting the listed 0000001 prints it filtered to that number.
    RelatorioCndPessoa = QStringLiteral("cndp.rpt");
    chave(QStringLiteral("12345678901"));
    grade->setCurrentIndex(ModeloDaGrade(grade)->index(0, 0));
    msgs.limpa();
    msgs.responde({vbYes});
    certidao()->reimprime();
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbCertidao.Numero}='0000001'"));

    // The property's layout is the one a property certificate needs.
    RelatorioCndImovel.clear();
    ctl<QRadioButton>("OptTipo_1")->setChecked(true);
    chave(QStringLiteral("123"));
    ctl<QComboBox>("CboFinalidade")->setCurrentText(QStringLiteral("Licitação"));
    msgs.limpa();
    certidao()->processa();
    EXPECT_EQ(msgs.textos().value(1), QStringLiteral("Não foi informado o nome do relatório para certidão na opção "
                                                     "Parâmetros..."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 2);
    EXPECT_EQ(visualizador.aberturas, 1);
}

}  // namespace
