#pragma once
// "Baixa Eletrônica da Arrecadação": the clerk picks a folder, checks the
// bank return files it offers by clicking them (their summary shown in the
// labels), chooses the code of posting and posts the selected files, each
// under a notice of its own; the alerts of the run can be printed.
//
// The reading and check of a file (RetornoBancario.h) and the run
// (BaixaRetorno.h) are plain logic; this form shows what they return. The
// alerts' report is handed to the report viewer (EnviaRelatorio).

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

class QListWidgetItem;
class FiltroTeclado;

namespace Ui {
class FrmBaixaEletronica;
}

class FrmBaixaEletronica : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmBaixaEletronica(QWidget* parent = nullptr);
    ~FrmBaixaEletronica() override;

    Relatorio* Report() const override { return report_.get(); }

    // The files of the folder of Dir1 that are return files, into List1.
    void PopulaDir();
    // The number of entries selected in List1.
    int QtdSelecao() const;
    // The folder whose files are listed.
    QString pasta() const;
    // The root of the archive folders.
    const QString& pastaBancos() const { return pastaBancos_; }

private:
    void mudaUnidade();
    void mudaPasta();
    void verificaArquivo(QListWidgetItem* item);
    void mudaCodBaixa();
    void saiCodBaixa(QWidget* novoFoco);
    void processa();
    void imprimeAlertas();
    void limpaResumo();

    std::unique_ptr<Ui::FrmBaixaEletronica> ui;
    FiltroTeclado* teclado_ = nullptr;
    std::unique_ptr<Relatorio> report_;
    QString pastaBancos_;
};
