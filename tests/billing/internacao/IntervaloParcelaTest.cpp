// The partial-billing interval: its own dataset over the period, the instalment's range
// and what its post writes.
#include <gtest/gtest.h>

#include "PeriodosFixture.h"
#include "billing/internacao/xIntervaloParcela.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

namespace periodostest {
namespace {

// An instalment number and whether the dialog takes it.
struct CasoParcela {
    int parcela;
    bool aceita;
};

class ParcelaDoIntervalo : public Periodos, public ::testing::WithParamInterface<CasoParcela> {};

// The range is enforced when the field is assigned, not when the record is posted, so a refused
// number throws before GravarClick could run.
TEST_P(ParcelaDoIntervalo, acceptsOneToFiveHundred)
{
    internacao();
    TIntervaloParcela dialogo;
    // The dialog is never shown here, so its activation step is called by hand before its dataset
    // is edited.
    dialogo.FormActivate();
    dialogo.Parcela->edit();
    db::Field& parcela = dialogo.Parcela->field(QStringLiteral("PARCELA"));
    if (GetParam().aceita) {
        parcela.setAsInteger(GetParam().parcela);
        dialogo.GravarClick();
        EXPECT_EQ(db::scalar(db(), "SELECT PARCELA FROM INTER2").toInt(), GetParam().parcela);
    } else {
        EXPECT_THROW(parcela.setAsInteger(GetParam().parcela), db::DataError);
        // The edit is abandoned, and the stored row must still hold the instalment 1 it was
        // created with.
        dialogo.Parcela->cancel();
        EXPECT_EQ(db::scalar(db(), "SELECT PARCELA FROM INTER2").toInt(), 1);
    }
}

// Both edges from both sides: 1 and 500 are in, 0 and 501 are out.
INSTANTIATE_TEST_SUITE_P(Periodos, ParcelaDoIntervalo,
                         ::testing::Values(CasoParcela{1, true}, CasoParcela{500, true}, CasoParcela{0, false},
                                           CasoParcela{501, false}));

TEST_F(Periodos, changingOnlyTheEndHourWritesItAndTheStamp)
{
    // USER2 starts as 3 so that the stamp of the current user is seen to replace it, and the guide
    // is filled so that a post writing more than the dialog's own changes would show.
    const int cps = internacao({{"A_DATAFIM", dia(referencia().addDays(3))}, {"A_HORAFIM", hora(18)},
                                {"A_GUIA", "G-9"}, {"USER2", 3}});
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    TIntervaloParcela dialogo;
    dialogo.FormActivate();
    dialogo.Parcela->edit();
    // Only the hour changes, from 18:00 to 19:15; the end date, the start date and the guide are
    // checked below to be as they were.
    dialogo.Parcela->field(QStringLiteral("A_HORAFIM")).setValue(hora(19, 15));
    dialogo.GravarClick();

    EXPECT_EQ(colunaPeriodo(chave, "A_HORAFIM").toDateTime().time(), QTime(19, 15));
    EXPECT_EQ(colunaPeriodo(chave, "A_DATAFIM").toDateTime().date(), referencia().addDays(3));
    EXPECT_EQ(colunaPeriodo(chave, "A_DATA").toDateTime().date(), referencia());
    EXPECT_EQ(colunaPeriodo(chave, "A_GUIA").toString(), "G-9");
    EXPECT_EQ(colunaPeriodo(chave, "USER2").toInt(), kUsuario);
    EXPECT_FALSE(colunaPeriodo(chave, "DATA2").isNull());
    (void)cps;
}

TEST_F(Periodos, clearingTheEndDateReopensThePeriod)
{
    internacao({{"A_DATAFIM", dia(referencia().addDays(3))}, {"A_HORAFIM", hora(18)}});
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    TIntervaloParcela dialogo;
    dialogo.FormActivate();
    dialogo.Parcela->edit();
    // Only the date is cleared, and it must reach the table as null: an end date that stayed would
    // keep the period closed.
    dialogo.Parcela->field(QStringLiteral("A_DATAFIM")).clear();
    dialogo.GravarClick();
    EXPECT_TRUE(colunaPeriodo(chave, "A_DATAFIM").isNull());
}

TEST_F(Periodos, theIntervalDialogFromThePeriodFormShowsItsValuesAfter)
{
    internacao();
    // The answer is registered before the click because the dialog runs inside
    // AlterarParcelaClick; the function stands in for the user and saves 7 through the dialog's
    // own dataset.
    modal.answer<TIntervaloParcela>([](TIntervaloParcela& d) {
        d.Parcela->edit();
        d.Parcela->field(QStringLiteral("PARCELA")).setAsInteger(7);
        d.GravarClick();
    });
    form().AlterarParcelaClick();
    // This reads the form's dataset, not the table, so it holds only if the form takes up what the
    // other dataset wrote.
    EXPECT_EQ(periodoCampo("PARCELA").asInteger(), 7);
}

}  // namespace
}  // namespace periodostest
