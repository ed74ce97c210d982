/*
 * Checks that TSGBD::DecifraTexto reverses teste::Cifra and what it does at its limits. The static
 * overload is given the test's own base and offset, while the two-argument one depends on the
 * module's settings, which the last test leaves out.
 */
#include <gtest/gtest.h>

#include "core/CifraTeste.h"
#include "core/xSGBD.h"

namespace {

QString decifra(const QString& texto, const QString& chave)
{
    return TSGBD::DecifraTexto(texto, chave, teste::base, teste::deslocamento);
}

}  // namespace

TEST(DecifraTexto, emptyKeyReturnsTheTextUnchanged)
{
    EXPECT_EQ(decifra("qualquer coisa", ""), "qualquer coisa");
}

TEST(DecifraTexto, undoesTheInstallationCipherAcrossTheCounterWrap)
{
    // More than 13 characters: the counter runs 1..12, 0, 1 ...
    const QString claro = "servidor/3050:/dados/FATURA.FDB";
    // The text has 31 characters, so the counter passes 0 twice, at the 13th and the 26th.
    EXPECT_EQ(decifra(teste::Cifra(claro, "AZ"), "AZ"), claro);
    EXPECT_EQ(decifra(teste::Cifra("SYSDBA", "AZchave"), "AZchave"), "SYSDBA");
}

TEST(DecifraTexto, stopsAtTheTerminator)
{
    // Terminator: base - k1 - k2.
    const QChar terminador(char16_t(teste::base - 'A' - 'Z'));
    const QString cifrado = teste::Cifra("ABC", "AZ") + terminador + teste::Cifra("DEF", "AZ");
    EXPECT_EQ(decifra(cifrado, "AZ"), "ABC");
}

TEST(DecifraTexto, aTextOf256CharactersYieldsNothing)
{
    // The length acts as an 8-bit count: 256 mod 256 = 0 characters, 257 mod 256 = 1.
    const QString texto(256, QChar('x'));
    EXPECT_EQ(decifra(texto, "AZ"), "");
    // 257 characters walk one.
    EXPECT_EQ(decifra(texto + "x", "AZ").size(), 1);
}

TEST(DecifraTexto, aOneCharacterKeyCountsNoSecondCharacterAndCodesWrapAt16Bits)
{
    // 'A' + length 1 + k2 0 - k1 'Q' - counter 1 - offset 14 = -30.
    EXPECT_EQ(decifra("A", "Q"), QString(QChar(char16_t(65536 - 30))));
}

TEST(DecifraTexto, withoutTheInstallationCipherAKeyCannotBeUsed)
{
    TSGBD::Opcoes opcoes;   // no config.ini, no secrets
    // Keeps this module from installing its error handler; the test catches the exception
    // directly.
    opcoes.instalaControleDeErro = false;
    TSGBD sgbd(opcoes);
    EXPECT_EQ(sgbd.DecifraTexto("texto", ""), "texto");
    EXPECT_THROW(sgbd.DecifraTexto("texto", "AZ"), std::runtime_error);
}
