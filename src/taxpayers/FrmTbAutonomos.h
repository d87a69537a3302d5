#pragma once
// "Cadastro de Contribuintes Autônomos": the autonomous professionals of the
// taxpayer record (TbPessoas, TipoPessoa "3", legal nature "4103"): identity,
// correspondence address, the municipal registration (drawn from its counter
// when the parameters ask for it), collection regime, closure, schooling, the
// establishment's property unit and the accountant.
//
// A natural person's code loads here too; saving it makes the person an
// autonomous professional. A firm's code is reported as not found.
//
// The tab widget SstabDadosComp holds the registration data, the contacts
// and one page per kind of child row, each with its frame: "At&ividade(s)"
// FreAtividades, "&Documentos" FreDocs, "Isenção/I&munidade" FreIsencoes.
// Activities and exemptions need a professional being altered; documents
// are also offered while a new one is typed, and are written once it has
// been saved (a row needs the professional's code).
//
// The print menu CboImprimir with CmdImprimir prints the taxpayer
// statement, the registration sheet and the newest operating licence.

#include "FormContribuinte.h"

#include <memory>

class AbaAtividades;
class AbaDependente;
class AbaDocumentos;
class AbaIsencoes;

namespace Ui {
class FrmTbAutonomos;
}

class FrmTbAutonomos : public FormContribuinte {
    Q_OBJECT
public:
    explicit FrmTbAutonomos(QWidget* parent = nullptr);
    ~FrmTbAutonomos() override;

    // The code list: the 50 highest codes of autonomous professionals.
    void PopulaAutonomos();
    // The accountant's name beside the code typed; "Contador não
    // cadastrado!" when the code is no taxpayer's.
    void BuscaContador();
    // The print chosen in the print menu.
    void Imprime();
    void ImprimeFic();
    // The newest operating licence of the professional; "Não existe alvará
    // para emitir" when there is none.
    void ImprimeUltimoAlvara();

    AbaAtividades* abaAtividades() const { return atividades_; }
    AbaIsencoes* abaIsencoes() const { return isencoes_; }
    AbaDocumentos* abaDocumentos() const { return documentos_; }

protected:
    void recebeCodigo() override;
    bool validaDados() override;
    CamposSql chaveLeitura() override;
    CamposSql camposGravacao() override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void altera() override;

private:
    QList<AbaDependente*> abas() const;
    void abaEscolhida(int indice);
    void habilitaFrames(bool atividades, bool dados, bool documentos);
    void habilitaImpressao(bool habilita);

    std::unique_ptr<Ui::FrmTbAutonomos> ui;
    AbaAtividades* atividades_ = nullptr;
    AbaDocumentos* documentos_ = nullptr;
    AbaIsencoes* isencoes_ = nullptr;
};
