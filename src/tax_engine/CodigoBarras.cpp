#include "CodigoBarras.h"

#include "CacheTributario.h"
#include "ValoresParcela.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"

#include <memory>

namespace {

const QString TituloCodigoBarras = QStringLiteral("Código de Barras");

bool soDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

QString naoGerado(const QString& motivo) {
    return motivo + QStringLiteral("\rO código de barras não foi gerado.");
}

}  // namespace

int Modulo10(const QString& digitos) {
    int soma = 0;
    int peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int dv = 10 - soma % 10;
    return dv == 10 ? 0 : dv;
}

CodigoBarrasMontado MontaCodigoBarras(const DadosCodigoBarras& d) {
    CodigoBarrasMontado r;
    const QString parcelaDam = QStringLiteral(" da parcela ") + d.parcela + QStringLiteral(" do DAM ") + d.dam;
    if (d.convenio.size() != 4 || !soDigitos(d.convenio)) {
        r.erro = naoGerado(QStringLiteral("O código do convênio FEBRABAN (\"") + d.convenio +
                           QStringLiteral("\") deve ter exatamente quatro dígitos. Verifique os parâmetros do sistema."));
        return r;
    }
    if (!soDigitos(d.dam) || d.dam.size() > 14 || !soDigitos(d.parcela) || d.parcela.size() > 3) {
        r.erro = naoGerado(QStringLiteral("O número") + parcelaDam + QStringLiteral(" não cabe no código de barras."));
        return r;
    }
    if (!d.dataPagamento.isValid()) {
        r.erro = naoGerado(QStringLiteral("Falta a data para pagamento") + parcelaDam + '.');
        return r;
    }
    const int64_t centavos = d.valorLiquido.isNegative() ? 0 : d.valorLiquido.centavos();
    if (centavos > 99999999999LL) {
        r.erro = naoGerado(QStringLiteral("O valor") + parcelaDam + QStringLiteral(" (R$ ") +
                           FormataValor(d.valorLiquido) +
                           QStringLiteral(") excede o maior valor que o código de barras comporta."));
        return r;
    }
    const QString semDv = QStringLiteral("816") + QString::number(centavos).rightJustified(11, '0') + d.convenio +
                          d.dataPagamento.toString(QStringLiteral("yyyyMMdd")) + d.dam.rightJustified(14, '0') +
                          d.parcela.rightJustified(3, '0');
    r.codigo = semDv.left(3) + QString::number(Modulo10(semDv)) + semDv.mid(3);
    QStringList blocos;
    for (int i = 0; i < 4; ++i) {
        const QString bloco = r.codigo.mid(i * 11, 11);
        blocos << bloco + '-' + QString::number(Modulo10(bloco));
    }
    r.linhaDigitavel = blocos.join(' ');
    r.ok = true;
    return r;
}

void AvisaCodigoNaoGerado(const CodigoBarrasMontado& m, CacheTributario* cache, Avisos& avisos) {
    if (!m.ok && (!cache || cache->primeiroAviso(QStringLiteral("CodigoBarras|") + m.erro)))
        avisos.adiciona(m.erro, vbExclamation, TituloCodigoBarras);
}

ResultadoCodigoBarras GeraCodigoBarras(const QString& dam, const QString& parcela, CacheTributario* cache) {
    std::unique_ptr<CacheTributario> proprio;
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    ResultadoCodigoBarras r;
    const QString onde = QStringLiteral(" where Dam=") + Aspas(dam) + QStringLiteral(" and Parcela=") + Aspas(parcela);
    Recordset rs = LeConsulta(
        QStringLiteral("select Valor, Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                       "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Data_Para_Pagamento from TbParcelasDam") +
        onde);
    if (rs.vazio()) return r;
    r.encontrada = true;

    ValoresParcela v;
    v.valor = rs.decimal(QStringLiteral("Valor"));
    v.correcao = rs.decimal(QStringLiteral("Valor_Atualizacao_Monetaria"));
    v.multa = rs.decimal(QStringLiteral("Valor_Multa"));
    v.juros = rs.decimal(QStringLiteral("Valor_Juros"));
    for (int i = 0; i < 4; ++i) v.descontos[i] = rs.decimal(QStringLiteral("Valor_Desconto") + QString::number(i + 1));

    DadosCodigoBarras dados;
    dados.valorLiquido = v.liquido();
    dados.convenio = ConvenioFebraban;
    dados.dataPagamento = rs.data(QStringLiteral("Data_Para_Pagamento"));
    dados.dam = dam;
    dados.parcela = parcela;
    const CodigoBarrasMontado m = MontaCodigoBarras(dados);
    AvisaCodigoNaoGerado(m, cache, r.avisos);
    if (!m.ok) {
        r.erro = m.erro;
        return r;
    }
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam set StringBarra=") + Aspas(m.codigo) +
                   QStringLiteral(", StringMostra=") + Aspas(m.linhaDigitavel) + onde);
    r.gravado = true;
    r.codigo = m.codigo;
    r.linhaDigitavel = m.linhaDigitavel;
    return r;
}
