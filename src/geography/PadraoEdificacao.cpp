/*
 * Works out each unit's building standard from its built area and rewrites the unit's parameter
 * "001" rows. casoPadrao turns the five ranges into a single SQL case expression, so the database
 * works out each standard and the rows are replaced set-wise. PadraoDaArea applies the same
 * highest-range-first rule in memory. AjustaPadraoPelaArea counts the units first, then walks them
 * by code in blocks. Each block's delete and insert run in one transaction, and progress is
 * reported after every block.
 */
#include "PadraoEdificacao.h"

#include "core/Blocos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// "case when u.AreaEdificada between 400 and 999 then 5 when ... end": the
// standard of each unit, the highest range first.
QString casoPadrao(const std::array<FaixaPadrao, 5>& faixas) {
    QString sql = QStringLiteral("case");
    // Counting down puts the highest standard's range first in the case expression. Since a SQL
    // case takes the first matching when, this is the same rule PadraoDaArea follows.
    for (int n = 5; n >= 1; --n) {
        const FaixaPadrao& f = faixas[size_t(n - 1)];
        if (!f.participa()) continue;
        sql += QStringLiteral(" when u.AreaEdificada between ") + ValorSql::valor(*f.de).sql() + QStringLiteral(" and ") +
               ValorSql::valor(*f.ate).sql() + QStringLiteral(" then ") + QString::number(n);
    }
    // Areas that fall in no range get 0, and the statements below drop those units with Padrao >
    // 0.
    return sql + QStringLiteral(" else 0 end");
}

long long conta(const QString& sql) { return LeConsulta(sql).valor(QStringLiteral("n")).toLongLong(); }

}  // namespace

FaixaPadrao FaixaPadrao::DosTextos(const QString& de, const QString& ate) { return {Decimal::leDigitado(de), Decimal::leDigitado(ate)}; }

int PadraoDaArea(const std::array<FaixaPadrao, 5>& faixas, const Decimal& area) {
    for (int n = 5; n >= 1; --n) {
        const FaixaPadrao& f = faixas[size_t(n - 1)];
        if (f.participa() && *f.de <= area && area <= *f.ate) return n;
    }
    return 0;
}

ResultadoPadrao AjustaPadraoPelaArea(const PedidoPadrao& p, const Rotinas::Progresso& progresso, int bloco) {
    ResultadoPadrao r;
    static const QRegularExpression soDigitos(QStringLiteral("^\\d+$"));
    const QString exercicio = p.exercicio.trimmed();
    // An exercise that is not all digits returns the default result without touching the database.
    // The same check keeps the quoted value to a plain number.
    if (!soDigitos.match(exercicio).hasMatch()) return r;
    try {
        // The >= 0 condition leaves out null and negative areas. Both the total and every block
        // use this same condition.
        const QString deUnidades = QStringLiteral(" from TbUndImobiliaria u where u.AreaEdificada >= 0");
        const int total = int(conta(QStringLiteral("select count(*) as n") + deUnidades));
        r.lidas = total;
        const bool algumaFaixa =
            std::any_of(p.faixas.begin(), p.faixas.end(), [](const FaixaPadrao& f) { return f.participa(); });
        const QString padrao = casoPadrao(p.faixas);
        const QString ex = Aspas(exercicio);

        int feitas = 0;
        if (progresso) progresso(feitas, total);
        PercorreEmBlocos(QStringLiteral("u.CCI"), deUnidades, bloco, [&](const QString& condicao, int n) {
            // With no range taking part no unit could get a standard, so each block only advances
            // the progress.
            if (algumaFaixa) {
                // The units of the block with their standard, then their rows
                // replaced in one go.
                const QString comPadrao = QStringLiteral("select lpad(trim(u.CCI), 6, '0') as Imovel, ") + padrao +
                                          QStringLiteral(" as Padrao") + deUnidades + QStringLiteral(" and ") +
                                          condicao;
                // Written again whole when it loses to another workstation:
                // its rows are counted once it is committed.
                int linhas = 0;
                Transacao::falhaSe(ExecutaTransacao([&] {
                    // Only units whose standard is above 0 lose their rows, so units outside every
                    // range keep the rows they had.
                    ExecutaOuFalha(QStringLiteral("delete c from TbCadastro_Tecnico_Imovel c join (") + comPadrao +
                                   QStringLiteral(") p on p.Imovel = c.Imovel and p.Padrao > 0 "
                                                  "where c.Parametro_BCI = '001' and c.Exercicio = ") +
                                   ex);
                    // Each unit is joined to the five items, and the item whose number plus one
                    // equals the standard gets 'S'. For example, standard 3 marks item '2'.
                    linhas = ExecutaOuFalha(
                        QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Item, "
                                       "Selecionado, Exercicio) select p.Imovel, '001', i.Item, "
                                       "if(i.Item + 1 = p.Padrao, 'S', 'N'), ") +
                        ex + QStringLiteral(" from (") + comPadrao +
                        QStringLiteral(") p join (select '0' as Item union all select '1' union all select '2' "
                                       "union all select '3' union all select '4') i where p.Padrao > 0"));
                    return true;
                }));
                // Each adjusted unit inserted exactly five rows, so 10 rows mean 2 units.
                r.ajustadas += linhas / 5;
            }
            feitas += n;
            if (progresso) progresso(feitas, total);
        });
        // This line is reached only after every block has been committed.
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        r.falha(e);
    }
    return r;
}
