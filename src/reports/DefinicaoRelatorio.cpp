/*
 * Reads a report definition from XML in two passes. leArvore loads the whole document into a tree
 * of No nodes that remember their source line. interpreta then walks that tree into a
 * DefinicaoRelatorio and throws on unknown elements and attributes, bad values and missing
 * required parts. Faults inside the anonymous namespace are thrown as ErroDefinicao with a message
 * and a line, and LeDefinicaoRelatorioTexto rethrows them as ErroExecucao naming the file. Fonts
 * cascade: the root's font is the base for every band, and an element overrides only the font
 * attributes it sets.
 */
#include "DefinicaoRelatorio.h"

#include "ErrosRelatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

// Landscape swaps the paper's width and height, so A4 at 210 × 297 becomes 297 × 210.
QSizeF DefinicaoRelatorio::tamanhoPaginaMm() const {
    const QSizeF s = pagina.size(QPageSize::Millimeter);
    return orientacao == QPageLayout::Landscape ? s.transposed() : s;
}

namespace {

// The file as a small tree, read whole before it is interpreted.
struct No {
    QString nome;
    QHash<QString, QString> atributos;
    // Character data directly inside this element, including whitespace between its children;
    // callers trim it.
    QString texto;
    QVector<No> filhos;
    // Line of the start tag, used in every error message about this node.
    int linha = 0;
};

// Internal error with message and line, caught in LeDefinicaoRelatorioTexto and rethrown as
// ErroExecucao.
class ErroDefinicao {
public:
    ErroDefinicao(QString m, int l) : motivo(std::move(m)), linha(l) {}
    QString motivo;
    int linha;
};

// Builds the tree with an explicit stack: a start tag pushes a new node, and an end tag pops it
// into its parent's children, or into raiz when the stack is left empty. Text outside every
// element is dropped because nothing is open to receive it.
No leArvore(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    QVector<No> pilha;
    No raiz;
    bool temRaiz = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            No n;
            n.nome = r.name().toString();
            n.linha = int(r.lineNumber());
            for (const QXmlStreamAttribute& a : r.attributes()) n.atributos.insert(a.name().toString(), a.value().toString());
            pilha.push_back(n);
        } else if (r.isEndElement()) {
            No n = pilha.takeLast();
            if (pilha.isEmpty()) {
                raiz = n;
                temRaiz = true;
            } else {
                pilha.last().filhos.push_back(n);
            }
        } else if (r.isCharacters() && !pilha.isEmpty()) {
            pilha.last().texto += r.text();
        }
    }
    // After an error the reader reports atEnd, so the loop stops and the error is raised here with
    // the reader's current line.
    if (r.hasError()) throw ErroDefinicao(QStringLiteral("XML inválido: %1").arg(r.errorString()), int(r.lineNumber()));
    // Reached when no top-level element was ever closed.
    if (!temRaiz) throw ErroDefinicao(QStringLiteral("arquivo vazio"), 1);
    return raiz;
}

// Any attribute not in the list throws, so a misspelt name fails when the report is loaded instead
// of being ignored. An empty list, as given for <formulas>, forbids every attribute.
void confereAtributos(const No& n, const QStringList& aceitos) {
    for (auto it = n.atributos.cbegin(); it != n.atributos.cend(); ++it)
        if (!aceitos.contains(it.key()))
            throw ErroDefinicao(QStringLiteral("atributo \"%1\" desconhecido em <%2>").arg(it.key(), n.nome), n.linha);
}

QString atributo(const No& n, const QString& nome, const QString& padrao = QString()) {
    return n.atributos.value(nome, padrao);
}

double numero(const No& n, const QString& nome, double padrao) {
    if (!n.atributos.contains(nome)) return padrao;
    QString t = n.atributos.value(nome).trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw ErroDefinicao(QStringLiteral("\"%1\" não é um número em %2").arg(n.atributos.value(nome), nome), n.linha);
    return v;
}

// Absent throws; present goes through numero, whose default of 0 is then never reached.
double numeroObrigatorio(const No& n, const QString& nome) {
    if (!n.atributos.contains(nome))
        throw ErroDefinicao(QStringLiteral("falta o atributo \"%1\" em <%2>").arg(nome, n.nome), n.linha);
    return numero(n, nome, 0);
}

// Compared after trimming and lowercasing; "não" with the accent is accepted as well as "nao". Any
// other value, empty included, throws.
bool sim(const No& n, const QString& nome, bool padrao = false) {
    if (!n.atributos.contains(nome)) return padrao;
    const QString v = n.atributos.value(nome).trimmed().toLower();
    if (v == QLatin1String("sim")) return true;
    if (v == QLatin1String("nao") || v == QStringLiteral("não")) return false;
    throw ErroDefinicao(QStringLiteral("%1 deve ser \"sim\" ou \"nao\"").arg(nome), n.linha);
}

QColor cor(const No& n, const QString& nome, const QColor& padrao) {
    if (!n.atributos.contains(nome)) return padrao;
    // A string QColor cannot parse gives an invalid colour, which throws instead of silently
    // drawing nothing.
    const QColor c = QColor::fromString(n.atributos.value(nome).trimmed());
    if (!c.isValid()) throw ErroDefinicao(QStringLiteral("cor inválida em %1").arg(nome), n.linha);
    return c;
}

// Shared by the root and the text elements so that both accept the same font attribute names.
const QStringList& atributosFonte() {
    static const QStringList a{QStringLiteral("fonte"), QStringLiteral("tamanho"), QStringLiteral("negrito"),
                               QStringLiteral("italico"), QStringLiteral("sublinhado")};
    return a;
}

// Starts from base so unset attributes are inherited. The size is checked after merging, so an
// absent tamanho passes whenever the base size is positive.
FonteRelatorio fonte(const No& n, const FonteRelatorio& base) {
    FonteRelatorio f = base;
    f.familia = atributo(n, QStringLiteral("fonte"), f.familia);
    f.tamanho = numero(n, QStringLiteral("tamanho"), f.tamanho);
    if (f.tamanho <= 0) throw ErroDefinicao(QStringLiteral("tamanho de fonte inválido"), n.linha);
    f.negrito = sim(n, QStringLiteral("negrito"), f.negrito);
    f.italico = sim(n, QStringLiteral("italico"), f.italico);
    f.sublinhado = sim(n, QStringLiteral("sublinhado"), f.sublinhado);
    return f;
}

// Combines one horizontal and one vertical Qt flag, compared lowercased; with neither attribute
// the result is AlignLeft | AlignTop.
int alinhamento(const No& n) {
    int h = Qt::AlignLeft;
    const QString a = atributo(n, QStringLiteral("alinhamento"), QStringLiteral("esquerda")).toLower();
    if (a == QLatin1String("centro")) h = Qt::AlignHCenter;
    else if (a == QLatin1String("direita")) h = Qt::AlignRight;
    else if (a == QLatin1String("justificado")) h = Qt::AlignJustify;
    else if (a != QLatin1String("esquerda")) throw ErroDefinicao(QStringLiteral("alinhamento \"%1\" desconhecido").arg(a), n.linha);
    int v = Qt::AlignTop;
    const QString b = atributo(n, QStringLiteral("vertical"), QStringLiteral("topo")).toLower();
    if (b == QLatin1String("meio")) v = Qt::AlignVCenter;
    else if (b == QLatin1String("base")) v = Qt::AlignBottom;
    else if (b != QLatin1String("topo")) throw ErroDefinicao(QStringLiteral("alinhamento vertical \"%1\" desconhecido").arg(b), n.linha);
    return h | v;
}

// The empty entry lets an element without a formato attribute pass the check in leElemento.
const QStringList& formatos() {
    static const QStringList f{QString(), QStringLiteral("texto"), QStringLiteral("valor"), QStringLiteral("numero"),
                               QStringLiteral("inteiro"), QStringLiteral("data"), QStringLiteral("datahora"),
                               QStringLiteral("hora")};
    return f;
}

// Trims, so a blank value is treated like a missing one.
QString referencia(const No& n, const QString& nome) {
    const QString r = atributo(n, nome).trimmed();
    if (r.isEmpty()) throw ErroDefinicao(QStringLiteral("falta o atributo \"%1\" em <%2>").arg(nome, n.nome), n.linha);
    return r;
}

// leElemento and leSub call each other for nested <sub> elements.
std::shared_ptr<SubRelatorio> leSub(const No& n, const FonteRelatorio& base);

ElementoRelatorio leElemento(const No& n, const FonteRelatorio& base) {
    static const QHash<QString, ElementoRelatorio::Tipo> tipos{
        {QStringLiteral("texto"), ElementoRelatorio::Texto},
        {QStringLiteral("campo"), ElementoRelatorio::Campo},
        {QStringLiteral("formula"), ElementoRelatorio::Formula},
        {QStringLiteral("especial"), ElementoRelatorio::Especial},
        {QStringLiteral("total"), ElementoRelatorio::Total},
        {QStringLiteral("linha"), ElementoRelatorio::Linha},
        {QStringLiteral("caixa"), ElementoRelatorio::Caixa},
        {QStringLiteral("imagem"), ElementoRelatorio::Imagem},
        {QStringLiteral("codigobarras"), ElementoRelatorio::CodigoBarras},
        {QStringLiteral("sub"), ElementoRelatorio::Sub},
    };
    // The element name alone picks the type.
    if (!tipos.contains(n.nome)) throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido").arg(n.nome), n.linha);
    ElementoRelatorio e;
    e.tipo = tipos.value(n.nome);
    // Allowed-attribute lists; texto collects everything a text-like element may style and is
    // combined per type in the switch below.
    const QStringList posicao{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("largura"), QStringLiteral("altura")};
    const QStringList texto = QStringList{QStringLiteral("alinhamento"), QStringLiteral("vertical"), QStringLiteral("quebra"),
                                          QStringLiteral("cresce"), QStringLiteral("borda"), QStringLiteral("espessura"),
                                          QStringLiteral("cor"), QStringLiteral("fundo")} +
                              atributosFonte() + posicao;
    const QStringList formato{QStringLiteral("formato"), QStringLiteral("casas")};

    // This first switch checks only attribute names; values are read afterwards, so a misspelt
    // name is reported before any value error.
    switch (e.tipo) {
    case ElementoRelatorio::Texto: confereAtributos(n, texto); break;
    case ElementoRelatorio::Campo: confereAtributos(n, texto + formato + QStringList{QStringLiteral("nome")}); break;
    case ElementoRelatorio::Formula:
        confereAtributos(n, texto + formato + QStringList{QStringLiteral("nome"), QStringLiteral("posicao")});
        break;
    case ElementoRelatorio::Especial: confereAtributos(n, texto + QStringList{QStringLiteral("tipo")}); break;
    case ElementoRelatorio::Total:
        confereAtributos(n, texto + formato + QStringList{QStringLiteral("funcao"), QStringLiteral("campo")});
        break;
    case ElementoRelatorio::Linha:
        confereAtributos(n, {QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
                             QStringLiteral("espessura"), QStringLiteral("cor")});
        break;
    case ElementoRelatorio::Caixa:
        confereAtributos(n, posicao + QStringList{QStringLiteral("espessura"), QStringLiteral("cor"), QStringLiteral("fundo")});
        break;
    case ElementoRelatorio::Imagem:
        confereAtributos(n, posicao + QStringList{QStringLiteral("arquivo"), QStringLiteral("campo"), QStringLiteral("sql"),
                                                  QStringLiteral("proporcional")});
        break;
    case ElementoRelatorio::CodigoBarras: confereAtributos(n, posicao + QStringList{QStringLiteral("campo")}); break;
    // A <sub> takes no altura, and its rectangle is built with height 0.
    case ElementoRelatorio::Sub: confereAtributos(n, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("largura")}); break;
    }

    // A line keeps only its endpoints and leaves ret empty; every other element except a sub must
    // have a positive width and height.
    if (e.tipo == ElementoRelatorio::Linha) {
        e.linha = QLineF(numeroObrigatorio(n, QStringLiteral("x1")), numeroObrigatorio(n, QStringLiteral("y1")),
                         numeroObrigatorio(n, QStringLiteral("x2")), numeroObrigatorio(n, QStringLiteral("y2")));
    } else if (e.tipo == ElementoRelatorio::Sub) {
        e.ret = QRectF(numeroObrigatorio(n, QStringLiteral("x")), numeroObrigatorio(n, QStringLiteral("y")),
                       numeroObrigatorio(n, QStringLiteral("largura")), 0);
    } else {
        e.ret = QRectF(numeroObrigatorio(n, QStringLiteral("x")), numeroObrigatorio(n, QStringLiteral("y")),
                       numeroObrigatorio(n, QStringLiteral("largura")), numeroObrigatorio(n, QStringLiteral("altura")));
        if (e.ret.width() <= 0 || e.ret.height() <= 0)
            throw ErroDefinicao(QStringLiteral("largura e altura devem ser maiores que zero"), n.linha);
    }
    // Read for every type, but the name check above has already refused attributes a type does not
    // accept, so a <linha> always gets the base font and left and top alignment.
    e.fonte = fonte(n, base);
    e.alinhamento = alinhamento(n);
    e.quebra = sim(n, QStringLiteral("quebra"));
    e.cresce = sim(n, QStringLiteral("cresce"));
    // Growing implies wrapping: cresce="sim" turns quebra on even when quebra is absent or "nao".
    if (e.cresce) e.quebra = true;
    e.borda = sim(n, QStringLiteral("borda"));
    e.espessura = numero(n, QStringLiteral("espessura"), e.espessura);
    e.cor = cor(n, QStringLiteral("cor"), Qt::black);
    e.fundo = cor(n, QStringLiteral("fundo"), QColor());
    e.formato = atributo(n, QStringLiteral("formato")).trimmed().toLower();
    if (!formatos().contains(e.formato))
        throw ErroDefinicao(QStringLiteral("formato \"%1\" desconhecido").arg(e.formato), n.linha);
    // Truncated toward zero, so "2,7" gives 2; absent gives -1.
    e.casas = int(numero(n, QStringLiteral("casas"), -1));

    switch (e.tipo) {
    case ElementoRelatorio::Texto: e.conteudo = n.texto.trimmed(); break;
    case ElementoRelatorio::Campo: e.ref = referencia(n, QStringLiteral("nome")); break;
    case ElementoRelatorio::Formula:
        e.ref = atributo(n, QStringLiteral("nome")).trimmed();
        // nome wins; posicao is used only when nome is absent or blank.
        if (e.ref.isEmpty()) e.ref = atributo(n, QStringLiteral("posicao")).trimmed();
        if (e.ref.isEmpty()) throw ErroDefinicao(QStringLiteral("<formula> precisa de nome ou posicao"), n.linha);
        break;
    case ElementoRelatorio::Especial: {
        e.ref = referencia(n, QStringLiteral("tipo"));
        // Kinds are matched case-sensitively, unlike funcao, which is lowercased first.
        static const QStringList especiais{QStringLiteral("pagina"), QStringLiteral("paginas"),
                                           QStringLiteral("paginaDePaginas"), QStringLiteral("dataImpressao"),
                                           QStringLiteral("horaImpressao")};
        if (!especiais.contains(e.ref)) throw ErroDefinicao(QStringLiteral("campo especial \"%1\" desconhecido").arg(e.ref), n.linha);
        break;
    }
    case ElementoRelatorio::Total: {
        e.funcao = referencia(n, QStringLiteral("funcao")).toLower();
        static const QStringList funcoes{QStringLiteral("soma"), QStringLiteral("contagem"), QStringLiteral("media"),
                                         QStringLiteral("minimo"), QStringLiteral("maximo")};
        if (!funcoes.contains(e.funcao)) throw ErroDefinicao(QStringLiteral("função \"%1\" desconhecida").arg(e.funcao), n.linha);
        e.ref = atributo(n, QStringLiteral("campo")).trimmed();
        // Only contagem may leave campo empty.
        if (e.ref.isEmpty() && e.funcao != QLatin1String("contagem"))
            throw ErroDefinicao(QStringLiteral("falta o atributo \"campo\" em <total>"), n.linha);
        break;
    }
    case ElementoRelatorio::Imagem: {
        e.arquivo = atributo(n, QStringLiteral("arquivo")).trimmed();
        e.ref = atributo(n, QStringLiteral("campo")).trimmed();
        e.sql = atributo(n, QStringLiteral("sql")).trimmed();
        // Exactly one source is required: arquivo and sql both set count 2 and throw, none counts
        // 0 and throws.
        const int fontes = int(!e.arquivo.isEmpty()) + int(!e.ref.isEmpty()) + int(!e.sql.isEmpty());
        if (fontes != 1) throw ErroDefinicao(QStringLiteral("<imagem> precisa de um só entre arquivo, campo e sql"), n.linha);
        e.proporcional = sim(n, QStringLiteral("proporcional"), true);
        break;
    }
    case ElementoRelatorio::CodigoBarras: e.ref = referencia(n, QStringLiteral("campo")); break;
    case ElementoRelatorio::Sub: e.sub = leSub(n, base); break;
    default: break;
    }
    // Checked last, so for a non-sub element any attribute or value error is reported first.
    if (e.tipo != ElementoRelatorio::Sub && !n.filhos.isEmpty())
        throw ErroDefinicao(QStringLiteral("<%1> não aceita elementos dentro").arg(n.nome), n.linha);
    return e;
}

// A height of 0 is allowed, a negative one is not; each child is read as an element with the given
// base font.
BandaRelatorio leBanda(const No& n, const FonteRelatorio& base) {
    confereAtributos(n, {QStringLiteral("altura"), QStringLiteral("novaPaginaAntes"), QStringLiteral("novaPaginaDepois")});
    BandaRelatorio b;
    b.existe = true;
    b.altura = numeroObrigatorio(n, QStringLiteral("altura"));
    if (b.altura < 0) throw ErroDefinicao(QStringLiteral("altura negativa"), n.linha);
    b.novaPaginaAntes = sim(n, QStringLiteral("novaPaginaAntes"));
    b.novaPaginaDepois = sim(n, QStringLiteral("novaPaginaDepois"));
    for (const No& f : n.filhos) b.elementos << leElemento(f, base);
    return b;
}

// sub is true only for a sub-report's data, the one place <liga> is accepted; elsewhere it falls
// to the unknown-element error.
DadosRelatorio leDados(const No& n, bool sub) {
    confereAtributos(n, {QStringLiteral("distinto")});
    DadosRelatorio d;
    d.distinto = sim(n, QStringLiteral("distinto"));
    for (const No& f : n.filhos) {
        // Repeats of <de>, <onde>, <selecao> or <ordem> are not refused; the last one wins.
        if (f.nome == QLatin1String("de")) d.de = f.texto.trimmed();
        else if (f.nome == QLatin1String("onde")) d.onde = f.texto.trimmed();
        else if (f.nome == QLatin1String("selecao")) d.selecao = f.texto.trimmed();
        else if (f.nome == QLatin1String("ordem")) d.ordem = f.texto.trimmed();
        else if (f.nome == QLatin1String("coluna")) {
            confereAtributos(f, {QStringLiteral("nome")});
            const QString nome = referencia(f, QStringLiteral("nome"));
            // A dot is refused because it is the separator in "Tabela.Campo" references.
            if (nome.contains('.')) throw ErroDefinicao(QStringLiteral("nome de coluna não pode ter ponto"), f.linha);
            d.colunas << ColunaCalculada{nome, f.texto.trimmed()};
        } else if (f.nome == QLatin1String("liga") && sub) {
            confereAtributos(f, {QStringLiteral("campo"), QStringLiteral("com")});
            d.ligacoes << LigacaoRelatorio{referencia(f, QStringLiteral("campo")), referencia(f, QStringLiteral("com"))};
        } else {
            throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido em <dados>").arg(f.nome), f.linha);
        }
    }
    // <de> is the one required child, and a blank <de> counts as missing.
    if (d.de.isEmpty()) throw ErroDefinicao(QStringLiteral("<dados> sem <de>"), n.linha);
    return d;
}

// Sub-report bands use the enclosing base font, since a <sub> accepts no font attributes of its
// own. Unlike the main report, a repeated band here is not refused and replaces the earlier one.
std::shared_ptr<SubRelatorio> leSub(const No& n, const FonteRelatorio& base) {
    auto s = std::make_shared<SubRelatorio>();
    bool temDados = false;
    for (const No& f : n.filhos) {
        if (f.nome == QLatin1String("dados")) { s->dados = leDados(f, true); temDados = true; }
        else if (f.nome == QLatin1String("cabecalho")) s->cabecalho = leBanda(f, base);
        else if (f.nome == QLatin1String("detalhe")) s->detalhe = leBanda(f, base);
        else if (f.nome == QLatin1String("rodape")) s->rodape = leBanda(f, base);
        else throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido em <sub>").arg(f.nome), f.linha);
    }
    if (!temDados) throw ErroDefinicao(QStringLiteral("<sub> sem <dados>"), n.linha);
    return s;
}

QPageSize papel(const No& n) {
    const QString p = atributo(n, QStringLiteral("papel"), QStringLiteral("A4")).trimmed().toLower();
    if (p == QLatin1String("a4")) return QPageSize(QPageSize::A4);
    if (p == QLatin1String("carta")) return QPageSize(QPageSize::Letter);
    // Ofício has no QPageSize id, so it is built as a custom size in millimetres.
    if (p == QLatin1String("oficio") || p == QStringLiteral("ofício"))
        return QPageSize(QSizeF(216, 330), QPageSize::Millimeter, QStringLiteral("Ofício"));
    if (p == QLatin1String("personalizado")) {
        const QSizeF s(numeroObrigatorio(n, QStringLiteral("largura")), numeroObrigatorio(n, QStringLiteral("altura")));
        if (s.width() <= 0 || s.height() <= 0) throw ErroDefinicao(QStringLiteral("tamanho de papel inválido"), n.linha);
        // ExactMatch keeps the given size instead of letting Qt snap it to a nearby standard size.
        return QPageSize(s, QPageSize::Millimeter, QStringLiteral("Personalizado"), QPageSize::ExactMatch);
    }
    throw ErroDefinicao(QStringLiteral("papel \"%1\" desconhecido").arg(p), n.linha);
}

QMarginsF margens(const No& n) {
    if (!n.atributos.contains(QStringLiteral("margens"))) return {10, 10, 10, 10};
    QString t = n.atributos.value(QStringLiteral("margens")).simplified();
    const QStringList p = t.split(' ');
    QVector<double> v;
    for (QString x : p) {
        x.replace(',', '.');
        bool ok = false;
        v << x.toDouble(&ok);
        if (!ok || v.last() < 0) throw ErroDefinicao(QStringLiteral("margens inválidas"), n.linha);
    }
    if (v.size() == 1) return {v[0], v[0], v[0], v[0]};
    if (v.size() == 4) return {v[0], v[1], v[2], v[3]};
    throw ErroDefinicao(QStringLiteral("margens: um valor ou quatro (esquerda superior direita inferior)"), n.linha);
}

// Root attributes are read first, then the children in document order.
DefinicaoRelatorio interpreta(const No& raiz) {
    if (raiz.nome != QLatin1String("relatorio"))
        throw ErroDefinicao(QStringLiteral("o elemento principal deve ser <relatorio>"), raiz.linha);
    confereAtributos(raiz, QStringList{QStringLiteral("titulo"), QStringLiteral("papel"), QStringLiteral("largura"),
                                       QStringLiteral("altura"), QStringLiteral("orientacao"), QStringLiteral("margens")} +
                               atributosFonte());
    DefinicaoRelatorio d;
    d.titulo = atributo(raiz, QStringLiteral("titulo"));
    d.pagina = papel(raiz);
    const QString o = atributo(raiz, QStringLiteral("orientacao"), QStringLiteral("retrato")).toLower();
    if (o == QLatin1String("paisagem")) d.orientacao = QPageLayout::Landscape;
    else if (o != QLatin1String("retrato")) throw ErroDefinicao(QStringLiteral("orientação \"%1\" desconhecida").arg(o), raiz.linha);
    d.margens = margens(raiz);
    // The root font starts from FonteRelatorio's defaults and becomes the base for every band
    // below, including group bands.
    d.fonte = fonte(raiz, FonteRelatorio());

    bool temDados = false;
    QSet<QString> bandasVistas;
    for (const No& f : raiz.filhos) {
        if (f.nome == QLatin1String("formulas")) {
            // <formulas> takes no attributes, and each of its children must be <formula>.
            confereAtributos(f, {});
            for (const No& g : f.filhos) {
                if (g.nome != QLatin1String("formula"))
                    throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido em <formulas>").arg(g.nome), g.linha);
                confereAtributos(g, {QStringLiteral("nome")});
                d.formulas << FormulaDeclarada{atributo(g, QStringLiteral("nome")).trimmed(), g.texto.trimmed()};
            }
        } else if (f.nome == QLatin1String("dados")) {
            // A second <dados> is not refused and replaces the first.
            d.dados = leDados(f, false);
            temDados = true;
        } else if (f.nome == QLatin1String("grupo")) {
            confereAtributos(f, {QStringLiteral("campo"), QStringLiteral("ordem"), QStringLiteral("novaPagina")});
            GrupoRelatorio g;
            g.campo = referencia(f, QStringLiteral("campo"));
            const QString ordem = atributo(f, QStringLiteral("ordem"), QStringLiteral("crescente")).toLower();
            if (ordem != QLatin1String("crescente") && ordem != QLatin1String("decrescente"))
                throw ErroDefinicao(QStringLiteral("ordem \"%1\" desconhecida").arg(ordem), f.linha);
            g.decrescente = ordem == QLatin1String("decrescente");
            g.novaPagina = sim(f, QStringLiteral("novaPagina"));
            // A group holds only a header and a footer; a repeated one replaces the earlier.
            for (const No& b : f.filhos) {
                if (b.nome == QLatin1String("cabecalho")) g.cabecalho = leBanda(b, d.fonte);
                else if (b.nome == QLatin1String("rodape")) g.rodape = leBanda(b, d.fonte);
                else throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido em <grupo>").arg(b.nome), b.linha);
            }
            // Appended in document order, so the first <grupo> in the file becomes the outermost.
            d.grupos << g;
        } else {
            // The five page-level bands map to fields through a pointer so that the repeat check
            // and the reading are shared; each may appear at most once.
            BandaRelatorio* b = nullptr;
            if (f.nome == QLatin1String("cabecalhoRelatorio")) b = &d.cabecalhoRelatorio;
            else if (f.nome == QLatin1String("cabecalhoPagina")) b = &d.cabecalhoPagina;
            else if (f.nome == QLatin1String("detalhe")) b = &d.detalhe;
            else if (f.nome == QLatin1String("rodapePagina")) b = &d.rodapePagina;
            else if (f.nome == QLatin1String("rodapeRelatorio")) b = &d.rodapeRelatorio;
            else throw ErroDefinicao(QStringLiteral("elemento <%1> desconhecido em <relatorio>").arg(f.nome), f.linha);
            if (bandasVistas.contains(f.nome)) throw ErroDefinicao(QStringLiteral("<%1> repetido").arg(f.nome), f.linha);
            bandasVistas.insert(f.nome);
            *b = leBanda(f, d.fonte);
        }
    }
    if (!temDados) throw ErroDefinicao(QStringLiteral("falta <dados>"), raiz.linha);
    const QSizeF pagina = d.tamanhoPaginaMm();
    // Space left for content: A4 portrait, 297 mm less margins of 10 and 10 and bands of 20 and
    // 15, leaves 242 mm. An absent band has height 0 and takes nothing.
    const double util = pagina.height() - d.margens.top() - d.margens.bottom() - d.cabecalhoPagina.altura -
                        d.rodapePagina.altura;
    if (util <= 0) throw ErroDefinicao(QStringLiteral("cabeçalho e rodapé de página não deixam espaço na página"), raiz.linha);
    return d;
}

}  // namespace

// The line reported is the node's start tag line, or the reader's line for XML errors.
DefinicaoRelatorio LeDefinicaoRelatorioTexto(const QByteArray& xml, const QString& nomeArquivo) {
    try {
        return interpreta(leArvore(xml));
    } catch (const ErroDefinicao& e) {
        throw ErroExecucao(ErroArquivoRelatorio, QStringLiteral("O arquivo de relatório \"%1\" está inválido: %2 (linha %3).")
                                                     .arg(nomeArquivo, e.motivo)
                                                     .arg(e.linha));
    }
}

DefinicaoRelatorio LeDefinicaoRelatorio(const QString& caminho) {
    QFile f(caminho);
    // isFile also refuses a path that does not exist or is a directory.
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        throw ErroExecucao(ErroArquivoRelatorio,
                           QStringLiteral("Não foi possível abrir o arquivo de relatório \"%1\".").arg(caminho));
    // Only the file name, not the full path, goes into error messages.
    return LeDefinicaoRelatorioTexto(f.readAll(), QFileInfo(caminho).fileName());
}
