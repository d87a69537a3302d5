/*
 * Loads one row of a table into a register form. The helper controle looks up each named child and
 * throws ErroExecucao when it is absent. MostraRegistro queries by the key, sets the buttons,
 * applies the layout steps in order and then disables the inputs.
 */
#include "MostraRegistro.h"

#include "Erros.h"
#include "EstadosForm.h"

#include <QWidget>

namespace {

QWidget* controle(QWidget* form, const QString& nome) {
    QWidget* c = ProcuraControle(form, nome);
    if (!c)
        throw ErroExecucao(ErroItemNaoEncontrado, QStringLiteral("Controle \"%1\" não encontrado no formulário \"%2\".")
                                                      .arg(nome, form->objectName()));
    return c;
}

}  // namespace

bool MostraRegistro(const QString& tabela, QWidget* form, const CamposSql& chave, const LayoutCarga& layout) {
    Recordset rs = LeConsulta(QStringLiteral("SELECT * from ") + NomeSql(tabela) + QStringLiteral(" where ") +
                              MontaCondicao(chave));

    const bool achou = !rs.vazio();
    if (!achou) {
        controle(form, QStringLiteral("CmdEdita"))->setEnabled(false);
        controle(form, QStringLiteral("CmdExclui"))->setEnabled(false);
        QWidget* novo = controle(form, QStringLiteral("CmdNovo"));
        novo->setEnabled(true);
        novo->setFocus();
    } else {
        controle(form, QStringLiteral("CmdExclui"))->setEnabled(true);
        QWidget* edita = controle(form, QStringLiteral("CmdEdita"));
        edita->setEnabled(true);
        edita->setFocus();
        // Only the first row is copied, even when the key matches several. The steps run in layout
        // order, and a missing control throws with the earlier steps already applied.
        rs.moveFirst();
        for (const PassoCarga& p : layout) {
            if (p.acao) p.acao(rs);
            else AtribuiValor(controle(form, p.controle), rs.valor(p.coluna));
        }
    }
    HabilitaCampos(form, QString(), QString(), QString(), false);
    return achou;
}
