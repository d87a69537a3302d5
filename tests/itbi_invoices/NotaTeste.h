#pragma once
// What the tests of stand-alone invoices share: the provider, the takers, the
// invoice act with the ISS, the withheld INSS and IRRF and a fee, the
// parameters that name the act and the report, and the rows read back.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace NotaTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return *Decimal::parseSql(QString::fromLatin1(t)); }
inline QString Ano() { return QString::number(QDate::currentDate().year()); }
inline QString Mes() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }
inline QString Hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Every row the query gives, its first column.
inline QStringList Lista(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, rs.campos().value(0));
    return r;
}
inline QString Um(const QString& sql) { return Lista(sql).value(0); }

// A clean start: no invoice, DAM or counter; the administrator in the
// current year; the act 0001 of invoices (ISS 050, INSS 051, IRRF 052,
// fee 053 of 2 UFM of 10,00) named by the parameters.
inline void Prepara() {
    TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbReceitasDam"),
                   QStringLiteral("TbCodigos"), QStringLiteral("TbAlcada"), QStringLiteral("TbNfAvulsa"),
                   QStringLiteral("TbNfAvulsaItens"), QStringLiteral("TbTomador"), QStringLiteral("TbPessoas"),
                   QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                   QStringLiteral("TbIndice"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbEmpresa"),
                   QStringLiteral("TbFeriados"), QStringLiteral("TbInstituicaoFin")});
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
    PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA");
    TituloSistema = QStringLiteral("Quorvane");
    ReceitaInss = QStringLiteral("051");
    ReceitaIrrf = QStringLiteral("052");
    TestDb::executa(
        {QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Formula, QuantidadeUFM, Parcelamento, "
                        "Divida_Ativa) values ('050', 'ISS AVULSO', 'ISS', '', 0, '0', '0'), "
                        "('051', 'INSS RETIDO', 'INSS', '003', 0, '0', '0'), "
                        "('052', 'IRRF RETIDO', 'IRRF', '003', 0, '0', '0'), "
                        "('053', 'EXPEDIENTE', 'EXP', '001', 2, '0', '0')"),
         QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0'), "
                        "('003', 'BASE X ALIQUOTA', '0')"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, Receita4, "
                        "Receita5, IgnorarFormula, Valor_Fixo) values "
                        "('0001', '001', 'NOTA AVULSA', '050', '051', '', '052', '053', '0', 0)"),
         QStringLiteral("insert into TbEmpresa (CodEmpresa, AtoNfAvulsa, RptNfAvulsa) values (1, '0001', "
                        "'nfavulsa.rpt')"),
         QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CNPJ, Cpf, Data_Baixa, "
                        "Motivo_Baixa, Logradouro, Cidade, UF) values "
                        "('000010', '2', 'OFICINA BOA VISTA LTDA', '11222333000181', null, null, null, "
                        "'RUA DAS FLORES', 'VILA SERENA', 'MG'), "
                        "('000011', '1', 'JOSE BAIXADO', null, '12345678909', '2020-01-01', '2', null, "
                        "null, null)"),
         QStringLiteral("insert into TbTomador (Tomador, Nome, CNPJ, CPF, Tipo) values "
                        "('000001', 'PREFEITURA DE VILA SERENA', '11444777000161', '', '0'), "
                        "('000002', 'ANA PEREIRA', '', '52998224725', '1')")});
}

// The rows of an invoice's DAM in the three tables: header/instalments/lines.
inline QString LinhasDam(const QString& dam) {
    return QStringLiteral("%1/%2/%3")
        .arg(Um(QStringLiteral("select count(*) from TbDam where DAM = '%1'").arg(dam)))
        .arg(Um(QStringLiteral("select count(*) from TbParcelasDam where Dam = '%1'").arg(dam)))
        .arg(Um(QStringLiteral("select count(*) from TbReceitasDam where DAM = '%1'").arg(dam)));
}

// The items of an invoice as "Item Descricao Qtd Unitario Total".
inline QStringList Itens(const QString& nota) {
    return Lista(QStringLiteral("select concat(Item, ' ', Descricao, ' ', Qtd, ' ', Unitario, ' ', Total) from "
                                "TbNfAvulsaItens where NumeroNF = '%1' order by Item")
                     .arg(nota));
}

}  // namespace NotaTeste

// ---- the forms

#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "dialogs/Dialogs.h"
#include "dialogs/relatorios/ProtocoloRelatorio.h"
#include "itbi_invoices/ItbiInvoices.h"
#include "support/Digita.h"
#include "support/LeituraPdf.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace NotaTeste {

// Stands in for the viewer: notes who called it and writes the report it
// would show to PDF, keeping the text of its pages.
struct Visualizador {
    int aberturas = 0;
    QString chamador;
    QStringList linhas;  // every line of every page
};
inline Visualizador visualizador;

class FrmCrystal1Simulado : public Formulario {
protected:
    void ativado() override {}
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++visualizador.aberturas;
        visualizador.chamador = NomeFormAtivo;
        visualizador.linhas.clear();
        if (Relatorio* r = RelatorioDoChamador(NomeFormAtivo)) {
            static QTemporaryDir dir;
            const QString pdf = QDir(dir.path()).filePath(QStringLiteral("relatorio.pdf"));
            r->exportaPdf(pdf);
            for (const QStringList& pagina : LeituraPdf::LinhasPdf(pdf)) visualizador.linhas << pagina;
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The form opened by name as the menu opens it, its controls by name and
// the clerk's moves.
class FormNota : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraFormsItbiInvoices();
        Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new FrmCrystal1Simulado; });
    }
    void SetUp() override {
        Prepara();
        visualizador = {};
        defineHabilitaMenus([](bool) {});
    }
    void TearDown() override {
        if (form) {
            ScriptMensagens calado;
            form->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        defineHabilitaMenus({});
    }

    void abre(const char* nome) {
        form = Forms::mostra(QString::fromLatin1(nome));
        ASSERT_TRUE(form);
        reativa();
    }
    // The window active again after a modal dialog, as on the desktop.
    void reativa() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const {
        T* c = qobject_cast<T*>(ProcuraControle(form, QString::fromUtf8(nome)));
        EXPECT_TRUE(c) << nome;
        return c;
    }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    QString modo() const { return static_cast<Formulario*>(form.data())->modoEdicao(); }
    QString nomeDoFoco() const {
        QWidget* w = form->focusWidget();
        while (w && w != form && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
    // Types into the control and presses Enter, as a clerk does.
    void digita(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        c->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
        else if (auto* cb = qobject_cast<QComboBox*>(c)) cb->clearEditText();
        Digita(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void clica(const char* botao) {
        QPushButton* b = ctl<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->click();
    }
    QStringList ligados() const {
        QStringList r;
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna"})
            if (ctl<QPushButton>(b)->isEnabled()) r << QString::fromLatin1(b);
        return r;
    }

    QPointer<QWidget> form;
};

}  // namespace NotaTeste
