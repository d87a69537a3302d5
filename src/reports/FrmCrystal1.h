#pragma once
// "Visualizar Impressão": shows the report that the calling printing form
// prepared and handed over (a ChamadaVisualizador, ChamadaVisualizador.h,
// through EnviaRelatorio), prints it and sets up the printer. Opened only by
// a modal show; every show takes its request afresh. Opened without one, it
// shows nothing.

#include "ChamadaVisualizador.h"

#include "core/Formularios.h"

#include <QPointer>
#include <memory>

namespace Ui {
class FrmCrystal1;
}
class VisualizadorRelatorio;

class FrmCrystal1 : public Formulario {
    Q_OBJECT
public:
    explicit FrmCrystal1(QWidget* parent = nullptr);
    ~FrmCrystal1() override;

    VisualizadorRelatorio* visualizador() const;

protected:
    // Opens filling the main window's work area, so a whole page has room.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega();
    void imprime();
    void cancela();
    void configuraImpressora();
    void mostraErro(int numero, const QString& descricao);

    std::unique_ptr<Ui::FrmCrystal1> ui;
    ChamadaVisualizador chamada_;  // as handed over on loading
    const QEvent* teclaVista_ = nullptr;
    QPointer<QWidget> teclaReceptor_;
    bool posicionado_ = false;
};
