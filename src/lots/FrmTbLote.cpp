/*
 * Lot register screen over the TbLote table. The constructor builds a DefinicaoCadastro that ties
 * each column to a widget or to a getter and display lambda, and hands it to configura;
 * FormCadastro's register flow then loads and saves. This class adds lot work at its steps:
 * recebeCodigo, deixaCodigo, aposCarregar, validaDados, proximoCodigo and aposGravar. Focus-exit
 * handlers check the district, sector, block and street codes against their tables and fill the
 * matching name combos. The unit grid lists the lot's units and feeds the unit, deletion and
 * subdivision dialogs. State carried between these steps: loteAtual_ gates unit work,
 * ultimoInserido_ passes from proximoCodigo to aposGravar, and the kept location values serve
 * repeated inclusion.
 */
#include "FrmTbLote.h"

#include "ChamadaLote.h"
#include "ChamadaUnidade.h"
#include "Desmembramento.h"
#include "Lotes.h"
#include "ui_FrmTbLote.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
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

#include <QDate>
#include <QItemSelectionModel>
#include <QPushButton>

namespace {

// Rewrites the box through ComZeros at the given width. Focus exits use it for the fixed-width
// codes: district 2, sector and block 3, street and section 4, house number 3.
void formata(QLineEdit* caixa, int largura) { caixa->setText(ComZeros(caixa->text(), largura)); }

// Builds the SQL integer for an integer column from the box's text, going through a QVariant and
// ValorInteiro.
ValorSql inteiroDe(const QLineEdit* caixa) {
    QVariant v(caixa->text());
    return ValorSql::inteiro(ValorInteiro(v));
}

// Deactivation reasons. Only the first two characters are written to MotivoDesativacao, through
// primeiro(..., 2), and the display lambda finds the item again by that prefix.
const char* const Motivos[] = {"01 - Remembramento", "02 - Cadastro em Duplicidade",
                               "03 - Imóvel não existe, erro lançamento", "04 - Mudança no loteamento original",
                               "99 - Outros motivos não relacionados"};

}  // namespace

FrmTbLote::FrmTbLote(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbLote>()) {
    ui->setupUi(this);
    // The record-navigation buttons have no action on this screen.
    const std::pair<const char*, const char*> navegacao[] = {
        {"CmdPrimeiro", "|<"}, {"CmdRetro", "<"}, {"CmDAvança", ">"}, {"CmdUltimo", ">|"}};
    // The buttons are only added to FreConsulta's layout. No signal is connected to them.
    for (const auto& [nome, texto] : navegacao) {
        auto* b = new QPushButton(QString::fromLatin1(texto), ui->FreConsulta);
        b->setObjectName(QString::fromUtf8(nome));
        // With autoDefault off, pressing Enter in a field cannot click one of these buttons.
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        ui->FreConsulta->layout()->addWidget(b);
    }

    for (const char* m : Motivos) ui->CboMotivoDesativacao->addItem(QString::fromUtf8(m));
    // An index of -1 leaves these combos blank until a record is loaded or novo fills in defaults.
    for (QComboBox* c : {ui->CboOcupacaoLote, ui->CboSituacao_Lote, ui->CboMotivoDesativacao}) c->setCurrentIndex(-1);
    // With no completer, typed text is not completed to a list item. The coded combos depend on
    // this, because their key handler decides the whole edit text itself.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    // Builds a grid column from a Latin-1 field name and a UTF-8 title. The built-area column uses
    // ModeloGrade::valor instead, presumably to format it as a value.
    auto coluna = [](const char* campo, const char* titulo) {
        ModeloGrade::Coluna c;
        c.campo = QString::fromLatin1(campo);
        c.titulo = QString::fromUtf8(titulo);
        return c;
    };
    // CCI is the first column. excluiUnidade treats TextoDaGrade(..., 0) as the CCI, and
    // escolheUnidade, alteraUnidade and desmembra read the same value as the chosen unit.
    PreparaGrade(ui->DataGUnidades, {coluna("CCI", "CCI"), coluna("Unidade", "Und"), coluna("Proprietario", "Proprietario"),
                                     ModeloGrade::valor(QStringLiteral("AreaEdificada"), QStringLiteral("Área Construída")),
                                     coluna("Tipo_Edificacao", "Tipo Edificação"), coluna("Utilizacao", "Utilização"),
                                     coluna("Complemento", "Complemento")});

    // The coded combos show the code followed by a description, and only the first n characters
    // are written. For example, "01 - Remembramento" with n = 2 is written as "01".
    auto primeiro = [](const QComboBox* c, int n) { return ValorSql::texto(c->currentText().left(n)); };
    // Display callback for the two coded combos. It puts only the first character of the stored
    // column into the edit text, then expands that code through expandeOcupacao or
    // expandeSituacao.
    auto combo = [this](QComboBox* c) {
        return [this, c](const Recordset& rs) {
            const QString coluna = c == ui->CboOcupacaoLote ? QStringLiteral("Ocupacao") : QStringLiteral("Situacao_Lote");
            c->setEditText(rs.texto(coluna).left(1));
            if (c == ui->CboOcupacaoLote) expandeOcupacao();
            else expandeSituacao();
        };
    };
    // Field for an integer column bound directly to a QLineEdit. It is written through inteiroDe
    // and shown with AtribuiValor.
    auto inteiro = [](const QString& coluna, QLineEdit* caixa) {
        return CampoCadastro::variavel(coluna, [caixa] { return inteiroDe(caixa); }).comMostra(
            [coluna, caixa](const Recordset& rs) { AtribuiValor(caixa, rs.valor(coluna)); });
    };

    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbLote");
    d.colunaCodigo = QStringLiteral("Lote");
    // Codes of lots in TbLote are 5 characters wide, and so is the TbLote counter.
    d.larguraCodigo = 5;
    d.contador = QStringLiteral("TbLote");
    d.larguraContador = 5;
    d.primeiroCampo = QStringLiteral("TxtDistrito");
    d.pesquisaPorTecla = false;
    d.sairLimpaCodigo = true;
    // The window size is given in twips (1/1440 inch), so 11100 by 6765 is about 7.7 by 4.7
    // inches.
    d.larguraTwips = 11100;
    d.alturaTwips = 6765;
    using C = CampoCadastro;
    // Each entry maps a column to a widget, by kind: text, check box, monetary value or date. The
    // variavel entries take a getter for writing and, through comMostra, their own way of showing
    // the loaded value.
    d.campos = {
        C::texto(QStringLiteral("Distrito"), QStringLiteral("TxtDistrito")),
        C::texto(QStringLiteral("CodBairro"), QStringLiteral("TxtSetor")),
        C::texto(QStringLiteral("CodLogradouro"), QStringLiteral("TxtLogradouro")),
        C::texto(QStringLiteral("QuadraInterna"), QStringLiteral("TxtQuadra")),
        C::texto(QStringLiteral("NumeroLoteAlameda"), QStringLiteral("TxtLote")),
        C::texto(QStringLiteral("Numero"), QStringLiteral("TxtNumero")),
        C::marcacao(QStringLiteral("Passeio"), QStringLiteral("ChkCalcada")),
        C::marcacao(QStringLiteral("Fecho"), QStringLiteral("ChkMuro")),
        C::valorMonetario(QStringLiteral("Medida_Testada_Principal"), QStringLiteral("MskMedidaTPrincipal")),
        C::valorMonetario(QStringLiteral("Medida_Testada_2"), QStringLiteral("MskMedidaT2")),
        C::valorMonetario(QStringLiteral("Medida_Testada_3"), QStringLiteral("MskMedidaT3")),
        C::valorMonetario(QStringLiteral("Medida_Testada_4"), QStringLiteral("MskMedidaT4")),
        C::texto(QStringLiteral("Logra_Testada_2"), QStringLiteral("TxtLograT2")),
        C::texto(QStringLiteral("Logra_Testada_3"), QStringLiteral("TxtLograT3")),
        C::texto(QStringLiteral("Logra_Testada_4"), QStringLiteral("TxtLograT4")),
        C::valorMonetario(QStringLiteral("Profundidade"), QStringLiteral("MskProfundidade")),
        C::valorMonetario(QStringLiteral("Area"), QStringLiteral("MskArea_do_Terreno")),
        C::valorMonetario(QStringLiteral("Valor_m2_Terreno"), QStringLiteral("MskValor_m2_Terreno")),
        inteiro(QStringLiteral("TotalUnidades"), ui->MskQtd_Unidades_terreno),
        C::valorMonetario(QStringLiteral("AreaEdificadaTotal"), QStringLiteral("MskArea_total_Edificada")),
        C::valorMonetario(QStringLiteral("Fracao_Ideal"), QStringLiteral("MskFracaoIdeal")),
        C::valorMonetario(QStringLiteral("Valor_m2_Edificacao"), QStringLiteral("MskValor_m2_Edificacao")),
        C::variavel(QStringLiteral("Usuario_Alteracao"), [] { return ValorSql::texto(CodUsuario); })
            .comMostra([this](const Recordset& rs) {
                // The last alteration, when there was one.
                const bool alterado = !rs.nulo(QStringLiteral("Usuario_Alteracao"));
                // The date label is filled here rather than by its own field, which is marked
                // semCarga, so it stays empty when no alteration user is stored.
                ui->LblUsuario_Alteracao->setText(alterado ? rs.texto(QStringLiteral("Usuario_Alteracao")) : QString());
                // The label is cleared first so that a lot never altered does not keep the date of
                // the lot shown before it.
                ui->LblData_Ultima_Alteracao->clear();
                if (alterado) AtribuiValor(ui->LblData_Ultima_Alteracao, rs.valor(QStringLiteral("Data_Ultima_Alteracao")));
            }),
        C::data(QStringLiteral("Data_Ultima_Alteracao"), QStringLiteral("LblData_Ultima_Alteracao")).semCarga(),
        C::valorMonetario(QStringLiteral("Largura_da_Meia_Pista"), QStringLiteral("MskLargura_da_Meia_Pista")),
        C::variavel(QStringLiteral("Situacao_Lote"), [this, primeiro] { return primeiro(ui->CboSituacao_Lote, 1); })
            .comMostra(combo(ui->CboSituacao_Lote)),
        C::variavel(QStringLiteral("Ocupacao"), [this, primeiro] { return primeiro(ui->CboOcupacaoLote, 1); })
            .comMostra(combo(ui->CboOcupacaoLote)),
        inteiro(QStringLiteral("Latg"), ui->MskLatG),
        inteiro(QStringLiteral("LatM"), ui->MskLatM),
        C::valorMonetario(QStringLiteral("LatS"), QStringLiteral("MskLatS")),
        inteiro(QStringLiteral("LongG"), ui->MskLongG),
        inteiro(QStringLiteral("LongM"), ui->MskLongM),
        C::valorMonetario(QStringLiteral("LongS"), QStringLiteral("MskLongS")),
        C::texto(QStringLiteral("Usuario_Inclusao"), QStringLiteral("LblUsuario_Inclusao")),
        C::data(QStringLiteral("Data_Inclusao"), QStringLiteral("LblData_Inclusao")),
        C::texto(QStringLiteral("UTMZona"), QStringLiteral("TxtUTMZona")),
        C::texto(QStringLiteral("UTMN"), QStringLiteral("TxtUTMN")),
        C::texto(QStringLiteral("UTME"), QStringLiteral("TxtUTME")),
        C::texto(QStringLiteral("LoteAntigo"), QStringLiteral("txtLoteAntigo")),
        C::variavel(QStringLiteral("MotivoDesativacao"), [this, primeiro] { return primeiro(ui->CboMotivoDesativacao, 2); })
            .comMostra([this](const Recordset& rs) {
                // The stored reason is passed through ComZeros at width 2 before matching. A
                // stored "01" finds "01 - Remembramento" by prefix, and a code with no matching
                // item is shown bare.
                const QString m = ComZeros(rs.texto(QStringLiteral("MotivoDesativacao")), 2);
                const int i = ui->CboMotivoDesativacao->findText(m, Qt::MatchStartsWith);
                ui->CboMotivoDesativacao->setEditText(i >= 0 ? ui->CboMotivoDesativacao->itemText(i) : m);
            }),
        C::data(QStringLiteral("DataDesativacao"), QStringLiteral("MskDataDesativacao")),
        C::marcacao(QStringLiteral("Inativo"), QStringLiteral("ChkInativo")),
        C::valorMonetario(QStringLiteral("LDireito"), QStringLiteral("mskDireta")),
        C::valorMonetario(QStringLiteral("Fundos"), QStringLiteral("MskFundos")),
        C::marcacao(QStringLiteral("Rural"), QStringLiteral("chkRural")),
        // Shown, never written: the tax calculation writes it.
        C::valorMonetario(QStringLiteral("ValorVenalTerreno"), QStringLiteral("MskValor_Venal_Terreno")).semGravacao(),
    };
    // Must run after the whole field list is built. The lambdas capture ui widgets, which exist
    // only because setupUi ran first.
    configura(d);

    // Geographic or UTM coordinates, by the system's parameter.
    const bool geografica = SistemaCoordenadas == QLatin1String("1") || SistemaCoordenadas.isEmpty();
    // The geographic frame shows when SistemaCoordenadas is "1" or empty. Any other value shows
    // the UTM frame instead.
    ui->FreGeografica->setVisible(geografica);
    ui->FreUTM->setVisible(!geografica);
    // The inclusion labels start with the current user and today's date.
    ui->LblUsuario_Inclusao->setText(CodUsuario);
    ui->LblData_Inclusao->setText(FormataData(QDate::currentDate()));
    // The unit buttons stay off until escolheUnidade sees a row with a CCI.
    habilitaBotoesUnidade(false);
    ligaEventos();
}

FrmTbLote::~FrmTbLote() = default;

void FrmTbLote::ligaEventos() {
    // Wraps a member step so that every focus-exit handler below runs inside protegido, with the
    // widget receiving focus passed along.
    auto sair = [this](QWidget* w, void (FrmTbLote::*passo)(QWidget*)) {
        Foco::aoSair(w, [this, passo](QWidget* n) { protegido([&] { (this->*passo)(n); }); });
    };
    sair(ui->TxtDistrito, &FrmTbLote::saiDistrito);
    sair(ui->CboDistrito, &FrmTbLote::saiNomeDistrito);
    sair(ui->TxtSetor, &FrmTbLote::saiSetor);
    sair(ui->CboSetor, &FrmTbLote::saiNomeSetor);
    sair(ui->TxtQuadra, &FrmTbLote::saiQuadra);
    sair(ui->CboQuadra, &FrmTbLote::saiNomeQuadra);
    sair(ui->TxtLogradouro, &FrmTbLote::saiLogradouro);
    sair(ui->CboLogradouro, &FrmTbLote::saiNomeLogradouro);
    sair(ui->TxtLote, &FrmTbLote::saiNumeroLote);
    // Only pads the house number to 3; no lookup is made.
    Foco::aoSair(ui->TxtNumero, [this](QWidget*) { formata(ui->TxtNumero, 3); });
    const std::pair<QLineEdit*, QComboBox*> ruas[] = {
        {ui->TxtLograT2, ui->CboLograT2}, {ui->TxtLograT3, ui->CboLograT3}, {ui->TxtLograT4, ui->CboLograT4}};
    // n = i + 2 matches the widget suffixes T2 to T4, which saiLograTestada and
    // saiNomeLograTestada use to find their boxes by name.
    for (int i = 0; i < 3; ++i) {
        const int n = i + 2;
        Foco::aoSair(ruas[i].first, [this, n](QWidget* w) { protegido([&] { saiLograTestada(n, w); }); });
        Foco::aoSair(ruas[i].second, [this, n](QWidget* w) { protegido([&] { saiNomeLograTestada(n, w); }); });
    }
    for (QLineEdit* s : {ui->TxtSecaoT2, ui->TxtSecaoT3, ui->TxtSecaoT4})
        Foco::aoSair(s, [s](QWidget*) { formata(s, 4); });
    // Entering the district box shows the first tab, and entering the situation combo shows the
    // second, so the focused field is always visible.
    Foco::aoEntrar(ui->TxtDistrito, [this] { ui->SSTabDados->setCurrentIndex(0); });
    Foco::aoEntrar(ui->CboSituacao_Lote, [this] { ui->SSTabDados->setCurrentIndex(1); });
    Foco::aoSair(ui->CboOcupacaoLote, [this](QWidget*) { saiOcupacao(); });
    Foco::aoSair(ui->CboSituacao_Lote, [this](QWidget*) { saiSituacao(); });
    Foco::aoSair(ui->MskProfundidade, [this](QWidget*) { saiProfundidade(); });
    const std::pair<QLineEdit*, bool> coordenadas[] = {
        {ui->MskLatG, true}, {ui->MskLatM, false}, {ui->MskLatS, false}, {ui->MskLongG, true}, {ui->MskLongM, false}};
    for (const auto& [caixa, graus] : coordenadas) {
        // The structured bindings are copied because a lambda cannot capture a structured binding
        // before C++20. graus tells CoordenadaValida whether the box holds degrees.
        QLineEdit* c = caixa;
        const bool g = graus;
        Foco::aoSair(c, [this, c, g](QWidget* n) { saiCoordenada(c, g, n); });
    }

    // The coded combos expand whatever is put into them, typed or loaded.
    connect(ui->CboOcupacaoLote, &QComboBox::editTextChanged, this, [this] { expandeOcupacao(); });
    // Filling these combos from code, as novo and the display lambda do, also triggers the
    // expansion.
    connect(ui->CboSituacao_Lote, &QComboBox::editTextChanged, this, [this] { expandeSituacao(); });
    // Key handler for the coded combos, returning true on every path. Backspace empties the text.
    // A single typed digit replaces the whole text, so typing "2" makes the edit text "2", which
    // editTextChanged then expands. Any other key cuts the text back to its first character.
    auto teclaCodigo = [this](QComboBox* c) {
        teclado()->defineTecla(c, [c](const QString& texto, int tecla) {
            if (tecla == Qt::Key_Backspace) {
                c->setEditText(QString());
                return true;
            }
            if (texto.size() == 1 && texto.at(0).isDigit()) {
                c->setEditText(texto);
                return true;
            }
            c->setEditText(c->currentText().left(1));
            return true;
        });
    };
    teclaCodigo(ui->CboOcupacaoLote);
    teclaCodigo(ui->CboSituacao_Lote);

    // The inscription line follows the code boxes as they are typed.
    const std::pair<QLineEdit*, QLabel*> inscricao[] = {{ui->TxtDistrito, ui->LblDistrito},
                                                        {ui->TxtSetor, ui->LblSetor},
                                                        {ui->TxtQuadra, ui->LblQuadra},
                                                        {ui->TxtLogradouro, ui->LblLogradouro},
                                                        {ui->TxtLote, ui->LblLote}};
    // Each label receives the box's text unchanged on every edit.
    for (const auto& [caixa, rotulo] : inscricao) connect(caixa, &QLineEdit::textChanged, rotulo, &QLabel::setText);
    // Installs value formatting on every box whose name starts with "Msk" in any case, so
    // mskDireta counts too. The exclusions are the deactivation date, the unit count, and all
    // latitude and longitude boxes, which the "MskLat" and "MskLong" prefixes cover.
    for (QLineEdit* caixa : findChildren<QLineEdit*>()) {
        const QString n = caixa->objectName();
        if (n.startsWith(QLatin1String("Msk"), Qt::CaseInsensitive) && n != QLatin1String("MskDataDesativacao") &&
            n != QLatin1String("MskQtd_Unidades_terreno") && !n.startsWith(QLatin1String("MskLat")) &&
            !n.startsWith(QLatin1String("MskLong")))
            InstalaFormatoValor(caixa);
    }

    connect(ui->ChkInativo, &QCheckBox::toggled, this, [this] { marcaInativo(); });
    connect(ui->CmdIncluiUnd, &QPushButton::clicked, this, [this] { protegido([this] { incluiUnidade(); }); });
    connect(ui->CmdUndImobiliaria, &QPushButton::clicked, this, [this] { protegido([this] { alteraUnidade(); }); });
    connect(ui->CmdExcluiUnd, &QPushButton::clicked, this, [this] { protegido([this] { excluiUnidade(); }); });
    connect(ui->cmdDesmembrar, &QPushButton::clicked, this, [this] { protegido([this] { desmembra(); }); });
    // A single click passes true, which warns about a deactivated lot. A double click chooses the
    // unit without the warning, then opens it for editing.
    connect(ui->DataGUnidades, &QAbstractItemView::clicked, this, [this] { escolheUnidade(true); });
    connect(ui->DataGUnidades, &QAbstractItemView::doubleClicked, this, [this] {
        escolheUnidade(false);
        protegido([this] { alteraUnidade(); });
    });
    // Moving the current row with the keyboard also updates loteAtual_ and the unit buttons.
    connect(ui->DataGUnidades->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { escolheUnidade(false); });
}

// ---------------------------------------------------------------- the flow

void FrmTbLote::recebeCodigo() {
    // After the base step, loteAtual_ is cleared, so incluiUnidade refuses to act until a lot is
    // loaded. The grid follows the code box, and an empty code clears it.
    FormCadastro::recebeCodigo();
    loteAtual_.clear();
    atualizaGridUnidades();
    habilitaBotoesUnidade(false);
    ui->SSTabDados->setCurrentIndex(0);
}

// Leaving the code box always switches the unit buttons off, whatever the base step does.
void FrmTbLote::deixaCodigo(QWidget* novoFoco) {
    FormCadastro::deixaCodigo(novoFoco);
    habilitaBotoesUnidade(false);
}

// When the record is found, this sets loteAtual_, the saved lot number, the deactivated flag and
// the location names. It then replaces the unit count and built area with totals taken from the
// units, and applies the zone price. Found or not, it ends by calling HabilitaCampos with false
// and switching the unit buttons off.
void FrmTbLote::aposCarregar(bool achou) {
    loteAtual_.clear();
    if (achou) {
        // SuspendeFoco is held while the loaded lot's boxes are rewritten below.
        SuspendeFoco guarda;
        const QString lote = codigo().trimmed();
        loteAtual_ = lote;
        // Keeps the loaded lot number only when no old number is recorded. validaDados copies it
        // into txtLoteAntigo on the first alteration.
        numeroLoteCarregado_ = ui->txtLoteAntigo->text().trimmed().isEmpty() ? ui->TxtLote->text() : QString();
        // escolheUnidade reads this flag to warn when a unit of a deactivated lot is clicked.
        loteDesativado_ = ui->ChkInativo->isChecked();
        mostraNomesDoLote();

        // The unit count is always taken from the units, overwriting the stored TotalUnidades.
        const TotaisLote t = TotaisDoLote(lote);
        ui->MskQtd_Unidades_terreno->setText(QString::number(t.unidades));
        // Runs only with units and a summed built area. For example, land 200,00 and built 250,00
        // with 1 floor gives the warning, while 2 floors gives none. Either way the box then shows
        // the summed built area.
        if (t.unidades > 0 && t.areaEdificada) {
            const auto area = Decimal::leDigitado(ui->MskArea_do_Terreno->text());
            const auto edificada = Decimal::leDigitado(ui->MskArea_total_Edificada->text());
            if (t.pavimentos < 2 && area && edificada && *area < *edificada)
                Mensagem(QStringLiteral("ATENÇÃO - A área total edificada é maior que a área do terreno") + QChar('\r') +
                             QStringLiteral("Total pavimentos: ") + QString::number(t.pavimentos),
                         vbInformation, windowTitle());
            ui->MskArea_total_Edificada->setText(FormataValor(*t.areaEdificada));
        }
        atualizaGridUnidades();

        // The land price of the lot's zone in the value map of the working
        // exercise; the lot's own price stays when the map has none.
        const PrecoZona z = PrecoDaZonaDoLote(lote, ExercicioAtual);
        // The message appears only when the lot is zoned but its zone is not registered.
        if (z.zoneado && !z.zonaCadastrada)
            Mensagem(QStringLiteral("Imóvel não enquadrado em nenhuma zona territorial para tributação do IPTU"),
                     vbInformation);
        if (z.valorM2Terreno) ui->MskValor_m2_Terreno->setText(FormataValor(*z.valorM2Terreno));
    }
    // Runs whether or not the record was found.
    HabilitaCampos(this, QString(), QString(), QString(), false);
    habilitaBotoesUnidade(false);
}

// Fills the name combos from the loaded codes through BuscaNomesLocalizacao. A missing block or
// street shows a message and a blank name. Frontages 2 to 4 are looked up only when their code is
// set, and only within the lot's sector. Finally the street lists are reloaded.
void FrmTbLote::mostraNomesDoLote() {
    const QString setor = ui->TxtSetor->text();
    const NomesLocalizacao n =
        BuscaNomesLocalizacao(ui->TxtDistrito->text(), setor, ui->TxtQuadra->text(), ui->TxtLogradouro->text());
    ui->CboDistrito->setEditText(n.distrito);
    ui->CboSetor->setEditText(n.setor);
    if (!n.quadra) Mensagem(QStringLiteral("Quadra Interna não cadastrada!"));
    ui->CboQuadra->setEditText(n.quadra.value_or(QString()));
    if (!n.logradouro) {
        Mensagem(QStringLiteral("Logradouro não cadastrado!"));
        ui->CboLogradouro->setEditText(QString());
        ui->LblLograTPrincipal->clear();
    } else {
        ui->CboLogradouro->setEditText(*n.logradouro);
        ui->LblLograTPrincipal->setText(*n.logradouro);
    }
    const std::pair<QLineEdit*, QComboBox*> testadas[] = {
        {ui->TxtLograT2, ui->CboLograT2}, {ui->TxtLograT3, ui->CboLograT3}, {ui->TxtLograT4, ui->CboLograT4}};
    for (int i = 0; i < 3; ++i) {
        if (testadas[i].first->text().isEmpty()) continue;
        const std::optional<QString> rua = NomeLogradouroDoSetor(testadas[i].first->text(), setor);
        if (!rua) Mensagem(QStringLiteral("Logradouro da testada %1 não cadastrado!").arg(i + 2));
        testadas[i].second->setEditText(rua.value_or(QString()));
    }
    preencheRuas(true);
}

// Loads the street lists with the TbLogradouro descriptions whose CodBairro is the sector code.
// The main street combo is included only when principal is true, so saiQuadra leaves it alone
// while saiNomeQuadra reloads it.
void FrmTbLote::preencheRuas(bool principal) {
    QList<QComboBox*> listas = {ui->CboLograT2, ui->CboLograT3, ui->CboLograT4};
    if (principal) listas.prepend(ui->CboLogradouro);
    for (QComboBox* c : listas)
        CarregaCombo(QStringLiteral("TbLogradouro"), c, QStringLiteral("Descricao"), QStringLiteral("CodBairro"),
                     ui->TxtSetor->text());
}

// The checks run in a fixed order, and the first failure shows a message, moves to the field and
// returns false. Only then does the base validation run. A deletion passes once the base accepts
// it and skips the preparation that follows.
bool FrmTbLote::validaDados() {
    const ModoEdicao modo = modoEdicao();
    // Empty here means empty after trimming. The first of the four location codes found empty
    // sends focus to the first field.
    for (QLineEdit* c : {ui->TxtDistrito, ui->TxtSetor, ui->TxtQuadra, ui->TxtLogradouro}) {
        if (!c->text().trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbInformation);
        focaPrimeiroCampo();
        return false;
    }
    // Only an entirely empty area fails this check. Blanks are not trimmed.
    if (ui->MskArea_do_Terreno->text().isEmpty()) {
        Mensagem(QStringLiteral("Informe a área do lote!"), vbInformation);
        ui->SSTabDados->setCurrentIndex(1);
        if (ui->MskArea_do_Terreno->isEnabled()) ui->MskArea_do_Terreno->setFocus();
        return false;
    }
    if (ui->TxtLote->text().isEmpty()) {
        Mensagem(QStringLiteral("Informe o número do lote!"), vbInformation);
        ui->SSTabDados->setCurrentIndex(0);
        if (ui->TxtLote->isEnabled()) ui->TxtLote->setFocus();
        return false;
    }
    // An inactive lot needs both a reason and a valid date. The three widgets are enabled so the
    // user can supply them.
    if (ui->ChkInativo->isChecked() && (ui->CboMotivoDesativacao->currentText().trimmed().isEmpty() ||
                                        !ValidaData(ui->MskDataDesativacao->text()))) {
        Mensagem(QStringLiteral("Informe data e motivo de desativação do imóvel"), vbInformation, windowTitle());
        for (QWidget* w : {static_cast<QWidget*>(ui->ChkInativo), static_cast<QWidget*>(ui->MskDataDesativacao),
                           static_cast<QWidget*>(ui->CboMotivoDesativacao)})
            w->setEnabled(true);
        ui->MskDataDesativacao->setFocus();
        return false;
    }
    if (!FormCadastro::validaDados()) return false;
    if (modo == ModoEdicao::Exclusao) return true;
    // An active lot has its deactivation date and reason cleared before it is written.
    if (!ui->ChkInativo->isChecked()) {
        LimpaMascaraData(ui->MskDataDesativacao);
        ui->CboMotivoDesativacao->setEditText(QString());
    }
    // The first alteration of a lot without an old number records the number it was loaded with.
    if (modo == ModoEdicao::Alteracao && !numeroLoteCarregado_.trimmed().isEmpty() &&
        ui->txtLoteAntigo->text().trimmed().isEmpty())
        ui->txtLoteAntigo->setText(numeroLoteCarregado_);
    // Refreshes the unit count and built area from the units before the record is saved. It can
    // also raise the occupation from "1" to "2".
    atualizaDadosLote();
    // On inclusion, the location codes are kept for the next novo. The district is kept only when
    // ChkRepete is checked, and whether it is empty is what aposGravar and novo read as the repeat
    // flag.
    if (modo == ModoEdicao::Inclusao) {
        distritoMantido_ = ui->ChkRepete->isChecked() ? ui->TxtDistrito->text() : QString();
        setorMantido_ = ui->TxtSetor->text();
        quadraMantida_ = ui->TxtQuadra->text();
        logradouroMantido_ = ui->TxtLogradouro->text();
    }
    return true;
}

// Records the code handed out, so that aposGravar can tell that a new lot was written.
QString FrmTbLote::proximoCodigo() {
    ultimoInserido_ = FormCadastro::proximoCodigo();
    return ultimoInserido_;
}

// ultimoInserido_ is consumed and cleared on every call. Only a successful save that followed
// proximoCodigo goes on, so alterations and failed saves stop here.
void FrmTbLote::aposGravar(ResultadoGravacao resultado) {
    const QString inserido = ultimoInserido_;
    ultimoInserido_.clear();
    if (inserido.isEmpty() || resultado != ResultadoGravacao::Gravado) return;
    // A new lot is shown as loaded, and its first unit is included at once.
    const bool repete = !distritoMantido_.isEmpty();
    // The new lot is loaded by its code with focus handling suspended. incluiUnidade needs
    // loteAtual_, which aposCarregar sets when the record is found.
    carregaListas();
    {
        SuspendeFoco guarda;
        caixaCodigo()->setEditText(inserido);
        carregaRegistro();
    }
    incluiUnidade();
    defineModoEdicao(ModoEdicao::Nenhum);
    ui->SSTabDados->setCurrentIndex(0);
    ui->CmdNovo->setEnabled(true);
    ui->CmdNovo->setFocus();
    ui->ChkRepete->setChecked(repete);
    if (!repete) distritoMantido_.clear();
}

// repete is read before FormCadastro::novo runs. Default codes are then set: occupation "1",
// situation "1" and district "01", and the combos expand these through editTextChanged. The unit
// count and the two prices are disabled for editing.
void FrmTbLote::novo() {
    const bool repete = ui->ChkRepete->isChecked();
    FormCadastro::novo();
    SuspendeFoco guarda;
    atualizaGridUnidades();
    habilitaBotoesUnidade(false);
    caixaCodigo()->setEditText(QString());
    ui->LblUsuario_Inclusao->setText(CodUsuario);
    ui->LblData_Inclusao->setText(FormataData(QDate::currentDate()));
    ui->CboOcupacaoLote->setEditText(QStringLiteral("1"));
    ui->CboSituacao_Lote->setEditText(QStringLiteral("1"));
    ui->TxtDistrito->setText(QStringLiteral("01"));
    for (QWidget* w : {ui->MskQtd_Unidades_terreno, ui->MskValor_m2_Terreno, ui->MskValor_m2_Edificacao})
        w->setEnabled(false);
    marcaInativo();
    // For a repeated inclusion, the four kept codes are restored and their exit handlers are run
    // with TxtLote as the new focus. Those handlers return early only when focus stays on their
    // own box; saiDistrito, for instance, stops only when novoFoco is TxtDistrito. So names and
    // lists are filled before focus goes to the lot number.
    if (repete && !distritoMantido_.isEmpty()) {
        ui->TxtDistrito->setText(distritoMantido_);
        ui->TxtSetor->setText(setorMantido_);
        ui->TxtQuadra->setText(quadraMantida_);
        ui->TxtLogradouro->setText(logradouroMantido_);
        ui->ChkRepete->setChecked(true);
        saiDistrito(ui->TxtLote);
        saiSetor(ui->TxtLote);
        saiQuadra(ui->TxtLote);
        saiLogradouro(ui->TxtLote);
        ui->TxtLote->setFocus();
    } else {
        ui->ChkRepete->setChecked(repete);
        ui->TxtDistrito->setFocus();
    }
}

// Marks the alteration with the current user and today's date. It disables the computed boxes and
// applies the frontage rows for the situation and the deactivation fields for the check box.
void FrmTbLote::altera() {
    FormCadastro::altera();
    SuspendeFoco guarda;
    ui->LblUsuario_Alteracao->setText(CodUsuario);
    ui->LblData_Ultima_Alteracao->setText(FormataData(QDate::currentDate()));
    for (QWidget* w : {ui->MskValor_Venal_Terreno, ui->MskQtd_Unidades_terreno, ui->MskArea_total_Edificada,
                       ui->MskValor_m2_Terreno, ui->MskValor_m2_Edificacao})
        w->setEnabled(false);
    configuraEdicaoTestada();
    marcaInativo();
    ui->TxtDistrito->setFocus();
}

// The mode is captured before defineModoEdicao resets it, so the grid is refreshed only when an
// edit is being abandoned.
void FrmTbLote::limpa() {
    const bool editando = modoEdicao() != ModoEdicao::Nenhum;
    SuspendeFoco guarda;
    LimpaCampos(this);
    defineModoEdicao(ModoEdicao::Nenhum);
    caixaCodigo()->setEnabled(true);
    if (editando) atualizaGridUnidades();
    focaCodigo();
}

// ------------------------------------------------------ codes and measures

void FrmTbLote::expandeOcupacao() {
    // expandindo_ stops re-entry. setEditText below fires editTextChanged, which calls straight
    // back here.
    if (expandindo_) return;
    expandindo_ = true;
    const CodigoExpandido c = ExpandeOcupacao(ui->CboOcupacaoLote->currentText());
    if (!c.mensagem.isEmpty()) Mensagem(c.mensagem, vbExclamation);
    else ui->CboOcupacaoLote->setEditText(c.texto);
    expandindo_ = false;
    // The built-area box is enabled only during an edit other than alteration, and only while the
    // occupation does not start with '1'. For example, "2" during inclusion enables it, and in
    // alteration it is always disabled. Nothing is changed when the combo is disabled and no edit
    // is under way.
    if (ui->CboOcupacaoLote->isEnabled() || modoEdicao() != ModoEdicao::Nenhum)
        ui->MskArea_total_Edificada->setEnabled(!ui->CboOcupacaoLote->currentText().startsWith(QLatin1Char('1')) &&
                                                modoEdicao() != ModoEdicao::Nenhum && modoEdicao() != ModoEdicao::Alteracao);
}

void FrmTbLote::expandeSituacao() {
    // Guarded by the same flag as expandeOcupacao, for the same re-entry through editTextChanged.
    if (expandindo_) return;
    expandindo_ = true;
    ui->CboSituacao_Lote->setEditText(ExpandeSituacao(ui->CboSituacao_Lote->currentText()).texto);
    expandindo_ = false;
    if (modoEdicao() != ModoEdicao::Nenhum && ui->CboSituacao_Lote->isEnabled()) configuraEdicaoTestada();
}

// A blank occupation becomes "0" before expansion. An invalid code shows the message when there is
// one, or otherwise the returned text, and focus goes back to the combo. A code starting with '1'
// zeroes and disables the built area. Any other valid code enables the box, even during
// alteration.
void FrmTbLote::saiOcupacao() {
    QComboBox* c = ui->CboOcupacaoLote;
    if (DataEmBranco(c->currentText())) c->setEditText(QStringLiteral("0"));
    const CodigoExpandido r = ExpandeOcupacao(c->currentText());
    if (!r.valido) {
        if (!r.mensagem.isEmpty()) Mensagem(r.mensagem, vbExclamation);
        else c->setEditText(r.texto);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    c->setEditText(r.texto);
    if (r.texto.startsWith(QLatin1Char('1'))) {
        ui->MskArea_total_Edificada->setText(QStringLiteral("0,00"));
        ui->MskArea_total_Edificada->setEnabled(false);
    } else {
        ui->MskArea_total_Edificada->setEnabled(true);
    }
}

// The expanded text is always written back. Only a valid situation goes on to reconfigure the
// frontage rows.
void FrmTbLote::saiSituacao() {
    QComboBox* c = ui->CboSituacao_Lote;
    const CodigoExpandido r = ExpandeSituacao(c->currentText());
    c->setEditText(r.texto);
    if (!r.valido) {
        if (c->isEnabled()) c->setFocus();
        return;
    }
    configuraEdicaoTestada();
}

// Row i, holding frontage i + 2, is enabled when i < abertas. For example, abertas = 2 enables T2
// and T3 and disables T4; 0 disables all three rows, and 3 or more enables all of them.
void FrmTbLote::configuraEdicaoTestada() {
    const int abertas = TestadasAbertas(ui->CboSituacao_Lote->currentText());
    const QList<QList<QWidget*>> linhas = {
        {ui->TxtLograT2, ui->CboLograT2, ui->TxtSecaoT2, ui->CboSecaoT2, ui->MskMedidaT2},
        {ui->TxtLograT3, ui->CboLograT3, ui->TxtSecaoT3, ui->CboSecaoT3, ui->MskMedidaT3},
        {ui->TxtLograT4, ui->CboLograT4, ui->TxtSecaoT4, ui->CboSecaoT4, ui->MskMedidaT4}};
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : linhas[i]) w->setEnabled(i < abertas);
}

// Fills the area only when it is still empty, computing it from the main frontage and the depth.
// The result is formatted when it parses as a decimal and written as returned otherwise.
void FrmTbLote::saiProfundidade() {
    if (!ui->MskArea_do_Terreno->text().isEmpty()) return;
    if (const auto area = CalculaArea(ui->MskMedidaTPrincipal->text(), ui->MskProfundidade->text())) {
        const auto d = Decimal::leDigitado(*area);
        ui->MskArea_do_Terreno->setText(d ? FormataValor(*d) : *area);
    }
}

// Nothing is checked while focus stays on the box. An invalid value shows a message and pulls
// focus back to it.
void FrmTbLote::saiCoordenada(QLineEdit* caixa, bool graus, QWidget* novoFoco) {
    if (novoFoco == caixa) return;
    if (CoordenadaValida(caixa->text(), graus)) return;
    Mensagem(QStringLiteral("Valor inválido"), vbExclamation);
    caixa->setFocus();
}

// The date and reason are enabled only for an inactive lot during an edit. In that case a missing
// or invalid date is replaced by today's date.
void FrmTbLote::marcaInativo() {
    const bool inativo = ui->ChkInativo->isChecked();
    const bool editando = modoEdicao() != ModoEdicao::Nenhum;
    ui->MskDataDesativacao->setEnabled(inativo && editando);
    ui->CboMotivoDesativacao->setEnabled(inativo && editando);
    if (inativo && editando && !ValidaData(ui->MskDataDesativacao->text())) ui->MskDataDesativacao->setText(FormataData(QDate::currentDate()));
}

// --------------------------------------------------------------- location

void FrmTbLote::saiDistrito(QWidget* novoFoco) {
    // On a failed lookup, the name combo is reopened, blanked and focused, so the district can be
    // chosen by name through saiNomeDistrito. On success with a name, the combo is locked and the
    // sector list is loaded for the district.
    if (novoFoco == ui->TxtDistrito) return;
    formata(ui->TxtDistrito, 2);
    Recordset linha;
    if (!MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), ui->TxtDistrito->text(),
                         QStringLiteral("Descricao"), ui->CboDistrito, &linha)) {
        ui->CboDistrito->setEnabled(true);
        ui->CboDistrito->setEditText(QString());
        ui->CboDistrito->setFocus();
        return;
    }
    if (ui->CboDistrito->currentText().isEmpty()) return;
    ui->CboDistrito->setEnabled(false);
    CarregaCombo(QStringLiteral("TbBairro"), ui->CboSetor, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                 ui->TxtDistrito->text());
}

// Nothing is done when focus moves to the return button or the code box, or stays on the combo.
// Otherwise the district is looked up by its exact description and the code box is filled from it.
void FrmTbLote::saiNomeDistrito(QWidget* novoFoco) {
    if (novoFoco == ui->CmdRetorna || novoFoco == caixaCodigo() || novoFoco == ui->CboDistrito) return;
    const Recordset r = LeConsulta(QStringLiteral("select Distrito, Descricao from TbDistrito where Descricao = ") +
                                   Aspas(ui->CboDistrito->currentText()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Distrito não cadastrado"), vbInformation, windowTitle());
        ui->CboDistrito->setEnabled(true);
        ui->CboDistrito->setEditText(QString());
        ui->CboDistrito->setFocus();
        return;
    }
    ui->TxtDistrito->setText(r.texto(QStringLiteral("Distrito")).trimmed());
    if (ui->CboDistrito->currentText().isEmpty()) return;
    ui->CboDistrito->setEnabled(false);
    CarregaCombo(QStringLiteral("TbBairro"), ui->CboSetor, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                 ui->TxtDistrito->text());
}

void FrmTbLote::saiSetor(QWidget* novoFoco) {
    // The code is padded before the early return, so it is padded even when focus stays. The
    // sector must belong to the district in TbDistrito's code box. On a mismatch, focus returns to
    // the sector and the block list is not loaded.
    formata(ui->TxtSetor, 3);
    if (ui->TxtSetor->text().isEmpty() || novoFoco == ui->TxtSetor || novoFoco == ui->TxtDistrito) return;
    const Recordset r =
        LeConsulta(QStringLiteral("select * from TbBairro where CodBairro = ") + Aspas(ui->TxtSetor->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        ui->CboSetor->setEditText(QString());
        return;
    }
    ui->CboSetor->setEditText(r.texto(QStringLiteral("NomeOficial")).trimmed());
    if (ui->TxtDistrito->text() != r.texto(QStringLiteral("Distrito"))) {
        Mensagem(QStringLiteral("Este bairro não pertence ao distrito ") + ui->CboDistrito->currentText());
        ui->TxtSetor->setFocus();
        return;
    }
    CarregaCombo(QStringLiteral("TbQuadraInterna"), ui->CboQuadra, QStringLiteral("Descricao"), QStringLiteral("Setor"),
                 ui->TxtSetor->text());
}

void FrmTbLote::saiNomeSetor(QWidget* novoFoco) {
    // The reverse of saiSetor: the sector is found by its official name, the code is filled from
    // it, and it must belong to the district before the block list is loaded.
    if (ui->CboSetor->currentText().isEmpty() || novoFoco == ui->CboSetor || novoFoco == ui->TxtSetor ||
        novoFoco == ui->TxtDistrito)
        return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbBairro where NomeOficial = ") +
                                   Aspas(ui->CboSetor->currentText()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        ui->CboSetor->setEditText(QString());
        return;
    }
    ui->TxtSetor->setText(r.texto(QStringLiteral("CodBairro")).trimmed());
    if (r.nulo(QStringLiteral("NomeOficial"))) ui->CboSetor->setEditText(QString());
    if (ui->TxtDistrito->text() != r.texto(QStringLiteral("Distrito"))) {
        Mensagem(QStringLiteral("Este bairro não pertence ao distrito ") + ui->CboDistrito->currentText());
        ui->CboSetor->setFocus();
        return;
    }
    CarregaCombo(QStringLiteral("TbQuadraInterna"), ui->CboQuadra, QStringLiteral("Descricao"), QStringLiteral("Setor"),
                 ui->TxtSetor->text());
}

void FrmTbLote::saiQuadra(QWidget* novoFoco) {
    // A block is looked up within the current sector. The block list is then reloaded filtered by
    // this block code, and only the frontage street lists are reloaded.
    formata(ui->TxtQuadra, 3);
    if (ui->TxtQuadra->text().isEmpty() || novoFoco == ui->TxtQuadra) return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbQuadraInterna where QuadraInterna = ") +
                                   Aspas(ui->TxtQuadra->text()) + QStringLiteral(" and Setor = ") +
                                   Aspas(ui->TxtSetor->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        ui->CboQuadra->setEditText(QString());
        return;
    }
    ui->CboQuadra->setEditText(r.texto(QStringLiteral("Descricao")).trimmed());
    CarregaCombo(QStringLiteral("TbQuadraInterna"), ui->CboQuadra, QStringLiteral("Descricao"),
                 QStringLiteral("QuadraInterna"), ui->TxtQuadra->text());
    preencheRuas(false);
}

void FrmTbLote::saiNomeQuadra(QWidget* novoFoco) {
    // The block is found by its description within the sector. Its code is filled in, and every
    // street list, the main one included, is reloaded.
    if (novoFoco == ui->CboQuadra || ui->CboQuadra->currentText().isEmpty() || ui->TxtSetor->text().isEmpty()) return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbQuadraInterna where Descricao = ") +
                                   Aspas(ui->CboQuadra->currentText()) + QStringLiteral(" and Setor = ") +
                                   Aspas(ui->TxtSetor->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        ui->CboQuadra->setEditText(QString());
        return;
    }
    ui->TxtQuadra->setText(r.texto(QStringLiteral("QuadraInterna")).trimmed());
    preencheRuas(true);
}

void FrmTbLote::saiLogradouro(QWidget* novoFoco) {
    // The street must belong to the current sector. On a mismatch, the code is cleared and
    // focused, and the name already shown stays.
    formata(ui->TxtLogradouro, 4);
    if (ui->TxtLogradouro->text().isEmpty() || novoFoco == ui->TxtLogradouro) return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbLogradouro where CodLogradouro = ") +
                                   Aspas(ui->TxtLogradouro->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        ui->CboLogradouro->setEditText(QString());
        return;
    }
    ui->CboLogradouro->setEditText(r.texto(QStringLiteral("Descricao")).trimmed());
    if (ui->TxtSetor->text() != r.texto(QStringLiteral("CodBairro"))) {
        Mensagem(QStringLiteral("Este Logradouro não pertence ao bairro ") + ui->CboSetor->currentText());
        ui->TxtLogradouro->clear();
        ui->TxtLogradouro->setFocus();
        return;
    }
    CarregaCombo(QStringLiteral("TbLogradouro"), ui->CboLogradouro, QStringLiteral("Descricao"),
                 QStringLiteral("CodLogradouro"), ui->TxtLogradouro->text());
}

void FrmTbLote::saiNomeLogradouro(QWidget* novoFoco) {
    // The street is found by its description within the sector, and only the code box is filled.
    if (novoFoco == ui->CboLogradouro || ui->CboLogradouro->currentText().isEmpty() || ui->TxtSetor->text().isEmpty())
        return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbLogradouro where Descricao = ") +
                                   Aspas(ui->CboLogradouro->currentText()) + QStringLiteral(" and CodBairro = ") +
                                   Aspas(ui->TxtSetor->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Não cadastrado!"));
        ui->CboLogradouro->setEditText(QString());
        return;
    }
    ui->TxtLogradouro->setText(r.texto(QStringLiteral("CodLogradouro")).trimmed());
}

void FrmTbLote::saiNumeroLote(QWidget* novoFoco) {
    // Nothing is checked while the number is empty. Another lot, with a different code, that has
    // the same district, sector, street, block and number is reported by its lowest code, and
    // focus returns to the number.
    if (novoFoco == ui->TxtLote || ui->TxtLote->text().isEmpty()) return;
    formata(ui->TxtLote, 3);
    const Recordset r = LeConsulta(
        QStringLiteral("select Lote from TbLote where Distrito = ") + Aspas(ui->TxtDistrito->text()) +
        QStringLiteral(" and CodBairro = ") + Aspas(ui->TxtSetor->text()) + QStringLiteral(" and CodLogradouro = ") +
        Aspas(ui->TxtLogradouro->text()) + QStringLiteral(" and QuadraInterna = ") + Aspas(ui->TxtQuadra->text()) +
        QStringLiteral(" and NumeroLoteAlameda = ") + Aspas(ui->TxtLote->text()) + QStringLiteral(" and Lote <> ") +
        Aspas(codigo().trimmed()) + QStringLiteral(" order by Lote limit 1"));
    if (r.vazio()) return;
    Mensagem(QStringLiteral("Este imóvel já foi cadastrado anteriormente: ") + r.texto(QStringLiteral("Lote")),
             vbInformation);
    ui->TxtLote->setFocus();
}

void FrmTbLote::saiLograTestada(int n, QWidget* novoFoco) {
    // The boxes for frontage n are found by name. The name list is reopened on each exit and
    // locked again only after a valid street of the sector fills in a name.
    auto* codigoRua = findChild<QLineEdit*>(QStringLiteral("TxtLograT%1").arg(n));
    auto* lista = findChild<QComboBox*>(QStringLiteral("CboLograT%1").arg(n));
    formata(codigoRua, 4);
    lista->setEnabled(true);
    if (codigoRua->text().isEmpty() || novoFoco == codigoRua) return;
    const Recordset r =
        LeConsulta(QStringLiteral("select * from TbLogradouro where CodLogradouro = ") + Aspas(codigoRua->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Código não cadastrado!"));
        lista->setEditText(QString());
        lista->setFocus();
        return;
    }
    lista->setEditText(r.texto(QStringLiteral("Descricao")).trimmed());
    if (ui->TxtSetor->text() != r.texto(QStringLiteral("CodBairro"))) {
        Mensagem(QStringLiteral("Este Logradouro não pertence ao bairro ") + ui->CboSetor->currentText());
        codigoRua->clear();
        codigoRua->setFocus();
        return;
    }
    if (!lista->currentText().isEmpty()) lista->setEnabled(false);
}

void FrmTbLote::saiNomeLograTestada(int n, QWidget* novoFoco) {
    // Finds the street by name within the sector and fills in the frontage's code.
    auto* codigoRua = findChild<QLineEdit*>(QStringLiteral("TxtLograT%1").arg(n));
    auto* lista = findChild<QComboBox*>(QStringLiteral("CboLograT%1").arg(n));
    if (lista->currentText().isEmpty() || ui->TxtSetor->text().isEmpty() || novoFoco == lista) return;
    const Recordset r = LeConsulta(QStringLiteral("select * from TbLogradouro where Descricao = ") +
                                   Aspas(lista->currentText()) + QStringLiteral(" and CodBairro = ") +
                                   Aspas(ui->TxtSetor->text()));
    if (r.vazio()) {
        Mensagem(QStringLiteral("Não cadastrado!"));
        lista->setEditText(QString());
        return;
    }
    codigoRua->setText(r.texto(QStringLiteral("CodLogradouro")).trimmed());
}

// ------------------------------------------------------------------ units

void FrmTbLote::atualizaGridUnidades() {
    // With no code, the grid is emptied and disabled. Otherwise the background follows the first
    // row's Inativo: "1" gives a pink base colour, and anything else gives light cyan. The grid is
    // enabled only when it has rows.
    const QString lote = codigo().trimmed();
    if (lote.isEmpty()) {
        if (ModeloGrade* m = ModeloDaGrade(ui->DataGUnidades)) m->limpa();
        HabilitaGrade(ui->DataGUnidades, false);
        return;
    }
    const Recordset rs = LeConsulta(SqlUnidadesDoLote(lote));
    MostraNaGrade(ui->DataGUnidades, rs);
    const bool primeiraInativa = !rs.vazio() && rs.texto(0, QStringLiteral("Inativo")) == QLatin1String("1");
    QPalette p = ui->DataGUnidades->palette();
    p.setColor(QPalette::Base, primeiraInativa ? QColor(0xFF, 0xC0, 0xC0) : QColor(0xC0, 0xFF, 0xFF));
    ui->DataGUnidades->setPalette(p);
    HabilitaGrade(ui->DataGUnidades, !rs.vazio());
}

void FrmTbLote::atualizaDadosLote() {
    // The unit count is always replaced. The built area and occupation are touched only when the
    // totals carry a built area, and an occupation of "1" becomes "2" once that area is above
    // zero.
    const TotaisLote t = TotaisDoLote(codigo().trimmed());
    ui->MskQtd_Unidades_terreno->setText(QString::number(t.unidades));
    if (!t.areaEdificada) return;
    ui->MskArea_total_Edificada->setText(FormataValor(*t.areaEdificada));
    if (*t.areaEdificada > Decimal(0) && ui->CboOcupacaoLote->currentText().startsWith(QLatin1Char('1')))
        ui->CboOcupacaoLote->setEditText(QStringLiteral("2"));
}

void FrmTbLote::habilitaBotoesUnidade(bool habilita) {
    for (QWidget* w : {ui->CmdUndImobiliaria, ui->cmdDesmembrar, ui->CmdExcluiUnd}) w->setEnabled(habilita);
}

// Sets loteAtual_ to the shown code. The unit buttons are enabled only when the chosen row has a
// CCI.
void FrmTbLote::escolheUnidade(bool clique) {
    if (clique && loteDesativado_)
        Mensagem(QStringLiteral("Atenção: Este lote está desativado"), vbCritical, windowTitle());
    loteAtual_ = codigo().trimmed();
    habilitaBotoesUnidade(!TextoDaGrade(ui->DataGUnidades, 0).trimmed().isEmpty());
}

void FrmTbLote::recebePedido() {
    // A lot code handed over through DialogoLote is put in the code box, and saiCodigo then loads
    // it.
    const std::optional<ChamadaLote> chamada = TomaPedidoSeHouver(DialogoLote);
    if (!chamada) return;
    caixaCodigo()->setEditText(chamada->lote);
    saiCodigo();
}

void FrmTbLote::incluiUnidade() {
    // Refuses to act until loteAtual_ is set, which happens only after a lot is loaded or a unit
    // row is chosen. After the dialog, the grid and totals are refreshed and the buttons are
    // switched off until a row is chosen again.
    if (loteAtual_.trimmed().isEmpty()) {
        Mensagem(QStringLiteral(" Grave o lote antes de solicitar a inclusão de uma unidade imobiliária"), vbInformation,
                 windowTitle());
        return;
    }
    ChamadaUnidade chamada;
    chamada.lote = loteAtual_;
    chamada.novaUnidade = true;
    chamada.externa = true;
    Abre(DialogoUnidade, chamada, windowTitle());
    atualizaGridUnidades();
    habilitaBotoesUnidade(false);
    atualizaDadosLote();
    ui->CmdNovo->setEnabled(true);
}

void FrmTbLote::alteraUnidade() {
    // The unit is the CCI of the current grid row. After the dialog, the grid and totals are
    // refreshed, and editing and subdivision are switched off until a row is chosen again.
    const QString unidade = TextoDaGrade(ui->DataGUnidades, 0).trimmed();
    loteAtual_ = codigo().trimmed();
    if (unidade.isEmpty()) {
        Mensagem(QStringLiteral("Escolha uma unidade para editar"), vbInformation, windowTitle());
        return;
    }
    ChamadaUnidade chamada;
    chamada.lote = loteAtual_;
    chamada.unidade = unidade;
    chamada.externa = true;
    Abre(DialogoUnidade, chamada, windowTitle());
    atualizaGridUnidades();
    ui->CmdUndImobiliaria->setEnabled(false);
    ui->cmdDesmembrar->setEnabled(false);
    atualizaDadosLote();
}

void FrmTbLote::excluiUnidade() {
    // The delete is keyed on loteAtual_ and the row's CCI. A database error reports the native
    // code when it is nonzero and the error number otherwise. The grid is refreshed either way.
    const QString cci = TextoDaGrade(ui->DataGUnidades, 0).trimmed();
    if (cci.isEmpty()) return;
    if (Mensagem(QStringLiteral("Confirma a exclusão do CCI: ") + cci, vbYesNo | vbQuestion,
                 QStringLiteral("Cuidado com a Exclusão de Registros!")) != vbYes)
        return;
    const ErroBanco e = Executa(QStringLiteral("delete from TbUndImobiliaria where Lote = ") + Aspas(loteAtual_) +
                                QStringLiteral(" and CCI = ") + Aspas(cci));
    if (e)
        Mensagem(QStringLiteral("Erro: %1 - ").arg(e.nativo ? e.nativo : e.numero) + e.descricao, vbCritical,
                 QStringLiteral("Exclusão de Unidade Imobiliária"));
    atualizaGridUnidades();
}

void FrmTbLote::desmembra() {
    // Subdivision needs the right checked by PermiteOutro for this form's object name.
    if (!PermiteOutro(objectName())) {
        Mensagem(NomeUsuario + QStringLiteral(" você não tem alçada para realizar essa operação"), vbInformation,
                 QStringLiteral("Desmembramento de lote"));
        return;
    }
    // A snapshot of the lot as shown. Each measure is parsed with Decimal::leDigitado, and the
    // unit is the current row's CCI.
    LoteADesmembrar lote;
    lote.lote = codigo().trimmed();
    lote.numero = ui->TxtLote->text();
    lote.situacao = ui->CboSituacao_Lote->currentText();
    lote.testada = Decimal::leDigitado(ui->MskMedidaTPrincipal->text());
    lote.profundidade = Decimal::leDigitado(ui->MskProfundidade->text());
    lote.area = Decimal::leDigitado(ui->MskArea_do_Terreno->text());
    lote.areaEdificada = Decimal::leDigitado(ui->MskArea_total_Edificada->text());
    lote.unidade = TextoDaGrade(ui->DataGUnidades, 0).trimmed();
    Abre(DialogoDesmembramento, lote, windowTitle());
    // The screen is cleared after the dialog, so the lot must be loaded again to show the result
    // of the split.
    limpa();
}

// When a lot is chosen, its code is written into the code box. When the dialog returns nothing,
// nothing changes.
void FrmTbLote::pesquisa(const QString& tecla) {
    // The lot is searched through the units that lie on it.
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{tecla}))
        EscreveNoControle(caixaCodigo(), e->codigoLote);
}
