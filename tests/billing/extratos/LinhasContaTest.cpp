// The rules in which the outpatient statements' lines differ, layout by layout: which
// mat/med billing codes count as medicines, which have a group heading, where a service
// missing from the catalogue counts, and the code mask they share.
#include <gtest/gtest.h>

#include "billing/extratos/xLinhasConta.h"

namespace {

using extrato::LayoutConta;

// One code seen by one layout; the same code appears under several layouts because its class may
// change between them.
struct CasoMatMed {
    LayoutConta layout;
    const char* codigo;
    bool medicamento;
    const char* cabecalho;   // nullptr: the layout prints no headings
};

TEST(LinhasDaConta, medicinesAndHeadingsOfEachLayout)
{
    // 63130025 is a medicine for Conta but not for Comparativo, and 72000001 is contrast for
    // Comparativo but a medicine for Simples. Codes one digit apart can also differ: Simples takes
    // 72000001 and leaves out 72000000.
    const CasoMatMed casos[] = {
        {LayoutConta::Conta, "72140011", true, "Medicamento"},
        {LayoutConta::Conta, "63130025", true, "Medicamento"},
        {LayoutConta::Conta, "72140046", false, "Material Hospitalar"},
        {LayoutConta::Conta, "63130041", false, "Ortese e Protese"},
        {LayoutConta::Conta, "99999999", false, ""},
        {LayoutConta::Comparativo, "72140011", true, "Medicamento"},
        {LayoutConta::Comparativo, "63130025", false, ""},
        {LayoutConta::Comparativo, "72000001", false, "Contraste"},
        {LayoutConta::Simples, "72140011", true, nullptr},
        {LayoutConta::Simples, "72000001", true, nullptr},
        {LayoutConta::Simples, "72140046", false, nullptr},
        {LayoutConta::Simples, "72000000", false, nullptr},
    };
    for (const CasoMatMed& c : casos) {
        const extrato::RegrasLinhasConta& r = extrato::RegrasDoLayout(c.layout);
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(r.medicamento(codigo), c.medicamento) << int(c.layout) << " " << c.codigo;
        // Stops the test unless both sides have headings or both lack them, so the block below
        // neither calls a null function nor reads a null text.
        ASSERT_EQ(r.cabecalho == nullptr, c.cabecalho == nullptr) << int(c.layout);
        if (r.cabecalho) {
            EXPECT_EQ(r.cabecalho(codigo), QString::fromUtf8(c.cabecalho)) << int(c.layout) << " " << c.codigo;
        }
    }
}

TEST(LinhasDaConta, aServiceMissingFromTheCatalogueCountsAsATaxButOnThePlainAccount)
{
    // The flag is part of each layout's rules, so a layout that changes it alters how its lines
    // are classed without touching the others.
    EXPECT_TRUE(extrato::RegrasDoLayout(LayoutConta::Conta).taxaSemServico);
    EXPECT_TRUE(extrato::RegrasDoLayout(LayoutConta::Comparativo).taxaSemServico);
    EXPECT_FALSE(extrato::RegrasDoLayout(LayoutConta::Simples).taxaSemServico);
}

TEST(LinhasDaConta, theCodeMaskAndTheValue)
{
    // Outer spaces are removed first, then the eight digits are split 2, 2, 3 and 1.
    EXPECT_EQ(extrato::MascaraConta(QStringLiteral(" 40901114 ")), QStringLiteral("40.90.111-4"));
    // Seven digits do not fill the mask, so the code comes back as it was; the same goes for text
    // in place of a code.
    EXPECT_EQ(extrato::MascaraConta(QStringLiteral("4090111")), QStringLiteral("4090111"));
    EXPECT_EQ(extrato::MascaraConta(QStringLiteral("SEM CORRESP.")), QStringLiteral("SEM CORRESP."));
    // Brazilian notation with two decimals: a point for the thousands and a comma before the
    // cents.
    EXPECT_EQ(extrato::DinheiroConta(1234.5), QStringLiteral("1.234,50"));
}

}  // namespace
