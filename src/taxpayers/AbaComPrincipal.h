#pragma once
// A tab whose rows carry a start date, an end date and a flag that one row
// at most may hold: the taxpayer's activities (the principal activity) and a
// firm's partners (the manager). Such a tab acts only while the taxpayer is
// being altered.
//
//   key box      digits up to the key's width, completed from the keys the
//                list shows; leaving it zero-pads the key and looks it up
//   Grava        the key and the start date required; the start a whole date
//                not before the taxpayer's start of activities; an end date
//                a whole date, on an alteration not before the start and
//                never on the flagged row; saving a flagged row takes the
//                flag from the others in the same transaction
//   Remove       the flagged row cannot be removed

#include "AbaDependente.h"
#include "Dependentes.h"

#include "core/PedidoPesquisa.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

class AbaComPrincipal : public AbaDependente {
    Q_OBJECT
public:
    // The lookup is skipped when the key box is left for a button other than
    // the tab's search button.
    void definePulaParaBotoes(bool pula) { pulaParaBotoes_ = pula; }
    void Lista() override;

    // What a tab built on this one gives it: its controls and its table.
    struct Controles {
        QComboBox* chave;
        QPushButton* pesquisa;
        QLabel* descricao;
        QLineEdit* inicio;
        QLineEdit* termino;
        QCheckBox* marca;
        QListWidget* lista;
        Botoes botoes;
        QComboBox* codigoInclusao = nullptr;  // shows the code a new row gets
    };
    struct Definicao {
        QString tabela;
        QString colunaDono;     // the taxpayer's code
        QString colunaChave;    // the row's key
        QString colunaInicio;
        QString colunaTermino;
        QString colunaMarca;    // "1" on the flagged row
        CamposSql fixos;        // further columns every row of the tab has
        int largura = 0;        // digits of the key
        bool completaPrimeiro = false;  // completion before the width rule
        // What the search button searches: the taxpayers (the key and its
        // name are written) or a code table (the key).
        enum class Pesquisa { Pessoa, Tabela } pesquisa = Pesquisa::Tabela;
        PessoasPesquisadas pessoas = PessoasPesquisadas::Todas;  // the persons listed
        TabelaPesquisada tabelaPesquisada = TabelaPesquisada::Nenhuma;  // the table listed
        QString inexistente, semChave, semInicio, inicioInvalido, terminoInvalido, marcaParada, marcaRemovida;
        // The description of a key; nothing when the key does not exist.
        std::function<std::optional<QString>(const QString& chave)> descreve;
        // The taxpayer's rows as the list shows them.
        std::function<ListaDependentes(const QString& codigo)> lista;
        // Whether a list without a flagged row is warned about (given the
        // form's legal nature), with the text semMarca.
        std::function<bool(const ListaDependentes& lista, const QString& natureza)> avisa;
        QString semMarca;
        // A new row's own code, drawn from this counter when it is written.
        QString contadorInclusao;
        QString colunaCodigoInclusao;
        int larguraInclusao = 0;
    };

protected:
    AbaComPrincipal(Definicao definicao, QWidget* parent);
    void defineControles(const Controles& c);

    void prepara(FiltroTeclado* teclado) override;
    bool habMenuAtua() const override;

private:
    void entraChave();
    void saiChave(QWidget* novoFoco);
    void pesquisa();
    void inclui();
    void altera();
    void grava();
    void remove();
    CamposSql chave() const;

    Definicao def_;
    Controles c_{};
    bool pulaParaBotoes_ = false;
};
