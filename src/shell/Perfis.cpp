/*
 * Holds the six access profiles as one fixed table of forms and five-flag right strings, and
 * writes a chosen profile onto a user's rights. perfis() walks Tabela row by row. For each profile
 * column whose entry is not "-", it appends the form with the flags decoded by direitosDe, so each
 * profile's list keeps the table's row order. Perfil looks a name up in that map, and AplicaPerfil
 * passes each item to Alcadas::AtribuiAlcada inside one transaction.
 */
#include "Perfis.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Transacao.h"

#include <QHash>

namespace Perfis {

namespace {

// One line per form: its rights in each profile, in the order of
// NomesPerfis(), as open, include, alter, delete, print ("-": not listed).
struct LinhaTabela {
    const char* nomeForm;
    // perfis() reads one entry per name of NomesPerfis() by position, so this array and that list
    // must stay the same length and order.
    const char* direitos[6];
};

const LinhaTabela Tabela[] = {
    {"FrmBaixaEletronica", {"11111", "-", "-", "-", "-", "-"}},
    {"FrmBaixaManual", {"11111", "-", "-", "-", "-", "-"}},
    {"FrmCertidao", {"11111", "11111", "11111", "11111", "11111", "11111"}},
    {"FrmConsultaLanc", {"11111", "11111", "11111", "11111", "11111", "11111"}},
    {"FrmDamAto", {"11111", "11001", "11001", "11001", "11001", "11001"}},
    {"FrmDamAvulso", {"11111", "11101", "11101", "11101", "11101", "11101"}},
    {"FrmExploraImoveis", {"11111", "11111", "11111", "11111", "11111", "11111"}},
    {"FrmImpDam", {"10001", "10001", "10001", "10001", "10001", "11111"}},
    {"FrmImpExtrato", {"11111", "11111", "11111", "11111", "11111", "11111"}},
    {"FrmImpRels", {"11111", "-", "-", "-", "-", "-"}},
    {"FrmImpTabela", {"11111", "-", "-", "-", "-", "-"}},
    {"FrmParcelamentos", {"11111", "11111", "11111", "11111", "11111", "11111"}},
    // The accounts table, under the name its form and menu ask.
    {"FrmTbConta", {"11101", "-", "-", "-", "-", "-"}},
    {"FrmTbImovel", {"11001", "10001", "10001", "11001", "11111", "-"}},
    {"FrmTbPessoa", {"11001", "11001", "11001", "11101", "11001", "11001"}},
    {"FrmTbPessoaJuridica", {"11001", "11001", "11001", "11101", "11001", "11001"}},
    {"FrmTbAutonomos", {"11001", "-", "11001", "11101", "11001", "11001"}},
    {"FrmTbReceita", {"11001", "-", "-", "-", "-", "-"}},
    {"FrmImpRelContribuinte", {"11001", "11001", "11001", "11001", "11001", "11001"}},
    {"FrmImpRelArrecadacao", {"10001", "-", "-", "-", "-", "-"}},
    {"FrmImpRelTributacao", {"10001", "10001", "-", "-", "-", "-"}},
    {"FrmTbUFM", {"-", "-", "10001", "10001", "-", "-"}},
    {"FrmTbCnae", {"-", "-", "-", "11101", "-", "-"}},
    {"FrmTbDocumentos", {"-", "-", "-", "11101", "-", "-"}},
    {"FrmTbDistrito", {"-", "-", "-", "-", "11001", "-"}},
    {"FrmTbSetor", {"-", "-", "-", "-", "11111", "-"}},
    {"FrmTbQuadra", {"-", "-", "-", "-", "11001", "-"}},
    {"FrmTbLogradouro", {"-", "-", "-", "-", "11001", "-"}},
    {"FrmTbLote", {"-", "-", "-", "-", "11101", "-"}},
    {"FrmImpRelImoveis", {"-", "-", "-", "-", "10001", "-"}},
    {"FrmTbZoneamento", {"-", "-", "-", "-", "11101", "-"}},
    {"FrmTbZoneamentoAuto", {"-", "-", "-", "-", "10000", "-"}},
};

// Reads only the first five characters, so cinco must hold at least five; any character but '1'
// gives no right. Example: "11001" gives open, include and print, but not alter or delete.
Alcadas::DireitosForm direitosDe(const char* cinco) {
    auto um = [cinco](int i) { return cinco[i] == '1'; };
    Alcadas::DireitosForm d;
    d.acessar = um(0);
    d.incluir = um(1);
    d.alterar = um(2);
    d.excluir = um(3);
    d.imprimir = um(4);
    return d;
}

// Built once, on the first call, by a static initialiser; later calls return the same map, so
// pointers handed out by Perfil stay valid for the program's life. The keys are spelled exactly as
// in NomesPerfis(), accents included.
const QHash<QString, QVector<ItemPerfil>>& perfis() {
    static const QHash<QString, QVector<ItemPerfil>> p = [] {
        QHash<QString, QVector<ItemPerfil>> r;
        const QStringList& nomes = NomesPerfis();
        for (const LinhaTabela& l : Tabela)
            for (int i = 0; i < nomes.size(); ++i)
                if (qstrcmp(l.direitos[i], "-") != 0)
                    r[nomes[i]].push_back({QString::fromLatin1(l.nomeForm), direitosDe(l.direitos[i])});
        return r;
    }();
    return p;
}

}  // namespace

const QStringList& NomesPerfis() {
    static const QStringList n{QStringLiteral("ARRECADAÇÃO"),        QStringLiteral("ATENDIMENTO GERAL"),
                               QStringLiteral("AUDITORIA"),          QStringLiteral("CADASTRO ECONÔMICO"),
                               QStringLiteral("CADASTRO IMOBILIÁRIO"), QStringLiteral("DÍVIDA ATIVA")};
    return n;
}

const QVector<ItemPerfil>* Perfil(const QString& nome) {
    // toUpper also raises accented letters, so "dívida ativa" finds "DÍVIDA ATIVA"; a name that
    // differs in any other way gives nullptr.
    const auto it = perfis().constFind(nome.toUpper());
    return it == perfis().constEnd() ? nullptr : &it.value();
}

Desfecho AplicaPerfil(const QString& nome, const QString& usuario) {
    const QVector<ItemPerfil>* itens = Perfil(nome);
    // A default Desfecho: no transaction is opened and nothing is written.
    if (!itens) return Desfecho();
    // All of the profile or none of it.
    return ExecutaTransacao([&]() -> Desfecho {
        // Items go in the table's row order; every outcome passes through falhaSe, and success is
        // built only after the last one.
        for (const ItemPerfil& item : *itens)
            Transacao::falhaSe(Alcadas::AtribuiAlcada(item.nomeForm, item.direitos, usuario));
        Desfecho feito;
        feito.sucesso = true;
        return feito;
    });
}

}  // namespace Perfis
