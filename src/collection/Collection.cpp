#include "Collection.h"

#include "FrmAbreCaixa.h"
#include "FrmBaixaEletronica.h"
#include "FrmBaixaCaixa.h"
#include "FrmBaixaManual.h"
#include "FrmFechaArrecada.h"
#include "FrmImpArrecada.h"

#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"

void RegistraFormsCollection() {
    Forms::registra(QStringLiteral("FrmAbreCaixa"), [] { return new FrmAbreCaixa; });
    Forms::registra(QStringLiteral("FrmBaixaEletronica"), [] { return new FrmBaixaEletronica; });
    Forms::registra(QStringLiteral("FrmBaixaCaixa"), [] { return new FrmBaixaCaixa; });
    Forms::registra(QStringLiteral("FrmFechaArrecada"), [] { return new FrmFechaArrecada; });
    Forms::registra(QStringLiteral("FrmImpArrecada"), [] { return new FrmImpArrecada; });
    Forms::registra(QStringLiteral("FrmBaixaManual"), [] { return new FrmBaixaManual; });
    // The cash posting opens over the manual posting and works on its boxes.
    for (const auto& [controle, tipo] : {std::pair{"TxtDAM", "QLineEdit"}, {"CboParcela", "QComboBox"},
                                         {"LblValorDevido", "QLabel"}, {"MskValorBaixa", "QLineEdit"},
                                         {"LblConta", "QLabel"}})
        Forms::declaraControleDeOutroForm(QStringLiteral("FrmBaixaCaixa"), QStringLiteral("FrmBaixaManual"),
                                          QLatin1String(controle), {QLatin1String(tipo)});
}
