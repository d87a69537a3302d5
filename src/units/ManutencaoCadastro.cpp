/*
 * Four maintenance routines of the unit register. Each first counts its rows, then walks the table
 * in key blocks through PercorreEmBlocos and sends one or two set-oriented statements per block
 * through ExecutaOuFalha. Before each statement it updates an Andamento, which shares the
 * routine's result: passo names the statement under way, and ficou says what a failure would leave
 * behind. ficou moves forward only after a block's statements return, so the catch always reports
 * the state the database holds. RegistraRotinasManutencao wraps the routines for the menu and
 * turns an unsuccessful result into a thrown ErroExecucao.
 */
#include "ManutencaoCadastro.h"

#include "core/Blocos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"

#include <QHash>
#include <QStringList>

namespace {

// Where a run is, so that the statement the database refuses can be named
// with what the database then holds.
struct Andamento {
    QString rotina;  // "A marcação dos imóveis sem zona definida"
    QString passo;   // the statement under way: "a marcação das unidades dos lotes 00001 a 01000"
    QString ficou;   // what stays if it fails
    // Refers to the routine's own result, so falhou writes erro and mensagem straight into what
    // the routine returns. The Andamento lives on the routine's stack beside that result.
    ResultadoManutencao& r;

    // Sample message: "A marcação dos imóveis sem zona definida parou: o banco de dados recusou a
    // marcação das unidades dos lotes 00001 a 01000.", then the database's description and ficou,
    // each on its own line after a carriage return.
    void falhou(const ErroExecucao& e) {
        r.falha(e);
        r.mensagem = rotina + QStringLiteral(" parou: o banco de dados recusou ") + passo + QStringLiteral(".\r") +
                     e.descricao() + '\r' + ficou;
    }
};

// The ficou of every routine until its first block's statements succeed, including a failure in
// the initial count.
const QString NadaAlterado = QStringLiteral("Nada foi alterado.");

// Every count query here names its column n, and the value is read from that column.
long long conta(const QString& sql) { return LeConsulta(sql).inteiro(QStringLiteral("n")); }

// "das unidades 000001 a 002000", "da unidade 000007".
QString faixa(const QString& umNome, const QString& variosNomes, const BlocoDeChaves& b) {
    // A block of one key is named alone, for example "da unidade 000007", not as the range "000007
    // a 000007".
    if (b.primeira == b.ultima) return umNome + ' ' + b.primeira;
    return variosNomes + ' ' + b.primeira + QStringLiteral(" a ") + b.ultima;
}

// An empty table shows no bar: there is nothing to walk.
void avanca(const Rotinas::Progresso& progresso, int feitas, int total) {
    if (progresso && total > 0) progresso(feitas, total);
}

// A code as the server compares it in a key: trailing blanks and case do not count.
QString chaveDoCodigo(QString codigo) {
    while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
    // Only trailing blanks go; leading ones stay. Example: "ab12  " becomes "AB12", so "AB12" and
    // "ab12 " fall on the same key.
    return codigo.toUpper();
}

}  // namespace

// Per block: read the rows of TbTmpPadrao, collapse repeated units, build five value tuples per
// unit, then delete and reinsert the unit's parameter-001 items in one transaction.
ResultadoManutencao ImportaPadraoEdificacao(const Rotinas::Progresso& progresso, int bloco) {
    ResultadoManutencao r;
    Andamento a{QStringLiteral("A importação do padrão de edificação"), QStringLiteral("a leitura da tabela TbTmpPadrao"),
                NadaAlterado, r};
    try {
        // The comparison with '' leaves out rows with an empty or null code, so they are neither
        // counted nor walked.
        const QString de = QStringLiteral(" from TbTmpPadrao t where t.cci > ''");
        const int total = int(conta(QStringLiteral("select count(*) as n") + de));
        int feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("t.cci"), de, bloco, [&](const BlocoDeChaves& b) {
            const QString destas = faixa(QStringLiteral("da unidade"), QStringLiteral("das unidades"), b);
            a.passo = QStringLiteral("a leitura das linhas de TbTmpPadrao ") + destas;
            const Recordset linhas = LeConsulta(QStringLiteral("select t.cci, t.Padrao from TbTmpPadrao t where ") +
                                                b.condicao + QStringLiteral(" order by t.cci"));
            // The rows in the order read: a unit listed again takes the later letter.
            QStringList ordem;
            // codigo keeps the last spelling read for a key, stripped of trailing blanks; padrao
            // keeps the last letter read.
            QHash<QString, QString> codigo, padrao;
            for (int i = 0; i < linhas.recordCount(); ++i) {
                QString cci = linhas.texto(i, QStringLiteral("cci"));
                const QString chave = chaveDoCodigo(cci);
                // The key enters ordem only the first time it appears, so each unit gets one set
                // of tuples even when listed several times.
                if (!padrao.contains(chave)) ordem << chave;
                while (cci.endsWith(QLatin1Char(' '))) cci.chop(1);
                codigo.insert(chave, cci);
                padrao.insert(chave, linhas.texto(i, QStringLiteral("Padrao")));
            }
            static const QString letras = QStringLiteral("ABCDE");
            QStringList valores;
            for (const QString& chave : ordem) {
                const QString cci = Aspas(codigo.value(chave));
                const QString letra = padrao.value(chave);
                // Example: letter "C" matches letras.at(2), giving items 0 to 4 as N, N, S, N, N.
                // The letters "c" or "F" match no position and give five N.
                for (int item = 0; item < 5; ++item)
                    valores << QStringLiteral("(") + cci + QStringLiteral(", '001', '2005', '") + QString::number(item) +
                                   QStringLiteral("', ") +
                                   (letra == letras.at(item) ? QStringLiteral("'S'") : QStringLiteral("'N'")) + ')';
            }

            // The block is written again whole when it loses to another
            // workstation: its rows are counted once it is committed.
            int postas = 0;
            a.passo = QStringLiteral("o início da gravação ") + destas;
            Transacao::falhaSe(ExecutaTransacao([&] {
                postas = 0;
                a.passo = QStringLiteral("a exclusão dos itens do parâmetro 001 ") + destas;
                // The join deletes the parameter-001 rows of every exercise for each unit of the
                // block listed in TbTmpPadrao. Units not listed there keep their rows.
                ExecutaOuFalha(QStringLiteral("delete c from TbCadastro_Tecnico_Imovel c join TbTmpPadrao t on t.cci = "
                                              "c.Imovel where c.Parametro_BCI = '001' and ") +
                               b.condicao);
                a.passo = QStringLiteral("a inclusão dos itens do parâmetro 001 ") + destas;
                // The guard keeps a statement with an empty values list from being sent.
                if (!valores.isEmpty())
                    postas = ExecutaOuFalha(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, "
                                                           "Parametro_BCI, Exercicio, Item, Selecionado) values ") +
                                            valores.join(QStringLiteral(", ")));
                a.passo = QStringLiteral("a confirmação da gravação ") + destas;
                return true;
            }));
            // Only inserted rows count as altered; the deleted rows are not added.
            r.alteradas += postas;

            // Counts rows read, duplicates included, to match the total counted from TbTmpPadrao.
            feitas += linhas.recordCount();
            r.lidas = feitas;
            a.ficou = QStringLiteral("As unidades até ") + b.ultima +
                      QStringLiteral(" ficaram com o padrão importado; as seguintes ficaram como estavam.");
            avanca(progresso, feitas, total);
        });
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        a.falhou(e);
    }
    return r;
}

// Three passes in a fixed order. Each pass counts its own total and restarts progress at zero, and
// sets passo and ficou before its count, so a refused count is named with what the earlier passes
// left.
ResultadoManutencao AcertaZoneamento(const Rotinas::Progresso& progresso, int bloco) {
    ResultadoManutencao r;
    Andamento a{QStringLiteral("O acerto do zoneamento"), QStringLiteral("a leitura das linhas de zoneamento"),
                NadaAlterado, r};
    try {
        // 1. The lot code of the zoning rows of every unit one of whose rows
        // carries a three-character lot, taken from the unit.
        const QString deZoneamento = QStringLiteral(" from TbZoneamento z where char_length(trim(z.Lote)) = 3");
        // The total counts zoning rows, while the blocks are keyed by z.Unidade and advance by
        // b.linhas.
        int total = int(conta(QStringLiteral("select count(*) as n") + deZoneamento));
        int feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("z.Unidade"), deZoneamento, bloco, [&](const BlocoDeChaves& b) {
            a.passo = QStringLiteral("o acerto do lote das linhas de zoneamento ") +
                      faixa(QStringLiteral("da unidade"), QStringLiteral("das unidades"), b);
            // The subquery picks the distinct units of the block that have a three-character lot
            // row. The update then rewrites every zoning row of those units, not only the short
            // ones. The null check leaves rows of a unit without a lot untouched.
            r.alteradas += ExecutaOuFalha(
                QStringLiteral("update TbZoneamento zo join (select distinct z.Unidade") + deZoneamento +
                QStringLiteral(" and ") + b.condicao +
                QStringLiteral(") s on s.Unidade = zo.Unidade join TbUndImobiliaria u on u.CCI = zo.Unidade "
                               "set zo.Lote = u.Lote where u.Lote is not null"));
            feitas += b.linhas;
            r.lidas += b.linhas;
            a.ficou = QStringLiteral("As linhas de zoneamento das unidades até ") + b.ultima +
                      QStringLiteral(" ficaram acertadas; as seguintes, a situação das unidades e o total de "
                                     "unidades dos lotes ficaram como estavam.");
            avanca(progresso, feitas, total);
        });
        // Those a three-character lot still marks belong to no registered
        // unit, or to one without a lot: there is no lot to take.

        // 2. The status mark of every unit.
        const QString deUnidades = QStringLiteral(" from TbUndImobiliaria u where u.CCI > ''");
        a.passo = QStringLiteral("a leitura das unidades");
        a.ficou = QStringLiteral("O lote das linhas de zoneamento ficou acertado; a situação das unidades e o total "
                                 "de unidades dos lotes ficaram como estavam.");
        total = int(conta(QStringLiteral("select count(*) as n") + deUnidades));
        feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("u.CCI"), deUnidades, bloco, [&](const BlocoDeChaves& b) {
            a.passo = QStringLiteral("a marcação da situação ") +
                      faixa(QStringLiteral("da unidade"), QStringLiteral("das unidades"), b);
            // The order of the case decides ties. A unit whose lot is missing or null gets 'Z'
            // even when it also has no zoning row; 'S/ZONA' is reached only when the lot exists.
            r.alteradas += ExecutaOuFalha(
                QStringLiteral("update TbUndImobiliaria u set u.TmpStatus_Unidade = case "
                               "when not exists (select 1 from TbLote l where l.Lote = u.Lote) then 'Z' "
                               "when not exists (select 1 from TbZoneamento z where z.Unidade = u.CCI) then 'S/ZONA' "
                               "else '' end where ") +
                b.condicao);
            feitas += b.linhas;
            r.lidas += b.linhas;
            a.ficou = QStringLiteral("O lote das linhas de zoneamento ficou acertado e a situação das unidades até ") +
                      b.ultima +
                      QStringLiteral(" ficou marcada; a das seguintes e o total de unidades dos lotes ficaram como "
                                     "estavam.");
            avanca(progresso, feitas, total);
        });

        // 3. The number of units of every lot.
        const QString deLotes = QStringLiteral(" from TbLote l where l.Lote > ''");
        a.passo = QStringLiteral("a leitura dos lotes");
        a.ficou = QStringLiteral("O lote das linhas de zoneamento e a situação das unidades ficaram acertados; o total "
                                 "de unidades dos lotes ficou como estava.");
        total = int(conta(QStringLiteral("select count(*) as n") + deLotes));
        feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("l.Lote"), deLotes, bloco, [&](const BlocoDeChaves& b) {
            a.passo = QStringLiteral("a contagem das unidades ") +
                      faixa(QStringLiteral("do lote"), QStringLiteral("dos lotes"), b);
            // A lot with no units gets 0, since count(*) over no rows is 0.
            r.alteradas += ExecutaOuFalha(QStringLiteral("update TbLote l set l.TotalUnidades = (select count(*) from "
                                                         "TbUndImobiliaria u where u.Lote = l.Lote) where ") +
                                          b.condicao);
            feitas += b.linhas;
            r.lidas += b.linhas;
            a.ficou = QStringLiteral("O lote das linhas de zoneamento e a situação das unidades ficaram acertados e "
                                     "os lotes até ") +
                      b.ultima + QStringLiteral(" recontados; o total de unidades dos seguintes ficou como estava.");
            avanca(progresso, feitas, total);
        });
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        a.falhou(e);
    }
    return r;
}

// Walks lots, not units. Each block's update reaches the units of the lots in the key range
// through the join, so lidas counts lots while alteradas counts unit rows changed.
ResultadoManutencao RotBCISemZona(const QString& exercicio, const Rotinas::Progresso& progresso, int bloco) {
    ResultadoManutencao r;
    Andamento a{QStringLiteral("A marcação dos imóveis sem zona definida"), QStringLiteral("a leitura dos lotes"),
                NadaAlterado, r};
    try {
        const QString deLotes = QStringLiteral(" from TbLote l where l.Lote > ''");
        const int total = int(conta(QStringLiteral("select count(*) as n") + deLotes));
        int feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("l.Lote"), deLotes, bloco, [&](const BlocoDeChaves& b) {
            a.passo = QStringLiteral("a marcação das unidades ") +
                      faixa(QStringLiteral("do lote"), QStringLiteral("dos lotes"), b);
            // The lowest zone stands for a lot whose rows name several, as the
            // first row in the zoning key's order.
            r.alteradas += ExecutaOuFalha(
                QStringLiteral("update TbUndImobiliaria u join TbLote l on l.Lote = u.Lote set u.SelecaoEspecial = "
                               "coalesce((select min(z.Zona) from TbZoneamento z where z.Lote = l.Lote and "
                               "z.Exercicio = ") +
                Aspas(exercicio) + QStringLiteral("), 'X') where ") + b.condicao);
            feitas += b.linhas;
            r.lidas = feitas;
            a.ficou = QStringLiteral("As unidades dos lotes até ") + b.ultima +
                      QStringLiteral(" ficaram marcadas; as dos seguintes ficaram como estavam.");
            avanca(progresso, feitas, total);
        });
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        a.falhou(e);
    }
    return r;
}

// Walks the built units in u.CCI blocks and marks each with a single update whose if picks ' ' or
// 'Y'.
ResultadoManutencao RotBCIEdfSemCadTecnico(const QString& exercicio, const Rotinas::Progresso& progresso, int bloco) {
    ResultadoManutencao r;
    Andamento a{QStringLiteral("A marcação dos imóveis edificados sem cadastro técnico"),
                QStringLiteral("a leitura das unidades edificadas"), NadaAlterado, r};
    try {
        const QString deEdificadas = QStringLiteral(" from TbUndImobiliaria u where u.AreaEdificada > 0");
        const int total = int(conta(QStringLiteral("select count(*) as n") + deEdificadas));
        int feitas = 0;
        avanca(progresso, feitas, total);
        PercorreEmBlocos(QStringLiteral("u.CCI"), deEdificadas, bloco, [&](const BlocoDeChaves& b) {
            a.passo = QStringLiteral("a marcação ") + faixa(QStringLiteral("da unidade"), QStringLiteral("das unidades"), b);
            // The AreaEdificada filter is repeated in the update, so units that are not built stay
            // unmarked whatever b.condicao selects. One survey row of any parameter in the
            // exercise is enough for ' '.
            r.alteradas += ExecutaOuFalha(
                QStringLiteral("update TbUndImobiliaria u set u.SelecaoEspecial = if(exists(select 1 from "
                               "TbCadastro_Tecnico_Imovel c where c.Imovel = u.CCI and c.Exercicio = ") +
                Aspas(exercicio) + QStringLiteral("), ' ', 'Y') where u.AreaEdificada > 0 and ") + b.condicao);
            feitas += b.linhas;
            r.lidas = feitas;
            a.ficou = QStringLiteral("As unidades edificadas até ") + b.ultima +
                      QStringLiteral(" ficaram marcadas; as seguintes ficaram como estavam.");
            avanca(progresso, feitas, total);
        });
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        a.falhou(e);
    }
    return r;
}

// Each wrapper drops the result and keeps only its failure as an exception. The bloco defaults of
// the header apply.
void RegistraRotinasManutencao() {
    using Rotina = std::function<ResultadoManutencao(const Rotinas::Progresso&)>;
    const auto registra = [](const QString& nome, Rotina rotina) {
        Rotinas::registra(nome, Rotinas::RotinaComProgresso([rotina](const Rotinas::Progresso& progresso) {
                              const ResultadoManutencao r = rotina(progresso);
                              // A failure with error number 0 is reported as ErroComandoBanco, so
                              // the thrown error always carries a nonzero number.
                              if (!r.sucesso)
                                  throw ErroExecucao(r.erro.numero ? r.erro.numero : ErroComandoBanco, r.mensagem);
                          }));
    };
    registra(QStringLiteral("MnuManuPadrao"), [](const Rotinas::Progresso& p) { return ImportaPadraoEdificacao(p); });
    registra(QStringLiteral("AcertaZona"), [](const Rotinas::Progresso& p) { return AcertaZoneamento(p); });
    // ExercicioAtual is read when the menu runs the routine, not at registration, so a change of
    // the working exercise is followed.
    registra(QStringLiteral("RotBCISemZona"),
             [](const Rotinas::Progresso& p) { return RotBCISemZona(ExercicioAtual, p); });
    registra(QStringLiteral("RotBCIEdfSemCadTecnico"),
             [](const Rotinas::Progresso& p) { return RotBCIEdfSemCadTecnico(ExercicioAtual, p); });
}
