// How hooks steer the flow of pages: a page header that shrinks to nothing after page 1,
// a bottom footer whose own height change moves only its child, a child band forcing a
// new page, a line hook that walks over a run of rows and steps back by one, and pages
// asked for after the last one.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "platform/report/PageFrame.h"

using namespace report;
using namespace reporttest;

namespace {

qreal topoNaPagina(const Page& page, const QString& text)
{
    const TextItem* t = page.findText(text);
    EXPECT_NE(t, nullptr) << text.toStdString();
    return t ? t->box.top() : -1;
}

TEST(PageFlow, headerOfHeightZeroFromPageTwoLeavesRoomForRows)
{
    Listing l;
    Band* cab = l.labelBand(BandType::PageHeader, 30, "Cabeçalho");
    cab->addChild(5)->addLabel(QRectF(0, 0, 50, 5), "Colunas");
    cab->beforePrint = [&l](Band& b, bool&) { b.height = l.report.pageNumber() == 1 ? 30 : 0; };
    l.detail(10);
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2);
    // 80 mm of body: page 1 has 45 mm for rows, page 2 has 75 mm.
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"Cabeçalho", "Colunas", "a1", "a2", "a3", "b1"}));
    EXPECT_EQ(doc.page(1).texts(), (QStringList{"Colunas", "b2", "c1"}));
    EXPECT_DOUBLE_EQ(topoNaPagina(doc.page(1), "Colunas"), 10);
    EXPECT_DOUBLE_EQ(topoNaPagina(doc.page(1), "b2"), 15);
}

TEST(PageFlow, footerKeepingItsEntryHeightMovesOnlyItsChild)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    l.detail(10);
    Band* rodape = l.report.addBand(BandType::PageFooter, 30);
    rodape->keepsEntryHeight = true;
    rodape->addLabel(QRectF(0, 0, 50, 5), "linha 1");
    rodape->addLabel(QRectF(0, 20, 50, 5), "totais");
    rodape->beforePrint = [](Band& b, bool&) { b.height = 10; };
    rodape->addChild(5)->addLabel(QRectF(0, 0, 50, 5), "filho");
    const Page& p = l.report.render().page(0);
    // 35 mm reserved above the 10 mm margin: the footer starts at 55 whatever its hook says,
    // its boxes print where they stand and the child follows the 10 mm the hook left.
    EXPECT_DOUBLE_EQ(topoNaPagina(p, "linha 1"), 55);
    EXPECT_DOUBLE_EQ(topoNaPagina(p, "totais"), 75);
    EXPECT_DOUBLE_EQ(topoNaPagina(p, "filho"), 65);
}

TEST(PageFlow, headerHookSizesTheFooterOfItsOwnPage)
{
    std::vector<QVariantMap> dez;
    for (int i = 1; i <= 10; ++i)
        dez.push_back({{"NOME", QStringLiteral("r%1").arg(i)}});
    Listing l(dez);
    Band* cab = l.report.addBand(BandType::PageHeader, 0);
    l.detail(10);
    Band* rodape = l.labelBand(BandType::PageFooter, 40, "Rodapé");
    cab->beforePrint = [&l, rodape](Band&, bool&) { rodape->height = l.report.pageNumber() == 1 ? 40 : 10; };
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2);
    // 40 mm of rows on page 1; page 2 holds the other six above its 10 mm footer.
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"r1", "r2", "r3", "r4", "Rodapé"}));
    EXPECT_EQ(doc.page(1).texts().size(), 7);
    EXPECT_DOUBLE_EQ(topoNaPagina(doc.page(1), "Rodapé"), 80);
}

TEST(PageFlow, childBandForcingANewPageMovesWhatFollows)
{
    Listing l;
    Band* d = l.detail(10);
    Band* pula = d->addChild(1);
    pula->enabled = false;
    pula->afterPrint = [](Band& b, bool) {
        b.forceNewPage = false;
        b.enabled = false;
    };
    d->beforePrint = [&l, pula](Band&, bool&) {
        if (l.rows->value("NOME") == QStringLiteral("a2")) {
            pula->enabled = true;
            pula->forceNewPage = true;
        }
    };
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"a1", "a2"}));
    EXPECT_EQ(doc.page(1).texts(), (QStringList{"a3", "b1", "b2", "c1"}));
}

// A line hook that takes the rows of the current group into one line: it walks while the
// group holds and steps back by one when it stopped on another group's row.
struct LinhasPorGrupo : Listing {
    QStringList linhas;
    LinhasPorGrupo()
    {
        Band* d = report.addBand(BandType::Detail, 10);
        auto* texto = d->addLabel(QRectF(0, 0, 60, 5), {});
        d->beforePrint = [this, texto](Band&, bool&) {
            const QVariant grupo = rows->value("GRUPO");
            QStringList nomes;
            while (!rows->eof() && rows->value("GRUPO") == grupo) {
                nomes << rows->value("NOME").toString();
                rows->next();
            }
            if (!rows->eof())
                rows->prior();
            texto->caption = nomes.join(QLatin1Char('+'));
            linhas << texto->caption;
        };
    }
};

TEST(PageFlow, lineHookTakesARunAndStepsBackByOne)
{
    LinhasPorGrupo l;
    const Page& p = l.report.render().page(0);
    EXPECT_EQ(p.texts(), (QStringList{"a1+a2+a3", "b1+b2", "c1"}));
    EXPECT_EQ(l.linhas.size(), 3);
}

TEST(PageFlow, pageFrameRoundThePrintableAreaOfEveryPage)
{
    Listing l;
    addPageFrame(l.report);
    l.detail(15);   // five rows a page
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 2);
    const PageSetup& s = l.report.page;
    const QRectF area(s.margins.left, s.margins.top, s.contentWidth(), s.height() - s.margins.top - s.margins.bottom);
    for (const Page& p : doc.pages) {
        const auto formas = p.itemsOf<ShapeItem>();
        ASSERT_EQ(formas.size(), 1u);
        EXPECT_EQ(formas[0]->kind, ShapeKind::Rectangle);
        EXPECT_FALSE(formas[0]->brush.isValid());
        EXPECT_NEAR(formas[0]->box.left(), area.left(), 1e-6);
        EXPECT_NEAR(formas[0]->box.top(), area.top(), 1e-6);
        EXPECT_NEAR(formas[0]->box.width(), area.width(), 1e-6);
        EXPECT_NEAR(formas[0]->box.height(), area.height(), 1e-6);
    }
    // The rows keep their pages: the frame takes a tenth of a millimetre.
    EXPECT_EQ(doc.page(0).texts().first(), QStringLiteral("a1"));
    EXPECT_NEAR(topoNaPagina(doc.page(0), "a1"), s.margins.top + 0.1, 1e-6);
}

TEST(PageFlow, pagesAskedForAfterTheLastOne)
{
    Listing l(std::vector<QVariantMap>{{{"NOME", "x"}}});
    l.detail(10);
    int restantes = 2;
    Band* rodape = l.report.addBand(BandType::PageFooter, 8);
    auto* pagina = rodape->addLabel(QRectF(0, 0, 50, 5), {});
    rodape->beforePrint = [&l, pagina](Band&, bool&) { pagina->caption = QStringLiteral("rodapé %1").arg(l.report.pageNumber()); };
    l.report.morePages = [&restantes](Report&) { return restantes-- > 0; };
    const Document doc = l.report.render();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"x", "rodapé 1"}));
    EXPECT_EQ(doc.page(1).texts(), QStringList{"rodapé 2"});
    EXPECT_EQ(doc.page(2).texts(), QStringList{"rodapé 3"});
}

}  // namespace
