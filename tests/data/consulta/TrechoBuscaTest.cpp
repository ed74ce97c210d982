// The pieces of three characters a contains search reads its candidates through.
#include <QStringList>
#include <gtest/gtest.h>

#include "data/consulta/xTrechoBusca.h"

namespace {

TEST(TrechosDoPadrao, saoOsPedacosDeTresLetrasDasPartesLiterais)
{
    EXPECT_EQ(TrechosDoPadrao("%TRAMA%"), (QStringList{"TRA", "RAM", "AMA"}));
    EXPECT_EQ(TrechosDoPadrao("%AB%CDE_FGH%"), (QStringList{"CDE", "FGH"}));
    EXPECT_EQ(TrechosDoPadrao("%AAAA%"), QStringList{"AAA"});
    EXPECT_EQ(TrechosDoPadrao("%AÇÃO%"), (QStringList{"AÇÃ", "ÇÃO"}));
    EXPECT_TRUE(TrechosDoPadrao("%AB%").isEmpty());
}

}  // namespace
