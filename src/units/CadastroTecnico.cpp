/*
 * Reads and writes a property unit's survey answers. Parameters live per exercise in
 * TbParametrosBci, and answers live in TbCadastro_Tecnico_Imovel as rows keyed by unit, parameter,
 * exercise and item position. Position k answers the k-th non-blank item line of the parameter, so
 * every query limits positions to 0..ultimo through DaResposta. AbreParametroCadastroTecnico
 * strings the steps together: it copies the parameter, then the answer, from an earlier exercise,
 * creates a blank answer when none was found, then reads the marks. GravaRespostaCadastroTecnico
 * writes the marks back with inserts that update existing rows.
 */
#include "CadastroTecnico.h"

#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"
#include "core/ValorSql.h"

namespace {

// Every column of a parameter but its exercise, in the table's order.
const QString ColunasParametro = QStringLiteral(
    "Parametro_BCI, Descricao, Item1, Desc1, Ptos1, Item2, Desc2, Ptos2, Item3, Desc3, Ptos3, Item4, Desc4, Ptos4, "
    "Item5, Desc5, Ptos5, Item6, Desc6, Ptos6, Item7, Desc7, Ptos7, Item8, Desc8, Ptos8, Gera_Pontos, "
    "Tipo_Resposta, BaseLegal, FatorCorrecao, TipoFator");

// The item positions 0 to ultimo as a text list: the column is a text, and
// compared with a number the server would convert every stored value.
QString Posicoes(int ultimo) {
    // Each position goes through Aspas. For example, ultimo 2 gives "(" + Aspas("0") + "," +
    // Aspas("1") + "," + Aspas("2") + ")". A negative ultimo would give "()", and the callers only
    // pass 0 or more.
    QStringList p;
    for (int i = 0; i <= ultimo; ++i) p << Aspas(QString::number(i));
    return QStringLiteral("(") + p.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString DaResposta(const QString& cci, const QString& parametro, int ultimo) {
    // Limiting Item to 0..ultimo makes rows past the parameter's current line count count neither
    // as an answer nor as something to copy.
    return QStringLiteral(" where Imovel = ") + Aspas(cci) + QStringLiteral(" and Parametro_BCI = ") +
           Aspas(parametro) + QStringLiteral(" and Item in ") + Posicoes(ultimo);
}

// Exercises are four-digit years kept as text: compared as text they keep
// their order.
QString AntesDe(const QString& exercicio) {
    // This is a half-open range. With exercicio "2024" it keeps exercises from "2005" up to
    // "2023".
    return QStringLiteral(" and Exercicio < ") + Aspas(exercicio) + QStringLiteral(" and Exercicio >= ") +
           Aspas(QString::number(PrimeiroExercicioCadastroTecnico));
}

// The latest exercise before this one (from 2005 on) with the unit's answer.
QString ExercicioAnteriorDaResposta(const QString& cci, const QString& parametro, int ultimo,
                                    const QString& exercicio) {
    // When no earlier exercise has the answer, the max is null. The callers treat the empty text
    // this gives as "none".
    return LeConsulta(QStringLiteral("select max(Exercicio) as e from TbCadastro_Tecnico_Imovel") +
                      DaResposta(cci, parametro, ultimo) + AntesDe(exercicio))
        .texto(QStringLiteral("e"));
}

Recordset RespostaDoExercicio(const QString& cci, const QString& parametro, int ultimo, const QString& exercicio) {
    // PoeMarcas places each row by its parsed position, so the text ordering of Item only decides
    // which row's quantity is read last.
    return LeConsulta(QStringLiteral("select Item, Quantidade, Selecionado from TbCadastro_Tecnico_Imovel") +
                      DaResposta(cci, parametro, ultimo) + QStringLiteral(" and Exercicio = ") + Aspas(exercicio) +
                      QStringLiteral(" order by Item"));
}

bool UnidadeGravada(const QString& cci) {
    // A blank code returns false without querying the database.
    return !cci.trimmed().isEmpty() &&
           !LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(cci)).vazio();
}

void PoeMarcas(RespostaCadastroTecnico& r, const Recordset& rs) {
    for (int i = 0; i < rs.recordCount(); ++i) {
        bool ok = false;
        // Rows whose Item does not parse, or falls outside the marks, are skipped. Their marks
        // keep the false set by the caller.
        const int item = rs.texto(i, QStringLiteral("Item")).trimmed().toInt(&ok);
        if (ok && item >= 0 && item < r.marcas.size())
            r.marcas[item] = rs.texto(i, QStringLiteral("Selecionado")).trimmed() == QLatin1String("S");
        // Each non-null quantity overwrites the previous one, so the last such row in Item order
        // is kept. If every row is null, quantidade stays empty.
        const QVariant q = rs.valor(i, QStringLiteral("Quantidade"));
        if (!q.isNull()) r.quantidade = Decimal::leSql(q.toString());
    }
}

}  // namespace

QString SqlParametrosCadastroTecnico(const QString& exercicio) {
    // Only the SQL text is built here; the caller runs it.
    return QStringLiteral("select Parametro_BCI, Descricao, Tipo_Resposta, Gera_Pontos from TbParametrosBci "
                          "where Exercicio = ") +
           Aspas(exercicio) + QStringLiteral(" order by Parametro_BCI");
}

ParametroCadastroTecnico LeParametroCadastroTecnico(const QString& parametro, const QString& exercicio) {
    ParametroCadastroTecnico p;
    p.codigo = parametro;
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbParametrosBci where Parametro_BCI = ") +
                                    Aspas(parametro) + QStringLiteral(" and Exercicio = ") + Aspas(exercicio));
    // With no row the parameter returns with encontrado false and no lines, but with its code set.
    if (rs.vazio()) return p;
    p.encontrado = true;
    p.descricao = rs.texto(QStringLiteral("Descricao"));
    p.tipoResposta = rs.texto(QStringLiteral("Tipo_Resposta")).trimmed();
    for (int n = 1; n <= 8; ++n) {
        const QString item = rs.texto(QStringLiteral("Item%1").arg(n));
        if (item.trimmed().isEmpty()) continue;
        p.linhas << item + QLatin1Char(' ') + rs.texto(QStringLiteral("Desc%1").arg(n)).left(45);
    }
    return p;
}

// Any other type, including a blank one, has no hint.
QString DicaTipoResposta(const QString& tipoResposta) {
    if (tipoResposta == QLatin1String("0"))
        return QStringLiteral("Marque o item e informe a quantidade existente na unidade imobiliária. \n");
    if (tipoResposta == QLatin1String("1"))
        return QStringLiteral("Marque um ou mais itens encontrados na unidade imobiliária. \n"
                              "Clique em Gravar para Salva as alterações.");
    if (tipoResposta == QLatin1String("2"))
        return QStringLiteral("Escolha somente um item correspondente ao encontrado na unidade imobiliária. \n");
    return {};
}

bool CopiaParametroDeExercicioAnterior(const QString& parametro, const QString& exercicio) {
    const QString doParametro = QStringLiteral(" where Parametro_BCI = ") + Aspas(parametro);
    // An exercise that already has the parameter is never overwritten, and the function returns
    // false.
    if (!LeConsulta(QStringLiteral("select Parametro_BCI from TbParametrosBci") + doParametro +
                    QStringLiteral(" and Exercicio = ") + Aspas(exercicio))
             .vazio())
        return false;
    const QString anterior = LeConsulta(QStringLiteral("select max(Exercicio) as e from TbParametrosBci") +
                                        doParametro + AntesDe(exercicio))
                                 .texto(QStringLiteral("e"));
    // Nothing is copied when no exercise from 2005 up to the one before this has the parameter.
    if (anterior.isEmpty()) return false;
    // The insert-select copies every column in ColunasParametro from the earlier row and puts the
    // new exercise in place of the old one.
    ExecutaOuFalha(QStringLiteral("insert into TbParametrosBci (") + ColunasParametro +
                   QStringLiteral(", Exercicio) select ") + ColunasParametro + QStringLiteral(", ") +
                   Aspas(exercicio) + QStringLiteral(" from TbParametrosBci") + doParametro +
                   QStringLiteral(" and Exercicio = ") + Aspas(anterior));
    return true;
}

bool CopiaRespostaDeExercicioAnterior(const QString& cci, const QString& parametro, int itemMaximo,
                                      const QString& exercicio) {
    // Nothing is copied when itemMaximo is negative, or when the exercise already has any row
    // within the positions.
    if (itemMaximo < 0 || !RespostaDoExercicio(cci, parametro, itemMaximo, exercicio).vazio()) return false;
    const QString anterior = ExercicioAnteriorDaResposta(cci, parametro, itemMaximo, exercicio);
    if (anterior.isEmpty()) return false;
    // Positions past the parameter's last line stay behind.
    ExecutaOuFalha(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, "
                                  "Quantidade, Item, Selecionado) select Imovel, Parametro_BCI, ") +
                   Aspas(exercicio) +
                   QStringLiteral(", Quantidade, Item, Selecionado from TbCadastro_Tecnico_Imovel") +
                   DaResposta(cci, parametro, itemMaximo) + QStringLiteral(" and Exercicio = ") + Aspas(anterior));
    return true;
}

RespostaCadastroTecnico AbreParametroCadastroTecnico(const QString& cci, const QString& parametro,
                                                     const QString& exercicio, bool grava) {
    RespostaCadastroTecnico r;
    // This is checked first. For an unsaved unit, grava is ignored and only the parameter is read.
    r.unidadeGravada = UnidadeGravada(cci);
    if (grava && r.unidadeGravada) {
        // The parameter copy, the answer copy and the blank rows form one transaction. A failing
        // statement leaves its error in r.erro.
        r.erro = ExecutaTransacao([&] {
            // The result is not needed: the parameter is read just after, whether it was copied or
            // already there.
            CopiaParametroDeExercicioAnterior(parametro, exercicio);
            const ParametroCadastroTecnico p = LeParametroCadastroTecnico(parametro, exercicio);
            // With no item lines, ultimo is -1 and no answer is copied or created.
            const int ultimo = int(p.linhas.size()) - 1;
            if (p.encontrado && ultimo >= 0) {
                CopiaRespostaDeExercicioAnterior(cci, parametro, ultimo, exercicio);
                // A first answer: one unmarked row per line, without quantity.
                if (RespostaDoExercicio(cci, parametro, ultimo, exercicio).vazio()) {
                    for (int i = 0; i <= ultimo; ++i)
                        ExecutaOuFalha(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, "
                                                      "Quantidade, Item, Selecionado, Exercicio) values (") +
                                       Aspas(cci) + QLatin1Char(',') + Aspas(parametro) +
                                       QStringLiteral(", 0, ") + Aspas(QString::number(i)) +
                                       QStringLiteral(", 'N', ") + Aspas(exercicio) + QLatin1Char(')'));
                }
            }
            return true;
        });
        // On a failure the result goes back without sucesso and without the parameter or marks.
        if (r.erro) return r;
    }
    // The parameter is read again outside the transaction, so it includes a copy just made.
    r.parametro = LeParametroCadastroTecnico(parametro, exercicio);
    // The marks are sized to the lines and start unmarked, so lines without a row show as
    // unmarked.
    r.marcas = QVector<bool>(r.parametro.linhas.size(), false);
    // sucesso is set even when only the parameter could be read: an unsaved unit, a missing
    // parameter or one without lines returns here with no marks set.
    r.sucesso = true;
    const int ultimo = int(r.parametro.linhas.size()) - 1;
    if (!r.unidadeGravada || !r.parametro.encontrado || ultimo < 0) return r;
    Recordset rs = RespostaDoExercicio(cci, parametro, ultimo, exercicio);
    r.exercicioLido = exercicio;
    // Only without grava is the earlier exercise read directly. With grava, the copy already put
    // those rows into this exercise.
    if (rs.vazio() && !grava) {
        // Shown as the copy would bring it, without copying.
        r.exercicioLido = ExercicioAnteriorDaResposta(cci, parametro, ultimo, exercicio);
        if (!r.exercicioLido.isEmpty()) rs = RespostaDoExercicio(cci, parametro, ultimo, r.exercicioLido);
    }
    // exercicioLido is cleared when no rows were found in either exercise.
    if (rs.vazio()) r.exercicioLido.clear();
    PoeMarcas(r, rs);
    return r;
}

QString TextoUnidadeNaoGravadaCadastroTecnico() {
    return QStringLiteral("Grave a unidade antes de preencher o boletim de cadastro.");
}

ResultadoCadastroTecnico GravaRespostaCadastroTecnico(const QString& cci, const QString& parametro,
                                                      const QString& exercicio, const QVector<bool>& marcas,
                                                      const Decimal& quantidade) {
    ResultadoCadastroTecnico r;
    // An alteration of the unit: the unit screen's right, asked by the writer itself.
    if (const std::optional<RecusaDireito> semDireito =
            RecusaGravacao(QStringLiteral("FrmTbImovel"), ModoEdicao::Alteracao)) {
        r.recusa(semDireito->texto);
        return r;
    }
    try {
        // The existence query can throw. The error is turned into a failure of the result instead
        // of escaping.
        if (!UnidadeGravada(cci)) {
            r.recusa(TextoUnidadeNaoGravadaCadastroTecnico());
            return r;
        }
    } catch (const ErroExecucao& e) {
        r.falha(e);
        return r;
    }
    r.erro = ExecutaTransacao([&] {
        // The quantity is rounded to 2 places and formatted once, and every row gets that same
        // value.
        const QString qtd = ValorSql::valor(quantidade.arredonda(2)).sql();
        // Item positions are the mark indexes 0..marcas.size()-1. Rows at higher positions are
        // left as they are.
        for (int i = 0; i < marcas.size(); ++i) {
            const QString s = marcas.at(i) ? QStringLiteral("'S'") : QStringLiteral("'N'");
            // When the insert hits an existing key, only the quantity and the mark of that row are
            // updated.
            ExecutaOuFalha(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, "
                                          "Item, Quantidade, Selecionado) values (") +
                           Aspas(cci) + QLatin1Char(',') + Aspas(parametro) + QLatin1Char(',') + Aspas(exercicio) +
                           QLatin1Char(',') + Aspas(QString::number(i)) + QLatin1Char(',') + qtd + QLatin1Char(',') +
                           s + QStringLiteral(") on duplicate key update Quantidade = ") + qtd +
                           QStringLiteral(", Selecionado = ") + s);
        }
        return true;
    });
    if (r.erro) return r;
    r.sucesso = true;
    return r;
}

bool BoletimSemParametros(const QString& cci) {
    // Both not-exists tests run in one query. The result is 1 only when the unit, trimmed, has no
    // answer rows and TbParametrosBci has no rows at all.
    return LeConsulta(QStringLiteral("select not exists (select 1 from TbCadastro_Tecnico_Imovel where Imovel = ") +
                      Aspas(cci.trimmed()) +
                      QStringLiteral(") and not exists (select 1 from TbParametrosBci) as vazia"))
               .inteiro(QStringLiteral("vazia")) == 1;
}

QString TextoParametrosBciVazia() { return QStringLiteral("Atenção - A tabela de parâmetros do BCI está vazia..."); }
