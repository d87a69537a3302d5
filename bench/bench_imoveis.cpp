// The property register at 100,000 units: how long the property explorer
// takes to open and to answer a click on each kind of node (district,
// neighbourhood, internal block, street, lot, unit), each click reading only
// the node's children and its detail list; how long the unit register takes
// to open a unit as the explorer opens it, and to save it; and the survey
// bulletin of a lot laid out. Every answer must come in under a second; the
// program says so and exits 1 otherwise.
//
// The register: one district of 50 neighbourhoods, each with 10 streets and
// 20 internal blocks numbered 001 to 020 (so every block number is in every
// neighbourhood), 20 lots in each block on two of its neighbourhood's
// streets, 5 units on each lot (20,000 lots, 100,000 units), each unit with
// an owner of its own and a zone for the exercise.
//
// Run through bench/run-imoveis, which starts a private server and creates
// the database.

#include "ApoioBench.h"

#include "core/Dialogo.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "dialogs/Dialogs.h"
#include "lots/ChamadaUnidade.h"
#include "units/DocumentosUnidade.h"
#include "units/FrmExploraImoveis.h"
#include "units/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int Bairros = 50;
constexpr int RuasPorBairro = 10;
constexpr int QuadrasPorBairro = 20;
constexpr int LotesPorQuadra = 20;
constexpr int UnidadesPorLote = 5;
// 50 × 20 × 20 × 5 = 100,000 units on 20,000 lots.
constexpr int Unidades = Bairros * QuadrasPorBairro * LotesPorQuadra * UnidadesPorLote;
constexpr qint64 LimiteMs = 1000;

// Zero-padded decimal, e.g. zeros(7, 3) gives "007".
QString zeros(int n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); }

// Writes the rows in INSERTs of a few thousand rows each.
class Insercao {
public:
    // The header must end in "values " since the rows are appended straight after it.
    explicit Insercao(QString cabecalho) : cabecalho_(std::move(cabecalho)) {}
    // Whatever is left under the batch size is written when the object goes out of scope.
    ~Insercao() { descarrega(); }
    void operator<<(const QString& linha) {
        linhas_ << linha;
        // At 4000 rows the batch is sent and a new one begins.
        if (linhas_.size() >= 4000) descarrega();
    }
    void descarrega() {
        if (linhas_.isEmpty()) return;
        bench::Executa(cabecalho_ + linhas_.join(','));
        linhas_.clear();
    }

private:
    QString cabecalho_;
    QStringList linhas_;
};

void preencheCadastro(const QString& ano) {
    for (const char* t : {"TbDistrito", "TbBairro", "TbQuadraInterna", "TbLogradouro", "TbLote", "TbUndImobiliaria",
                          "TbPessoas", "TbZona", "TbPlanta", "TbZoneamento", "TbCodigos", "TbCadastro_Tecnico_Imovel"})
        bench::Executa(QStringLiteral("delete from ") + QLatin1String(t));
    bench::Executa(QStringLiteral("insert into TbDistrito values ('01', 'SEDE'), ('02', 'INTERIOR')"));
    bench::Executa(QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('%1', '01', 'CENTRAL')").arg(ano));
    bench::Executa(QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2EdfPadrao01) values "
                                  "('%1', '01', 20, 300)").arg(ano));
    // The counter row holds 100000, the code of the last unit inserted below.
    bench::Executa(QStringLiteral("insert into TbCodigos (TbImoveis) values ('%1')").arg(zeros(Unidades, 6)));
    {
        // The writers are destroyed in reverse order at the closing brace, zonas first and bairros
        // last, each sending its remaining rows then.
        Insercao bairros(QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial, NomeUsual) values "));
        Insercao quadras(QStringLiteral("insert into TbQuadraInterna (QuadraInterna, Setor, Distrito, Descricao) values "));
        Insercao ruas(QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao, CEP) values "));
        Insercao lotes(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                                      "NumeroLoteAlameda, Numero, Area, AreaEdificadaTotal, TotalUnidades) values "));
        Insercao unidades(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, "
                                         "Distrito, CodBairro, CodLogradouro, Tipo_Edificacao, Utilizacao, Documento, "
                                         "TMPCat_Ocupacao, Num_Pav_Unidade) values "));
        Insercao pessoas(QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) values "));
        Insercao zonas(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, "
                                      "Lote, Unidade) values "));
        // Running counters across all neighbourhoods, so lot and unit codes run from 1 to 20,000
        // and 1 to 100,000 without gaps.
        int lote = 0, cci = 0;
        for (int b = 1; b <= Bairros; ++b) {
            const QString bairro = zeros(b, 3);
            bairros << QStringLiteral("('%1', '01', 'BAIRRO %1', 'VILA %1')").arg(bairro);
            // Neighbourhood b owns streets (b-1)·10+1 to b·10; neighbourhood 37 has streets 0361
            // to 0370.
            for (int r = 0; r < RuasPorBairro; ++r)
                ruas << QStringLiteral("('%1', '01', '%2', 'RUA %3 DO BAIRRO %2', '68000-%2')")
                            .arg(zeros((b - 1) * RuasPorBairro + r + 1, 4), bairro)
                            .arg(r + 1);
            for (int q = 1; q <= QuadrasPorBairro; ++q) {
                const QString quadra = zeros(q, 3);
                // The block's Setor is its neighbourhood, so the same block number in two
                // neighbourhoods makes two distinct rows.
                quadras << QStringLiteral("('%1', '%2', '01', 'QUADRA %1')").arg(quadra, bairro);
                for (int l = 1; l <= LotesPorQuadra; ++l) {
                    const QString codLote = zeros(++lote, 5);
                    // Odd and even lots of a block alternate between two of its neighbourhood's
                    // streets: block 13 of neighbourhood 37 puts odd lots on (13+1)%10+1 = 5,
                    // street 0365, and even lots on 0364.
                    const QString rua = zeros((b - 1) * RuasPorBairro + (q + l % 2) % RuasPorBairro + 1, 4);
                    // Each lot's built area is 5 × 80 = 400, the sum of the unit areas written
                    // below.
                    lotes << QStringLiteral("('%1', '01', '%2', '%3', '%4', '%5', '%6', 300, %7, %8)")
                                 .arg(codLote, bairro, quadra, rua, zeros(l, 3), QString::number(l * 10))
                                 .arg(80 * UnidadesPorLote)
                                 .arg(UnidadesPorLote);
                    for (int u = 1; u <= UnidadesPorLote; ++u) {
                        const QString codigo = zeros(++cci, 6);
                        // The unit code is also its owner's CodPessoa, so every unit has an owner
                        // of its own.
                        unidades << QStringLiteral("('%1', '%2', '%3', '%1', 80, '01', '%4', '%5', '1', '2', '1', '1', 1)")
                                        .arg(codigo, codLote, zeros(u, 3), bairro, rua);
                        pessoas << QStringLiteral("('%1', '1', 'PROPRIETARIO %1', '%2')").arg(codigo, zeros(cci, 11));
                        zonas << QStringLiteral("('%1', '01', '01', '%2', '%3', '%4', '%5', '%6')")
                                     .arg(ano, bairro, quadra, rua, codLote, codigo);
                    }
                }
            }
        }
    }
    // Runs after the block closes, when every writer has sent its last rows.
    for (const char* t : {"TbBairro", "TbQuadraInterna", "TbLogradouro", "TbLote", "TbUndImobiliaria", "TbPessoas",
                          "TbZoneamento"})
        bench::Executa(QStringLiteral("analyze table ") + QLatin1String(t));
}

// Turns false at the first answer over the limit and stays false.
bool dentro = true;

void mede(const QString& oque, qint64 ms, int linhas) {
    // Exactly 1000 ms already counts as slow.
    const bool ok = ms < LimiteMs;
    dentro = dentro && ok;
    bench::Saida() << QStringLiteral("  %1 %2 ms  %3 linhas%4\n")
                          .arg(oque.leftJustified(44))
                          .arg(ms, 6)
                          .arg(linhas, 5)
                          .arg(ok ? QString() : QStringLiteral("  << LENTO"));
    bench::Saida().flush();
}

// A click on the explorer's node, as the clerk makes it; the node's children
// and the list's rows it brought.
void clica(FrmExploraImoveis* f, const QString& chave, const QString& oque) {
    QTreeWidgetItem* item = f->item(chave);
    if (!item) bench::Falha(QStringLiteral("o explorador não tem o nó ") + chave);
    auto* arvore = f->findChild<QTreeWidget*>(QStringLiteral("TreeMenu"));
    auto* lista = f->findChild<QTreeWidget*>(QStringLiteral("ListViewCCI"));
    // Brings the node into view so its rectangle is valid for the click.
    arvore->scrollToItem(item);
    const QRect r = arvore->visualItemRect(item);
    QElapsedTimer t;
    t.start();
    // The click lands 20 px inside the row at its vertical centre; the time covers only this call,
    // which returns after the explorer has handled it.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    const qint64 ms = t.elapsed();
    // Children and list rows are read after the click, so they show what the click loaded.
    mede(oque + QStringLiteral(" (%1 nós)").arg(item->childCount()), ms, lista->topLevelItemCount());
}

void exploraCadastro() {
    bench::Saida() << "Imóvel Explorer:\n";
    QElapsedTimer t;
    t.start();
    auto* f = qobject_cast<FrmExploraImoveis*>(Forms::mostra(QStringLiteral("FrmExploraImoveis")));
    if (!f) bench::Falha(QStringLiteral("o explorador não abriu"));
    mede(QStringLiteral("abertura (raiz e distritos)"), t.elapsed(), 0);
    f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // the list in view
    // Keys down one branch: district 01, neighbourhood 037, block 013 of that neighbourhood.
    clica(f, QStringLiteral("D|01"), QStringLiteral("distrito"));
    clica(f, QStringLiteral("B|037"), QStringLiteral("bairro"));
    clica(f, QStringLiteral("Q|01|037|013"), QStringLiteral("quadra"));
    QTreeWidgetItem* quadra = f->item(QStringLiteral("Q|01|037|013"));
    if (!quadra || quadra->childCount() == 0) bench::Falha(QStringLiteral("a quadra não tem logradouros"));
    // The next node's key is read from the first child the click loaded.
    const QString rua = quadra->child(0)->data(0, Qt::UserRole).toString();
    clica(f, rua, QStringLiteral("logradouro"));
    QTreeWidgetItem* ruaItem = f->item(rua);
    if (!ruaItem || ruaItem->childCount() == 0) bench::Falha(QStringLiteral("o logradouro não tem lotes"));
    const QString lote = ruaItem->child(0)->data(0, Qt::UserRole).toString();
    clica(f, lote, QStringLiteral("lote"));
    QTreeWidgetItem* loteItem = f->item(lote);
    if (!loteItem || loteItem->childCount() == 0) bench::Falha(QStringLiteral("o lote não tem unidades"));
    // The lot's last unit.
    clica(f, loteItem->child(loteItem->childCount() - 1)->data(0, Qt::UserRole).toString(), QStringLiteral("unidade"));
    // Clicked again: the children already in the tree are kept.
    clica(f, QStringLiteral("D|01"), QStringLiteral("distrito, de novo"));
    f->close();
    // Deletes the closed form now, as no event loop runs to do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void abreEGravaUnidade(const QString& cci, const QString& ano) {
    bench::Saida() << "Cadastro de unidades, a unidade " << cci << ":\n";
    // As the explorer opens it: the unit clicked, over another form.
    ChamadaUnidade chamada;
    chamada.unidade = cci;
    chamada.externa = true;
    QElapsedTimer t;
    t.start();
    // The request is left before the form opens, so the form opens on unit cci.
    Entrega::deixaPedido(DialogoUnidade, chamada);
    auto* f = qobject_cast<FormCadastro*>(Forms::mostra(DialogoUnidade.nomeForm()));
    if (!f || f->caixaCodigo()->currentText() != cci) bench::Falha(QStringLiteral("a unidade não foi carregada"));
    mede(QStringLiteral("abertura pelo explorador"), t.elapsed(), 1);
    // Only the save after entering edit mode is timed.
    f->findChild<QPushButton*>(QStringLiteral("CmdEdita"))->click();
    t.restart();
    f->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    mede(QStringLiteral("gravação"), t.elapsed(), 1);
    const Recordset rs = LeConsulta(QStringLiteral("select Usuario_Alteracao from TbUndImobiliaria where CCI = ") + Aspas(cci));
    // The save must have stamped the unit with this user's code, set to "001" in main.
    if (rs.texto(QStringLiteral("Usuario_Alteracao")) != CodUsuario) bench::Falha(QStringLiteral("a unidade não foi gravada"));
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bench::Saida() << "Documentos:\n";
    const QString lote = LeConsulta(QStringLiteral("select Lote from TbUndImobiliaria where CCI = ") + Aspas(cci))
                             .texto(QStringLiteral("Lote"));
    t.restart();
    // Timed from the lot's BCI request until its document is laid out and counted in pages.
    auto bic = PreparaBic(lote, ano);
    const int paginas = bic->documento().quantidadePaginas();
    mede(QStringLiteral("boletim (BCI) do lote %1").arg(lote), t.elapsed(), paginas);
}

}  // namespace

int main(int argc, char** argv) {
    // Runs without a display unless a platform is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Programa = "bench_imoveis";
    bench::Conecta("bench/run-imoveis");
    RegistraFormsDialogs();
    RegistraFormsUnits();
    // Replaces the "BENCH" user Conecta set; the save check compares against this code.
    CodUsuario = QStringLiteral("001");
    NomeUsuario = NomeOperador = QStringLiteral("BENCH");
    UsuarioAdmin = QStringLiteral("1");
    const QString ano = QString::number(QDate::currentDate().year());
    ExercicioAtual = ano;
    PastaRelatorios = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorios/");

    QElapsedTimer t;
    t.start();
    preencheCadastro(ano);
    bench::Saida() << QStringLiteral("cadastro de %1 unidades em %2 lotes preparado em %3 s\n\n")
                          .arg(Unidades)
                          .arg(Unidades / UnidadesPorLote)
                          .arg(t.elapsed() / 1000.0, 0, 'f', 1);

    exploraCadastro();
    // Unit 073213 is unit 3 of lot 14643, which is lot 3 of block 013 in neighbourhood 037, the
    // same block the explorer clicked.
    abreEGravaUnidade(zeros(73213, 6), ano);

    bench::Saida() << (dentro ? "\ntodas as respostas abaixo de 1 s\n" : "\nALGUMA RESPOSTA PASSOU DE 1 s\n");
    bench::Saida().flush();
    // Exit 1 when any measured answer reached 1 s.
    return dentro ? 0 : 1;
}
