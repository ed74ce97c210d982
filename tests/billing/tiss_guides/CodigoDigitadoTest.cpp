// The answer of the guide commands' professional prompt: digits name one professional,
// the default, nothing and any other text every professional.
#include <gtest/gtest.h>

#include "billing/tiss_guides/xCodigoDigitado.h"

namespace {

TEST(CodigoDigitado, soDigitosNomeiamUmProfissional)
{
    const struct {
        const char* resposta;
        bool um;
    } casos[] = {{"20", true}, {"007", true}, {"Todos", false}, {"", false}, {"2 0", false}, {"20a", false}, {"-5", false}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoProfissionalDigitado(QString::fromLatin1(c.resposta)), c.um) << c.resposta;
}

}  // namespace
