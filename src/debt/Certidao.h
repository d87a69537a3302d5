#pragma once
// The debt certificate: the debt test of a taxpayer or property unit, the
// validation code, and the issue itself (the number drawn and the TbCertidao
// row written in one transaction, or nothing).
//
// The result does not depend on the order in which the database returns the
// instalments or the persons sharing one document: a positive finding
// anywhere wins over an agreement being kept, which wins over nothing owed.

#include "core/Desfecho.h"

#include <QDate>
#include <QString>
#include <QStringList>

// "N" negative, "P" positive, "R" positive with the effect of a negative.
// campo: "Contribuinte" or "Imovel"; chave: the code. Reads the valid
// instalments of the key and, for those settled by an agreement (valid or
// not: the settled single payment of a DAM of several instalments is not),
// the valid instalments of the agreement DAM. The instalments "01" onwards of
// a DAM whose single payment "00" is settled are no debt. A due date is
// overdue when strictly before hoje. Throws ErroExecucao when the database
// fails.
QString EncontrouDebitos(const QString& campo, const QString& chave, const QDate& hoje);

// The worse of two letters: "P" over "R" over "N".
QString PiorResultado(const QString& a, const QString& b);

// "NEGATIVA", "POSITIVA" or "POSITIVA COM EFEITO DE NEGATIVA".
QString TextoResultadoCertidao(const QString& letra);

// The validation code: "A" (property) or "I" (taxpayer), the number, the
// letter, year month day without leading zeros, "-", (10 x number) mod 11.
QString FCodValidacao(const QString& numero, const QString& status, const QString& tipo, const QDate& hoje);

// "Não foi informado o nome do relatório para certidão na opção
// Parâmetros...": the parameters leave a certificate layout (of a taxpayer or
// of a property) unnamed.
QString TextoSemRelatorioCertidao();

// "ATENÇÃO. Existem " + n + " contribuintes com este mesmo CPF/CNPJ"
QString TextoVariosContribuintes(int quantos);

struct PedidoCertidao {
    QString tipo;          // "C" taxpayer, "I" property unit
    bool cnpj = true;      // the document column of a taxpayer key (also where a property key is written)
    QString chave;         // the CPF/CNPJ or the property code
    QString contribuinte;  // the taxpayer found for the key (a property's owner)
    QString finalidade;
    QString local;         // the workstation
    QString usuario;
    int diasValidade = 30;
    QDate hoje;
    QString horario;       // hh:mm:ss
};

// sucesso when stored. Refused (nothing stored) to a user without the right
// to include on FrmCertidao, with the operator's name and the refusal in
// mensagem; a database failure in erro. The warning when several taxpayers
// share the document ("Certidão..." its title) is in avisos, also after a
// refusal or failure.
struct [[nodiscard]] ResultadoCertidao : Desfecho {
    QString numero;            // the stored certificate's number
    QString letra;             // "N", "P", "R"
    QString resultado;         // its text
    QString validacao;
};

// The title of the warning of taxpayers sharing the document.
QString TituloAvisoCertidao();  // "Certidão..."

// The taxpayers whose CNPJ (or CPF) equals the document, by code.
QStringList PessoasDoDocumento(const QString& documento, bool cnpj);

// Decides the result for the key and stores the certificate under a new
// number, in one transaction; refused without the include right.
ResultadoCertidao GeraCertidao(const PedidoCertidao& pedido);
