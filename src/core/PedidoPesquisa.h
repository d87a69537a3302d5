#pragma once
// The typed hand-over of the shared searches (FrmPesqTab, FrmPesqPessoa,
// FrmPesqCCI). The caller fills a PedidoPesquisa and opens the search with
// AbrePesquisa (Chamador.h); the search answers with the row chosen, typed,
// and the caller writes it into its own boxes. Nothing travels through
// globals or through the caller's controls by name.

#include <QString>
#include <QStringList>

struct PedidoPesquisa {
    // The calling form's name: the table searched and the kind of person
    // listed depend on it.
    QString chamador;
    // The caller's box or button the search is for, where the caller has
    // several searches (the firm's code, its accountant, its partner...).
    QString controle;
    // Keys typed in the caller's box that opened the search: the search's
    // own box starts with them, as if typed there.
    QString tecla;
};

// The row chosen in the table search: its cells in the order of the grid the
// search showed the caller (column 0 is the code).
struct EscolhaTabela {
    QStringList celulas;
    QString codigo() const { return celulas.value(0); }
};

// The person chosen in the taxpayer search.
struct EscolhaPessoa {
    QString codigo;
    QString nome;
    QString fantasia;
    QString cnpj;
    QString cpf;
    // The CNPJ when it holds more than blanks, else the CPF.
    QString cnpjOuCpf() const { return cnpj.trimmed().isEmpty() ? cpf : cnpj; }
};

// The unit chosen in the property search, with its address as the person
// registers write it.
struct EscolhaImovel {
    QString cci;
    QString codigoLote;
    QString bairro;
    QString logradouroComQuadra;  // the street and the block, as the address box takes them
    QString numero;
    QString complementoComLote;   // the complement, and " Lt. " and the lot when there is one
    QString cep;
    QString cidade;               // the district chosen in the search
    QString uf;                   // the municipality's state
    QString localizacao;          // the location text of the firm and professional registers
};
