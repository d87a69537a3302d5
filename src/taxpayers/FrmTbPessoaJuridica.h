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
// child rows need a saved firm: their frames are enabled only while one is
// being altered, and choosing a page lists its rows.
//
// The print menu CboImprimir with CmdImprimir prints the taxpayer
// statement, the registration sheet, the newest operating licence, the
// closing certificate, the negative certificate (on the certificate screen)
// and the list of the firm's property units.

#include "FormContribuinte.h"
#include "ImpressosFirma.h"

#include <memory>

class AbaAlvaras;
class AbaAtividades;
class AbaAutenticacoes;
class AbaDependente;
class AbaDocumentos;
class AbaIsencoes;
class AbaSocios;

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
    // The print chosen in the print menu.
    void Imprime();
    // The registration sheet of the firm shown.
    void ImprimeFic();
    // The closing certificate of the firm shown, refused (told why) unless
    // its registration is closed and the parameters name the layout.
    void ImprimeCertidaoBaixa();

    AbaAtividades* abaAtividades() const { return atividades_; }
    AbaSocios* abaSocios() const { return socios_; }
    AbaIsencoes* abaIsencoes() const { return isencoes_; }
    AbaDocumentos* abaDocumentos() const { return documentos_; }
    AbaAlvaras* abaAlvaras() const { return alvaras_; }
    AbaAutenticacoes* abaAutenticacoes() const { return autenticacoes_; }

protected:
    void recebeCodigo() override;
    bool validaDados() override;
    QString proximoCodigo() override;
    void aposCarregar(bool achou) override;
    ResultadoGravacao dependentes(ModoEdicao modo, QVector<OperacaoGravacao>& operacoes) override;
    void novo() override;
    void altera() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The frames of the child rows that need a saved firm being altered.
    void habilitaFramesDependentes(bool habilita);
    // The tab pages of the child rows, each put into its frame.
    void criaAbas();
    QList<AbaDependente*> abas() const;
    void abaEscolhida(int indice);
    void habilitaImpressao(bool habilita);
    DadosImpressoFirma dadosImpressao() const;
    void acertaInscricaoAutomatica();
    bool pedeInscricao();
    bool naturezaPublica() const;  // legal nature of group "1"

    std::unique_ptr<Ui::FrmTbPessoaJuridica> ui;
    AbaAtividades* atividades_ = nullptr;
    AbaSocios* socios_ = nullptr;
    AbaIsencoes* isencoes_ = nullptr;
    AbaDocumentos* documentos_ = nullptr;
    AbaAlvaras* alvaras_ = nullptr;
    AbaAutenticacoes* autenticacoes_ = nullptr;
};
