/*
 * Keeps a list of catalogue titles with a check box on each line, of which one at a time may be
 * ticked, and keeps and sends the last prepared report. configuraLista must run before
 * carregaTitulos, because the loader fills lista_ and the itemChanged connection routes each tick
 * to mudouMarca. mudouMarca counts the ticks, undoes a second one, then hands the line to the
 * subclass's linhaMarcada. envia stores the report in report_, so Report() can give it to the
 * viewer.
 */
#include "FormListagem.h"

#include "CatalogoListagens.h"

#include "core/Ampulheta.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

FormListagem::FormListagem(QWidget* parent) : Formulario(parent) {}

FormListagem::~FormListagem() = default;

void FormListagem::configuraLista(QListWidget* lista, const QAbstractButton* impressora) {
    lista_ = lista;
    impressora_ = impressora;
    connect(lista_, &QListWidget::itemChanged, this, &FormListagem::mudouMarca);
}

void FormListagem::carregaTitulos(const QString& grupo) {
    QStringList titulos;
    try {
        titulos = TitulosDoGrupo(grupo);
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
        return;
    }
    if (titulos.isEmpty()) {
        Mensagem(QStringLiteral("Não existem listagens/relatórios cadastrados"), vbCritical, windowTitle());
        return;
    }
    // Signals are blocked while lines are added, so setting each check state does not reach
    // mudouMarca and its catalogue lookup.
    const QSignalBlocker quieta(lista_);
    for (const QString& t : titulos) {
        auto* item = new QListWidgetItem(t, lista_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString FormListagem::tituloMarcado() const {
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked) return lista_->item(i)->text();
    return QString();
}

void FormListagem::mudouMarca(QListWidgetItem* item) {
    // Undoing a second tick changes the item again and emits itemChanged once more; this flag
    // makes that nested call return at once.
    if (desmarcando_) return;
    lista_->setCurrentItem(item);
    int marcados = 0;
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked) ++marcados;
    // With one line already ticked, ticking another gives marcados = 2: the new tick is undone,
    // and linhaMarcada still runs for that line, now unticked.
    if (marcados > 1) {
        Mensagem(QStringLiteral("Escolha somente um item por vez."), vbInformation, windowTitle());
        desmarcando_ = true;
        item->setCheckState(Qt::Unchecked);
        desmarcando_ = false;
        lista_->setFocus();
    }
    linhaMarcada(item);
}

void FormListagem::linhaMarcada(QListWidgetItem*) {}

bool FormListagem::ArquivoExiste(const QString& arquivo) {
    // The folder is joined to the trimmed name with no separator added between them; isFile is
    // false for a folder or a missing path.
    return QFileInfo(PastaRelatorios + arquivo.trimmed()).isFile();
}

void FormListagem::envia(std::unique_ptr<Relatorio> relatorio, Ampulheta& ampulheta) {
    // Replacing report_ destroys the report sent before.
    report_ = std::move(relatorio);
    const DestinoRelatorio destino = DestinoEscolhido(impressora_);
    // The viewer lays the pages out under its own hourglass and then waits
    // for the clerk.
    if (destino == DestinoRelatorio::Video) ampulheta.solta();
    EnviaRelatorio(*report_, destino);
}

void FormListagem::mostraErro(int numero, const QString& descricao) {
    Mensagem(QStringLiteral("Erro: ") + QString::number(numero) + '\r' + descricao, vbInformation, windowTitle());
}
