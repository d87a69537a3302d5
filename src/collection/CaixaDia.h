#pragma once
// The cashier day of a collection-desk account: the payment notice
// (TbAvisoBaixa) of one account, the cashier posting code and one date, with
// its cashier, supervisor and opening balances. What the opening form reads
// and checks; the form writes the day through the generic writer.
//
// Plain logic: nothing here shows a message.

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

struct SaldosCaixa {
    Decimal dinheiro;
    Decimal cheques;
    Decimal outros;
};

// A stored cashier day.
struct DiaCaixa {
    QString aviso;
    QDate data;
    QString usuarioAbertura;
    QString supervisor;
    QDate dataInclusao;
    SaldosCaixa iniciais;
    SaldosCaixa finais;
    bool fechado = false;
};

// The day of the account, posting code and date, if there is one.
std::optional<DiaCaixa> LeDiaCaixa(const QString& conta, const QString& codBaixa, const QDate& data);
// The account's latest day before the date, if there is one.
std::optional<DiaCaixa> LeDiaAnterior(const QString& conta, const QString& codBaixa, const QDate& data);
// "ATENÇÃO. O caixa do dia dd/mm/aaaa, aviso Nº n ainda não foi fechado"
QString TextoDiaAnteriorAberto(const DiaCaixa& dia);

// Why the account (by its code) may not hold a cashier day; empty when it may.
QString RecusaContaCaixa(const QString& conta);

// A user as the cashier day checks one.
enum class SituacaoUsuario { Inexistente, Desativado, Ativo };
struct UsuarioCaixa {
    SituacaoUsuario situacao = SituacaoUsuario::Inexistente;
    QString senha;  // as stored (encoded)
};
// The user of the code (apostrophes removed); Ativo also when the flag is null.
UsuarioCaixa LeUsuarioCaixa(const QString& codigo);
// True when the password typed, encoded, is the stored one. A password that
// cannot be encoded (too long, odd characters) never matches.
bool SenhaConfere(const QString& digitada, const QString& armazenada);
// True when the user exists, is active and the password typed is his.
bool ConfereUsuarioSenha(const QString& codigo, const QString& senha);

// The messages of the cashier day.
namespace TextosCaixa {
QString ContaNaoCadastrada();     // "Conta não cadastrada"
QString ContaIncompativel();      // "Tipo de conta não compatível" CR "Utilize apenas as contas listadas"
QString UsuarioNaoCadastrado();   // "Usuário não cadastrado!"
QString UsuarioDesativado();      // "Este usuário está desativado!"
QString SenhaInvalida();          // "Senha inválida!"
}  // namespace TextosCaixa
