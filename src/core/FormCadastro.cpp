#include "FormCadastro.h"

#include "Chamador.h"

#include "Aparencia.h"
#include "Codigos.h"
#include "Combos.h"
#include "Erros.h"
#include "EstadosForm.h"
#include "Foco.h"
#include "FormatoSql.h"
#include "Globals.h"
#include "Mensagens.h"
#include "Teclado.h"
#include "Validacoes.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <utility>

namespace {

CampoCadastro campo(const QString& coluna, const QString& controle, CampoCadastro::Tipo tipo) {
    CampoCadastro c;
    c.coluna = coluna;
    c.controle = controle;
    c.tipo = tipo;
    return c;
}

bool ValorValido(const QString& texto) {
    try {
        FormataValorSql(texto);
        return true;
    } catch (const ErroExecucao&) {
        return false;
    }
}

bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// "7" -> "07" and "007" -> "07" for the width 2: the code as a number with at
// least that many digits.
QString completaCodigo(const QString& codigo, int largura) {
    bool numero = !codigo.isEmpty();
    for (QChar c : codigo) numero = numero && c.isDigit() && c.unicode() < 128;
    if (!numero) return codigo;
    QString semZeros = codigo;
    while (semZeros.size() > 1 && semZeros.startsWith('0')) semZeros.remove(0, 1);
    return semZeros.rightJustified(largura, '0');
}

}  // namespace

CampoCadastro CampoCadastro::texto(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Texto);
}
CampoCadastro CampoCadastro::mascara(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Mascara);
}
CampoCadastro CampoCadastro::data(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Data);
}
CampoCadastro CampoCadastro::valorMonetario(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Valor);
}
CampoCadastro CampoCadastro::marcacao(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Marcacao);
}
CampoCadastro CampoCadastro::digitos(const QString& coluna, const QString& controle) {
    return campo(coluna, controle, Tipo::Digitos);
}
CampoCadastro CampoCadastro::opcao(const QString& coluna, const QString& grupo) {
    return campo(coluna, grupo, Tipo::Opcao);
}
CampoCadastro CampoCadastro::variavel(const QString& coluna, std::function<ValorSql()> valor) {
    CampoCadastro c = campo(coluna, QString(), Tipo::Texto);
    c.valor = std::move(valor);
    c.carrega = false;
    return c;
}

FormCadastro::FormCadastro(QWidget* parent) : Formulario(parent) {}

FormCadastro::~FormCadastro() = default;

void FormCadastro::protegido(const std::function<void()>& passo) { ExecutaProtegido(passo); }

// The looks of the form: its place on the screen and its colours, by the
// shared appearance helpers.
void FormCadastro::aplicaAparencia() {
    if (def_.larguraTwips > 0 && def_.alturaTwips > 0) CentralizaForm(this, def_.alturaTwips, def_.larguraTwips);
    AplicaCores(this);
    InstalaRealce(this);
}

void FormCadastro::configura(DefinicaoCadastro definicao) {
    def_ = std::move(definicao);
    codigo_ = qobject_cast<QComboBox*>(controle(def_.caixaCodigo));
    if (!codigo_)
        throw ErroExecucao(ErroItemNaoEncontrado, def_.caixaCodigo + QStringLiteral(" não é uma caixa de combinação."));
    // The code is typed digit by digit against its width: no completion from the list.
    codigo_->setCompleter(nullptr);

    defineModoEdicao(ModoEdicao::Nenhum);
    aplicaAparencia();
    HabilitaMenus(false);
    HabilitaCampos(this, QStringLiteral("FreChave"), def_.caixaCodigo, QStringLiteral("FreConsulta"), false);
    protegido([this] { carregaListas(); });

    const std::pair<const char*, void (FormCadastro::*)()> botoes[] = {
        {"CmdNovo", &FormCadastro::executaNovo},       {"CmdEdita", &FormCadastro::executaAltera},
        {"CmdGrava", &FormCadastro::executaGrava},     {"CmdExclui", &FormCadastro::executaExclui},
        {"CmdLimpa", &FormCadastro::executaLimpa},     {"CmdConsulta", &FormCadastro::executaConsulta},
        {"CmdRetorna", &FormCadastro::executaRetorna},
    };
    for (const auto& [nome, passo] : botoes)
        if (auto* b = qobject_cast<QAbstractButton*>(ProcuraControle(this, QString::fromLatin1(nome))))
            connect(b, &QAbstractButton::clicked, this, passo);
    // The search button shows a picture only.
    if (auto* b = qobject_cast<QAbstractButton*>(ProcuraControle(this, QStringLiteral("CmdConsulta"))))
        if (b->text().isEmpty() && b->icon().isNull()) b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    teclado_ = new FiltroTeclado(this);
    std::function<void(const QString&)> pesquisa;
    if (def_.pesquisaSemTecla) pesquisa = [this](const QString&) { pesquisaTecla(QString()); };
    else if (def_.pesquisaPorTecla) pesquisa = [this](const QString& t) { pesquisaTecla(t); };
    teclado_->defineCaixaCodigo(codigo_, def_.larguraCodigo, [this] { executaRetorna(); }, pesquisa,
                                def_.pesquisaSemTecla);

    Foco::aoEntrar(codigo_, [this] { entraCodigo(); });
    Foco::aoSair(codigo_, [this](QWidget* novo) { saiCodigo(novo); });
    if (!def_.segundaChave.isEmpty())
        Foco::aoSair(controle(def_.segundaChave), [this](QWidget* novo) { saiSegundaChave(novo); });

    focaCodigo();
}

QWidget* FormCadastro::controle(const QString& nome) const {
    QWidget* c = ProcuraControle(this, nome);
    if (!c)
        throw ErroExecucao(ErroItemNaoEncontrado, QStringLiteral("Controle \"%1\" não encontrado no formulário \"%2\".")
                                                      .arg(nome, objectName()));
    return c;
}

QString FormCadastro::codigo() const { return codigo_ ? codigo_->currentText() : QString(); }

void FormCadastro::habilitaChaves() {
    codigo_->setEnabled(true);
    for (const QString& nome : def_.outrasChaves) controle(nome)->setEnabled(true);
}

bool FormCadastro::registroNaTela() const {
    return !codigoNaTela_.isEmpty() && codigo().trimmed() == codigoNaTela_;
}

void FormCadastro::marcaRegistroNaTela() { codigoNaTela_ = codigo().trimmed(); }

QStringList FormCadastro::botoesDoRegistro() const {
    return {QStringLiteral("CmdEdita"), QStringLiteral("CmdExclui"), QStringLiteral("CmdPrint")};
}

void FormCadastro::esqueceRegistro() {
    codigoNaTela_.clear();
    for (const QString& nome : botoesDoRegistro())
        if (QWidget* b = ProcuraControle(this, nome)) b->setEnabled(false);
}

void FormCadastro::focaCodigo() {
    {
        SuspendeFoco guarda;
        codigo_->setEnabled(true);
        codigo_->setFocus();
    }
    entraCodigo();
}

void FormCadastro::focaPrimeiroCampo() {
    if (def_.primeiroCampo.isEmpty()) return;
    QWidget* c = controle(def_.primeiroCampo);
    if (c->isEnabled()) c->setFocus();
}

void FormCadastro::entraCodigo() { protegido([this] { recebeCodigo(); }); }

void FormCadastro::saiCodigo(QWidget* novoFoco) {
    protegido([&] {
        SuspendeFoco guarda;
        deixaCodigo(novoFoco);
    });
}

void FormCadastro::saiSegundaChave(QWidget* novoFoco) {
    protegido([&] {
        SuspendeFoco guarda;
        deixaSegundaChave(novoFoco);
    });
}

void FormCadastro::recebeCodigo() {
    AcertaBotoes(this, QStringLiteral("Inicio"));
    defineModoEdicao(ModoEdicao::Nenhum);
    // Browsing: every key box can be typed, however the form got here.
    habilitaChaves();
}

void FormCadastro::deixaCodigo(QWidget* novoFoco) {
    const QString cod = codigo().trimmed();
    if (cod.isEmpty()) {
        if (ehBotao(novoFoco)) return;
        QWidget* novo = controle(QStringLiteral("CmdNovo"));
        if (novo->isEnabled()) novo->setFocus();
        return;
    }
    codigo_->setEditText(completaCodigo(cod, def_.larguraCodigo));
    if (!def_.segundaChave.isEmpty()) {
        QWidget* segunda = controle(def_.segundaChave);
        segunda->setEnabled(true);
        segunda->setFocus();
        return;
    }
    carregaRegistro();
}

void FormCadastro::deixaSegundaChave(QWidget*) {
    if (!preparaSegundaChave()) return;
    if (!codigo().trimmed().isEmpty()) carregaRegistro();
    focaPrimeiroCampo();
}

bool FormCadastro::preparaSegundaChave() {
    return !ValorPrincipal(controle(def_.segundaChave)).trimmed().isEmpty();
}

bool FormCadastro::carregaRegistro() {
    SuspendeFoco guarda;
    const bool achou = MostraRegistro(def_.tabela, this, chaveLeitura(), layoutCarga());
    defineModoEdicao(achou ? ModoEdicao::Alteracao : ModoEdicao::Inclusao);
    codigoNaTela_.clear();
    aposCarregar(achou);
    if (achou) marcaRegistroNaTela();
    return achou;
}

void FormCadastro::aposCarregar(bool) {}

void FormCadastro::pesquisa(const QString& tecla) {
    if (const std::optional<EscolhaTabela> e = Pergunta(DialogoPesqTab, PedidoPesqTab{def_.tabelaPesquisada, tecla}))
        EscreveNoControle(codigo_, e->codigo());
}

void FormCadastro::aposGravar(ResultadoGravacao) {}

void FormCadastro::pesquisaTecla(const QString& tecla) {
    teclaPesquisa_ = tecla;
    executaConsulta();
    teclaPesquisa_.clear();
}

// Novo puts a new record in place of the one shown: nothing is left for
// that record's buttons to act on.
void FormCadastro::executaNovo() {
    protegido([this] {
        esqueceRegistro();
        novo();
    });
}

// Alterar and Excluir act on the record on the screen, and on no other: with
// none (the form was emptied, or another code typed over it) they do nothing.
void FormCadastro::executaAltera() {
    protegido([this] {
        if (registroNaTela()) altera();
    });
}

void FormCadastro::executaExclui() {
    protegido([this] {
        if (!registroNaTela()) return;
        defineModoEdicao(ModoEdicao::Exclusao);
        grava();
    });
}

// Gravar writes only in the mode its button shows: pressed while disabled
// (by its shortcut, or by a step of the program) it does nothing. An
// alteration writes only the record on the screen.
void FormCadastro::executaGrava() {
    protegido([this] {
        if (auto* b = qobject_cast<QAbstractButton*>(ProcuraControle(this, QStringLiteral("CmdGrava"))))
            if (!b->isEnabled()) return;
        if (modoEdicao() == ModoEdicao::Alteracao && !registroNaTela()) return;
        grava();
    });
}

// Limpar empties the record shown: nothing is left for its buttons to act on.
void FormCadastro::executaLimpa() {
    protegido([this] {
        limpa();
        semRegistroNaTela();
    });
}

void FormCadastro::executaConsulta() {
    protegido([this] {
        consulta();
        if (!registroNaTela()) semRegistroNaTela();
    });
}

void FormCadastro::executaRetorna() {
    protegido([this] {
        retorna();
        // A form that closed is left as it was.
        if (!menusDevolvidos_ && !registroNaTela()) semRegistroNaTela();
    });
}

void FormCadastro::semRegistroNaTela() {
    // An alteration ends with the record it altered: the form browses again,
    // its data fields closed and its code box waiting, with its own entry
    // step (the buttons "Inicio").
    if (modoEdicao() == ModoEdicao::Alteracao || modoEdicao() == ModoEdicao::Exclusao) {
        defineModoEdicao(ModoEdicao::Nenhum);
        {
            SuspendeFoco guarda;
            HabilitaCampos(this, QStringLiteral("FreChave"), def_.caixaCodigo, QStringLiteral("FreConsulta"), false);
        }
        focaCodigo();
    }
    esqueceRegistro();
    // Gravar is left only to a new record being typed.
    if (modoEdicao() != ModoEdicao::Inclusao)
        if (QWidget* b = ProcuraControle(this, QStringLiteral("CmdGrava"))) b->setEnabled(false);
}

void FormCadastro::carregaListas() {
    // A large table offers no list: its codes are typed or searched.
    if (def_.tabelaGrande) return;
    PreencheListaCodigos(codigo_, def_.tabela, def_.colunaCodigo);
}

void FormCadastro::novo() {
    SuspendeFoco guarda;
    defineModoEdicao(ModoEdicao::Inclusao);
    LimpaCampos(this, def_.caixaCodigo, def_.outrasChaves.value(0), def_.outrasChaves.value(1));
    HabilitaCampos(this, QString(), QString(), QString(), true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    codigo_->setEnabled(false);
    for (const QString& nome : def_.outrasChaves) controle(nome)->setEnabled(false);
    focaPrimeiroCampo();
}

void FormCadastro::altera() {
    SuspendeFoco guarda;
    defineModoEdicao(ModoEdicao::Alteracao);
    AcertaBotoes(this, QStringLiteral("Novo"));
    HabilitaCampos(this, def_.caixaCodigo, QString(), QString(), true);
    focaPrimeiroCampo();
}

bool FormCadastro::validaDados() {
    for (const QString& nome : def_.obrigatorios) {
        if (!ValorPrincipal(controle(nome)).trimmed().isEmpty()) continue;
        Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
        focaPrimeiroCampo();
        return false;
    }
    // A date the database would refuse is caught here, before a code is drawn.
    for (const CampoCadastro& c : def_.campos) {
        if (c.tipo != CampoCadastro::Tipo::Data || !c.grava || c.controle.isEmpty()) continue;
        QWidget* caixa = controle(c.controle);
        const QString texto = ValorPrincipal(caixa);
        if (DataEmBranco(texto) || ValidaData(texto)) continue;
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        if (caixa->isEnabled()) caixa->setFocus();
        return false;
    }
    // So is an amount that is no number.
    for (const CampoCadastro& c : def_.campos) {
        if (c.tipo != CampoCadastro::Tipo::Valor || !c.grava || c.controle.isEmpty() || c.valor) continue;
        QWidget* caixa = controle(c.controle);
        if (ValorValido(ValorPrincipal(caixa))) continue;
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        if (caixa->isEnabled()) caixa->setFocus();
        return false;
    }
    return true;
}

QString FormCadastro::proximoCodigo() {
    if (def_.contador.isEmpty()) return codigo().trimmed();
    return GeraCodigo(def_.contador, def_.larguraContador);
}

ValorSql FormCadastro::valorDe(const CampoCadastro& c) const {
    if (c.valor) return c.valor();
    if (c.tipo == CampoCadastro::Tipo::Opcao) {
        const int i = OpcaoEscolhida(this, c.controle);
        return ValorSql::texto(QString::number(i < 0 ? 0 : i));
    }
    const QString texto = ValorPrincipal(controle(c.controle));
    switch (c.tipo) {
    case CampoCadastro::Tipo::Data: return ValorSql::data(texto);
    case CampoCadastro::Tipo::Valor: return ValorSql::valor(texto);
    case CampoCadastro::Tipo::Marcacao:
        return ValorSql::texto(texto == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    case CampoCadastro::Tipo::Digitos: return ValorSql::texto(SoDigitos(texto));
    case CampoCadastro::Tipo::Opcao:
    case CampoCadastro::Tipo::Texto:
    case CampoCadastro::Tipo::Mascara: break;
    }
    return ValorSql::texto(texto);
}

CamposSql FormCadastro::camposGravacao() {
    CamposSql r;
    if (!def_.codigoPeloBanco) r.push_back({def_.colunaCodigo, ValorSql::texto(codigo())});
    for (const CampoCadastro& c : def_.campos)
        if (c.grava) r.push_back({c.coluna, valorDe(c)});
    return r;
}

CamposSql FormCadastro::chave() {
    CamposSql r{{def_.colunaCodigo, ValorSql::texto(codigo())}};
    for (const CampoCadastro& c : def_.campos)
        if (c.chave) r.push_back({c.coluna, valorDe(c)});
    return r;
}

CamposSql FormCadastro::chaveLeitura() {
    CamposSql r = chave();
    for (const CampoCadastro& c : def_.campos)
        if (c.chaveLeitura) r.push_back({c.coluna, valorDe(c)});
    return r;
}

LayoutCarga FormCadastro::layoutCarga() {
    LayoutCarga r;
    for (const CampoCadastro& c : def_.campos) {
        if (!c.carrega || (c.controle.isEmpty() && !c.mostra)) continue;
        PassoCarga p{c.coluna, c.controle, c.mostra};
        if (!p.acao && c.tipo == CampoCadastro::Tipo::Valor) {
            QWidget* caixa = controle(c.controle);
            const QString coluna = c.coluna;
            const int casas = c.casas;
            p.acao = [caixa, coluna, casas](const Recordset& rs) {
                AtribuiValor(caixa, rs.nulo(coluna) ? QVariant() : QVariant(FormataValor(rs.decimal(coluna), casas)));
            };
        }
        if (!p.acao && c.tipo == CampoCadastro::Tipo::Opcao) {
            const QString coluna = c.coluna;
            const QString grupo = c.controle;
            p.acao = [this, coluna, grupo](const Recordset& rs) {
                // A code no option has chooses none: the options stay as they were.
                if (!rs.nulo(coluna)) EscolheOpcao(this, grupo, int(rs.inteiro(coluna)));
            };
        }
        r << p;
    }
    return r;
}

ResultadoGravacao FormCadastro::dependentes(ModoEdicao, QVector<OperacaoGravacao>&) {
    return ResultadoGravacao::Gravado;
}

void FormCadastro::grava() {
    SuspendeFoco guarda;  // the form moves the focus itself below
    const ModoEdicao modo = modoEdicao();
    if (modo == ModoEdicao::Nenhum) return;  // browsing: Gravar is disabled
    if (!validaDados()) return;
    const QString codigoAnterior = codigo();
    AcertaBotoesSituacao(this, modo);

    // Everything that may refuse or ask comes first, with nothing drawn or
    // written and no transaction open: the right, for a deletion the
    // integrity check and the question, then what the dependent rows ask.
    ResultadoGravacao r = AutorizaGravacao(objectName(), def_.tabela, modo, chave());
    const bool registro = r == ResultadoGravacao::Gravado;
    QVector<OperacaoGravacao> operacoes;
    registroNaGravacao_ = registro;
    // Dependent rows deleted with the record have a question of their own,
    // asked even when the record's deletion was declined.
    if (registro || (modo == ModoEdicao::Exclusao && r == ResultadoGravacao::Desistiu)) {
        const ResultadoGravacao d = dependentes(modo, operacoes);
        if (d != ResultadoGravacao::Gravado) {
            r = d;
            operacoes.clear();
        }
    }
    // Only a save that is about to happen draws a new code.
    if (r == ResultadoGravacao::Gravado && modo == ModoEdicao::Inclusao && !def_.codigoPeloBanco) {
        const QString novo = proximoCodigo();
        if (novo.isEmpty()) {
            Mensagem(QStringLiteral("Informe os dados solicitados!"), vbCritical);
            r = ResultadoGravacao::Recusado;
        } else {
            codigo_->setEditText(novo);
        }
    }
    if (registro && r == ResultadoGravacao::Gravado) operacoes.prepend({def_.tabela, modo, camposGravacao(), chave()});
    if (!operacoes.isEmpty() && (r == ResultadoGravacao::Gravado || r == ResultadoGravacao::Desistiu))
        r = ExecutaGravacao(operacoes);

    if (def_.mantemDigitacaoSeFalhar && (modo == ModoEdicao::Inclusao || modo == ModoEdicao::Alteracao) && NadaGravado(r)) {
        // Nothing was written: the record stays as typed, in its mode.
        if (modo == ModoEdicao::Inclusao) codigo_->setEditText(codigoAnterior);
        defineModoEdicao(modo);
        AcertaBotoes(this, QStringLiteral("Novo"));
        focaPrimeiroCampo();
        aposGravar(r);
        emit gravado(r);
        return;
    }

    // Back to browsing, whatever the outcome: the writer has told the user.
    // A form that keeps the record written on the screen says so after.
    LimpaCampos(this);
    esqueceRegistro();
    HabilitaCampos(this, QStringLiteral("FreButtons"), QStringLiteral("FreDados"), def_.caixaCodigo, false);
    defineModoEdicao(ModoEdicao::Nenhum);
    focaCodigo();
    aposGravar(r);
    emit gravado(r);
}

void FormCadastro::limpa() {
    SuspendeFoco guarda;
    if (modoEdicao() != ModoEdicao::Nenhum) {
        LimpaCampos(this, def_.caixaCodigo, def_.outrasChaves.value(0), def_.outrasChaves.value(1));
        focaPrimeiroCampo();
        return;
    }
    LimpaCampos(this);
    focaCodigo();
}

void FormCadastro::consulta() {
    {
        SuspendeFoco guarda;
        LimpaCampos(this);
        HabilitaCampos(this, QStringLiteral("FreButtons"), QStringLiteral("CmdConsulta"), def_.caixaCodigo, false);
        if (QWidget* dados = ProcuraControle(this, QStringLiteral("FreDados"))) dados->setEnabled(true);
        codigo_->setEnabled(true);
    }
    // A key typed in the code box goes to this search only. Consulta, from
    // its button or from that box, always looks for the form's own record.
    const QString tecla = std::exchange(teclaPesquisa_, QString());
    pesquisa(tecla);
    // A chosen code is loaded as when the code box is left (and a second key
    // the search gave with it, as when that box is left in turn); a
    // cancelled search leaves the form browsing, ready for a code.
    if (codigo().trimmed().isEmpty()) {
        focaCodigo();
        return;
    }
    ConfereCaixaPesquisada(codigo_);
    if (!def_.segundaChave.isEmpty() && preparaSegundaChave()) ConfereCaixaPesquisada(controle(def_.segundaChave));
}

void FormCadastro::retorna() {
    if (def_.sairLimpaCodigo && !codigo().trimmed().isEmpty()) {
        SuspendeFoco guarda;
        LimpaCampos(this);
        focaCodigo();
        return;
    }
    close();
}

void FormCadastro::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

void FormCadastro::keyPressEvent(QKeyEvent* e) {
    // Escape closes a register form only from its code box.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Formulario::keyPressEvent(e);
}
