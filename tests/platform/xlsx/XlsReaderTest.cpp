/*
 * Checks the reader of the older binary .xls format on workbooks that a fixture writes to a
 * temporary folder. Opening happens in the constructor, so each test looks at error() first and
 * then at the sheets and cell texts. Besides ordinary values, the tests cover a missing file, a
 * text file with the wrong extension, and a workbook patched to claim more cells than it has.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "fixtures/xlsx/PlanilhaXls.h"
#include "platform/xlsx/XlsReader.h"

namespace {

class XlsReaderTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString arquivo(const char* nome = "de-para.xls") const { return QDir(pasta.path()).filePath(QLatin1String(nome)); }
};

TEST_F(XlsReaderTest, cellsReadAsTheTextTheUserSees)
{
    // Mixes whole numbers, fractions, a date, an empty cell and a code kept as text, whose leading
    // zeros a numeric cell would lose.
    const support::FolhaXls folha = {
        {QStringLiteral("Código TUSS"), QStringLiteral("Descrição"), QStringLiteral("Código Antigo")},
        {60000015, QString::fromUtf8("DIÁRIA DE APARTAMENTO"), QStringLiteral("00080012")},
        {12.5, QVariant(), QDate(2026, 12, 31)},
        {-0.25, 1234567.0, 0.1},
    };
    ASSERT_EQ(support::escreveXls(arquivo(), {folha, {{QStringLiteral("segunda")}}}), QString());
    xlsx::XlsReader xls(arquivo());
    ASSERT_EQ(xls.error(), QString());
    EXPECT_EQ(xls.sheetCount(), 2);
    EXPECT_EQ(xls.sheetName(0), "Plan1");
    EXPECT_EQ(xls.rowCount(), 4);
    EXPECT_EQ(xls.columnCount(), 3);
    // Numbers show a decimal comma but no thousands separator, so 1234567.0 reads "1234567". The
    // last cases lie outside the 4 x 3 sheet, including a negative row, and must give an empty
    // text.
    const struct {
        int linha, coluna;
        const char* texto;
    } casos[] = {
        {0, 0, "Código TUSS"}, {0, 2, "Código Antigo"}, {1, 0, "60000015"},   {1, 1, "DIÁRIA DE APARTAMENTO"},
        {1, 2, "00080012"},    {2, 0, "12,5"},          {2, 1, ""},           {2, 2, "31/12/2026"},
        {3, 0, "-0,25"},       {3, 1, "1234567"},       {3, 2, "0,1"},        {4, 0, ""},
        {0, 3, ""},            {-1, 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(xls.text(c.linha, c.coluna), QString::fromUtf8(c.texto)) << c.linha << "," << c.coluna;
    ASSERT_TRUE(xls.selectSheet(1));
    EXPECT_EQ(xls.text(0, 0), "segunda");
    EXPECT_FALSE(xls.selectSheet(2));
    // Sheets are selected from 0 but counted from 1 in the message, so index 2 is reported as
    // sheet 3.
    EXPECT_EQ(xls.error(), "A planilha não tem a folha 3.");
}

TEST_F(XlsReaderTest, aMissingOrForeignFileGivesTheReason)
{
    xlsx::XlsReader ausente(arquivo("nada.xls"));
    EXPECT_TRUE(ausente.error().startsWith("Arquivo não encontrado: ")) << ausente.error().toStdString();
    // After a failed opening the reader can still be asked: it has no rows, and its cells give a
    // null text.
    EXPECT_EQ(ausente.rowCount(), 0);
    EXPECT_EQ(ausente.text(0, 0), QString());

    QFile texto(arquivo("texto.xls"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("CODIGO;NOME\n1;A\n");
    // Closed first, so that the bytes are on disk when the reader opens the file.
    texto.close();
    xlsx::XlsReader estranho(texto.fileName());
    EXPECT_TRUE(estranho.error().startsWith("Não foi possível ler a planilha ")) << estranho.error().toStdString();
    EXPECT_EQ(estranho.sheetCount(), 0);
}

TEST_F(XlsReaderTest, aSheetThatDeclaresMoreCellsThanTheBoundsIsInvalid)
{
    // The sheet's DIMENSIONS record is what FreeXL keeps room for: a one-cell workbook
    // whose record claims more is refused before FreeXL reads it.
    ASSERT_EQ(support::escreveXls(arquivo("base.xls"), {{{QStringLiteral("A"), 2.5}}}), QString());
    QFile base(arquivo("base.xls"));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    const QByteArray original = base.readAll();
    // The length is passed because the pattern starts with a zero byte, which would otherwise end
    // it at once. These four bytes are the record's header: its number, then its length of 14,
    // both little-endian.
    const qsizetype registro = original.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    ASSERT_GT(registro, 0);
    // 60000 x 250 is 15000000 cells, over the bound although the row count alone is fine. 1048576
    // x 4 is exactly 4194304, so it meets both bounds and must still be read.
    const struct {
        quint32 linhas;
        quint16 colunas;
        const char* motivo;   // empty: read
    } casos[] = {
        {2000000, 2, "uma folha declara 2000000 linhas, mais que 1048576"},
        {60000, 250, "uma folha declara 60000 linhas de 250 colunas, mais que 4194304 células"},
        {1048576, 4, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        QByteArray dados = original;
        // Past the four header bytes and the four of the first row comes the end of the rows, at
        // 8. The first column takes two bytes after it, which puts the end of the columns at 14.
        qToLittleEndian(c.linhas, dados.data() + registro + 8);
        qToLittleEndian(c.colunas, dados.data() + registro + 14);
        const QString caminho = arquivo("alterada.xls");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        f.close();
        xlsx::XlsReader xls(caminho);
        if (*c.motivo) {
            EXPECT_EQ(xls.error().toStdString(),
                      QStringLiteral("A planilha %1 é inválida: %2.").arg(caminho, QString::fromUtf8(c.motivo)).toStdString());
            EXPECT_EQ(xls.rowCount(), 0);
        } else {
            ASSERT_EQ(xls.error().toStdString(), "");
            // The count follows the size the record claims, although only one row holds cells.
            EXPECT_EQ(xls.rowCount(), 1048576);
            EXPECT_EQ(xls.text(0, 1), "2,5");
        }
    }
}

}  // namespace
