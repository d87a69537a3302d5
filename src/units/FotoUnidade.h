#pragma once
// The photo of a property unit: the bytes of a picture file (GIF, BMP, JPEG,
// PNG), at most 65000 of them, kept in TbUndImobiliaria.Foto1 and shown from
// the database as they are, with no file in between.

#include "core/Desfecho.h"
#include "core/ModoEdicao.h"

#include <QByteArray>
#include <QString>

constexpr qint64 TamanhoMaximoFotoUnidade = 65000;

// The refusal of a picture larger than the limit.
QString TextoFotoUnidadeGrande();

// A picture file read to be stored: its bytes, or why it cannot be (too
// large, unreadable, not a picture), as a text to show.
struct ArquivoFotoUnidade {
    QByteArray bytes;
    QString recusa;
    bool ok() const { return recusa.isEmpty(); }
};
ArquivoFotoUnidade LeArquivoFotoUnidade(const QString& caminho);

// The stored photo of a unit.
struct FotoUnidade {
    bool unidade = false;  // the unit row exists
    QByteArray bytes;      // empty when the unit has no photo
};
FotoUnidade LeFotoUnidade(const QString& cci);

// sucesso when stored; a refusal (too large, the unit not saved, no right)
// in mensagem; a database failure in erro. Nothing is written unless sucesso.
using ResultadoFotoUnidade = Desfecho;
// Stores the photo on the saved unit (joining the caller's transaction when
// one is open). A user without the unit screen's right for the mode (Alteracao
// for a photo changed on a saved unit, Inclusao for the one that goes with a
// new unit), a photo over the limit, or a unit that is not saved, is refused and
// the stored photo stays.
ResultadoFotoUnidade GravaFotoUnidade(const QString& cci, const QByteArray& foto,
                                      ModoEdicao modo = ModoEdicao::Alteracao);
