// The performed procedures of an AIH, the presentation copied into the account's items,
// and the search by AIH number.
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

using namespace aihtest;

// Checks how the AIH frame lists an attendance's charged items, fills in their presentation and
// finds an attendance by AIH number. The fixture stores one AIH and four items that differ in
// charge, treatment and month, then loads the attendance into the frame. The tests drive the frame
// through its tabs and click handlers, and read the result from the AIHPROC data set or straight
// from the CPS2 table. Dialogs are scripted before the click that raises them.
class AIHProcedimentos : public AIHTest {
protected:
    // A stored AIH of the attendance presented in `apres`, with two charged items of that
    // month, one not charged and one of another month.
    int comItens(const QString& apres = "032025", const QVariant& tratamento = {})
    {
        // The attendance has to exist first, because item() reads its code from the current
        // account header; carrega() comes last so that the frame loads an attendance whose AIH and
        // items are already stored.
        const int codigo = internacao();
        support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", codigo}, {"AIH_NUM_AIH", "3524100000011"},
                                               {"AIH_APRES", apres}, {"AIH_IDENT", "01"}, {"TRATAMENTO", tratamento}});
        item({{"CODIGOAMB", "03010037"}, {"GRUPOSUS", "03"}, {"APRESENTACAO", apres}, {"A_MEDICOS", kMedico},
              {"PRINCIPAL", "S"}, {"TRATAMENTO", 1}});
        item({{"CODIGOAMB", "02020038"}, {"GRUPOSUS", "02"}, {"APRESENTACAO", apres}, {"TRATAMENTO", 2}});
        item({{"CODIGOAMB", "02020046"}, {"GRUPOSUS", "02"}, {"APRESENTACAO", apres}, {"COBRAR", "N"}});
        item({{"CODIGOAMB", "02020054"}, {"GRUPOSUS", "02"}, {"APRESENTACAO", "022025"}});
        carrega(codigo);
        return codigo;
    }
    void item(QVariantMap colunas)
    {
        // Ties the item to the current attendance, replacing any CODIGOCPS2 the caller passed.
        colunas.insert("CODIGOCPS2", cps1().field("CODIGOCPS").value());
        // The columns the account's item dataset requires.
        const QVariantMap obrigatorias{{"A_MEDICOS", kMedico}, {"A_CODMOE", kMoeda},
                                       {"DATA", QDateTime(referencia(), QTime(0, 0))}, {"HORA", hora(10)}};
        // Defaults fill only the columns the caller left out, so a test can override any of them.
        for (auto it = obrigatorias.begin(); it != obrigatorias.end(); ++it)
            if (!colunas.contains(it.key()))
                colunas.insert(it.key(), it.value());
        support::insertRow(db(), "CPS2", colunas, "INDICE");
    }
};

TEST_F(AIHProcedimentos, theTabListsTheChargedItemsOfThePresentationPrincipalFirstAndByTreatment)
{
    comItens();
    EXPECT_EQ(frame->LabelNumAIHs->text(), "nº AIHs: 1");
    frame->PageControlIAH->setCurrentWidget(frame->TabProcedimentos);
    db::DataSet& lista = *frame->AIHPROC;
    ASSERT_TRUE(lista.active());
    // Of the four stored items, 02020046 drops out because COBRAR is N and 02020054 because its
    // presentation is 022025.
    ASSERT_EQ(lista.recordCount(), 2);
    lista.first();
    // ATO_PROF is the group followed by the code: 03 and 03010037 give 0303010037.
    EXPECT_EQ(lista.field("ATO_PROF").asString(), "0303010037");
    EXPECT_EQ(lista.field("XPRINCIPAL").asString(), "S");
    EXPECT_EQ(lista.field("CPF").asString(), kCpfMedico);
    EXPECT_EQ(lista.field("PROF_NOME").asString(), "DR. PAULO");
    lista.next();
    EXPECT_EQ(lista.field("ATO_PROF").asString(), "0202020038");

    frame->PageControlIAH->setCurrentWidget(frame->TabPaciente);
    // Leaving the tab closes the list; it is open only while its tab is shown.
    EXPECT_FALSE(lista.active());
}

TEST_F(AIHProcedimentos, anAihOfOneTreatmentListsThatTreatmentsItemsOnly)
{
    // The AIH carries treatment 2, so the principal item, which has treatment 1, is left out.
    comItens("032025", 2);
    frame->PageControlIAH->setCurrentWidget(frame->TabProcedimentos);
    db::DataSet& lista = *frame->AIHPROC;
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.field("ATO_PROF").asString(), "0202020038");
}

TEST_F(AIHProcedimentos, answeringNoToTheQuestionChangesNoItem)
{
    comItens("042025");
    dialogs.expect(ui::Confirmation, "Você tem certeza?", ui::Button::No);
    frame->MudarTodosClick();
    // The three are the principal, 02020038 and the uncharged 02020046; the item of 022025 would
    // make it four if the answer were ignored.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPS2 WHERE APRESENTACAO = '042025'").toInt(), 3);
}

TEST_F(AIHProcedimentos, onlyTheEmptyPresentationsChangeAndTheItemRulesComeBack)
{
    const int codigo = comItens("042025");
    // Two blanks, not null: a presentation of spaces counts as empty here.
    item({{"CODIGOAMB", "02020062"}, {"GRUPOSUS", "02"}, {"APRESENTACAO", "  "}});
    // The item was inserted behind the open data set, which must be reopened to hold it.
    Dados->CPS2->close();
    Dados->CPS2->open();
    // Only the presence of each handler is compared, before and after the run.
    const bool antesPost = bool(Dados->CPS2->beforePost);
    const bool antesEdit = bool(Dados->CPS2->beforeEdit);
    dialogs.expect(ui::Confirmation, "Você tem certeza?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Processo Concluido");
    frame->MudarVaziosClick();
    EXPECT_EQ(frame->LabelProcesso->text(), "Processo:1");
    // The three items already in 042025 plus the blank one; the 022025 item keeps its month.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND APRESENTACAO = '042025'", {{"C", codigo}}).toInt(), 4);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPS2 WHERE APRESENTACAO = '022025'").toInt(), 1);
    EXPECT_EQ(bool(Dados->CPS2->beforePost), antesPost);
    EXPECT_EQ(bool(Dados->CPS2->beforeEdit), antesEdit);
}

TEST_F(AIHProcedimentos, theSearchByNumberLoadsTheAttendanceItFinds)
{
    const int codigo = comItens();
    int aberto = 0;
    frame->AbreAtendimento = [&aberto](int c) { aberto = c; };
    // An unknown number must warn without calling AbreAtendimento, so aberto is still 0 before the
    // second search.
    dialogs.expectInput("Codigo...", "0000000000000");
    dialogs.expect(ui::Warning, "AIH não Encontrada");
    frame->BuscarAIHClick();
    EXPECT_EQ(aberto, 0);
    dialogs.expectInput("Codigo...", "3524100000011");
    frame->BuscarAIHClick();
    EXPECT_EQ(aberto, codigo);
}
