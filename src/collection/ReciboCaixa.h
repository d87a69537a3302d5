#pragma once
// The cashier's receipt of one instalment at the collection desk: the
// discount granted at the desk, the amount to receive, the change, and the
// authentication block of the received document written into a text file.
// Plain logic: the receipt dialog (FrmBaixaCaixa) shows what these return.

#include "core/Decimal.h"
#include "core/Dialogo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The amounts of the instalment being received.
struct ValoresRecibo {
    Decimal principal, atualizacao, multa, juros, descontos;
    Decimal total;  // the amount due, brought up to date
};

// What the manual posting hands the receipt dialog FrmBaixaCaixa when it
// opens it (DialogoRecibo, core/Dialogo.h): the instalment on its screen.
struct PedidoRecibo {
    QString dam;            // the DAM's number
    QString parcela;        // the instalment's code
    ValoresRecibo valores;  // those of the instalment checked; total: the amount due shown (zero when none is)
    QString conta;          // the description of the notice's account, printed on the authentication
};

// What "&OK" answers: the amount to post, which
// is the amount to receive after the discount granted at the desk, and the
// means of payment ("DI", "CH" or "OU"). Closing the dialog otherwise hands
// nothing back.
struct RespostaRecibo {
    Decimal valor;
    QString meio;
};

inline constexpr Dialogo<PedidoRecibo, RespostaRecibo> DialogoRecibo{"FrmBaixaCaixa"};

// The bases a discount may be given on, in this order: "Multa" with a fine,
// "Juros" with interest, "Total" with something to pay.
QStringList LocaisDesconto(const ValoresRecibo& v);

// The base named by the text (compared in capitals): the fine, the interest
// or the total; zero for anything else.
Decimal BaseDesconto(const ValoresRecibo& v, const QString& local);

struct DescontoRecibo {
    Decimal figura;         // the figure as it stands after its ceiling
    bool figuraMudou = false;
    Decimal desconto;       // in reais
};

// The discount of `figura` on the base named by `local`: in reais
// (`emReais`) the figure is at most the base; as a percentage it is at most
// 100 and the discount is that share of the base, to the cent.
DescontoRecibo CalculaDescontoRecibo(const ValoresRecibo& v, const QString& local, bool emReais,
                                     const Decimal& figura);

// The authentication block of a received document, line by line (without
// their ends): the municipality, the moment, the DAM and instalment, the
// amount received, the authentication code, the account and the cashier.
QStringList LinhasAutenticacao(const QString& nomePrefeitura, const QString& dam, const QString& parcela,
                               const QDateTime& momento, const Decimal& valor, const QString& conta,
                               const QString& usuario);

// "a" + DAM + instalment (or "0" when the instalment is not a number) + ".txt".
QString NomeArquivoAutenticacao(const QString& dam, const QString& parcela);

// Writes the lines, each ended by CR LF, into the file (created or
// overwritten). False, with the reason in `erro`, when it cannot be written.
bool GravaAutenticacao(const QString& arquivo, const QStringList& linhas, QString* erro);
