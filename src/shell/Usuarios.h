#pragma once
// The users of the system (TbUsuario) as the users form reads and saves them:
// code, name, phones, workplace, the active and administrator flags, the
// encoded password and the five ceilings of the discounts the user may grant.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "core/GravaRegistro.h"

#include <QDate>
#include <QString>

namespace Usuarios {

struct Usuario {
    QString codigo;
    QString nome;
    QString telefones;
    QString localTrabalho;
    bool ativo = false;
    bool admin = false;
    QString senha;  // as typed; stored encoded
    Decimal percDescPrincipal;
    Decimal percDescMulta;
    Decimal percDescJuros;
    Decimal percDescAtualizacao;
    Decimal tetoDescontoReais;
};

// The user's row ("SELECT *"); empty when the code is not registered. A
// failed query throws ErroExecucao.
Recordset LeUsuario(const QString& codigo);

// The password a stored encoded one stands for, blanks trimmed; "" for an
// empty one or one that no typed password could have made.
QString SenhaAberta(const QString& gravada);

// True when the typed password can be stored (at most six characters that
// the encoding takes).
bool SenhaAceita(const QString& senha);

// Saves through the record writer under the users form's rights: Inclusao
// inserts the row with who created it (NomeUsuario) and when (hoje); Alteracao rewrites
// everything but the code, the creator and the creation date. The password
// is encoded again on every save. The writer tells the user a refusal or an
// error; the outcome says what happened.
ResultadoGravacao GravaUsuario(const Usuario& u, ModoEdicao modo, const QDate& hoje = QDate::currentDate());

}  // namespace Usuarios
