// An appointment found by its number, and an appointment linked to an attendance with
// the refusals of the link.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaonumerotest {
namespace {

using regmarcacaotestes::AbreODia;

// Drives the book's search by number and its link button against three seeded appointments under
// two professionals. A test opens the book through abreEm, which also places the shared
// Dados->Marcacao dataset on a chosen appointment. Replies to the input box, the message boxes and
// the attendance picker are queued before the click or trigger that raises them. The outcome of a
// search is read from the form and that dataset, and the outcome of a link from the MARCACAO
// column of CPS1.
constexpr int kMedico = 12;
constexpr int kOutroMedico = 13;
const QDate kDia(2026, 3, 10);

class RegMarcacaoNumero : public dadostest::ProgramaTest {
protected:
    RegMarcacaoNumero() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        for (int medico : {kMedico, kOutroMedico})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", medico}, {"A_NOME", QStringLiteral("DR %1").arg(medico)},
                                                 {"ATIVO", "S"}, {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "BIA"}});
        // Appointments 1 and 2 share professional and day, so opening that day loads two rows.
        // Appointment 3 differs in both, so finding it has to move the calendar and the
        // professional together.
        marcacao(1, kMedico, kDia, QTime(8, 0), 60, "ANA");
        marcacao(2, kMedico, kDia, QTime(8, 30), 61, "BIA");
        marcacao(3, kOutroMedico, kDia.addDays(1), QTime(9, 0), 60, "ANA");
    }
    void marcacao(int numero, int medico, const QDate& dia, const QTime& hora, int codigopac, const char* nome)
    {
        support::insertRow(db(), "MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", medico}, {"DATA", dia}, {"HORA", hora},
                                              {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", codigopac},
                                              {"PACIENTE", nome}});
    }
    void ligaRegras() override
    {
        // The handler captures nothing and looks Dados up when a post happens, so it works on the
        // instance alive at that moment.
        Dados->CPS1->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    }
    void TearDown() override
    {
        // The pending appointment is cancelled and the form destroyed before the base teardown,
        // because the form works on the shared Dados datasets.
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    TRegMarcacao& abreEm(int numero)
    {
        form_ = AbreODia(kMedico, kDia);
        // The day opened is that of kMedico on kDia, so numero must be 1 or 2. A non-fatal EXPECT
        // is used because ASSERT needs a function returning void.
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    void busca(const QString& numero)
    {
        // Needs form_ already set by abreEm. A number that should raise a warning also needs that
        // warning queued by the caller, which is why the unknown-number case does not come through
        // here.
        dialogs.expectInput(QStringLiteral("Número"), numero);
        form_->BuscarMarcaoporCdigo1->trigger();
    }
    // The picker answered with the attendance `cps` of the patient `nome`.
    void escolhe(const char* nome, int codigopac, int cps)
    {
        // The lambda runs later, when the picker opens, so it copies its arguments; nome must
        // outlive it, as a string literal does. The patient is located in Query1 before the
        // attendance in Consulta, and the double click then confirms the choice.
        modal.answer<TConsultaAPac>([=](TConsultaAPac& c) {
            EXPECT_EQ(c.windowTitle(), "Cadastro de CPS");
            c.w_Busca->setText(QString::fromLatin1(nome));
            c.Pesquisa();
            EXPECT_TRUE(c.Query1->locate("CODIGOPAC", codigopac));
            EXPECT_TRUE(c.Consulta->locate("CODIGOCPS", cps));
            c.DBGrid2DblClick();
        });
    }
    // A null result means that the attendance carries no appointment.
    QVariant ligada(int cps) { return coluna("CPS1", "MARCACAO", "CODIGOCPS", cps); }

    ui::testing::ScriptedModal modal;
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(RegMarcacaoNumero, aNumberOfTheLoadedDayMovesTheGrid)
{
    abreEm(1);
    busca("2");
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), 2);
    // Still the two rows of the day: a number already loaded moves the current row without
    // replacing the list.
    EXPECT_EQ(Dados->Marcacao->recordCount(), 2);
}

TEST_F(RegMarcacaoNumero, anotherDaysNumberShowsThatAppointmentOnly)
{
    TRegMarcacao& f = abreEm(1);
    busca("3");
    EXPECT_EQ(f.w_Data->selectedDate(), kDia.addDays(1));
    EXPECT_EQ(f.w_Medicos->currentData().toInt(), kOutroMedico);
    EXPECT_EQ(f.w_Codigo->text(), "13");
    EXPECT_EQ(Dados->Marcacao->recordCount(), 1);
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), 3);
}

TEST_F(RegMarcacaoNumero, invalidEmptyAndUnknownNumbers)
{
    abreEm(1);
    dialogs.expectInput(QStringLiteral("Número"), QStringLiteral("12a"));
    dialogs.expect(ui::Warning, QStringLiteral("O valor digitado não é um número válido!"));
    form_->BuscarMarcaoporCdigo1->trigger();
    busca("");
    // std::nullopt is a box left without an answer, as opposed to the empty text just before.
    // Neither has a warning queued, and appointment 1 stays current after both.
    dialogs.expectInput(QStringLiteral("Número"), std::nullopt);
    form_->BuscarMarcaoporCdigo1->trigger();
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), 1);

    dialogs.expectInput(QStringLiteral("Número"), QStringLiteral("999"));
    dialogs.expect(ui::Warning, QStringLiteral("Marcação não encontrada!"));
    form_->BuscarMarcaoporCdigo1->trigger();
    dialogs.verify();
    EXPECT_EQ(Dados->Marcacao->recordCount(), 2);   // the calendar's day again
}

TEST_F(RegMarcacaoNumero, linkingAnAttendanceAndItsRefusals)
{
    // Measured against appointment 1 (patient 60, professional 12), deAna matches, deBia differs
    // in the patient and deOutro in the professional, so a refusal has a single cause.
    const int deAna = insereAtendimento(60, kMedico, kDia);
    const int deBia = insereAtendimento(61, kMedico, kDia);
    const int deOutro = insereAtendimento(60, kOutroMedico, kDia);
    TRegMarcacao& f = abreEm(1);

    // Another professional without the right.
    escolhe("ANA", 60, deOutro);
    dialogs.expect(ui::Error, QStringLiteral("Médico da marcação está diferente do Profissional da Conta!"));
    f.SpeedButton2->click();
    dialogs.verify();
    EXPECT_TRUE(ligada(deOutro).isNull());

    // The plain link.
    escolhe("ANA", 60, deAna);
    f.SpeedButton2->click();
    EXPECT_EQ(ligada(deAna).toInt(), 1);

    // Already linked: without the right the other appointment is shown and nothing changes.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    // Appointment 2 belongs to patient 61. Giving it patient 60 removes the patient mismatch and
    // leaves the existing link as the obstacle. The change bypasses the dataset, hence the commit
    // and refresh before the row is located again.
    db::exec(db(), "UPDATE MARCACAO SET CODIGOPAC = 60 WHERE NUMERO = 2");
    db().defaultTransaction().commitRetaining();
    Dados->Marcacao->refresh();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    escolhe("ANA", 60, deAna);
    // The text describes appointment 1, the holder of the link, although 2 is the current row.
    dialogs.expect(ui::Information, QStringLiteral("CPS nº: %1 já associado a uma marcação nº: 1\rProfissional:12- DR 12\r"
                                                   "Paciente:60- ANA\rData:10/03/2026\rHorario:08:00\rImpossível reassociar")
                                        .arg(deAna));
    f.SpeedButton2->click();
    dialogs.verify();
    EXPECT_EQ(ligada(deAna).toInt(), 1);

    // Another patient: refused even with the right (the master user holds every right).
    entraMestre();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    escolhe("BIA", 61, deBia);
    dialogs.expect(ui::Error, QStringLiteral("C.P.S. inconsistente. Paciente Diferente"));
    f.SpeedButton2->click();
    dialogs.verify();
    EXPECT_TRUE(ligada(deBia).isNull());

    // With the right it moves to this appointment.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    escolhe("ANA", 60, deAna);
    dialogs.expect(ui::Information, QStringLiteral("A marcação será  Associada a outra CPS(Atendimento! )"));
    f.SpeedButton2->click();
    dialogs.verify();
    // The attendance stores a single appointment number, so writing 2 over 1 also releases
    // appointment 1.
    EXPECT_EQ(ligada(deAna).toInt(), 2);
}

}  // namespace
}  // namespace regmarcacaonumerotest
