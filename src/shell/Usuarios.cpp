/*
 * Turns a Usuario into TbUsuario column values and hands them, keyed by the user code, to
 * GravaRegistro under the FrmUsuarios form. It also reads a user's row and checks or opens stored
 * passwords through CodificaSenha. Flags are written as the text "1" or "0", and the five discount
 * ceilings are cut to two decimal places before storing.
 */
#include "Usuarios.h"

#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Senha.h"

namespace Usuarios {

namespace {

ValorSql marcacao(bool sim) { return ValorSql::texto(sim ? QStringLiteral("1") : QStringLiteral("0")); }

// The rounding rule is that of Decimal::arredonda.
ValorSql limite(const Decimal& d) { return ValorSql::valor(d.arredonda(2)); }

}  // namespace

Recordset LeUsuario(const QString& codigo) {
    // The code goes through Aspas before it is joined to the statement.
    Recordset rs = LeConsulta(QStringLiteral("SELECT * from TbUsuario where Usuario =") + Aspas(codigo));
    return rs;
}

QString SenhaAberta(const QString& gravada) {
    // Blank input is answered at once, without calling CodificaSenha.
    if (gravada.trimmed().isEmpty()) return QString();
    try {
        // An ErroExecucao from CodificaSenha becomes "" instead of reaching the caller.
        return CodificaSenha(gravada, false).trimmed();
    } catch (const ErroExecucao&) {
        return QString();
    }
}

bool SenhaAceita(const QString& senha) {
    try {
        // Only whether CodificaSenha throws matters; its result is discarded.
        CodificaSenha(senha);
        return true;
    } catch (const ErroExecucao&) {
        return false;
    }
}

ResultadoGravacao GravaUsuario(const Usuario& u, ModoEdicao modo, const QDate& hoje) {
    // Encoded first: a password CodificaSenha refuses throws ErroExecucao before any column is
    // built or anything is written.
    const ValorSql senha = ValorSql::texto(CodificaSenha(u.senha));
    CamposSql campos;
    if (modo == ModoEdicao::Inclusao) {
        campos = {
            {QStringLiteral("usuario"), ValorSql::texto(u.codigo)},
            {QStringLiteral("nome"), ValorSql::texto(u.nome)},
            {QStringLiteral("telefones"), ValorSql::texto(u.telefones)},
            {QStringLiteral("localtrabalho"), ValorSql::texto(u.localTrabalho)},
            {QStringLiteral("ativo"), marcacao(u.ativo)},
            {QStringLiteral("admin"), marcacao(u.admin)},
            {QStringLiteral("cadastrado_por"), ValorSql::texto(NomeUsuario)},
            {QStringLiteral("datainicio"), ValorSql::data(hoje)},
            {QStringLiteral("PercDescPrincipal"), limite(u.percDescPrincipal)},
            {QStringLiteral("PercDescMulta"), limite(u.percDescMulta)},
            {QStringLiteral("PercDescJuros"), limite(u.percDescJuros)},
            {QStringLiteral("PercDescAtualizacao"), limite(u.percDescAtualizacao)},
            {QStringLiteral("TetoDescontoReais"), limite(u.tetoDescontoReais)},
            {QStringLiteral("senha"), senha},
        };
    } else {
        // Any mode other than Inclusao takes this list. It lacks usuario, cadastrado_por and
        // datainicio, so those keep what the insert wrote.
        campos = {
            {QStringLiteral("Nome"), ValorSql::texto(u.nome)},
            {QStringLiteral("Telefones"), ValorSql::texto(u.telefones)},
            {QStringLiteral("LocalTrabalho"), ValorSql::texto(u.localTrabalho)},
            {QStringLiteral("ativo"), marcacao(u.ativo)},
            {QStringLiteral("admin"), marcacao(u.admin)},
            {QStringLiteral("PercDescPrincipal"), limite(u.percDescPrincipal)},
            {QStringLiteral("PercDescMulta"), limite(u.percDescMulta)},
            {QStringLiteral("PercDescJuros"), limite(u.percDescJuros)},
            {QStringLiteral("PercDescAtualizacao"), limite(u.percDescAtualizacao)},
            {QStringLiteral("TetoDescontoReais"), limite(u.tetoDescontoReais)},
            {QStringLiteral("senha"), senha},
        };
    }
    // The code is the key in both modes and reaches GravaRegistro apart from the columns.
    const CamposSql chave{{QStringLiteral("Usuario"), ValorSql::texto(u.codigo)}};
    return GravaRegistro(QStringLiteral("FrmUsuarios"), QStringLiteral("TbUsuario"), modo, campos, chave);
}

}  // namespace Usuarios
