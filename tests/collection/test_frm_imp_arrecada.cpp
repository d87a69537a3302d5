// The collection statements: the synthetic and analytic statements of the
// notices and the accounting map of the entries, printed to PDF through the
// report layer with the notices and entries their selection names.

#include "FormBaixaTeste.h"

#include "collection/DemonstrativoArrecadacao.h"
#include "collection/FechamentoAviso.h"
#include "collection/FrmImpArrecada.h"

#include <QRadioButton>

namespace {

using namespace BaixaTeste;

class ImpArrecada : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        TestDb::limpa({QStringLiteral("TbParametrosCont"), QStringLiteral("TbEscrituracao")});
        TestDb::executa(
            {QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, SepararJM) "
                            "values ('005', '2025', 'P005', 'PADRAO', '0')"),
             QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs) values "
                            "('0000000001', '01', '2025-04-02', 'M', '001', 0), "
                            "('0000000002', '02', '2025-05-06', 'M', '003', 0), "
                            "('0000000003', '01', '2024-12-31', 'M', '001', 0)")});
        dam = NovoDam(3, "90.00");
        EXPECT_TRUE(Baixa(Aviso1, dam, "01", "31.00").sucesso);
        EXPECT_TRUE(Baixa(Aviso2, dam, "02", "42.00").sucesso);
        EXPECT_TRUE(Baixa(s("0000000003"), dam, "03", "53.00").sucesso);
        for (const auto& [aviso, conta, cod, data] :
             {std::tuple{Aviso1, "01", "001", QDate(2025, 4, 2)}, std::tuple{Aviso2, "02", "003", QDate(2025, 5, 6)}})
            EXPECT_TRUE(FechaAvisoBaixa({aviso, s(conta), s(cod), data, true}).sucesso);
    }
    void TearDown() override {
        imp.fecha();
        FormBaixaTeste::TearDown();
    }
    void abreImp() { imp.abre("FrmImpArrecada"); }
    template <class T = QWidget>
    T* ic(const char* nome) const { return imp.ctl<T>(nome); }
    void idigita(const char* nome, const QString& texto) { imp.digita(nome, texto); }
    // Prints the model with the period of 2025 and the filters given.
    void imprime(int modelo, const char* conta, const char* cod, const char* contabil) {
        ic<QRadioButton>(QStringLiteral("OptModelo_%1").arg(modelo).toLatin1().constData())->setChecked(true);
        idigita("CboConta", s(conta));
        idigita("CboCodBaixa", s(cod));
        idigita("CboContabil", s(contabil));
        idigita("MskPeriodo_Inicial", s("01012025"));
        idigita("MskPeriodo_Final", s("31122025"));
        visualizador = {};
        ic<QPushButton>("CmdPrint")->click();
    }
    bool mostra(const QString& trecho) const {
        for (const QString& l : visualizador.linhas)
            if (l.contains(trecho)) return true;
        return false;
    }

    QString dam;
    OutroForm<FrmImpArrecada> imp;
};

TEST(SelecaoDemonstrativo, FiltrosEPeriodo) {
    PedidoDemonstrativo p{ModeloDemonstrativo::Sintetico, s("01 - CAIXA"), s("001"), s("todos"), QDate(2016, 1, 1),
                          QDate(2026, 12, 31)};
    EXPECT_EQ(SelecaoDemonstrativo(p), s("{tbcontas.Conta}='01' and  {tbavisobaixa.codbaixa}='001' and  "
                                         "({tbavisobaixa.Data} in Date (2016,01,01) to Date (2026,12,31))"));
    p.conta = s("TODAS");
    p.codBaixa = s("todas");
    EXPECT_EQ(SelecaoDemonstrativo(p), s(" ({tbavisobaixa.Data} in Date (2016,01,01) to Date (2026,12,31))"));
    p.modelo = ModeloDemonstrativo::MapaContabil;
    p.conta = QString();  // an empty box is an empty code: nothing matches
    p.contabil = s("1.1.2'X");
    EXPECT_EQ(SelecaoDemonstrativo(p), s("{TbEscrituracao.Conta}='' and  {tbescrituracao.Codigo_Contabil}='1.1.2''X' "
                                         "and  ({TbEscrituracao.Data} in Date (2016,01,01) to Date (2026,12,31))"));
}

TEST_F(ImpArrecada, CadaDemonstrativoComOsAvisosELancamentosDaSelecao) {
    ScriptMensagens msg;
    abreImp();
    EXPECT_EQ(ValorPrincipal(ic("CboContabil")), s("Todos"));
    EXPECT_EQ(ic<QComboBox>("CboContabil")->count(), 2);

    imprime(0, "Todas", "Todas", "Todos");
    EXPECT_EQ(visualizador.arquivo, s("demosinte.rpt"));
    EXPECT_EQ(visualizador.titulo, s("DEMONSTRATIVO DA ARRECADAÇÃO SINTÉTICO - Período 01/01/2025 a 31/12/2025"));
    EXPECT_TRUE(mostra(Aviso1) && mostra(Aviso2)) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_FALSE(mostra(s("0000000003")));
    EXPECT_TRUE(mostra(s("73,00")));  // both notices' total

    imprime(0, "01 - CAIXA GERAL", "001", "Todos");
    EXPECT_EQ(visualizador.selecao, s("{tbcontas.Conta}='01' and  {tbavisobaixa.codbaixa}='001' and  "
                                      "({tbavisobaixa.Data} in Date (2025,01,01) to Date (2025,12,31))"));
    EXPECT_TRUE(mostra(Aviso1));
    EXPECT_FALSE(mostra(Aviso2));

    imprime(1, "Todas", "Todas", "P005");
    EXPECT_EQ(visualizador.arquivo, s("democonta.rpt"));
    EXPECT_TRUE(mostra(dam)) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_TRUE(mostra(s("31,00")) && mostra(s("42,00")));
    EXPECT_FALSE(mostra(s("53,00")));  // posted under a notice of 2024

    imprime(2, "02", "Todas", "Todos");
    EXPECT_EQ(visualizador.arquivo, s("mapaarrecadacao.rpt"));
    EXPECT_TRUE(mostra(s("DEMONSTRATIVO CONTÁBIL DA ARRECADAÇÃO")));
    EXPECT_TRUE(mostra(s("P005")));
    EXPECT_TRUE(mostra(s("42,00")));
    EXPECT_FALSE(mostra(s("31,00")));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));

    // A period that is not one is refused before anything is printed.
    idigita("MskPeriodo_Inicial", s("31022025"));
    visualizador = {};
    ic<QPushButton>("CmdPrint")->click();
    EXPECT_EQ(msg.textos(), QStringList{s("Informe uma data válida!")});
    EXPECT_EQ(visualizador.aberturas, 0);
}

}  // namespace
