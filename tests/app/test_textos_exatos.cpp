// Every text reaches its column as its exact UTF-8 bytes, through the record
// writer and through writers that build their own statements, and a text the
// column cannot hold is refused in Portuguese with the row left as it was:
// accents, quote, backslash, the LIKE wildcards, NUL, characters of three and
// four bytes, emoji (beyond the Basic Multilingual Plane, which the driver
// manager could not carry in a statement's text), a text of the column's full
// length and one past it. Each value is read back with HEX(), so nothing in
// the reading can hide a change in the writing.
#include "collection/BaixaParcela.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "debt/ConsultaLivro.h"
#include "shell/Usuarios.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString repete(const QString& t, int vezes) {
    QString r;
    for (int i = 0; i < vezes; ++i) r += t;
    return r;
}

// The texts every writer gets, for a column of `caracteres` characters (or,
// for a TEXT column, of `bytes` bytes): each fits except the last.
struct Texto {
    QString nome;
    QString valor;
    bool cabe = true;
};

QVector<Texto> textos(int caracteres, int bytes = 0) {
    const QString emoji = S("🙂");
    QVector<Texto> t = {
        {S("acentos"), S("AÇÃO É ÚTIL à ñ ü Ø")},
        {S("aspas"), S("D'ÁVILA ''X'' \"Y\"")},
        {S("barra"), S("C:\\PASTA\\ \\' \\0 \\n fim\\")},
        {S("curingas"), S("50% _X_ %_ \\%")},
        {S("nul"), S("A") + QChar(0) + S("B")},
        {S("tres bytes"), S("€ 中文 ☃ ℃")},
        {S("quatro bytes"), S("𝄞 𠜎 𝕬")},
        {S("emoji"), S("🙂 👍🏽 ❤️ 👨‍👩‍👧")},
    };
    if (bytes > 0) {
        // The column holds bytes: four-byte characters to the last byte but three.
        t.push_back({S("cheio"), repete(emoji, (bytes - 3) / 4) + S("abc")});
        t.push_back({S("longo demais"), repete(emoji, (bytes - 3) / 4) + S("abcd"), false});
    } else {
        t.push_back({S("cheio"), repete(emoji, caracteres)});
        t.push_back({S("longo demais"), repete(emoji, caracteres) + S("x"), false});
    }
    return t;
}

QString hexUtf8(const QString& t) { return QString::fromLatin1(t.toUtf8().toHex().toUpper()); }

QString hexDe(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? S("<nenhuma linha>") : rs.texto(rs.campos().first());
}

// One writer: writes the text (returning what it said when it refused or
// failed, empty when it wrote) and the SQL that reads the column's HEX().
struct Gravador {
    const char* nome;
    int caracteres;
    int bytes;
    QString coluna;
    std::function<QString(const QString&)> grava;
    std::function<QString()> leHex;
};

class TextosExatos : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();
        TestDb::limpa({S("TbDistrito"), S("TbItensLivroTombo"), S("TbUsuario"), S("TbAvisoBaixa"), S("TbCodigos")});
        TestDb::executa({S("insert into TbDistrito values ('01', 'CENTRO')"),
                         S("insert into TbItensLivroTombo (Numero_Livro_Tombo, Numero_Inscricao, Situacao, Motivo) "
                           "values ('0000000001', '0000000001.001.01', '0', '')"),
                         S("insert into TbUsuario (Usuario, Nome, Ativo, Admin) values ('009', 'ANA', '1', '0')"),
                         S("insert into TbCodigos (TbAvisoBaixa) values ('0000000000')")});
    }
};

TEST_F(TextosExatos, CadaTextoChegaComSeusBytesOuERecusado) {
    ScriptMensagens msg;
    QString ultimoAviso;
    const QVector<Gravador> gravadores = {
        {"GravaRegistro", 50, 0, S("Descricao"),
         [&](const QString& t) {
             msg.limpa();
             const ResultadoGravacao r =
                 GravaRegistro(S("FrmTbDistrito"), S("TbDistrito"), ModoEdicao::Alteracao,
                               {{S("Distrito"), ValorSql::texto(S("01"))}, {S("Descricao"), ValorSql::texto(t)}},
                               {{S("Distrito"), ValorSql::texto(S("01"))}});
             return r == ResultadoGravacao::Gravado ? QString() : msg.textos().join(QLatin1Char('|'));
         },
         [] { return hexDe(S("select HEX(Descricao) from TbDistrito where Distrito = '01'")); }},
        {"GravaSituacaoItem", 50, 0, S("Motivo"),
         [](const QString& t) {
             const ResultadoItem r = GravaSituacaoItem(S("0000000001.001.01"), S("3"), t);
             return r.sucesso ? QString() : r.erro.descricao + r.mensagem;
         },
         [] { return hexDe(S("select HEX(Motivo) from TbItensLivroTombo where Numero_Inscricao = '0000000001.001.01'")); }},
        {"GravaUsuario", 50, 0, S("Nome"),
         [&](const QString& t) {
             msg.limpa();
             Usuarios::Usuario u;
             u.codigo = S("009");
             u.nome = t;
             u.ativo = true;
             u.senha = S("ABC");
             const ResultadoGravacao r = Usuarios::GravaUsuario(u, ModoEdicao::Alteracao);
             return r == ResultadoGravacao::Gravado ? QString() : msg.textos().join(QLatin1Char('|'));
         },
         [] { return hexDe(S("select HEX(Nome) from TbUsuario where Usuario = '009'")); }},
        {"IncluiAvisoBaixa", 0, 65535, S("Observacao"),
         [&](const QString& t) {
             NovoAvisoBaixa a;
             a.conta = S("01");
             a.codBaixa = S("001");
             a.data = QDate::currentDate();
             a.observacao = t;
             try {
                 ultimoAviso = IncluiAvisoBaixa(a);
             } catch (const ErroExecucao& e) {
                 return e.descricao();
             }
             return QString();
         },
         [&] {
             return hexDe(S("select HEX(Observacao) from TbAvisoBaixa where Aviso = ") + Aspas(ultimoAviso));
         }},
    };

    for (const Gravador& g : gravadores) {
        for (const Texto& t : textos(g.caracteres, g.bytes)) {
            SCOPED_TRACE(std::string(g.nome) + ": " + t.nome.toStdString());
            const QString antes = g.leHex();
            const QString dito = g.grava(t.valor);
            if (t.cabe) {
                EXPECT_TRUE(dito.isEmpty()) << qPrintable(dito);
                EXPECT_EQ(g.leHex(), hexUtf8(t.valor));
            } else {
                // Refused in Portuguese, naming the column; the row keeps what it had.
                EXPECT_TRUE(dito.contains(S("O texto informado é longo demais para o campo ") + g.coluna))
                    << qPrintable(dito);
                EXPECT_EQ(g.leHex(), antes);
            }
            EXPECT_FALSE(EmTransacao());
        }
    }
}

}  // namespace
