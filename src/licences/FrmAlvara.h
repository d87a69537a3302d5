#pragma once
// "Alvará para Funcionamento": the operating licences of one taxpayer of the
// economic register (one with a municipal registration). The taxpayer is
// chosen by code; the grid and the number list show every document issued
// to it, of every type; the screen loads, issues, alters, removes and prints
// only its operating licences (CodigoDocAlvara).
//
//   code box out   the taxpayer looked up; without a registration it is
//                  refused as outside the economic register
//   number out     a number of the taxpayer's licence loads it; an empty box
//                  starts a new licence issued and requested today, valid
//                  until 31 December; a number held by another taxpayer is
//                  told; any other number is refused
//   Gravar         the dates checked first; a new licence draws its number
//                  from AlvaraFuncionamento only once it is about to be
//                  written; a licence nothing was written of stays typed
//   Remover        the licence shown, by its own number
//   Emitir         the licence shown, printed through the viewer
//
// HabMenuAlvaras: Altera governs Alterar and Emitir, Grava Gravar, Remove
// Remover, the last flag the seven licence fields; Inclui acts on nothing.

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

namespace Ui {
class FrmAlvara;
}

class FrmAlvara : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmAlvara(QWidget* parent = nullptr);
    ~FrmAlvara() override;

    Relatorio* Report() const override { return report_.get(); }
    ModoEdicao ModoAlvara() const { return modoAlvara_; }

    void PopulaPessoa();
    void ListaAlvaras();
    void HabMenuAlvaras(bool inclui, bool altera, bool grava, bool remove, bool edicao);
    void ImprimeAlvara();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString codigo() const;
    QString numero() const;
    void saiCodigo(QWidget* novoFoco);
    void saiNumero();
    void novoAlvara();
    void mostraAlvara();
    void altera();
    void grava();
    bool validaGravacao();
    void remove();
    void limpa();
    void retorna();
    void pesquisa(const QString& tecla);

    std::unique_ptr<Ui::FrmAlvara> ui;
    std::unique_ptr<Relatorio> report_;
    ModoEdicao modoAlvara_ = ModoEdicao::Nenhum;
    Recordset rsAlvara_;  // the licence the last lookup by number found
};
