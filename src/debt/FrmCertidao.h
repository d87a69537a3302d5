#pragma once
// "Certidão Negativa de Débitos": the debt certificate of a taxpayer (by CNPJ
// or CPF) or of a property unit, its issue, the list of the certificates of
// the key and their reprint. Opened from the menu, from the consultation of
// assessments (whose taxpayer or unit it then takes as its key) or from the
// print menu of the natural-person or firm register (its taxpayer): those two
// hand it a ChamadaCertidao (dam_print/ChamadaCertidao.h).

#include "reports/ProtocoloRelatorio.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmCertidao;
}

class FrmCertidao : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmCertidao(QWidget* parent = nullptr);
    ~FrmCertidao() override;

    Relatorio* Report() const override { return report_.get(); }

    void PopulaCodigo(const QString& tipo);
    void BuscaCertidoes(const QString& tipoCert, const QString& chave);
    // Looks the key up as when the clerk leaves the key box.
    void ProcuraChave();
    void processa();
    // The reprint of the list's current row (after the question).
    void reimprime();
    void ImprimeCertidao(const QString& numero);

private:
    // The key of the caller's request: its taxpayer, by CPF or CNPJ, else its
    // unit; none without a request.
    void tomaChaveDoChamador();
    void mudaTipo();
    void entraChave();
    void mostraErroImpressao(int numero, const QString& descricao);
    bool contribuinte() const;
    bool cnpj() const;
    // The search of the key: a taxpayer (its CNPJ or CPF, as chosen) or a unit (its code).
    void pesquisaChave(bool pessoa);

    std::unique_ptr<Ui::FrmCertidao> ui;
    std::unique_ptr<Relatorio> report_;
    QString tipo_;          // "C", "I" or "" before the first lookup
    QString contribuinte_;  // the taxpayer found for the key
    QString imovel_;        // the unit found for the key
    QString aviso_;         // several taxpayers share the document
};
