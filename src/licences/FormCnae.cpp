/*
 * Builds on the register flow with what the activity-classification levels share. definicaoCnae
 * and camposValores give the definition and the value columns, which configuraNivel loads.
 * preparaValores must come after it, because it looks the value boxes up by name among the loaded
 * controls. On Gravar, validaDados checks the values, the required code and the clerk's
 * confirmation. CmdAtualizaCnae runs empurra, which reads the same values through valoresDaTela
 * and hands them to the level's write function.
 */
#include "FormCnae.h"

#include "core/Aparencia.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Index i of this array feeds valor1, valor2 and valor3 in that order in valoresDaTela.
const char* const CaixasValor[] = {"MskValor1", "MskValor2", "MskValor3"};

// An amount typed as 1.234,56; an empty box is zero.
std::optional<Decimal> leValor(const QString& texto) {
    const QString t = texto.trimmed();
    // Blank text, or text starting with '_', reads as zero. Text that is not an amount returns
    // nothing, and valoresDaTela refuses it.
    if (t.isEmpty() || t.startsWith('_')) return Decimal();
    return Decimal::leDigitado(t);
}

}  // namespace

FormCnae::FormCnae(QWidget* parent) : FormCadastro(parent) {}

// Unlike the document-type registers, no counter is set here, so a new code must be typed by the
// clerk.
DefinicaoCadastro FormCnae::definicaoCnae(const QString& tabela, const QString& coluna, int largura,
                                          TabelaPesquisada pesquisada) {
    DefinicaoCadastro d;
    d.tabela = tabela;
    d.tabelaPesquisada = pesquisada;
    d.colunaCodigo = coluna;
    d.larguraCodigo = largura;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao"))};
    // A key the code box refuses is dropped; the search button searches.
    d.pesquisaPorTecla = false;
    // Sair with a record on the screen goes back to the code box.
    d.sairLimpaCodigo = true;
    return d;
}

QVector<CampoCadastro> FormCnae::camposValores() {
    return {CampoCadastro::valorMonetario(QStringLiteral("Valor1"), QStringLiteral("MskValor1")),
            CampoCadastro::valorMonetario(QStringLiteral("Valor2"), QStringLiteral("MskValor2")),
            CampoCadastro::valorMonetario(QStringLiteral("Valor3"), QStringLiteral("MskValor3")),
            CampoCadastro::marcacao(QStringLiteral("DMS"), QStringLiteral("ChkDms"))};
}

// The size goes into the definition before configura is run, so the form is built at it. An empty
// semCodigo_ skips the required-code check in validaDados.
void FormCnae::configuraNivel(DefinicaoCadastro d, int larguraTwips, int alturaTwips, const QString& semCodigo,
                              const QString& formados) {
    d.larguraTwips = larguraTwips;
    d.alturaTwips = alturaTwips;
    configura(std::move(d));
    semCodigo_ = semCodigo;
    formados_ = formados;
}

void FormCnae::preparaValores(std::optional<Empurrao> empurrao) {
    for (const char* nome : CaixasValor) {
        auto* caixa = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(nome)));
        caixa->setAlignment(Qt::AlignRight);
        // On leaving a box, a readable amount is rewritten rounded to two places (a typed 1234,5
        // shows as 1.234,50). Text that cannot be read stays as typed, so Gravar can refuse it.
        Foco::aoSair(caixa, [caixa](QWidget*) {
            const QString t = caixa->text().trimmed();
            if (t.isEmpty()) return;
            if (const auto d = Decimal::leDigitado(t)) caixa->setText(FormataValor(d->arredonda(2)));
        });
    }
    empurrao_ = std::move(empurrao);
    // Without a push the button is neither wired nor enabled here; forms without CmdAtualizaCnae
    // stop at this point.
    if (!empurrao_) return;
    auto* botao = qobject_cast<QPushButton*>(controle(QStringLiteral("CmdAtualizaCnae")));
    // Only the first two values decide whether the push is offered; the services-tax value alone
    // does not.
    for (const char* nome : {"MskValor1", "MskValor2"})
        connect(qobject_cast<QLineEdit*>(controle(QString::fromLatin1(nome))), &QLineEdit::textChanged, this,
                [this] { acertaEmpurrao(); });
    connect(botao, &QPushButton::clicked, this, [this] { protegido([this] { empurra(); }); });
    // Sets the button's state for values already on the screen, since textChanged only fires on
    // later edits.
    acertaEmpurrao();
}

void FormCnae::acertaEmpurrao() {
    const Decimal zero;
    bool positivo = false;
    for (const char* nome : {"MskValor1", "MskValor2"}) {
        const auto v = leValor(ValorPrincipal(controle(QString::fromLatin1(nome))));
        // An unreadable box counts as not positive, so values 0,00 and 5,00 enable the button
        // while 0,00 and "abc" do not.
        positivo = positivo || (v && *v > zero);
    }
    controle(QStringLiteral("CmdAtualizaCnae"))->setEnabled(positivo);
}

std::optional<ValoresCnae> FormCnae::valoresDaTela() {
    Decimal lidos[3];
    for (int i = 0; i < 3; ++i) {
        QWidget* caixa = controle(QString::fromLatin1(CaixasValor[i]));
        const auto v = leValor(ValorPrincipal(caixa));
        // The first bad box stops the loop, and it takes the focus only while enabled. A negative
        // amount is refused in the same way as unreadable text.
        if (!v || v->isNegative()) {
            Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
            if (caixa->isEnabled()) caixa->setFocus();
            return std::nullopt;
        }
        lidos[i] = v->arredonda(2);
    }
    ValoresCnae r;
    r.valor1 = lidos[0];
    r.valor2 = lidos[1];
    r.valor3 = lidos[2];
    r.dms = ValorPrincipal(controle(QStringLiteral("ChkDms"))) == QLatin1String("1");
    // The reference codes are read only on the forms that have these controls. Elsewhere they stay
    // empty, and atribuicoes leaves their columns out.
    if (QWidget* ctm = ProcuraControle(this, QStringLiteral("txtCodCTM"))) r.codCTM = ValorPrincipal(ctm);
    if (QWidget* lc = ProcuraControle(this, QStringLiteral("CboLc116"))) r.codLC116 = ValorPrincipal(lc);
    return r;
}

bool FormCnae::validaDados() {
    if (!FormCadastro::validaDados()) return false;
    // The values are checked only on forms that have value boxes; the others go straight on to the
    // inclusion checks.
    if (ProcuraControle(this, QStringLiteral("MskValor1")) && !valoresDaTela()) return false;
    // The code and the warning apply only to a new record; an alteration is accepted once its
    // values pass.
    if (modoEdicao() != ModoEdicao::Inclusao) return true;
    if (!semCodigo_.isEmpty() && codigo().trimmed().isEmpty()) {
        Mensagem(semCodigo_, vbInformation, windowTitle());
        focaCodigo();
        return false;
    }
    const int resposta = Mensagem(QStringLiteral("ATENÇÃO - A Codificação CNAE-Fiscal só deve ser atualizada") + '\r' +
                                      QStringLiteral("pelos %1 formados pelo CONCLA/IBGE. A criação de códigos "
                                                     "independentes irá atrapalhar")
                                          .arg(formados_) +
                                      '\r' +
                                      QStringLiteral("a padronização e troca de informações entre os municípios e "
                                                     "estados brasileiros."),
                                  vbYesNo | vbQuestion, windowTitle());
    // Any answer but Yes cancels the save, and nothing is written.
    return resposta == vbYes;
}

void FormCnae::empurra() {
    // The values pushed down are those of the record on the screen, loaded
    // or being typed; an emptied form pushes nothing.
    if (!registroNaTela() && modoEdicao() != ModoEdicao::Inclusao) return;
    // The question comes before the values are read, so a No never triggers a refusal message for
    // a bad box.
    const int resposta = Mensagem(empurrao_->pergunta, vbYesNo | vbQuestion, windowTitle());
    if (resposta != vbYes) return;
    const auto valores = valoresDaTela();
    if (!valores) return;
    // An alteration of the level below: the clerk's alter right on this form.
    if (AutorizaGravacao(objectName(), empurrao_->tabela, ModoEdicao::Alteracao, {}) != ResultadoGravacao::Gravado) return;
    // The trimmed code on the screen names the parent level. On a database error only the error is
    // shown, without "Processo concluído".
    if (const Desfecho r = empurrao_->escreve(codigo().trimmed(), *valores); r.falhou()) {
        MostraErroBanco(r.erro.numero, r.erro.descricao);
        return;
    }
    Mensagem(QStringLiteral("Processo concluído"), vbInformation, windowTitle());
}
