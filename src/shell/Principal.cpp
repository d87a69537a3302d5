/*
 * Pure helpers of the main window: each takes text, a date or a number and returns a message, a
 * name, a decision or a panel text; only NomeDaEstacao reads the machine.
 */
#include "Principal.h"

#include "core/Programa.h"

QString VerificaFormatoData(const QString& data) {
    const QString ajuste = QStringLiteral("Ajuste as configurações regionais de seu computador no painel de controle.");
    const QString formato = QStringLiteral("A data deve possuir o formado dd/mm/aaaa");
    // Only the first character is tested here: "01/01/2005" passes, "1/1/2005" fails with the
    // format line alone.
    if (!data.startsWith('0')) return ajuste + '\r' + formato;
    // The size test keeps data[2] in range; "01-01-2005" fails here with the separator line added.
    if (data.size() < 3 || data[2] != '/')
        return ajuste + '\r' + QStringLiteral("O separador de data deve ser /.") + '\r' + formato;
    return QString();
}

QString NomeDaEstacao() {
    QString n = Programa::nomeComputador();
    const int nulo = n.indexOf(QChar(0));
    // The name is cut at its first NUL before the 50-character limit applies.
    if (nulo >= 0) n.truncate(nulo);
    n.truncate(50);
    return n.isEmpty() ? QStringLiteral("Monousuário") : n;
}

bool SugereCopiaSeguranca(const QString& servidor, const QString& estacao, const QDate& hoje) {
    const bool servidorLocal = servidor.isEmpty() || servidor.toUpper() == QLatin1String("LOCALHOST") ||
                               servidor == estacao;
    const int dia = hoje.dayOfWeek();
    return servidorLocal && (dia == Qt::Monday || dia == Qt::Wednesday || dia == Qt::Friday);
}

QString TextoErroCarga(int numero, const QString& descricao) {
    const QString primeira = numero == 10060 ? QStringLiteral("Erro na abertura do banco de dados.")
                                             : QStringLiteral("Erro ao carregar o sistema.");
    // Non-negative numbers are written with a leading blank.
    const QString n = numero >= 0 ? QStringLiteral(" ") + QString::number(numero) : QString::number(numero);
    // Example: 5 and "timeout" end the text with "timeout -  5" (two blanks), while -1 gives
    // "timeout - -1".
    return primeira + '\r' + QStringLiteral("Certifique-se que o servidor esteja funcionando!") + '\r' + descricao +
           QStringLiteral(" - ") + n;
}

// Only the user code is trimmed; the other panels keep their text as given and add two trailing
// blanks.
QString TextoPainelUsuario(const QString& codUsuario) { return ' ' + codUsuario.trimmed() + ' '; }
QString TextoPainelPrefeitura(const QString& nome) { return ' ' + nome + QStringLiteral("  "); }
QString TextoPainelEstacao(const QString& estacao) { return ' ' + estacao + QStringLiteral("  "); }
QString TextoPainelExercicio(const QString& exercicio) {
    return QStringLiteral(" Exercício: ") + exercicio + QStringLiteral("  ");
}
