#pragma once
// The bank's collection return file (150 columns: one header "A", a detail
// "G" per payment received, one trailer "Z"): which files of a folder are
// offered, how a file is split into lines and read, and the check made when
// the clerk picks a file, before anything is posted.
//
// Plain logic: nothing here shows a message. The check returns the texts the
// form is to show, in order, and whether the file is to leave the selection.

#include "core/Avisos.h"
#include "core/Decimal.h"
#include "core/Desfecho.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A line ends at a carriage return, a line feed right after it belonging to
// the same end; a line feed alone ends nothing; a last line without an end is
// a line like the others. An empty file has no line.
QStringList LinhasRetorno(const QByteArray& dados);

// True when the last four characters of the name, in capitals, equal one of
// the ten accepted extensions of the configuration (compared exactly).
bool ExtensaoRetornoAceita(const QString& nome);

// The names of the folder's files that are return files, by name.
QStringList ArquivosRetorno(const QString& pasta);

// "AAAAMMDD" to "DDMMAAAA" rearranges the text into DD/MM/AAAA by position,
// checking nothing; any other pair of formats returns the text unchanged.
// The formats are compared in capitals.
QString ConverteData(const QString& data, const QString& formatoEntra, const QString& formatoSai);

// One payment of the file.
struct DetalheRetorno {
    int linha = 0;           // the line of the file, from 1
    QString dataPagamento;   // DD/MM/AAAA
    QString codigoBarras;    // the 44 characters of the paid document's bar code
    QString dam;             // its characters 34 to 41
    QString parcela;         // its characters 43 and 44
    Decimal valor;           // the amount received
    bool valorLido = false;  // false when the amount field is not a number
};

// What a reading of a file found.
struct ResumoRetorno {
    QString banco;           // three characters
    QString nomeBanco;       // twenty characters, trailing blanks kept
    QString convenio;        // four characters
    QString dataCredito;     // DD/MM/AAAA, the date of the file
    QString dataPagamento;   // DD/MM/AAAA, of the last detail read
    int qtdCabecalhos = 0;
    int qtdDetalhes = 0;
    int qtdRodapes = 0;
    int qtdLinhas = 0;       // every line, of whatever kind
    int qtdLinhasInformada = 0;  // as the trailer states it
    Decimal valorInformado;  // the sum of the trailers' totals
    Decimal valorLido;       // the sum of the details' amounts
    Decimal diferenca() const { return valorInformado - valorLido; }
};

// The reading's outcome: sucesso once the whole file was read; the summary
// and the payments found are its own data.
struct LeituraRetorno : Desfecho {
    ResumoRetorno resumo;
    QList<DetalheRetorno> detalhes;
    // One text per field that could not be converted (an amount, a count or
    // a total that is blank or not a number); the sum or count it would have
    // changed is left as it was.
    QStringList erros;
};

// Reads a whole file. Every field of the summary starts empty, so nothing of
// a file read before is ever taken for this one's.
LeituraRetorno LeRetorno(const QByteArray& dados);

// The text shown for an unexpected fault while a file is read, checked or
// posted: "Erro não determinado: ", the description, the source and a last
// line that asks the user to pass it on to the support.
QString TextoErroNaoDeterminado(const QString& descricao, const QString& origem);

// The refusal of a damaged file: its first two lines and the reason, by
// default that the record count differs from the trailer's.
QString TextoArquivoDanificado(
    const QString& motivo = QStringLiteral("Erro - A quantidade de registros informado no arquivo não confere"));
// The refusal of a file of another municipality's agreement.
QString TextoOutroConvenio(const QString& caminho, const QString& convenioLido);

inline const QString TituloBaixaEletronica = QStringLiteral("Baixa Eletrônica da Arrecadação");

// The check made when the clerk picks a file in the list.
struct VerificacaoRetorno {
    enum class Situacao {
        ExtensaoRecusada,    // not a return file: leaves the selection silently
        NaoEncontrado,       // the file does not exist
        Vazio,               // the file holds nothing
        Danificado,          // the record count differs from the trailer's
        OutroConvenio,       // the file belongs to another agreement
        ContaNaoCadastrada,  // no account of the file's bank for electronic posting
        ContaBloqueada,      // the account is blocked on the payment date
        Aceito,
    };
    Situacao situacao = Situacao::Aceito;
    bool tiraDaSelecao = false;
    QString caminho;
    LeituraRetorno leitura;
    bool resumoMostrado = false;   // the summary labels are filled
    bool diferencaEmVermelho = false;
    bool contaConsultada = false;  // the account label is filled
    QString contaCredito;          // the account number, or "NÃO CADASTRADA!!"
    bool contaEmVermelho = false;
    Avisos avisos;                 // the messages, in the order the form shows them
};

// Checks the file `nome` of `pasta`. `selecionado`: whether the clerk's click
// left the entry selected (the messages of a missing or blocked account are
// shown only then). Reads the file and the accounts; changes nothing.
VerificacaoRetorno VerificaRetorno(const QString& pasta, const QString& nome, bool selecionado);
