#pragma once
// What the five registers of the activity classification share on top of the
// register flow: codes typed as published (no counter numbers them), a
// required description, the warning before a new code is created, and, for
// groups, classes and subclasses, the three UFM quantities with the
// monthly-declaration flag, shown as 1.234,56 and pushed one level down on
// request.
//
//   Gravar (new)  the code is required; the clerk confirms that codes follow
//                 the official grouping before anything is written
//   value boxes   shown with two decimals when left; a negative or unreadable
//                 value is refused at Gravar
//   CmdAtualizaCnae  enabled while the first or second value is above zero;
//                 after the clerk's Yes and the alter right, the values on
//                 the screen go into every member of the level below in one
//                 transaction, and "Processo concluído" is shown

#include "Cnae.h"

#include "core/FormCadastro.h"

#include <functional>
#include <optional>

class QLineEdit;

class FormCnae : public FormCadastro {
    Q_OBJECT
protected:
    explicit FormCnae(QWidget* parent = nullptr);

    // The level's register: its table, code column and width, and the table
    // its Consulta searches; codes typed, the description box TxtDescricao
    // required.
    static DefinicaoCadastro definicaoCnae(const QString& tabela, const QString& coluna, int largura,
                                           TabelaPesquisada pesquisada);
    // The columns Valor1, Valor2, Valor3 and DMS with their boxes.
    static QVector<CampoCadastro> camposValores();

    // Runs the load step with the definition at the form's designed size,
    // and keeps the message for a new record without a code (none: the form
    // checks it elsewhere) and the level named in the warning before a new
    // code ("grupos", "Classes").
    void configuraNivel(DefinicaoCadastro d, int larguraTwips, int alturaTwips, const QString& semCodigo,
                        const QString& formados);
    // After configura, on forms with values: the boxes' format and, when the
    // form has CmdAtualizaCnae, the push it runs (the question, the table
    // written and the write itself).
    struct Empurrao {
        QString pergunta;
        QString tabela;
        std::function<Desfecho(const QString& codigo, const ValoresCnae& valores)> escreve;
    };
    void preparaValores(std::optional<Empurrao> empurrao = std::nullopt);
    // The values on the screen; nothing (told, the box focused) when one is
    // no amount or is negative.
    std::optional<ValoresCnae> valoresDaTela();

    bool validaDados() override;

private:
    void acertaEmpurrao();
    void empurra();

    QString semCodigo_;
    QString formados_;
    std::optional<Empurrao> empurrao_;
};
