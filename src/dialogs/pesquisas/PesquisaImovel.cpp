#include "PesquisaImovel.h"

#include "core/Chamador.h"
#include "core/ControlesDeOutrosForms.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"

#include <QAbstractButton>

namespace {

std::optional<QString> primeiro(const QString& sql, const QString& campo) {
    const Recordset rs = LeConsulta(sql + QStringLiteral(" LIMIT 1"));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(0, campo);
}

}  // namespace

std::optional<QString> CodigoDistrito(const QString& nome) {
    return primeiro(QStringLiteral("SELECT Distrito FROM TbDistrito WHERE Descricao = %1 ORDER BY Distrito").arg(Aspas(nome)),
                    QStringLiteral("Distrito"));
}

std::optional<QString> CodigoBairro(const QString& nome, const QString& distrito) {
    return primeiro(QStringLiteral("SELECT CodBairro FROM TbBairro WHERE NomeOficial = %1 AND Distrito = %2 ORDER BY CodBairro")
                        .arg(Aspas(nome), Aspas(distrito)),
                    QStringLiteral("CodBairro"));
}

std::optional<QString> CodigoLogradouro(const QString& nome, const QString& bairro) {
    return primeiro(QStringLiteral("SELECT CodLogradouro FROM TbLogradouro WHERE Descricao = %1 AND CodBairro = %2"
                                   " ORDER BY CodLogradouro")
                        .arg(Aspas(nome), Aspas(bairro)),
                    QStringLiteral("CodLogradouro"));
}

std::optional<QString> CodigoLote(const QString& numero, const QString& logradouro) {
    return primeiro(QStringLiteral("SELECT Lote FROM TbLote WHERE NumeroLoteAlameda = %1 AND CodLogradouro = %2 ORDER BY Lote")
                        .arg(Aspas(numero), Aspas(logradouro)),
                    QStringLiteral("Lote"));
}

std::optional<QString> ConfereLoteAntigo(const QString& loteAntigo, const QString& logradouro) {
    return primeiro(QStringLiteral("SELECT LoteAntigo FROM TbLote WHERE LoteAntigo = %1 AND CodLogradouro = %2")
                        .arg(Aspas(loteAntigo), Aspas(logradouro)),
                    QStringLiteral("LoteAntigo"));
}

QString SqlPesqImovel(const CriteriosImovel& c) {
    if (c.distrito.trimmed().isEmpty()) return QString();
    // The units lead the join (STRAIGHT_JOIN): read through their location
    // index, in its order, the first rows of a whole district come without
    // joining and sorting the district first.
    QString sql = QStringLiteral(
        "SELECT STRAIGHT_JOIN TbBairro.NomeOficial AS DescBairro, TbBairro.CEPGERAL AS CEP, TbLogradouro.Descricao AS Logradouro,"
        " TbQuadraInterna.Descricao AS QuadraInterna, TbLote.Numero AS Numero, TbLote.NumeroLoteAlameda AS NumLote,"
        " TbLote.Lote AS CodLote, TbUndImobiliaria.CCI, TbUndImobiliaria.Complemento, TbLote.LoteAntigo"
        " FROM TbUndImobiliaria"
        " INNER JOIN TbLote ON TbLote.Lote = TbUndImobiliaria.Lote"
        " INNER JOIN TbQuadraInterna ON TbQuadraInterna.Setor = TbLote.CodBairro"
        " AND TbQuadraInterna.QuadraInterna = TbLote.QuadraInterna"
        " INNER JOIN TbBairro ON TbBairro.CodBairro = TbLote.CodBairro"
        " INNER JOIN TbLogradouro ON TbLogradouro.CodLogradouro = TbUndImobiliaria.CodLogradouro"
        " WHERE TbUndImobiliaria.Distrito = ") + Aspas(c.distrito.trimmed());
    if (!c.bairro.trimmed().isEmpty()) sql += QStringLiteral(" AND TbUndImobiliaria.CodBairro = ") + Aspas(c.bairro.trimmed());
    if (!c.logradouro.trimmed().isEmpty())
        sql += QStringLiteral(" AND TbUndImobiliaria.CodLogradouro = ") + Aspas(c.logradouro.trimmed());
    if (!c.numeroLote.trimmed().isEmpty())
        sql += QStringLiteral(" AND TbLote.NumeroLoteAlameda = ") + Aspas(c.numeroLote.trimmed());
    if (!c.loteAntigo.trimmed().isEmpty()) sql += QStringLiteral(" AND TbLote.LoteAntigo = ") + Aspas(c.loteAntigo.trimmed());
    return sql +
           QStringLiteral(" ORDER BY TbUndImobiliaria.CodBairro, TbUndImobiliaria.CodLogradouro, TbUndImobiliaria.CCI") +
           Pesquisa::ClausulaLimite();
}

QVector<ModeloGrade::Coluna> ColunasPesqImovel() {
    return {{QStringLiteral("DescBairro"), QStringLiteral("Bairro")},
            {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")},
            {QStringLiteral("QuadraInterna"), QStringLiteral("Qd.Interna")},
            {QStringLiteral("NumLote"), QStringLiteral("Lote")},
            {QStringLiteral("CCI"), QStringLiteral("CCI")},
            {QStringLiteral("Complemento"), QStringLiteral("Complemento")},
            {QStringLiteral("CEP"), QStringLiteral("CEP")},
            {QStringLiteral("Numero"), QStringLiteral("Numero")},
            {QStringLiteral("CodLote"), QStringLiteral("Cod. Lote")},
            {QStringLiteral("LoteAntigo"), QStringLiteral("Lt Antigo")}};
}

QString UfDoMunicipio() {
    const Recordset rs = LeConsulta(QStringLiteral("SELECT Estado FROM TbEmpresa WHERE CodEmpresa = 1"));
    return rs.vazio() ? QString() : rs.texto(0, QStringLiteral("Estado")).trimmed();
}

QString LocalizacaoImovel(const QStringList& celulas) {
    return celulas.value(ColBairro).trimmed() + QLatin1Char(' ') + celulas.value(ColLogradouro).trimmed() +
           QLatin1Char(' ') + celulas.value(ColQuadra) + QStringLiteral(", ") + celulas.value(ColLote) + QLatin1Char(' ') +
           celulas.value(ColComplemento);
}

namespace {

enum class Destino { Cci, CodLote, EnderecoCompleto, Estabelecimento };

struct CasoPesqImovel {
    const char* chamador;
    Destino destino;
    const char* controle;  // for Cci and CodLote
};

const CasoPesqImovel Casos[] = {
    {"FrmAlvaraConstrucao", Destino::Cci, "cboCodigo"},
    {"FrmTbPessoa", Destino::EnderecoCompleto, nullptr},
    {"FrmTbPessoaJuridica", Destino::Estabelecimento, nullptr},
    {"FrmTbAutonomos", Destino::Estabelecimento, nullptr},
    {"FrmLanI", Destino::Cci, "CboImovel"},
    {"FrmDamAvulso", Destino::Cci, "CboImovel"},
    {"FrmConsultaLanc", Destino::Cci, "CboImovel"},
    {"FrmDamAto", Destino::Cci, "CboImovel"},
    {"FrmTbImovel", Destino::Cci, "cboCodigo"},
    {"FrmTbLote", Destino::CodLote, "cboCodigo"},
    {"FrmCertidao", Destino::Cci, "CboChave"},
    {"FrmImpCarneIptu", Destino::Cci, "TxtCodigoInicial"},
    {"FrmItbiZeva", Destino::Cci, "CboImovel"},
};

const CasoPesqImovel* casoPara(const QString& nome) {
    for (const CasoPesqImovel& c : Casos)
        if (nome.compare(QLatin1String(c.chamador), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The address fields of the person registers after the unit code, in the
// order they are written.
QList<EscritaChamador> endereco(const QStringList& celulas, const QString& cidade, const QString& uf) {
    const QString lote = celulas.value(ColLote);
    const QString complemento =
        lote.trimmed().isEmpty() ? celulas.value(ColComplemento) : celulas.value(ColComplemento) + QStringLiteral(" Lt. ") + lote;
    return {{QStringLiteral("TxtSetor"), celulas.value(ColBairro)},
            {QStringLiteral("TxtLogradouro"), celulas.value(ColLogradouro) + QLatin1Char(' ') + celulas.value(ColQuadra)},
            {QStringLiteral("TxtNumero"), celulas.value(ColNumero)},
            {QStringLiteral("TxtComplemento"), complemento},
            {QStringLiteral("TxtCidade"), cidade},
            {QStringLiteral("CboUf"), uf},
            {QStringLiteral("MskCep"), celulas.value(ColCep)}};
}

}  // namespace

bool ChamadorPesqImovel(const QString& nomeChamador) { return casoPara(nomeChamador) != nullptr; }

void EscreveImovelNoChamador(const QString& nomeChamador, QWidget* chamador, const QStringList& celulas,
                             const QString& cidade, const QString& uf) {
    const CasoPesqImovel* caso = casoPara(nomeChamador);
    if (!caso) return;
    const QString cci = celulas.value(ColCci);
    switch (caso->destino) {
    case Destino::Cci:
        EscreveNoChamador(chamador, QLatin1String(caso->controle), cci);
        return;
    case Destino::CodLote:
        EscreveNoChamador(chamador, QLatin1String(caso->controle), celulas.value(ColCodLote));
        return;
    case Destino::EnderecoCompleto:
        EscreveNoChamador(chamador, QList<EscritaChamador>{{QStringLiteral("LblCodigo_Imovel"), cci}} +
                                        endereco(celulas, cidade, uf));
        return;
    case Destino::Estabelecimento: {
        // The check box tells whether the firm is established at the unit;
        // only then does its address become the unit's.
        auto* localizado = Forms::controle<QAbstractButton>(chamador, QStringLiteral("ChkLocalizacao"));
        QList<EscritaChamador> escritas{{QStringLiteral("LblCodigo_Imovel"), cci},
                                        {QStringLiteral("LblEndereco"), LocalizacaoImovel(celulas)}};
        if (localizado && localizado->isChecked()) escritas += endereco(celulas, cidade, uf);
        EscreveNoChamador(chamador, escritas);
        return;
    }
    }
}

void DeclaraControlesPesqImovel() {
    const QString dialogo = QStringLiteral("FrmPesqCCI");
    auto declara = [&](const char* chamador, const QString& controle, const QStringList& tipos) {
        Forms::declaraControleDeOutroForm(dialogo, QLatin1String(chamador), controle, tipos);
    };
    for (const CasoPesqImovel& c : Casos) {
        switch (c.destino) {
        case Destino::Cci:
        case Destino::CodLote: declara(c.chamador, QLatin1String(c.controle), TiposComTexto); break;
        case Destino::Estabelecimento:
            declara(c.chamador, QStringLiteral("ChkLocalizacao"), {QStringLiteral("QAbstractButton")});
            declara(c.chamador, QStringLiteral("LblEndereco"), TiposComTexto);
            [[fallthrough]];
        case Destino::EnderecoCompleto:
            declara(c.chamador, QStringLiteral("LblCodigo_Imovel"), TiposComTexto);
            for (const EscritaChamador& e : endereco({}, {}, {})) declara(c.chamador, e.controle, TiposComTexto);
            break;
        }
    }
}
