#pragma once
// What the registers of document types (TbDocumentos) and of licence and
// authorization types (TbAlvarasEAutorizacoes) share: a code of two or three
// digits drawn from the table's own counter, typed only as digits (a letter
// is ignored; the types are searched through Consulta by description), and
// the description, legal basis, the period in which the type applies and its
// validity in days (empty is 0, anything above 9999 is 9999).

#include "core/FormCadastro.h"

class QLineEdit;

class FormTipoDocumento : public FormCadastro {
    Q_OBJECT
protected:
    using FormCadastro::FormCadastro;

    // The definition with the shared columns, and the table its Consulta
    // searches; the form adds its own.
    DefinicaoCadastro definicaoTipo(const QString& tabela, const QString& colunaCodigo, int largura,
                                    TabelaPesquisada pesquisada);
    // A whole number typed into a box of digits, written as a number: 0 when
    // empty, maximo when above it; the box takes digits only.
    CampoCadastro inteiro(const QString& coluna, QLineEdit* caixa, int digitos, long long maximo);
    // configura, then the boxes of whole numbers take digits only.
    void configuraTipo(DefinicaoCadastro d);

private:
    QList<QPair<QLineEdit*, int>> caixasDeDigitos_;
};
