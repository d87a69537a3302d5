// The shared connection when the server goes away: nothing reports success
// while it is gone, the first save after it is back succeeds, and a
// transaction that lost its connection fails whole.
//
// One test stops and restarts a private server of its own (on a free
// loopback port, its data folder in the build tree); the others drop the
// program's own connection on the suite's server, which is faster.
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Transacao.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QDate>
#include <QProcess>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString Form = QStringLiteral("FrmTbDistrito");

// A loopback port nothing listens on, as the system hands it out.
int portaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

// A server of this test alone, driven by the project's own script.
class ServidorPrivado {
public:
    ServidorPrivado() : porta_(portaLivre()) { roda({QStringLiteral("stop"), pasta_}); }
    ~ServidorPrivado() { para(); }
    int porta() const { return porta_; }
    bool inicia() {
        return roda({QStringLiteral("start"), pasta_, QString::number(porta_), TestDb::senha()});
    }
    bool para() { return roda({QStringLiteral("stop"), pasta_}); }
    bool criaBanco(const QString& nome) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MYSQL_PWD"), TestDb::senha());
        p.setProcessEnvironment(env);
        p.start(TestDb::cliente(), {QStringLiteral("--protocol=TCP"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                                    QStringLiteral("-P"), QString::number(porta_), QStringLiteral("-u"),
                                    QStringLiteral("root")});
        if (!p.waitForStarted()) return false;
        p.write(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1 CHARACTER SET utf8mb4; USE %1; "
                               "CREATE TABLE TbDistrito (Distrito VARCHAR(2) NOT NULL PRIMARY KEY, "
                               "Descricao VARCHAR(50) NULL);")
                    .arg(nome)
                    .toUtf8());
        p.closeWriteChannel();
        return p.waitForFinished(120000) && p.exitCode() == 0;
    }

private:
    bool roda(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(QUORVANE_SOURCE_DIR "/scripts/db"), args);
        return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    const QString pasta_ = QStringLiteral(QUORVANE_QUEDA_DIR);
    int porta_;
};

CamposSql distrito(const QString& codigo, const QString& descricao) {
    return {{QStringLiteral("Distrito"), ValorSql::texto(codigo)}, {QStringLiteral("Descricao"), ValorSql::texto(descricao)}};
}

ResultadoGravacao altera(const QString& codigo, const QString& descricao) {
    return GravaRegistro(Form, QStringLiteral("TbDistrito"), ModoEdicao::Alteracao, distrito(codigo, descricao),
                         {{QStringLiteral("Distrito"), ValorSql::texto(codigo)}});
}

QString descricaoDoDistrito(const QString& codigo) {
    Recordset rs(QStringLiteral("select Descricao from TbDistrito where Distrito = '") + codigo + '\'');
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? QString() : rs.texto(QStringLiteral("Descricao"));
}

// A failure the user can read: a number, and a text that names the connection.
void esperaFalhaDeConexao(const ErroBanco& e, const char* onde) {
    EXPECT_TRUE(e.falhou()) << onde;
    EXPECT_NE(e.numero, 0) << onde;
    EXPECT_TRUE(e.descricao.contains(QStringLiteral("conexão"))) << onde << ": " << qPrintable(e.descricao);
}

class QuedaDoServidor : public ::testing::Test {
protected:
    void SetUp() override {
        CodUsuario = QStringLiteral("001");
        NomeOperador = QStringLiteral("MARIA");
        UsuarioAdmin = QStringLiteral("1");
        ExercicioAtual = QString::number(QDate::currentDate().year());
        TestDb::limpa({QStringLiteral("TbDistrito")});
        TestDb::executa(QStringLiteral("insert into TbDistrito values ('01', 'CENTRO')"));
    }
    // Drops the program's connection from the server's side, as a restart
    // or a network cut would.
    static void derrubaConexao() {
        Recordset rs(QStringLiteral("select connection_id() as Id"));
        ASSERT_TRUE(rs.ok());
        QString erros;
        ASSERT_EQ(TestDb::executaScript(QString(), QStringLiteral("KILL ") + rs.texto(QStringLiteral("Id")) + ';', &erros), 0)
            << qPrintable(erros);
    }
    ScriptMensagens msg;
};

TEST_F(QuedaDoServidor, ServidorParadoEReiniciadoEmVoltaDeUmaGravacao) {
    ServidorPrivado servidor;
    ASSERT_TRUE(servidor.inicia());
    ASSERT_TRUE(servidor.criaBanco(QStringLiteral("queda")));
    const QString banco = NomeBanco;
    FechaConexao();
    NomeBanco = QStringLiteral("queda");
    qputenv("QUORVANE_PORTA", QByteArray::number(servidor.porta()));
    ASSERT_TRUE(ConectaBanco(DriversOdbc().first())) << qPrintable(ErroConexao);
    ASSERT_FALSE(Executa(QStringLiteral("insert into TbDistrito values ('01', 'CENTRO')")).falhou());

    ASSERT_TRUE(servidor.para());
    // While it is down every path fails, with a text, and the save says so.
    EXPECT_EQ(altera(QStringLiteral("01"), QStringLiteral("NORTE")), ResultadoGravacao::Falhou);
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.ultima().contains(QStringLiteral("conexão"))) << qPrintable(msg.ultima());
    esperaFalhaDeConexao(Executa(QStringLiteral("update TbDistrito set Descricao = 'SUL'")), "Executa");
    esperaFalhaDeConexao(ExecutaComValores(QStringLiteral("update TbDistrito set Descricao = ?"), {QStringLiteral("SUL")}),
                         "ExecutaComValores");
    Recordset rs;
    EXPECT_FALSE(rs.abre(QStringLiteral("select * from TbDistrito")));
    esperaFalhaDeConexao(rs.erro(), "Recordset");
    esperaFalhaDeConexao(IniciaTransacao(), "IniciaTransacao");
    EXPECT_FALSE(EmTransacao());
    try {
        LeConsulta(QStringLiteral("select * from TbDistrito"));
        ADD_FAILURE() << "LeConsulta sem servidor não falhou";
    } catch (const ErroExecucao& e) {
        EXPECT_NE(e.numero(), 0);
        EXPECT_FALSE(e.descricao().isEmpty());
    }

    // Back: the first save succeeds, without a question.
    ASSERT_TRUE(servidor.inicia());
    msg.limpa();
    EXPECT_EQ(altera(QStringLiteral("01"), QStringLiteral("NORTE")), ResultadoGravacao::Gravado);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(descricaoDoDistrito(QStringLiteral("01")), QStringLiteral("NORTE"));
    EXPECT_FALSE(ConexaoPerdida());

    FechaConexao();
    servidor.para();
    NomeBanco = banco;
    qputenv("QUORVANE_PORTA", QByteArray::number(TestDb::porta()));
    ASSERT_TRUE(ConectaBanco(DriversOdbc().first())) << qPrintable(ErroConexao);
}

TEST_F(QuedaDoServidor, ConsultaLogoAposAQuedaRodaNaConexaoNova) {
    derrubaConexao();
    Recordset rs;
    ASSERT_TRUE(rs.abre(QStringLiteral("select Descricao from TbDistrito"))) << qPrintable(rs.erro().descricao);
    EXPECT_EQ(rs.texto(QStringLiteral("Descricao")), QStringLiteral("CENTRO"));
    derrubaConexao();
    EXPECT_EQ(LeConsulta(QStringLiteral("select Descricao from TbDistrito")).recordCount(), 1);
    // The beginning of a transaction too: nothing was open.
    derrubaConexao();
    {
        Transacao t;
        ASSERT_FALSE(t.erro().falhou()) << qPrintable(t.erro().descricao);
        TestDb::executa(QStringLiteral("update TbDistrito set Descricao = 'LESTE'"));
        EXPECT_FALSE(t.confirma().falhou());
    }
    EXPECT_EQ(descricaoDoDistrito(QStringLiteral("01")), QStringLiteral("LESTE"));
}

TEST_F(QuedaDoServidor, TransacaoQuePerdeAConexaoFalhaInteira) {
    {
        Transacao t;
        ASSERT_FALSE(t.erro().falhou());
        TestDb::executa(QStringLiteral("insert into TbDistrito values ('02', 'OESTE')"));
        derrubaConexao();
        esperaFalhaDeConexao(Executa(QStringLiteral("insert into TbDistrito values ('03', 'SUL')")), "na transação");
        // Never opened again in the middle of it: every statement fails, the
        // commit too, and nothing of it stays.
        esperaFalhaDeConexao(Executa(QStringLiteral("insert into TbDistrito values ('04', 'NORTE')")), "depois");
        Recordset rs;
        EXPECT_FALSE(rs.abre(QStringLiteral("select * from TbDistrito")));
        EXPECT_TRUE(ConexaoPerdida());
        esperaFalhaDeConexao(t.confirma(), "confirma");
    }
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(descricaoDoDistrito(QStringLiteral("02")), QString());
    EXPECT_EQ(descricaoDoDistrito(QStringLiteral("01")), QStringLiteral("CENTRO"));
    // The next save runs on a new connection.
    EXPECT_EQ(altera(QStringLiteral("01"), QStringLiteral("OESTE")), ResultadoGravacao::Gravado);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(descricaoDoDistrito(QStringLiteral("01")), QStringLiteral("OESTE"));
}

}  // namespace
