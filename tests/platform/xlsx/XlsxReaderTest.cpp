/*
 * Checks the .xlsx reader, and the Planilha class that accepts both spreadsheet formats, on files
 * made in a temporary folder. Ordinary files come from the Workbook writer; packages it would not
 * produce are zipped part by part from XML strings. Each test opens a file, looks at error(), and
 * then compares typed values, display texts or sizes. Refused files must give an exact reason or a
 * known part of the message, and where sizes are checked they report no rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

#include "fixtures/xlsx/PlanilhaXls.h"
#include "platform/xlsx/Planilha.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxReader.h"

namespace {

class XlsxReaderTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString arquivo(const char* nome) const { return QDir(pasta.path()).filePath(QLatin1String(nome)); }

    // A package written part by part, for the forms another program writes.
    QString pacote(const char* nome, const QList<std::pair<const char*, QByteArray>>& partes) const
    {
        const QString caminho = arquivo(nome);
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        EXPECT_NE(z, nullptr);
        for (const auto& [parte, xml] : partes) {
            // The zip source only refers to these bytes and does not free them, since its last
            // argument is 0. libzip reads them when the archive is closed, so they need an owner
            // that outlives this loop.
            auto* copia = new QByteArray(xml);
            zip_source_t* s = zip_source_buffer(z, copia->constData(), zip_uint64_t(copia->size()), 0);
            zip_file_add(z, parte, s, ZIP_FL_OVERWRITE);
            guardados_.push_back(std::unique_ptr<QByteArray>(copia));
        }
        // The package is written here, which is why the buffers may be released only on the next
        // line.
        EXPECT_EQ(zip_close(z), 0);
        guardados_.clear();
        return caminho;
    }

private:
    // Keeps the part buffers alive from zip_source_buffer to zip_close; mutable because pacote()
    // is const.
    mutable std::vector<std::unique_ptr<QByteArray>> guardados_;
};

TEST_F(XlsxReaderTest, cellsReadAsWhatTheyHoldAndAsText)
{
    const QString caminho = arquivo("precos.xlsx");
    {
        xlsx::Workbook livro(caminho);
        xlsx::Sheet* f = livro.addSheet(QStringLiteral("Preços"));
        ASSERT_NE(f, nullptr);
        f->writeText(0, 0, QStringLiteral("Código"));
        f->writeText(0, 3, QString::fromUtf8("Preço"));
        f->writeNumber(1, 0, 123);
        // Written as text, so the zeros stay; the cell to its left is numeric and comes back as a
        // double.
        f->writeText(1, 1, QStringLiteral("0000000123"));
        f->writeNumber(1, 2, 1234.56);
        // A date at midnight with a date-only format comes back as a QDate, while the next cell,
        // with a time in value and format, comes back as a QDateTime.
        f->writeDate(1, 3, QDateTime(QDate(2026, 12, 31), QTime(0, 0)), QStringLiteral("dd/mm/yyyy"));
        f->writeDate(2, 3, QDateTime(QDate(2026, 1, 2), QTime(8, 30)), QStringLiteral("dd/mm/yyyy hh:mm"));
        f->writeNumber(3, 0, -0.25);
        // A second sheet is there to show that sizes and cells come from the first.
        xlsx::Sheet* outra = livro.addSheet(QStringLiteral("Segunda"));
        outra->writeText(0, 0, QStringLiteral("não é lida"));
        ASSERT_EQ(livro.close(), QString());
    }
    xlsx::XlsxReader x(caminho);
    ASSERT_EQ(x.error(), QString());
    EXPECT_EQ(x.rowCount(), 4);
    EXPECT_EQ(x.columnCount(), 4);
    EXPECT_EQ(x.value(1, 0), QVariant(123.0));
    EXPECT_EQ(x.value(1, 1), QVariant(QStringLiteral("0000000123")));
    EXPECT_EQ(x.value(1, 2), QVariant(1234.56));
    EXPECT_EQ(x.value(1, 3), QVariant(QDate(2026, 12, 31)));
    EXPECT_EQ(x.value(2, 3), QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 30))));
    // An empty cell inside the sheet and a cell outside it both give an invalid value, and text()
    // turns that into an empty string.
    EXPECT_FALSE(x.value(2, 0).isValid());
    EXPECT_FALSE(x.value(9, 9).isValid());
    // Texts do not follow the cell's own format: 08:30, stored with hh:mm, still shows its
    // seconds. Fractions take a decimal comma.
    const struct {
        int linha, coluna;
        const char* texto;
    } casos[] = {{0, 0, "Código"},     {0, 3, "Preço"},      {1, 0, "123"},
                 {1, 1, "0000000123"}, {1, 2, "1234,56"},    {1, 3, "31/12/2026"},
                 {2, 3, "02/01/2026 08:30:00"}, {3, 0, "-0,25"}, {2, 1, ""}, {-1, 0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(x.text(c.linha, c.coluna), QString::fromUtf8(c.texto)) << c.linha << "," << c.coluna;
}

TEST_F(XlsxReaderTest, inlineTextsRunsAndTheSheetOfTheRelationship)
{
    // The first sheet is named by rId3, which comes second in the relationships, so taking the
    // first target or guessing a file name would open the wrong part. One target is relative and
    // the other starts at the package root, and the leading slash must be accepted.
    const QString caminho = pacote(
        "outro.xlsx",
        {{"xl/workbook.xml",
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Dados" sheetId="7" r:id="rId3"/><sheet name="B" sheetId="8" r:id="rId4"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId4" Target="worksheets/b.xml"/><Relationship Id="rId3" Target="/xl/worksheets/dados.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml",
          R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><r><t>DIPI</t></r><r><t xml:space="preserve">RONA </t></r><rPh><t>x</t></rPh></si></sst>)"},
         {"xl/worksheets/dados.xml",
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
          R"(<row r="2"><c r="A2" t="inlineStr"><is><t>texto &amp; mais</t></is></c><c r="C2" t="s"><v>0</v></c></row>)"
          R"(<row><c t="str"><f>A2</f><v>calculado</v></c><c s="0"/><c t="b"><v>1</v></c></row>)"
          R"(</sheetData></worksheet>)"},
         {"xl/worksheets/b.xml", R"(<worksheet><sheetData><row r="1"><c r="A1"><v>9</v></c></row></sheetData></worksheet>)"}});
    xlsx::XlsxReader x(caminho);
    ASSERT_EQ(x.error(), QString());
    // The first row says r="2" and so has index 1. The next carries no number and follows it at
    // index 2, which makes three rows with the topmost empty.
    EXPECT_EQ(x.rowCount(), 3);
    EXPECT_EQ(x.text(1, 0), "texto & mais");
    // The runs DIPI and RONA are joined and the marked trailing space is kept, while the phonetic
    // text in rPh is left out.
    EXPECT_EQ(x.text(1, 2), "DIPIRONA ");
    // A cell without a reference takes the next column, so this row fills A, B and C. For a
    // formula, the stored result is read and not the expression.
    EXPECT_EQ(x.text(2, 0), "calculado");
    // This cell has a style but no value, so it counts as empty; the boolean after it reads as the
    // number 1.
    EXPECT_FALSE(x.value(2, 1).isValid());
    EXPECT_EQ(x.value(2, 2), QVariant(1.0));
    EXPECT_EQ(x.text(0, 0), QString());
}

TEST_F(XlsxReaderTest, aMissingOrForeignFileGivesTheReason)
{
    xlsx::XlsxReader ausente(arquivo("nada.xlsx"));
    EXPECT_TRUE(ausente.error().startsWith("Arquivo não encontrado: ")) << ausente.error().toStdString();
    QFile texto(arquivo("texto.xlsx"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("CODIGO;NOME\n1;A\n");
    texto.close();
    xlsx::XlsxReader estranho(arquivo("texto.xlsx"));
    EXPECT_TRUE(estranho.error().endsWith("o arquivo não é uma planilha .xlsx válida")) << estranho.error().toStdString();
    EXPECT_EQ(estranho.rowCount(), 0);
    // The c element is never closed, so the XML breaks off inside the sheet. The package itself is
    // a valid zip, which is why the message differs from the one for a text file.
    const QString quebrado = pacote("quebrado.xlsx", {{"xl/workbook.xml", "<workbook><sheets><sheet r:id=\"rId1\"/></sheets></workbook>"},
                                                      {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c><v>1</v></row>"}});
    xlsx::XlsxReader danificado(quebrado);
    EXPECT_TRUE(danificado.error().endsWith("planilha danificada")) << danificado.error().toStdString();
}

TEST_F(XlsxReaderTest, theWorkbookFormatIsToldByItsContents)
{
    const QString xls = arquivo("planilha.xlsx");   // an .xls under another name
    ASSERT_EQ(support::escreveXls(xls, {{{QStringLiteral("A"), 2.5}}}), QString());
    // The extension says .xlsx but the contents are binary .xls, so opening by name would fail.
    xlsx::Planilha a(xls);
    ASSERT_EQ(a.error(), QString());
    EXPECT_EQ(a.value(0, 0), QVariant(QStringLiteral("A")));
    EXPECT_EQ(a.value(0, 1), QVariant(2.5));
    EXPECT_EQ(a.text(0, 1), "2,5");

    // The opposite case: an .xlsx package under an .xls name.
    const QString xlsx = arquivo("planilha.xls");
    {
        xlsx::Workbook livro(xlsx);
        livro.addSheet()->writeNumber(0, 0, 7);
        ASSERT_EQ(livro.close(), QString());
    }
    xlsx::Planilha b(xlsx);
    ASSERT_EQ(b.error(), QString());
    EXPECT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value(0, 0), QVariant(7.0));
}

TEST_F(XlsxReaderTest, aSheetOutOfTheBoundsIsInvalidWithItsReason)
{
    // Small files that claimed the machine's memory or broke the reader: a far row, a row
    // past any int, a column of seven letters; then the bounds themselves and an
    // oversized part.
    const auto folha = [&](const char* nome, const QByteArray& dados) {
        // The sheet element has no name or relationship, and the package has no relationships
        // part, so the reader has to settle on worksheets/sheet1.xml by itself.
        return pacote(nome, {{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                             {"xl/worksheets/sheet1.xml",
                              "<worksheet><sheetData>" + dados + "</sheetData></worksheet>"}});
    };
    // Columns count in base 26 with A as 1: XFD is 24 x 676 + 6 x 26 + 4 = 16384, the last one,
    // and XFE is the first past it. A seven-letter reference is refused for its length alone. The
    // final case uses the very last cell, so the limits themselves must remain readable.
    const struct {
        const char* nome;
        const char* dados;
        const char* motivo;   // empty: the sheet is read
    } casos[] = {
        {"longe.xlsx", R"(<row r="20000000"><c r="A20000000"><v>1</v></c></row>)",
         "a linha 20000000 passa da última linha, 1048576"},
        {"estouro.xlsx", R"(<row><c r="A1500000000"><v>1</v></c></row>)",
         "a célula A1500000000 passa da última linha, 1048576"},
        {"letras.xlsx", R"(<row r="1"><c r="DDDDDDD1"><v>1</v></c></row>)",
         "a referência de célula DDDDDDD1 tem mais de três letras"},
        {"coluna.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "a célula XFE1 passa da última coluna, XFD"},
        {"negativa.xlsx", R"(<row r="-3"><c><v>1</v></c></row>)", "o número de linha -3 é inválido"},
        {"limite.xlsx", R"(<row r="1048576"><c r="XFD1048576"><v>7</v></c></row>)", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = folha(c.nome, c.dados);
        xlsx::Planilha p(caminho);
        // An empty reason marks the case that must open; the others must match the whole message,
        // including the path.
        if (*c.motivo) {
            EXPECT_EQ(p.error().toStdString(),
                      QStringLiteral("A planilha %1 é inválida: %2.").arg(caminho, QString::fromUtf8(c.motivo)).toStdString());
            EXPECT_EQ(p.rowCount(), 0);
        } else {
            ASSERT_EQ(p.error(), QString());
            EXPECT_EQ(p.rowCount(), 1048576);
            EXPECT_EQ(p.columnCount(), 16384);
            // Indexes start at 0, so the last cell is one less than each count. Its left neighbour
            // has no value, though it lies inside the sheet.
            EXPECT_EQ(p.value(1048575, 16383), QVariant(7.0));
            EXPECT_FALSE(p.value(1048575, 16382).isValid());
        }
    }

    // A part that inflates past 64 MB is refused before it is read whole.
    QByteArray grande(64 * 1024 * 1024 + 1, ' ');
    // The part holds 67108865 spaces, one byte over 64 MB before its own tags are added. Spaces
    // compress to very little, so the size of the file on disk gives no warning, and the limit has
    // to apply to the inflated data.
    const QString inchada = folha("inchada.xlsx", grande);
    // Frees the large buffer, already copied into the package, before the reader starts.
    grande.clear();
    xlsx::XlsxReader x(inchada);
    EXPECT_EQ(x.error().toStdString(), QStringLiteral("A planilha %1 é inválida: a parte xl/worksheets/sheet1.xml passa "
                                                      "de 64 MB descompactada.").arg(inchada).toStdString());
}

}  // namespace
