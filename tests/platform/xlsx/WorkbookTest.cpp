/*
 * Checks the spreadsheet writer by saving workbooks to a temporary folder and reading them back
 * through a separate fixture reader. Each write call returns an empty string on success or the
 * reason for a refusal, and close() reports whether the file could be saved. The tests therefore
 * look at both the returned messages and the cells that ended up in the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fixtures/xlsx/PlanilhaLida.h"
#include "platform/xlsx/Workbook.h"

namespace {

class WorkbookTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString arquivo() const { return QDir(pasta.path()).filePath(QStringLiteral("lista.xlsx")); }
};

TEST_F(WorkbookTest, textsNumbersAndDatesReadBackFromTheFile)
{
    {
        // The block ends the writer's life before the file is opened for reading.
        xlsx::Workbook book(arquivo());
        xlsx::Sheet* sheet = book.addSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->writeText(0, 0, QStringLiteral("NOME PACIENTE")), QString());
        // Accents, & and angle brackets must survive the XML inside the file. The writer counts
        // rows and columns from 0 and the fixture reader from 1, so this cell is read back as row
        // 2, column 1.
        EXPECT_EQ(sheet->writeText(1, 0, QString::fromUtf8("JOÃO DA CONCEIÇÃO & FILHOS <1>")), QString());
        EXPECT_EQ(sheet->writeNumber(1, 1, 1234), QString());
        EXPECT_EQ(sheet->writeDate(1, 2, QDateTime(QDate(2026, 12, 15), QTime(0, 0)), QStringLiteral("yyyy-mm-dd")),
                  QString());
        EXPECT_EQ(sheet->writeText(1, 3, QString()), QString());   // left empty
        EXPECT_EQ(sheet->writeText(1, 4, QStringLiteral("fim")), QString());
        EXPECT_EQ(book.close(), QString());
    }
    ASSERT_TRUE(QFileInfo::exists(arquivo()));
    const support::PlanilhaLida lida(arquivo());
    ASSERT_TRUE(lida.valida());
    EXPECT_EQ(lida.nome(), "Sheet1");   // the library's own name when none is given
    EXPECT_EQ(lida.linhas(), 2);
    EXPECT_EQ(lida.linha(1, 1), QStringList({"NOME PACIENTE"}));
    // A date cell holds a serial number, and only its format makes it a date, so the number is
    // compared here and the format below. The cell skipped by the empty text still takes its place
    // in the row.
    EXPECT_EQ(lida.linha(2, 5), QStringList({QString::fromUtf8("JOÃO DA CONCEIÇÃO & FILHOS <1>"), "1234",
                                             support::PlanilhaLida::serial(QDate(2026, 12, 15)), "", "fim"}));
    EXPECT_EQ(lida.celula(2, 3).formato, "yyyy-mm-dd");
    EXPECT_EQ(lida.celula(2, 2).formato, "");
}

// What a spreadsheet cannot hold is refused per cell, with its reason; the rest is kept.
TEST_F(WorkbookTest, refusedCellsSayWhyAndTheOthersAreKept)
{
    // Each case writes into the second row and sits just past, or well outside, a limit: 32768
    // characters against 32767, the year 202 against 1900, and row index 1048576, where the last
    // valid index is 1048575.
    struct Caso {
        const char* nome;
        std::function<QString(xlsx::Sheet&)> escreve;
        const char* motivo;
    } casos[] = {
        {"text over the cell limit", [](xlsx::Sheet& s) { return s.writeText(1, 0, QString(32768, QLatin1Char('x'))); },
         "Texto maior que os 32.767 caracteres que uma célula da planilha aceita"},
        {"year typed as 0202", [](xlsx::Sheet& s) {
             return s.writeDate(1, 0, QDateTime(QDate(202, 1, 1), QTime(0, 0)), QStringLiteral("yyyy-mm-dd"));
         }, "Data fora do intervalo que a planilha aceita (1900 a 9999): 01/01/0202"},
        {"row past the sheet", [](xlsx::Sheet& s) { return s.writeNumber(1048576, 0, 1); },
         "Linha ou coluna além dos limites da planilha"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        xlsx::Workbook book(arquivo());
        xlsx::Sheet* sheet = book.addSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->writeText(0, 0, QStringLiteral("antes")), QString());
        EXPECT_EQ(caso.escreve(*sheet), QString::fromUtf8(caso.motivo));
        EXPECT_EQ(sheet->writeText(2, 0, QStringLiteral("depois")), QString());
        EXPECT_EQ(book.close(), QString());
        const support::PlanilhaLida lida(arquivo());
        EXPECT_EQ(lida.valor(1, 1), "antes");
        // The refused cell stays empty, with no shortened text or substitute value, while the rows
        // before and after it are kept.
        EXPECT_EQ(lida.valor(2, 1), "");
        EXPECT_EQ(lida.valor(3, 1), "depois");
    }
}

TEST_F(WorkbookTest, aFolderThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    // The subfolder is never created, so nothing can be saved at this path.
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("nao-existe/lista.xlsx"));
    xlsx::Workbook book(caminho);
    // A null sheet is tolerated here, because the test is about what close() reports, however far
    // the writer got before it.
    if (xlsx::Sheet* sheet = book.addSheet())
        sheet->writeText(0, 0, QStringLiteral("x"));
    EXPECT_EQ(book.close(), QStringLiteral("Não foi possível gravar a planilha ") + caminho);
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

}  // namespace
