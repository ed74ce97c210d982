// Tab "Convênio": restrictions, accreditations and billing identities of a professional.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "ProfissionaisFixture.h"

namespace profissionaistest {
namespace {

// Tests the plan tab of the professional's form: restrictions in MedicoResp, accreditations in
// DefProf4 and billing identities in MedicoCobranca. A test that uses the tab calls abre first,
// which seeds plans 2 and 3, three attendance types and professional 3, then brings the tab to the
// front. A plan counts as released while the professional has no restriction row for it, and
// liberados reads that list. Results are checked on the datasets and by counting stored rows.
class Convenios : public ProfissionalTest {
protected:
    void abre()
    {
        convenio({{"A_NOME", "ASSIM SAUDE"}}, 2);
        convenio({{"A_NOME", "BRADESCO"}}, 3);
        linha("TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        linha("TIPO", {{"TIPO", 2}, {"DESCRICAO", "EMERGENCIA"}});
        linha("TIPO", {{"TIPO", 3}, {"DESCRICAO", "INTERNAMENTO"}});
        medico(3, "ANA");
        entraMestre();
        form().FormActivate();
        form().PageControl1->setCurrentWidget(form().Tela4);
        ASSERT_TRUE(form().MedicoResp->active());
    }
    QList<int> liberados()
    {
        QList<int> planos;
        db::DataSet& l = *form().ConvLiberado;
        // Reopening runs the query again, so the list reflects restrictions stored since the last
        // read.
        l.close();
        l.open();
        for (l.first(); !l.eof(); l.next())
            planos << l.field("CONVENIO").asInteger();
        return planos;
    }
};

TEST_F(Convenios, blockingAllGivesThreeRowsPerPlanOnceAndLeavesNoPlanReleased)
{
    abre();
    // The list does not follow the plan number: ASSIM SAUDE (2) comes before BRADESCO (3), and
    // plan 1 is last.
    EXPECT_EQ(liberados(), (QList<int>{2, 3, 1}));
    form().BloquearTodosClick();
    // Three plans by three attendance types give 9 rows, and a second click must add none.
    EXPECT_EQ(conta("MEDICOREST", "A_MEDICOS = 3"), 9);
    for (int plano : {1, 2, 3})
        EXPECT_EQ(conta("MEDICOREST", "A_MEDICOS = 3 AND CONVENIO = :C", {{"C", plano}}), 3) << plano;
    EXPECT_EQ(form().MedicoResp->recordCount(), 9);
    form().BloquearTodosClick();
    EXPECT_EQ(conta("MEDICOREST", "A_MEDICOS = 3"), 9);
    EXPECT_TRUE(liberados().isEmpty());
}

TEST_F(Convenios, aPlanRestrictedForOneTypeIsNotReleasedAndKeepsItsOneRow)
{
    abre();
    db::DataSet& r = *form().MedicoResp;
    r.append();
    r.field("CONVENIO").setValue(2);
    EXPECT_EQ(r.field("A_NOME").asString(), "ASSIM SAUDE");
    r.field("TIPO").setValue(2);
    r.post();
    EXPECT_EQ(liberados(), (QList<int>{3, 1}));
    form().BloquearTodosClick();
    EXPECT_EQ(conta("MEDICOREST", "A_MEDICOS = 3 AND CONVENIO = 2"), 1);
    // Plan 2 already has a row, so it is skipped as a whole and not completed: 1 + 2 x 3 = 7.
    EXPECT_EQ(conta("MEDICOREST", "A_MEDICOS = 3"), 7);
}

TEST_F(Convenios, anUnknownPlanIsRefused)
{
    abre();
    for (db::DataSet* ds : {form().MedicoResp, form().DefProf4}) {
        ds->append();
        dialogs.expect(ui::Error, "Convênio não Cadastrado");
        EXPECT_THROW(ds->field("CONVENIO").setValue(99), db::Abort);
        EXPECT_TRUE(ds->field("CONVENIO").isNull());
        // The refused value leaves the new row pending, so it is cancelled before the next dataset
        // is tried.
        ds->cancel();
    }
}

TEST_F(Convenios, aNewAccreditationIsOutpatientForTwentyFourMonths)
{
    abre();
    db::DataSet& a = *form().DefProf4;
    a.append();
    EXPECT_EQ(a.field("A_MEDICOS").asInteger(), 3);
    EXPECT_EQ(a.field("AMB").asString(), "S");
    EXPECT_EQ(a.field("INICIO").asDate(), QDate::currentDate());
    EXPECT_EQ(a.field("FIM").asDate(), QDate::currentDate().addMonths(24));
    a.field("CONVENIO").setValue(1);
    a.field("MOEDA").setValue(4);
    form().LimpaMoedaClick();
    EXPECT_TRUE(a.field("MOEDA").isNull());
    a.post();
    EXPECT_EQ(conta("DEFPROF4", "A_MEDICOS = 3 AND CONVENIO = 1 AND MOEDA IS NULL"), 1);
    // Clearing the currency needs a row being edited or inserted; after the post there is none, so
    // the call throws.
    EXPECT_THROW(form().LimpaMoedaClick(), db::DataError);
}

TEST_F(Convenios, theTwentyNinthOfFebruaryEndsOnTheTwentyEighth)
{
    // February 2026 has no 29th, so adding 24 months falls back to the 28th. The reverse does not
    // hold: a start on 28 February 2026 ends on the 28th even though 2028 is a leap year.
    EXPECT_EQ(TCad_Medicos::FimCredenciamento(QDate(2024, 2, 29)), QDate(2026, 2, 28));
    EXPECT_EQ(TCad_Medicos::FimCredenciamento(QDate(2026, 2, 28)), QDate(2028, 2, 28));
    EXPECT_EQ(TCad_Medicos::FimCredenciamento(QDate(2025, 1, 31)), QDate(2027, 1, 31));
}

TEST_F(Convenios, aBillingIdentityChecksItsDocumentsAndMayHaveNone)
{
    abre();
    db::DataSet& c = *form().MedicoCobranca;
    c.append();
    c.field("CONVENIO").setValue(1);
    dialogs.expect(ui::Warning, "AtençãoDeve-se Digitar CPF Valido\rsem ., / ou - ");
    // Two checks with separate messages: "123" fails on its length, while 52998224726 has its 11
    // digits but a wrong last check digit, which should be 5. The CNPJ pair works alike, with 13
    // digits and then a wrong final 2.
    EXPECT_THROW(c.field("CPF").setValue("123"), db::Abort);
    dialogs.expect(ui::Warning, "Número de C.P.F. Invalido.");
    EXPECT_THROW(c.field("CPF").setValue("52998224726"), db::Abort);
    dialogs.expect(ui::Warning, "AtençãoDeve-se Digitar CNPJ\rValido, sem ., / ou - ");
    EXPECT_THROW(c.field("CNPJ").setValue("1122233300018"), db::Abort);
    dialogs.expect(ui::Warning, "Número de C.N.P.J. Invalido.");
    EXPECT_THROW(c.field("CNPJ").setValue("11222333000182"), db::Abort);
    c.field("CREDENCIADO").setValue("A-77");
    c.post();
    EXPECT_EQ(conta("MEDICOCOBRANCA", "A_MEDICOS = 3 AND CPF IS NULL AND CNPJ IS NULL AND CREDENCIADO = 'A-77'"), 1);
}

}  // namespace
}  // namespace profissionaistest
