#pragma once
// The warnings a plain routine (the tax engine, a writer, a run) met on its
// way, each with the exact text, icon and title of the message box its form
// shows. Plain logic never shows a message itself: it returns these, and the
// form passes them to MostraAvisos (Mensagens.h), in the order met.

#include "EstiloMensagem.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Aviso {
    QString texto;
    int estilo = vbOKOnly;  // icon | buttons, as Mensagem takes them
    QString titulo;         // empty: the program's title
    bool operator==(const Aviso& o) const { return texto == o.texto && estilo == o.estilo && titulo == o.titulo; }
};

class Avisos {
public:
    // Adds a warning at the end. One equal to a warning already held is not
    // added again: a run that meets the same fault in many records shows it once.
    void adiciona(const QString& texto, int estilo = vbOKOnly, const QString& titulo = QString()) {
        const Aviso a{texto, estilo, titulo};
        if (!lista_.contains(a)) lista_ << a;
    }
    void junta(const Avisos& outros) {
        for (const Aviso& a : outros.lista_) adiciona(a.texto, a.estilo, a.titulo);
    }

    const QList<Aviso>& lista() const { return lista_; }
    bool vazio() const { return lista_.isEmpty(); }
    int tamanho() const { return int(lista_.size()); }
    QStringList textos() const {
        QStringList t;
        for (const Aviso& a : lista_) t << a.texto;
        return t;
    }
    // True when some warning's text contains the piece.
    bool contem(const QString& trecho) const {
        for (const Aviso& a : lista_)
            if (a.texto.contains(trecho)) return true;
        return false;
    }

private:
    QList<Aviso> lista_;
};
