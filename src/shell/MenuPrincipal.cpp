#include "MenuPrincipal.h"

#include "MdiSisRaziz.h"

const QVector<QPair<QString, QString>>& MenusPrincipais() {
    static const QVector<QPair<QString, QString>> m{
        {QStringLiteral("MnuArquivo"), QStringLiteral("&Atualizações")},
        {QStringLiteral("MnuRelatórios"), QStringLiteral("&Relatórios")},
        {QStringLiteral("MnuConsultas"), QStringLiteral("&Consultas")},
        {QStringLiteral("MnuUtilitários"), QStringLiteral("&Manutenção")},
        {QStringLiteral("MnuAjuda"), QStringLiteral("A&juda")},
    };
    return m;
}

const QStringList& MenusHabilitaveis() {
    static const QStringList m{QStringLiteral("MnuArquivo"), QStringLiteral("MnuRelatórios"),
                               QStringLiteral("MnuConsultas"), QStringLiteral("MnuUtilitários")};
    return m;
}

namespace {

EntradaMenu separador(const QString& menu, const QString& nome) {
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.tipo = EntradaMenu::Separador;
    return e;
}

EntradaMenu comando(const QString& menu, const QString& nome, const QString& legenda,
                    std::function<void(MdiSisRaziz&)> acao) {
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.legenda = legenda;
    e.comando = std::move(acao);
    return e;
}

EntradaMenu submenu(const QString& menu, const QString& nome, const QString& legenda) {
    EntradaMenu e;
    e.menu = menu;
    e.nome = nome;
    e.legenda = legenda;
    e.tipo = EntradaMenu::Submenu;
    return e;
}

// An entry that opens a form: shown once that form exists.
EntradaMenu formulario(const QString& menu, const QString& nome, const QString& legenda, const QString& form,
                       std::function<void(MdiSisRaziz&)> acao) {
    EntradaMenu e = comando(menu, nome, legenda, std::move(acao));
    e.formulario = form;
    return e;
}

}  // namespace

const QVector<EntradaMenu>& EntradasMenu() {
    const QString arquivo = QStringLiteral("MnuArquivo");
    static const QVector<EntradaMenu> e{
        separador(arquivo, QStringLiteral("MnuSep1")),
        comando(arquivo, QStringLiteral("MnuLogOff"), QStringLiteral("Muda Operador"),
                [](MdiSisRaziz& j) { j.mudaOperador(); }),
        separador(arquivo, QStringLiteral("MnuSep2")),
        comando(arquivo, QStringLiteral("MnuSair"), QStringLiteral("Sair"), [](MdiSisRaziz& j) { j.sair(); }),

        submenu(QStringLiteral("MnuUtilitários"), QStringLiteral("MnuManuAdm"), QStringLiteral("Administração do Sistema")),
        separador(QStringLiteral("MnuManuAdm"), QStringLiteral("MneManuSep3")),
        formulario(QStringLiteral("MnuManuAdm"), QStringLiteral("MnuBkp"), QStringLiteral("Cópia de Segurança"),
                   QStringLiteral("FrmBackup"), [](MdiSisRaziz& j) { j.copiaSeguranca(); }),
    };
    return e;
}

const QVector<BotaoBarra>& BotoesBarra() {
    static const QVector<BotaoBarra> b{
        {QStringLiteral("CONSULTA"), QStringLiteral("Consulta Lançamentos"), 1, QStringLiteral("MnuConsultadelançamentos")},
        {QStringLiteral("LOTE"), QStringLiteral("Cadastro de Lotes"), 2, QStringLiteral("MnuCadLotes")},
        {QStringLiteral("IEXPLORER"), QStringLiteral("Explora Imóveis"), 3, QStringLiteral("MnuImovelExplorer")},
        {},
        {QStringLiteral("DAM"), QStringLiteral("Documento de Arrecadação"), 4, QStringLiteral("MnuLançamentoIndividual")},
        {QStringLiteral("DAMATO"), QStringLiteral("Documento de Arrecadação por Atos e Serviços Públicos"), 5,
         QStringLiteral("MnuDamAto")},
        {},
        {QStringLiteral("JURIDICA"), QStringLiteral("Cadastro de Pessoas Jurídicas"), 6, QStringLiteral("MnuPessoaJuridica")},
        {QStringLiteral("AUTONOMO"), QStringLiteral("Cadastro de Autônomos"), 7, QStringLiteral("MnuAutonomos")},
        {QStringLiteral("FISICA"), QStringLiteral("Cadastro de Pessoas Físicas"), 8, QStringLiteral("MnuPessoaFisica")},
        {},
        {QStringLiteral("BaixaM"), QStringLiteral("Baixa Manual de DAM"), 9, QStringLiteral("MnuCaixa")},
        {QStringLiteral("BaixaE"), QStringLiteral("Baixa Eletrônica de DAMs"), 10, QStringLiteral("MnuBaixaEletronica")},
        {},
        {QStringLiteral("NFA"), QStringLiteral("Nota Fiscal Avulsa"), 11, QStringLiteral("MnuNf")},
        {},
        {QStringLiteral("Sair"), QStringLiteral("Sair do Programa"), 12, QStringLiteral("MnuSair")},
    };
    return b;
}
