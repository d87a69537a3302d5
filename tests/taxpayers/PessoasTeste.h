#pragma once
// What the tests of the person registers share: the forms registered with
// stand-ins for the taxpayer search, the property search and the report
// viewer (each one doing what the real dialog does with the caller, through
// the dialogs' own writers), a small register in the real tables, and the
// clerk's moves (typing into a box and leaving it, pressing a button) with
// the rows and messages read back.

#include "core/Chamador.h"
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "dialogs/pesquisas/PesquisaImovel.h"
#include "dialogs/pesquisas/PesquisaPessoa.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/DialogosSimulados.h"
#include "support/Digita.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"
#include "taxpayers/Taxpayers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

// The column of the taxpayer's row.
inline QString DaPessoa(const QString& codigo, const QString& coluna) {
    return Coluna(QStringLiteral("select %1 from TbPessoas where CodPessoa = '%2'").arg(coluna, codigo), coluna);
}

// One refusal of the save: the fault typed into a record that is otherwise
// fine, and what the clerk is told (critical icon and the program's title
// unless said otherwise) and where the focus goes.
struct RecusaGravacao {
    const char* nome;
    std::function<void()> digita;
    QString mensagem;
    const char* foco;
    int icone = vbCritical;
    QString titulo = QString();
};

class FormPessoaTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsTaxpayers();
        Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new FrmPesqPessoaSimulado; });
        Forms::registra(QStringLiteral("FrmPesqCCI"), [] { return new FrmPesqCCISimulado; });
        RegistraVisualizadorSimulado();
    }

    // A fresh register: street types, the municipality, no taxpayer, no DAM,
    // no unit, the counters at zero; an administrator in the current year.
    void preparaCadastro() {
        TestDb::limpa({QStringLiteral("TbPessoas"), QStringLiteral("TbTipoLogradouro"), QStringLiteral("TbDam"),
                       QStringLiteral("TbParcelasDam"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote"),
                       QStringLiteral("TbLogradouro"), QStringLiteral("TbBairro"), QStringLiteral("TbDistrito"),
                       QStringLiteral("TbQuadraInterna"), QStringLiteral("TbDocsContribuinte"),
                       QStringLiteral("TbCertidao"), QStringLiteral("TbSocios"), QStringLiteral("TbAlcada"),
                       QStringLiteral("TbPropriedadeR"), QStringLiteral("TbConcessao"), QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbCodigos (TbContribuintes, Inscricao_Municipal) values (NULL, NULL)"),
                         QStringLiteral("insert into TbTipoLogradouro values ('001','RUA','R.'), ('002','AVENIDA','AV.')"),
                         QStringLiteral("update TbEmpresa set Cidade = 'VILA SERENA', Estado = 'MG', CEP = '35-000-000'"
                                        " where CodEmpresa = 1")});
        EntraComoAdministradora();
        PermiteCpfDuplicado = PermiteCnpjDuplicado = PermiteNomeDuplicado = false;
        GeraInscricaoAutomatica = false;
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
        RelatorioExtratoPessoaSintetico = RelatorioExtratoPessoaAnalitico = QStringLiteral("extpessoar01.rpt");
        NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA ");
        TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
        pesquisaPessoa = {};
        pesquisaImovel = {};
        visualizador = {};
        registraMenus();
    }

    // A unit on a lot of RUA A (internal block 012, house number 100) in the
    // neighbourhood CENTRO of the district SEDE.
    static void criaUnidade(const QString& cci, const QString& complemento) {
        TestDb::executa({QStringLiteral("insert ignore into TbDistrito values ('01', 'SEDE')"),
                         QStringLiteral("insert ignore into TbBairro (CodBairro, Distrito, NomeOficial, CEPGERAL) "
                                        "values ('001', '01', 'CENTRO ', '35-000-100')"),
                         QStringLiteral("insert ignore into TbQuadraInterna values ('012', '001', '01', 'QUADRA DOZE')"),
                         QStringLiteral("insert ignore into TbLogradouro (CodLogradouro, Distrito, CodBairro, "
                                        "TipoLogradouro, Descricao) values ('0001', '01', '001', '001', 'RUA A')"),
                         QStringLiteral("insert ignore into TbLote (Lote, Distrito, CodBairro, CodLogradouro, "
                                        "QuadraInterna, NumeroLoteAlameda, Numero) values "
                                        "('00001', '01', '001', '0001', '012', '007', '100')"),
                         QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, Distrito, CodBairro, "
                                        "CodLogradouro, Complemento) values ('%1', '00001', '001', '01', '001', "
                                        "'0001', %2)")
                             .arg(cci, complemento.isNull() ? QStringLiteral("NULL") : "'" + complemento + "'")});
    }

    // Types the code and leaves the box: the record is loaded.
    void carrega(const QString& cod) {
        // Back to the code box: Limpar while a record is typed, Voltar (which
        // empties a form that holds a code) otherwise; a code left in the box
        // is typed over.
        for (int i = 0; i < 3 && !codigo()->isEnabled(); ++i)
            botao(botao("CmdLimpa")->isEnabled() ? "CmdLimpa" : "CmdRetorna")->click();
        ASSERT_TRUE(codigo()->isEnabled());
        codigo()->clearEditText();
        sai(codigo(), cod);
    }
    // Focuses the button and clicks it, as the mouse does.
    void clica(const char* nome) {
        QPushButton* b = botao(nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        b->setFocus();
        b->click();
    }
    // Each refusal, on a new record begun by novo: one message, the focus on
    // the field, the record still being typed, nothing written, no code drawn.
    void confereRecusas(const QList<RecusaGravacao>& casos, const std::function<void()>& novo) {
        const int linhas = ContaLinhas(QStringLiteral("select * from TbPessoas"));
        const QString contador = Coluna(QStringLiteral("select TbContribuintes from TbCodigos"), QStringLiteral("TbContribuintes"));
        for (const RecusaGravacao& c : casos) {
            SCOPED_TRACE(c.nome);
            carrega(QStringLiteral("000099"));  // not found: Novo is offered
            novo();
            c.digita();
            ScriptMensagens msgs;
            clica("CmdGrava");
            ASSERT_EQ(msgs.mostradas.size(), 1);
            EXPECT_EQ(msgs.mostradas[0].texto, c.mensagem);
            EXPECT_EQ(msgs.mostradas[0].icone(), c.icone);
            EXPECT_EQ(msgs.mostradas[0].titulo, c.titulo);
            EXPECT_EQ(foco(), ctl(c.foco));
            EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
            EXPECT_TRUE(botao("CmdGrava")->isEnabled());
            EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas")), linhas);
            EXPECT_EQ(Coluna(QStringLiteral("select TbContribuintes from TbCodigos"), QStringLiteral("TbContribuintes")),
                      contador);
        }
    }

    // Deletes the taxpayer of the code after the clerk's Yes: the question
    // asked with no transaction open, the row gone, the form browsing again.
    void excluiConfirmando(const QString& cod, ScriptMensagens& msgs) {
        msgs.limpa();
        msgs.responde({vbYes});
        carrega(cod);
        clica("CmdExclui");
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
        EXPECT_EQ(msgs.transacaoAberta, QList<bool>{false});
        EXPECT_EQ(DaPessoa(cod, QStringLiteral("CodPessoa")), QStringLiteral("<nenhum>"));
        navegando();
    }
    // The form fits the main window of a 1366x768 screen (below the menus and
    // toolbar, above the status bar) at its smallest.
    void cabeNaJanela() {
        const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize());
        EXPECT_LE(minimo.width(), 1366 - 20);
        EXPECT_LE(minimo.height(), 768 - 150);
    }
};

// The unit search's row of unit 000123: CENTRO, RUA A, QUADRA DOZE, lot 007,
// FUNDOS, CEP 35-000-100, number 100.
inline QStringList CelulasUnidade000123() {
    QStringList celulas(10);
    celulas[ColBairro] = QStringLiteral("CENTRO");
    celulas[ColLogradouro] = QStringLiteral("RUA A");
    celulas[ColQuadra] = QStringLiteral("QUADRA DOZE");
    celulas[ColLote] = QStringLiteral("007");
    celulas[ColCci] = QStringLiteral("000123");
    celulas[ColComplemento] = QStringLiteral("FUNDOS");
    celulas[ColCep] = QStringLiteral("35-000-100");
    celulas[ColNumero] = QStringLiteral("100");
    return celulas;
}
