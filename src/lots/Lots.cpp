#include "Lots.h"

#include "FrmDesmembramento.h"
#include "FrmTbLote.h"

#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"

void RegistraFormsLots() {
    Forms::registra(QStringLiteral("FrmTbLote"), [] { return new FrmTbLote; });
    Forms::registra(QStringLiteral("FrmDesmembramento"), [] { return new FrmDesmembramento; });
    // The subdivision reads the lot the register shows.
    for (const char* controle : {"CboCodigo", "CboSituacao_Lote", "MskArea_do_Terreno", "MskArea_total_Edificada",
                                 "MskMedidaTPrincipal", "MskProfundidade", "TxtLote"})
        Forms::declaraControleDeOutroForm(QStringLiteral("FrmDesmembramento"), QStringLiteral("FrmTbLote"),
                                          QLatin1String(controle), TiposComTexto);
    Forms::declaraControleDeOutroForm(QStringLiteral("FrmDesmembramento"), QStringLiteral("FrmTbLote"),
                                      QStringLiteral("DataGUnidades"), {QStringLiteral("QTableView")});
}
