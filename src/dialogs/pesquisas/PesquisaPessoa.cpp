#include "PesquisaPessoa.h"

namespace {

CasoPesqPessoa caso(const char* chamador, QStringList controles, const char* tipoCom, const char* tipoSem) {
    return CasoPesqPessoa{QLatin1String(chamador), std::move(controles), QLatin1String(tipoCom), QLatin1String(tipoSem)};
}

QVector<CasoPesqPessoa> montaCasos() {
    const QStringList codigo{QStringLiteral("CboCodigo"), QStringLiteral("CmdConsulta")};
    const QStringList contribuinte{QStringLiteral("CboContribuinte"), QStringLiteral("CmdPesqPessoa")};
    const QStringList contador{QStringLiteral("CmdPesqContador")};

    QVector<CasoPesqPessoa> v;
    v << caso("FrmTbPessoa", codigo, "1", "1");
    v << caso("FrmTbPessoaJuridica", codigo, "2", "2");
    v << caso("FrmTbPessoaJuridica", contador, "2", "2");
    v << caso("FrmTbPessoaJuridica", {QStringLiteral("CmdPesqSocio")}, "", "");
    v << caso("FrmAlvara", codigo, "2", "2");
    v << caso("FrmAidf", {QStringLiteral("CmdConsulta")}, "2", "2");
    v << caso("FrmTbAutonomos", codigo, "3", "3");
    v << caso("FrmTbAutonomos", contador, "3", "3");
    v << caso("FrmTbImovel", {QStringLiteral("CboProprietario"), QStringLiteral("CmdPesqPessoa")}, "", "");
    v << caso("FrmCertidao", {}, "", "2");
    v << caso("FrmDesmembramento", {QStringLiteral("CmdPesqPessoa")}, "", "");
    v << caso("FrmDamAvulso", contribuinte, "", "");
    v << caso("FrmConsultaLanc", contribuinte, "", "");
    v << caso("FrmDamAto", contribuinte, "", "");
    v << caso("FrmLanc", contribuinte, "", "");
    v << caso("FrmNfAvulsa", {}, "", "");
    // The transfer declaration looks its acquirer and transmitter up as
    // taxpayers, from the box or button of each.
    v << caso("FrmItbiZeva", {QStringLiteral("CmdConsultaAd"), QStringLiteral("CboAdquirente")}, "", "");
    v << caso("FrmItbiZeva", {QStringLiteral("CmdConsultaTr"), QStringLiteral("CboTransmitente")}, "", "");
    return v;
}

const QVector<CasoPesqPessoa>& casos() {
    static const QVector<CasoPesqPessoa> c = montaCasos();
    return c;
}

}  // namespace

const CasoPesqPessoa* CasoPesqPessoaPara(const QString& chamador, const QString& controle) {
    for (const CasoPesqPessoa& c : casos()) {
        if (c.chamador.compare(chamador, Qt::CaseInsensitive) != 0) continue;
        if (c.controles.isEmpty() || c.controles.contains(controle, Qt::CaseInsensitive)) return &c;
    }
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
