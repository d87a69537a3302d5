#pragma once
// What the tests of the cancellation of agreements share: the registers the
// form offers, and an agreement made the way the system makes one (the
// agreement DAM writer), with its first instalment paid under a notice of
// its own and its due dates set around the 60-day cut-off of today.

#include "DividaTeste.h"

#include "collection/BaixaParcela.h"
#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/Globals.h"
#include "dam/DamParcelamento.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace DenunciaTeste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
inline QDate Hoje() { return QDate::currentDate(); }
inline QString Sql(const QDate& data) { return data.toString(QStringLiteral("yyyy-MM-dd")); }
inline QString Tela(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// The first column of the first row, as a number.
inline int Conta(const QString& sql) { return Lista(sql).value(0).toInt(); }

// The revenues (001 tax, 050 agreement, 071 and 072 active debt), posting
// codes (001 with default account 01, 002 the bank files', 003 without
// default), accounts (01 and 02 cash, 03 not), the taxpayer 000001, the
// clerk an administrator in the current year, and no DAM, notice or counter.
inline void Prepara() {
    DividaTeste::Limpa();
    TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbCodBaixa"), QStringLiteral("TbContas"),
                   QStringLiteral("TbAvisoBaixa"), QStringLiteral("TbCodigos"), QStringLiteral("TbAlcada"),
                   QStringLiteral("TbReceitasDam"), QStringLiteral("TbUFM"), QStringLiteral("TbIndice")});
    const QString ano = QString::number(Hoje().year());
    const QString mes = QStringLiteral("%1").arg(Hoje().month(), 2, 10, QLatin1Char('0'));
    TestDb::executa(
        {QStringLiteral("drop trigger if exists FalhaDenuncia"),
         QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Parcelamento, Divida_Ativa) values "
                        "('001', 'IMPOSTO PREDIAL', 'IPTU', '0', '0'), ('071', 'DIVIDA ATIVA IPTU', 'DAI', '0', '1'), "
                        "('072', 'DIVIDA ATIVA TAXAS', 'DAT', '0', '1')"),
         // The agreement revenue charges a fine of 2 % and interest of 1 % a month when late.
         QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Parcelamento, Divida_Ativa, Periodo, "
                        "Atualizar, Faixa_I_1, Faixa_F_1, Aliquota_Multa_F1, Aliquota_Juros_F1) values "
                        "('050', 'PARCELAMENTO', 'PARC', '1', '0', '5', '3', 1, 9999, 2, 1)"),
         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(ano, mes),
         QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('%1', '%2', 1)").arg(ano, mes),
         QStringLiteral("insert into TbCodBaixa (CodBaixa, Descricao, ContaPadrao) values "
                        "('001', 'BAIXA POR DENUNCIA', '01'), ('002', 'PAGAMENTO', null), ('003', 'OUTRAS', null)"),
         QStringLiteral("insert into TbContas (Conta, Descricao, ContaCaixa) values ('01', 'CAIXA GERAL', '1'), "
                        "('02', 'CAIXA COLETORIA', '1'), ('03', 'BANCO DO BRASIL', '0')"),
         QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa) values ('000001', 'ANA DA SILVA', '1')")});
    EntraComoAdministradora();
    ConvenioFebraban = QStringLiteral("1234");
}

// An agreement of five instalments of 100,00 of the taxpayer 000001, due
// these many days before today (a negative number: after today); its first
// instalment paid under a notice of the cashier. Returns its number.
inline QString Acordo(const QList<int>& diasAtraso = {150, 90, 60, 59, -30}) {
    EntradaDamParcelamento e;
    e.valorDebito = Decimal(100) * Decimal(diasAtraso.size());
    e.dataInicial = QDate(2023, 1, 1);
    e.dataFinal = QDate(2023, 12, 31);
    e.receita = QStringLiteral("050");
    e.quantidade = diasAtraso.size();
    e.primeiroVencimento = Hoje().addDays(-diasAtraso.value(0));
    for (int dias : diasAtraso) e.vencimentos << Hoje().addDays(-dias);
    e.contribuinte = QStringLiteral("000001");
    const ResultadoDam r = EmiteDamParcelamento(e);
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    for (int k = 0; k < diasAtraso.size(); ++k)
        TestDb::executa(QStringLiteral("update TbParcelasDam set Vencimento = '%1' where Dam = '%2' and Parcela = '%3'")
                            .arg(Sql(Hoje().addDays(-diasAtraso.at(k))), r.dam,
                                 QString::number(k + 1).rightJustified(2, QLatin1Char('0'))));
    return r.dam;
}

// Posts the instalment as paid under a new notice of the cashier, as the
// manual posting does. Returns the notice.
inline QString Paga(const QString& dam, const QString& parcela, const char* valor = "100.00") {
    NovoAvisoBaixa n;
    n.conta = QStringLiteral("02");
    n.data = Hoje();
    n.codBaixa = QStringLiteral("003");
    const QString aviso = IncluiAvisoBaixa(n);
    PedidoBaixa p;
    p.aviso = aviso;
    p.dam = dam;
    p.parcela = parcela;
    p.valor = d(valor);
    p.dataPagamento = Hoje();
    const ResultadoBaixa r = RegistraPagamentoParcela(p);
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    return aviso;
}

// "Parcela Aviso Valor_pago TipoAvisoBaixa Data_Pagamento ValidoParaPagto Dam_Denuncia" of each row.
inline QStringList Parcelas(const QString& dam) {
    return Lista(QStringLiteral("select concat_ws(' ', Parcela, coalesce(Aviso, '-'), coalesce(Valor_pago, '-'), "
                                "coalesce(TipoAvisoBaixa, '-'), coalesce(date_format(Data_Pagamento, '%d/%m/%Y'), "
                                "'-'), ValidoParaPagto, coalesce(Dam_Denuncia, '-')) from TbParcelasDam where Dam = '") +
                 dam + QStringLiteral("' order by Parcela"));
}

// What a failed or refused cancellation must have left: the DAMs, notices,
// counters and agreement rows as they were.
struct Retrato {
    QStringList dams, avisos, contadores, parcelas;
    static Retrato tira(const QString& acordo) {
        return {Lista(QStringLiteral("select DAM from TbDam order by DAM")),
                Lista(QStringLiteral("select Aviso from TbAvisoBaixa order by Aviso")),
                Lista(QStringLiteral("select concat_ws('/', TbDAM, TbAvisoBaixa) from TbCodigos")),
                Parcelas(acordo) + Lista(QStringLiteral("select Pagou_Parcela from TbDam where DAM = '") + acordo +
                                         QStringLiteral("'"))};
    }
    bool operator==(const Retrato& o) const {
        return dams == o.dams && avisos == o.avisos && contadores == o.contadores && parcelas == o.parcelas;
    }
};
inline void PrintTo(const Retrato& r, std::ostream* os) {
    *os << qPrintable((QStringList{r.dams.join(','), r.avisos.join(','), r.contadores.join(',')} + r.parcelas).join(" | "));
}

}  // namespace DenunciaTeste
