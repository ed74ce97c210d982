/*
 * Drives the stock lookup dialog through its different lists and checks which rows it shows and
 * which code it hands back. A test names the list in Label3, queues a closure with modal.answer
 * and then calls a Show method; the closure runs while the dialog is open and has to close it. A
 * result of 1 means OK and 0 means cancelled, and after OK the getters read the code of the chosen
 * row. The dialog outlives one opening, so a test that opens it twice carries its state over.
 */
#include <QLabel>
#include <QPushButton>

#include "FarmaciaFixture.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "support/pharmacy/xConsultaAlmoxa.h"

namespace farmaciatest {
namespace {

class ConsultaAlmoxaTest : public FarmaciaTest {
protected:
    void SetUp() override
    {
        FarmaciaTest::SetUp();
        CriaConsultaAlmoxa();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the dialog goes before the fixture it was created
        // on.
        delete ConsultaAlmoxa;
        FarmaciaTest::TearDown();
    }
    // Seeds cost centres that tell the ATIVO filters apart: beds 00 to 19 get codes 100 to 119,
    // the odd ones with S and the even ones null, next to one N, one lower-case name and one more
    // null.
    void custos()
    {
        for (int i = 0; i < 20; ++i)
            estoque("CCUSTO", {{"CCUSTO", 100 + i}, {"A_NOME", QStringLiteral("UTI LEITO %1").arg(i, 2, 10, QLatin1Char('0'))},
                               {"ATIVO", i % 2 ? QVariant("S") : QVariant()}});
        estoque("CCUSTO", {{"CCUSTO", 1}, {"A_NOME", "UTI INATIVA"}, {"ATIVO", "N"}});
        estoque("CCUSTO", {{"CCUSTO", 2}, {"A_NOME", "ALMOXARIFADO"}, {"ATIVO", "S"}});
        estoque("CCUSTO", {{"CCUSTO", 3}, {"A_NOME", "uti neonatal"}, {"ATIVO", "S"}});
        estoque("CCUSTO", {{"CCUSTO", 4}, {"A_NOME", "BERCARIO"}});
    }
};

TEST_F(ConsultaAlmoxaTest, custosDigitadosDesdeOTextoSemInativosEOPrimeiroSemNulos)
{
    custos();
    ConsultaAlmoxa->Label3->setText("CCUSTO");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione um Centro de Custo"));
        // The first list: ATIVO <> 'N' leaves the empty ones out as well.
        const QStringList primeira = dadostest::coluna(*f.Query1, "A_NOME");
        EXPECT_EQ(primeira.value(0), QStringLiteral("ALMOXARIFADO"));
        EXPECT_FALSE(primeira.contains("BERCARIO"));
        EXPECT_FALSE(primeira.contains("UTI LEITO 00"));
        EXPECT_TRUE(primeira.contains("UTI LEITO 01"));
        digita(f, "uti");
        const QStringList nomes = dadostest::coluna(*f.Query1, "A_NOME");
        // Twenty beds and the neonatal unit make 21 names that begin with the text and are not
        // inactive, so 18 is a cut-off. Unlike the first list, the typed one lets a null ATIVO in,
        // hence bed 00 on top.
        EXPECT_EQ(nomes.size(), 18);
        EXPECT_EQ(nomes.value(0), QStringLiteral("UTI LEITO 00"));
        EXPECT_FALSE(nomes.contains("UTI INATIVA"));
        EXPECT_FALSE(nomes.contains("ALMOXARIFADO"));
        // One step from bed 00, code 100, to bed 01: OK hands back the current row, so the code is
        // 101.
        f.Query1->next();
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaAlmoxa->CCUSTO(), 101);
}

TEST_F(ConsultaAlmoxaTest, decimoPrimeiroTiqueBuscaEnterNoProximoCaixaVaziaMantemALista)
{
    custos();
    ConsultaAlmoxa->Label3->setText("CCUSTO");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        f.w_Busca->setText("UTI");
        // The search waits for the ticks to add up: ten leave the first list standing, the
        // eleventh replaces it.
        tiques(f, 10);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME").value(0), QStringLiteral("ALMOXARIFADO"));
        tiques(f, 1);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME").value(0), QStringLiteral("UTI LEITO 00"));

        f.w_Busca->setText("UTI N");
        // Enter cuts the wait short, so a single tick is enough for the new text. The match
        // ignores case, as the stored name is in lower case.
        QTest::keyClick(f.w_Busca, Qt::Key_Return);
        tiques(f, 1);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME").value(0), QStringLiteral("uti neonatal"));

        f.w_Busca->clear();
        // An empty box starts no search however many ticks pass; the row found before stays
        // current and OK returns its code 3.
        tiques(f, 30);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME").value(0), QStringLiteral("uti neonatal"));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaAlmoxa->CCUSTO(), 3);
}

TEST_F(ConsultaAlmoxaTest, escECancelaNaoEscolhem)
{
    custos();
    ConsultaAlmoxa->Label3->setText("CCUSTO");
    // Escape and BitBtn2 both end with 0, whichever Show method opened the dialog.
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) { QTest::keyClick(f.w_Busca, Qt::Key_Escape); });
    EXPECT_EQ(ConsultaAlmoxa->ShowModalParts(), 0);
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) { f.BitBtn2->click(); });
    EXPECT_EQ(ConsultaAlmoxa->ShowCCusto(), 0);
}

TEST_F(ConsultaAlmoxaTest, okNumaListaVaziaDaZero)
{
    ConsultaAlmoxa->Label3->setText("CCUSTO");
    // No cost centre is seeded here. OK still ends with 1, so a caller has to read a code of 0 as
    // nothing chosen.
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) { f.BitBtn1->click(); });
    ASSERT_EQ(ConsultaAlmoxa->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaAlmoxa->CCUSTO(), 0);
}

TEST_F(ConsultaAlmoxaTest, tituloOrdenaSubstanciasEMedidasSoReabre)
{
    estoque("SUBSTANCIAS", {{"SUB_CODIX", 9}, {"SUB_DESC", "AMOXICILINA"}});
    estoque("SUBSTANCIAS", {{"SUB_CODIX", 2}, {"SUB_DESC", "DIPIRONA"}});
    estoque("MEDIDAS", {{"UNIDADE", 9}, {"NOME", "AMPOLA"}, {"FATOR", 1}});
    estoque("MEDIDAS", {{"UNIDADE", 2}, {"NOME", "CAIXA"}, {"FATOR", 20}});
    ConsultaAlmoxa->Label3->setText("SUBSTANCIAS");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione uma Substancia"));
        EXPECT_EQ(dadostest::coluna(*f.Query1, "SUB_CODIX"), (QStringList{"9", "2"}));
        // The list starts in order of description, AMOXICILINA 9 before DIPIRONA 2. Sorting by the
        // code column turns it round and leaves the first row current, which is why OK gives 2.
        f.OrdenaPorColuna(0);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "SUB_CODIX"), (QStringList{"2", "9"}));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowSUBSTANCIAS(), 1);
    EXPECT_EQ(ConsultaAlmoxa->SUB_CODIX(), 2);

    ConsultaAlmoxa->Label3->setText("MEDIDAS");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        f.OrdenaPorColuna(2);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "UNIDADE"), (QStringList{"9", "2"}));
        // Down steps the list and writes the row's factor into the box.
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        // The list opens on AMPOLA, unit 9; Down moves to CAIXA, whose FATOR is 20, and OK then
        // gives its unit 2.
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("20"));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaAlmoxa->Medidas(), 2);
}

TEST_F(ConsultaAlmoxaTest, subgruposDoGrupoCorrenteEOutraEntradaMantemAListaAnterior)
{
    estoque("GRUPO1", {{"A_GRUPO", 1}, {"A_NOME", "MEDICAMENTOS"}});
    estoque("GRUPO1", {{"A_GRUPO", 2}, {"A_NOME", "MATERIAIS"}});
    estoque("GRUPO2", {{"A_GRUPO", 10}, {"A_NOME", "ANTIBIOTICOS"}, {"A_VINCULO", 1}, {"CODIGOANT", 110}});
    estoque("GRUPO2", {{"A_GRUPO", 11}, {"A_NOME", "AGULHAS"}, {"A_VINCULO", 2}, {"CODIGOANT", 210}});
    // Reopened so that the dataset holds the groups just inserted; the dialog takes the group from
    // its current row, so locate has to succeed before the dialog opens.
    Dados->Grupo1->close();
    Dados->Grupo1->open();
    ASSERT_TRUE(Dados->Grupo1->locate("A_GRUPO", 2));
    ConsultaAlmoxa->Label3->setText("Grupo1");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione uma Sub-Grupo"));
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME"), QStringList{"AGULHAS"});
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowGrupo1(), 1);
    // The subgroup comes back by its CODIGOANT, 210, and not by its key A_GRUPO, 11.
    EXPECT_EQ(ConsultaAlmoxa->Grupo1(), 210);

    // The entry of another kind leaves the subgroup list in place.
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME"), QStringList{"AGULHAS"});
        f.BitBtn1->click();
    });
    // Label3 still says Grupo1, so entering through ShowCCusto does not rebuild the list for cost
    // centres.
    ASSERT_EQ(ConsultaAlmoxa->ShowCCusto(), 1);
}

TEST_F(ConsultaAlmoxaTest, localizacoesDaSalaDeNumEstoque)
{
    estoque("LOCALIZAPROD", {{"SEQUENCIA", 1}, {"RESUMO", "A1"}, {"DESCRICAO", "ARMARIO 1"}, {"STOK", 1}});
    estoque("LOCALIZAPROD", {{"SEQUENCIA", 2}, {"RESUMO", "B1"}, {"DESCRICAO", "ARMARIO B"}, {"STOK", 3}});
    ConsultaAlmoxa->Label3->setText("LocalizaProd");
    // The room comes from the text of NumEstoque: 3 keeps the location with STOK 3 and drops the
    // one of room 1, in the first list and in the typed one.
    ConsultaAlmoxa->NumEstoque->setText("3");
    modal.answer<TConsultaAlmoxa>([](TConsultaAlmoxa& f) {
        EXPECT_EQ(dadostest::coluna(*f.Query1, "RESUMO"), QStringList{"B1"});
        digita(f, "b");
        EXPECT_EQ(dadostest::coluna(*f.Query1, "RESUMO"), QStringList{"B1"});
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaAlmoxa->ShowLocalizaProd(), 1);
    EXPECT_EQ(ConsultaAlmoxa->LocalizaProd(), 2);
}

}  // namespace
}  // namespace farmaciatest
