// The surgery schedule: the calendar's bold days, loading a professional's day, including
// and saving a booking with its rules, and the room that cannot be booked twice.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <utility>

#include "CirurgiaFixture.h"
#include "consultation/xGanchosCPSMed.h"
#include "inpatient/surgery/xSalaCirurgia.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace cirurgiatest {
namespace {


// Opens the schedule form on a prepared database and acts on it as a user would: ticking periods,
// choosing days, including, saving and deleting. The checks compare the form's datasets with the
// stored rows, since a refused action must leave both as they were. Rows inserted after the form
// has opened stand for work done elsewhere and show when the form reads again. Tests that need
// several forms destroy each one before opening the next.
class Marcacao : public Cirurgia {};

TEST_F(Marcacao, boldDaysFollowThePeriodsTickedAndBookedDaysStayBold)
{
    marcacao(QDate(2026, 12, 3), QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    const struct {
        // The expected columns mirror the ticks: Monday follows the morning box and Wednesday the
        // afternoon one, so {true, false} gives a bold Monday and a plain Wednesday.
        bool manha, tarde;
        bool segunda, quarta;
    } casos[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true}, {false, false, false, false}};
    for (const auto& c : casos) {
        ui::testing::marcaCaixa(*f.Manha, c.manha);
        ui::testing::marcaCaixa(*f.Tarde, c.tarde);
        EXPECT_EQ(f.DiaEmNegrito(QDate(2026, 12, 7)), c.segunda) << c.manha << c.tarde;
        EXPECT_EQ(f.DiaEmNegrito(QDate(2026, 12, 2)), c.quarta) << c.manha << c.tarde;
        // 3 December is a Thursday, outside the professional's periods, so only its booking makes
        // it bold, even with both boxes cleared.
        EXPECT_TRUE(f.DiaEmNegrito(QDate(2026, 12, 3))) << "booked day, " << c.manha << c.tarde;
        // A Friday with neither a period nor a booking, the control that not everything turns
        // bold.
        EXPECT_FALSE(f.DiaEmNegrito(QDate(2026, 12, 4)));
    }
}

TEST_F(Marcacao, anotherMonthShownGetsItsOwnBoldDays)
{
    marcacao(QDate(2027, 1, 15), QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.DiaEmNegrito(QDate(2026, 12, 7)));
    // Only the page changes, no day is chosen, so turning the page alone has to work out the bold
    // days of the new month.
    f.Calendario->setCurrentPage(2027, 1);
    EXPECT_TRUE(f.DiaEmNegrito(QDate(2027, 1, 4)));    // a Monday
    EXPECT_TRUE(f.DiaEmNegrito(QDate(2027, 1, 15)));   // booked
    EXPECT_FALSE(f.DiaEmNegrito(QDate(2027, 1, 7)));   // a Thursday, though 7 December was bold
}

TEST_F(Marcacao, theLoadedDayAndProfessionalAreNotLoadedAgain)
{
    marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_EQ(f.MarcaCirurgia->recordCount(), 1);
    // Stored behind the form's back: the count stays 1 as long as the day is not read again.
    marcacao(Dia, QTime(10, 0));
    ui::testing::clicaNoDia(*f.Calendario, f.Calendario->selectedDate());
    EXPECT_EQ(f.MarcaCirurgia->recordCount(), 1);
    // Leaving the day and coming back forces a new read, which finds both bookings; the room map
    // is refreshed with it.
    ui::testing::clicaNoDia(*f.Calendario, Dia.addDays(1));
    ui::testing::clicaNoDia(*f.Calendario, Dia);
    EXPECT_EQ(f.MarcaCirurgia->recordCount(), 2);
    EXPECT_EQ(f.MapaSalas->recordCount(), 2);
}

TEST_F(Marcacao, aRefusedHolidayKeepsTheGridAndTheCalendarOnTheLoadedDay)
{
    parametro("MarcaCirFeriado", "N");
    const QDate natal(2026, 12, 25);
    support::insertRow(db(), "FERIADO", {{"A_DATA", dia(natal)}, {"A_NOME", "NATAL"}, {"MENSAGEM", "Centro fechado"}});
    marcacao(Dia, QTime(8, 0));
    // A booking on the holiday itself, so that a wrongly loaded day would show NO FERIADO in the
    // grid instead of the row of the loaded day.
    marcacao(natal, QTime(8, 0), {{"PACIENTE", "NO FERIADO"}});
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expect(ui::Information, "ATENÇÃO\rNATAL\rCentro fechado");
    ui::testing::clicaNoDia(*f.Calendario, natal);
    EXPECT_EQ(f.DiaCarregado, Dia);
    // The click had already moved the selection; it has to go back, or the calendar would point to
    // one day and the grid to another.
    EXPECT_EQ(f.Calendario->selectedDate(), Dia);
    EXPECT_EQ(f.MarcaCirurgia->field("PACIENTE").asString(), "PACIENTE MARCADO");
}

TEST_F(Marcacao, aHolidayIsLoadedLikeAnyDayUnlessTheParameterRefusesIt)
{
    const QDate natal(2026, 12, 25);
    support::insertRow(db(), "FERIADO", {{"A_DATA", dia(natal)}, {"A_NOME", "NATAL"}, {"MENSAGEM", "Centro fechado"}});
    TMarcacCirurgica& f = abre(Dia);
    // MarcaCirFeriado is not set here and no dialog is queued: the holiday loads without its
    // message.
    ui::testing::clicaNoDia(*f.Calendario, natal);
    EXPECT_EQ(f.DiaCarregado, natal);
}

TEST_F(Marcacao, includeBeforeTheFirstScheduleDayIsRefused)
{
    // The form does open on this early date; it is the inclusion that is refused, and the dataset
    // never enters Insert.
    TMarcacCirurgica& f = abre(QDate(2002, 12, 30));
    dialogs.expect(ui::Information, "Escolha primeiro uma data");
    clica([&] { f.IncluirClick(); });
    EXPECT_EQ(f.MarcaCirurgia->state(), db::State::Browse);
}

TEST_F(Marcacao, includeFillsTheNewRowAndTheDefaultPlanOfAPublicHospital)
{
    convenio({{"A_NOME", "SUS"}}, 9);
    parametro("conveniopadrao", "9");
    TMarcacCirurgica& f = abre(Dia);
    f.IncluirClick();
    db::DataSet& m = *f.MarcaCirurgia;
    EXPECT_EQ(m.state(), db::State::Insert);
    EXPECT_EQ(m.field("A_MEDICOS").asInteger(), Medico);
    EXPECT_EQ(m.field("DATA").asDate(), Dia);
    EXPECT_EQ(m.field("FEITO").asString(), "0");
    EXPECT_EQ(m.field("USER1").asInteger(), kUsuario);
    // The parameter alone is not enough: with plan 9 configured, the field stays empty until the
    // company has TIPOEMPRESA 3.
    EXPECT_TRUE(m.field("CONVENIO").isNull());
    f.CancelarClick();
    // Cancelling leaves -1, which a caller can tell from the positive number of a booking that was
    // made.
    EXPECT_EQ(f.Autorizacao, -1);

    // Changed while the form is open, so the company type must be looked up at each inclusion and
    // not kept from the opening.
    empresa({{"TIPOEMPRESA", "3"}});
    f.IncluirClick();
    EXPECT_EQ(m.field("CONVENIO").asInteger(), 9);
    m.field("PACIENTE").setValue("NOVA PACIENTE");
    f.GravarClick();
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "PACIENTE = 'NOVA PACIENTE' AND CONVENIO = 9"), 1);
    EXPECT_EQ(m.state(), db::State::Browse);
    // After the save the new booking is the current row, so the next action falls on it.
    EXPECT_EQ(m.field("PACIENTE").asString(), "NOVA PACIENTE");
}

TEST_F(Marcacao, saveRulesOfTheStateAndTheCancellationReason)
{
    // States 6 and 2 are refused without a reason, while 8 accepts both. A reason is kept for 2, 6
    // and 8 or when TIPO is L, whatever the state; otherwise the save clears it, as with state 1,
    // where 4 becomes null.
    const struct {
        const char* feito;
        const char* tipo;
        QVariant motivo;
        bool gravado;
        QVariant motivoGravado;
    } casos[] = {
        {"6", "", QVariant(), false, QVariant()},
        {"2", "", QVariant(), false, QVariant()},
        {"6", "", 3, true, 3},
        {"8", "", QVariant(), true, QVariant()},
        {"8", "", 3, true, 3},
        {"0", "L", 5, true, 5},   // the patient did not come
        {"1", "", 4, true, QVariant()},
    };
    for (const auto& c : casos) {
        const qint64 n = marcacao(Dia, QTime(8, 0), {{"TIPO", c.tipo}, {"MOTIVOCANCELA", c.motivo}});
        TMarcacCirurgica& f = abre(Dia);
        db::DataSet& m = *f.MarcaCirurgia;
        // Each round adds a booking at the same day and hour, so only the number tells this
        // round's row from the earlier ones.
        ASSERT_TRUE(m.locate("NUMERO", n));
        m.edit();
        m.field("FEITO").setValue(c.feito);
        if (!c.gravado)
            dialogs.expect(ui::Information, "Favor indicar o motivo do cancelamento");
        clica([&] { f.GravarClick(); });
        EXPECT_EQ(m.state(), c.gravado ? db::State::Browse : db::State::Edit) << c.feito;
        // A refused save must not reach the table: the row keeps its initial 0 while the form
        // stays in Edit with the new state.
        EXPECT_EQ(col(n, "FEITO").toString(), c.gravado ? QString::fromLatin1(c.feito) : QStringLiteral("0")) << c.feito;
        if (c.gravado) {
            EXPECT_EQ(col(n, "MOTIVOCANCELA"), c.motivoGravado) << c.feito << c.tipo;
        }
        // The refused rounds leave the form in Edit; destroying it lets the next round open one
        // with no pending change.
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(Marcacao, anEmptyProcedureCodeClearsItsCatalogueKeyOnSave)
{
    // Two pairs of code and key: CODIGOPROC has no CODIGOAMB beside it and is cleared, while
    // CODIGOPROC2 has CODIGOAMB2 and keeps 78.
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"CODIGOPROC", 77}, {"CODIGOPROC2", 78}, {"CODIGOAMB2", "30101010"}});
    TMarcacCirurgica& f = abre(Dia);
    // No field is changed, so the clearing comes from the save itself and not from an edit of the
    // code.
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_TRUE(col(n, "CODIGOPROC").isNull());
    EXPECT_EQ(col(n, "CODIGOPROC2").toInt(), 78);
}

TEST_F(Marcacao, theSameRoomAtTheSameStartIsRefusedOtherStartsAreNot)
{
    // Both stored bookings belong to another physician: a room clash counts across professionals,
    // though the form shows only one of them.
    marcacao(Dia, QTime(8, 0), {{"SALA", "1"}, {"HORA1", hora(QTime(8, 0))}, {"A_MEDICOS", OutroMedico}});
    marcacao(Dia, QTime(9, 0), {{"SALA", "1"}, {"A_MEDICOS", OutroMedico}});   // stored without start
    TMarcacCirurgica& f = abre(Dia);
    db::DataSet& m = *f.MarcaCirurgia;
    // The clash needs the same room and the same HORA1. Every case uses HORA 8:00, so the third
    // one, starting at 8:30, proves that HORA is not what is compared. An empty start clashes with
    // nothing, not even the stored booking that has none.
    const struct {
        QVariant inicio;
        const char* sala;
        bool gravado;
    } casos[] = {
        {hora(QTime(8, 0)), "1", false},
        {hora(QTime(8, 0)), "2", true},
        {hora(QTime(8, 30)), "1", true},   // same booked time, another start
        {QVariant(), "1", true},           // the stored booking without start never clashes
    };
    for (const auto& c : casos) {
        f.IncluirClick();
        m.field("PACIENTE").setValue("NOVA");
        m.field("HORA").setValue(hora(QTime(8, 0)));
        m.field("HORA1").setValue(c.inicio);
        m.field("SALA").setValue(c.sala);
        if (!c.gravado)
            dialogs.expect(ui::Information, MensagemSalaOcupada());
        clica([&] { f.GravarClick(); });
        EXPECT_EQ(m.state(), c.gravado ? db::State::Browse : db::State::Insert) << c.sala << c.inicio.toString().toStdString();
        if (!c.gravado)
            f.CancelarClick();
    }
    // Four attempts less the refused one; the two bookings of the other physician are left out by
    // the filter.
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "A_MEDICOS = :M", {{"M", Medico}}), 3);
}

TEST_F(Marcacao, deletingNeedsTheDeleteRightExceptForTheMasterUser)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    direitos("N");
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expect(ui::Error, "Seu usuário não está autorizado a excluir marcação");
    clica([&] { f.MarcaCirurgia->remove(); });
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "NUMERO = :N", {{"N", n}}), 1);
    // The user changes with the form already open, so the right has to be checked at each deletion
    // and not once at opening.
    entraMestre();
    f.MarcaCirurgia->remove();
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "NUMERO = :N", {{"N", n}}), 0);
}

TEST_F(Marcacao, theManualFlagIsSetAndCleared)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    // The flag is read back from the table with no GravarClick in between: the click stores it by
    // itself.
    f.TravaClick(true);
    EXPECT_EQ(col(n, "ESTADO").toString(), QString(QChar(207)));
    f.TravaClick(false);
    // Trimmed so that a column holding only blanks counts as cleared too.
    EXPECT_EQ(col(n, "ESTADO").toString().trimmed(), QString());
}

// Another workstation saving the same room at the same start, by the save's own room
// check: while this form's save holds the room (its booking posted, not yet committed)
// the other one is refused, and once this one is committed it finds the room taken; a
// booking the other committed after this form read its day refuses this form's save.
TEST_F(Marcacao, twoWorkstationsBookingOneRoomAtOneStartStoreOneBooking)
{
    auto outra = secondConnection();
    const QString sala = QString::number(Sala);
    // Runs the room check as the other workstation, in a transaction of its own. The rollback ends
    // it, so a check that returns leaves no hold on the room that would block this form's next
    // save.
    const auto outraAcha = [&](const QTime& inicio) {
        db::Transaction tr(*outra);
        const bool ocupada = SalaOcupada(*outra, tr, 0, Dia, inicio, sala);
        tr.rollback();
        return ocupada;
    };
    TMarcacCirurgica& f = abre(Dia);
    db::DataSet& m = *f.MarcaCirurgia;
    const auto nova = [&](const char* paciente, const QTime& inicio) {
        f.IncluirClick();
        m.field("PACIENTE").setValue(paciente);
        m.field("HORA").setValue(hora(inicio));
        m.field("HORA1").setValue(hora(inicio));
        m.field("SALA").setValue(sala);
    };

    bool durante = true, recusada = false;
    TDados::Encadeia(m.afterPost, [&](db::DataSet&) {
        // std::exchange returns the old value, so the body runs for the first post only; the later
        // save of CARLA must not start another check from inside the hook.
        if (!std::exchange(durante, false))
            return;
        try {
            outraAcha(QTime(8, 0));
        } catch (const db::EngineError& e) {
            // Only a concurrency conflict counts. If the check simply returned, the flag would
            // stay false and the test would fail, since the other station could then have gone on
            // to book.
            recusada = db::isConcurrencyConflict(e);
        }
    });
    nova("ANA", QTime(8, 0));
    clica([&] { f.GravarClick(); });
    EXPECT_EQ(m.state(), db::State::Browse);
    EXPECT_TRUE(recusada);
    // ANA is committed by now, so the same check no longer conflicts but returns true.
    EXPECT_TRUE(outraAcha(QTime(8, 0)));

    // BRUNO is committed after the form loaded its day and belongs to another physician, so the
    // form's rows cannot show him; the save has to ask the database.
    db::exec(*outra,
             "INSERT INTO MARCACIRURGIA (A_MEDICOS, DATA, HORA, HORA1, SALA, PACIENTE) "
             "VALUES (:M, :DATA, :HORA, :HORA, :SALA, 'BRUNO')",
             {{"M", OutroMedico}, {"DATA", QDateTime(Dia, QTime(0, 0))}, {"HORA", hora(QTime(10, 0))}, {"SALA", sala}});
    outra->defaultTransaction().commit();
    nova("CARLA", QTime(10, 0));
    dialogs.expect(ui::Information, MensagemSalaOcupada());
    clica([&] { f.GravarClick(); });
    dialogs.verify();
    EXPECT_EQ(m.state(), db::State::Insert);
    f.CancelarClick();
    // ANA and BRUNO; a third row would be CARLA stored in a room already taken.
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "SALA = :S", {{"S", sala}}), 2);
}

TEST_F(Marcacao, aRowChosenInTheSurgeryAgendaLoadsItsProfessionalAndDay)
{
    std::function<void(int, const QDate&)> escolha;
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.CriaAgendaCirurgica = [](QWidget* pai) { return new QWidget(pai); };
    // Keeps the callback that the form hands over on opening, so the test can later choose a row
    // as the agenda would.
    g.AoEscolherAgendaCirurgica = [&](QWidget*, std::function<void(int, const QDate&)> e) { escolha = std::move(e); };
    marcacao(Dia.addDays(3), QTime(8, 0), {{"A_MEDICOS", OutroMedico}});
    TMarcacCirurgica& f = abre(Dia);
    // The hooks are shared by the whole program and the second one refers to a local variable, so
    // they are emptied as soon as the form has taken what it needs.
    g.CriaAgendaCirurgica = nullptr;
    g.AoEscolherAgendaCirurgica = nullptr;
    ASSERT_TRUE(f.AgendaCirurgica);
    ASSERT_TRUE(escolha);
    // Starts from another page, so the move to the booking page can be seen.
    f.PageControl1->setCurrentWidget(f.TabTodas);
    escolha(OutroMedico, Dia.addDays(3));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabMarcacao);
    EXPECT_EQ(f.MedicoCarregado, OutroMedico);
    EXPECT_EQ(f.DiaCarregado, Dia.addDays(3));
    EXPECT_EQ(f.edMedico->text(), QString::number(OutroMedico));
    EXPECT_EQ(f.MarcaCirurgia->recordCount(), 1);
}

class SemObito : public Cirurgia {
protected:
    // The setting is handed to the fixture as configuration text, so it is in place before a test
    // opens the form.
    QString configIni() const override { return QStringLiteral("[main]\ncirurgiasemobito=1\n"); }
};

TEST_F(SemObito, eightStatesAndARowInTheNinthKeepsItOnSave)
{
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"FEITO", "8"}});
    TMarcacCirurgica& f = abre(Dia);
    // With eight items the valid indexes are 0 to 7. The stored 8 matches none of them, so the
    // group shows -1, and saving another field must not write that back over FEITO.
    ASSERT_EQ(f.rgFeito->items().size(), 8);
    EXPECT_EQ(f.rgFeito->items().at(3), "Reagendado");
    EXPECT_EQ(f.rgFeito->items().at(7), "Reagendado - NP");
    EXPECT_EQ(f.rgFeito->itemIndex(), -1);
    f.MarcaCirurgia->edit();
    f.MarcaCirurgia->field("OBSERVACAO").setValue("revista");
    f.GravarClick();
    EXPECT_EQ(col(n, "FEITO").toString(), "8");
    EXPECT_EQ(col(n, "OBSERVACAO").toString(), "revista");
}

TEST(EstadosCirurgia, nineStatesByDefault)
{
    const QStringList c = CaptionsEstadoCirurgia("0");
    ASSERT_EQ(c.size(), 9);
    // Position 3 holds Obitos here but Reagendado in the shorter list, so the same index has a
    // different caption under each setting.
    EXPECT_EQ(c.at(3), "Obitos");
    EXPECT_EQ(c.at(8), "Cancelada");
    EXPECT_EQ(TextoEstadoCirurgia("2"), "2 - Potencialmente Contaminada");
    // The nine codes run from 0 to 8; one beyond them gives an empty text, not an error.
    EXPECT_EQ(TextoEstadoCirurgia("9"), "");
}

// At the main window's desk area of a 1366x768 screen the physicians' list is in sight
// when its page is chosen, not stretched to the booking page's height.
TEST_F(Marcacao, thePhysiciansListIsInSightAtTheDeskAreaOfA1366Screen)
{
    TMarcacCirurgica& f = abre(Dia);
    f.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    f.show();
    f.PageControl1->setCurrentWidget(f.TabSelecao);
    // Qt lays out a newly shown page later, through events; measured before that, the list would
    // still have its old geometry.
    uitest::assentaLayouts();
    QApplication::processEvents();
    EXPECT_TRUE(uitest::aVista(*f.GradeMedicos));
}

}  // namespace
}  // namespace cirurgiatest
