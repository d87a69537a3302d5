#pragma once
// The typed hand-over of the shared searches (FrmPesqTab, FrmPesqPessoa,
// FrmPesqCCI). The caller fills a PedidoPesquisa, saying who it is and what
// it searches for, and opens the search with AbrePesquisa (Chamador.h); the
// search answers with the row chosen, typed, and the caller writes it into
// its own boxes. Nothing travels through globals or through the caller's
// controls by name.

#include <QString>
#include <QStringList>

// What the caller searches for. Where a form has several searches (the
// firm's own code, its accountant, its partner, its activity...), the search
// tells them apart by it, never by the caller's controls.
enum class AlvoPesquisa {
    Codigo,        // the calling register's own record, by its code
    Contador,      // the taxpayer's accountant
    Socio,         // a partner of the firm
    Atividade,     // an activity of the taxpayer
    Contribuinte,  // the taxpayer a document or an assessment is for
    Proprietario,  // the owner of the unit
    Adquirente,    // the acquirer of a transfer
    Transmitente,  // the transmitter of a transfer
    Tomador,       // the taker of the service invoiced
    NotaAvulsa,    // a stand-alone invoice, by its number
    Imovel         // a property unit
};

struct PedidoPesquisa {
    // The calling form's name, exactly as it is registered (its
    // objectName()): the table searched and the kind of person listed
    // depend on it.
    QString chamador;
    // What is searched for.
    AlvoPesquisa alvo = AlvoPesquisa::Codigo;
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
