// The caller side of the shared dialogs: values written into a caller's
// controls arrive as changes of their text, a list-only combo refuses a text
// not in its list, and the opening key is replayed once.
#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Formularios.h"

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

// A search is handed its request once and answers once: a request or an
// answer left over from an earlier opening never reaches a later one.
TEST(Chamador, PedidoEEscolhaDaPesquisaValemUmaVez) {
    const QString dialogo = QStringLiteral("FrmPesqTesteChamador");
    PedidoPesquisa visto;
    int aberturas = 0;
    Forms::registra(dialogo, [&] {
        ++aberturas;
        visto = Forms::tomaPedido<PedidoPesquisa>(dialogo);
        auto* d = new Formulario;
        // Answers only the first opening.
        if (aberturas == 1) Forms::entregaResposta(dialogo, EscolhaTabela{{QStringLiteral("07"), QStringLiteral("SETE")}});
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    const std::optional<EscolhaTabela> primeira =
        AbrePesquisa<EscolhaTabela>(dialogo, PedidoPesquisa{QStringLiteral("FrmA"), AlvoPesquisa::Tomador, QStringLiteral("x")});
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->codigo(), QStringLiteral("07"));
    EXPECT_EQ(visto.chamador, QStringLiteral("FrmA"));
    EXPECT_EQ(visto.alvo, AlvoPesquisa::Tomador);
    EXPECT_EQ(visto.tecla, QStringLiteral("x"));

    // An answer no caller took (given without a search being open) is
    // dropped when the search is asked again; an answer of another type is
    // no answer.
    Forms::entregaResposta(dialogo, EscolhaTabela{{QStringLiteral("99")}});
    EXPECT_FALSE(AbrePesquisa<EscolhaTabela>(dialogo, PedidoPesquisa{QStringLiteral("FrmB"), AlvoPesquisa::Codigo, {}}));
    EXPECT_EQ(visto.chamador, QStringLiteral("FrmB"));
    EXPECT_EQ(visto.tecla, QString());
    Forms::entregaResposta(dialogo, EscolhaTabela{{QStringLiteral("99")}});
    EXPECT_FALSE(Forms::tomaResposta<EscolhaPessoa>(dialogo));
    EXPECT_FALSE(Forms::tomaResposta<EscolhaTabela>(dialogo)) << "taken once, even as another type";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
