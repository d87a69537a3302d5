/*
 * Turns a statement request into an opened report: the model picks the report file, the formula
 * fields are filled for that model, and the request's filters become a selection formula. The two
 * statements filter on the notice tables' fields and the accounting map on the entry table's. Each
 * chosen filter is joined with "and", and the period is always added last.
 */
#include "DemonstrativoArrecadacao.h"

#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "reports/AberturaRelatorio.h"
#include "reports/FormulaSelecao.h"

namespace {

// A filter is off only when the trimmed, upper-cased text equals the given word, so "todas" and "
// Todas " both mean every value, while an empty text counts as chosen.
bool escolhido(const QString& texto, const char* nenhum) { return texto.trimmed().toUpper() != QLatin1String(nenhum); }

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString ArquivoDemonstrativo(ModeloDemonstrativo modelo) {
    switch (modelo) {
    case ModeloDemonstrativo::Sintetico: return QStringLiteral("demosinte.rpt");
    case ModeloDemonstrativo::Analitico: return QStringLiteral("democonta.rpt");
    case ModeloDemonstrativo::MapaContabil: break;
    }
    // MapaContabil breaks out of the switch and takes this file.
    return QStringLiteral("mapaarrecadacao.rpt");
}

QString SelecaoDemonstrativo(const PedidoDemonstrativo& p) {
    const bool mapa = p.modelo == ModeloDemonstrativo::MapaContabil;
    const QString conta = mapa ? QStringLiteral("{TbEscrituracao.Conta}") : QStringLiteral("{tbcontas.Conta}");
    const QString cod = mapa ? QStringLiteral("{TbEscrituracao.codbaixa}") : QStringLiteral("{tbavisobaixa.codbaixa}");
    const QString dataCampo = mapa ? QStringLiteral("{TbEscrituracao.Data}") : QStringLiteral("{tbavisobaixa.Data}");
    QString s;
    auto junta = [&s](const QString& condicao) {
        // Only a condition that follows another gets " and "; the trimmed test stops the first
        // condition, which may begin with a space, from being joined to nothing.
        if (!s.trimmed().isEmpty()) s += QStringLiteral(" and ");
        s += condicao;
    };
    // Only the leading code of the text is compared: for an account "12 Banco" the filter is on
    // "12", and a posting code keeps its first three characters.
    if (escolhido(p.conta, "TODAS")) junta(conta + QLatin1Char('=') + AspasFormula(p.conta.left(2)));
    if (escolhido(p.codBaixa, "TODAS")) junta(QLatin1Char(' ') + cod + QLatin1Char('=') + AspasFormula(p.codBaixa.left(3)));
    if (escolhido(p.contabil, "TODOS"))
        junta(QStringLiteral(" {tbescrituracao.Codigo_Contabil}=") + AspasFormula(p.contabil));
    // The period is always added, so the returned formula is never empty even when no filter is
    // chosen.
    junta(QStringLiteral(" (") + dataCampo + QStringLiteral(" in Date (") + FormataDataRelatorio(p.inicio) +
          QStringLiteral(") to Date (") + FormataDataRelatorio(p.fim) + QStringLiteral("))"));
    return s;
}

std::unique_ptr<Relatorio> PreparaDemonstrativo(const PedidoDemonstrativo& p) {
    std::unique_ptr<Relatorio> r = AbreRelatorio(ArquivoDemonstrativo(p.modelo));
    const QString periodo = data(p.inicio) + QStringLiteral(" a ") + data(p.fim);
    switch (p.modelo) {
    case ModeloDemonstrativo::Sintetico:
    case ModeloDemonstrativo::Analitico:
        DefineCabecalhoPadrao(*r);
        r->defineTextoFormula(3, ((p.modelo == ModeloDemonstrativo::Sintetico
                                       ? QStringLiteral("DEMONSTRATIVO DA ARRECADAÇÃO SINTÉTICO - Período ")
                                       : QStringLiteral("DEMONSTRATIVO DA ARRECADAÇÃO ANALÍTICO - Período ")) +
                                  periodo)
                                     .trimmed());
        break;
    case ModeloDemonstrativo::MapaContabil:
        // The map does not take the standard header; it sets fields 1 and 3 to 7 itself, while the
        // statements take the standard header and put their title with the period in field 3.
        r->defineTextoFormula(1, NomePrefeitura.trimmed());
        r->defineTextoFormula(3, data(p.inicio));
        r->defineTextoFormula(4, data(p.fim));
        r->defineTextoFormula(5, TituloRelatorio());
        r->defineTextoFormula(6, p.conta);
        r->defineTextoFormula(7, p.codBaixa);
        break;
    }
    r->defineSelecao(SelecaoDemonstrativo(p));
    return r;
}
