// The consultation of assessments as a clerk uses it: the taxpayer and the
// unit typed or searched, the labels, the DAM list and its instalments, the
// four totals with the buttons they switch, "Voltar" and Backspace, and the
// hub: each dialog opened by name with the selection it must read, and the
// dialogs not part of the build saying so.
#include "ConsultaTeste.h"

#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "dam/ChamadaDesconto.h"
#include "dam_print/ChamadaCertidao.h"
#include "dam_print/ChamadaParcelamento.h"
#include "dam/ChamadaImpressaoDam.h"
#include "core/Formularios.h"
#include "core/Grade.h"
#include "dam_print/DamPrint.h"
#include "dam_print/FrmConsultaLanc.h"
#include "dialogs/Dialogs.h"
#include "dialogs/pesquisas/ChamadorFalso.h"
#include "reports/Relatorio.h"
#include "reports/Reports.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/LeituraPdf.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace ConsultaTeste;

namespace {

// What a dialog opened from the consultation saw of it when it opened.
struct Abertura {
    QString dialogo;
    std::optional<PessoasPesquisadas> pessoas;  // what the taxpayer search was asked for
    QString tecla;           // the keys handed to the search
    QString contribuinte;    // CboContribuinte
    QString imovel;          // CboImovel
    QString dam;             // DbgDams, column 0 of the current row
    QStringList parcela;     // DbgParcelas, columns 0, 1, 5, 7, 8, 9 of the current row
    // The discount's request: its instalment and amounts, shown as the grid shows them.
    QStringList desconto;
};
QList<Abertura> aberturas;

// A stand-in for a dialog: it reads the consultation as the dialog would,
// optionally answers (as a search answers with its choice), and closes.
class Sonda : public Formulario {
public:
    Sonda(QString nome, std::function<void()> responde)
        : nome_(std::move(nome)), responde_(std::move(responde)),
          chamadaDam_(TomaPedido(DialogoImpressaoDam)) {
        // Each takes the request of the dialog it stands in for.
        if (nome_ == DialogoPesqPessoa.nomeForm()) pessoa_ = TomaPedidoSeHouver(DialogoPesqPessoa);
        if (nome_ == DialogoPesqImovel.nomeForm()) imovel_ = TomaPedidoSeHouver(DialogoPesqImovel);
        if (nome_ == DialogoCertidao.nomeForm()) certidao_ = TomaPedidoSeHouver(DialogoCertidao);
        if (nome_ == DialogoParcelamento.nomeForm()) parcelamento_ = TomaPedidoSeHouver(DialogoParcelamento);
        if (nome_ == DialogoDesconto.nomeForm()) desconto_ = TomaPedidoSeHouver(DialogoDesconto);
    }
    int exec() override {
        QWidget* c = Forms::instancia(QStringLiteral("FrmConsultaLanc"));
        Abertura a;
        a.dialogo = nome_;
        // The searches are told what is searched for.
        if (pessoa_) {
            a.pessoas = pessoa_->pessoas;
            a.tecla = pessoa_->tecla;
        }
        if (imovel_) a.tecla = imovel_->tecla;
        a.contribuinte = ValorPrincipal(Forms::controle(c, QStringLiteral("CboContribuinte")));
        a.imovel = ValorPrincipal(Forms::controle(c, QStringLiteral("CboImovel")));
        // The certificate and the agreement are handed the taxpayer and unit.
        if (const auto& k = certidao_) {
            a.contribuinte = k->contribuinte;
            a.imovel = k->imovel;
        } else if (const auto& k = parcelamento_) {
            a.contribuinte = k->contribuinte;
            a.imovel = k->imovel;
        } else if (nome_ == QLatin1String("FrmCertidao") || nome_ == QLatin1String("FrmParcelamentos")) {
            a.contribuinte = a.imovel = QStringLiteral("sem pedido");
        }
        auto* dams = Forms::controle<QTableView>(c, QStringLiteral("DbgDams"));
        // The print dialog is handed its DAM; the others read the grid.
        a.dam = nome_ == QLatin1String("FrmImpDam") ? chamadaDam_.dam : TextoDaGrade(dams, 0);
        auto* parcelas = Forms::controle<QTableView>(c, QStringLiteral("DbgParcelas"));
        for (int col : {0, 1, 5, 7, 8, 9}) a.parcela << TextoDaGrade(parcelas, col);
        // The discount is handed its DAM and instalment.
        if (const auto& d = desconto_) {
            a.dam = d->dam;
            const ValoresParcelaDesconto& v = d->valores;
            a.desconto << d->parcela;
            for (const Decimal& x : {v.principal, v.multa, v.juros, v.atualizacao, v.aPagar}) a.desconto << FormataValor(x);
        }
        aberturas << a;
        if (responde_) responde_();
        close();
        return Accepted;
    }

private:
    QString nome_;
    std::function<void()> responde_;
    ChamadaImpressaoDam chamadaDam_;
    std::optional<PedidoPesqPessoa> pessoa_;
    std::optional<PedidoPesqImovel> imovel_;
    std::optional<ChamadaCertidao> certidao_;
    std::optional<ChamadaParcelamento> parcelamento_;
    std::optional<ChamadaDesconto> desconto_;
};

void RegistraSonda(const QString& nome, std::function<void()> responde = {}) {
    Forms::registra(nome, [nome, responde] { return new Sonda(nome, responde); });
}

class FrmConsultaLancTeste : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraFormsReports();
        RegistraFormsDialogs();
        RegistraFormsDamPrint();
        Prepara();
        DamsDosTotais();
        IndicesDosMeses();
        aberturas.clear();
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
    }
    void TearDown() override {
        ScriptMensagens calado;
        FechaTudo();
        defineHabilitaMenus({});
    }

    void abre() { AbreForm(form, s("FrmConsultaLanc")); }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(form, nome); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    bool ligado(const char* nome) const { return ctl(nome)->isEnabled(); }
    // Types into the box and presses Enter, as a clerk does.
    void digita(const char* nome, const QString& texto) {
        auto* c = ctl<QComboBox>(nome);
        c->setFocus();
        c->clearEditText();
        Digita(c, texto);
        Tecla(c, Qt::Key_Return);
    }
    void tecla(const char* nome, int k) {
        ctl(nome)->setFocus();
        Tecla(ctl(nome), Qt::Key_Backspace == k ? Qt::Key_Backspace : Qt::Key(k));
    }
    void clica(const char* botao) { ctl<QPushButton>(botao)->click(); }
    QStringList coluna(const char* grade, int col) const {
        QStringList r;
        const ModeloGrade* m = ModeloDaGrade(ctl<QTableView>(grade));
        for (int i = 0; i < m->rowCount(); ++i) r << m->texto(i, col);
        return r;
    }
    // Clicks the row's first cell.
    void escolheLinha(const char* grade, int linha) {
        auto* g = ctl<QTableView>(grade);
        const QModelIndex celula = g->model()->index(linha, 0);
        ASSERT_TRUE(celula.isValid()) << grade << linha;
        g->scrollTo(celula);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
    }
    QStringList totais() const {
        return {valor("LblVlLancado"), valor("LblValorBaixado"), valor("LblVlaPagar"), valor("LblVlVencido")};
    }

    QPointer<FrmConsultaLanc> form;
    QList<bool> menus;
};

// Each dialog of the hub opens by name with this form as its caller and
// reads the selection it needs; a dialog not in the build says so. First of
// this program: the stand-ins it registers stay registered.
TEST_F(FrmConsultaLancTeste, CadaDialogoAbreComASuaChave) {
    ScriptMensagens msg;
    abre();
    digita("CboContribuinte", s("10"));
    escolheLinha("DbgDams", 0);
    escolheLinha("DbgParcelas", 2);
    const QString titulo = form->windowTitle();
    for (const char* nome : {"FrmCertidao", "FrmParcelamentos", "FrmDescontoDAM"}) {
        const char* botao = QLatin1String(nome) == QLatin1String("FrmCertidao")        ? "CmdCertidao"
                            : QLatin1String(nome) == QLatin1String("FrmParcelamentos") ? "CmdParcelamento"
                                                                                       : "CmdDesconto";
        SCOPED_TRACE(nome);
        ASSERT_FALSE(Forms::registrado(s(nome)));
        msg.limpa();
        ctl(botao)->setEnabled(true);
        clica(botao);
        EXPECT_EQ(msg.textos(), QStringList{TextoFormularioAusente(s(nome))});
        EXPECT_EQ(msg.mostradas.value(0).titulo, titulo);
    }

    // The stand-ins: the searches answer with their choice.
    RegistraSonda(s("FrmPesqPessoa"), [] {
        EscolhaPessoa e;
        e.codigo = s("000011");
        e.nome = s("JOSE LTDA");
        Responde(DialogoPesqPessoa, e);
    });
    RegistraSonda(s("FrmPesqCCI"), [] {
        EscolhaImovel e;
        e.cci = s("000030");
        Responde(DialogoPesqImovel, e);
    });
    for (const char* nome : {"FrmDescontoDAM", "FrmImpDam", "FrmImpExtrato", "FrmCertidao", "FrmParcelamentos"})
        RegistraSonda(s(nome));
    msg.limpa();
    aberturas.clear();
    digita("CboContribuinte", s("10"));
    escolheLinha("DbgDams", 0);
    escolheLinha("DbgParcelas", 2);
    clica("CmdDesconto");
    escolheLinha("DbgDams", 1);
    clica("CmdImprime");
    clica("CmdExtrato");
    ctl("CmdCertidao")->setEnabled(true);
    clica("CmdCertidao");
    clica("CmdParcelamento");
    clica("CmdPesqPessoa");
    clica("CmdPesImovel");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    ASSERT_EQ(aberturas.size(), 7);
    struct Esperado {
        const char* dialogo;
        const char* contribuinte;
        const char* imovel;
        const char* dam;
    } esperados[] = {
        {"FrmDescontoDAM", "000010", "", "00000001"},  {"FrmImpDam", "000010", "", "00000002"},
        {"FrmImpExtrato", "000010", "", "00000001"},   {"FrmCertidao", "000010", "", "00000001"},
        {"FrmParcelamentos", "000010", "", "00000001"}, {"FrmPesqPessoa", "000010", "", "00000001"},
        {"FrmPesqCCI", "000011", "", "00000004"},
    };
    // The discount got the instalment and amounts the grid shows.
    EXPECT_EQ(aberturas[0].desconto, aberturas[0].parcela);
    EXPECT_EQ(aberturas[0].desconto.value(1), s("100,00"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(esperados[i].dialogo);
        EXPECT_EQ(aberturas[i].dialogo, s(esperados[i].dialogo));
        EXPECT_EQ(aberturas[i].contribuinte, s(esperados[i].contribuinte));
        EXPECT_EQ(aberturas[i].imovel, s(esperados[i].imovel));
        EXPECT_EQ(aberturas[i].dam, s(esperados[i].dam));
    }
    // The discount dialog reads the instalment on the current row.
    // (as brought up to date by the update step of the first "Desconto")
    Recordset rs(s("select Valor, Valor_Multa, Valor_Juros, Valor_Atualizacao_Monetaria, APagar from TbParcelasDam "
                   "where Dam = '00000001' and Parcela = '02'"));
    QStringList guardada{s("02")};
    for (const char* c : {"Valor", "Valor_Multa", "Valor_Juros", "Valor_Atualizacao_Monetaria", "APagar"})
        guardada << FormataValor(rs.decimal(s(c)));
    EXPECT_EQ(aberturas[0].parcela, guardada);
    // The taxpayer search is asked for persons of every kind, and the
    // taxpayer it wrote is looked up at once.
    EXPECT_EQ(aberturas[5].pessoas, PessoasPesquisadas::Todas);
    EXPECT_EQ(valor("LblCpfCnpj"), s("12345678000195"));
    // The property search writes the unit, looked up at once as a typed one:
    // the DAMs listed are the unit's.
    EXPECT_EQ(coluna("DbgDams", 0), (QStringList{s("00000003")}));
    EXPECT_EQ(valor("CboImovel"), s("000030"));

    // A letter typed into the taxpayer box opens the search with that key
    // (a new one: the search closed above is gone, as it is once the clerk
    // is back at the consultation).
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    aberturas.clear();
    auto* contribuinte = ctl<QComboBox>("CboContribuinte");
    contribuinte->setFocus();
    contribuinte->clearEditText();
    Digita(contribuinte, s("m"));
    ASSERT_EQ(aberturas.size(), 1);
    EXPECT_EQ(aberturas[0].dialogo, s("FrmPesqPessoa"));
    EXPECT_EQ(aberturas[0].tecla, s("M"));
    EXPECT_EQ(aberturas[0].pessoas, PessoasPesquisadas::Todas);
    EXPECT_EQ(valor("CboContribuinte"), s("000011"));
    // A letter in the unit box is dropped.
    ctl("CboImovel")->setFocus();
    Digita(ctl("CboImovel"), s("x"));
    EXPECT_EQ(aberturas.size(), 1);
}

// "Imóvel (...)": the list of the taxpayer's units in the viewer.
TEST_F(FrmConsultaLancTeste, RelacaoDosImoveisDoContribuinte) {
    ScriptMensagens msg;
    abre();
    digita("CboContribuinte", s("10"));
    bool viewer = false;
    QTimer::singleShot(0, [&viewer] {
        viewer = Forms::instancia(s("FrmCrystal1")) != nullptr;
        Forms::descarrega(s("FrmCrystal1"));
    });
    QTest::mouseClick(ctl("Label3"), Qt::LeftButton);
    EXPECT_TRUE(viewer);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    ASSERT_TRUE(form->Report());
    EXPECT_EQ(form->Report()->nomeArquivo(), s("imoveis-contrib.rpt"));
    EXPECT_EQ(form->Report()->selecao(), s("{TbUndImobiliaria.CodPessoa}='000010'"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("imoveis.pdf"));
    form->Report()->exportaPdf(pdf);
    const QString texto = LeituraPdf::LinhasPdf(pdf).value(0).join('\n');
    EXPECT_TRUE(texto.contains(s("000020"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(s("000030")));
    // Without its file: the error, and the form goes on.
    PastaRelatorios = pasta.path() + '/';
    QTest::mouseClick(ctl("Label3"), Qt::LeftButton);
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.mostradas[0].texto.startsWith(s("Erro: "))) << qPrintable(msg.mostradas[0].texto);
    EXPECT_TRUE(msg.mostradas[0].texto.contains(s("\rErro No. ")));
    EXPECT_EQ(msg.mostradas[0].titulo, s("Consulta Lançamentos"));
}

TEST_F(FrmConsultaLancTeste, ContribuinteDigitadoMostraDamsETotais) {
    ScriptMensagens msg;
    abre();
    EXPECT_EQ(form->windowTitle(), s("Consulta Lançamentos"));
    EXPECT_EQ(menus, QList<bool>{false});
    auto* contribuinte = ctl<QComboBox>("CboContribuinte");
    EXPECT_EQ(contribuinte->count(), 2);
    EXPECT_EQ(contribuinte->itemText(0), s("000011"));  // the highest codes, highest first
    EXPECT_EQ(valor("CboContribuinte"), QString());
    EXPECT_EQ(totais(), (QStringList{s("0,00"), s("0,00"), s("0,00"), s("0,00")}));
    EXPECT_FALSE(ligado("CmdSuspensao"));
    EXPECT_FALSE(ligado("CmdDesconto"));

    digita("CboContribuinte", s("10"));
    EXPECT_EQ(valor("CboContribuinte"), s("000010"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA CONCEIÇÃO"));
    EXPECT_EQ(valor("LblFantasia"), s("MARIA DA CONCEIÇÃO"));
    EXPECT_EQ(valor("LblCpfCnpj"), s("12345678909"));  // a natural person: the CPF
    auto* imovel = ctl<QComboBox>("CboImovel");
    EXPECT_EQ(imovel->count(), 1);
    EXPECT_EQ(imovel->itemText(0), s("000020"));
    EXPECT_EQ(valor("CboImovel"), QString());
    EXPECT_EQ(coluna("DbgDams", 0), (QStringList{s("00000001"), s("00000002")}));
    EXPECT_EQ(coluna("DbgDams", 1), (QStringList{s("IPTU"), s("TAXA DE LICENCA")}));
    EXPECT_EQ(totais(), (QStringList{s("528,54"), s("100,00"), s("428,54"), s("103,55")}));
    // Something overdue: an agreement, not a certificate.
    EXPECT_FALSE(ligado("CmdCertidao"));
    EXPECT_TRUE(ligado("CmdParcelamento"));
    // "Reordenar": by DAM number, highest first.
    ctl<QCheckBox>("Check1")->click();
    EXPECT_EQ(coluna("DbgDams", 0), (QStringList{s("00000002"), s("00000001")}));

    // A firm shows its CNPJ.
    digita("CboContribuinte", s("11"));
    EXPECT_EQ(valor("LblCpfCnpj"), s("12345678000195"));
    EXPECT_EQ(totais(), (QStringList{s("1.049,99"), s("0,00"), s("1.049,99"), s("1.049,99")}));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));

    // A code nobody has.
    digita("CboContribuinte", s("99"));
    EXPECT_EQ(msg.textos(), QStringList{s("Contribuinte não cadastrado")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("ATENÇÃO"));
    EXPECT_EQ(valor("CboContribuinte"), QString());
    EXPECT_EQ(valor("LblNomeContribuinte"), QString());
    EXPECT_TRUE(contribuinte->hasFocus() || contribuinte->lineEdit()->hasFocus());
    // Left empty it becomes "0", and nothing is looked up.
    msg.limpa();
    Tecla(contribuinte, Qt::Key_Return);
    EXPECT_EQ(valor("CboContribuinte"), s("0"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(FrmConsultaLancTeste, ImovelSozinhoOuComOContribuinte) {
    ScriptMensagens msg;
    abre();
    digita("CboContribuinte", s("10"));
    digita("CboImovel", s("20"));
    EXPECT_EQ(valor("CboImovel"), s("000020"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(coluna("DbgDams", 0), QStringList{s("00000001")});
    EXPECT_EQ(totais(), (QStringList{s("303,45"), s("100,00"), s("203,45"), s("103,45")}));

    // The unit of another owner: the warning, then the joint lists.
    digita("CboContribuinte", s("11"));
    digita("CboImovel", s("20"));
    EXPECT_EQ(msg.textos(), QStringList{s("Este imóvel não pertecente (mais) ao contribuinte em questão!")});
    EXPECT_EQ(msg.mostradas.last().icone(), vbExclamation);
    EXPECT_EQ(coluna("DbgDams", 0), QStringList{s("00000004")});
    EXPECT_EQ(totais(), (QStringList{s("50,00"), s("0,00"), s("50,00"), s("50,00")}));

    // A unit nobody has.
    msg.limpa();
    digita("CboImovel", s("777"));
    EXPECT_EQ(msg.textos(), QStringList{s("Código de Imóvel Inexistente")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("Procura Código de Imóvel"));
    EXPECT_EQ(valor("CboImovel"), QString());

    // "Voltar" with a taxpayer clears the consultation; then the unit alone.
    clica("CmdCancela");
    EXPECT_EQ(valor("CboContribuinte"), QString());
    EXPECT_EQ(valor("LblNomeContribuinte"), QString());
    EXPECT_TRUE(coluna("DbgDams", 0).isEmpty());
    EXPECT_EQ(totais(), (QStringList{s("0,00"), s("0,00"), s("0,00"), s("0,00")}));
    msg.limpa();
    digita("CboImovel", s("20"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(coluna("DbgDams", 0), (QStringList{s("00000004"), s("00000001")}));
    EXPECT_EQ(totais(), (QStringList{s("353,45"), s("100,00"), s("253,45"), s("153,45")}));
    // Without a taxpayer "Voltar" closes the form and gives the menus back.
    clica("CmdCancela");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmConsultaLancTeste, ParcelasDoDamEscolhido) {
    abre();
    digita("CboContribuinte", s("10"));
    EXPECT_TRUE(coluna("DbgParcelas", 0).isEmpty());
    escolheLinha("DbgDams", 1);
    EXPECT_EQ(coluna("DbgParcelas", 0), (QStringList{s("00"), s("01")}));
    EXPECT_EQ(coluna("DbgParcelas", 1), (QStringList{s("250,00"), s("0,10")}));
    EXPECT_EQ(coluna("DbgParcelas", 11), (QStringList{s("25,01"), s("0,00")}));
    const ModeloGrade* m = ModeloDaGrade(ctl<QTableView>("DbgParcelas"));
    ASSERT_EQ(m->columnCount(), 21);
    const QStringList titulos{s("Parcela"), s("Valor"), s("Vencimento"), s("Valor Baixado"), s("% Multa"),
                              s("Valor Multa"), s("% Juros"), s("Valor Juros"), s("Atualização"), s("A Pagar"),
                              s("Aviso de Baixa"), s("Valor Descontos"), s("Data Emissão"), s("Processo Dívida"),
                              s("Data Inscrição"), s("Num. Certidão"), s("Desc. pg a Vista"), s("Desc. Muro"),
                              s("Desc. Calçada"), s("Desc. Adimplência"), s("DAM Parcelamento")};
    for (int c = 0; c < 21; ++c) EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titulos[c]);
    EXPECT_FALSE(ligado("CmdDesconto"));
    escolheLinha("DbgParcelas", 1);
    EXPECT_TRUE(ligado("CmdDesconto"));
    // Another DAM chosen: its instalments, "Desconto" off again.
    escolheLinha("DbgDams", 0);
    EXPECT_EQ(coluna("DbgParcelas", 0), (QStringList{s("00"), s("01"), s("02"), s("03")}));
    EXPECT_EQ(coluna("DbgParcelas", 3).value(3), QString());  // a paid amount left empty
    EXPECT_FALSE(ligado("CmdDesconto"));
    // The taxpayer box taking the focus empties the instalments.
    ctl("CboContribuinte")->setFocus();
    EXPECT_TRUE(coluna("DbgParcelas", 0).isEmpty());

    // Backspace in the taxpayer box clears everything and leaves the totals blank.
    tecla("CboContribuinte", Qt::Key_Backspace);
    EXPECT_EQ(valor("CboContribuinte"), QString());
    EXPECT_EQ(valor("LblCpfCnpj"), QString());
    EXPECT_EQ(totais(), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(FrmConsultaLancTeste, DescontoDeParcelaJaBaixada) {
    RegistraSonda(s("FrmDescontoDAM"));
    ScriptMensagens msg;
    abre();
    digita("CboContribuinte", s("10"));
    escolheLinha("DbgDams", 0);
    escolheLinha("DbgParcelas", 1);  // paid by notice 0000000001
    clica("CmdDesconto");
    EXPECT_EQ(msg.textos(), QStringList{s("Parcela já baixada. Aviso: 0000000001")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("Consulta Lançamentos"));
    EXPECT_TRUE(aberturas.isEmpty());
    // The instalment whose paid amount is empty is not paid: the dialog opens.
    msg.limpa();
    escolheLinha("DbgParcelas", 3);
    clica("CmdDesconto");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    ASSERT_EQ(aberturas.size(), 1);
    EXPECT_EQ(aberturas[0].dam, s("00000001"));
    EXPECT_EQ(aberturas[0].desconto.value(0), s("03"));
    EXPECT_TRUE(form->dividaAtualizada());  // the update step ran after the dialog
}

// The real dialogs from the hub: the DAM print dialog reads the current DAM,
// and the statement of the taxpayer chosen goes to PDF with its valid
// instalments.
TEST_F(FrmConsultaLancTeste, ImprimeDamEExtratoDaConsulta) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("extrato.pdf"));
    defineEscolhaArquivoPdf([pdf](QWidget*, const QString&) { return pdf; });
    ScriptMensagens msg;
    abre();
    digita("CboContribuinte", s("10"));
    escolheLinha("DbgDams", 1);
    QString damDoDialogo;
    QTimer::singleShot(0, [&damDoDialogo] {
        QWidget* d = Forms::instancia(s("FrmImpDam"));
        damDoDialogo = ValorPrincipal(Forms::controle(d, s("LblDam")));
        d->close();
    });
    clica("CmdImprime");
    EXPECT_EQ(damDoDialogo, s("00000002"));

    QString tipo;
    QTimer::singleShot(0, [&tipo] {
        QWidget* d = Forms::instancia(s("FrmImpExtrato"));
        tipo = ValorPrincipal(Forms::controle(d, s("Label1"))) + ValorPrincipal(Forms::controle(d, s("LblContribuinteImovel")));
        qobject_cast<QAbstractButton*>(Forms::controle(d, s("OptDestino_2")))->setChecked(true);
        qobject_cast<QAbstractButton*>(Forms::controle(d, s("CmdPrint")))->click();
    });
    clica("CmdExtrato");
    defineEscolhaArquivoPdf({});
    EXPECT_EQ(tipo, s("Contribuinte:MARIA DA CONCEIÇÃO"));
    EXPECT_TRUE(form->dividaAtualizada());  // brought up to date before the statement
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    QStringList linhas;
    for (const QStringList& pagina : LeituraPdf::LinhasPdf(pdf))
        for (const QString& l : pagina)
            if (l.contains(QRegularExpression(s("^\\d{4} \\d{8} \\d{2} ")))) linhas << l.mid(5, 11);
    // The valid instalments due up to the end of the year (the single
    // payment of 00000001 is not valid).
    QStringList esperadas{s("00000001 01"), s("00000001 02"), s("00000002 01"), s("00000001 03")};
    if (QDate::currentDate().addDays(30).year() == QDate::currentDate().year()) esperadas << s("00000002 00");
    linhas.sort();
    esperadas.sort();
    EXPECT_EQ(linhas, esperadas);
}

// "Atualizar" brings the open instalments up to date once per visit of a
// selection; pressed again it only reloads the lists.
TEST_F(FrmConsultaLancTeste, AtualizarUmaVezPorVisita) {
    auto multa = [] {
        Recordset rs(s("select Valor_Multa from TbParcelasDam where Dam = '00000001' and Parcela = '02'"));
        return FormataValor(rs.decimal(s("Valor_Multa")));
    };
    ScriptMensagens msg;
    abre();
    clica("CmdAtualizaDivida");  // nothing chosen: nothing happens
    EXPECT_FALSE(form->dividaAtualizada());
    digita("CboContribuinte", s("10"));
    clica("CmdAtualizaDivida");
    EXPECT_TRUE(form->dividaAtualizada());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    const QString atualizada = multa();
    EXPECT_NE(atualizada, s("2,00"));
    // The first DAM is current and its instalments shown.
    EXPECT_EQ(coluna("DbgParcelas", 0), (QStringList{s("00"), s("01"), s("02"), s("03")}));
    TestDb::executa(s("update TbParcelasDam set Valor_Multa = 9.99 where Dam = '00000001' and Parcela = '02'"));
    clica("CmdAtualizaDivida");
    EXPECT_EQ(multa(), s("9,99"));
    EXPECT_EQ(coluna("DbgParcelas", 5).value(2), s("9,99"));
    // The taxpayer box entered again: a new visit.
    ctl("CmdAtualizaDivida")->setFocus();
    ctl("CboContribuinte")->setFocus();
    EXPECT_FALSE(form->dividaAtualizada());
    clica("CmdAtualizaDivida");
    EXPECT_EQ(multa(), atualizada);
}

}  // namespace
