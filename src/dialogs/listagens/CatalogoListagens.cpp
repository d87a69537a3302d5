/*
 * Reads the listing catalogue TbListagensVyr and turns one entry and the clerk's range into what a
 * report needs. LeListagem loads an entry by title. PreparaListagem checks the range, builds the
 * selection formula and the heading and title texts, and returns early with the first problem
 * found in falta. AplicaListagem then hands these results to the Relatorio. The letter tables give
 * the editor lists and the shown labels for the coded Grupo, Selecao and TipoCampo columns.
 */
#include "CatalogoListagens.h"

#include "reports/ProtocoloRelatorio.h"
#include "reports/Relatorio.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Validacoes.h"

namespace {

struct Letra {
    QChar letra;
    const char* entrada;  // in the editor's list
    const char* rotulo;   // shown once typed, chosen or loaded
};

const QVector<Letra>& letras(ColunaCodificada coluna) {
    static const QVector<Letra> grupos{
        {'A', "A - Arrecadação", "A - Arrecadação"},   {'T', "T - Tabelas", "T - Tabelas"},
        {'C', "C - Contribuintes", "C - Contribuintes"}, {'I', "I - Imóveis", "I - Imóveis"},
        {'G', "G - Gerenciais", "G - Gerenciais"},     {'E', "E - Estatísticos", "E - Estatísticos"},
        {'U', "U - Tributação", "U - Tributação"},     {'D', "D - Dívida Ativa", "D - Dívida Ativa"},
    };
    // The list entries and the labels differ in their spelling; both store
    // the same letter.
    static const QVector<Letra> selecoes{
        {'P', "P -  Periodo/Intervalo", "P - Periodo / Intervalo"},
        {'C', "C - Contribuinte", "C - Contribuintes"},
        {'I', "I - Imovel ", "I - Imóveis"},
        {'G', "G - Codigo", "G - Codigo"},
    };
    static const QVector<Letra> tipos{
        {'D', "D - Data", "D - Data"},
        {'C', "C - Caracter", "C - Caracter"},
        {'N', "N - Numérico", "N - Numérico"},
    };
    // TipoCampo, and any value the switch does not list, falls back to the type table.
    switch (coluna) {
    case ColunaCodificada::Grupo: return grupos;
    case ColunaCodificada::Selecao: return selecoes;
    case ColunaCodificada::TipoCampo: break;
    }
    return tipos;
}

QStringList titulos(const QString& sql) {
    Recordset rs = LeConsulta(sql);
    QStringList r;
    // Titles are collected by row index, in the query's order.
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("Titulo"));
    return r;
}

bool temDigito(const QString& texto) {
    // A date text with no digit at all counts as not typed; any digit lets it go on to ValidaData.
    for (QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

// Reports whose heading fields hold something else than the municipality and
// the program title.
bool cabecalhoProprio(const QString& arquivo) {
    static const QStringList nomes{QStringLiteral("LIVRO_TOMBO.RPT"), QStringLiteral("BAIXASPARCELADASERRO.RPT"),
                                   QStringLiteral("CDAM-VARDEL.RPT"), QStringLiteral("FIC_NORMAL.RPT")};
    // The name must already be trimmed and upper-cased, as PreparaListagem passes it.
    return nomes.contains(arquivo);
}

}  // namespace

QStringList TitulosDoCatalogo() { return titulos(QStringLiteral("select Titulo from TbListagensVyr order by Titulo")); }

QStringList TitulosDoGrupo(const QString& grupo) {
    return titulos(QStringLiteral("select Titulo from TbListagensVyr where Grupo = ") + Aspas(grupo) +
                   QStringLiteral(" order by Titulo"));
}

std::optional<ListagemCatalogo> LeListagem(const QString& titulo) {
    Recordset rs = LeConsulta(QStringLiteral("select * from TbListagensVyr where Titulo = ") + Aspas(titulo));
    // No matching title gives nullopt. The fields are copied untrimmed, so callers trim them.
    if (rs.vazio()) return std::nullopt;
    ListagemCatalogo l;
    l.titulo = rs.texto(QStringLiteral("Titulo"));
    l.arquivo = rs.texto(QStringLiteral("Arquivo"));
    l.ativo = rs.texto(QStringLiteral("Ativo"));
    l.selecao = rs.texto(QStringLiteral("Selecao"));
    l.campo = rs.texto(QStringLiteral("Campo"));
    l.grupo = rs.texto(QStringLiteral("Grupo"));
    l.tipoCampo = rs.texto(QStringLiteral("TipoCampo"));
    l.formulaAdicional = rs.texto(QStringLiteral("FormulaAdicional"));
    l.indexParaTitulo = rs.texto(QStringLiteral("IndexParaTitulo"));
    return l;
}

QStringList EntradasDaLista(ColunaCodificada coluna) {
    QStringList r;
    for (const Letra& l : letras(coluna)) r << QString::fromUtf8(l.entrada);
    return r;
}

QString RotuloDaLetra(ColunaCodificada coluna, const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QString();
    // Only the first character, upper-cased, counts: " c - contribuinte" in Selecao gives "C -
    // Contribuintes"; blank or unknown text gives an empty label.
    const QChar letra = t[0].toUpper();
    for (const Letra& l : letras(coluna))
        if (l.letra == letra) return QString::fromUtf8(l.rotulo);
    return QString();
}

PreparoListagem PreparaListagem(const ListagemCatalogo& l, const FaixaListagem& f) {
    PreparoListagem p;
    const QString selecao = l.selecao.trimmed().toUpper();
    const QString arquivo = l.arquivo.trimmed().toUpper();

    // Codes are compared as texts, whatever the field's type.
    QString inferior = AspasFormula(f.codigoInicial);
    QString superior = AspasFormula(f.codigoFinal);
    if (selecao == QLatin1String("P")) {
        if (l.tipoCampo.trimmed().toUpper() == QLatin1String("D")) {
            if (!f.todos) {
                // The checks stop at the first failure, in this order: digits in both dates, a
                // valid start, a valid end, start not after end. For example, 01/02/2020 to
                // 31/01/2020 gives PeriodoInvertido, and the result carries nothing else.
                if (!temDigito(f.dataInicial) || !temDigito(f.dataFinal)) p.falta = FaltaNaFaixa::Periodo;
                else if (!ValidaData(f.dataInicial)) p.falta = FaltaNaFaixa::DataInicialValida;
                else if (!ValidaData(f.dataFinal)) p.falta = FaltaNaFaixa::DataFinalValida;
                // A period that ends before it starts would list nothing.
                else if (LeData(f.dataInicial).value_or(QDate()) > LeData(f.dataFinal).value_or(QDate()))
                    p.falta = FaltaNaFaixa::PeriodoInvertido;
                if (p.falta != FaltaNaFaixa::Nada) return p;
                inferior = QStringLiteral("Date (") + FormataDataRelatorio(f.dataInicial) + ')';
                superior = QStringLiteral("Date (") + FormataDataRelatorio(f.dataFinal) + ')';
            }
            p.periodo = QStringLiteral("Período de ") + f.dataInicial + QStringLiteral("  a ") + f.dataFinal;
        } else {
            // A code range needs both ends unless every record is asked for.
            if ((f.codigoInicial.isEmpty() || f.codigoFinal.isEmpty()) && !f.todos) {
                p.falta = FaltaNaFaixa::Codigos;
                return p;
            }
            p.periodo = QStringLiteral("Código Inicial ") + f.codigoInicial + QStringLiteral("  Código Final ") +
                        f.codigoFinal;
        }
    }
    if (f.todos) p.periodo.clear();

    if (!cabecalhoProprio(arquivo)) {
        // Ordinary reports get the municipality in formula 1 and the program title in formula 2.
        // FIC_NORMAL.RPT gets only formula 2 emptied, and the other three own-heading reports get
        // nothing.
        p.cabecalho << qMakePair(1, NomePrefeitura.trimmed()) << qMakePair(2, TituloRelatorio());
    } else if (arquivo == QLatin1String("FIC_NORMAL.RPT")) {
        p.cabecalho << qMakePair(2, QString());
    }

    // The additional formula goes in parentheses, so that an "or" of its own
    // cannot reach rows outside the range.
    const QString adicional = l.formulaAdicional.trimmed();
    if (!selecao.isEmpty() && !f.todos) {
        const QString campo = QLatin1Char('{') + l.campo.trimmed() + QLatin1Char('}');
        QString s = campo + QStringLiteral(" >= ") + inferior + QStringLiteral(" and ") + campo + QStringLiteral(" <= ") +
                    superior;
        if (!adicional.isEmpty()) s += QStringLiteral(" and (") + adicional + ')';
        p.selecao = s;
    } else if (!adicional.isEmpty()) {
        p.selecao = adicional;
    }

    const QString indice = l.indexParaTitulo.trimmed();
    if (!indice.isEmpty()) {
        bool numero = false;
        const int posicao = indice.toInt(&numero);
        // A non-numeric order number throws instead of placing the title on a guessed formula.
        if (!numero)
            throw ErroExecucao(ErroTiposIncompativeis,
                               QStringLiteral("Tipo incompatível: o número de ordem do título \"%1\" não é um número.")
                                   .arg(indice));
        p.titulo << qMakePair(posicao, l.titulo + QStringLiteral(" - ") + p.periodo);
    } else if (arquivo != QLatin1String("LIVRO_TOMBO.RPT") && arquivo != QLatin1String("BAIXASPARCELADASERRO.RPT")) {
        p.titulo << qMakePair(1, NomePrefeitura.trimmed() + ' ' + p.periodo);
    }
    // LIVRO_TOMBO.RPT gets the program title in formula 1, added after any title placed by the
    // order number.
    if (arquivo == QLatin1String("LIVRO_TOMBO.RPT")) p.titulo << qMakePair(1, TituloRelatorio());
    return p;
}

void AplicaListagem(Relatorio& relatorio, const PreparoListagem& preparo) {
    // Headings are passed first, then the selection when one was built, then the titles. For an
    // ordinary report without an order number, formula 1 receives the municipality and afterwards
    // the municipality with the period.
    for (const auto& f : preparo.cabecalho) relatorio.defineTextoFormula(f.first, f.second);
    if (preparo.selecao) relatorio.defineSelecao(*preparo.selecao);
    for (const auto& f : preparo.titulo) relatorio.defineTextoFormula(f.first, f.second);
}
