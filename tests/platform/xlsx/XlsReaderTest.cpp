#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    EXPECT_EQ(xls.error(), "A planilha não tem a folha 3.");
}

TEST_F(XlsReaderTest, aMissingOrForeignFileGivesTheReason)
{
    xlsx::XlsReader ausente(arquivo("nada.xls"));
    EXPECT_TRUE(ausente.error().startsWith("Arquivo não encontrado: ")) << ausente.error().toStdString();
    EXPECT_EQ(ausente.rowCount(), 0);
    EXPECT_EQ(ausente.text(0, 0), QString());

    QFile texto(arquivo("texto.xls"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("CODIGO;NOME\n1;A\n");
    texto.close();
    xlsx::XlsReader estranho(texto.fileName());
    EXPECT_TRUE(estranho.error().startsWith("Não foi possível ler a planilha ")) << estranho.error().toStdString();
    EXPECT_EQ(estranho.sheetCount(), 0);
}

}  // namespace
