// Confirm of the treatment-period form: the start of the first period, the start checks
// against the earlier periods, and the closing rule.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "PeriodosFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"

namespace periodostest {
namespace {

// The two refusals differ by case: this one answers a start on the same day as an earlier period
// but not after its hour, the next one a start on an earlier date. The cases below keep pointers
// to these strings, so both must stay at namespace scope and outlive the tests.
const QString kDataHora = QStringLiteral("Não posso incluir Tratamento em Data/Hora a Tratamento Anterior Existente");
const QString kDataMenor = QStringLiteral("Não posso incluir Tratamento em Data menor que tratamento Anterior Existente");

TEST_F(Periodos, firstPeriodStartsWithTheAttendanceWhateverWasTyped)
{
    // The last argument leaves the stay without a period, so the single row counted at the end can
    // only be the one Confirmar stored.
    const int cps = internacao({}, {{"A_HORA", hora(9, 30)}}, false);
    novoPeriodo();
    periodoCampo("TRATAMENTO").setAsInteger(1);
    // Both the day and the hour typed differ from the attendance's 09:30 on the reference day, so
    // keeping either of them would show in the checks below.
    inicio(referencia().addDays(5), 15, 45);
    // The box says what was stored: the attendance's start, not the one typed.
    dialogs.expect(ui::Information, QStringLiteral("Tratamento gravado: 1 - CLINICO\rInício: %1 09:30")
                                        .arg(referencia().toString(QStringLiteral("dd/MM/yyyy"))));
    form().Confirmar->click();
    dialogs.verify();

    // An assertion rather than an expectation, because the key read next by CODIGOINT identifies
    // the new period only while the stay has exactly one.
    ASSERT_EQ(contaPeriodos(cps), 1);
    const QVariant chave = db::scalar(db(), "SELECT INTER2NO FROM INTER2 WHERE CODIGOINT = :C", {{"C", cps}});
    EXPECT_EQ(colunaPeriodo(chave.toInt(), "A_DATA").toDateTime().date(), referencia());
    EXPECT_EQ(colunaPeriodo(chave.toInt(), "A_HORA").toDateTime().time(), QTime(9, 30));
    EXPECT_FALSE(form().isVisible());
}

struct CasoInicio {
    const char* nome;
    int dias;      // from the reference day
    int hora, minuto;
    const QString* recusa;   // null: accepted
};

// Combines the period fixture with a case, so each case gets its own stay and its own form state.
class InicioDoPeriodo : public Periodos, public ::testing::WithParamInterface<CasoInicio> {};

TEST_P(InicioDoPeriodo, isComparedWithTheEarlierPeriodsAsOneMoment)
{
    const CasoInicio& c = GetParam();
    // The start checks run only with this parameter on;
    // startChecksAreOffWithoutTheInstallationsLock covers the other side.
    parametro("BloqTratMesmaData", "S");
    const int cps = internacao();   // a period from the reference day at 10:00
    novoPeriodo();
    periodoCampo("TRATAMENTO").setAsInteger(2);
    // Date and hour count together. One day back at 11:00 is refused although 11:00 is later than
    // 10:00, and one day ahead at 08:00 is accepted although 08:00 is earlier. On the same day
    // 10:00 and 09:00 are refused and 10:01 passes.
    inicio(referencia().addDays(c.dias), c.hora, c.minuto);
    if (c.recusa)
        dialogs.expect(ui::Error, *c.recusa);
    else
        esperaGravado(2, referencia().addDays(c.dias), c.hora, c.minuto);
    form().Confirmar->click();

    // The stay already holds one period, so a refusal leaves 1 and an acceptance makes 2. A
    // refusal also keeps the form open and the dataset in Insert, so the user can correct the
    // start without typing everything again.
    EXPECT_EQ(contaPeriodos(cps), c.recusa ? 1 : 2) << c.nome;
    EXPECT_EQ(inter2().state(), c.recusa ? db::State::Insert : db::State::Browse) << c.nome;
    EXPECT_EQ(form().isVisible(), c.recusa != nullptr) << c.nome;
    // A refused period is still pending in the shared dataset and has to be dropped before the
    // fixture is torn down.
    if (inter2().state() != db::State::Browse)
        inter2().cancel();
}

INSTANTIATE_TEST_SUITE_P(Periodos, InicioDoPeriodo,
                         ::testing::Values(CasoInicio{"sameMoment", 0, 10, 0, &kDataHora},
                                           CasoInicio{"oneMinuteLater", 0, 10, 1, nullptr},
                                           CasoInicio{"earlierHourSameDay", 0, 9, 0, &kDataHora},
                                           CasoInicio{"earlierDateLaterHour", -1, 11, 0, &kDataMenor},
                                           CasoInicio{"laterDateEarlierHour", 1, 8, 0, nullptr}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Periodos, resavingTheEarlierOfTwoPeriodsIsAccepted)
{
    parametro("BloqTratMesmaData", "S");
    const int cps = internacao();
    // The second period starts two days after the one being saved again. A check that compared the
    // start with all the other periods, and not only the earlier ones, would refuse this save.
    periodo(cps, 2, {{"A_DATA", dia(referencia().addDays(2))}, {"A_HORA", hora(8)}});
    abreInternacao(cps);
    inter2().first();
    inter2().edit();
    periodoCampo("A_GUIA").setAsString("G-1");
    // The dataset is already in Edit when the form is shown; the form works on that same record,
    // and Confirmar posts the pending change.
    TInsInter2::Mostra(nullptr, false);
    form().Confirmar->click();

    EXPECT_EQ(inter2().state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT A_GUIA FROM INTER2 WHERE CODIGOINT = :C AND TRATAMENTO = 1", {{"C", cps}}).toString(),
              "G-1");
}

TEST_F(Periodos, startChecksAreOffWithoutTheInstallationsLock)
{
    const int cps = internacao();
    novoPeriodo();
    periodoCampo("TRATAMENTO").setAsInteger(2);
    // Three days before the existing period would be refused as an earlier date if the lock were
    // on; with the parameter left unset it is stored as typed.
    inicio(referencia().addDays(-3), 10);
    esperaGravado(2, referencia().addDays(-3), 10);
    form().Confirmar->click();
    EXPECT_EQ(contaPeriodos(cps), 2);
}

TEST_F(Periodos, closingWithoutAnyPeriodIsRefusedWhenOneIsRequired)
{
    parametro("TratamentoObrigatorio", "S");
    const int cps = internacao({}, {}, false);
    novoPeriodo();
    // The refusal comes from the closing button, so the box has to be expected before NaoConfirmar
    // is clicked.
    dialogs.expect(ui::Information, "A conta precisa de um tratamento.");
    form().NaoConfirmar->click();

    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(inter2().state(), db::State::Insert);   // a new period waits to be filled
    periodoCampo("TRATAMENTO").setAsInteger(1);
    // No start was typed here: as the first period of the stay, it takes the attendance's own,
    // 10:00 on the reference day.
    esperaGravado(1, referencia(), 10);
    form().Confirmar->click();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(contaPeriodos(cps), 1);
}

TEST_F(Periodos, cancelDropsThePendingChangesAndCloses)
{
    const int cps = internacao();
    inter2().edit();
    periodoCampo("A_GUIA").setAsString("NAO");
    TInsInter2::Mostra(nullptr, false);
    form().NaoConfirmar->click();
    EXPECT_EQ(inter2().state(), db::State::Browse);
    // The guide typed before the cancel lived only in the dataset's buffer, so the column is still
    // null on the server.
    EXPECT_TRUE(db::scalar(db(), "SELECT A_GUIA FROM INTER2 WHERE CODIGOINT = :C", {{"C", cps}}).isNull());
    EXPECT_FALSE(form().isVisible());
}

// The box that says a period was stored comes once another workstation reads it; the
// guide typed into a stored period is on the server when Confirmar returns, and the
// period's row is held by nobody, so another clerk's change of it goes through at once.
TEST_F(Periodos, whatConfirmarStoresIsOnTheServerWhenTheUserIsTold)
{
    const int cps = internacao();   // a period from the reference day at 10:00
    // A separate connection does not see uncommitted work, which makes it the witness that
    // Confirmar has committed and not merely posted.
    auto outra = secondConnection();
    novoPeriodo();
    TInsInter2& f = form();
    f.DBEditTratamento->setFocus();
    // Typed through the control rather than set on the field, so the value takes the path a user's
    // typing takes until Confirmar.
    QTest::keyClicks(f.DBEditTratamento, "2");
    inicio(referencia().addDays(1), 8);
    esperaGravado(2, referencia().addDays(1), 8);
    // The callback runs while the box is open, before the click returns; a query made after the
    // click could not tell a commit before the box from one after it.
    dialogs.whileShown([&] {
        EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = :C AND TRATAMENTO = 2", {{"C", cps}})
                      .toInt(),
                  1)
            << "told stored before the server held it";
    });
    f.Confirmar->click();
    dialogs.verify();

    inter2().first();
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    inter2().edit();
    TInsInter2::Mostra(nullptr, false);
    f.DBEditGuia->setFocus();
    QTest::keyClicks(f.DBEditGuia, "G-77");
    f.Confirmar->click();
    EXPECT_EQ(db::scalar(*outra, "SELECT A_GUIA FROM INTER2 WHERE INTER2NO = :N", {{"N", chave}}).toString(), "G-77");
    // Nothing may be left pending in the billing transaction, or the row would stay held after the
    // form is done with it.
    EXPECT_FALSE(Dados->conexoes().TransFatura->changed());
    db::Transaction balcao(*outra);
    // The update changes one row only if the first connection no longer holds it; a lock left
    // there would make this statement fail or wait.
    EXPECT_EQ(db::exec(*outra, "UPDATE INTER2 SET GUIASOL = 'S-1' WHERE INTER2NO = :N", {{"N", chave}}, &balcao), 1);
    balcao.commit();
}

}  // namespace
}  // namespace periodostest
