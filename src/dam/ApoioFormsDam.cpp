/*
 * Screen helpers that the DAM forms call from their key and focus events. Each one works only on
 * the widgets it is handed and keeps no state of its own.
 */
#include "ApoioFormsDam.h"

#include "GravacaoDam.h"
#include "Vencimentos.h"

#include "core/ContextoDaSessao.h"
#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "tax_engine/AuxiliaresDam.h"

#include <QLabel>
#include <QLineEdit>

namespace {

bool caractereDeMascara(const QString& texto) {
    // True only for a single character from the mask set; a longer text never matches.
    return texto.size() == 1 && QStringLiteral(",-./0123456789").contains(texto.at(0));
}

}  // namespace

void FiltraCaixasMascaradas(FiltroTeclado* teclado, QWidget* form) {
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("Msk"), Qt::CaseInsensitive))
            teclado->defineTecla(e, [](const QString& t, int) {
                // The predicate matches a single printable key outside the mask set. Edit keys are
                // not printable, so they never match.
                return t.size() == 1 && t.at(0).isPrint() && !caractereDeMascara(t);
            });
}

bool EhBotao(const QWidget* controle) {
    // A null control is not a button. The first three letters of the name are compared without
    // case, so "cmdOk" counts.
    return controle && controle->objectName().left(3).toUpper() == QLatin1String("CMD");
}

void SaiPeriodoInicial(QLineEdit* inicio, QWidget* novoFoco) {
    const QString t = ValorPrincipal(inicio);
    if (DataEmBranco(t) || EhBotao(novoFoco) || novoFoco == inicio) return;
    if (!ValidaData(t)) inicio->setFocus();
}

void SaiPeriodoFinal(QLineEdit* inicio, QLineEdit* fim, QWidget* novoFoco) {
    const QString i = ValorPrincipal(inicio);
    const QString f = ValorPrincipal(fim);
    if (DataEmBranco(i) || DataEmBranco(f) || EhBotao(novoFoco) || novoFoco == inicio || novoFoco == fim) return;
    // ValidaData(f) runs before LeData(f) is dereferenced, because || stops at the first failing
    // check.
    if (!ValidaData(i) || !ValidaData(f) || !ValidaDataLimite(i, *LeData(f), QStringLiteral("1"))) fim->setFocus();
}

bool ConfereQuantidadeParcelas(QLineEdit* caixa) {
    // A text that is not a number reads as 0 and gets the general message. With a limit of 12,
    // "15" gets the over-limit message instead.
    const int n = caixa->text().trimmed().toInt();
    const int limite = LimiteParcelas();
    if (n >= 1 && n <= limite) return true;
    Mensagem(n > limite ? TextoQuantidadeParcelasAcimaDoLimite(limite) : TextosDam::QuantidadeParcelas(), vbExclamation);
    caixa->setFocus();
    return false;
}

void MostraVencimentoParcelas(QLineEdit* caixa, QLabel* rotuloVencimento, QWidget* diaVencimento, QWidget* rotuloDia) {
    const bool varias = caixa->text().trimmed().toInt() > 1;
    rotuloVencimento->setText(varias ? QStringLiteral("Vencto 1ª parcela:") : QStringLiteral("Vencto parc única:"));
    diaVencimento->setVisible(varias);
    rotuloDia->setVisible(varias);
}

void AjustaParcelasAoMinimo(int& quantidade, const Decimal& total, const Decimal& valorUfm, QLineEdit* caixa,
                            const QString& titulo) {
    const int pedida = quantidade;
    // AjustaQtdParcelas may lower quantidade in place. The clerk is told, and the box rewritten,
    // only when the count it returns is below the count asked for.
    if (AjustaQtdParcelas(ContextoTributarioDaSessao(), quantidade, total, valorUfm) >= pedida) return;
    Mensagem(QStringLiteral("A Quantidade de parcelas gera um valor abaixo do valor mínimo permitido.\r"
                            "O valor foi reajustado."),
             vbInformation, titulo);
    caixa->setText(QString::number(quantidade));
}

