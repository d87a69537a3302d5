// Every caller of the three shared searches (the table, taxpayer and unit
// searches), on the sample municipality: once a search answers, the caller's
// box holds the code chosen and the form stands as it stands when the clerk
// types that code into the box and leaves it with Tab (names and addresses
// shown, records loaded, buttons enabled, the same messages), except that
// what typing's entry into the box clears (a choice made before) stays.
// The searches are stand-ins that answer at once with a row of the sample.
#include "app/FormsDoPrograma.h"
#include "core/Chamador.h"
#include "dialogs/pesquisas/PesquisaPessoa.h"
#include "dialogs/pesquisas/PesquisaTabela.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Paginas.h"
#include "core/Parametros.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The answer the stand-in search gives, delivered under its own name.
std::function<void()> entregaResposta;
int aberturas = 0;
// The search opened last and the request it was opened with.
QString dialogoAberto;
PedidoPesquisa pedidoVisto;

class PesquisaQueResponde : public Formulario {
public:
    explicit PesquisaQueResponde(const QString& nome) {
        dialogoAberto = nome;
        pedidoVisto = Forms::tomaPedido<PedidoPesquisa>(nome);
    }

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++aberturas;
        if (entregaResposta) entregaResposta();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

std::function<void()> Pessoa(const char* codigo) {
    return [codigo] {
        const Recordset rs = LeConsulta(s("select * from TbPessoas where CodPessoa = ") + Aspas(s(codigo)));
        EscolhaPessoa e;
        e.codigo = rs.texto(s("CodPessoa"));
        e.nome = rs.texto(s("Nome_Razao"));
        e.fantasia = rs.texto(s("Fantasia"));
        e.cnpj = rs.texto(s("CNPJ"));
        e.cpf = rs.texto(s("CPF"));
        Forms::entregaResposta(s("FrmPesqPessoa"), e);
    };
}

std::function<void()> Imovel(const char* cci) {
    return [cci] {
        const Recordset rs = LeConsulta(s("select CCI, Lote from TbUndImobiliaria where CCI = ") + Aspas(s(cci)));
        EscolhaImovel e;
        e.cci = rs.texto(s("CCI"));
        e.codigoLote = rs.texto(s("Lote"));
        Forms::entregaResposta(s("FrmPesqCCI"), e);
    };
}

std::function<void()> Tabela(QStringList celulas) {
    return [celulas] { Forms::entregaResposta(s("FrmPesqTab"), EscolhaTabela{celulas}); };
}

// What the clerk sees of a form: the text of every named label, box and
// combo, whether each box and button can be used and each option is chosen,
// the rows of each grid.
using Estado = QMap<QString, QString>;
Estado EstadoDe(QWidget* form) {
    Estado e;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_"))) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) e[nome] = l->text().trimmed();
        if (auto* t = qobject_cast<QLineEdit*>(w)) e[nome] = t->text().trimmed();
        if (auto* c = qobject_cast<QComboBox*>(w)) e[nome] = c->currentText().trimmed();
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            e[nome + s(":marcado")] = b->isChecked() ? s("sim") : s("não");
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            e[nome + s(":ativo")] = w->isEnabled() ? s("sim") : s("não");
        if (auto* g = qobject_cast<QTableView*>(w); g && g->model())
            e[nome + s(":linhas")] = QString::number(g->model()->rowCount());
    }
    return e;
}

using A = AlvoPesquisa;

struct Caso {
    const char* form;
    const char* botao;  // opens the search
    AlvoPesquisa alvo;  // what the search is asked for
    const char* caixa;  // the box the code goes into
    std::function<void()> resposta;
    const char* codigo;  // what the box holds afterwards
    // Before the search or the typing (a choice made, a record loaded).
    std::function<void(QWidget*)> prepara = {};
    // A further key box typed after the first, which the search fills too.
    const char* segunda = nullptr;
    const char* segundoCodigo = nullptr;
    // A choice made before that the search keeps (typing's entry into the
    // box clears it).
    const char* mantem = nullptr;
};

template <class T = QWidget>
T* Ctl(QWidget* form, const char* nome) { return ControleProcurado<T>(form, nome); }

void Processa() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Types the text into the box as a clerk who entered it, and leaves with Tab.
void DigitaESai(QWidget* form, const char* nome, const QString& texto) {
    QWidget* c = Ctl(form, nome);
    AtivaJanela(form);
    c->setFocus();
    Processa();
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->clear();
    if (auto* cb = qobject_cast<QComboBox*>(c)) cb->clearEditText();
    Digita(c, texto);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c, Qt::Key_Tab);
    Processa();
}

void Clica(QWidget* form, const char* nome) {
    auto* b = Ctl<QAbstractButton>(form, nome);
    EXPECT_TRUE(b->isEnabled() && b->isVisible()) << nome;
    // As under the mouse: a button that takes the focus on a click takes it.
    if (b->focusPolicy() & Qt::ClickFocus) b->setFocus(Qt::MouseFocusReason);
    Processa();
    b->click();
    Processa();
}

// A register's record brought up by its code and opened for alteration.
std::function<void(QWidget*)> Altera(const char* codigo) {
    return [codigo](QWidget* f) {
        DigitaESai(f, "CboCodigo", s(codigo));
        Clica(f, "CmdEdita");
    };
}
// A register opened for a new record.
void Novo(QWidget* f) { Clica(f, "CmdNovo"); }
// The clerk in the box (its search offered while it is entered).
std::function<void(QWidget*)> Entra(const char* caixa, std::function<void(QWidget*)> antes = {}) {
    return [caixa, antes](QWidget* f) {
        if (antes) antes(f);
        Ctl(f, caixa)->setFocus();
    };
}

class PesquisasChamadores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFile f(QStringLiteral(QUORVANE_SQL_DIR "/exemplo.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString erros;
        ASSERT_EQ(TestDb::executaScript(TestDb::nome(), QString::fromUtf8(f.readAll()), &erros), 0) << qPrintable(erros);
        RegistraFormsDoPrograma();
        for (const char* nome : {"FrmPesqTab", "FrmPesqPessoa", "FrmPesqCCI"})
            Forms::registra(s(nome), [nome] { return new PesquisaQueResponde(s(nome)); });
    }
    static void entra() {
        CodUsuario = s("ADM");
        NomeOperador = NomeUsuario = s("ADMINISTRADOR");
        UsuarioAdmin = s("1");
        ScriptMensagens calado;
        CarregaParametros();
        ExercicioAtual = QString::number(QDate::currentDate().year());
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    }

    struct Rodada {
        Estado antes, depois;
        QStringList mensagens;
        QString caixa;
        QString dialogo;        // the search opened
        PedidoPesquisa pedido;  // and its request
    };
    // The form opened afresh and prepared; then the search answered (or the
    // code typed), what it shows read, and the form closed.
    static Rodada roda(const Caso& c, bool pesquisa, const QString& digitado, const QString& segundo) {
        Rodada r;
        entra();
        ScriptMensagens msg;
        QPointer<QWidget> form;
        AbreForm(form, s(c.form));
        if (!form) return r;
        Processa();
        if (c.prepara) c.prepara(form);
        Processa();
        r.antes = EstadoDe(form);
        msg.limpa();
        MostraPaginaDe(Ctl(form, c.caixa));
        Processa();
        if (pesquisa) {
            entregaResposta = c.resposta;
            aberturas = 0;
            dialogoAberto.clear();
            pedidoVisto = PedidoPesquisa{};
            Clica(form, c.botao);
            EXPECT_EQ(aberturas, 1) << c.botao;
            r.dialogo = dialogoAberto;
            r.pedido = pedidoVisto;
            entregaResposta = {};
        } else {
            DigitaESai(form, c.caixa, digitado);
            if (c.segunda) DigitaESai(form, c.segunda, segundo);
        }
        if (!form) return r;
        r.depois = EstadoDe(form);
        r.caixa = r.depois.value(Ctl(form, c.caixa)->objectName());
        r.mensagens = msg.textos();
        form->close();
        Processa();
        return r;
    }
};

TEST_F(PesquisasChamadores, CaixaConferidaComoDigitada) {
    const auto finalidade = [](QWidget* f) {
        Ctl<QComboBox>(f, "CboFinalidade")->setEditText(s("Licitação"));
    };
    const Caso casos[] = {
        {"FrmCertidao", "CmdConsulta", A::Contribuinte, "CboChave", Pessoa("000001"), "46741450157",
         [finalidade](QWidget* f) {
             Ctl<QRadioButton>(f, "OptDoc_1")->setChecked(true);
             finalidade(f);
         },
         nullptr, nullptr, "CboFinalidade"},
        {"FrmCertidao", "CmdPesqImovel", A::Imovel, "CboChave", Imovel("000004"), "000004",
         [finalidade](QWidget* f) {
             Ctl<QRadioButton>(f, "OptTipo_1")->setChecked(true);
             finalidade(f);
         },
         nullptr, nullptr, "CboFinalidade"},
        {"FrmConsultaLanc", "CmdPesqPessoa", A::Contribuinte, "CboContribuinte", Pessoa("000001"), "000001"},
        {"FrmConsultaLanc", "CmdPesImovel", A::Imovel, "CboImovel", Imovel("000004"), "000004", Entra("CboImovel")},
        {"FrmImpCarneIptu", "CmPesImovel", A::Imovel, "TxtCodigoInicial", Imovel("000004"), "000004"},
        {"FrmLanc", "CmdPesqPessoa", A::Contribuinte, "CboContribuinte", Pessoa("000021"), "000021"},
        {"FrmLanI", "CmPesImovel", A::Imovel, "CboImovel", Imovel("000004"), "000004"},
        {"FrmTbImovel", "CmPesImovel", A::Codigo, "CboCodigo", Imovel("000004"), "000004"},
        {"FrmTbImovel", "CmdPesqPessoa", A::Proprietario, "CboProprietario", Pessoa("000001"), "000001", Entra("CboProprietario", Novo)},
        {"FrmTbLote", "CmdConsulta", A::Codigo, "CboCodigo", Imovel("000004"), "00003"},
        {"FrmTbPessoa", "CmdConsulta", A::Codigo, "CboCodigo", Pessoa("000001"), "000001"},
        {"FrmTbPessoaJuridica", "CmdConsulta", A::Codigo, "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmTbPessoaJuridica", "CmdPesqContador", A::Contador, "CboContador", Pessoa("000021"), "000021",
         Entra("CboContador", Altera("000021"))},
        {"FrmTbPessoaJuridica", "CmdPesqSocio", A::Socio, "CboCodigoSocio", Pessoa("000002"), "000002", Altera("000021")},
        {"FrmTbPessoaJuridica", "CmdPesqAtividade", A::Atividade, "CboAtividade", Tabela({s("4711302")}), "4711302", Altera("000021")},
        {"FrmTbAutonomos", "CmdConsulta", A::Codigo, "CboCodigo", Pessoa("000026"), "000026"},
        {"FrmAlvara", "CmdConsulta", A::Codigo, "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmAidf", "CmdConsulta", A::Codigo, "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmAlvaraConstrucao", "CmdConsulta", A::Codigo, "CboCodigo", Imovel("000004"), "000004"},
        {"FrmTbReceita", "CmdConsulta", A::Codigo, "CboCodigo", Tabela({s("001")}), "001"},
        {"FrmTbQuadra", "CmdConsulta", A::Codigo, "CboCodigo", Tabela({s("001"), s(""), s("002")}), "001", {}, "CboSetor", "002"},
        {"FrmNfAvulsa", "CmdConsultaContrib", A::Contribuinte, "CboContribuinte", Pessoa("000021"), "000021", Novo},
        {"FrmNfAvulsa", "CmdConsultaToma", A::Tomador, "CboTomador", Tabela({s("000001")}), "000001", Novo},
        {"FrmItbiZeva", "CmdConsultaTr", A::Transmitente, "CboTransmitente", Pessoa("000001"), "000001", Novo},
        {"FrmItbiZeva", "CmdConsultaAd", A::Adquirente, "CboAdquirente", Pessoa("000002"), "000002", Novo},
        {"FrmItbiZeva", "CmPesImovel", A::Imovel, "CboImovel", Imovel("000004"), "000004", Novo},
        {"FrmDamAto", "CmdPesqPessoa", A::Contribuinte, "CboContribuinte", Pessoa("000001"), "000001", Entra("CboContribuinte")},
        {"FrmDamAto", "CmdPesImovel", A::Imovel, "CboImovel", Imovel("000004"), "000004"},
        {"FrmDamAvulso", "CmdPesqPessoa", A::Contribuinte, "CboContribuinte", Pessoa("000001"), "000001", Novo},
        {"FrmDamAvulso", "CmPesImovel", A::Imovel, "CboImovel", Imovel("000004"), "000004",
         Entra("CboImovel",
               [](QWidget* f) {
                   Novo(f);
                   DigitaESai(f, "CboContribuinte", s("000002"));
                   DigitaESai(f, "CboCodReceita", s("001"));
               })},
        {"FrmDesmembramento", "CmdPesqPessoa", A::Contribuinte, "CboContribuinte", Pessoa("000001"), "000001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.form) + " " + c.botao);
        const Rodada p = roda(c, true, QString(), QString());
        EXPECT_EQ(p.caixa, s(c.codigo));
        // The search is told the caller's registered name, exactly, and what
        // it searches for; the table and taxpayer searches have a case for it.
        EXPECT_EQ(p.pedido.chamador, s(c.form));
        EXPECT_EQ(p.pedido.alvo, c.alvo);
        if (p.dialogo == s("FrmPesqTab")) EXPECT_NE(CasoPesqTabPara(p.pedido.chamador, p.pedido.alvo), nullptr);
        if (p.dialogo == s("FrmPesqPessoa")) EXPECT_NE(CasoPesqPessoaPara(p.pedido.chamador, p.pedido.alvo), nullptr);
        const Rodada d = roda(c, false, s(c.codigo), c.segundoCodigo ? s(c.segundoCodigo) : QString());
        QStringList diferencas;
        QStringList chaves = p.depois.keys() + d.depois.keys();
        chaves.removeDuplicates();
        for (const QString& k : chaves) {
            const QString a = p.depois.value(k), b = d.depois.value(k), antes = p.antes.value(k);
            // Buttons, boxes and options stand as typing leaves them; every
            // text typing shows, the search shows too; and the search clears
            // no text that typing keeps.
            const bool falha = k.contains(QLatin1Char(':')) ? a != b
                                                            : (!b.isEmpty() && a != b) || (!antes.isEmpty() && a.isEmpty() && b == antes);
            if (falha) diferencas << k + s(": pesquisa '") + a + s("', digitado '") + b + s("', antes '") + antes + s("'");
        }
        EXPECT_TRUE(diferencas.isEmpty()) << qPrintable(diferencas.join(s("\n")));
        EXPECT_EQ(p.mensagens.join(s(" | ")), d.mensagens.join(s(" | ")));
        if (c.mantem) EXPECT_EQ(p.depois.value(s(c.mantem)), p.antes.value(s(c.mantem))) << c.mantem;
    }
}

}  // namespace
