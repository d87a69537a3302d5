/*
 * Makes the shared search and listing dialogs available by name. Each name is tied to a factory
 * that builds a new instance when Forms asks for it.
 */
#include "Dialogs.h"

#include "listagens/FrmImpRels.h"
#include "listagens/FrmImpTabela.h"
#include "listagens/FrmTbRelatorios.h"
#include "pesquisas/FrmPesqCCI.h"
#include "pesquisas/FrmPesqPessoa.h"
#include "pesquisas/FrmPesqTab.h"
#include "pesquisas/PesquisaImovel.h"
#include "pesquisas/PesquisaPessoa.h"
#include "pesquisas/PesquisaTabela.h"

#include "core/Formularios.h"

void RegistraFormsDialogs() {
    // Only the lambdas are stored here; no form is built until its name is requested.
    Forms::registra(QStringLiteral("FrmPesqTab"), [] { return new FrmPesqTab; });
    Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new FrmPesqPessoa; });
    Forms::registra(QStringLiteral("FrmPesqCCI"), [] { return new FrmPesqCCI; });
    Forms::registra(QStringLiteral("FrmTbRelatorios"), [] { return new FrmTbRelatorios; });
    Forms::registra(QStringLiteral("FrmImpRels"), [] { return new FrmImpRels; });
    Forms::registra(QStringLiteral("FrmImpTabela"), [] { return new FrmImpTabela; });
}
