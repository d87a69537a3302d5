#pragma once
// What the tests of the DAM forms share: the form opened by name as the menu
// opens it and the clerk's moves (FormTesteDam), and for the individual DAM
// form the revenues, taxpayers, units and fiscal unit it reads.

#include "DamTeste.h"

#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "dam/Dam.h"
#include "dam/FrmDamAvulso.h"
#include "dam/FrmVencimentos.h"
#include "dam/GravacaoDam.h"
#include "dialogs/Dialogs.h"
#include "support/JanelaAtiva.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace DamTeste {


// What every test of a DAM form does: the form opened by name as the menu
// opens it, its controls by name, and the clerk's moves: typing into a box
// and pressing Enter, pressing a button, answering the due-date dialog.
template <class F>
class FormTesteDam : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraFormsDam();
    }

    void TearDown() override {
        if (form) {
            ScriptMensagens calado;
            form->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        defineHabilitaMenus({});
    }

    void registraMenus() {
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
    }

    // Opens the form by the name the menu asks for and makes it active.
    void abreForm(const char* nome) { AbreForm(form, QString::fromLatin1(nome)); }
    void reativa() { AtivaJanela(form); }

    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(form, nome); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    // The buttons of the bar that are enabled, in the bar's order.
    QStringList ligados() const {
        QStringList r;
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna"})
            if (ctl<QPushButton>(b)->isEnabled()) r << QString::fromLatin1(b);
        return r;
    }
    QWidget* foco() const { return form->focusWidget(); }
    // The named control, or the combo box whose line edit has the focus.
    QString nomeDoFoco() const {
        QWidget* w = foco();
        while (w && w != form && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the control and presses Enter, as a clerk does.
    void digita(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        ASSERT_TRUE(EsperaJanelaAtiva(c)) << nome;
        c->setFocus();
        // Typing replaces the whole text, as in a box that selects it on entry.
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            e->selectAll();
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            cb->clearEditText();
        }
        Digita(c, texto);
        Tecla(c, Qt::Key_Return);
    }
    void enter() { Tecla(foco(), Qt::Key_Return); }
    void clica(const char* botao) {
        QPushButton* b = ctl<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->click();
    }
    // Picks the item beginning with the text from the combo's list with the
    // mouse: the list opens, the item is clicked, and the focus stays in the
    // combo (nothing is left).
    void escolheNaLista(const char* nome, const QString& inicio) {
        auto* c = ctl<QComboBox>(nome);
        const int i = c->findText(inicio, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << qPrintable(inicio);
        c->setFocus();
        c->showPopup();
        QAbstractItemView* lista = c->view();
        const QModelIndex item = c->model()->index(i, 0);
        lista->scrollTo(item);
        const QPoint ponto = lista->visualRect(item).center();
        QTest::mouseMove(lista->viewport(), ponto);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
        ASSERT_FALSE(lista->isVisible()) << "a lista não fechou";
        ASSERT_EQ(c->currentIndex(), i);
    }
    // Reaches the button and presses it with Enter, as the clerk does.
    void pressiona(const char* botao) {
        QPushButton* b = ctl<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao;
        ASSERT_TRUE(EsperaJanelaAtiva(b)) << botao;
        b->setFocus();
        Tecla(b, Qt::Key_Return);
    }

    // The due-date dialog, when it opens, is answered with "&Ok" on the
    // dates it proposes (or with the dates given, typed into its boxes).
    void confirmaVencimentos(const QStringList& datas = {}) {
        QuandoAbrir<FrmVencimentos>([datas](FrmVencimentos* d) {
            for (int i = 0; i < datas.size(); ++i) {
                auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_%1").arg(i));
                caixa->clear();
                caixa->setText(datas.at(i));
            }
            d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
        });
    }

    QPointer<F> form;
    QList<bool> menus;
};

class FormDamTeste : public FormTesteDam<FrmDamAvulso> {
protected:
    void SetUp() override {
        Prepara();
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbPessoas"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote"),
                       QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbFeriados"), QStringLiteral("TbIndice"),
                       QStringLiteral("TbZoneamento"), QStringLiteral("TbZona"), QStringLiteral("TbPlanta")});
        TestDb::executa(
            {QStringLiteral("insert into TbReceitas (Receita, Descricao, Periodo, Imovel, Inscricao_Municipal, "
                            "BaseDeCalculo, Aliquota_Padrao, Qtd_Max_Parcelas, GrupoVencimento, TipoVencimento, "
                            "Formula, QuantidadeUFM, Atualizar) values "
                            "('005', 'TAXA DE LICENCA', '5', '0', '0', 'AREA EM M2', 0, 12, '', '0', '', 0, '3'), "
                            "('006', 'TAXA UNICA', '2', '0', '1', null, 5, 1, '', '0', '', 0, '3'), "
                            "('007', 'ISS PARCELADO', '5', '0', '0', null, 0, 12, '07', '1', '', 0, '3'), "
                            "('001', 'IPTU', '4', '1', '0', 'VALOR VENAL', 1, 10, '', '0', '', 0, '3'), "
                            "('010', 'TAXA DE COLETA', '5', '0', '0', 'AREA', 5, 1, '', '0', '003', 0, '3'), "
                            "('099', 'EXPEDIENTE', '5', '0', '0', null, 0, 1, '', '0', '001', 2, '3')"),
             QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0'), "
                            "('003', 'BASE X ALIQUOTA', '0')"),
             // Fine of 2 % and interest of 1 % a month from the first day late.
             QStringLiteral("update TbReceitas set Faixa_I_1 = 1, Faixa_F_1 = 9999, Aliquota_Multa_F1 = 2, "
                            "Aliquota_Juros_F1 = 1"),
             QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
             QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
             QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, InscricaoMunicipal, Data_Baixa, "
                            "Motivo_Baixa) values ('000010', '1', 'MARIA DA SILVA', '12345678', null, null), "
                            "('000011', '1', 'JOSE BAIXADO', '', '2020-01-01', '2'), "
                            "('000012', '2', 'EMPRESA SEM INSCRICAO', null, null, null)"),
             QStringLiteral("insert into TbLote (Lote, Area) values ('00001', 200)"),
             QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, CodPessoa, AreaEdificada) values "
                            "('000020', '00001', '000010', 100)")});
        ReceitaIptu = QStringLiteral("001");
        ReceitaExpediente = QStringLiteral("099");
        MaxParcelas = 45;
        MinimoParcelaUfm = Decimal(1);  // minimum instalment 10,00
        registraMenus();
    }

    void abre() { abreForm("FrmDamAvulso"); }
    QComboBox* numero() const { return ctl<QComboBox>("CboCodigo"); }


    // A new DAM of revenue 005 for taxpayer 000010, typed field by field.
    void preencheNovo(const char* base, int parcelas, const QString& vencimento) {
        clica("CmdNovo");
        digita("CboContribuinte", QStringLiteral("10"));
        digita("CboCodReceita", QStringLiteral("5"));
        digita("MskQtd_Parcelas", QString::number(parcelas));
        digita("MskDataVencimento", QString(vencimento).remove('/'));
        digita("MskBase_de_Calculo_1", QString::fromLatin1(base));
        digita("MskQtde_Base_Calculo1", QStringLiteral("1"));
    }

    // A DAM of revenue 005 for taxpayer 000010 of the current month, written
    // by the writer as any issuing form writes it; its number.
    QString guardado(const char* total, int n, const QDate& vencimento) {
        DocumentoDam doc;
        CabecalhoDam& c = doc.cabecalho;
        c.contribuinte = QStringLiteral("000010");
        c.exercicio = Ano();
        c.receita = QStringLiteral("005");
        c.mesRef = Mes();
        c.anoRef = Ano();
        c.qtdParcelas = n;
        c.valor = d(total);
        c.bases[0] = {d(total), QStringLiteral("AREA EM M2"), Decimal(0), Decimal(1)};
        c.dataLancamento = QDate::currentDate();
        c.dataVencimento = vencimento;
        for (int k = 0; k < n && n > 1; ++k) doc.parcelas.vencimentos << vencimento.addMonths(k);
        const ResultadoDam r = IncluiDam(doc);
        EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
        return r.dam;
    }

    // Shows the stored DAM by typing its number, as the clerk does.
    void mostra(const QString& dam) {
        if (!numero()->isEnabled()) clica("CmdRetorna");
        digita("CboCodigo", dam);
    }
};

}  // namespace DamTeste
