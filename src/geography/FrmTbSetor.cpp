/*
 * Sets up a register form over TbBairro whose three-digit code comes from the TbBairro counter.
 * The code is stored with the district, the creation date, the official and usual names, and the
 * general postal code. The district combo lists the codes in TbDistrito and is completed to two
 * characters when left.
 */
#include "FrmTbSetor.h"

#include "Geografia.h"
#include "ui_FrmTbSetor.h"

#include "core/Combos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/Teclado.h"

FrmTbSetor::FrmTbSetor(QWidget* parent) : FormCadastro(parent), ui(std::make_unique<Ui::FrmTbSetor>()) {
    ui->setupUi(this);
    // The date box takes the masked form dd/mm/yyyy.
    ui->MskData_Lancamento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // The postal code is stored as shown: blanks where nothing was typed.
    ui->MskCep_Geral->setInputMask(MascaraQt(QStringLiteral("##.###-###"), QLatin1Char(' ')));
    ui->CboDistrito->setCompleter(nullptr);
    DefinicaoCadastro d;
    d.tabela = QStringLiteral("TbBairro");
    d.tabelaPesquisada = TabelaPesquisada::Bairro;
    d.colunaCodigo = QStringLiteral("CodBairro");
    d.larguraCodigo = 3;
    d.contador = QStringLiteral("TbBairro");
    d.larguraContador = 3;
    d.primeiroCampo = QStringLiteral("CboDistrito");
    d.obrigatorios = {QStringLiteral("TxtNomenclatura_Oficial"), QStringLiteral("TxtNomenclatura_Usual")};
    d.campos = {CampoCadastro::texto(QStringLiteral("Distrito"), QStringLiteral("CboDistrito")),
                CampoCadastro::data(QStringLiteral("DataLancamento"), QStringLiteral("MskData_Lancamento")),
                CampoCadastro::texto(QStringLiteral("NomeOficial"), QStringLiteral("TxtNomenclatura_Oficial")),
                CampoCadastro::texto(QStringLiteral("NomeUsual"), QStringLiteral("TxtNomenclatura_Usual")),
                CampoCadastro::mascara(QStringLiteral("CEPGERAL"), QStringLiteral("MskCep_Geral"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 4800;
    configura(d);

    // The district is typed as its code, two digits, and not looked up.
    teclado()->defineCaixaDigitos(ui->CboDistrito, 2);
    // The district is completed on every leave, whichever widget takes the focus next.
    Foco::aoSair(ui->CboDistrito, [this](QWidget*) { CompletaCodigo(ui->CboDistrito, 2); });
}

FrmTbSetor::~FrmTbSetor() = default;

void FrmTbSetor::carregaListas() {
    // The base lists load first, then the district codes in order.
    FormCadastro::carregaListas();
    PreencheCombo(ui->CboDistrito, QStringLiteral("select Distrito from TbDistrito order by Distrito"),
                  QStringLiteral("Distrito"));
}
