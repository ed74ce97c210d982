/*
 * Tests the ward tab, the alert tab and the professional's images tab over admissions made through
 * the Listas fixture. Each test inserts its wards, beds and patients, calls entraNoSistema and
 * then changes tabs, because the tab change is what opens, closes or checks the lists. The patient
 * picked by a double click is kept in the main window, and the alert tab works on that pick.
 */
#include <QPushButton>
#include <QTabWidget>

#include "ListasFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"

namespace listastest {
namespace {

class AlasAlerta : public Listas {};

// Follows the ward list and its dependent bed list: moving the cursor of Alas changes what Leitos
// holds, and leaving the tab closes both.
TEST_F(AlasAlerta, wardsWithActiveBedsAndTheirOccupiedBeds)
{
    const int clinica = ala("CLINICA");
    const int uti = ala("UTI");
    const int fechada = ala("FECHADA");
    // The ward's one bed is inactive, so FECHADA must be missing from the list of wards below.
    support::insertRow(db(), "LEITOS", {{"A_NOME", "F-01"}, {"A_GRUPO", fechada}, {"A_ATIVO", "N"}});
    const int c1 = leito(clinica, "C-01", "2");
    leito(clinica, "C-02");   // free
    const int u1 = leito(uti, "U-01");
    const int ana = paciente("ANA", QDate(2000, 1, 1));
    const int cpsAna = internacao(ana, c1);
    internacao(paciente("BETO"), u1);
    entraNoSistema();
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabPorAla);

    db::DataSet& alas = *Principal->Alas;
    ASSERT_TRUE(alas.active());
    QStringList nomes;
    for (alas.first(); !alas.eof(); alas.next())
        nomes << alas.field("A_NOME").asString();
    EXPECT_EQ(nomes, QStringList({"CLINICA", "UTI"}));

    // The loop above left the cursor at the end, so it is placed again before the beds are read.
    // CLINICA has two beds, but C-02 is free, hence one record.
    ASSERT_TRUE(alas.locate("A_ALA", clinica));
    db::DataSet& leitos = *Principal->Leitos;
    ASSERT_EQ(leitos.recordCount(), 1);
    EXPECT_EQ(leitos.field("A_NOME").asString(), "C-01");
    EXPECT_EQ(leitos.field("NOMEPAC").asString(), "ANA");
    // The expected age is worked out from today's date, so the check does not go out of date with
    // the patient's birthday.
    EXPECT_EQ(leitos.field("IDADE").asInteger(), IdadeAnos(QDate::currentDate(), QDate(2000, 1, 1)));
    EXPECT_EQ(leitos.field("A_NOME1").asString(), "PARTICULAR");
    EXPECT_EQ(Principal->w_LeitoAndar->text(), "2");
    EXPECT_EQ(Principal->w_LeitoAtendimento->text(), QString::number(cpsAna));

    ASSERT_TRUE(alas.locate("A_ALA", uti));
    EXPECT_EQ(leitos.field("NOMEPAC").asString(), "BETO");

    // The cursor was on UTI, where the double click would have picked BETO. Returning to CLINICA
    // makes ANA's bed the current one.
    ASSERT_TRUE(alas.locate("A_ALA", clinica));
    Principal->DBGrid2DblClick();
    // What is kept as the current patient is the number of the admission, not the patient's own
    // code.
    EXPECT_EQ(Principal->pacienteatual, cpsAna);
    EXPECT_EQ(Principal->NomePaciente->text(), QString("ANA, Atendimento:%1").arg(cpsAna));
    EXPECT_EQ(Principal->PanelPaciente->toolTip(), "Nasc:01/01/2000");

    // Back on "Internados" the ward lists are closed.
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    EXPECT_FALSE(alas.active());
    EXPECT_FALSE(leitos.active());
    EXPECT_TRUE(Principal->LeitoPac->active());
}

// Goes through the whole cycle of the note: refused without a patient, then edited and saved, then
// edited and cancelled.
TEST_F(AlasAlerta, alertTabNeedsAPickAndEditsThePatientsNote)
{
    const int clinica = ala("CLINICA");
    // Every column the patient's rules require for a save.
    const int pac = paciente("ANA", QDate(1980, 5, 17),
                             {{"ENDERECO", "RUA DAS FLORES"}, {"SEGURADO", "ANA"}, {"GAVETA", 1}, {"GAVETA1", 1},
                              {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"ATIVO", "S"}, {"CODIGO", 7}, {"A_CODIGO1", 7}});
    const int cps = internacao(pac, leito(clinica, "C-01"));
    entraNoSistema();
    // The message has to be scripted before the tab change, since the change itself raises it.
    dialogs.expect(ui::Information, SemPaciente);
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabAlerta);
    dialogs.verify();

    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    // The double click takes the current row of the list, so the cursor is placed on the admission
    // first.
    ASSERT_TRUE(Principal->LeitoPac->locate("CODIGOCPS", cps));
    Principal->DBGridPacientesDblClick();
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabAlerta);
    // The buttons follow the state of the record: while browsing just BitBtn8 is enabled, and once
    // the edit begins it gives way to the save button.
    EXPECT_TRUE(Principal->BitBtn8->isEnabled());
    EXPECT_FALSE(Principal->BotaoAlerta->isEnabled());
    EXPECT_FALSE(Principal->BotaoAtertaCancela->isEnabled());

    Principal->BitBtn8Click();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Edit);
    EXPECT_FALSE(Principal->BitBtn8->isEnabled());
    EXPECT_TRUE(Principal->BotaoAlerta->isEnabled());
    Principal->EditAviso->setPlainText("ALERGIA A DIPIRONA");
    Principal->BotaoAlertaClick();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    // Read back by a query on the table, so the check proves that the note was stored and not
    // merely left in the editor.
    const QString nota = db::scalar(db(), "SELECT OBSERVACAOMED FROM PACIENTE WHERE CODIGOPAC = :P", {{"P", pac}}).toString();
    EXPECT_TRUE(nota.contains("ALERGIA A DIPIRONA"));

    Principal->BitBtn8Click();
    Principal->EditAviso->setPlainText("OUTRA");
    Principal->BotaoAtertaCancelaClick();
    // Cancelling must bring back the saved note in place of "OUTRA", which was never posted.
    EXPECT_TRUE(Principal->EditAviso->toPlainText().contains("ALERGIA A DIPIRONA"));
}

// Until it is registered the frame exists but is disabled, so code may rely on the pointer, and
// opening the tab must work with nothing to load.
TEST_F(AlasAlerta, theProfessionalsImagesTabHostsTheEmptyFrameUntilTheBankRegistersIt)
{
    entraNoSistema();
    ASSERT_NE(Principal->BancoImagens1, nullptr);
    EXPECT_FALSE(Principal->BancoImagens1->isEnabled());
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabSheetImag);   // nothing to reload, no failure
}

}  // namespace
}  // namespace listastest
