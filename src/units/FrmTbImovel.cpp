/*
 * Edits one row of the unit table TbUndImobiliaria on the FormCadastro framework. The constructor
 * fills the code combos, declares how each control maps to a column, and wires focus and key
 * handlers. abre then acts on the call read from TomaPedido: it starts a new unit, loads the unit
 * asked for, or leaves the form to browse. After a load, aposCarregar fills in what the row does
 * not hold: the lot's location, the owner's name, the zone, the points and the tax values.
 * mostraValores recomputes valores_ whenever the area or prices change, and grava sends the
 * corrections in valores_ with the typed values to GravaUnidade or ExcluiUnidade.
 */
#include "FrmTbImovel.h"

#include "CadastroTecnico.h"
#include "Unidades.h"
#include "ui_FrmTbImovel.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/ContextoDaSessao.h"
#include "core/Localizacao.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "lots/ChamadaLote.h"
#include "tax_engine/DadosImovel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDate>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The text goes through a QVariant to ValorInteiro, and the result is wrapped as an integer SQL
// value.
ValorSql inteiroDe(const QString& texto) {
    QVariant v(texto);
    return ValorSql::inteiro(ValorInteiro(v));
}

// Quote marks typed into the control become blanks; every other key, Enter
// included, reaches it as typed.
class AspasEmBranco : public QObject {
public:
    // The filter is parented to the control, so it is deleted with it, and it is installed at
    // once.
    explicit AspasEmBranco(QWidget* alvo) : QObject(alvo) { alvo->installEventFilter(this); }

protected:
    // Only key presses whose text is a single or double quote are replaced. The substitute event's
    // text is a blank, so when it passes back through this filter it is let through instead of
    // looping.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->text() != QLatin1String("'") && tecla->text() != QLatin1String("\"")) return false;
        QKeyEvent branco(QEvent::KeyPress, Qt::Key_Space, tecla->modifiers(), QStringLiteral(" "));
        QApplication::sendEvent(objeto, &branco);
        // Returning true drops the original quote key.
        return true;
    }
};

// The four code-list combos, in the order the loader completes them.
const char* const CombosDeCodigo[] = {"CboDocumento", "CboUso", "CboTipoEdificacao", "CboOcupacaoEdificacao"};

}  // namespace

FrmTbImovel::FrmTbImovel(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbImovel>()) {
    ui->setupUi(this);
    // Before the lists are filled: opened for a lot, the code list stays empty.
    chamada_ = TomaPedido(DialogoUnidade);
    // The lot of the call steers much of the flow: with a lot, the unit code list is not filled,
    // and recebeCodigo keeps a shown unit's buttons.
    lote_ = chamada_.lote;
    // Each name must match a combo of the form, since findChild's result is used without a check.
    for (const char* nome : CombosDeCodigo) {
        auto* c = findChild<QComboBox*>(QString::fromLatin1(nome));
        c->addItems(ItensDaLista(c->objectName()));
        c->setCurrentIndex(-1);
    }
    ui->CboMotivoDesativacao->addItems(MotivosDesativacao());
    ui->CboMotivoDesativacao->setCurrentIndex(-1);
    // No combo completes typed text on its own; keys are handled by the handlers set in
    // ligaEventos.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);

    // A code column is written as its bare number, whatever text the combo shows.
    auto codigo = [this](const QString& coluna, QComboBox* c) {
        return CampoCadastro::variavel(coluna, [c] { return ValorSql::texto(CodigoDoTexto(c->currentText())); })
            .comMostra([coluna, c](const Recordset& rs) { AtribuiValor(c, rs.valor(coluna)); });
    };
    // Integer columns read the box through inteiroDe and are shown back through AtribuiValor.
    auto inteiro = [](const QString& coluna, QLineEdit* caixa) {
        return CampoCadastro::variavel(coluna, [caixa] { return inteiroDe(caixa->text()); })
            .comMostra([coluna, caixa](const Recordset& rs) { AtribuiValor(caixa, rs.valor(coluna)); });
    };

    // The unit's code is the six-place CCI, drawn from the counter TbImoveis; the remaining
    // settings are applied by configura.
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbUndImobiliaria");
    d.colunaCodigo = QStringLiteral("CCI");
    d.larguraCodigo = 6;
    d.contador = QStringLiteral("TbImoveis");
    d.larguraContador = 6;
    d.primeiroCampo = QStringLiteral("TxtUnidade");
    d.caixaCodigo = QStringLiteral("cboCodigo");
    d.pesquisaPorTecla = false;
    d.sairLimpaCodigo = true;
    d.tabelaGrande = true;
    d.larguraTwips = 11100;
    d.alturaTwips = 6945;
    using C = CampoCadastro;
    // Fields marked semGravacao are only shown from the row. Each variavel field computes its
    // value from its lambda when a row is written, so it reads the controls and valores_ at that
    // moment.
    d.campos = {
        // Place and location come from the lot when the unit is written.
        C::texto(QStringLiteral("Unidade"), QStringLiteral("TxtUnidade")).semGravacao(),
        C::texto(QStringLiteral("Lote"), QStringLiteral("CboCodLote")).semGravacao(),
        C::texto(QStringLiteral("Letra"), QStringLiteral("TxtLetra")),
        C::texto(QStringLiteral("Complemento"), QStringLiteral("TxtComplemento")),
        C::texto(QStringLiteral("Cartorio"), QStringLiteral("TxtCartorio")),
        C::data(QStringLiteral("Data_Escritura"), QStringLiteral("MskDataRegistro")),
        C::texto(QStringLiteral("Livro"), QStringLiteral("TxtLivro")),
        C::texto(QStringLiteral("Folha"), QStringLiteral("TxtFolha")),
        C::data(QStringLiteral("Data_Habite_se"), QStringLiteral("MskData_Habite_se")),
        C::texto(QStringLiteral("Numero_Habite_se"), QStringLiteral("TxtNumero_Habite_se")),
        C::texto(QStringLiteral("Processo_Habite_se"), QStringLiteral("TxtProcesso_Habite_se")),
        C::texto(QStringLiteral("CodPessoa"), QStringLiteral("CboProprietario")),
        codigo(QStringLiteral("Utilizacao"), ui->CboUso),
        C::valorMonetario(QStringLiteral("AreaEdificada"), QStringLiteral("MskArea_total_Edificada")),
        inteiro(QStringLiteral("Num_Pav_Unidade"), ui->MskQtd_Pavimentos),
        C::opcao(QStringLiteral("Endereco_Correspondencia"), QStringLiteral("OptCorrespondencia")),
        C::texto(QStringLiteral("Motivo_Nao_Envio"), QStringLiteral("TxtMotivo_nao_envio_corresp")),
        C::data(QStringLiteral("Data_Bic"), QStringLiteral("MskData_Bic")),
        C::texto(QStringLiteral("Funcionario_Bic"), QStringLiteral("TxtFuncionario_Bic")),
        C::variavel(QStringLiteral("MetodoBic"),
                    [this] {
                        // The value is the index of the checked OptMetodoBic option, written as
                        // its digit, so the second option gives "1"; with none checked the column
                        // is null.
                        const int i = OpcaoEscolhida(this, QStringLiteral("OptMetodoBic"));
                        return i < 0 ? ValorSql::nulo() : ValorSql::texto(QString::number(i));
                    })
            .comMostra([this](const Recordset& rs) {
                // Auto-exclusive buttons cannot both be unchecked, so exclusivity is lifted while
                // a null or any other value unchecks both, and restored afterwards.
                ui->OptMetodoBic_0->setAutoExclusive(false);
                ui->OptMetodoBic_1->setAutoExclusive(false);
                const QString m = rs.texto(QStringLiteral("MetodoBic")).trimmed();
                ui->OptMetodoBic_0->setChecked(!rs.nulo(QStringLiteral("MetodoBic")) && m == QLatin1String("0"));
                ui->OptMetodoBic_1->setChecked(!rs.nulo(QStringLiteral("MetodoBic")) && m == QLatin1String("1"));
                ui->OptMetodoBic_0->setAutoExclusive(true);
                ui->OptMetodoBic_1->setAutoExclusive(true);
            }),
        C::texto(QStringLiteral("Hidrometro"), QStringLiteral("TxtHidrometro")),
        C::texto(QStringLiteral("MedEnergia"), QStringLiteral("TxtMedEnergia")),
        C::texto(QStringLiteral("Observacoes"), QStringLiteral("TxtObservacao")),
        C::texto(QStringLiteral("Usuario_Inclusao"), QStringLiteral("LblUsuario_Inclusao")).semGravacao(),
        C::data(QStringLiteral("Data_Inclusao"), QStringLiteral("LblData_Inclusao")).semGravacao(),
        C::variavel(QStringLiteral("Usuario_Alteracao"), [] { return ValorSql::texto(CodUsuario); })
            .semGravacao()
            .comMostra([this](const Recordset& rs) {
                // The alteration user and date are shown only when the row has an alteration user;
                // otherwise both labels stay empty.
                const bool alterado = !rs.nulo(QStringLiteral("Usuario_Alteracao"));
                ui->LblUsuario_Alteracao->setText(alterado ? rs.texto(QStringLiteral("Usuario_Alteracao")) : QString());
                ui->LblData_Ultima_Alteracao->clear();
                if (alterado) AtribuiValor(ui->LblData_Ultima_Alteracao, rs.valor(QStringLiteral("Data_Ultima_Alteracao")));
            }),
        codigo(QStringLiteral("Tipo_Edificacao"), ui->CboTipoEdificacao),
        codigo(QStringLiteral("TMPCat_Ocupacao"), ui->CboOcupacaoEdificacao),
        C::valorMonetario(QStringLiteral("FracaoIdeal"), QStringLiteral("MskFracaoIdeal")),
        C::marcacao(QStringLiteral("Inativo"), QStringLiteral("ChkInativo")),
        C::variavel(QStringLiteral("MotivoDesativacao"),
                    [this] {
                        // Only the first two characters are written, so "03 - text" gives "03"; an
                        // empty box writes null.
                        const QString m = ui->CboMotivoDesativacao->currentText().trimmed().left(2);
                        return m.isEmpty() ? ValorSql::nulo() : ValorSql::texto(m);
                    })
            .comMostra([this](const Recordset& rs) {
                // The value is shown back through ComZeros with width 2, the same width the write
                // side keeps.
                ui->CboMotivoDesativacao->setEditText(ComZeros(rs.texto(QStringLiteral("MotivoDesativacao")), 2));
            }),
        C::data(QStringLiteral("DataDesativacao"), QStringLiteral("MskDataDesativacao")),
        C::marcacao(QStringLiteral("Rural"), QStringLiteral("chkRural")),
        inteiro(QStringLiteral("AnoConstrucao"), ui->MskAnoConstrucao),
        codigo(QStringLiteral("Documento"), ui->CboDocumento),
        C::texto(QStringLiteral("Bloco"), QStringLiteral("txtBloco")),
        // The survey's corrections of the values shown, written with the unit.
        C::variavel(QStringLiteral("valorcorrecaoed"), [this] { return ValorSql::valor(valores_.correcaoEdificacao.arredonda(2)); }),
        C::variavel(QStringLiteral("desccorrecaoed"), [this] { return ValorSql::texto(valores_.descCorrecaoEdificacao); }),
        C::variavel(QStringLiteral("valorcorrecaolt"), [this] { return ValorSql::valor(valores_.correcaoTerreno.arredonda(2)); }),
        C::variavel(QStringLiteral("desccorrecaolt"), [this] { return ValorSql::texto(valores_.descCorrecaoTerreno); }),
        C::texto(QStringLiteral("Apto"), QStringLiteral("txtApto")),
    };
    configura(d);

    // The code box takes digits up to its width; any other key, or a digit
    // into the full box, empties it. The unit search is its own button.
    teclado()->defineCaixaCodigo(
        ui->cboCodigo, 6, [this] { close(); }, [this](const QString&) { ui->cboCodigo->setEditText(QString()); },
        true);
    // The money boxes get the value format; the two venal boxes among them are also filled by
    // mostraValores.
    for (QLineEdit* caixa : {ui->MskArea_total_Edificada, ui->MskFracaoIdeal, ui->MskValor_m2_Terreno,
                             ui->MskValor_m2_Edificacao, ui->MskValor_Venal_Terreno, ui->MskValor_Venal_Edificacao,
                             ui->MskAliquotaIptu})
        InstalaFormatoValor(caixa);
    // The handlers are wired before abre, which may already load a unit or start a new one.
    ligaEventos();
    ligaObservacao();
    ligaBciEFoto();
    abre();
}

FrmTbImovel::~FrmTbImovel() = default;

void FrmTbImovel::abre() {
    // The inclusion labels start with the current user and date, as for a new unit.
    ui->SSTabDados->setCurrentIndex(0);
    ui->LblUsuario_Inclusao->setText(CodUsuario);
    ui->LblData_Inclusao->setText(FormataData(QDate::currentDate()));
    ui->LblLoteAtual->setText(lote_);
    ui->LblExercicio->setText(ExercicioAtual);
    // A new unit is asked for only by the lot register, in its lot.
    if (chamada_.novaUnidade && chamada_.externa && !lote_.trimmed().isEmpty()) {
        // The unit's number box is off because a new unit is numbered when it is written; the BCI
        // frame is off as well.
        novo();
        ui->TxtUnidade->setEnabled(false);
        HabilitaMoldura(ui->FreBCI, false);
        return;
    }
    // Opened from within the program without a lot, the form browses with nothing loaded.
    if (!chamada_.externa && lote_.trimmed().isEmpty()) return;
    const QString cci = chamada_.unidade.trimmed();
    // With no unit asked for, the form stays browsing.
    if (cci.isEmpty()) return;
    protegido([&] {
        // A unit code not in the table is ignored silently, and the form is left browsing.
        if (LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(cci)).vazio()) return;
        ui->cboCodigo->setEditText(cci);
        carregaRegistro();
    });
}

void FrmTbImovel::carregaListas() {
    // The 50 highest owner codes, and, opened from the menu, the 50 highest unit codes.
    PreencheCombo(ui->CboProprietario,
                  QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 50"),
                  QStringLiteral("CodPessoa"));
    if (lote_.trimmed().isEmpty())
        PreencheCombo(ui->cboCodigo, QStringLiteral("select CCI from TbUndImobiliaria order by CCI desc limit 50"),
                      QStringLiteral("CCI"));
    // No code and no owner starts selected.
    ui->CboProprietario->setCurrentIndex(-1);
    ui->cboCodigo->setCurrentIndex(-1);
}

void FrmTbImovel::ligaEventos() {
    for (const char* nome : CombosDeCodigo) {
        auto* c = findChild<QComboBox*>(QString::fromLatin1(nome));
        // Leaving a code combo checks its text; an error from that check is reported by protegido
        // instead of escaping the focus handler.
        Foco::aoSair(c, [this, c](QWidget* n) { protegido([&] { saiCombo(c, n); }); });
        teclado()->defineTecla(c, [c](const QString& texto, int tecla) {
            // The use box only completes; the others take digits.
            if (c->objectName() == QLatin1String("CboUso")) return false;
            // Backspace empties the whole box instead of removing one character.
            if (tecla == Qt::Key_Backspace) {
                c->setEditText(QString());
                return true;
            }
            // Digits and non-printing keys reach the box. Any other printable key cuts the box to
            // its first character and is dropped, so "12" followed by "a" leaves "1".
            if (texto.isEmpty() || !texto.at(0).isPrint() || texto.at(0).isDigit()) return false;
            c->setEditText(c->currentText().left(1));
            return true;
        });
    }
    // Entering the occupation combo shows the second tab.
    Foco::aoEntrar(ui->CboOcupacaoEdificacao, [this] { ui->SSTabDados->setCurrentIndex(1); });
    Foco::aoSair(ui->CboProprietario, [this](QWidget* n) { protegido([&] { saiProprietario(n); }); });
    teclado()->defineTecla(ui->CboProprietario, [this](const QString& texto, int tecla) {
        // Backspace and non-printing keys pass, and a digit is dropped once the box already holds
        // six characters.
        if (tecla == Qt::Key_Backspace || texto.isEmpty() || !texto.at(0).isPrint()) return false;
        const QString atual = ui->CboProprietario->currentText().trimmed();
        if (texto.at(0).isDigit()) return atual.size() >= 6;
        // A letter cuts the text to six characters and opens the owner search with that letter.
        ui->CboProprietario->setEditText(atual.left(6));
        pesquisaProprietario(texto);
        return true;
    });
    // The search is followed by a lookup, so the name and document labels match the code written.
    connect(ui->CmdPesqPessoa, &QPushButton::clicked, this, [this] {
        pesquisaProprietario(QString());
        protegido([this] { mostraProprietario(); });
    });
    Foco::aoSair(ui->TxtUnidade, [this](QWidget* n) { protegido([&] { saiUnidade(n); }); });
    Foco::aoEntrar(ui->TxtLetra, [this] { entraLetra(); });
    Foco::aoSair(ui->MskQtd_Pavimentos, [this](QWidget*) { saiPavimentos(); });
    // The lot and the house number are padded by ComZeros to 3 and 5 places when focus leaves
    // them.
    Foco::aoSair(ui->TxtLote, [this](QWidget*) { ui->TxtLote->setText(ComZeros(ui->TxtLote->text(), 3)); });
    Foco::aoSair(ui->TxtNumero, [this](QWidget*) { ui->TxtNumero->setText(ComZeros(ui->TxtNumero->text(), 5)); });
    // Leaving the energy meter opens the third tab, unless focus moves on to the water meter.
    Foco::aoSair(ui->TxtMedEnergia, [this](QWidget* n) {
        if (n != ui->TxtHidrometro) ui->SSTabDados->setCurrentIndex(2);
    });
    Foco::aoEntrar(ui->TxtObservacao, [this] { ui->SSTabDados->setCurrentIndex(3); });
    Foco::aoEntrar(ui->TxtDistrito, [this] { ui->SSTabDados->setCurrentIndex(0); });
    // Leaving the zone toward the return button does nothing; otherwise the zone is padded to two
    // places and described.
    Foco::aoSair(ui->CboZona, [this](QWidget* n) {
        if (n == ui->CmdRetorna) return;
        ui->CboZona->setEditText(ComZeros(ui->CboZona->currentText(), 2));
        protegido([this] { mostraZona(); });
    });

    connect(ui->ChkInativo, &QCheckBox::toggled, this, [this] { marcaInativo(); });
    // Completion applies from two characters on, and only when CompletaMotivo gives a different
    // text longer than two characters.
    connect(ui->CboMotivoDesativacao, &QComboBox::editTextChanged, this, [this](const QString& t) {
        const QString completo = CompletaMotivo(t);
        if (t.trimmed().size() >= 2 && completo != t && completo.size() > 2) ui->CboMotivoDesativacao->setEditText(completo);
    });
    // Whichever of the three options toggles, the box is re-evaluated; the reason for not sending
    // is typed only with the third option.
    for (QRadioButton* o : {ui->OptCorrespondencia_0, ui->OptCorrespondencia_1, ui->OptCorrespondencia_2})
        connect(o, &QRadioButton::toggled, this,
                [this] { ui->TxtMotivo_nao_envio_corresp->setEnabled(ui->OptCorrespondencia_2->isChecked()); });

    // The key frame mirrors the location as the boxes change.
    const std::pair<QLineEdit*, QLabel*> inscricao[] = {
        {ui->TxtDistrito, ui->LblDistrito}, {ui->TxtSetor, ui->LblSetor},   {ui->TxtQuadra, ui->LblQuadra},
        {ui->TxtLogradouro, ui->LblLogradouro}, {ui->TxtLote, ui->LblLote}, {ui->TxtUnidade, ui->LblUnidade}};
    for (const auto& [caixa, rotulo] : inscricao) connect(caixa, &QLineEdit::textChanged, rotulo, &QLabel::setText);

    // The values follow the area and prices as they change; nothing is written.
    for (QLineEdit* c : {ui->MskArea_total_Edificada, ui->MskValor_m2_Edificacao, ui->MskValor_m2_Terreno})
        connect(c, &QLineEdit::textChanged, this, [this] { mostraValores(); });

    for (QAbstractButton* b : {static_cast<QAbstractButton*>(ui->CmdPrint), static_cast<QAbstractButton*>(ui->cmdDecla),
                               static_cast<QAbstractButton*>(ui->cmdBic), static_cast<QAbstractButton*>(ui->CmdCarne),
                               static_cast<QAbstractButton*>(ui->CmdExtrato)})
        b->setEnabled(false);
    connect(ui->CmPesImovel, &QPushButton::clicked, this, [this] {
        // Disabled while a new unit is typed: pressed all the same, it does nothing.
        if (!ui->CmPesImovel->isEnabled()) return;
        protegido([this] {
            // limpa empties the form before the search; the code box is emptied too only if the
            // form was browsing.
            limpa();
            // A cancelled search writes nothing, so only a code already left in the box is loaded.
            if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}))
                EscreveNoControle(ui->cboCodigo, e->cci);
            if (!ui->cboCodigo->currentText().trimmed().isEmpty()) {
                // The code is padded by ComZeros to the six places of a CCI before the load.
                ui->cboCodigo->setEditText(ComZeros(ui->cboCodigo->currentText(), 6));
                carregaRegistro();
            }
        });
    });
    ligaDocumentos();
    ui->LblLoteAtual->setToolTip(QStringLiteral("Clique para acessar a tabela de lote"));
    // Clicks on the lot label reach eventFilter, which opens the lot register.
    ui->LblLoteAtual->installEventFilter(this);
    // The owner search is clicked; Tab goes on from the owner box to the next field.
    ui->CmdPesqPessoa->setFocusPolicy(Qt::ClickFocus);
}

void FrmTbImovel::ligaObservacao() {
    // The remarks are free text on several lines: Enter starts a new line and
    // letters keep their case; only quote marks become blanks.
    teclado()->defineLivre(ui->TxtObservacao);
    new AspasEmBranco(ui->TxtObservacao);
}

void FrmTbImovel::ativado() {
    // After the base activation, the lot label is reset from lote_.
    FormCadastro::ativado();
    ui->LblLoteAtual->setText(lote_);
}

bool FrmTbImovel::eventFilter(QObject* objeto, QEvent* evento) {
    // A mouse release on the lot label opens the lot register and is consumed; every other event
    // goes to the base filter.
    if (objeto == ui->LblLoteAtual && evento->type() == QEvent::MouseButtonRelease) {
        abreLote();
        return true;
    }
    return FormCadastro::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- the flow

void FrmTbImovel::recebeCodigo() {
    ui->SSTabDados->setCurrentIndex(0);
    // In a lot, the unit on view keeps its buttons while another code is
    // typed over it; with none on view the form browses, as from the menu.
    if (!lote_.trimmed().isEmpty() && modoEdicao() == ModoEdicao::Alteracao && registroNaTela()) return;
    FormCadastro::recebeCodigo();
    ui->CmdPesqPessoa->setEnabled(false);
    HabilitaMoldura(ui->FreLista, false);
}

void FrmTbImovel::aposCarregar(bool achou) {
    SuspendeFoco guarda;
    // An unknown code leaves every field closed.
    if (!achou) {
        Mensagem(QStringLiteral("Código não cadastrado!"), vbInformation, windowTitle());
        HabilitaCampos(this, QString(), QString(), QString(), false);
        return;
    }
    const QString cci = codigo().trimmed();
    // The lot is taken from the row just loaded, replacing the lot of the call.
    lote_ = ui->CboCodLote->currentText().trimmed();
    ui->LblLoteAtual->setText(lote_);
    // The number is remembered so that leaving the unit box on the same number does not reload the
    // unit.
    unidadeCarregada_ = ui->TxtUnidade->text();
    buscaDadosDaInscricao();
    // The code combos are put through ChecaTipoDado again, so each shows the checked form of its
    // stored code.
    for (const char* nome : CombosDeCodigo) {
        auto* c = findChild<QComboBox*>(QString::fromLatin1(nome));
        c->setEditText(ChecaTipoDado(c->objectName(), c->currentText()).texto);
    }
    mostraProprietario();
    buscaFoto();
    ui->LblExercicio->setText(ExercicioAtual);
    // A unit whose BCI has no parameters gets a warning but still loads.
    if (BoletimSemParametros(cci)) Mensagem(TextoParametrosBciVazia(), vbCritical, windowTitle());
    const Decimal pontos = PontosDoImovel(cci, ExercicioAtual);
    ui->LblPontuacao->setText(pontos.toBr(2, false));

    // When the tax data find the unit, its lot and land area replace those just read from TbLote.
    const DadosTributariosImovel dados = BuscaDadosTributariosImovel(ContextoTributarioDaSessao(), cci, ExercicioAtual);
    MostraAvisos(dados.avisos);
    if (dados.encontrado) {
        lote_ = dados.lote;
        areaTerreno_ = dados.areaTerreno;
    }
    ui->MskValor_m2_Terreno->setText(FormataValor(dados.valorM2Terreno));
    ui->MskValor_m2_Edificacao->setText(FormataValor(dados.valorM2Edificacao));
    // A price per square metre derived from the points, when there is one, replaces the building
    // price from the tax data.
    if (const auto preco = PrecoM2PorPontos(pontos, ExercicioAtual))
        ui->MskValor_m2_Edificacao->setText(FormataValor(*preco));
    ui->MskAliquotaIptu->setText(FormataValor(dados.aliquota));
    // The zone is the first two characters from the tax data; when that is blank, TbZoneamento is
    // read for the unit and the exercise shown.
    ui->CboZona->setEditText(dados.zona.left(2));
    if (ui->CboZona->currentText().trimmed().isEmpty()) {
        const Recordset z = LeConsulta(QStringLiteral("select Zona from TbZoneamento where Unidade = ") + Aspas(cci) +
                                       QStringLiteral(" and Exercicio = ") + Aspas(ui->LblExercicio->text()));
        if (!z.vazio()) ui->CboZona->setEditText(z.texto(QStringLiteral("Zona")));
    }
    // Both calls run after the prices and area are final, so the zone description and the venal
    // values match them.
    mostraZona();
    mostraValores();
    HabilitaCampos(this, QString(), QString(), QString(), false);
    // A unit loaded is only shown, however the form was opened and whatever
    // it was doing: the browsing buttons and those of the unit, Gravar not
    // among them until Alterar.
    AcertaBotoes(this, QStringLiteral("Inicio"));
    habilitaBotoesUnidade(true);
    mostraParametro();
}

void FrmTbImovel::habilitaBotoesUnidade(bool habilita) {
    // Each button named by botoesDoRegistro is looked up by name and set the same way.
    for (const QString& nome : botoesDoRegistro()) controle(nome)->setEnabled(habilita);
}

void FrmTbImovel::novo() {
    // The base class runs first; the settings below override what it left.
    FormCadastro::novo();
    SuspendeFoco guarda;
    // The new unit is numbered when it is saved: its code box stays empty,
    // and the unit search, which would put another unit in its place, is
    // closed until the unit is saved or given up. Its lot is the one shown.
    ui->cboCodigo->setEditText(QString());
    ui->CmPesImovel->setEnabled(false);
    ui->LblLoteAtual->setText(lote_);
    ui->LblUsuario_Inclusao->setText(CodUsuario);
    ui->LblData_Inclusao->setText(FormataData(QDate::currentDate()));
    ui->LblExercicio->setText(ExercicioAtual);
    // CmdGravaPara stays off for a new unit.
    ui->CmdGravaPara->setEnabled(false);
    ui->CmdPesqPessoa->setEnabled(true);
    HabilitaMoldura(ui->FreLista, true);
    // The building's venal value is computed, not typed.
    ui->MskValor_Venal_Edificacao->setEnabled(false);
    unidadeCarregada_.clear();
    descartaFoto();
    mostraParametro();
    // With a lot known, the location is filled from it before the occupation check.
    if (!lote_.trimmed().isEmpty()) {
        buscaDadosDaInscricao();
        // A vacant lot's unit is not built.
        const QString ocupacao = LeConsulta(QStringLiteral("select Ocupacao from TbLote where Lote = ") +
                                            Aspas(lote_.trimmed()))
                                     .texto(QStringLiteral("Ocupacao"));
        // An occupation starting with "1" sets both the building type and the floors to "0".
        // saiPavimentos keeps "0" floors only with a type starting with "0", so the two are set
        // together.
        if (ocupacao.trimmed().startsWith(QLatin1Char('1'))) {
            ui->CboTipoEdificacao->setEditText(QStringLiteral("0"));
            ui->MskQtd_Pavimentos->setText(QStringLiteral("0"));
        }
    }
}

void FrmTbImovel::altera() {
    // The base class acts first; the location boxes and the lot are then closed again, and the BCI
    // part is prepared for alteration.
    FormCadastro::altera();
    // The location is the lot's: never typed here.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->TxtDistrito, ui->TxtSetor, ui->TxtQuadra, ui->TxtLote,
                                                      ui->TxtNumero, ui->TxtLogradouro, ui->CboDistrito, ui->CboSetor,
                                                      ui->CboQuadra, ui->CboLogradouro, ui->CboCodLote})
        w->setEnabled(false);
    alteraBci();
}

void FrmTbImovel::limpa() {
    // Limpar ends an inclusion or alteration: the unit's code stays (only
    // while browsing is it emptied too) and the code box takes the focus.
    {
        SuspendeFoco guarda;
        // In inclusion or alteration the code box is spared; while browsing, every field is
        // emptied.
        if (modoEdicao() != ModoEdicao::Nenhum) {
            LimpaCampos(this, QStringLiteral("cboCodigo"), QString(), QString());
            defineModoEdicao(ModoEdicao::Nenhum);
        } else {
            LimpaCampos(this);
        }
        ui->ImgFoto->clear();
        // A photo picked but not saved is dropped along with the picture shown.
        descartaFoto();
        // Browsing: of the fields only the code box is open, and the unit search is offered.
        HabilitaCampos(this, QString(), QStringLiteral("cboCodigo"), QString(), false);
        ui->CmPesImovel->setEnabled(true);
    }
    // Focus moves to the code box only after the guarded block has ended.
    focaCodigo();
}

void FrmTbImovel::retorna() {
    // A form opened by another window, or one with no code, simply closes.
    if (chamada_.externa || codigo().trimmed().isEmpty()) {
        close();
        return;
    }
    // With a code in the box: Limpar (the photo too), then the code goes.
    limpa();
    ui->cboCodigo->setEditText(QString());
}

void FrmTbImovel::grava() {
    SuspendeFoco guarda;
    const ModoEdicao modo = modoEdicao();
    // With no edit mode there is nothing to save.
    if (modo == ModoEdicao::Nenhum) return;
    if (!validaDados()) return;
    const QString cci = codigo().trimmed();
    // The key given for the authorization is the trimmed CCI.
    CamposSql chave{{QStringLiteral("CCI"), ValorSql::texto(cci)}};
    ResultadoUnidade r;
    // Only an authorization that returns Gravado goes on to write; any other result skips straight
    // to the mode handling below with that result.
    ResultadoGravacao g = AutorizaGravacao(objectName(), definicao().tabela, modo, chave);
    if (g == ResultadoGravacao::Gravado) {
        if (modo == ModoEdicao::Exclusao) {
            r = ExcluiUnidade(cci);
        } else {
            PedidoUnidade p;
            // A new unit is sent with an empty code so the writer draws one; an alteration keeps
            // its own code.
            p.cci = modo == ModoEdicao::Alteracao ? cci : QString();
            // The lot shown in the combo wins; an empty combo falls back to lote_.
            p.lote = ui->CboCodLote->currentText().trimmed();
            if (p.lote.isEmpty()) p.lote = lote_.trimmed();
            CamposSql campos = camposGravacao();
            campos.removeFirst();  // the code: the writer draws or keeps it
            p.campos = campos;
            p.zona = ui->CboZona->currentText().trimmed();
            // The exercise label is used unless it is blank, in which case ExercicioAtual is used.
            p.exercicio = ui->LblExercicio->text().trimmed().isEmpty() ? ExercicioAtual : ui->LblExercicio->text().trimmed();
            // Values are sent as typed in the boxes, read by Decimal::leDigitado.
            p.valorVenalTerreno = Decimal::leDigitado(ui->MskValor_Venal_Terreno->text());
            p.valorM2Terreno = Decimal::leDigitado(ui->MskValor_m2_Terreno->text());
            p.valorVenalTotal = Decimal::leDigitado(ui->LblValorVenalTotal->text());
            p.valorM2Edificacao = Decimal::leDigitado(ui->MskValor_m2_Edificacao->text());
            p.usuario = CodUsuario;
            p.hoje = QDate::currentDate();
            p.foto = fotoPendente_;
            r = GravaUnidade(p, modo);
        }
        // A message from the writer turns the result into Recusado; a database error turns it into
        // Falhou and is reported with its number.
        if (!r.mensagem.isEmpty()) {
            Mensagem(r.mensagem, vbExclamation, windowTitle());
            g = ResultadoGravacao::Recusado;
        } else if (r.erro.falhou()) {
            MostraErroBanco(r.erro.numero, r.erro.descricao);
            g = ResultadoGravacao::Falhou;
        }
    }
    if ((modo == ModoEdicao::Inclusao || modo == ModoEdicao::Alteracao) && NadaGravado(g)) {
        // Nothing was written: the unit stays as typed, in its mode.
        defineModoEdicao(modo);
        AcertaBotoes(this, QStringLiteral("Novo"));
        emit gravado(g);
        return;
    }
    // A deletion that did not happen returns the form to alteration of the same unit.
    if (modo == ModoEdicao::Exclusao && NadaGravado(g)) {
        defineModoEdicao(ModoEdicao::Alteracao);
        emit gravado(g);
        return;
    }
    // Back to browsing, the unit's code left in the box.
    LimpaCampos(this);
    ui->ImgFoto->clear();
    descartaFoto();
    HabilitaCampos(this, QStringLiteral("FreButtons"), QStringLiteral("FreDados"), QStringLiteral("cboCodigo"), false);
    defineModoEdicao(ModoEdicao::Nenhum);
    AcertaBotoes(this, QStringLiteral("Inicio"));
    ui->CmPesImovel->setEnabled(true);
    // After a save, the code box shows the code the writer returned, which is the drawn one for a
    // new unit; after a deletion it is not set.
    if (modo != ModoEdicao::Exclusao) ui->cboCodigo->setEditText(r.cci);
    ui->cboCodigo->setEnabled(true);
    // The code stays in the box, the unit no longer on the screen.
    esqueceRegistro();
    emit gravado(g);
}

// ---------------------------------------------------------------- fields

bool FrmTbImovel::checaCombo(QComboBox* c) {
    // Empty text, a blank date mask, or, for Documento and Ocupacao, text starting with "D"
    // becomes "0" before the check, so "D" in CboDocumento is checked as "0".
    const QString nome = c->objectName();
    QString t = c->currentText();
    const bool comD = nome == QLatin1String("CboDocumento") || nome == QLatin1String("CboOcupacaoEdificacao");
    if (DataVazia(t) || t.trimmed().isEmpty() || (comD && t.startsWith(QLatin1Char('D')))) t = QStringLiteral("0");
    const CodigoChecado r = ChecaTipoDado(nome, t);
    c->setEditText(r.texto);
    // A warning carries the form's title only when the check asks for it.
    if (!r.aviso.isEmpty()) Mensagem(r.aviso, vbExclamation, r.avisoComTituloDoForm ? windowTitle() : QString());
    return r.valido;
}

void FrmTbImovel::saiCombo(QComboBox* c, QWidget* novoFoco) {
    // Moving from the document combo to the owner only puts "0" in for empty or "D" text, and
    // skips the check.
    if (c == ui->CboDocumento && novoFoco == ui->CboProprietario) {
        if (c->currentText().trimmed().isEmpty() || c->currentText().startsWith(QLatin1Char('D')))
            c->setEditText(QStringLiteral("0"));
        return;
    }
    // An invalid code keeps focus in its combo while the combo is enabled.
    if (!checaCombo(c) && c->isEnabled()) c->setFocus();
}

void FrmTbImovel::saiProprietario(QWidget* novoFoco) {
    // Moving to the owner search, or staying in the box, does nothing, so the search can be used
    // before the code is checked.
    if (novoFoco == ui->CmdPesqPessoa || novoFoco == ui->CboProprietario) return;
    // The code is padded to six places and looked up; an unknown owner empties the box, which then
    // takes focus back.
    ui->CboProprietario->setEditText(ComZeros(ui->CboProprietario->currentText(), 6));
    mostraProprietario();
    if (ui->CboProprietario->currentText().isEmpty() && ui->CboProprietario->isEnabled())
        ui->CboProprietario->setFocus();
}

void FrmTbImovel::mostraProprietario() {
    const QString cod = ui->CboProprietario->currentText().trimmed();
    // The query runs only for a non-empty code.
    const Recordset rs = cod.isEmpty() ? Recordset()
                                       : LeConsulta(QStringLiteral("select Nome_Razao, CPF, CNPJ from TbPessoas where "
                                                                   "CodPessoa = ") + Aspas(cod));
    // An empty or unknown code clears the name, the document and the box itself.
    if (cod.isEmpty() || rs.vazio()) {
        ui->lblNomeProprietario->clear();
        ui->LblCpfCnpjProprietario->clear();
        ui->CboProprietario->setEditText(QString());
        return;
    }
    ui->lblNomeProprietario->setText(rs.texto(QStringLiteral("Nome_Razao")));
    const QString cpf = rs.texto(QStringLiteral("CPF")).trimmed();
    // The CPF is shown when present, otherwise the CNPJ.
    ui->LblCpfCnpjProprietario->setText(cpf.isEmpty() ? rs.texto(QStringLiteral("CNPJ")) : cpf);
}

void FrmTbImovel::saiUnidade(QWidget* novoFoco) {
    // Leaving for the box itself, or for any control whose name starts with "CMD" in any case,
    // does nothing.
    if (novoFoco == ui->TxtUnidade || (novoFoco && novoFoco->objectName().startsWith(QLatin1String("CMD"), Qt::CaseInsensitive)))
        return;
    // A new unit is numbered when it is written; an empty box names no unit.
    // Only a unit being shown or altered moves to another unit of its lot.
    if (modoEdicao() == ModoEdicao::Inclusao || ui->TxtUnidade->text().trimmed().isEmpty()) return;
    // The number is padded by ComZeros to three places and looked up within lote_.
    const QString numero = ComZeros(ui->TxtUnidade->text(), 3);
    ui->TxtUnidade->setText(numero);
    const Recordset rs = LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where Lote = ") +
                                    Aspas(lote_) + QStringLiteral(" and Unidade = ") + Aspas(numero));
    // A number not in the lot is reported, and focus returns to the box.
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Esta unidade não existe."), vbInformation, windowTitle());
        if (ui->TxtUnidade->isEnabled()) ui->TxtUnidade->setFocus();
        return;
    }
    // The same number as the unit already loaded needs no reload; any other number loads that unit
    // by its CCI.
    if (numero == unidadeCarregada_) return;
    ui->cboCodigo->setEditText(rs.texto(QStringLiteral("CCI")));
    carregaRegistro();
}

void FrmTbImovel::entraLetra() {
    // Only in inclusion, and only for boxes still empty, defaults go in: occupation 1, use 2, one
    // floor, type 1, document 0.
    if (modoEdicao() == ModoEdicao::Inclusao) {
        auto poe = [](QComboBox* c, const char* v) {
            if (c->currentText().trimmed().isEmpty()) c->setEditText(QString::fromLatin1(v));
        };
        poe(ui->CboOcupacaoEdificacao, "1");
        poe(ui->CboUso, "2");
        if (ui->MskQtd_Pavimentos->text().trimmed().isEmpty()) ui->MskQtd_Pavimentos->setText(QStringLiteral("1"));
        poe(ui->CboTipoEdificacao, "1");
        poe(ui->CboDocumento, "0");
    }
    ui->LblLoteAtual->setText(lote_);
    // The save button is enabled whenever lote_ is not blank.
    if (!lote_.trimmed().isEmpty()) ui->CmdGrava->setEnabled(true);
}

void FrmTbImovel::saiPavimentos() {
    const QString p = ui->MskQtd_Pavimentos->text().trimmed();
    // An empty count becomes 1, and so does 0 unless the building type starts with "0"; for
    // example, type "1" with 0 floors gives 1.
    if (p.isEmpty() || (p == QLatin1String("0") && !ui->CboTipoEdificacao->currentText().startsWith(QLatin1Char('0'))))
        ui->MskQtd_Pavimentos->setText(QStringLiteral("1"));
}

void FrmTbImovel::marcaInativo() {
    const bool inativo = ui->ChkInativo->isChecked();
    ui->MskDataDesativacao->setEnabled(inativo);
    ui->CboMotivoDesativacao->setEnabled(inativo);
    // Checking the box with no valid date in it fills in today's date; unchecking only disables
    // the two boxes and keeps their values.
    if (inativo && !LeData(ui->MskDataDesativacao->text())) ui->MskDataDesativacao->setText(FormataData(QDate::currentDate()));
}

void FrmTbImovel::mostraZona() {
    const QString zona = ui->CboZona->currentText().trimmed();
    // A blank zone is not looked up.
    if (zona.isEmpty()) return;
    // The description is the one for ExercicioAtual, not for the exercise label.
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao from TbZona where Zona = ") + Aspas(zona) +
                                    QStringLiteral(" and Exercicio = ") + Aspas(ExercicioAtual));
    // An unknown zone is reported, its description cleared, and focus returned to the combo.
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Zona não cadastrada"), vbInformation, windowTitle());
        ui->LblZona->clear();
        if (ui->CboZona->isEnabled()) ui->CboZona->setFocus();
        return;
    }
    ui->LblZona->setText(rs.texto(QStringLiteral("Descricao")));
}

void FrmTbImovel::mostraValores() {
    // Shown as typed, written only by Gravar.
    valores_ = AvaliaUnidade(codigo().trimmed(), ExercicioAtual, ui->MskArea_total_Edificada->text(),
                             ui->MskValor_m2_Edificacao->text(), areaTerreno_, ui->MskValor_m2_Terreno->text());
    // The three boxes show valores_ rounded to two places; valores_ keeps the result as
    // AvaliaUnidade gave it, and grava rounds the corrections when writing.
    ui->MskValor_Venal_Edificacao->setText(FormataValor(valores_.edificacao.arredonda(2)));
    ui->MskValor_Venal_Terreno->setText(FormataValor(valores_.terreno.arredonda(2)));
    ui->LblValorVenalTotal->setText(FormataValor(valores_.total.arredonda(2)));
}

// ---------------------------------------------------------------- location

void FrmTbImovel::buscaDadosDaInscricao() {
    SuspendeFoco guarda;
    // With no lot yet, the lot combo supplies it.
    if (lote_.trimmed().isEmpty()) lote_ = ui->CboCodLote->currentText().trimmed();
    const Recordset lote = LeConsulta(QStringLiteral("select * from TbLote where Lote = ") + Aspas(lote_));
    // A missing lot is reported, and the location is left as it was.
    if (lote.vazio()) {
        Mensagem(QStringLiteral("Erro ao carregar arquivo de lotes. O Lote ") + lote_ +
                     QStringLiteral(" não está cadastrado, porém suas unidades existem") + QLatin1Char('\r') +
                     QStringLiteral("Erro de integridade referencial quando da importação de dados."),
                 vbCritical, windowTitle());
        return;
    }
    AtribuiValor(ui->TxtDistrito, lote.valor(QStringLiteral("Distrito")));
    AtribuiValor(ui->TxtSetor, lote.valor(QStringLiteral("CodBairro")));
    AtribuiValor(ui->TxtQuadra, lote.valor(QStringLiteral("QuadraInterna")));
    AtribuiValor(ui->TxtLote, lote.valor(QStringLiteral("NumeroLoteAlameda")));
    AtribuiValor(ui->TxtNumero, lote.valor(QStringLiteral("Numero")));
    AtribuiValor(ui->TxtLogradouro, lote.valor(QStringLiteral("CodLogradouro")));
    // The lot's building price replaces the one shown only when the lot has one.
    if (!lote.nulo(QStringLiteral("Valor_m2_Edificacao")))
        ui->MskValor_m2_Edificacao->setText(FormataValor(lote.decimal(QStringLiteral("Valor_m2_Edificacao"))));
    // A lot without area counts none.
    areaTerreno_ = lote.decimal(QStringLiteral("Area"));
    ui->LblAreaTerreno->setText(FormataValor(areaTerreno_));
    ui->CboCodLote->setEditText(lote_);
    // The location boxes are closed here, as they are in altera.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->TxtDistrito, ui->TxtSetor, ui->TxtQuadra, ui->TxtLote,
                                                      ui->TxtNumero, ui->TxtLogradouro, ui->CboDistrito, ui->CboSetor,
                                                      ui->CboQuadra, ui->CboLogradouro})
        w->setEnabled(false);
    const NomesLocalizacao n = BuscaNomesLocalizacao(ui->TxtDistrito->text(), ui->TxtSetor->text(),
                                                     ui->TxtQuadra->text(), ui->TxtLogradouro->text());
    ui->CboDistrito->setEditText(n.distrito);
    ui->CboSetor->setEditText(n.setor);
    // A missing inner block or street is reported and its name left empty; the district and
    // neighbourhood names are used as returned.
    if (!n.quadra) Mensagem(QStringLiteral("Quadra Interna não cadastrada!"));
    ui->CboQuadra->setEditText(n.quadra.value_or(QString()));
    if (!n.logradouro) Mensagem(QStringLiteral("Logradouro não cadastrado!"));
    ui->CboLogradouro->setEditText(n.logradouro.value_or(QString()));
    // The values are recomputed with the new land area.
    mostraValores();
}

bool FrmTbImovel::novaUnidadeEmDigitacao() const {
    // True only in inclusion while the unit is being edited, which is the case abreLote asks
    // about.
    return modoEdicao() == ModoEdicao::Inclusao && editandoUnidade();
}

void FrmTbImovel::abreLote() {
    const QString lote = ui->LblLoteAtual->text().trimmed();
    // With no lot on the label, or no right to the lot register, nothing happens.
    if (lote.isEmpty()) return;
    if (!PermiteAcesso(QStringLiteral("FrmTbLote"))) return;
    // A new unit not saved yet is given up only when the clerk says so.
    if (novaUnidadeEmDigitacao() &&
        Mensagem(QStringLiteral("A nova unidade ainda não foi gravada e será descartada. Deseja abrir o cadastro "
                                "de lotes?"),
                 vbYesNo | vbQuestion | vbDefaultButton2, windowTitle()) != vbYes)
        return;
    // The unit form closes before the lot register opens for the lot shown; the question above
    // defaults to No.
    close();
    Abre(DialogoLote, ChamadaLote{lote}, windowTitle());
}

void FrmTbImovel::pesquisaProprietario(const QString& tecla) {
    // The key typed, or nothing when the search button is used, seeds the search. A chosen code is
    // written into the owner box and checked there, and a cancelled search changes nothing.
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Todas, tecla})) {
        EscreveNoControle(ui->CboProprietario, e->codigo);
        ConfereCaixaPesquisada(ui->CboProprietario);
    }
}
