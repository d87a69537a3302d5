#pragma once
// The user register "Cadastro de Usuários": the users of the system with
// their data, password and discount ceilings (tab "Dados do Usuário" and
// "Outras Permissões"), the rights of the loaded user form by form (tab
// "Permissões") and the access profiles that set many rights at once.
// Administrators only: the main window's menu opens it for them alone.

#include "Usuarios.h"
#include "core/Formularios.h"

#include <functional>
#include <memory>

class QModelIndex;
class ModeloGrade;
class QLineEdit;

namespace Ui { class FrmUsuarios; }

class FrmUsuarios : public Formulario {
    Q_OBJECT
public:
    explicit FrmUsuarios(QWidget* parent = nullptr);
    ~FrmUsuarios() override;

    // The registry of the forms under rights completed from the fixed list.
    void ChecaFormsQuorvane();
    // The profile list filled.
    void PopulaPerfil();
    // The loaded user's rights shown again (missing rows completed first).
    void AtualizaGridAlcadas();
    // The chosen form's description emptied and its six boxes unticked.
    void LimpaAlcada();
    // The six boxes loaded from the row of the form chosen in the grid.
    void BuscaDadosAlcada();
    // Asks, then applies the chosen profile to the loaded user.
    void AplicaPerfil();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool avancar) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void entraCodigo();
    void saiCodigo();
    void saiSenha();
    void saiConfSenha();
    void saiLimite(QLineEdit* caixa);
    void grava();
    void cancela();
    void aplicaPerfilClicado();
    void escolheLinha(const QModelIndex& atual);
    void gravaPermissao();
    void completaAlcadas(const QString& usuario);
    void limpaTela();
    void mostraConfirmacao(bool mostra);
    bool montaUsuario(Usuarios::Usuario& u);
    void protegido(const std::function<void()>& passo);

    std::unique_ptr<Ui::FrmUsuarios> ui;
    ModeloGrade* grade_ = nullptr;
    QString senhaCarregada_;  // the loaded user's password, decoded
    QString usuarioGrade_;    // whose rights the grid shows
    bool reenviando_ = false;
    bool menusDevolvidos_ = false;
};
