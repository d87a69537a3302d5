#pragma once
// What the two listing dialogs share: the list of catalogue titles with a
// check box on each line, of which one at a time may be ticked; the report
// prepared last, which the viewer FrmCrystal1 shows; the sending of a
// prepared report to the destination chosen in OptDestino; and the messages
// of a failed print.

#include "reports/ProtocoloRelatorio.h"

#include "core/Formularios.h"

#include <memory>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class Ampulheta;

class FormListagem : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FormListagem(QWidget* parent = nullptr);
    ~FormListagem() override;

    Relatorio* Report() const override { return report_.get(); }

protected:
    // The list of titles and the destination option "Impressora", once the
    // layout is set up.
    void configuraLista(QListWidget* lista, const QAbstractButton* impressora);
    // The titles of the group's listings; "Não existem listagens/relatórios
    // cadastrados" when there are none, and the list stays empty.
    void carregaTitulos(const QString& grupo);
    // The title of the ticked line; "" when none is ticked.
    QString tituloMarcado() const;
    // After a line's check box changed and a second tick was undone.
    virtual void linhaMarcada(QListWidgetItem* item);

    // The file of the report folder the listing names, when it exists.
    static bool ArquivoExiste(const QString& arquivo);
    // Keeps the prepared report as Report and sends it to the chosen
    // destination (the viewer is handed it).
    void envia(std::unique_ptr<Relatorio> relatorio, Ampulheta& ampulheta);
    // "Erro: " with the number and the description, under the caption.
    void mostraErro(int numero, const QString& descricao);

    QListWidget* lista() const { return lista_; }

private:
    void mudouMarca(QListWidgetItem* item);

    QListWidget* lista_ = nullptr;
    const QAbstractButton* impressora_ = nullptr;
    std::unique_ptr<Relatorio> report_;
    bool desmarcando_ = false;
};
