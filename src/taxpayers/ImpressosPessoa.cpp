/*
 * Prepares a person's registration sheet: reads the stored sex and civil-state codes, turns each
 * into its description through its item list, then sets the standard header, the code, both
 * descriptions and the person's selection.
 */
#include "ImpressosPessoa.h"

#include "Contribuintes.h"

#include "dialogs/relatorios/FormulaSelecao.h"
#include "dialogs/relatorios/ProtocoloRelatorio.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

std::unique_ptr<Relatorio> PreparaEspelhoPessoa(const QString& codigo) {
    // The coded columns are printed by what their lists call them.
    const Recordset rs = LeConsulta(QStringLiteral("select Sexo, EstadoCivil from TbPessoas where CodPessoa = ") + Aspas(codigo));
    // Each code is trimmed before the lookup. When the person has no row, both fields print empty.
    const auto item = [&rs](const QStringList& itens, const char* coluna) {
        return rs.vazio() ? QString() : DescricaoDoCodigo(itens, rs.texto(QString::fromLatin1(coluna)).trimmed());
    };
    auto r = AbreRelatorio(QStringLiteral("espelho-pessoa.rpt"));
    DefineCabecalhoPadrao(*r);
    r->defineTextoFormula(3, codigo);
    r->defineTextoFormula(4, item(ItensSexo(), "Sexo"));
    r->defineTextoFormula(5, item(ItensEstadoCivil(), "EstadoCivil"));
    r->defineSelecao(QStringLiteral("{tbpessoas.CodPessoa} = ") + AspasFormula(codigo));
    return r;
}
