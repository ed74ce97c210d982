// The fields of the SIGTAP files as the previews show them and the loads store them.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/catalogue/imports/xSigtapCampos.h"

namespace {

using namespace sigtap;

// One field is read in three ways. For 0000123405, ValorTela drops the leading zeros and uses a
// comma (1234,05), ValorTexto keeps eight whole digits and a point (00001234.05), and Valor gives
// a number worth 123405 hundredths.
TEST(SigtapCampos, amountsReadTwoImpliedDecimals)
{
    const struct {
        const char* digitos;
        const char* tela;
        const char* texto;
        qint64 centavos;
    } casos[] = {
        {"0000123405", "1234,05", "00001234.05", 123405},
        {"0000000000", "0,00", "00000000.00", 0},
        {"0000001000", "10,00", "00000010.00", 1000},
    };
    for (const auto& c : casos) {
        // The extra letter moves the amount to position 2, which shows that positions count from
        // 1.
        const QString linha = QStringLiteral("X") + QString::fromLatin1(c.digitos);
        EXPECT_EQ(ValorTela(linha, 2), QString::fromLatin1(c.tela)) << c.digitos;
        EXPECT_EQ(ValorTexto(linha, 2), QString::fromLatin1(c.texto)) << c.digitos;
        ASSERT_TRUE(Valor(linha, 2).has_value());
        EXPECT_EQ(Valor(linha, 2)->toScaled(2), c.centavos) << c.digitos;
    }
    // A letter among the digits gives no value at all, so a caller can tell a bad amount from
    // zero.
    EXPECT_FALSE(Valor(QStringLiteral("00001A3405"), 1).has_value());
}

TEST(SigtapCampos, agesInWholeYearsHalvesUpAndNineNinesMeansNoLimit)
{
    const struct {
        const char* meses;
        int anos;
        const char* tela;
    } casos[] = {{"9999", 0, "833"}, {"0018", 2, "2"}, {"0000", 0, "0"}, {"1560", 130, "130"}, {"0017", 1, "1"}};
    for (const auto& c : casos) {
        EXPECT_EQ(IdadeAnos(QString::fromLatin1(c.meses)), c.anos) << c.meses;
        EXPECT_EQ(IdadeTela(QString::fromLatin1(c.meses)), QString::fromLatin1(c.tela)) << c.meses;
    }
}

TEST(SigtapCampos, sexLettersOfTheCatalogueAndOfTheRegister)
{
    const struct {
        const char* letra;
        const char* catalogo;
        const char* registro;
    } casos[] = {{"I", "A", "F/M"}, {"N", "A", "F/M"}, {"M", "M", "M"}, {"F", "F", "F"}};
    for (const auto& c : casos) {
        EXPECT_EQ(SexoCatalogo(QString::fromLatin1(c.letra)), QString::fromLatin1(c.catalogo));
        EXPECT_EQ(SexoRegistro(QString::fromLatin1(c.letra)), QString::fromLatin1(c.registro));
    }
}

TEST(SigtapCampos, aShortLineGivesWhatExists)
{
    // Eight characters are asked for from position 3, but only two exist, and those are returned.
    // A start past the end gives an empty string.
    EXPECT_EQ(Campo(QStringLiteral("0301"), 3, 8), QStringLiteral("01"));
    EXPECT_EQ(Campo(QStringLiteral("0301"), 11, 4), QString());
    const QStringList grade = LinhaProcedimento(QStringLiteral("0301010072CONSULTA"));
    // The grid row keeps its 15 columns however short the line is.
    ASSERT_EQ(grade.size(), 15);
    EXPECT_EQ(grade[0], QStringLiteral("0301010072"));
    EXPECT_EQ(grade[1], QStringLiteral("CONSULTA"));
    EXPECT_EQ(grade[3], QString());
}

TEST(SigtapCampos, thePreviewShowsSexIAsA)
{
    QString linha = QStringLiteral("0301010072").leftJustified(261, QLatin1Char(' '));
    EXPECT_EQ(LinhaProcedimento(linha + QStringLiteral("I"))[3], QStringLiteral("A"));
    EXPECT_EQ(LinhaProcedimento(linha + QStringLiteral("N"))[3], QStringLiteral("N"));
}

TEST(SigtapCampos, filesAreWindows1252UnlessAByteOrderMarkSaysOtherwise)
{
    QTemporaryDir pasta;
    // The UTF-16 text has 18 characters, two line ends included, hence 36 bytes. The samples mix
    // CRLF and LF, with and without a final line end, and must all give two lines with no empty
    // third one.
    const struct {
        QByteArray bytes;
        const char* nome;
    } casos[] = {
        {QByteArray("ATEN\xc7\xc3O\r\nSEGUNDA\r\n"), "1252"},
        {QByteArray("\xef\xbb\xbf") + QStringLiteral("ATENÇÃO\nSEGUNDA").toUtf8(), "utf-8"},
        {QByteArray("\xff\xfe") +
             QByteArray(reinterpret_cast<const char*>(QStringLiteral("ATENÇÃO\r\nSEGUNDA\r\n").utf16()), 36),
         "utf-16"},
    };
    for (const auto& c : casos) {
        QFile f(pasta.filePath(QString::fromLatin1(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QStringList linhas;
        ASSERT_TRUE(LeLinhas(f.fileName(), linhas));
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("ATENÇÃO"), QStringLiteral("SEGUNDA")})) << c.nome;
    }
    QStringList linhas;
    // A file that cannot be opened is reported by the return value.
    EXPECT_FALSE(LeLinhas(pasta.filePath(QStringLiteral("nenhum.txt")), linhas));
}

}  // namespace
