/*
 * MontaCodigoBarras checks the agreement code, DAM, instalment, date and value. It then lays out
 * 43 digits (with a four-digit year), puts the general check digit fourth, and splits the
 * resulting 44 into a typable line of four blocks. GeraCodigoBarras reads one instalment row,
 * takes its net value from ValoresParcela, builds the code and writes both strings back to the
 * same row. AvisaCodigoNaoGerado reports a failed build; with a run's cache, each distinct message
 * is reported once.
 */
#include "CodigoBarras.h"

#include "CacheTributario.h"
#include "ValoresParcela.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"

#include <algorithm>
#include <memory>

namespace {

const QString TituloCodigoBarras = QStringLiteral("Código de Barras");

// Counts an empty text as not digits, so an empty DAM or instalment is rejected.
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

namespace {

// Weights the digits 2, 1, 2… from the rightmost and adds the digits of each product. The check
// digit is 10 minus the sum modulo 10, with 10 becoming 0. For example, "123" gives 6 + 2 + 2 =
// 10, so the digit is 0, and "7" gives 14, which adds to 5, so the digit is 5.
int modulo10(const char16_t* digitos, int n) {
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        const int p = QChar(digitos[i]).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int dv = 10 - soma % 10;
    return dv == 10 ? 0 : dv;
}

// The digits of t, zeros before them up to the width.
char16_t* zerosAEsquerda(char16_t* p, const QString& t, int largura) {
    for (qsizetype k = t.size(); k < largura; ++k) *p++ = u'0';
    for (QChar c : t) *p++ = c.unicode();
    return p;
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
    auto parcelaDam = [&d] { return QStringLiteral(" da parcela ") + d.parcela + QStringLiteral(" do DAM ") + d.dam; };
    if (d.convenio.size() != 4 || !soDigitos(d.convenio)) {
        r.erro = naoGerado(QStringLiteral("O código do convênio FEBRABAN (\"") + d.convenio +
                           QStringLiteral("\") deve ter exatamente quatro dígitos. Verifique os parâmetros do sistema."));
        return r;
    }
    // 14 and 3 are the widths of their fields, so longer numbers would push the later fields out
    // of place.
    if (!soDigitos(d.dam) || d.dam.size() > 14 || !soDigitos(d.parcela) || d.parcela.size() > 3) {
        r.erro = naoGerado(QStringLiteral("O número") + parcelaDam() + QStringLiteral(" não cabe no código de barras."));
        return r;
    }
    if (!d.dataPagamento.isValid()) {
        r.erro = naoGerado(QStringLiteral("Falta a data para pagamento") + parcelaDam() + '.');
        return r;
    }
    // A negative net value is encoded as 0 centavos.
    const int64_t centavos = d.valorLiquido.isNegative() ? 0 : d.valorLiquido.centavos();
    // The value field holds 11 digits, so the largest amount is 99999999999 centavos.
    if (centavos > 99999999999LL) {
        r.erro = naoGerado(QStringLiteral("O valor") + parcelaDam() + QStringLiteral(" (R$ ") +
                           FormataValor(d.valorLiquido) +
                           QStringLiteral(") excede o maior valor que o código de barras comporta."));
        return r;
    }
    // 816, the value in 11 digits, the agreement, the date as yyyyMMdd, the
    // DAM in 14 digits and the instalment in 3; the general check digit
    // goes after the first three.
    char16_t semDv[64];
    char16_t* p = semDv;
    *p++ = u'8';
    *p++ = u'1';
    *p++ = u'6';
    int64_t resto = centavos;
    // Fills the 11 slots from the right, so smaller amounts come out with zeros on the left.
    for (int k = 10; k >= 0; --k, resto /= 10) p[k] = char16_t(u'0' + resto % 10);
    p += 11;
    p = zerosAEsquerda(p, d.convenio, 4);
    int ano = 0, mes = 0, dia = 0;
    d.dataPagamento.getDate(&ano, &mes, &dia);
    // A four-digit year is written digit by digit; any other year falls back on the formatted date
    // text, written as it is.
    if (ano >= 1000 && ano <= 9999) {
        for (const int v : {ano / 100, ano % 100, mes, dia}) {
            *p++ = char16_t(u'0' + v / 10);
            *p++ = char16_t(u'0' + v % 10);
        }
    } else {
        p = zerosAEsquerda(p, d.dataPagamento.toString(QStringLiteral("yyyyMMdd")), 0);
    }
    p = zerosAEsquerda(p, d.dam, 14);
    p = zerosAEsquerda(p, d.parcela, 3);
    // n is 43 when the year has four digits.
    const int n = int(p - semDv);
    char16_t codigo[65];
    codigo[0] = semDv[0];
    codigo[1] = semDv[1];
    codigo[2] = semDv[2];
    // The general check digit covers all n digits and sits at index 3, shifting the rest one place
    // right.
    codigo[3] = char16_t(u'0' + modulo10(semDv, n));
    std::copy(semDv + 3, semDv + n, codigo + 4);
    r.codigo = QString(reinterpret_cast<const QChar*>(codigo), n + 1);
    // Each block takes 11 digits plus a dash, its own check digit and a separating space, hence 14
    // slots per block.
    char16_t linha[4 * 14];
    char16_t* l = linha;
    for (int i = 0; i < 4; ++i) {
        // The qMin calls keep a shorter code inside the buffer; with 44 digits every block is
        // full.
        const int inicio = qMin(i * 11, n + 1);
        const int tamanho = qMin(11, n + 1 - inicio);
        if (i > 0) *l++ = u' ';
        l = std::copy(codigo + inicio, codigo + inicio + tamanho, l);
        *l++ = u'-';
        *l++ = char16_t(u'0' + modulo10(codigo + inicio, tamanho));
    }
    r.linhaDigitavel = QString(reinterpret_cast<const QChar*>(linha), int(l - linha));
    r.ok = true;
    return r;
}

void AvisaCodigoNaoGerado(const CodigoBarrasMontado& m, CacheTributario* cache, Avisos& avisos) {
    // Without a cache every failure is reported; with one, the message text itself is the key.
    if (!m.ok && (!cache || cache->primeiroAviso(QStringLiteral("CodigoBarras|") + m.erro)))
        avisos.adiciona(m.erro, vbExclamation, TituloCodigoBarras);
}

ResultadoCodigoBarras GeraCodigoBarras(const ContextoTributario& contexto, const QString& dam, const QString& parcela,
                                       CacheTributario* cache) {
    std::unique_ptr<CacheTributario> proprio;
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    ResultadoCodigoBarras r;
    const QString onde = QStringLiteral(" where Dam=") + Aspas(dam) + QStringLiteral(" and Parcela=") + Aspas(parcela);
    Recordset rs = LeConsulta(
        QStringLiteral("select Valor, Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                       "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Data_Para_Pagamento from TbParcelasDam") +
        onde);
    // No row leaves encontrada false and gives no warning.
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
    dados.convenio = contexto.convenioFebraban;
    dados.dataPagamento = rs.data(QStringLiteral("Data_Para_Pagamento"));
    dados.dam = dam;
    dados.parcela = parcela;
    const CodigoBarrasMontado m = MontaCodigoBarras(dados);
    AvisaCodigoNaoGerado(m, cache, r.avisos);
    if (!m.ok) {
        r.mensagem = m.erro;
        return r;
    }
    // The row is only updated after a successful build, so a failure leaves its stored strings as
    // they were.
    ExecutaOuFalha(QStringLiteral("update TbParcelasDam set StringBarra=") + Aspas(m.codigo) +
                   QStringLiteral(", StringMostra=") + Aspas(m.linhaDigitavel) + onde);
    r.sucesso = true;
    r.codigo = m.codigo;
    r.linhaDigitavel = m.linhaDigitavel;
    return r;
}
