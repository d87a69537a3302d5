#pragma once
// The collection statements: the synthetic and analytic statements of the
// payment notices of a period and the accounting map of the entries of a
// period, each optionally of one account, one code of posting and one
// accounting code. What the statement dialog asks of the report layer.

#include <QDate>
#include <QString>
#include <memory>

class Relatorio;

enum class ModeloDemonstrativo { Sintetico, Analitico, MapaContabil };

struct PedidoDemonstrativo {
    ModeloDemonstrativo modelo = ModeloDemonstrativo::Sintetico;
    QString conta;        // "Todas" (any case) or the account, its code first
    QString codBaixa;     // "Todas" or the code of posting, its code first
    QString contabil;     // "Todos" or the accounting code, whole
    QDate inicio;
    QDate fim;
};

// The report file of the model.
QString ArquivoDemonstrativo(ModeloDemonstrativo modelo);
// The selection formula: the account (two characters), the code of posting
// (three), the accounting code (whole) when chosen, and the period always.
QString SelecaoDemonstrativo(const PedidoDemonstrativo& pedido);
// The report opened from the report folder with its formula fields and
// selection set. Throws ErroExecucao when the file cannot be opened.
std::unique_ptr<Relatorio> PreparaDemonstrativo(const PedidoDemonstrativo& pedido);
