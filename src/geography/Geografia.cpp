/*
 * Small helpers shared by the geography forms. They format typed codes, check counters and amounts
 * against the width of their columns, keep combo lists and option groups in step, and fill the
 * zoning boxes and grid. Each function stands alone: the database is read through LeConsulta, and
 * the widgets are reached through the core helpers, with ValoresCabem reporting through ValorCabe.
 */
#include "Geografia.h"

#include "core/Aparencia.h"
#include "Zoneamento.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Decimal.h"
#include "core/ValorSql.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

void CompletaCodigo(QWidget* caixa, int largura) {
    const QString texto = ValorPrincipal(caixa).trimmed();
    if (texto.isEmpty()) return;
    DefineValorPrincipal(caixa, FormataNumero(texto, QString(largura, QLatin1Char('0'))));
}

bool ContadorEsgotado(const QString& coluna, int largura) {
    const Recordset rs = LeConsulta(QStringLiteral("select ") + NomeSql(coluna) + QStringLiteral(" from TbCodigos"));
    if (rs.vazio()) return false;
    bool numero = false;
    const long long ultimo = rs.texto(coluna).trimmed().toLongLong(&numero);
    // A counter that is not a number counts as not exhausted. For width 4, a counter at 9999 gives
    // 10000, which has five characters, so the result is true; 9998 gives 9999, so the result is
    // false.
    return numero && QString::number(ultimo + 1).size() > largura;
}

bool ValorCabe(const QString& texto, int digitosInteiros) {
    if (texto.trimmed().isEmpty()) return true;
    const auto valor = Decimal::leDigitado(texto);
    if (!valor) return false;
    // The bound is 10 raised to the number of integer digits. With 2 digits the bound is 100, so
    // 99,99 fits and 100,00 does not. The sign is dropped through abs, and the value is rounded to
    // cents before the comparison.
    long long limite = 1;
    for (int i = 0; i < digitosInteiros; ++i) limite *= 10;
    return abs(*valor).arredonda(2) < Decimal(limite);
}

void AcrescentaNaLista(QComboBox* combo, const QString& texto) {
    if (texto.isEmpty() || combo->findText(texto) >= 0) return;
    // When the first item is added to an empty combo it becomes current and replaces the edit
    // text, so the text that was shown is put back afterwards.
    const QString mostrado = combo->currentText();
    combo->addItem(texto);
    combo->setEditText(mostrado);
}

void DesmarcaOpcoes(QWidget* form, const QString& grupo) {
    // The options are found by consecutive suffixes starting at _0. The first missing suffix ends
    // the loop, so a gap hides every later option.
    for (int i = 0;; ++i) {
        auto* opcao = qobject_cast<QAbstractButton*>(ProcuraControle(form, grupo + '_' + QString::number(i)));
        if (!opcao) return;
        const bool exclusiva = opcao->autoExclusive();
        // A checked auto-exclusive button ignores setChecked(false), so exclusivity is lifted for
        // the uncheck and then restored.
        opcao->setAutoExclusive(false);
        opcao->setChecked(false);
        opcao->setAutoExclusive(exclusiva);
    }
}

void LigaGradeACaixa(QTableView* grade, int coluna, QComboBox* caixa) {
    // The box follows the current row rather than the click, so moving through the grid with the
    // keyboard also fills the box.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, caixa,
                     [grade, coluna, caixa] { caixa->setEditText(TextoDaGrade(grade, coluna)); });
    QObject::connect(grade, &QTableView::clicked, caixa, [caixa] {
        if (caixa->isEnabled()) caixa->setFocus();
    });
}

bool ValoresCabem(const QList<QLineEdit*>& caixas, int digitosInteiros, const QString& titulo) {
    for (QLineEdit* caixa : caixas) {
        if (ValorCabe(caixa->text(), digitosInteiros)) continue;
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, titulo);
        caixa->setFocus();
        return false;
    }
    return true;
}

void PreencheListasDoZoneamento(QComboBox* exercicios, QComboBox* zonas) {
    PreencheCombo(exercicios, QStringLiteral("select distinct Exercicio from TbZoneamento order by Exercicio"),
                  QStringLiteral("Exercicio"));
    PreencheCombo(zonas, QStringLiteral("select distinct Zona from TbZoneamento order by Zona"), QStringLiteral("Zona"));
}

void MostraUnidadesDaZona(QTableView* grade, const QString& exercicio, const QString& zona) {
    // If either value is blank, the grid is cleared instead of querying with an empty key.
    if (exercicio.trimmed().isEmpty() || zona.trimmed().isEmpty()) {
        if (ModeloGrade* m = ModeloDaGrade(grade)) m->limpa();
        return;
    }
    MostraNaGrade(grade, LeConsulta(SqlUnidadesDaZona(exercicio.trimmed(), zona.trimmed())));
}
