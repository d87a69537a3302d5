/*
 * Implements the two-step record writer. AutorizaGravacao checks the user's right and, for a
 * deletion, integrity and the user's answer, with no transaction open. ExecutaGravacao first
 * builds every operation into a Comando, then executa runs them all in one Transacao, deleting
 * dependants before each deletion and undoing everything when a statement that needs a row finds
 * none. protegido wraps each step so that a thrown ErroExecucao or std::exception is shown by
 * MostraErroBanco and becomes Falhou. GravaRegistro, GravaTabela and GravaLinhaUnica chain the two
 * steps, and ExecutaProtegido gives forms the same error display for their own steps.
 */
#include "GravaRegistro.h"

#include "Conexao.h"
#include "Direitos.h"
#include "Erros.h"
#include "Globals.h"
#include "Integridade.h"
#include "Mensagens.h"
#include "Transacao.h"

#include <QStringList>
#include <QWidget>

namespace {

// Only the three edit modes produce a statement; Nenhum or any other value makes the public entry
// points return SemOperacao before the database is touched.
bool modoValido(ModoEdicao modo) {
    return modo == ModoEdicao::Inclusao || modo == ModoEdicao::Alteracao || modo == ModoEdicao::Exclusao;
}

// Title of the not-found message; any mode other than Inclusao and Alteracao gets the deletion
// title.
QString tituloDoModo(ModoEdicao modo) {
    if (modo == ModoEdicao::Inclusao) return QStringLiteral("Inclusão de Registro");
    if (modo == ModoEdicao::Alteracao) return QStringLiteral("Alteração de Registro");
    return QStringLiteral("Exclusão de Registro");
}

// Shows the error and yields Falhou, so each failure path reports once and returns in a single
// expression.
ResultadoGravacao falha(int numero, const QString& descricao) {
    MostraErroBanco(numero, descricao);
    return ResultadoGravacao::Falhou;
}

// Runs a step of the writer: its run-time errors become Falhou, shown.
ResultadoGravacao protegido(const std::function<ResultadoGravacao()>& passo) {
    // ErroExecucao is caught first so its own number and description are kept; any other
    // std::exception is reported under ErroGeralBanco with its what() text read in the local 8-bit
    // encoding. Exceptions of other types pass through.
    try {
        return passo();
    } catch (const ErroExecucao& e) {
        return falha(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        return falha(ErroGeralBanco, QString::fromLocal8Bit(e.what()));
    }
}

// One statement ready to run: its text, and whether it must change a row.
struct Comando {
    QString sql;
    // Chooses the not-found title and whether ExcluiDependentes runs before the statement.
    ModoEdicao modo = ModoEdicao::Nenhum;
    // ExecutaGravacao sets this only for alterations and deletions; an inclusion never requires a
    // row.
    bool exigeLinha = false;
    QString tabela;     // for the dependants of a deletion
    // Passed to ExcluiDependentes only; the statement text already carries its own condition.
    CamposSql chave;
};

// The statements in one transaction. A statement that must find its row and
// changes none undoes everything. The connection counts the rows a key finds
// (not only those it changes), so an alteration that writes the values the
// row already holds counts as found.
ResultadoGravacao executa(const QVector<Comando>& comandos) {
    return protegido([&] {
        // One transaction per call; if it reports an error on opening, no statement runs.
        Transacao t;
        if (t.erro()) return falha(t.erro().numero, t.erro().descricao);
        for (const Comando& c : comandos) {
            // Dependants go first and inside the same transaction, so a failure in either step
            // leaves neither done.
            if (c.modo == ModoEdicao::Exclusao) ExcluiDependentes(c.tabela, c.chave);
            // ExecutaOuFalha throws on a database error; the throw leaves the loop with t
            // unconfirmed and protegido reports it as Falhou.
            const int linhas = ExecutaOuFalha(c.sql);
            if (c.exigeLinha && linhas == 0) {
                // Undoes the earlier statements of this call too. For example, with three commands
                // where the second finds no row, the first one's change is lost as well and the
                // third never runs.
                t.desfaz();
                Mensagem(TextoRegistroNaoEncontrado(), vbExclamation, tituloDoModo(c.modo));
                return ResultadoGravacao::NaoEncontrado;
            }
        }
        // A failed commit also gives Falhou; a successful commit is the only path to Gravado.
        if (const ErroBanco e = t.confirma()) return falha(e.numero, e.descricao);
        return ResultadoGravacao::Gravado;
    });
}

}  // namespace

// Desistiu and SemOperacao are outside this set even though nothing was written, as is Gravado.
bool NadaGravado(ResultadoGravacao r) {
    return r == ResultadoGravacao::Recusado || r == ResultadoGravacao::Falhou || r == ResultadoGravacao::NaoEncontrado;
}

ResultadoGravacao AutorizaGravacao(const QString& nomeForm, const QString& tabela, ModoEdicao modo,
                                   const CamposSql& chave, OpcoesAutorizacao opcoes) {
    // Checked outside protegido, so an unknown mode returns SemOperacao without any message.
    if (!modoValido(modo)) return ResultadoGravacao::SemOperacao;
    return protegido([&] {
        // The right is checked first in every mode, so a user without it never sees an integrity
        // refusal or the question.
        if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(nomeForm, modo)) {
            Mensagem(semDireito->texto, vbInformation, semDireito->titulo);
            return ResultadoGravacao::Recusado;
        }
        if (modo == ModoEdicao::Exclusao) {
            // Integrity comes before the question, so the user is only asked about a record that
            // may be deleted. A failed integrity query throws and becomes Falhou.
            if (opcoes.verificaIntegridade && !VerificaIntegridade(tabela, chave)) return ResultadoGravacao::Recusado;
            if (opcoes.perguntaExclusao) {
                const int resposta = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo | vbQuestion,
                                              QStringLiteral("Cuidado com a Exclusão de Registros!"));
                // Any answer other than vbYes counts as Desistiu.
                if (resposta != vbYes) return ResultadoGravacao::Desistiu;
            }
        }
        // Here Gravado only means the save may go on; nothing has been written yet.
        return ResultadoGravacao::Gravado;
    });
}

ResultadoGravacao ExecutaGravacao(const QVector<OperacaoGravacao>& operacoes) {
    QVector<Comando> comandos;
    // One operation with a bad mode makes the whole list return SemOperacao before anything is
    // built.
    for (const OperacaoGravacao& op : operacoes) if (!modoValido(op.modo)) return ResultadoGravacao::SemOperacao;
    // MontaComandoGravacao may throw, and protegido turns that into Falhou. exigeLinha is cleared
    // for inclusions because an INSERT has no key that could miss.
    const ResultadoGravacao montagem = protegido([&] {
        // Built before anything runs: a malformed record fails with nothing begun.
        for (const OperacaoGravacao& op : operacoes)
            comandos.push_back({MontaComandoGravacao(op.modo, op.tabela, op.campos, op.chave, op.exceto), op.modo,
                                op.exigeLinha && op.modo != ModoEdicao::Inclusao, op.tabela, op.chave});
        return ResultadoGravacao::Gravado;
    });
    // A failed build returns without opening a transaction; the partly filled comandos is
    // discarded.
    if (montagem != ResultadoGravacao::Gravado) return montagem;
    return executa(comandos);
}

ResultadoGravacao GravaRegistro(const QString& nomeForm, const QString& tabela, ModoEdicao modo,
                                const CamposSql& campos, const CamposSql& chave) {
    // Default options are used, so a deletion both checks integrity and asks for confirmation.
    const ResultadoGravacao r = AutorizaGravacao(nomeForm, tabela, modo, chave);
    if (r != ResultadoGravacao::Gravado) return r;
    // A single operation; its exigeLinha takes OperacaoGravacao's default.
    return ExecutaGravacao({{tabela, modo, campos, chave}});
}

ResultadoGravacao GravaTabela(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave,
                              const QString& tabela, const QWidget* form) {
    // A null form gives an empty form name, which is passed on unchanged to the rights check.
    return GravaRegistro(form ? form->objectName() : QString(), tabela, modo, campos, chave);
}

ResultadoGravacao GravaLinhaUnica(const QString& nomeForm, const QString& tabela, const CamposSql& campos) {
    const ModoEdicao modo = ModoEdicao::Alteracao;
    QString comando;
    const ResultadoGravacao montagem = protegido([&] {
        QStringList atribuicoes;
        // Each pair becomes name=value, built from NomeSql and the value's own SQL text. For
        // example, two fields give "UPDATE t set c1=v1,c2=v2", where each v is c.valor.sql().
        for (const CampoSql& c : campos) atribuicoes << NomeSql(c.coluna) + '=' + c.valor.sql();
        // With no fields, SemOperacao returns before authorisation, so the user sees no message.
        if (atribuicoes.isEmpty()) return ResultadoGravacao::SemOperacao;
        comando = QStringLiteral("UPDATE ") + NomeSql(tabela) + QStringLiteral(" set ") + atribuicoes.join(',');
        return ResultadoGravacao::Gravado;
    });
    if (montagem != ResultadoGravacao::Gravado) return montagem;
    // An empty key is passed because AutorizaGravacao uses the key only for deletions. The
    // statement is built before authorisation here, unlike GravaRegistro.
    const ResultadoGravacao r = AutorizaGravacao(nomeForm, tabela, modo, {});
    if (r != ResultadoGravacao::Gravado) return r;
    // exigeLinha is true. An UPDATE with no WHERE that counts zero rows means the table is empty,
    // which is reported as not found. Because the mode is Alteracao, no dependants are deleted.
    return executa({{comando, modo, true, tabela, {}}});
}

void MostraErroBanco(int numero, const QString& descricao) {
    // ErroComandoBanco selects the server-message form; every other number, ErroGeralBanco
    // included, gets the administrator request. '\r' puts the description on its own line.
    if (numero == ErroComandoBanco)
        Mensagem(QStringLiteral("Messagem do Banco de Dados: ") + '\r' + descricao, vbCritical,
                 QStringLiteral("Atualização de Registros"));
    else
        Mensagem(QStringLiteral("ERRO NA CONSULTA/ATUALIZAÇÃO DO BANCO DE DADOS. Envie a mensagem abaixo p/ o "
                                "administrador do banco de dados: ") +
                     '\r' + descricao,
                 vbExclamation, QStringLiteral("Atualização de Dados"));
}

// Uses the same catch order as protegido but returns nothing, so the caller cannot tell whether
// passo finished.
void ExecutaProtegido(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        MostraErroBanco(ErroGeralBanco, QString::fromLocal8Bit(e.what()));
    }
}
