#pragma once
// "Imóvel Explorer": the real-estate register as a tree of districts,
// neighbourhoods, internal blocks, streets, lots and units (TreeMenu), grown
// one level at a time as the clerk opens a node, with the detail list of
// the node clicked (ListViewCCI). A unit chosen in the tree or in the units
// list is opened in the unit register ("Unidade") and its documents are
// printed from the print list (CboImprimir, "Ok"); the statement dialog
// reads the unit from lblcci. The explorer only reads the register
// (ExploraImoveis.h); it is modal and keeps the main window's menus off
// while open.

#include "ExploraImoveis.h"

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace Ui {
class FrmExploraImoveis;
}
class QTreeWidgetItem;

class FrmExploraImoveis : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmExploraImoveis(QWidget* parent = nullptr);
    ~FrmExploraImoveis() override;

    Relatorio* Report() const override { return report_.get(); }

    // The tree's item of a node key, nullptr when the tree has none.
    QTreeWidgetItem* item(const QString& chave) const { return itens_.value(chave); }
    // The node an item of the tree stands for.
    const NoExplorador* no(QTreeWidgetItem* item) const;
    // The unit the unit button and the unit documents act on ("" none).
    const QString& unidadeEscolhida() const { return unidadeEscolhida_; }
    // The lot of the last lot or unit clicked in the tree, handed to the unit register with the unit.
    const QString& loteEscolhido() const { return loteEscolhido_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void inicializaTreeDados();
    QTreeWidgetItem* adiciona(QTreeWidgetItem* pai, const NoExplorador& no);
    void carregaFilhos(QTreeWidgetItem* item);
    void clicaNo(QTreeWidgetItem* item);
    void abreNo(QTreeWidgetItem* item);
    void mostraImagem(QTreeWidgetItem* item, bool aberto);
    void limpaView();
    void mostraLista(const ListaExplorador& lista);
    void clicaLinha(QTreeWidgetItem* linha);
    void populaImpressao(char nivel);
    void escolheUnidade(const QString& cci);
    void abreUnidade();
    void alarga();
    void imprime();
    void imprimeRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara);
    void ImpCarneIptu();
    void ImpBIC();
    void imprimeExtrato();
    bool exigeUnidade();
    void protegido(const std::function<void()>& passo);

    std::unique_ptr<Ui::FrmExploraImoveis> ui;
    std::unique_ptr<Relatorio> report_;
    QHash<QString, QTreeWidgetItem*> itens_;  // the tree's nodes by key
    QHash<QTreeWidgetItem*, NoExplorador> nos_;
    QSet<QTreeWidgetItem*> carregados_;       // nodes whose children were read
    Qt::Alignment alinhamentos_[8] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft,
                                      Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};
    QString unidadeEscolhida_;
    QString loteEscolhido_;
    bool menusDevolvidos_ = false;
};
