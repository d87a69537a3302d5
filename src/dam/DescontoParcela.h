#pragma once
// The manual discount of one unpaid instalment: on one of its components
// (principal, fine, interest or monetary correction), typed in reais or as a
// percentage of that component, authorised by a user (code and typed
// password) whose personal ceilings allow it; or its removal. The discount
// is kept in the instalment row (Tipo_Desconto, Perc_Desconto,
// Usuario_Desconto, Data_Desconto, Valor_Desconto1); nothing else of the row
// changes.
//
// Plain logic: the computation is pure, the grant and the removal return
// their refusals with the texts the dialog shows.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "core/EstiloMensagem.h"

#include <QString>
#include <array>

// The components, as the first character of the dialog's list entries.
enum class ComponenteDesconto { Nenhum, Principal, Multa, Juros, Atualizacao };

// The component of a list entry ("1 - Principal" ... "4 - Atualização
// Monetária"); Nenhum for any other text.
ComponenteDesconto ComponenteDoTexto(const QString& texto);
// The dialog's list entries, in order, and the entry of a component.
const QStringList& ItensComponentesDesconto();
QString TextoDoComponente(ComponenteDesconto componente);

enum class TipoValorDesconto { Reais, Percentual };

// The amounts of the instalment as the consultation shows them.
struct ValoresParcelaDesconto {
    Decimal principal;
    Decimal multa;
    Decimal juros;
    Decimal atualizacao;
    Decimal aPagar;
    Decimal valorDe(ComponenteDesconto c) const;
};

struct CalculoDesconto {
    // The discount in reais of each component (principal, fine, interest,
    // correction); only the chosen one is not 0.
    std::array<Decimal, 4> descontos{};
    Decimal total;               // their sum, to cents: the amount written
    Decimal percentual;          // of the chosen component
    // "R$" on a component whose value is 0: no percentage exists, the grant
    // is refused.
    bool semBase = false;
    Decimal descontoDe(ComponenteDesconto c) const;
};

// The discount of the typed value x on the component: in reais, x itself and
// the percentage x x 100 / the component's value; in per cent, the
// component's value x x / 100 and x itself. No component: all 0.
CalculoDesconto CalculaDesconto(const ValoresParcelaDesconto& valores, ComponenteDesconto componente,
                                TipoValorDesconto tipo, const Decimal& digitado);

struct PedidoDesconto {
    QString dam;
    QString parcela;
    QString usuario;             // the authorising user's code as typed
    QString senha;               // the password typed (never taken from the log-in)
    ComponenteDesconto componente = ComponenteDesconto::Nenhum;
    TipoValorDesconto tipo = TipoValorDesconto::Percentual;
    Decimal digitado;            // the value typed (reais or per cent)
    ValoresParcelaDesconto valores;
};

// Where the dialog puts the focus after a refusal.
enum class CampoDesconto { Nenhum, Usuario, Valor };

// sucesso when the row was written; the refusal's text (empty when nothing
// is to be said) in mensagem, shown with estilo and titulo.
struct ResultadoDesconto : Desfecho {
    // Nothing to do: a value of 0 (the dialog stays open, nothing is said).
    bool semEfeito = false;
    int estilo = vbInformation;
    // The message's title: empty for the program's own, or
    // TituloDesconto() (the dialog's caption).
    QString titulo;
    CampoDesconto foco = CampoDesconto::Nenhum;
};

// The dialog's caption, title of the ceiling refusals.
QString TituloDesconto();
// The refusal of "R$" on a component whose value is 0.
QString TextoDescontoSemBase();

// Grants the discount: the user named must exist, the password typed must be
// the user's, the percentage of the component must not exceed the user's
// ceiling for it and the total the user's ceiling in reais (equal passes).
// The row is written only while the instalment is unpaid. A database error
// throws ErroExecucao.
ResultadoDesconto ConcedeDesconto(const PedidoDesconto& pedido);

// Removes the manual discount of the unpaid instalment, recording who did it
// and when; no password and no ceiling. A database error throws ErroExecucao.
ResultadoDesconto RemoveDesconto(const QString& dam, const QString& parcela, const QString& usuario);
