/*
 * Decides the letter of a debt certificate and issues the certificate. EncontrouDebitos scans the
 * instalments of a taxpayer or property, follows the agreements that settled some of them through
 * SituacaoAcordo, and folds each finding with PiorResultado. GeraCertidao runs that test for every
 * person sharing a document. It then draws the number, builds the validation code with
 * FCodValidacao and inserts the TbCertidao row inside one transaction. The letter is fixed before
 * the transaction opens, so a rerun of the transaction only redraws the number and the code.
 */
#include "Certidao.h"

#include "core/Codigos.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam/BaixaDam.h"

namespace {

// An invalid (null) due date is never overdue, and a due date equal to hoje is not yet overdue.
bool Vencida(const QDate& vencimento, const QDate& hoje) { return vencimento.isValid() && vencimento < hoje; }

// The agreement that settled an instalment: "R" while it is kept, "P" when
// one of its instalments is overdue without a notice (or its single payment
// is unpaid), "N" when it is paid (its single payment, or every instalment).
// "" when the agreement DAM has no valid instalment.
QString SituacaoAcordo(const QString& dam, const QDate& hoje) {
    // Only rows valid for payment count. An agreement DAM with none yields "", which
    // EncontrouDebitos skips instead of folding in.
    const Recordset rs = LeConsulta(QStringLiteral("select Parcela, Vencimento, Aviso from TbParcelasDam where Dam = ") +
                                    Aspas(dam) + QStringLiteral(" and ValidoParaPagto = 'S'"));
    if (rs.vazio()) return QString();
    bool positiva = false, quitada = false, todasComAviso = true;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString parcela = rs.texto(i, QStringLiteral("Parcela"));
        const bool semAviso = rs.valor(i, QStringLiteral("Aviso")).isNull();
        const QString aviso = rs.texto(i, QStringLiteral("Aviso")).trimmed();
        const QDate venc = rs.valor(i, QStringLiteral("Vencimento")).toDate();
        // A row without a notice is unpaid. It makes the agreement positive when it is overdue, or
        // when it is the single payment "00" whatever its due date. For example, "01" paid and
        // "02" unpaid but not yet due give "R"; the same with "02" overdue give "P".
        if (semAviso || aviso.isEmpty()) {
            todasComAviso = false;
            if (Vencida(venc, hoje) || parcela == QLatin1String("00")) positiva = true;
        } else if (parcela == QLatin1String("00") || parcela == QLatin1String("0")) {
            quitada = true;
        }
    }
    // "P" is tested first, so one overdue unpaid row outweighs a paid single payment in the same
    // DAM.
    if (positiva) return QStringLiteral("P");
    if (quitada || todasComAviso) return QStringLiteral("N");
    return QStringLiteral("R");
}

}  // namespace

// Anything other than "P" or "R" counts as "N", so PiorResultado("", "N") gives "N".
QString PiorResultado(const QString& a, const QString& b) {
    if (a == QLatin1String("P") || b == QLatin1String("P")) return QStringLiteral("P");
    if (a == QLatin1String("R") || b == QLatin1String("R")) return QStringLiteral("R");
    return QStringLiteral("N");
}

QString EncontrouDebitos(const QString& campo, const QString& chave, const QDate& hoje) {
    // Any campo other than "Imovel" searches by taxpayer, so the column placed in the SQL is
    // always one of these two.
    const QString coluna = campo == QLatin1String("Imovel") ? QStringLiteral("Imovel") : QStringLiteral("Contribuinte");
    // The settlement leaves the single payment of a DAM of several
    // instalments not valid for payment, yet its debt lives on in the
    // agreement: a settled row leads to its agreement whatever its validity.
    // The instalments "01" onwards of a DAM whose single payment is settled
    // (by an agreement or otherwise) owe nothing, whatever their validity:
    // the single payment paid the whole DAM.
    const Recordset rs = LeConsulta(
        QStringLiteral("select p.Parcela, p.Vencimento, p.Aviso, p.Dam_Negociacao, p.ValidoParaPagto "
                       "from TbParcelasDam p where p.") + coluna + QStringLiteral(" = ") + Aspas(chave) +
        QStringLiteral(" and (p.ValidoParaPagto = 'S' or coalesce(p.Dam_Negociacao, '') <> '')"
                       " and not (p.Parcela + 0 <> 0 and exists (select 1 from TbParcelasDam u where u.Dam = p.Dam"
                       " and u.Parcela + 0 = 0 and ") + CondicaoParcelaBaixada() + QStringLiteral("))"));
    // The loop starts at "N" and stops as soon as "P" is found, since nothing can worsen it.
    QString letra = QStringLiteral("N");
    QStringList acordos;
    for (int i = 0; i < rs.recordCount() && letra != QLatin1String("P"); ++i) {
        const QDate venc = rs.valor(i, QStringLiteral("Vencimento")).toDate();
        const bool valida = rs.texto(i, QStringLiteral("ValidoParaPagto")) == QLatin1String("S");
        // An unpaid row counts only when it is valid and overdue. A row present only because of
        // its agreement mark, but with no notice, adds nothing, and its agreement is not followed.
        if (rs.valor(i, QStringLiteral("Aviso")).isNull() || rs.texto(i, QStringLiteral("Aviso")).trimmed().isEmpty()) {
            if (valida && Vencida(venc, hoje)) letra = QStringLiteral("P");
            continue;
        }
        const QString acordo = rs.texto(i, QStringLiteral("Dam_Negociacao")).trimmed();
        // Each agreement DAM is read once, however many settled rows point to it.
        if (!acordo.isEmpty() && !acordos.contains(acordo)) acordos << acordo;
    }
    for (const QString& acordo : acordos) {
        if (letra == QLatin1String("P")) break;
        const QString s = SituacaoAcordo(acordo, hoje);
        if (!s.isEmpty()) letra = PiorResultado(letra, s);
    }
    return letra;
}

QString TextoResultadoCertidao(const QString& letra) {
    if (letra == QLatin1String("P")) return QStringLiteral("POSITIVA");
    if (letra == QLatin1String("R")) return QStringLiteral("POSITIVA COM EFEITO DE NEGATIVA");
    return QStringLiteral("NEGATIVA");
}

QString FCodValidacao(const QString& numero, const QString& status, const QString& tipo, const QDate& hoje) {
    // The number is trimmed only for the check digit; the code keeps it as given. With "0000123",
    // n is 123 and the digit is 1230 mod 11 = 9. Month 3 and day 5 are written as "35". A
    // non-numeric number makes n 0 and the digit 0.
    const long long n = numero.trimmed().toLongLong();
    return (tipo == QLatin1String("I") ? QStringLiteral("A") : QStringLiteral("I")) + numero + status +
           QString::number(hoje.year()) + QString::number(hoje.month()) + QString::number(hoje.day()) + '-' +
           QString::number((n * 10) % 11);
}

QString TextoSemRelatorioCertidao() {
    return QStringLiteral("Não foi informado o nome do relatório para certidão na opção Parâmetros...");
}

QString TextoVariosContribuintes(int quantos) {
    return QStringLiteral("ATENÇÃO. Existem ") + QString::number(quantos) +
           QStringLiteral(" contribuintes com este mesmo CPF/CNPJ");
}

QStringList PessoasDoDocumento(const QString& documento, bool cnpj) {
    const Recordset rs = LeConsulta(QStringLiteral("select CodPessoa from TbPessoas where ") +
                                    (cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(" = ") +
                                    Aspas(documento) + QStringLiteral(" order by CodPessoa"));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("CodPessoa"));
    return r;
}

QString TituloAvisoCertidao() { return QStringLiteral("Certidão..."); }

ResultadoCertidao GeraCertidao(const PedidoCertidao& p) {
    ResultadoCertidao r;
    try {
        // The right is checked before any debt is read, so a refused request touches no table.
        if (!PermiteIncluir(QStringLiteral("FrmCertidao"))) {
            r.recusa(NomeOperador + '\r' + QStringLiteral("Você não tem permissão para inclusão nesta tabela."));
            return r;
        }
        QString letra = QStringLiteral("N");
        // Any tipo other than "C" is treated as a property code. When no person holds the
        // document, the loop never runs and the letter stays "N".
        if (p.tipo == QLatin1String("C")) {
            const QStringList pessoas = PessoasDoDocumento(p.chave, p.cnpj);
            if (pessoas.size() > 1)
                r.avisos.adiciona(TextoVariosContribuintes(int(pessoas.size())), vbInformation, TituloAvisoCertidao());
            for (const QString& pessoa : pessoas) {
                if (letra == QLatin1String("P")) break;
                letra = PiorResultado(letra, EncontrouDebitos(QStringLiteral("Contribuinte"), pessoa, p.hoje));
            }
        } else {
            letra = EncontrouDebitos(QStringLiteral("Imovel"), p.chave, p.hoje);
        }
        // The number and the certificate together, drawn and written again
        // when the transaction loses to another workstation's.
        QString numero, validacao, resultado;
        // The lambda may run several times under Repeticao::ConflitoOuEspera. Each run draws a
        // fresh number with GeraCodigo and recomputes the validation code from it, so the stored
        // code matches the stored number.
        Transacao::falhaSe(ExecutaTransacao([&] {
            numero = GeraCodigo(QStringLiteral("TbCertidao"), 7);
            validacao = FCodValidacao(numero, letra, p.tipo, p.hoje);
            resultado = TextoResultadoCertidao(letra);
            // p.cnpj picks the CPF or CNPJ column, also for a property, whose code then fills both
            // that column and Imovel. Imovel stays empty for a taxpayer. Finalidade, local and
            // usuario are cut to 30, 60 and 11 characters. Validade is hoje plus diasValidade
            // days.
            ExecutaOuFalha(
                QStringLiteral("insert into TbCertidao (Numero, ") +
                (p.cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) +
                QStringLiteral(", Contribuinte, Imovel, Tipo, Emissao, Horario, Validade, Resultado, Finalidade, "
                               "Validacao, Local, Usuario) values (") +
                QStringList{Aspas(numero), Aspas(p.chave), Aspas(p.contribuinte),
                            Aspas(p.tipo == QLatin1String("C") ? QString() : p.chave), Aspas(p.tipo),
                            Aspas(FormataDataSql(p.hoje)), Aspas(p.horario),
                            Aspas(FormataDataSql(p.hoje.addDays(p.diasValidade))), Aspas(resultado),
                            Aspas(p.finalidade.left(30)), Aspas(validacao), Aspas(p.local.left(60)),
                            Aspas(p.usuario.left(11))}
                    .join(QStringLiteral(", ")) +
                ')');
            return true;
        }, Repeticao::ConflitoOuEspera));
        r.numero = numero;
        r.letra = letra;
        r.resultado = resultado;
        r.validacao = validacao;
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        // The number is cleared so a failed issue reports no certificate number.
        r.falha(e);
        r.numero.clear();
    }
    return r;
}
