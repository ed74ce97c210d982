// The appointment book's shortcuts to the patient registry, the attendance made from an
// appointment and a service's collection instructions.
#include <QAction>
#include <QLabel>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "reception/agenda/xRegMarcacaoComprovante.h"
#include "registry/Pacientes.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaoatalhostest {
namespace {

using regmarcacaotestes::AbreODia;

constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);

class RegMarcacaoAtalhos : public dadostest::ProgramaTest {
protected:
    RegMarcacaoAtalhos() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        // The booked appointment, with patient 60. The next row is a free slot without a patient
        // code, for the cases where there is no record to open.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", kDia}, {"HORA", QTime(8, 0)},
                                              {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", 60}, {"PACIENTE", "ANA"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", QTime(8, 30)}, {"STATUS", 1}, {"CODIGO", kUsuario}});
    }
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        // A test may end with the patient's record in edit. It is cancelled before the forms go;
        // the checks before it cover a data module that was not created and a table that is not
        // open.
        if (Dados && Dados->Paciente->active() && Dados->Paciente->state() != db::State::Browse)
            Dados->Paciente->cancel();
        form_.reset();
        // Cad_Pacientes is global, and the tests expect it to be null until a shortcut opens the
        // registry, so one left over would disturb the next test.
        DestroiCad_Pacientes();
        ProgramaTest::TearDown();
    }
    TRegMarcacao& abreEm(int numero)
    {
        form_ = AbreODia(kMedico, kDia);
        // Shown explicitly, because the tests check whether a shortcut hides the book or leaves it
        // visible.
        form_->show();
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(RegMarcacaoAtalhos, changingThePatientsRecordFromAFreeSlotOrABookedOne)
{
    entraMestre();
    TRegMarcacao& f = abreEm(2);
    dialogs.expect(ui::Error, QStringLiteral("Registro sem Codigo do Paciente"));
    f.AlterarFichadoPaciente1->trigger();
    // Settles the expected error before the second trigger, which should raise none.
    dialogs.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Cad_Pacientes, nullptr);

    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    f.AlterarFichadoPaciente1->trigger();
    ASSERT_NE(Cad_Pacientes, nullptr);
    // The registry's back button carries the name of the form it was opened from.
    EXPECT_EQ(Cad_Pacientes->w_Voltar->text(), "RegMarcacao");
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 60);
    // This shortcut opens the record for change and hides the book. The other one, tested below,
    // leaves the record in browse and the book visible.
    EXPECT_EQ(Dados->Paciente->state(), db::State::Edit);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RegMarcacaoAtalhos, goingToTheRegistryLeavesTheBookOpen)
{
    entraMestre();
    TRegMarcacao& f = abreEm(1);
    f.IrparaocadastrodoPaciente1->trigger();
    ASSERT_NE(Cad_Pacientes, nullptr);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 60);
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(RegMarcacaoAtalhos, theAttendanceOfAnAppointmentIgnoresInpatientOnes)
{
    TRegMarcacao& f = abreEm(1);
    // Zero means that no attendance was found for the appointment.
    EXPECT_EQ(f.BuscaCPSMarcacao(), 0);
    // The attendance is linked to the appointment, but its CODIGOPLA of 3 makes it an inpatient
    // one, so the search still returns 0. The one inserted below with 1 is found.
    const int internado = insereAtendimento(60, kMedico, kDia, {{"MARCACAO", 1}, {"CODIGOPLA", 3}});
    EXPECT_EQ(f.BuscaCPSMarcacao(), 0);
    const int ambulatorio = insereAtendimento(60, kMedico, kDia, {{"MARCACAO", 1}, {"CODIGOPLA", 1}});
    // If the two codes were equal, the next check couldn't tell which attendance had been found.
    ASSERT_NE(internado, ambulatorio);
    EXPECT_EQ(f.BuscaCPSMarcacao(), ambulatorio);
    // Besides returning the code, the search leaves CPS1 on the attendance it found.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), ambulatorio);
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // The free slot has no attendance, and the result of the earlier search must not remain.
    EXPECT_EQ(f.BuscaCPSMarcacao(), 0);
}

TEST_F(RegMarcacaoAtalhos, collectionInstructionsOfAServiceWithOnlyATemperature)
{
    // With TEMPERATURA as the one instruction filled in, the text must be that single line, with
    // no blank lines or headings for the others. Service 701 doesn't exist and gives an empty
    // text.
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 700}, {"A_NOME", "GLICEMIA"}, {"TEMPERATURA", "2 A 8 GRAUS"}});
    EXPECT_EQ(TextoColetaServico(*Dados, 700), "Temperatura da Amostra: 2 A 8 GRAUS");
    EXPECT_EQ(TextoColetaServico(*Dados, 701), "");
}

}  // namespace
}  // namespace regmarcacaoatalhostest
