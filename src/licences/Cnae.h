#pragma once
// The national classification of economic activities as the registers keep
// it: sections (one letter), divisions (two digits), groups (three), classes
// (five) and subclasses, the seven-digit activity codes. A level does not
// name its parent: the members of a level are found by the leading digits of
// their codes, the divisions of a section by a fixed range of codes.
//
// The quantities of the municipal fiscal unit of a group, class or subclass
// (location fee, operating fee, services tax) and its monthly-declaration
// flag can be pushed one level down, into every class of a group or every
// subclass of a class, in one statement and one transaction.

#include "core/Conexao.h"
#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

// The first and last division of a section, as text ("B": "05" to "09");
// nothing for a section without divisions ("Z", a letter after "Q", "").
struct FaixaDivisoes {
    QString primeira;
    QString ultima;
};
std::optional<FaixaDivisoes> FaixaDaSecao(const QString& secao);

// The codes of the level below that exist in their tables, in code order:
// the divisions of a section's range, the groups whose first two digits are
// the division, the classes whose first three digits are the group. A failed
// query throws ErroExecucao.
QStringList DivisoesDaSecao(const QString& secao);
QStringList GruposDaDivisao(const QString& divisao);
QStringList ClassesDoGrupo(const QString& grupo);

// The coding rule of a subclass: outside section "Z" its first five digits
// are its class.
bool CodificacaoCnaeValida(const QString& codigo, const QString& secao, const QString& classe);

// The values a level hands down.
struct ValoresCnae {
    Decimal valor1;  // UFM of the location fee
    Decimal valor2;  // UFM of the operating fee
    Decimal valor3;  // UFM of the services tax
    bool dms = false;
    // A class also hands down its two reference codes; a group has none.
    std::optional<QString> codCTM;
    std::optional<QString> codLC116;
};

// Writes the values into every subclass of the class (TbCnae.Classe equal to
// it), or into every class whose code begins with the group, in one
// transaction. A blank code changes nothing (sucesso all the same). The
// database's error, if any, is in erro; nothing of the statement stays after one.
Desfecho AtualizaSubclassesDaClasse(const QString& classe, const ValoresCnae& valores);
Desfecho AtualizaClassesDoGrupo(const QString& grupo, const ValoresCnae& valores);
