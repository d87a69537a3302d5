#pragma once
// The code counters as the parameters form keeps them: the fifteen counters
// its page "Códigos" shows and corrects, and the repair that sets every
// counter of TbCodigos from the highest code present in the register table
// it numbers, so that the next code issued follows the last one there.

#include "core/Desfecho.h"
#include "core/GravaRegistro.h"

#include <QString>
#include <QVector>
#include <optional>

// One counter of the page: its text box and its column, in the order written.
struct ContadorPagina {
    QString caixa;
    QString coluna;
    int tamanho = 0;  // characters the box accepts; 0: no limit
};
const QVector<ContadorPagina>& ContadoresDaPagina();

// The register table and key column a counter column numbers (compared
// without regard to case); nothing for the counters the repair leaves alone.
// A column of no known register is numbered from the table named as the
// column, with the key named as the column without its first two letters
// (TbDistrito from TbDistrito.Distrito).
struct RegistroContador {
    QString tabela;
    QString chave;
};
std::optional<RegistroContador> RegistroDoContador(const QString& coluna);

// The width of a counter from its declared type: the length of a char or
// varchar column ("varchar(8)" gives 8); 0 for any other type, which writes
// the number without leading zeros.
int LarguraContador(const QString& tipo);

// The highest code of the register: the greatest number that a key value
// begins with (leading blanks ignored; a key that does not begin with a digit
// counts 0), so "100" wins over "99" whatever their widths; 0 for an empty
// table. Throws ErroExecucao when the table or column cannot be read.
long long MaiorCodigo(const QString& tabela, const QString& chave);

// The repair: creates the counter row when there is none, then writes each
// counter column the server describes (TbCertidao and Inscricao_Municipal
// never) with the highest code of its register, zero-padded to the column's
// width. A failing statement leaves its counter as it was and the walk goes
// on; each failure is a warning ("Erro na execução. Anote e repasse ao
// suporte:"), in the order met, for the form to show. Succeeds when the walk
// reached the end; escritos counts the counters written.
struct ResultadoContadores : Desfecho {
    int escritos = 0;
};
ResultadoContadores AcertaContadores();

// Writes the page's counters into the single counter row, whatever that row
// holds, after the alteration right on the form; the writer tells the user
// any refusal or error.
ResultadoGravacao GravaContadores(const QString& nomeForm, const QVector<QString>& valores);
