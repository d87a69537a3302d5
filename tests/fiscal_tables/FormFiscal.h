#pragma once
// What the form tests of the fiscal tables share: the forms registered with a
// stand-in for the table search, a form opened by name as the menu opens
// it, and the clerk's moves (typing into a box and leaving it, pressing a
// button), with the rows and messages read back.

#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "fiscal_tables/FiscalTables.h"
#include "support/Digita.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }


// A grid's rows and cells as the clerk sees them.
inline int LinhasDaGrade(const QTableView* grade) { return grade->model()->rowCount(); }
inline QString CelulaDaGrade(const QTableView* grade, int linha, int coluna) {
    return grade->model()->index(linha, coluna).data().toString();
}
inline void EscolheLinhaDaGrade(QTableView* grade, int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); }

inline int ContaLinhas(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.recordCount();
}

// One column of the first row, "<nenhum>" when there is no row, "<null>" for a null.
inline QString Coluna(const QString& sql, const QString& coluna) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    if (rs.vazio()) return QStringLiteral("<nenhum>");
    return rs.nulo(coluna) ? QStringLiteral("<null>") : rs.texto(coluna);
}

class FormFiscalTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsFiscalTables();
        RegistraPesquisaSimulada();
    }

    // The user of every test: an administrator working in the current year.
    void preparaUsuario() {
        EntraComoAdministradora();
        pesquisa = {};
        registraMenus();
    }

    // Opens the form by the name the menu asks for, as the main window does.
    void abre(const QString& nome) { abreForm(nome); }

    template <class T = QWidget>
    T* ctl(const char* nome) const {
        T* c = form->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }
    QComboBox* codigo() const { return form->caixaCodigo(); }

    // Types into a control and leaves it with Tab, as a clerk does.
    void sai(QWidget* w, const QString& texto) {
        w->setFocus();
        Digita(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    void saiCodigo(const QString& cod) { sai(codigo(), cod); }

    static QStringList lista(std::initializer_list<const char*> nomes) {
        QStringList r;
        for (const char* n : nomes) r << QString::fromUtf8(n);
        return r;
    }

    // Browsing: the state after opening, after Gravar and after Consulta.
    void navegando() {
        EXPECT_EQ(form->modoEdicao(), QString());
        EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
        EXPECT_TRUE(codigo()->isEnabled());
        EXPECT_EQ(foco(), codigo());
        EXPECT_EQ(codigo()->currentText(), QString());
    }

};
