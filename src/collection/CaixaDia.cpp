/*
 * Reads a cashier's day from TbAvisoBaixa for an account and posting code, either on a given date
 * or the latest one before it. It also checks that an account exists and belongs to the COLETORIA
 * agency, and checks a user's code and password against TbUsuario. leDia builds each day query
 * from ColunasDia and turns the first row into a DiaCaixa.
 */
#include "CaixaDia.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Senha.h"

namespace {

// Texts are trimmed. The day counts as closed whenever DataFechamento is not null.
DiaCaixa dia(const Recordset& rs) {
    DiaCaixa d;
    d.aviso = rs.texto(QStringLiteral("Aviso")).trimmed();
    d.data = rs.data(QStringLiteral("Data"));
    d.usuarioAbertura = rs.texto(QStringLiteral("Usuario_Abertura")).trimmed();
    d.supervisor = rs.texto(QStringLiteral("UsuarioSupervisor")).trimmed();
    d.dataInclusao = rs.data(QStringLiteral("Data_Inclusao"));
    d.iniciais = {rs.decimal(QStringLiteral("SaldoIDinheiro")), rs.decimal(QStringLiteral("SaldoICheques")),
                  rs.decimal(QStringLiteral("SaldoIOutros"))};
    d.finais = {rs.decimal(QStringLiteral("SaldoFDinheiro")), rs.decimal(QStringLiteral("SaldoFCheques")),
                rs.decimal(QStringLiteral("SaldoFOutros"))};
    d.fechado = !rs.nulo(QStringLiteral("DataFechamento"));
    return d;
}

// Ends with "where Conta = " so callers must append the quoted account right after it.
const QString ColunasDia = QStringLiteral(
    "select Aviso, Data, Usuario_Abertura, UsuarioSupervisor, Data_Inclusao, SaldoIDinheiro, SaldoICheques, "
    "SaldoIOutros, SaldoFDinheiro, SaldoFCheques, SaldoFOutros, DataFechamento from TbAvisoBaixa where Conta = ");

// Both condicaoData and ordem must start with a space; "limit 1" keeps only the first row in that
// order.
std::optional<DiaCaixa> leDia(const QString& condicaoData, const QString& conta, const QString& codBaixa,
                              const QString& ordem) {
    const Recordset rs = LeConsulta(ColunasDia + Aspas(conta) + QStringLiteral(" and CodBaixa = ") + Aspas(codBaixa) +
                                    condicaoData + ordem + QStringLiteral(" limit 1"));
    if (rs.vazio()) return std::nullopt;
    return dia(rs);
}

}  // namespace

std::optional<DiaCaixa> LeDiaCaixa(const QString& conta, const QString& codBaixa, const QDate& data) {
    // An invalid date returns no day without querying.
    if (!data.isValid()) return std::nullopt;
    return leDia(QStringLiteral(" and Data = ") + Aspas(FormataDataSql(data)), conta, codBaixa,
                 QStringLiteral(" order by Aviso"));
}

std::optional<DiaCaixa> LeDiaAnterior(const QString& conta, const QString& codBaixa, const QDate& data) {
    if (!data.isValid()) return std::nullopt;
    // Takes the latest earlier day; two notices on that date resolve to the higher Aviso.
    return leDia(QStringLiteral(" and Data < ") + Aspas(FormataDataSql(data)), conta, codBaixa,
                 QStringLiteral(" order by Data desc, Aviso desc"));
}

QString TextoDiaAnteriorAberto(const DiaCaixa& d) {
    return QStringLiteral("ATENÇÃO. O caixa do dia ") + d.data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(", aviso Nº ") + d.aviso + QStringLiteral(" ainda não foi fechado");
}

QString RecusaContaCaixa(const QString& conta) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Conta, Agencia from TbContas where Conta = ") + Aspas(conta));
    if (rs.vazio()) return TextosCaixa::ContaNaoCadastrada();
    // An empty result means the account exists and its agency is exactly "COLETORIA".
    if (rs.texto(QStringLiteral("Agencia")) != QLatin1String("COLETORIA")) return TextosCaixa::ContaIncompativel();
    return {};
}

UsuarioCaixa LeUsuarioCaixa(const QString& codigo) {
    QString c = codigo;
    // Single quotes are stripped from the code before it is quoted into the query.
    c.remove(QLatin1Char('\''));
    const Recordset rs =
        LeConsulta(QStringLiteral("select Usuario, Senha, Ativo from TbUsuario where Usuario = ") + Aspas(c));
    UsuarioCaixa u;
    if (rs.vazio()) return u;
    u.senha = rs.texto(QStringLiteral("Senha"));
    // A null Ativo counts as active; otherwise only the text "1" does.
    const bool ativo = rs.nulo(QStringLiteral("Ativo")) || rs.texto(QStringLiteral("Ativo")) == QLatin1String("1");
    u.situacao = ativo ? SituacaoUsuario::Ativo : SituacaoUsuario::Desativado;
    return u;
}

bool SenhaConfere(const QString& digitada, const QString& armazenada) {
    try {
        // The typed password is trimmed before encoding; an encoding error counts as a mismatch.
        return CodificaSenha(digitada.trimmed()) == armazenada;
    } catch (const ErroExecucao&) {
        return false;
    }
}

bool ConfereUsuarioSenha(const QString& codigo, const QString& senha) {
    // A blank code or password fails at once, with no query.
    if (codigo.trimmed().isEmpty() || senha.trimmed().isEmpty()) return false;
    const UsuarioCaixa u = LeUsuarioCaixa(codigo.trimmed());
    return u.situacao == SituacaoUsuario::Ativo && SenhaConfere(senha, u.senha);
}

namespace TextosCaixa {
QString ContaNaoCadastrada() { return QStringLiteral("Conta não cadastrada"); }
QString ContaIncompativel() {
    return QStringLiteral("Tipo de conta não compatível\rUtilize apenas as contas listadas");
}
QString UsuarioNaoCadastrado() { return QStringLiteral("Usuário não cadastrado!"); }
QString UsuarioDesativado() { return QStringLiteral("Este usuário está desativado!"); }
QString SenhaInvalida() { return QStringLiteral("Senha inválida!"); }
}  // namespace TextosCaixa
