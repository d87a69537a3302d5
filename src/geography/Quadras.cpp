#include "Quadras.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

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

QString TravaNumeracaoQuadra::nome(const QString& setor) {
    return QStringLiteral("concat('quorvane.quadra.', md5(concat(database(), '.', ") + Aspas(setor) +
           QStringLiteral(")))");
}

TravaNumeracaoQuadra::TravaNumeracaoQuadra(const QString& setor, int esperaSegundos) : setor_(setor) {
    Recordset rs;
    if (rs.abre(QStringLiteral("select get_lock(") + nome(setor) + QStringLiteral(", ") +
                QString::number(esperaSegundos) + QStringLiteral(") as Obtida")))
        obtida_ = !rs.vazio() && rs.inteiro(QStringLiteral("Obtida")) == 1;
}

TravaNumeracaoQuadra::~TravaNumeracaoQuadra() {
    if (obtida_) Executa(QStringLiteral("do release_lock(") + nome(setor_) + QStringLiteral(")"));
}
