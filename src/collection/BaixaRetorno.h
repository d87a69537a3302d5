#pragma once
// The electronic posting of bank return files: each file gets a payment
// notice of its own (kind "E"), each detail of the file posts one DAM
// instalment under it, the problems met are stored as alerts (TbLogAviso)
// under the run's number, a posted ITBI DAM may hand its property unit to the
// buyer, and the file is moved into the archive folder of its payment's year
// and month under the bank folder.
//
// A file is posted whole or not at all: its notice, postings, transfers and
// alerts are one transaction. A damaged file (record count, header or trailer
// missing or repeated, a field that is not a number, a payment date that is
// no date) or a file of another agreement is refused before anything is
// written. Posting a file again posts nothing twice: its instalments are
// already posted and are alerted as such. An archived file of the same name
// is never overwritten.
//
// Plain logic: nothing here shows a message; the run returns its messages in
// order, with their texts, icons and titles, and the form shows them.

#include "core/Desfecho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The alerts of the run, as stored in TbLogAviso.Mensagem.
namespace AlertasRetorno {
QString ArquivoDanificado(const QString& caminho);  // "ARQUIVO DANIFICADO: " + path
QString SemConta();                                 // "NÃO EXISTE CONTA CADASTRADA PARA BAIXAR O ARQUIVO"
QString DamNaoExiste();                             // "DAM NÃO EXISTE"
QString DamSemCabecalho();                          // "DAM NÃO EXISTE - TBDAM"
QString DamJaBaixado(const QString& aviso);         // "DAM JÁ BAIXADO NO AVISO " + notice
QString Transferencia(const QString& imovel, const QString& transmitente, const QString& adquirente,
                      const QString& controle);
}  // namespace AlertasRetorno

// The bank folder from the parameter's stored text (TbEmpresa.PastaBancos):
// the folder as stored, cleaned; an empty value or a lone separator gives
// the root of the file system.
QString PastaBancosDe(const QString& armazenada);

struct PedidoBaixaRetorno {
    QString pasta;            // the folder the files are listed from
    QStringList arquivos;     // the names chosen, in list order
    QString codBaixa;         // written into every notice of the run
    QString pastaBancos;      // root of the archive folders
    QString job;              // the run's number, carried by every alert
};

struct ArquivoBaixado {
    QString caminho;
    QString aviso;            // the file's notice; empty when the file was refused
    QString arquivado;        // where the file went; empty when it stayed
};

// Every message, the refusal of the right included, is in avisos in the
// order met; sucesso is false only when the user may not include notices
// (nothing was read or written).
struct ResultadoBaixaRetorno : Desfecho {
    QList<ArquivoBaixado> arquivos;  // the files posted
    QString ultimoAviso;             // the notice of the last file handled (empty when it was refused)
};

// What the form says when every file chosen was refused (no notice written).
QString TextoNenhumArquivoBaixado();

// The screen whose right to include guards the run ("FrmBaixaEletronica").
QString NomeFormBaixaEletronica();

// Posts the chosen files one after the other; `progresso` is told the
// position (from 0) of each file handled. The user's right to include on the
// electronic posting's screen is asked first: without it nothing is read,
// written or moved, and the record writer's refusal is the one message.
ResultadoBaixaRetorno BaixaArquivosRetorno(const PedidoBaixaRetorno& pedido,
                                           const std::function<void(int)>& progresso = {});

// Moves a posted file into `<pastaBancos>/<yyyy>/<mm>`, creating the folders,
// under its own name, or, when a file of that name is already there, under
// the first free name "<name>_2.<ext>", "<name>_3.<ext>", ... Returns the new
// path, or an empty text with the message in `avisos`.
QString MoveArquivo(const QString& caminho, const QString& pastaBancos, const QDate& dataPagamento, Avisos& avisos);
