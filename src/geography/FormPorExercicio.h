#pragma once
// The register forms keyed by an exercise and a second key (the zones of an
// exercise, the building-value bands of an exercise), with a grid of the
// records of the exercise typed:
//
//   exercise box in   buttons "Inicio", mode emptied, the grid refreshed
//   exercise box out  four digits, the grid refreshed; nothing read yet
//   second box in     the grid enabled
//   second box out    towards the grid: nothing; empty: the form closes
//                     (not when going back to the exercise, never while a
//                     record is typed or altered); otherwise two characters
//                     and the record read
//   a row of the grid its key goes into the second box
//   record found      Novo and the grid off: it is altered or deleted
//   Novo              only with both keys typed
//   Alterar           the grid off; the second key may change, and leaving
//                     it reads the record of the new key
//   Limpar            in an edit the fields and the second key are emptied

#include "core/FormCadastro.h"

class QComboBox;
class QTableView;

class FormPorExercicio : public FormCadastro {
    Q_OBJECT
protected:
    explicit FormPorExercicio(QWidget* parent = nullptr);
    // Called by the member after configura(): its second key box (also the
    // definition's segundaChave and outrasChaves) and its grid, whose column
    // holds the second key.
    void configuraChaves(QComboBox* segunda, QTableView* grade, int colunaDaChave);

    // The grid bound to the records of the exercise in the exercise box.
    virtual void atualizaGrade() = 0;
    // Asked before a record is read or created; false stops it (the member
    // has told the user).
    virtual bool aceitaExercicio() { return true; }

    void recebeCodigo() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void altera() override;
    void limpa() override;

private:
    QComboBox* segunda_ = nullptr;
    QTableView* grade_ = nullptr;
};
