/*
 * Reads a taxpayer and its licences from TbPessoas and TbAlvarasContrib, and builds the column
 * lists the licence screen hands to the generic writer. Every value enters the SQL quoted through
 * Aspas. ChaveAlvara is the one place the three key columns are set: LeAlvara looks a licence up
 * with it and CamposAlvara writes it, so the row read and the row written always share one key.
 */
#include "Alvaras.h"

#include "core/Codigos.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

std::optional<ContribuinteAlvara> LeContribuinteAlvara(const QString& codigo) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Nome_Razao, Fantasia, InscricaoMunicipal, CCI from TbPessoas where CodPessoa = ") +
        Aspas(codigo));
    // No row means no taxpayer with that code, so the caller gets nothing, not a record of empty
    // texts.
    if (rs.vazio()) return std::nullopt;
    // Only the registration is trimmed, so a blank one comes back as ""; the name, trade name and
    // CCI are returned as read.
    return ContribuinteAlvara{rs.texto(QStringLiteral("Nome_Razao")), rs.texto(QStringLiteral("Fantasia")),
                              rs.texto(QStringLiteral("InscricaoMunicipal")).trimmed(), rs.texto(QStringLiteral("CCI"))};
}

QString SqlDocumentosDoContribuinte(const QString& codigo) {
    return QStringLiteral("select NumeroDoc, CodigoDoc, Emissao, Validade, Solicitacao, Processo, Horario, Observacoes "
                          "from TbAlvarasContrib where Contribuinte = ") +
           Aspas(codigo) + QStringLiteral(" order by CodigoDoc, NumeroDoc");
}

Recordset LeAlvara(const QString& contribuinte, const QString& numero) {
    return LeConsulta(QStringLiteral("select * from TbAlvarasContrib where ") +
                      MontaCondicao(ChaveAlvara(contribuinte, numero)));
}

std::optional<QString> DonoDoAlvara(const QString& numero) {
    // The taxpayer is left out of the condition, so this finds the holder of a licence number
    // among all taxpayers, for instance before a number is given to another one.
    const Recordset rs = LeConsulta(
        QStringLiteral("select Contribuinte from TbAlvarasContrib where CodigoDoc = %1 and NumeroDoc = %2")
            .arg(Aspas(CodigoDocAlvara), Aspas(numero)));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Contribuinte"));
}

CamposSql ChaveAlvara(const QString& contribuinte, const QString& numero) {
    return {{QStringLiteral("Contribuinte"), ValorSql::texto(contribuinte)},
            {QStringLiteral("CodigoDoc"), ValorSql::texto(CodigoDocAlvara)},
            {QStringLiteral("NumeroDoc"), ValorSql::texto(numero)}};
}

CamposSql CamposAlvara(const DadosAlvara& d) {
    const CamposSql k = ChaveAlvara(d.contribuinte, d.numero);
    // The key's entries are k[0] Contribuinte, k[1] CodigoDoc and k[2] NumeroDoc; the number goes
    // after Observacoes, but the values are the same as in ChaveAlvara.
    return {k[0],
            k[1],
            {QStringLiteral("Emissao"), ValorSql::data(d.emissao)},
            {QStringLiteral("Validade"), ValorSql::data(d.validade)},
            {QStringLiteral("Observacoes"), ValorSql::texto(d.observacoes)},
            k[2],
            {QStringLiteral("Solicitacao"), ValorSql::data(d.solicitacao)},
            {QStringLiteral("Horario"), ValorSql::texto(d.horario)},
            {QStringLiteral("Processo"), ValorSql::texto(d.processo)}};
}

QString ProximoNumeroAlvara() { return GeraCodigo(QStringLiteral("AlvaraFuncionamento"), 6); }
