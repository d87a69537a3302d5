#pragma once
// What the benchmarks of the mass runs share: the connection to the private
// server their run script started, a loud end on any failure, and the lines
// that put the run's rate next to the server's own for the same rows.

#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline const char* Programa = "bench";

inline QTextStream& Saida() {
    static QTextStream s(stdout);
    return s;
}

[[noreturn]] inline void Falha(const QString& motivo) {
    std::fprintf(stderr, "%s: %s\n", Programa, qPrintable(motivo));
    std::exit(2);
}

inline void Executa(const QString& sql) {
    const ErroBanco e = ::Executa(sql);
    if (e) Falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// The database the run script created (QUORVANE_BANCO, QUORVANE_SENHA);
// messages are written to the error output and answered OK.
inline void Conecta(const char* script) {
    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty())
        Falha(QStringLiteral("rode pelo %1 (QUORVANE_BANCO não definida)").arg(QLatin1String(script)));
    if (!ConectaBanco(DriversOdbc().first())) Falha(ErroConexao);
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });
}

inline double PorSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / double(ms) : 0.0; }

// "name   12345 unidades/s em 3.4 s, razão 1.36": the rate of `quantidade`
// rows in ms and its ratio to the server's rate.
inline void LinhaDeTaxa(const QString& nome, int quantidade, qint64 ms, double servidor) {
    const double taxa = PorSegundo(quantidade, ms);
    Saida() << nome.leftJustified(48) << QStringLiteral("%1 unidades/s em %2 s, razão %3\n")
                                           .arg(taxa, 0, 'f', 0)
                                           .arg(ms / 1000.0, 0, 'f', 1)
                                           .arg(servidor > 0 ? taxa / servidor : 0.0, 0, 'f', 2);
}

}  // namespace bench
