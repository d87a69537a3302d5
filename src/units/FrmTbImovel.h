#pragma once
// "Cadastro de Unidades Imobiliárias" (TbUndImobiliaria): one property unit
// of a lot, its holder, registry, building and correspondence data, its zone
// and values for the working exercise.
//
// The form is opened from the main menu (browsing by code), by the lot
// register (a new unit in its lot, or one of its units) and by the property
// explorer (one unit); it learns which from the ChamadaUnidade its opener
// hands it (lots/ChamadaUnidade.h), none from the menu. A unit shown is read-only until
// Alterar. Its location is always its lot's; Gravar writes the unit, its
// zoning row of the exercise and its lot's totals in one transaction.
//
// A new unit (Novo, or the lot register's Incluir) has no code until it is
// saved: while it is typed the code box is empty, the buttons of a stored
// unit and the unit search are disabled, a unit number typed names no other
// unit, and the lot label asks before the unit is given up for the lot register.
//
// Its survey tab lists the working exercise's survey parameters; the unit's
// answer to the chosen one is saved at once (one item, quantity) or by
// "Salva" (several items) while the unit is altered. Its photo is picked by
// clicking the picture while the unit is included or altered: a saved unit
// stores it at once, a new unit with its first save.

#include "Unidades.h"

#include "lots/ChamadaUnidade.h"

#include "core/FormCadastro.h"
#include "reports/ProtocoloRelatorio.h"

#include <functional>
#include <QByteArray>
#include <memory>
#include <optional>

namespace Ui {
class FrmTbImovel;
}
class QComboBox;
class QListWidgetItem;

class FrmTbImovel : public FormCadastro, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmTbImovel(QWidget* parent = nullptr);
    ~FrmTbImovel() override;

    // The lot's location, number, land area and building price into the form.
    void buscaDadosDaInscricao();
    // The unit number of the unit last loaded.
    const QString& unidadeCarregada() const { return unidadeCarregada_; }
    // The document printed last (FrmTbImovelDocumentos.cpp).
    Relatorio* Report() const override { return report_.get(); }

protected:
    void carregaListas() override;
    void recebeCodigo() override;
    void aposCarregar(bool achou) override;
    void novo() override;
    void altera() override;
    void grava() override;
    void limpa() override;
    void retorna() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void ativado() override;
    QStringList botoesDoRegistro() const override;

private:
    void ligaEventos();
    void ligaObservacao();
    void abre();
    // A code-list combo left: blank (or "D..." where it applies) becomes "0",
    // then the code is checked and completed; false sends the focus back.
    bool checaCombo(QComboBox* combo);
    void saiCombo(QComboBox* combo, QWidget* novoFoco);
    void saiProprietario(QWidget* novoFoco);
    // The taxpayer search for the owner box, opened by the keys typed in it or by its button.
    void pesquisaProprietario(const QString& tecla);
    void mostraProprietario();
    void saiUnidade(QWidget* novoFoco);
    void entraLetra();
    void saiPavimentos();
    void marcaInativo();
    void mostraZona();
    void mostraValores();
    void abreLote();
    // A new unit being typed, not saved yet.
    bool novaUnidadeEmDigitacao() const;
    // The buttons of the unit shown (botoesDoRegistro) enabled or disabled.
    void habilitaBotoesUnidade(bool habilita);
    // The unit's documents and statement (FrmTbImovelDocumentos.cpp).
    void ligaDocumentos();
    void ImpBIC();
    void ImpCarneIptu();
    void ImpCertidaoCadastro();
    void ImpDeclaracaoCadastro();
    void imprimeDocumento(const std::function<std::unique_ptr<Relatorio>()>& prepara);

    // The survey tab and the photo (FrmTbImovelBci.cpp).
    void ligaBciEFoto();
    void atuaGridPara();
    void mostraParametro();
    void alteraBci();
    void marcaItem(QListWidgetItem* item);
    void cmdGravaPara();
    bool gravaParaEscolhido();
    void saiQuantidade(QWidget* novoFoco);
    void mostraQuantidade(bool visivel);
    QVector<bool> marcasDaLista() const;
    void desfazMarca(QListWidgetItem* item);
    // A unit being included or altered (not only shown).
    bool editandoUnidade() const;
    void clicaFoto();
    void buscaFoto();
    void mostraFoto(const QByteArray& bytes);
    void descartaFoto();

    std::unique_ptr<Ui::FrmTbImovel> ui;
    ChamadaUnidade chamada_;  // how it was opened, taken when it loads
    QString lote_;            // the lot it works in: its opener's, then the lot of the unit on view
    QString unidadeCarregada_;
    ValoresUnidade valores_;  // the values shown, with their corrections
    Decimal areaTerreno_;     // the lot's area, read with the lot of the unit on view
    std::unique_ptr<Relatorio> report_;
    QString parametroAtual_;      // the survey parameter the list shows
    QString tipoRespostaAtual_;   // its answer type
    QString quantidadeGravada_;   // the quantity as it was read or last saved
    std::optional<QByteArray> fotoPendente_;  // picked for a unit not yet saved
};
