#include "FormContribuinte.h"

#include "Contribuintes.h"
#include "ExtratoPessoa.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

FormContribuinte::FormContribuinte(QWidget* parent) : FormCadastro(parent) {}

FormContribuinte::~FormContribuinte() = default;

DefinicaoCadastro FormContribuinte::definicaoPessoa(const QString& tipoPessoa) {
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbPessoas");
    d.colunaCodigo = QStringLiteral("CodPessoa");
    d.larguraCodigo = 6;
    d.contador = QStringLiteral("TbContribuintes");
    d.larguraContador = 6;
    d.primeiroCampo = QStringLiteral("TxtNome_Razao");
    d.formPesquisa = QStringLiteral("FrmPesqPessoa");
    d.tabelaGrande = true;
    d.sairLimpaCodigo = true;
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

CampoCadastro FormContribuinte::inicio(const char* coluna, const char* controle, int n) const {
    CampoCadastro c = texto(coluna, controle);
    const QString nome = c.controle;
    c.valor = [this, nome, n] { return ValorSql::texto(ValorPrincipal(this->controle(nome)).left(n)); };
    return c;
}

void FormContribuinte::preparaCodificado(QComboBox* combo, const QStringList& itens, bool vazioSeDesconhecido,
                                         bool umCaractere) {
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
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
            return tecla != Qt::Key_Backspace && t.size() == 1 && t.at(0).isPrint() && combo->currentText().size() == 1;
        });
}

void FormContribuinte::preparaNatureza(QComboBox* combo, const QString& sqlItens) {
    PreencheCombo(combo, sqlItens, ColunaItemNatureza());
    for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, combo->itemText(i).toUpper());
    combo->setCurrentIndex(-1);
    connect(combo, &QComboBox::editTextChanged, this, [this, combo](const QString& texto) {
        protegido([&] {
            const QString completo = ExpandeNatureza(texto);
            if (completo != texto) combo->setEditText(completo);
        });
    });
    Foco::aoSair(combo, [combo](QWidget*) {
        if (!NaturezaDeAutonomo(combo->currentText())) return;
        Mensagem(QStringLiteral("Cadastre os autônomos na tela específica!"), vbCritical);
        if (combo->isEnabled()) combo->setFocus();
    });
}

void FormContribuinte::preparaNome(QLineEdit* caixa, std::function<bool()> permitido) {
    Foco::aoSair(caixa, [this, caixa, permitido](QWidget* novoFoco) {
        if (novoFoco && novoFoco->objectName().left(3).toUpper() == QLatin1String("CMD")) return;
        if (caixa->text().trimmed().isEmpty()) return;
        protegido([&] { confereDuplicado(caixa, caixa->text(), QStringLiteral("Nome_Razao"), permitido()); });
    });
}

void FormContribuinte::preparaDocumento(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&),
                                        std::function<bool()> permitido) {
    Foco::aoSair(caixa, [this, caixa, coluna, valida, permitido](QWidget* novoFoco) {
        const QString numero = SoDigitos(caixa->displayText());
        if (numero.isEmpty() || !novoFoco) return;
        for (const char* nome : {"TxtNome_Razao", "CmdLimpa", "CmdRetorna"})
            if (novoFoco->objectName() == QLatin1String(nome)) return;
        if (!documentoValido(caixa, coluna, valida)) return;
        protegido([&] { confereDuplicado(caixa, numero, coluna, permitido()); });
    });
}

bool FormContribuinte::documentoValido(QLineEdit* caixa, const QString& coluna, bool (*valida)(const QString&)) {
    const QString numero = SoDigitos(caixa->displayText());
    if (numero.isEmpty() || valida(numero)) return true;
    Mensagem(coluna + QStringLiteral(" inválido"), vbInformation, windowTitle());
    if (caixa->isEnabled()) caixa->setFocus();
    return false;
}

void FormContribuinte::preparaEndereco(const QList<QPair<QComboBox*, QWidget*>>& estados) {
    auto* tipos = Forms::controle<QComboBox>(this, QStringLiteral("CboTipoLogra"));
    PreencheCombo(tipos, QStringLiteral("select Descricao from TbTipoLogradouro"), QStringLiteral("Descricao"), true);
    InstalaAutoCompletar(tipos);
    for (const auto& [combo, rotulo] : estados) {
        CarregaUF(combo);
        combo->setCurrentIndex(-1);
        InstalaAutoCompletar(combo);
        QWidget* r = rotulo;
        QComboBox* c = combo;
        Foco::aoSair(combo, [c, r](QWidget*) { MostraNomeUF(c->currentText().left(2), r); });
    }
}

void FormContribuinte::preparaEmail(QLineEdit* caixa) { teclado()->defineLetras(caixa, FiltroTeclado::Letras::Minusculas); }

bool FormContribuinte::confereDuplicado(QWidget* caixa, const QString& valor, const QString& coluna, bool permitido) {
    if (ChecaDuplicidade(valor, QStringLiteral("TbPessoas"), coluna, permitido, QStringLiteral("CodPessoa"),
                         QStringLiteral("CodPessoa"), codigoProprio()))
        return true;
    if (caixa->isEnabled()) caixa->setFocus();
    return false;
}

QString FormContribuinte::codigoProprio() const {
    return modoEdicao() == QLatin1String("I") ? QString() : codigo();
}

void FormContribuinte::aposCarregar(bool achou) {
    if (achou) controle(QStringLiteral("CmdNovo"))->setEnabled(false);
}

void FormContribuinte::limpa() {
    SuspendeFoco guarda;
    const QString nome = ValorPrincipal(controle(definicao().primeiroCampo));
    if (!modoEdicao().isEmpty() && !nome.trimmed().isEmpty()) {
        LimpaCampos(this, definicao().caixaCodigo);
        focaPrimeiroCampo();
        return;
    }
    LimpaCampos(this);
    focaCodigo();
}

void FormContribuinte::deixaCodigo(QWidget* novoFoco) {
    if (!codigo().trimmed().isEmpty()) LimpaCampos(this, definicao().caixaCodigo);
    FormCadastro::deixaCodigo(novoFoco);
}

void FormContribuinte::MostraRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<Relatorio> r;
    try {
        r = prepara();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    report_ = std::move(r);
    NomeFormAtivo = objectName();
    EnviaRelatorio(*report_, DestinoRelatorio::Video);
}

void FormContribuinte::ImpressaoIndisponivel(const QString& item) {
    Mensagem(QStringLiteral("A impressão \"%1\" ainda não está disponível nesta versão do sistema.").arg(item),
             vbInformation, windowTitle());
}

void FormContribuinte::ImprimeExtratoPessoa(const QString& codigo, const QString& tipoRel) {
    try {
        MostraRelatorio([&] { return PreparaExtratoPessoa(codigo, tipoRel); });
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroImpressaoExtrato(e.numero(), e.descricao()), vbCritical, QStringLiteral("Impressão do DUAM"));
    }
}
