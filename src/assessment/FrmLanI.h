#pragma once
// "Lançamento de Créditos Tributários - Imobiliários": the mass assessment of
// the property tax (opened from "Lançamento do IPTU", AberturaLancamento
// "IPTU") or of a property fee (from "Lançamento de Taxas/Contribuições
// Imobiliárias", AberturaLancamento empty) for the lots of a range of the
// real-estate register, or for one unit.
//
// The screen gathers the run's input (revenues, reference, the DAM option,
// the unit or the location ranges, the due dates and the instalment count),
// asks "Confirma?" and, with more than one instalment, the due dates once per
// run; then LancaTribImovel (LancamentoImovel.h) does the work while the
// window shows its progress and refuses input and closing; the form shows
// the outcome. What it shares with the economic assessment is FormLancamento.

#include "FormLancamento.h"
#include "LancamentoImovel.h"

#include "core/Conexao.h"

#include <memory>
#include <optional>

namespace Ui {
class FrmLanI;
}
class QComboBox;
class QLineEdit;

class FrmLanI : public FormLancamento {
    Q_OBJECT
public:
    explicit FrmLanI(QWidget* parent = nullptr);
    ~FrmLanI() override;

    // "&Processar": the checks, the question, the due dates and the run.
    void Processa();
    // The run's input as the screen holds it (due dates apart).
    PedidoLancamentoImovel pedido() const;

    // Whole ranges of the lower levels when a range spans several sectors
    // (or several blocks); open, empty boxes otherwise.
    void ChecaSetor();
    void ChecaQuadra();

protected:
    QWidget* faltaDadoMinimo() const override;

private:
    void carrega();
    void defineDefaults();
    void mostraLocalizacao(const ResultadoLancamentoImovel& r);

    // The main revenue: the IPTU mode's rule, then the look-up.
    void saiReceitaPrincipal(QWidget* novoFoco);

    // The location range boxes.
    void saiDistrito();
    void saiNomeDistrito(QWidget* novoFoco);
    void saiSetor(bool inicial, QWidget* novoFoco);
    void saiNomeSetor(bool inicial, QWidget* novoFoco);
    void saiQuadra(bool inicial);
    void saiNomeQuadra(bool inicial, QWidget* novoFoco);
    void saiLogradouro(bool inicial);
    void saiNomeLogradouro(bool inicial, QWidget* novoFoco);
    bool finalAbaixo(QLineEdit* inicial, QLineEdit* final);
    // The row of a level's look-up; none: the message ("Código não
    // cadastrado!" unless told), the name emptied (and focused when asked).
    std::optional<Recordset> leNivel(const QString& sql, QComboBox* nome, bool focaNome,
                                     const char* texto = "Código não cadastrado!");
    // A range passed over empty takes the whole range (000 to 999); true
    // when it did.
    bool faixaInteiraSeVazia(QLineEdit* caixa, QComboBox* nome, bool inicial, int largura);
    // The row's parent column against the level above; otherwise the message
    // with the sector's name, the box emptied when given, the focus on volta.
    bool pertence(const Recordset& rs, const QString& coluna, const QLineEdit* acima, const char* texto, bool inicial,
                  QWidget* volta, QLineEdit* esvazia = nullptr);
    bool distritoDoSetor(const Recordset& rs, bool inicial, QWidget* volta);
    void carregaQuadras(const QList<QComboBox*>& combos, const QString& setor);
    void carregaLogradouros(const QList<QComboBox*>& combos);
    void fixaFaixas(const QList<QWidget*>& caixas, const QStringList& valores, bool fixa);

    // The unit and the lot and unit ranges.
    void entraImovel();
    void saiImovel(QWidget* novoFoco);
    void saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial);

    std::unique_ptr<Ui::FrmLanI> ui;
    const QString tipo_;  // "IPTU" or empty (the property fees), as the menu opened the form
};
