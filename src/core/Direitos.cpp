/*
 * Answers a user's rights on a form from the TbAlcada row of CodUsuario and that form, and enters
 * forms into TbFormularios. Every check goes through linhaDoUsuario, which runs one query per
 * call. The four writing rights also pass through permiteGravacao, which tests the exercise before
 * the administrator; access and printing skip the exercise test. RecusaGravacao runs only the
 * writing check its mode needs and turns a refusal into the text a screen shows.
 */
#include "Direitos.h"

#include "Conexao.h"
#include "Erros.h"
#include "FormatoSql.h"
#include "Globals.h"

#include <QDate>

namespace {

// Nenhuma means there is no row. Negada means a row whose column holds anything but "1", including
// "0", empty or null.
enum class Linha { Nenhuma, Negada, Concedida };


// The user's row for the name: none, or whether the right column holds "1".
// When several rows match, the first one returned decides.
Linha linhaDoUsuario(const QString& coluna, const QString& nomeForm) {
    // The column name goes into the statement as given and unquoted; every caller in this file
    // passes one of six fixed names.
    const Recordset rs = LeConsulta(QStringLiteral("Select Usuario, ") + coluna +
                                  QStringLiteral(" from TbAlcada where Usuario =") + Aspas(CodUsuario) +
                                  QStringLiteral(" and NomeForm = ") + Aspas(nomeForm));
    if (rs.vazio()) return Linha::Nenhuma;
    return rs.texto(0, coluna) == QLatin1String("1") ? Linha::Concedida : Linha::Negada;
}

// This is an exact text comparison with the year's decimal digits, so a leading space or zero in
// ExercicioAtual makes every exercise read-only.
bool exercicioCorrente() { return ExercicioAtual == QString::number(QDate::currentDate().year()); }

bool administrador() { return UsuarioAdmin == QLatin1String("1"); }

// The four rights that change data: refused outside the current exercise.
bool permiteGravacao(const QString& coluna, const QString& nomeForm) {
    // The exercise is tested before the administrator, so administrators are refused too in an
    // earlier exercise.
    if (!exercicioCorrente()) return false;
    if (administrador()) return true;
    return linhaDoUsuario(coluna, nomeForm) == Linha::Concedida;
}

}  // namespace

AcessoFormulario AcessoAoFormulario(const QString& nomeForm) {
    if (administrador()) return AcessoFormulario::Administrador;
    switch (linhaDoUsuario(QStringLiteral("Acessar"), nomeForm)) {
    case Linha::Concedida: return AcessoFormulario::Concedido;
    case Linha::Nenhuma: return AcessoFormulario::NaoCadastrado;
    case Linha::Negada: return AcessoFormulario::Negado;
    }
    // Reached only for a value outside the four enumerators.
    return AcessoFormulario::Negado;
}

bool PermiteIncluir(const QString& nomeForm) { return permiteGravacao(QStringLiteral("Incluir"), nomeForm); }
bool PermiteAlterar(const QString& nomeForm) { return permiteGravacao(QStringLiteral("Alterar"), nomeForm); }
bool PermiteExcluir(const QString& nomeForm) { return permiteGravacao(QStringLiteral("Excluir"), nomeForm); }
bool PermiteOutro(const QString& nomeForm) { return permiteGravacao(QStringLiteral("Outro"), nomeForm); }

// There is no exercise test here, so printing stays open in earlier exercises.
bool PermiteImprimir(const QString& nomeForm) {
    if (administrador()) return true;
    return linhaDoUsuario(QStringLiteral("Imprimir"), nomeForm) == Linha::Concedida;
}

std::optional<RecusaDireito> RecusaGravacao(const QString& nomeForm, ModoEdicao modo) {
    auto recusa = [](const char* operacao, const char* titulo) {
        return RecusaDireito{NomeOperador + '\r' + QStringLiteral("Você não tem permissão para ") +
                                 QString::fromUtf8(operacao) + QStringLiteral(" nesta tabela."),
                             QString::fromUtf8(titulo)};
    };
    // Only the mode's own right is queried; Nenhum, or any mode not listed, runs no query.
    if (modo == ModoEdicao::Inclusao && !PermiteIncluir(nomeForm)) return recusa("inclusão", "Inclusão de Registro");
    if (modo == ModoEdicao::Alteracao && !PermiteAlterar(nomeForm)) return recusa("alteração", "Alteração de Registro");
    if (modo == ModoEdicao::Exclusao && !PermiteExcluir(nomeForm)) return recusa("exclusão", "Exclusão de Registro");
    return std::nullopt;
}

void RegistraFormulario(const QString& nomeForm, const QString& descricao) {
    const Recordset rs =
        LeConsulta(QStringLiteral("Select * from TbFormularios  where NomeForm = ") + Aspas(nomeForm));
    // An existing row is left as it is; otherwise the form enters with Sistema 'VYR', Tipo '1' and
    // its five right columns '0'.
    if (!rs.vazio()) return;
    ExecutaOuFalha(
        QStringLiteral("insert into TbFormularios (DescricaoForm, NomeForm, Sistema, Tipo, Incluir, Alterar, "
                       "Excluir, Imprimir, Outro) values (") +
        Aspas(descricao) + ',' + Aspas(nomeForm) + QStringLiteral(",'VYR','1','0','0','0','0','0')"));
}
