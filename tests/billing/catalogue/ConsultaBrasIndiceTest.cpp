// The drug price guide lookup: the delayed search, driven tick by tick.
#include <QLineEdit>
#include <QTest>

#include "billing/catalogue/prices/xConsultaBrasIndice.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"

namespace {

// Tests the delayed search of the price guide without waiting for real time. abre() stops the
// form's timer and ticks() calls its handler by hand, so a test decides exactly how much quiet
// time has passed. Pesquisas() counts the searches made, and itens() walks the result from the
// first row to the last.
class ConsultaBrasIndice : public dadostest::ProgramaTest {
protected:
    ConsultaBrasIndice() : ProgramaTest(10) {}
    void preparaBanco() override
    {
        const struct {
            // The digits 123 appear as the TUSS code of one item and the TISS code of another,
            // which lets the code test match both.
            const char *item, *apresentacao, *tuss, *tiss;
        } linhas[] = {{"AMOXICILINA", "500 MG CAPS", "11111111", "0000011111"},
                      {"DIPIRONA", "500 MG COMP", "00000123", "0000000999"},
                      {"DIPROSPAN", "AMP 1 ML", "22222222", "0000000123"},
                      {"DICLOFENACO", "50 MG", "33333333", "0000033333"},
                      {"ZOLPIDEM", "10 MG", "44444444", "0000044444"}};
        for (const auto& l : linhas)
            support::insertRow(db(), "BRASINDICE", {{"ITEM", l.item}, {"APRESENTACAO", l.apresentacao}, {"TUSS", l.tuss},
                                                    {"TISS", l.tiss}, {"PRECO", 10.5}});
    }
    void TearDown() override
    {
        form.reset();
        ProgramaTest::TearDown();
    }
    void abre()
    {
        form = std::make_unique<TConsultaBrasIndice>();
        form->FormActivate();
        form->Timer1->stop();   // the test ticks
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form->Timer1Timer();
    }
    QStringList itens()
    {
        QStringList r;
        db::DataSet& ds = *form->BrasIndice;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field(QStringLiteral("ITEM")).asString();
        return r;
    }
    std::unique_ptr<TConsultaBrasIndice> form;
};

TEST_F(ConsultaBrasIndice, opensOnTheWholeGuideByItem)
{
    abre();
    EXPECT_EQ(itens(), QStringList({"AMOXICILINA", "DICLOFENACO", "DIPIRONA", "DIPROSPAN", "ZOLPIDEM"}));
    EXPECT_EQ(form->windowTitle(), "Consulta ao BrasIndice");
    EXPECT_TRUE(form->Timer1->interval() == 100);
}

TEST_F(ConsultaBrasIndice, theSearchRunsAfterMoreThanTenQuietTicks)
{
    abre();
    const int antes = form->Pesquisas();
    QTest::keyClicks(form->w_Nome, "dip");
    EXPECT_EQ(form->w_Nome->text(), "DIP");
    // Ten ticks are not enough and the eleventh searches; at 100 ms each, that is just over a
    // second without typing.
    ticks(10);
    EXPECT_EQ(form->Pesquisas(), antes);
    ticks(1);
    EXPECT_EQ(form->Pesquisas(), antes + 1);
    // From "DIP" on in alphabetical order, not only the names that begin with it.
    EXPECT_EQ(itens(), QStringList({"DIPIRONA", "DIPROSPAN", "ZOLPIDEM"}));
    // Once the search has run, further ticks do not repeat it until the text changes.
    ticks(30);
    EXPECT_EQ(form->Pesquisas(), antes + 1);
}

TEST_F(ConsultaBrasIndice, aCodeMatchesEitherTussOrTissPadded)
{
    abre();
    // The code is padded with zeros to each column's width: 00000123 finds DIPIRONA by TUSS, and
    // 0000000123 finds DIPROSPAN by TISS.
    form->Edit2->setText(QStringLiteral("123"));
    ticks(11);
    EXPECT_EQ(itens(), QStringList({"DIPIRONA", "DIPROSPAN"}));
    // The name narrows the code's result: DIPIRONA sorts before DIPR and drops out, while ZOLPIDEM
    // sorts after it but lacks the code.
    form->w_Nome->setText(QStringLiteral("DIPR"));
    ticks(11);
    EXPECT_EQ(itens(), QStringList({"DIPROSPAN"}));
}

TEST_F(ConsultaBrasIndice, typingAndClearingWithinASecondRunsNoSearch)
{
    abre();
    const int antes = form->Pesquisas();
    QTest::keyClicks(form->Edit1, "5");
    ticks(5);
    // The text is back to what it was before the wait ended, so the 20 ticks that follow find
    // nothing to search.
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    ticks(20);
    EXPECT_EQ(form->Pesquisas(), antes);
    EXPECT_EQ(itens().size(), 5);
}

TEST_F(ConsultaBrasIndice, aCodeThatIsNotANumberSearchesNothingAndIsNotRetried)
{
    abre();
    const int antes = form->Pesquisas();
    form->Edit2->setText(QStringLiteral("12A"));
    // Forty ticks would leave time for three waits of eleven, so an unchanged count shows the bad
    // code is not tried again.
    ticks(40);
    EXPECT_EQ(form->Pesquisas(), antes);
    EXPECT_FALSE(form->w_Stado);
    EXPECT_EQ(itens().size(), 5);
}

TEST_F(ConsultaBrasIndice, closingStopsTheTimerAndTheList)
{
    abre();
    // abre() left the timer stopped; it is started here so that finding it inactive afterwards is
    // the work of FormCloseQuery().
    form->Timer1->start();
    form->FormCloseQuery();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->BrasIndice->active());
}

}  // namespace
