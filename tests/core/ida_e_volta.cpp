// One fidelity round trip in a fresh process: alters a district through the
// record writer to a name with quote, backslash, percent, underscore,
// accented letters and characters of three and four bytes (an emoji), writes
// it once more as a bound value, finds it again by a bound LIKE pattern and
// reads it back. Exits 0 when every step kept the
// text; otherwise prints the step and the error.
#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace {

int falha(const char* passo, const QString& motivo) {
    std::fprintf(stderr, "%s: %s\n", passo, qPrintable(motivo));
    return 1;
}

QString lida(const char* passo, QString* erro) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("select Descricao from TbDistrito where Distrito = ?"), {QStringLiteral("01")})) {
        *erro = QString::fromLatin1(passo) + QStringLiteral(": ") + rs.erro().descricao;
        return {};
    }
    return rs.vazio() ? QString() : rs.texto(QStringLiteral("Descricao"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    QString mostrada;
    defineManipuladorMensagem([&](const MensagemMostrada& m) {
        mostrada = m.texto;
        return int(vbOK);
    });
    CodUsuario = QStringLiteral("001");
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());

    const QString nome = QStringLiteral("D'ÁVILA \\ 50% _Nº 1ª_ AÇÃO ÊÕÜ ñ € 🙂 𝄞");
    const ResultadoGravacao r =
        GravaRegistro(QStringLiteral("FrmTbDistrito"), QStringLiteral("TbDistrito"), ModoEdicao::Alteracao,
                      {{QStringLiteral("Distrito"), ValorSql::texto(QStringLiteral("01"))},
                       {QStringLiteral("Descricao"), ValorSql::texto(nome)}},
                      {{QStringLiteral("Distrito"), ValorSql::texto(QStringLiteral("01"))}});
    if (r != ResultadoGravacao::Gravado) return falha("gravação", mostrada);
    QString erro;
    if (lida("leitura", &erro) != nome) return falha("leitura", erro.isEmpty() ? lida("leitura", &erro) : erro);

    const QString outro = nome + QStringLiteral(" \\'%_");
    if (const ErroBanco e = ExecutaComValores(QStringLiteral("update TbDistrito set Descricao = ? where Distrito = ?"),
                                              {outro, QStringLiteral("01")}))
        return falha("valor vinculado", e.descricao);
    Recordset rs;
    if (!rs.abre(QStringLiteral("select Distrito from TbDistrito where Descricao like ?"),
                 {QStringLiteral("%50\\% \\_Nº%")}))  // the typed percent and underscore, escaped
        return falha("pesquisa", rs.erro().descricao);
    if (rs.recordCount() != 1) return falha("pesquisa", QStringLiteral("%1 linhas").arg(rs.recordCount()));
    if (lida("releitura", &erro) != outro) return falha("releitura", erro);
    return 0;
}
