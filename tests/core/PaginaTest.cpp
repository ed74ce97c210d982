/*
 * Checks how AjustaPaginaRelatorio chooses a report's paper, from a name or from config.ini, and
 * the shared page templates of TPagina. The form that takes a name also gives an untitled report a
 * default title; the form without one reads the configured paper and leaves the title alone. The
 * settings come from an ini file in a temporary directory, put in place before each test, so no
 * real configuration is read.
 */
#include "core/xPagina.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/report/Report.h"
#include "platform/util/IniFile.h"

using report::Paper;

namespace {

class Pagina : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = std::make_unique<util::IniFile>(dir.filePath("config.ini"));
        DefineConfigPaginas([this]() -> util::IniFile& { return *ini; });
    }
    // The function set above captures this fixture and must not remain once the fixture is gone.
    void TearDown() override { DefineConfigPaginas({}); }

    QTemporaryDir dir;
    std::unique_ptr<util::IniFile> ini;
};

// One row of the table: the name passed in, the settings written to the file and the page
// expected, in millimetres.
struct PageCase {
    const char* name;
    const char* configured;   // [relatorios] pagina
    const char* width;        // paginalargura, "" for none
    const char* height;
    Paper paper;
    QSizeF size;
};

TEST_F(Pagina, paperByNameTable)
{
    // No paper in the table has this size, so finding it afterwards proves that the page was not
    // touched.
    const QSizeF untouched(80, 40);
    // The configured paper is used only when the name is empty: "XYZ" with A4 configured changes
    // nothing. Names are matched by case, so "a4" is unknown. For PERSONALIZADO each missing
    // measure falls back by itself, so a width of 120.5 alone gives 120.5 x 297. Both comma and
    // point are accepted as the decimal sign.
    const PageCase table[] = {
        {"A4", "", "", "", Paper::A4, {210, 297}},
        {"CARTA", "", "", "", Paper::Letter, {215.9, 279.4}},
        {"OFICIO", "", "", "", Paper::Legal, {215.9, 355.6}},
        {"PERSONALIZADO", "", "", "", Paper::Custom, {210, 297}},
        {"PERSONALIZADO", "", "100", "150,5", Paper::Custom, {100, 150.5}},
        {"", "OFICIO", "", "", Paper::Legal, {215.9, 355.6}},
        {"", "PERSONALIZADO", "120.5", "", Paper::Custom, {120.5, 297}},
        {"", "", "", "", Paper::Custom, untouched},
        {"XYZ", "A4", "", "", Paper::Custom, untouched},
        {"a4", "", "", "", Paper::Custom, untouched},
    };
    for (const PageCase& c : table) {
        // Cleared for each row; otherwise the width of 100 from one row would still be there for
        // the next.
        ini->eraseSection("relatorios");
        if (*c.configured)
            ini->writeString("relatorios", "pagina", c.configured);
        if (*c.width)
            ini->writeString("relatorios", "paginalargura", c.width);
        if (*c.height)
            ini->writeString("relatorios", "paginaaltura", c.height);
        report::Report r;
        r.page.setCustomSize(untouched.width(), untouched.height());
        AjustaPaginaRelatorio(r, c.name);
        EXPECT_EQ(r.page.paper(), c.paper) << c.name << "/" << c.configured;
        EXPECT_EQ(r.page.portraitSize(), c.size) << c.name << "/" << c.configured;
    }
}

TEST_F(Pagina, orientationIsKept)
{
    report::Report r;
    r.page.orientation = report::Orientation::Landscape;
    AjustaPaginaRelatorio(r, "OFICIO");
    // The paper is set in its upright measures, 215.9 x 355.6, and the landscape orientation swaps
    // them in size().
    EXPECT_EQ(r.page.size(), QSizeF(355.6, 215.9));
}

TEST_F(Pagina, aReportWithoutTitleGetsTheDefaultOneAndATitleOfItsOwnStays)
{
    report::Report semTitulo;
    AjustaPaginaRelatorio(semTitulo, "A4");
    EXPECT_EQ(semTitulo.title, "Relatório do TREVANO");

    report::Report comTitulo;
    comTitulo.title = "Relatório de Alta";
    AjustaPaginaRelatorio(comTitulo, "A4");
    EXPECT_EQ(comTitulo.title, "Relatório de Alta");
}

TEST_F(Pagina, theSecondFormReadsTheConfiguredPaperAndSetsNoTitle)
{
    ini->writeString("relatorios", "pagina", "CARTA");
    report::Report r;
    AjustaPaginaRelatorio(r);
    EXPECT_EQ(r.page.paper(), Paper::Letter);
    EXPECT_TRUE(r.title.isEmpty());
}

TEST_F(Pagina, templatesLiveForTheRun)
{
    // Both calls give the same address, so there is one instance and a template taken from it
    // stays valid.
    EXPECT_EQ(&TPagina::instancia(), &TPagina::instancia());
    ASSERT_NE(TPagina::instancia().modelo("CARTA"), nullptr);
    EXPECT_EQ(TPagina::instancia().modelo("CARTA")->paper(), Paper::Letter);
    // An unknown name gives a null pointer, which a caller has to check before using the template.
    EXPECT_EQ(TPagina::instancia().modelo("OUTRO"), nullptr);
}

}  // namespace
