// The professional fee summary: one row per professional above zero, each rounded to the
// cent with halves to even into the grand total; fees billed apart stay out.
#include <gtest/gtest.h>

#include "EstadiaFixture.h"
#include "billing/extratos/xImprimeExtrato.h"
#include "billing/extratos/xRelProdSimples.h"
#include "printing/documents/xSaidaImpresso.h"
#include "fixtures/Rows.h"

namespace extratostest {
namespace {

// The tests insert professionals and procedures for a stay, open the shared TRelProdSimples
// instance on the attendance with Abre, and print it to text. They then compare the printed lines
// and the grand total, which is read after the print. One test goes through
// extrato::ImprimeHonorarios instead and catches the report in a replaced SaidaImpresso handler.
class ResumoHonorarios : public Estadia {
protected:
    void medico(int codigo, const char* nome)
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}});
    }
};

TEST_F(ResumoHonorarios, rowsAboveZeroAddTheirValuesRoundedHalfToEven)
{
    medico(21, "DRA. ANA");
    medico(22, "DR. BRUNO");
    medico(23, "DR. CAIO");
    estadia();
    // 10.125 and 10.375 are exact in binary, so both are true ties: half to even gives 10.12 and
    // 10.38, together 20.50, while rounding halves up would give 20.51. This first fee names no
    // professional and is expected under DR. PAULO.
    procedimento(cps, 1, referencia(), QTime(9, 0), {{"VALOR", 10.125}});
    procedimento(cps, 2, referencia(), QTime(9, 0), {{"A_MEDICOS", 21}, {"VALOR", 10.375}});
    // Added in, this fee would pull the total down to 15.50.
    procedimento(cps, 1, referencia(), QTime(9, 0), {{"A_MEDICOS", 22}, {"VALOR", -5.0}});
    procedimento(cps, 1, referencia(), QTime(9, 0), {{"A_MEDICOS", 23}, {"VALOR", 80.0}, {"COBRAR", "H"}});

    TRelProdSimples& r = TRelProdSimples::Instancia();
    r.Abre(cps);
    const QString texto = textoImpresso(r);
    EXPECT_EQ(r.TotalGeral(), util::Currency::parse(QStringLiteral("20.50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 20,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DR. PAULO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10,12")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10,38")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DR. BRUNO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DR. CAIO")));
    // A second print of the same account repeats the same total.
    textoImpresso(r);
    EXPECT_EQ(r.TotalGeral(), util::Currency::parse(QStringLiteral("20.50")));
}

TEST_F(ResumoHonorarios, theEntryPreviewsTheAttendancesSummary)
{
    estadia();
    procedimento(cps, 1, referencia(), QTime(9, 0), {{"VALOR", 12.0}});
    QString texto;
    // The handler is kept and put back because the replacement captures this test's local
    // variables by reference and must not be called after they are gone.
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report& r, bool direto) {
        EXPECT_FALSE(direto);
        texto = textoImpresso(r);
    };
    extrato::ImprimeHonorarios(cps);
    SaidaImpresso() = antes;
    EXPECT_TRUE(texto.contains(QStringLiteral("Honorários Profissional")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 12,00")));
}

// With no procedure inserted the report still has to print its total line instead of coming out
// without one.
TEST_F(ResumoHonorarios, anAccountWithoutFeesTotalsZero)
{
    estadia();
    TRelProdSimples& r = TRelProdSimples::Instancia();
    r.Abre(cps);
    EXPECT_TRUE(textoImpresso(r).contains(QStringLiteral("R$ 0,00")));
}

}  // namespace
}  // namespace extratostest
