// A procedure code with or without its mask is the same code for the principal check.
#include <gtest/gtest.h>

#include "data/xCodigoPrincipal.h"

namespace {

TEST(CodigoPrincipal, comOuSemMascaraOMesmoCodigo)
{
    const struct {
        const char* a;
        const char* b;
        bool mesmo;
    } casos[] = {
        {"10101012", "10101012", true},
        {"10.10.101-2", "10101012", true},
        {" 10101012", "10.10.101-2 ", true},
        {"03.01.06.002-9", "0301060029", true},
        {"10101012", "10101020", false},
        {"10.10.101-2", "10.10.102-0", false},
        {"", "10101012", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesmoCodigoAmb(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.mesmo) << c.a << " / " << c.b;
    EXPECT_EQ(CodigoAmbSemMascara(QStringLiteral("10.10.101-2")), QStringLiteral("10101012"));
}

}  // namespace
