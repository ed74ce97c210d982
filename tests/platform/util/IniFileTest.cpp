/*
 * Checks reading and rewriting of INI files on real files in a temporary folder. A test writes raw
 * bytes, opens an IniFile on them, and compares either the values returned or the exact bytes left
 * on disk. Lookups ignore case, and absent or unusable values fall back to the default the caller
 * passes.
 */
#include "platform/util/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("config.ini"); }
    void write(const QByteArray& content)
    {
        QFile f(path());
        // A fatal assertion needs a function that returns void, as this one does and read() does
        // not.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray read() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(IniFileTest, sectionsAndKeysIgnoreCase)
{
    write("; installation\r\n[SGBD]\r\nUsuario = SYSDBA\r\nfatura=/dados/fatura.fdb\r\n[main]\r\nconsultorio=3\r\n");
    util::IniFile ini(path());
    EXPECT_EQ(ini.readString("sgbd", "usuario"), "SYSDBA");
    EXPECT_EQ(ini.readString("Sgbd", "FATURA"), "/dados/fatura.fdb");
    EXPECT_EQ(ini.readInteger("MAIN", "Consultorio", 1), 3);
    EXPECT_TRUE(ini.sectionExists("sgbd"));
    EXPECT_TRUE(ini.valueExists("SGBD", "USUARIO"));
    // Keys come back in file order and with the spelling of the file, although lookups ignore
    // case.
    EXPECT_EQ(ini.keys("sgbd"), (QStringList{"Usuario", "fatura"}));
}

TEST_F(IniFileTest, missingFileAndKeysGiveTheDefault)
{
    util::IniFile ini(dir.filePath("none.ini"));
    EXPECT_EQ(ini.readString("main", "tela", "X"), "X");
    EXPECT_EQ(ini.readInteger("main", "numtotal", 1), 1);
    EXPECT_FALSE(ini.sectionExists("main"));
    write("[main]\nnumtotal=abc\n");
    util::IniFile bad(path());
    // Text that is no number gives the caller's 7, not a zero.
    EXPECT_EQ(bad.readInteger("main", "numtotal", 7), 7);
    EXPECT_EQ(bad.readString("main", "other", "d"), "d");
}

TEST_F(IniFileTest, writeReplacesInPlaceAndKeepsTheRest)
{
    write("; comment\r\n[main]\r\nA=1\r\nB=2\r\n\r\n[other]\r\nC=3\r\n");
    util::IniFile ini(path());
    ini.writeString("MAIN", "a", "10");
    ini.writeString("main", "D", "4");
    ini.writeString("novo", "E", "5");
    // "a" finds A and changes only its value, keeping the file's spelling. D goes after the last
    // key of its section, ahead of the blank line, and a new section goes to the end after a blank
    // line. The CRLF endings and the comment survive.
    EXPECT_EQ(read(), "; comment\r\n[main]\r\nA=10\r\nB=2\r\nD=4\r\n\r\n[other]\r\nC=3\r\n\r\n[novo]\r\nE=5\r\n");
    util::IniFile again(path());
    EXPECT_EQ(again.readString("main", "d"), "4");
    EXPECT_EQ(again.readString("novo", "e"), "5");
}

TEST_F(IniFileTest, boolsAreIntegersAndChangesOnDiskAreSeen)
{
    write("[x]\nf=0\nt=2\n");
    util::IniFile ini(path());
    // Each default is the opposite of the expected answer, so a pass proves the value came from
    // the file. Any nonzero integer, here 2, reads as true.
    EXPECT_FALSE(ini.readBool("x", "f", true));
    EXPECT_TRUE(ini.readBool("x", "t", false));
    ini.writeBool("x", "f", true);
    EXPECT_TRUE(ini.readBool("x", "f", false));
    ini.deleteKey("x", "t");
    EXPECT_FALSE(ini.valueExists("x", "t"));
    ini.eraseSection("x");
    EXPECT_FALSE(ini.sectionExists("x"));
}

TEST_F(IniFileTest, windowsCodePageFilesAreRead)
{
    // In this code page the bytes E3 and E9 are ã and é; as placed here they are not valid UTF-8,
    // so decoding them as UTF-8 would lose the letters.
    write("[cabecalho]\nrazao=Hospital S\xE3o Jos\xE9\n");
    util::IniFile ini(path());
    EXPECT_EQ(ini.readString("cabecalho", "razao"), QString::fromUtf8("Hospital São José"));
}

}  // namespace
