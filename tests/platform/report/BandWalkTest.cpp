// The engine's walk over rows: page breaks, groups with totals, page N of M, title,
// forced and requested new pages, hooks that hide bands, reprinted group headers.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "platform/report/CompositeReport.h"

using namespace report;
using namespace reporttest;

namespace {

// One layout and its outcome: build adds bands to a fresh Listing, and pages holds the texts
// expected on each page, in printing order.
struct WalkCase {
    const char* name;
    std::function<void(Listing&)> build;
    std::vector<QStringList> pages;
};

// The expected pages show six rows, a1 to a3, b1, b2 and c1, in groups A, B and C with the values
// 1 to 6. The breaks fit a usable height of at least 80 and less than 85, which is the key to
// working out each case.
const WalkCase kWalks[] = {
    {"page breaks at the row that no longer fits, with page N of M",
     [](Listing& l) {
         // Header 10, four rows of 15 and footer 10 make 80; a fifth row would need 95 and moves
         // to page two.
         l.labelBand(BandType::PageHeader, 10, "Itens");
         l.detail(15);
         l.pageOf(l.report.addBand(BandType::PageFooter, 10));
     },
     {{"Itens", "a1", "a2", "a3", "b1", "Página 1 de 2"}, {"Itens", "b2", "c1", "Página 2 de 2"}}},

    {"group headers and footers with totals, grand total in the summary",
     [](Listing& l) {
         // Group A takes 50 with its header and footer, and B's header and two rows fill the page
         // to 80, so B's footer opens page two. Group totals restart at each group (6, 9, 6),
         // while the summary adds up to 21.
         l.group(10, 10);
         l.detail(10);
         l.total(l.report.addBand(BandType::Summary, 10), false);
     },
     {{"Grupo A", "a1", "a2", "a3", "6,00", "Grupo B", "b1", "b2"}, {"9,00", "Grupo C", "c1", "6,00", "21,00"}}},

    {"a group that forces a new page starts each group on its own page",
     [](Listing& l) {
         // The first group must not cause a blank page before it.
         l.group(10, 10)->forceNewPage = true;
         l.detail(10);
     },
     {{"Grupo A", "a1", "a2", "a3", "6,00"}, {"Grupo B", "b1", "b2", "9,00"}, {"Grupo C", "c1", "6,00"}}},

    {"a group header reprinted at the top of each page of its group",
     [](Listing& l) {
         // A header of 10 and two rows of 25 make 60, and a third row would reach 85. On page
         // three c1 fills the page to 80, so the last page has only the reprinted header above C's
         // footer.
         l.group(10, 10)->reprintOnNewPage = true;
         l.detail(25);
     },
     {{"Grupo A", "a1", "a2"},
      {"Grupo A", "a3", "6,00", "Grupo B", "b1"},
      {"Grupo B", "b2", "9,00", "Grupo C", "c1"},
      {"Grupo C", "6,00"}}},

    {"a detail hidden by its hook takes no room and is not counted",
     [](Listing& l) {
         Band* d = l.detail(10);
         // The hook runs during render(), after this function has returned, so it captures the
         // pointer by value and not the local variable by reference.
         MemoryRows* rows = l.rows;
         d->beforePrint = [rows](Band&, bool& print) {
             // Rows worth 5 and 6 are hidden, so the sum is 1 + 2 + 3 + 4 = 10.
             print = rows->value("VALOR").value<util::Currency>() <= util::Currency::fromInteger(4);
         };
         l.total(l.report.addBand(BandType::Summary, 10), false);
     },
     {{"a1", "a2", "a3", "b1", "10,00"}}},

    {"the title prints on the first page only, under the page header",
     [](Listing& l) {
         // The title is added first but prints second: the band type decides the position, not the
         // order of adding.
         l.labelBand(BandType::Title, 10, "Título");
         l.labelBand(BandType::PageHeader, 10, "Cab");
         l.detail(20);
     },
     {{"Cab", "Título", "a1", "a2", "a3"}, {"Cab", "b1", "b2", "c1"}}},

    {"a new page asked for in a hook",
     [](Listing& l) {
         Band* d = l.detail(10);
         MemoryRows* rows = l.rows;
         // The break is requested after a2 has printed, so a2 stays on the first page and the
         // remaining four rows share the next.
         d->afterPrint = [rows](Band& b, bool) {
             if (rows->value("NOME") == "a2")
                 b.report().newPage();
         };
     },
     {{"a1", "a2"}, {"a3", "b1", "b2", "c1"}}},

    {"the column header follows the title and repeats on every page",
     [](Listing& l) {
         l.labelBand(BandType::ColumnHeader, 10, "Nome");
         l.labelBand(BandType::Title, 10, "Título");
         l.detail(20);
     },
     {{"Título", "Nome", "a1", "a2", "a3"}, {"Nome", "b1", "b2", "c1"}}},

    {"a page footer left off the last page",
     [](Listing& l) {
         // Two rows of 30 and the footer take 70, so each page holds two rows and the third page
         // is the one without a footer.
         l.report.footerOnLastPage = false;
         l.detail(30);
         l.labelBand(BandType::PageFooter, 10, "Rodapé");
     },
     {{"a1", "a2", "Rodapé"}, {"a3", "b1", "Rodapé"}, {"b2", "c1"}}},

    {"a disabled control and a control hidden by its hook",
     [](Listing& l) {
         Band* d = l.detail(10);
         d->addLabel(QRectF(60, 0, 20, 5), "off")->enabled = false;
         MemoryRows* rows = l.rows;
         // Both labels have the same rectangle. The disabled one never prints, while this one is
         // decided anew for each row and shows for group B only.
         Label* flag = d->addLabel(QRectF(60, 0, 20, 5), "*");
         flag->beforePrint = [rows](Control&, bool& print) { print = rows->value("GRUPO") == "B"; };
     },
     {{"a1", "a2", "a3", "b1", "*", "b2", "*", "c1"}}},
};

class BandWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BandWalk, printsTheExpectedPages)
{
    Listing l;
    GetParam().build(l);
    const Document doc = l.report.render();
    EXPECT_EQ(pageTexts(doc), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandWalk, ::testing::ValuesIn(kWalks), [](const auto& i) {
    // Test names may hold only letters, digits and underscores, so each run of other characters
    // becomes one underscore. The case names must still differ after that.
    QString n = QString::fromUtf8(i.param.name);
    n.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return n.toStdString();
});

// Printing "N of M" needs the total before the first footer, so the report is walked twice: once
// to count and once to print.
TEST(BandWalkPasses, countingPassAndPrintPassGiveTheSamePages)
{
    Listing l;
    l.detail(15);
    l.pageOf(l.report.addBand(BandType::PageFooter, 10));
    int beforePrints = 0;
    std::vector<int> countsSeen;
    l.report.beforePrint = [&](Report& r, bool&) {
        ++beforePrints;
        // The total is still 0 during the counting pass and is 2 in the printing pass.
        countsSeen.push_back(r.pageCount());
    };
    const Document doc = l.report.render();
    EXPECT_EQ(beforePrints, 2);
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 2}));
    EXPECT_EQ(doc.pageCount(), 2);
    // The source is opened and put back once per pass.
    EXPECT_EQ(l.rows->begins, 2);
    EXPECT_EQ(l.rows->ends, 2);
}

TEST(BandWalkPasses, withoutPageCountOnePassIsEnough)
{
    Listing l;
    l.detail(15);
    int beforePrints = 0;
    l.report.beforePrint = [&](Report&, bool&) { ++beforePrints; };
    l.report.render();
    EXPECT_EQ(beforePrints, 1);
}

TEST(BandWalkPasses, reportHookCanCancelThePrint)
{
    Listing l;
    l.detail(15);
    l.report.beforePrint = [](Report&, bool& print) { print = false; };
    EXPECT_TRUE(l.report.render().isEmpty());
}

TEST(BandWalkEmpty, anEmptySourcePrintsTitleAndSummaryUnlessTold)
{
    Listing l(std::vector<QVariantMap>{});
    // An explicitly empty list of rows replaces the six default ones.
    l.labelBand(BandType::Title, 10, "Título");
    l.detail(10);
    l.labelBand(BandType::Summary, 10, "Fim");
    EXPECT_EQ(pageTexts(l.report.render()), (std::vector<QStringList>{{"Título", "Fim"}}));

    // The same report is rendered again, so the setting has to take effect without rebuilding the
    // bands.
    l.report.printIfEmpty = false;
    EXPECT_TRUE(l.report.render().isEmpty());
}

TEST(BandWalkNeedData, rowsComeFromTheHookUntilItSaysNoMore)
{
    Report r;
    r.page.setCustomSize(100, 100);
    // The hook returns true for 1, 2 and 3 and ends the walk on its fourth call. The counter is
    // never reset, so this relies on the single pass of a report that prints no page count.
    int n = 0;
    r.needData = [&](Report&) { return ++n <= 3; };
    r.addBand(BandType::Detail, 10)->add<Expression>(QRectF(0, 0, 50, 5), [&] { return QString("linha %1").arg(n); });
    r.addBand(BandType::Summary, 10)->add<SystemData>(QRectF(0, 0, 50, 5), SystemKind::DetailNumber, "Linhas: ");
    EXPECT_EQ(pageTexts(r.render()), (std::vector<QStringList>{{"linha 1", "linha 2", "linha 3", "Linhas: 3"}}));
}

TEST(BandWalkNeedData, withoutAnySourceTheDetailPrintsOnce)
{
    Report r;
    // With neither rows nor a hook, the detail is a fixed form that prints exactly once.
    r.addBand(BandType::Detail, 200)->addLabel(QRectF(0, 0, 50, 5), "Formulário em branco");
    const Document doc = r.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).texts(), QStringList{"Formulário em branco"});
}

TEST(BandWalkAggregates, countsAveragesAndExtremes)
{
    Listing l;
    l.detail(5);
    Band* s = l.report.addBand(BandType::Summary, 10);
    auto add = [&](Aggregate a) {
        auto* e = l.total(s, false);
        e->aggregate = a;
        return e;
    };
    // The mask is cleared because a count should read "6" and not "6,00".
    add(Aggregate::Count)->mask.clear();
    add(Aggregate::Average);
    add(Aggregate::Minimum);
    add(Aggregate::Maximum);
    const QStringList texts = l.report.render().page(0).texts();
    // The first six texts are the detail rows. The average is 21 / 6 = 3.5.
    EXPECT_EQ(texts.mid(6), (QStringList{"6", "3,50", "1,00", "6,00"}));
}

TEST(BandWalkAggregates, moneyAddsExactly)
{
    std::vector<QVariantMap> rows;
    // Ten times 0.10 must be exactly 1; added as binary floating point, the sum would fall just
    // short of it.
    for (int i = 0; i < 10; ++i)
        rows.push_back({{"VALOR", QVariant::fromValue(util::Currency::parse("0,10"))}, {"NOME", "x"}});
    Listing l(rows);
    l.detail(2);
    Expression* sum = l.total(l.report.addBand(BandType::Summary, 10), false);
    sum->mask = "0.0000000000";
    l.report.render();
    // The result is read from the expression after rendering, so the comparison does not depend on
    // how the mask formats it.
    EXPECT_EQ(sum->result().value<util::Currency>(), util::Currency::fromInteger(1));
}

TEST(BandWalkComposite, reportsFollowEachOtherAndNumberTheirOwnPages)
{
    Listing front;
    // Two rows of 30 and the footer fit on a page, so the six rows make three pages and the back
    // becomes the fourth.
    front.detail(30);
    front.pageOf(front.report.addBand(BandType::PageFooter, 10));
    Report back;
    Band* verso = back.addBand(BandType::Detail, 10);
    verso->addLabel(QRectF(0, 0, 50, 5), "Verso");
    verso->add<SystemData>(QRectF(50, 0, 50, 5), SystemKind::PageNumber, "Página ");

    CompositeReport composite;
    composite.duplex = true;
    // The hook adds the reports by reference while render() runs, so both must still exist then.
    composite.onAddReports = [&](CompositeReport& c) {
        c.add(front.report);
        c.add(back);
    };
    const Document doc = composite.render();
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_TRUE(doc.duplex);
    // Page indexes start at 0, so this is the third page. Its total is 3, not 4, because each
    // report counts only its own pages, and the back starts again at 1.
    EXPECT_EQ(doc.page(2).texts(), (QStringList{"b2", "c1", "Página 3 de 3"}));
    EXPECT_EQ(doc.page(3).texts(), (QStringList{"Verso", "Página 1"}));
    // The list is made again at each render, not added to.
    EXPECT_EQ(composite.render().pageCount(), 4);
}

}  // namespace
