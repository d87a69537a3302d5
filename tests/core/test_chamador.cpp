// The caller side of the shared dialogs: values written into a caller's
// controls arrive as changes of their text, a list-only combo refuses a text
// not in its list, and the opening key is replayed once.
#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FrmChamador : public Formulario {
public:
    FrmChamador() {
        setObjectName(QStringLiteral("FrmChamadorTeste"));
        codigo = new QComboBox(this);
        codigo->setObjectName(QStringLiteral("cboCodigo"));
        codigo->setEditable(true);
        uf = new QComboBox(this);
        uf->setObjectName(QStringLiteral("CboUf"));
        uf->addItems({QStringLiteral("ES"), QStringLiteral("MG")});
        nome = new QLabel(this);
        nome->setObjectName(QStringLiteral("LblNome"));
        cep = new QLineEdit(this);
        cep->setObjectName(QStringLiteral("MskCep"));
        cep->setInputMask(QStringLiteral("99999-999"));
    }
    QComboBox* codigo;
    QComboBox* uf;
    QLabel* nome;
    QLineEdit* cep;
};

TEST(Chamador, EscreveComoMudancaDoTextoDeCadaTipoDeControle) {
    FrmChamador f;
    QSignalSpy mudouCodigo(f.codigo, &QComboBox::editTextChanged);
    QSignalSpy mudouTextoCodigo(f.codigo, &QComboBox::currentTextChanged);
    QSignalSpy mudouUf(f.uf, &QComboBox::currentIndexChanged);
    QSignalSpy mudouCep(f.cep, &QLineEdit::textChanged);
    QSignalSpy digitouCep(f.cep, &QLineEdit::textEdited);

    EscreveNoControle(f.codigo, QStringLiteral("000123"));
    EscreveNoControle(f.nome, QStringLiteral("JOSÉ DA SILVA"));
    EscreveNoControle(f.uf, QStringLiteral("MG"));
    EscreveNoControle(f.cep, QStringLiteral("29000000"));

    EXPECT_EQ(f.codigo->currentText(), QStringLiteral("000123"));
    EXPECT_EQ(f.nome->text(), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(f.uf->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(f.cep->text(), QStringLiteral("29000-000"));
    EXPECT_EQ(mudouCodigo.count(), 1);
    EXPECT_EQ(mudouTextoCodigo.count(), 1);
    EXPECT_EQ(mudouUf.count(), 1);
    EXPECT_EQ(mudouCep.count(), 1);
    EXPECT_EQ(digitouCep.count(), 0);  // written, not typed
}

TEST(Chamador, ListaFechadaRecusaTextoForaDaLista) {
    FrmChamador f;
    try {
        EscreveNoControle(f.uf, QStringLiteral("XX"));
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroValorInvalido);
    }
    EXPECT_EQ(f.uf->currentText(), QStringLiteral("ES"));
}

// Upper-cases every key, as the dialogs' argument boxes do.
class Maiusculas : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || dentro) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == k->text().toUpper()) return false;
        dentro = true;
        QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
        QCoreApplication::sendEvent(o, &copia);
        dentro = false;
        return true;
    }
    bool dentro = false;
};

TEST(Chamador, TeclaReproduzidaUmaVezPeloTratamentoDeTeclasDoDestino) {
    QLineEdit argumento;
    Maiusculas filtro;
    argumento.installEventFilter(&filtro);
    ReproduzTeclas(&argumento, QStringLiteral("j"));
    EXPECT_EQ(argumento.text(), QStringLiteral("J"));

    // A search opened afterwards from a button has no key to replay.
    QLineEdit outro;
    ReproduzTeclas(&outro, QString());
    EXPECT_EQ(outro.text(), QString());
}

// A dialog is handed its request once and answers once: a request or an
// answer left over from an earlier opening never reaches a later one.
TEST(Chamador, PedidoERespostaValemUmaVez) {
    struct Pedido {
        QString chave;
    };
    constexpr Dialogo<Pedido, EscolhaTabela> dialogo{"FrmTesteChamador"};
    // Another dialog that takes the same kind of request.
    constexpr Dialogo<Pedido, EscolhaTabela> outro{"FrmOutroTesteChamador"};
    std::optional<Pedido> visto;
    int aberturas = 0;
    Forms::registra(dialogo.nomeForm(), [&] {
        ++aberturas;
        visto = TomaPedidoSeHouver(dialogo);
        auto* d = new Formulario;
        // Answers only the first opening.
        if (aberturas == 1) Responde(dialogo, EscolhaTabela{{QStringLiteral("07"), QStringLiteral("SETE")}});
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    const std::optional<EscolhaTabela> primeira = Pergunta(dialogo, Pedido{QStringLiteral("x")});
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->codigo(), QStringLiteral("07"));
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->chave, QStringLiteral("x"));
    EXPECT_FALSE(TomaPedidoSeHouver(dialogo)) << "taken once";

    // An answer no caller took (given without the dialog being open) is
    // dropped when the dialog is asked again; a request for another dialog
    // is not this one's.
    Responde(dialogo, EscolhaTabela{{QStringLiteral("99")}});
    Entrega::deixaPedido(outro, Pedido{QStringLiteral("de outro")});
    EXPECT_FALSE(Pergunta(dialogo, Pedido{QString()}));
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->chave, QString());
    EXPECT_EQ(TomaPedido(outro).chave, QStringLiteral("de outro"));
    Responde(dialogo, EscolhaTabela{{QStringLiteral("99")}});
    EXPECT_TRUE(Entrega::tomaResposta(dialogo));
    EXPECT_FALSE(Entrega::tomaResposta(dialogo)) << "taken once";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A request the dialog did not take (it is not part of this build, or it
// takes none) is dropped when the opening returns. A dialog that is not part
// of this build says so under the caller's title, unless declared silent,
// and the opening says false.
TEST(Chamador, PedidoNaoTomadoEDescartadoEAusenteAvisa) {
    struct Pedido {
        int n = 0;
    };
    constexpr Dialogo<Pedido> ausente{"FrmAusenteTesteChamador"};
    constexpr Dialogo<Pedido> distraido{"FrmDistraidoTesteChamador"};
    QStringList textos, titulos;
    defineManipuladorMensagem([&](const MensagemMostrada& m) {
        textos << m.texto;
        titulos << m.titulo;
        return vbOK;
    });
    EXPECT_FALSE(Abre(ausente, Pedido{1}, QStringLiteral("Quem chama")));
    EXPECT_EQ(textos, QStringList{TextoFormularioAusente(QStringLiteral("FrmAusenteTesteChamador"))});
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Quem chama")});
    EXPECT_FALSE(TomaPedidoSeHouver(ausente));
    constexpr Dialogo<Pedido> calado{"FrmAusenteTesteChamador", Exibicao::Modal, SeAusente::Cala};
    textos.clear();
    EXPECT_FALSE(Abre(calado, Pedido{3}, QStringLiteral("Quem chama")));
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_FALSE(TomaPedidoSeHouver(calado));

    Forms::registra(distraido.nomeForm(), [] {
        auto* d = new Formulario;
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    textos.clear();
    EXPECT_TRUE(Abre(distraido, Pedido{2}));
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_FALSE(TomaPedidoSeHouver(distraido));
    defineManipuladorMensagem({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A form of the main window opened with a request acts on it when it was
// just loaded and when it was open already; one that takes its request only
// when it loads keeps its own way once open.
TEST(Chamador, FormDaJanelaRecebePedidoTambemAberto) {
    struct Pedido {
        QString lote;
    };
    constexpr Dialogo<Pedido> dialogo{"FrmJanelaTesteChamador", Exibicao::NaJanelaPrincipal};
    class FormQueMostra : public Formulario {
    public:
        explicit FormQueMostra(QStringList& vistos) : vistos_(vistos) {}
        void recebePedido() override {
            if (const auto p = TomaPedidoSeHouver(Dialogo<Pedido>{"FrmJanelaTesteChamador"})) vistos_ << p->lote;
        }

    private:
        QStringList& vistos_;
    };
    QStringList vistos;
    int criados = 0;
    Forms::registra(dialogo.nomeForm(), [&] {
        ++criados;
        return new FormQueMostra(vistos);
    });
    EXPECT_TRUE(Abre(dialogo, Pedido{QStringLiteral("00001")}));
    EXPECT_TRUE(Abre(dialogo, Pedido{QStringLiteral("00002")}));
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    QWidget* aberto = Forms::instancia(dialogo.nomeForm());
    ASSERT_NE(aberto, nullptr);
    EXPECT_TRUE(aberto->isVisible());
    EXPECT_FALSE(aberto->isModal());
    Forms::descarrega(dialogo.nomeForm());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
