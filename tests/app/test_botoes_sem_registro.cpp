// Every register form of the program, on the sample municipality: a record
// is loaded (and, in a second round, Alterar pressed on it), then the form is
// emptied by Limpar and, where Sair empties it, by Sair. Afterwards no button
// that acted on that record is enabled, Gravar neither, and each of them,
// even pressed, leaves the record as it was: nothing deleted or altered, no
// message, no dialog, no report; so does Gravar pressed after the record is
// shown again. The unit register opened over the lot register and over the
// property explorer shows the buttons of the way it was opened, and there
// too Gravar writes nothing once the unit is given up; a new unit typed
// there is never dropped, nor another unit brought up, unasked.
#include "app/FormsDoPrograma.h"
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/EstadosForm.h"
#include "support/AbreForm.h"
#include "support/FormNaTela.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/VisualizadorSimulado.h"
#include "support/Digita.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Which rows of its table a form shows (the firm register only firms).
QString FiltroDoForm(const QString& nome) {
    if (nome == QLatin1String("FrmTbPessoaJuridica")) return QStringLiteral("where CNPJ <> ''");
    return QString();
}

// The row of the record as the database holds it, every column.
QString Linha(const DefinicaoCadastro& d, const QString& codigo) {
    Recordset rs(QStringLiteral("select * from %1 where %2 = '%3'").arg(d.tabela, d.colunaCodigo, codigo));
    EXPECT_TRUE(rs.ok());
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        for (const QString& c : rs.campos()) r << rs.texto(i, c);
    return r.join(QLatin1Char('|'));
}

// The buttons of the form that are enabled (option buttons and check boxes aside).
QStringList Ligados(QWidget* form) {
    QStringList r;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || b->objectName().isEmpty()) continue;
        if (b->isEnabled()) r << b->objectName();
    }
    return r;
}

// Of the named buttons, those enabled.
QStringList LigadosEntre(QWidget* form, const QStringList& nomes) {
    QStringList r;
    for (const QString& n : nomes)
        if (auto* b = form->findChild<QAbstractButton*>(n); b && b->isEnabled()) r << n;
    return r;
}

class BotoesSemRegistro : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFile f(QStringLiteral(QUORVANE_SQL_DIR "/exemplo.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString erros;
        ASSERT_EQ(TestDb::executaScript(TestDb::nome(), QString::fromUtf8(f.readAll()), &erros), 0)
            << qPrintable(erros);
        // The sample has no ITBI declaration: one between two of its people, on one of its units.
        TestDb::executa(QStringLiteral("insert into TbItbi (NumControle, Adquirente, Transmitente, Imovel, Emissao, "
                                       "Validade, Cancelada) values ('00001', '000001', '000004', '000004', "
                                       "curdate(), curdate() + interval 30 day, '0')"));
        RegistraFormsDoPrograma();
        RegistraVisualizadorSimulado();
    }

    void SetUp() override {
        CodUsuario = QStringLiteral("ADM");
        NomeOperador = NomeUsuario = QStringLiteral("ADMINISTRADOR");
        UsuarioAdmin = QStringLiteral("1");
        ScriptMensagens msg;
        CarregaParametros();
        ExercicioAtual = QString::number(QDate::currentDate().year());
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
        UsuarioLogado = true;
    }

    // Types the value into the box and leaves it with Tab, as a clerk does.
    static void sai(QWidget* caixa, const QString& valor) {
        caixa->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(caixa)) c->setEditText(valor);
        else DefineValorPrincipal(caixa, valor);
        Tecla(caixa, Qt::Key_Tab);
        FormNaTela::processa();
    }
};

TEST_F(BotoesSemRegistro, FormEsvaziadoNaoAgeSobreORegistroAnterior) {
    // A dialog a button opens is noted and closed.
    QStringList dialogos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            dialogos << d->objectName();
            if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
            else d->close();
        }
    });
    vigia.start(100);

    // Each form is emptied four ways: Limpar or Sair over the record shown,
    // and the same after Alterar.
    struct Passo {
        bool altera;
        const char* limpeza;
    };
    const Passo passos[] = {{false, "CmdLimpa"}, {false, "CmdRetorna"}, {true, "CmdLimpa"}, {true, "CmdRetorna"}};
    QStringList vistos;
    for (const QString& nome : Forms::nomes()) {
        if (nome == QLatin1String("MdiSisRaziz") || nome.compare(QLatin1String("FrmSplash2"), Qt::CaseInsensitive) == 0)
            continue;
        for (const Passo& passo : passos) {
            const char* limpeza = passo.limpeza;
            const QString caso = nome + (passo.altera ? QStringLiteral(" CmdEdita ") : QStringLiteral(" ")) +
                                 QLatin1String(limpeza);
            SCOPED_TRACE(qPrintable(caso));
            ScriptMensagens msg;
            QPointer<QWidget> janela = Forms::carrega(nome);
            auto* f = qobject_cast<FormCadastro*>(janela.data());
            if (!f) {
                if (janela) janela->close();
                FormNaTela::processa();
                break;
            }
            // Not reached by typing the first row's keys: the origin of a revenue
            // is read by its period, the zoning forms by a zone and unit chosen in
            // their lists. They are left out of this walk.
            static const QStringList fora{QStringLiteral("FrmTbOrigemCredito"), QStringLiteral("FrmTbZoneamento"),
                                          QStringLiteral("FrmTbZoneamentoAuto")};
            if (fora.contains(nome)) {
                f->close();
                FormNaTela::processa();
                break;
            }
            const DefinicaoCadastro def = f->definicao();
            // Sair that does not empty the form closes it: nothing is left to act on.
            if (QLatin1String(limpeza) == QLatin1String("CmdRetorna") && !def.sairLimpaCodigo) {
                f->close();
                FormNaTela::processa();
                continue;
            }
            f->show();
            AtivaJanela(f);
            FormNaTela::processa();
            const QStringList livres = Ligados(f);

            // The sample's first row of the form's table: its code, then its
            // other key boxes, each typed and left as a clerk does.
            Recordset rs(QStringLiteral("select * from %1 %3 order by %2 limit 1")
                             .arg(def.tabela, def.colunaCodigo, FiltroDoForm(nome)));
            if (rs.vazio()) {
                ADD_FAILURE() << "sem registro de exemplo em " << qPrintable(def.tabela);
                f->close();
                break;
            }
            sai(f->caixaCodigo(), rs.texto(def.colunaCodigo).trimmed());
            for (const CampoCadastro& c : def.campos) {
                if (!(c.chave || c.chaveLeitura) || c.controle.isEmpty()) continue;
                QWidget* caixa = ProcuraControle(f, c.controle);
                const QVariant v = rs.valor(c.coluna);
                const QString valor = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                                     : rs.texto(c.coluna).trimmed();
                if (caixa && caixa->isEnabled()) sai(caixa, valor);
            }
            if (f->modoEdicao() != ModoEdicao::Alteracao) {
                ADD_FAILURE() << "registro não carregado: " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
                f->close();
                break;
            }
            const QString codigo = f->caixaCodigo()->currentText().trimmed();
            const QString linha = Linha(def, codigo);
            EXPECT_FALSE(linha.isEmpty());
            QStringList doRegistro;
            for (const QString& b : Ligados(f))
                if (!livres.contains(b)) doRegistro << b;
            EXPECT_FALSE(doRegistro.isEmpty());

            // The record is altered: the fields open and Gravar with them. A
            // record that cannot be altered here has nothing to give up.
            if (passo.altera) {
                auto* altera = ControleDe<QAbstractButton>(f, "CmdEdita");
                if (!altera || !altera->isEnabled()) {
                    f->close();
                    FormNaTela::processa();
                    continue;
                }
                msg.responde({vbYes, vbYes, vbYes});
                altera->click();
                FormNaTela::processa();
                EXPECT_EQ(f->modoEdicao(), ModoEdicao::Alteracao) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
                EXPECT_TRUE(ControleDe<QAbstractButton>(f, "CmdGrava")->isEnabled());
                msg.limpa();
            }

            // A form whose record leaves that button disabled cannot be emptied by it.
            auto* esvazia = ControleDe<QAbstractButton>(f, limpeza);
            if (!esvazia || !esvazia->isEnabled()) {
                f->close();
                FormNaTela::processa();
                continue;
            }
            esvazia->click();
            FormNaTela::processa();
            if (!f) {
                ADD_FAILURE() << "o formulário fechou";
                break;
            }

            // No button of the record is left enabled, nor Gravar...
            QStringList ainda;
            for (const QString& b : Ligados(f))
                if ((doRegistro.contains(b) && b != QLatin1String("CmdLimpa")) || b == QLatin1String("CmdGrava")) ainda << b;
            EXPECT_TRUE(ainda.isEmpty()) << qPrintable(caso) << ": " << qPrintable(ainda.join(QLatin1Char(' ')));
            EXPECT_NE(f->modoEdicao(), ModoEdicao::Alteracao) << qPrintable(caso);

            // ...and none of them, pressed all the same, acts on the record;
            // Gravar, pressed all the same, does nothing and says nothing.
            auto pressiona = [&](const QString& b) {
                SCOPED_TRACE(qPrintable(b));
                msg.limpa();
                msg.responde({vbYes, vbYes, vbYes, vbYes, vbYes, vbYes});
                dialogos.clear();
                visualizador = {};
                if (auto* botao = f->findChild<QAbstractButton*>(b)) emit botao->clicked(false);
                FormNaTela::processa();
                EXPECT_TRUE(Linha(def, codigo) == linha) << qPrintable(caso) << " " << qPrintable(b) << ": o registro mudou";
                EXPECT_TRUE(dialogos.isEmpty()) << qPrintable(caso) << " " << qPrintable(b) << ": " << qPrintable(dialogos.join(QLatin1Char(' ')));
                EXPECT_EQ(visualizador.aberturas, 0) << qPrintable(caso) << " " << qPrintable(b);
            };
            if (f) {
                pressiona(QStringLiteral("CmdGrava"));
                EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(caso) << ": " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
            }
            for (const QString& b : doRegistro) {
                if (!f) break;
                pressiona(b);
                // A button may say there is nothing to act on; it may not ask
                // about, or speak of, the record that was emptied.
                bool falaDoRegistro = false;
                for (const MensagemMostrada& m : msg.mostradas)
                    falaDoRegistro = falaDoRegistro || m.botoes() != vbOKOnly || m.texto.contains(codigo);
                EXPECT_FALSE(falaDoRegistro) << qPrintable(caso) << " " << qPrintable(b) << ": " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
            }

            // The clerk leaves the code box with the code still in it: the
            // record is shown again, only shown, and Gravar pressed all the
            // same writes nothing.
            if (f && f->caixaCodigo()->isEnabled() && f->caixaCodigo()->currentText().trimmed() == codigo) {
                sai(f->caixaCodigo(), codigo);
                if (f) {
                    EXPECT_FALSE(ControleDe<QAbstractButton>(f, "CmdGrava")->isEnabled()) << qPrintable(caso);
                    pressiona(QStringLiteral("CmdGrava"));
                    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(caso) << ": " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
                }
            }
            vistos << caso;
            if (f) f->close();
            FormNaTela::processa();
        }
    }
    for (const char* caso : {"FrmTbImovel CmdRetorna", "FrmTbImovel CmdEdita CmdLimpa", "FrmTbImovel CmdEdita CmdRetorna",
                             "FrmTbDistrito CmdEdita CmdLimpa", "FrmTbPessoa CmdEdita CmdLimpa"})
        EXPECT_TRUE(vistos.contains(QLatin1String(caso))) << caso << ": " << qPrintable(vistos.join(QStringLiteral(", ")));
    EXPECT_GE(vistos.size(), 28) << qPrintable(vistos.join(QStringLiteral(", ")));
}

// The unit register opened by the lot register (its units' "Alterar" and
// "Incluir") and by the property explorer ("Unidade"): a unit shown is only
// shown, with the browsing buttons and those of the unit; a new unit has the
// buttons of a record being typed. Never are Novo, Alterar, Gravar, Excluir
// and Limpar enabled at once. Alterar then Limpar gives the unit up: Gravar
// is disabled and, pressed all the same, writes nothing, also once the unit
// is shown again. A new unit, from "Incluir" or from Novo over the unit
// shown, has an empty code box and none of the unit's buttons nor the unit
// search; nothing on the form drops it unasked: the unit search pressed all
// the same does nothing, a unit number typed names no other unit, and the
// lot label asks first (No keeps the unit as typed, Yes opens the lot).
TEST_F(BotoesSemRegistro, CadastroDeUnidadesAbertoPorOutroForm) {
    const QStringList barra{QStringLiteral("CmdNovo"),   QStringLiteral("CmdEdita"),    QStringLiteral("CmdGrava"),
                            QStringLiteral("CmdExclui"), QStringLiteral("CmdLimpa"),    QStringLiteral("CmdConsulta"),
                            QStringLiteral("CmdPrint"),  QStringLiteral("CmdRetorna")};
    const QStringList botoes = barra + QStringList{QStringLiteral("CmdExtrato"), QStringLiteral("cmdDecla"),
                                                   QStringLiteral("CmdCarne"), QStringLiteral("cmdBic")};
    const QStringList mostrada{QStringLiteral("CmdNovo"),   QStringLiteral("CmdEdita"),    QStringLiteral("CmdExclui"),
                               QStringLiteral("CmdConsulta"), QStringLiteral("CmdPrint"), QStringLiteral("CmdRetorna"),
                               QStringLiteral("CmdExtrato"), QStringLiteral("cmdDecla"),  QStringLiteral("CmdCarne"),
                               QStringLiteral("cmdBic")};
    const QStringList navegando{QStringLiteral("CmdNovo"), QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")};
    const QStringList digitando{QStringLiteral("CmdGrava"), QStringLiteral("CmdLimpa"), QStringLiteral("CmdRetorna")};
    const QString unidades = QStringLiteral("select group_concat(concat_ws('|', CCI, Lote, Unidade, CodPessoa, "
                                            "AreaEdificada, valorcorrecaoed, desccorrecaoed, valorcorrecaolt, "
                                            "desccorrecaolt, Cartorio, Data_Escritura, Usuario_Alteracao) order by CCI) "
                                            "as u from TbUndImobiliaria");
    auto todas = [&] { return Recordset(unidades).texto(QStringLiteral("u")); };

    ScriptMensagens msg;
    // A dialog opened over the unit register (the unit search) is noted and closed.
    QStringList dialogos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() == QLatin1String("FrmTbImovel")) return;
        dialogos << d->objectName();
        if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
        else d->close();
    });
    vigia.start(100);
    // Runs the opener's step; while the unit register it opened is up, passo
    // looks at it; then the register is closed by "Voltar".
    auto sobreAUnidade = [&](const std::function<void()>& abre, const std::function<void(FormCadastro*)>& passo) {
        bool aberto = false;
        QTimer::singleShot(0, [&] {
            QPointer<FormCadastro> u = qobject_cast<FormCadastro*>(Forms::instancia(QStringLiteral("FrmTbImovel")));
            if (!u) return;
            aberto = true;
            AtivaJanela(u);
            passo(u);
            if (u) ControleDe<QAbstractButton>(u, "CmdRetorna")->click();  // opened over another form: it closes
            EXPECT_TRUE(!u || !u->isVisible());
            if (u && u->isVisible()) u->close();
        });
        abre();
        FormNaTela::processa();
        EXPECT_TRUE(aberto);
        EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmTbImovel")));
    };
    // A new unit being typed, its complement filled in: its code box empty,
    // the buttons of a record being typed, neither the unit's nor the unit
    // search. The search pressed all the same and a unit number typed leave
    // it as typed; the lot label asks, and No leaves it as typed too.
    auto novaNaoSeLarga = [&](FormCadastro* u) {
        auto* complemento = ControleDe<QLineEdit>(u, "TxtComplemento");
        complemento->setText(QStringLiteral("FUNDOS"));
        auto digitada = [&](const char* passo) {
            SCOPED_TRACE(passo);
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Inclusao);
            EXPECT_EQ(complemento->text(), QStringLiteral("FUNDOS"));
            EXPECT_EQ(u->caixaCodigo()->currentText().trimmed(), QString());
            EXPECT_EQ(LigadosEntre(u, botoes + QStringList{QStringLiteral("CmPesImovel")}), digitando);
            EXPECT_TRUE(dialogos.isEmpty()) << qPrintable(dialogos.join(QLatin1Char(' ')));
        };
        digitada("nova");

        msg.limpa();
        emit ControleDe<QAbstractButton>(u, "CmPesImovel")->clicked(false);
        FormNaTela::processa();
        digitada("pesquisa");
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));

        auto* unidade = ControleDe<QLineEdit>(u, "TxtUnidade");
        if (unidade->isEnabled()) {
            msg.limpa();
            sai(unidade, QStringLiteral("001"));
            digitada("número da unidade");
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
        }

        QPointer<FormCadastro> aberto(u);
        msg.limpa();
        msg.responde({vbNo});
        QTest::mouseClick(ControleDe<QLabel>(u, "LblLoteAtual"), Qt::LeftButton);
        FormNaTela::processa();
        ASSERT_TRUE(aberto) << "o cadastro fechou sem perguntar";
        ASSERT_EQ(msg.mostradas.size(), 1);
        EXPECT_EQ(msg.mostradas.first().botoes(), vbYesNo);
        digitada("lote");
    };
    // A unit shown: read-only, the browsing buttons and the unit's. Alterar,
    // then Limpar: back to browsing; Gravar writes nothing, neither then nor
    // once the unit is shown again by leaving the code box.
    auto unidadeMostrada = [&](const QString& cci) {
        return [&, cci](FormCadastro* u) {
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Alteracao);
            EXPECT_EQ(u->caixaCodigo()->currentText(), cci);
            EXPECT_EQ(LigadosEntre(u, botoes), mostrada);
            EXPECT_FALSE(ControleDe<QWidget>(u, "TxtComplemento")->isEnabled());
            const QString antes = todas();

            ControleDe<QAbstractButton>(u, "CmdEdita")->click();
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Alteracao);
            EXPECT_EQ(LigadosEntre(u, barra), digitando);
            EXPECT_TRUE(ControleDe<QWidget>(u, "TxtComplemento")->isEnabled());
            ControleDe<QAbstractButton>(u, "CmdLimpa")->click();
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Nenhum);
            EXPECT_EQ(LigadosEntre(u, botoes), navegando);
            EXPECT_FALSE(ControleDe<QWidget>(u, "TxtComplemento")->isEnabled());
            msg.limpa();
            emit ControleDe<QAbstractButton>(u, "CmdGrava")->clicked(false);
            EXPECT_EQ(todas().toStdString(), antes.toStdString());
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));

            sai(u->caixaCodigo(), cci);
            EXPECT_EQ(LigadosEntre(u, botoes), mostrada);
            emit ControleDe<QAbstractButton>(u, "CmdGrava")->clicked(false);
            EXPECT_EQ(todas().toStdString(), antes.toStdString());
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));

            // Novo over the unit shown: a new unit, nothing of the one shown left to act on.
            ControleDe<QAbstractButton>(u, "CmdNovo")->click();
            FormNaTela::processa();
            novaNaoSeLarga(u);
            EXPECT_EQ(todas().toStdString(), antes.toStdString());
        };
    };

    // The lot register on lot 00002, with its first unit chosen in the grid.
    QPointer<FormCadastro> lote = qobject_cast<FormCadastro*>(Forms::carrega(QStringLiteral("FrmTbLote")));
    ASSERT_TRUE(lote);
    lote->show();
    AtivaJanela(lote);
    sai(lote->caixaCodigo(), QStringLiteral("00002"));
    auto escolhePrimeira = [&] {
        auto* grade = ControleDe<QTableView>(lote, "DataGUnidades");
        grade->setCurrentIndex(QModelIndex());
        grade->setCurrentIndex(grade->model()->index(0, 0));
    };
    escolhePrimeira();
    ASSERT_TRUE(ControleDe<QAbstractButton>(lote, "CmdUndImobiliaria")->isEnabled());
    {
        SCOPED_TRACE("lote: alterar");
        sobreAUnidade([&] { ControleDe<QAbstractButton>(lote, "CmdUndImobiliaria")->click(); },
                      unidadeMostrada(QStringLiteral("000002")));
    }
    {
        SCOPED_TRACE("lote: incluir");
        const QString antes = todas();
        sobreAUnidade([&] { ControleDe<QAbstractButton>(lote, "CmdIncluiUnd")->click(); }, [&](FormCadastro* u) {
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Inclusao);
            EXPECT_EQ(LigadosEntre(u, botoes), digitando);
            EXPECT_TRUE(ControleDe<QWidget>(u, "TxtComplemento")->isEnabled());
            novaNaoSeLarga(u);
            if (HasFatalFailure()) return;
            ControleDe<QAbstractButton>(u, "CmdLimpa")->click();
            EXPECT_EQ(u->modoEdicao(), ModoEdicao::Nenhum);
            EXPECT_EQ(LigadosEntre(u, botoes), navegando);
            msg.limpa();
            emit ControleDe<QAbstractButton>(u, "CmdGrava")->clicked(false);
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
        });
        EXPECT_EQ(todas().toStdString(), antes.toStdString());
    }
    lote->close();
    FormNaTela::processa();

    // The explorer down to unit 000003 of lot 00002.
    QPointer<QWidget> explorador = Forms::carrega(QStringLiteral("FrmExploraImoveis"));
    ASSERT_TRUE(explorador);
    explorador->show();
    AtivaJanela(explorador);
    auto* arvore = ControleDe<QTreeWidget>(explorador, "TreeMenu");
    for (const char* chave : {"D|01", "B|001", "Q|01|001|001", "L|01|001|001|0001", "T|00002", "U|000003"}) {
        QTreeWidgetItem* no = nullptr;
        for (QTreeWidgetItemIterator i(arvore); *i && !no; ++i)
            if ((*i)->data(0, Qt::UserRole).toString() == QLatin1String(chave)) no = *i;
        ASSERT_TRUE(no) << chave;
        emit arvore->itemClicked(no, 0);
        FormNaTela::processa();
    }
    ASSERT_TRUE(ControleDe<QAbstractButton>(explorador, "CmdUndImobiliaria")->isEnabled());
    {
        SCOPED_TRACE("explorador");
        sobreAUnidade([&] { ControleDe<QAbstractButton>(explorador, "CmdUndImobiliaria")->click(); },
                      unidadeMostrada(QStringLiteral("000003")));
    }
    // Yes to the lot label's question: the new unit is given up and the lot
    // register shows the lot.
    {
        SCOPED_TRACE("explorador: lote");
        const QString antes = todas();
        sobreAUnidade([&] { ControleDe<QAbstractButton>(explorador, "CmdUndImobiliaria")->click(); },
                      [&](FormCadastro* u) {
                          ControleDe<QAbstractButton>(u, "CmdNovo")->click();
                          FormNaTela::processa();
                          msg.limpa();
                          msg.responde({vbYes});
                          QTest::mouseClick(ControleDe<QLabel>(u, "LblLoteAtual"), Qt::LeftButton);
                          FormNaTela::processa();
                          EXPECT_EQ(msg.mostradas.size(), 1) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
                      });
        EXPECT_EQ(todas().toStdString(), antes.toStdString());
        QPointer<FormCadastro> lotes = qobject_cast<FormCadastro*>(Forms::instancia(QStringLiteral("FrmTbLote")));
        ASSERT_TRUE(lotes);
        EXPECT_EQ(lotes->caixaCodigo()->currentText(), QStringLiteral("00002"));
        lotes->close();
        FormNaTela::processa();
    }
    explorador->close();
    FormNaTela::processa();
    EXPECT_TRUE(dialogos.isEmpty()) << qPrintable(dialogos.join(QLatin1Char(' ')));
}

}  // namespace
