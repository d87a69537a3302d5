#pragma once
// Automatic zoning "Zoneamento Territorial - Inserção Automática de Imóveis
// nas Zonas Territoriais": a stretch of the city is chosen by district,
// neighbourhood, block and street ranges, lot and unit number ranges and the
// parity of the lot numbers, and "&Executar" places every unit of it into the
// chosen zone for the exercise (ZoneiaAutomaticamente), with a progress bar.
//
// Each location level has an initial and a final code box and a name combo
// beside each; only the code boxes carry the location into the run, the
// names are a way of filling them. The final district always equals the
// initial one. Different initial and final neighbourhoods take every block
// and street of them; different blocks every street of them.

#include "FormZoneamento.h"

#include <initializer_list>
#include <memory>

namespace Ui {
class FrmTbZoneamentoAuto;
}
class QComboBox;
class QLineEdit;
struct SelecaoZoneamento;

class FrmTbZoneamentoAuto : public FormZoneamento {
    Q_OBJECT
public:
    explicit FrmTbZoneamentoAuto(QWidget* parent = nullptr);
    ~FrmTbZoneamentoAuto() override;

    // With different initial and final neighbourhoods (or blocks) the blocks
    // and streets (or the streets) take their whole range, locked.
    void ChecaSetor();
    void ChecaQuadra();
    // The use typed as a number becomes its entry ("7" gives " 7-Saúde");
    // anything else "99-Todos". The run does not read it.
    void ChecaUso();
    // The selection on the screen, as the run takes it.
    SelecaoZoneamento selecao() const;

protected:
    // The zone must be defined for the exercise; once it is, Novo.
    bool zonaDoExercicio() const override { return true; }
    void zonaAceita() override;
    void carregaListas() override;
    void recebeCodigo() override;
    void novo() override;
    void grava() override;
    void limpa() override;

private:
    void saiDistrito(QWidget* novoFoco);
    void saiNomeDistrito(QWidget* novoFoco);
    void saiSetor(bool inicial, QWidget* novoFoco);
    void saiNomeSetor(bool inicial, QWidget* novoFoco);
    void saiQuadra(bool inicial);
    void saiNomeQuadra(bool inicial, QWidget* novoFoco);
    void saiLogradouro(bool inicial);
    void saiNomeLogradouro(bool inicial, QWidget* novoFoco);
    // The neighbourhood of the district chosen (initial or final); otherwise
    // the message with the district's name and the focus on foco.
    bool doDistrito(const QString& distritoDoSetor, bool inicial, QWidget* foco);
    // The block of the neighbourhood chosen; otherwise the message with the
    // neighbourhood's name, foco emptied (esvazia) and focused.
    bool daQuadra(const QString& setorDaQuadra, bool inicial, QLineEdit* foco, bool esvazia);
    void carregaQuadrasDoSetor(std::initializer_list<QComboBox*> caixas, const QString& setor);
    void carregaLogradourosDoSetor(std::initializer_list<QComboBox*> caixas);
    // A bound box: an empty one takes its default, then three digits; a final
    // bound below the initial one is refused. True when it stands.
    bool saiLimite(QComboBox* caixa, const QString& vazio, QComboBox* inicial);
    void fixaFaixa(QLineEdit* codigoInicial, QComboBox* nomeInicial, QLineEdit* codigoFinal, QComboBox* nomeFinal,
                   const QString& de, const QString& nomeDe, const QString& ate, const QString& nomeAte, bool fixa);
    // A code or name that no register row has: "Código não cadastrado!",
    // the name box emptied (and focused when asked).
    void codigoInexistente(QComboBox* nome, bool focaNome);
    // A final code below the initial one: the message, the focus back.
    bool finalAbaixoDoInicial(QLineEdit* inicial, QLineEdit* final);

    std::unique_ptr<Ui::FrmTbZoneamentoAuto> ui;
};
