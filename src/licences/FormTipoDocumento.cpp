/*
 * Builds the definition shared by the document-type registers: a counter named after the table
 * numbers new codes at the code's width. The date and text columns go in here. inteiro adds
 * integer columns whose boxes take only digits: it records each box, and configuraTipo applies the
 * limits once configura has run. So inteiro must be called before configuraTipo, or its box keeps
 * no limit.
 */
#include "FormTipoDocumento.h"

#include "core/EstadosForm.h"
#include "core/Teclado.h"

#include <QLineEdit>
#include <algorithm>

DefinicaoCadastro FormTipoDocumento::definicaoTipo(const QString& tabela, const QString& colunaCodigo, int largura,
                                                   TabelaPesquisada pesquisada) {
    DefinicaoCadastro d;
    d.tabela = tabela;
    d.tabelaPesquisada = pesquisada;
    d.colunaCodigo = colunaCodigo;
    d.larguraCodigo = largura;
    // The counter has the table's name and the code's width, so codes are drawn, not typed as in
    // the activity registers.
    d.contador = tabela;
    d.larguraContador = largura;
    d.primeiroCampo = QStringLiteral("TxtDescricao");
    d.obrigatorios = {QStringLiteral("TxtDescricao")};
    d.pesquisaPorTecla = false;
    d.campos = {CampoCadastro::texto(QStringLiteral("Descricao"), QStringLiteral("TxtDescricao")),
                CampoCadastro::texto(QStringLiteral("BaseLegal"), QStringLiteral("TxtBaseLegal")),
                CampoCadastro::data(QStringLiteral("Data_Inicio"), QStringLiteral("MskData_Inicio")),
                CampoCadastro::data(QStringLiteral("Data_Termino"), QStringLiteral("MskData_Termino"))};
    d.larguraTwips = 8850;
    d.alturaTwips = 5760;
    return d;
}

CampoCadastro FormTipoDocumento::inteiro(const QString& coluna, QLineEdit* caixa, int digitos, long long maximo) {
    CampoCadastro c = CampoCadastro::texto(coluna, caixa->objectName());
    // The value is read when the record is written, not when the field is built. Text that is not
    // a number gives 0, and the result is capped at maximo: with maximo 99, a typed 150 is written
    // as 99.
    c.valor = [caixa, maximo] { return ValorSql::inteiro(std::min(ValorPrincipal(caixa).trimmed().toLongLong(), maximo)); };
    caixasDeDigitos_.append({caixa, digitos});
    return c;
}

void FormTipoDocumento::configuraTipo(DefinicaoCadastro d) {
    configura(std::move(d));
    // Every box registered through inteiro gets its digit limit, after the form's controls have
    // been set up by configura.
    for (const auto& [caixa, digitos] : caixasDeDigitos_) teclado()->defineCaixaDigitos(caixa, digitos);
}
