#pragma once
// The checks of the instalment entry of the manual posting form, before a
// posting: the DAM typed, then the instalment chosen. Plain logic: it reads,
// brings the DAM's open instalments up to date for today through the tax
// engine, and returns what it found, with the texts the form shows.
//
// A database error throws ErroExecucao to the form.

#include "core/Avisos.h"
#include "core/Decimal.h"

#include <QString>
#include <QStringList>

namespace TextosEntrada {
QString InformeDam();        // "Informe o número do documento de arrecadação"
QString DamInvalido();       // "Número de documento de arrecadação inválido"
QString DividaAtiva();       // "ATENÇÃO - Este DAM está inscrito em Dívida Ativa"
QString Unica();             // "Única", the single payment "00" as lists show it
QString Erro(const QString& descricao);  // "Erro: " + the error's description
}  // namespace TextosEntrada

// The instalment code typed or chosen: "Única" in any case is "00", a number
// is zero-padded to two digits ("1" is "01"); anything else stays as typed.
QString CodigoParcela(const QString& texto);
// The code as the instalment list shows it: "Única" for "00".
QString TextoParcela(const QString& parcela);

// The instalment codes of the DAM as the instalment list shows them, the
// single payment first; empty when the DAM has no instalment row.
QStringList ParcelasDoDam(const QString& dam);

struct ParcelaConferida {
    enum class Recusa {
        Nenhuma,
        DamBaixadoEmParcelaUnica,  // the entry is emptied and the DAM box gets the focus
        DamBaixadoEmParcelas,      // the same
        Inexistente,               // the instalment box gets the focus again
        OutroAviso,                // the debt stays shown; the instalment box gets the focus again
    };
    Recusa recusa = Recusa::Nenhuma;
    QString mensagem;              // the refusal's text
    int qtdParcelas = 1;           // the DAM's Qtd_Parcelas
    // The instalment as brought up to date: its debt (principal, correction,
    // fine and interest less the first three discounts) and its parts.
    Decimal valorDivida;
    Decimal principal;
    Decimal atualizacao;
    Decimal multa;
    Decimal juros;
    Decimal descontos;
    Decimal valorPago;
    QString aviso;                 // the notice it is posted under; empty when not posted
    bool nesteAviso = false;       // posted under the notice on screen: it may be removed
    // Inscribed in active debt: the form warns (TextosEntrada::DividaAtiva);
    // the instalment may be posted all the same.
    bool dividaAtiva = false;
    // The warnings of the update, shown before anything else.
    Avisos avisos;
    bool aceita() const { return recusa == Recusa::Nenhuma; }
    // The debt was read, so the form shows it (also for OutroAviso).
    bool temValores() const { return recusa == Recusa::Nenhuma || recusa == Recusa::OutroAviso; }
};

// Checks an instalment for a posting under the notice: the single payment
// and the instalments exclude each other (by the DAM's Pagou_Parcela), the
// DAM's open instalments are brought up to date for today, then the
// instalment is read; an instalment posted under another notice is refused,
// one of this notice is offered for removal or correction.
ParcelaConferida ConfereParcela(const QString& aviso, const QString& dam, const QString& parcela);
