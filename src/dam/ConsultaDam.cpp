/*
 * Reads the records the DAM forms show, each by a single query whose row is copied into a plain
 * struct, and sums the instalments of a DAM. An absent record comes back empty so the form can say
 * so. The recent-code lists, the instalment sums and the duplication check add small rules over
 * those reads.
 */
#include "ConsultaDam.h"

#include "core/FormatoSql.h"
#include "tax_engine/AuxiliaresDam.h"

namespace {

// Ten codes of the rows read, the last row first; none below ten rows.
QStringList dezUltimos(const Recordset& rs, const QString& coluna) {
    // With 50 rows read, rows 49 down to 40 are returned; 9 rows give an empty list.
    QStringList r;
    if (rs.recordCount() < 10) return r;
    for (int i = rs.recordCount() - 1; i >= rs.recordCount() - 10; --i) r << rs.texto(i, coluna);
    return r;
}

std::optional<Decimal> decimalOuNada(const Recordset& rs, const QString& coluna) {
    // A null column gives nothing instead of a zero.
    if (rs.nulo(coluna)) return std::nullopt;
    return rs.decimal(coluna);
}

}  // namespace

std::optional<DadosReceita> LeReceita(const QString& codigo) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbReceitas where Receita = ") + Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    DadosReceita r;
    r.receita = rs.texto(QStringLiteral("Receita"));
    r.descricao = rs.texto(QStringLiteral("Descricao")).trimmed();
    r.tipoVencimento = rs.texto(QStringLiteral("TipoVencimento")).trimmed();
    r.grupoVencimento = rs.texto(QStringLiteral("GrupoVencimento"));
    // Only the text "1" sets these flags; "0", a blank or a null leave them false.
    r.imovel = rs.texto(QStringLiteral("Imovel")).trimmed() == QLatin1String("1");
    r.inscricao = rs.texto(QStringLiteral("Inscricao_Municipal")).trimmed() == QLatin1String("1");
    // Set only when the column is not null, so an empty text still counts as present.
    if (!rs.nulo(QStringLiteral("BaseDeCalculo"))) r.baseDeCalculo = rs.texto(QStringLiteral("BaseDeCalculo"));
    r.aliquotaPadrao = decimalOuNada(rs, QStringLiteral("Aliquota_Padrao"));
    r.qtdMaxParcelas = rs.decimal(QStringLiteral("Qtd_Max_Parcelas"));
    return r;
}

QStringList ItensReceitas() {
    const Recordset rs = LeConsulta(QStringLiteral("select Receita, Descricao from TbReceitas order by Receita"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        r << rs.texto(i, QStringLiteral("Receita")) + '-' + rs.texto(i, QStringLiteral("Descricao")).trimmed();
    return r;
}

std::optional<DadosContribuinte> LeContribuinte(const QString& codigo) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Nome_Razao, InscricaoMunicipal, Data_Baixa, Motivo_Baixa from TbPessoas where CodPessoa = ") +
        Aspas(codigo));
    if (rs.vazio()) return std::nullopt;
    DadosContribuinte c;
    c.nome = rs.texto(QStringLiteral("Nome_Razao"));
    // The taxpayer counts as registered when the number is not blank. It counts as written off
    // when Data_Baixa reads as a valid date, so a null leaves it false.
    c.inscrito = !rs.texto(QStringLiteral("InscricaoMunicipal")).trimmed().isEmpty();
    c.baixado = rs.data(QStringLiteral("Data_Baixa")).isValid();
    c.motivoBaixa = rs.texto(QStringLiteral("Motivo_Baixa"));
    return c;
}

std::optional<DadosUnidade> LeUnidade(const QString& cci) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select CCI, CodPessoa, AreaEdificada, Lote, Cartorio, Livro, Folha from TbUndImobiliaria where "
                       "CCI = ") +
        Aspas(cci));
    if (rs.vazio()) return std::nullopt;
    DadosUnidade u;
    u.cci = rs.texto(QStringLiteral("CCI"));
    u.dono = rs.texto(QStringLiteral("CodPessoa")).trimmed();
    // The built area is kept to four decimal places.
    u.areaEdificada = rs.decimal(QStringLiteral("AreaEdificada")).arredonda(4);
    u.lote = rs.texto(QStringLiteral("Lote"));
    u.cartorio = rs.texto(QStringLiteral("Cartorio"));
    u.livro = rs.texto(QStringLiteral("Livro"));
    u.folha = rs.texto(QStringLiteral("Folha"));
    return u;
}

std::optional<Decimal> ValorUfmDoMes(const QString& exercicio, int mes) {
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") + Aspas(exercicio) +
                                    QStringLiteral(" and Mes = ") +
                                    Aspas(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))));
    if (rs.vazio()) return std::nullopt;
    return rs.decimal(QStringLiteral("Valor"));
}

QString TextoUfmNaoCadastrada() {
    return QStringLiteral("Não existe a UFM da referência atual cadastrada\rAvise ao administrador do sistema");
}

QStringList UltimosDams() {
    const Recordset rs = LeConsulta(QStringLiteral("select DAM from TbDam order by DAM desc limit 20"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("DAM"));
    return r;
}

QStringList ContribuintesRecentes() {
    // The query gives no order, so the ten codes follow the order in which the database returns
    // its 50 rows.
    return dezUltimos(LeConsulta(QStringLiteral("select CodPessoa from TbPessoas limit 50")), QStringLiteral("CodPessoa"));
}

QStringList ImoveisRecentes() {
    // Bounded as the taxpayers' list: a register of 100,000 units is never
    // read whole for ten codes.
    return dezUltimos(LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria limit 50")), QStringLiteral("CCI"));
}

Recordset LeParcelasDam(const QString& dam) {
    return LeConsulta(
        QStringLiteral("select Parcela, Dam, Valor, Vencimento, "
                       "Data_Para_Pagamento, Valor_pago, Aliquota_Multa, Valor_Multa, Aliquota_Juros, Valor_Juros, "
                       "Valor_Atualizacao_Monetaria, Aviso, (Valor_Desconto1 + Valor_Desconto2 + Valor_Desconto3 + "
                       "Valor_Desconto4) as Total_Descontos, Emissao, Processo_Divida_Ativa, Data_Inscricao_Divida, "
                       "CDAM, ValidoParaPagto, Receita, Data_Pagamento from TbParcelasDam where Dam = ") +
        Aspas(dam) + QStringLiteral(" order by Vencimento, Parcela"));
}

// Only the exact text "00" is renamed; "0" or " 00" are shown as they are.
QString NomeDaParcela(const QString& parcela) { return parcela == QLatin1String("00") ? QStringLiteral("Única") : parcela; }

SomasParcelas SomaParcelas(const Recordset& rs) {
    SomasParcelas s;
    for (int i = 0; i < rs.recordCount(); ++i) {
        s.parcelas << NomeDaParcela(rs.texto(i, QStringLiteral("Parcela")));
        // Only rows valid for payment enter the sums, and a null or unreadable amount adds zero.
        // Every row still adds its name to the list.
        if (rs.texto(i, QStringLiteral("ValidoParaPagto")).trimmed() == QLatin1String("S")) {
            s.principal += Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal());
            s.multa += Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Multa"))).value_or(Decimal());
            s.juros += Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Juros"))).value_or(Decimal());
            s.correcao += Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Atualizacao_Monetaria"))).value_or(Decimal());
            s.descontos += Decimal::leSql(rs.valor(i, QStringLiteral("Total_Descontos"))).value_or(Decimal());
        }
        bool numero = false;
        // A notice counts as paid only when it reads as a whole number above zero; "0", a blank or
        // other text do not count.
        const long long aviso = rs.texto(i, QStringLiteral("Aviso")).trimmed().toLongLong(&numero);
        if (numero && aviso > 0) s.existeParcelaPaga = true;
    }
    return s;
}

bool ChecaDuplicacaoDam(const PedidoDuplicacao& p) {
    // The property check passes an empty taxpayer and the taxpayer check passes an empty unit. The
    // first hit answers true without running the second query.
    if (p.exigeImovel && ChecaDamPeriodo(p.dam, QString(), p.imovel, p.receita, p.ano, p.mes)) return true;
    if (!p.exigeInscricao) return false;
    return ChecaDamPeriodo(p.dam, p.contribuinte, QString(), p.receita, p.ano, p.mes);
}

QDate VencimentoProposto(const QDateTime& agora) {
    // hour() > 16 means from 17:00 on: at 16:59 the date is today, and at 17:00 it is tomorrow.
    return agora.time().hour() > 16 ? agora.date().addDays(1) : agora.date();
}
