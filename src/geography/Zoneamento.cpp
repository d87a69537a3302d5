#include "Zoneamento.h"

#include "Geografia.h"

#include "core/FormatoSql.h"

#include <QStringList>

namespace {

const QStringList& tiposEdificacao() {
    static const QStringList t{QStringLiteral("Casa"),     QStringLiteral("Apto"),     QStringLiteral("Apto Fundos"),
                               QStringLiteral("Kitinete"), QStringLiteral("Loja"),     QStringLiteral("Sala/Sobreloja"),
                               QStringLiteral("Telheiro"), QStringLiteral("Galpão"),   QStringLiteral("Indústria"),
                               QStringLiteral("Quiosque"), QStringLiteral("Barraco"),  QStringLiteral("Especial")};
    return t;
}

const QStringList& utilizacoes() {
    static const QStringList u{QStringLiteral("Sem Uso"),         QStringLiteral("Residencial"),
                               QStringLiteral("Comercial"),       QStringLiteral("Prestação de Serviços"),
                               QStringLiteral("Serviço Público"), QStringLiteral("Associação"),
                               QStringLiteral("Saúde"),           QStringLiteral("Lazer"),
                               QStringLiteral("Industrial"),      QStringLiteral("Templo de qualquer culto"),
                               QStringLiteral("Educação"),        QStringLiteral("Outra")};
    return u;
}

// The text of a code column in SQL: the twelve codes, stored "1" to "12" as
// the unit screen writes them, and the text of any other.
QString casoTexto(const QString& coluna, const QStringList& textos, const QString& outro) {
    QString sql = QStringLiteral("case ") + coluna;
    for (int i = 0; i < textos.size(); ++i)
        sql += QStringLiteral(" when ") + Aspas(QString::number(i + 1)) + QStringLiteral(" then ") + Aspas(textos.at(i));
    return sql + QStringLiteral(" else ") + Aspas(outro) + QStringLiteral(" end");
}

const QString OutroTipo = QStringLiteral("Não especificado");
const QString OutraUtilizacao = QStringLiteral("Não especificada");

}  // namespace

QString SqlUnidadesDaZona(const QString& exercicio, const QString& zona) {
    return QStringLiteral("SELECT A.Exercicio, A.Zona, A.Distrito, A.Setor, A.Quadra, A.Logradouro, A.Lote, B.CCI, "
                          "B.Unidade, C.Nome_Razao, ") +
           ValorBrSql(QStringLiteral("B.AreaEdificada")) + QStringLiteral(" as AreaEdificada, ") +
           casoTexto(QStringLiteral("B.Tipo_Edificacao"), tiposEdificacao(), OutroTipo) +
           QStringLiteral(" as Tipo_Edificacao, ") +
           casoTexto(QStringLiteral("B.Utilizacao"), utilizacoes(), OutraUtilizacao) +
           QStringLiteral(" as Utilizacao, B.Complemento"
                          " From TbZoneamento as A JOIN TbUndImobiliaria as B ON A.Unidade = B.CCI"
                          " JOIN TbPessoas as C ON B.CodPessoa = C.CodPessoa"
                          " Where A.Exercicio = ") +
           Aspas(exercicio) + QStringLiteral(" and A.Zona = ") + Aspas(zona) +
           QStringLiteral(" order by A.Distrito, A.Setor, A.Quadra, A.Logradouro, A.Lote, B.Unidade limit ") +
           QString::number(LimiteLinhasGrade + 1);
}
