#pragma once
// What the DAM record keeps of its payments, and the steps on it that every
// posting and reversal of an instalment goes through: the DAM writer (the
// deletion of an agreement DAM gives back what it settled) and the postings
// of the collection (manual, cashier, bank return files, agreements) use
// these and nothing else, so the rows, the DAM's Pagou_Parcela and the
// validity switches never tell different stories.
//
// An instalment row is posted while it carries a notice number (Aviso not
// null and not blank; any text, "0" included, counts). The DAM's state
// follows its posted rows:
//   - nothing posted: the single payment "00" valid for payment, the
//     instalments not (the single-payment state);
//   - an instalment above "00" posted: "00" not valid, every instalment
//     valid (the instalment state);
//   - only "00" posted: the instalments not valid, and "00" valid only for a
//     DAM of fewer than two instalments.
// TbDam.Pagou_Parcela is "0" while nothing is posted, else the code of a
// posted instalment: the one posted last, or, after a reversal, the last one
// left in instalment order.
//
// Each step joins the caller's transaction when one is open (otherwise it is
// one transaction of its own) and throws ErroExecucao on a database error.

#include <QString>
#include <optional>

// The SQL condition, on the columns of TbParcelasDam, of a posted row, and
// of a row that is not posted.
QString CondicaoParcelaBaixada();
QString CondicaoParcelaEmAberto();
// The same judgement on a notice number read from a row.
bool ParcelaBaixada(const QString& aviso);

// Locks the DAM header for the rest of the transaction and returns its
// number of instalments (Qtd_Parcelas); nothing when the DAM has no header.
// Every posting and reversal locks the header first, so two of them on the
// same DAM run one after the other.
std::optional<int> TrancaDam(const QString& dam);

// The validity (ValidoParaPagto, "S"/"N") of a DAM's single payment and of
// its instalments, by whether its single payment and whether some instalment
// above "00" is posted (the states above).
struct ValidadeParcelas {
    QString unica;
    QString parcelas;
};
ValidadeParcelas ValidadePelasBaixas(bool unicaBaixada, bool parcelaBaixada, int qtdParcelas);

// Sets ValidoParaPagto of every row of the DAM by the state its posted rows
// give (above); qtdParcelas is the DAM's Qtd_Parcelas.
void AjustaValidadeParcelas(const QString& dam, int qtdParcelas);

// Reverses the posting of one instalment: no notice, no amount paid, no
// payment date (the kind of posting and the means of payment stay);
// Pagou_Parcela becomes the last instalment still posted, or "0", and the
// validity switches follow the rows left posted. An instalment that does not
// exist changes nothing.
void EstornaBaixa(const QString& dam, const QString& parcela);

// Deletes a payment notice and reverses every instalment posted under it.
// True when the notice's row was there (the postings that carry its number
// are reversed either way).
bool ExcluiAvisoBaixa(const QString& aviso);
