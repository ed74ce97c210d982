// A saved surgery reserves its professional's consultation slots, or asks about an
// appointment already there; No gives up the save.
#include "CirurgiaFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace cirurgiatest {
namespace {

// Saves surgeries with the link to the consultation agenda switched on and checks what happens to
// the slots in MARCACAO. A test stores slots and a booking, editaNoNome opens the booking in edit
// with a changed note, and GravarClick runs the agenda check before the row is saved. The note
// "revista" is the marker: found in the database, the save went through; found only in the form,
// it was given up.
class AgendaConsultas : public Cirurgia {
protected:
    void SetUp() override
    {
        Cirurgia::SetUp();
        // The parameter is set before a form is opened, so that the form works with the link on.
        parametro("InterligarMarcaCirurgia", "S");
    }
    // A slot without a patient is a free one; with a name it is either an appointment or a
    // reservation, depending on the text.
    qint64 consulta(const QTime& h, const QVariant& paciente = QVariant(), const QVariant& codigo = QVariant())
    {
        return support::insertRow(db(), "MARCACAO",
                                  {{"A_MEDICOS", Medico}, {"DATA", Dia}, {"HORA", h}, {"PACIENTE", paciente}, {"CODIGOPAC", codigo}},
                                  "NUMERO")
            .toLongLong();
    }
    QVariant colConsulta(qint64 n, const char* c) { return coluna("MARCACAO", QString::fromLatin1(c), "NUMERO", n); }
    // The surgery edited from the grid's patient column, as the user does.
    TMarcacCirurgica& editaNoNome(qint64 n)
    {
        TMarcacCirurgica& f = abre(Dia);
        EXPECT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
        const auto& colunas = f.GradeDia->columns();
        // The column is looked up by its field name, so the helper keeps working if the grid's
        // columns change order.
        for (int i = 0; i < int(colunas.size()); ++i)
            if (colunas[std::size_t(i)]->fieldName == QLatin1String("PACIENTE"))
                f.GradeDia->setSelectedIndex(i);
        f.MarcaCirurgia->edit();
        f.MarcaCirurgia->field("OBSERVACAO").setValue("revista");
        return f;
    }
};

TEST_F(AgendaConsultas, aSurgeryWithoutExpectedEndReservesNothingAndAsksNothing)
{
    // The slot is at the very hour of the surgery, so it is the missing expected end alone that
    // keeps it free.
    const qint64 livre = consulta(QTime(8, 0));
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}});
    TMarcacCirurgica& f = editaNoNome(n);
    f.GravarClick();
    EXPECT_TRUE(colConsulta(livre, "PACIENTE").isNull());
    EXPECT_EQ(col(n, "OBSERVACAO").toString(), "revista");
}

TEST_F(AgendaConsultas, theEmptySlotsOfTheRangeAreReservedOnYes)
{
    const int pac = paciente("JOANA DA SILVA SANTOS OLIVEIRA");
    const qint64 dentro = consulta(QTime(8, 30));
    // The range runs from 8:00 to 9:00 and its end does not count for empty slots: 8:30 is
    // reserved, 9:00 stays free.
    const qint64 noFim = consulta(QTime(9, 0));
    const qint64 n = marcacao(Dia, QTime(8, 0),
                              {{"PACIENTE", "JOANA DA SILVA SANTOS OLIVEIRA"}, {"CODIGOPAC", pac}, {"PREVISAOFIM", hora(QTime(9, 0))}});
    TMarcacCirurgica& f = editaNoNome(n);
    dialogs.expect(ui::Confirmation, "Deseja reservar o horário na Agenda de Consultas?", ui::Button::Yes);
    f.GravarClick();
    // The prefix takes 8 characters and the name is cut to its first 20, which makes 28 in all.
    EXPECT_EQ(colConsulta(dentro, "PACIENTE").toString(), "*** RC: JOANA DA SILVA SANTO");
    EXPECT_EQ(colConsulta(dentro, "CODIGOPAC").toInt(), pac);
    EXPECT_TRUE(colConsulta(noFim, "PACIENTE").isNull());
}

TEST_F(AgendaConsultas, aSlotReservedForASurgeryAsksNothing)
{
    // Either text marks a slot as already held for surgery, so the save goes through with no
    // question scripted and leaves the slot's note alone.
    for (const char* nome : {"*** RC: PEDRO", "*** RESERVADO PARA CIRURGIA"}) {
        const qint64 c = consulta(QTime(8, 30), nome, 7);
        const qint64 n = marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}, {"PREVISAOFIM", hora(QTime(9, 0))}});
        TMarcacCirurgica& f = editaNoNome(n);
        f.GravarClick();
        EXPECT_EQ(col(n, "OBSERVACAO").toString(), "revista") << nome;
        EXPECT_TRUE(colConsulta(c, "OBSERVACAO").isNull()) << nome;
        TMarcacCirurgica::Destroi();
        // Both tables are emptied, or the first pass's slot and booking would lie in the range of
        // the second.
        db::exec(db(), "DELETE FROM MARCACAO");
        db::exec(db(), "DELETE FROM MARCACIRURGIA");
    }
}

TEST_F(AgendaConsultas, anAppointmentInTheRangeIsMarkedOnYesAndNoLeavesTheBookingInEdit)
{
    // The appointment is exactly at the expected end, which does count here, unlike for the empty
    // slots.
    const qint64 c = consulta(QTime(9, 0), "PEDRO", 7);
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}, {"PREVISAOFIM", hora(QTime(9, 0))}});
    TMarcacCirurgica& f = editaNoNome(n);
    const QString pergunta = QStringLiteral("Existe Consulta Agendada neste período. Deseja realmente marcar a cirurgia?");
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    clica([&] { f.GravarClick(); });
    // After No the row is still in edit with the typed note, while the database has the old
    // values, so the same edit can be saved again below.
    EXPECT_EQ(f.MarcaCirurgia->state(), db::State::Edit);
    EXPECT_EQ(f.MarcaCirurgia->field("OBSERVACAO").asString(), "revista");
    EXPECT_EQ(col(n, "PACIENTE").toString(), "JOANA");
    EXPECT_TRUE(col(n, "OBSERVACAO").isNull());
    EXPECT_TRUE(colConsulta(c, "OBSERVACAO").isNull());

    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.GravarClick();
    EXPECT_EQ(col(n, "OBSERVACAO").toString(), "revista");
    // The appointment is not removed; it gets a note saying that it has to be rebooked.
    EXPECT_EQ(colConsulta(c, "OBSERVACAO").toString(), "-REMARCAR CONSULTA-");
}

}  // namespace
}  // namespace cirurgiatest
