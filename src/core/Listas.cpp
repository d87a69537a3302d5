/*
 * Holds the fixed state table in one static vector that every function here reads, and fills combo
 * boxes and a state-name label from it and from today's date. SiglasUF and NomeUF look codes up in
 * the table. MostraNomeUF first widens its label through ReservaNomeUF, then sets the name through
 * DefineValorPrincipal. The year and month fillers append their items and then select the default
 * through the local helper mostra.
 */
#include "Listas.h"

#include "EstadosForm.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPair>
#include <QVector>

namespace {

const QVector<QPair<QString, QString>>& estados() {
    // Built once on first call and shared by every function here; the order of the codes here is
    // the order SiglasUF and the UF combo give.
    static const QVector<QPair<QString, QString>> e{
        {QStringLiteral("AM"), QStringLiteral("Amazonas")},
        {QStringLiteral("AL"), QStringLiteral("Alagoas")},
        {QStringLiteral("DF"), QStringLiteral("Distrito Federal")},
        {QStringLiteral("GO"), QStringLiteral("Goiás")},
        {QStringLiteral("MA"), QStringLiteral("Maranhão")},
        {QStringLiteral("PA"), QStringLiteral("Pará")},
        {QStringLiteral("BA"), QStringLiteral("Bahia")},
        {QStringLiteral("SC"), QStringLiteral("Santa Catarina")},
        {QStringLiteral("ES"), QStringLiteral("Espírito Santo")},
        {QStringLiteral("MG"), QStringLiteral("Minas Gerais")},
        {QStringLiteral("SP"), QStringLiteral("São Paulo")},
        {QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro")},
        {QStringLiteral("RO"), QStringLiteral("Rondônia")},
        {QStringLiteral("RR"), QStringLiteral("Roraima")},
        {QStringLiteral("TO"), QStringLiteral("Tocantins")},
        {QStringLiteral("PE"), QStringLiteral("Pernambuco")},
        {QStringLiteral("PB"), QStringLiteral("Paraíba")},
        {QStringLiteral("SE"), QStringLiteral("Sergipe")},
        {QStringLiteral("CE"), QStringLiteral("Ceará")},
        {QStringLiteral("RN"), QStringLiteral("Rio Grande Norte")},
        {QStringLiteral("RS"), QStringLiteral("Rio Grando do Sul")},
        {QStringLiteral("PR"), QStringLiteral("Paraná")},
        {QStringLiteral("PI"), QStringLiteral("Piauí")},
        {QStringLiteral("AP"), QStringLiteral("Amapá")},
        {QStringLiteral("AC"), QStringLiteral("Acre")},
        {QStringLiteral("MT"), QStringLiteral("Mato Grosso")},
        {QStringLiteral("MS"), QStringLiteral("Mato Grosso do Sul")},
    };
    return e;
}

void mostra(QComboBox* combo, const QString& texto) {
    // An editable combo shows the text even when no item matches. A non-editable one selects the
    // matching item, and a findText result of -1 leaves no item selected.
    if (combo->isEditable()) combo->setEditText(texto);
    else combo->setCurrentIndex(combo->findText(texto));
}

}  // namespace

const QStringList& SiglasUF() {
    // Computed once from the table, so the returned reference stays valid for the life of the
    // program.
    static const QStringList s = [] {
        QStringList r;
        for (const auto& e : estados()) r << e.first;
        return r;
    }();
    return s;
}

QString NomeUF(const QString& sigla) {
    // Exact, case-sensitive match: "sp" or " SP" finds nothing and gives an empty string.
    for (const auto& e : estados())
        if (e.first == sigla) return e.second;
    return QString();
}

void CarregaUF(QComboBox* combo) { combo->addItems(SiglasUF()); }

void MostraNomeUF(const QString& sigla, QWidget* rotulo) {
    ReservaNomeUF(rotulo);
    QString nome = NomeUF(sigla);
    if (nome.isEmpty())
        nome = sigla.isEmpty() ? QStringLiteral("Não Informado ") : QStringLiteral("Não Informado ou Inválido");
    DefineValorPrincipal(rotulo, nome);
}

void ReservaNomeUF(QWidget* rotulo) {
    auto* l = qobject_cast<QLabel*>(rotulo);
    // Only a QLabel is measured; any other widget is left as it is.
    if (!l) return;
    QStringList textos{QStringLiteral("Não Informado "), QStringLiteral("Não Informado ou Inválido")};
    for (const auto& e : estados()) textos << e.second;
    // Measured as the label paints them, its frame and margins included.
    const QString antes = l->text();
    int largura = 0;
    for (const QString& t : textos) {
        l->setText(t);
        largura = qMax(largura, l->sizeHint().width());
    }
    l->setText(antes);
    // Only ever widens: a larger minimum set elsewhere is kept.
    if (l->minimumWidth() < largura) l->setMinimumWidth(largura);
}

void CarregaAnos(QComboBox* combo) {
    const int ano = QDate::currentDate().year();
    // Six years in ascending order, the current one last.
    for (int a = ano - 5; a <= ano; ++a) combo->addItem(QString::number(a));
    mostra(combo, QString::number(ano));
}

void CarregaMeses(QComboBox* combo) {
    for (int m = 1; m <= 12; ++m) combo->addItem(QString::number(m).rightJustified(2, '0'));
    const QDate hoje = QDate::currentDate();
    // Example: on day 10 of month 5 this gives 4, shown as "04"; on day 20 it gives 5. On January
    // days before the 15th it gives 0, which is shown as an empty text.
    const int mes = hoje.day() < 15 ? hoje.month() - 1 : hoje.month();
    mostra(combo, mes == 0 ? QString() : QString::number(mes).rightJustified(2, '0'));
}
