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

    QStringList vistos;
    for (const QString& nome : Forms::nomes()) {
        if (nome == QLatin1String("MdiSisRaziz") || nome.compare(QLatin1String("FrmSplash2"), Qt::CaseInsensitive) == 0)
            continue;
        for (const char* limpeza : {"CmdLimpa", "CmdRetorna"}) {
            SCOPED_TRACE(qPrintable(nome + QLatin1Char(' ') + QLatin1String(limpeza)));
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
                break;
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

            // No button of the record is left enabled...
            QStringList ainda;
            for (const QString& b : Ligados(f))
                if (doRegistro.contains(b) && b != QLatin1String("CmdLimpa")) ainda << b;
            EXPECT_TRUE(ainda.isEmpty()) << qPrintable(nome) << ": " << qPrintable(ainda.join(QLatin1Char(' ')));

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
                EXPECT_TRUE(Linha(def, codigo) == linha) << qPrintable(nome) << " " << qPrintable(b) << ": o registro mudou";
                // A button may say there is nothing to act on; it may not ask
                // about, or speak of, the record that was emptied.
                bool falaDoRegistro = false;
                for (const MensagemMostrada& m : msg.mostradas)
                    falaDoRegistro = falaDoRegistro || m.botoes() != vbOKOnly || m.texto.contains(codigo);
                EXPECT_FALSE(falaDoRegistro) << qPrintable(nome) << " " << qPrintable(b) << ": " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
                EXPECT_TRUE(dialogos.isEmpty()) << qPrintable(nome) << " " << qPrintable(b) << ": " << qPrintable(dialogos.join(QLatin1Char(' ')));
                EXPECT_EQ(visualizador.aberturas, 0) << qPrintable(nome) << " " << qPrintable(b);
            }
            vistos << nome + QLatin1Char(' ') + QLatin1String(limpeza);
            if (f) f->close();
            FormNaTela::processa();
        }
    }
    EXPECT_TRUE(vistos.contains(QStringLiteral("FrmTbImovel CmdRetorna"))) << qPrintable(vistos.join(QStringLiteral(", ")));
    EXPECT_GE(vistos.size(), 14) << qPrintable(vistos.join(QStringLiteral(", ")));
}

}  // namespace
