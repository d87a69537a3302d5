// Throughput of the maintenance routines of the real-estate register over
// 100,000 units (ten to a lot), each next to the server's own bulk write of
// the same rows (the same statements over the whole table at once, without
// blocks), so that the routines' overhead over the bare database work can be
// followed as a ratio. Before each timing the columns the routine writes are
// put back, so that both write every row; after each pair the two results are
// compared and the benchmark fails when they differ.
//
// Run through bench/run-manutencao, which starts a private server and creates
// the database; arguments: [units] (default 100000).

#include "ApoioBench.h"
#include "core/Transacao.h"
#include "units/ManutencaoCadastro.h"
#include "units/ReparosCadastro.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

const QString Itens = QStringLiteral("(select '0' as Item union all select '1' union all select '2' union all "
                                     "select '3' union all select '4')");

// Lots of ten units; a unit in five is land (no built area). The zoning of
// 2024 places every unit in its lot's zone, but every seventh lot has none
// and every tenth carries three-character lots; half the built units have a
// survey row of 2024; every unit has a property-tax DAM of 2023 and a
// building-standard letter to import (a few in lower case).
void preparaDados(int quantidade) {
    for (const char* t : {"TbLote", "TbUndImobiliaria", "TbZoneamento", "TbCadastro_Tecnico_Imovel", "TbTmpPadrao",
                          "TbDam"})
        bench::Executa(QStringLiteral("delete from ") + QLatin1String(t));
    QStringList lotes, unidades, zonas, cadastro, padroes, dams;
    auto descarrega = [&] {
        const auto insere = [](const char* inicio, QStringList& linhas) {
            if (!linhas.isEmpty()) bench::Executa(QLatin1String(inicio) + linhas.join(','));
            linhas.clear();
        };
        insere("insert into TbLote (Lote, TotalUnidades) values ", lotes);
        insere("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values ", unidades);
        insere("insert into TbZoneamento (Exercicio, Zona, Unidade, Lote) values ", zonas);
        insere("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) values ",
               cadastro);
        insere("insert into TbTmpPadrao (cci, Padrao) values ", padroes);
        insere("insert into TbDam (DAM, Imovel, Exercicio, Receita) values ", dams);
    };
    for (int i = 0; i < quantidade; ++i) {
        const int l = i / 10;
        const QString cci = QString::number(i + 1).rightJustified(6, '0');
        const QString lote = QString::number(l + 1).rightJustified(5, '0');
        if (i % 10 == 0) lotes << QStringLiteral("('%1', 0)").arg(lote);
        const bool edificada = i % 5 != 0;
        unidades << QStringLiteral("('%1', '%2', '%3', '000001', %4)")
                        .arg(cci, lote, QString::number(i % 10 + 1).rightJustified(3, '0'),
                             edificada ? QString::number(40 + i % 300) : QStringLiteral("0"));
        if (l % 7 != 3)
            zonas << QStringLiteral("('2024', '%1', '%2', '%3')")
                         .arg(QString::number(l % 9 + 1).rightJustified(2, '0'), cci,
                              l % 10 == 5 ? lote.right(3) : lote);
        if (edificada && i % 2 == 0) cadastro << QStringLiteral("('%1', '001', '2024', '1', 'S')").arg(cci);
        padroes << QStringLiteral("('%1', '%2')").arg(cci, QString(QChar(i % 23 == 0 ? 'c' : 'A' + i % 5)));
        dams << QStringLiteral("('%1', '%2', '2023', '001')").arg(QString::number(i + 1).rightJustified(8, '0'), cci);
        if (unidades.size() >= 2000) descarrega();
    }
    descarrega();
}

// A fingerprint of what a routine wrote, to compare its result with the server's.
QString impressao(const QString& sql) {
    const Recordset rs = LeConsulta(sql);
    return rs.texto(QStringLiteral("n")) + '/' + rs.texto(QStringLiteral("h"));
}

QString marcas() {
    return impressao(QStringLiteral("select count(*) as n, sum(crc32(concat(CCI, '|', coalesce(SelecaoEspecial, '')))) "
                                    "as h from TbUndImobiliaria"));
}

QString zoneamento() {
    return impressao(QStringLiteral("select count(*) as n, sum(crc32(concat(CCI, '|', coalesce(TmpStatus_Unidade, "
                                    "'')))) + (select sum(crc32(concat(Lote, '|', TotalUnidades))) from TbLote) + "
                                    "(select sum(crc32(concat(Unidade, '|', Lote))) from TbZoneamento) as h from "
                                    "TbUndImobiliaria"));
}

QString cadastroTecnico() {
    return impressao(QStringLiteral("select count(*) as n, sum(crc32(concat_ws('|', Imovel, Parametro_BCI, Exercicio, "
                                    "Item, Selecionado))) as h from TbCadastro_Tecnico_Imovel"));
}

qint64 mede(const std::function<void()>& trabalho) {
    QElapsedTimer relogio;
    relogio.start();
    trabalho();
    return relogio.elapsed();
}

// The server's write in one transaction.
qint64 medeServidor(const QStringList& sqls) {
    return mede([&] {
        Transacao t;
        if (t.erro()) bench::Falha(t.erro().descricao);
        for (const QString& sql : sqls) bench::Executa(sql);
        if (const ErroBanco e = t.confirma()) bench::Falha(e.descricao);
    });
}

void exige(const ResultadoManutencao& r, const char* rotina) {
    if (!r.sucesso) bench::Falha(QLatin1String(rotina) + QStringLiteral(": ") + r.mensagem);
}

void compara(const QString& rotina, const QString& servidor, const char* nome) {
    if (rotina != servidor)
        bench::Falha(QStringLiteral("%1: a rotina gravou %2 e o servidor %3").arg(QLatin1String(nome), rotina, servidor));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    if (quantidade <= 0 || quantidade > 999990) bench::Falha(QStringLiteral("quantidade inválida (1 a 999990 unidades)"));

    bench::Programa = "bench_manutencao";
    bench::Conecta("bench/run-manutencao");

    bench::Saida() << "Preparando " << quantidade << " unidades..." << Qt::endl;
    preparaDados(quantidade);
    const int edificadas = int(LeConsulta(QStringLiteral("select count(*) as n from TbUndImobiliaria where "
                                                         "AreaEdificada > 0"))
                                   .inteiro(QStringLiteral("n")));
    auto linhas = [](const QString& nome, int n, qint64 msRotina, qint64 msServidor) {
        const double servidor = bench::PorSegundo(n, msServidor);
        bench::LinhaDeTaxa(nome, n, msRotina, servidor);
        bench::LinhaDeTaxa(QStringLiteral("  Servidor: as mesmas linhas de uma vez"), n, msServidor, servidor);
    };
    const QString desmarca = QStringLiteral("update TbUndImobiliaria set SelecaoEspecial = 'Q'");

    // Units without zone.
    bench::Executa(desmarca);
    qint64 ms = mede([] { exige(RotBCISemZona(QStringLiteral("2024")), "RotBCISemZona"); });
    const QString marcasDaRotina = marcas();
    bench::Executa(desmarca);
    qint64 msServidor = medeServidor({QStringLiteral(
        "update TbUndImobiliaria u join TbLote l on l.Lote = u.Lote set u.SelecaoEspecial = coalesce((select "
        "min(z.Zona) from TbZoneamento z where z.Lote = l.Lote and z.Exercicio = '2024'), 'X')")});
    compara(marcasDaRotina, marcas(), "RotBCISemZona");
    linhas(QStringLiteral("Marca imóveis sem zona"), quantidade, ms, msServidor);

    // Built units without survey.
    bench::Executa(desmarca);
    ms = mede([] { exige(RotBCIEdfSemCadTecnico(QStringLiteral("2024")), "RotBCIEdfSemCadTecnico"); });
    const QString edificadasDaRotina = marcas();
    bench::Executa(desmarca);
    msServidor = medeServidor({QStringLiteral(
        "update TbUndImobiliaria u set u.SelecaoEspecial = if(exists(select 1 from TbCadastro_Tecnico_Imovel c "
        "where c.Imovel = u.CCI and c.Exercicio = '2024'), ' ', 'Y') where u.AreaEdificada > 0")});
    compara(edificadasDaRotina, marcas(), "RotBCIEdfSemCadTecnico");
    linhas(QStringLiteral("Marca edificados sem cadastro técnico"), edificadas, ms, msServidor);

    // The zoning repair: the three-character lots and the columns written put back before each run.
    const QStringList desfazZoneamento{
        QStringLiteral("update TbZoneamento set Lote = right(Lote, 3) where mod(cast(Lote as unsigned) - 1, 10) = 5"),
        QStringLiteral("update TbUndImobiliaria set TmpStatus_Unidade = 'velho'"),
        QStringLiteral("update TbLote set TotalUnidades = 0")};
    for (const QString& sql : desfazZoneamento) bench::Executa(sql);
    ms = mede([] { exige(AcertaZoneamento(), "AcertaZona"); });
    const QString zoneamentoDaRotina = zoneamento();
    for (const QString& sql : desfazZoneamento) bench::Executa(sql);
    msServidor = medeServidor(
        {QStringLiteral("update TbZoneamento zo join (select distinct Unidade from TbZoneamento where "
                        "char_length(trim(Lote)) = 3) s on s.Unidade = zo.Unidade join TbUndImobiliaria u on u.CCI = "
                        "zo.Unidade set zo.Lote = u.Lote where u.Lote is not null"),
         QStringLiteral("update TbUndImobiliaria u set u.TmpStatus_Unidade = case when not exists (select 1 from "
                        "TbLote l where l.Lote = u.Lote) then 'Z' when not exists (select 1 from TbZoneamento z where "
                        "z.Unidade = u.CCI) then 'S/ZONA' else '' end"),
         QStringLiteral("update TbLote l set l.TotalUnidades = (select count(*) from TbUndImobiliaria u where u.Lote = "
                        "l.Lote)")});
    compara(zoneamentoDaRotina, zoneamento(), "AcertaZona");
    linhas(QStringLiteral("Acerta zoneamento"), quantidade, ms, msServidor);

    // The survey items of the units with a property-tax DAM (2023).
    const QString apaga2023 = QStringLiteral("delete from TbCadastro_Tecnico_Imovel where Exercicio = '2023'");
    bench::Executa(apaga2023);
    ms = mede([] { AtualizaCadastroTecnico(QString()); });
    const QString itensDaRotina = cadastroTecnico();
    bench::Executa(apaga2023);
    msServidor = medeServidor({QStringLiteral(
        "insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Quantidade, Item, Selecionado, Exercicio) "
        "select d.Imovel, '001', 0, i.Item, if(i.Item = '5', 'S', 'N'), d.Exercicio from (select distinct u.CCI as "
        "Imovel, dm.Exercicio from TbUndImobiliaria u join TbDam dm on dm.Imovel = u.CCI where dm.Receita = '001') d "
        "join (select '0' as Item union all select '1' union all select '2' union all select '3' union all select "
        "'4' union all select '5') i where not exists (select 1 from TbCadastro_Tecnico_Imovel c where c.Imovel = "
        "d.Imovel and c.Parametro_BCI = '001' and c.Exercicio = d.Exercicio and c.Item = i.Item)")});
    compara(itensDaRotina, cadastroTecnico(), "AtualizaCadastroTecnico");
    linhas(QStringLiteral("Acerta parâmetros do cadastro técnico"), quantidade, ms, msServidor);

    // The import of the standards, replacing five rows of every unit each time.
    exige(ImportaPadraoEdificacao(), "MnuManuPadrao");
    ms = mede([] { exige(ImportaPadraoEdificacao(), "MnuManuPadrao"); });
    const QString padraoDaRotina = cadastroTecnico();
    msServidor = medeServidor(
        {QStringLiteral("delete c from TbCadastro_Tecnico_Imovel c join TbTmpPadrao t on t.cci = c.Imovel where "
                        "c.Parametro_BCI = '001'"),
         QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                        "select t.cci, '001', '2005', i.Item, if(binary t.Padrao = substr('ABCDE', i.Item + 1, 1), "
                        "'S', 'N') from TbTmpPadrao t join ") +
             Itens + QStringLiteral(" i")});
    compara(padraoDaRotina, cadastroTecnico(), "MnuManuPadrao");
    linhas(QStringLiteral("Importa padrão de edificação"), quantidade, ms, msServidor);
    return 0;
}
