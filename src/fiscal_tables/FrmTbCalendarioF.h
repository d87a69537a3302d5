#pragma once
// The fiscal calendar (TbCalendarioF): due-date groups, each of one exercise,
// and the dated instalments of a group in its exercise (TbCalendarioFAux),
// from which the DAMs of a revenue of the group take their due dates.
//
// A group is read by its code and exercise when the exercise box is left,
// and written and deleted by its code. Its instalments are kept in the grid
// part of the form while the group is being altered.

#include "core/FormCadastro.h"
#include "core/LinhasDependentes.h"

#include <memory>

namespace Ui {
class FrmTbCalendarioF;
}

class FrmTbCalendarioF : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbCalendarioF(QWidget* parent = nullptr);
    ~FrmTbCalendarioF() override;

    // Shows the instalments of the group and exercise on the screen.
    void AtualizaDatas();
    void DesabilitaEdDatas();
    // Only while the group is being altered: the four instalment buttons and
    // the month box.
    void HabMenuDatas(bool inclui, bool altera, bool grava, bool remove, bool habilitaEdicao);

protected:
    void deixaCodigo(QWidget* novoFoco) override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    void novo() override;
    ResultadoGravacao dependentes(ModoEdicao modo, QVector<OperacaoGravacao>& operacoes) override;
    void aposGravar(ResultadoGravacao resultado) override;

private:
    void saiData();
    void incluiData();
    void alteraData();
    void gravaData();
    void removeData();
    // Exercise, group and date of the instalment on the screen.
    CamposSql chaveData() const;

    std::unique_ptr<Ui::FrmTbCalendarioF> ui;
    LinhasDependentes datasGrupo_{this, QStringLiteral("TbCalendarioFAux")};
    ModoEdicao modoData_ = ModoEdicao::Nenhum;  // instalment mode: Inclusao, Alteracao or Exclusao
    Recordset datas_;        // the row of the last date lookup
};
