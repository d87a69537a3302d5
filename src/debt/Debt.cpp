/*
 * Wires the debt screens and the general update into the program. RegistraFormsDebt binds each
 * form name to its constructor and the routine "MnuAtualiza" to AtualizacaoGeralDaDivida. That
 * routine asks for confirmation, runs AtualizaDividaGeral for today's date and reports the
 * outcome.
 */
#include "Debt.h"

#include "AtualizacaoDivida.h"
#include "FrmCertidao.h"
#include "FrmLivroTombo.h"
#include "FrmParcelamentos.h"
#include "FrmParcVencidos.h"
#include "frmDenunciaParcelamento.h"

#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/Rotinas.h"

#include <QApplication>

void AtualizacaoGeralDaDivida(const std::function<void(int, int)>& progresso) {
    // Any answer other than yes returns with the menus and cursor untouched.
    if (Mensagem(QStringLiteral("Confirma atualização da dívida?"), vbYesNo | vbQuestion,
                 QStringLiteral("Atualização Geral da Dívida")) != vbYes)
        return;
    HabilitaMenus(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoAtualizacaoDivida r = AtualizaDividaGeral(QDate::currentDate(), progresso);
    // The cursor is restored before either message box, and the menus are enabled again on both
    // the error path and the success path.
    QApplication::restoreOverrideCursor();
    if (r.falhou()) {
        Mensagem(QStringLiteral("Erro: ") + QString::number(r.erro.numero) + '\r' + r.erro.descricao, vbCritical,
                 QStringLiteral("Atualização da Dívida"));
    } else {
        MostraAvisos(r.avisos);
        Mensagem(TextoFimAtualizacao(r), vbInformation, QStringLiteral("Atualização da Dívida"));
    }
    HabilitaMenus(true);
}

void RegistraFormsDebt() {
    // These names are the keys Forms finds the screens by. They are also the names rights are
    // checked against, as GeraCertidao does with "FrmCertidao".
    Forms::registra(QStringLiteral("FrmCertidao"), [] { return new FrmCertidao; });
    Forms::registra(QStringLiteral("FrmLivroTombo"), [] { return new FrmLivroTombo; });
    Forms::registra(QStringLiteral("FrmParcelamentos"), [] { return new FrmParcelamentos; });
    Forms::registra(QStringLiteral("FrmParcVencidos"), [] { return new FrmParcVencidos; });
    Forms::registra(QStringLiteral("frmDenunciaParcelamento"), [] { return new frmDenunciaParcelamento; });
    Rotinas::registra(QStringLiteral("MnuAtualiza"),
                      Rotinas::RotinaComProgresso([](const Rotinas::Progresso& p) { AtualizacaoGeralDaDivida(p); }));
}
