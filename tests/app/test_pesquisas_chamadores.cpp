// Every caller of the three shared searches (the table, taxpayer and unit
// searches), on the sample municipality: each asks for what it searches (the
// table, the kind of person); once a search answers, the caller's
// box holds the code chosen and the form stands as it stands when the clerk
// types that code into the box and leaves it with Tab (names and addresses
// shown, records loaded, buttons enabled, the same messages), except that
// what typing's entry into the box clears (a choice made before) stays.
// The searches are stand-ins that answer at once with a row of the sample.
#include "app/FormsDoPrograma.h"
#include "core/Chamador.h"
#include "core/FormCadastro.h"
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

// What a search is asked for: the search, and the table or the kind of
// person (-1 for the unit search, which every caller asks the same).
struct Pede {
    QString dialogo;
    int valor = -1;
    bool operator==(const Pede& o) const { return dialogo == o.dialogo && valor == o.valor; }
};
Pede Tab(TabelaPesquisada t) { return {DialogoPesqTab.nomeForm(), int(t)}; }
Pede Pes(PessoasPesquisadas p) { return {DialogoPesqPessoa.nomeForm(), int(p)}; }
Pede Imo() { return {DialogoPesqImovel.nomeForm(), -1}; }
void PrintTo(const Pede& p, std::ostream* os) { *os << qPrintable(p.dialogo) << ' ' << p.valor; }

// The answer the stand-in search gives.
std::function<void()> entregaResposta;
int aberturas = 0;
// What the search opened last was asked for, as it took its request.
Pede pedidoVisto;

class PesquisaQueResponde : public Formulario {
public:
    explicit PesquisaQueResponde(const QString& nome) {
        if (nome == DialogoPesqTab.nomeForm()) pedidoVisto = Tab(TomaPedido(DialogoPesqTab).tabela);
        if (nome == DialogoPesqPessoa.nomeForm()) pedidoVisto = Pes(TomaPedido(DialogoPesqPessoa).pessoas);
        if (nome == DialogoPesqImovel.nomeForm()) {
            TomaPedido(DialogoPesqImovel);
            pedidoVisto = Imo();
        }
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
        Responde(DialogoPesqPessoa, e);
    };
}

std::function<void()> Imovel(const char* cci) {
    return [cci] {
        const Recordset rs = LeConsulta(s("select CCI, Lote from TbUndImobiliaria where CCI = ") + Aspas(s(cci)));
        EscolhaImovel e;
        e.cci = rs.texto(s("CCI"));
        e.codigoLote = rs.texto(s("Lote"));
        Responde(DialogoPesqImovel, e);
    };
}

std::function<void()> Tabela(QStringList celulas) {
    return [celulas] { Responde(DialogoPesqTab, EscolhaTabela{celulas}); };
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

using T = TabelaPesquisada;
using P = PessoasPesquisadas;

struct Caso {
    const char* form;
    const char* botao;  // opens the search
    Pede pede;          // what the search is asked for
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
    Tecla(QApplication::focusWidget() ? QApplication::focusWidget() : c, Qt::Key_Tab);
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
        Pede pedido;  // what the search opened was asked for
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
            pedidoVisto = Pede{};
            Clica(form, c.botao);
            EXPECT_EQ(aberturas, 1) << c.botao;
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
        {"FrmCertidao", "CmdConsulta", Pes(P::JuridicasSemArgumento), "CboChave", Pessoa("000001"), "46741450157",
         [finalidade](QWidget* f) {
             Ctl<QRadioButton>(f, "OptDoc_1")->setChecked(true);
             finalidade(f);
         },
         nullptr, nullptr, "CboFinalidade"},
        {"FrmCertidao", "CmdPesqImovel", Imo(), "CboChave", Imovel("000004"), "000004",
         [finalidade](QWidget* f) {
             Ctl<QRadioButton>(f, "OptTipo_1")->setChecked(true);
             finalidade(f);
         },
         nullptr, nullptr, "CboFinalidade"},
        {"FrmConsultaLanc", "CmdPesqPessoa", Pes(P::Todas), "CboContribuinte", Pessoa("000001"), "000001"},
        {"FrmConsultaLanc", "CmdPesImovel", Imo(), "CboImovel", Imovel("000004"), "000004", Entra("CboImovel")},
        {"FrmImpCarneIptu", "CmPesImovel", Imo(), "TxtCodigoInicial", Imovel("000004"), "000004"},
        {"FrmLanc", "CmdPesqPessoa", Pes(P::Todas), "CboContribuinte", Pessoa("000021"), "000021"},
        {"FrmLanI", "CmPesImovel", Imo(), "CboImovel", Imovel("000004"), "000004"},
        {"FrmTbImovel", "CmPesImovel", Imo(), "CboCodigo", Imovel("000004"), "000004"},
        {"FrmTbImovel", "CmdPesqPessoa", Pes(P::Todas), "CboProprietario", Pessoa("000001"), "000001", Entra("CboProprietario", Novo)},
        {"FrmTbLote", "CmdConsulta", Imo(), "CboCodigo", Imovel("000004"), "00003"},
        {"FrmTbPessoa", "CmdConsulta", Pes(P::Fisicas), "CboCodigo", Pessoa("000001"), "000001"},
        {"FrmTbPessoaJuridica", "CmdConsulta", Pes(P::Juridicas), "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmTbPessoaJuridica", "CmdPesqContador", Pes(P::Juridicas), "CboContador", Pessoa("000021"), "000021",
         Entra("CboContador", Altera("000021"))},
        {"FrmTbPessoaJuridica", "CmdPesqSocio", Pes(P::Todas), "CboCodigoSocio", Pessoa("000002"), "000002", Altera("000021")},
        {"FrmTbPessoaJuridica", "CmdPesqAtividade", Tab(T::AtividadeEmpresa), "CboAtividade", Tabela({s("4711302")}), "4711302", Altera("000021")},
        {"FrmTbAutonomos", "CmdConsulta", Pes(P::Autonomos), "CboCodigo", Pessoa("000026"), "000026"},
        {"FrmAlvara", "CmdConsulta", Pes(P::Juridicas), "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmAidf", "CmdConsulta", Pes(P::Juridicas), "CboCodigo", Pessoa("000021"), "000021"},
        {"FrmAlvaraConstrucao", "CmdConsulta", Imo(), "CboCodigo", Imovel("000004"), "000004"},
        {"FrmTbReceita", "CmdConsulta", Tab(T::Receita), "CboCodigo", Tabela({s("001")}), "001"},
        {"FrmTbQuadra", "CmdConsulta", Tab(T::QuadraInterna), "CboCodigo", Tabela({s("001"), s(""), s("002")}), "001", {}, "CboSetor", "002"},
        {"FrmNfAvulsa", "CmdConsultaContrib", Pes(P::Todas), "CboContribuinte", Pessoa("000021"), "000021", Novo},
        {"FrmNfAvulsa", "CmdConsultaToma", Tab(T::Tomador), "CboTomador", Tabela({s("000001")}), "000001", Novo},
        {"FrmItbiZeva", "CmdConsultaTr", Pes(P::Todas), "CboTransmitente", Pessoa("000001"), "000001", Novo},
        {"FrmItbiZeva", "CmdConsultaAd", Pes(P::Todas), "CboAdquirente", Pessoa("000002"), "000002", Novo},
        {"FrmItbiZeva", "CmPesImovel", Imo(), "CboImovel", Imovel("000004"), "000004", Novo},
        {"FrmDamAto", "CmdPesqPessoa", Pes(P::Todas), "CboContribuinte", Pessoa("000001"), "000001", Entra("CboContribuinte")},
        {"FrmDamAto", "CmdPesImovel", Imo(), "CboImovel", Imovel("000004"), "000004"},
        {"FrmDamAvulso", "CmdPesqPessoa", Pes(P::Todas), "CboContribuinte", Pessoa("000001"), "000001", Novo},
        {"FrmDamAvulso", "CmPesImovel", Imo(), "CboImovel", Imovel("000004"), "000004",
         Entra("CboImovel",
               [](QWidget* f) {
                   Novo(f);
                   DigitaESai(f, "CboContribuinte", s("000002"));
                   DigitaESai(f, "CboCodReceita", s("001"));
               })},
        {"FrmDesmembramento", "CmdPesqPessoa", Pes(P::Todas), "CboContribuinte", Pessoa("000001"), "000001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.form) + " " + c.botao);
        const Rodada p = roda(c, true, QString(), QString());
        EXPECT_EQ(p.caixa, s(c.codigo));
        // The search is asked for what the caller searches; a table asked
        // for is one the table search lists.
        EXPECT_EQ(p.pedido, c.pede);
        if (p.pedido.dialogo == DialogoPesqTab.nomeForm())
            EXPECT_NE(CasoPesqTabPara(TabelaPesquisada(p.pedido.valor)), nullptr);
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

// A register's Consulta asks the table search for the register's own table
// (the registers listed here) or, having no search of its own, for none: an
// empty list. Every form of the program is loaded to read its definition.
TEST_F(PesquisasChamadores, CadastroPedeASuaPropriaTabela) {
    QStringList comTabela{"FrmTbDistrito", "FrmTbSetor", "FrmTbQuadra", "FrmTbLogradouro", "FrmTbTipoLogra",
                          "FrmTbParametroBci", "FrmTbReceita", "FrmTbformula", "FrmTbCnaeSecao", "FrmTbCnaeDivisao",
                          "FrmTbCnaeGrupo", "FrmTbCnae", "FrmTbCnaeClasse", "FrmTbDocumentos",
                          "FrmTbAlvarasEAutorizacoes", "FrmTbTomador"};
    entra();
    QStringList pedem;
    for (const QString& nome : Forms::nomes()) {
        if (nome == QLatin1String("MdiSisRaziz") || nome.compare(QLatin1String("FrmSplash2"), Qt::CaseInsensitive) == 0)
            continue;
        ScriptMensagens calado;
        QPointer<QWidget> janela = Forms::carrega(nome);
        if (auto* f = qobject_cast<FormCadastro*>(janela.data())) {
            const DefinicaoCadastro& d = f->definicao();
            if (d.tabelaPesquisada != TabelaPesquisada::Nenhuma) {
                pedem << f->objectName();
                const CasoPesqTab* caso = CasoPesqTabPara(d.tabelaPesquisada);
                ASSERT_NE(caso, nullptr) << qPrintable(nome);
                EXPECT_EQ(caso->tabela.compare(d.tabela, Qt::CaseInsensitive), 0)
                    << qPrintable(nome) << ": " << qPrintable(caso->tabela) << " / " << qPrintable(d.tabela);
            }
        }
        if (janela) janela->close();
        Processa();
    }
    pedem.removeDuplicates();
    pedem.sort();
    comTabela.sort();
    EXPECT_EQ(pedem, comTabela);
}

}  // namespace
