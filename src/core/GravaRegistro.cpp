#include "GravaRegistro.h"

#include "Conexao.h"
#include "Direitos.h"
#include "Erros.h"
#include "Globals.h"
#include "Integridade.h"
#include "Mensagens.h"

#include <QStringList>
#include <QWidget>

namespace {

void recusa(const QString& texto, const QString& titulo) {
    Mensagem(NomeOperador + '\r' + texto, vbInformation, titulo);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e) throw ErroExecucao(e.numero, e.descricao);
}

ResultadoGravacao falha(int numero, const QString& descricao) {
    if (EmTransacao()) DesfazTransacao();
    MostraErroBanco(numero, descricao);
    return ResultadoGravacao::Falhou;
}

}  // namespace

QString MontaComandoGravacao(const QString& modo, const QString& tabela, const CamposSql& campos,
                             const CamposSql& chave) {
    const QString t = NomeSql(tabela);
    if (modo == QLatin1String("I")) {
        QStringList colunas, valores;
        for (const CampoSql& c : campos) {
            colunas << NomeSql(c.coluna);
            valores << c.valor.sql();
        }
        return QStringLiteral("INSERT into ") + t + QStringLiteral(" (") + colunas.join(',') +
               QStringLiteral(")  VALUES (") + valores.join(',') + QStringLiteral(") ");
    }
    if (modo == QLatin1String("A")) {
        QStringList atribuicoes;
        for (const CampoSql& c : campos) atribuicoes << NomeSql(c.coluna) + '=' + c.valor.sql();
        return QStringLiteral("UPDATE ") + t + QStringLiteral(" set ") + atribuicoes.join(',') +
               QStringLiteral(" where ") + MontaCondicao(chave);
    }
    if (modo == QLatin1String("E")) return QStringLiteral("DELETE from ") + t + QStringLiteral(" where ") + MontaCondicao(chave);
    return QString();
}

ResultadoGravacao GravaRegistro(const QString& nomeForm, const QString& tabela, const QString& modo,
                                const CamposSql& campos, const CamposSql& chave) {
    if (modo != QLatin1String("I") && modo != QLatin1String("A") && modo != QLatin1String("E"))
        return ResultadoGravacao::SemOperacao;
    try {
        // Built before anything runs: a malformed record fails with nothing begun.
        const QString comando = MontaComandoGravacao(modo, tabela, campos, chave);
        if (const ErroBanco e = IniciaTransacao()) return falha(e.numero, e.descricao);

        if (modo == QLatin1String("I") && !PermiteIncluir(nomeForm)) {
            DesfazTransacao();
            recusa(QStringLiteral("Você não tem permissão para inclusão nesta tabela."),
                   QStringLiteral("Inclusão de Registro"));
            return ResultadoGravacao::Recusado;
        }
        if (modo == QLatin1String("A") && !PermiteAlterar(nomeForm)) {
            DesfazTransacao();
            recusa(QStringLiteral("Você não tem permissão para alteração nesta tabela."),
                   QStringLiteral("Alteração de Registro"));
            return ResultadoGravacao::Recusado;
        }
        if (modo == QLatin1String("E")) {
            if (!PermiteExcluir(nomeForm)) {
                DesfazTransacao();
                recusa(QStringLiteral("Você não tem permissão para exclusão nesta tabela."),
                       QStringLiteral("Exclusão de Registro"));
                return ResultadoGravacao::Recusado;
            }
            if (!VerificaIntegridade(tabela, chave)) {
                DesfazTransacao();
                return ResultadoGravacao::Recusado;
            }
            RespostaMsg = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo | vbQuestion,
                                   QStringLiteral("Cuidado com a Exclusão de Registros!"));
            if (RespostaMsg != vbYes) {
                DesfazTransacao();
                return ResultadoGravacao::Desistiu;
            }
            ExcluiDependentes(tabela, chave);
        }
        executa(comando);
        if (const ErroBanco e = ConfirmaTransacao()) return falha(e.numero, e.descricao);
        return ResultadoGravacao::Gravado;
    } catch (const ErroExecucao& e) {
        return falha(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        return falha(ErroGeralBanco, QString::fromLocal8Bit(e.what()));
    }
}

ResultadoGravacao GravaLinhaUnica(const QString& nomeForm, const QString& tabela, const CamposSql& campos) {
    try {
        QStringList atribuicoes;
        for (const CampoSql& c : campos) atribuicoes << NomeSql(c.coluna) + '=' + c.valor.sql();
        if (atribuicoes.isEmpty()) return ResultadoGravacao::SemOperacao;
        const QString comando = QStringLiteral("UPDATE ") + NomeSql(tabela) + QStringLiteral(" set ") + atribuicoes.join(',');
        if (const ErroBanco e = IniciaTransacao()) return falha(e.numero, e.descricao);
        if (!PermiteAlterar(nomeForm)) {
            DesfazTransacao();
            recusa(QStringLiteral("Você não tem permissão para alteração nesta tabela."),
                   QStringLiteral("Alteração de Registro"));
            return ResultadoGravacao::Recusado;
        }
        executa(comando);
        if (const ErroBanco e = ConfirmaTransacao()) return falha(e.numero, e.descricao);
        return ResultadoGravacao::Gravado;
    } catch (const ErroExecucao& e) {
        return falha(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        return falha(ErroGeralBanco, QString::fromLocal8Bit(e.what()));
    }
}

ResultadoGravacao GravaTabela(const CamposSql& campos, const CamposSql& chave, const QString& tabela,
                              const QString& nomeForm) {
    return GravaRegistro(nomeForm, tabela, ModoEdicao, campos, chave);
}

ResultadoGravacao GravaTabela(const CamposSql& campos, const CamposSql& chave, const QString& tabela,
                              const QWidget* form) {
    return GravaTabela(campos, chave, tabela, form ? form->objectName() : QString());
}

void MostraErroBanco(int numero, const QString& descricao) {
    if (numero == ErroComandoBanco)
        Mensagem(QStringLiteral("Messagem do Banco de Dados: ") + '\r' + descricao, vbCritical,
                 QStringLiteral("Atualização de Registros"));
    else
        Mensagem(QStringLiteral("ERRO NA CONSULTA/ATUALIZAÇÃO DO BANCO DE DADOS. Envie a mensagem abaixo p/ o "
                                "administrador do banco de dados: ") +
                     '\r' + descricao,
                 vbExclamation, QStringLiteral("Atualização de Dados"));
}

void ExecutaProtegido(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
    } catch (const std::exception& e) {
        MostraErroBanco(ErroGeralBanco, QString::fromLocal8Bit(e.what()));
    }
}
