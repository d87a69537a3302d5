#include "TravaRotina.h"

#include "FormatoSql.h"
#include "Globals.h"
#include "Transacao.h"

namespace {

constexpr int ErroDeadlock = 1213;
constexpr int ErroEsperaBloqueio = 1205;
constexpr int Tentativas = 8;

bool conflito(const ErroBanco& e) { return e.nativo == ErroDeadlock || e.nativo == ErroEsperaBloqueio; }

// The server this connection reaches: each node of a cluster answers its own.
const QString EsteNo = QStringLiteral("concat(@@hostname, ':', @@port)");

}  // namespace

TravaRotina::TravaRotina(const QString& nome, int segundosSemSinal)
    : nome_(nome.left(64)), segundosSemSinal_(segundosSemSinal) {
    if (EmTransacao()) {
        erro_ = {ErroComandoBanco, 0,
                 QStringLiteral("A rotina ") + nome_ + QStringLiteral(" não pode ser reservada dentro de uma transação.")};
        return;
    }
    for (int i = 0; i < Tentativas; ++i) {
        erro_ = {};
        if (tenta() || !conflito(erro_)) return;
    }
}

TravaRotina::~TravaRotina() { libera(); }

// One claim; false when it should be tried again (a conflict with another
// workstation claiming at the same moment).
bool TravaRotina::tenta() {
    if ((erro_ = Executa(QStringLiteral("insert ignore into TbTravas (Nome) values (") + Aspas(nome_) + ')')))
        return false;
    Transacao t;
    if ((erro_ = t.erro())) return false;
    Recordset rs;
    if (!rs.abre(QStringLiteral("select Estacao, Usuario, No, Conexao, ") + EsteNo +
                 QStringLiteral(" as Aqui, connection_id() as Eu, timestampdiff(second, Sinal, now()) as Idade "
                                "from TbTravas where Nome = ") +
                 Aspas(nome_) + QStringLiteral(" for update"))) {
        erro_ = rs.erro();
        return false;
    }
    if (rs.vazio()) {  // deleted between the two statements: claim again
        erro_ = {ErroComandoBanco, ErroDeadlock, QString()};
        return false;
    }
    const QString aqui = rs.texto(QStringLiteral("Aqui"));
    const QString eu = rs.texto(QStringLiteral("Eu"));
    bool livre = rs.nulo(QStringLiteral("Conexao"));
    if (!livre) {
        const QString conexao = rs.texto(QStringLiteral("Conexao"));
        if (rs.texto(QStringLiteral("No")) == aqui) {
            // On this server the holder's connection is known for certain.
            Recordset vivo;
            if (!vivo.abre(QStringLiteral("select count(*) as N from information_schema.PROCESSLIST where ID = ") +
                           conexao)) {
                erro_ = vivo.erro();
                return false;
            }
            livre = conexao != eu && vivo.inteiro(QStringLiteral("N")) == 0;
        } else {
            livre = rs.nulo(QStringLiteral("Idade")) || rs.inteiro(QStringLiteral("Idade")) > segundosSemSinal_;
        }
    }
    if (!livre) {
        const QString estacao = rs.texto(QStringLiteral("Estacao")).trimmed();
        const QString usuario = rs.texto(QStringLiteral("Usuario")).trimmed();
        detentor_ = usuario.isEmpty() ? estacao : estacao + QStringLiteral(" (") + usuario + ')';
        t.desfaz();
        return true;
    }
    if ((erro_ = Executa(QStringLiteral("update TbTravas set Estacao = ") + Aspas(NomeEstacao.left(60)) +
                         QStringLiteral(", Usuario = ") + Aspas(CodUsuario.left(11)) + QStringLiteral(", No = ") +
                         EsteNo +
                         QStringLiteral(", Conexao = connection_id(), Desde = now(), Sinal = now() where Nome = ") +
                         Aspas(nome_))))
        return false;
    if ((erro_ = t.confirma())) return false;
    obtida_ = true;
    no_ = aqui;
    conexao_ = eu;
    return true;
}

bool TravaRotina::renova() {
    if (!obtida_) return false;
    int linhas = 0;
    const ErroBanco e = Executa(QStringLiteral("update TbTravas set Sinal = now() where Nome = ") + Aspas(nome_) +
                                    QStringLiteral(" and No = ") + Aspas(no_) + QStringLiteral(" and Conexao = ") +
                                    conexao_,
                                &linhas);
    // The same second twice changes no row but the claim is still ours.
    if (e || linhas > 0) return !e;
    Recordset rs;
    return rs.abre(QStringLiteral("select 1 from TbTravas where Nome = ") + Aspas(nome_) +
                   QStringLiteral(" and No = ") + Aspas(no_) + QStringLiteral(" and Conexao = ") + conexao_) &&
           !rs.vazio();
}

void TravaRotina::libera() {
    if (!obtida_) return;
    obtida_ = false;
    Executa(QStringLiteral("update TbTravas set Conexao = null, Sinal = null where Nome = ") + Aspas(nome_) +
            QStringLiteral(" and No = ") + Aspas(no_) + QStringLiteral(" and Conexao = ") + conexao_);
}
