/*
 * Supports the log-in screen with database and text checks. ExisteUsuario seeds the first
 * administrator into TbUsuario when the table is empty, ProcuraUsuario reads one user's row by
 * code, and ConfereSenha compares encoded passwords. DefineUsuario copies the chosen user into the
 * shared globals. The remaining functions fill and check the working-year box. Database failures
 * come back through an optional ErroBanco pointer, not as exceptions.
 */
#include "Login.h"

#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Senha.h"

#include <QRegularExpression>

namespace Login {

QString UsuarioAdministrador() { return QStringLiteral("ADM"); }
QString SenhaPadraoAdministrador() { return QStringLiteral("EAUPKB"); }

PrimeiroAcesso ExisteUsuario(ErroBanco* erro) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT * from TbUsuario"))) {
        if (erro) *erro = rs.erro();
        return PrimeiroAcesso::Falhou;
    }
    // Any row at all, active or not, counts as an existing user, so the administrator is inserted
    // only into an empty table.
    if (rs.recordCount() != 0) return PrimeiroAcesso::JaExiste;
    const ErroBanco e = Executa(QStringLiteral("insert into TbUsuario (Usuario, Nome, Ativo, Admin, Senha) values (") +
                                Aspas(UsuarioAdministrador()) + QStringLiteral(",'ADMINISTRADOR DO SISTEMA','1','1',") +
                                Aspas(CodificaSenha(SenhaPadraoAdministrador())) + ')');
    if (e.falhou()) {
        if (erro) *erro = e;
        return PrimeiroAcesso::Falhou;
    }
    return PrimeiroAcesso::Criado;
}

Usuario ProcuraUsuario(const QString& codigoDigitado, ErroBanco* erro) {
    Usuario u;
    QString codigo = codigoDigitado;
    // Apostrophes are removed before Aspas quotes the code, so a typed "D'AVILA" is looked up as
    // "DAVILA".
    codigo.remove('\'');
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT * from TbUsuario where Usuario =") + Aspas(codigo))) {
        if (erro) *erro = rs.erro();
        return u;
    }
    // When no row matches, the returned user keeps achado false and every other field empty.
    if (rs.recordCount() <= 0) return u;
    u.achado = true;
    // A user without the active flag is refused like a deactivated one.
    u.ativo = !rs.nulo(QStringLiteral("Ativo")) && rs.texto(QStringLiteral("Ativo")) == QLatin1String("1");
    u.usuario = rs.texto(QStringLiteral("Usuario"));
    u.nome = rs.texto(QStringLiteral("Nome"));
    u.admin = rs.texto(QStringLiteral("Admin"));
    u.senha = rs.texto(QStringLiteral("Senha"));
    return u;
}

void DefineUsuario(const Usuario& u) {
    UsuarioAdmin = u.admin;
    NomeUsuario = u.nome.trimmed();
    CodUsuario = u.usuario.trimmed();
    NomeOperador = NomeUsuario;
}

bool ConfereSenha(const QString& digitada, const QString& gravada) {
    try {
        // The check encodes the typed text and compares the results; the stored value is never
        // decoded.
        return CodificaSenha(digitada) == gravada;
    } catch (const ErroExecucao&) {
        // A character the encoding cannot take is a wrong password.
        return false;
    }
}

QStringList Exercicios(const QDate& hoje) {
    QStringList l;
    // Gives six entries, from the year of hoje down to five years before it.
    for (int i = 0; i <= 5; ++i) l << QString::number(hoje.year() - i);
    return l;
}

bool ExercicioNumerico(const QString& texto) {
    // Accepts "+12", "3,5", ".5" and "12."; rejects an empty text, "1e3" and "12a".
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    return numero.match(texto.trimmed()).hasMatch();
}

bool ExercicioValido(const QString& texto) {
    const QString t = texto.trimmed();
    // Only exactly four digits after trimming pass: "0999" passes, while "+999" and "99" fail.
    if (t.size() != 4) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace Login
