/*
 * Holds the property-unit register's rules apart from its screen. The combo checks map a typed
 * text to its list entry by the number it begins with, read by NumeroInicial or DigitoInicial, and
 * ComLinhas builds the range warnings. AvaliaUnidade, PontosDoImovel and PrecoM2PorPontos compute
 * values for the form from typed text, the survey rows and the tax cache. GravaUnidade and
 * ExcluiUnidade ask the unit screen's right before any transaction. Inside ExecutaTransacao they
 * lock the rows they touch, write the unit and recount each lot involved through
 * AtualizaDadosLote. A save also rewrites the lot's values and the unit's zoning row.
 */
#include "Unidades.h"

#include "core/Codigos.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/ComandosGravacao.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "FotoUnidade.h"
#include "lots/Lotes.h"
#include "tax_engine/DadosImovel.h"

namespace {

// The text a combo shows when what was typed begins with no usable code; it is returned with
// valido false and no warning.
const QString Invalido = QStringLiteral("Dado Inválido");

// Indexed by code, so entry n stands for code n; Escolhe relies on this when it takes
// textos.at(code).
const QStringList Documentos = {
    QStringLiteral("0 - Não apresentado"), QStringLiteral("1 - Título Definitivo"),
    QStringLiteral("2 - Cessão de Direitos"), QStringLiteral("3 - Procuração"), QStringLiteral("4 - Outro")};

// ItensTipo is what the combo offers and TextosTipo what a checked text is rewritten to; both hold
// the same codes at the same positions.
const QStringList ItensTipo = {
    QStringLiteral("0-Não Edificado"), QStringLiteral("1-Casa"), QStringLiteral("2-Apto Frente"),
    QStringLiteral("3-Apto Fundos"), QStringLiteral("4-Quitinete"), QStringLiteral("5-Loja"),
    QStringLiteral("6-Sala/Sobreloja"), QStringLiteral("7-Telheiro"), QStringLiteral("8-Galpão Comum"),
    QStringLiteral("9-Galpão Industrial"), QStringLiteral("10-Quiosque"), QStringLiteral("11-Barraco"),
    QStringLiteral("12-Especial")};
const QStringList TextosTipo = {
    QStringLiteral("0 - Não Edificado"), QStringLiteral("1 - Casa"), QStringLiteral("2 - Apartamento Frente"),
    QStringLiteral("3 - Apartamento Fundos"), QStringLiteral("4 - Kitinete"), QStringLiteral("5 - Loja"),
    QStringLiteral("6 - Sala/Sobreloja"), QStringLiteral("7 - Telheiro"), QStringLiteral("8 - Galpão Comum"),
    QStringLiteral("9 - Galpão Indústrial"), QStringLiteral("10 - Quiosque"), QStringLiteral("11 - Barraco"),
    QStringLiteral("12 - Especial")};

const QStringList Ocupacoes = {QStringLiteral("0 - Não Informado"), QStringLiteral("1 - Ocupado"),
                               QStringLiteral("2 - Desocupado"), QStringLiteral("3 - Abandonado")};

// ItensUso is offered and TextosUso written back after a check. Both put a blank before one-digit
// codes, which NumeroInicial skips.
const QStringList ItensUso = {
    QStringLiteral(" 0-Não Informado"), QStringLiteral(" 1-Sem uso"), QStringLiteral(" 2-Residencial"),
    QStringLiteral(" 3-Comercial"), QStringLiteral(" 4-Prest.Serviços"), QStringLiteral(" 5-Serv.Público"),
    QStringLiteral(" 6-Associação"), QStringLiteral(" 7-Saúde"), QStringLiteral(" 8-Lazer"),
    QStringLiteral(" 9-Industrial"), QStringLiteral("10-Templo de qualquer culto"), QStringLiteral("11-Educação "),
    QStringLiteral("12-Outra")};
const QStringList TextosUso = {
    QStringLiteral(" 0-Não Informado"), QStringLiteral(" 1-Sem Uso"), QStringLiteral(" 2-Residencial"),
    QStringLiteral(" 3-Comercial"), QStringLiteral(" 4-Prest.Serviços"), QStringLiteral(" 5-Serv.Público"),
    QStringLiteral(" 6-Associação"), QStringLiteral(" 7-Saúde"), QStringLiteral(" 8-Lazer"),
    QStringLiteral(" 9-Industrial"), QStringLiteral("10-Templo de qualquer culto"), QStringLiteral("11-Educação"),
    QStringLiteral("12-Outra")};
// The use warning lists the codes with the blanks the clerks know them by.
const QStringList LinhasAvisoUso = {
    QStringLiteral(" 0-Não Informado"), QStringLiteral(" 1-Sem uso "), QStringLiteral(" 2-Residencial"),
    QStringLiteral(" 3-Comercial"), QStringLiteral(" 4-Prest.Serviços "), QStringLiteral(" 5-Serv.Público "),
    QStringLiteral(" 6-Associação "), QStringLiteral(" 7-Saúde"), QStringLiteral(" 8-Lazer "),
    QStringLiteral(" 9-Industrial "), QStringLiteral("10-Templo de qualquer culto "), QStringLiteral("11-Educação "),
    QStringLiteral("12-Outra")};

// Two-digit reason codes that are not positions in the list: CompletaMotivo finds them by prefix,
// never by index.
const QStringList Motivos = {
    QStringLiteral("01 - Demolido"), QStringLiteral("02 - Cadastro em Duplicidade"),
    QStringLiteral("03 - Unidade não existe, erro lançamento"), QStringLiteral("04 - Mudança na planta original"),
    QStringLiteral("99 - Outros motivos não relacionados")};

// Each line follows a carriage return, so the warning shows the heading and then one entry per
// line.
QString ComLinhas(const QString& inicio, const QStringList& linhas) {
    QString t = inicio;
    for (const QString& l : linhas) t += QLatin1Char('\r') + l;
    return t;
}

// The number the first two characters begin with, leading blanks skipped;
// -1 when they begin with no digit.
int NumeroInicial(const QString& texto) {
    // Only two characters are read, so codes stop at 99. " 2-Residencial" gives " 2", trimmed to
    // "2", so 2; "10-Templo" gives 10; "2-Sem" reads "2-" and stops at the dash, so 2.
    const QString dois = texto.left(2).trimmed();
    QString digitos;
    for (const QChar c : dois) {
        if (!c.isDigit()) break;
        digitos += c;
    }
    return digitos.isEmpty() ? -1 : digitos.toInt();
}

int DigitoInicial(const QString& texto) {
    // Unlike NumeroInicial, no blank is skipped and only one digit is read: " 5" gives -1 and "12"
    // gives 1.
    return !texto.isEmpty() && texto.at(0).isDigit() ? texto.at(0).digitValue() : -1;
}

// codigo must already be in range; the checks in ChecaTipoDado ("c > 4", "v > 12" and the like)
// run before every call.
CodigoChecado Escolhe(const QStringList& textos, int codigo) {
    return {textos.at(codigo), true, {}, false};
}

// The typed text stays and valido is false. The caller shows aviso, with the form's caption as its
// title when tituloDoForm is set.
CodigoChecado ComAviso(const QString& texto, const QString& aviso, bool tituloDoForm = false) {
    return {texto, false, aviso, tituloDoForm};
}

}  // namespace

CodigoChecado ChecaTipoDado(const QString& combo, const QString& texto) {
    const QString nome = combo.toLower();
    // Combo names are compared lower-cased, so the capitalisation of the name does not matter.
    if (nome == QLatin1String("cbodocumento")) {
        const int c = DigitoInicial(texto);
        // Document codes run from 0 to 4. A text starting with 7 warns with the whole document
        // list; a text starting with no digit gives the invalid text.
        if (c > 4) return ComAviso(texto, ComLinhas(QStringLiteral("Documento de posse inválido: "), Documentos));
        if (c >= 0) return Escolhe(Documentos, c);
        return {Invalido, false, {}, false};
    }
    if (nome == QLatin1String("cbotipoedificacao")) {
        // Building-type codes go up to 12. A two-digit code is taken from NumeroInicial; a
        // one-digit code must start the text, so "5-Loja" becomes "5 - Loja" while " 5-Loja" falls
        // through to the invalid text.
        const int v = NumeroInicial(texto);
        // This warning is a single sentence rather than a list, and its title is the form's
        // caption.
        if (v > 12) return ComAviso(texto, QStringLiteral("Tipo de edificação não é válida"), true);
        if (v >= 10) return Escolhe(TextosTipo, v);
        const int c = DigitoInicial(texto);
        if (c >= 0) return Escolhe(TextosTipo, c);
        return {Invalido, false, {}, false};
    }
    if (nome == QLatin1String("cboocupacaoedificacao")) {
        // Occupation codes run from 0 to 3, read from the first character only.
        const int c = DigitoInicial(texto);
        if (c > 3) return ComAviso(texto, ComLinhas(QStringLiteral("Ocupação da edificação inválida: "), Ocupacoes));
        if (c >= 0) return Escolhe(Ocupacoes, c);
        return {Invalido, false, {}, false};
    }
    if (nome == QLatin1String("cbouso")) {
        // Use codes from 0 to 12 are read with a leading blank skipped, so "2-Residencial" and "
        // 2-Residencial" both become TextosUso's " 2-Residencial".
        const int v = NumeroInicial(texto);
        if (v > 12) return ComAviso(texto, ComLinhas(QStringLiteral("Tipo de Edificação inválido: "), LinhasAvisoUso));
        if (v >= 0) return Escolhe(TextosUso, v);
        return {Invalido, false, {}, false};
    }
    // A combo with no code list passes through unchanged and valid.
    return {texto, true, {}, false};
}

// Also answers for CboMotivoDesativacao, which ChecaTipoDado does not check; an unknown combo gets
// an empty list.
QStringList ItensDaLista(const QString& combo) {
    const QString nome = combo.toLower();
    if (nome == QLatin1String("cbodocumento")) return Documentos;
    if (nome == QLatin1String("cbotipoedificacao")) return ItensTipo;
    if (nome == QLatin1String("cboocupacaoedificacao")) return Ocupacoes;
    if (nome == QLatin1String("cbouso")) return ItensUso;
    if (nome == QLatin1String("cbomotivodesativacao")) return Motivos;
    return {};
}

QString CodigoDoTexto(const QString& texto) {
    // "10-Templo" gives "10". A text with no leading number gives an empty string, not -1.
    const int v = NumeroInicial(texto);
    return v < 0 ? QString() : QString::number(v);
}

QStringList MotivosDesativacao() { return Motivos; }

QString CompletaMotivo(const QString& texto) {
    // Example: "1" reads as 1, is padded to "01" and matched to "01 - Demolido". "05" matches no
    // reason and comes back as "05". "xx" is no number and comes back untouched.
    const QString codigo = texto.trimmed().left(2);
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok) return texto;
    const QString dois = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    for (const QString& m : Motivos)
        if (m.startsWith(dois)) return m;
    return dois;
}

ValoresUnidade AvaliaUnidade(const QString& cci, const QString& exercicio, const QString& areaEdificada,
                             const QString& m2Edificacao, const Decimal& areaTerreno, const QString& m2Terreno) {
    ValoresUnidade v;
    // A typed text that is not a number counts as 0, so an empty area gives a building value of 0
    // instead of a failure.
    const Decimal area = Decimal::leDigitado(areaEdificada).value_or(Decimal());
    v.m2Edificacao = Decimal::leDigitado(m2Edificacao).value_or(Decimal());
    v.m2Terreno = Decimal::leDigitado(m2Terreno).value_or(Decimal());
    const Decimal edificacao = area * v.m2Edificacao;
    const Decimal terreno = areaTerreno * v.m2Terreno;
    // The corrections are asked for with the uncorrected values; index 0 holds the building's, 1
    // the land's. Example: 100 m2 at 50 is 5000, and a correction of 500 leaves 4500; 200 m2 of
    // land at 10 is 2000 with none; the total is 6500.
    const CorrecoesImovel c = CorrecoesDoImovel(exercicio, cci, edificacao, terreno);
    v.correcaoEdificacao = c.deducao[0];
    v.correcaoTerreno = c.deducao[1];
    v.descCorrecaoEdificacao = c.descricao[0];
    v.descCorrecaoTerreno = c.descricao[1];
    v.edificacao = edificacao - v.correcaoEdificacao;
    v.terreno = terreno - v.correcaoTerreno;
    v.total = v.edificacao + v.terreno;
    return v;
}

Decimal PontosDoImovel(const QString& cci, const QString& exercicio) {
    // A blank code returns zero without querying.
    if (cci.trimmed().isEmpty()) return Decimal();
    QString item = QStringLiteral("case c.Item");
    // Item '0' takes Ptos1, item '1' takes Ptos2, and so on up to item '7' taking Ptos8; any other
    // item adds 0.
    for (int i = 0; i < 8; ++i) item += QStringLiteral(" when '%1' then p.Ptos%2").arg(i).arg(i + 1);
    item += QStringLiteral(" else 0 end");
    // Each survey row joins the parameter row of the same exercise. Only chosen items of
    // parameters whose answer type is not '0' are summed.
    return LeConsulta(QStringLiteral("select sum(") + item +
                      QStringLiteral(") as n from TbCadastro_Tecnico_Imovel c join TbParametrosBci p on "
                                     "p.Parametro_BCI = c.Parametro_BCI and p.Exercicio = c.Exercicio "
                                     "where c.Imovel = ") +
                      Aspas(cci) + QStringLiteral(" and c.Exercicio = ") + Aspas(exercicio) +
                      QStringLiteral(" and c.Selecionado = 'S' and p.Tipo_Resposta <> '0'"))
        .decimal(QStringLiteral("n"));
}

std::optional<Decimal> PrecoM2PorPontos(const Decimal& pontos, const QString& exercicio) {
    // Off unless the parameter is exactly "1"; zero or negative points also give nothing.
    if (UsaParametroBci != QLatin1String("1") || !(pontos > Decimal())) return std::nullopt;
    // The cache is built afresh on each call; nothing is kept between calls here.
    CacheTributario cache;
    return PrecoPorPontuacao(cache.faixasPontuacao(exercicio), pontos);
}

QString RecusaUnidade(const PedidoUnidade& p) {
    // Checked in the order lot, holder, zone; the first missing one is the refusal returned.
    if (p.lote.trimmed().isEmpty())
        return QStringLiteral(" Grave o lote antes de solicitar a inclusão de uma unidade imobiliária");
    const ValorSql* dono = ValorDaColuna(p.campos, QStringLiteral("CodPessoa"));
    // The holder counts as missing when the column is absent, null, or an empty quoted string.
    if (!dono || dono->ehNulo() || dono->sql() == QLatin1String("''"))
        return QStringLiteral("Informe o proprietário do imóvel...");
    if (p.zona.trimmed().isEmpty()) return QStringLiteral("Informe a zona da qual o imóvel faz parte!!");
    return {};
}

void AtualizaDadosLote(const QString& lote) {
    const TotaisLote t = TotaisDoLote(lote);
    // A lot whose last unit went away shows no units and no built area; a lot
    // whose units have no area keeps the area it had.
    QString sets = QStringLiteral("TotalUnidades=") + QString::number(t.unidades);
    if (t.areaEdificada)
        sets += QStringLiteral(", AreaEdificadaTotal=") + ValorSql::valor(*t.areaEdificada).sql();
    else if (t.unidades == 0)
        sets += QStringLiteral(", AreaEdificadaTotal=0");
    // GravaUnidade and ExcluiUnidade call this inside their transaction after writing or removing
    // the unit row, so the count includes that change.
    ExecutaOuFalha(QStringLiteral("update TbLote set ") + sets + QStringLiteral(" where Lote=") + Aspas(lote));
}

namespace {

// The unit's one zoning row of the exercise: the row already in the zone
// kept (or another row of the exercise moved to the zone), any further row
// of the exercise removed, a new row when there was none.
void AtualizaZona(const QString& cci, const PedidoUnidade& p, const Recordset& lote) {
    // The shared filter covers this unit's rows in this exercise only; zoning of other exercises
    // is never touched.
    const QString daUnidade = QStringLiteral(" where Unidade=") + Aspas(cci) + QStringLiteral(" and Exercicio=") +
                              Aspas(p.exercicio);
    // Sorting by the comparison puts a row already in the requested zone first, then the others by
    // zone, and the first row is the one kept. Example: rows A and B with zone B asked keeps B and
    // deletes A; with zone C asked it keeps A, deletes B and moves A to C.
    const Recordset rs = LeConsulta(QStringLiteral("select Zona from TbZoneamento") + daUnidade +
                                    QStringLiteral(" order by Zona = ") + Aspas(p.zona) + QStringLiteral(" desc, Zona"));
    // The location comes from the locked lot row: Setor from CodBairro and Quadra from
    // QuadraInterna.
    const QString local = QStringLiteral("Distrito=") + Aspas(lote.texto(QStringLiteral("Distrito"))) +
                          QStringLiteral(", Setor=") + Aspas(lote.texto(QStringLiteral("CodBairro"))) +
                          QStringLiteral(", Quadra=") + Aspas(lote.texto(QStringLiteral("QuadraInterna"))) +
                          QStringLiteral(", Logradouro=") + Aspas(lote.texto(QStringLiteral("CodLogradouro"))) +
                          QStringLiteral(", Lote=") + Aspas(p.lote);
    if (rs.vazio()) {
        ExecutaOuFalha(QStringLiteral("insert into TbZoneamento set Exercicio=") + Aspas(p.exercicio) +
                       QStringLiteral(", Zona=") + Aspas(p.zona) + QStringLiteral(", Unidade=") + Aspas(cci) +
                       QStringLiteral(", ") + local);
        return;
    }
    const QString mantida = rs.texto(0, QStringLiteral("Zona"));
    // After this delete only rows in the kept zone remain; the update then moves them to the
    // requested zone and the lot's location.
    ExecutaOuFalha(QStringLiteral("delete from TbZoneamento") + daUnidade + QStringLiteral(" and Zona<>") +
                   Aspas(mantida));
    ExecutaOuFalha(QStringLiteral("update TbZoneamento set Zona=") + Aspas(p.zona) + QStringLiteral(", ") + local +
                   daUnidade);
}

void AtualizaInfoZonaLote(const PedidoUnidade& p) {
    QStringList sets;
    // A column is added only when the form gave that value; an absent value leaves the lot's
    // column as it was.
    const auto poe = [&sets](const char* coluna, const std::optional<Decimal>& v) {
        if (v) sets << QString::fromLatin1(coluna) + QLatin1Char('=') + ValorSql::valor(*v).sql();
    };
    poe("ValorVenalTerreno", p.valorVenalTerreno);
    poe("Valor_m2_Terreno", p.valorM2Terreno);
    poe("ValorVenalTotal", p.valorVenalTotal);
    poe("Valor_m2_Edificacao", p.valorM2Edificacao);
    // With no value given, no statement runs at all.
    if (sets.isEmpty()) return;
    ExecutaOuFalha(QStringLiteral("update TbLote set ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" where Lote=") + Aspas(p.lote));
}

}  // namespace

ResultadoUnidade GravaUnidade(const PedidoUnidade& p, ModoEdicao modo) {
    ResultadoUnidade r;
    // The unit screen's right for the mode, asked by the writer itself.
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmTbImovel"), modo)) {
        r.recusa(semDireito->texto);
        return r;
    }
    r.mensagem = RecusaUnidade(p);
    if (!r.mensagem.isEmpty()) return r;
    // A change needs the code of the unit it changes; without one the result is the not-found
    // refusal.
    if (modo == ModoEdicao::Alteracao && p.cci.trimmed().isEmpty()) {
        r.recusa(TextoRegistroNaoEncontrado());
        return r;
    }
    // The lambda can run more than once, as its fresh result on each run shows. It only reads p
    // and modo, so every run starts from the same request.
    return ExecutaTransacao(
        [&]() -> ResultadoUnidade {
            ResultadoUnidade r;  // afresh on each run
            // The lot row read locked: two units saved at once on one lot never
            // take the same number.
            const Recordset lote = LeConsulta(QStringLiteral("select * from TbLote where Lote=") + Aspas(p.lote) +
                                              QStringLiteral(" for update"));
            // Checked under the lock, so a lot deleted since the form read it is refused here.
            if (lote.vazio()) {
                r.recusa(QStringLiteral("Lote não cadastrado!"));
                return r;
            }
            // A copy, because p is const and the lot's location and the audit columns are appended
            // on each run.
            CamposSql campos = p.campos;
            campos << CampoSql{QStringLiteral("Lote"), ValorSql::texto(p.lote)}
                   << CampoSql{QStringLiteral("Distrito"), ValorSql::texto(lote.texto(QStringLiteral("Distrito")))}
                   << CampoSql{QStringLiteral("CodBairro"), ValorSql::texto(lote.texto(QStringLiteral("CodBairro")))}
                   << CampoSql{QStringLiteral("CodLogradouro"),
                               ValorSql::texto(lote.texto(QStringLiteral("CodLogradouro")))};
            QStringList pares;
            if (modo == ModoEdicao::Inclusao) {
                const Recordset maior = LeConsulta(QStringLiteral("select Unidade from TbUndImobiliaria where Lote = ") +
                                                   Aspas(p.lote) + QStringLiteral(" order by Unidade desc limit 1"));
                // Example: a highest number of "007" gives "008"; a lot with no unit yet gives
                // "001".
                r.unidade = QStringLiteral("%1").arg(maior.vazio() ? 1 : maior.texto(QStringLiteral("Unidade")).toInt() + 1,
                                                     3, 10, QLatin1Char('0'));
                // The six-digit code from the TbImoveis counter becomes the new unit's CCI and is
                // returned to the caller.
                r.cci = GeraCodigo(QStringLiteral("TbImoveis"), 6);
                campos << CampoSql{QStringLiteral("CCI"), ValorSql::texto(r.cci)}
                       << CampoSql{QStringLiteral("Unidade"), ValorSql::texto(r.unidade)}
                       << CampoSql{QStringLiteral("Usuario_Inclusao"), ValorSql::texto(p.usuario)}
                       << CampoSql{QStringLiteral("Data_Inclusao"), ValorSql::data(p.hoje)};
                // The pairs are built only after every column is appended, so the insert carries
                // the location, key and audit columns.
                for (const CampoSql& c : campos) pares << NomeSql(c.coluna) + QLatin1Char('=') + c.valor.sql();
                ExecutaOuFalha(QStringLiteral("insert into TbUndImobiliaria set ") + pares.join(QStringLiteral(", ")));
            } else {
                r.cci = p.cci;
                campos << CampoSql{QStringLiteral("Usuario_Alteracao"), ValorSql::texto(p.usuario)}
                       << CampoSql{QStringLiteral("Data_Ultima_Alteracao"), ValorSql::data(p.hoje)};
                for (const CampoSql& c : campos) pares << NomeSql(c.coluna) + QLatin1Char('=') + c.valor.sql();
                // The current row is locked and its old lot is read before the update overwrites
                // Lote.
                const Recordset atual = LeConsulta(QStringLiteral("select Unidade, Lote from TbUndImobiliaria where CCI=") +
                                                   Aspas(p.cci) + QStringLiteral(" for update"));
                if (atual.vazio()) {
                    r.recusa(TextoRegistroNaoEncontrado());
                    return r;
                }
                // A change keeps the unit's number; only a new unit gets one.
                r.unidade = atual.texto(QStringLiteral("Unidade"));
                ExecutaOuFalha(QStringLiteral("update TbUndImobiliaria set ") + pares.join(QStringLiteral(", ")) +
                               QStringLiteral(" where CCI=") + Aspas(p.cci));
                // A unit moved to another lot leaves its old lot's totals right too.
                const QString antigo = atual.texto(QStringLiteral("Lote"));
                if (!antigo.isEmpty() && antigo != p.lote) AtualizaDadosLote(antigo);
            }
            // Runs after the write, so the saved or moved unit is counted in its current lot.
            AtualizaDadosLote(p.lote);
            AtualizaInfoZonaLote(p);
            // Takes the zoning row's location from the lot row read under lock.
            AtualizaZona(r.cci, p, lote);
            if (p.foto) {
                // The photo is written in the same transaction. Its refusal or failure becomes the
                // unit's and is returned before sucesso is set.
                const ResultadoFotoUnidade f = GravaFotoUnidade(r.cci, *p.foto, modo);
                if (!f.mensagem.isEmpty()) {
                    r.recusa(f.mensagem);
                    return r;
                }
                if ((r.erro = f.erro)) return r;
            }
            // Reached only when every step has run; each early return above leaves sucesso false.
            r.sucesso = true;
            return r;
        },
        Repeticao::ConflitoOuEspera);
}

ResultadoUnidade ExcluiUnidade(const QString& cci) {
    ResultadoUnidade r;
    r.cci = cci;
    if (const std::optional<RecusaDireito> semDireito =
            RecusaGravacao(QStringLiteral("FrmTbImovel"), ModoEdicao::Exclusao)) {
        r.recusa(semDireito->texto);
        return r;
    }
    // Given to ExecutaTransacao for a database failure: a fresh result that still names the unit
    // and carries the error.
    const auto falha = [&](const ErroBanco& e, const ResultadoUnidade&) {
        ResultadoUnidade f;
        f.cci = cci;
        f.falha(e);
        return f;
    };
    // Repeated only on a conflict, unlike the save, which also repeats on a wait.
    return ExecutaTransacao(
        [&]() -> ResultadoUnidade {
            ResultadoUnidade r;  // afresh on each run
            r.cci = cci;
            const Recordset atual = LeConsulta(QStringLiteral("select Lote, Unidade from TbUndImobiliaria where CCI=") +
                                               Aspas(cci) + QStringLiteral(" for update"));
            if (atual.vazio()) {
                r.recusa(TextoRegistroNaoEncontrado());
                return r;
            }
            r.unidade = atual.texto(QStringLiteral("Unidade"));
            // The zoning and survey rows go before the unit row; all of them are keyed by the
            // unit's code.
            ExecutaOuFalha(QStringLiteral("delete from TbZoneamento where Unidade=") + Aspas(cci));
            ExecutaOuFalha(QStringLiteral("delete from TbCadastro_Tecnico_Imovel where Imovel=") + Aspas(cci));
            ExecutaOuFalha(QStringLiteral("delete from TbUndImobiliaria where CCI=") + Aspas(cci));
            const QString lote = atual.texto(QStringLiteral("Lote"));
            // Recounted after the delete, so a lot that loses its last unit gets TotalUnidades=0
            // and a built area of 0.
            if (!lote.isEmpty()) AtualizaDadosLote(lote);
            r.sucesso = true;
            return r;
        },
        Repeticao::Conflito, falha);
}
