#pragma once
// What the person registers share on top of the register flow: the taxpayer
// record TbPessoas keyed by its code and the form's kind, codes drawn from
// the counter TbContribuintes, a register too large for a code list (the
// code is typed or found through the taxpayer search FrmPesqPessoa), the
// coded lists, the legal natures, the correspondence address, the duplicate
// checks of a CPF, CNPJ or name, and the taxpayer statement.
//
// Beyond the register flow:
//   code box out  the screen is emptied before the record is loaded, so
//                 nothing of the previous record stays beside the new one
//   Limpar        with a record being typed or shown and a name on the
//                 screen, everything but the code is emptied; otherwise the
//                 form goes back to the code box

#include "core/FormCadastro.h"
#include "reports/ProtocoloRelatorio.h"

#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

class FormContribuinte : public FormCadastro, public ComRelatorio {
    Q_OBJECT
public:
    ~FormContribuinte() override;

    Relatorio* Report() const override { return report_.get(); }

    // The statement of the taxpayer of the code ("C" the analytic model, any
    // other letter the synthetic one), shown in the viewer; a report that
    // cannot be opened or read is told to the clerk.
    void ImprimeExtratoPessoa(const QString& codigo, const QString& tipoRel);
    // A report prepared with the hourglass showing, kept as the form's report
    // and shown in the viewer with the form as its caller. A report that
    // cannot be opened or read throws ErroExecucao.
    void MostraRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara);
    // The negative certificate of the taxpayer shown: the certificate screen
    // FrmCertidao opens modally, handed the code in the code box
    // (ChamadaCertidao), takes this taxpayer's CPF or CNPJ as its key, and
    // issues, stores and prints it there. Refused, with the Portuguese
    // text, while the document box (documento: "CPF" or "CNPJ") is empty.
    void EmiteCertidaoNegativa(QLineEdit* caixa, const QString& documento);

protected:
    // pessoas: the kind of person this register holds, which its Consulta and
    // its accountant's search list.
    explicit FormContribuinte(PessoasPesquisadas pessoas, QWidget* parent = nullptr);

    // The definition every person register starts from: TbPessoas by
    // CodPessoa and the kind (written as TipoPessoa and part of the key),
    // six-digit codes from TbContribuintes, the taxpayer search, no list.
    static DefinicaoCadastro definicaoPessoa(const QString& tipoPessoa);
    // The columns of the record and their boxes.
    static CampoCadastro texto(const char* coluna, const char* controle);
    static CampoCadastro digitos(const char* coluna, const char* controle);
    static CampoCadastro data(const char* coluna, const char* controle);
    // A column written as the first n characters of a box's text, and loaded
    // back into the box (a coded list completes the code to its item).
    CampoCadastro inicio(const char* coluna, const char* controle, int n) const;

    // A list whose items begin with their code: a text whose first character
    // is an item's code becomes that item; with vazioSeDesconhecido any other
    // text becomes empty; with umCaractere a box holding one character takes
    // no further key but Backspace. Called after configura.
    void preparaCodificado(QComboBox* combo, const QStringList& itens, bool vazioSeDesconhecido,
                           bool umCaractere = false);
    // The legal-nature box: its list from the statement, a text of four
    // characters or more completed to its nature (or emptied), and leaving it
    // with the autonomous professionals' nature refused.
    void preparaNatureza(QComboBox* combo, const QString& sqlItens);
    // The name box: leaving it for anything but a button checks the name for
    // a duplicate (asked about when permitido answers true, refused otherwise).
    void preparaNome(QLineEdit* caixa, std::function<bool()> permitido);
    // A CPF or CNPJ box (coluna "CPF" or "CNPJ"): leaving it with digits
    // typed, unless for the name box, Limpar or Voltar, checks the digits by
    // valida ("CPF inválido") and then for a duplicate.
    void preparaDocumento(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&),
                          std::function<bool()> permitido);
    // At Gravar: false, told and focused, when the box holds digits that are
    // no valid number.
    bool documentoValido(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&));
    // The street types and the states of the address (and of other state
    // boxes given), completed from their lists; leaving a state box shows the
    // state's name in its label.
    void preparaEndereco(const QList<QPair<QComboBox*, QWidget*>>& estados);
    // An e-mail box: typed in small letters, quote marks kept.
    void preparaEmail(QLineEdit* caixa);

    // The columns Usuario_Alteracao (the user saving, in every mode) and
    // Data_Alteracao (the date Alterar showed); both labels are shown only
    // for a record that was ever altered.
    CampoCadastro campoUsuarioAlteracao();
    static CampoCadastro campoDataAlteracao();

    // The establishment of a taxpayer of the economic register (its first
    // page): ChkLocalizacao "O endereço é o mesmo do local do
    // estabelecimento", the property search CmdImovel, cmdRemoveCCI, the unit
    // code LblCodigo_Imovel and its address LblEndereco; the closure date
    // MskData_Baixa, whose reason CboMotivo_baixa is chosen only beside a
    // date. Called after configura.
    void preparaEstabelecimento();
    // The unit's address shown, and copied into the correspondence address
    // while the box is ticked.
    void localizacaoEscolhida();
    void acertaMotivoBaixa();
    // The accountant CboContador with its search CmdPesqContador and its
    // name lblContador; leaving the box (not for the e-mail, Voltar or the
    // search) pads the code and runs busca.
    void preparaContador(std::function<void()> busca);
    // The code box entered: the property search, the postal code and the
    // accountant's search off, and the first page shown without listing.
    void entraCodigoEconomico();
    // A record begun (inclusao) or altered: the property search and the postal
    // code on, the user and today's date in the labels of the inclusion or
    // of the alteration, the closure reason as the date allows.
    void comecaEdicaoEconomica(bool inclusao);
    // Enter and Tab walk through the controls of every page.
    bool focusNextPrevChild(bool avancar) override;

    // The duplicate check of a value typed in the box: true when the value
    // may stay; otherwise the box has the focus again.
    bool confereDuplicado(QWidget* caixa, const QString& valor, const QString& coluna, bool permitido);
    // The code the duplicate checks leave out: the record's own, none for a
    // record being created.
    QString codigoProprio() const;

    // A record found: besides Alterar and Excluir, Novo is off until the
    // form is back at the code box.
    void aposCarregar(bool achou) override;
    void limpa() override;
    void deixaCodigo(QWidget* novoFoco) override;
    // Consulta searches the taxpayers.
    void pesquisa(const QString& tecla) override;
    // The unit chosen in the property search as the correspondence address.
    void escreveEnderecoDoImovel(const EscolhaImovel& imovel);

private:
    std::unique_ptr<Relatorio> report_;
    PessoasPesquisadas pessoas_;
};
