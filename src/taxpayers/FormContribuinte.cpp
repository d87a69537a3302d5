/*
 * Shared base of the person registers, on top of FormCadastro. definicaoPessoa gives the common
 * DefinicaoCadastro, and the texto, digitos, data and inicio helpers build its columns. A subclass
 * adds its own columns, calls configura, then wires its boxes through the prepara* methods. Those
 * methods install edit, key and focus-leave handlers; the handlers that query run under protegido.
 * The duplicate checks all go through confereDuplicado, which uses codigoProprio so a record never
 * matches itself. Every report shown goes through MostraRelatorio into report_, which is what
 * Report() returns.
 */
#include "FormContribuinte.h"

#include "Contribuintes.h"
#include "ExtratoPessoa.h"

#include "dam_print/ChamadaCertidao.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

// pessoas_ is read later by both the Consulta search (pesquisa) and the accountant search in
// preparaContador.
FormContribuinte::FormContribuinte(PessoasPesquisadas pessoas, QWidget* parent)
    : FormCadastro(parent), pessoas_(pessoas) {}

FormContribuinte::~FormContribuinte() = default;

DefinicaoCadastro FormContribuinte::definicaoPessoa(const QString& tipoPessoa) {
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbPessoas");
    d.colunaCodigo = QStringLiteral("CodPessoa");
    d.larguraCodigo = 6;
    d.contador = QStringLiteral("TbContribuintes");
    d.larguraContador = 6;
    d.primeiroCampo = QStringLiteral("TxtNome_Razao");
    d.tabelaGrande = true;
    d.sairLimpaCodigo = true;
    // The lambda captures tipoPessoa by copy, so the definition holds the kind after the argument
    // is gone. This is campos[0], the index a subclass uses to change its key flag.
    d.campos << CampoCadastro::variavel(QStringLiteral("TipoPessoa"), [tipoPessoa] { return ValorSql::texto(tipoPessoa); })
                    .comoChave();
    return d;
}

CampoCadastro FormContribuinte::texto(const char* coluna, const char* controle) {
    return CampoCadastro::texto(QString::fromLatin1(coluna), QString::fromLatin1(controle));
}

CampoCadastro FormContribuinte::digitos(const char* coluna, const char* controle) {
    return CampoCadastro::digitos(QString::fromLatin1(coluna), QString::fromLatin1(controle));
}

CampoCadastro FormContribuinte::data(const char* coluna, const char* controle) {
    return CampoCadastro::data(QString::fromLatin1(coluna), QString::fromLatin1(controle));
}

// The value is computed at save time, not at setup: the control is looked up by name when the row
// is written. For example, with n 2 and an item "SP - ..." in the box, the column receives "SP".
CampoCadastro FormContribuinte::inicio(const char* coluna, const char* controle, int n) const {
    CampoCadastro c = texto(coluna, controle);
    // The name is copied out because the lambda must not refer to the local c that is returned.
    const QString nome = c.controle;
    c.valor = [this, nome, n] { return ValorSql::texto(ValorPrincipal(this->controle(nome)).left(n)); };
    return c;
}

void FormContribuinte::preparaCodificado(QComboBox* combo, const QStringList& itens, bool vazioSeDesconhecido,
                                         bool umCaractere) {
    combo->addItems(itens);
    // No item is selected at start, so the box stays empty until a record or the clerk fills it.
    combo->setCurrentIndex(-1);
    // Empty text is left alone so the box can be cleared. setEditText fires this signal again, and
    // the handler stops once the text equals the item it maps to. With vazioSeDesconhecido false,
    // unmatched text stays as typed.
    connect(combo, &QComboBox::editTextChanged, this, [combo, itens, vazioSeDesconhecido](const QString& texto) {
        if (texto.isEmpty()) return;
        const auto item = ItemDoCodigo(itens, texto);
        if (item && *item != texto) combo->setEditText(*item);
        else if (!item && vazioSeDesconhecido) combo->setEditText(QString());
    });
    InstalaAutoCompletar(combo);
    // A box that holds one character takes no further one but Backspace.
    if (umCaractere)
        teclado()->defineTecla(combo, [combo](const QString& t, int tecla) {
            // Matches only a single printable character while the box already holds exactly one,
            // so Backspace, editing keys and pasted strings never match. For example, with "M" in
            // the box, typing "F" matches.
            return tecla != Qt::Key_Backspace && t.size() == 1 && t.at(0).isPrint() && combo->currentText().size() == 1;
        });
}

void FormContribuinte::preparaNatureza(QComboBox* combo, const QString& sqlItens) {
    PreencheCombo(combo, sqlItens, ColunaItemNatureza());
    // Items are upper-cased after loading, and the index reset leaves the box empty rather than on
    // the first nature.
    for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, combo->itemText(i).toUpper());
    combo->setCurrentIndex(-1);
    connect(combo, &QComboBox::editTextChanged, this, [this, combo](const QString& texto) {
        // ExpandeNatureza may throw, so it runs under protegido. A rewrite re-enters this handler
        // and ends once the text no longer changes.
        protegido([&] {
            const QString completo = ExpandeNatureza(texto);
            if (completo != texto) combo->setEditText(completo);
        });
    });
    // Checked whatever takes the focus next. The focus is pulled back only if the box is still
    // enabled, since a disabled widget cannot hold it.
    Foco::aoSair(combo, [combo](QWidget*) {
        if (!NaturezaDeAutonomo(combo->currentText())) return;
        Mensagem(QStringLiteral("Cadastre os autônomos na tela específica!"), vbCritical);
        if (combo->isEnabled()) combo->setFocus();
    });
}

void FormContribuinte::preparaNome(QLineEdit* caixa, std::function<bool()> permitido) {
    Foco::aoSair(caixa, [this, caixa, permitido](QWidget* novoFoco) {
        // Leaving toward a control whose name begins with "CMD" in any case (CmdLimpa,
        // cmdRemoveCCI, ...) skips the check, so buttons act without a duplicate prompt first.
        if (novoFoco && novoFoco->objectName().left(3).toUpper() == QLatin1String("CMD")) return;
        if (caixa->text().trimmed().isEmpty()) return;
        // permitido is called at each leave, not at setup, so its answer may change with the
        // form's state.
        protegido([&] { confereDuplicado(caixa, caixa->text(), QStringLiteral("Nome_Razao"), permitido()); });
    });
}

void FormContribuinte::preparaDocumento(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&),
                                        std::function<bool()> permitido) {
    Foco::aoSair(caixa, [this, caixa, coluna, valida, permitido](QWidget* novoFoco) {
        // Only the digits count, so mask punctuation in displayText makes no difference to
        // emptiness or validity.
        const QString numero = SoDigitos(caixa->displayText());
        if (numero.isEmpty() || !novoFoco) return;
        for (const char* nome : {"TxtNome_Razao", "CmdLimpa", "CmdRetorna"})
            if (novoFoco->objectName() == QLatin1String(nome)) return;
        // Validity comes first: an invalid number is reported and never reaches the duplicate
        // query.
        if (!documentoValido(caixa, coluna, valida)) return;
        protegido([&] { confereDuplicado(caixa, numero, coluna, permitido()); });
    });
}

bool FormContribuinte::documentoValido(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&)) {
    const QString numero = SoDigitos(caixa->displayText());
    // No digits counts as valid, so the document stays optional. For example, an empty CPF box
    // passes, while digits that fail valida show "CPF inválido".
    if (numero.isEmpty() || valida(numero)) return true;
    Mensagem(coluna + QStringLiteral(" inválido"), vbInformation, windowTitle());
    if (caixa->isEnabled()) caixa->setFocus();
    return false;
}

void FormContribuinte::preparaEndereco(const QList<QPair<QComboBox*, QWidget*>>& estados) {
    auto* tipos = Forms::controle<QComboBox>(this, QStringLiteral("CboTipoLogra"));
    PreencheCombo(tipos, QStringLiteral("select Descricao from TbTipoLogradouro"), QStringLiteral("Descricao"), true);
    InstalaAutoCompletar(tipos);
    // Each pair is a state box and the label that shows its name.
    for (const auto& [combo, rotulo] : estados) {
        CarregaUF(combo);
        combo->setCurrentIndex(-1);
        InstalaAutoCompletar(combo);
        QWidget* r = rotulo;
        // Plain pointer copies, because C++17 lambdas cannot capture structured bindings.
        QComboBox* c = combo;
        ReservaNomeUF(r);
        // Only the first two characters are passed, the state code in front of the item text.
        Foco::aoSair(combo, [c, r](QWidget*) { MostraNomeUF(c->currentText().left(2), r); });
    }
}

// Letters typed in the e-mail box are forced to lower case.
void FormContribuinte::preparaEmail(QLineEdit* caixa) { teclado()->defineLetras(caixa, FiltroTeclado::Letras::Minusculas); }

bool FormContribuinte::confereDuplicado(QWidget* caixa, const QString& valor, const QString& coluna, bool permitido) {
    // The record's own code (codigoProprio) is passed as the code to exclude, and permitido
    // decides between asking and refusing.
    if (ChecaDuplicidade(valor, QStringLiteral("TbPessoas"), coluna, permitido, QStringLiteral("CodPessoa"),
                         QStringLiteral("CodPessoa"), codigoProprio()))
        return true;
    // On refusal the box takes the focus back only if it is enabled.
    if (caixa->isEnabled()) caixa->setFocus();
    return false;
}

QString FormContribuinte::codigoProprio() const {
    // During an inclusion nothing is excluded, so every matching row counts. When altering, the
    // record's own code is excluded, so saving an unchanged CPF does not flag itself.
    return modoEdicao() == ModoEdicao::Inclusao ? QString() : codigo();
}

void FormContribuinte::aposCarregar(bool achou) {
    // Only a found record disables Novo; a miss leaves it as the base set it.
    if (achou) controle(QStringLiteral("CmdNovo"))->setEnabled(false);
}

void FormContribuinte::limpa() {
    // The guard lives until return, so the clearing and refocusing below both happen under it.
    SuspendeFoco guarda;
    const QString nome = ValorPrincipal(controle(definicao().primeiroCampo));
    // For example, in Alteracao with "Maria" in the name box, only the non-code fields are cleared
    // and the focus goes to the first field. In Nenhum, or with a blank name, everything is
    // cleared and the focus goes to the code.
    if (modoEdicao() != ModoEdicao::Nenhum && !nome.trimmed().isEmpty()) {
        LimpaCampos(this, definicao().caixaCodigo);
        focaPrimeiroCampo();
        return;
    }
    LimpaCampos(this);
    focaCodigo();
}

void FormContribuinte::deixaCodigo(QWidget* novoFoco) {
    // The clearing must come before the base call, so the base works from a screen holding only
    // the code. Nothing is cleared when no code was typed.
    if (!codigo().trimmed().isEmpty()) LimpaCampos(this, definicao().caixaCodigo);
    FormCadastro::deixaCodigo(novoFoco);
}

void FormContribuinte::MostraRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    // Passing report_ keeps the prepared report alive in this form, which is what Report() returns
    // to the viewer.
    MostraRelatorioDoForm(report_, prepara);
}

void FormContribuinte::EmiteCertidaoNegativa(QLineEdit* caixa, const QString& documento) {
    // The certificate is issued for a document: without one there is no key.
    if (SoDigitos(caixa->displayText()).isEmpty()) {
        Mensagem(QStringLiteral("Para emissão da certidão, o contribuinte deve possuir um ") + documento, vbCritical,
                 QStringLiteral("Emissão de Certidão Negativa"));
        return;
    }
    // Order matters: the document check comes before the permission check, so a taxpayer without a
    // document is refused even for a user with access.
    if (!PermiteAcesso(QStringLiteral("FrmCertidao"))) return;
    ChamadaCertidao chamada;
    // Only the code goes to the certificate screen; it finds the document key itself.
    chamada.contribuinte = codigo();
    Abre(DialogoCertidao, chamada, windowTitle());
    // The certificate gives the menus back when it closes; this register
    // keeps them off while it is open.
    HabilitaMenus(false);
}

void FormContribuinte::ImprimeExtratoPessoa(const QString& codigo, const QString& tipoRel) {
    try {
        // The lambda captures the arguments by reference. The catch below relies on prepara
        // running within this call, and errors of other types pass through.
        MostraRelatorio([&] { return PreparaExtratoPessoa(codigo, tipoRel); });
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroImpressaoExtrato(e.numero(), e.descricao()), vbCritical, QStringLiteral("Impressão do DUAM"));
    }
}

CampoCadastro FormContribuinte::campoUsuarioAlteracao() {
    // The value is CodUsuario at the moment of saving, whatever was loaded.
    CampoCadastro c = CampoCadastro::variavel(QStringLiteral("Usuario_Alteracao"), [] { return ValorSql::texto(CodUsuario); });
    c.carrega = true;
    c.mostra = [this](const Recordset& rs) {
        // A null user means the record was never altered, so both labels keep what the clearing
        // left. The date label is filled here too, which is why campoDataAlteracao is built
        // semCarga.
        if (rs.nulo(QStringLiteral("Usuario_Alteracao"))) return;
        AtribuiValor(controle(QStringLiteral("LblUsuario_Alteracao")), rs.valor(QStringLiteral("Usuario_Alteracao")));
        AtribuiValor(controle(QStringLiteral("LblData_Ultima_Alteracao")), rs.valor(QStringLiteral("Data_Alteracao")));
    };
    return c;
}

CampoCadastro FormContribuinte::campoDataAlteracao() {
    return data("Data_Alteracao", "LblData_Ultima_Alteracao").semCarga();
}

void FormContribuinte::preparaEstabelecimento() {
    auto* localizacao = Forms::controle<QCheckBox>(this, QStringLiteral("ChkLocalizacao"));
    auto* imovel = Forms::controle<QPushButton>(this, QStringLiteral("CmdImovel"));
    auto* baixa = Forms::controle<QLineEdit>(this, QStringLiteral("MskData_Baixa"));
    QWidget* endereco = controle(QStringLiteral("FreEndereco"));
    // Every change to the closure date, typed or loaded, re-evaluates whether a reason can be
    // chosen.
    connect(baixa, &QLineEdit::textChanged, this, [this] { acertaMotivoBaixa(); });
    // toggled also fires on programmatic changes such as loading a record, so it only mirrors the
    // frame's state. clicked fires only on a user click and runs the address copy.
    connect(localizacao, &QCheckBox::toggled, this, [endereco](bool marcado) { endereco->setEnabled(!marcado); });
    connect(localizacao, &QCheckBox::clicked, this, [this] { protegido([this] { localizacaoEscolhida(); }); });
    connect(imovel, &QPushButton::clicked, this, [this] {
        protegido([this] {
            // A cancelled search returns no value and writes nothing, but the focus move below
            // runs either way.
            if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{})) {
                // The firm's address becomes the unit's only when it is
                // established there.
                EscreveNoControle(controle(QStringLiteral("LblCodigo_Imovel")), e->cci);
                EscreveNoControle(controle(QStringLiteral("LblEndereco")), e->localizacao);
                if (Forms::controle<QCheckBox>(this, QStringLiteral("ChkLocalizacao"))->isChecked())
                    escreveEnderecoDoImovel(*e);
            }
            QWidget* inscricao = controle(QStringLiteral("MskInscricao_Municipal"));
            // With automatic inscription numbers the box is disabled in novo and altera, so the
            // focus is not sent there.
            if (!GeraInscricaoAutomatica && inscricao->isEnabled()) inscricao->setFocus();
        });
    });
    // Page 0 is brought forward whenever the property button receives the focus.
    Foco::aoEntrar(imovel, [this] { Forms::controle<QTabWidget>(this, QStringLiteral("SstabDadosComp"))->setCurrentIndex(0); });
    connect(Forms::controle<QPushButton>(this, QStringLiteral("cmdRemoveCCI")), &QPushButton::clicked, this, [this] {
        // Only while the record is typed or altered (Alterar is then off).
        if (controle(QStringLiteral("CmdEdita"))->isEnabled()) return;
        if (Mensagem(QStringLiteral("Confirma a remoção do endereço do estabelecimento deste cadastro?"),
                     vbYesNo | vbQuestion) != vbYes)
            return;
        Forms::controle<QLabel>(this, QStringLiteral("LblCodigo_Imovel"))->clear();
        Forms::controle<QLabel>(this, QStringLiteral("LblEndereco"))->clear();
    });
}

void FormContribuinte::acertaMotivoBaixa() {
    // For example, a complete valid date enables the reason box, and a partly typed mask disables
    // it again.
    controle(QStringLiteral("CboMotivo_baixa"))
        ->setEnabled(ValidaData(Forms::controle<QLineEdit>(this, QStringLiteral("MskData_Baixa"))->displayText()));
}

void FormContribuinte::localizacaoEscolhida() {
    const bool marcado = Forms::controle<QCheckBox>(this, QStringLiteral("ChkLocalizacao"))->isChecked();
    // The frame follows the box, as the toggled handler does, since this also runs after a load.
    controle(QStringLiteral("FreEndereco"))->setEnabled(!marcado);
    const QString cci = Forms::controle<QLabel>(this, QStringLiteral("LblCodigo_Imovel"))->text();
    // No unit code means there is nothing to look up, and the address fields stay untouched.
    if (cci.trimmed().isEmpty()) return;
    const auto endereco = EnderecoDaUnidade(cci);
    if (!endereco) {
        Mensagem(QStringLiteral("O imóvel a que se refere o CCI informado foi excluído da base de dados!"),
                 vbInformation, QStringLiteral("Consulta Imóvel"));
        return;
    }
    auto* uf = Forms::controle<QComboBox>(this, QStringLiteral("CboUf"));
    // The street parts come from the unit. City, postal code and state come from the configured
    // municipality.
    if (marcado) {
        const MunicipioConfigurado municipio = LeMunicipioConfigurado();
        const auto poe = [this](const char* nome, const QString& texto) {
            Forms::controle<QLineEdit>(this, QLatin1String(nome))->setText(texto);
        };
        poe("TxtSetor", endereco->bairro);
        poe("TxtLogradouro", LogradouroComQuadra(*endereco));
        poe("TxtNumero", endereco->numero);
        poe("TxtComplemento", endereco->complemento);
        poe("TxtCidade", municipio.cidade);
        poe("MskCep", municipio.cep);
        uf->setEditText(municipio.uf);
        // The state's name is refreshed from the text just written, because no focus-leave runs
        // here.
        MostraNomeUF(uf->currentText(), controle(QStringLiteral("LblEstado")));
    }
    // The label is refreshed whether or not the box is ticked.
    Forms::controle<QLabel>(this, QStringLiteral("LblEndereco"))->setText(TextoEstabelecimento(*endereco));
}

void FormContribuinte::preparaContador(std::function<void()> busca) {
    auto* contador = Forms::controle<QComboBox>(this, QStringLiteral("CboContador"));
    auto* pesquisa = Forms::controle<QPushButton>(this, QStringLiteral("CmdPesqContador"));
    // The box takes only digits, up to six.
    teclado()->defineCaixaDigitos(contador, 6);
    contador->setCompleter(nullptr);
    // The search button stays off until the box is entered, so it can be reached only from the
    // box.
    pesquisa->setEnabled(false);
    // The standard icon is used only when the designer gave the button no caption.
    if (pesquisa->text().isEmpty()) pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Foco::aoEntrar(contador, [pesquisa] { pesquisa->setEnabled(true); });
    Foco::aoSair(contador, [this, contador, pesquisa, busca](QWidget* novo) {
        // Leaving toward the e-mail box or Voltar does nothing: no padding, and the search stays
        // enabled.
        if (novo == controle(QStringLiteral("TxtEmail")) || novo == controle(QStringLiteral("CmdRetorna"))) return;
        // For example, "42" becomes "000042" before any lookup.
        contador->setEditText(FormataNumero(contador->currentText().trimmed(), QStringLiteral("000000")));
        // Toward the search button the code is padded, but the lookup waits and the button stays
        // enabled so the click can land.
        if (novo == pesquisa) return;
        pesquisa->setEnabled(false);
        busca();
    });
    connect(pesquisa, &QPushButton::clicked, this, [this, contador] {
        protegido([this, contador] {
            // The accountant is of this register's own kind.
            if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{pessoas_, {}})) {
                EscreveNoControle(contador, e->codigo);
                EscreveNoControle(controle(QStringLiteral("lblContador")), e->nome);
                ConfereCaixaPesquisada(contador);
            } else if (contador->isEnabled()) {
                contador->setFocus();
            }
            // Menus go off whether or not a person was chosen.
            HabilitaMenus(false);
        });
    });
}

void FormContribuinte::entraCodigoEconomico() {
    for (const char* nome : {"CmdImovel", "CmdCep", "CmdPesqContador"}) controle(QLatin1String(nome))->setEnabled(false);
    auto* paginas = Forms::controle<QTabWidget>(this, QStringLiteral("SstabDadosComp"));
    // Blocking currentChanged keeps a subclass handler on that signal from listing a tab while no
    // record is loaded.
    const QSignalBlocker bloqueio(paginas);
    paginas->setCurrentIndex(0);
}

void FormContribuinte::comecaEdicaoEconomica(bool inclusao) {
    for (const char* nome : {"CmdImovel", "CmdCep"}) controle(QLatin1String(nome))->setEnabled(true);
    // For example, inclusao true writes lblUsuario_Inclusao and lblData_Inclusao; false writes the
    // alteration labels. A subclass may save these labels as columns.
    Forms::controle<QLabel>(this, inclusao ? QStringLiteral("lblUsuario_Inclusao") : QStringLiteral("LblUsuario_Alteracao"))
        ->setText(CodUsuario);
    Forms::controle<QLabel>(this, inclusao ? QStringLiteral("lblData_Inclusao") : QStringLiteral("LblData_Ultima_Alteracao"))
        ->setText(FormataData(QDate::currentDate()));
    // Run here because loading a date may have happened while the form was not editing.
    acertaMotivoBaixa();
}

bool FormContribuinte::focusNextPrevChild(bool avancar) {
    // The form's own traversal comes first; Qt's order is used only when it declines.
    if (FocaProximoControle(this, QApplication::focusWidget(), avancar)) return true;
    return FormCadastro::focusNextPrevChild(avancar);
}

void FormContribuinte::pesquisa(const QString& tecla) {
    // The key that started the search is passed as its first text. Cancelling leaves the code box
    // as it was.
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{pessoas_, tecla}))
        EscreveNoControle(caixaCodigo(), e->codigo);
}

void FormContribuinte::escreveEnderecoDoImovel(const EscolhaImovel& imovel) {
    // Pairs of a control name and the search's value, written in order through EscreveNoControle,
    // so the state combo gets the same write path as the line edits.
    const std::pair<const char*, QString> campos[] = {
        {"TxtSetor", imovel.bairro},       {"TxtLogradouro", imovel.logradouroComQuadra},
        {"TxtNumero", imovel.numero},      {"TxtComplemento", imovel.complementoComLote},
        {"TxtCidade", imovel.cidade},      {"CboUf", imovel.uf},
        {"MskCep", imovel.cep},
    };
    for (const auto& [nome, valor] : campos) EscreveNoControle(controle(QLatin1String(nome)), valor);
}
