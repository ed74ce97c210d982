// The raw label channel: destinations, the values cleaned of commands, the code page,
// and the jobs as the device file receives them.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/util/IniFile.h"

namespace {

using devices::LinguagemEtiqueta;
using devices::PortaEtiqueta;

TEST(ImpressoraEtiqueta, theWindowsPortNamesAreTheConfiguredDevicesAndOtherNamesStayAsGiven)
{
    QTemporaryDir pasta;
    QFile ini(pasta.filePath("config.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Just lpt1 gets an entry, so the cases below can tell a configured port from one that falls
    // back.
    ini.write("[impressao]\r\nlpt1=zebra_recepcao\r\n");
    ini.close();
    util::IniFile config(ini.fileName());
    // LPT1 finds its entry in either letter case. LPT2 has none and becomes the device numbered
    // one lower, /dev/usb/lp1. Other names pass through with the surrounding blanks trimmed.
    const struct {
        QString porta;
        QString destino;
    } casos[] = {
        {"LPT1", "zebra_recepcao"}, {"lpt1", "zebra_recepcao"}, {"LPT2", "/dev/usb/lp1"},
        {" elgin ", "elgin"},       {"/dev/usb/lp3", "/dev/usb/lp3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PortaEtiqueta::destino(c.porta, &config), c.destino) << c.porta.toStdString();
    // Without a configuration the port still resolves, by the same numbering: LPT1 gives lp0.
    EXPECT_EQ(PortaEtiqueta::destino("LPT1", nullptr), "/dev/usb/lp0");
}

TEST(ImpressoraEtiqueta, aValueLosesTheCharactersThatWouldBeCommandsOfItsLayout)
{
    // ZPL loses the caret and tilde, EPL2 the quote and backslash, and plain text keeps all of
    // these. Control characters go in the text and ZPL cases that hold them. The mark alone is
    // removed, not the letters after it: "^FS^XZ~JR" becomes "FSXZJR".
    const struct {
        QString valor;
        LinguagemEtiqueta linguagem;
        QString limpo;
    } casos[] = {
        {"JOSÉ ^FS^XZ~JR", LinguagemEtiqueta::ZPL, "JOSÉ FSXZJR"},
        {"ANA ^ ~", LinguagemEtiqueta::Texto, "ANA ^ ~"},
        {QString("ANA") + QChar(27) + "E" + QChar(15), LinguagemEtiqueta::Texto, "ANAE"},
        {QString("A\r\nB"), LinguagemEtiqueta::ZPL, "AB"},
        {"SÃO \"JOÃO\" ^", LinguagemEtiqueta::EPL2, "SÃO JOÃO ^"},
        {"JOSE DA SILVA\\", LinguagemEtiqueta::EPL2, "JOSE DA SILVA"},
        {"A\\\"B\\\\C", LinguagemEtiqueta::EPL2, "ABC"},
        {"JOSE\\", LinguagemEtiqueta::ZPL, "JOSE\\"},
        {"JOSE\\", LinguagemEtiqueta::Texto, "JOSE\\"},
        {QString("ANA") + QChar(2) + "L" + QChar(1) + "#", LinguagemEtiqueta::Texto, "ANAL#"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PortaEtiqueta::limpaValor(c.valor, c.linguagem), c.limpo) << c.valor.toStdString();
}

TEST(ImpressoraEtiqueta, aDeviceFileReceivesTheJobInWindows1252AndAMissingOneRaises)
{
    QTemporaryDir pasta;
    const QString dispositivo = pasta.filePath("lp0");
    // Opening for writing creates the empty file that plays the device; printing to a path that
    // does not exist raises, as checked below.
    QFile(dispositivo).open(QIODevice::WriteOnly);
    devices::ImpressoraEtiquetaSistema sistema;
    PortaEtiqueta::instala(&sistema);
    PortaEtiqueta::imprime(dispositivo, QString(QChar(15)) + "JOSÉ\r\n");
    // The installed printer is a local object, so it is taken out before the test ends and no
    // later caller reaches a dead pointer.
    PortaEtiqueta::instala(nullptr);
    QFile f(dispositivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The control character 15 arrives intact: values are cleaned by limpaValor, whereas a
    // finished job keeps its commands. The accented letter takes one byte, C9, where UTF-8 would
    // use two.
    EXPECT_EQ(f.readAll(), QByteArray("\x0fJOS\xC9\r\n"));
    EXPECT_THROW(sistema.imprime(pasta.filePath("nao/existe"), "x"), devices::DeviceError);
    EXPECT_THROW(sistema.imprime("  ", "x"), devices::DeviceError);
}

TEST(ImpressoraEtiqueta, theDoubleKeepsEachJobInItsOwnFile)
{
    QTemporaryDir pasta;
    devices::ImpressoraEtiquetaArquivo dupla(pasta.path());
    dupla.imprime("LPT1", "um");
    dupla.imprime("fila", "dois");
    // An assertion rather than an expectation, since the next line indexes the second job.
    ASSERT_EQ(dupla.trabalhos.size(), 2u);
    QFile f(dupla.trabalhos[1].arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "dois");
    EXPECT_EQ(dupla.trabalhos[1].destino, "fila");
    dupla.recusa = true;
    EXPECT_THROW(dupla.imprime("LPT1", "tres"), devices::DeviceError);
    // A refused job throws and leaves no record, so the count stays at 2.
    EXPECT_EQ(dupla.trabalhos.size(), 2u);
}

}  // namespace
