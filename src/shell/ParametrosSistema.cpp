/*
 * Lists the parameter columns and turns the screen's control values into SQL fields, and reads and
 * writes the three pictures kept in the company row with code 1. ColunasParametros is a fixed
 * table that pairs each column with the control that feeds it and a type saying how the value is
 * converted. CamposParametros walks that table in order, asking its caller for each control's text
 * through a callback. The picture functions turn a picture number into a column name, so their SQL
 * only ever names one of three fixed columns.
 */
#include "ParametrosSistema.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Programa.h"

#include <QFile>

namespace {

using T = ColunaParametro::Tipo;

// Builds a column read from a control; the fixed text stays empty because only Fixo uses it, and
// largura matters only for Codigo.
ColunaParametro coluna(const char* nome, const char* controle, T tipo = T::Texto, int largura = 0) {
    return {QString::fromLatin1(nome), QString::fromLatin1(controle), tipo, largura, QString()};
}

}  // namespace

// Built on the first call and kept for the life of the program. Its order is the order of the
// fields CamposParametros returns. Empresa reads the same control as Municipio, and Agricultura
// and Versao have no control.
const QVector<ColunaParametro>& ColunasParametros() {
    static const QVector<ColunaParametro> c{
        coluna("Municipio", "TxtMunicipio"),
        coluna("Estado", "CboUf"),
        coluna("Prefeito", "TxtPrefeito"),
        {QStringLiteral("Agricultura"), QString(), T::Fixo, 0, QStringLiteral("Secretaria Municipal de Agricultura")},
        coluna("Financas", "TxtFinancas"),
        coluna("Endereco", "TxtEndereco"),
        coluna("Bairro", "TxtBairroP"),
        coluna("Numero", "TxtNumero"),
        coluna("Cidade", "TxtCidade"),
        coluna("CEP", "MskCep", T::Cep),
        coluna("Telefone", "TxtTelefone"),
        coluna("DuplicarNome", "ChkDuplicarNome", T::Marcacao),
        coluna("DuplicarCPF", "ChkDuplicarCpf", T::Marcacao),
        coluna("DuplicarCNPJ", "ChkDuplicarCnpj", T::Marcacao),
        coluna("GerarInscricao", "ChkGerarInscricao", T::Marcacao),
        coluna("ParcelarAjuizados", "ChkParcelaAjuizado", T::Marcacao),
        coluna("CodigoIPTU", "CboIptu", T::Codigo, 3),
        coluna("CodigoTrl", "CboTrl", T::Codigo, 3),
        coluna("CodigoTcl", "CboTcl", T::Codigo, 3),
        coluna("CodigoTlp", "CboTlp", T::Codigo, 3),
        coluna("CodigoItbi", "CboItbi", T::Codigo, 3),
        coluna("CodigoIissqn", "CboIssqn", T::Codigo, 3),
        coluna("CodigoIissA", "CboIssA", T::Codigo, 3),
        coluna("CodigoCMelhoria", "CboCMelhoria", T::Codigo, 3),
        coluna("CodigoAgua", "CboAgua", T::Codigo, 3),
        coluna("CodigoFormulaIptu", "CboFmlIptu", T::Codigo, 3),
        coluna("CodigoFormulaTrl", "CboFmlTrl", T::Codigo, 3),
        coluna("CodigoFormulaTcl", "CboFmlTcl", T::Codigo, 3),
        coluna("CodigoFormulaTlp", "CboFmlTlp", T::Codigo, 3),
        coluna("CodigoFormulaItbi", "CboFmlItbi", T::Codigo, 3),
        coluna("CodigoFormulaIssqn", "CboFmlIssqn", T::Codigo, 3),
        coluna("CodigoFormulaIIssA", "CboFmlIssA", T::Codigo, 3),
        coluna("CodigoFormulaCMelhoria", "CboFmlCMelhoria", T::Codigo, 3),
        coluna("CodigoFormulaAgua", "CboFmlAgua", T::Codigo, 3),
        coluna("NumeroMaxParcela", "MskNumeroMaxParcela", T::Mascara),
        coluna("Exercicio", "LblExercicio"),
        coluna("CodigoAIDF", "CboCodigoAIDF", T::Codigo, 2),
        coluna("CodigoAlvara", "CboCodigoAlvara", T::Codigo, 2),
        coluna("RptDam", "TxtRptDam"),
        coluna("RptExtPessoaC", "TxtRptExtPessoaC"),
        coluna("RptExtPessoaR", "TxtRptExtPessoaR"),
        coluna("RptExtPessoaS", "TxtRptExtPessoaS"),
        coluna("RptExtImovelC", "TxtRptExtImovelC"),
        coluna("RptExtImovelR", "TxtRptExtImovelR"),
        coluna("RptExtImovelS", "TxtRptExtImovelS"),
        coluna("RptCND", "TxtRptCnd"),
        coluna("RptCertidaoBaixa", "TxtRptCertidaoBaixa"),
        coluna("RptNotificacao", "TxtRptNotificacao"),
        coluna("RptAlvaraConstrucao", "TxtRptAlvaraConstrucao"),
        coluna("RptHabitese", "TxtRptHabitese"),
        coluna("RptCertidaoImunidade", "TxtRptCertidaoImunidade"),
        coluna("RptContaAgua", "TxtRptContaAgua"),
        coluna("RptCedam", "TxtRptCedam"),
        coluna("RptLivroTombo", "TxtRptLivroTombo"),
        coluna("RptTermoConfissao", "TxtRptTermoConfissao"),
        coluna("FormatoEndereco", "CboFormatoEndereco", T::Codigo, 1),
        coluna("Aparencia", "CboAparencia", T::Codigo, 1),
        coluna("VersaoCNAE", "CboVersaoCnae"),
        coluna("ValidadeCnd", "MskValidadeCnd", T::Mascara),
        coluna("CodFebraban", "MskCodFebraban", T::Mascara),
        coluna("Empresa", "TxtMunicipio"),
        {QStringLiteral("Versao"), QString(), T::Versao, 0, QString()},
        coluna("ValorMinimoParcela", "MskValorMinimoParcela", T::Valor),
        coluna("ParametroBci", "ChkParametroBci", T::Marcacao),
        coluna("RptCndImovel", "TxtRptCndImovel"),
        coluna("PastaBancos", "TxtPastaBancos", T::Pasta),
        coluna("PathRpts", "TxtPathRpts", T::Pasta),
        coluna("RptAlvara", "TxtRptAlvara"),
        coluna("CodigoExpediente", "CboExpediente", T::Codigo, 3),
        coluna("CodigoFormulaExpediente", "CboFmlExpediente", T::Codigo, 3),
        coluna("RptNfAvulsa", "TxtRptNfAvulsa"),
        coluna("AtoNfAvulsa", "CboAtoNfAvulsa", T::Codigo, 4),
        coluna("AtoTaxaITBI", "CboAtoTaxaITBI", T::Codigo, 4),
        coluna("RptCarneIPTU", "TxtCarneIptu", T::Aparado),
        coluna("CodBaixaPgColetoria", "TxtCodBaixaPgColetoria", T::Aparado),
        coluna("tipoCoordenadas", "OptGeo_0", T::Coordenadas),
        coluna("CodMunIBGE", "LblCodIbge", T::Aparado),
        coluna("RemembrarLoteComDivida", "chkRemenDesmemDivida", T::Marcacao),
        coluna("RptZeva", "txtRptZeva"),
        coluna("CodigoIRRF", "CboCodigoIRRF", T::Codigo, 3),
        coluna("CodigoINSS", "CboCodigoINSS", T::Codigo, 3),
    };
    return c;
}

QString PastaComBarras(const QString& pasta) {
    QString p = pasta;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Returns one field per column, in table order, named after the column. The callback is called
// once per column with the control name, and never for Fixo or Versao.
CamposSql CamposParametros(const std::function<QString(const QString& controle)>& valor) {
    CamposSql campos;
    campos.reserve(ColunasParametros().size());
    for (const ColunaParametro& c : ColunasParametros()) {
        QString texto;
        switch (c.tipo) {
        case T::Texto:
        case T::Mascara:
        case T::Cep: texto = valor(c.controle); break;
        case T::Aparado: texto = valor(c.controle).trimmed(); break;
        // A check box counts as set only for the exact text 1; anything else, empty included, is
        // stored as 0.
        case T::Marcacao: texto = valor(c.controle) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); break;
        // Keeps the leading characters of a combo's text, so "012 - IPTU" with width 3 gives
        // "012"; a shorter text is kept whole.
        case T::Codigo: texto = valor(c.controle).left(c.largura); break;
        case T::Pasta: texto = PastaComBarras(valor(c.controle)); break;
        case T::Fixo: texto = c.fixo; break;
        case T::Versao: texto = Programa::versao(); break;
        case T::Coordenadas:
            // Stored as the opposite of the option: text 1 is stored as 0, anything else as 1.
            texto = valor(c.controle) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
            break;
        // Money goes in as a value rather than text, so continue skips the text append below.
        case T::Valor: campos.append({c.coluna, ValorSql::valor(valor(c.controle))}); continue;
        }
        campos.append({c.coluna, ValorSql::texto(texto)});
    }
    return campos;
}

// Any text other than 1 or 2, empty included, falls to the logo column.
QString ColunaFotoLeitura(const QString& numero) {
    if (numero == QLatin1String("1")) return QStringLiteral("ImagemMdiVyr");
    if (numero == QLatin1String("2")) return QStringLiteral("BrasaoPrefeitura");
    return QStringLiteral("LogoPrefeitura");
}

// Unlike reading, only 1, 2 or 3 give a column; anything else gives an empty name, which GravaFoto
// takes as nothing to do.
QString ColunaFotoGravacao(const QString& numero) {
    if (numero == QLatin1String("1") || numero == QLatin1String("2") || numero == QLatin1String("3"))
        return ColunaFotoLeitura(numero);
    return QString();
}

// linha stays false when the company row is missing, nula tells a NULL column apart from an empty
// one, and bytes are fetched only when it is not NULL.
FotoParametro LeFotoParametro(const QString& numero) {
    const QString coluna = ColunaFotoLeitura(numero);
    Recordset rs = LeConsulta(QStringLiteral("Select CodEmpresa, ") + coluna + QStringLiteral(" from TbEmpresa where CodEmpresa=1"));
    FotoParametro f;
    if (rs.vazio()) return f;
    f.linha = true;
    f.nula = rs.nulo(coluna);
    if (!f.nula) f.bytes = rs.bytes(coluna);
    return f;
}

// An unknown number or a missing row returns without calling recusa or setting sucesso; sucesso is
// set only after the UPDATE succeeds.
Desfecho GravaFoto(const QString& arquivo, const QString& numero) {
    Desfecho r;
    const QString coluna = ColunaFotoGravacao(numero);
    if (coluna.isEmpty()) return r;
    // Puts the description and the number on their own lines and returns a copy of r, so each
    // failure ends in one return. Database failures also keep their ErroBanco in r.erro; file
    // failures do not.
    const auto erro = [&r](int n, const QString& descricao) {
        r.recusa(QStringLiteral("Erro ao tentar atualizar a imagem: ") + '\r' + descricao + '\r' + QString::number(n));
        return r;
    };
    Recordset rs;
    if (!rs.abre(QStringLiteral("Select CodEmpresa from TbEmpresa where CodEmpresa=1"))) {
        r.erro = rs.erro();
        return erro(rs.erro().numero, rs.erro().descricao);
    }
    // No row means nothing to update, so this returns before the file is opened.
    if (rs.vazio()) return r;
    QFile f(arquivo);
    // Nothing is written when the file cannot be read: the stored picture
    // stays rather than an empty one.
    if (!f.open(QIODevice::ReadOnly)) return erro(53, QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > TamanhoMaximoFoto) {
        r.recusa(QStringLiteral("A imagem deve ter tamanho menor ou igual a 1500000 bytes (1.5Mb)"));
        return r;
    }
    const QByteArray bytes = f.readAll();
    // A read that fails partway stops here, before anything is written.
    if (f.error() != QFileDevice::NoError) return erro(53, QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    // The bytes go as a bound parameter; only the column name, one of the three from
    // ColunaFotoGravacao, is joined into the text.
    const ErroBanco e = ExecutaComValores(
        QStringLiteral("UPDATE TbEmpresa SET ") + coluna + QStringLiteral(" = ? WHERE CodEmpresa=1"), {bytes});
    if (e) {
        r.erro = e;
        return erro(e.numero, e.descricao);
    }
    r.sucesso = true;
    return r;
}
