#include "PesquisaPessoa.h"

namespace {

using A = AlvoPesquisa;

const QVector<CasoPesqPessoa>& casos() {
    static const QVector<CasoPesqPessoa> c{
        // chamador, alvo, TipoPessoa with an argument, without one
        {QStringLiteral("FrmTbPessoa"), A::Codigo, QStringLiteral("1"), QStringLiteral("1")},
        {QStringLiteral("FrmTbPessoaJuridica"), A::Codigo, QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("FrmTbPessoaJuridica"), A::Contador, QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("FrmTbPessoaJuridica"), A::Socio, QString(), QString()},
        {QStringLiteral("FrmAlvara"), A::Codigo, QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("FrmAidf"), A::Codigo, QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("FrmTbAutonomos"), A::Codigo, QStringLiteral("3"), QStringLiteral("3")},
        {QStringLiteral("FrmTbAutonomos"), A::Contador, QStringLiteral("3"), QStringLiteral("3")},
        {QStringLiteral("FrmTbImovel"), A::Proprietario, QString(), QString()},
        {QStringLiteral("FrmCertidao"), A::Contribuinte, QString(), QStringLiteral("2")},
        {QStringLiteral("FrmDesmembramento"), A::Contribuinte, QString(), QString()},
        {QStringLiteral("FrmDamAvulso"), A::Contribuinte, QString(), QString()},
        {QStringLiteral("FrmConsultaLanc"), A::Contribuinte, QString(), QString()},
        {QStringLiteral("FrmDamAto"), A::Contribuinte, QString(), QString()},
        {QStringLiteral("FrmLanc"), A::Contribuinte, QString(), QString()},
        {QStringLiteral("FrmNfAvulsa"), A::Contribuinte, QString(), QString()},
        // The transfer declaration looks its acquirer and transmitter up as
        // taxpayers.
        {QStringLiteral("FrmItbiZeva"), A::Adquirente, QString(), QString()},
        {QStringLiteral("FrmItbiZeva"), A::Transmitente, QString(), QString()},
    };
    return c;
}

}  // namespace

const CasoPesqPessoa* CasoPesqPessoaPara(const QString& chamador, AlvoPesquisa alvo) {
    for (const CasoPesqPessoa& c : casos())
        if (c.chamador == chamador && c.alvo == alvo) return &c;
    return nullptr;
}

QVector<ModeloGrade::Coluna> ColunasPesqPessoa() {
    return {{QStringLiteral("CodPessoa"), QStringLiteral("Código")},
            {QStringLiteral("Nome_Razao"), QStringLiteral("Nome/Razão")},
            {QStringLiteral("Fantasia"), QStringLiteral("Fantasia")},
            {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
            {QStringLiteral("CPF"), QStringLiteral("CPF")}};
}

const QVector<CampoPesqPessoa>& CamposPesqPessoa() {
    static const QVector<CampoPesqPessoa> c{
        {QStringLiteral("Nome/Razão Social"), QStringLiteral("Nome_Razao"), 50},
        {QStringLiteral("Fantasia"), QStringLiteral("Fantasia"), 50},
        {QStringLiteral("Inscrição Municipal"), QStringLiteral("InscricaoMunicipal"), 18},
        {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 14},
        {QStringLiteral("CPF"), QStringLiteral("CPF"), 11},
        {QStringLiteral("Doc. Identidade (RG)"), QStringLiteral("RG"), 10},
        {QStringLiteral("Inscrição Estadual"), QStringLiteral("InscricaoEstadual"), 14},
        {QStringLiteral("Nº Junta Comercial"), QStringLiteral("Numero_Junta_Comercial"), 20},
    };
    return c;
}

const QStringList& OrdensPesqPessoa() {
    static const QStringList o{QStringLiteral("Nome_Razao"), QStringLiteral("Fantasia"), QStringLiteral("CodPessoa"),
                               QStringLiteral("InscricaoMunicipal")};
    return o;
}

QString SqlPesqPessoa(const CasoPesqPessoa* caso, const QString& textoArgumento, bool exato, int campo, int ordem) {
    QString sql = QStringLiteral("SELECT CodPessoa, Nome_Razao, Fantasia, CNPJ, CPF FROM TbPessoas");
    QStringList condicoes;
    QString tipo;
    if (!textoArgumento.isEmpty()) {
        const QString coluna =
            campo >= 0 && campo < CamposPesqPessoa().size() ? CamposPesqPessoa().at(campo).coluna : QStringLiteral("Nome_Razao");
        const QString argumento = textoArgumento.trimmed();
        condicoes << (exato ? Pesquisa::Igual(coluna, argumento) : Pesquisa::Contem(coluna, argumento));
        if (caso) tipo = caso->tipoComArgumento;
    } else if (caso) {
        tipo = caso->tipoSemArgumento;
    }
    if (!tipo.isEmpty()) condicoes << Pesquisa::Igual(QStringLiteral("TipoPessoa"), tipo);
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    const QString coluna = OrdensPesqPessoa().value(ordem, OrdensPesqPessoa().first());
    // The code breaks ties, so that the rows cut by the bound are always the same.
    sql += QStringLiteral(" ORDER BY ") + coluna;
    if (coluna != QLatin1String("CodPessoa")) sql += QStringLiteral(", CodPessoa");
    return sql + Pesquisa::ClausulaLimite();
}

EscolhaPessoa EscolhaPesqPessoa(const ModeloGrade& grade, int linha) {
    return EscolhaPessoa{grade.texto(linha, ColCodigo), grade.texto(linha, ColNome), grade.texto(linha, ColFantasia),
                         grade.texto(linha, ColCnpj), grade.texto(linha, ColCpf)};
}
