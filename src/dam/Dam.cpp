#include "Dam.h"

#include "FrmDamAto.h"
#include "FrmDamAvulso.h"
#include "FrmDescontoDAM.h"
#include "FrmVencimentos.h"

#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"

void RegistraFormsDam() {
    Forms::registra(QStringLiteral("FrmDamAvulso"), [] { return new FrmDamAvulso; });
    Forms::registra(QStringLiteral("FrmDamAto"), [] { return new FrmDamAto; });
    Forms::registra(QStringLiteral("FrmDescontoDAM"), [] { return new FrmDescontoDAM; });
    Forms::registra(QStringLiteral("FrmVencimentos"), [] { return new FrmVencimentos; });
    // The discount reads the consultation's current DAM and instalment.
    for (const char* grade : {"DbgDams", "DbgParcelas"})
        Forms::declaraControleDeOutroForm(QStringLiteral("FrmDescontoDAM"), QStringLiteral("FrmConsultaLanc"),
                                          QLatin1String(grade), {QStringLiteral("QTableView")});
    // The due dates read their caller's group, exercise, first date and day.
    for (const char* form : {"FrmDamAvulso", "FrmLanc", "FrmLanI"})
        for (const char* controle : {"LblGrupoVencto", "CboAno", "MskDataVencimento", "MskDiaVencto"})
            Forms::declaraControleDeOutroForm(QStringLiteral("FrmVencimentos"), QLatin1String(form),
                                              QLatin1String(controle), TiposComTexto);
    for (const char* controle : {"LblGrupoVencto", "MskVctoPrimeiraParcela"})
        Forms::declaraControleDeOutroForm(QStringLiteral("FrmVencimentos"), QStringLiteral("FrmParcelamentos"),
                                          QLatin1String(controle), TiposComTexto);
}
