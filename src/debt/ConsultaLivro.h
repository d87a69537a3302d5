#pragma once
// The debt book as the consultation reads it: a book's parameters, its items
// for the grid, one item with its legal basis and taxpayer for the detail
// panel, and the one change made to an item (its situation and reason).

#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

struct LivroTombo {
    QString numero;
    QDate dataInscricao, venctoInicial, venctoFinal;
    int qtdPaginas = 0, qtdLinhas = 0, ultimaPagina = 0, ultimaLinha = 0;
    bool ignorouImunes = false, ignorouIsentos = false, selTodasReceitas = false;
    QString processo;
};

std::optional<LivroTombo> LeLivroTombo(const QString& numero);

// The items of the book for the grid, in page and line order, with the
// taxpayer's name (Nome_Razao; empty for a taxpayer not registered).
Recordset LeItensLivro(const QString& numero);

struct ItemLivro {
    QString inscricao;
    Decimal valor, atualizacao, multa, juros, descontos;
    QString origem;                                  // legal basis number
    QString leiPrincipal, leiMulta, leiJuros, leiAtualizacao;
    QString contribuinte, nomeContribuinte, imovel;
    QString situacao, motivo;
    Decimal total() const { return valor + atualizacao + multa + juros - descontos; }
};

std::optional<ItemLivro> LeItemLivro(const QString& numeroInscricao);

// "0 - Ativo", "1 - Dívida Ajuizada", "2 - Dívida Quitada", "3 - CDAM
// Cancelada"; any other value as it is.
QString TextoSituacao(const QString& codigo);
// The code of a situation's text: what stands before " - " (the text itself
// when it has none).
QString CodigoSituacao(const QString& texto);

// Writes the item's situation and reason, when the user has the right to
// alter on the book's screen (otherwise refused with TextoSemDireitoLivro in
// mensagem, and nothing is written). A reason longer than the column's 50
// characters is refused by the server with its Portuguese text, never cut.
// Not sucesso, with the error when the statement failed, or refused with
// naoEncontrado and TextoItemNaoEncontrado when no item has that number.
struct [[nodiscard]] ResultadoItem : Desfecho {
    bool naoEncontrado = false;
};
QString TextoItemNaoEncontrado();  // "Registro não encontrado"
ResultadoItem GravaSituacaoItem(const QString& numeroInscricao, const QString& situacao, const QString& motivo);
