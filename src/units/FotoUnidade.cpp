/*
 * Checks and reads a unit photo file, reads the stored photo, and stores a new one. A file is
 * refused before it is loaded if it is too large, and after loading if it is empty or not a
 * picture. Storing checks the user's right and the size first, then writes inside a transaction;
 * when no row changes, a read tells an unchanged photo apart from a unit that is not saved.
 */
#include "FotoUnidade.h"

#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/ComandosGravacao.h"
#include "core/Transacao.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// QImageReader::canRead looks only at the data's header to recognise a format, so a picture can
// pass even if its body is damaged.
bool EhFigura(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader leitor(&b);
    return leitor.canRead();
}

QString NaoEhFigura(const QString& caminho) {
    return QStringLiteral("O arquivo escolhido não pôde ser aberto como imagem:") + QLatin1Char('\r') + caminho;
}

}  // namespace

QString TextoFotoUnidadeGrande() {
    return QStringLiteral("A foto deve ter tamanho menor ou igual a 65000 bytes (65K)");
}

ArquivoFotoUnidade LeArquivoFotoUnidade(const QString& caminho) {
    ArquivoFotoUnidade a;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        a.recusa = NaoEhFigura(caminho);
        return a;
    }
    // The size is known before anything is read: a large file is never loaded.
    if (f.size() > TamanhoMaximoFotoUnidade) {
        a.recusa = TextoFotoUnidadeGrande();
        return a;
    }
    // Reading one byte past the limit is how a file that grew after the size check is caught.
    a.bytes = f.read(TamanhoMaximoFotoUnidade + 1);
    // A read error, an empty file and a non-picture all give the same "cannot be opened as image"
    // text, which names the path.
    if (f.error() != QFileDevice::NoError || a.bytes.isEmpty() || !EhFigura(a.bytes)) {
        a.bytes.clear();
        a.recusa = NaoEhFigura(caminho);
    } else if (a.bytes.size() > TamanhoMaximoFotoUnidade) {  // a file that grew meanwhile
        a.bytes.clear();
        a.recusa = TextoFotoUnidadeGrande();
    }
    return a;
}

FotoUnidade LeFotoUnidade(const QString& cci) {
    FotoUnidade f;
    // A blank code returns unidade false without querying the database.
    if (cci.trimmed().isEmpty()) return f;
    const Recordset rs = LeConsulta(QStringLiteral("select Foto1 from TbUndImobiliaria where CCI = ") + Aspas(cci));
    if (rs.vazio()) return f;
    f.unidade = true;
    // A null Foto1 leaves bytes empty, which callers take as "no photo".
    if (!rs.nulo(QStringLiteral("Foto1"))) f.bytes = rs.bytes(QStringLiteral("Foto1"));
    return f;
}

ResultadoFotoUnidade GravaFotoUnidade(const QString& cci, const QByteArray& foto, ModoEdicao modo) {
    ResultadoFotoUnidade r;
    try {
        if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(QStringLiteral("FrmTbImovel"), modo)) {
            r.recusa(semDireito->texto);
            return r;
        }
    } catch (const ErroExecucao& e) {
        // A failed rights check is reported with its error number, 0 as the second field and its
        // description, and nothing is written.
        r.erro = {e.numero(), 0, e.descricao()};
        return r;
    }
    // The size is checked again here because a caller can pass bytes that did not come through
    // LeArquivoFotoUnidade.
    if (foto.size() > TamanhoMaximoFotoUnidade) {
        r.recusa(TextoFotoUnidadeGrande());
        return r;
    }
    return ExecutaTransacao([&]() -> ResultadoFotoUnidade {
        ResultadoFotoUnidade feito;  // afresh on each run
        int linhas = 0;
        Transacao::falhaSe(ExecutaComValores(
            QStringLiteral("update TbUndImobiliaria set Foto1 = ? where CCI = ") + Aspas(cci), {foto}, &linhas));
        // The same picture stored again changes no row: the unit is told apart by a read.
        if (linhas == 0 &&
            LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(cci)).vazio()) {
            feito.recusa(TextoRegistroNaoEncontrado());
            return feito;
        }
        feito.sucesso = true;
        return feito;
    });
}
