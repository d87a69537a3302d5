#pragma once
// The caller's side of the due-date dialog: what a form that issues
// instalments (the individual DAM, the act DAM, the agreement, the
// assessments) does to have the due dates of its N instalments fixed.

#include "ChamadaVencimentos.h"

#include <QDate>
#include <QVector>
#include <optional>

// Shows FrmVencimentos modally with the request (N and what the caller
// holds) and returns the due dates of instalments 1 to N, on working days;
// nothing when the clerk left the dialog without confirming them, or when N
// is above the 45 the dialog holds (the form refuses such a count before).
// For N = 1 the first due date alone, without the dialog.
std::optional<QVector<QDate>> PedeVencimentos(const ChamadaVencimentos& chamada);
