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

// Known answers of PBKDF2-HMAC-SHA256 (password "password", salt "salt", 32 bytes): a
// stored hash in our form made from them must match, so a change of the derivation (the
// digest, the byte order, the text encoding of the password) cannot go unnoticed while
// every stored password stops matching.
TEST(SenhaHash, knownAnswersOfTheDerivationAreAccepted)
{
    const struct {
        int iteracoes;
        const char* hash;   // base64 of the derived 32 bytes
    } casos[] = {
        {1000, "YywoEuRtRgQQK6dhjp1tfS+BKPYma0oDJk0qBGC33LM="},
        // 4096 iterations: c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a
        {4096, "xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o="},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.iteracoes);
        const QString guardada = QStringLiteral("pbkdf2-sha256$%1$c2FsdA==$%2").arg(c.iteracoes).arg(c.hash);
        EXPECT_TRUE(EhHash(guardada));
        EXPECT_TRUE(Confere("password", guardada));
        EXPECT_FALSE(Confere("Password", guardada));
        EXPECT_TRUE(PrecisaRegravar(guardada));   // fewer iterations than new hashes get
    }
    // A non-ASCII password is derived from its UTF-8 bytes (fixed 16-byte salt 00..0f).
    EXPECT_TRUE(Confere(QString::fromUtf8("Senha#Ção"),
                        "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$/JsGcWoIFu+aya6tuNW3zFKF7Pp373iQlfhk8stRAwc="));
}
