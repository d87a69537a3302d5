#include "Quadras.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

#include <QElapsedTimer>
#include <QThread>

QString ProximaQuadraInterna(const QString& setor) {
    // Numbers compared as numbers: a stray code without three digits does
    // not hide a higher number.
    const Recordset rs = LeConsulta(QStringLiteral("select max(cast(QuadraInterna as unsigned)) as Ultima "
                                                   "from TbQuadraInterna where Setor = ") +
                                    Aspas(setor));
    if (rs.vazio() || rs.nulo(QStringLiteral("Ultima"))) return QStringLiteral("100");
    const long long proxima = rs.inteiro(QStringLiteral("Ultima")) + 1;
    if (proxima > UltimaQuadraInterna) return QString();
    return QString::number(proxima).rightJustified(3, QLatin1Char('0'));
}

QString TravaNumeracaoQuadra::nome(const QString& setor) { return QStringLiteral("QuadraInterna.") + setor.trimmed(); }

TravaNumeracaoQuadra::TravaNumeracaoQuadra(const QString& setor, int esperaSegundos) {
    // Another workstation holds the sector while it writes its block: ask
    // again until it is done or the wait is over.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        trava_ = std::make_unique<TravaRotina>(nome(setor));
        if (trava_->obtida() || trava_->erro() || espera.elapsed() >= esperaSegundos * 1000LL) return;
        trava_.reset();
        QThread::msleep(200);
    }
}

TravaNumeracaoQuadra::~TravaNumeracaoQuadra() = default;

bool TravaNumeracaoQuadra::obtida() const { return trava_ && trava_->obtida(); }
