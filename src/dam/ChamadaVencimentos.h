#pragma once
// What a form that issues instalments hands the due-date dialog
// FrmVencimentos, and what the dialog answers (DialogoVencimentos,
// core/Dialogo.h). The caller fills the request from its own
// screen; the dialog reads nothing of the caller's. PedeVencimentos
// (PedeVencimentos.h) does the whole exchange.

#include "Vencimentos.h"

#include "core/Dialogo.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

struct ChamadaVencimentos {
    // N, the caller's due-date group, exercise, first due date and due day
    // (each as its box shows it), and the rule the dates after the first
    // follow.
    PedidoVencimentos pedido;
    // The single assessment's due day: when the caller gave no due day and
    // the dates are computed, the dialog hands it the day it used ("05"),
    // at the proposal (also when the clerk leaves without confirming). Empty
    // for the other callers.
    std::function<void(const QString& dia)> defineDiaVencimento;
};

// Left only when the clerk confirmed the dates ("&Ok" or "&Sair").
struct RespostaVencimentos {
    QVector<QDate> datas;  // instalments 1 to N, each on a working day
};

inline constexpr Dialogo<ChamadaVencimentos, RespostaVencimentos> DialogoVencimentos{"FrmVencimentos"};
