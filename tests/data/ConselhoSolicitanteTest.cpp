// The requesting professional's council in the three presentations of the prints.
#include <gtest/gtest.h>

#include "data/xConselhoSolicitante.h"

namespace conselhosolicitantetest {
namespace {

struct Caso {
    const char* soltipo;
    const char* sigla;
    const char* siglaUF;
    const char* codigoSiglaUF;
};

class ConselhoSolicitanteTabela : public ::testing::TestWithParam<Caso> {};

TEST_P(ConselhoSolicitanteTabela, eachPresentation)
{
    const Caso& c = GetParam();
    const QString t = QString::fromLatin1(c.soltipo);
    EXPECT_EQ(ConselhoSolicitante(t, ApresentacaoConselho::Sigla), QString::fromUtf8(c.sigla));
    EXPECT_EQ(ConselhoSolicitante(t, ApresentacaoConselho::SiglaUF), QString::fromUtf8(c.siglaUF));
    EXPECT_EQ(ConselhoSolicitante(t, ApresentacaoConselho::CodigoSiglaUF), QString::fromUtf8(c.codigoSiglaUF));
}

INSTANTIATE_TEST_SUITE_P(Codigos, ConselhoSolicitanteTabela,
                         ::testing::Values(Caso{"01", "CRM", "CRM/BA", "01-CRM/BA"},
                                           Caso{"03", "CRF", "CREFITO/BA", "03-CREFITO/BA"},
                                           Caso{"13", "CRM", "CRM/PE", "13-CRM/PE"},
                                           Caso{"36", "CRN", "CRN/BA", "36-CRN/BA"},
                                           Caso{" 02 ", "CRO", "CRO/BA", "02-CRO/BA"},
                                           // 37 has a label but no state text.
                                           Caso{"37", "CRBM", "", ""},
                                           // Outside the table: the label defaults to CRM, the state texts are empty.
                                           Caso{"09", "CRM", "", ""}, Caso{"", "CRM", "", ""},
                                           Caso{"1", "CRM", "", ""}));

}  // namespace
}  // namespace conselhosolicitantetest
