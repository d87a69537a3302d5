/*
 * Holds the data and statement building behind FrmPesqPessoa. CasoPesqPessoaPara picks the
 * TipoPessoa filters for the caller's request, and the field and order tables map the screen's
 * option positions to columns. SqlPesqPessoa joins these into one bounded statement, and
 * EscolhaPesqPessoa reads a row back by ColunaPessoa position.
 */
#include "PesquisaPessoa.h"

CasoPesqPessoa CasoPesqPessoaPara(PessoasPesquisadas pessoas) {
    const QString fisica = QStringLiteral("1"), juridica = QStringLiteral("2"), autonomo = QStringLiteral("3");
    switch (pessoas) {
    // Todas leaves both types empty, so no TipoPessoa condition is ever added.
    case PessoasPesquisadas::Todas: break;
    case PessoasPesquisadas::Fisicas: return {fisica, fisica};
    case PessoasPesquisadas::Juridicas: return {juridica, juridica};
    case PessoasPesquisadas::Autonomos: return {autonomo, autonomo};
    // With an argument every type is listed; only the empty box is limited to the juridica type.
    case PessoasPesquisadas::JuridicasSemArgumento: return {QString(), juridica};
    }
    return {};
}

QVector<ModeloGrade::Coluna> ColunasPesqPessoa() {
    return {{QStringLiteral("CodPessoa"), QStringLiteral("Código")},
            {QStringLiteral("Nome_Razao"), QStringLiteral("Nome/Razão")},
            {QStringLiteral("Fantasia"), QStringLiteral("Fantasia")},
            {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
            {QStringLiteral("CPF"), QStringLiteral("CPF")}};
}

const QVector<CampoPesqPessoa>& CamposPesqPessoa() {
    // The order must match the options OptPesq_0 to OptPesq_7; tamanho becomes the argument box's
    // maximum length.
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

QString SqlPesqPessoa(const CasoPesqPessoa& caso, const QString& textoArgumento, bool exato, int campo, int ordem) {
    QString sql = QStringLiteral("SELECT CodPessoa, Nome_Razao, Fantasia, CNPJ, CPF FROM TbPessoas");
    QStringList condicoes;
    QString tipo;
    // Example: with the case for JuridicasSemArgumento, an empty box gives a WHERE on TipoPessoa
    // "2" alone, while the text "SILVA" on field 0 gives only a contains test on Nome_Razao, with
    // no type.
    if (!textoArgumento.isEmpty()) {
        const QString coluna =
            campo >= 0 && campo < CamposPesqPessoa().size() ? CamposPesqPessoa().at(campo).coluna : QStringLiteral("Nome_Razao");
        const QString argumento = textoArgumento.trimmed();
        condicoes << (exato ? Pesquisa::Igual(coluna, argumento) : Pesquisa::Contem(coluna, argumento));
        tipo = caso.tipoComArgumento;
    } else {
        tipo = caso.tipoSemArgumento;
    }
    if (!tipo.isEmpty()) condicoes << Pesquisa::Igual(QStringLiteral("TipoPessoa"), tipo);
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // An ordem outside the list falls back to the first entry, Nome_Razao; ordem 2 orders by
    // CodPessoa alone, with no repeated tie-breaker.
    const QString coluna = OrdensPesqPessoa().value(ordem, OrdensPesqPessoa().first());
    // The code breaks ties, so that the rows cut by the bound are always the same.
    sql += QStringLiteral(" ORDER BY ") + coluna;
    if (coluna != QLatin1String("CodPessoa")) sql += QStringLiteral(", CodPessoa");
    return sql + Pesquisa::ClausulaLimite();
}

EscolhaPessoa EscolhaPesqPessoa(const ModeloGrade& grade, int linha) {
    // There is no row check here: the caller must pass a row inside the grid, as FrmPesqPessoa::ok
    // does.
    return EscolhaPessoa{grade.texto(linha, ColCodigo), grade.texto(linha, ColNome), grade.texto(linha, ColFantasia),
                         grade.texto(linha, ColCnpj), grade.texto(linha, ColCpf)};
}
