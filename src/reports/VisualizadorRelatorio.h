#pragma once
// The report viewer control: shows the pages of a report with page
// navigation and zoom, and prints the report it shows. FrmCrystal1 holds one
// under the name CrystalActiveXReportViewer1.

#include <QPointer>
#include <QWidget>

class DocumentoRelatorio;
class Relatorio;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class PaginaRelatorioWidget;

class VisualizadorRelatorio : public QWidget {
    Q_OBJECT
public:
    explicit VisualizadorRelatorio(QWidget* parent = nullptr);

    // The report source; nullptr empties the viewer.
    void defineRelatorio(Relatorio* relatorio);
    Relatorio* relatorio() const { return relatorio_; }
    // Lays out and shows the report source from its first page. Layout
    // failures throw ErroExecucao; the viewer then stays empty.
    void mostra();
    // Prints the report shown on the current printer (no dialog); nothing
    // when the viewer is empty.
    void imprime();

    int quantidadePaginas() const;
    int paginaAtual() const { return pagina_; }  // from 1; 0 when empty
    void vaiParaPagina(int pagina);
    // Zoom in per cent of the page's real size.
    double zoom() const { return zoom_; }

signals:
    // The viewer or one of its parts received the focus.
    void recebeuFoco();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void atualiza();
    void aplicaZoom();

    Relatorio* relatorio_ = nullptr;
    const DocumentoRelatorio* documento_ = nullptr;
    int pagina_ = 0;
    double zoom_ = 100;
    QToolButton* primeira_;
    QToolButton* anterior_;
    QToolButton* proxima_;
    QToolButton* ultima_;
    QLabel* rotulo_;
    QComboBox* zoomCombo_;
    QScrollArea* rolagem_;
    PaginaRelatorioWidget* folha_;
};
