#pragma once
// A report opened from its definition file: the object a printing form keeps
// in its `Report` member. The form sets formula fields and the selection
// formula; the report reads its rows on the shared connection, lays out its
// pages and writes them to a PDF file. Showing and printing them belong to
// the screens above (the viewer FrmCrystal1, Impressao.h); this part needs
// no widget, so plain logic may prepare a report.
//
//   auto r = Relatorio::abre(PastaRelatorios + QStringLiteral("dam.rpt"));
//   r->defineFormula(1, "\"" + NomePrefeitura.trimmed() + "\"");
//   r->defineSelecao("{TbParcelasDam.DAM}=" + AspasFormula(dam));
//   ImprimeRelatorio(*r);    // or: the viewer FrmCrystal1, or r->exportaPdf()
//
// Every failure throws ErroExecucao with a Portuguese description: the file
// (ErroArquivoRelatorio), a formula (ErroFormulaRelatorio), the data
// (ErroDadosRelatorio), the PDF file (ErroSaidaRelatorio), and the printer
// (ErroImpressora) when printed. A formula that was refused keeps the report from
// being laid out, so a report is never shown or printed with a selection or
// a field other than the one the form asked for.

#include "DefinicaoRelatorio.h"
#include "DocumentoRelatorio.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class Relatorio {
public:
    // Opens the definition file at the full path (the forms pass
    // PastaRelatorios followed by the file name, as the parameters give it).
    static std::unique_ptr<Relatorio> abre(const QString& caminho);
    Relatorio(DefinicaoRelatorio definicao, const QString& caminho);
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    const QString& caminho() const { return caminho_; }
    QString nomeArquivo() const;
    const DefinicaoRelatorio& definicao() const { return definicao_; }

    // Formula fields, by position from 1 in the order the file declares them,
    // or by the name it gives them.
    int quantidadeFormulas() const { return int(valores_.size()); }
    int posicaoFormula(const QString& nome) const;  // 0 when there is none
    // Sets a formula field from a literal of the formula language as the
    // printing forms write it: a text between double quotes or apostrophes
    // (whatever lies between the outer quotes is the text, quotes included),
    // a number, or nothing. A position the report lacks throws error 9; a
    // literal that is none of these throws ErroFormulaRelatorio.
    void defineFormula(int posicao, const QString& literal);
    void defineFormula(const QString& nome, const QString& literal);
    // Sets a formula field to a plain text, no quoting needed.
    void defineTextoFormula(int posicao, const QString& texto);
    void defineTextoFormula(const QString& nome, const QString& texto);
    // The value a formula field shows (text or number), as the report uses it.
    QVariant valorFormula(int posicao) const;
    QString textoFormula(int posicao) const { return valorFormula(posicao).toString(); }

    // The record selection formula; it replaces the one kept in the file. It
    // is read at once: an unreadable formula throws ErroFormulaRelatorio here
    // and again whenever the report is asked for its pages.
    void defineSelecao(const QString& formula);
    QString selecao() const;

    // The pages, laid out on first use and again after any change.
    const DocumentoRelatorio& documento();
    // Writes every page to a PDF file.
    void exportaPdf(const QString& arquivo);

private:
    friend class MontagemRelatorio;
    void poeValorFormula(int posicao, const QVariant& valor);
    void confereFormula(int posicao) const;
    void lancaErroPendente() const;

    DefinicaoRelatorio definicao_;
    QString caminho_;
    QVector<QVariant> valores_;     // formula values, index = position - 1
    QMap<int, QString> errosFormula_;  // position -> description of the refused literal
    QString selecao_;
    bool selecaoDefinida_ = false;
    QString erroSelecao_;
    std::unique_ptr<DocumentoRelatorio> documento_;
};

// A value as a report writes it. formato: "" (by the value's kind), "texto",
// "valor" (1.234,56), "numero" (grouped, `casas` decimals, 0 by default),
// "inteiro", "data" (05/03/2024), "datahora", "hora". Null gives "".
QString FormataValorRelatorio(const QVariant& valor, const QString& formato, int casas = -1);
