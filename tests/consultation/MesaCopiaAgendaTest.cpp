// The appointment list's menu: copying the shown day to another day and the column
// switches remembered in med.ini.
#include <QAction>
#include <QCalendarWidget>

#include "MesaFixture.h"
#include "data/agenda/xHorarioAgenda.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/util/IniFile.h"

namespace {

using mesatest::MesaTest;

// Runs the copy of a day's appointments from the menu down to the database. A test inserts
// MARCACAO rows for today, opens the desk on that day, queues the dialog answers, triggers the
// action and counts what landed on the target day. Answers must be queued before the trigger,
// since the dialogs come up while the action runs. The cases cover taken slots, a second
// connection holding a minute, a failure halfway and a refused right, and several also check that
// the dataset's rule handlers are still attached afterwards. The last test follows a column switch
// through IniMed instead.
class MesaCopiaAgenda : public MesaTest {
protected:
    // The agenda's rules are connected after the base ones, so the copy meets the appointment
    // dataset with its checks in place.
    void ligaRegras() override
    {
        MesaTest::ligaRegras();
        LigaRegrasAgenda(*Dados);
    }
    const QDate hoje = QDate::currentDate();
    // A week after hoje, so source rows and copies never share a DATA and can be counted apart.
    const QDate destino = QDate::currentDate().addDays(7);

    // An empty paciente makes a free slot, with a null CODIGOPAC and STATUS 0; any other text gets
    // kPaciente and STATUS 2. A name of blanks is not empty for this test, so it is stored like a
    // booking. colunas carries the test's own columns, which may repeat a default such as STATUS.
    // Returns the row's NUMERO.
    int marcacao(const QDate& data, const QTime& hora, const QString& paciente, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"A_MEDICOS", kMedico}, {"DATA", data}, {"HORA", hora}, {"PACIENTE", paciente},
                                         {"CODIGOPAC", paciente.isEmpty() ? QVariant() : QVariant(kPaciente)},
                                         {"STATUS", paciente.isEmpty() ? 0 : 2}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    TCad_CPSMed& mesaNoDia()
    {
        // The rows inserted so far are committed before the desk opens, which also makes them
        // visible to a second connection.
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        ui::testing::clicaNoDia(*m.w_Data(), hoje);
        return m;
    }
    // For copies that run to the end: one date question, then one message with the exact text.
    // verify then checks that both dialogs really came up.
    void copia(TCad_CPSMed& m, const QString& mensagem)
    {
        dialogs.expectInput(QStringLiteral("Data"), destino.toString(QStringLiteral("dd/MM/yyyy")));
        dialogs.expect(ui::Information, mensagem);
        m.Copiaragendaparadia1()->trigger();
        dialogs.verify();
    }
    // condicao is placed in the SQL as text, so it must be an expression over MARCACAO's columns;
    // the default counts the professional's whole target day.
    int noDestino(const char* condicao = "1 = 1")
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM MARCACAO WHERE DATA = :D AND A_MEDICOS = :M AND %1")
                                    .arg(QLatin1String(condicao)),
                          {{"D", destino}, {"M", kMedico}})
            .toInt();
    }
};

TEST_F(MesaCopiaAgenda, bookedPatientsAreCopiedAsNewBookingsAndEmptySlotsSkipped)
{
    // STATUS 4 and a filled HORA1 differ from what a copy should have, so the counts below can
    // tell a reset column from one carried over.
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA",
             {{"HORA1", QDateTime(QDate(1899, 12, 30), QTime(7, 50))}, {"OBSERVACAO", "RETORNO"}, {"STATUS", 4}});
    // The name is two blanks, yet the row has a patient code and STATUS 2. The copy must therefore
    // judge by the trimmed name: three source rows, two copies.
    marcacao(hoje, QTime(8, 30), "  ");
    marcacao(hoje, QTime(9, 0), "MARIA SOUZA");
    TCad_CPSMed& m = mesaNoDia();
    copia(m, QStringLiteral("Horários copiados com Sucesso"));
    EXPECT_EQ(noDestino(), 2);
    EXPECT_EQ(noDestino("STATUS = 1"), 2);
    EXPECT_EQ(noDestino("HORA1 IS NULL AND HORA2 IS NULL AND HORA3 IS NULL"), 2);
    EXPECT_EQ(noDestino("DATAUSER1 IS NOT NULL AND CODIGO = 7"), 2);
    EXPECT_EQ(noDestino("OBSERVACAO = 'RETORNO' AND HORA = '08:00' AND CODIGOPAC = 100"), 1);
    // The rules are back: the procedure of a new appointment is checked again.
    db::DataSet& marc = *Dados->Marcacao;
    dialogs.expect(ui::Error, QStringLiteral("Procedimento não Cadastrado!"));
    EXPECT_ANY_THROW(marc.append());
    // The refused append must not leave the dataset in Insert.
    EXPECT_EQ(marc.state(), db::State::Browse);
}

TEST_F(MesaCopiaAgenda, copyingTwiceBooksNobodyTwice)
{
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA");
    marcacao(hoje, QTime(9, 0), "MARIA SOUZA");
    // Takes 9:00 in advance. The first copy writes only 8:00, giving 1 + 1 = 2 rows and one slot
    // reported; the second finds both taken, reports two and leaves the count at 2.
    marcacao(destino, QTime(9, 0), "JA MARCADO");
    TCad_CPSMed& m = mesaNoDia();
    copia(m, QStringLiteral("Horários copiados com Sucesso\r1 horário(s) já ocupado(s) não copiado(s)"));
    EXPECT_EQ(noDestino(), 2);
    copia(m, QStringLiteral("Horários copiados com Sucesso\r2 horário(s) já ocupado(s) não copiado(s)"));
    EXPECT_EQ(noDestino(), 2);
}

// A second workstation on its own connection booking onto the target day at the moment
// of the copy.
TEST_F(MesaCopiaAgenda, aCopyAndAnotherWorkstationNeverGiveOneMinuteToTwoPatients)
{
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA");
    marcacao(hoje, QTime(9, 0), "MARIA SOUZA");
    TCad_CPSMed& m = mesaNoDia();
    auto outra = secondConnection();
    // Stays open during the whole copy, so the other workstation's booking is reserved but not yet
    // visible to the desk's connection.
    db::Transaction tr(*outra);
    // The other one is saving 9:00 and has not committed yet: counting alone would miss it.
    ASSERT_TRUE(agenda::ReservaHorario(*outra, &tr, kMedico, destino, QTime(9, 0)));
    db::exec(*outra, "INSERT INTO MARCACAO (A_MEDICOS, DATA, HORA, PACIENTE, STATUS) VALUES (:M, :D, :H, 'OUTRO', 1)",
             {{"M", kMedico}, {"D", destino}, {"H", QTime(9, 0)}}, &tr);
    // While the copy writes, the minutes it copied are held against the other one.
    bool conferido = false;
    // Runs inside the copy, right after a row is posted and before the copy has finished, which is
    // the moment when 8:00 must be refused to the other connection.
    TDados::Encadeia(Dados->Marcacao->afterPost, [&](db::DataSet&) {
        // afterPost fires for each post; the check is made on the first one only.
        if (conferido)
            return;
        conferido = true;
        EXPECT_FALSE(agenda::ReservaHorario(*outra, &tr, kMedico, destino, QTime(8, 0)));
    });
    copia(m, QStringLiteral("Horários copiados com Sucesso\r1 horário(s) já ocupado(s) não copiado(s)"));
    // Without this the test would also pass if the handler had never run.
    EXPECT_TRUE(conferido);
    tr.commit();
    EXPECT_EQ(noDestino(), 2);
    EXPECT_EQ(noDestino("HORA = '09:00'"), 1);
    EXPECT_EQ(noDestino("HORA = '09:00' AND PACIENTE = 'OUTRO'"), 1);
    EXPECT_EQ(noDestino("HORA = '08:00' AND PACIENTE = 'JOSE DA SILVA'"), 1);
    // Committed: the other one now finds 8:00 booked when it counts.
    db::Transaction depois(*outra);
    // The reservation succeeds again once the copy has committed, so it does not by itself mean
    // that the slot is free. The count of 1 is what shows the booking.
    EXPECT_TRUE(agenda::ReservaHorario(*outra, &depois, kMedico, destino, QTime(8, 0)));
    EXPECT_EQ(agenda::OutrosNoHorario(*outra, &depois, kMedico, destino, QTime(8, 0), std::nullopt), 1);
    depois.rollback();
}

TEST_F(MesaCopiaAgenda, aCopyThatStopsHalfwayLeavesNoAppointmentAndNoHeldMinute)
{
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA");
    marcacao(hoje, QTime(9, 0), "MARIA SOUZA");
    marcacao(hoje, QTime(10, 0), "ANA LIMA");
    TCad_CPSMed& m = mesaNoDia();
    // The second appointment is written, then its save fails.
    int gravadas = 0;
    // Three source rows and a failure at the second: one row is already complete and one still
    // waiting when the copy stops.
    TDados::Encadeia(Dados->Marcacao->afterPost, [&](db::DataSet&) {
        if (++gravadas == 2)
            throw db::Abort();
    });
    // Only the date question is queued, as an aborted copy is expected to show neither the success
    // text nor an error.
    dialogs.expectInput(QStringLiteral("Data"), destino.toString(QStringLiteral("dd/MM/yyyy")));
    m.Copiaragendaparadia1()->trigger();
    dialogs.verify();
    EXPECT_EQ(gravadas, 2);
    // Commits whatever the copy left pending. A row it had failed to undo would now be visible to
    // the second connection, so the zeros below prove the undo.
    db().defaultTransaction().commitRetaining();
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM MARCACAO WHERE DATA = :D", {{"D", destino}}).toInt(), 0);
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM MARCACAO_HORARIO WHERE DATA = :D", {{"D", destino}}).toInt(), 0);
    EXPECT_EQ(noDestino(), 0);
    EXPECT_TRUE(Dados->Marcacao->beforePost != nullptr);
}

TEST_F(MesaCopiaAgenda, anEmptyAnswerCopiesNothingAndAWrongDateIsRefused)
{
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA");
    TCad_CPSMed& m = mesaNoDia();
    // An answer of blanks counts as empty: no message is queued for it.
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("  "));
    m.Copiaragendaparadia1()->trigger();
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("31/02/2027"));
    dialogs.expect(ui::Error, QStringLiteral("'31/02/2027' não é uma data válida"));
    m.Copiaragendaparadia1()->trigger();
    // Counts the whole table, so a copy written to any day would show.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM MARCACAO").toInt(), 1);
}

TEST_F(MesaCopiaAgenda, aCopyRefusedByTheIncludeRightLeavesTheRulesWorking)
{
    marcacao(hoje, QTime(8, 0), "JOSE DA SILVA");
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Agenda"}, {"INCLUIR", "N"}});
    // Acesso is pointed at this operator and reopened, so that it holds the row with INCLUIR at N.
    db::DataSet& a = *Dados->Acesso;
    a.close();
    a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
    a.open();
    TCad_CPSMed& m = mesaNoDia();
    dialogs.expectInput(QStringLiteral("Data"), destino.toString(QStringLiteral("dd/MM/yyyy")));
    dialogs.expect(ui::Warning, QStringLiteral("Não Autorizado a Incluir"));
    m.Copiaragendaparadia1()->trigger();
    EXPECT_EQ(noDestino(), 0);
    // The refusal ends the copy early, and the handlers must still be assigned on that path too.
    EXPECT_TRUE(Dados->Marcacao->beforePost != nullptr);
    EXPECT_TRUE(Dados->Marcacao->onCalcFields != nullptr);
    EXPECT_TRUE(Dados->Marcacao->field("CODIGOAMB").onValidate != nullptr);
}

TEST_F(MesaCopiaAgenda, hidingCidadeIsWrittenToMedIniAndKeptAtTheNextOpening)
{
    TCad_CPSMed& m = mesaNoDia();
    ASSERT_TRUE(m.Cidade1()->isChecked());
    m.Cidade1()->trigger();
    EXPECT_FALSE(m.Cidade1()->isChecked());
    EXPECT_TRUE(m.DBGrid1()->isColumnHidden(8));
    EXPECT_EQ(IniMed->readString("visivel", "cidade"), QStringLiteral("N"));
    // The first desk is gone before the second is built, so the hidden column can only come from
    // the stored setting.
    mesa.reset();
    TCad_CPSMed& outra = criaMesa();
    EXPECT_FALSE(outra.Cidade1()->isChecked());
    EXPECT_TRUE(outra.DBGrid1()->isColumnHidden(8));
    outra.Cidade1()->trigger();
    EXPECT_EQ(IniMed->readString("visivel", "cidade"), QStringLiteral("S"));
    EXPECT_FALSE(outra.DBGrid1()->isColumnHidden(8));
}

}  // namespace
