#include "PesquisaPessoa.h"

#include "core/Chamador.h"
#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"

#include <QAbstractButton>

namespace {

using Escrita = CasoPesqPessoa::Escrita;

Escrita col(int coluna, const char* controle) {
    return Escrita{CasoPesqPessoa::Coluna, coluna, QLatin1String(controle)};
}

CasoPesqPessoa caso(const char* chamador, QStringList ativos, const char* tipoCom, const char* tipoSem,
                    QVector<Escrita> escritas) {
    return CasoPesqPessoa{QLatin1String(chamador), std::move(ativos), QLatin1String(tipoCom), QLatin1String(tipoSem),
                          std::move(escritas)};
}

QVector<CasoPesqPessoa> montaCasos() {
    const QStringList codigo{QStringLiteral("CboCodigo"), QStringLiteral("CmdConsulta")};
    const QStringList contribuinte{QStringLiteral("CboContribuinte"), QStringLiteral("CmdPesqPessoa")};
    const QStringList contador{QStringLiteral("CmdPesqContador")};
    const QVector<Escrita> soCodigo{col(ColCodigo, "cboCodigo")};
    const QVector<Escrita> contribuinteENome{col(ColCodigo, "CboContribuinte"), col(ColNome, "LblNomeContribuinte")};
    const QVector<Escrita> contribuinteNomeCnpj{col(ColCodigo, "CboContribuinte"), col(ColNome, "LblNomeContribuinte"),
                                                col(ColCnpj, "LblCpfCnpj")};
    const QVector<Escrita> contadorENome{col(ColCodigo, "CboContador"), col(ColNome, "lblContador")};

    QVector<CasoPesqPessoa> v;
    v << caso("FrmTbPessoa", codigo, "1", "1", soCodigo);
    v << caso("FrmTbPessoaJuridica", codigo, "2", "2", soCodigo);
    v << caso("FrmTbPessoaJuridica", contador, "2", "2", contadorENome);
    v << caso("FrmTbPessoaJuridica", {QStringLiteral("CmdPesqSocio")}, "", "",
              {col(ColCodigo, "CboCodigoSocio"), col(ColNome, "LblNomeSocio")});
    v << caso("FrmAlvara", codigo, "2", "2", soCodigo);
    v << caso("FrmAidf", {QStringLiteral("CmdConsulta")}, "2", "2", soCodigo);
    v << caso("FrmTbAutonomos", codigo, "3", "3", soCodigo);
    v << caso("FrmTbAutonomos", contador, "3", "3", contadorENome);
    v << caso("FrmTbImovel", {QStringLiteral("CboProprietario"), QStringLiteral("CmdPesqPessoa")}, "", "",
              {col(ColCodigo, "CboProprietario")});
    v << caso("FrmCertidao", {}, "", "2",
              {Escrita{CasoPesqPessoa::DocumentoCertidao, -1, QStringLiteral("CboChave")}});
    v << caso("FrmDesmembramento", {QStringLiteral("CmdPesqPessoa")}, "", "",
              {col(ColCodigo, "CboContribuinte"), col(ColNome, "LblNomeContribuinte"),
               Escrita{CasoPesqPessoa::CnpjOuCpf, -1, QStringLiteral("LblCpfCnpj")}});
    v << caso("FrmDamAvulso", contribuinte, "", "", contribuinteENome);
    v << caso("FrmConsultaLanc", contribuinte, "", "", contribuinteNomeCnpj);
    v << caso("FrmDamAto", contribuinte, "", "", contribuinteNomeCnpj);
    v << caso("FrmLanc", contribuinte, "", "", contribuinteENome);
    v << caso("FrmNfAvulsa", {}, "", "", {col(ColCodigo, "CboContribuinte")});
    // The transfer declaration looks its acquirer and transmitter up as
    // taxpayers: the chosen code goes into the box of the button pressed.
    v << caso("FrmItbiZeva", {QStringLiteral("CmdConsultaAd"), QStringLiteral("CboAdquirente")}, "", "",
              {col(ColCodigo, "CboAdquirente")});
    v << caso("FrmItbiZeva", {QStringLiteral("CmdConsultaTr"), QStringLiteral("CboTransmitente")}, "", "",
              {col(ColCodigo, "CboTransmitente")});
    return v;
}

const QVector<CasoPesqPessoa>& casos() {
    static const QVector<CasoPesqPessoa> c = montaCasos();
    return c;
}

}  // namespace

const CasoPesqPessoa* CasoPesqPessoaPara(const QString& chamador, const QString& controleAtivo) {
    for (const CasoPesqPessoa& c : casos()) {
        if (c.chamador.compare(chamador, Qt::CaseInsensitive) != 0) continue;
        if (c.controlesAtivos.isEmpty() || c.controlesAtivos.contains(controleAtivo, Qt::CaseInsensitive)) return &c;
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

void EscrevePesqPessoaNoChamador(const CasoPesqPessoa& caso, QWidget* chamador, const ModeloGrade& grade, int linha) {
    QList<EscritaChamador> escritas;
    for (const Escrita& e : caso.escritas) {
        QString valor;
        switch (e.fonte) {
        case CasoPesqPessoa::Coluna:
            valor = grade.texto(linha, e.coluna);
            break;
        case CasoPesqPessoa::CnpjOuCpf:
            valor = grade.texto(linha, ColCnpj).trimmed().isEmpty() ? grade.texto(linha, ColCpf)
                                                                     : grade.texto(linha, ColCnpj);
            break;
        case CasoPesqPessoa::DocumentoCertidao: {
            auto* cnpj = Forms::controle<QAbstractButton>(chamador, QStringLiteral("OptDoc_0"));
            valor = cnpj && cnpj->isChecked() ? grade.texto(linha, ColCnpj) : grade.texto(linha, ColCpf);
            break;
        }
        }
        escritas << EscritaChamador{e.controle, valor};
    }
    EscreveNoChamador(chamador, escritas);
}

void DeclaraControlesPesqPessoa() {
    const QString dialogo = QStringLiteral("FrmPesqPessoa");
    const QStringList qualquer{QStringLiteral("QWidget")};
    for (const CasoPesqPessoa& c : casos()) {
        for (const QString& ativo : c.controlesAtivos) Forms::declaraControleDeOutroForm(dialogo, c.chamador, ativo, qualquer);
        for (const Escrita& e : c.escritas) {
            Forms::declaraControleDeOutroForm(dialogo, c.chamador, e.controle, TiposComTexto);
            if (e.fonte == CasoPesqPessoa::DocumentoCertidao)
                Forms::declaraControleDeOutroForm(dialogo, c.chamador, QStringLiteral("OptDoc_0"),
                                                  {QStringLiteral("QAbstractButton")});
        }
    }
}
