/*
 * Holds a query's rows in a read-only table model and applies the sizing and read-only rules to
 * the program's grids and frames. ModeloGrade copies the values out of a Recordset when carrega
 * runs, then formats them on each display request. MostraNaGrade fills the model with the
 * selection signals blocked and then sizes the columns at once. Each grid's rule is a named child
 * object (RegraGrade), found again or created on demand; it filters the grid's events and queues a
 * width pass whenever the model or the viewport changes. A frame holding grids gets a similar
 * child (MolduraSomenteLeitura) that disables its other controls, remembers the state the form
 * asks for, and makes the grids inside read-only instead.
 */
#include "Grade.h"

#include "Conexao.h"
#include "FormatoSql.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>

// The reset drops the old rows, because their values sit at the old columns' positions.
void ModeloGrade::defineColunas(const QVector<Coluna>& colunas) {
    beginResetModel();
    colunas_ = colunas;
    linhas_.clear();
    endResetModel();
}

bool ModeloGrade::carrega(const Recordset& rs) {
    beginResetModel();
    linhas_.clear();
    // With limite_ 5 and 8 records, n is 5 and carrega returns true (8 > 5); with limite_ 0 all 8
    // are taken and it returns false.
    const int n = limite_ > 0 ? qMin(rs.recordCount(), limite_) : rs.recordCount();
    linhas_.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVector<QVariant> linha;
        linha.reserve(colunas_.size());
        for (const Coluna& c : colunas_) {
            QVariant v;
            // A column whose field is blank or absent from the result keeps a null QVariant, which
            // texto shows as empty and valor returns as null.
            if (!c.campo.isEmpty() && rs.temCampo(c.campo)) {
                v = rs.valor(i, c.campo);
                // Byte-array values are stored as UTF-8 text, so the display and texto treat them
                // as strings.
                if (v.typeId() == QMetaType::QByteArray) v = QString::fromUtf8(v.toByteArray());
            }
            linha << v;
        }
        linhas_ << linha;
    }
    endResetModel();
    return rs.recordCount() > n;
}

void ModeloGrade::limpa() {
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

QVariant ModeloGrade::valor(int linha, int coluna) const {
    // Out-of-range positions, including row -1 from an invalid current index, give a null value
    // instead of reaching at().
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size()) return QVariant();
    return linhas_.at(linha).at(coluna);
}

QString ModeloGrade::texto(int linha, int coluna) const {
    const QVariant v = valor(linha, coluna);
    QString t;
    if (v.isNull()) t = QString();
    else if (v.typeId() == QMetaType::QDate) t = FormataData(v.toDate());
    else if (v.typeId() == QMetaType::QDateTime) t = FormataData(v.toDateTime().date());
    else t = v.toString();
    // An out-of-range column already gave a null value, so this returns an empty text before
    // colunas_.at could be reached.
    if (coluna < 0 || coluna >= colunas_.size()) return t;
    const Coluna& c = colunas_.at(coluna);
    // An amount is read again as an SQL decimal and shown with two places; a value that does not
    // parse shows a default Decimal. The column's mostra rule then receives this formatted text,
    // not the raw value.
    if (c.formato == Coluna::Formato::Valor && !v.isNull()) t = Decimal::leSql(v).value_or(Decimal()).toBr(2);
    return c.mostra ? c.mostra(t) : t;
}

// A flat table: only the invisible root has rows, so views never look for children.
int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_.size(); }

int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_.size(); }

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    // Only the display role is answered, so the model supplies no alignment, colour or edit data.
    if (papel != Qt::DisplayRole || !indice.isValid()) return QVariant();
    return texto(indice.row(), indice.column());
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return QVariant();
    if (orientacao == Qt::Horizontal) return secao >= 0 && secao < colunas_.size() ? colunas_.at(secao).titulo : QString();
    return QVariant();
}

namespace {

// Object names by which the helper objects are found among a widget's direct children, so de()
// reuses one instead of adding another.
const char* const NomeRegra = "qt_quorvane_regragrade";
const char* const NomeMoldura = "qt_quorvane_moldura";
// A dynamic property on the grid holding the column index given by DefineColunaDescritiva.
const char* const PropriedadeDescritiva = "quorvaneColunaDescritiva";
// No grid measures more rows than this for its widths.
constexpr int LinhasMedidas = 1000;

// Tables and trees expose their header through different accessors; any other view has none, and
// ajusta leaves it unsized.
QHeaderView* cabecalhoDe(const QAbstractItemView* v) {
    if (auto* t = qobject_cast<const QTableView*>(v)) return t->horizontalHeader();
    if (auto* t = qobject_cast<const QTreeView*>(v)) return t->header();
    return nullptr;
}

// The rule of one grid: its widths, and its read-only state.
class RegraGrade : public QObject {
public:
    // As a child of the grid, the rule is deleted with it. The viewport filter matters because
    // mouse events go to the viewport, and that is where read-only clicks are eaten.
    explicit RegraGrade(QAbstractItemView* grade) : QObject(grade), grade_(grade) {
        setObjectName(QLatin1String(NomeRegra));
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        // One line a row: a name that wraps shows half of its second line.
        if (auto* t = qobject_cast<QTableView*>(grade)) t->setWordWrap(false);
        if (auto* t = qobject_cast<QTreeView*>(grade)) t->setWordWrap(false);
        agenda();
    }

    // Finds the grid's rule or creates one, so applying the rule twice never installs a second
    // filter.
    static RegraGrade* de(QAbstractItemView* grade) {
        auto* r = grade->findChild<RegraGrade*>(QLatin1String(NomeRegra), Qt::FindDirectChildrenOnly);
        return r ? r : new RegraGrade(grade);
    }

    // Any number of changes before the event loop runs give a single pass. The flag is cleared
    // before ajusta, so a change made during the pass can queue another.
    void agenda() {
        if (agendado_) return;
        agendado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                agendado_ = false;
                ajusta();
            },
            Qt::QueuedConnection);
    }

    void ajusta() {
        // conecta comes first because the grid's model may have been set or replaced since the
        // last pass.
        conecta();
        QHeaderView* cab = cabecalhoDe(grade_);
        if (!cab || !modelo_) return;
        const int n = cab->count();
        // A list of one column without a header (a folder tree) fills its width.
        if (n == 0 || cab->isHidden()) return;
        // Stretching is off because the descriptive column takes the free room here. Interactive
        // sections let the user still drag the widths.
        cab->setStretchLastSection(false);
        QVector<int> larguras(n, 0);
        QVector<int> conteudos(n, 0);
        int total = 0;
        for (int c = 0; c < n; ++c) {
            if (cab->isSectionHidden(c)) continue;
            cab->setSectionResizeMode(c, QHeaderView::Interactive);
            conteudos[c] = conteudo(c);
            // A column with content 80 and a header hint of 120 gets 120.
            larguras[c] = qMax(conteudos[c], cab->sectionSizeHint(c));
            total += larguras[c];
        }
        const int d = descritiva(cab, conteudos);
        // With a viewport of 600 and total 450, the descriptive column grows by 150. With total
        // 700, nothing shrinks and the grid scrolls.
        const int livre = grade_->viewport()->width() - total;
        if (d >= 0 && livre > 0) larguras[d] += livre;
        // Only sizes that differ are set, so a pass that finds the same widths causes no resize.
        for (int c = 0; c < n; ++c)
            if (!cab->isSectionHidden(c) && cab->sectionSize(c) != larguras[c]) cab->resizeSection(c, larguras[c]);
    }

    bool somenteLeitura() const { return somenteLeitura_; }
    void defineSomenteLeitura(bool sim) {
        // The early return keeps a second call with true from saving NoFocus over the policy to be
        // restored.
        if (sim == somenteLeitura_) return;
        somenteLeitura_ = sim;
        if (sim) {
            politica_ = grade_->focusPolicy();
            grade_->setFocusPolicy(Qt::NoFocus);
            if (grade_->hasFocus()) grade_->clearFocus();
        } else {
            grade_->setFocusPolicy(politica_);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            // Only the viewport's Resize counts, since its width is what is shared out; Show
            // counts from either object.
            if (o == grade_->viewport() || e->type() == QEvent::Show) agenda();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Read-only: nothing is chosen or changed; the scroll bars and
            // the wheel still scroll.
            if (somenteLeitura_) return true;
            break;
        default: break;
        }
        return false;
    }

private:
    void conecta() {
        // Reconnects only when the model object changed. The old connections are dropped, so a
        // replaced model no longer queues passes.
        if (modelo_ == grade_->model()) return;
        for (const QMetaObject::Connection& c : conexoes_) disconnect(c);
        conexoes_.clear();
        modelo_ = grade_->model();
        if (!modelo_) return;
        auto a = [this] { agenda(); };
        conexoes_ << connect(modelo_, &QAbstractItemModel::modelReset, this, a)
                  << connect(modelo_, &QAbstractItemModel::layoutChanged, this, a)
                  << connect(modelo_, &QAbstractItemModel::rowsInserted, this, a)
                  << connect(modelo_, &QAbstractItemModel::rowsRemoved, this, a)
                  << connect(modelo_, &QAbstractItemModel::columnsInserted, this, a)
                  << connect(modelo_, &QAbstractItemModel::columnsRemoved, this, a)
                  << connect(modelo_, &QAbstractItemModel::dataChanged, this, a)
                  << connect(modelo_, &QAbstractItemModel::headerDataChanged, this, a);
    }

    // The widest text of the column's rows, as the grid paints them.
    int conteudo(int c) const {
        // Trees use the view's own column hint. Tables measure row by row, up to LinhasMedidas: a
        // table of 5000 rows is measured on its first 1000.
        if (qobject_cast<QTreeView*>(grade_)) return grade_->sizeHintForColumn(c);
        const int linhas = qMin(modelo_->rowCount(grade_->rootIndex()), LinhasMedidas);
        int maior = 0;
        for (int l = 0; l < linhas; ++l)
            maior = qMax(maior, grade_->sizeHintForIndex(modelo_->index(l, c, grade_->rootIndex())).width());
        auto* t = qobject_cast<QTableView*>(grade_);
        // One pixel is added for the grid line when lines are drawn and the column has content.
        return maior > 0 && t && t->showGrid() ? maior + 1 : maior;
    }

    // The column that takes the room left: the one named; else the first
    // whose title says it describes (a description, a name, a street, an
    // observation...); else the one with the widest texts; else the last.
    int descritiva(const QHeaderView* cab, const QVector<int>& conteudos) const {
        bool ok = false;
        const int nomeada = grade_->property(PropriedadeDescritiva).toInt(&ok);
        // The named column wins only when the property reads as an int, lies within the columns
        // and is visible; an unset property fails toInt.
        if (ok && nomeada >= 0 && nomeada < conteudos.size() && !cab->isSectionHidden(nomeada)) return nomeada;
        static const QStringList palavras{QStringLiteral("descri"),     QStringLiteral("nome"),
                                          QStringLiteral("razao"),      QStringLiteral("logradouro"),
                                          QStringLiteral("observ"),     QStringLiteral("endereco"),
                                          QStringLiteral("historico"),  QStringLiteral("motivo")};
        int maisLarga = -1, ultima = -1;
        for (int c = 0; c < conteudos.size(); ++c) {
            if (cab->isSectionHidden(c)) continue;
            // The title is compared lowercased and without accents, so "Descrição" contains
            // "descri" and "Razão Social" contains "razao".
            const QString titulo = semAcentos(modelo_->headerData(c, Qt::Horizontal).toString());
            for (const QString& p : palavras)
                if (titulo.contains(p)) return c;
            ultima = c;
            // Ties keep the earlier column, and columns with no content are never the widest. If
            // all are empty, the last visible one is used. If none are visible, the result is -1
            // and no column grows.
            if (conteudos[c] > 0 && (maisLarga < 0 || conteudos[c] > conteudos[maisLarga])) maisLarga = c;
        }
        return maisLarga >= 0 ? maisLarga : ultima;
    }

    static QString semAcentos(const QString& t) {
        QString r;
        for (QChar c : t.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing) r += c.toLower();
        return r;
    }

    QAbstractItemView* grade_;
    QPointer<QAbstractItemModel> modelo_;
    QList<QMetaObject::Connection> conexoes_;
    bool agendado_ = false;
    bool somenteLeitura_ = false;
    Qt::FocusPolicy politica_ = Qt::StrongFocus;
};

// Views whose object name starts with "qt_" do not count as grids here or in AplicaRegraGrades.
bool temGrade(const QWidget* w) {
    const auto grades = w->findChildren<QAbstractItemView*>();
    for (const QAbstractItemView* g : grades)
        if (!g->objectName().startsWith(QLatin1String("qt_"))) return true;
    return false;
}

// A frame made read-only in place of disabled: its controls disabled, each
// keeping the state its form gives it meanwhile, to be given back when the
// frame is enabled again; its grids read-only.
class MolduraSomenteLeitura : public QObject {
public:
    explicit MolduraSomenteLeitura(QWidget* moldura) : QObject(moldura), moldura_(moldura) {
        setObjectName(QLatin1String(NomeMoldura));
    }

    static MolduraSomenteLeitura* de(QWidget* moldura) {
        auto* m = moldura->findChild<MolduraSomenteLeitura*>(QLatin1String(NomeMoldura), Qt::FindDirectChildrenOnly);
        return m ? m : new MolduraSomenteLeitura(moldura);
    }

    bool ativa() const { return ativa_; }

    void habilita(bool sim) {
        // The frame itself always ends enabled, so the grids inside it stay scrollable.
        moldura_->setEnabled(true);
        // Disabling a frame that is already read-only changes nothing, so the kept states stay
        // those saved at the first disable.
        if (!sim && ativa_) return;
        // Enabling a frame never made read-only makes its grids writable and its nested grid
        // frames enabled, but leaves plain controls untouched.
        if (sim && !ativa_) {
            // Never disabled by this rule: enabled as Qt enables a frame.
            for (QWidget* w : filhos()) {
                if (auto* g = qobject_cast<QAbstractItemView*>(w)) HabilitaGrade(g, true);
                else if (temGrade(w)) HabilitaMoldura(w, true);
            }
            return;
        }
        ativa_ = !sim;
        for (QWidget* w : filhos()) {
            if (auto* g = qobject_cast<QAbstractItemView*>(w)) {
                HabilitaGrade(g, sim);
            } else if (temGrade(w)) {
                HabilitaMoldura(w, sim);
            } else if (!sim) {
                // isEnabledTo(moldura_) ignores the frame and its ancestors, so a control the form
                // had disabled itself comes back disabled.
                desejado_[w] = w->isEnabledTo(moldura_);
                w->installEventFilter(this);
                muda(w, false);
            } else {
                w->removeEventFilter(this);
                // A control not recorded, such as one added meanwhile, comes back enabled.
                muda(w, desejado_.value(w, true));
            }
        }
        // Cleared after restoring, so the next disable starts from fresh states.
        if (sim) desejado_.clear();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // mudando_ skips the change that muda itself causes; controls not recorded, and frames not
        // read-only, are ignored.
        if (e->type() != QEvent::EnabledChange || mudando_ || !ativa_) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !desejado_.contains(w)) return false;
        // The form changed the control while its frame is read-only: the
        // state is kept for later and the control stays disabled.
        desejado_[w] = w->isEnabled();
        // Returning false lets the change happen; the control is then disabled again at once.
        if (w->isEnabled()) muda(w, false);
        return false;
    }

private:
    QList<QWidget*> filhos() const {
        QList<QWidget*> r;
        for (QObject* o : moldura_->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) r << w;
        return r;
    }
    void muda(QWidget* w, bool sim) {
        mudando_ = true;
        w->setEnabled(sim);
        mudando_ = false;
    }

    QWidget* moldura_;
    QHash<QWidget*, bool> desejado_;
    bool ativa_ = false;
    bool mudando_ = false;
};

}  // namespace

void AplicaRegraGrade(QAbstractItemView* grade) {
    if (grade) RegraGrade::de(grade);
}

void AplicaRegraGrades(QWidget* form) {
    const auto grades = form->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* g : grades) {
        if (g->objectName().startsWith(QLatin1String("qt_"))) continue;
        // The list of a combo box is part of it.
        bool interna = false;
        // A view is skipped when any ancestor up to the form is a combo box.
        for (const QWidget* p = g->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p)) interna = true;
        if (!interna) AplicaRegraGrade(g);
    }
}

void DefineColunaDescritiva(QAbstractItemView* grade, int coluna) {
    grade->setProperty(PropriedadeDescritiva, coluna);
    // The named column takes effect on the next queued pass.
    RegraGrade::de(grade)->agenda();
}

void AjustaColunasDaGrade(QAbstractItemView* grade) { RegraGrade::de(grade)->ajusta(); }

void HabilitaGrade(QAbstractItemView* grade, bool habilita) {
    // Any plain disable is undone, so a grid that may not be used is read-only, never disabled.
    grade->setEnabled(true);
    RegraGrade::de(grade)->defineSomenteLeitura(!habilita);
}

bool GradeHabilitada(const QAbstractItemView* grade) {
    if (!grade->isEnabled()) return false;
    auto* r = grade->findChild<RegraGrade*>(QLatin1String(NomeRegra), Qt::FindDirectChildrenOnly);
    // A grid that never got a rule counts as enabled.
    return !r || !r->somenteLeitura();
}

void HabilitaMoldura(QWidget* moldura, bool habilita) {
    auto* m = moldura->findChild<MolduraSomenteLeitura*>(QLatin1String(NomeMoldura), Qt::FindDirectChildrenOnly);
    // Once a frame has a helper, every later call goes through it, even if its grids are gone.
    if (!m && !temGrade(moldura)) {
        moldura->setEnabled(habilita);
        return;
    }
    MolduraSomenteLeitura::de(moldura)->habilita(habilita);
}

bool MolduraHabilitada(const QWidget* moldura) {
    if (!moldura->isEnabled()) return false;
    // Any ancestor frame made read-only makes this false, because that frame stays enabled itself.
    for (const QWidget* w = moldura; w && !w->isWindow(); w = w->parentWidget()) {
        auto* m = w->findChild<MolduraSomenteLeitura*>(QLatin1String(NomeMoldura), Qt::FindDirectChildrenOnly);
        if (m && m->ativa()) return false;
    }
    return true;
}

void PreparaGrade(QTableView* grade, ModeloGrade* modelo) {
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    AplicaRegraGrade(grade);
}

ModeloGrade* PreparaGrade(QTableView* grade, const QVector<ModeloGrade::Coluna>& colunas) {
    // The model is parented to the grid and is deleted with it.
    auto* modelo = new ModeloGrade(grade);
    modelo->defineColunas(colunas);
    PreparaGrade(grade, modelo);
    return modelo;
}

ModeloGrade* ModeloDaGrade(const QTableView* grade) { return qobject_cast<ModeloGrade*>(grade->model()); }

void MostraNaGrade(QTableView* grade, const Recordset& rs) {
    ModeloGrade* modelo = ModeloDaGrade(grade);
    // A grid without a ModeloGrade is left unchanged.
    if (!modelo) return;
    {
        // Filling the grid is no choice of a row.
        const QSignalBlocker bloqueio(grade->selectionModel());
        modelo->carrega(rs);
        if (modelo->rowCount() > 0) grade->setCurrentIndex(modelo->index(0, 0));
    }
    // Sized now rather than by the queued pass, so the widths are right when this returns.
    AjustaColunasDaGrade(grade);
}

QString TextoDaGrade(const QTableView* grade, int coluna) {
    const ModeloGrade* modelo = ModeloDaGrade(grade);
    if (!modelo) return QString();
    // With no current row, the row is -1 and the value is null, so the text is empty unless the
    // column's mostra rule maps an empty text to something else.
    return modelo->texto(grade->currentIndex().row(), coluna);
}
