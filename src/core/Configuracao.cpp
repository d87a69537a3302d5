/*
 * Reads and writes quorvane.ini as fixed columns of 8-bit text. Each line starts with a parameter
 * name, and LeConfiguracao takes that parameter's value from a set window of columns.
 * GravaConfiguracao writes each name padded to 24 characters, so every value begins at column 25.
 * The database password is stored through cifra, a byte-wise shift by the key characters that
 * Criptografa and Decriptografa apply in opposite directions. SenhaGravavel must accept a password
 * before it is written, so that its enciphered text survives the reader's line splitting and blank
 * trimming.
 */
#include "Configuracao.h"

#include "Erros.h"
#include "Globals.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>

namespace {

// Every key character plus the offset stays within 1..129, so a printable
// character (32 to 126) always enciphers to a byte from 33 to 255: never a
// line break and never a blank that trimming would eat.
const char* const Chave = "Zh4%Kb9W";
// Added to each key byte in both directions, so deciphering with the same key undoes enciphering
// exactly.
constexpr int Deslocamento = 23;
const char* const Assinatura = "SISTEMA QUORVANE ZARN55";  // 23 characters
// Width of the name column of a written line: values start at column 25, inside the 15..64 window
// the reader takes them from.
constexpr int LarguraChave = 24;

QString padKey(const char* chave) { return QString::fromLatin1(chave).leftJustified(LarguraChave, ' '); }

QString cifra(const QString& texto, const QString& chave, int sinal) {
    if (chave.isEmpty()) return texto;
    const int l = chave.size();
    QString r;
    r.reserve(texto.size());
    for (int i = 1; i <= texto.size(); ++i) {
        // Only the low byte of each character takes part, so a character above 255 does not come
        // back unchanged.
        const int c = texto[i - 1].unicode() & 0xFF;
        // From the ninth character on, the key position is (i % l) + 1: with the eight-character
        // key, i = 9 uses key character 2, i = 16 uses character 1 and i = 17 character 2 again.
        const int pos = i <= l ? i : (i % l) + 1;
        const int k = chave[pos - 1].unicode() & 0xFF;
        // The sum is taken modulo 256 and a negative remainder is brought back up: byte 10
        // deciphered by 40 gives 226, and enciphering 226 by 40 gives 10 again.
        int e = (c + sinal * (k + Deslocamento)) % 256;
        if (e < 0) e += 256;
        r += QChar(e);
    }
    return r;
}

// Columns a..b (1-based) of the line, trimmed of blanks only.
QString janela(const QString& linha, int de, int ate) {
    // Columns are 1-based and inclusive, so janela(linha, 15, 64) takes up to 50 characters from
    // index 14; a shorter line gives what it has. Only spaces are trimmed, not tabs.
    QString v = linha.mid(de - 1, ate - de + 1);
    int ini = 0, fim = v.size();
    while (ini < fim && v[ini] == ' ') ++ini;
    while (fim > ini && v[fim - 1] == ' ') --fim;
    return v.mid(ini, fim - ini);
}

QStringList divideLinhas(const QString& conteudo) {
    QString t = conteudo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    QStringList linhas = t.split('\n');
    // A file ending in a line break splits into a final empty piece, which is dropped so it is not
    // taken for a line.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

}  // namespace

QString ArquivoConfiguracao() { return Programa::caminho(QStringLiteral("quorvane.ini")); }
QString ChaveCifra() { return QString::fromLatin1(Chave); }
QString AssinaturaConfiguracao() { return QString::fromLatin1(Assinatura); }
QString SenhaPadraoBanco() { return QStringLiteral("KOLT2730562"); }
QString NomeBancoPadrao() { return QStringLiteral("zarn"); }

QString Criptografa(const QString& texto, const QString& chave) { return cifra(texto, chave, +1); }
QString Decriptografa(const QString& texto, const QString& chave) { return cifra(texto, chave, -1); }

bool SenhaGravavel(const QString& senha) {
    // 40 is the width of columns 25..64, where a written password lands and from which the reader
    // takes it back.
    if (senha.size() > 40) return false;
    for (QChar c : senha)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    const QString cifrada = Criptografa(senha, ChaveCifra());
    // A line break inside the enciphered text would split the line when read, and a blank at
    // either end would be trimmed by janela, so either would change the password read back.
    for (QChar c : cifrada)
        if (c.unicode() == 10 || c.unicode() == 13) return false;
    return cifrada.isEmpty() || (cifrada.front() != ' ' && cifrada.back() != ' ');
}

bool LeConfiguracao() {
    // Defaults are set before the file is looked at, so they hold when it is missing or empty and
    // for every key it leaves out.
    ServidorBanco = QStringLiteral("localhost");
    for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");

    const QString titulo = QStringLiteral("CARREGANDO PARAMETROS");
    QFile f(ArquivoConfiguracao());
    if (!f.exists()) {
        Mensagem(QStringLiteral("O arquivo QUORVANE.INI não foi encontrado!\rO sistema utilizará a configuração "
                                "padrão para acesso aos dados..."),
                 vbInformation, titulo);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        throw ErroExecucao(75, QStringLiteral("Erro de caminho/arquivo: ") + f.errorString());
    }
    // Read as Latin-1 so each enciphered byte becomes the character of the same code, matching the
    // toLatin1 used when writing.
    const QStringList linhas = divideLinhas(QString::fromLatin1(f.readAll()));
    f.close();
    if (linhas.isEmpty()) {
        Mensagem(QStringLiteral("O arquivo QUORVANE.INI está vazio!\rO sistema utilizará a configuração padrão "
                                "para acesso aos dados..."),
                 vbInformation, titulo);
        return false;
    }

    // Lines are matched by their name prefix without regard to case; unknown lines are skipped,
    // and a name given twice keeps the later value.
    for (const QString& linha : linhas) {
        auto chave = [&](const char* k) {
            const QString ks = QString::fromLatin1(k);
            return linha.left(ks.size()).toUpper() == ks;
        };
        if (chave("IP SERVIDOR")) {
            ServidorBanco = janela(linha, 15, 64);
        } else if (chave("DATABASE NAME")) {
            NomeBanco = janela(linha, 15, 64);
        } else if (chave("SENHA BANCO")) {
            SenhaBanco = Decriptografa(janela(linha, 15, 64), ChaveCifra());
        } else if (chave("PASTA MYSQL")) {
            PastaMySql = janela(linha, 15, 114);
        } else if (chave("# AUTOR:")) {
            // A written author line is "# Autor: " with the signature at columns 10..32; the
            // window 9..32 takes it with the blank before it, trimmed, and stops before the " - "
            // suffix. A file with no author line is not checked.
            if (janela(linha, 9, 32).toUpper() != AssinaturaConfiguracao().toUpper()) {
                Mensagem(QStringLiteral("Arquivo de configuração inválido"), vbCritical,
                         QStringLiteral("Carga de parâmetros..."));
                EncerraPrograma(1);
                return false;
            }
        } else if (linha.left(17).toUpper() == QStringLiteral("EXTENSAO RETORNO ")) {
            // Columns 18 and 19 must be two digits from 01 to 10; the extension is then taken from
            // columns 21..30, as ".RET" written at column 25.
            const QString n = linha.mid(17, 2);
            bool ok = false;
            const int i = n.toInt(&ok);
            if (ok && n.size() == 2 && n[0].isDigit() && n[1].isDigit() && i >= 1 && i <= 10)
                ExtensoesRetorno[i] = janela(linha, 21, 30);
        }
    }
    return true;
}

bool GravaConfiguracao(QString& senha, const QString& pastaMySql) {
    // A password of blanks only counts as blank.
    if (senha.trimmed().isEmpty()) senha = SenhaPadraoBanco();
    if (!SenhaGravavel(senha)) return false;

    const QString regra = QStringLiteral("#") + QString(63, '-');
    QStringList linhas{
        regra,
        QStringLiteral("# quorvane.ini"),
        QStringLiteral("# Arquivo de configuração do Ulmarisco"),
        QStringLiteral("# Autor: ") + AssinaturaConfiguracao() + QStringLiteral(" - configuração da estação"),
        QStringLiteral("# Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("# ") + QString(63, '-'),
        QStringLiteral("PARAMETRO               VALOR"),
        QStringLiteral("--------------          -------"),
        padKey("DATABASE NAME") + NomeBancoPadrao(),
        padKey("DNS NAME") + QStringLiteral("sim"),
        padKey("EXTENSAO RETORNO 01") + QStringLiteral(".RET"),
        padKey("EXTENSAO RETORNO 02") + QStringLiteral(".C00"),
        padKey("SENHA BANCO") + Criptografa(senha, ChaveCifra()),
        padKey("PASTA MYSQL") + pastaMySql,
    };
    QByteArray conteudo;
    // Each line is written as Latin-1 and ended with CR LF; the enciphered password, all codes up
    // to 255, keeps its bytes.
    for (const QString& l : linhas) conteudo += l.toLatin1() + "\r\n";

    QFile f(ArquivoConfiguracao());
    // The file is rewritten whole, and a failure to open it throws error 75, as in the reader.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroExecucao(75, QStringLiteral("Erro de caminho/arquivo: ") + f.errorString());
    f.write(conteudo);
    f.close();
    return true;
}
