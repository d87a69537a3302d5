#pragma once
// The system parameter row (TbEmpresa, CodEmpresa = 1) as the parameters form
// shows and writes it: one binding table of the 81 parameter columns in the
// order of the statement, each with the control that shows it and how its
// value is formed from that control (the form loads the row through the same
// table); and the three pictures of the row, read and written as bytes.

#include "core/Desfecho.h"
#include "core/ValorSql.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

struct ColunaParametro {
    enum class Tipo {
        Texto,        // the control's text as it stands
        Aparado,      // the text trimmed at both ends
        Marcacao,     // a check box: "1" ticked, "0" not
        Codigo,       // the first `largura` characters of a combo's text
        Mascara,      // a masked box's text as shown
        Cep,          // a postcode box (#####-###): its text as shown, shown from the digits stored
        Valor,        // an amount typed as 1.234,56
        Pasta,        // a folder with every backslash turned into "/"
        Fixo,         // a fixed text (largura unused)
        Versao,       // the running program's version
        Coordenadas   // "0" when the option UTM is chosen, else "1"
    };
    QString coluna;
    QString controle;
    Tipo tipo = Tipo::Texto;
    int largura = 0;
    QString fixo;
};

const QVector<ColunaParametro>& ColunasParametros();

// The 81 column/value pairs. `valor` gives what a named control holds: the
// text of a box, combo or label (a masked box as shown), "1"/"0" for a check
// box or option button. Throws ErroExecucao when an amount is not a number.
CamposSql CamposParametros(const std::function<QString(const QString& controle)>& valor);

// A folder as stored: every backslash turned into "/".
QString PastaComBarras(const QString& pasta);

// The picture columns by number: "1" ImagemMdiVyr, "2" BrasaoPrefeitura,
// "3" LogoPrefeitura. For reading any other number means LogoPrefeitura; for
// storing it means none ("").
QString ColunaFotoLeitura(const QString& numero);
QString ColunaFotoGravacao(const QString& numero);

// The largest picture stored, in bytes.
constexpr qint64 TamanhoMaximoFoto = 1500000;

// A picture column of the parameter row.
struct FotoParametro {
    bool linha = false;   // the parameter row exists
    bool nula = false;    // the column is null: no picture
    QByteArray bytes;
};
// Throws ErroExecucao when the column cannot be read.
FotoParametro LeFotoParametro(const QString& numero);

// Stores the picture file into its column of the parameter row. A file over
// TamanhoMaximoFoto, a file that cannot be read and a failed write leave the
// stored picture as it was, with the text the form shows (mensagem, an
// information under the form's title). Without the parameter row, or for a
// number that names no picture, nothing is stored and nothing is said.
// Succeeds when stored.
Desfecho GravaFoto(const QString& arquivo, const QString& numero);
