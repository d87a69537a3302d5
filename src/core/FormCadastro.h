#pragma once
// The table-form flow the simple register forms share: a code box
// (CboCodigo), one frame of data fields (FreDados), the button bar
// (CmdNovo, CmdEdita, CmdGrava, CmdExclui, CmdLimpa, CmdConsulta, CmdPrint,
// CmdRetorna), the generic loader and the generic writer.
//
// A register form is its Designer layout plus a declaration: the table, the
// code column and width, the counter that numbers new records, the first
// data field, the required fields and the columns with the controls that
// show them. Everything else is here, event by event:
//
//   load          the code list is filled (the newest codes, at most
//                 LimiteListaCodigos of them; none for a large table), only
//                 the code box is enabled
//   code box in   buttons "Inicio", edit mode emptied
//   code box out  the code is zero-padded and the record loaded (Alteracao/Inclusao);
//                 with a second key box, that box is enabled and focused and
//                 leaving it loads the record
//   a letter      typed into the code box opens the table search FrmPesqTab
//                 (or the search the definition names)
//   Escape        in the code box closes the form
//   Novo          mode Inclusao, fields emptied and enabled
//   Alterar       mode Alteracao, fields but the code box enabled
//   Excluir       mode Exclusao, then Gravar
//   Gravar        required fields; the right (for a deletion the integrity
//                 check and the question) with nothing written yet; only
//                 then a new code from the counter and the writer, the
//                 record and its dependent rows in one transaction; back to
//                 browsing, or the record kept as typed when nothing was
//                 written
//   Limpar        fields emptied; a new record stays being typed, an
//                 alteration is given up: back to browsing, the code kept
//   Sair          the form closes; the main window's menus come back
//
// A button that acts on the record shown (Alterar, Excluir, Imprimir and a
// form's own) acts only while that record is on the screen: loaded, and its
// code still in the code box. Novo, Limpar, Consulta and a Sair that empties
// the form leave no record on the screen, and those buttons are disabled.
// Gravar writes only in the mode its button shows (enabled), an alteration
// only the record on the screen; once no record is on the screen it is
// disabled unless a new record is being typed.
//
// A form with a different step overrides the virtual that runs it. The
// definition also covers forms whose code box has another name, whose record
// is chosen by further key boxes, whose keys the database numbers, that
// search on any refused key, that empty themselves before Sair closes them,
// and that keep a record the writer refused on the screen.

#include "Formularios.h"
#include "GravaRegistro.h"
#include "MostraRegistro.h"
#include "PedidoPesquisa.h"
#include "ValorSql.h"

#include <QStringList>
#include <QVector>
#include <functional>

class FiltroTeclado;
class QComboBox;

// One column of the record and the control that shows and gives its value.
struct CampoCadastro {
    enum class Tipo {
        Texto,     // the control's text, untrimmed, quoted
        Mascara,   // a masked box's text as shown, mask characters included
        Data,      // a date box: the date, or null when empty
        Valor,     // an amount typed as 1.234,56
        Marcacao,  // a check box: "1" or "0"
        Opcao,     // an option group (controle names the group): the chosen index, "0" for none
        Digitos    // a masked box's digits without the mask's separators (CPF, CNPJ, CEP)
    };
    QString coluna;
    QString controle;
    Tipo tipo = Tipo::Texto;
    bool chave = false;   // part of the record's key, besides the code
    bool chaveLeitura = false;  // part of the key the record is read by, not written by
    int casas = 2;        // decimals an amount is shown with
    bool grava = true;    // written by Gravar
    bool carrega = true;  // shown by the loader
    // The value from elsewhere than a control (a form variable).
    std::function<ValorSql()> valor;
    // The loader's own step for this column (an option group, a lookup).
    std::function<void(const Recordset&)> mostra;

    static CampoCadastro texto(const QString& coluna, const QString& controle);
    static CampoCadastro mascara(const QString& coluna, const QString& controle);
    static CampoCadastro data(const QString& coluna, const QString& controle);
    static CampoCadastro valorMonetario(const QString& coluna, const QString& controle);
    static CampoCadastro marcacao(const QString& coluna, const QString& controle);
    // A masked box stored as its digits; the loader puts them back into the mask.
    static CampoCadastro digitos(const QString& coluna, const QString& controle);
    // The option group named grupo ("OptPeriodo" for OptPeriodo_0...): the
    // loader chooses the option of the stored index, a null chooses none.
    static CampoCadastro opcao(const QString& coluna, const QString& grupo);
    // A column written from a form variable and not shown.
    static CampoCadastro variavel(const QString& coluna, std::function<ValorSql()> valor);
    CampoCadastro& comoChave() { chave = true; return *this; }
    CampoCadastro& comoChaveDeLeitura() { chaveLeitura = true; return *this; }
    CampoCadastro& comCasas(int n) { casas = n; return *this; }
    CampoCadastro& semCarga() { carrega = false; return *this; }
    CampoCadastro& semGravacao() { grava = false; return *this; }
    // The loader's own step for the column (also for a column written from a form variable).
    CampoCadastro& comMostra(std::function<void(const Recordset&)> passo) {
        mostra = std::move(passo);
        carrega = true;
        return *this;
    }
};

struct DefinicaoCadastro {
    QString tabela;             // NomeTabela
    QString colunaCodigo;       // the key column the code box holds
    int larguraCodigo = 0;      // TamCboCodigo: codes are zero-padded to it
    QString contador;           // counter column of TbCodigos for new codes ("" none)
    int larguraContador = 0;
    QString primeiroCampo;      // gets the focus on Novo and Alterar
    QStringList obrigatorios;   // "Informe os dados solicitados!" when blank
    QVector<CampoCadastro> campos;  // written after the code, in this order
    QString segundaChave;       // a second key box whose leaving loads the record
    bool pesquisaPorTecla = true;   // a letter in the code box opens the search
    // Every key the code box refuses opens the search, a digit typed into the
    // full box too, and none of them is handed to the search text.
    bool pesquisaSemTecla = false;
    // What Consulta's table search lists (PedidoPesquisa.h): this form's own
    // table; Nenhuma, an empty list.
    TabelaPesquisada tabelaPesquisada = TabelaPesquisada::Nenhuma;
    QString caixaCodigo = QStringLiteral("CboCodigo");  // the code box's name
    // Key boxes besides the code box (at most two): usable while browsing
    // and kept when the form is emptied for a new record or a fresh start.
    QStringList outrasChaves;
    // The database numbers new records: no code is drawn and the code
    // column is never written.
    bool codigoPeloBanco = false;
    // Sair with a code in the box empties the form and stays; a second Sair closes it.
    bool sairLimpaCodigo = false;
    // A new record or an alteration that the writer refused or could not
    // write stays on the screen as typed, to be corrected or saved again.
    bool mantemDigitacaoSeFalhar = true;
    // Too many rows for a list (taxpayers, property units): the code box is
    // not filled; the code is typed or searched.
    bool tabelaGrande = false;
    int larguraTwips = 0;       // the form's designed size, in twips
    int alturaTwips = 0;
};

class FormCadastro : public Formulario {
    Q_OBJECT
public:
    explicit FormCadastro(QWidget* parent = nullptr);
    ~FormCadastro() override;

    const DefinicaoCadastro& definicao() const { return def_; }
    QString NomeTabela() const { return def_.tabela; }
    int TamCboCodigo() const { return def_.larguraCodigo; }
    QComboBox* caixaCodigo() const { return codigo_; }
    // A record is on the screen: it was loaded (or shown by the form's own
    // loader) and the code box still holds its code.
    bool registroNaTela() const;

    // The steps of the flow, as the boxes and buttons run them. Each shows a
    // database error itself and leaves the form usable.
    void entraCodigo();
    void saiCodigo(QWidget* novoFoco = nullptr);
    void saiSegundaChave(QWidget* novoFoco = nullptr);
    void pesquisaTecla(const QString& tecla);
    void executaNovo();
    void executaAltera();
    void executaExclui();
    void executaGrava();
    void executaLimpa();
    void executaConsulta();
    void executaRetorna();

signals:
    // After every save, deletion or refusal, with the writer's outcome.
    void gravado(ResultadoGravacao resultado);

protected:
    // Called by the form's constructor after setupUi: runs the load step.
    void configura(DefinicaoCadastro definicao);

    // The named control; a missing one throws ErroExecucao.
    QWidget* controle(const QString& nome) const;
    // The code box enabled and focused, with its entry step.
    void focaCodigo();
    // The first data field focused when it is enabled.
    void focaPrimeiroCampo();
    // The record loaded by chave() and layoutCarga(); true when found.
    bool carregaRegistro();
    // The code as the code box shows it.
    QString codigo() const;
    // The code box and the other key boxes enabled.
    void habilitaChaves();
    // The record whose code the code box holds is on the screen (a form
    // with a loader of its own says so once it has shown the record).
    void marcaRegistroNaTela();
    // No record on the screen any more: the buttons that act on one
    // (botoesDoRegistro) are disabled.
    void esqueceRegistro();
    // After a step that left no record on the screen (Limpar, Consulta, a
    // Sair that empties the form): an alteration is given up and the form
    // browses again; the buttons of the record are disabled, and Gravar too
    // unless a new record is being typed.
    void semRegistroNaTela();
    // The buttons that act on the record shown: CmdEdita, CmdExclui and
    // CmdPrint, and a form's own buttons of the record.
    virtual QStringList botoesDoRegistro() const;
    // Runs a step of the form's own as the buttons' steps run: a database
    // error is shown and the form stays usable.
    void protegido(const std::function<void()>& passo);

    // Steps a form may replace.
    virtual void carregaListas();            // load: the code list (and other lists)
    virtual void recebeCodigo();             // the code box got the focus
    virtual void deixaCodigo(QWidget* novoFoco);        // the code box was left
    virtual void deixaSegundaChave(QWidget* novoFoco);  // the second key box was left
    virtual bool validaDados();              // false stops Gravar; it has told the user
    virtual QString proximoCodigo();         // the code of a new record ("" stops Gravar)
    virtual CamposSql camposGravacao();      // the code, then the written fields
    virtual CamposSql chave();               // the code, then the key fields
    virtual CamposSql chaveLeitura();        // the key the loader reads by
    virtual LayoutCarga layoutCarga();       // the loader's steps
    virtual bool preparaSegundaChave();      // leaving the second key box; false: no load
    virtual void aposCarregar(bool achou);
    // Consulta's search for the form's own record, with the key typed in the
    // code box: by default the table search of tabelaPesquisada, whose chosen
    // code goes into the code box. A form with another search, or one that
    // fills more boxes, replaces it.
    virtual void pesquisa(const QString& tecla);
    // Gravar's dependent rows: what else the save writes in the record's
    // transaction (the instalments deleted with their group). Runs after the
    // record's own checks and question (for a deletion also when its question
    // was declined: the rows then go alone) and before anything is drawn or
    // written; it may ask its own questions. Anything but Gravado stops the
    // save with that outcome.
    virtual ResultadoGravacao dependentes(ModoEdicao modo, QVector<OperacaoGravacao>& operacoes);
    // While dependentes runs: whether the record itself is written by this
    // save (false when the clerk declined its deletion).
    bool registroNaGravacao() const { return registroNaGravacao_; }
    virtual void aposGravar(ResultadoGravacao resultado);
    virtual void novo();
    virtual void altera();
    virtual void grava();
    virtual void limpa();
    virtual void consulta();
    virtual void retorna();

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    FiltroTeclado* teclado() const { return teclado_; }

private:
    void aplicaAparencia();
    ValorSql valorDe(const CampoCadastro& c) const;

    DefinicaoCadastro def_;
    QComboBox* codigo_ = nullptr;
    QString teclaPesquisa_;  // the key that opened the search, until Consulta takes it
    FiltroTeclado* teclado_ = nullptr;
    bool menusDevolvidos_ = false;
    bool registroNaGravacao_ = false;
    QString codigoNaTela_;  // the code of the record on the screen, "" when none
};
