// The tab bar, the two lists, go to and the record frames.
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>

#include "BoletimFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace boletimtest {
namespace {

// Works through the tabs of the surgical bulletin form: the lists of past and current surgeries,
// the jump to a number, the hover painting, the prescription button and the anaesthesia records.
// The form is the fixture's mesa, loaded for kAtendimento, and the lists and records are looked at
// after their tab has been made current. Rows are written with the fixture's helpers, and
// recarrega makes the form read them. The prescription case opens a kept instance in an MDI area
// instead of using mesa.
class Abas : public BoletimTest {};

TEST_F(Abas, lastSurgeriesListEveryBulletinOfThePatientOncePerPeriod)
{
    // An earlier stay of the patient, discharged.
    db::exec(db(), "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, DATASAIDA) "
                   "VALUES (701, 61, 20, 3, TIMESTAMP '2026-01-10 10:00')");
    // Two periods on the current stay make its bulletin a appear twice. The earlier stay has no
    // period and its bulletin b still appears once, so the list holds 3 rows. The bulletin of the
    // other patient does not count.
    periodo(kAtendimento, 41, 6);
    periodo(kAtendimento, 42, 2);
    const int a = boletim(kAtendimento);
    const int b = boletim(701);
    boletim(kOutroAtendimento);
    recarrega();
    mesa->PageBoletim->setCurrentWidget(mesa->TabUltimas);
    db::DataSet& l = *mesa->Boletim;
    ASSERT_EQ(l.recordCount(), 3);
    l.first();
    EXPECT_EQ(l.field("NUMERO").asInteger(), b);
    l.next();
    EXPECT_EQ(l.field("NUMERO").asInteger(), a);
    l.next();
    EXPECT_EQ(l.field("NUMERO").asInteger(), a);
}

TEST_F(Abas, hoverRepaintsOnlyWhenTheTabUnderTheMouseChanges)
{
    QTabBar* barra = mesa->PageBoletim->tabBar();
    // The form is sized and shown first so that the tabs have laid-out rectangles to aim at.
    mesa->resize(1400, 800);
    mesa->show();
    const QPoint primeira = barra->tabRect(0).center();
    const QPoint segunda = barra->tabRect(1).center();
    mesa->PageBoletimMouseMove(primeira);
    // One pixel further is still the same tab, so the repaint count stays at 1.
    mesa->PageBoletimMouseMove(primeira + QPoint(1, 0));
    EXPECT_EQ(mesa->FHoverIndex, 0);
    EXPECT_EQ(mesa->repinturasAbas, 1);
    mesa->PageBoletimMouseMove(segunda);
    EXPECT_EQ(mesa->FHoverIndex, 1);
    EXPECT_EQ(mesa->repinturasAbas, 2);
    mesa->PageBoletimMouseLeave();
    // A second leave changes nothing: the index is already -1, meaning no tab, and the count stops
    // at 3.
    mesa->PageBoletimMouseLeave();
    EXPECT_EQ(mesa->FHoverIndex, -1);
    EXPECT_EQ(mesa->repinturasAbas, 3);
}

TEST_F(Abas, currentSurgeriesAndGoToMoveToTheBulletin)
{
    const int a = boletim();
    const int b = boletim();
    // Starting on b makes the double click's move to a visible.
    mesa->NotaSala1->locate("NUMERO", b);
    mesa->PageBoletim->setCurrentWidget(mesa->TabCirurgiasAtuais);
    ASSERT_EQ(mesa->Cirurgias->recordCount(), 2);
    mesa->Cirurgias->first();
    mesa->GridListaDblClick();
    EXPECT_EQ(mesa->NotaSala1->field("NUMERO").asInteger(), a);
    dialogs.expectInput("Codigo...", QString::number(b));
    mesa->BotaoCodigoClick();
    EXPECT_EQ(mesa->NotaSala1->field("NUMERO").asInteger(), b);
    // No bulletin has this number, so the form must stay where it was, on b.
    dialogs.expectInput("Codigo...", QString("99999"));
    mesa->BotaoCodigoClick();
    EXPECT_EQ(mesa->NotaSala1->field("NUMERO").asInteger(), b);
}

TEST_F(Abas, tabChangeWithoutBulletinAsksForAnAttendance)
{
    // With no attendance loaded the change of tab brings up the message, yet the new tab still
    // becomes current.
    mesa->Carrega(0);
    dialogs.expect(ui::Information, QString::fromUtf8("Favor selecionar Primeiro um Prountuário"));
    mesa->PageBoletim->setCurrentWidget(mesa->TabProntuario);
    EXPECT_EQ(mesa->PageBoletim->currentWidget(), mesa->TabProntuario);
}

}  // namespace
}  // namespace boletimtest

namespace boletimtest {
namespace {

class Gerar : public BoletimTest {};

TEST_F(Gerar, createsABedRestPrescriptionWithItsWarningAndASecondClickOpensIt)
{
    Dados->medicoatualsistema = QString::number(kMedico);
    boletim();
    QMdiArea area;
    TBoletimCirurgico::Abre(area, kAtendimento);
    TBoletimCirurgico* kept = TBoletimCirurgico::Instancia();
    ASSERT_NE(kept, nullptr);
    dialogs.expect(ui::Warning, QString::fromUtf8("Prescrição criada com sucesso.\rNecessário completar a prescrição"));
    kept->Button5Click();
    ASSERT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", kAtendimento}}), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT REPOUSO FROM NOTAMED WHERE CODIGOCPS = :C", {{"C", kAtendimento}}).toString(),
              "No leito");
    // No dialog is announced for this click and the count stays at 1: the existing prescription is
    // opened, not created again.
    kept->Button5Click();
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", kAtendimento}}), 1);
    // The fixture's TearDown does not destroy the prescription form, so the test does it.
    TCad_NotaMed::Destroi();
}

}  // namespace
}  // namespace boletimtest

namespace boletimtest {
namespace {

class Anestesia : public BoletimTest {};

TEST_F(Anestesia, recordEntriesBelongToTheBulletinAndAreStoredAtOnce)
{
    const int n = boletim();
    mesa->PageBoletim->setCurrentWidget(mesa->TabAnestesista);
    ASSERT_TRUE(mesa->NotaSalaMM->active());
    mesa->NotaSalaMM->append();
    // The append itself fills in the bulletin's number and the time. The time can be compared
    // exactly because the fixture gives the form a clock that returns agora().
    EXPECT_EQ(mesa->NotaSalaMM->field("NOTASALA").asInteger(), n);
    EXPECT_EQ(mesa->NotaSalaMM->field("DATAHORA").asDateTime(), agora());
    mesa->NotaSalaMM->field("TIPO").setValue("PA");
    mesa->NotaSalaMM->field("QTDE").setValue(12.5);
    // Posting the entry is enough to store it; the bulletin is not saved.
    mesa->NotaSalaMM->post();
    EXPECT_EQ(support::countRows(db(), "NOTASALAMM", "NOTASALA = :N", {{"N", n}}), 1);
}

}  // namespace
}  // namespace boletimtest
