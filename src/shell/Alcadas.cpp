/*
 * Keeps the rights catalogue TbFormularios and the per-user rights TbAlcada in step with the
 * program. FormulariosFixos holds the fixed list that ChecaFormsQuorvane enters into the
 * catalogue. AtualizaAlcadas then copies the catalogue's defaults into the rows a user lacks, so
 * it does nothing useful until the catalogue is filled. LeAlcada, AtribuiAlcada and
 * ConsultaAlcadas read and write those rows for one form or one user at a time. Each right is
 * stored as the text "1" or "0".
 */
#include "Alcadas.h"

#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"

namespace Alcadas {

namespace {


// Text form of a right as TbAlcada stores it; LeAlcada reads back only "1" as true.
QString flag(bool sim) { return sim ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

const QVector<FormularioGuardado>& FormulariosFixos() {
    // Built once, on the first call, and shared by every later call. The order here is the order
    // in which ChecaFormsQuorvane registers the forms, so a write that stops the walk leaves the
    // rest of this list unregistered.
    static const QVector<FormularioGuardado> lista{
        {QStringLiteral("FrmAidf"), QStringLiteral("Controle de Autorização para Impressão de Documentos Fiscais e Autenticações")},
        {QStringLiteral("FrmAlvara"), QStringLiteral("Alvará para Funcionamento")},
        {QStringLiteral("FrmAlvaraConstrucao"), QStringLiteral("Alvará para Construção")},
        {QStringLiteral("FrmBaixaEletronica"), QStringLiteral("Baixa Eletrônica da Arrecadação")},
        {QStringLiteral("FrmBaixaManual"), QStringLiteral("Baixa Manual de Documentos de Arrecadação")},
        {QStringLiteral("FrmCertidao"), QStringLiteral("Certidão Negativa de Débitos")},
        {QStringLiteral("FrmConsultaLanc"), QStringLiteral("Consulta Lançamentos")},
        {QStringLiteral("FrmDamAto"), QStringLiteral("Lançamento de DAM por Ato ou Serviço Municipal")},
        {QStringLiteral("FrmDamAvulso"), QStringLiteral("Lançamento de Documentos de Arrecadação - DAM  Avulso")},
        {QStringLiteral("FrmImpRelArrecadacao"), QStringLiteral("Relatórios Arrecadação")},
        {QStringLiteral("FrmImpRelContribuinte"), QStringLiteral("Relatórios Contribuintes")},
        {QStringLiteral("FrmExploraImoveis"), QStringLiteral("Imóvel Explorer")},
        {QStringLiteral("FrmImpRelImoveis"), QStringLiteral("Relatórios Imóveis")},
        {QStringLiteral("FrmImpDam"), QStringLiteral("Impressão de DAM")},
        {QStringLiteral("FrmImpExtrato"), QStringLiteral("Impressão de Extratos")},
        {QStringLiteral("FrmImpRelTributacao"), QStringLiteral("Relatórios Tributação")},
        {QStringLiteral("FrmImpRels"), QStringLiteral("Impressão de Relatórios")},
        {QStringLiteral("FrmImpTabela"), QStringLiteral("Listagem das Tabelas")},
        {QStringLiteral("FrmLanc"), QStringLiteral("Cad. Econômico - Lançamento de Créditos Tributários")},
        {QStringLiteral("FrmLanI"), QStringLiteral("Cad. Imobiliário - Lançamento de Créditos Tributários")},
        {QStringLiteral("FrmImpRelTabelas"), QStringLiteral("Relatórios/Listagens das Tabelas")},
        {QStringLiteral("FrmNfAvulsa"), QStringLiteral("Nota Fiscal de ISS(QN) Avulsa")},
        {QStringLiteral("FrmParametros"), QStringLiteral("Parametros do Sistema")},
        {QStringLiteral("FrmParcelamentos"), QStringLiteral("Parcelamento de Débitos")},
        {QStringLiteral("FrmTbAlvarasEAutorizacoes"), QStringLiteral("Tabela de Alvarás e Autorizações")},
        {QStringLiteral("FrmTbAtosAcoes"), QStringLiteral("Tabela de Atos e Serviços Públicos")},
        {QStringLiteral("FrmTbAutonomos"), QStringLiteral("Cadastro de Contribuintes Autônomos")},
        {QStringLiteral("FrmTbCalendarioF"), QStringLiteral("Calendário Fiscal do Município")},
        {QStringLiteral("FrmTbCnae"), QStringLiteral("Tabela CNAE - Fiscal (Sub-Classes)")},
        {QStringLiteral("FrmTbCnaeClasse"), QStringLiteral("Tabela de Classes CNAE")},
        {QStringLiteral("FrmTbCnaeDivisao"), QStringLiteral("Tabela de Divisões CNAE")},
        {QStringLiteral("FrmTbCnaeGrupo"), QStringLiteral("Tabela de Grupos CNAE")},
        {QStringLiteral("FrmTbCnaeSecao"), QStringLiteral("Tabela de Seções CNAE")},
        {QStringLiteral("FrmTbCodBaixa"), QStringLiteral("Tabela de Códigos de Baixa")},
        {QStringLiteral("FrmTbConta"), QStringLiteral("Tabela de Contas")},
        {QStringLiteral("FrmTbDistrito"), QStringLiteral("Tabela de Distritos")},
        {QStringLiteral("FrmTbDocumentos"), QStringLiteral("Tabela de Documentos para o Cadastro Econômico")},
        {QStringLiteral("FrmTbFormula"), QStringLiteral("Tabela de Fórmulas para Cálculo de Tributos")},
        {QStringLiteral("FrmTbGrupoAtosAcoes"), QStringLiteral("Tabela de Grupos de Atos e Serviços Públicos")},
        {QStringLiteral("FrmTbImovel"), QStringLiteral("Cadastro de Unidades Imobiliárias")},
        {QStringLiteral("FrmTbLogradouro"), QStringLiteral("Tabela de Logradouros ")},
        {QStringLiteral("FrmTbLote"), QStringLiteral("Cadastro de Lotes")},
        {QStringLiteral("FrmTbM2Construcao"), QStringLiteral("Tabela de valores do M2 da Construção")},
        {QStringLiteral("FrmTbOrigemCredito"), QStringLiteral("Origem dos Créditos Tributários (Amparo legal)")},
        {QStringLiteral("FrmTbParametroBci"), QStringLiteral("Tabela de Parâmetros do Boletim de Cadastro de Imóveis")},
        {QStringLiteral("FrmTbPessoa"), QStringLiteral("Cadastro de Contribuintes Pessoa Física")},
        {QStringLiteral("FrmTbPessoaJuridica"), QStringLiteral("Cadastro de Contribuintes Pessoa Jurídica")},
        {QStringLiteral("FrmTbPlanta"), QStringLiteral("Plantas Genérica de Valores, Alíquotas e Coeficientes")},
        {QStringLiteral("FrmTbQuadra"), QStringLiteral("Tabela de Quadras Internas")},
        {QStringLiteral("FrmTbReceita"), QStringLiteral("Tabela de Receitas (Créditos Tributários)")},
        {QStringLiteral("FrmTbSetor"), QStringLiteral("Tabela de Bairros (Setores)")},
        {QStringLiteral("FrmTbTipoLogra"), QStringLiteral("Tabela de Tipos de Logradouros")},
        {QStringLiteral("FrmTbUFM"), QStringLiteral("Tabela de Unidade Fiscal Municipal")},
        {QStringLiteral("FrmTbZona"), QStringLiteral("Tabela de Zonas Territoriais")},
        {QStringLiteral("FrmTbZoneamento"), QStringLiteral("Zoneamento Territorial - Inserção Manual de Imóveis")},
        {QStringLiteral("FrmTbZoneamentoAuto"),
         QStringLiteral("Zoneamento Territorial - Inserção Automática de Imóveis nas Zonas Territoriais")},
        {QStringLiteral("FrmUsuarios"), QStringLiteral("Cadastro de Usuários")},
        {QStringLiteral("FrmParcVencidos"), QStringLiteral("Consulta Parcelamentos Vencidos")},
        {QStringLiteral("FrmLivroTombo"), QStringLiteral("Livro Tombo - Criação/Consulta")},
        {QStringLiteral("FrmTbTomador"), QStringLiteral("Tabela de Tomadores de Serviços")},
        {QStringLiteral("FrmImpArrecada"), QStringLiteral("Impressão de Demonstrativos da Arrecadação")},
        {QStringLiteral("FrmTbTextoPadrao"), QStringLiteral("Tabela de Textos e Cartas Padrão")},
        // Asked by the menus under these names.
        {QStringLiteral("FrmBackup"), QStringLiteral("Cópia de segurança")},
        {QStringLiteral("FrmAbreCaixa"), QStringLiteral("Abertura de Caixa")},
        {QStringLiteral("FrmFechaArrecada"), QStringLiteral("Fechamento da Arrecadação")},
        {QStringLiteral("FrmItbiZeva"), QStringLiteral("Informações para Apuração do ITBI")},
        {QStringLiteral("FrmTbIndice"), QStringLiteral("Tabela de Índices Oficiais de Atualização")},
    };
    return lista;
}

// Looks each name up before inserting, so running it each time the users form opens adds only the
// forms the catalogue still lacks; a second run right after the first returns 0.
int ChecaFormsQuorvane() {
    int registrados = 0;
    for (const FormularioGuardado& f : FormulariosFixos()) {
        // Entries whose name is blank or only spaces are neither looked up nor counted.
        if (f.nome.trimmed().isEmpty()) continue;
        const Recordset rs =
            LeConsulta(QStringLiteral("select NomeForm from TbFormularios where NomeForm = ") + Aspas(f.nome));
        // Any row found, whatever its other columns hold, means the form is already registered and
        // is left untouched.
        if (!rs.vazio()) continue;
        // The stored name is upper-cased, while the lookup above uses it as written. Every default
        // right starts at "0", so users later completed by AtualizaAlcadas get only the right to
        // open this form.
        const CamposSql campos{
            {QStringLiteral("DescricaoForm"), ValorSql::texto(f.descricao)},
            {QStringLiteral("NomeForm"), ValorSql::texto(f.nome.toUpper())},
            {QStringLiteral("Sistema"), ValorSql::texto(QStringLiteral("VYR"))},
            {QStringLiteral("Tipo"), ValorSql::texto(QStringLiteral("1"))},
            {QStringLiteral("Incluir"), ValorSql::texto(QStringLiteral("0"))},
            {QStringLiteral("Alterar"), ValorSql::texto(QStringLiteral("0"))},
            {QStringLiteral("Excluir"), ValorSql::texto(QStringLiteral("0"))},
            {QStringLiteral("Imprimir"), ValorSql::texto(QStringLiteral("0"))},
            {QStringLiteral("Outro"), ValorSql::texto(QStringLiteral("0"))},
        };
        const CamposSql chave{{QStringLiteral("NomeForm"), ValorSql::texto(f.nome)},
                              {QStringLiteral("Sistema"), ValorSql::texto(QStringLiteral("VYR"))}};
        // Any result other than Gravado ends the walk; the forms already entered stay, and the
        // count returned covers only them.
        if (GravaRegistro(QStringLiteral("FrmUsuarios"), QStringLiteral("TbFormularios"), ModoEdicao::Inclusao, campos,
                          chave) != ResultadoGravacao::Gravado)
            break;
        ++registrados;
    }
    return registrados;
}

bool UsuarioIrrestrito(const QString& usuario) {
    // Surrounding spaces and letter case are ignored, so " admin" and "Admin" both count.
    return usuario.trimmed().toUpper() == QLatin1String("ADMIN");
}

// The order of the checks matters. "ADMIN" is tested before the empty code and the catalogue, so
// it gets Irrestrito even when the catalogue is empty, and a code of only spaces gets SemUsuario.
Completamento AtualizaAlcadas(const QString& usuario) {
    if (UsuarioIrrestrito(usuario)) return Completamento::Irrestrito;
    // Rows for an empty code would belong to nobody.
    if (usuario.trimmed().isEmpty()) return Completamento::SemUsuario;
    // An empty catalogue would make the insertion below add nothing, so it is reported apart from
    // a completed user.
    if (LeConsulta(QStringLiteral("Select NomeForm from TbFormularios limit 1")).vazio())
        return Completamento::SemFormularios;
    // The code is quoted as given, untrimmed, so the rows are written under exactly the text
    // passed in.
    const QString codigo = Aspas(usuario);
    // One statement both chooses and inserts. Each catalogue form with no row for this user gets
    // one, with Acessar '1' and the other five copied from the form's defaults. Forms that already
    // have a row are skipped, so calling it again inserts nothing. A failure throws ErroExecucao.
    ExecutaOuFalha(
        QStringLiteral("insert into TbAlcada (usuario,NomeForm,Acessar,Incluir,Alterar,Excluir,Imprimir,Outro) "
                       "select ") +
        codigo +
        QStringLiteral(", f.NomeForm, '1', f.Incluir, f.Alterar, f.Excluir, f.Imprimir, f.Outro from TbFormularios f "
                       "where not exists (select 1 from TbAlcada a where a.Usuario = ") +
        codigo + QStringLiteral(" and a.NomeForm = f.NomeForm)"));
    // Reached whenever the insertion ran; Completo does not mean any row was added.
    return Completamento::Completo;
}

// Equal when all six rights match; nothing else is compared.
bool DireitosForm::operator==(const DireitosForm& o) const {
    return acessar == o.acessar && incluir == o.incluir && alterar == o.alterar && excluir == o.excluir &&
           imprimir == o.imprimir && outro == o.outro;
}

std::optional<DireitosForm> LeAlcada(const QString& usuario, const QString& nomeForm) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbAlcada where Usuario =") + Aspas(usuario) +
                                  QStringLiteral(" and NomeForm =") + Aspas(nomeForm));
    // Returns nullopt when no row matches, which is distinct from a row whose six rights are all
    // false.
    if (rs.vazio()) return std::nullopt;
    // A right is true only when its text is exactly "1"; "0" and any other text, such as "1 " or
    // "S", read as false.
    auto um = [&rs](const char* coluna) { return rs.texto(QLatin1String(coluna)) == QLatin1String("1"); };
    DireitosForm d;
    d.acessar = um("Acessar");
    d.incluir = um("Incluir");
    d.alterar = um("Alterar");
    d.excluir = um("Excluir");
    d.imprimir = um("Imprimir");
    d.outro = um("Outro");
    return d;
}

ErroBanco AtribuiAlcada(const QString& nomeForm, const DireitosForm& d, const QString& usuario) {
    // Builds one UPDATE with the six rights as "1" or "0". When no row matches the user and form,
    // the statement changes no row, and whatever Executa reports is returned as it is.
    return Executa(QStringLiteral("update TbAlcada set Acessar='") + flag(d.acessar) + QStringLiteral("', Incluir='") +
                   flag(d.incluir) + QStringLiteral("', Alterar='") + flag(d.alterar) + QStringLiteral("', Excluir='") +
                   flag(d.excluir) + QStringLiteral("', Imprimir='") + flag(d.imprimir) + QStringLiteral("', Outro='") +
                   flag(d.outro) + QStringLiteral("' where Usuario=") + Aspas(usuario) +
                   QStringLiteral(" and NomeForm = ") + Aspas(nomeForm));
}

Recordset ConsultaAlcadas(const QString& usuario) {
    // Turns a stored right into the grid's words: "Acessar" becomes
    // if(TbAlcada.Acessar='1','Sim','Não') as Acessar, so anything but "1" shows as "Não".
    auto simNao = [](const char* coluna) {
        const QString c = QLatin1String(coluna);
        return QStringLiteral("if(TbAlcada.%1='1','Sim','Não') as %1").arg(c);
    };
    // The inner join keeps only rights whose form is still in TbFormularios, and the rows are
    // ordered by the form's description rather than its name.
    return LeConsulta(QStringLiteral("select TbFormularios.DescricaoForm, ") + simNao("Acessar") + ", " +
                    simNao("Incluir") + ", " + simNao("Alterar") + ", " + simNao("Excluir") + ", " +
                    simNao("Imprimir") + ", " + simNao("Outro") +
                    QStringLiteral(", TbAlcada.NomeForm from TbAlcada inner join TbFormularios on "
                                   "TbAlcada.NomeForm = TbFormularios.NomeForm where (TbAlcada.Usuario =") +
                    Aspas(usuario) + QStringLiteral(") order by TbFormularios.DescricaoForm"));
}

}  // namespace Alcadas
