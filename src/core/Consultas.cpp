/*
 * Each lookup builds a SELECT from the caller's table and column names, each passed through
 * NomeSql, and the value quoted by Aspas. It reads the result through LeConsulta and uses its
 * first row. Results reach the form either as a returned string or through defineTexto, which sets
 * a label's caption and any other control through DefineValorPrincipal.
 */
#include "Consultas.h"

#include "EstadosForm.h"
#include "Erros.h"
#include "FormatoSql.h"
#include "Globals.h"
#include "Mensagens.h"
#include "ValorSql.h"

#include <QLabel>

namespace {

// "SELECT <campos> from <tabela> where <coluna> =<valor>"
Recordset linhaPorChave(const QString& campos, const QString& tabela, const QString& coluna, const QString& valor) {
    return LeConsulta(QStringLiteral("SELECT ") + campos + QStringLiteral(" from ") + NomeSql(tabela) +
                      QStringLiteral(" where ") + NomeSql(coluna) + QStringLiteral(" =") + Aspas(valor));
}

void defineTexto(QWidget* controle, const QString& texto) {
    if (auto* l = qobject_cast<QLabel*>(controle)) l->setText(texto);
    else DefineValorPrincipal(controle, texto);
}

}  // namespace

bool ValidaCodigo(const QString& tabela, const QString& valor, const QString& colunaBusca,
                  const QString& colunaMostrada, QWidget* rotulo) {
    const Recordset rs = linhaPorChave(QStringLiteral("*"), tabela, colunaBusca, valor);
    if (rs.vazio()) {
        defineTexto(rotulo, QString());
        Mensagem(QStringLiteral("Código inexistente"), vbCritical);
        return false;
    }
    // The shown column name is trimmed before it is looked up, and texto(0, ...) reads the first
    // row whatever the current position.
    defineTexto(rotulo, rs.texto(0, colunaMostrada.trimmed()));
    return true;
}

QString BuscaDescricao(const QString& tabela, const QString& colunaChave, const QString& codigo,
                       const QString& colunaDescricao, bool comCodigo, Recordset* linha) {
    const Recordset rs = linhaPorChave(QStringLiteral("*"), tabela, colunaChave, codigo);
    // The caller receives the result even when it is empty, so it can tell a missing row from a
    // null description, which both return "".
    if (linha) *linha = rs;
    // nulo reads the current row, while texto below names row 0 explicitly.
    if (rs.vazio() || rs.nulo(colunaDescricao)) return QString();
    if (!comCodigo) return rs.texto(0, colunaDescricao).trimmed();
    // The joined text is trimmed as a whole, so key "12" and description "ABC " give "12-ABC".
    return (rs.texto(0, colunaChave.trimmed()) + '-' + rs.texto(0, colunaDescricao)).trimmed();
}

bool MostraDescricao(const QString& tabela, const QString& colunaChave, const QString& codigo,
                     const QString& colunaMostrada, QWidget* controle, Recordset* linha) {
    // Checked before the query, so a blank key column never reaches the SQL text.
    if (colunaChave.trimmed().isEmpty()) {
        defineTexto(controle, QString());
        return false;
    }
    const Recordset rs = linhaPorChave(QStringLiteral("*"), tabela, colunaChave, codigo);
    if (linha) *linha = rs;
    if (rs.vazio()) {
        defineTexto(controle, QString());
        return false;
    }
    // A null shown column leaves the control's previous text in place, yet the call still reports
    // the row as found.
    if (!rs.nulo(colunaMostrada)) defineTexto(controle, rs.texto(0, colunaMostrada));
    return true;
}

QString BuscaCampo(const QString& tabela, const QString& colunaChave, const QString& valor, const QString& campo) {
    // Only the asked column is selected and then read back by the same name; a null gives ""
    // through texto.
    const Recordset rs = linhaPorChave(NomeSql(campo), tabela, colunaChave, valor);
    if (rs.vazio()) return QString();
    return rs.texto(0, campo).trimmed();
}

QString BuscaValor(const QString& tabela, const QString& colunaChave, const QString& valor, const QString& campo) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from ") + NomeSql(tabela) + QStringLiteral(" where ") +
                                    NomeSql(colunaChave) + QStringLiteral(" = ") + Aspas(valor));
    // Unlike BuscaCampo, a missing row gives a visible text, and a found value is returned
    // untrimmed.
    if (rs.vazio()) return QStringLiteral("NÃO CADASTRADO");
    return rs.texto(0, campo);
}

QString BuscaValor(const QString& tabela, const QString& colunaChave, const QWidget* controle, const QString& campo) {
    return BuscaValor(tabela, colunaChave, ValorPrincipal(controle), campo);
}

bool ChecaDuplicidade(const QString& valor, const QString& tabela, const QString& coluna, bool permiteDuplicado,
                      const QString& colunaMostrada, const QString& colunaChave, const QString& chavePropria) {
    // The own key is excluded with "<>", so a record being edited does not find itself; limit 1
    // because one example is enough for the warning.
    const Recordset rs = LeConsulta(QStringLiteral("select ") + NomeSql(coluna) + QStringLiteral(", ") +
                                    NomeSql(colunaMostrada) + QStringLiteral(" from ") + NomeSql(tabela) +
                                    QStringLiteral(" where ") + NomeSql(coluna) + QStringLiteral(" = ") + Aspas(valor) +
                                    QStringLiteral(" and ") + NomeSql(colunaChave) + QStringLiteral(" <> ") +
                                    Aspas(chavePropria) + QStringLiteral(" limit 1"));
    if (rs.vazio()) return true;
    const QString texto =
        QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: ") + rs.texto(0, colunaMostrada);
    if (permiteDuplicado) {
        const int resposta = Mensagem(texto + '\r' + QStringLiteral("Deseja continuar assim mesmo ?"),
                                      vbYesNo | vbQuestion, QStringLiteral("Consulta Duplicidade de Dados"));
        // The question is asked only when duplicates are allowed, and only a Yes answer lets the
        // value stay.
        return resposta == vbYes;
    }
    Mensagem(texto + '\r' + QStringLiteral("Duplicação não permitida!"), vbCritical,
             QStringLiteral("Duplicidade de Dados não Autorizada"));
    return false;
}
