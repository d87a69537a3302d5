/*
 * Posts bank return files one at a time. BaixaArquivosRetorno first asks for the right to include
 * on the electronic posting's screen, then hands each chosen name to baixaArquivo. baixaArquivo
 * reads and parses the file, and recusasDoArquivo may refuse it before anything is written.
 * Otherwise it finds the bank's account and draws a notice number. Then, in one transaction, it
 * writes the notice, registers the payments, transfers ITBI units and writes the alerts gathered
 * in a GravadorAlertas. Only after that commits does MoveArquivo archive the file by its payment's
 * year and month.
 */
#include "BaixaRetorno.h"

#include "BaixaParcela.h"
#include "RetornoBancario.h"
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/ComandosGravacao.h"
#include "core/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

QString NomeFormBaixaEletronica() { return QStringLiteral("FrmBaixaEletronica"); }

namespace AlertasRetorno {
QString ArquivoDanificado(const QString& caminho) { return QStringLiteral("ARQUIVO DANIFICADO: ") + caminho; }
QString SemConta() { return QStringLiteral("NÃO EXISTE CONTA CADASTRADA PARA BAIXAR O ARQUIVO"); }
QString DamNaoExiste() { return QStringLiteral("DAM NÃO EXISTE"); }
QString DamSemCabecalho() { return QStringLiteral("DAM NÃO EXISTE - TBDAM"); }
QString DamJaBaixado(const QString& aviso) { return QStringLiteral("DAM JÁ BAIXADO NO AVISO ") + aviso; }
QString Transferencia(const QString& imovel, const QString& transmitente, const QString& adquirente,
                      const QString& controle) {
    return QStringLiteral("O CCI ") + imovel + QStringLiteral(" FOI TRANSFERIDO DE ") + transmitente +
           QStringLiteral(" P/ ") + adquirente + QStringLiteral(" CONF. ZEVA Nº ") + controle;
}
}  // namespace AlertasRetorno

namespace {

// Passed to TextoErroNaoDeterminado as the origin of every unexpected-error message raised in this
// file.
const QString Origem = QStringLiteral("Baixa eletrônica");

// Strict "dd/MM/yyyy" parsing: an empty or malformed text gives an invalid QDate, which the
// refusal checks and MoveArquivo test with isValid.
QDate dataDe(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa, QStringLiteral("dd/MM/yyyy")); }

// One alert row; the DAM and instalment are left out (null) for the alerts
// about a whole file that the damaged file writes.
struct Alerta {
    QString aviso;
    QString dam;
    QString parcela;
    QString mensagem;
    // When false, NumeroDam and ParcelaDam get SQL null instead of the quoted dam and parcela
    // texts.
    bool comDam = true;
};

class GravadorAlertas {
public:
    // Every row of this writer carries the same file name: backslashes turned into slashes, then
    // cut to 100 characters.
    GravadorAlertas(const QString& caminho, const QString& job)
        : arquivo_(QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/')).left(100)), job_(job) {}

    // Alerts only pile up in memory; nothing reaches the database until grava.
    void adiciona(const Alerta& a) { alertas_ << a; }

    // Writes the alerts met (inside the caller's transaction, if any).
    void grava() {
        // Rows go out as multi-row inserts of at most Lote rows, so 2500 alerts take three
        // statements of 1000, 1000 and 500 rows.
        constexpr int Lote = 1000;
        // One DataBaixa for every row: the day grava runs, not the day each alert was added.
        const QString hoje = Aspas(FormataDataSql(QDate::currentDate()));
        for (int i = 0; i < alertas_.size(); i += Lote) {
            QStringList valores;
            for (int k = i; k < std::min<int>(i + Lote, alertas_.size()); ++k) {
                const Alerta& a = alertas_.at(k);
                // Each message is cut to 255 characters; the job number and file name repeat on
                // every row.
                valores << QLatin1Char('(') + Aspas(a.aviso) + QStringLiteral(", ") + Aspas(arquivo_) +
                               QStringLiteral(", ") + hoje + QStringLiteral(", ") +
                               (a.comDam ? Aspas(a.dam) : QStringLiteral("null")) + QStringLiteral(", ") +
                               (a.comDam ? Aspas(a.parcela) : QStringLiteral("null")) + QStringLiteral(", ") +
                               Aspas(a.mensagem.left(255)) + QStringLiteral(", ") + Aspas(job_) + QLatin1Char(')');
            }
            ExecutaOuFalha(QStringLiteral("insert into TbLogAviso (Aviso, Arquivo, DataBaixa, NumeroDam, ParcelaDam, "
                                          "Mensagem, JobAviso) values ") +
                           valores.join(QStringLiteral(", ")));
        }
        // Cleared after writing, so a second call to grava writes no row twice.
        alertas_.clear();
    }

private:
    QString arquivo_;
    QString job_;
    QList<Alerta> alertas_;
};

// Writes the alerts of a refused file at once, as their own statement.
void gravaAlertaDeArquivo(const QString& caminho, const QString& job, const Alerta& a, Avisos& avisos) {
    // Writes outside the posting transaction; a failed write becomes a critical message instead of
    // leaving baixaArquivo.
    try {
        GravadorAlertas g(caminho, job);
        g.adiciona(a);
        g.grava();
    } catch (const ErroExecucao& e) {
        avisos.adiciona(TextoErroNaoDeterminado(e.descricao(), Origem), vbCritical, TituloBaixaEletronica);
    }
}

// What makes the run refuse a file before anything is written: the texts
// of its messages (empty when the file may be posted).
QStringList recusasDoArquivo(const LeituraRetorno& l, const QString& caminho, bool& danificado) {
    const ResumoRetorno& s = l.resumo;
    QStringList r;
    // Starts as true so every early return below reports damage; it turns false only once all
    // format checks pass, so an agreement refusal is not counted as damage.
    danificado = true;
    for (const QString& e : l.erros) r << TextoErroNaoDeterminado(e, Origem);
    // Parse errors end the checks at once, since the counts and dates that follow would not be
    // reliable.
    if (!r.isEmpty()) return r;
    if (s.qtdCabecalhos != 1)
        return {TextoArquivoDanificado(QStringLiteral("Erro - O arquivo deve ter um registro header (A), e tem %1")
                                           .arg(s.qtdCabecalhos))};
    // The number of lines read must equal the count the file itself states.
    if (s.qtdLinhas != s.qtdLinhasInformada) return {TextoArquivoDanificado()};
    if (s.qtdRodapes != 1)
        return {TextoArquivoDanificado(
            QStringLiteral("Erro - O arquivo deve ter um registro trailer (Z), e tem %1").arg(s.qtdRodapes))};
    // Every detail is checked, so all bad payment dates are listed together rather than only the
    // first.
    for (const DetalheRetorno& d : l.detalhes)
        if (!dataDe(d.dataPagamento).isValid())
            r << TextoErroNaoDeterminado(
                QStringLiteral("A data de pagamento da linha %1 não é uma data: \"%2\"").arg(d.linha).arg(d.dataPagamento),
                Origem);
    // With no details, the file's credit date is what dates the notice and picks the archive
    // folder, so it must be valid too.
    if (l.detalhes.isEmpty() && !dataDe(s.dataCredito).isValid())
        r << TextoErroNaoDeterminado(QStringLiteral("A data do arquivo não é uma data: \"%1\"").arg(s.dataCredito), Origem);
    if (!r.isEmpty()) return r;
    danificado = false;
    // A well-formed file of another agreement is refused with a message only; since danificado is
    // false, no alert row is written for it.
    if (s.convenio != ConvenioFebraban) return {TextoOutroConvenio(caminho, s.convenio)};
    return {};
}

// The ITBI declarations of the posted ITBI DAMs that hand the unit to the
// buyer: the unit's owner changed and the alert of each.
void transfereImoveis(const QStringList& dams, const QHash<QString, QString>& parcelaDoDam, const QString& aviso,
                      GravadorAlertas& alertas) {
    // Each DAM is looked up on its own; only the row read from the result, ordered by NumControle,
    // is used.
    for (const QString& dam : dams) {
        const Recordset rs = LeConsulta(QStringLiteral("select Adquirente, Transmitente, Imovel, NumControle, TransfNaBaixa "
                                                       "from TbItbi where DamItbi = ") +
                                        Aspas(dam) + QStringLiteral(" order by NumControle"));
        // A DAM with no declaration, or whose TransfNaBaixa is not "1" after trimming, changes no
        // owner and raises no alert.
        if (rs.vazio() || rs.texto(QStringLiteral("TransfNaBaixa")).trimmed() != QLatin1String("1")) continue;
        const QString adquirente = rs.texto(QStringLiteral("Adquirente"));
        const QString imovel = rs.texto(QStringLiteral("Imovel"));
        // Hands the unit to the buyer by writing the buyer into CodPessoa.
        ExecutaOuFalha(QStringLiteral("update TbUndImobiliaria set CodPessoa = ") + Aspas(adquirente) +
                       QStringLiteral(" where CCI = ") + Aspas(imovel));
        alertas.adiciona({aviso, dam, parcelaDoDam.value(dam),
                          AlertasRetorno::Transferencia(imovel, rs.texto(QStringLiteral("Transmitente")), adquirente,
                                                        rs.texto(QStringLiteral("NumControle")))});
    }
}

// Posts one file; its notice number, or empty when it was refused.
ArquivoBaixado baixaArquivo(const PedidoBaixaRetorno& p, const QString& nome, Avisos& avisos) {
    ArquivoBaixado r;
    // The full path joins the request's folder with the chosen name; it is also kept in the result
    // for refused files.
    r.caminho = QDir(p.pasta).filePath(nome);
    const QString& titulo = TituloBaixaEletronica;
    const QString& caminho = r.caminho;

    QFile arquivo(caminho);
    // A missing path, or one that is not a regular file, gives an exclamation message; r.aviso
    // stays empty, which the caller reads as refused.
    if (!QFileInfo(caminho).isFile()) {
        avisos.adiciona(QStringLiteral("Não foi possível encontrar o arquivo selecionado \r\n") + caminho +
                            QStringLiteral("\rO mesmo pode ter sido excluído..."),
                        vbExclamation);
        return r;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        avisos.adiciona(TextoErroNaoDeterminado(arquivo.errorString(), Origem), vbCritical, titulo);
        return r;
    }
    const QByteArray dados = arquivo.readAll();
    arquivo.close();
    // An empty file is refused with an information message, and no alert row is written.
    if (dados.isEmpty()) {
        avisos.adiciona(QStringLiteral("O arquivo ") + caminho + QStringLiteral("está vazio!"), vbInformation, titulo);
        return r;
    }
    const LeituraRetorno leitura = LeRetorno(dados);
    const ResumoRetorno& s = leitura.resumo;

    bool danificado = false;
    const QStringList recusas = recusasDoArquivo(leitura, caminho, danificado);
    if (!recusas.isEmpty()) {
        for (const QString& t : recusas) avisos.adiciona(t, vbCritical, titulo);
        // Only a damaged file leaves a trace in TbLogAviso: one row without DAM or instalment that
        // names the path.
        if (danificado) {
            Alerta a;
            a.mensagem = AlertasRetorno::ArquivoDanificado(QString(caminho).replace(QLatin1Char('\\'), QLatin1Char('/')));
            a.comDam = false;
            gravaAlertaDeArquivo(caminho, p.job, a, avisos);
        }
        return r;
    }

    try {
        // Picks the bank's account with a non-empty ConvenioBaixaEletronica, taking the lowest
        // Conta when several match.
        const Recordset conta = LeConsulta(
            QStringLiteral("select Conta from TbContas where NumeroBanco = ") + Aspas(s.banco) +
            QStringLiteral(" and ConvenioBaixaEletronica is not null and ConvenioBaixaEletronica <> '' order by Conta limit 1"));
        // Without such an account the file is refused; an alert row is still written, outside any
        // transaction.
        if (conta.vazio()) {
            gravaAlertaDeArquivo(caminho, p.job, {QString(), QString(), QString(), AlertasRetorno::SemConta()}, avisos);
            return r;
        }
        // The notice's date: the payment date of the last detail, or the
        // file's own date when it brings no payment.
        const QDate data = dataDe(leitura.detalhes.isEmpty() ? s.dataCredito : s.dataPagamento);

        // Drawn before the file's transaction, so the counter row is not held
        // while the file is posted; a refused file leaves its number unused.
        const QString aviso = GeraCodigo(QStringLiteral("TbAvisoBaixa"), 10);

        // The file's notice, postings, transfers and alerts in one
        // transaction, posted whole again when it loses to another
        // workstation's (each run starts from the file afresh).
        Transacao::falhaSe(ExecutaTransacao([&] {
            // The notice starts with conferred value, notice value and document count at zero; the
            // update at the end fills them in once the postings are known.
            const CamposSql campos{
                {QStringLiteral("Aviso"), ValorSql::texto(aviso)},
                {QStringLiteral("Conta"), ValorSql::texto(conta.texto(QStringLiteral("Conta")))},
                {QStringLiteral("Data"), ValorSql::data(data)},
                {QStringLiteral("Valor_Informado"), ValorSql::valor(s.valorInformado)},
                {QStringLiteral("Valor_Conferido"), ValorSql::valor(Decimal(0))},
                {QStringLiteral("Valor_Aviso"), ValorSql::valor(Decimal(0))},
                {QStringLiteral("Qtd_Docs"), ValorSql::inteiro(0)},
                {QStringLiteral("Observacao"), ValorSql::texto(QString())},
                {QStringLiteral("TipoBaixa"), ValorSql::texto(TiposBaixa::Eletronica)},
                {QStringLiteral("CodBaixa"), ValorSql::texto(p.codBaixa)},
                {QStringLiteral("Usuario_Inclusao"), ValorSql::texto(NomeUsuario.left(11))},
                {QStringLiteral("Data_Inclusao"), ValorSql::data(QDate::currentDate())},
            };
            ExecutaOuFalha(MontaComandoGravacao(ModoEdicao::Inclusao, QStringLiteral("TbAvisoBaixa"), campos, {}));

            QVector<PagamentoEletronico> pagamentos;
            pagamentos.reserve(leitura.detalhes.size());
            for (const DetalheRetorno& d : leitura.detalhes)
                pagamentos << PagamentoEletronico{d.dam, d.parcela, d.valor.arredonda(2), dataDe(d.dataPagamento)};
            // The loop below pairs feitos with pagamentos by position, so it relies on one result
            // per payment, in the same order.
            const QVector<PagamentoRegistrado> feitos = RegistraPagamentosEletronicos(aviso, pagamentos).pagamentos;

            GravadorAlertas alertas(caminho, p.job);
            Decimal baixado;
            QStringList damsItbi;
            QHash<QString, QString> parcelaItbi;
            for (int i = 0; i < feitos.size(); ++i) {
                const PagamentoEletronico& pg = pagamentos.at(i);
                const PagamentoRegistrado& f = feitos.at(i);
                using S = PagamentoRegistrado::Situacao;
                if (f.situacao == S::SemParcela)
                    alertas.adiciona({aviso, pg.dam, pg.parcela, AlertasRetorno::DamNaoExiste()});
                if (f.situacao == S::SemCabecalho)
                    alertas.adiciona({aviso, pg.dam, pg.parcela, AlertasRetorno::DamSemCabecalho()});
                if (f.situacao == S::JaBaixada)
                    alertas.adiciona({aviso, pg.dam, pg.parcela, AlertasRetorno::DamJaBaixado(f.avisoDaParcela)});
                // Only instalments actually posted count toward the conferred total and the ITBI
                // transfers; the alert cases above skip both.
                if (!f.baixada()) continue;
                baixado += pg.valor;
                // Runs only when ReceitaItbi is set. Each DAM is taken once, keeping its first
                // posted instalment for the alert: a DAM posted as instalments 1 and 2 is listed
                // once, with instalment 1.
                if (!ReceitaItbi.isEmpty() && f.receita == ReceitaItbi.trimmed() && !parcelaItbi.contains(pg.dam)) {
                    damsItbi << pg.dam;
                    parcelaItbi.insert(pg.dam, pg.parcela);
                }
            }
            transfereImoveis(damsItbi, parcelaItbi, aviso, alertas);
            // Valor_Conferido is the sum actually posted, while Valor_Aviso is the total read from
            // the file. Qtd_Docs is capped at 9999, so 12000 details are stored as 9999.
            ExecutaOuFalha(QStringLiteral("update TbAvisoBaixa set Valor_Conferido = ") +
                           FormataValorSql(baixado.arredonda(2)) + QStringLiteral(", Valor_Aviso = ") +
                           FormataValorSql(s.valorLido.arredonda(2)) +
                           QStringLiteral(", Qtd_Docs = ") + QString::number(std::min(s.qtdDetalhes, 9999)) +
                           QStringLiteral(" where Aviso = ") + Aspas(aviso));
            // Alerts are written last, inside the transaction, so they roll back together with the
            // postings.
            alertas.grava();
            return true;
        }));
        // Set only after the transaction returned without throwing; a throw skips it, leaving the
        // file counted as refused.
        r.aviso = aviso;
        // The move comes after the commit: a failed move leaves arquivado empty, but the notice
        // stays posted.
        r.arquivado = MoveArquivo(caminho, p.pastaBancos, data, avisos);
    } catch (const ErroExecucao& e) {
        // The guard has rolled the file back: nothing of it is posted.
        avisos.adiciona(TextoErroNaoDeterminado(e.descricao(), Origem), vbCritical, titulo);
    }
    return r;
}

}  // namespace

QString PastaBancosDe(const QString& armazenada) {
    const QString t = armazenada.trimmed();
    // An empty value, or a lone slash or backslash, maps to QDir::rootPath().
    if (t.isEmpty() || t == QLatin1String("\\") || t == QLatin1String("/")) return QDir::rootPath();
    // Backslashes become slashes before cleaning, so a stored "C:\Bancos\" yields "C:/Bancos".
    return QDir::cleanPath(QString(t).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QString MoveArquivo(const QString& caminho, const QString& pastaBancos, const QDate& dataPagamento, Avisos& avisos) {
    // Year padded to 4 digits and month to 2, so month 3 becomes folder "03".
    const QString destino = QDir(pastaBancos).filePath(QStringLiteral("%1/%2")
                                                           .arg(dataPagamento.year(), 4, 10, QLatin1Char('0'))
                                                           .arg(dataPagamento.month(), 2, 10, QLatin1Char('0')));
    // Every failure gives one information message naming the bank folder and returns an empty
    // path.
    auto falha = [&](const QString& descricao) {
        avisos.adiciona(QStringLiteral(" Erro: 0\r") + descricao +
                            QStringLiteral("\rCertifique-se que o usuario tenha permissao de controle total na pasta: ") +
                            QDir::toNativeSeparators(pastaBancos) +
                            QStringLiteral("\rConverse com o administrador da rede/computador."),
                        vbInformation, TituloBaixaEletronica);
        return QString();
    };
    if (!dataPagamento.isValid()) return falha(QStringLiteral("Data de pagamento inválida"));
    if (!QDir().mkpath(destino)) return falha(QStringLiteral("Não foi possível criar a pasta ") + destino);
    const QFileInfo origem(caminho);
    const QDir pasta(destino);
    // A file that already sits in its target folder is left in place, and its absolute path is
    // returned.
    if (QDir(origem.absolutePath()) == pasta) return origem.absoluteFilePath();
    // A file already archived under this name is kept: the new one takes the
    // first free name beside it.
    QString alvo = pasta.filePath(origem.fileName());
    // If "ret.txt" is taken, "ret_2.txt" is tried, then "ret_3.txt", and so on. For "a.b.txt" the
    // base is "a.b"; with no suffix, the names are "ret_2", "ret_3".
    for (int n = 2; QFileInfo::exists(alvo); ++n) {
        const QString sufixo = origem.suffix().isEmpty() ? QString() : QLatin1Char('.') + origem.suffix();
        alvo = pasta.filePath(origem.completeBaseName() + QLatin1Char('_') + QString::number(n) + sufixo);
    }
    if (!QFile::rename(caminho, alvo)) return falha(QStringLiteral("Não foi possível mover o arquivo ") + caminho);
    return alvo;
}

QString TextoNenhumArquivoBaixado() {
    return QStringLiteral("Nenhum arquivo foi baixado: todos os arquivos selecionados foram recusados. "
                          "Nada foi lançado.");
}

ResultadoBaixaRetorno BaixaArquivosRetorno(const PedidoBaixaRetorno& pedido, const std::function<void(int)>& progresso) {
    ResultadoBaixaRetorno r;
    // The notices are written on behalf of the electronic posting's screen:
    // its right to include, asked before any file is read.
    if (const std::optional<RecusaDireito> semDireito = RecusaGravacao(NomeFormBaixaEletronica(), ModoEdicao::Inclusao)) {
        r.avisos.adiciona(semDireito->texto, vbInformation, semDireito->titulo);
        return r;
    }
    // Success means only that the right was granted; refused files do not clear it.
    r.sucesso = true;
    for (int i = 0; i < pedido.arquivos.size(); ++i) {
        const ArquivoBaixado a = baixaArquivo(pedido, pedido.arquivos.at(i), r.avisos);
        // Overwritten for each file, so a refused last file leaves this empty even when earlier
        // files were posted.
        r.ultimoAviso = a.aviso;
        if (!a.aviso.isEmpty()) r.arquivos << a;
        // Called with the index of every file handled, refused ones included.
        if (progresso) progresso(i);
    }
    return r;
}
