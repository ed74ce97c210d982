// Calling the appointment's patient to the waiting-room panel from the book: the message in
// the panel's code page, the earlier call released, the room asked first, the settings of
// the panel, and two desks calling for one professional.
#include <QAction>

#include "RegMarcacaoLivroFixture.h"
#include "data/agenda/xConsultorioAtendimento.h"
#include "platform/db/EngineError.h"
#include "platform/devices/PainelChamada.h"

namespace regmarcacaochamadatest {
namespace {

using regmarcacaolivro::LivroTest;

// The day is read once when the program loads, so bookings and checks in one run share the same
// date even if midnight passes in between.
const QDate kHoje = QDate::currentDate();

// Replaces both outside parties of a call: the panel by a recorder of messages and the room dialog
// by a lambda that answers with sala. A test books a patient, changes sala or a setting if it
// needs to, runs the call through chama and then compares the stored row with what the recorder
// received.
class RegMarcacaoChamada : public LivroTest {
protected:
    // portaIni follows the host line, so whatever it holds lands in the same [main] section; left
    // empty, the port falls back to the built-in one.
    QString userIni() const override { return QStringLiteral("[main]\npainelchamada=127.0.0.1\n") + portaIni; }
    void preparaBanco() override
    {
        LivroTest::preparaBanco();
        // The number matches the default answer in sala, and the name is what the panel message
        // carries after the semicolon.
        support::insertRow(db(), "SALA", {{"SALA", 2}, {"NOME", "SALA 2"}});
    }
    void SetUp() override
    {
        LivroTest::SetUp();
        devices::ProtocoloPainelChamada::instala(&painel);
        // The lambda reads sala when it is asked, not when it is installed, so a test may change
        // the answer after SetUp.
        PerguntaConsultorio() = [this](QWidget*) -> std::optional<int> {
            ++perguntas;
            return sala;
        };
        parametroUsuario("paineldechamada", "S");
    }
    void TearDown() override
    {
        // Both replacements are global and point into this fixture, so they are withdrawn while
        // its members still exist.
        devices::ProtocoloPainelChamada::instala(nullptr);
        PerguntaConsultorio() = nullptr;
        LivroTest::TearDown();
    }
    void chama(int numero)
    {
        em(numero).ChamarPaciente1Click();
    }

    QString portaIni;
    devices::PainelChamadaSimulado painel;
    // An empty value stands for a dialog closed without choosing a room.
    std::optional<int> sala = 2;
    int perguntas = 0;
};

TEST_F(RegMarcacaoChamada, theCallStoresTheRoomAndSendsNameAndRoomInTheCodePage)
{
    const int n = booked(kHoje, QTime(8, 0), kAna, "JOSÉ DA SILVA", {{"STATUS", 2}});
    chama(n);
    EXPECT_EQ(de(n, "STATUS").toInt(), 10);
    EXPECT_EQ(de(n, "SALA").toString(), "2");
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].endereco, "127.0.0.1");
    // The user's ini names no port here, so this is the default.
    EXPECT_EQ(painel.mensagens[0].porta, 2411);
    // In Windows-1252 the É is the single byte C9; UTF-8 would have sent two bytes.
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("JOS\xC9 DA SILVA;SALA 2"));
    EXPECT_EQ(perguntas, 1);
    chama(n);   // the room of this run is kept
    EXPECT_EQ(perguntas, 1);
}

class RegMarcacaoChamadaPorta : public RegMarcacaoChamada {
protected:
    // The constructor runs before SetUp, so the port line is in place by the time userIni is asked
    // for the text.
    RegMarcacaoChamadaPorta() { portaIni = QStringLiteral("painelchamadaporta=3000\n"); }
};

TEST_F(RegMarcacaoChamadaPorta, theConfiguredPortIsUsed)
{
    const int n = booked(kHoje, QTime(8, 0), kAna, "PACIENTE UM", {{"STATUS", 2}});
    chama(n);
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].porta, 3000);
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("PACIENTE UM;SALA 2"));
}

// Status 10 marks the called patient and 2 the ready one; the second call moves the first row from
// 10 back to 2.
TEST_F(RegMarcacaoChamada, aSecondCallReturnsTheFirstPatientToReady)
{
    const int primeiro = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    const int segundo = booked(kHoje, QTime(8, 30), kBruno, "BRUNO", {{"STATUS", 2}});
    chama(primeiro);
    chama(segundo);
    EXPECT_EQ(de(primeiro, "STATUS").toInt(), 2);
    EXPECT_EQ(de(segundo, "STATUS").toInt(), 10);
    // Releasing the first patient must not leave the dataset on that row: it ends on the one just
    // called.
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), segundo);
}

TEST_F(RegMarcacaoChamada, theEntryTimeIsOverwrittenWhenTheInstallationAsks)
{
    trocaParametro("RegHoraChegadaPainel", "S");
    // Times are stored on 30/12/1899, the zero day of time-only values. Starting at 00:01 makes
    // the overwrite visible as a later time.
    const int n = booked(kHoje, QTime(8, 0), kAna, "ANA",
                         {{"STATUS", 2}, {"HORA1", QDateTime(QDate(1899, 12, 30), QTime(0, 1))}});
    chama(n);
    const QTime primeira = de(n, "HORA1").toDateTime().time();
    EXPECT_GT(primeira, QTime(0, 1));
    chama(n);
    // Two calls in quick succession may store the same time, hence "not earlier" instead of
    // "later".
    EXPECT_GE(de(n, "HORA1").toDateTime().time(), primeira);
}

TEST_F(RegMarcacaoChamada, aCancelledRoomDialogChangesNothing)
{
    sala.reset();
    const int n = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    chama(n);
    EXPECT_EQ(de(n, "STATUS").toInt(), 2);
    EXPECT_TRUE(painel.mensagens.empty());
    EXPECT_EQ(form_->NumeroSala, 0);
}

TEST_F(RegMarcacaoChamada, withoutThePanelSettingTheCallStaysAndTheUserIsTold)
{
    const int n = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    db::exec(db(), "DELETE FROM USUARIOCONFIG");
    // The delete bypasses the form, so it is committed before the call looks for the setting.
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Error, QStringLiteral("Favor configurar o parametro de paineldechamada no cadastro do usuario"));
    chama(n);
    dialogs.verify();
    // The missing setting stops only the message; the row has already gone to 10 and is not rolled
    // back.
    EXPECT_EQ(de(n, "STATUS").toInt(), 10);
    EXPECT_TRUE(painel.mensagens.empty());
}

TEST_F(RegMarcacaoChamada, aDeskCallingForTheSameProfessionalMeanwhileStopsTheCall)
{
    const int n = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    auto outra = secondConnection();
    // The book is opened before the other desk takes its lock, so only the call itself meets the
    // conflict.
    TRegMarcacao& f = em(n);
    db::Transaction tr(*outra);
    // Writing the name over itself changes no data but holds the professional's row until the
    // rollback. The call needs that row too and ends in EngineError.
    db::exec(*outra, "UPDATE MEDICOS SET A_NOME = A_NOME WHERE A_MEDICOS = :M", {{"M", kMedico}}, &tr);
    EXPECT_THROW(f.ChamarPaciente1Click(), db::EngineError);
    tr.rollback();
    EXPECT_EQ(de(n, "STATUS").toInt(), 2);
    EXPECT_TRUE(painel.mensagens.empty());
    // The failed call leaves no half-made edit behind in the shared dataset.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
}

}  // namespace
}  // namespace regmarcacaochamadatest
