#include "TravaRotina.h"

#include "FormatoSql.h"
#include "Globals.h"
#include "Transacao.h"

namespace {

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
    // Two workstations claiming at the same moment conflict (on a cluster,
    // at commit): the loser claims again and finds the row taken.
    erro_ = ExecutaTransacao([this] { return tenta(); }, Repeticao::ConflitoOuEspera);
    if (erro_) obtida_ = false;
}

TravaRotina::~TravaRotina() { libera(); }

// One claim inside the open transaction: true when this workstation takes
// the run (to be committed), false when another holds it.
bool TravaRotina::tenta() {
    obtida_ = false;
    detentor_.clear();
    // The row locked for writing at once: "insert ignore" would take a shared
    // lock on a row already there and then have to raise it for the update,
    // which deadlocks with the holder renewing its claim meanwhile.
    ExecutaOuFalha(QStringLiteral("insert into TbTravas (Nome) values (") + Aspas(nome_) +
                   QStringLiteral(") on duplicate key update Nome = Nome"));
    const Recordset rs = LeConsulta(
        QStringLiteral("select Estacao, Usuario, No, Conexao, ") + EsteNo +
        QStringLiteral(" as Aqui, connection_id() as Eu, timestampdiff(second, Sinal, now()) as Idade "
                       "from TbTravas where Nome = ") +
        Aspas(nome_) + QStringLiteral(" for update"));
    // The row just inserted or found is missing only when another node's
    // claim aborted this transaction on the way (the statements then ran in
    // one of their own, before that node's row arrived here): a conflict,
    // claimed again from the start.
    if (rs.vazio())
        throw ErroExecucao(ErroComandoBanco,
                           QStringLiteral("A reserva da rotina ") + nome_ + QStringLiteral(" não foi encontrada."),
                           ErroConflito);
    const QString aqui = rs.texto(QStringLiteral("Aqui"));
    const QString eu = rs.texto(QStringLiteral("Eu"));
    bool livre = rs.nulo(QStringLiteral("Conexao"));
    if (!livre) {
        const QString conexao = rs.texto(QStringLiteral("Conexao"));
        if (rs.texto(QStringLiteral("No")) == aqui) {
            // On this server the holder's connection is known for certain.
            const Recordset vivo = LeConsulta(
                QStringLiteral("select count(*) as N from information_schema.PROCESSLIST where ID = ") + conexao);
            livre = conexao != eu && vivo.inteiro(QStringLiteral("N")) == 0;
        } else {
            livre = rs.nulo(QStringLiteral("Idade")) || rs.inteiro(QStringLiteral("Idade")) > segundosSemSinal_;
        }
    }
    if (!livre) {
        const QString estacao = rs.texto(QStringLiteral("Estacao")).trimmed();
        const QString usuario = rs.texto(QStringLiteral("Usuario")).trimmed();
        detentor_ = usuario.isEmpty() ? estacao : estacao + QStringLiteral(" (") + usuario + ')';
        return false;
    }
    ExecutaOuFalha(QStringLiteral("update TbTravas set Estacao = ") + Aspas(NomeEstacao.left(60)) +
                   QStringLiteral(", Usuario = ") + Aspas(CodUsuario.left(11)) + QStringLiteral(", No = ") + EsteNo +
                   QStringLiteral(", Conexao = connection_id(), Desde = now(), Sinal = now() where Nome = ") +
                   Aspas(nome_));
    obtida_ = true;
    no_ = aqui;
    conexao_ = eu;
    return true;
}

bool TravaRotina::renova() {
    if (!obtida_) return false;
    // A sign of life that loses to another workstation's claim at the same
    // moment (a deadlock, on a cluster a lost certification) is given again.
    bool nossa = false;
    const ErroBanco e = ExecutaTransacao([&] {
        const QString deste = QStringLiteral(" where Nome = ") + Aspas(nome_) + QStringLiteral(" and No = ") +
                              Aspas(no_) + QStringLiteral(" and Conexao = ") + conexao_;
        // The same second twice changes no row but the claim is still ours.
        nossa = ExecutaOuFalha(QStringLiteral("update TbTravas set Sinal = now()") + deste) > 0 ||
                !LeConsulta(QStringLiteral("select 1 from TbTravas") + deste).vazio();
        return true;
    });
    return !e && nossa;
}

void TravaRotina::libera() {
    if (!obtida_) return;
    obtida_ = false;
    Executa(QStringLiteral("update TbTravas set Conexao = null, Sinal = null where Nome = ") + Aspas(nome_) +
            QStringLiteral(" and No = ") + Aspas(no_) + QStringLiteral(" and Conexao = ") + conexao_);
}
