#include "FiltrosArrecadacao.h"

#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

QComboBox* CriaComboFiltro(QWidget* form, const char* nome) {
    auto* c = new QComboBox(form);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // As wide as its widest entry ("03 - CAIXA ECONÔMICA FEDERAL - ..."):
    // the account chosen shows whole.
    AlargaCaixaAosItens(c);
    return c;
}

QGroupBox* CriaPeriodo(QWidget* form, QLineEdit*& inicial, QLineEdit*& final) {
    auto* periodo = new QGroupBox(QStringLiteral("Período: "), form);
    auto* lp = new QHBoxLayout(periodo);
    auto data = [form](const char* nome) {
        auto* c = new QLineEdit(form);
        c->setObjectName(QString::fromLatin1(nome));
        c->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
        return c;
    };
    inicial = data("MskPeriodo_Inicial");
    final = data("MskPeriodo_Final");
    lp->addWidget(new QLabel(QStringLiteral("Inicial:"), form));
    lp->addWidget(inicial);
    lp->addWidget(new QLabel(QStringLiteral("Final:"), form));
    lp->addWidget(final);
    const QDate hoje = QDate::currentDate();
    inicial->setText(QDate(hoje.addDays(-3650).year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    final->setText(QDate(hoje.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    return periodo;
}

void EncheFiltro(QComboBox* combo, const QString& sql, const QString& primeiro, const QString& codigo,
                 bool comDescricao) {
    const Recordset rs = LeConsulta(sql);
    combo->clear();
    combo->addItem(primeiro);
    for (int i = 0; i < rs.recordCount(); ++i) {
        QString item = rs.texto(i, codigo);
        if (comDescricao) item += QStringLiteral(" - ") + rs.texto(i, QStringLiteral("Descricao"));
        combo->addItem(item.trimmed());
    }
    combo->setEditText(primeiro);
}

bool FiltroTodas(const QComboBox* combo) {
    return combo->currentText().trimmed().toUpper() == QLatin1String("TODAS");
}

void ConfereFiltro(QComboBox* combo, bool conta, QWidget* novoFoco, const QString& titulo) {
    const QString texto = combo->currentText();
    if (novoFoco == combo || texto.isEmpty() || FiltroTodas(combo)) return;
    const Recordset rs = LeConsulta(
        conta ? QStringLiteral("select Conta from TbContas where Conta = ") + Aspas(texto.left(2))
              : QStringLiteral("select CodBaixa from TbCodBaixa where CodBaixa = ") + Aspas(texto.left(3)));
    if (!rs.vazio()) return;
    Mensagem(conta ? QStringLiteral("Conta inexistente") : QStringLiteral("Codigo de Baixa inexistente"), vbInformation,
             titulo);
    combo->setFocus();
}

void MontaFiltros(QWidget* form, QBoxLayout* layout, QComboBox*& conta, QComboBox*& codBaixa, QLineEdit*& inicial,
                  QLineEdit*& final, QComboBox** contabil) {
    auto* grade = new QGridLayout;
    conta = CriaComboFiltro(form, "CboConta");
    codBaixa = CriaComboFiltro(form, "CboCodBaixa");
    grade->addWidget(new QLabel(QStringLiteral("Conta:"), form), 0, 0);
    grade->addWidget(conta, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Baixa:"), form), 1, 0);
    grade->addWidget(codBaixa, 1, 1);
    if (contabil) {
        *contabil = CriaComboFiltro(form, "CboContabil");
        grade->addWidget(new QLabel(QStringLiteral("Cod. Contábil:"), form), 2, 0);
        grade->addWidget(*contabil, 2, 1);
    }
    layout->addLayout(grade);
    layout->addWidget(CriaPeriodo(form, inicial, final));
    for (QComboBox* c : {conta, codBaixa})
        Foco::aoSair(c, [form, c, ehConta = c == conta](QWidget* novo) {
            ExecutaProtegido([&] { ConfereFiltro(c, ehConta, novo, form->windowTitle()); });
        });
}
