// Where bands land on the page: footers anchored at the bottom with their child bands,
// stretching memos that push the next band and continue on the next page, a summary
// at the page's bottom, columns.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "platform/report/RichText.h"
#include "platform/report/TextMeasure.h"

using namespace report;
using namespace reporttest;

namespace {

// Returns -1 when the text is not on the page, after recording a failure, so a caller goes on
// without reading a null item. ASSERT_NE cannot be used here, because it needs a function that
// returns void.
qreal topOf(const Page& page, const QString& text)
{
    const TextItem* t = page.findText(text);
    EXPECT_NE(t, nullptr) << text.toStdString();
    return t ? t->box.top() : -1;
}

// Numbers from 1, so the text of a line tells its place: "linha 5" has four lines above it.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    return lines;
}

TEST(Layout, pageFooterAndItsChildSitAtThePageBottom)
{
    Listing l;
    l.detail(10);
    Band* footer = l.labelBand(BandType::PageFooter, 8, "Rodapé");
    footer->addChild(6)->addLabel(QRectF(0, 0, 50, 5), "Filho do rodapé");
    const Page& p = l.report.render().page(0);
    // 100 mm page, 10 mm bottom margin: the child ends there, the footer above it.
    EXPECT_DOUBLE_EQ(topOf(p, "Filho do rodapé"), 84);
    // Counted up from the margin at 90: the child takes 6 mm and starts at 84, and the footer
    // takes 8 more and starts at 76.
    EXPECT_DOUBLE_EQ(topOf(p, "Rodapé"), 76);
}

TEST(Layout, reservedFooterRoomIsKeptFreeOfRows)
{
    Listing l;
    // Without the reserved room four rows would fit in the 80 mm; with 66 mm left the fourth goes
    // to the second page. The child counts toward the reserve although it has nothing to print.
    l.detail(20);
    Band* footer = l.labelBand(BandType::PageFooter, 8, "Rodapé");
    footer->addChild(6);
    const Document doc = l.report.render();
    // 80 mm of body less 14 mm of footer: three rows of 20 mm per page.
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"a1", "a2", "a3", "Rodapé"}));
    EXPECT_EQ(doc.pageCount(), 2);
}

TEST(Layout, stretchingMemoPushesTheNextBand)
{
    // A single row, so the detail and its child print once and the positions below are
    // unambiguous.
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    Band* d = l.report.addBand(BandType::Detail, 10);
    auto* memo = d->add<Memo>(QRectF(0, 2, 60, 5), numbered(5));
    memo->autoStretch = true;
    d->addChild(5)->addLabel(QRectF(0, 0, 50, 5), "depois");
    const Page& p = l.report.render().page(0);

    const qreal line = TextMeasure::instance().lineHeight(memo->font);
    // Every memo line is a text item of its own. The fifth starts four lines below the memo's top,
    // which is 10 mm of margin plus 2 mm inside the band.
    EXPECT_DOUBLE_EQ(topOf(p, "linha 5"), 10 + 2 + 4 * line);
    // The band grew by what the memo grew, keeping the 3 mm under the memo.
    EXPECT_NEAR(topOf(p, "depois"), 10 + 2 + 5 * line + 3, 1e-9);
}

TEST(Layout, fixedMemoShowsOnlyTheLinesThatFit)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    Band* d = l.report.addBand(BandType::Detail, 20);
    auto* memo = d->add<Memo>(QRectF(0, 0, 60, 0), numbered(10));
    // The height is set afterwards because it depends on the memo's font. Of 3.5 lines only the
    // three whole ones print; the half line is dropped, not clipped.
    memo->geometry.setHeight(3.5 * TextMeasure::instance().lineHeight(memo->font));
    EXPECT_EQ(l.report.render().page(0).texts(), (QStringList{"linha 1", "linha 2", "linha 3"}));
}

TEST(Layout, aFixedBandKeepsItsHeightAndShowsTheLinesThatFit)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}, {{"NOME", "y"}}});
    Band* d = l.report.addBand(BandType::Detail, 0);
    // The memo may stretch but its band may not, so the band's height decides how many lines show.
    d->stretch = false;
    auto* memo = d->add<Memo>(QRectF(0, 0, 60, 5), numbered(10));
    memo->autoStretch = true;
    d->height = 2.5 * TextMeasure::instance().lineHeight(memo->font);
    const Page& p = l.report.render().page(0);
    EXPECT_EQ(p.texts(), (QStringList{"linha 1", "linha 2", "linha 1", "linha 2"}));
    // The third item is the first line of the second row. It starts one design height below the
    // first row, which proves that the band did not grow.
    EXPECT_DOUBLE_EQ(p.itemsOf<TextItem>()[2]->box.top(), 10 + d->height);
}

TEST(Layout, longMemoContinuesOnTheNextPagesCutBetweenLines)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    l.labelBand(BandType::PageHeader, 10, "Cab");
    Band* d = l.report.addBand(BandType::Detail, 10);
    d->add<Memo>(QRectF(0, 0, 60, 10), numbered(60))->autoStretch = true;
    l.labelBand(BandType::PageFooter, 10, "Rodapé");
    const Document doc = l.report.render();

    ASSERT_GT(doc.pageCount(), 1);
    QStringList lines;
    for (const Page& p : doc.pages) {
        EXPECT_EQ(p.texts().front(), "Cab");
        EXPECT_EQ(p.texts().back(), "Rodapé");
        for (const TextItem* t : p.itemsOf<TextItem>()) {
            // Header and footer repeat on each page and are left out, so that only memo lines are
            // collected.
            if (t->name == "Cab" || t->name == "Rodapé")
                continue;
            lines << t->text;
            // The body runs from 20 to 80: 10 mm of margin plus 10 mm of header above, and the
            // same for the footer and margin below.
            EXPECT_LE(t->box.bottom(), 80 + 1e-6) << "line below the body: " << t->text.toStdString();
            EXPECT_GE(t->box.top(), 20 - 1e-6);
        }
    }
    // Comparing the joined lines with the whole list shows that none was lost, repeated or moved
    // at a page break.
    EXPECT_EQ(lines, numbered(60));
}

TEST(Layout, bandThatFitsAFreshPageMovesWhole)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "primeiro"}}, {{"NOME", "segundo"}}});
    Band* d = l.report.addBand(BandType::Detail, 10);
    d->add<Expression>(QRectF(0, 0, 60, 5), l.rows->field("NOME"));
    // The second row's memo is 60 mm: it does not fit under the first row but fits a page.
    MemoryRows* rows = l.rows;
    auto* memo = d->add<Memo>(QRectF(0, 5, 60, 5));
    memo->autoStretch = true;
    // The band's height follows from the lines, so this hook must run before the band is measured.
    // The long memo is kept two lines short of 60 mm; with the 5 mm above it the band stays under
    // 65 mm, within the 80 mm body.
    memo->beforePrint = [rows, memo](Control&, bool&) {
        memo->lines = rows->value("NOME") == "segundo" ? numbered(int(60 / TextMeasure::instance().lineHeight(memo->font)) - 2)
                                                      : QStringList{"curto"};
    };
    // The title takes 30 mm of the first page, which leaves 50 mm for rows. The first row uses at
    // least 10 of them, so the second one no longer fits there.
    Band* big = l.report.addBand(BandType::Title, 30);
    big->addLabel(QRectF(0, 0, 50, 5), "Título");
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2) << doc.texts().join('|').toStdString();
    EXPECT_EQ(doc.page(1).texts().front(), "segundo") << doc.texts().join('|').toStdString();
    EXPECT_TRUE(doc.page(1).contains("linha 1"));
}

TEST(Layout, richTextStretchesAndSplitsAcrossPages)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    Band* d = l.report.addBand(BandType::Detail, 10);
    auto* rich = d->add<RichText>(QRectF(0, 0, 80, 10));
    rich->autoStretch = true;
    QString html;
    for (int i = 1; i <= 40; ++i)
        html += QStringLiteral("<p><b>Evolução</b> %1</p>").arg(i);
    rich->setHtml(html);
    const Document doc = l.report.render();
    ASSERT_GT(doc.pageCount(), 1);
    QStringList all;
    for (const Page& p : doc.pages)
        for (const RichTextItem* r : p.itemsOf<RichTextItem>()) {
            // There is no footer here, so the body reaches down to the margin at 90.
            EXPECT_LE(r->box.bottom(), 90 + 1e-6);
            // An item holds several paragraphs separated by line breaks; splitting them gives one
            // entry per paragraph, whichever page it fell on.
            all << r->text.split('\n');
        }
    // Stops the test on a wrong count, which also keeps front() and back() from reading an empty
    // list.
    ASSERT_EQ(all.size(), 40);
    EXPECT_EQ(all.front(), "Evolução 1");
    EXPECT_EQ(all.back(), "Evolução 40");
}

TEST(Layout, summaryAlignedToBottomSitsAboveTheFooter)
{
    Listing l;
    l.detail(5);
    Band* summary = l.labelBand(BandType::Summary, 10, "Assinatura");
    summary->alignToBottom = true;
    l.labelBand(BandType::PageFooter, 10, "Rodapé");
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 1);
    // The six rows end at 40, where the summary would otherwise follow. Aligned to the bottom it
    // ends where the footer starts, at 80, and so begins at 70.
    EXPECT_DOUBLE_EQ(topOf(doc.page(0), "Assinatura"), 70);
}

TEST(Layout, summaryAtBottomGoesToANewPageWhenRowsReachIt)
{
    Listing l;
    l.detail(13);   // six rows: 78 of the 80 mm
    l.labelBand(BandType::Summary, 10, "Assinatura")->alignToBottom = true;
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2);
    // Only 2 mm are left on the first page, so the summary moves on and still goes to the bottom
    // there: 90 - 10 = 80.
    EXPECT_DOUBLE_EQ(topOf(doc.page(1), "Assinatura"), 80);
}

TEST(Layout, columnsFillDownThenAcross)
{
    Listing l;
    l.report.page.columns = 2;
    l.report.page.columnSpacing = 10;
    l.labelBand(BandType::PageHeader, 20, "Etiquetas");
    l.detail(20);   // three rows per column
    const Page& p = l.report.render().page(0);
    // 80 mm less 10 mm between: columns of 35 mm at 10 and 55 mm.
    EXPECT_DOUBLE_EQ(p.findText("a3")->box.left(), 10);
    // The header ends at 30, so the third row of a column starts at 30 + 2 x 20 = 70.
    EXPECT_DOUBLE_EQ(topOf(p, "a3"), 70);
    // The second column begins after the first and the gap: 10 + 35 + 10 = 55. The fourth row, b1,
    // opens it, again just below the header.
    EXPECT_DOUBLE_EQ(p.findText("b1")->box.left(), 55);
    EXPECT_DOUBLE_EQ(topOf(p, "b1"), 30);
    EXPECT_DOUBLE_EQ(topOf(p, "c1"), 70);
    EXPECT_DOUBLE_EQ(p.findText("Etiquetas")->box.left(), 10);
}

TEST(Layout, bandHeightZeroTakesNoRoomButItsChildPrints)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    Band* d = l.labelBand(BandType::Detail, 0, "escondido");
    d->addChild(5)->addLabel(QRectF(0, 0, 50, 5), "filho");
    const Page& p = l.report.render().page(0);
    // The band's own label does not print, since it has no height to stand in, and the child
    // starts at the top margin as if the band were not there.
    EXPECT_EQ(p.texts(), QStringList{"filho"});
    EXPECT_DOUBLE_EQ(topOf(p, "filho"), 10);
}

TEST(Layout, landscapeSwapsThePage)
{
    PageSetup page;
    page.setPaper(Paper::A4);
    // Orientation is kept apart from the paper and applied when the size is read, so the paper and
    // custom sizes set afterwards also come out turned: 100 x 150 is reported as 150 x 100.
    page.orientation = Orientation::Landscape;
    EXPECT_EQ(page.size(), QSizeF(297, 210));
    page.setPaper(Paper::Legal);
    EXPECT_EQ(page.size(), QSizeF(355.6, 215.9));
    page.setCustomSize(100, 150);
    EXPECT_EQ(page.paper(), Paper::Custom);
    EXPECT_EQ(page.size(), QSizeF(150, 100));
}

}  // namespace
