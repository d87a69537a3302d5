/*
 * Builds a new exercise's assessment base as one transaction of set-oriented SQL statements.
 * etapas turns a request into named steps. Each step deletes the target's rows and inserts the
 * model's rows under the target's year, with money columns raised through elevado. The survey
 * steps instead fill only what is missing. CriaBaseExercicio first checks the years, the model's
 * zones and the target's DAMs outside the transaction. It then runs every step in order, keeping
 * track of which step is running so that a failure names it.
 */
#include "BaseExercicio.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Transacao.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace {

// Decodes the literal as UTF-8, so that accented texts come out right.
QString S(const char* t) { return QString::fromUtf8(t); }

// Exercises before this one hold no survey data worth carrying over.
const char* const PrimeiroExercicio = "2005";

// Exactly four characters, each a digit: "2024" passes, " 2024" and "24" do not (callers trim
// first).
bool ehAno(const QString& t) {
    if (t.size() != 4) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// "(col + col * F)" rounded to cents, for each raised column; the plain
// column when the percentage is zero.
QString elevado(const QString& coluna, const Decimal& percentual) {
    // A zero percentage leaves the column untouched, with no rounding. Example: 5 gives the factor
    // 5/100, so a value of 100 becomes ROUND(100 + 100 * 0.05, 2) = 105.00.
    if (percentual.isZero()) return coluna;
    const QString fator = (percentual / Decimal(100)).toSql(Decimal::Casas);
    return QStringLiteral("ROUND(%1 + %1 * %2, 2)").arg(coluna, fator);
}

// Builds the select list: each column through f, joined by commas in the column order, so it lines
// up with the insert's column list.
QString lista(const QStringList& colunas, const std::function<QString(const QString&)>& f) {
    QStringList r;
    for (const QString& c : colunas) r << f(c);
    return r.join(QStringLiteral(", "));
}

// Deletes the target's rows of the table and inserts the model's rows with the
// target's exercise, each column through the given expression.
QStringList copiaDoModelo(const QString& tabela, const QStringList& colunas, const QString& modelo,
                          const QString& alvo, const std::function<QString(const QString&)>& expressao) {
    // The delete comes first, so a target that already has rows is replaced rather than
    // duplicated. Example: TbZona with Zona, Descricao, model 2023 and target 2024 gives the
    // delete of 2024 followed by an insert of (Exercicio, Zona, Descricao) selecting the quoted
    // 2024, Zona and Descricao from TbZona where Exercicio is 2023.
    return {QStringLiteral("delete from %1 where Exercicio = %2").arg(tabela, Aspas(alvo)),
            QStringLiteral("insert into %1 (Exercicio, %2) select %3, %4 from %1 where Exercicio = %5")
                .arg(tabela, colunas.join(QStringLiteral(", ")), Aspas(alvo), lista(colunas, expressao),
                     Aspas(modelo))};
}

// The identity expression: the column is copied as it is.
QString igual(const QString& c) { return c; }

// Built once, on the first call. The list has Parametro_BCI and Descricao, then Item, Desc and
// Ptos for 1 to 8, then five trailing columns: 31 in all. Exercicio is added by the caller.
const QStringList& ColunasParametros() {
    static const QStringList c = [] {
        QStringList r{QStringLiteral("Parametro_BCI"), QStringLiteral("Descricao")};
        for (int i = 1; i <= 8; ++i)
            r << QStringLiteral("Item%1").arg(i) << QStringLiteral("Desc%1").arg(i) << QStringLiteral("Ptos%1").arg(i);
        r << QStringLiteral("Gera_Pontos") << QStringLiteral("Tipo_Resposta") << QStringLiteral("BaseLegal")
          << QStringLiteral("FatorCorrecao") << QStringLiteral("TipoFator");
        return r;
    }();
    return c;
}

// An exercise without survey parameters gets those of its latest earlier
// exercise that has them; one that has them keeps them.
QString parametrosDe(const QString& exercicio) {
    // The subquery finds the latest exercise before the given one, from 2005 on. Example: with
    // parameters in 2021 and 2023, a request for 2025 copies 2023's rows. With none, max is null
    // and nothing is inserted. The not-exists clause makes a second run insert nothing.
    const QString colunas = ColunasParametros().join(QStringLiteral(", "));
    return QStringLiteral(
               "insert into TbParametrosBci (%1, Exercicio) select %1, %2 from TbParametrosBci "
               "where Exercicio = (select max(Exercicio) from TbParametrosBci where Exercicio < %2 and Exercicio >= %3) "
               "and not exists (select 1 from TbParametrosBci where Exercicio = %2)")
        .arg(colunas, Aspas(exercicio), Aspas(QLatin1String(PrimeiroExercicio)));
}

// A step's name, shown when it fails, and its statements, run in order.
struct Etapa {
    QString nome;
    QStringList comandos;
};

std::vector<Etapa> etapas(const PedidoBaseExercicio& p) {
    const QString& m = p.modelo;
    const QString& a = p.alvo;
    // The prices per m2 that the map percentage raises. The value map's other columns (zone, UFM
    // month and year, rates, coefficient) are copied unchanged.
    const QStringList precos{QStringLiteral("ValorM2Terreno"),     QStringLiteral("ValorM2Edificacao"),
                             QStringLiteral("ValorM2GalpaoComum"), QStringLiteral("ValorM2GalpaoIndustrial"),
                             QStringLiteral("ValorM2Gleba"),       QStringLiteral("ValorM2EdfPadrao01"),
                             QStringLiteral("ValorM2EdfPadrao02"), QStringLiteral("ValorM2EdfPadrao03"),
                             QStringLiteral("ValorM2EdfPadrao04"), QStringLiteral("ValorM2EdfPadrao05")};
    const QStringList planta{QStringLiteral("Zona"),
                             QStringLiteral("AnoUFM"),
                             QStringLiteral("MesUFM"),
                             QStringLiteral("ValorM2Terreno"),
                             QStringLiteral("ValorM2Edificacao"),
                             QStringLiteral("ValorM2GalpaoComum"),
                             QStringLiteral("ValorM2GalpaoIndustrial"),
                             QStringLiteral("ValorM2Gleba"),
                             QStringLiteral("AliquotaITUResidencial"),
                             QStringLiteral("AliquotaIPUResidencial"),
                             QStringLiteral("AliquotaITUComercial"),
                             QStringLiteral("AliquotaIPUComercial"),
                             QStringLiteral("CoeficienteEdificacao"),
                             QStringLiteral("ValorM2EdfPadrao01"),
                             QStringLiteral("ValorM2EdfPadrao02"),
                             QStringLiteral("ValorM2EdfPadrao03"),
                             QStringLiteral("ValorM2EdfPadrao04"),
                             QStringLiteral("ValorM2EdfPadrao05")};
    const QStringList zoneamento{QStringLiteral("Zona"),
                                 QStringLiteral("Distrito"),
                                 QStringLiteral("Setor"),
                                 QStringLiteral("Quadra"),
                                 QStringLiteral("Logradouro"),
                                 QStringLiteral("Lote"),
                                 QStringLiteral("Unidade"),
                                 QStringLiteral("Motivo_Insercao_Manual"),
                                 QStringLiteral("Usu_Insercao_Manual"),
                                 QStringLiteral("Data_Insercao_Manual"),
                                 QStringLiteral("Usu_Insercao_Automatica"),
                                 QStringLiteral("Data_Insercao_Automatica")};
    const Decimal pp = p.percentualPlanta;
    const Decimal pc = p.percentualConstrucao;

    std::vector<Etapa> r;
    // The steps run in this order inside one transaction, and the first failure stops the rest.
    r.push_back({S("1 - Zonas Fiscais"),
                 copiaDoModelo(QStringLiteral("TbZona"), {QStringLiteral("Zona"), QStringLiteral("Descricao")}, m, a,
                               igual)});
    r.push_back({S("2 - Planta de Valores"),
                 copiaDoModelo(QStringLiteral("TbPlanta"), planta, m, a, [&](const QString& c) {
                     return precos.contains(c) ? elevado(c, pp) : c;
                 })});
    r.push_back({S("3 - Valor do M2 Construção"),
                 copiaDoModelo(QStringLiteral("TbM2Construcao"),
                               {QStringLiteral("Ordem"), QStringLiteral("Pontuacao"), QStringLiteral("Valor")}, m, a,
                               [&](const QString& c) {
                                   return c == QLatin1String("Valor") ? elevado(c, pc) : c;
                               })});
    r.push_back({S("4 - Zoneamento Fiscal"), copiaDoModelo(QStringLiteral("TbZoneamento"), zoneamento, m, a, igual)});
    // The working exercise always gets its parameters; the target gets a second statement only
    // when it is a different year.
    QStringList parametros{parametrosDe(p.exercicioAtual)};
    if (p.alvo != p.exercicioAtual) parametros << parametrosDe(p.alvo);
    r.push_back({S("Parâmetros do Cadastro Técnico"), parametros});
    // Each unit without answers in the target takes those of its latest
    // earlier exercise; a unit that has answers in the target keeps them.
    r.push_back({S("Cadastro Técnico dos Imóveis"),
                 {QStringLiteral(
                      "insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Quantidade, Item, "
                      "Selecionado) select c.Imovel, c.Parametro_BCI, %1, c.Quantidade, c.Item, c.Selecionado "
                      "from TbCadastro_Tecnico_Imovel c join (select t.Imovel, max(t.Exercicio) as Ultimo "
                      "from TbCadastro_Tecnico_Imovel t join TbUndImobiliaria u on u.CCI = t.Imovel "
                      "where t.Exercicio < %1 and t.Exercicio >= %2 group by t.Imovel) e "
                      "on e.Imovel = c.Imovel and e.Ultimo = c.Exercicio "
                      "where not exists (select 1 from TbCadastro_Tecnico_Imovel x "
                      "where x.Imovel = c.Imovel and x.Exercicio = %1)")
                      .arg(Aspas(a), Aspas(QLatin1String(PrimeiroExercicio)))}});
    return r;
}

// A refusal decided before anything was written.
ResultadoBaseExercicio recusa(const QString& mensagem) {
    ResultadoBaseExercicio r;
    r.recusa(mensagem);
    return r;
}

// '\r' starts a new line of the message, before the driver's own text.
ResultadoBaseExercicio falha(const QString& etapa, const ErroBanco& e) {
    ResultadoBaseExercicio r;
    r.falha(e);
    r.etapa = etapa;
    r.mensagem = S("A criação parou na etapa \"") + etapa + S("\" e nenhum registro foi gravado.") +
                 QLatin1Char('\r') + e.descricao;
    return r;
}

}  // namespace

namespace TextosBaseExercicio {
QString Terminada() { return S("Atualização terminada"); }
}  // namespace TextosBaseExercicio

// A blank box means zero. Otherwise Decimal::leDigitado decides, and a text it cannot read gives
// no value.
std::optional<Decimal> PercentualDeAjuste(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return Decimal(0);
    return Decimal::leDigitado(t);
}

ResultadoBaseExercicio CriaBaseExercicio(const PedidoBaseExercicio& p) {
    // Trimmed so that " 2024" is checked and used as "2024".
    const QString modelo = p.modelo.trimmed();
    const QString alvo = p.alvo.trimmed();
    if (!ehAno(modelo) || !ehAno(alvo) || !ehAno(p.exercicioAtual))
        return recusa(S("Informe os exercícios com quatro algarismos."));
    // Copying an exercise onto itself would delete the very rows it copies.
    if (modelo == alvo) return recusa(S("O exercício a criar deve ser diferente do exercício modelo."));

    try {
        // The model must have at least one zone row; limit 1 stops at the first one found.
        if (LeConsulta(QStringLiteral("select Zona from TbZona where Exercicio = ") + Aspas(modelo) +
                       QStringLiteral(" limit 1"))
                .vazio())
            return recusa(S("Não existem registros na tabela de zoneamento referente a ") + modelo);
        const Recordset dams = LeConsulta(QStringLiteral("select count(*) as N from TbDam where Exercicio = ") +
                                          Aspas(alvo) + QStringLiteral(" and Receita = ") + Aspas(p.receitaIptu));
        // Up to 10 property-tax DAMs in the target are allowed; 11 refuse the copy.
        if (dams.inteiro(QStringLiteral("N")) > 10)
            return recusa(S("Já Existem lançamentos feitos para o exercicio ") + alvo + QLatin1Char('\r') +
                          S("Criação não permitida neste caso."));
    } catch (const ErroExecucao& e) {
        // A failed check is reported like a failed step, with the database error rebuilt from the
        // exception.
        return falha(S("Verificação dos exercícios"), ErroBanco{e.numero(), e.nativo(), e.descricao()});
    }

    // The steps must use the trimmed years that were checked, not the raw text of the request.
    PedidoBaseExercicio q = p;
    q.modelo = modelo;
    q.alvo = alvo;
    // The step a failure is told by: the beginning until the body runs, the
    // commit once every step went through.
    QString etapaAtual = S("Início da gravação");
    // A returned error means the body or the commit failed and the whole copy was rolled back.
    const ErroBanco e = ExecutaTransacao([&] {
        for (const Etapa& etapa : etapas(q)) {
            // Set before the statements run, so that a failure names the step in progress.
            etapaAtual = etapa.nome;
            for (const QString& sql : etapa.comandos) Transacao::falhaSe(Executa(sql));
        }
        // Reached only after every step has run; an error from here on belongs to the commit.
        etapaAtual = S("Confirmação da gravação");
        return true;
    });
    if (e) return falha(etapaAtual, e);
    ResultadoBaseExercicio r;
    r.sucesso = true;
    r.mensagem = TextosBaseExercicio::Terminada();
    return r;
}
