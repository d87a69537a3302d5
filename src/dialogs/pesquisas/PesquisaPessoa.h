#pragma once
// The taxpayer search FrmPesqPessoa without its screen: the person type
// listed for what the caller asks, the search fields and orders, the
// statement, and the person chosen as the caller gets it.

#include "Pesquisas.h"

#include "core/PedidoPesquisa.h"

#include <QStringList>
#include <QVector>

// Grid columns, fixed for every caller.
enum ColunaPessoa { ColCodigo = 0, ColNome = 1, ColFantasia = 2, ColCnpj = 3, ColCpf = 4 };

struct CasoPesqPessoa {
    QString tipoComArgumento;     // TipoPessoa the list is limited to; "" for every type
    QString tipoSemArgumento;     // the same while the argument box is empty
};

// The types listed for the persons asked for.
CasoPesqPessoa CasoPesqPessoaPara(PessoasPesquisadas pessoas);

// The grid's columns: code, name, trade name, CNPJ and CPF; the name is the
// descriptive column.
QVector<ModeloGrade::Coluna> ColunasPesqPessoa();
constexpr int ColunaNomePesqPessoa = 1;

// The search fields (the options OptPesq 0 to 7): their captions, the column
// searched and the length the argument box takes.
struct CampoPesqPessoa {
    QString titulo;
    QString coluna;
    int tamanho;
};
const QVector<CampoPesqPessoa>& CamposPesqPessoa();
// The orders (the options OptOrdem 0 to 3).
const QStringList& OrdensPesqPessoa();

// The statement for the argument box's text. `campo` is the chosen search
// field (-1: none, Nome_Razao is searched), `ordem` the chosen order.
QString SqlPesqPessoa(const CasoPesqPessoa& caso, const QString& textoArgumento, bool exato, int campo, int ordem);

// The row as the caller gets it.
EscolhaPessoa EscolhaPesqPessoa(const ModeloGrade& grade, int linha);
