#pragma once
// The access profiles: fixed sets of rights on fixed lists of forms, one per
// kind of work in the tax office, that the administrator applies to a user
// in one step. They are not stored; applying one writes the user's rows of
// rights (Alcadas) of the forms it lists and leaves every other row alone.

#include "Alcadas.h"
#include "core/Desfecho.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Perfis {

// The six profiles in the order the list offers them.
const QStringList& NomesPerfis();

struct ItemPerfil {
    QString nomeForm;
    Alcadas::DireitosForm direitos;  // the sixth right is never given
};

// The forms of the profile, its name compared in capitals; nullptr when the
// name is no profile.
const QVector<ItemPerfil>* Perfil(const QString& nome);

// Writes the profile's rights on the user's rows of the forms it lists (a
// row the user lacks is not created). Not sucesso, and nothing written, when
// the name is no profile. In one transaction: a failed statement undoes the
// others and comes back in erro.
Desfecho AplicaPerfil(const QString& nome, const QString& usuario);

}  // namespace Perfis
