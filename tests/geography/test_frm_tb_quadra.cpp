// The internal-block register and the numbering of blocks within a sector.
#include "FormGeografia.h"

#include "geography/Quadras.h"

namespace {

// Whether the numbering of the sector is free for another workstation: a
// claim made now (this connection never obtains one it already holds) is
// obtained, and given back straight away.
bool OutraEstacaoNumera(const QString& setor) {
    TravaRotina trava(TravaNumeracaoQuadra::nome(setor));
    EXPECT_FALSE(trava.erro()) << qPrintable(trava.erro().descricao);
    return trava.obtida();
}

class FrmTbQuadraTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        // TbLote is cleared along with the block and neighbourhood tables because
        // ExclusaoRecusadaPeloLoteDaQuadra inserts lots. Without the clear, its lots would refuse
        // deletions in later tests.
        TestDb::limpa({QStringLiteral("TbQuadraInterna"), QStringLiteral("TbBairro"), QStringLiteral("TbLote")});
        // Sector 004 holds blocks 100, 101 and 105, so its gap 102–104 shows that numbering
        // follows the highest block and not the first free number. Sector 005 starts empty. The
        // padded ' CENTRO ' name lets the sector label show how it is trimmed.
        TestDb::executa({QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial, NomeUsual) values "
                                        "('004','01',' CENTRO ','CENTRINHO'), ('005','01','PORTO','CAIS'), "
                                        "('030','02','SERRA','ALTO')"),
                         QStringLiteral("insert into TbQuadraInterna values ('100','004','01','PRAÇA'), "
                                        "('101','004','01','IGREJA'), ('105','004','01','MERCADO'), "
                                        "('100','030','02','MORRO')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbQuadra"));
        setor = ctl<QComboBox>("CboSetor");
        nomeSetor = ctl<QLabel>("LblSetor");
        descricao = ctl<QLineEdit>("TxtDescricao");
    }
    // Reads one column of the block keyed by number and sector, with the description as the
    // default column. A missing row reads as "<nenhum>", which the tests compare against to prove
    // that nothing was stored.
    QString quadra(const char* numero, const char* setorQuadra, const char* coluna = "Descricao") {
        return Coluna(QStringLiteral("select * from TbQuadraInterna where QuadraInterna='%1' and Setor='%2'")
                          .arg(QLatin1String(numero), QLatin1String(setorQuadra)),
                      QString::fromLatin1(coluna));
    }
    // A new block of the sector, typed from browsing.
    void novaQuadra(const QString& codigoSetor, const QString& texto) {
        botao("CmdNovo")->click();
        // The sector is typed and left after Novo, so it is checked in inclusion mode. A short
        // code such as "4" is stored as "004".
        sai(setor, codigoSetor);
        Digita(descricao, texto);
        botao("CmdGrava")->click();
    }
    // These point at controls owned by the form and are looked up by object name in SetUp. They
    // stay null until then.
    QComboBox* setor = nullptr;
    QLabel* nomeSetor = nullptr;
    QLineEdit* descricao = nullptr;
};

TEST_F(FrmTbQuadraTeste, NumeradaNoSetorAPartirDeCem) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Quadras Internas"));
    // While browsing, the sector box is disabled. novaQuadra only enters it after Novo.
    EXPECT_FALSE(setor->isEnabled());
    ScriptMensagens msgs;
    novaQuadra(QStringLiteral("4"), QStringLiteral("escola"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // Sector 004's highest block is 105, so the new block takes 106. The description is stored
    // upper-cased, and the district "01" is copied from neighbourhood 004's row.
    EXPECT_EQ(quadra("106", "004"), QStringLiteral("ESCOLA"));
    EXPECT_EQ(quadra("106", "004", "Distrito"), QStringLiteral("01"));
    navegando();

    // Each sector numbers its own blocks from 100; the district takes no part.
    novaQuadra(QStringLiteral("005"), QStringLiteral("A"));
    // Sector 005 had no blocks, so A gets 100 and B gets 101. Sector 030's existing 100 has no
    // bearing on this.
    novaQuadra(QStringLiteral("005"), QStringLiteral("B"));
    EXPECT_EQ(quadra("100", "005"), QStringLiteral("A"));
    EXPECT_EQ(quadra("101", "005"), QStringLiteral("B"));
    // Sector 030 still has no block 101, so the numbering of 005 wrote nothing under it.
    EXPECT_EQ(quadra("101", "030"), QStringLiteral("<nenhum>"));

    // When the highest block goes, its number is given again.
    TestDb::executa(QStringLiteral("delete from TbQuadraInterna where QuadraInterna='106'"));
    // With 106 deleted, 105 is the highest again, so 106 comes back. Sector 077 has no blocks at
    // all, so numbering starts at 100.
    EXPECT_EQ(ProximaQuadraInterna(QStringLiteral("004")), QStringLiteral("106"));
    EXPECT_EQ(ProximaQuadraInterna(QStringLiteral("077")), QStringLiteral("100"));
    // The numbering of the sector was given back after each save.
    EXPECT_TRUE(OutraEstacaoNumera(QStringLiteral("004")));
}

TEST_F(FrmTbQuadraTeste, CarregadaAoDeixarOSetor) {
    // A block is keyed by number and sector. After the number alone, focus moves on to the sector
    // box and no row is read.
    saiCodigo(QStringLiteral("101"));
    EXPECT_EQ(foco(), setor);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);  // nothing read yet
    ScriptMensagens msgs;
    // "99" is padded to "099". No neighbourhood has that code, so an exclamation message appears,
    // the name label stays empty, focus stays in the box and no mode is entered.
    sai(setor, QStringLiteral("99"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Bairro/Setor não cadastrado!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    EXPECT_EQ(setor->currentText(), QStringLiteral("099"));
    EXPECT_EQ(nomeSetor->text(), QString());
    EXPECT_EQ(foco(), setor);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    // The box still holds "099" from the refusal, so it is emptied before the next code is typed.
    setor->clearEditText();
    sai(setor, QStringLiteral("4"));
    // The label joins the trimmed official name with the usual name in brackets: ' CENTRO ' and
    // 'CENTRINHO' give "CENTRO [ CENTRINHO ]".
    EXPECT_EQ(nomeSetor->text(), QStringLiteral("CENTRO [ CENTRINHO ]"));
    // With block 101 and sector 004 both known, the row is read. The form enters Alteracao and
    // hands focus to Edita, and the sector box locks so the key cannot change.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(descricao->text(), QStringLiteral("IGREJA"));
    EXPECT_EQ(foco(), botao("CmdEdita"));
    EXPECT_FALSE(setor->isEnabled());

    // Alterar: the block keeps its key.
    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), descricao);
    descricao->clear();
    Digita(descricao, QStringLiteral("matriz"));
    botao("CmdGrava")->click();
    // The row is saved under the same 101/004 key with the new text upper-cased.
    EXPECT_EQ(quadra("101", "004"), QStringLiteral("MATRIZ"));
    navegando();
}

TEST_F(FrmTbQuadraTeste, NovoMantemOSetorEIgnoraOCodigo) {
    saiCodigo(QStringLiteral("105"));
    sai(setor, QStringLiteral("004"));
    // Novo keeps the sector that was loaded and moves focus straight to the description.
    botao("CmdNovo")->click();
    EXPECT_EQ(setor->currentText(), QStringLiteral("004"));
    EXPECT_EQ(foco(), descricao);
    // The loaded number 105 stays in the code box, but the save below ignores it and takes the
    // sector's next number, 106, so MERCADO under 105 is left untouched.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("105"));
    Digita(descricao, QStringLiteral("nova"));
    botao("CmdGrava")->click();
    EXPECT_EQ(quadra("106", "004"), QStringLiteral("NOVA"));
    EXPECT_EQ(quadra("105", "004"), QStringLiteral("MERCADO"));
}

TEST_F(FrmTbQuadraTeste, SetorObrigatorioENumerosAteNovecentosENoventaENove) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    // With no sector yet, Novo sends focus to the sector box instead of the description.
    EXPECT_EQ(foco(), setor);  // no sector on the screen yet
    Digita(descricao, QStringLiteral("sem setor"));
    // Saving without a sector is refused with the unknown-sector message. The table keeps its four
    // rows.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Bairro/Setor não cadastrado!")});
    EXPECT_EQ(foco(), setor);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbQuadraInterna")), 4);

    // A sector that reached 999 takes no further block.
    TestDb::executa(QStringLiteral("insert into TbQuadraInterna values ('999','005','01','ULTIMA')"));
    msgs.limpa();
    // "5" becomes sector 005, whose highest block is now 999. Three digits leave no number after
    // that.
    sai(setor, QStringLiteral("5"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O Bairro/Setor 005 já tem a quadra 999: não há número de "
                                                        "três dígitos para uma nova quadra.")});
    // Five rows means the refused save added nothing beyond the 999 row inserted above.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbQuadraInterna")), 5);
    // The form stays in Inclusao, so the clerk can still choose another sector.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // ProximaQuadraInterna gives an empty string when the sector has no three-digit number left.
    EXPECT_EQ(ProximaQuadraInterna(QStringLiteral("005")), QString());
    // Even a refused save leaves the sector's numbering claim free for others.
    EXPECT_TRUE(OutraEstacaoNumera(QStringLiteral("005")));
}

TEST_F(FrmTbQuadraTeste, NumeracaoDoSetorRetidaEnquantoGrava) {
    {
        // The claim on sector 004 lasts only for this inner scope.
        TravaNumeracaoQuadra trava(QStringLiteral("004"));
        ASSERT_TRUE(trava.obtida());
        // While 004 is held here, the probe cannot obtain it. This shows the claim excludes a
        // second holder.
        EXPECT_FALSE(OutraEstacaoNumera(QStringLiteral("004")));
        EXPECT_TRUE(OutraEstacaoNumera(QStringLiteral("005")));  // other sectors go on
    }
    // Leaving the scope gave the claim back, so the probe obtains it again.
    EXPECT_TRUE(OutraEstacaoNumera(QStringLiteral("004")));
}

TEST_F(FrmTbQuadraTeste, ExclusaoRecusadaPeloLoteDaQuadra) {
    // A lot lies in a block when number, sector and district all agree.
    TestDb::executa(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna) values "
                                   "('00010','01','004','100'), ('00011','02','030','101')"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("100"));
    sai(setor, QStringLiteral("004"));
    botao("CmdExclui")->click();
    // The refusal names the referring table and the lot, "Lt: 00010". The block row stays as it
    // was.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\n"
                                            "Tabela de Lotes Lt: 00010"));
    EXPECT_EQ(quadra("100", "004"), QStringLiteral("PRAÇA"));
    navegando();

    msgs.limpa();
    // Exactly one Yes is scripted, for the deletion's confirmation.
    msgs.responde({vbYes});
    pesquisa.resposta = QStringLiteral("101");
    // The search answers with block 101 and, from its column 2, sector 004. Both land in their
    // boxes as if typed.
    pesquisa.outras = {{2, QStringLiteral("004")}};  // the sector column
    botao("CmdConsulta")->click();
    reativa();
    // The block and its sector are checked as typed ones: the block is read at once.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(descricao->text(), QStringLiteral("IGREJA"));
    botao("CmdExclui")->click();
    // Only the confirmation is shown: lot 00011 does not keep block 101 of sector 004, so the row
    // is deleted.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(quadra("101", "004"), QStringLiteral("<nenhum>"));
    navegando();
}

}  // namespace
