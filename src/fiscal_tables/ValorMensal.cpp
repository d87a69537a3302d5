#include "ValorMensal.h"

#include "Frame.h"

#include "core/Aparencia.h"

#include "core/Conexao.h"
#include "core/Foco.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Combos.h"

#include <QComboBox>

FormValorMensal::FormValorMensal(QWidget* parent) : FormCadastro(parent) {}

QComboBox* FormValorMensal::mes() const { return qobject_cast<QComboBox*>(controle(QStringLiteral("CboMes"))); }

void FormValorMensal::configuraValorMensal(const QString& tabela) {
    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = tabela;
    d.colunaCodigo = QStringLiteral("Exercicio");
    d.larguraCodigo = 4;
    d.primeiroCampo = QStringLiteral("MskValor");
    d.obrigatorios = {QStringLiteral("MskValor")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Mes"), QStringLiteral("CboMes")).comoChave(),
                CampoCadastro::valorMonetario(QStringLiteral("Valor"), QStringLiteral("MskValor")).comCasas(4)};
    d.segundaChave = QStringLiteral("CboMes");
    d.outrasChaves = {QStringLiteral("CboMes")};
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    mes()->setCompleter(nullptr);
    configura(d);
}

void FormValorMensal::carregaListas() {
    // Each exercise once; the months are the fixed list of the layout.
    PreencheCombo(caixaCodigo(), QStringLiteral("select distinct Exercicio from ") + NomeTabela(), QStringLiteral("Exercicio"));
    mes()->setCurrentIndex(-1);
    mes()->clearEditText();
}

void FormValorMensal::deixaCodigo(QWidget* novoFoco) {
    // The exercise is only completed here: the record is read when the month is left.
    const QString exercicio = codigo().trimmed();
    if (exercicio.isEmpty()) {
        FormCadastro::deixaCodigo(novoFoco);
        return;
    }
    caixaCodigo()->setEditText(FormataNumero(exercicio, QStringLiteral("0000")));
}

void FormValorMensal::deixaSegundaChave(QWidget* novoFoco) {
    QString m = mes()->currentText().trimmed();
    if (!m.isEmpty()) {
        // A month that does not exist is refused, not taken for another one
        // (13 would read and save December).
        bool numero = false;
        const int valor = m.toInt(&numero);
        if (!numero || valor < 1 || valor > 12) {
            if (novoFoco == controle(QStringLiteral("CmdRetorna"))) return;
            Mensagem(QStringLiteral("Informe o mês corretamente"), vbExclamation, windowTitle());
            mes()->setFocus();
            return;
        }
        m = QString::number(valor).rightJustified(2, '0');
    }
    mes()->setEditText(m);
    carregaRegistro();
}

void FormValorMensal::aposCarregar(bool achou) {
    // A month that has its value can only be altered or deleted.
    if (achou) controle(QStringLiteral("CmdNovo"))->setEnabled(false);
}

void FormValorMensal::novo() {
    if (codigo().trimmed().isEmpty() || mes()->currentText().trimmed().isEmpty()) return;
    FormCadastro::novo();
}

void FormValorMensal::consulta() {}
