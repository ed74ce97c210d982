// The automatic daily-rate and assistance-fee codes of a period, from the plan by the
// guide and billing types, and when the save offers them.
#include <gtest/gtest.h>

#include <QPushButton>

#include "PeriodosFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace periodostest {
namespace {

// Checks how a period gets its automatic charge codes. EscolheDiaria and EscolheAssistencia each
// ask a question and, on Yes, put the plan's code for the guide and billing types into DIARIAAUTO
// or ASSISTAUTO. The parameterized test calls them directly; the last test goes through Confirmar,
// which decides whether a new period is offered them at all. The plan's HORAAUTO matters to both:
// without it the daily rate is not asked for, and it supplies the DIARIAHORA stored beside an
// assistance code.
const QString kDiaria = QStringLiteral("Deseja configurar Diaria automatica para este tratamento");
const QString kAssistencia = QStringLiteral("Deseja configurar Taxas de Asistencia automatica para este tratamento");
const QString kEnfermaria2 = QStringLiteral("Enfermaria 2 leitos?");

struct CasoCodigos {
    const char* nome;
    const char* guia;
    const char* fatura;
    bool apartamento;   // the plan's DIARIAAPT and ASSISTAPT filled
    ui::Button enfermaria2;   // the answer to the ward question (None: not asked)
    const char* diaria;
    const char* assistencia;
};

class CodigosAutomaticos : public Periodos, public ::testing::WithParamInterface<CasoCodigos> {};

TEST_P(CodigosAutomaticos, comeFromThePlanByGuideAndBillingType)
{
    const CasoCodigos& c = GetParam();
    // HORAAUTO has to be filled or the daily-rate question would not come. The codes name their
    // own column, so a wrong choice shows in the failure text; a false apartamento leaves both
    // apartment codes null.
    convenio({{"HORAAUTO", hora(7)}, {"DIARIAAPT", c.apartamento ? "D-APT" : QVariant()},
              {"ASSISTAPT", c.apartamento ? "A-APT" : QVariant()}, {"DIARIAENF2", "D-ENF2"}, {"DIARIAENF", "D-ENF"},
              {"DIARIAUTI", "D-UTI"}, {"ASSISTENF2", "A-ENF2"}, {"ASSISTENF", "A-ENF"}, {"ASSISTUTI", "A-UTI"}});
    internacao({{"TIPOGUIA", c.guia}, {"FATURA", c.fatura}});
    dialogs.expect(ui::Confirmation, kDiaria, ui::Button::Yes);
    // The ward question belongs to each of the two methods, so it is queued once here and once
    // more for the assistance fee.
    if (c.enfermaria2 != ui::Button::None)
        dialogs.expect(ui::Confirmation, kEnfermaria2, c.enfermaria2);
    form().EscolheDiaria();
    dialogs.expect(ui::Confirmation, kAssistencia, ui::Button::Yes);
    if (c.enfermaria2 != ui::Button::None)
        dialogs.expect(ui::Confirmation, kEnfermaria2, c.enfermaria2);
    form().EscolheAssistencia();

    EXPECT_EQ(periodoCampo("DIARIAAUTO").asString(), QString::fromLatin1(c.diaria)) << c.nome;
    EXPECT_EQ(periodoCampo("ASSISTAUTO").asString(), QString::fromLatin1(c.assistencia)) << c.nome;
    // The hour from which the charges run comes with an assistance code.
    EXPECT_EQ(periodoCampo("DIARIAHORA").isNull(), QString::fromLatin1(c.assistencia).isEmpty()) << c.nome;
    // A case without codes can leave the data set in Browse, where there is nothing to cancel;
    // otherwise the unposted codes are dropped.
    if (inter2().state() != db::State::Browse)
        inter2().cancel();
}

// Guide "1" with billing "1" asks about the beds only when the plan has apartment codes: Yes gives
// D-ENF2, No gives D-ENF, and without those codes nothing is asked or stored. Guide "4" takes the
// UTI codes with billing "3" or "4" but none with "1", while guide "+" takes them even with
// billing "1".
INSTANTIATE_TEST_SUITE_P(
    Periodos, CodigosAutomaticos,
    ::testing::Values(CasoCodigos{"wardTwoBeds", "1", "1", true, ui::Button::Yes, "D-ENF2", "A-ENF2"},
                      CasoCodigos{"wardMoreBeds", "1", "1", true, ui::Button::No, "D-ENF", "A-ENF"},
                      CasoCodigos{"apartment", "2", "1", true, ui::Button::None, "D-APT", "A-APT"},
                      CasoCodigos{"wardWithoutApartmentRateIntensive", "1", "2", false, ui::Button::None, "D-UTI", "A-UTI"},
                      CasoCodigos{"wardWithoutApartmentRateClinical", "1", "1", false, ui::Button::None, "", ""},
                      CasoCodigos{"intensiveGuide", "+", "1", true, ui::Button::None, "D-UTI", "A-UTI"},
                      CasoCodigos{"semiIntensive", "4", "3", true, ui::Button::None, "D-UTI", "A-UTI"},
                      CasoCodigos{"neuroIntensive", "4", "4", false, ui::Button::None, "D-UTI", "A-UTI"},
                      CasoCodigos{"surgicalCentreClinical", "4", "1", true, ui::Button::None, "", ""}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Periodos, noToTheAssistanceStillTakesThePlansHourForAFilledCode)
{
    convenio({{"HORAAUTO", hora(7, 30)}});
    internacao({{"ASSISTAUTO", "A-JA"}});
    // No keeps the code A-JA already there, yet the hour 7:30 is still copied: it depends on a
    // filled code, not on the answer.
    dialogs.expect(ui::Confirmation, kAssistencia, ui::Button::No);
    form().EscolheAssistencia();
    EXPECT_EQ(periodoCampo("ASSISTAUTO").asString(), "A-JA");
    EXPECT_EQ(periodoCampo("DIARIAHORA").asDateTime().time(), QTime(7, 30));
    inter2().cancel();
}

TEST_F(Periodos, aPlanWithoutAutomaticHourIsNeverAskedForTheDailyRate)
{
    internacao();
    form().EscolheDiaria();   // no box at all
    // Still in Browse, so the method returned without starting an edit.
    EXPECT_EQ(inter2().state(), db::State::Browse);
}

TEST_F(Periodos, aNewPeriodIsOfferedTheChargesUnlessSurgicalOrAnotherOpenPeriodHasThem)
{
    convenio({{"HORAAUTO", hora(7)}, {"DIARIAUTI", "D-UTI"}, {"ASSISTUTI", "A-UTI"}});
    // The record starts without a period, as the count of 1 after the first save shows.
    const int cps = internacao({}, {}, false);

    // A surgical period: no question.
    novoPeriodo();
    periodoCampo("TRATAMENTO").setAsInteger(3);
    periodoCampo("FATURA").setAsString("5");
    esperaGravado(3, referencia(), 10);
    form().Confirmar->click();
    ASSERT_EQ(contaPeriodos(cps), 1);

    // An intensive-care period: both questions, the codes stored.
    novoPeriodo();
    periodoCampo("TRATAMENTO").setAsInteger(2);
    periodoCampo("FATURA").setAsString("2");
    inicio(referencia(), 12);
    // The two questions are queued ahead of what the save itself expects, the daily rate before
    // the assistance fee.
    dialogs.expect(ui::Confirmation, kDiaria, ui::Button::Yes);
    dialogs.expect(ui::Confirmation, kAssistencia, ui::Button::Yes);
    esperaGravado(2, referencia(), 12);
    form().Confirmar->click();
    ASSERT_EQ(contaPeriodos(cps), 2);
    EXPECT_EQ(db::scalar(db(), "SELECT DIARIAAUTO FROM INTER2 WHERE CODIGOINT = :C AND TRATAMENTO = 2", {{"C", cps}}).toString(),
              "D-UTI");

    // That open period runs the charges: the next one is not asked.
    novoPeriodo();
    // Treatment 2 is still open and holds the codes, so no question is queued here although this
    // period is not surgical.
    periodoCampo("TRATAMENTO").setAsInteger(1);
    inicio(referencia(), 13);
    esperaGravado(1, referencia(), 13);
    form().Confirmar->click();
    EXPECT_EQ(contaPeriodos(cps), 3);
}

}  // namespace
}  // namespace periodostest
