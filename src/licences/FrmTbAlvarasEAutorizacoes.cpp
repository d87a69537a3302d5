/*
 * Adds this register's own columns to the shared columns from definicaoTipo: validity, the
 * quantity and numbering ticks, the last number and the report name. It also keeps the last-number
 * box in step with the numbering tick, padding it to six digits on leaving and requiring it before
 * a numbering type is saved.
 */
#include "FrmTbAlvarasEAutorizacoes.h"

#include "ui_FrmTbAlvarasEAutorizacoes.h"

#include "core/Aparencia.h"
#include "core/Foco.h"
#include "core/Mensagens.h"

FrmTbAlvarasEAutorizacoes::FrmTbAlvarasEAutorizacoes(QWidget* parent)
    : FormTipoDocumento(parent), ui(std::make_unique<Ui::FrmTbAlvarasEAutorizacoes>()) {
    ui->setupUi(this);
    // The codes of this table have width 2.
    DefinicaoCadastro d = definicaoTipo(QStringLiteral("TbAlvarasEAutorizacoes"), QStringLiteral("Codigo"), 2,
                                         TabelaPesquisada::AlvaraAutorizacao);
    // The documents are numbered with six digits: the last number is kept whole.
    d.campos << inteiro(QStringLiteral("Validade"), ui->MskValidade, 5, 9999)
             << CampoCadastro::marcacao(QStringLiteral("ExigeQtd"), QStringLiteral("ChkExigeQtd"))
             << CampoCadastro::marcacao(QStringLiteral("GeraNumero"), QStringLiteral("ChkGeraNumero"))
             << inteiro(QStringLiteral("UltimoNumero"), ui->MskUltimoNumero, 6, 999999)
             << CampoCadastro::texto(QStringLiteral("NomeRPT"), QStringLiteral("TxtNomeRPT"));
    configuraTipo(d);
    // clicked fires only on a user's click, not when a loaded record sets the tick, so loading
    // does not change the box's state through this handler.
    connect(ui->ChkGeraNumero, &QCheckBox::clicked, this, [this](bool marcado) { ui->MskUltimoNumero->setEnabled(marcado); });
    Foco::aoSair(ui->MskUltimoNumero, [this](QWidget*) {
        const QString texto = ui->MskUltimoNumero->text().trimmed();
        // An empty box is left empty, and validaDados then decides whether that is allowed.
        if (!texto.isEmpty()) ui->MskUltimoNumero->setText(FormataNumero(texto, QStringLiteral("000000")));
    });
}

FrmTbAlvarasEAutorizacoes::~FrmTbAlvarasEAutorizacoes() = default;

void FrmTbAlvarasEAutorizacoes::novo() {
    FormTipoDocumento::novo();
    // A new type starts with the last-number box closed, and only ticking GeraNumero opens it.
    ui->MskUltimoNumero->setEnabled(false);
}

bool FrmTbAlvarasEAutorizacoes::validaDados() {
    if (!FormTipoDocumento::validaDados()) return false;
    // The check passes when the type does not number its documents, or when a last number has been
    // typed.
    if (!ui->ChkGeraNumero->isChecked() || !ui->MskUltimoNumero->text().trimmed().isEmpty()) return true;
    Mensagem(QStringLiteral("Informe o último número impresso"), vbInformation, windowTitle());
    if (ui->MskUltimoNumero->isEnabled()) ui->MskUltimoNumero->setFocus();
    return false;
}
