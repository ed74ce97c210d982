// The plan form dialog's layout chosen by the plan's kind.
#include <gtest/gtest.h>

#include "billing/extratos/xFormularioConvenio.h"

namespace extratostest {
namespace {

// Checks the mapping from a plan's kind to an index in the list of form layouts: kinds 1 to 4 have
// an entry, while 0, 7 and a null kind give -1.
TEST(FormularioConvenio, thePlanKindPreselectsItsLayout)
{
    const struct {
        QVariant kind;
        QString layout;
    } casos[] = {
        {1, QStringLiteral("Bradesco")}, {2, QStringLiteral("UNIMED")}, {3, QStringLiteral("UNIMED OFICIO")}, {4, QString()},
    };
    for (const auto& c : casos) {
        const int i = extrato::LayoutDoConvenio(c.kind);
        // Asserted first because at() needs a valid index and -1 would be out of range.
        ASSERT_GE(i, 0) << c.kind.toInt();
        EXPECT_EQ(extrato::LayoutsFormulario().at(i), c.layout) << c.kind.toInt();
    }
    // Kind 4 selects the blank last entry, which is a valid index and differs from the -1 of an
    // unknown kind.
    EXPECT_EQ(extrato::LayoutDoConvenio(4), extrato::LayoutsFormulario().size() - 1);
    EXPECT_EQ(extrato::LayoutDoConvenio(0), -1);
    EXPECT_EQ(extrato::LayoutDoConvenio(7), -1);
    EXPECT_EQ(extrato::LayoutDoConvenio(QVariant()), -1);
}

}  // namespace
}  // namespace extratostest
