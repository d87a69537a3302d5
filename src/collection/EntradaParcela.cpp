/*
 * Checks a DAM instalment for the manual posting form. It converts between the stored instalment
 * code and the text the list shows, and lists a DAM's instalments. ConfereParcela then reads the
 * DAM header, brings the DAM's debt up to today through the tax engine, reads the instalment and
 * decides whether it may go under the notice on screen. Each refusal returns at once with its
 * reason and message, and every field filled after that point keeps its default.
 */
#include "EntradaParcela.h"

#include "BaixaParcela.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/FormatoSql.h"
#include "dam/BaixaDam.h"
#include "tax_engine/AuxiliaresDam.h"

#include <QDate>

namespace TextosEntrada {
QString InformeDam() { return QStringLiteral("Informe o número do documento de arrecadação"); }
QString DamInvalido() { return QStringLiteral("Número de documento de arrecadação inválido"); }
QString DividaAtiva() { return QStringLiteral("ATENÇÃO - Este DAM está inscrito em Dívida Ativa"); }
QString Unica() { return QStringLiteral("Única"); }
QString Erro(const QString& descricao) { return QStringLiteral("Erro: ") + descricao; }
}  // namespace TextosEntrada

QString CodigoParcela(const QString& texto) {
    const QString t = texto.trimmed();
    // The comparison is made after trimming and upper-casing, so " única " and "ÚNICA" both give
    // "00".
    if (t.toUpper() == TextosEntrada::Unica().toUpper()) return QStringLiteral("00");
    // Only one or two ASCII digits are padded: "7" gives "07" and "12" stays as it is, while "123"
    // and "1a" come back as typed.
    bool numero = !t.isEmpty() && t.size() <= 2;
    for (QChar c : t) numero = numero && c >= '0' && c <= '9';
    return numero ? t.rightJustified(2, '0') : t;
}

QString TextoParcela(const QString& parcela) {
    return parcela.trimmed() == QLatin1String("00") ? TextosEntrada::Unica() : parcela.trimmed();
}

QStringList ParcelasDoDam(const QString& dam) {
    // The codes are ordered as stored text, so "00" sorts ahead of the two-digit instalments and
    // shows first as "Única".
    const Recordset rs = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                                    QStringLiteral(" order by Parcela"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << TextoParcela(rs.texto(i, QStringLiteral("Parcela")));
    return r;
}

ParcelaConferida ConfereParcela(const QString& aviso, const QString& dam, const QString& parcela) {
    ParcelaConferida r;
    const Recordset cabecalho =
        LeConsulta(QStringLiteral("select Pagou_Parcela, Qtd_Parcelas from TbDam where DAM = ") + Aspas(dam));
    // A DAM without a header row counts as nothing paid ("0"), which passes both exclusion tests
    // below, and qtdParcelas keeps its default of 1.
    const QString pagou = cabecalho.vazio() ? QStringLiteral("0") : cabecalho.texto(QStringLiteral("Pagou_Parcela")).trimmed();
    if (!cabecalho.vazio()) r.qtdParcelas = int(cabecalho.inteiro(QStringLiteral("Qtd_Parcelas")));
    // These are text comparisons: "01" is greater than "00" and counts as paid in instalments, but
    // "0" is shorter than "00" and counts as nothing paid.
    if (parcela != QLatin1String("00") && pagou == QLatin1String("00")) {
        r.recusa = ParcelaConferida::Recusa::DamBaixadoEmParcelaUnica;
        r.mensagem = TextosBaixa::DamBaixadoEmParcelaUnica();
        return r;
    }
    if (parcela == QLatin1String("00") && pagou > QLatin1String("00")) {
        r.recusa = ParcelaConferida::Recusa::DamBaixadoEmParcelas;
        r.mensagem = TextosBaixa::DamBaixadoEmParcelas();
        return r;
    }

    // The debt shown is that of today, whatever the notice's date.
    r.avisos.junta(AlteraDataPagamento(ContextoTributarioDaSessao(), dam, true, QDate::currentDate()).avisos);

    // The update runs before this read, and its warnings are already in the result even when the
    // instalment is then refused as missing.
    const Recordset rs = LeConsulta(
        QStringLiteral("select Valor, Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                       "Valor_Desconto2, Valor_Desconto3, Valor_Pago, Aviso, Numero_Livro_Tombo, Cdam "
                       "from TbParcelasDam where Dam = ") +
        Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela));
    if (rs.vazio()) {
        r.recusa = ParcelaConferida::Recusa::Inexistente;
        r.mensagem = TextosBaixa::ParcelaInexistente();
        return r;
    }
    r.principal = rs.decimal(QStringLiteral("Valor"));
    r.atualizacao = rs.decimal(QStringLiteral("Valor_Atualizacao_Monetaria"));
    r.multa = rs.decimal(QStringLiteral("Valor_Multa"));
    r.juros = rs.decimal(QStringLiteral("Valor_Juros"));
    // Three discounts: the fourth is not taken off the debt offered here.
    r.descontos = rs.decimal(QStringLiteral("Valor_Desconto1")) + rs.decimal(QStringLiteral("Valor_Desconto2")) +
                  rs.decimal(QStringLiteral("Valor_Desconto3"));
    // Example: principal 100, correction 5, fine 2, interest 3 and discounts 10 give a debt of
    // 100.
    r.valorDivida = r.principal + r.atualizacao + r.multa + r.juros - r.descontos;
    r.valorPago = rs.decimal(QStringLiteral("Valor_Pago"));
    r.aviso = rs.texto(QStringLiteral("Aviso")).trimmed();
    // A posted instalment counts as this notice's only when its trimmed notice equals the trimmed
    // notice on screen; any other notice is refused and named, with the debt already filled in for
    // display.
    if (ParcelaBaixada(r.aviso)) {
        if (r.aviso != aviso.trimmed()) {
            r.recusa = ParcelaConferida::Recusa::OutroAviso;
            r.mensagem = TextosBaixa::BaixadaEmOutroAviso(r.aviso);
            return r;
        }
        r.nesteAviso = true;
    }
    // Any non-null Cdam marks active debt, an empty one included; this only makes the form warn
    // and never refuses the instalment.
    r.dividaAtiva = !rs.nulo(QStringLiteral("Cdam"));
    return r;
}
