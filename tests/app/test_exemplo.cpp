// The sample municipality of scripts/exemplo (sql/exemplo.sql), loaded into a
// new database as the script loads it. It must let a clerk walk the main
// roads at once, with no other setup: the parameters name only what exists,
// the registers hold valid people and firms, the fiscal tables cover every
// month of the year, and, through the program's own writers, a DAM is issued
// for a sample taxpayer, printed to PDF and read back, and posted by hand,
// and the property tax of a unit is assessed; the forms of those roads open
// without a single message; the same DAM is issued, printed to PDF through
// Qt's own file dialog in Portuguese and posted by hand on the screens, by
// their named controls; a cashier day of the desk is opened and receives an
// instalment through the receipt; and every form of the program, in the main
// window of a 1366x768 screen, showing a record of the sample where a code
// brings one up, shows the whole text of what it shows, the unit and lot
// registers on every record of the sample, with its longest descriptions.
#include "assessment/LancamentoImovel.h"
#include "collection/BaixaParcela.h"
#include "collection/FrmBaixaCaixa.h"
#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/CpfCnpj.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/ModosDeAbertura.h"
#include "core/Parametros.h"
#include "core/Validacoes.h"
#include "dam/ConsultaDam.h"
#include "dam/DamTeste.h"
#include "dam/GravacaoDam.h"
#include "dam/ValorDam.h"
#include "dam_print/ImpressaoDam.h"
#include "reports/Relatorio.h"
#include "app/FormsDoPrograma.h"
#include "core/Aplicacao.h"
#include "core/EstadosForm.h"
#include "core/FormCadastro.h"
#include "shell/Login.h"
#include "shell/MdiSisRaziz.h"
#include "support/Exemplo.h"
#include "support/Digita.h"
#include "support/FormNaTela.h"
#include "support/AbreForm.h"
#include "support/JanelaAtiva.h"
#include "support/LeituraPdf.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TestDb.h"
#include "tax_engine/CacheTributario.h"
#include "tax_engine/CalculoTributo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using DamTeste::Conta;
using DamTeste::d;
using DamTeste::DaParcela;
using DamTeste::DoCabecalho;
using DamTeste::s;

namespace {

QString Valor(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(sql);
    return rs.vazio() || rs.nulo(rs.campos().first()) ? QString() : rs.texto(rs.campos().first()).trimmed();
}

QStringList Coluna(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(sql);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, rs.campos().first()).trimmed();
    return r;
}

class Exemplo : public ::testing::Test {
protected:
    // The sample goes in once, as scripts/exemplo puts it: through the
    // database client, into a database just made by the creation script.
    static void SetUpTestSuite() {
        CarregaExemplo();
        if (::testing::Test::HasFatalFailure()) return;
        RegistraFormsDoPrograma();
    }

    // The administrator in the current year, with the parameters as the
    // program loads them at start-up; the report files of the project.
    void SetUp() override {
        if (HasFatalFailure()) return;
        entra();
    }

    static void entra() {
        CodUsuario = QStringLiteral("ADM");
        NomeOperador = NomeUsuario = QStringLiteral("ADMINISTRADOR");
        UsuarioAdmin = QStringLiteral("1");
        ScriptMensagens msg;
        CarregaParametros();
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
        ExercicioAtual = QString::number(QDate::currentDate().year());
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    }

    const QDate hoje = QDate::currentDate();
};

// Every code the parameters name exists, and the registers hold what the
// sample promises.
TEST_F(Exemplo, ParametrosECadastrosCompletos) {
    const QString receita = QStringLiteral("select Receita from TbReceitas where Receita = ");
    for (const QString& codigo : {ReceitaIptu, ReceitaTrl, ReceitaTcl, ReceitaTlp, ReceitaTip, ReceitaItbi, ReceitaIssqn,
                                  ReceitaIssAutonomo, ReceitaExpediente, ReceitaInss, ReceitaIrrf})
        EXPECT_EQ(Valor(receita + Aspas(codigo)), codigo);
    for (const QString& codigo : {CodigoDocAidf, CodigoDocAlvara})
        EXPECT_EQ(Valor(QStringLiteral("select Codigo from TbAlvarasEAutorizacoes where Codigo = ") + Aspas(codigo)),
                  codigo);
    // The cashier days' code is one of payments received (which opens the
    // receipt at the desk), proposing the desk's account.
    EXPECT_EQ(Valor(QStringLiteral("select c.Descricao from TbCodBaixa c join TbContas t on t.Conta = c.ContaPadrao "
                                   "where t.ContaCaixa = '1' and t.Agencia = 'COLETORIA' and c.CodBaixa = ") +
                    Aspas(CodBaixaColetoria)),
              s("PAGAMENTO"));
    for (const char* ato : {"AtoNfAvulsa", "AtoTaxaITBI"})
        EXPECT_FALSE(Valor(QStringLiteral("select a.Codigo from TbEmpresa e join TbAtosAcoes a on a.Codigo = e.%1")
                               .arg(QLatin1String(ato)))
                         .isEmpty())
            << ato;
    EXPECT_EQ(Valor(QStringLiteral("select m.SiglaUF from TbEmpresa e join TbMunicipios m on m.SiglaUF = e.Estado "
                                   "and m.CodMunIBGE = e.CodMunIBGE")),
              QStringLiteral("PA"));
    EXPECT_EQ(ConvenioFebraban.size(), 4);
    EXPECT_EQ(UsaParametroBci, QStringLiteral("1"));
    for (const QString& rpt : {RelatorioDam, RelatorioCarneIptu, RelatorioAlvara,
                               Valor(QStringLiteral("select RptNfAvulsa from TbEmpresa"))})
        EXPECT_TRUE(QFile::exists(PastaRelatorios + rpt)) << qPrintable(rpt);

    // Twenty natural persons and two autonomous professionals with valid
    // CPFs, five firms with valid CNPJs, each firm and professional with a
    // principal activity of the classification.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbPessoas where TipoPessoa = '1'")), 20);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbPessoas where TipoPessoa = '2'")), 5);
    for (const QString& cpf : Coluna(QStringLiteral("select CPF from TbPessoas where TipoPessoa in ('1', '3')")))
        EXPECT_TRUE(ValidaCPF(cpf)) << qPrintable(cpf);
    for (const QString& cnpj : Coluna(QStringLiteral("select CNPJ from TbPessoas where TipoPessoa = '2'")))
        EXPECT_TRUE(ValidaCNPJ(cnpj)) << qPrintable(cnpj);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbPessoas p where TipoPessoa in ('2', '3') and not exists "
                                   "(select 1 from TbAtividadeContribuinte a join TbCnae c on c.Codigo_Cnae = "
                                   "a.Atividade where a.Contribuinte = p.CodPessoa and a.Principal = '1')")),
              0);
    EXPECT_EQ(Conta(QStringLiteral("select count(distinct CPF) from TbPessoas where CPF <> ''")), 22);

    // The UFM and the index of every month of the year; every revenue's
    // formula exists; every unit has an owner, a zone priced by the value
    // map and survey answers in the working exercise.
    for (const char* tabela : {"TbUFM", "TbIndice"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1 where Exercicio = %2 and Valor > 0")
                            .arg(QLatin1String(tabela), Aspas(ExercicioAtual))),
                  12)
            << tabela;
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbReceitas r where r.Formula <> '' and not exists "
                                   "(select 1 from TbFormulas f where f.Formula = r.Formula)")),
              0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbUndImobiliaria")), 15);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbUndImobiliaria u where not exists (select 1 from TbPessoas p "
                                   "where p.CodPessoa = u.CodPessoa) or not exists (select 1 from TbZoneamento z "
                                   "join TbPlanta p on p.Zona = z.Zona and p.Exercicio = z.Exercicio where "
                                   "z.Unidade = u.CCI and z.Exercicio = %1)")
                        .arg(Aspas(ExercicioAtual))),
              0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbUndImobiliaria u where u.Tipo_Edificacao <> '0' and not "
                                   "exists (select 1 from TbCadastro_Tecnico_Imovel c where c.Imovel = u.CCI and "
                                   "c.Exercicio = %1 and c.Selecionado = 'S')")
                        .arg(Aspas(ExercicioAtual))),
              0);
    // The DAMs of the sample carry bar codes the program would have made.
    for (const char* dam : {"00000001", "00000002", "00000004"})
        DamTeste::ConfereCodigoBarras(s(dam), s("00"), d(qPrintable(DaParcela(s(dam), s("00"), s("Valor")))),
                                      *LeData(DaParcela(s(dam), s("00"), s("Data_Para_Pagamento"))));
}

// Where a form offers one name of the sample to be looked up among others,
// the name is there: the city of the parameters is a district (the unit
// search starts from it) and the municipality is one of its state (the
// parameters form looks it up by name). The unit search, opened on the
// sample, takes its default district with a Tab and lists its units.
TEST_F(Exemplo, NomesQueOsFormsProcuramExistem) {
    EXPECT_EQ(Valor(QStringLiteral("select d.Distrito from TbEmpresa e join TbDistrito d on d.Descricao = e.Cidade")),
              QStringLiteral("01"));
    EXPECT_EQ(Valor(QStringLiteral("select m.CodMunIBGE from TbEmpresa e join TbMunicipios m on m.Descricao = "
                                   "e.Municipio and m.SiglaUF = e.Estado")),
              Valor(QStringLiteral("select CodMunIBGE from TbEmpresa")));

    ScriptMensagens msg;
    QPointer<QWidget> d = Forms::carrega(QStringLiteral("FrmPesqCCI"));
    ASSERT_TRUE(d);
    d->show();
    ASSERT_TRUE(EsperaJanelaAtiva(d));
    auto* distrito = Forms::controle<QComboBox>(d, QStringLiteral("CboDistrito"));
    EXPECT_EQ(distrito->currentText(), CidadePadrao);
    distrito->setFocus();
    Tecla(distrito, Qt::Key_Tab);
    FormNaTela::processa();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    EXPECT_EQ(Forms::controle<QTableView>(d, QStringLiteral("DtgPesq"))->model()->rowCount(),
              Conta(QStringLiteral("select count(*) from TbUndImobiliaria where Distrito = '01'")));
    EXPECT_GT(Forms::controle<QTableView>(d, QStringLiteral("DtgPesq"))->model()->rowCount(), 0);
    d->close();
    FormNaTela::processa();
}

// The first road: an individual DAM of the services tax for a firm of the
// sample, priced as the form prices it (the bases, and the document fee as a
// line), printed to PDF and read back, then posted by hand under a new notice
// of the cash account the posting code proposes.
TEST_F(Exemplo, DamEmitidoImpressoEBaixado) {
    ASSERT_TRUE(ValorUfmDoMes(ExercicioAtual, hoje.month()).has_value()) << qPrintable(TextoUfmNaoCadastrada());
    const QString contribuinte = QStringLiteral("000023");
    const QString nome = Valor(QStringLiteral("select Nome_Razao from TbPessoas where CodPessoa = ") + Aspas(contribuinte));

    EntradaValorDam entrada;
    entrada.conjuntos[0] = {d("12000.00"), Decimal(), d("3.00")};
    const Decimal principal = Calcula(entrada);
    EXPECT_EQ(principal, d("360.00"));
    const ResultadoTributo expediente =
        CalculaTributo(ContextoTributarioDaSessao(),
                       PedidoTributo{QString(), QString(), ReceitaExpediente, QString(), {}, ExercicioAtual});
    EXPECT_TRUE(expediente.avisos.vazio()) << qPrintable(expediente.avisos.textos().join('|'));
    EXPECT_EQ(expediente.valor.arredonda(2), d("52.50"));  // half a UFM of 105,00

    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = contribuinte;
    c.exercicio = ExercicioAtual;
    c.receita = ReceitaIssqn;
    c.mesRef = QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0'));
    c.anoRef = ExercicioAtual;
    c.valor = principal + expediente.valor.arredonda(2);
    c.dataLancamento = hoje;
    c.bases[0] = {d("12000.00"), QStringLiteral("MOVIMENTO APURADO NO MÊS"), d("3.00"), Decimal()};
    c.dataVencimento = ProximoDiaUtil(hoje.addDays(10), false);
    c.diaVencimento = c.dataVencimento.toString(QStringLiteral("dd"));
    LinhaReceitaDam linha;
    linha.receita = ReceitaExpediente;
    linha.valor = expediente.valor;
    linha.descricaoBase = QStringLiteral("POR DOCUMENTO");
    doc.receitas << linha;
    const ResultadoDam emitido = IncluiDam(doc);
    ASSERT_TRUE(emitido.sucesso) << qPrintable(emitido.mensagem);
    EXPECT_TRUE(emitido.avisos.vazio()) << qPrintable(emitido.avisos.textos().join('|'));
    const QString dam = emitido.dam;
    EXPECT_GT(dam, QStringLiteral("00000004"));  // the counter goes on after the sample's four
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor")), s("412.50"));

    // Printed to PDF as the print dialog prints it.
    PedidoImpressaoDam pedido;
    pedido.origem = OrigemParcelas::doDam(dam);
    pedido.escolha = QStringLiteral("Todas");
    CacheTributario cache;
    const PreparoImpressao preparo = PreparaParcelasParaImpressao(pedido, {}, true, cache);
    EXPECT_TRUE(preparo.avisos.vazio()) << qPrintable(preparo.avisos.textos().join('|'));
    auto relatorio = PreparaRelatorioDam(pedido);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("dam.pdf"));
    relatorio->exportaPdf(pdf);
    EXPECT_EQ(CarimbaEmissao(pedido, hoje), 1);
    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = paginas.first().join('\n');
    EXPECT_TRUE(texto.contains(s("PREFEITURA MUNICIPAL DE VALE VERDE"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(contribuinte + s(" - ") + nome)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(s("003 - IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(s("002 TAXA DE EXPEDIENTE 52,50"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(s("R$ 412,50"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(DaParcela(dam, s("00"), s("StringMostra")))) << qPrintable(texto);
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(pdf, relatorio->documento(), pasta.path()),
              (QStringList{DaParcela(dam, s("00"), s("StringBarra")), DaParcela(dam, s("00"), s("StringBarra"))}));

    // Posted by hand: the manual posting code, its default account (a cash
    // account), a new notice and the payment of the single instalment.
    const QString codBaixa = QStringLiteral("001");
    EXPECT_EQ(Valor(QStringLiteral("select Descricao from TbCodBaixa where CodBaixa = ") + Aspas(codBaixa)),
              s("BAIXA MANUAL"));
    const QString conta = Valor(QStringLiteral("select ContaPadrao from TbCodBaixa where CodBaixa = ") + Aspas(codBaixa));
    EXPECT_EQ(Valor(QStringLiteral("select ContaCaixa from TbContas where Conta = ") + Aspas(conta)), s("1"));
    NovoAvisoBaixa novo;
    novo.conta = conta;
    novo.codBaixa = codBaixa;
    novo.data = hoje;
    const QString aviso = IncluiAvisoBaixa(novo);
    EXPECT_GT(aviso, QStringLiteral("0000000001"));  // after the sample's notice
    PedidoBaixa baixa;
    baixa.aviso = aviso;
    baixa.dam = dam;
    baixa.parcela = QStringLiteral("00");
    baixa.valor = d("412.50");
    baixa.dataPagamento = hoje;
    const ResultadoBaixa r = RegistraPagamentoParcela(baixa);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(DaParcela(dam, s("00"), s("Aviso")), aviso);
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_pago")), s("412.50"));
    EXPECT_EQ(DoCabecalho(dam, s("Pagou_Parcela")), s("00"));
    EXPECT_EQ(Valor(QStringLiteral("select Valor_Aviso from TbAvisoBaixa where Aviso = ") + Aspas(aviso)), s("412.50"));
}

// The property tax of one unit, assessed with the refuse fee in three
// instalments: its zone, value map, survey points and correction factor
// give the value without a single warning.
//   unit 000004: lot of 250 m2 in zone 01 (150,00 the m2) -> land 37.500,00;
//   90 m2 built, 50,10 survey points -> 800,00 the m2 = 72.000,00, less 10 %
//   for its regular state -> 64.800,00; 102.300,00 at 0,5 % = 511,50;
//   the fee 0,8 UFM of 105,00 = 84,00; total 595,50.
TEST_F(Exemplo, IptuDeUmaUnidadeLancado) {
    PedidoLancamentoImovel p;
    p.receita = ReceitaIptu + QStringLiteral("-IMPOSTO PREDIAL E TERRITORIAL URBANO");
    p.receita1 = ReceitaTrl + QStringLiteral("-TAXA DE REMOÇÃO DE LIXO");
    p.formula1 = QStringLiteral("001-QUANTIDADE DE UFM X VALOR DA UFM");
    p.exercicio = p.referencia = ExercicioAtual;
    p.mes = QStringLiteral("01");
    p.imovel = QStringLiteral("000004");
    p.qtdParcelas = 3;
    p.vencimento = ProximoDiaUtil(hoje.addDays(30), false);
    for (int k = 0; k < 3; ++k) p.vencimentos << ProximoDiaUtil(p.vencimento.addMonths(k), false);
    const ResultadoLancamentoImovel r = LancaTribImovel(p);
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join('|'));
    EXPECT_TRUE(r.recusadas.isEmpty());
    ASSERT_EQ(r.processados, 1);
    ASSERT_FALSE(r.ultimoDam.isEmpty());
    const QString dam = r.ultimoDam;
    EXPECT_EQ(DoCabecalho(dam, s("Contribuinte")), s("000002"));
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("102300.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Aliquota_Base_Calc1")), s("0.50"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("595.50"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam = ") + Aspas(dam)), 4);
    EXPECT_EQ(Valor(QStringLiteral("select Valor from TbReceitasDam where DAM = %1 and Receita = %2")
                        .arg(Aspas(dam), Aspas(ReceitaTrl))),
              s("84.00"));
    DamTeste::ConfereCodigoBarras(dam, s("03"), d(qPrintable(DaParcela(dam, s("03"), s("Valor")))),
                                  p.vencimentos.last());
}

// The forms of those roads, and the registers, open on the sample without a
// message (no missing UFM, revenue, account or zone).
TEST_F(Exemplo, FormsAbremSemMensagem) {
    for (const char* nome : {"FrmDamAvulso", "FrmDamAto", "FrmBaixaManual", "FrmLanI", "FrmLanc", "FrmTbReceita",
                             "FrmTbPessoa", "FrmTbPessoaJuridica", "FrmTbImovel", "FrmTbLote", "FrmExploraImoveis",
                             "FrmNfAvulsa", "FrmCertidao", "FrmParametros"}) {
        SCOPED_TRACE(nome);
        ScriptMensagens msg;
        QPointer<QWidget> form;
        ASSERT_NO_FATAL_FAILURE(AbreForm(form, QString::fromLatin1(nome)));
        QApplication::processEvents();
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- the screens

// The clerk's moves on the named controls of a form.
template <class T = QWidget>
T* Ctl(QWidget* form, const char* nome) { return ControleProcurado<T>(form, nome); }
QString ValorDe(QWidget* form, const char* nome) { return ValorPrincipal(Ctl(form, nome)).trimmed(); }
// Types into the control, as a clerk does who entered it (its text
// replaced), and leaves it with Enter.
void DigitaE(QWidget* form, const char* nome, const QString& texto) {
    QWidget* c = Ctl(form, nome);
    ASSERT_TRUE(c->isEnabled()) << nome;
    ASSERT_TRUE(EsperaJanelaAtiva(c)) << nome;
    c->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
    if (auto* cb = qobject_cast<QComboBox*>(c)) cb->clearEditText();
    Digita(c, texto);
    Tecla(c, Qt::Key_Return);
    QApplication::processEvents();
}
void Clica(QWidget* form, const char* nome) {
    auto* b = Ctl<QPushButton>(form, nome);
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->setFocus();
    b->click();
    QApplication::processEvents();
}
// The forms a test opened, closed at its end.
struct FormsAbertos {
    ~FormsAbertos() {
        ScriptMensagens calado;
        for (const QPointer<QWidget>& f : forms)
            if (f) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* abre(const char* nome) {
        QPointer<QWidget> f;
        AbreForm(f, QString::fromLatin1(nome));
        forms << f;
        return f;
    }
    QList<QPointer<QWidget>> forms;
};

// The first road on the screens, by their named controls, with nothing set
// up but the sample: the individual DAM form issues a DAM of the services
// tax for the builder; its print dialog writes it to a PDF through Qt's own file
// dialog, which speaks Portuguese; the manual posting form posts it under a
// new notice of the cash account its posting code proposes.
TEST_F(Exemplo, DamEmitidoImpressoEBaixadoPelasTelas) {
    PreparaAplicacao(*qApp);  // as the program's start does
    ScriptMensagens msg;
    FormsAbertos abertos;

    // Issued.
    QWidget* dam = abertos.abre("FrmDamAvulso");
    ASSERT_TRUE(dam);
    Clica(dam, "CmdNovo");
    DigitaE(dam, "CboContribuinte", QStringLiteral("25"));
    EXPECT_EQ(ValorDe(dam, "CboContribuinte"), QStringLiteral("000025"));
    DigitaE(dam, "CboCodReceita", QStringLiteral("3"));
    EXPECT_TRUE(ValorDe(dam, "CboCodReceita").startsWith(QStringLiteral("003"))) << qPrintable(ValorDe(dam, "CboCodReceita"));
    const QDate vencimento = ProximoDiaUtil(hoje.addDays(10), false);
    DigitaE(dam, "MskDataVencimento", vencimento.toString(QStringLiteral("ddMMyyyy")));
    DigitaE(dam, "MskBase_de_Calculo_1", QStringLiteral("12000"));
    DigitaE(dam, "MskQtde_Base_Calculo1", QStringLiteral("1"));
    EXPECT_EQ(ValorDe(dam, "MskAliquotaBaseCalc1"), QStringLiteral("3,00"));
    ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    Clica(dam, "CmdGrava");
    ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    const QString numero = ValorDe(dam, "CboCodigo");
    ASSERT_GT(numero, QStringLiteral("00000004"));
    EXPECT_EQ(DoCabecalho(numero, s("Contribuinte")), s("000025"));
    EXPECT_EQ(DoCabecalho(numero, s("Receita")), s("003"));
    const QString total = DaParcela(numero, s("00"), s("Valor"));
    EXPECT_EQ(total, s("360.00"));  // 12.000,00 at 3 %

    // Printed to a PDF: the print dialog on the DAM, the PDF chosen as the
    // destination, the file named in Qt's save dialog, in Portuguese.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("dam-exemplo.pdf"));
    bool imprimiu = false;
    QStringList textosDoDialogo;
    QString tituloDoDialogo;
    QTimer::singleShot(0, [&] {
        QWidget* imp = Forms::instancia(QStringLiteral("FrmImpDam"));
        ASSERT_TRUE(imp) << "o diálogo de impressão não abriu";
        EXPECT_EQ(ValorPrincipal(ProcuraControle(imp, QStringLiteral("LblDam"))).trimmed(), numero);
        // The single payment, to a PDF.
        auto* parcelas = Ctl<QComboBox>(imp, "CboParcelas");
        parcelas->setCurrentIndex(parcelas->findText(s("Única")));
        EXPECT_EQ(parcelas->currentText(), s("Única"));
        Ctl<QRadioButton>(imp, "OptDestino_2")->setChecked(true);
        QuandoAbrir<QFileDialog>([&](QFileDialog* arquivo) {
            tituloDoDialogo = arquivo->windowTitle();
            for (QLabel* l : arquivo->findChildren<QLabel*>())
                if (l->isVisible()) textosDoDialogo << l->text().remove('&');
            for (QPushButton* b : arquivo->findChildren<QPushButton*>())
                if (b->isVisible()) textosDoDialogo << b->text().remove('&');
            // The program proposes the layout's name in the user's folder;
            // the clerk types the file's whole name and presses "Salvar".
            auto* nomeArquivo = arquivo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nomeArquivo);
            EXPECT_EQ(nomeArquivo->text(), QStringLiteral("dam.pdf"));
            nomeArquivo->setText(pdf);
            QPushButton* salvar = nullptr;
            for (QPushButton* b : arquivo->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().remove('&') == QLatin1String("Salvar")) salvar = b;
            if (salvar) salvar->click();
            else arquivo->reject();
        });
        Ctl<QPushButton>(imp, "CmdPrint")->click();
        imprimiu = true;
        if (imp->isVisible()) {
            ADD_FAILURE() << "o diálogo de impressão não se fechou: " << qPrintable(msg.textos().join(QStringLiteral(" | ")));
            imp->close();
        }
    });
    Clica(dam, "CmdPrint");
    EXPECT_TRUE(imprimiu);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    EXPECT_EQ(tituloDoDialogo, QStringLiteral("Salvar relatório em PDF"));
    for (const QString& t : {QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Nome do arquivo:")})
        EXPECT_TRUE(textosDoDialogo.contains(t)) << qPrintable(t) << ": " << qPrintable(textosDoDialogo.join(QStringLiteral(", ")));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = LeituraPdf::LinhasPdf(pdf).value(0).join('\n');
    EXPECT_TRUE(texto.contains(s("PREFEITURA MUNICIPAL DE VALE VERDE"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(DaParcela(numero, s("00"), s("StringMostra")))) << qPrintable(texto);

    // Posted by hand under a new notice.
    QWidget* baixa = abertos.abre("FrmBaixaManual");
    ASSERT_TRUE(baixa);
    Clica(baixa, "CmdNovo");
    DigitaE(baixa, "CboCodBaixa", QStringLiteral("1"));
    EXPECT_EQ(ValorDe(baixa, "LblTipoBaixa"), s("BAIXA MANUAL"));
    EXPECT_EQ(ValorDe(baixa, "CboConta"), s("01"));
    Clica(baixa, "CmdGrava");
    ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    const QString aviso = ValorDe(baixa, "cboCodigo");
    EXPECT_GT(aviso, QStringLiteral("0000000001"));
    DigitaE(baixa, "TxtDAM", numero);
    DigitaE(baixa, "CboParcela", QStringLiteral("0"));
    EXPECT_EQ(ValorDe(baixa, "MskValorBaixa"), FormataValor(d(qPrintable(total))));
    Clica(baixa, "CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    EXPECT_EQ(DaParcela(numero, s("00"), s("Aviso")), aviso);
    EXPECT_EQ(DaParcela(numero, s("00"), s("Valor_pago")), total);
    EXPECT_EQ(DoCabecalho(numero, s("Pagou_Parcela")), s("00"));
}

// The cashier's road on the screens, with nothing set up but the sample and
// the administrator of the first access: the day of the desk's account is
// opened, with the administrator as cashier and supervisor; the posting form
// in the cashier's mode shows it; reaching the amount of an instalment opens
// the receipt, where the payer hands over more than is due; the amount due is
// posted into the day, received in cash.
TEST_F(Exemplo, DiaDeCaixaRecebeParcelaPeloRecibo) {
    PreparaAplicacao(*qApp);
    ScriptMensagens msg;
    FormsAbertos abertos;
    ASSERT_NE(Login::ExisteUsuario(), Login::PrimeiroAcesso::Falhou);
    const QString senha = Login::SenhaPadraoAdministrador();

    // A DAM of the services tax for the builder, due in ten days.
    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = QStringLiteral("000025");
    c.exercicio = c.anoRef = ExercicioAtual;
    c.receita = ReceitaIssqn;
    c.mesRef = QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0'));
    c.valor = d("150.00");
    c.dataLancamento = hoje;
    c.bases[0] = {d("5000.00"), QStringLiteral("MOVIMENTO APURADO NO MÊS"), d("3.00"), Decimal()};
    c.dataVencimento = ProximoDiaUtil(hoje.addDays(10), false);
    c.diaVencimento = c.dataVencimento.toString(QStringLiteral("dd"));
    const ResultadoDam emitido = IncluiDam(doc);
    ASSERT_TRUE(emitido.sucesso) << qPrintable(emitido.mensagem);
    const QString dam = emitido.dam;

    // The day opened.
    QWidget* abertura = abertos.abre("FrmAbreCaixa");
    ASSERT_TRUE(abertura);
    DigitaE(abertura, "CboConta", QStringLiteral("04"));
    DigitaE(abertura, "MskDataSaldo", hoje.toString(QStringLiteral("ddMMyyyy")));
    DigitaE(abertura, "TxtUsuArrecadador", Login::UsuarioAdministrador());
    DigitaE(abertura, "TxtPswArrecadador", senha);
    DigitaE(abertura, "TxtSupColetoria", Login::UsuarioAdministrador());
    DigitaE(abertura, "TxtPswSupervisor", senha);
    ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    msg.responde({vbYes});
    Clica(abertura, "CmdOk");
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma")});
    const QString aviso = Valor(QStringLiteral("select Aviso from TbAvisoBaixa where Conta = '04' and CodBaixa = %1 "
                                               "and Data = %2 and DataFechamento is null")
                                    .arg(Aspas(CodBaixaColetoria), Aspas(FormataDataSql(hoje))));
    ASSERT_FALSE(aviso.isEmpty());
    msg.limpa();

    // The receipt, when it opens: what it shows, the payer's 200,00 and the
    // change, then "&OK".
    struct {
        bool abriu = false;
        QString dam, total, troco;
    } recibo;
    QuandoAbrir<FrmBaixaCaixa>([&](FrmBaixaCaixa* r) {
        recibo.abriu = true;
        recibo.dam = ValorDe(r, "LblNumDam");
        recibo.total = ValorDe(r, "LblTotal");
        DigitaE(r, "MskValorRecebido", QStringLiteral("200"));
        recibo.troco = ValorDe(r, "LblResto");
        Clica(r, "CmdOk");
    });

    // The day at the desk.
    Entrega::deixaPedido(DialogoBaixaManual, AberturaBaixaManual{true});
    QWidget* caixa = abertos.abre("FrmBaixaManual");
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->windowTitle(), s("RECEBIMENTO DE DAM NA COLETORIA"));
    DigitaE(caixa, "cboCodigo", aviso);
    EXPECT_EQ(ValorDe(caixa, "LblTipoBaixa"), s("PAGAMENTO"));
    EXPECT_EQ(ValorDe(caixa, "LblConta"), s("COLETORIA MUNICIPAL"));
    DigitaE(caixa, "TxtDAM", dam);
    DigitaE(caixa, "CboParcela", QStringLiteral("0"));
    EXPECT_TRUE(recibo.abriu);
    EXPECT_EQ(recibo.dam, dam);
    EXPECT_EQ(recibo.total, s("150,00"));
    EXPECT_EQ(recibo.troco, s("50,00"));
    EXPECT_EQ(ValorDe(caixa, "MskValorBaixa"), s("150,00"));
    Clica(caixa, "CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Aviso")), aviso);
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_pago")), s("150.00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("TipoRecColetoria")), s("DI"));
    EXPECT_EQ(Valor(QStringLiteral("select Valor_Aviso from TbAvisoBaixa where Aviso = ") + Aspas(aviso)), s("150.00"));
}

// The keys that bring up a record of the sample on the forms that show one,
// as scripts/screenshot --exemplo types them.
QString TeclasDoRegistro(const QString& form) {
    static const QHash<QString, QString> teclas{
        {QStringLiteral("FrmDamAvulso"), QStringLiteral("1\n")},
        {QStringLiteral("FrmTbPessoa"), QStringLiteral("000001\n")},
        {QStringLiteral("FrmTbPessoaJuridica"), QStringLiteral("000021\n")},
        {QStringLiteral("FrmAlvara"), QStringLiteral("000021\n")},
        {QStringLiteral("FrmTbAutonomos"), QStringLiteral("000026\n")},
        {QStringLiteral("FrmTbImovel"), QStringLiteral("000004\n")},
        {QStringLiteral("FrmTbLote"), QStringLiteral("00002\n")},
        {QStringLiteral("FrmTbReceita"), QStringLiteral("001\n")},
        {QStringLiteral("FrmTbDistrito"), QStringLiteral("01\n")},
        {QStringLiteral("FrmTbLogradouro"), QStringLiteral("0002\n")},
        {QStringLiteral("FrmTbConta"), QStringLiteral("02\n")},
        {QStringLiteral("FrmTbCodBaixa"), QStringLiteral("001\n")},
        {QStringLiteral("FrmTbCalendarioF"), QStringLiteral("01\n%1\n").arg(QDate::currentDate().year())},
        {QStringLiteral("FrmBaixaManual"), QStringLiteral("0000000001\n")},
    };
    return teclas.value(form);
}

// The main window on a 1366x768 screen, active, as the log-in leaves it.
void AbreJanelaPrincipal(QPointer<MdiSisRaziz>& janela) {
    janela = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
    ASSERT_TRUE(janela);
    UsuarioLogado = true;
    janela->setGeometry(QRect(0, 0, 1366, 768));
    janela->show();
    ASSERT_TRUE(EsperaJanelaAtiva(janela));
    FormNaTela::processa();
}

// The subwindow of a form in the main window lies wholly in its work area.
void ConfereNaArea(QWidget* form, QWidget* area) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) return;
    const QRect moldura(sub->mapTo(area, QPoint(0, 0)), sub->size());
    EXPECT_TRUE(area->rect().contains(moldura))
        << qPrintable(form->objectName()) << ": " << moldura.width() << "x" << moldura.height() << "+"
        << moldura.x() << "+" << moldura.y() << " na área de " << area->width() << "x" << area->height();
}

// Every form of the program in the main window of a 1366x768 screen, a
// record of the sample on those that show one: every text in view whole,
// no grid disabled, no disabled box painted as an enabled one.
TEST_F(Exemplo, TodoFormMostraORegistroInteiro) {
    QPointer<MdiSisRaziz> janela;
    ASSERT_NO_FATAL_FAILURE(AbreJanelaPrincipal(janela));
    QWidget* area = janela->area()->viewport();
    int comRegistro = 0;
    // A dialog that opens on its own and waits would stop the walk: it is
    // told and closed.
    QStringList dialogos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            dialogos << d->objectName() + QLatin1Char(' ') + d->windowTitle();
            if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
            else d->close();
        }
    });
    vigia.start(2000);
    for (const QString& nome : Forms::nomes()) {
        if (nome == QLatin1String("MdiSisRaziz") || nome.compare(QLatin1String("FrmSplash2"), Qt::CaseInsensitive) == 0)
            continue;
        SCOPED_TRACE(qPrintable(nome));
        entra();  // the session as the log-in leaves it (a form may clear it)
        ScriptMensagens msg;
        QPointer<QWidget> form = Forms::mostra(nome);
        ASSERT_TRUE(form);
        FormNaTela::processa();
        const QString teclas = TeclasDoRegistro(nome);
        if (!teclas.isEmpty()) {
            ASSERT_TRUE(EsperaJanelaAtiva(form));
            FormNaTela::processa();
            DigitaNoFoco(teclas, form);
            FormNaTela::processa();
            ++comRegistro;
            // The record is on view: loaded for alteration, or the licences listed.
            if (auto* f = qobject_cast<Formulario*>(form.data()); f && nome != QLatin1String("FrmAlvara"))
                EXPECT_EQ(f->modoEdicao(), ModoEdicao::Alteracao) << qPrintable(nome);
            if (nome == QLatin1String("FrmAlvara"))
                EXPECT_GT(Ctl<QTableView>(form, "DataGrid1")->model()->rowCount(), 0);
        }
        if (!form) continue;  // a form that closes itself at once
        ConfereNaArea(form, area);
        const QStringList fora = FormNaTela::faltas(form, area);
        EXPECT_TRUE(fora.isEmpty()) << qPrintable(nome) << ": " << qPrintable(fora.join(QStringLiteral("\n  ")));
        if (!teclas.isEmpty())
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(nome) << ": " << qPrintable(msg.textos().join(" | "));
        if (form) form->close();
        FormNaTela::processa();
    }
    EXPECT_EQ(comRegistro, 14);
    EXPECT_EQ(dialogos, QStringList());
    delete janela.data();
    FormNaTela::processa();
}

// The individual DAM form in the main window, a number that is not stored
// typed: the "Inclusão" label shows the whole name of the user, the name the
// first access gives the administrator and the longest a user's name can be
// (TbUsuario.Nome, 50 characters), and the form stays in the work area.
TEST_F(Exemplo, DamNaoGravadoMostraONomeInteiroDoUsuario) {
    QPointer<MdiSisRaziz> janela;
    ASSERT_NO_FATAL_FAILURE(AbreJanelaPrincipal(janela));
    QWidget* area = janela->area()->viewport();
    const QString maisLongo = QStringLiteral("MARIA DA CONCEIÇÃO DE ALBUQUERQUE VASCONCELOS NETO");
    ASSERT_EQ(maisLongo.size(), 50);
    for (const QString& nome : {QStringLiteral("ADMINISTRADOR DO SISTEMA"), maisLongo}) {
        SCOPED_TRACE(qPrintable(nome));
        entra();
        NomeOperador = NomeUsuario = nome;
        ScriptMensagens msg;
        QPointer<QWidget> form = Forms::mostra(QStringLiteral("FrmDamAvulso"));
        ASSERT_TRUE(form);
        ASSERT_TRUE(EsperaJanelaAtiva(form));
        DigitaNoFoco(QStringLiteral("99\n"), form);
        FormNaTela::processa();
        EXPECT_EQ(ValorDe(form, "CboCodigo"), QStringLiteral("00000099"));
        EXPECT_EQ(ValorDe(form, "lblUsuario_Inclusao"), nome);
        // The form takes the room its layout then needs, level by level.
        for (int i = 0; i < 3; ++i) FormNaTela::processa();
        ConfereNaArea(form, area);
        EXPECT_EQ(TextosCortados(form), QStringList());
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(QStringLiteral(" | ")));
        form->close();
        FormNaTela::processa();
    }
    delete janela.data();
    FormNaTela::processa();
}

// The longest of the texts a query gives.
QString MaisLonga(const QString& sql) {
    QString r;
    for (const QString& t : Coluna(sql))
        if (t.size() > r.size()) r = t;
    return r;
}

// The texts of the form that can be seen cut, on every page of its tabs.
QStringList CortadosEmTodaPagina(QWidget* form) {
    QStringList r;
    auto* abas = Ctl<QTabWidget>(form, "SSTabDados");
    const int antes = abas->currentIndex();
    for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        // A page's layout is asked again only once the page is in view; the
        // form takes the room it then needs on the next round of events.
        FormNaTela::processa();
        FormNaTela::processa();
        for (const QString& t : TextosCortados(form)) r << abas->widget(i)->objectName() + QLatin1Char('/') + t;
    }
    abas->setCurrentIndex(antes);
    FormNaTela::processa();
    r.removeDuplicates();
    return r;
}

// The unit and lot registers in the main window of a 1366x768 screen, each
// record of the sample brought up by its code as a clerk types it: every
// text on every page whole, the labels and boxes filled from the registers
// (zone, district, neighbourhood, block and street names, the owner's name
// and CPF/CNPJ, the lot, the values) included, and the form still in the
// work area. Each of those controls shows, on one of the records, the
// longest description of its register among them, read from the database.
// The owner's label also shows whole the longest name of all taxpayers,
// typed into the owner box of a unit being altered (Limpar gives it up).
TEST_F(Exemplo, CadastrosMostramAsDescricoesMaisLongasInteiras) {
    QPointer<MdiSisRaziz> janela;
    ASSERT_NO_FATAL_FAILURE(AbreJanelaPrincipal(janela));
    QWidget* area = janela->area()->viewport();

    // The location's names as the lot of the records (l) gives them.
    auto nomesDoLocal = [](const QString& de) -> QVector<QPair<QString, QString>> {
        return {
            {s("CboDistrito"), s("select d.Descricao ") + de + s(" join TbDistrito d on d.Distrito = l.Distrito")},
            {s("CboSetor"), s("select b.NomeOficial ") + de + s(" join TbBairro b on b.CodBairro = l.CodBairro")},
            {s("CboQuadra"), s("select q.Descricao ") + de +
                                 s(" join TbQuadraInterna q on q.QuadraInterna = l.QuadraInterna and q.Setor = l.CodBairro")},
            {s("CboLogradouro"), s("select g.Descricao ") + de +
                                     s(" join TbLogradouro g on g.CodLogradouro = l.CodLogradouro and g.CodBairro = l.CodBairro")},
        };
    };
    const QString dasUnidades = s("from TbUndImobiliaria u join TbLote l on l.Lote = u.Lote");
    const QString donos = dasUnidades + s(" join TbPessoas p on p.CodPessoa = u.CodPessoa");
    struct Cadastro {
        QString form, caixa, codigos;
        QVector<QPair<QString, QString>> descricoes;  // control, the query of its texts
    };
    const Cadastro cadastros[] = {
        {s("FrmTbImovel"), s("cboCodigo"), s("select CCI from TbUndImobiliaria order by CCI"),
         nomesDoLocal(dasUnidades) +
             QVector<QPair<QString, QString>>{
                 {s("LblZona"), s("select d.Descricao from TbZoneamento z join TbZona d on d.Zona = z.Zona and "
                                  "d.Exercicio = z.Exercicio where z.Exercicio = ") + Aspas(ExercicioAtual)},
                 {s("lblNomeProprietario"), s("select p.Nome_Razao ") + donos},
                 {s("LblCpfCnpjProprietario"), s("select if(trim(p.CPF) = '', p.CNPJ, p.CPF) ") + donos},
                 {s("LblLoteAtual"), s("select u.Lote ") + dasUnidades},
             }},
        {s("FrmTbLote"), s("CboCodigo"), s("select Lote from TbLote order by Lote"),
         nomesDoLocal(s("from TbLote l")) +
             QVector<QPair<QString, QString>>{
                 {s("LblLograTPrincipal"), s("select g.Descricao from TbLote l join TbLogradouro g on g.CodLogradouro "
                                             "= l.CodLogradouro and g.CodBairro = l.CodBairro")},
             }},
    };
    for (const Cadastro& c : cadastros) {
        SCOPED_TRACE(qPrintable(c.form));
        entra();
        ScriptMensagens msg;
        QPointer<FormCadastro> form = qobject_cast<FormCadastro*>(Forms::mostra(c.form));
        ASSERT_TRUE(form);
        ASSERT_TRUE(EsperaJanelaAtiva(form));
        FormNaTela::processa();
        QHash<QString, QStringList> mostrados;
        const QStringList codigos = Coluna(c.codigos);
        ASSERT_FALSE(codigos.isEmpty());
        for (const QString& codigo : codigos) {
            SCOPED_TRACE(qPrintable(codigo));
            // The record shown is put aside as the clerk puts it aside: by
            // Limpar, or by Voltar where Limpar is not offered.
            if (!Ctl(form, qPrintable(c.caixa))->isEnabled())
                Clica(form, Ctl<QPushButton>(form, "CmdLimpa")->isEnabled() ? "CmdLimpa" : "CmdRetorna");
            DigitaE(form, qPrintable(c.caixa), codigo);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
            EXPECT_EQ(CortadosEmTodaPagina(form), QStringList());
            ConfereNaArea(form, area);
            for (const auto& [controle, sql] : c.descricoes)
                mostrados[controle] << ValorDe(form, qPrintable(controle));
        }
        for (const auto& [controle, sql] : c.descricoes) {
            const QString longa = MaisLonga(sql);
            EXPECT_FALSE(longa.isEmpty()) << qPrintable(controle);
            EXPECT_TRUE(mostrados.value(controle).contains(longa))
                << qPrintable(controle) << ": " << qPrintable(longa) << " entre "
                << qPrintable(mostrados.value(controle).join(QStringLiteral(", ")));
        }
        if (c.form == QLatin1String("FrmTbImovel")) {
            SCOPED_TRACE("o nome mais longo dos contribuintes");
            const QString dono = Valor(s("select CodPessoa from TbPessoas order by char_length(Nome_Razao) desc, "
                                         "CodPessoa limit 1"));
            Clica(form, "CmdEdita");
            Ctl<QTabWidget>(form, "SSTabDados")->setCurrentIndex(0);
            DigitaE(form, "CboProprietario", dono);
            EXPECT_EQ(ValorDe(form, "lblNomeProprietario"),
                      MaisLonga(s("select Nome_Razao from TbPessoas")));
            EXPECT_EQ(CortadosEmTodaPagina(form), QStringList());
            ConfereNaArea(form, area);
            Clica(form, "CmdLimpa");
        }
        if (form) form->close();
        FormNaTela::processa();
    }
    delete janela.data();
    FormNaTela::processa();
}

}  // namespace
