// The appointment list's call of the patient to the waiting-room panel: the room of the
// run, the earlier call released, the text on the wire and the repeat.
#include <QAction>
#include <QCalendarWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/util/IniFile.h"

namespace {

using mesatest::MesaTest;

// A panel on loopback: what each connection wrote, in order; connections that wrote
// nothing (the desk's check of the address at creation) are left out.
class PainelLoopback {
public:
    // With no port given the system picks a free one, so the server must already be listening when
    // porta() is asked for it.
    PainelLoopback() { servidor.listen(QHostAddress::LocalHost); }
    quint16 porta() const { return servidor.serverPort(); }
    // Collects until 200 ms pass without a new connection. The list accumulates over calls and is
    // returned whole, so after one call and one repeat the second reading has size 2, not 1.
    QList<QByteArray> mensagens()
    {
        while (servidor.waitForNewConnection(200)) {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                QByteArray dados;
                // A message is complete when the sender disconnects or stays silent for 500 ms, so
                // one sent in several pieces is still joined.
                while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(500))
                    dados += s->readAll();
                // Bytes that arrived together with the disconnection are still buffered after the
                // loop ends.
                dados += s->readAll();
                if (!dados.isEmpty())
                    recebidas.append(dados);
                delete s;
            }
        }
        return recebidas;
    }

private:
    QTcpServer servidor;
    QList<QByteArray> recebidas;
};

// Fixture with one room, number 2, and the user's panel address pointing at the loopback server.
// The room dialog is replaced by a hook that returns sala when called, so a test can change the
// room, or empty it to act as a cancelled dialog.
class MesaChamadaSala : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        support::insertRow(db(), "SALA", {{"SALA", 2}, {"NOME", "Consultório 2"}, {"TIPO", "C"}});
        parametroUsuario("paineldechamada", "S");
        IniUser->writeString("main", "painelchamada", "127.0.0.1");
        IniUser->writeString("main", "painelchamadaporta", QString::number(painel.porta()));
        Ganchos_CPSMed().InformeConsultorio = [this] { return sala; };
    }
    // Books an appointment for today with STATUS 2, the ready state to which a released call
    // returns, and gives back its NUMERO.
    int marcacao(const QString& paciente, const QTime& hora)
    {
        return support::insertRow(db(), "MARCACAO",
                                  {{"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())}, {"HORA", hora},
                                   {"CODIGOPAC", kPaciente}, {"PACIENTE", paciente}, {"STATUS", 2}, {"CODIGO", kUsuario},
                                   {"CONVENIO", 1}},
                                  "NUMERO")
            .toInt();
    }
    // The appointments are committed before the desk exists; the click on today's date then brings
    // them into the list that chama searches.
    TCad_CPSMed& mesaNaAgenda()
    {
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        ui::testing::clicaNoDia(*m.w_Data(), QDate::currentDate());
        return m;
    }
    void chama(TCad_CPSMed& m, int numero)
    {
        // The call acts on the current appointment, so the dataset is moved there first. A failed
        // assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        m.ChamarPaciente1Click();
    }
    int status(int numero) { return coluna("MARCACAO", "STATUS", "NUMERO", numero).toInt(); }

    PainelLoopback painel;
    std::optional<int> sala = 2;
};

TEST_F(MesaChamadaSala, theCallSendsTheBookedNameAndTheRoomInTheWindowsCodePage)
{
    const int n = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    TCad_CPSMed& m = mesaNaAgenda();
    chama(m, n);
    EXPECT_EQ(status(n), 10);
    EXPECT_EQ(coluna("MARCACAO", "SALA", "NUMERO", n).toString(), "2");
    // Name and room are separated by a semicolon, one byte per letter: É is C9 and ó is F3, where
    // UTF-8 would use two bytes for each.
    EXPECT_EQ(painel.mensagens(), QList<QByteArray>{QByteArray("JOS\xC9 DA SILVA;Consult\xF3rio 2")});
    EXPECT_TRUE(m.TimerChamada()->isActive());
    // The repeat is due every 45 seconds.
    EXPECT_EQ(m.TimerChamada()->interval(), 45000);
}

TEST_F(MesaChamadaSala, withThePanelSwitchedOffTheAppointmentIsCalledAndNothingSent)
{
    const int n = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    TCad_CPSMed& m = mesaNaAgenda();
    // The "S" written in SetUp is removed and the parameters cleared before "N" goes in, so the
    // two values never coexist.
    db::exec(db(), "DELETE FROM USUARIOCONFIG");
    limpaParametros();
    parametroUsuario("paineldechamada", "N");
    chama(m, n);
    EXPECT_EQ(status(n), 10);
    EXPECT_TRUE(painel.mensagens().isEmpty());
    EXPECT_FALSE(m.TimerChamada()->isActive());
}

TEST_F(MesaChamadaSala, aRoomMissingFromTheRoomTableSendsNothing)
{
    // SetUp creates only room 2, so 5 has no name to send. The appointment is still marked as
    // called.
    sala = 5;
    const int n = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    TCad_CPSMed& m = mesaNaAgenda();
    chama(m, n);
    EXPECT_EQ(status(n), 10);
    EXPECT_TRUE(painel.mensagens().isEmpty());
}

TEST_F(MesaChamadaSala, cancellingTheRoomDialogCallsNobodyAndWithoutTheDialogTheItemIsDisabled)
{
    sala = std::nullopt;
    const int n = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    TCad_CPSMed& m = mesaNaAgenda();
    chama(m, n);
    EXPECT_EQ(status(n), 2);
    EXPECT_TRUE(painel.mensagens().isEmpty());
    // Without a dialog the desk has no way to ask for a room. The item's state is worked out again
    // only by the explicit call that follows.
    Ganchos_CPSMed().InformeConsultorio = nullptr;
    m.disponibilidadeChamada();
    EXPECT_FALSE(m.ChamarPaciente1()->isEnabled());
    // A room chosen once serves the rest of the run.
    TCad_CPSMed::NumeroSala() = 2;
    // The dialog is still missing here, so the remembered room alone must enable the item.
    m.disponibilidadeChamada();
    EXPECT_TRUE(m.ChamarPaciente1()->isEnabled());
}

TEST_F(MesaChamadaSala, aSecondCallReleasesTheFirstToReady)
{
    const int primeiro = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    const int segundo = marcacao(QStringLiteral("MARIA DE SOUZA"), QTime(8, 30));
    TCad_CPSMed& m = mesaNaAgenda();
    chama(m, primeiro);
    chama(m, segundo);
    // The first appointment goes from 10 back to 2 when the second is called. The release itself
    // sends nothing: two calls, two messages.
    EXPECT_EQ(status(primeiro), 2);
    EXPECT_EQ(status(segundo), 10);
    EXPECT_EQ(painel.mensagens().size(), 2);
}

TEST_F(MesaChamadaSala, theCallIsRepeatedOnlyByTheDeskInFrontOnItsAppointmentList)
{
    const int n = marcacao(QStringLiteral("JOSÉ DA SILVA"), QTime(8, 0));
    TCad_CPSMed& m = mesaNaAgenda();
    // The desk is placed in an MDI area because the repeat depends on its being the active
    // subwindow.
    QMdiArea area;
    QMdiSubWindow* janela = area.addSubWindow(&m);
    area.show();
    area.setActiveSubWindow(janela);
    m.PageControl5()->setCurrentWidget(m.TabSheet13());
    m.PageControl11()->setCurrentWidget(m.TabPacientesMarcados());
    chama(m, n);
    ASSERT_EQ(painel.mensagens().size(), 1);
    // The timer's handler is called directly instead of waiting out the interval.
    m.TimerChamadaTimer();
    EXPECT_EQ(painel.mensagens().size(), 2);
    // Another tab, then minimised: nothing.
    m.PageControl11()->setCurrentWidget(m.pagListapaciente());
    m.TimerChamadaTimer();
    // The appointment list is in front again before minimising, so the minimised window is the
    // only reason left for silence.
    m.PageControl11()->setCurrentWidget(m.TabPacientesMarcados());
    area.showMinimized();
    m.TimerChamadaTimer();
    EXPECT_EQ(painel.mensagens().size(), 2);
    // The area is local and would delete the desk along with its other children, but the desk
    // belongs to the fixture, so it is detached first.
    m.setParent(nullptr);
}

}  // namespace
