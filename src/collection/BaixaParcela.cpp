#include "BaixaParcela.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam/BaixaDam.h"

#include <optional>

namespace {

ResultadoBaixa recusa(MotivoBaixa motivo, const QString& mensagem, const QString& avisoDaParcela = QString()) {
    ResultadoBaixa r;
    r.motivo = motivo;
    r.mensagem = mensagem;
    r.avisoDaParcela = avisoDaParcela;
    return r;
}

// Runs the steps in one transaction: a refusal they return rolls everything
// back, and so does a database error, which comes back as ErroBanco.
template <class Passos>
ResultadoBaixa emTransacao(Passos passos) {
    try {
        Transacao t;
        Transacao::falhaSe(t.erro());
        const std::optional<ResultadoBaixa> recusada = passos();
        if (recusada) return *recusada;  // the guard rolls back
        Transacao::falhaSe(t.confirma());
        return {};
    } catch (const ErroExecucao& e) {
        ResultadoBaixa r = recusa(MotivoBaixa::ErroBanco, e.descricao());
        r.numeroErro = e.numero();
        return r;
    }
}

QString chaveParcela(const QString& dam, const QString& parcela) {
    return QStringLiteral(" where Dam = ") + Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela);
}

bool unica(const QString& parcela) { return parcela.trimmed().toInt() == 0; }

// The notice locked for the rest of the transaction; the refusal when it is
// missing or closed.
std::optional<ResultadoBaixa> trancaAvisoAberto(const QString& aviso) {
    const Recordset rs = LeConsulta(QStringLiteral("select DataFechamento from TbAvisoBaixa where Aviso = ") +
                                    Aspas(aviso) + QStringLiteral(" for update"));
    if (rs.vazio()) return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
    if (AvisoFechado(rs.data(QStringLiteral("DataFechamento"))))
        return recusa(MotivoBaixa::AvisoFechado, TextosBaixa::AvisoFechado(aviso));
    return std::nullopt;
}

// The notice number of the instalment row, read locked; nothing when the
// row does not exist.
std::optional<QString> avisoDaParcela(const QString& dam, const QString& parcela) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Aviso from TbParcelasDam") + chaveParcela(dam, parcela) + QStringLiteral(" for update"));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(QStringLiteral("Aviso")).trimmed();
}

// The single payment and the instalments of one DAM are never both paid by
// hand: the refusal when the other side already has a posting.
std::optional<ResultadoBaixa> conflitoUnicaParcelas(const QString& dam, const QString& parcela) {
    const Recordset outras = LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                                        QStringLiteral(" and Parcela <> ") + Aspas(parcela) + QStringLiteral(" and ") +
                                        CondicaoParcelaBaixada());
    for (int i = 0; i < outras.recordCount(); ++i) {
        const bool outraUnica = unica(outras.texto(i, QStringLiteral("Parcela")));
        if (unica(parcela) && !outraUnica)
            return recusa(MotivoBaixa::DamBaixadoEmParcelas, TextosBaixa::DamBaixadoEmParcelas());
        if (!unica(parcela) && outraUnica)
            return recusa(MotivoBaixa::DamBaixadoEmParcelaUnica, TextosBaixa::DamBaixadoEmParcelaUnica());
    }
    return std::nullopt;
}

// The notice's three totals: the sum of what is posted under it.
void atualizaTotaisAviso(const QString& aviso) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select sum(Valor_pago) as Total from TbParcelasDam where Aviso = ") + Aspas(aviso));
    const QString total = FormataValorSql(rs.vazio() ? Decimal(0) : rs.decimal(QStringLiteral("Total")));
    ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set Valor_Informado = ") + total +
                   QStringLiteral(", Valor_Conferido = ") + total + QStringLiteral(", Valor_Aviso = ") + total +
                   QStringLiteral(" where Aviso = ") + Aspas(aviso));
}

}  // namespace

namespace TextosBaixa {
QString DataInvalida() { return QStringLiteral("Informe uma data válida!"); }
QString AvisoInexistente(const QString& aviso) {
    return QStringLiteral("O aviso de baixa ") + aviso + QStringLiteral(" não está cadastrado.");
}
QString AvisoFechado(const QString& aviso) {
    return QStringLiteral("O aviso de baixa ") + aviso +
           QStringLiteral(" está fechado.\rAbra o aviso antes de baixar ou remover parcelas.");
}
QString ParcelaInexistente() { return QStringLiteral("Parcela inválida para este documento"); }
QString BaixadaEmOutroAviso(const QString& aviso) { return QStringLiteral("Este DAM já foi baixado em outro Aviso: ") + aviso; }
QString DamBaixadoEmParcelaUnica() { return QStringLiteral("Este DAM já foi baixado em parcela única."); }
QString DamBaixadoEmParcelas() {
    return QStringLiteral("Este DAM já foi baixado em parcela(s)\rInforme a parcela em aberto, caso exista.");
}
QString NaoBaixadaNesteAviso() { return QStringLiteral("Esta parcela não está baixada neste aviso."); }
QString ErroGravacao(int numero, const QString& descricao) {
    return QStringLiteral("Erro na gravação da baixa: ") + QString::number(numero) + QStringLiteral("\rDescrição do Erro: ") +
           descricao;
}
}  // namespace TextosBaixa

bool AvisoFechado(const QDate& dataFechamento) {
    return dataFechamento.isValid() && dataFechamento > QDate(1900, 1, 1);
}

ResultadoBaixa RegistraPagamentoParcela(const PedidoBaixa& p) {
    if (!p.dataPagamento.isValid()) return recusa(MotivoBaixa::DataInvalida, TextosBaixa::DataInvalida());
    const bool manual = p.tipo != TiposBaixa::Eletronica;
    return emTransacao([&]() -> std::optional<ResultadoBaixa> {
        if (auto r = trancaAvisoAberto(p.aviso)) return r;
        const int qtd = TrancaDam(p.dam).value_or(1);
        const std::optional<QString> atual = avisoDaParcela(p.dam, p.parcela);
        if (!atual) return recusa(MotivoBaixa::ParcelaInexistente, TextosBaixa::ParcelaInexistente());
        // A clerk may post an instalment of this notice again, to correct it.
        const bool mesmoAviso = manual && *atual == p.aviso.trimmed();
        if (ParcelaBaixada(*atual) && !mesmoAviso)
            return recusa(MotivoBaixa::BaixadaEmOutroAviso, TextosBaixa::BaixadaEmOutroAviso(*atual), *atual);
        if (manual)
            if (auto r = conflitoUnicaParcelas(p.dam, p.parcela)) return r;

        // The row is written only while it is not posted elsewhere: the
        // guard of the statement itself, whatever was read before.
        QString sql = QStringLiteral("update TbParcelasDam set Aviso = ") + Aspas(p.aviso) +
                      QStringLiteral(", Valor_pago = ") + FormataValorSql(p.valor.arredonda(2)) +
                      QStringLiteral(", TipoAvisoBaixa = ") + Aspas(manual ? TiposBaixa::Manual : TiposBaixa::Eletronica) +
                      QStringLiteral(", Data_Pagamento = ") + Aspas(FormataDataSql(p.dataPagamento));
        if (manual) sql += QStringLiteral(", TipoRecColetoria = ") + Aspas(p.tipoRecColetoria.trimmed().left(2));
        sql += chaveParcela(p.dam, p.parcela) + QStringLiteral(" and (") + CondicaoParcelaEmAberto();
        if (manual) sql += QStringLiteral(" or Aviso = ") + Aspas(p.aviso);
        sql += ')';
        if (ExecutaOuFalha(sql) == 0) {
            const QString outro = avisoDaParcela(p.dam, p.parcela).value_or(QString());
            return recusa(MotivoBaixa::BaixadaEmOutroAviso, TextosBaixa::BaixadaEmOutroAviso(outro), outro);
        }
        AjustaValidadeParcelas(p.dam, qtd);
        ExecutaOuFalha(QStringLiteral("update TbDam set Pagou_Parcela = ") + Aspas(p.parcela) +
                       QStringLiteral(" where DAM = ") + Aspas(p.dam));
        if (manual) atualizaTotaisAviso(p.aviso);
        return std::nullopt;
    });
}

ResultadoBaixa RemoveBaixaDoAviso(const QString& aviso, const QString& dam, const QString& parcela) {
    return emTransacao([&]() -> std::optional<ResultadoBaixa> {
        if (auto r = trancaAvisoAberto(aviso)) return r;
        TrancaDam(dam);
        const std::optional<QString> atual = avisoDaParcela(dam, parcela);
        if (!atual) return recusa(MotivoBaixa::ParcelaInexistente, TextosBaixa::ParcelaInexistente());
        if (*atual != aviso.trimmed())
            return recusa(MotivoBaixa::NaoBaixadaNesteAviso, TextosBaixa::NaoBaixadaNesteAviso(), *atual);
        EstornaBaixa(dam, parcela);
        atualizaTotaisAviso(aviso);
        return std::nullopt;
    });
}

ResultadoBaixa ExcluiAviso(const QString& aviso) {
    return emTransacao([&]() -> std::optional<ResultadoBaixa> {
        if (!ExcluiAvisoBaixa(aviso)) return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
        return std::nullopt;
    });
}

ResultadoBaixa ReabreAviso(const QString& aviso) {
    return emTransacao([&]() -> std::optional<ResultadoBaixa> {
        if (ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set DataFechamento = null, Usuario_Abertura = ") +
                           Aspas(CodUsuario) + QStringLiteral(" where Aviso = ") + Aspas(aviso)) == 0)
            return recusa(MotivoBaixa::AvisoInexistente, TextosBaixa::AvisoInexistente(aviso));
        return std::nullopt;
    });
}

ResultadoBaixa AtualizaSaldosAviso(const QString& aviso) {
    return emTransacao([&]() -> std::optional<ResultadoBaixa> {
        if (LeConsulta(QStringLiteral("select Aviso from TbAvisoBaixa where Aviso = ") + Aspas(aviso) +
                       QStringLiteral(" for update"))
                .vazio())
            return std::nullopt;
        const Recordset grupos = LeConsulta(
            QStringLiteral("select sum(Valor_pago) as ValorBaixa, TipoRecColetoria from TbParcelasDam where Aviso = ") +
            Aspas(aviso) + QStringLiteral(" group by TipoRecColetoria"));
        for (int i = 0; i < grupos.recordCount(); ++i) {
            const QString meio = grupos.texto(i, QStringLiteral("TipoRecColetoria")).trimmed().toUpper();
            const QString coluna = meio == QLatin1String("DI")   ? QStringLiteral("SaldoFDinheiro")
                                   : meio == QLatin1String("CH") ? QStringLiteral("SaldoFCheques")
                                   : meio == QLatin1String("OU") ? QStringLiteral("SaldoFOutros")
                                                                 : QString();
            if (coluna.isEmpty()) continue;
            ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set ") + coluna + QStringLiteral(" = ") +
                           FormataValorSql(Decimal::fromVariant(grupos.valor(i, QStringLiteral("ValorBaixa")))) +
                           QStringLiteral(" where Aviso = ") + Aspas(aviso));
        }
        return std::nullopt;
    });
}
