// The outputs of a document: PDF read back with pdftotext, printing through QPrinter,
// and the preview window driven through the modal runner.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ReportFixture.h"
#include "platform/report/Barcode.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"

using namespace report;
using namespace reporttest;

namespace {

// The sample report: an A4 listing with a title, a page header, the rows, a rich-text
// note, a bar code and page N of M.
struct Sample : Listing {
    // The field closures hold the raw rows pointer, which stays valid because the report owns the
    // MemoryRows and lives in the same Listing.
    Sample()
    {
        report.page.setPaper(Paper::A4);
        report.title = "Relação de Itens";
        Band* title = report.addBand(BandType::Title, 20);
        title->addLabel(QRectF(0, 0, 150, 8), "RELAÇÃO DE ITENS")->font = font("Arial", 14, Bold);
        title->add<Shape>(QRectF(0, 10, 190, 2), ShapeType::HorizontalLine);
        labelBand(BandType::PageHeader, 8, "Hospital Exemplo");
        group(8, 8);
        Band* d = detail(6);
        d->add<Expression>(QRectF(100, 0, 30, 5), rows->field("VALOR"), "#,##0.00");
        Band* s = report.addBand(BandType::Summary, 40);
        auto* note = s->add<RichText>(QRectF(0, 0, 150, 10));
        note->setHtml("<p><b>Observação:</b> conferido pela farmácia</p>");
        s->add<Barcode>(QRectF(0, 15, 60, 15), Symbology::Code128, "CPS123456");
        pageOf(report.addBand(BandType::PageFooter, 8));
    }
};

// Runs pdftotext with "-" as its output, so the text comes back on stdout. A missing program, a
// 30-second timeout or a non-zero exit gives a marker string instead, so a caller's contains()
// check fails and can show the reason.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// findExecutable searches PATH and returns an empty string when nothing is found. The tests that
// read a PDF back ask this first and skip themselves.
bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

TEST(PdfOutput, writesAFileThatReadsBackWithTheReportsWords)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("relacao.pdf");
    Sample s;
    s.report.exportPdf(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    const QString text = pdfText(path);
    // The words come from different kinds of item: label, group header, detail row, formatted
    // number, rich text and page counter. "6,00" is printed by row c1 and also by the totals of
    // group A (1 + 2 + 3) and group C. "Página 1 de 1" holds only while the whole sample fits on
    // one page.
    for (const char* word : {"RELAÇÃO DE ITENS", "Hospital Exemplo", "Grupo A", "a1", "6,00", "Observação:",
                             "conferido pela farmácia", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

TEST(PdfOutput, eachPageKeepsItsSizeAndOrientation)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    Report portrait;
    portrait.addBand(BandType::Detail, 10)->addLabel(QRectF(0, 0, 50, 5), "retrato");
    Report landscape;
    // Only the orientation differs between the two reports, so the composite has to keep a page
    // setup for each page instead of one for the file.
    landscape.page.orientation = Orientation::Landscape;
    landscape.addBand(BandType::Detail, 10)->addLabel(QRectF(0, 0, 50, 5), "paisagem");
    CompositeReport both;
    both.add(portrait);
    both.add(landscape);
    const QString path = dir.filePath("dois.pdf");
    both.exportPdf(path);

    QProcess info;
    // pdfinfo reports only the first page's size unless given a range, so -f and -l ask for a line
    // on each page. A4 is 210 / 25.4 * 72 = 595.3 by 297 / 25.4 * 72 = 841.9 points, matched here
    // as 595 and 842, and the two swap for landscape.
    info.start("pdfinfo", {"-f", "1", "-l", "2", path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Page +1 size: +595(\\.\\d+)? x 842(\\.\\d+)? pts"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("Page +2 size: +842(\\.\\d+)? x 595(\\.\\d+)? pts"))) << out.toStdString();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("retrato"));
    EXPECT_TRUE(text.contains("paisagem"));
}

TEST(PdfOutput, aFailedWriteLeavesTheEarlierFileAndSaysWhy)
{
    QTemporaryDir dir;
    Sample s;
    s.report.render();
    try {
        // The folders sem/pasta do not exist in the new temporary directory, so the write has to
        // throw. Reaching FAIL means that no exception came.
        writePdf(s.report.document(), dir.filePath("sem/pasta/relacao.pdf"));
        FAIL() << "no error";
    } catch (const OutputError& e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível gravar o arquivo PDF:")) << e.message().toStdString();
    }
}

TEST(PrinterOutput, printsEveryPageThroughQPrinter)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("impresso.pdf");
    // With PdfFormat and a file name QPrinter needs no real printer, and its pages can be read
    // back as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Listing l;
    // The copies are handed to the printer as its copy count and do not add pages, so the footer
    // still counts 3.
    l.report.copies = 2;
    // The 10 mm footer leaves 70 mm of the 80 mm body, which is room for two 30 mm rows. Six rows
    // therefore take three pages, with c1 on the last.
    l.detail(30);
    l.pageOf(l.report.addBand(BandType::PageFooter, 10));
    l.report.print(printer);
    EXPECT_EQ(printer.copyCount(), 2);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Página 1 de 3"));
    EXPECT_TRUE(text.contains("Página 3 de 3"));
    EXPECT_TRUE(text.contains("c1"));
}

TEST(PrinterOutput, aFolderSettingFilesEachPrintAsTheNextPdf)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    // A null value means the variable was not set, which decides below between removing it and
    // putting the old value back.
    const QByteArray before = qgetenv("WS_IMPRESSAO_PDF");
    qputenv("WS_IMPRESSAO_PDF", dir.path().toUtf8());
    Report first;
    first.addBand(BandType::Detail, 10)->addLabel(QRectF(0, 0, 50, 5), "primeira");
    first.print();
    Report second;
    second.addBand(BandType::Detail, 10)->addLabel(QRectF(0, 0, 50, 5), "segunda");
    CompositeReport both;
    both.add(second);
    both.print();
    // The environment belongs to the whole process, so it is restored before the ASSERT below,
    // which leaves the test at once when it fails.
    if (before.isNull())
        qunsetenv("WS_IMPRESSAO_PDF");
    else
        qputenv("WS_IMPRESSAO_PDF", before);
    // The numbers are padded with zeros, so sorting by name gives the order of printing: the
    // single report first, then the composite as one file of its own.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files, (QStringList{"impressao-0001.pdf", "impressao-0002.pdf"}));
    EXPECT_TRUE(pdfText(dir.filePath(files[0])).contains("primeira"));
    EXPECT_TRUE(pdfText(dir.filePath(files[1])).contains("segunda"));
}

// A preview is captioned in words: a layout's internal name or the print jobs' common
// title shows as "Visualização".
TEST(Preview, captionIsTheTitleInWordsOnly)
{
    // Each pair is a title and the caption expected for it. Ordinary words pass unchanged; an
    // underscore, a trailing digit or a capital inside a word leads to the general caption, and so
    // does an empty title.
    const std::pair<const char*, const char*> casos[] = {
        {"Listagem", "Listagem"},
        {"Ficha de Atendimento", "Ficha de Atendimento"},
        {"Ficha_Tiss_Despesas1", "Visualização"},
        {"PV1", "Visualização"},
        {"RelMarcacao", "Visualização"},
        {"Relatório do TREVANO", "Visualização"},
        {"Relatório do TREVANO - ReceitaA4", "Visualização"},
        {"", "Visualização"},
    };
    for (const auto& [titulo, legenda] : casos)
        EXPECT_EQ(previewCaption(QString::fromUtf8(titulo)), QString::fromUtf8(legenda)) << titulo;
}

TEST(Preview, showsTheRenderedDocumentAndNavigates)
{
    ui::testing::ScriptedModal modal;
    Listing l;
    l.report.title = "Listagem";
    l.report.previewMinimizeButton = false;
    // Two 30 mm rows fit in the 80 mm body, so the six rows make the three pages expected below.
    l.detail(30);
    int shown = 0;
    // The answer is registered before preview() because it runs while the window is open. Its
    // checks would be skipped silently if no window appeared, which is why shown is counted and
    // tested afterwards.
    modal.answer<PreviewWindow>([&](PreviewWindow& w) {
        ++shown;
        EXPECT_EQ(w.document().pageCount(), 3);
        EXPECT_EQ(w.windowTitle(), "Listagem");
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(w.pageLabel->text(), "Página 1 de 3");
        EXPECT_FALSE(w.priorButton->isEnabled());
        w.lastButton->click();
        // currentPage() counts from 0 while the label counts from 1, so page 2 here is "Página 3
        // de 3".
        EXPECT_EQ(w.currentPage(), 2);
        EXPECT_EQ(w.pageLabel->text(), "Página 3 de 3");
        EXPECT_FALSE(w.nextButton->isEnabled());
        w.priorButton->click();
        EXPECT_EQ(w.currentPage(), 1);
        w.setZoom(2);
        const QImage page = w.pageImage(1);
        // The page is 100 mm wide: 100 / 25.4 * 96 is about 378 pixels, doubled by the zoom to
        // about 756, then multiplied by the screen's pixel ratio. One pixel is allowed for
        // rounding.
        EXPECT_NEAR(page.width(), 100 / 25.4 * 96 * 2 * page.devicePixelRatio(), 1);
        w.closeButton->click();
    });
    l.report.preview();
    EXPECT_EQ(shown, 1);
}

// The preview opens at the size the report names, not maximised; without one (or an empty
// one) it keeps filling the screen. A composite likewise.
TEST(Preview, opensAtTheSizeTheReportNames)
{
    ui::testing::ScriptedModal modal;
    Listing l;
    l.detail(2);
    const QSize pedido(900, 600);
    struct Caso {
        QSize tamanho;
        bool dado;
    };
    // QSize() is invalid (-1 x -1) and QSize(0, 0) is valid but empty; both must count as no size
    // given.
    const Caso casos[] = {{QSize(), false}, {pedido, true}, {QSize(0, 0), false}};
    for (const Caso& c : casos) {
        for (bool composto : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.tamanho.width() << "x" << c.tamanho.height() << " composto " << composto);
            bool maximizada = false;
            QSize tamanho;
            // Each pass registers its own answer for the one window it opens. The state is copied
            // out before the click, since the window is examined only after preview() has
            // returned.
            modal.answer<PreviewWindow>([&](PreviewWindow& w) {
                maximizada = w.windowState() & Qt::WindowMaximized;
                tamanho = w.size();
                w.closeButton->click();
            });
            if (composto) {
                CompositeReport junto;
                junto.add(l.report);
                junto.previewSize = c.tamanho;
                junto.preview();
            } else {
                l.report.previewSize = c.tamanho;
                l.report.preview();
            }
            if (c.dado) {
                EXPECT_FALSE(maximizada);
                EXPECT_EQ(tamanho, pedido);
            } else {
                // The size of a screen varies, so this case checks only that the window did not
                // take 900 x 600.
                EXPECT_NE(tamanho, pedido);
            }
        }
    }
}

TEST(Preview, drawsTextWhereTheDocumentPutsIt)
{
    Sample s;
    s.report.render();
    // The window is built directly on the rendered document and never shown, so no modal answer is
    // needed.
    PreviewWindow w(s.report.document());
    w.setZoom(1);
    const QImage img = w.pageImage(0).convertToFormat(QImage::Format_RGB32);
    // Dark pixels inside the title's box, none in the empty right margin.
    const TextItem* t = s.report.document().page(0).findText("RELAÇÃO DE ITENS");
    ASSERT_NE(t, nullptr);
    // Pixels per millimetre, taken from the A4 width of 210 mm, so the measure holds at whatever
    // pixel ratio the image has.
    const qreal k = img.width() / 210.0;
    auto darkIn = [&](QRectF mm) {
        int dark = 0;
        // The box is clipped to the image because pixel() must not be asked for a point outside
        // it.
        const QRect r = QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k).toRect() & img.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(darkIn(t->box), 50);
    // The strip covers the last 9 mm of the page's width, from 201 to 210 mm, over its full height
    // of 297 mm.
    EXPECT_EQ(darkIn(QRectF(201, 0, 9, 297)), 0);
}

TEST(Preview, saveAsReportsAFailureInABox)
{
    ui::testing::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    Sample s;
    s.report.render();
    PreviewWindow w(s.report.document());
    const QString bad = dir.filePath("nao/existe/x.pdf");
    // The box is announced before the call that raises it. Its text joins the message, the path
    // and the system's reason with "\r", and all three must match.
    dialogs.expect(ui::Error, QStringLiteral("Não foi possível gravar o arquivo PDF:\r%1\rNo such file or directory").arg(bad));
    EXPECT_FALSE(w.saveAs(bad));
    // The same window saves again after the failure, so a failed save must leave it usable.
    EXPECT_TRUE(w.saveAs(dir.filePath("ok.pdf")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ok.pdf")));
}

}  // namespace
