#pragma once
// What the tests of the firm register's tabs share: a firm on file with its
// start of activities, the activity classification, revenues, document and
// licence types, the tables of the child rows emptied, and the clerk's moves
// on a tab (the firm loaded and altered, a tab's key typed and left).

#include "PessoasTeste.h"

#include "dialogs/pesquisas/PesquisaTabela.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

// The table search: the activities it lists for the request (the table
// asked for; the real statement), of which the first whose description
// contains `texto` is the answer.
struct PesquisaTabelaSimulada {
    int aberturas = 0;
    TabelaPesquisada tabela = TabelaPesquisada::Nenhuma;
    QString texto;
};
inline PesquisaTabelaSimulada pesquisaTabela;

class FrmPesqTabSimuladoAbas : public Formulario {
public:
    FrmPesqTabSimuladoAbas() : pedido_(TomaPedido(DialogoPesqTab)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaTabela.aberturas;
        pesquisaTabela.tabela = pedido_.tabela;
        const CasoPesqTab* caso = CasoPesqTabPara(pedido_.tabela);
        if (caso && !pesquisaTabela.texto.isEmpty()) {
            ModeloGrade grade;
            grade.defineColunas(caso->colunas);
            grade.carrega(LeConsulta(SqlPesqTab(*caso, pesquisaTabela.texto, false)));
            if (grade.rowCount() > 0) {
                if (const std::optional<EscolhaTabela> escolha = EscolhaPesqTab(grade, 0))
                    Responde(DialogoPesqTab, *escolha);
            }
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesqTab pedido_;
};

class AbasFirmaTeste : public FormPessoaTeste {
protected:
    static void SetUpTestSuite() {
        FormPessoaTeste::SetUpTestSuite();
        Forms::registra(QStringLiteral("FrmPesqTab"), [] { return new FrmPesqTabSimuladoAbas; });
    }
    void SetUp() override {
        preparaCadastro();
        TestDb::limpa({QStringLiteral("TbCnae"), QStringLiteral("TbAtividadeContribuinte"), QStringLiteral("TbReceitas"),
                       QStringLiteral("TbIsencao_Imunidade"), QStringLiteral("TbDocumentos"),
                       QStringLiteral("TbAlvarasEAutorizacoes"), QStringLiteral("TbAlvarasContrib"),
                       QStringLiteral("TbAutenticacoes")});
        TestDb::executa(
            {QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, NaturezaJuridica, "
                            "InscricaoMunicipal, Regime_Recolhimento, DataInicioAtividade, Contador_Responsavel) values "
                            "('000010', '2', 'PADARIA BOM PAO LTDA', '2062', '1234567', '1 ', '2020-02-01', '000002'),"
                            " ('000011', '2', 'OUTRA FIRMA LTDA', '2062', '7654321', '1 ', '2019-01-01', '000002'),"
                            " ('000002', '1', 'JOSE DA SILVA', '2062', NULL, NULL, NULL, NULL),"
                            " ('000003', '3', 'MARIA PEDREIRA', '4103', NULL, NULL, NULL, NULL)"),
             QStringLiteral("insert into TbCnae (Codigo_Cnae, Descricao, Secao, DMS) values "
                            "('4711301', 'COMERCIO VAREJISTA DE MERCADORIAS', 'G', '0'),"
                            " ('1091101', 'FABRICACAO DE PRODUTOS DE PANIFICACAO', 'C', '0'),"
                            " ('9999901', 'PEDREIRO', 'Z', '0')"),
             QStringLiteral("insert into TbReceitas (Receita, Descricao) values ('001', 'IPTU'), ('004', 'TAXA DE "
                            "LICENCA')"),
             QStringLiteral("insert into TbDocumentos (Documento, Descricao) values ('001', 'CONTRATO SOCIAL'),"
                            " ('002', 'ALVARA SANITARIO')"),
             QStringLiteral("insert into TbAlvarasEAutorizacoes (Codigo, Descricao, ExigeQtd, GeraNumero, UltimoNumero, "
                            "NomeRPT) values ('11', 'ALVARA DE FUNCIONAMENTO', '0', '1', 41, 'alvara.rpt'),"
                            " ('01', 'AIDF', '1', '0', 0, 'aidf.rpt'), ('20', 'LICENCA SANITARIA', '0', '0', 0, '')")});
        CodigoDocAidf = QStringLiteral("01");
        CodigoDocAlvara = QStringLiteral("11");
        RelatorioAlvara = QStringLiteral("alvara.rpt");
        pesquisaTabela = {};
        abreForm(QStringLiteral("FrmTbPessoaJuridica"));
    }

    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return ctl<QComboBox>(nome); }
    QLabel* rotulo(const char* nome) const { return ctl<QLabel>(nome); }
    QStringList linhas(const char* lista) const {
        QStringList r;
        const QListWidget* l = ctl<QListWidget>(lista);
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    QStringList ligadosEntre(std::initializer_list<const char*> nomes) const {
        QStringList r;
        for (const char* n : nomes)
            if (ctl(n)->isEnabled()) r << QString::fromLatin1(n);
        return r;
    }
    // The firm loaded and altered: its tabs can be used.
    void alteraFirma(const QString& codigo = QStringLiteral("000010")) {
        carrega(codigo);
        clica("CmdEdita");
        ASSERT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    }
    // Brings the control's page to the front (the page's list and its warning).
    void pagina(const char* controle) { MostraPaginaDe(ctl(controle)); }
    // Types a date into an emptied date box.
    void data(const char* nome, const QString& digitos) {
        caixa(nome)->clear();
        caixa(nome)->setText(digitos);
    }
    QString linhaDe(const QString& sql, const QString& coluna) const { return Coluna(sql, coluna); }
};
