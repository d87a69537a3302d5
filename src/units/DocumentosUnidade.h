#pragma once
// The documents of a property unit, without their screens: the survey
// bulletin "bci_padrao.rpt", the cadastral certificate
// "certidao-cadastro.rpt" and declaration "declaracao-cadastro.rpt" of the
// unit's lot, and the IPTU booklet (RelatorioCarneIptu) of the unit in an
// exercise; their selection formulas; and what the unit register's booklet
// does before it prints: the refusal of an overdue DAM and the bringing up
// to date of the booklet's open instalments, in one transaction.
//
// The unit register (FrmTbImovel) and the property explorer
// (FrmExploraImoveis) show these reports in the viewer. Nothing here shows a
// message: refusals and warnings come back with their texts, and a report
// that cannot be opened throws ErroExecucao.

#include "core/Desfecho.h"
#include "reports/Relatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

// The report files of the documents.
QString ArquivoBic();                // "bci_padrao.rpt"
QString ArquivoCertidaoCadastro();   // "certidao-cadastro.rpt"
QString ArquivoDeclaracaoCadastro(); // "declaracao-cadastro.rpt"

// The bulletin's selection: the lot, and, when an exercise is given (the
// unit register), the zoning, zone and value map of that exercise.
QString FormulaBic(const QString& lote, const QString& exercicio = QString());
// The certificate's and the declaration's selection: the lot.
QString FormulaLote(const QString& lote);
// The booklet's selection: the unit's instalments of the exercise of the
// IPTU and the four property fees (ReceitaIptu, ReceitaTrl, ReceitaTcl,
// ReceitaTip, ReceitaTlp), whatever DAM they belong to.
QString FormulaCarne(const QString& cci, const QString& exercicio);
// The revenues the booklet prints, in that order.
QStringList ReceitasDoCarneUnidade();

// The reports, opened from PastaRelatorios with the municipality and the
// program title in their heading and the selection set. The bulletin also
// takes the exercise, which keeps its zone and values to that exercise.
std::unique_ptr<Relatorio> PreparaBic(const QString& lote, const QString& exercicio = QString());
std::unique_ptr<Relatorio> PreparaCertidaoCadastro(const QString& lote);
std::unique_ptr<Relatorio> PreparaDeclaracaoCadastro(const QString& lote);
// The booklet report with the fields the booklet files take (program title,
// bar-code note, municipality) and FormulaCarne.
std::unique_ptr<Relatorio> PreparaCarneUnidade(const QString& cci, const QString& exercicio);

// What the unit register's booklet did before printing.
// sucesso when ready to print. Nothing to print, or an overdue DAM: the text
// to show in mensagem, nothing written; a database failure in erro. The
// warnings are what the update could not do (no index of a month, ...).
struct ResultadoCarne : Desfecho {
    bool vencido = false;  // the refusal is an overdue DAM (an exclamation, else a critical message)
    QString exercicio;     // the exercise to print
    QStringList dams;      // the booklet's DAMs, in order
    int atualizadas = 0;   // instalments brought up to date
};

// The unit register's booklet of the unit in the exercise: the unit's DAMs
// of the exercise for the booklet's revenues, in DAM order. None gives "Não
// existe IPTU lançado para este imóvel no exercício " and the exercise; one
// due before today gives "O DAM está vencido. Utilize a rotina de impressão
// normal de DAMs", a carriage return, "DAM nº: " and its number, and nothing
// is touched. Otherwise every valid unpaid instalment of those DAMs is
// brought up to date for today, with its bar code, in one transaction (the
// DAMs read again inside it).
ResultadoCarne PreparaCarneDoCadastro(const QString& cci, const QString& exercicio);

// The explorer's booklet: the latest exercise in which the unit has an
// instalment of the booklet's revenues, or "" when it has none (the text to
// show is then TextoSemCarne()).
QString ExercicioDoCarne(const QString& cci);
QString TextoSemCarne();

// The message of a print that failed, and its title.
QString TextoErroImpressao(int numero, const QString& descricao);
QString TituloErroImpressao();
