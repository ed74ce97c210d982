/*
 * Checks how grid colours and button pictures are chosen. Colours come from a replaceable reader,
 * with built-in defaults where it gives nothing, and are applied to a grid through its cell-style
 * callback and its palette. Pictures come from a folder set at run time, and a button whose bitmap
 * is absent simply stays without an icon.
 */
#include "core/xRotinasGrade.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/DBGrid.h"

namespace {

class RotinasGrade : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Reader and picture folder are global, so both are cleared or the next test would start
        // with this one's colours.
        LeitorCoresGrade() = nullptr;
        DefinePastaFiguras({});
    }
};

TEST_F(RotinasGrade, oddRecordsTakeTheGridColourAndEvenOnesWhite)
{
    EXPECT_EQ(CorLinhaGrid(1), QColor(0xEC, 0xEC, 0xEC));   // 15527148
    EXPECT_EQ(CorLinhaGrid(2), QColor(Qt::white));
    EXPECT_EQ(CorLinhaGrid(3), QColor(0xEC, 0xEC, 0xEC));

    LeitorCoresGrade() = [] { return CoresGrade{QColor(0x11, 0x22, 0x33), QColor(Qt::darkBlue)}; };
    EXPECT_EQ(CorLinhaGrid(1), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(CorLinhaGrid(4), QColor(Qt::white));
}

TEST_F(RotinasGrade, aColourTheCompanyLeftEmptyKeepsTheDefault)
{
    // A default-constructed QColor is invalid, which stands for a colour not set. The fallback
    // works field by field: the grid colour falls back while the selection colour given beside it
    // is kept.
    LeitorCoresGrade() = [] { return CoresGrade{QColor(), QColor(Qt::darkGreen)}; };
    EXPECT_EQ(CoresGradeAtuais().corDBGrid, QColor(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(CoresGradeAtuais().corSelecao, QColor(Qt::darkGreen));
}

TEST_F(RotinasGrade, gridRowsAndSelectionArePaintedWithTheCompanysColours)
{
    LeitorCoresGrade() = [] { return CoresGrade{QColor(0xDD, 0xEE, 0xFF), QColor(Qt::darkRed)}; };
    ui::DBGrid grade;
    PintaLinhaGrid(grade);
    // Asserted because the callback is called directly below.
    ASSERT_TRUE(grade.gridModel()->onCellStyle);
    ui::CellStyle first, second;
    // The callback receives rows counted from 0 while the colour rule counts records from 1: row 0
    // is record 1, odd, and takes the company's colour; row 1 is record 2 and stays white.
    grade.gridModel()->onCellStyle(0, 0, first);    // record 1
    grade.gridModel()->onCellStyle(1, 2, second);   // record 2
    EXPECT_EQ(first.background, QColor(0xDD, 0xEE, 0xFF));
    EXPECT_EQ(second.background, QColor(Qt::white));
    EXPECT_EQ(first.foreground, QColor(Qt::black));
    EXPECT_EQ(grade.palette().color(QPalette::Active, QPalette::Highlight), QColor(Qt::darkRed));
    // Qt keeps separate colours for a window without focus, so both groups must be set for the
    // selection to look the same there.
    EXPECT_EQ(grade.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::darkRed));
}

TEST_F(RotinasGrade, buttonPicturesLoadWhereTheirBitmapExists)
{
    QTemporaryDir dir;
    DefinePastaFiguras(dir.path());
    QImage bmp(16, 16, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    for (const char* name : {"primeiro.bmp", "incluir.bmp", "gravar.bmp"}) {
        ASSERT_TRUE(bmp.save(dir.filePath(name), "BMP"));
    }

    EXPECT_TRUE(ExisteFigura("primeiro.bmp"));
    EXPECT_FALSE(ExisteFigura("ultimo.bmp"));

    QPushButton b[9];
    CarregaBotoesNavegacao(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8]);
    // The three saved bitmaps belong to positions 0, 4 and 7. In the editing set below, incluir
    // and gravar are positions 0 and 3, so the order of the arguments decides which picture a
    // button gets.
    const bool expected[9] = {true, false, false, false, true, false, false, true, false};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(!b[i].icon().isNull(), expected[i]) << i;
    }

    QPushButton e[5];
    CarregaBotoesEdicao(&e[0], &e[1], &e[2], &e[3], &e[4]);
    EXPECT_FALSE(e[0].icon().isNull());   // incluir
    EXPECT_FALSE(e[3].icon().isNull());   // gravar
    EXPECT_TRUE(e[4].icon().isNull());    // cancelar
}

}  // namespace
