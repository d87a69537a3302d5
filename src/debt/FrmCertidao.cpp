/*
 * Issues and reprints debt certificates for a key that is either a taxpayer's CNPJ or CPF or a
 * property unit's code. Leaving the key box runs ProcuraChave, which fills tipo_, contribuinte_
 * and imovel_, shows the person's name or the unit's address, enables processing and lists the
 * key's certificates. Entering the box again clears all of that and disables processing, so a
 * certificate is issued only right after a successful lookup. processa builds a PedidoCertidao
 * from that state for GeraCertidao and then prints through ImprimeCertidao. The report it opens is
 * kept in report_ for Report().
 */
#include "FrmCertidao.h"

#include "Certidao.h"
#include "ui_FrmCertidao.h"

#include "dam_print/ChamadaCertidao.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTime>

FrmCertidao::FrmCertidao(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmCertidao>()) {
    ui->setupUi(this);
    new FiltroTeclado(this);
    AplicaCores(this);
    ui->CmdPesqImovel->setVisible(false);
    ui->CboChave->setInsertPolicy(QComboBox::NoInsert);
    // Fourteen digits fit a CNPJ; mudaTipo cuts this to 6 when the key is a unit.
    ui->CboChave->lineEdit()->setMaxLength(14);
    ui->CboChave->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->CboChave));
    AlargaCaixaAoCodigo(ui->CboChave, 14);  // a CNPJ, the longest key
    ui->CboFinalidade->lineEdit()->setMaxLength(30);
    // The purpose starts empty, so processa asks for it before anything is issued.
    ui->CboFinalidade->setCurrentText(QString());
    QVector<ModeloGrade::Coluna> colunas;
    // Each name is used both as the field read and as the column heading.
    for (const char* c : {"Numero", "CNPJ", "CPF", "Contribuinte", "Imovel", "Tipo", "Emissao", "Horario", "Validade",
                          "Resultado", "Finalidade", "Validacao", "Local", "Usuario"})
        colunas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    PreparaGrade(ui->DataGCertidoes, colunas);

    // toggled fires on the button that loses the check as well as on the one that gains it; the
    // test runs mudaTipo once per switch.
    connect(ui->OptTipo_0, &QRadioButton::toggled, this, [this](bool m) { if (m) mudaTipo(); });
    connect(ui->OptTipo_1, &QRadioButton::toggled, this, [this](bool m) { if (m) mudaTipo(); });
    for (QRadioButton* o : {ui->OptDoc_0, ui->OptDoc_1})
        connect(o, &QRadioButton::toggled, this, [this](bool m) {
            if (!m) return;
            // A change of document kind refills the key list from the other column. PopulaCodigo
            // puts the typed text back, but the earlier name no longer matches, so it is cleared.
            PopulaCodigo(QStringLiteral("C"));
            ui->LblDescricao->clear();
        });
    // Whatever an earlier lookup found is dropped as soon as the key box gets the focus.
    Foco::aoEntrar(ui->CboChave, [this] { entraChave(); });
    Foco::aoSair(ui->CboChave, [this](QWidget* novo) {
        // No lookup when the focus goes nowhere, stays in the box, or moves to a button whose
        // object name starts with "CMD" in any case. A click on the search or the return button
        // therefore does not first raise "not registered" for a half-typed key.
        if (!novo || novo == ui->CboChave || novo->objectName().left(3).toUpper() == QLatin1String("CMD")) return;
        ProcuraChave();
    });
    connect(ui->CmdConsulta, &QPushButton::clicked, this, [this] { pesquisaChave(true); });
    // This button is shown only while the unit option is on, so the unit search is what it opens.
    connect(ui->CmdPesqImovel, &QPushButton::clicked, this, [this] { pesquisaChave(contribuinte()); });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, &FrmCertidao::processa);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->DataGCertidoes, &QTableView::clicked, this, &FrmCertidao::reimprime);
    // The menus turned off at the end of the constructor come back when the form is unloaded.
    connect(this, &Formulario::descarregado, this, [] { HabilitaMenus(true); });

    // The order matters: the key list is filled for the initial options, the starting list is
    // shown, and only then may the caller's key switch the options and run a lookup.
    mudaTipo();
    BuscaCertidoes(QStringLiteral("P"), QString());
    tomaChaveDoChamador();
    HabilitaMenus(false);
}

FrmCertidao::~FrmCertidao() = default;

bool FrmCertidao::contribuinte() const { return ui->OptTipo_0->isChecked(); }
bool FrmCertidao::cnpj() const { return ui->OptDoc_0->isChecked(); }

void FrmCertidao::pesquisaChave(bool pessoa) {
    if (pessoa) {
        // The taxpayer's document of the kind chosen; firms are listed until
        // an argument is typed.
        const std::optional<EscolhaPessoa> e =
            Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::JuridicasSemArgumento, {}}, windowTitle());
        if (!e) return;
        // The same person yields a CNPJ or a CPF, depending on the document option in force.
        EscreveNoControle(ui->CboChave, cnpj() ? e->cnpj : e->cpf);
    } else {
        const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}, windowTitle());
        if (!e) return;
        EscreveNoControle(ui->CboChave, e->cci);
    }
    // The key chosen is looked up as a typed one; the purpose stays.
    ConfereCaixaPesquisada(ui->CboChave);
}

void FrmCertidao::tomaChaveDoChamador() {
    const ChamadaCertidao chamada = TomaPedido(DialogoCertidao);
    // The caller's taxpayer, else its unit.
    const QString pessoa = chamada.contribuinte.trimmed();
    QString chave;
    // A taxpayer code of "0" counts as none, and the unit is tried instead.
    if (!pessoa.isEmpty() && pessoa != QLatin1String("0")) {
        const Recordset rs = LeConsulta(QStringLiteral("select TipoPessoa, CPF, CNPJ from TbPessoas where CodPessoa = ") + Aspas(pessoa));
        // An unknown taxpayer leaves the form as it opened, with no message.
        if (rs.vazio()) return;
        // TipoPessoa "1" selects the CPF option and column; any other value selects CNPJ.
        const bool fisica = rs.texto(QStringLiteral("TipoPessoa")) == QLatin1String("1");
        ui->OptTipo_0->setChecked(true);
        (fisica ? ui->OptDoc_1 : ui->OptDoc_0)->setChecked(true);
        chave = rs.texto(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")).trimmed();
        if (chave.isEmpty()) {
            Mensagem(fisica ? QStringLiteral("Contribuinte sem CPF - A Emissão da certidão não é possível")
                            : QStringLiteral("Contribuinte sem CNPJ - A Emissão da certidão não é possível"),
                     vbInformation, windowTitle());
            // Without the document there is nothing to look up, so processing stays off and the
            // lookup is skipped.
            ui->CmdProcessa->setEnabled(false);
            return;
        }
    } else {
        const QString imovel = chamada.imovel.trimmed();
        // Only a unit that exists becomes the key; otherwise nothing is set.
        if (imovel.isEmpty() || LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(imovel)).vazio())
            return;
        ui->OptTipo_1->setChecked(true);
        chave = imovel;
    }
    ui->CboChave->setCurrentText(chave);
    ProcuraChave();
    // As after leaving the key box: the purpose is asked next.
    if (ui->CmdProcessa->isEnabled()) ui->CboFinalidade->setFocus();
}

void FrmCertidao::mudaTipo() {
    const bool c = contribuinte();
    PopulaCodigo(c ? QStringLiteral("C") : QStringLiteral("I"));
    ui->CmdPesqImovel->setVisible(!c);
    ui->CmdConsulta->setVisible(c);
    ui->OptDoc_0->setVisible(c);
    ui->OptDoc_1->setVisible(c);
    ui->CboChave->lineEdit()->setMaxLength(c ? 14 : 6);
}

void FrmCertidao::PopulaCodigo(const QString& tipo) {
    // clear() also drops the edit text, so it is saved here and restored at the end.
    const QString texto = ui->CboChave->currentText();
    ui->CboChave->clear();
    QString sql;
    if (tipo == QLatin1String("C")) {
        const QString col = cnpj() ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        // At most 100 non-empty documents of the chosen kind, in no set order; units come highest
        // code first.
        sql = QStringLiteral("select ") + col + QStringLiteral(" as Chave from TbPessoas where ") + col +
              QStringLiteral(" <> '' limit 100");
    } else {
        sql = QStringLiteral("select CCI as Chave from TbUndImobiliaria order by CCI desc limit 100");
    }
    const Recordset rs = LeConsulta(sql);
    for (int i = 0; i < rs.recordCount(); ++i)
        if (!rs.valor(i, QStringLiteral("Chave")).isNull()) ui->CboChave->addItem(rs.texto(i, QStringLiteral("Chave")));
    ui->CboChave->setCurrentText(texto);
}

void FrmCertidao::entraChave() {
    contribuinte_.clear();
    imovel_.clear();
    BuscaCertidoes(QStringLiteral("P"), QString());
    ui->CmdProcessa->setEnabled(false);
    ui->LblDescricao->clear();
    ui->CboFinalidade->setCurrentText(QString());
}

void FrmCertidao::ProcuraChave() {
    // An empty key does nothing, and processing stays as entraChave left it: disabled.
    QString chave = ui->CboChave->currentText().trimmed();
    if (chave.isEmpty()) return;
    if (contribuinte()) {
        tipo_ = QStringLiteral("C");
        // Several taxpayers may share a document (reimprime warns of this), so the rows are
        // ordered by taxpayer code.
        const Recordset rs = LeConsulta(QStringLiteral("select CodPessoa, Nome_Razao from TbPessoas where ") +
                                        (cnpj() ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(" = ") +
                                        Aspas(chave) + QStringLiteral(" order by CodPessoa"));
        if (rs.vazio()) {
            // A key that is not registered is erased and the focus goes back to it; processing
            // stays disabled.
            ui->CboChave->setCurrentText(QString());
            ui->LblDescricao->clear();
            ui->CboChave->setFocus();
            Mensagem(QStringLiteral("Contribuinte não cadastrado"), vbInformation, QStringLiteral("ATENÇÃO"));
            return;
        }
        ui->LblDescricao->setText(rs.texto(QStringLiteral("Nome_Razao")));
        contribuinte_ = rs.texto(QStringLiteral("CodPessoa"));
        imovel_.clear();
    } else {
        // Unit codes are zero-padded to six digits and written back, e.g. "42" becomes "000042".
        chave = chave.rightJustified(6, QLatin1Char('0'));
        ui->CboChave->setCurrentText(chave);
        tipo_ = QStringLiteral("I");
        const Recordset rs = LeConsulta(QStringLiteral("select CCI, CodPessoa from TbUndImobiliaria where CCI = ") + Aspas(chave));
        if (rs.vazio()) {
            Mensagem(QStringLiteral("Código de Imóvel Inexistente"), vbInformation, QStringLiteral("Procura Código de Imóvel"));
            ui->LblDescricao->clear();
            ui->CboChave->setCurrentText(QString());
            ui->CboChave->setFocus();
            return;
        }
        // The unit's owner becomes the taxpayer of the request.
        contribuinte_ = rs.texto(QStringLiteral("CodPessoa"));
        imovel_ = chave;
        ui->LblDescricao->setText(MontaEnderecoImovel(chave));
    }
    ui->CmdProcessa->setEnabled(true);
    BuscaCertidoes(tipo_, chave);
}

void FrmCertidao::BuscaCertidoes(const QString& tipoCert, const QString& chave) {
    QString cond;
    // Taxpayer keys filter on the column of the current document option, and unit keys on Imovel.
    // Anything else, such as "P", falls back to a fixed CPF condition. The newest numbers come
    // first.
    if (tipoCert == QLatin1String("C"))
        cond = (cnpj() ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(" = ") + Aspas(chave);
    else if (tipoCert == QLatin1String("I"))
        cond = QStringLiteral("Imovel = ") + Aspas(chave);
    else
        cond = QStringLiteral("CPF = '99999999999'");
    MostraNaGrade(ui->DataGCertidoes, LeConsulta(QStringLiteral("select * from TbCertidao where ") + cond +
                                                 QStringLiteral(" order by Numero desc")));
}

void FrmCertidao::processa() {
    if (ui->CboFinalidade->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a finalidade da certidão"), vbInformation, windowTitle());
        ui->CboFinalidade->setFocus();
        return;
    }
    PedidoCertidao p;
    // Any tipo_ other than "C" is sent as a unit request.
    p.tipo = tipo_ == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("I");
    p.cnpj = cnpj();
    p.chave = ui->CboChave->currentText().trimmed();
    p.contribuinte = contribuinte_;
    p.finalidade = ui->CboFinalidade->currentText().trimmed();
    p.local = NomeEstacao;
    p.usuario = CodUsuario;
    // A non-positive DiasValidadeCnd falls back to 30 days of validity.
    p.diasValidade = DiasValidadeCnd > 0 ? DiasValidadeCnd : 30;
    p.hoje = QDate::currentDate();
    p.horario = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoCertidao r = GeraCertidao(p);
    QApplication::restoreOverrideCursor();
    MostraAvisos(r.avisos);
    // Only the first warning text is kept; value(0) gives an empty string when there is none.
    aviso_ = r.avisos.textos().value(0);
    if (r.recusado()) {
        Mensagem(r.mensagem, vbInformation, QStringLiteral("Inclusão de Registro"));
        return;
    }
    if (r.falhou()) {
        Mensagem(r.erro.descricao, vbCritical, windowTitle());
        return;
    }
    // Only a stored certificate is reported and printed.
    ui->cboCodigo->setCurrentText(r.numero);
    // Moving the focus to the key box runs entraChave, which clears the description. The text is
    // saved here and put back below, because the print's formula 9 reads it.
    const QString descricao = ui->LblDescricao->text();
    // The next certificate needs the key looked up again: entering the key
    // box now empties what the lookup found, before the list of the key's
    // certificates is shown again (whether or not a print follows).
    ui->CboChave->setFocus();
    ui->CmdProcessa->setEnabled(false);
    Mensagem(QStringLiteral("Certidão ") + r.resultado, vbInformation, QStringLiteral("Certidao"));
    // entraChave has just shown the starting list; tipo_ survives it, so the issued key's
    // certificates are listed again.
    BuscaCertidoes(tipo_, p.chave);
    ui->LblDescricao->setText(descricao);
    ImprimeCertidao(r.numero);
}

void FrmCertidao::reimprime() {
    // A warning left by an earlier issue must not carry over to this reprint.
    aviso_.clear();
    // Column 0 is Numero, the certificate to reprint.
    const QString numero = TextoDaGrade(ui->DataGCertidoes, 0).trimmed();
    if (numero.isEmpty()) return;
    if (Mensagem(QStringLiteral("Deseja emitir a certidão ") + numero + QStringLiteral(" novamente"), vbYesNo | vbQuestion,
                 QStringLiteral("Emissão de Certidões")) != vbYes)
        return;
    if (contribuinte()) {
        // A reprint by taxpayer counts everyone holding the typed document; with two or more, the
        // warning text is kept and shown before printing.
        const int n = int(PessoasDoDocumento(ui->CboChave->currentText().trimmed(), cnpj()).size());
        if (n > 1) {
            aviso_ = TextoVariosContribuintes(n);
            Mensagem(aviso_, vbInformation, QStringLiteral("Certidão..."));
        }
    }
    ImprimeCertidao(numero);
}

void FrmCertidao::mostraErroImpressao(int numero, const QString& descricao) {
    // The driver's number and description each go on their own line under the fixed text.
    Mensagem(QStringLiteral("Erro na impressão. Avise ao administrador do sistema.") + '\n' + QString::number(numero) +
                 '\n' + descricao,
             vbCritical, QStringLiteral("Impressão do DUAM"));
}

void FrmCertidao::ImprimeCertidao(const QString& numero) {
    // The parameters name both layouts or the certificate is not printed;
    // it stays stored, to be reprinted from the list once they are named.
    if (RelatorioCndPessoa.trimmed().isEmpty() || RelatorioCndImovel.trimmed().isEmpty()) {
        Mensagem(TextoSemRelatorioCertidao(), vbInformation);
        return;
    }
    try {
        // The layout follows the type option now checked, not tipo_.
        auto r = AbreRelatorio((contribuinte() ? RelatorioCndPessoa : RelatorioCndImovel).trimmed());
        r->defineTextoFormula(1, NomePrefeitura.trimmed());
        r->defineTextoFormula(6, TituloRelatorio());
        r->defineTextoFormula(5, QStringLiteral("Cod. Imóvel: ") + ui->CboChave->currentText().trimmed());
        r->defineTextoFormula(9, ui->LblDescricao->text());
        // The selection limits the report to this one certificate number.
        r->defineSelecao(QStringLiteral("{TbCertidao.Numero}=") + AspasFormula(numero));
        // Any report opened before is released; the new one stays alive for Report().
        report_ = std::move(r);
        EnviaRelatorio(*report_, DestinoEscolhido(ui->OptDestino_1));
    } catch (const ErroExecucao& e) {
        // An error while opening or sending the report leaves the certificate stored; only the
        // print is lost.
        mostraErroImpressao(e.numero(), e.descricao());
    }
}
