#pragma once
// The three shared searches (FrmPesqTab, FrmPesqPessoa, FrmPesqCCI) as
// dialogs (Dialogo.h): what a caller asks each of them for, and the row each
// answers with. The request says what is searched (the table, the kind of
// person); the search never learns who called it, nor reads or writes the
// caller's controls: the caller writes the row chosen into its own boxes.
//
//     const PedidoPesqPessoa pedido{PessoasPesquisadas::Todas, tecla};
//     if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, pedido)) ...

#include "Dialogo.h"

#include <QString>
#include <QStringList>

// What the table search lists: the rows of one code table, searched by its
// description (or name), of which the caller gets the code.
enum class TabelaPesquisada {
    Nenhuma,             // no table: the list stays empty and OK answers nothing
    Distrito,            // TbDistrito
    Bairro,              // TbBairro, by its official name
    QuadraInterna,       // TbQuadraInterna, with its neighbourhood in column 2
    Logradouro,          // TbLogradouro
    TipoLogradouro,      // TbTipoLogradouro
    ParametroBci,        // TbParametrosBci
    Receita,             // TbReceitas
    Formula,             // TbFormulas
    CnaeSecao,           // the levels of the activity classification
    CnaeDivisao,
    CnaeGrupo,
    Cnae,
    CnaeClasse,
    Documento,           // TbDocumentos
    AlvaraAutorizacao,   // TbAlvarasEAutorizacoes
    AtividadeEmpresa,    // the activities a firm may have (outside section "Z")
    AtividadeAutonomo,   // those of a self-employed professional (section "Z")
    Tomador,             // TbTomador, by name
    NotaAvulsa           // stand-alone invoices, by their provider's name
};

struct PedidoPesqTab {
    TabelaPesquisada tabela = TabelaPesquisada::Nenhuma;
    // Keys typed in the caller's box that opened the search: the search's
    // own box starts with them, as if typed there.
    QString tecla;
};

// The row chosen in the table search: its cells in the order of the grid the
// search showed (column 0 is the code).
struct EscolhaTabela {
    QStringList celulas;
    QString codigo() const { return celulas.value(0); }
};

inline constexpr Dialogo<PedidoPesqTab, EscolhaTabela> DialogoPesqTab{"FrmPesqTab"};

// The persons the taxpayer search lists (TipoPessoa "1", "2", "3").
enum class PessoasPesquisadas {
    Todas,
    Fisicas,
    Juridicas,
    Autonomos,
    // The firms while the argument box is empty, every person once an
    // argument is typed (the certificate's taxpayer).
    JuridicasSemArgumento
};

struct PedidoPesqPessoa {
    PessoasPesquisadas pessoas = PessoasPesquisadas::Todas;
    QString tecla;  // as for the table search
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

inline constexpr Dialogo<PedidoPesqPessoa, EscolhaPessoa> DialogoPesqPessoa{"FrmPesqPessoa"};

// The property search lists units by where they lie; every caller asks the
// same and takes from the unit chosen what it needs.
struct PedidoPesqImovel {
    QString tecla;  // as for the table search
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

inline constexpr Dialogo<PedidoPesqImovel, EscolhaImovel> DialogoPesqImovel{"FrmPesqCCI"};
