/*
 * Checks the mapping from an exam code to a type from 1 to 4, or to no type, one code per run. The
 * codes cluster at the edges of the accepted ranges, so a bound shifted by one fails a single
 * named case.
 */
#include <gtest/gtest.h>

#include "data/agenda/xTipoExame.h"

namespace {

struct Caso {
    const char* codigo;
    std::optional<int> tipo;
};

class TipoExame : public ::testing::TestWithParam<Caso> {};

TEST_P(TipoExame, byCodeRange)
{
    EXPECT_EQ(agenda::TipoDoExame(QString::fromLatin1(GetParam().codigo)), GetParam().tipo);
}

// 33010242 still gives 2 while 33010243 gives nullopt, and 41101170 gives 4 while 41101171 gives
// nullopt. An empty code also gives nullopt.
INSTANTIATE_TEST_SUITE_P(Faixas, TipoExame,
                         ::testing::Values(Caso{"32000000", 1}, Caso{"32999999", 1}, Caso{"40801128", 1},
                                           Caso{"40812995", 1}, Caso{"33010013", 2}, Caso{"33010100", 2},
                                           Caso{"33010242", 2}, Caso{"33010243", std::nullopt},
                                           Caso{"40902064", 2}, Caso{"40902129", 2}, Caso{"34010010", 3},
                                           Caso{"34010130", 3}, Caso{"41001109", 3}, Caso{"41002016", 3},
                                           Caso{"36010014", 4}, Caso{"36010189", 4}, Caso{"41101120", 4},
                                           Caso{"41101170", 4}, Caso{"41101171", std::nullopt},
                                           Caso{"31999999", std::nullopt}, Caso{"10101012", std::nullopt},
                                           Caso{"", std::nullopt}));

}  // namespace
