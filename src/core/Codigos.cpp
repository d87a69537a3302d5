#include "Codigos.h"

#include "Conexao.h"
#include "FormatoSql.h"
#include "Transacao.h"

#include <QRegularExpression>

namespace {

constexpr int ErroDeadlock = 1213;
constexpr int ErroEsperaBloqueio = 1205;

// Leading digits of the text as a number; an empty text counts as 0.
long long valorInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QString formata(long long valor, int largura) {
    return QString::number(valor).rightJustified(largura, '0');
}

// One draw inside its own transaction (or the caller's); returns false when
// the server chose this transaction as a deadlock victim and the draw should
// be repeated.
bool tentaGerar(const QString& coluna, int largura, int quantidade, QString& codigo, ErroBanco& erro) {
    Transacao t;
    // Inside the caller's transaction a deadlock has undone the caller's
    // work as well: only the caller can start again.
    auto repetir = [&] { return t.propria() && (erro.nativo == ErroDeadlock || erro.nativo == ErroEsperaBloqueio); };
    if ((erro = t.erro())) return true;
    Recordset rs;
    if (!rs.abre(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TbCodigos FOR UPDATE"))) {
        erro = rs.erro();
        return !repetir();
    }
    if (rs.vazio()) {
        codigo = formata(1, largura);
        erro = Executa(QStringLiteral("INSERT INTO TbCodigos (") + coluna + QStringLiteral(") values (") +
                       Aspas(formata(quantidade, largura)) + ')');
    } else {
        rs.moveLast();
        const long long proximo = rs.nulo(coluna) ? 1 : valorInicial(rs.texto(coluna)) + 1;
        codigo = formata(proximo, largura);
        erro = Executa(QStringLiteral("UPDATE TbCodigos set ") + coluna + QStringLiteral(" = ") +
                       Aspas(formata(proximo + quantidade - 1, largura)));
    }
    if (erro) return !repetir();
    erro = t.confirma();
    return true;
}

}  // namespace

QString GeraCodigo(const QString& coluna, int largura) { return GeraCodigos(coluna, largura, 1).first(); }

QStringList GeraCodigos(const QString& coluna, int largura, int quantidade) {
    if (quantidade < 1) return {};
    // The column name is the program's own, never typed: refuse anything else.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(coluna).hasMatch())
        throw ErroExecucao(ErroComandoBanco, QStringLiteral("Coluna de contador inválida: ") + coluna);
    QString codigo;
    ErroBanco erro;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        erro = {};
        if (tentaGerar(coluna, largura, quantidade, codigo, erro)) break;
    }
    Transacao::falhaSe(erro);
    QStringList codigos{codigo};
    const long long primeiro = valorInicial(codigo);
    for (int i = 1; i < quantidade; ++i) codigos << formata(primeiro + i, largura);
    return codigos;
}

QString GeraInscricaoMunicipal() {
    return CalculaDigitoVerificador(GeraCodigo(QStringLiteral("Inscricao_Municipal"), 7));
}

QString CalculaDigitoVerificador(const QString& numero) {
    const QString sete = QString::number(valorInicial(numero)).rightJustified(7, '0');
    static const int pesos[7] = {8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 7; ++i) soma += sete[i].digitValue() * pesos[i];
    const int r = (soma * 10) % 11;
    return sete + QString::number(r == 10 ? 0 : r);
}
