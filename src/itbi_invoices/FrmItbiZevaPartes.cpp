// The declaration form: the buyer and the seller, the property unit, and
// their searches.
#include "FrmItbiZeva.h"

#include "ui_FrmItbiZeva.h"

#include "dam/ConsultaDam.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Foco.h"
#include "core/Globals.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"

namespace {

bool eh(const QWidget* novo, const QWidget* controle) {
    return novo && (novo == controle || controle->isAncestorOf(novo));
}

bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

const QString ContribuinteNaoCadastrado = QStringLiteral("Contribuinte não cadastrado!");

}  // namespace

// A code of six characters shows its taxpayer's name at once; a code no
// taxpayer has is emptied.
void FrmItbiZeva::mudaParte(QComboBox* caixa, QWidget* rotuloNome) {
    const QString codigo = caixa->currentText();
    if (codigo.size() != 6) return;
    const std::optional<DadosContribuinte> p = LeContribuinte(codigo);
    if (p) {
        DefineValorPrincipal(rotuloNome, p->nome);
        return;
    }
    caixa->clearEditText();
    DefineValorPrincipal(rotuloNome, QString());
    Mensagem(ContribuinteNaoCadastrado, vbInformation, windowTitle());
}

// The taxpayer of the box, looked up on leaving it: a closed one is warned
// about and accepted; an unknown one is emptied. True when found.
bool FrmItbiZeva::confereContribuinte(QComboBox* caixa, QWidget* rotuloNome) {
    const std::optional<DadosContribuinte> p = LeContribuinte(caixa->currentText().trimmed());
    if (!p) {
        caixa->clearEditText();
        DefineValorPrincipal(rotuloNome, QString());
        caixa->setFocus();
        Mensagem(ContribuinteNaoCadastrado, vbInformation, windowTitle());
        return false;
    }
    if (p->baixado)
        Mensagem(QStringLiteral("ATENÇÃO - Este Contribuinte não está ativo\rMotivo: ") + p->motivoBaixa, vbExclamation,
                 QStringLiteral("Busca Dados do Contribuinte"));
    DefineValorPrincipal(rotuloNome, p->nome);
    return true;
}

void FrmItbiZeva::saiAdquirente(QWidget* novoFoco) {
    QComboBox* c = ui->CboAdquirente;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    if (ehBotao(novoFoco) || eh(novoFoco, ui->cboCodigo) || eh(novoFoco, c)) return;
    if (c->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o contribuinte"), vbExclamation);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    confereContribuinte(c, ui->LblNomeAdquirente);
}

void FrmItbiZeva::saiTransmitente(QWidget* novoFoco) {
    QComboBox* c = ui->CboTransmitente;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    if (ehBotao(novoFoco) || eh(novoFoco, ui->cboCodigo) || eh(novoFoco, c) || eh(novoFoco, ui->CboAdquirente)) return;
    const QString codigo = c->currentText().trimmed();
    if (codigo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o contribuinte"), vbExclamation);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    if (codigo == ui->CboAdquirente->currentText().trimmed()) {
        Mensagem(QStringLiteral("Informe o adquirente corretamente"), vbExclamation);
        if (ui->CboAdquirente->isEnabled()) ui->CboAdquirente->setFocus();
        return;
    }
    if (!confereContribuinte(c, ui->LblNomeTransmitente)) return;
    // The seller should own the unit on the screen; with no unit there is
    // nobody to compare with. The clerk is sent back once; the same seller
    // left again is accepted (the register may lag behind the deed).
    if (ui->CboImovel->currentText().trimmed().isEmpty()) return;
    if (codigo != donoImovel_ && codigo != avisadoDono_) {
        avisadoDono_ = codigo;
        Mensagem(QStringLiteral("ATENÇÃO - Este imóvel não pertecente ao contribuinte em questão!"), vbExclamation,
                 QStringLiteral("ATENÇÃO"));
        c->setFocus();
    }
}

// The taxpayer search for the party of the button pressed; the chosen code
// goes into the box and is checked as a typed one. The button keeps the
// focus while the search is open.
void FrmItbiZeva::pesquisaParte(QPushButton* botao, QComboBox* caixa) {
    {
        SuspendeFoco guarda;
        botao->setFocus();
    }
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Todas, {}})) {
        EscreveNoControle(caixa, e->codigo);
        ConfereCaixaPesquisada(caixa);
    }
}

// A code of six characters shows its unit at once; in a new declaration the
// unit's title (registry office, book, sheets) and built area are copied.
void FrmItbiZeva::mudaImovel() {
    QComboBox* c = ui->CboImovel;
    const QString codigo = c->currentText();
    if (codigo.size() != 6) return;
    const bool nova = modoEdicao() == ModoEdicao::Inclusao;
    const std::optional<DadosUnidade> u = LeUnidade(codigo);
    if (!u) {
        for (QLabel* l : {ui->LblEnderecoImovel, ui->LblInscricao, ui->LblValorVenal, ui->LblAreaTerreno,
                          ui->LblAreaEdificada})
            l->clear();
        c->clearEditText();
        if (nova)
            for (QLineEdit* t : {ui->TxtCartorio, ui->TxtLivro, ui->TxtFolha}) t->clear();
        return;
    }
    // The seller is checked against the owner of the unit shown, however it
    // came into the box (typed, chosen, or loaded with the declaration).
    donoImovel_ = u->dono;
    ui->LblEnderecoImovel->setText(MontaEnderecoImovel(codigo));
    if (c->currentText() != u->cci) c->setEditText(u->cci);
    ui->LblInscricao->setText(MontaInscricaoImobiliaria(u->cci));
    const QString area = FormataValor(u->areaEdificada);
    ui->LblAreaEdificada->setText(area);
    if (!nova) return;
    ui->TxtCartorio->setText(u->cartorio);
    ui->TxtLivro->setText(u->livro);
    ui->TxtFolha->setText(u->folha);
    ui->MskAreaEdificada->setText(area);
}

// Leaving the unit: its owner becomes the seller.
void FrmItbiZeva::saiImovel(QWidget* novoFoco) {
    QComboBox* c = ui->CboImovel;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    if (!c->isEnabled() || eh(novoFoco, c) || eh(novoFoco, ui->CmdRetorna) || eh(novoFoco, ui->CmdLimpa) ||
        eh(novoFoco, ui->CmPesImovel))
        return;
    const QString codigo = c->currentText().trimmed();
    if (codigo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o imóvel"), vbExclamation);
        c->setFocus();
        return;
    }
    const std::optional<DadosUnidade> u = LeUnidade(codigo);
    if (!u) {
        ui->LblEnderecoImovel->clear();
        c->clearEditText();
        c->setFocus();
        Mensagem(QStringLiteral("Código de imóvel não cadastrado!"), vbExclamation, QStringLiteral("Pesquisa Imóvel"));
        return;
    }
    donoImovel_ = u->dono;
    avisadoDono_.clear();
    ui->CboTransmitente->setEditText(donoImovel_);
}

// The property search writes the chosen unit into CboImovel, which then has
// the focus without its entry or leaving steps.
void FrmItbiZeva::pesquisaImovel() {
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}))
        EscreveNoControle(ui->CboImovel, e->cci);
    {
        SuspendeFoco guarda;
        ui->CboImovel->setFocus();
    }
    // A unit chosen is taken as when the clerk leaves the box.
    if (!ui->CboImovel->currentText().trimmed().isEmpty()) saiImovel(nullptr);
}
