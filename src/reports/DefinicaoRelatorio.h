#pragma once
// What a report definition file says: page, formula fields, the data it
// reads, its groups and bands and what each band draws. The file format is
// described in reports/FORMATO.md; this is its reading, checked strictly so
// that a misspelt name in a report is found when the report is opened, not
// when a clerk wonders why a field is empty.

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

struct FonteRelatorio {
    QString familia = QStringLiteral("Arial");
    double tamanho = 9;  // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
};

struct SubRelatorio;

// One thing drawn in a band. Positions and sizes are millimetres from the
// band's top-left corner.
struct ElementoRelatorio {
    enum Tipo { Texto, Campo, Formula, Especial, Total, Linha, Caixa, Imagem, CodigoBarras, Sub };
    Tipo tipo = Texto;
    QRectF ret;
    QLineF linha;        // Linha: from (x1, y1) to (x2, y2)
    QString conteudo;    // Texto: the text, with {...} references
    QString ref;         // Campo, Total, CodigoBarras, Imagem: data reference; Formula: name or position;
                         // Especial: the kind
    QString funcao;      // Total: soma, contagem, media, minimo, maximo
    QString formato;     // how a value is written (see FormataValorRelatorio)
    int casas = -1;      // decimals for "valor" and "numero"; -1 for the format's own
    FonteRelatorio fonte;
    int alinhamento = 0; // Qt::Alignment flags
    bool quebra = false; // word wrap
    bool cresce = false; // the element (and its band) grows to fit its text
    double espessura = 0.2;  // lines and borders, millimetres
    bool borda = false;
    QColor cor = Qt::black;
    QColor fundo;        // invalid: transparent
    QString arquivo;     // Imagem: file in the report folder
    QString sql;         // Imagem: query whose first column of the first row is the picture
    bool proporcional = true;
    std::shared_ptr<SubRelatorio> sub;
};

struct BandaRelatorio {
    bool existe = false;
    double altura = 0;   // millimetres
    bool novaPaginaAntes = false;
    bool novaPaginaDepois = false;
    QVector<ElementoRelatorio> elementos;
};

// A link of a sub-report to the row of the band that holds it.
struct LigacaoRelatorio {
    QString campo;  // of the sub-report's data: "Tabela.Campo"
    QString com;    // of the main data: a reference
};

struct ColunaCalculada {
    QString nome;
    QString expressao;  // SQL, may use {@formula}
};

struct DadosRelatorio {
    QString de;          // FROM: tables and joins
    QString onde;        // fixed condition, always applied
    QString selecao;     // stored selection formula; replaced by the program's
    QString ordem;       // ORDER BY after the groups
    bool distinto = false;
    QVector<ColunaCalculada> colunas;
    QVector<LigacaoRelatorio> ligacoes;
};

struct GrupoRelatorio {
    QString campo;       // reference the rows are grouped by
    bool decrescente = false;
    bool novaPagina = false;  // each group after the first starts a page
    BandaRelatorio cabecalho;
    BandaRelatorio rodape;
};

struct SubRelatorio {
    DadosRelatorio dados;
    BandaRelatorio cabecalho;
    BandaRelatorio detalhe;
    BandaRelatorio rodape;
};

struct FormulaDeclarada {
    QString nome;
    QString padrao;  // literal kept in the file; shown when the program sets none
};

struct DefinicaoRelatorio {
    QString titulo;
    QPageSize pagina = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margens{10, 10, 10, 10};  // left, top, right, bottom, millimetres
    FonteRelatorio fonte;
    QVector<FormulaDeclarada> formulas;  // position = index + 1
    DadosRelatorio dados;
    QVector<GrupoRelatorio> grupos;      // outermost first
    BandaRelatorio cabecalhoRelatorio;
    BandaRelatorio cabecalhoPagina;
    BandaRelatorio detalhe;
    BandaRelatorio rodapePagina;
    BandaRelatorio rodapeRelatorio;

    // Page size in millimetres, turned by the orientation.
    QSizeF tamanhoPaginaMm() const;
};

// Reads a definition file. A missing file or a file this layer cannot read
// throws ErroExecucao(ErroArquivoRelatorio) naming the file and the fault.
DefinicaoRelatorio LeDefinicaoRelatorio(const QString& caminho);
// The same from text (tests, and files already read).
DefinicaoRelatorio LeDefinicaoRelatorioTexto(const QByteArray& xml, const QString& nomeArquivo);
