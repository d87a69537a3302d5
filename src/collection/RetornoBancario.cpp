/*
 * Reads bank return files made of fixed-width lines and decides whether a chosen file may be
 * taken. LinhasRetorno splits the bytes into lines. LeRetorno turns the header ('A'), detail ('G')
 * and trailer ('Z') records into a summary, the details and a list of parse errors.
 * VerificaRetorno checks, in order, the extension, that the file exists and can be read, that it
 * is not empty, the line count, the agreement, the amount difference, the bank's credit account
 * and that account's block date. It stops at the first refusal and records the situation, the
 * warnings and whether the file leaves the selection.
 */
#include "RetornoBancario.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Origem = QStringLiteral("Leitura do arquivo de retorno");

// A field of a fixed-width record, by its first position (from 1) and width.
QString campo(const QString& linha, int posicao, int largura) { return linha.mid(posicao - 1, largura); }

// A number written in digits, leading zeros allowed; blank or anything else
// is no number.
bool numero(const QString& texto, qint64& valor) {
    // A limit of 18 digits always fits a qint64, whose largest value has 19 digits.
    if (texto.isEmpty() || texto.size() > 18) return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    valor = texto.toLongLong();
    return true;
}

QString naoNumero(const QString& oQue, int linha, const QString& texto) {
    return QStringLiteral("%1 da linha %2 não é um número: \"%3\"").arg(oQue).arg(linha).arg(texto);
}

// A text not in the dd/MM/yyyy shape gives an invalid QDate.
QDate dataDe(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QStringList LinhasRetorno(const QByteArray& dados) {
    QStringList linhas;
    // Bank files are plain ASCII; Latin-1 keeps one character per byte, so the
    // positions of the layout are the positions in the text.
    const QString texto = QString::fromLatin1(dados);
    int inicio = 0;
    const int n = int(texto.size());
    while (inicio < n) {
        // Lines end at CR, optionally followed by LF; a lone LF stays inside the line.
        const int cr = int(texto.indexOf(QLatin1Char('\r'), inicio));
        if (cr < 0) {
            linhas << texto.mid(inicio);
            break;
        }
        linhas << texto.mid(inicio, cr - inicio);
        inicio = cr + 1;
        // A trailing CR ends the loop without adding an empty last line, while "a\r\r" gives "a"
        // and an empty line. Empty data gives no lines.
        if (inicio < n && texto.at(inicio) == QLatin1Char('\n')) ++inicio;
    }
    return linhas;
}

bool ExtensaoRetornoAceita(const QString& nome) {
    // Only the last four characters are compared, in capitals, against entries 1 to 10 of
    // ExtensoesRetorno.
    const QString fim = nome.right(4).toUpper();
    for (int i = 1; i <= 10; ++i)
        if (fim == ExtensoesRetorno[i]) return true;
    return false;
}

QStringList ArquivosRetorno(const QString& pasta) {
    QStringList r;
    // Only plain files are listed, sorted by name.
    for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name))
        if (ExtensaoRetornoAceita(nome)) r << nome;
    return r;
}

QString ConverteData(const QString& data, const QString& formatoEntra, const QString& formatoSai) {
    // Only the AAAAMMDD to DDMMAAAA pair is converted, by taking positions 7–8, 5–6 and 1–4. Any
    // other pair returns the text unchanged.
    if (formatoEntra.toUpper() == QLatin1String("AAAAMMDD") && formatoSai.toUpper() == QLatin1String("DDMMAAAA"))
        return data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.mid(0, 4);
    return data;
}

LeituraRetorno LeRetorno(const QByteArray& dados) {
    LeituraRetorno r;
    ResumoRetorno& s = r.resumo;
    const QStringList linhas = LinhasRetorno(dados);
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        const int numeroLinha = i + 1;
        // Every line is counted, blank lines and unknown kinds included, since this count is
        // compared with the trailer's count.
        ++s.qtdLinhas;
        const QChar tipo = linha.isEmpty() ? QChar() : linha.at(0);
        qint64 v = 0;
        if (tipo == QLatin1Char('A')) {
            ++s.qtdCabecalhos;
            s.convenio = campo(linha, 5, 4);
            s.banco = campo(linha, 43, 3);
            s.nomeBanco = campo(linha, 46, 20);
            // A later header overwrites the fields of an earlier one.
            s.dataCredito = ConverteData(campo(linha, 66, 8), QStringLiteral("AAAAMMDD"), QStringLiteral("DDMMAAAA"));
        } else if (tipo == QLatin1Char('G')) {
            ++s.qtdDetalhes;
            DetalheRetorno d;
            d.linha = numeroLinha;
            d.dataPagamento = ConverteData(campo(linha, 22, 8), QStringLiteral("AAAAMMDD"), QStringLiteral("DDMMAAAA"));
            d.codigoBarras = campo(linha, 38, 44);
            // `mid` counts from zero, so the DAM is bar-code positions 34 to 41 and the instalment
            // positions 43 to 44.
            d.dam = d.codigoBarras.mid(33, 8);
            d.parcela = d.codigoBarras.mid(42, 2);
            // The summary keeps the payment date of the last detail read.
            s.dataPagamento = d.dataPagamento;
            const QString valor = campo(linha, 82, 12);
            if (numero(valor, v)) {
                // The field is in cents, so "000000012345" gives 123.45. A detail whose value
                // fails is still added, with valorLido false.
                d.valor = Decimal::fromCentavos(v);
                d.valorLido = true;
                s.valorLido = s.valorLido + d.valor;
            } else {
                r.erros << naoNumero(QStringLiteral("O valor recebido"), numeroLinha, valor);
            }
            r.detalhes << d;
        } else if (tipo == QLatin1Char('Z')) {
            ++s.qtdRodapes;
            const QString total = campo(linha, 15, 10);
            // Totals from several trailers add up, while the line count is taken from the last
            // one.
            if (numero(total, v))
                s.valorInformado = s.valorInformado + Decimal::fromCentavos(v);
            else
                r.erros << naoNumero(QStringLiteral("O valor total"), numeroLinha, total);
            const QString qtd = campo(linha, 2, 6);
            if (numero(qtd, v))
                s.qtdLinhasInformada = int(v);
            else
                r.erros << naoNumero(QStringLiteral("A quantidade de registros"), numeroLinha, qtd);
        }
    }
    s.valorLido = s.valorLido.arredonda(2);
    // Parse errors do not clear `sucesso`; they are only collected in `erros`.
    r.sucesso = true;
    return r;
}

QString TextoErroNaoDeterminado(const QString& descricao, const QString& origem) {
    return QStringLiteral("Erro não determinado: \r%1\r%2\rFavor enviar esta mensagem ao suporte do sistema.")
        .arg(descricao, origem);
}

QString TextoArquivoDanificado(const QString& motivo) {
    return QStringLiteral("Este arquivo está danificado...\rBaixar novamente ou entrar em contado com o banco\r") + motivo;
}

QString TextoOutroConvenio(const QString& caminho, const QString& convenioLido) {
    return QStringLiteral("Este arquivo não pertence a esta prefeitura\rEntre em contado com o banco e avise o ocorrido.\r"
                          "Nosso Convênio é: %1\rO arquivo %2 pertence ao Convênio: %3")
        .arg(ConvenioFebraban, caminho, convenioLido);
}

VerificacaoRetorno VerificaRetorno(const QString& pasta, const QString& nome, bool selecionado) {
    using S = VerificacaoRetorno::Situacao;
    VerificacaoRetorno v;
    const QString& titulo = TituloBaixaEletronica;
    v.caminho = QDir(pasta).filePath(nome);

    // A refused extension leaves the selection without any warning.
    if (!ExtensaoRetornoAceita(v.caminho)) {
        v.situacao = S::ExtensaoRecusada;
        v.tiraDaSelecao = true;
        return v;
    }
    QFile arquivo(v.caminho);
    if (!QFileInfo(v.caminho).isFile()) {
        v.situacao = S::NaoEncontrado;
        v.avisos.adiciona(QStringLiteral("Não foi possível encontrar o arquivo selecionado \r\n") + v.caminho,
                          vbExclamation);
        return v;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        v.situacao = S::NaoEncontrado;
        v.avisos.adiciona(TextoErroNaoDeterminado(arquivo.errorString(), Origem), vbCritical, titulo);
        return v;
    }
    const QByteArray dados = arquivo.readAll();
    arquivo.close();
    if (dados.isEmpty()) {
        v.situacao = S::Vazio;
        v.avisos.adiciona(QStringLiteral("O arquivo está vazio!"), vbInformation, titulo);
        return v;
    }

    v.leitura = LeRetorno(dados);
    const ResumoRetorno& s = v.leitura.resumo;
    // Each parse error becomes one critical warning, but the checks go on.
    for (const QString& e : v.leitura.erros) v.avisos.adiciona(TextoErroNaoDeterminado(e, Origem), vbCritical, titulo);

    // The line count is only checked when there is exactly one header; for example, 12 lines read
    // against 11 informed means Danificado.
    if (s.qtdCabecalhos == 1 && s.qtdLinhas != s.qtdLinhasInformada) {
        v.situacao = S::Danificado;
        v.avisos.adiciona(TextoArquivoDanificado(), vbCritical, titulo);
        return v;
    }
    if (s.convenio != ConvenioFebraban) {
        v.situacao = S::OutroConvenio;
        v.tiraDaSelecao = true;
        v.avisos.adiciona(TextoOutroConvenio(v.caminho, s.convenio), vbCritical, titulo);
        return v;
    }
    // An amount difference only marks the summary and warns; the file is not refused for it.
    if (s.diferenca() != Decimal(0)) {
        v.diferencaEmVermelho = true;
        v.avisos.adiciona(
            QStringLiteral("Os valores informados no aviso não correspondem a soma dos DAMs constantes no mesmo!"),
            vbInformation, titulo);
    }
    v.resumoMostrado = true;

    Recordset conta;
    // The first account by Conta for the file's bank that has an electronic-posting agreement is
    // taken.
    if (!conta.abre(QStringLiteral("select NumeroConta, DataBloqueio from TbContas where NumeroBanco = ? and "
                                   "ConvenioBaixaEletronica is not null and ConvenioBaixaEletronica <> '' "
                                   "order by Conta limit 1"),
                    {s.banco})) {
        // On a query error the situation is left as it was set and contaConsultada stays false.
        v.avisos.adiciona(TextoErroNaoDeterminado(conta.erro().descricao, Origem), vbCritical, titulo);
        return v;
    }
    v.contaConsultada = true;
    if (conta.vazio()) {
        v.situacao = S::ContaNaoCadastrada;
        v.contaCredito = QStringLiteral("NÃO CADASTRADA!!");
        v.contaEmVermelho = true;
        // The warning is only added for a file that is selected, but the file leaves the selection
        // either way.
        if (selecionado) v.avisos.adiciona(QStringLiteral("Conta não cadastrada "), vbInformation, titulo);
        v.tiraDaSelecao = true;
        return v;
    }
    v.contaCredito = conta.texto(QStringLiteral("NumeroConta"));
    const QDate bloqueio = conta.data(QStringLiteral("DataBloqueio"));
    // The payment date is the last detail's. An unreadable date only warns and falls through to
    // Aceito.
    if (bloqueio.isValid()) {
        const QDate pagamento = dataDe(s.dataPagamento);
        if (!pagamento.isValid()) {
            v.avisos.adiciona(
                TextoErroNaoDeterminado(QStringLiteral("Data de pagamento inválida: \"%1\"").arg(s.dataPagamento), Origem),
                vbCritical, titulo);
        } else if (bloqueio <= pagamento) {
            v.situacao = S::ContaBloqueada;
            if (selecionado)
                v.avisos.adiciona(QStringLiteral("Conta bloqueada a partir do dia ") + FormataData(bloqueio),
                                  vbInformation, titulo);
            v.tiraDaSelecao = true;
            return v;
        }
    }
    v.situacao = S::Aceito;
    return v;
}
