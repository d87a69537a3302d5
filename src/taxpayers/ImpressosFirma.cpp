/*
 * Builds the firm's prints. Each Prepara function opens a report layout with AbreRelatorio, fills
 * numbered formula fields from the form's data or from a query, sets a record-selection formula
 * and returns the report to the caller. selecaoFirma is the selection shared by the licence and
 * the registration sheet: the firm's code, and with a licence its number and, when given, its
 * document type. RecusaCertidaoBaixa checks the closure date and the layout name, and
 * PreparaCertidaoBaixa does not repeat those checks, so the refusal is to be asked first.
 */
#include "ImpressosFirma.h"

#include "Contribuintes.h"

#include "dialogs/relatorios/FormulaSelecao.h"
#include "dialogs/relatorios/ProtocoloRelatorio.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

namespace {

// The firm, and the licence of the number when comNumero is set.
QString selecaoFirma(const DadosImpressoFirma& d, bool comNumero) {
    // The firm's code is always part of the selection. For example, codigo "123" gives
    // "{tbpessoas.CodPessoa} = " followed by AspasFormula("123").
    QString s = QStringLiteral("{tbpessoas.CodPessoa} = ") + AspasFormula(d.codigo);
    // With comNumero the licence number is added even when it is empty. The document type is added
    // only when codigoDoc has text.
    if (comNumero) s += QStringLiteral(" and {tbalvarascontrib.NumeroDoc} = ") + AspasFormula(d.numeroAlvara);
    if (comNumero && !d.codigoDoc.isEmpty())
        s += QStringLiteral(" and {tbalvarascontrib.CodigoDoc} = ") + AspasFormula(d.codigoDoc);
    return s;
}

}  // namespace

std::unique_ptr<Relatorio> PreparaAlvara(const DadosImpressoFirma& d) {
    auto r = AbreRelatorio(RelatorioAlvara);
    r->defineTextoFormula(1, NomePrefeitura);
    r->defineTextoFormula(2, d.validadeAlvara);
    r->defineTextoFormula(3, d.numeroAlvara);
    // Without an address, field 4 is not touched, so the layout's own text for it prints.
    if (!d.endereco.isEmpty()) r->defineTextoFormula(4, d.endereco);
    r->defineTextoFormula(5, d.emissaoAlvara);
    // Fields 10 to 13 belong to the licence screen only. Field 12 repeats the date of issue
    // already put in field 5.
    if (d.comHorario) {
        r->defineTextoFormula(10, d.horario);
        r->defineTextoFormula(11, d.observacoes);
        r->defineTextoFormula(12, d.emissaoAlvara);
        r->defineTextoFormula(13, QStringLiteral("Emitido por: ") + NomeUsuario);
    }
    // The number is always part of this selection, so an empty numeroAlvara selects only rows
    // whose NumeroDoc matches that empty value.
    r->defineSelecao(selecaoFirma(d, true));
    return r;
}

std::unique_ptr<Relatorio> PreparaUltimoAlvara(const QString& codigo, const QString& numero) {
    DadosImpressoFirma d;
    d.codigo = codigo;
    d.numeroAlvara = numero;
    // Fixing the type to CodigoDocAlvara keeps another document with the same number out of the
    // selection. No formula fields are set here.
    d.codigoDoc = CodigoDocAlvara;
    auto r = AbreRelatorio(RelatorioAlvara);
    r->defineSelecao(selecaoFirma(d, true));
    return r;
}

std::unique_ptr<Relatorio> PreparaFic(const DadosImpressoFirma& d) {
    auto r = AbreRelatorio(QStringLiteral("fic_normal.rpt"));
    r->defineTextoFormula(1, NomePrefeitura);
    if (!d.endereco.isEmpty()) r->defineTextoFormula(4, d.endereco);
    r->defineTextoFormula(3, d.codigo);
    // Field 5 is set to an empty string, so whatever the layout holds there is cleared.
    r->defineTextoFormula(5, QString());
    // The validity only means something with a licence number. Without one, field 2 is cleared
    // like field 5.
    r->defineTextoFormula(2, d.numeroAlvara.isEmpty() ? QString() : d.validadeAlvara);
    // Without a licence number the selection is the firm alone, with no join on the licence table.
    r->defineSelecao(selecaoFirma(d, !d.numeroAlvara.isEmpty()));
    return r;
}

std::unique_ptr<Relatorio> PreparaImoveisContribuinte(const QString& codigo) {
    auto r = AbreRelatorio(QStringLiteral("imoveis-contrib.rpt"));
    r->defineSelecao(QStringLiteral("{TbUndImobiliaria.CodPessoa}=") + AspasFormula(codigo));
    DefineCabecalhoPadrao(*r);
    return r;
}

QString RecusaCertidaoBaixa(const QString& codigo, const QDate& hoje) {
    // With no row, or a null Data_Baixa, the date stays invalid and the firm counts as not closed.
    const Recordset rs = LeConsulta(QStringLiteral("select Data_Baixa from TbPessoas where CodPessoa = ") + Aspas(codigo));
    const QDate baixa = rs.vazio() ? QDate() : rs.valor(QStringLiteral("Data_Baixa")).toDate();
    if (!baixa.isValid())
        return QStringLiteral("A inscrição deste contribuinte não está baixada: a Certidão de Baixa só é emitida depois "
                              "de informada a data da baixa no cadastro.");
    // Only a date strictly after hoje is refused. A closure dated on hoje itself may be printed.
    if (baixa > hoje)
        return QStringLiteral("A baixa deste contribuinte está marcada para %1: a Certidão de Baixa só pode ser emitida "
                              "a partir dessa data.")
            .arg(FormataData(baixa));
    // The layout name is checked last and trimmed, so a name made only of blanks counts as
    // missing.
    if (RelatorioCertidaoBaixa.trimmed().isEmpty())
        return QStringLiteral("Não foi informado o nome do relatório para certidão de baixa na opção Parâmetros...");
    // An empty string means nothing stops the print.
    return QString();
}

std::unique_ptr<Relatorio> PreparaCertidaoBaixa(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select Motivo_Baixa from TbPessoas where CodPessoa = ") + Aspas(codigo));
    // The stored reason code is trimmed before it is looked up in ItensMotivoBaixa. With no row
    // the reason is empty.
    const QString motivo =
        rs.vazio() ? QString() : DescricaoDoCodigo(ItensMotivoBaixa(), rs.texto(QStringLiteral("Motivo_Baixa")).trimmed());
    // This is the same trimmed name that RecusaCertidaoBaixa checked.
    auto r = AbreRelatorio(RelatorioCertidaoBaixa.trimmed());
    DefineCabecalhoPadrao(*r);
    r->defineTextoFormula(3, motivo);
    r->defineSelecao(QStringLiteral("{tbpessoas.CodPessoa} = ") + AspasFormula(codigo));
    return r;
}

QString TextoErroEmissao(int numero, const QString& descricao) {
    // The parts are joined by carriage returns. For example, numero 5 and descricao "x" give
    // "Ocorreu o erro 5\rx\rao tentar emitir".
    return QStringLiteral("Ocorreu o erro ") + QString::number(numero) + '\r' + descricao + '\r' +
           QStringLiteral("ao tentar emitir");
}

QStringList NumerosDeAlvara(const QString& contribuinte, bool recentesPrimeiro) {
    // Only rows of the operating-licence type are read. " desc" is appended only when
    // recentesPrimeiro is set.
    const Recordset rs = LeConsulta(QStringLiteral("select NumeroDoc from TbAlvarasContrib where Contribuinte = %1 and "
                                                   "CodigoDoc = %2 order by NumeroDoc%3")
                                        .arg(Aspas(contribuinte), Aspas(CodigoDocAlvara),
                                             recentesPrimeiro ? QStringLiteral(" desc") : QString()));
    QStringList r;
    // One entry is added per row, in the query's order. With no licence the list is empty.
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("NumeroDoc"));
    return r;
}
