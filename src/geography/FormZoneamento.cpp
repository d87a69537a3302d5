/*
 * Shared code of the zoning screens. configuraZoneamento, called after configura(), stores the
 * zone box, its label and the grid, builds the grid's columns, wires the zone box, and fills the
 * exercise and zone lists and the grid. Leaving the zone box runs saiZona, which looks the zone
 * up, shows its description, refreshes the grid and then calls the member's zonaAceita. Sair goes
 * through retorna, which clears a chosen exercise before it closes the form.
 */
#include "FormZoneamento.h"

#include "Geografia.h"

#include "core/Conexao.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

FormZoneamento::FormZoneamento(QWidget* parent) : FormCadastro(parent) {}

void FormZoneamento::configuraZoneamento(QComboBox* zona, QLabel* descricaoZona, QTableView* grade, bool comLocalizacao) {
    zona_ = zona;
    descricaoZona_ = descricaoZona;
    grade_ = grade;
    zona_->setCompleter(nullptr);
    QVector<ModeloGrade::Coluna> colunas;
    // With comLocalizacao the grid has eleven columns, the four location ones first; without it
    // the grid has the seven unit columns only.
    if (comLocalizacao)
        colunas = {{QStringLiteral("Distrito"), QStringLiteral("Distrito")},
                   {QStringLiteral("Setor"), QStringLiteral("Setor")},
                   {QStringLiteral("Quadra"), QStringLiteral("Quadra")},
                   {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")}};
    colunas << ModeloGrade::Coluna{QStringLiteral("CCI"), QStringLiteral("CCI")}
            << ModeloGrade::Coluna{QStringLiteral("Unidade"), QStringLiteral("Und")}
            << ModeloGrade::Coluna{QStringLiteral("Nome_Razao"), QStringLiteral("Proprietario")}
            << ModeloGrade::Coluna{QStringLiteral("AreaEdificada"), QStringLiteral("Área Construída")}
            << ModeloGrade::Coluna{QStringLiteral("Tipo_Edificacao"), QStringLiteral("Tipo Edificação")}
            << ModeloGrade::Coluna{QStringLiteral("Utilizacao"), QStringLiteral("Utilização")}
            << ModeloGrade::Coluna{QStringLiteral("Complemento"), QStringLiteral("Complemento")};
    PreparaGrade(grade_, colunas);
    teclado()->defineCaixaTexto(zona_, 2, [this] { close(); });
    // The focus-out handler gets the widget taking focus, which saiZona needs to tell the grid and
    // the exercise box from the rest.
    Foco::aoSair(zona_, [this](QWidget* novo) { protegido([&] { saiZona(novo); }); });
    protegido([this] {
        PreencheListasDoZoneamento(caixaCodigo(), zona_);
        AtualizaGridZona();
    });
}

void FormZoneamento::AtualizaGridZona() {
    // grade_ is null before configuraZoneamento runs, and this method is public, so an earlier
    // call shows nothing.
    if (grade_) MostraUnidadesDaZona(grade_, codigo(), zona_->currentText());
}

// The lists need the zone box: they are filled when it is known.
void FormZoneamento::carregaListas() {}

void FormZoneamento::deixaCodigo(QWidget* novoFoco) {
    if (codigo().trimmed().isEmpty()) {
        FormCadastro::deixaCodigo(novoFoco);
        return;
    }
    // Nothing is read here: the exercise is only completed.
    CompletaCodigo(caixaCodigo(), 4);
}

void FormZoneamento::saiZona(QWidget* novoFoco) {
    if (novoFoco == grade_) return;
    if (zona_->currentText().trimmed().isEmpty()) {
        // An empty zone acts like Sair, but only outside an edit and only when focus is not going
        // back to the exercise box.
        if (modoEdicao() == ModoEdicao::Nenhum && novoFoco != caixaCodigo()) retorna();
        return;
    }
    CompletaCodigo(zona_, 2);
    // With zonaDoExercicio the zone must exist for the exercise chosen. Otherwise the query sorts
    // that exercise first and then the rest newest first, so a zone registered only for an older
    // and a newer exercise shows the newer one's description.
    const QString exercicio = Aspas(codigo().trimmed());
    // Of a zone of any exercise, the description of the exercise chosen comes first.
    const Recordset rs = LeConsulta(
        QStringLiteral("select Descricao from TbZona where Zona = ") + Aspas(zona_->currentText().trimmed()) +
        (zonaDoExercicio() ? QStringLiteral(" and Exercicio = ") + exercicio
                           : QStringLiteral(" order by Exercicio = ") + exercicio + QStringLiteral(" desc, Exercicio desc")) +
        QStringLiteral(" limit 1"));
    // The description is cleared and focus goes back to the zone box; the grid and zonaAceita are
    // skipped for an unknown zone.
    if (rs.vazio()) {
        Mensagem(QStringLiteral("Zona não cadastrada"), vbInformation, windowTitle());
        descricaoZona_->clear();
        zona_->setFocus();
        return;
    }
    descricaoZona_->setText(rs.texto(QStringLiteral("Descricao")));
    AtualizaGridZona();
    // zonaAceita runs after the grid refresh, so the member sees the grid for the new zone.
    zonaAceita();
}

// The search button starts nothing on the zoning screens.
void FormZoneamento::consulta() {}

// Without an exercise Sair closes; with one it empties the form and the exercise box, so a second
// Sair closes.
void FormZoneamento::retorna() {
    if (codigo().trimmed().isEmpty()) {
        close();
        return;
    }
    limpa();
    caixaCodigo()->clearEditText();
}
