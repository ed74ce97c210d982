// The parts of a typed pattern that a word of a matching name must hold.
#include <QStringList>
#include <gtest/gtest.h>

#include "registry/xPalavrasBusca.h"

namespace {

TEST(PartesDoPadrao, saoAsPartesLiteraisCortadasNosBrancos)
{
    EXPECT_EQ(PartesDoPadrao("%MARIA%%DA%%SILVA%"), (QStringList{"MARIA", "SILVA"}));
    EXPECT_EQ(PartesDoPadrao("%ANA%%DE%%SOUZA%%LIMA XAVIER%"), (QStringList{"ANA", "SOUZA", "LIMA", "XAVIER"}));
    EXPECT_EQ(PartesDoPadrao("%S_UZA%"), QStringList{"UZA"});
    EXPECT_EQ(PartesDoPadrao("%SILVA%%SILVA%"), QStringList{"SILVA"});
    EXPECT_EQ(PartesDoPadrao("%JOÃO%"), QStringList{"JOÃO"});
    EXPECT_TRUE(PartesDoPadrao("%DA%%DE%").isEmpty());
}

}  // namespace
