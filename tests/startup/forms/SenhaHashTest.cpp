#include "core/xSenhaHash.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace senha;

namespace {
constexpr int Poucas = 1000;  // keeps the tests quick; the form is the same
}

TEST(SenhaHash, newHashHasTheStoredFormAndFitsTheColumn)
{
    const QString h = GeraHash("Segredo#1");
    const QStringList partes = h.split('$');
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes[0], "pbkdf2-sha256");
    EXPECT_EQ(partes[1].toInt(), IteracoesPadrao);
    EXPECT_TRUE(EhHash(h));
    EXPECT_FALSE(EhSenhaLegada(h));
    EXPECT_LE(h.size(), 200);
    EXPECT_TRUE(Confere("Segredo#1", h));
    EXPECT_FALSE(PrecisaRegravar(h));
}

TEST(SenhaHash, saltMakesEveryHashDifferent)
{
    const QString a = GeraHash("mesma", Poucas);
    const QString b = GeraHash("mesma", Poucas);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Confere("mesma", a));
    EXPECT_TRUE(Confere("mesma", b));
}

TEST(SenhaHash, comparisonIsExactAndCaseSensitive)
{
    const QString h = GeraHash("Abc123", Poucas);
    struct Caso { const char* digitada; bool confere; };
    const Caso casos[] = {
        {"Abc123", true}, {"abc123", false}, {"ABC123", false}, {"Abc123 ", false},
        {" Abc123", false}, {"Abc12", false}, {"", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Confere(QString::fromUtf8(c.digitada), h), c.confere) << c.digitada;
    }
}

TEST(SenhaHash, accentedPasswordsRoundTrip)
{
    const QString h = GeraHash(QString::fromUtf8("São-Ação"), Poucas);
    EXPECT_TRUE(Confere(QString::fromUtf8("São-Ação"), h));
    EXPECT_FALSE(Confere(QString::fromUtf8("Sao-Acao"), h));
}

TEST(SenhaHash, emptyPasswordNeverMatches)
{
    EXPECT_FALSE(Confere("", ""));
    EXPECT_FALSE(Confere("", GeraHash("x", Poucas)));
    EXPECT_FALSE(Confere("x", ""));
}

TEST(SenhaHash, clearLegacyValueIsComparedExactlyAndMarkedForRewrite)
{
    EXPECT_TRUE(EhSenhaLegada("minhasenha"));
    EXPECT_FALSE(EhSenhaLegada(""));
    EXPECT_TRUE(Confere("minhasenha", "minhasenha"));
    EXPECT_FALSE(Confere("MinhaSenha", "minhasenha"));
    EXPECT_TRUE(PrecisaRegravar("minhasenha"));
    EXPECT_TRUE(PrecisaRegravar(GeraHash("x", Poucas)));  // fewer iterations than today's
}

TEST(SenhaHash, malformedHashesNeverMatch)
{
    const QString bom = GeraHash("x", Poucas);
    const QStringList p = bom.split('$');
    const QString casos[] = {
        "pbkdf2-sha256$",
        "pbkdf2-sha256$abc$" + p[2] + "$" + p[3],
        "pbkdf2-sha256$10$" + p[2] + "$" + p[3],           // too few iterations
        "pbkdf2-sha256$999999999$" + p[2] + "$" + p[3],    // absurd count
        "pbkdf2-sha256$1000$!!!$" + p[3],
        "pbkdf2-sha256$1000$" + p[2] + "$",
        "pbkdf2-sha256$1000$" + p[2],
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(EhHash(c)) << c.toStdString();
        EXPECT_FALSE(Confere("x", c)) << c.toStdString();
        // A damaged hash is not a clear password either: the text itself never logs in.
        EXPECT_FALSE(Confere(c, c)) << c.toStdString();
    }
}
