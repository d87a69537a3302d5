#pragma once
// The tab "Documentos" of the person registers: the documents the taxpayer
// delivered for the economic register (TbDocsContribuinte), one row per
// document type, chosen by the type's description, with the date of issue,
// an optional validity and remarks. The list marks the documents whose
// validity has passed.
// Lista is ListaDocumentos, HabMenu is HabMenuDocumentos.

#include "AbaPorDescricao.h"

#include <memory>

namespace Ui {
class AbaDocumentos;
}

class AbaDocumentos : public AbaPorDescricao {
    Q_OBJECT
public:
    explicit AbaDocumentos(QWidget* parent = nullptr);
    ~AbaDocumentos() override;

protected:
    bool validaDatas() override;

private:
    std::unique_ptr<Ui::AbaDocumentos> ui;
};
