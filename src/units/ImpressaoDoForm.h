#pragma once
// What the unit screens (the unit register and the explorer) do alike when
// they print a unit's document or open its statement.

#include "reports/ProtocoloRelatorio.h"

#include <functional>
#include <memory>

class QWidget;

// The report prepared, kept in guarda (the form's report) and handed to the
// viewer (MostraRelatorioDoForm); one that cannot be prepared is told with
// the print error message and its title.
void ImprimeDocumentoDoForm(std::unique_ptr<Relatorio>& guarda,
                            const std::function<std::unique_ptr<Relatorio>()>& prepara);

// The statement dialog of the unit, modal over the form, handed the unit
// (a ChamadaExtrato).
void AbreExtratoDoForm(QWidget* form, const QString& imovel);
