// Every writer that a screen guards by a right asks that right itself: called
// by code for a user who has no right at all, each one writes nothing (not a
// row, not a counter, not a file moved) and says why, with the text its
// screen shows.
#include "assessment/LancamentoEconomico.h"
#include "assessment/LancamentoImovel.h"
#include "collection/BaixaParcela.h"
#include "collection/BaixaRetorno.h"
#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "debt/Certidao.h"
#include "debt/ConsultaLivro.h"
#include "debt/DenunciaParcelamento.h"
#include "debt/LivroTombo.h"
#include "debt/Parcelamento.h"
#include "geography/Zoneamento.h"
#include "itbi_invoices/NotaAvulsa.h"
#include "lots/Desmembramento.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "units/CadastroTecnico.h"
#include "units/FotoUnidade.h"
#include "units/Unidades.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns a UTF-8 literal into a QString, so the accented texts of the expected messages and
// inserted rows keep their characters.
QString S(const char* t) { return QString::fromUtf8(t); }

// A checksum line per table of the database: equal before and after means
// nothing at all was written.
QStringList somas() {
    // Only base tables of the current schema are listed, and in name order, so two calls give
    // lists in the same order; the backticks keep any table name that needs quoting valid inside
    // CHECKSUM TABLE.
    QStringList tabelas;
    Recordset t(S("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                  "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
    for (t.moveFirst(); !t.eof(); t.moveNext()) tabelas << QLatin1Char('`') + t.texto(S("TABLE_NAME")) + QLatin1Char('`');
    // One statement covers every table. EXTENDED makes MySQL read each row to compute the
    // checksum, so any written row, counter or deleted line changes the table's value.
    Recordset s(S("CHECKSUM TABLE ") + tabelas.join(S(", ")) + S(" EXTENDED"));
    EXPECT_TRUE(s.ok()) << qPrintable(s.erro().descricao);
    QStringList r;
    // Each line is "table checksum". Comparing whole lists before and after also shows a table
    // that was added or dropped.
    for (s.moveFirst(); !s.eof(); s.moveNext()) r << s.texto(S("Table")) + QLatin1Char(' ') + s.texto(S("Checksum"));
    return r;
}

// One guarded writer: its name for the failure trace, a call that runs it and returns what it
// said, and a fragment that text must contain.
struct Caso {
    const char* gravador;
    std::function<QString()> chama;  // what the writer said
    QString esperado;                // a piece of the screen's text
};

class DireitosNosGravadores : public ::testing::Test {
protected:
    void SetUp() override {
        // Data enough for each writer to reach its right; the writer must
        // refuse before it looks at any of it.
        TestDb::limpa({S("TbAlcada"), S("TbReceitas"), S("TbCodBaixa"), S("TbContas"), S("TbAvisoBaixa"),
                       S("TbDam"), S("TbParcelasDam"), S("TbItensLivroTombo"), S("TbPessoas"), S("TbCodigos")});
        // TbCodigos holds the counters a writer would take its next number from, so taking a
        // number, even without inserting, changes a checksum. The lone TbAlcada row is what lets
        // the cases that pass FrmTbDistrito show that naming that screen gives no right.
        TestDb::executa({S("insert into TbCodigos (TbAvisoBaixa, JobAviso, TbDam) values ('0000000001', '0000001', '00000001')"),
                         S("insert into TbReceitas (Receita, Descricao) values ('050', 'DÍVIDA ATIVA')"),
                         S("insert into TbCodBaixa (CodBaixa, Descricao) values ('001', 'PAGAMENTO')"),
                         S("insert into TbContas (Conta, Descricao, ContaCaixa) values ('01', 'CAIXA', '1')"),
                         S("insert into TbAvisoBaixa (Aviso, Conta, Data, Qtd_Docs) values ('0000000001', '01', CURDATE(), 0)"),
                         S("insert into TbDam (DAM, Qtd_Parcelas, Valor) values ('00000001', 1, 10)"),
                         S("insert into TbParcelasDam (Dam, Parcela, Valor, Valor_pago, ValidoParaPagto, Vencimento) "
                           "values ('00000001', '00', 10, 0, 'S', '2020-01-10')"),
                         S("insert into TbItensLivroTombo (Numero_Livro_Tombo, Numero_Inscricao, Situacao, Motivo) "
                           "values ('0000000001', '0000000001.001.01', '0', '')"),
                         S("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa) values ('000001', 'JOSÉ', '1')"),
                         // The one right the user has: to include districts.
                         S("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, Imprimir, Outro) "
                           "values ('002', 'FrmTbDistrito', '1', '1', '0', '0', '0', '0')")});
        // A user without any right of the guarded screens, working in the current year.
        CodUsuario = S("002");
        // The session the writers read: a user who is not an administrator, with the same name
        // that opens every expected message.
        NomeOperador = NomeUsuario = S("JOSÉ");
        UsuarioAdmin = S("0");
        // The seeded DAM falls due in 2020, before the working year.
        ExercicioAtual = QString::number(QDate::currentDate().year());
    }
};

TEST_F(DireitosNosGravadores, SemODireitoNadaEGravadoEODizem) {
    ScriptMensagens msg;
    // `entrada` holds the return file and `bancos` is where a processed file would be moved. Both
    // are removed when the test ends.
    QTemporaryDir entrada, bancos;
    ASSERT_TRUE(entrada.isValid() && bancos.isValid());
    const QString arquivo = S("RETORNO.RET");
    {
        QFile f(entrada.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is never read, because the writer must refuse first; the file only has to
        // exist so that its staying put can be checked.
        f.write("A\r\nZ\r\n");
    }
    // The screens' texts are the operator's name, a carriage return, then the reason. Each case
    // checks only that its text contains this fragment.
    const QString inclusao = S("JOSÉ\rVocê não tem permissão para inclusão nesta tabela.");
    const QString alteracao = S("JOSÉ\rVocê não tem permissão para alteração nesta tabela.");
    const QString exclusao = S("JOSÉ\rVocê não tem permissão para exclusão nesta tabela.");
    const QDate hoje = QDate::currentDate();

    const QVector<Caso> casos = {
        {"BaixaArquivosRetorno",
         [&] {
             // The message comes back as warnings; joining them with '|' lets the fragment be
             // found whichever warning carries it.
             const ResultadoBaixaRetorno r =
                 BaixaArquivosRetorno({entrada.path(), {arquivo}, S("001"), bancos.path(), S("0000007")});
             EXPECT_FALSE(r.sucesso);
             EXPECT_TRUE(QFile::exists(entrada.filePath(arquivo)));  // the file stays where it was
             return r.avisos.textos().join(QLatin1Char('|'));
         },
         inclusao},
        {"RegistraPagamentoParcela",
         [&] {
             PedidoBaixa p;
             p.aviso = S("0000000001");
             p.dam = S("00000001");
             p.parcela = S("00");
             p.valor = Decimal(10);
             p.dataPagamento = hoje;
             // The notice, DAM and instalment 00 all exist from SetUp, so the missing right is the
             // only reason left for a refusal.
             const ResultadoBaixa r = RegistraPagamentoParcela(p);
             EXPECT_EQ(r.motivo, MotivoBaixa::SemDireito);
             return r.mensagem;
         },
         inclusao},
        {"ExcluiAviso",
         [] {
             // This writer's text says "Excluir" with a capital E, so it gets its own literal
             // instead of `exclusao`.
             const ResultadoBaixa r = ExcluiAviso(S("0000000001"));
             EXPECT_EQ(r.motivo, MotivoBaixa::SemDireito);
             return r.mensagem;
         },
         S("JOSÉ\rVocê não tem permissão para Excluir nesta tabela.")},
        {"GeraLivro",
         [&] {
             PedidoLivro p;
             p.livro = S("0000000001");
             p.dataInscricao = hoje;
             p.vencimentoInicial = QDate(2020, 1, 1);
             p.vencimentoFinal = QDate(2020, 12, 31);
             p.exercicio = S("2020");
             p.receitas = {S("050")};
             // The ledger and revenue exist, and the dates cover the seeded instalment, so a
             // writer with the right would have found something to inscribe.
             const ResultadoLivro r = GeraLivro(p);
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         S("Você não tem acesso a esta opção")},
        {"GravaSituacaoItem",
         [] {
             // The key is the seeded TbItensLivroTombo row, so a change of situation would alter
             // that row's checksum.
             const ResultadoItem r = GravaSituacaoItem(S("0000000001.001.01"), S("1"), S("AJUIZADA"));
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         S("Você não tem acesso a esta opção")},
        {"ConfirmaParcelamento",
         [] {
             // An empty request: the right must be checked before any field is validated,
             // otherwise the message would name a missing field instead.
             const ResultadoParcelamento r = ConfirmaParcelamento(PedidoParcelamento{});
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         inclusao},
        {"ProcessaDenuncia",
         [&] {
             PedidoDenuncia p;
             p.dam = S("00000001");
             p.receita = S("050");
             p.codBaixa = S("001");
             p.conta = S("01");
             p.valor = Decimal(10);
             p.vencimento = QDate(2020, 1, 10);
             const ResultadoDenuncia r = ProcessaDenuncia(p);
             EXPECT_EQ(r.motivo, ResultadoDenuncia::Motivo::SemDireito);
             return r.mensagem;
         },
         inclusao},
        {"GeraCertidao",
         [&] {
             PedidoCertidao p;
             p.tipo = S("C");
             p.chave = S("12345678901");
             p.cnpj = false;
             p.hoje = hoje;
             const ResultadoCertidao r = GeraCertidao(p);
             // This result has no message to check, so a refusal is mapped to a fixed text that
             // the loop's contains check then accepts.
             return r.recusado() ? S("sem direito") : QString();
         },
         S("sem direito")},
        {"LancaTribImovel",
         [&] {
             PedidoLancamentoImovel p;
             p.receita = S("050");
             p.exercicio = p.referencia = QString::number(hoje.year());
             p.mes = S("01");
             p.vencimento = hoje;
             p.nomeForm = S("FrmTbDistrito");  // naming a screen the user may include on changes nothing
             const ResultadoLancamentoImovel r = LancaTribImovel(p);
             EXPECT_EQ(r.situacao, SituacaoLancamento::Recusado);
             return r.mensagem;
         },
         inclusao},
        {"LancaImpIss",
         [&] {
             PedidoLancamentoEconomico p;
             p.emissao.receita = S("050");
             p.emissao.exercicio = p.emissao.referencia = QString::number(hoje.year());
             p.emissao.mes = S("01");
             p.emissao.vencimento = hoje;
             p.emissao.nomeForm = S("FrmTbDistrito");
             const ResultadoLancamentoEconomico r = LancaImpIss(p);
             EXPECT_EQ(r.situacao, SituacaoLancamento::Recusado);
             return r.mensagem;
         },
         inclusao},
        {"ZoneiaAutomaticamente",
         [] {
             // This screen's text puts a space after the carriage return, so it cannot reuse the
             // shared prefixes.
             const ResultadoZoneamento r =
                 ZoneiaAutomaticamente(SelecaoZoneamento::DoDistritoEmDiante(S("2024"), S("01"), S("01")));
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         S("JOSÉ\r Você não tem alçada para processar esta rotina!")},
        {"DesmembraLote",
         [&] {
             PedidoDesmembramento p;
             p.lote = S("00001");
             p.proprietario = S("000001");
             p.hoje = hoje;
             const ResultadoDesmembramento r = DesmembraLote(p);
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         S("JOSÉ você não tem alçada para realizar essa operação")},
        {"GravaUnidade",
         [] {
             const ResultadoUnidade r = GravaUnidade(PedidoUnidade{}, ModoEdicao::Inclusao);
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         inclusao},
        {"ExcluiUnidade",
         [] {
             const ResultadoUnidade r = ExcluiUnidade(S("000001"));
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         exclusao},
        {"GravaRespostaCadastroTecnico",
         [] {
             const ResultadoCadastroTecnico r =
                 GravaRespostaCadastroTecnico(S("000001"), S("001"), S("2024"), {true}, Decimal(1));
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         alteracao},
        {"GravaFotoUnidade",
         [] {
             // A few bytes are enough, since nothing may be stored.
             const ResultadoFotoUnidade r = GravaFotoUnidade(S("000001"), QByteArray("GIF89a"));
             EXPECT_FALSE(r.sucesso);
             return r.mensagem;
         },
         alteracao},
        {"GravaNotaAvulsa",
         [] {
             const ResultadoNota r = GravaNotaAvulsa(NotaAvulsa{}, ModoEdicao::Inclusao);
             EXPECT_EQ(r.situacao, ResultadoGravacao::Recusado);
             return r.mensagem;
         },
         inclusao},
        {"GravaRegistro",
         [&] {
             // This writer reports through the message script instead of a returned text. Clearing
             // it first makes the last shown message this call's own; when none was shown, the
             // empty string fails the contains check.
             msg.limpa();
             const ResultadoGravacao r = GravaRegistro(S("FrmTbBairro"), S("TbBairro"), ModoEdicao::Inclusao,
                                                       {{S("CodBairro"), ValorSql::texto(S("099"))}}, {});
             EXPECT_EQ(r, ResultadoGravacao::Recusado);
             return msg.mostradas.isEmpty() ? QString() : msg.mostradas.last().texto;
         },
         inclusao},
    };

    // Each case gets its own snapshot before the call, so a write by one case cannot hide, or be
    // blamed on, another.
    for (const Caso& c : casos) {
        // Puts the writer's name on every failure reported inside this iteration.
        SCOPED_TRACE(c.gravador);
        const QStringList antes = somas();
        const QString dito = c.chama();
        EXPECT_TRUE(dito.contains(c.esperado)) << qPrintable(dito);
        // Equal lists mean no table changed at all, not only the tables the writer is known to
        // use.
        EXPECT_EQ(somas(), antes);
        // A refusal must also leave no transaction open, where a later write could otherwise end
        // up.
        EXPECT_FALSE(EmTransacao());
    }
}

}  // namespace
