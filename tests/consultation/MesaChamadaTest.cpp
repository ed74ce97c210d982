// The desk's office call of the patient of the attendance list.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/devices/PainelChamada.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/util/IniFile.h"

namespace {

using mesatest::MesaTest;

// Clicks the desk's call button and checks what it leaves behind: caller, office and time in the
// CPS1 row, the message for the call panel, and the dialogs shown. The fixture creates one
// attendance, makes it current and installs a simulated panel, whose recorded messages give back
// address, port and bytes. Tests that call from the attendance list get their desk from
// mesaNaLista, which reloads the list; the agenda test builds its own and stands on a row of
// Dados->Marcacao. Settings and earlier calls are written before the desk is built.
class MesaChamada : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The protocol is handed a pointer to a member of this fixture, so TearDown has to take it
        // out again before the fixture is destroyed.
        devices::ProtocoloPainelChamada::instala(&painel);
        codigocps = atendimento();
        posiciona(codigocps);
    }
    void TearDown() override
    {
        devices::ProtocoloPainelChamada::instala(nullptr);
        MesaTest::TearDown();
    }
    // The desk on its attendance list, standing on the test's attendance.
    TCad_CPSMed& mesaNaLista()
    {
        TCad_CPSMed& m = criaMesa();
        ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
        m.PageControl11()->setCurrentWidget(m.pagListapaciente());
        // Closed, rebuilt and reopened, so that the list reads the rows as the test has just left
        // them.
        m.ListaPaciente()->close();
        m.CarregaListaPacientes();
        m.ListaPaciente()->open();
        EXPECT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", codigocps));
        return m;
    }
    QVariant chamador() { return coluna("CPS1", "CHAMADORPROF", "CODIGOCPS", codigocps); }

    devices::PainelChamadaSimulado painel;
    int codigocps = 0;
};

TEST_F(MesaChamada, aFirstCallWritesWhoAndWhereAndSendsTheOfficeAndTheListsName)
{
    IniUser->writeString("main", "consultorio", "12");
    IniUser->writeString("chamador", "ip", "127.0.0.1");
    IniUser->writeString("chamador", "porta", "2500");
    TCad_CPSMed& m = mesaNaLista();
    m.ChamarPaciente()->click();
    EXPECT_EQ(chamador().toInt(), kMedico);
    EXPECT_EQ(coluna("CPS1", "CONSULTORIO", "CODIGOCPS", codigocps).toString(), "12");
    EXPECT_FALSE(coluna("CPS1", "CHAMADORHORA", "CODIGOCPS", codigocps).isNull());
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].endereco, "127.0.0.1");
    EXPECT_EQ(painel.mensagens[0].porta, 2500);
    // Prefix, office and name follow each other without a separator: office 12 and JOSE DA SILVA
    // give MD*12JOSE DA SILVA.
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("MD*12JOSE DA SILVA"));
    // The button rests for the two seconds of the call.
    EXPECT_FALSE(m.ChamarPaciente()->isEnabled());
    EXPECT_TRUE(m.FimChamada()->isActive());
    EXPECT_EQ(m.FimChamada()->interval(), 2000);
    // The timer's handler is called directly, so the test need not wait two seconds to see the
    // button come back.
    m.FimChamadaTimer();
    EXPECT_TRUE(m.ChamarPaciente()->isEnabled());
}

TEST_F(MesaChamada, withoutAnAddressInUserIniTheConfigIniPanelOnItsDefaultsIsCalled)
{
    // Nothing is written to IniUser here, so the call uses port 2411 and office 1, against 2500
    // and 12 in the test above.
    TCad_CPSMed& m = mesaNaLista();
    m.ChamarPaciente()->click();
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].endereco, "127.0.0.1");
    EXPECT_EQ(painel.mensagens[0].porta, 2411);
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("MD*1JOSE DA SILVA"));
}

TEST_F(MesaChamada, aRepeatedCallAsksNamingTheCallerAndNoLeavesEverything)
{
    // A fixed moment gives the question an exact text, and would be overwritten if the call were
    // stored again.
    const QDateTime antes(QDate(2026, 3, 4), QTime(10, 11, 12));
    const struct {
        int quem;
        const char* nome;
    } casos[] = {{kMedico, "Você mesmo!"}, {kOutroMedico, "9"}};
    for (const auto& c : casos) {
        db::exec(db(), "UPDATE CPS1 SET CHAMADORPROF = :P, CHAMADORHORA = :H WHERE CODIGOCPS = :C",
                 {{"P", c.quem}, {"H", antes}, {"C", codigocps}});
        TCad_CPSMed& m = mesaNaLista();
        dialogs.expect(ui::Confirmation,
                       QStringLiteral("Atendimento já foi Chamado por outro profissional.\rProfissional: ") +
                           QString::fromUtf8(c.nome) + "\rChamado em 04/03/2026 10:11:12\rDeseja chamar novamente?", ui::Button::No)
            ;
        m.ChamarPaciente()->click();
        // Answering No keeps caller and time, sends nothing and leaves the button enabled, without
        // the two-second rest.
        EXPECT_EQ(chamador().toInt(), c.quem);
        EXPECT_EQ(coluna("CPS1", "CHAMADORHORA", "CODIGOCPS", codigocps).toDateTime(), antes);
        EXPECT_TRUE(painel.mensagens.empty());
        EXPECT_TRUE(m.ChamarPaciente()->isEnabled());
        EXPECT_EQ(m.ListaPaciente()->field("CODIGOCPS").asInteger(), codigocps);
    }
}

TEST_F(MesaChamada, aPanelThatRefusesTheConnectionIsBusyAndTheCallStaysWritten)
{
    devices::ProtocoloPainelChamada::instala(nullptr);
    quint16 porta = 0;
    {
        // Listening makes the system pick a free port. Leaving the block destroys the server, so
        // the number is known but nothing listens there and a connection is refused.
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost);
        porta = livre.serverPort();
    }
    IniUser->writeString("chamador", "ip", "127.0.0.1");
    IniUser->writeString("chamador", "porta", QString::number(porta));
    TCad_CPSMed& m = mesaNaLista();
    dialogs.expect(ui::Information, "Painel de Chamada Ocupado. tentar\rNovamente em instantes");
    m.ChamarPaciente()->click();
    EXPECT_EQ(chamador().toInt(), kMedico);
}

TEST_F(MesaChamada, fromTheAgendaTheAppointmentsAttendanceIsLookedUpInTheList)
{
    // Appointment 1 carries CODIGOCPS, its link to the attendance; appointment 2 has neither that
    // nor a patient code.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"CODIGO", kUsuario}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}, {"CODIGOPAC", kPaciente},
                                          {"PACIENTE", "JOSE DA SILVA"}, {"CODIGOCPS", codigocps}});
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"CODIGO", kUsuario}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}, {"PACIENTE", "SEM FICHA"}});
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
    m.PageControl11()->setCurrentWidget(m.TabPacientesMarcados());
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    dialogs.expect(ui::Information, "Não Encontrei o atendimento registrado para o paciente pela recepção");
    m.ChamarPaciente()->click();
    // The failed lookup must send nothing, so the single message counted below comes from the
    // second click.
    EXPECT_TRUE(painel.mensagens.empty());

    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    m.ChamarPaciente()->click();
    // The attendance is looked up in the list, yet the agenda must stay the page on screen.
    EXPECT_EQ(m.PageControl11()->currentWidget(), m.TabPacientesMarcados());
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("MD*1JOSE DA SILVA"));
}

}  // namespace
