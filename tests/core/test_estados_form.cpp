/*
 * Exercises the shared form routines on one dialog that carries each control kind they tell apart:
 * an editable code combo, a frame, plain and masked line edits, a check box, a radio button,
 * labels, picture labels, a list and eight Cmd buttons. AcertaBotoes and AcertaBotoesSituacao
 * enable buttons and the code box from a state name, a situation letter or an edit mode.
 * HabilitaCampos, LimpaCampos and AtribuiValor enable, clear and fill the controls. The Teclado
 * fixture shows the form, installs a FiltroTeclado with a two-character code box whose Escape and
 * search callbacks are recorded, and then sends keystrokes through Digita and Tecla.
 */
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Teclado.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A register form's controls, each kind the shared routines tell apart.
class FormTeste : public QDialog {
public:
    // The object names matter to the assertions below: Label1 keeps its caption while LblNome and
    // lblValor are cleared, and PicIcone keeps its pixmap while PicFoto loses it.
    FormTeste() {
        setObjectName(QStringLiteral("FrmTeste"));
        auto* l = new QVBoxLayout(this);
        auto cria = [&](auto* w, const char* nome) {
            w->setObjectName(QString::fromLatin1(nome));
            l->addWidget(w);
            return w;
        };
        codigo = cria(new QComboBox, "CboCodigo");
        codigo->setEditable(true);
        dados = cria(new QFrame, "FreDados");
        texto = cria(new QLineEdit, "TxtNome");
        data = cria(new QLineEdit, "MskData");
        // With the default fill character, a cleared date box reads "__/__/____".
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
        cep = cria(new QLineEdit, "MskCep");
        // The CEP mask uses a blank as its fill character, so when cleared it reads "  .   -   "
        // rather than underscores.
        cep->setInputMask(MascaraQt(QStringLiteral("##.###-###"), ' '));
        marca = cria(new QCheckBox, "ChkAtivo");
        opcao = cria(new QRadioButton, "OptTipo");
        legenda = cria(new QLabel(QStringLiteral("Nome:")), "Label1");
        dado = cria(new QLabel(QStringLiteral("x")), "LblNome");
        dadoMinusculo = cria(new QLabel(QStringLiteral("y")), "lblValor");
        icone = cria(new QLabel, "PicIcone");
        icone->setPixmap(QPixmap(4, 4));
        foto = cria(new QLabel, "PicFoto");
        foto->setPixmap(QPixmap(4, 4));
        lista = cria(new QListWidget, "LstItens");
        lista->addItem(QStringLiteral("a"));
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna"})
            botoes << cria(new QPushButton(QString::fromLatin1(b)), b);
    }
    // Looked up through findChild, so it returns nullptr once a button has been deleted.
    QPushButton* botao(const char* nome) const { return findChild<QPushButton*>(QString::fromLatin1(nome)); }

    QComboBox* codigo;
    QFrame* dados;
    QLineEdit *texto, *data, *cep;
    QCheckBox* marca;
    QRadioButton* opcao;
    QLabel *legenda, *dado, *dadoMinusculo, *icone, *foto;
    QListWidget* lista;
    QList<QPushButton*> botoes;
};

TEST(EstadosForm, BotoesPorEstado) {
    FormTeste f;
    const char* nomes[] = {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint", "CmdRetorna"};
    // Each row gives the enabled state of the eight buttons in the order of nomes; for example,
    // Novo enables only Grava, Limpa and Retorna.
    const struct {
        const char* estado;
        bool ligado[8];
    } casos[] = {
        {"Inicio", {true, false, false, false, false, true, false, true}},
        {"Edicao", {false, true, false, true, true, false, true, true}},
        {"Novo", {false, false, true, false, true, false, false, true}},
    };
    for (const auto& c : casos) {
        AcertaBotoes(&f, QString::fromLatin1(c.estado));
        for (int i = 0; i < 8; ++i) EXPECT_EQ(f.botao(nomes[i])->isEnabled(), c.ligado[i]) << c.estado << " " << nomes[i];
    }
    // An unknown state (the case counts) only enables Sair.
    f.botao("CmdRetorna")->setEnabled(false);
    AcertaBotoes(&f, QStringLiteral("inicio"));
    EXPECT_TRUE(f.botao("CmdRetorna")->isEnabled());
    EXPECT_TRUE(f.botao("CmdGrava")->isEnabled());  // untouched since "Novo"
    EXPECT_FALSE(f.botao("CmdNovo")->isEnabled());

    // An empty situation enables the code box and disables Grava. "A" reverses that and also
    // disables Edita, "G" enables Edita and disables Grava, and "I" disables all six editing
    // buttons.
    AcertaBotoesSituacao(&f, QString());
    EXPECT_TRUE(f.codigo->isEnabled());
    EXPECT_FALSE(f.botao("CmdGrava")->isEnabled());
    AcertaBotoesSituacao(&f, QStringLiteral("A"));
    EXPECT_FALSE(f.codigo->isEnabled());
    EXPECT_TRUE(f.botao("CmdGrava")->isEnabled());
    EXPECT_FALSE(f.botao("CmdEdita")->isEnabled());
    AcertaBotoesSituacao(&f, QStringLiteral("G"));
    EXPECT_TRUE(f.botao("CmdEdita")->isEnabled());
    EXPECT_FALSE(f.botao("CmdGrava")->isEnabled());
    AcertaBotoesSituacao(&f, QStringLiteral("I"));
    for (const char* b : {"CmdEdita", "CmdGrava", "CmdPrint", "CmdNovo", "CmdLimpa", "CmdExclui"})
        EXPECT_FALSE(f.botao(b)->isEnabled()) << b;
    // By the form's edit mode: the same as the mode's situation.
    f.codigo->setEnabled(true);
    // Nenhum behaves like the empty situation and Alteracao like "A". Inclusao and Exclusao both
    // behave like "I" and also disable the code box, which is re-enabled before each call so the
    // change is seen.
    AcertaBotoesSituacao(&f, ModoEdicao::Nenhum);
    EXPECT_TRUE(f.codigo->isEnabled());
    EXPECT_FALSE(f.botao("CmdGrava")->isEnabled());
    AcertaBotoesSituacao(&f, ModoEdicao::Alteracao);
    EXPECT_FALSE(f.codigo->isEnabled());
    EXPECT_TRUE(f.botao("CmdGrava")->isEnabled());
    for (ModoEdicao m : {ModoEdicao::Inclusao, ModoEdicao::Exclusao}) {
        f.codigo->setEnabled(true);
        AcertaBotoesSituacao(&f, m);
        EXPECT_FALSE(f.codigo->isEnabled());
        for (const char* b : {"CmdEdita", "CmdGrava", "CmdPrint", "CmdNovo", "CmdLimpa", "CmdExclui"})
            EXPECT_FALSE(f.botao(b)->isEnabled()) << b;
    }

    // The code box and Grava are enabled first, so the result for FrmParcelamentos with "A" comes
    // from this call alone.
    f.codigo->setEnabled(true);
    f.botao("CmdGrava")->setEnabled(true);
    f.setObjectName(QStringLiteral("FrmParcelamentos"));
    AcertaBotoesSituacao(&f, QStringLiteral("A"));
    EXPECT_FALSE(f.codigo->isEnabled());
    EXPECT_TRUE(f.botao("CmdGrava")->isEnabled());

    delete f.botao("CmdPrint");
    // With one of the eight buttons gone, AcertaBotoes throws ErroExecucao instead of skipping it.
    EXPECT_THROW(AcertaBotoes(&f, QStringLiteral("Novo")), ErroExecucao);
}

TEST(EstadosForm, HabilitaELimpaCampos) {
    FormTeste f;
    // With false, the code box stays enabled while the line edits, check box and radio button are
    // disabled; the frame, labels, list and every button stay enabled.
    HabilitaCampos(&f, QStringLiteral("CboCodigo"), QStringLiteral("FreDados"), QStringLiteral("CmdNovo"), false);
    EXPECT_TRUE(f.codigo->isEnabled());
    for (QWidget* w : QList<QWidget*>{f.texto, f.data, f.cep, f.marca, f.opcao}) EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    for (QWidget* w : QList<QWidget*>{f.dados, f.dado, f.lista}) EXPECT_TRUE(w->isEnabled());
    for (QPushButton* b : f.botoes) EXPECT_TRUE(b->isEnabled());
    // "cbocodigo" does not match CboCodigo, so this time the code box is disabled with the rest.
    HabilitaCampos(&f, QStringLiteral("cbocodigo"), QString(), QString(), false);  // the case counts
    EXPECT_FALSE(f.codigo->isEnabled());
    // With true and no names, the code box is enabled again, and so is its inner line edit.
    HabilitaCampos(&f, QString(), QString(), QString(), true);
    EXPECT_TRUE(f.codigo->isEnabled());
    EXPECT_TRUE(f.codigo->lineEdit()->isEnabled());

    f.codigo->setEditText(QStringLiteral("01"));
    f.texto->setText(QStringLiteral("NOME"));
    f.data->setText(QStringLiteral("05032024"));
    f.cep->setText(QStringLiteral("68500000"));
    f.marca->setChecked(true);
    f.opcao->setChecked(true);
    // Naming the code box keeps its text "01"; the call without a name further down clears it.
    LimpaCampos(&f, QStringLiteral("CboCodigo"));
    EXPECT_EQ(f.codigo->currentText(), QStringLiteral("01"));
    // Masked boxes keep their mask; Label1 keeps its caption while the Lbl labels are emptied,
    // PicFoto loses its pixmap while PicIcone keeps it, and the list is emptied.
    EXPECT_EQ(ValorPrincipal(f.texto), QString());
    EXPECT_EQ(ValorPrincipal(f.data), QStringLiteral("__/__/____"));  // the mask stays
    EXPECT_EQ(ValorPrincipal(f.cep), QStringLiteral("  .   -   "));
    EXPECT_FALSE(f.marca->isChecked());
    EXPECT_FALSE(f.opcao->isChecked());
    EXPECT_EQ(f.legenda->text(), QStringLiteral("Nome:"));
    EXPECT_EQ(f.dado->text(), QString());
    EXPECT_EQ(f.dadoMinusculo->text(), QString());
    EXPECT_FALSE(f.icone->pixmap().isNull());
    EXPECT_TRUE(f.foto->pixmap().isNull());
    EXPECT_EQ(f.lista->count(), 0);
    LimpaCampos(&f);
    EXPECT_EQ(f.codigo->currentText(), QString());
}

TEST(EstadosForm, AtribuiValor) {
    FormTeste f;
    // A QDate is shown through the dd/mm/yyyy mask, so 5 March 2024 reads 05/03/2024.
    AtribuiValor(f.data, QDate(2024, 3, 5));
    EXPECT_EQ(ValorPrincipal(f.data), QStringLiteral("05/03/2024"));
    AtribuiValor(f.data, QVariant());  // null leaves a masked box alone
    EXPECT_EQ(ValorPrincipal(f.data), QStringLiteral("05/03/2024"));
    LimpaMascaraData(f.data);
    EXPECT_EQ(ValorPrincipal(f.data), QStringLiteral("__/__/____"));
    // The text "null" leaves the already cleared date box blank.
    AtribuiValor(f.data, QStringLiteral("null"));
    EXPECT_EQ(ValorPrincipal(f.data), QStringLiteral("__/__/____"));
    AtribuiValor(f.cep, QStringLiteral("68.500-000"));
    EXPECT_EQ(ValorPrincipal(f.cep), QStringLiteral("68.500-000"));

    f.texto->setText(QStringLiteral("algo"));
    // On a plain line edit, both the empty date pattern and a null value empty the box.
    AtribuiValor(f.texto, QStringLiteral("__/__/____"));
    EXPECT_EQ(f.texto->text(), QString());
    f.texto->setText(QStringLiteral("algo"));
    AtribuiValor(f.texto, QVariant());
    EXPECT_EQ(f.texto->text(), QString());
    AtribuiValor(f.codigo, QStringLiteral("04"));
    EXPECT_EQ(f.codigo->currentText(), QStringLiteral("04"));

    // For a check box, 1, "S" and "2" each check it, while an empty string, "0" and null each
    // uncheck it.
    for (const auto& v : {QVariant(1), QVariant(QStringLiteral("S")), QVariant(QStringLiteral("2"))}) {
        f.marca->setChecked(false);
        AtribuiValor(f.marca, v);
        EXPECT_TRUE(f.marca->isChecked()) << qPrintable(v.toString());
    }
    for (const auto& v : {QVariant(QString()), QVariant(QStringLiteral("0")), QVariant()}) {
        f.marca->setChecked(true);
        AtribuiValor(f.marca, v);
        EXPECT_FALSE(f.marca->isChecked()) << qPrintable(v.toString());
    }
    AtribuiValor(f.dado, QVariant());  // a label keeps its caption on null
    EXPECT_EQ(f.dado->text(), QStringLiteral("x"));
    AtribuiValor(f.dado, QStringLiteral("CENTRO"));
    EXPECT_EQ(f.dado->text(), QStringLiteral("CENTRO"));
}

// The form is shown and must become the active window before keys are sent. The code box takes two
// characters; Escape in it increments escapes, and a letter typed in it is recorded in pesquisas.
class Teclado : public ::testing::Test {
protected:
    void SetUp() override {
        form = new FormTeste;
        filtro = new FiltroTeclado(form);
        filtro->defineCaixaCodigo(form->codigo, 2, [this] { ++escapes; }, [this](const QString& t) { pesquisas << t; });
        form->show();
        ASSERT_TRUE(EsperaJanelaAtiva(form));
    }
    void TearDown() override { delete form; }

    FormTeste* form = nullptr;
    FiltroTeclado* filtro = nullptr;
    int escapes = 0;
    QStringList pesquisas;
};

// By default, letters are upper-cased and both quote kinds become a blank; Enter moves focus to
// the next control, here the date box, without inserting anything.
TEST_F(Teclado, LetrasMaiusculasAspasViramBrancoEnterPassaAoProximo) {
    form->texto->setFocus();
    Digita(form->texto, QStringLiteral("são joão d'água \"x\""));
    EXPECT_EQ(form->texto->text(), QStringLiteral("SÃO JOÃO D ÁGUA  X "));
    Tecla(form->texto, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->data);
    EXPECT_EQ(form->texto->text(), QStringLiteral("SÃO JOÃO D ÁGUA  X "));  // Enter typed nothing

    // Minusculas lower-cases letters and keeps the apostrophe, so "Ana'S" becomes "ana's".
    filtro->defineLetras(form->texto, FiltroTeclado::Letras::Minusculas);
    form->texto->clear();
    form->texto->setFocus();
    Digita(form->texto, QStringLiteral("Ana'S"));
    EXPECT_EQ(form->texto->text(), QStringLiteral("ana's"));
}

// The code box accepts digits up to its width of two; a letter is not typed but passed,
// upper-cased, to the search callback.
TEST_F(Teclado, CaixaDeCodigo) {
    form->codigo->setFocus();
    Digita(form->codigo, QStringLiteral("123"));
    EXPECT_EQ(form->codigo->currentText(), QStringLiteral("12"));  // the third digit is swallowed
    Tecla(form->codigo, Qt::Key_Backspace);
    EXPECT_EQ(form->codigo->currentText(), QStringLiteral("1"));
    Digita(form->codigo, QStringLiteral("c"));
    EXPECT_EQ(pesquisas, QStringList{QStringLiteral("C")});
    EXPECT_EQ(form->codigo->currentText(), QStringLiteral("1"));
    Tecla(form->codigo, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    Tecla(form->texto, Qt::Key_Escape);  // only the code box closes
    EXPECT_EQ(escapes, 1);

    // A three-digit box drops letters and signs, so "4a-56" becomes "456".
    filtro->defineCaixaDigitos(form->texto, 3);
    form->texto->setFocus();
    Digita(form->texto, QStringLiteral("4a-56"));
    EXPECT_EQ(form->texto->text(), QStringLiteral("456"));
    Digita(form->texto, QStringLiteral("7"));  // full
    EXPECT_EQ(form->texto->text(), QStringLiteral("456"));
    form->texto->selectAll();  // a digit typed over the selection replaces it
    Digita(form->texto, QStringLiteral("78"));
    EXPECT_EQ(form->texto->text(), QStringLiteral("78"));
}

}  // namespace

namespace {

// LivresSemApostrofo keeps case, braces, double quotes and accents, and turns only the apostrophe
// into a blank.
TEST_F(Teclado, LetrasLivresSemApostrofoECaixaDeTextoLivre) {
    filtro->defineLetrasPadrao(FiltroTeclado::Letras::LivresSemApostrofo);
    form->texto->setFocus();
    Digita(form->texto, QStringLiteral("{Tb.Campo} = \"Sé\" e d'ali"));
    EXPECT_EQ(form->texto->text(), QStringLiteral("{Tb.Campo} = \"Sé\" e d ali"));

    // A key box of free text: letters are typed, not searched, up to its width.
    filtro->defineCaixaTexto(form->codigo, 4, [this] { ++escapes; });
    // After defineCaixaTexto with width 4, "Ab 1xyz" stops at "Ab 1", nothing reaches the search
    // callback, and Escape calls the newly given callback.
    form->codigo->setFocus();
    Digita(form->codigo, QStringLiteral("Ab 1xyz"));
    EXPECT_EQ(form->codigo->currentText(), QStringLiteral("Ab 1"));
    EXPECT_EQ(pesquisas, QStringList());
    Tecla(form->codigo, Qt::Key_Backspace);
    EXPECT_EQ(form->codigo->currentText(), QStringLiteral("Ab "));
    Tecla(form->codigo, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

}  // namespace
