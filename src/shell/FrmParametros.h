#pragma once
// "Parametros do Sistema": the one screen of the system parameter row
// (TbEmpresa), its three pictures and the code counters. Opened by
// administrators from the main window; while it is open the main menus are
// off. A save writes the whole row in one statement, stores the pictures
// chosen and reloads the parameters into the shared variables at once.

#include "core/Formularios.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class FiltroTeclado;
class Recordset;
struct ColunaParametro;

namespace Ui {
class FrmParametros;
}

class FrmParametros : public Formulario {
    Q_OBJECT
public:
    explicit FrmParametros(QWidget* parent = nullptr);
    ~FrmParametros() override;

    // How a picture box asks for its file: the file's path, "" when the user
    // gave up. Tests answer for the user.
    using EscolhaArquivo = std::function<QString(QWidget* pai)>;
    static void defineEscolhaArquivo(EscolhaArquivo escolha);

    // The buttons' steps.
    void altera();          // Alterar
    void grava();           // Gravar
    void editaCodigos();    // Editar of the counters
    void gravaCodigos();    // Gravar of the counters
    void acertaCodigos();   // the counters from the registers' highest codes
    void buscaCodigos();    // the counters read again
    void escolheFoto(int numero);  // a click on picture 1, 2 or 3

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool avancar) override;

private:
    void passo(const std::function<void()>& f);
    void carregaReceitas();
    void populaAtos();
    void montaTela();
    void preencheLinha(const Recordset& rs);
    // One column of the row into the control the binding table names.
    void mostraColuna(const ColunaParametro& c, const Recordset& rs);
    void preenchePadroes();
    void carregaAlvaras();
    void carregaUFs();
    void instalaPassos();

    void buscaRecCbo(QComboBox* receita, QComboBox* formula);
    void buscaCodigoDescricao(QComboBox* combo, int tamanho, const QString& tabela);
    void saiCodigoTabela(QComboBox* combo, QWidget* novoFoco);
    void buscaMunicipiosUF();
    void saiMunicipio();
    void saiCodBaixaColetoria();
    void mostraFoto(const QString& numero, QLabel* imagem);
    void mudaAparencia();
    void mudaFormatoEndereco();
    bool carregaCodigos(bool reparaSeFaltar);

    // Brings forward the tab pages that hold the control, then focuses it.
    void foca(QWidget* controle);
    QString valor(const QString& controle) const;

    std::unique_ptr<Ui::FrmParametros> ui;
    FiltroTeclado* teclado_ = nullptr;
    ModoEdicao modoCodigos_ = ModoEdicao::Nenhum;  // the counters page's own edit mode, set by its Editar
    std::array<QString, 4> fotos_;     // pending picture files, 1 to 3
    bool ajustandoTexto_ = false;      // a change handler rewriting its own combo
    bool fecharAoMostrar_ = false;
};
