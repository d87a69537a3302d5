/*
 * Keeps one process-wide table of named routines keyed by lower-cased name. Plain routines are
 * wrapped so every entry takes a progress callback, and entries holding an empty function count as
 * absent everywhere.
 */
#include "Rotinas.h"

#include <QHash>

namespace {

struct Entrada {
    QString nome;  // as registered
    Rotinas::RotinaComProgresso rotina;
};

QHash<QString, Entrada>& tabela() {
    static QHash<QString, Entrada> t;
    return t;
}

}  // namespace

namespace Rotinas {

void registra(const QString& nome, RotinaComProgresso rotina) {
    // Registering "Calcula" after "calcula" replaces the same entry, keeping the newer routine and
    // spelling.
    Entrada& e = tabela()[nome.toLower()];
    e.nome = nome;
    e.rotina = std::move(rotina);
}

void registra(const QString& nome, Rotina rotina) {
    // An empty routine leaves an empty entry, which registrada, nomes and executa all ignore.
    if (!rotina) return registra(nome, RotinaComProgresso());
    registra(nome, RotinaComProgresso([r = std::move(rotina)](const Progresso&) { r(); }));
}

bool registrada(const QString& nome) {
    const auto it = tabela().constFind(nome.toLower());
    return it != tabela().constEnd() && it->rotina;
}

QStringList nomes() {
    QStringList n;
    for (const Entrada& e : tabela())
        if (e.rotina) n << e.nome;
    n.sort(Qt::CaseInsensitive);
    return n;
}

bool executa(const QString& nome, const Progresso& progresso) {
    const auto it = tabela().constFind(nome.toLower());
    if (it == tabela().constEnd() || !it->rotina) return false;
    const RotinaComProgresso rotina = it->rotina;  // a routine may register others while it runs
    rotina(progresso);
    return true;
}

}  // namespace Rotinas
