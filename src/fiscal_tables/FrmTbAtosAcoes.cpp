/*
 * Edits one act or public service: a group, a principal revenue and up to four more revenues, each
 * typed as a code in a combo box whose label shows that code's description. The six boxes are
 * described once in ligacoes_, and one change handler and one focus-leave handler serve them all.
 * The register definition maps the controls to TbAtosAcoes columns, with four-digit codes taken
 * from the TbAtosAcoes counter.
 */
#include "FrmTbAtosAcoes.h"

#include "Frame.h"
#include "ui_FrmTbAtosAcoes.h"

#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Combos.h"

namespace {

}  // namespace

FrmTbAtosAcoes::FrmTbAtosAcoes(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbAtosAcoes>()) {
    ui->setupUi(this);
    const QString receitas = QStringLiteral("TbReceitas");
    // Only the principal revenue has soCompleto set, so its label is looked up while typing only
    // once three characters are in; the group and the other revenues look up on every edit.
    ligacoes_ = {
        {ui->CboGrupo, ui->LblGrupo, QStringLiteral("TbGrupoAtosAcoes"), QStringLiteral("Grupo"),
         QStringLiteral("Grupo não cadastrado!"), false},
        {ui->CboReceita, ui->LblReceita, receitas, QStringLiteral("Receita"), QStringLiteral("Receita não cadastrada!"), true},
        {ui->CboReceita2, ui->LblReceita2, receitas, QStringLiteral("Receita"), QStringLiteral("Receita2 não cadastrada!"), false},
        {ui->CboReceita3, ui->LblReceita3, receitas, QStringLiteral("Receita"), QStringLiteral("Receita3 não cadastrada!"), false},
        {ui->CboReceita4, ui->LblReceita4, receitas, QStringLiteral("Receita"), QStringLiteral("Receita4 não cadastrada!"), false},
        {ui->CboReceita5, ui->LblReceita5, receitas, QStringLiteral("Receita"), QStringLiteral("Receita5 não cadastrada!"), false},
    };
    // Completion is switched off on every box, so a typed code is not completed from the listed
    // items.
    for (const Ligacao& l : ligacoes_) l.caixa->setCompleter(nullptr);

    DefinicaoCadastro d = DefinicaoFiscal();
    d.tabela = QStringLiteral("TbAtosAcoes");
    d.colunaCodigo = QStringLiteral("Codigo");
    d.larguraCodigo = 4;
    d.contador = QStringLiteral("TbAtosAcoes");
    d.larguraContador = 4;
    d.primeiroCampo = QStringLiteral("CboGrupo");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    // The description is written upper-cased, whatever case was typed.
    CampoCadastro descricao = CampoCadastro::variavel(QStringLiteral("Descricao"),
                                                      [this] { return ValorSql::texto(ui->TxtDescricao->text().toUpper()); });
    descricao.controle = QStringLiteral("TxtDescricao");
    descricao.carrega = true;
    d.campos = {CampoCadastro::texto(QStringLiteral("Grupo"), QStringLiteral("CboGrupo")),
                CampoCadastro::texto(QStringLiteral("Receita"), QStringLiteral("CboReceita")),
                CampoCadastro::texto(QStringLiteral("Receita2"), QStringLiteral("CboReceita2")),
                CampoCadastro::texto(QStringLiteral("Receita3"), QStringLiteral("CboReceita3")),
                CampoCadastro::texto(QStringLiteral("Receita4"), QStringLiteral("CboReceita4")),
                CampoCadastro::texto(QStringLiteral("Receita5"), QStringLiteral("CboReceita5")),
                CampoCadastro::marcacao(QStringLiteral("Imovel"), QStringLiteral("ChkImovel")),
                CampoCadastro::marcacao(QStringLiteral("Inscricao_Municipal"), QStringLiteral("ChkInscricao")),
                descricao,
                CampoCadastro::valorMonetario(QStringLiteral("Valor_Fixo"), QStringLiteral("MskValor_Fixo")),
                CampoCadastro::valorMonetario(QStringLiteral("Valor_por_Und"), QStringLiteral("MskValor_por_Und")),
                CampoCadastro::texto(QStringLiteral("DescricaoUnidade"), QStringLiteral("TxtDescricaoUnidade")),
                CampoCadastro::marcacao(QStringLiteral("IgnorarFormula"), QStringLiteral("ChkIgnorarFormula")),
                CampoCadastro::marcacao(QStringLiteral("BaseCalculo"), QStringLiteral("ChkBaseCalc"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 6780;
    configura(d);

    // Each box takes up to three digits. The lambdas capture the Ligacao by value, so each handler
    // keeps its own box, label, table and message.
    for (const Ligacao& l : ligacoes_) {
        teclado()->defineCaixaDigitos(l.caixa, 3);
        connect(l.caixa, &QComboBox::editTextChanged, this, [this, l] { protegido([&] { caixaMudou(l); }); });
        Foco::aoSair(l.caixa, [this, l](QWidget*) { protegido([&] { saiCaixa(l); }); });
    }
    // The unit is named only for an act priced per unit.
    Foco::aoSair(ui->MskValor_por_Und,
                 [this](QWidget*) { ui->TxtDescricaoUnidade->setEnabled(!ui->MskValor_por_Und->text().isEmpty()); });
}

FrmTbAtosAcoes::~FrmTbAtosAcoes() = default;

void FrmTbAtosAcoes::carregaListas() {
    FormCadastro::carregaListas();
    // Only the group and principal revenue boxes get item lists; the other four revenue boxes are
    // filled only by typing a code.
    PreencheCombo(ui->CboGrupo, QStringLiteral("select * from TbGrupoAtosAcoes"), QStringLiteral("Grupo"));
    PreencheCombo(ui->CboReceita, QStringLiteral("select * from TbReceitas"), QStringLiteral("Receita"));
}

void FrmTbAtosAcoes::caixaMudou(const Ligacao& l) {
    const QString texto = l.caixa->currentText();
    // For the principal revenue, "12" does no lookup and leaves the label as it was, while "012"
    // looks it up.
    if (l.soCompleto && texto.trimmed().size() != 3) return;
    // The description is looked up in the box's table by its code column, on every qualifying
    // edit.
    l.rotulo->setText(BuscaValor(l.tabela, l.coluna, texto, QStringLiteral("Descricao")));
}

void FrmTbAtosAcoes::saiCaixa(const Ligacao& l) {
    const QString texto = l.caixa->currentText().trimmed();
    if (texto.isEmpty()) return;
    // The code is zero-padded to three digits before the lookup, e.g. "7" becomes "007", so the
    // query below compares the padded text.
    l.caixa->setEditText(FormataNumero(texto, QStringLiteral("000")));
    Recordset rs = LeConsulta(QStringLiteral("select * from ") + l.tabela + QStringLiteral(" where ") + l.coluna +
                              QStringLiteral(" = ") + Aspas(l.caixa->currentText()));
    if (!rs.vazio()) {
        l.rotulo->setText(rs.texto(QStringLiteral("Descricao")).trimmed());
        return;
    }
    // An unknown code clears the label, warns with the box's own message and sends focus back to
    // the box; the typed text is kept.
    l.rotulo->clear();
    Mensagem(l.mensagem, vbExclamation);
    l.caixa->setFocus();
}
