#pragma once
// The operating licences of the taxpayers of the economic register: the rows
// of TbAlvarasContrib whose document type is the operating licence
// (CodigoDocAlvara), numbered with six digits from the counter
// AlvaraFuncionamento. Plain reads and the licence's columns; the screen
// writes them through the generic writer. A failed query throws ErroExecucao.

#include "core/Conexao.h"
#include "core/ValorSql.h"

#include <QString>
#include <optional>

// What the licence screen shows of a taxpayer.
struct ContribuinteAlvara {
    QString nome;
    QString fantasia;
    QString inscricao;  // the municipal registration, "" when none
    QString cci;        // the unit the taxpayer is established at
};
std::optional<ContribuinteAlvara> LeContribuinteAlvara(const QString& codigo);

// Every document of the taxpayer, of every type, as the grid shows it: the
// number first (picking a row takes its first column), then the type,
// dates, hours, protocol and remarks.
QString SqlDocumentosDoContribuinte(const QString& codigo);

// The taxpayer's operating licence of that number; empty when none.
Recordset LeAlvara(const QString& contribuinte, const QString& numero);
// The taxpayer who holds the operating licence of that number; nothing when
// nobody does.
std::optional<QString> DonoDoAlvara(const QString& numero);

// The licence as the screen shows it.
struct DadosAlvara {
    QString contribuinte;
    QString numero;
    QString emissao;      // dates as shown, dd/MM/yyyy
    QString validade;
    QString solicitacao;
    QString observacoes;
    QString horario;
    QString processo;
};
// The columns written for a new licence or an alteration.
CamposSql CamposAlvara(const DadosAlvara& d);
// The licence's own row: taxpayer, operating-licence type and number.
CamposSql ChaveAlvara(const QString& contribuinte, const QString& numero);

// The next operating-licence number: six digits from AlvaraFuncionamento.
QString ProximoNumeroAlvara();
