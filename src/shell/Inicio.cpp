#include "Inicio.h"

#include "MdiSisRaziz.h"
#include "core/Conexao.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "schema/VersaoBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QThread>

namespace {

constexpr int ErroServidorInacessivel = 10060;

// The data source name that a new configuration file names under DNS NAME.
const char* const FonteDadosPadrao = "sim";

}  // namespace

Inicio::Inicio() { desdeCarga.start(); }

QString Inicio::TextoFalhaConexao() {
    return QStringList{
        QStringLiteral("Não foi possível estabelecer conexão com o banco de dados!"),
        QStringLiteral("Erro: "),
        ErroConexao,
        QStringLiteral("Sugestão: "),
        QStringLiteral("Verifique se o servidor ") + ServidorBanco +
            QStringLiteral(" está ligado ou se um dos drivers ODBC estão instalados nesta máquina: "),
        QStringLiteral("MySQL ODBC 5.1 Driver"),
        QStringLiteral("MySQL ODBC 5.2 ANSI Driver"),
        QStringLiteral("MariaDB ODBC 3.0 Driver"),
        QStringLiteral("Verifique também se a fonte de dados ODBC \"%1\" do sistema está criada nesta máquina.")
            .arg(QLatin1String(FonteDadosPadrao)),
    }.join('\r');
}

QString Inicio::TextoErroInicio(int numero, const QString& descricao) {
    return QStringLiteral("Erro na abertura do banco de dados.") + '\r' +
           QStringLiteral("Certifique-se que o servidor esteja funcionando!") + '\r' + descricao + QStringLiteral(" - ") +
           QString::number(numero);
}

void Inicio::mostraProgresso(int valor) const {
    if (progresso) progresso(valor);
}

void Inicio::processa() const {
    if (processaEventos)
        processaEventos();
    else
        QCoreApplication::processEvents();
}

// No events are processed while waiting: the start-up form only has to stay
// on screen. A monotonic clock is not fooled by midnight or a clock change.
void Inicio::esperaTempoMinimo() const {
    while (desdeCarga.elapsed() < tempoMinimoMs) QThread::msleep(10);
}

// One step under the start-up's error handling: a connection already open
// is no error; an unreachable server ends the program; any other error is
// shown and the start-up goes on. False when the program has ended.
bool Inicio::passo(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ErroExecucao& e) {
        if (e.numero() != ErroObjetoAberto) {
            Mensagem(TextoErroInicio(e.numero(), e.descricao()), vbCritical);
            if (e.numero() == ErroServidorInacessivel) {
                EncerraPrograma(1);
                return false;
            }
        }
    }
    return !ProgramaEncerrado();
}

bool Inicio::executa() {
    DialetoSql = QStringLiteral("MYSQL");
    NomeBanco = QStringLiteral("zarn");
    UsuarioBanco = QStringLiteral("root");
    mostraProgresso(0);
    SenhaBanco.clear();
    mostraProgresso(1);

    // The first installation, offered while its marker file is in the program folder.
    if (QFile::exists(Programa::caminho(QStringLiteral("installserver.bat")))) {
        const int r = Mensagem(
            QStringList{QStringLiteral("ATENÇÃO. Serão solicitadas informações para que o sistema gere o banco de dados"),
                        QStringLiteral("Caso este computador não seja o servidor onde o MySql esteja instalado, não "
                                       "confirme esta operação"),
                        QStringLiteral("Caso sejam dadas informações erradas (senha, etc.) o banco não será criado e "
                                       "uma nova instalação deverá ser feita do início."),
                        QStringLiteral("Deseja continuar")}
                .join('\r'),
            vbYesNo | vbQuestion);
        if (r != vbYes) {
            EncerraPrograma(0);
            return false;
        }
        if (!passo([] { Forms::mostra(QStringLiteral("frmInstall"), true); })) return false;
    }

    if (!passo([] {
            if (!QFile::exists(ArquivoConfiguracao())) GravaConfiguracao(SenhaBanco, PastaMySql);
        }))
        return false;
    // A missing or empty file leaves the defaults (the reader said so); a
    // file signed by someone else has ended the program.
    if (!passo([] { LeConfiguracao(); })) return false;
    mostraProgresso(2);

    bool conectou = false;
    for (const QString& driver : DriversOdbc()) {
        if (!passo([&] { conectou = ConectaBanco(driver); })) return false;
        if (conectou) break;
    }
    if (!conectou) {
        Mensagem(TextoFalhaConexao(), vbCritical);
        Mensagem(QStringLiteral("Preferencialmente, utilize a versão 5.2 ANSI Driver do Conector ODBC ou MariaDB ODBC "
                                "3.0 Driver, pois as demais ainda não estão 100% homologadas."),
                 vbCritical);
        EncerraPrograma(1);
        return false;
    }

    TituloSistema = Programa::tituloSistema();
    mostraProgresso(3);
    if (!passo([] { MostraAvisos(VerificaVersaoBanco().avisos); })) return false;
    processa();
    mostraProgresso(4);
    if (!passo([] { CarregaParametros(); })) return false;
    processa();
    mostraProgresso(-1);
    esperaTempoMinimo();
    processa();

    MdiSisRaziz* janela = nullptr;
    if (!passo([&] { janela = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz"))); }))
        return false;
    if (!janela || !janela->carregou()) return false;
    janela->mostraNaTela();
    // Its activation closes this form and asks for the log-in. Asked for
    // here too, for window systems that do not activate a new window.
    QMetaObject::invokeMethod(janela, &MdiSisRaziz::ativado, Qt::QueuedConnection);
    return true;
}
