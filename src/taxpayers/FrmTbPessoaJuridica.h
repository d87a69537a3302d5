#pragma once
// "Cadastro de Contribuintes Pessoa Jurídica": the firms of the taxpayer
// record (TbPessoas, TipoPessoa "2"): company data, correspondence address,
// the municipal registration (drawn from its counter when the parameters ask
// for it), collection regime, closure, the establishment's property unit and
// the accountant, checked in order before each save or deletion. Deleting a
// firm deletes its partner rows with it.
//
// The tab widget SstabDadosComp holds the firm's main record on its first
// two pages ("Cad. Municipal", "Contato") and one page per kind of child row
// of the firm, each with its frame: "Atividade(s)" FreAtividades,
// "Qd. Societário" FreSocios, "Isenção/Imun." FreIsencoes, "Documentos"
// FreDocs, "Alvarás/Aut." FreAlvaras, "Autenticação" FreAutenticacoes. The
// first four frames are enabled only while a saved firm is being altered.

#include "FormContribuinte.h"

#include <memory>

namespace Ui {
class FrmTbPessoaJuridica;
}

class FrmTbPessoaJuridica : public FormContribuinte {
    Q_OBJECT
public:
    explicit FrmTbPessoaJuridica(QWidget* parent = nullptr);
    ~FrmTbPessoaJuridica() override;

    // The accountant's name beside the code typed; a firm that needs an
    // accountant (with a registration, and a legal nature outside group "1")
    // is warned when the code is no taxpayer's. Never stops its caller.
    void BuscaContador();
    // "(Automático)": asks whether the firm gets a registration number and,
    // on Yes, draws one into the registration box.
    void GeraInscricao();

protected:
    void recebeCodigo() override;
    bool validaDados() override;
    QString proximoCodigo() override;
    void aposCarregar(bool achou) override;
    ResultadoGravacao dependentes(const QString& modo, QVector<OperacaoGravacao>& operacoes) override;
    void novo() override;
    void altera() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Enter and Tab walk through the controls of every page.
    bool focusNextPrevChild(bool avancar) override;

private:
    // The frames of the child rows that need a saved firm being altered.
    void habilitaFramesDependentes(bool habilita);
    // The check box "O endereço é o mesmo do local do estabelecimento": the
    // establishment's address shown, and copied into the correspondence
    // address while the box is ticked.
    void localizacaoEscolhida();
    void pesquisaImovel();
    void removeImovel();
    void saiContador(QWidget* novoFoco);
    void pesquisaContador();
    void acertaMotivoBaixa();
    void acertaInscricaoAutomatica();
    bool pedeInscricao();
    bool naturezaPublica() const;  // legal nature of group "1"

    std::unique_ptr<Ui::FrmTbPessoaJuridica> ui;
};
