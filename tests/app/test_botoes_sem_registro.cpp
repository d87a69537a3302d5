// Every register form of the program, on the sample municipality: a record
// is loaded, then the form is emptied by Limpar and, where Sair empties it,
// by Sair. Afterwards no button that acted on that record is enabled, and
// each of them, even pressed, leaves the record as it was: nothing deleted
// or altered, no message, no dialog, no report.
#include "app/FormsDoPrograma.h"
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/EstadosForm.h"
#include "support/AbreForm.h"
#include "support/FormNaTela.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/VisualizadorSimulado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The record each form loads: its code, and the second key where the form
// has one. A form not listed loads the sample's first row of its table.
struct Registro {
    QString codigo;
    QString segunda;
};

Registro RegistroDoForm(const QString& nome) {
    const QString ano = QString::number(QDate::currentDate().year());
    static const QHash<QString, Registro> registros{
        {QStringLiteral("FrmTbCalendarioF"), {QStringLiteral("01"), ano}},
    };
    return registros.value(nome);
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

class BotoesSemRegistro : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFile f(QStringLiteral(QUORVANE_SQL_DIR "/exemplo.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString erros;
        ASSERT_EQ(TestDb::executaScript(TestDb::nome(), QString::fromUtf8(f.readAll()), &erros), 0)
            << qPrintable(erros);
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

    // The session as the menus leave it before opening a register form.
    static void sessao() {
        LoteAtual.clear();
        UnidadeAtual.clear();
        ImovelChamadoExterno = false;
        NovaUnidade = false;
    }

    // Types the value into the box and leaves it with Tab, as a clerk does.
    static void sai(QWidget* caixa, const QString& valor) {
        caixa->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(caixa)) c->setEditText(valor);
        else DefineValorPrincipal(caixa, valor);
        QTest::keyClick(caixa, Qt::Key_Tab);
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

    int vistos = 0;
    for (const QString& nome : Forms::nomes()) {
        if (nome == QLatin1String("MdiSisRaziz") || nome.compare(QLatin1String("FrmSplash2"), Qt::CaseInsensitive) == 0)
            continue;
        for (const char* limpeza : {"CmdLimpa", "CmdRetorna"}) {
            SCOPED_TRACE(qPrintable(nome + QLatin1Char(' ') + QLatin1String(limpeza)));
            sessao();
            ScriptMensagens msg;
            QPointer<QWidget> janela = Forms::carrega(nome);
            auto* f = qobject_cast<FormCadastro*>(janela.data());
            if (!f) {
                if (janela) janela->close();
                FormNaTela::processa();
                break;
            }
            const DefinicaoCadastro def = f->definicao();
            // Sair that does not empty the form closes it: nothing is left to act on.
            if (QLatin1String(limpeza) == QLatin1String("CmdRetorna") && !def.sairLimpaCodigo) {
                f->close();
                FormNaTela::processa();
                break;
            }
            f->show();
            AtivaJanela(f);
            FormNaTela::processa();
            const QStringList livres = Ligados(f);

            Registro reg = RegistroDoForm(nome);
            if (reg.codigo.isEmpty()) {
                Recordset rs(QStringLiteral("select %2 from %1 order by %2 limit 1").arg(def.tabela, def.colunaCodigo));
                ASSERT_FALSE(rs.vazio()) << "sem registro de exemplo em " << qPrintable(def.tabela);
                reg.codigo = rs.texto(def.colunaCodigo).trimmed();
            }
            sai(f->caixaCodigo(), reg.codigo);
            if (!def.segundaChave.isEmpty()) sai(ProcuraControle(f, def.segundaChave), reg.segunda);
            ASSERT_EQ(f->modoEdicao(), ModoEdicao::Alteracao) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
            const QString codigo = f->caixaCodigo()->currentText().trimmed();
            const QString linha = Linha(def, codigo);
            ASSERT_FALSE(linha.isEmpty());
            QStringList doRegistro;
            for (const QString& b : Ligados(f))
                if (!livres.contains(b)) doRegistro << b;
            EXPECT_FALSE(doRegistro.isEmpty());

            ControleDe<QAbstractButton>(f, limpeza)->click();
            FormNaTela::processa();
            ASSERT_TRUE(f) << "o formulário fechou";

            // No button of the record is left enabled...
            QStringList ainda;
            for (const QString& b : Ligados(f))
                if (doRegistro.contains(b) && b != QLatin1String("CmdLimpa")) ainda << b;
            EXPECT_EQ(ainda, QStringList()) << qPrintable(nome);

            // ...and none of them, pressed all the same, acts on the record.
            for (const QString& b : doRegistro) {
                if (!f) break;
                SCOPED_TRACE(qPrintable(b));
                msg.limpa();
                msg.responde({vbYes, vbYes, vbYes, vbYes, vbYes, vbYes});
                dialogos.clear();
                visualizador = {};
                if (auto* botao = f->findChild<QAbstractButton*>(b)) emit botao->clicked(false);
                FormNaTela::processa();
                EXPECT_EQ(Linha(def, codigo), linha) << qPrintable(nome) << " " << qPrintable(b);
                EXPECT_EQ(msg.textos(), QStringList()) << qPrintable(nome) << " " << qPrintable(b);
                EXPECT_EQ(dialogos, QStringList()) << qPrintable(nome) << " " << qPrintable(b);
                EXPECT_EQ(visualizador.aberturas, 0) << qPrintable(nome) << " " << qPrintable(b);
            }
            ++vistos;
            if (f) f->close();
            FormNaTela::processa();
        }
    }
    EXPECT_GT(vistos, 30);
}

}  // namespace
