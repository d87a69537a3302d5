#pragma once
// What a printing form hands the viewer FrmCrystal1 when it shows it
// (DialogoVisualizador, core/Dialogo.h): the report it prepared. The form
// keeps owning the report; the viewer only shows and prints it, and closing
// the viewer leaves it with the form. EnviaRelatorio and MostraNoVisualizador
// (ProtocoloRelatorio.h) hand it over; no printing form fills it itself.

#include "core/Dialogo.h"

class Relatorio;

struct ChamadaVisualizador {
    Relatorio* relatorio = nullptr;  // the report shown; nullptr: the viewer opens empty
    // "&Imprimir" sends this report itself to the current printer, even when
    // it could not be shown (the overdue-credit listing); otherwise it prints
    // the report shown, when there is one.
    bool imprimeDireto = false;
};

inline constexpr Dialogo<ChamadaVisualizador> DialogoVisualizador{"FrmCrystal1"};
