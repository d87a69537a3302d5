#pragma once
// The due-date dialog of every form that issues instalments. The caller hands
// it a ChamadaVencimentos (ChamadaVencimentos.h: N, its group, exercise,
// first due date and due day) and shows it modally (PedeVencimentos does all
// of it); the dialog proposes the dates (Vencimentos.h), lets the clerk
// correct them, and on "&Ok" or "&Sair" answers a RespostaVencimentos with
// the dates of instalments 1 to N, each moved to the next working day. It
// cannot be closed while one of its N dates is not a date; any other closing
// answers nothing.

#include "ChamadaVencimentos.h"

#include "core/Formularios.h"

#include <QVector>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class FrmVencimentos;
}

class FrmVencimentos : public Formulario {
    Q_OBJECT
public:
    explicit FrmVencimentos(QWidget* parent = nullptr);
    ~FrmVencimentos() override;

    // The proposal, at load and on "&Redefinir".
    void CalculaVencimentos();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void confirma();
    void saiDaCaixa(int indice, QWidget* novoFoco);
    // The close check: false, after its message, while a date is not a date.
    bool podeFechar();
    QStringList textos() const;

    std::unique_ptr<Ui::FrmVencimentos> ui;
    QVector<QLineEdit*> caixas_;
    QVector<QLabel*> numeros_;
    ChamadaVencimentos chamada_;
    bool confirmado_ = false;
};
