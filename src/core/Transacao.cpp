#include "Transacao.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

ErroBanco erroDoConflito(int nativo) {
    return {ErroComandoBanco, nativo,
            QStringLiteral("A operação coincidiu com a de outra estação e não foi gravada; tente novamente.")};
}

bool repete(int nativo, Repeticao r) {
    return nativo == ErroConflito || (r == Repeticao::ConflitoOuEspera && nativo == ErroEsperaBloqueio);
}

// The mark of a transaction that is still the one this guard began: a row
// of a temporary table of the connection, written first and taken out just
// before the commit. On a cluster another node's commit can abort the
// transaction at any moment, and the word of it may be lost on its way to
// the program (it reaches a statement whose answer nobody reads); the
// statements that follow then run, without any error, in a new transaction
// of their own. The mark went with the aborted one, so the commit is refused.
const QString Marca = QStringLiteral("TmpTransacaoAberta");
constexpr int ErroTabelaInexistente = 1146;

ErroBanco marcaInicio() {
    const QString insere = QStringLiteral("insert into ") + Marca + QStringLiteral(" values (1)");
    ErroBanco e = Executa(insere);
    if (e.nativo != ErroTabelaInexistente) return e;
    // The connection's first transaction (or the first since it was opened again).
    if ((e = Executa(QStringLiteral("create temporary table if not exists ") + Marca +
                     QStringLiteral(" (Marca int not null primary key) engine=InnoDB"))))
        return e;
    return Executa(insere);
}

ErroBanco confereMarca() {
    int linhas = 0;
    if (const ErroBanco e = Executa(QStringLiteral("delete from ") + Marca, &linhas)) return e;
    return linhas == 1 ? ErroBanco{} : erroDoConflito(ErroConflito);
}

}  // namespace

Transacao::Transacao() {
    if (EmTransacao()) return;  // joins the outer transaction
    erro_ = IniciaTransacao();
    propria_ = aberta_ = !erro_.falhou();
    if (aberta_ && (erro_ = marcaInicio())) desfaz();
}

Transacao::~Transacao() { desfaz(); }

ErroBanco Transacao::confirma() {
    if (erro_.falhou()) return erro_;
    if (!aberta_) return {};
    if (const int conflito = ConflitoNaTransacao()) {
        desfaz();
        return erroDoConflito(conflito);
    }
    if (const ErroBanco e = confereMarca()) {
        desfaz();
        return e;
    }
    aberta_ = false;
    const ErroBanco e = ConfirmaTransacao();
    if (e.falhou()) DesfazTransacao();
    return e;
}

void Transacao::desfaz() {
    if (!aberta_) return;
    aberta_ = false;
    DesfazTransacao();
}

void Transacao::falhaSe(const ErroBanco& e) {
    if (e.falhou()) throw ErroExecucao(e.numero, e.descricao, e.nativo);
}

ErroBanco ExecutaTransacao(const std::function<bool()>& corpo, Repeticao repeticao) {
    if (EmTransacao()) {
        try {
            corpo();
        } catch (const ErroExecucao& e) {
            return {e.numero(), e.nativo(), e.descricao()};
        }
        return {};
    }
    int esperas = 0;
    for (int tentativa = 1;; ++tentativa) {
        ErroBanco erro;
        int conflito = 0;
        {
            Transacao t;
            if ((erro = t.erro())) return erro;
            bool confirmar = false;
            try {
                confirmar = corpo();
            } catch (const ErroExecucao& e) {
                erro = {e.numero(), e.nativo(), e.descricao()};
            }
            // A conflict met on the way counts even when the body went on or
            // gave up because of it.
            conflito = ConflitoNaTransacao();
            if (!erro && confirmar) erro = t.confirma();
            if (erro.nativo != 0) conflito = erro.nativo;
            if (conflito != 0 && !erro) erro = erroDoConflito(conflito);
            if (erro.nativo == 0) erro.nativo = conflito;
        }  // rolled back unless committed
        if (!repete(conflito, repeticao) || tentativa >= TentativasTransacao) return erro;
        if (conflito == ErroEsperaBloqueio && ++esperas >= TentativasAposEspera) return erro;
        // The other workstation's transaction goes first.
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 2u + 3u * unsigned(tentativa)));
    }
}
