/*
 * Two repairs that the menu runs through Rotinas. The first fills each lot's built area and unit
 * count from one grouped read of the units, with one update per lot and no enclosing transaction.
 * The second adds the missing survey items of parameter 001 for each exercise in which a unit has
 * a DAM of revenue 001, block by block. A failed repair is thrown as ErroExecucao by the
 * registered wrappers.
 */
#include "ReparosCadastro.h"

#include "core/Blocos.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Rotinas.h"

#include <QDate>
#include <QHash>
#include <QStringList>

// Each lot is updated by its own statement. A refusal stops the loop with the earlier lots already
// written and no mensagem set, so the menu shows the database's description.
ResultadoReparo AtualizaAreaLotes(const ProgressoMotor& progresso) {
    ResultadoReparo r;
    try {
        const Recordset lotes = LeConsulta(QStringLiteral("select Lote from TbLote order by Lote"));
        // The totals of every lot in one read instead of one read per lot.
        const Recordset somas = LeConsulta(
            QStringLiteral("select Lote, count(CCI) as TotalUnidades, sum(AreaEdificada) as AreaEdificadaTotal "
                           "from TbUndImobiliaria group by Lote"));
        // Maps each lot code in the sums to its row. A lot with no units has no entry and keeps
        // its stored totals.
        QHash<QString, int> linhaDoLote;
        for (int i = 0; i < somas.recordCount(); ++i) linhaDoLote.insert(somas.texto(i, QStringLiteral("Lote")), i);

        const int total = lotes.recordCount();
        for (int i = 0; i < total; ++i) {
            const QString lote = lotes.texto(i, QStringLiteral("Lote"));
            const auto it = linhaDoLote.constFind(lote);
            // A lot whose units all have a null AreaEdificada has a null sum and is passed over,
            // so its unit count is not rewritten either.
            if (it != linhaDoLote.constEnd() && !somas.valor(*it, QStringLiteral("AreaEdificadaTotal")).isNull()) {
                ExecutaOuFalha(QStringLiteral("update TbLote set AreaEdificadaTotal = ") +
                               FormataValorSql(Decimal::leSql(somas.valor(*it, QStringLiteral("AreaEdificadaTotal"))).value_or(Decimal())) +
                               QStringLiteral(", TotalUnidades = ") +
                               QString::number(somas.valor(*it, QStringLiteral("TotalUnidades")).toLongLong()) +
                               QStringLiteral(" where Lote = ") + Aspas(lote));
                // gravados counts the lots updated, not the lots read.
                ++r.gravados;
            }
            // Reported after every lot, skipped or not. Example: with 10 lots, the third reports
            // (3, 10).
            if (progresso) progresso(i + 1, total);
        }
    } catch (const ErroExecucao& e) {
        r.falha(e);
        return r;
    }
    r.sucesso = true;
    return r;
}

// An empty cci walks every unit; otherwise only that unit is walked, and its filter is repeated
// inside the insert's subquery.
ResultadoReparo AtualizaCadastroTecnico(const QString& cci, const ProgressoMotor& progresso) {
    ResultadoReparo r;
    // The exercises 2005 to this year, written out: Exercicio is a text.
    QStringList exercicios;
    // Each year from 2005 through the current year, quoted one by one for the in list.
    for (int ano = 2005; ano <= QDate::currentDate().year(); ++ano) exercicios << Aspas(QString::number(ano));
    const QString deUnidades = QStringLiteral(" from TbUndImobiliaria u where u.CCI > ''") +
                               (cci.isEmpty() ? QString() : QStringLiteral(" and u.CCI = ") + Aspas(cci));
    QString passo = QStringLiteral("a leitura das unidades");
    QString ficou = QStringLiteral("Nada foi alterado.");
    try {
        const int total = int(LeConsulta(QStringLiteral("select count(*) as n") + deUnidades).inteiro(QStringLiteral("n")));
        int feitas = 0;
        if (progresso && total > 0) progresso(feitas, total);
        // Each block of units in one statement: the six answers of every
        // exercise in which the unit has a property-tax DAM, less those it has.
        PercorreEmBlocos(QStringLiteral("u.CCI"), deUnidades, 2000, [&](const BlocoDeChaves& b) {
            passo = QStringLiteral("a inclusão dos itens do parâmetro 001 ") +
                    (b.primeira == b.ultima ? QStringLiteral("da unidade ") + b.primeira
                                            : QStringLiteral("das unidades ") + b.primeira + QStringLiteral(" a ") +
                                                  b.ultima);
            // Crosses every unit-exercise pair that has a revenue-001 DAM with items 0 to 5,
            // marking item 5 'S' and the others 'N'. The not exists check skips items already
            // present, so running the repair again inserts nothing new.
            r.gravados += ExecutaOuFalha(
                QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Quantidade, Item, "
                               "Selecionado, Exercicio) select d.Imovel, '001', 0, i.Item, if(i.Item = '5', 'S', "
                               "'N'), d.Exercicio from (select distinct u.CCI as Imovel, dm.Exercicio from "
                               "TbUndImobiliaria u join TbDam dm on dm.Imovel = u.CCI where dm.Receita = '001' and "
                               "dm.Exercicio in (") +
                exercicios.join(QStringLiteral(", ")) + QStringLiteral(") and ") + b.condicao +
                (cci.isEmpty() ? QString() : QStringLiteral(" and u.CCI = ") + Aspas(cci)) +
                QStringLiteral(") d join (select '0' as Item union all select '1' union all select '2' union all "
                               "select '3' union all select '4' union all select '5') i where not exists (select 1 "
                               "from TbCadastro_Tecnico_Imovel c where c.Imovel = d.Imovel and c.Parametro_BCI = "
                               "'001' and c.Exercicio = d.Exercicio and c.Item = i.Item)"));
            feitas += b.linhas;
            // Moves forward only after the block's insert succeeds, so a failure names the last
            // finished unit.
            ficou = QStringLiteral("As unidades até ") + b.ultima +
                    QStringLiteral(" ficaram com os itens completos; as seguintes ficaram como estavam.");
            if (progresso) progresso(feitas, total);
        });
    } catch (const ErroExecucao& e) {
        r.falha(e);
        r.mensagem = QStringLiteral("A atualização do cadastro técnico parou: o banco de dados recusou ") + passo +
                     QStringLiteral(".\r") + e.descricao() + '\r' + ficou;
        return r;
    }
    r.sucesso = true;
    return r;
}

namespace {

// The menu entry shows a failed repair as the error it catches.
void falhaSe(const ResultadoReparo& r) {
    // A repair that set a message is shown with it; one without, such as AtualizaAreaLotes, shows
    // the database's own description.
    if (r.falhou()) throw ErroExecucao(r.erro.numero, r.mensagem.isEmpty() ? r.erro.descricao : r.mensagem);
}

}  // namespace

void RegistraRotinasReparos() {
    Rotinas::registra(QStringLiteral("AtualizaAreaLotes"),
                      [](const Rotinas::Progresso& progresso) { falhaSe(AtualizaAreaLotes(progresso)); });
    // The empty code makes the menu's repair cover every unit.
    Rotinas::registra(QStringLiteral("AtualizaCadastroTecnico"), [](const Rotinas::Progresso& progresso) {
        falhaSe(AtualizaCadastroTecnico(QString(), progresso));
    });
}
