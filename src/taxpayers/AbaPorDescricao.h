#pragma once
// A tab whose key is chosen by its description from a table of types: the
// exemptions and immunities (a revenue) and the delivered documents (a
// document type). The row has a first and a last date and a free text; the
// tab acts in every mode of the form (its frame is enabled only while the
// taxpayer is being altered).
//
//   key box      completed from the descriptions; leaving it (not for a
//                button) looks the description up, shows the type's code and
//                finds the taxpayer's row of that type
//   Grava        the type and the first date required; both dates whole
//                dates, checked further by the tab

#include "AbaDependente.h"
#include "Dependentes.h"

#include <functional>

class QLabel;
class QPushButton;

class AbaPorDescricao : public AbaDependente {
    Q_OBJECT
public:
    void Lista() override;

    // What a tab built on this one gives it: its controls and its table.
    struct Controles {
        QComboBox* chave;
        QLabel* codigo;   // the type's code found by the lookup
        QLineEdit* inicio;
        QLineEdit* fim;
        QLineEdit* texto;
        QListWidget* lista;
        Botoes botoes;
    };
    struct Definicao {
        QString tabela;
        QString colunaChave;
        QString tabelaTipo;   // its code column is colunaChave, its text Descricao
        QString colunaInicio;
        QString colunaFim;
        QString colunaTexto;
        QString naoCadastrado, semChave, semInicio;
        // The taxpayer's rows as the list shows them.
        std::function<ListaDependentes(const QString& codigo)> lista;
    };

protected:
    AbaPorDescricao(Definicao definicao, QWidget* parent);
    void defineControles(const Controles& c, QWidget* focoAposAlterar);
    const Controles& controles() const { return c_; }

    void prepara(FiltroTeclado* teclado) override;

    // The tab's own checks of the dates (the first date is there); false
    // when one was refused (told, the box focused).
    virtual bool validaDatas() = 0;
    // Columns of the tab besides the dates and the text, and their share of
    // emptying the tab and of Altera.
    virtual CamposSql colunasProprias() const { return {}; }
    virtual void limpaProprias() {}
    virtual void mostraProprias(const Recordset&) {}
    // Refuses a date box that holds no whole date, with the text given.
    bool recusaSeIncompleta(QLineEdit* caixa, const QString& texto, const QString& titulo = QString());

private:
    void entraChave();
    void saiChave(QWidget* novoFoco);
    void altera();
    void grava();
    CamposSql chave() const;

    Definicao def_;
    Controles c_{};
    QWidget* focoAposAlterar_ = nullptr;
};
