#pragma once
// What the DAM forms read: the revenue, taxpayer and property unit typed on
// them, the short lists of recent codes, the fiscal unit of the month, the
// instalments of a DAM with their sums, and the check for another DAM of
// the same revenue and period. Plain reads by key; a failed query throws
// ErroExecucao to the form.

#include "core/Conexao.h"
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct DadosReceita {
    QString receita;
    QString descricao;                 // trimmed
    QString tipoVencimento;
    QString grupoVencimento;
    bool imovel = false;               // charged on a property unit
    bool inscricao = false;            // only for taxpayers with a municipal registration
    std::optional<QString> baseDeCalculo;
    std::optional<Decimal> aliquotaPadrao;
    Decimal qtdMaxParcelas;            // 0 when null
};
std::optional<DadosReceita> LeReceita(const QString& codigo);

// "code-description" of every revenue, for the revenue combos.
QStringList ItensReceitas();

struct DadosContribuinte {
    QString nome;
    bool inscrito = false;     // has a municipal registration number
    bool baixado = false;      // written off (Data_Baixa holds a date)
    QString motivoBaixa;
};
std::optional<DadosContribuinte> LeContribuinte(const QString& codigo);

struct DadosUnidade {
    QString cci;               // as stored
    QString dono;              // the owner's taxpayer code, trimmed ("" when none)
    Decimal areaEdificada;
    QString lote;
    QString cartorio;          // the title's registry office or registration, book and sheet(s)
    QString livro;
    QString folha;
};
std::optional<DadosUnidade> LeUnidade(const QString& cci);

// The fiscal unit value of the month of the exercise, when registered.
std::optional<Decimal> ValorUfmDoMes(const QString& exercicio, int mes);
QString TextoUfmNaoCadastrada();

// The 20 highest DAM numbers, highest first.
QStringList UltimosDams();
// Ten codes of the first 50 taxpayers read, the 50th first; empty when
// fewer than ten are registered. The same for property units.
QStringList ContribuintesRecentes();
QStringList ImoveisRecentes();

// The instalments of the DAM as its grid shows them, in due-date order.
Recordset LeParcelasDam(const QString& dam);
// The instalment as the screens name it: "Única" for the single payment "00".
QString NomeDaParcela(const QString& parcela);

// The sums over the instalments valid for payment, and whether any
// instalment of the DAM has a payment notice.
struct SomasParcelas {
    Decimal principal;
    Decimal multa;
    Decimal juros;
    Decimal correcao;
    Decimal descontos;
    bool existeParcelaPaga = false;
    QStringList parcelas;      // the instalment names in the grid's order
    Decimal total() const { return principal + correcao + multa + juros - descontos; }
};
SomasParcelas SomaParcelas(const Recordset& parcelas);

// Another DAM of the revenue for the same reference period and the same
// property unit (a property revenue) or, for a revenue reserved to
// registered taxpayers, the same taxpayer; the DAM itself never counts.
struct PedidoDuplicacao {
    bool exigeImovel = false;
    bool exigeInscricao = false;
    QString dam;
    QString contribuinte;
    QString imovel;
    QString receita;
    QString ano;
    QString mes;
};
bool ChecaDuplicacaoDam(const PedidoDuplicacao& pedido);

// The due date a new DAM starts with: today, or tomorrow from 17:00 on.
QDate VencimentoProposto(const QDateTime& agora);
