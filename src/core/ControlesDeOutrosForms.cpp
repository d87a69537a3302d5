/*
 * Keeps every declared cross-form control use in one list that lives for the whole process;
 * declaring appends to it, and reading returns that same list by reference.
 */
#include "ControlesDeOutrosForms.h"

namespace {

QVector<ControleDeOutroForm>& declarados() {
    static QVector<ControleDeOutroForm> d;
    return d;
}

}  // namespace

namespace Forms {

void declaraControleDeOutroForm(const QString& usuario, const QString& form, const QString& controle,
                                const QStringList& tipos) {
    // A use counts as a duplicate only when every field matches, with the holding form's name
    // compared ignoring case; anything else is appended.
    for (const ControleDeOutroForm& c : declarados())
        if (c.usuario == usuario && c.form.compare(form, Qt::CaseInsensitive) == 0 && c.controle == controle &&
            c.tipos == tipos)
            return;
    declarados().append({usuario, form, controle, tipos});
}

const QVector<ControleDeOutroForm>& controlesDeOutrosForms() { return declarados(); }

}  // namespace Forms
