#pragma once
// What the DAM printing tests share: a municipality with its coat of arms, the
// IPTU and its three fees and one other revenue (fine 2 % and interest 1 % a
// month from the first day late), a taxpayer with a located property unit,
// DAMs issued by the writer every issuing form uses, and the rows read back.

#include "dam/DamTeste.h"

#include "core/FormatoSql.h"
#include "dam/GravacaoDam.h"
#include "support/Imagens.h"
#include "support/LeituraPdf.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace ImpressaoTeste {

using ::Coluna;
using DamTeste::d;
using DamTeste::DaParcela;
using DamTeste::EntraSemDireitos;
using DamTeste::s;
using DamTeste::Ano;
using DamTeste::Mes;
using DamTeste::Hoje;


inline const QStringList& TabelasImpressao() {
    static const QStringList t{
        QStringLiteral("TbDam"),        QStringLiteral("TbParcelasDam"),    QStringLiteral("TbReceitasDam"),
        QStringLiteral("TbCodigos"),    QStringLiteral("TbAlcada"),         QStringLiteral("TbReceitas"),
        QStringLiteral("TbFormulas"),   QStringLiteral("TbUFM"),            QStringLiteral("TbIndice"),
        QStringLiteral("TbPessoas"),    QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote"),
        QStringLiteral("TbLogradouro"), QStringLiteral("TbBairro"),         QStringLiteral("TbFeriados"),
        QStringLiteral("TbEmpresa"),    QStringLiteral("TbItensLivroTombo")};
    return t;
}

// A clean start: the registers a DAM reads, the administrator in the
// current year, and the parameters the print reads.
inline void Prepara() {
    TestDb::limpa(TabelasImpressao());
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
    ReceitaIptu = QStringLiteral("001");
    ReceitaTrl = QStringLiteral("004");
    ReceitaTcl = QStringLiteral("005");
    ReceitaTlp = QStringLiteral("006");
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CRUZ");
    TituloSistema = QStringLiteral("Quorvane");
    PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    RelatorioDam = QStringLiteral("dam.rpt");
    RelatorioCarneIptu = QStringLiteral("carne-iptu.rpt");
    TestDb::executa(
        {QStringLiteral("insert into TbReceitas (Receita, Descricao, Periodo, Imovel, Inscricao_Municipal, "
                        "Qtd_Max_Parcelas, Formula, QuantidadeUFM, Atualizar, Faixa_I_1, Faixa_F_1, Aliquota_Multa_F1, "
                        "Aliquota_Juros_F1) values "
                        "('001', 'IPTU', '4', '1', '0', 10, '', 0, '3', 1, 9999, 2, 1), "
                        "('004', 'TAXA DE REMOCAO DE LIXO', '4', '1', '0', 10, '', 0, '3', 1, 9999, 2, 1), "
                        "('005', 'TAXA DE CONSERVACAO DE LOGRADOURO', '4', '1', '0', 10, '', 0, '3', 1, 9999, 2, 1), "
                        "('006', 'TAXA DE LIMPEZA PUBLICA', '4', '1', '0', 10, '', 0, '3', 1, 9999, 2, 1), "
                        "('010', 'TAXA DE LICENCA', '5', '0', '0', 12, '', 0, '3', 1, 9999, 2, 1), "
                        "('099', 'EXPEDIENTE', '5', '0', '0', 1, '', 0, '3', 1, 9999, 2, 1)"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(Ano(), Mes()),
         QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, TipoLogra, Logradouro, Numero, "
                        "Bairro, Cidade, Uf, Cep) values ('000010', '1', 'MARIA DA CONCEIÇÃO', '12345678909', 'RUA', "
                        "'DAS FLORES', '15', 'CENTRO', 'SANTA CRUZ', 'PA', '68000000')"),
         QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('001', '01', 'CENTRO')"),
         QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                        "('0001', '01', '001', 'AVENIDA BRASIL')"),
         QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, CodLogradouro, Numero, Area) values "
                        "('00001', '01', '001', '0001', '120', 300)"),
         QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, CodPessoa, Complemento) values "
                        "('000020', '00001', '000010', 'CASA 2'), ('000021', '00001', '000010', '')")});
    const ErroBanco e = ExecutaComValores(
        QStringLiteral("insert into TbEmpresa (CodEmpresa, Municipio, Endereco, Numero, Bairro, CEP, Telefone, "
                       "BrasaoPrefeitura) values (1, 'SANTA CRUZ', 'PRACA DA MATRIZ', '1', 'CENTRO', '68000-000', "
                       "'(91) 3333-0000', ?)"),
        {QVariant(PngDeCor(QColor(0, 90, 170), 60))});
    ASSERT_FALSE(e.falhou()) << qPrintable(e.descricao);
}

// The user 002 with the rights given ("1"/"0") on the DAM form.
inline void DaDireitos(const char* alterar, const char* imprimir) {
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, "
                                   "Imprimir, Outro) values ('002', 'FrmDamAvulso', '1', '1', '%1', '1', '%2', '0')")
                        .arg(QLatin1String(alterar), QLatin1String(imprimir)));
}

// A DAM of the revenue for taxpayer 000010 (and the unit, when given) of
// the exercise, with n instalments falling due a month apart from the first
// due date (the single payment on that date), and the extra lines given
// (revenue, value) inside the total. Its number.
inline QString Emite(const char* receita, const char* total, int n, const QDate& vencimento,
                     const QString& imovel = QString(), const QString& exercicio = Ano(),
                     const QList<QPair<QString, Decimal>>& linhas = {}, const QString& observacao = QString()) {
    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = QStringLiteral("000010");
    c.imovel = imovel;
    c.exercicio = exercicio;
    c.receita = QLatin1String(receita);
    c.mesRef = Mes();
    c.anoRef = Ano();
    c.qtdParcelas = n;
    c.valor = d(total);
    c.dataLancamento = QDate::currentDate();
    c.dataVencimento = vencimento;
    c.observacao = observacao;
    for (int k = 0; k < n && n > 1; ++k) doc.parcelas.vencimentos << vencimento.addMonths(k);
    for (const auto& l : linhas) {
        LinhaReceitaDam r;
        r.receita = l.first;
        r.valor = l.second;
        doc.receitas << r;
    }
    const ResultadoDam r = IncluiDam(doc);
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    return r.dam;
}

inline QDate DataDaParcela(const QString& dam, const QString& parcela, const char* coluna) {
    Recordset rs(QStringLiteral("select %1 from TbParcelasDam where Dam = '%2' and Parcela = '%3'")
                     .arg(QLatin1String(coluna), dam, parcela));
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? QDate() : rs.data(QLatin1String(coluna));
}

// The instalment's net amount as stored, and the amount its bar code carries.
inline Decimal LiquidoDaParcela(const QString& dam, const QString& parcela) {
    Recordset rs(QStringLiteral("select Valor + Valor_Atualizacao_Monetaria + Valor_Multa + Valor_Juros - "
                                "Valor_Desconto1 - Valor_Desconto2 - Valor_Desconto3 - Valor_Desconto4 as L "
                                "from TbParcelasDam where Dam = '%1' and Parcela = '%2'")
                     .arg(dam, parcela));
    return rs.vazio() ? Decimal() : rs.decimal(QStringLiteral("L"));
}
inline Decimal ValorNoCodigo(const QString& codigo) { return Decimal::fromCentavos(codigo.mid(4, 11).toLongLong()); }
inline QDate DataNoCodigo(const QString& codigo) {
    return QDate::fromString(codigo.mid(19, 8), QStringLiteral("yyyyMMdd"));
}

// Marks an instalment paid by a notice on the day.
inline void Paga(const QString& dam, const QString& parcela, const char* valor, const QDate& dia,
                 const char* valido = "N") {
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_pago = %1, Data_Pagamento = '%2', Aviso = "
                                   "'0000000001', ValidoParaPagto = '%3' where Dam = '%4' and Parcela = '%5'")
                        .arg(QLatin1String(valor), dia.toString(Qt::ISODate), QLatin1String(valido), dam, parcela));
}

// The text of the PDF's pages, one per instalment in the order given.
inline QMap<QString, QString> PaginasPorParcela(const QString& pdf, const QStringList& parcelas) {
    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(pdf);
    EXPECT_EQ(paginas.size(), parcelas.size());
    QMap<QString, QString> r;
    for (int k = 0; k < paginas.size() && k < parcelas.size(); ++k) r[parcelas[k]] = paginas[k].join('\n');
    return r;
}

// The bar codes stored for the instalments, each as many times as a page
// prints it.
inline QStringList CodigosGuardados(const QString& dam, const QStringList& parcelas, int vezes) {
    QStringList r;
    for (const QString& p : parcelas)
        for (int i = 0; i < vezes; ++i) r << DaParcela(dam, p, QStringLiteral("StringBarra"));
    return r;
}

}  // namespace ImpressaoTeste
