// The manual discount of an unpaid instalment: its computation, the
// authorising user's password and ceilings, the row written or left alone,
// and the dialog opened from the consultation of DAMs.
#include "FormDamTeste.h"

#include "core/Chamador.h"
#include "core/Senha.h"
#include "dam/ChamadaDesconto.h"
#include "dam/DescontoParcela.h"
#include "dam/FrmDescontoDAM.h"

#include <QRadioButton>

using namespace DamTeste;

namespace {

using C = ComponenteDesconto;
using T = TipoValorDesconto;

// Builds the instalment's values from five decimal texts, in the order principal, fine, interest,
// monetary update and amount to pay.
ValoresParcelaDesconto Valores(const char* principal, const char* multa, const char* juros, const char* atualizacao,
                               const char* aPagar) {
    return {d(principal), d(multa), d(juros), d(atualizacao), d(aPagar)};
}

// With principal 200, fine 40, interest 8 and no update, the same typed number is either reais or
// a percentage of the chosen component. For example, 25 % of the fine 40 gives 10, and R$ 30 on
// the principal 200 gives 15 %.
TEST(CalculoDesconto, PorComponenteEmReaisOuPercentual) {
    struct Caso {
        const char* nome;
        C componente;
        T tipo;
        const char* digitado;
        const char* desconto;
        const char* percentual;
        bool semBase;
    };
    // The update is 0 here, so the two cases on it check the component that has no base.
    const ValoresParcelaDesconto v = Valores("200", "40", "8", "0", "248");
    const Caso casos[] = {
        {"multa 25 %", C::Multa, T::Percentual, "25", "10", "25", false},
        {"principal R$ 30", C::Principal, T::Reais, "30", "30", "15", false},
        {"juros R$ 2", C::Juros, T::Reais, "2", "2", "25", false},
        {"principal 10 %", C::Principal, T::Percentual, "10", "20", "10", false},
        {"sem componente", C::Nenhum, T::Reais, "30", "0", "0", false},
        // R$ on a component of 0 has no percentage: refused, never a division by zero.
        {"R$ sobre zero", C::Atualizacao, T::Reais, "5", "5", "0", true},
        {"% sobre zero", C::Atualizacao, T::Percentual, "5", "0", "5", false},
    };
    // Each case checks four things: the total discount, the share put on the chosen component, the
    // percentage it comes to, and whether it lacked a base.
    for (const Caso& c : casos) {
        const CalculoDesconto r = CalculaDesconto(v, c.componente, c.tipo, d(c.digitado));
        EXPECT_EQ(r.total, d(c.desconto)) << c.nome;
        // With no component the total is still checked, but no component receives any share.
        EXPECT_EQ(r.descontoDe(c.componente), c.componente == C::Nenhum ? Decimal(0) : d(c.desconto)) << c.nome;
        EXPECT_EQ(r.percentual, d(c.percentual)) << c.nome;
        EXPECT_EQ(r.semBase, c.semBase) << c.nome;
    }
    // A third of a cent is shown and written to cents.
    EXPECT_EQ(CalculaDesconto(Valores("100", "0", "0", "0", "100"), C::Principal, T::Percentual, d("33.333")).total,
              d("33.33"));
    // The component is read from the leading digit of the combo's text. A digit with no component,
    // such as 9, gives Nenhum.
    EXPECT_EQ(ComponenteDoTexto(s("4 - Atualização Monetária")), C::Atualizacao);
    EXPECT_EQ(ComponenteDoTexto(s("9")), C::Nenhum);
    EXPECT_EQ(TextoDoComponente(C::Multa), s("2 - Multa"));
}

// Each test starts with two users: ANA, whose ceilings are 15, 20, 50 and 5 % by component and
// 100,00 in reais, and ZERO, whose ceilings are all 0. There is also one unpaid instalment 01 of
// DAM 00000001 worth 200 + 40 + 8 + 10 = 258.
class Desconto : public ::testing::Test {
protected:
    void SetUp() override {
        Prepara();
        TestDb::limpa({QStringLiteral("TbUsuario")});
        // ANA's password is "Ab12"; her ceilings by component and in reais.
        TestDb::executa({QStringLiteral("insert into TbUsuario (Usuario, Nome, Senha, PercDescPrincipal, PercDescMulta, "
                                        "PercDescJuros, PercDescAtualizacao, TetoDescontoReais) values "
                                        "('ANA', 'ANA', %1, 15, 20, 50, 5, 100), "
                                        "('ZERO', 'ZERO', %2, 0, 0, 0, 0, 0)")
                             .arg(Aspas(CodificaSenha(s("Ab12"))), Aspas(CodificaSenha(s("z")))),
                         QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Valor, Valor_Multa, Valor_Juros, "
                                        "Valor_Atualizacao_Monetaria, APagar, Valor_pago, Tipo_Desconto) values "
                                        "('00000001', '01', 200, 40, 8, 10, 258, 0, null)")});
    }

    // A request by ANA with her right password, for the fixture's instalment, carrying the same
    // values as its row. Tests then change only the field under test.
    static PedidoDesconto Pedido(ComponenteDesconto c, TipoValorDesconto t, const char* digitado) {
        PedidoDesconto p;
        p.dam = QStringLiteral("00000001");
        p.parcela = QStringLiteral("01");
        p.usuario = QStringLiteral("ANA");
        p.senha = QStringLiteral("Ab12");
        p.componente = c;
        p.tipo = t;
        p.digitado = d(digitado);
        p.valores = Valores("200", "40", "8", "10", "258");
        return p;
    }

    // One line from the discount columns: type, percentage, user, date and value, with a null
    // shown as '-'. "- 0.00 - - 0.00" therefore means no discount was ever written.
    static QString Gravado() {
        return Coluna(QStringLiteral("select concat(coalesce(Tipo_Desconto, '-'), ' ', Perc_Desconto, ' ', "
                                     "coalesce(Usuario_Desconto, '-'), ' ', coalesce(Data_Desconto, '-'), ' ', "
                                     "Valor_Desconto1) as L from TbParcelasDam"),
                      QStringLiteral("L"));
    }
    // ISO form, because that is how the date column reads inside the concatenation.
    static QString Hoje() { return QDate::currentDate().toString(Qt::ISODate); }
};

// Percentages at or below ANA's ceiling are granted, and those above it are refused. For example,
// R$ 30 on the principal 200 is exactly 15 %, and R$ 4 on the interest 8 is exactly 50 %; both are
// granted. The refusal message shows the ceiling with a decimal comma.
TEST_F(Desconto, TetosDoUsuario) {
    struct Caso {
        const char* nome;
        PedidoDesconto pedido;
        QString mensagem;  // empty: granted
        QString gravado;
    };
    const QString acima = s("\rValor máximo para esse usuário: ");
    const Caso casos[] = {
        {"multa 25 % acima de 20", Pedido(C::Multa, T::Percentual, "25"),
         s("Desconto sobre multa maior do que o permitido!") + acima + s("20,00"), {}},
        {"principal R$ 30: 15 % igual ao teto", Pedido(C::Principal, T::Reais, "30"), {},
         s("1 15.00 ANA ") + Hoje() + s(" 30.00")},
        {"principal 15,01 %", Pedido(C::Principal, T::Percentual, "15.01"),
         s("Desconto sobre valor principal maior do que o permitido!") + acima + s("15,00"), {}},
        {"juros R$ 4: 50 %", Pedido(C::Juros, T::Reais, "4"), {}, s("3 50.00 ANA ") + Hoje() + s(" 4.00")},
        {"atualização 6 %", Pedido(C::Atualizacao, T::Percentual, "6"),
         s("Desconto sobre atualização monetária maior do que o permitido!") + acima + s("5,00"), {}},
        {"sem componente", Pedido(C::Nenhum, T::Reais, "30"), {}, s(" 0.00 ANA ") + Hoje() + s(" 0.00")},
    };
    for (const Caso& c : casos) {
        // Called again so that every case starts from the untouched instalment and the fresh
        // users.
        SetUp();
        const ResultadoDesconto r = ConcedeDesconto(c.pedido);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(r.sucesso) << c.nome << ": " << qPrintable(r.mensagem);
            EXPECT_EQ(Gravado(), c.gravado) << c.nome;
            continue;
        }
        EXPECT_FALSE(r.sucesso) << c.nome;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r.titulo, s("Desconto em Documento de Arrecadação Municipal")) << c.nome;
        EXPECT_EQ(r.foco, CampoDesconto::Valor) << c.nome;
        // Every refusal leaves the row as it was: no type, user or date.
        EXPECT_EQ(Gravado(), s("- 0.00 - - 0.00")) << c.nome;
    }

    // The ceiling in reais: 120,00 on the principal with a generous percentage, and on the interest.
    for (C componente : {C::Principal, C::Juros}) {
        SetUp();
        // The percentage ceilings are raised so that only the 100,00 in reais can refuse. R$ 120
        // is 60 % of the principal 200 and 1500 % of the interest 8, both under the new ceilings.
        TestDb::executa(QStringLiteral("update TbUsuario set PercDescPrincipal = 100, PercDescJuros = 2000 where "
                                       "Usuario = 'ANA'"));
        const ResultadoDesconto r = ConcedeDesconto(Pedido(componente, T::Reais, "120"));
        EXPECT_EQ(r.mensagem, s("Desconto total maior do que teto máximo permitido!\r"
                                "Teto máximo de desconto para esse usuário: 100,00"));
        EXPECT_EQ(Gravado(), s("- 0.00 - - 0.00"));
    }
    // A user whose ceilings are all 0 can grant nothing.
    PedidoDesconto zero = Pedido(C::Principal, T::Percentual, "0.01");
    // ZERO's ceiling of 0 % refuses even 0,01 %, and the message quotes 0,00.
    zero.usuario = QStringLiteral("ZERO");
    zero.senha = QStringLiteral("z");
    EXPECT_EQ(ConcedeDesconto(zero).mensagem,
              s("Desconto sobre valor principal maior do que o permitido!") + acima + s("0,00"));
}

// Problems with the user or password are reported without a title and send the focus back to the
// user box. Only an unknown user is critical; every other case is informational.
TEST_F(Desconto, UsuarioESenha) {
    struct Caso {
        const char* nome;
        QString usuario;
        QString senha;
        QString mensagem;
        int estilo;
    };
    const Caso casos[] = {
        {"sem usuário", s("  "), s("Ab12"), s("Informe o usuário com alçada para desconto"), vbInformation},
        {"usuário desconhecido", s(" BIA "), s("Ab12"), s("Erro: Usuário BIA não encontrado\rContacte o administrador do sistema"),
         vbCritical},
        {"senha errada", s("ANA"), s("ab12"), s("Senha inválida!"), vbInformation},
        // The user logged in who types nothing is not authenticated by it.
        {"senha vazia", s("ANA"), QString(), s("Senha inválida!"), vbInformation},
        {"senha longa demais", s("ANA"), s("Ab12345"), s("Senha inválida!"), vbInformation},
    };
    // ANA is also the logged-in user, so the empty-password case shows that being logged in does
    // not stand in for the password.
    CodUsuario = QStringLiteral("ANA");
    for (const Caso& c : casos) {
        PedidoDesconto p = Pedido(C::Principal, T::Reais, "10");
        p.usuario = c.usuario;
        p.senha = c.senha;
        const ResultadoDesconto r = ConcedeDesconto(p);
        EXPECT_FALSE(r.sucesso) << c.nome;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r.estilo, c.estilo) << c.nome;
        EXPECT_EQ(r.titulo, QString()) << c.nome;
        EXPECT_EQ(r.foco, CampoDesconto::Usuario) << c.nome;
    }
    EXPECT_EQ(Gravado(), s("- 0.00 - - 0.00"));
    // A code typed with blanks is found, and recorded as typed.
    PedidoDesconto p = Pedido(C::Principal, T::Reais, "10");
    // The code is looked up without its blanks but written with them, hence the two spaces in the
    // expected line. R$ 10 on the principal 200 is 5 %.
    p.usuario = QStringLiteral(" ANA");
    ASSERT_TRUE(ConcedeDesconto(p).sucesso);
    EXPECT_EQ(Gravado(), s("1 5.00  ANA ") + Hoje() + s(" 10.00"));
}

// None of these values writes anything. Zero is a silent no-op, R$ on a component of 0 has no base
// to take a percentage of, and a negative value is refused outright.
TEST_F(Desconto, ValoresQueNadaConcedem) {
    // Zero: nothing to do, nothing said.
    const ResultadoDesconto zero = ConcedeDesconto(Pedido(C::Principal, T::Reais, "0"));
    EXPECT_TRUE(zero.semEfeito);
    EXPECT_TRUE(zero.mensagem.isEmpty());
    // R$ on a component whose value is 0.
    PedidoDesconto semBase = Pedido(C::Atualizacao, T::Reais, "1");
    semBase.valores.atualizacao = Decimal(0);
    const ResultadoDesconto r = ConcedeDesconto(semBase);
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, TextoDescontoSemBase());
    EXPECT_EQ(r.foco, CampoDesconto::Valor);
    // A negative discount would raise the debt.
    EXPECT_EQ(ConcedeDesconto(Pedido(C::Principal, T::Percentual, "-5")).mensagem, s("Informe um valor de desconto válido!"));
    EXPECT_EQ(Gravado(), s("- 0.00 - - 0.00"));
}

// 10 % of the fine 40 is written as type 2, value 4.00. Removing the discount clears the type,
// percentage and value but records who removed it and when. Once the instalment is paid (it has a
// notice and a paid value), both granting and removing are refused and the row keeps the removal.
TEST_F(Desconto, SoEmParcelaEmAbertoEARemocao) {
    ASSERT_TRUE(ConcedeDesconto(Pedido(C::Multa, T::Percentual, "10")).sucesso);
    EXPECT_EQ(Gravado(), s("2 10.00 ANA ") + Hoje() + s(" 4.00"));
    // Removed: no password, no ceiling; who removed it and when.
    ASSERT_TRUE(RemoveDesconto(s("00000001"), s("01"), s("ZERO")).sucesso);
    EXPECT_EQ(Gravado(), s(" 0.00 ZERO ") + Hoje() + s(" 0.00"));
    // Paid meanwhile: refused, with the notice.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000005', Valor_pago = 258"));
    ResultadoDesconto r = ConcedeDesconto(Pedido(C::Multa, T::Percentual, "10"));
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, s("Parcela já baixada. Aviso: 0000000005"));
    EXPECT_FALSE(RemoveDesconto(s("00000001"), s("01"), s("ANA")).sucesso);
    EXPECT_EQ(Gravado(), s(" 0.00 ZERO ") + Hoje() + s(" 0.00"));
    // Deleted meanwhile: not a success.
    TestDb::executa(QStringLiteral("delete from TbParcelasDam"));
    // With the row deleted, the grant reports that the record was not found instead of succeeding.
    r = ConcedeDesconto(Pedido(C::Multa, T::Percentual, "10"));
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, s("O registro não foi encontrado: pode ter sido excluído em outra estação."));
}

// ---- the dialog, opened from the consultation

// What the consultation hands the dialog: the instalment 02 of DAM 00000007.
ChamadaDesconto ChamadaDaConsulta() {
    // These values match the row the dialog fixture inserts for instalment 02 of DAM 00000007.
    return {QStringLiteral("00000007"), QStringLiteral("02"), Valores("100.00", "10.00", "0.00", "0.00", "110.00")};
}

// MARIA (code 001, password Ma1) may grant up to 50 % on each component and up to 1000,00 in
// total. The instalment row matches the request the consultation hands over.
class FrmDescontoDamTeste : public FormTesteDam<FrmDescontoDAM> {
protected:
    void SetUp() override {
        Prepara();
        TestDb::limpa({QStringLiteral("TbUsuario")});
        TestDb::executa({QStringLiteral("insert into TbUsuario (Usuario, Nome, Senha, PercDescPrincipal, PercDescMulta, "
                                        "PercDescJuros, PercDescAtualizacao, TetoDescontoReais) values "
                                        "('001', 'MARIA', %1, 50, 50, 50, 50, 1000)")
                             .arg(Aspas(CodificaSenha(s("Ma1")))),
                         QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Valor, Valor_Multa, Valor_Juros, "
                                        "Valor_Atualizacao_Monetaria, APagar, Valor_pago) values "
                                        "('00000007', '02', 100, 10, 0, 0, 110, 0)")});
        // No form tells the dialog who calls it.
    }
    // The request must be left under DialogoDesconto before the form opens, because the dialog
    // picks it up as it opens. Without it the dialog shows no instalment.
    void abreComAChamada() {
        Entrega::deixaPedido(DialogoDesconto, ChamadaDaConsulta());
        abreForm("FrmDescontoDAM");
    }
};

// The dialog opens showing the request's values, a zero discount on the principal with the first
// type option checked, the logged-in user's code and an empty password.
TEST_F(FrmDescontoDamTeste, ConcedeComASenhaDigitada) {
    abreComAChamada();
    ScriptMensagens msgs;
    EXPECT_EQ(form->windowTitle(), s("Desconto em Documento de Arrecadação Municipal"));
    EXPECT_EQ(valor("LblDam"), s("00000007"));
    EXPECT_EQ(valor("LblParcela"), s("02"));
    EXPECT_EQ(valor("LblVlPrincipal"), s("100,00"));
    EXPECT_EQ(valor("LblVlMulta"), s("10,00"));
    EXPECT_EQ(valor("LblTotalAPagar"), s("110,00"));
    EXPECT_EQ(valor("MskValorDesc"), s("0,00"));
    EXPECT_EQ(valor("CboLocalDesconto"), s("1 - Principal"));
    EXPECT_TRUE(ctl<QRadioButton>("OptTipoDesc_1")->isChecked());
    EXPECT_EQ(valor("TxtMatricula"), CodUsuario);
    EXPECT_EQ(valor("Txtsenha"), QString());

    // 10 % on the principal.
    digita("MskValorDesc", s("10"));
    // With the percentage option, 10 is 10 % of the principal 100: a discount of 10,00 leaves
    // 90,00, and 110,00 drops to 100,00.
    EXPECT_EQ(valor("LblDescPrincipal"), s("10,00"));
    EXPECT_EQ(valor("LblVlDescPrincipal"), s("90,00"));
    EXPECT_EQ(valor("LblDescTotal"), s("10,00"));
    EXPECT_EQ(valor("LblTotalAPagarComDesconto"), s("100,00"));
    // Typing the component's digit picks it, and the whole discount moves there.
    ctl<QComboBox>("CboLocalDesconto")->setEditText(s("2"));
    // The same 10 % applied to the fine 10 gives 1,00, leaving 9,00.
    EXPECT_EQ(valor("CboLocalDesconto"), s("2 - Multa"));
    EXPECT_EQ(valor("LblDescPrincipal"), s("0,00"));
    EXPECT_EQ(valor("LblDescMulta"), s("1,00"));
    EXPECT_EQ(valor("LblVlDescMulta"), s("9,00"));
    // Set back to the principal, so the grant confirmed below is the 10,00 on the principal.
    ctl<QComboBox>("CboLocalDesconto")->setEditText(s("1"));

    // Without the password typed, nothing is granted.
    clica("CmdConfDesconto");
    // The only message is the password refusal. The dialog stays open and nothing is written.
    EXPECT_EQ(msgs.textos(), QStringList{s("Senha inválida!")});
    EXPECT_TRUE(form);
    EXPECT_EQ(Coluna(s("select Valor_Desconto1 from TbParcelasDam"), s("Valor_Desconto1")), s("0.00"));
    // Typed in its own case, it is.
    ctl<QLineEdit>("Txtsenha")->setText(s("Ma1"));
    clica("CmdConfDesconto");
    // The dialog's deletion is deferred, so pending deletions are flushed before checking that the
    // guarded pointer was cleared after the grant.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    // Written as type 1, 10 %, user 001 and value 10,00.
    EXPECT_EQ(Coluna(s("select concat(Tipo_Desconto, ' ', Perc_Desconto, ' ', Usuario_Desconto, ' ', Valor_Desconto1) "
                       "as L from TbParcelasDam"),
                     s("L")),
              s("1 10.00 001 10.00"));
}

// A 5 % discount is already on the row. Ticking the removal box disables the discount frame.
// Confirming then asks for no password, shows no message, clears the type, percentage and value,
// and records user 001.
TEST_F(FrmDescontoDamTeste, RemoveODescontoConcedido) {
    TestDb::executa(s("update TbParcelasDam set Tipo_Desconto = '1', Perc_Desconto = 5, Valor_Desconto1 = 5"));
    abreComAChamada();
    ScriptMensagens msgs;
    ctl<QCheckBox>("chkRemover")->setChecked(true);
    EXPECT_FALSE(ctl("FreDesconto")->isEnabled());
    clica("CmdConfDesconto");
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(Coluna(s("select concat(Tipo_Desconto, ' ', Perc_Desconto, ' ', Usuario_Desconto, ' ', Valor_Desconto1) "
                       "as L from TbParcelasDam"),
                     s("L")),
              s(" 0.00 001 0.00"));
}

// Opened without a request (by no consultation), the dialog shows no
// instalment, whatever form is named active; it reads no other form.
TEST_F(FrmDescontoDamTeste, SemChamadaNaoMostraParcela) {
    // Without a request, the instalment and user boxes are left empty and the amounts show 0,00.
    abreForm("FrmDescontoDAM");
    for (const char* rotulo : {"LblDam", "LblParcela", "TxtMatricula", "MskValorDesc"})
        EXPECT_EQ(valor(rotulo), QString()) << rotulo;
    EXPECT_EQ(valor("LblVlPrincipal"), s("0,00"));
    EXPECT_EQ(valor("LblTotalAPagar"), s("0,00"));
}

}  // namespace
