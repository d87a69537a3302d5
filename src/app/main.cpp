// The Quorvane executable: reads the workstation's configuration, opens the
// shared connection, brings the database up to date, loads the system parameters
// and shows the main window.
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "dialogs/Dialogs.h"
#include "geography/Geography.h"
#include "schema/VersaoBanco.h"
#include "tax_engine/MotorTributario.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RegistraFormsDialogs();
    RegistraFormsTaxEngine();
    RegistraFormsGeography();
    DialetoSql = QStringLiteral("MYSQL");
    NomeBanco = QStringLiteral("zarn");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco.clear();
    if (!QFile::exists(ArquivoConfiguracao())) GravaConfiguracao(SenhaBanco, PastaMySql);
    LeConfiguracao();
    bool conectou = false;
    for (const QString& driver : DriversOdbc())
        if ((conectou = ConectaBanco(driver))) break;
    if (!conectou) {
        Mensagem(QStringLiteral("Não foi possível estabelecer conexão com o banco de dados!\rErro: \r") + ErroConexao,
                 vbCritical);
        return 1;
    }
    TituloSistema = Programa::tituloSistema();
    try {
        VerificaVersaoBanco();
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + QStringLiteral(" - ") + e.descricao(),
                 vbCritical);
    }
    CarregaParametros();

    QMainWindow janela;
    janela.setWindowTitle(TituloSistema);
    janela.setCentralWidget(new QLabel(NomePrefeitura));
    janela.resize(800, 600);
    janela.show();
    return app.exec();
}
