// The desk's physiotherapy tab: copying sessions forward past weekends and holidays, the
// control sheet's lines and the period report.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include "MesaFixture.h"
#include "consultation/xGanchosCuidados.h"
#include "consultation/xRelMarcacaoFisio.h"
#include "consultation/xSessoesFisio.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// 9 January 2026 is a Friday.
const QDate kSexta(2026, 1, 9);

// Every test starts with one attendance, on which CPS1 stands, and no sessions. Rows are inserted
// first and the tab is shown afterwards through pagina(), so that the grid reads them.
class MesaFisio : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The professional is flagged before any desk is created; pagina() then expects the desk
        // to have its physiotherapy tab.
        db::exec(db(), "UPDATE MEDICOS SET FISIOTERAPIA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        // Two modalities with different limits, 4 and 6, so that a test can tell from the number
        // alone which one was read.
        support::insertRow(db(), "APARELHOFISIO", {{"INDICE", 1}, {"NOME", "ULTRASSOM"}, {"LIMITE", 4}});
        support::insertRow(db(), "APARELHOFISIO", {{"INDICE", 2}, {"NOME", "CINESIOTERAPIA"}, {"LIMITE", 6}});
        codigocps = atendimento();
        posiciona(codigocps);
        // The print hook is shared by the whole program, and a test may replace it with a lambda
        // over its own locals, so it is saved here and put back in TearDown.
        fichaAntes = ImprimeFichaCPSFisio();
    }
    void TearDown() override
    {
        ImprimeFichaCPSFisio() = fichaAntes;
        MesaTest::TearDown();
    }
    // Inserts a session from 08:00 to 08:40; cps 0 stands for the fixture's attendance. The times
    // carry the date 30 December 1899, the zero day of Delphi date values, while DATA holds the
    // day at midnight.
    void sessao(const QDate& data, int modalidade = 1, int cps = 0, const QString& intensidade = QStringLiteral("LEVE"))
    {
        support::insertRow(db(), "CPSFISIO",
                           {{"CODIGOCPS", cps ? cps : codigocps}, {"DATA", QDateTime(data, QTime())},
                            {"HORAENTRADA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                            {"HORASAIDA", QDateTime(QDate(1899, 12, 30), QTime(8, 40))}, {"MODALIDADE", modalidade},
                            {"INTENSIDADE", intensidade}, {"STATUS", "A"}});
    }
    void feriado(const QDate& d)
    {
        support::insertRow(db(), "FERIADO", {{"A_DATA", QDateTime(d, QTime())}, {"A_NOME", "FERIADO"}});
    }
    // Calls the show handler directly, as opening the tab would. Sessions inserted after this call
    // are not in the grid until the tab is shown again.
    TCad_CPSMed& pagina()
    {
        TCad_CPSMed& m = criaMesa();
        EXPECT_NE(m.tsFisio(), nullptr);
        m.tsFisioShow();
        return m;
    }
    // The two answers are queued before the click because the click asks for them while it runs.
    // Button 42 copies all sessions of the attendance, button 39 just the current one.
    void copia(TCad_CPSMed& m, bool todas, const QString& intervalo, const QString& quantidade)
    {
        dialogs.expectInput(QStringLiteral("Intervalo"), intervalo);
        dialogs.expectInput(QStringLiteral("Qtde"), quantidade);
        todas ? m.SpeedButton42Click() : m.SpeedButton39Click();
    }
    // Reads the table and not the grid, so it proves what was really stored. INDICE settles the
    // order of sessions on the same day; cps 0 again means the fixture's attendance.
    QList<QDate> datas(int cps = 0)
    {
        QList<QDate> l;
        db::Statement st(db());
        st.setSql("SELECT DATA FROM CPSFISIO WHERE CODIGOCPS = :C ORDER BY DATA, INDICE");
        st.param("C").setValue(cps ? cps : codigocps);
        st.execute();
        while (st.next())
            l << st.value(0).toDateTime().date();
        return l;
    }
    int codigocps = 0;
    std::function<void(const QStringList&, bool)> fichaAntes;
};

// Tests the date walk alone, with the holiday check passed in as a function, so no database is
// needed.
TEST(DiasCopiaSessao, weekendsAndHolidaysAreSkippedAndAnEndlessWalkEnds)
{
    const auto nenhum = [](const QDate&) { return false; };
    // From Friday the 9th in steps of one day, the 10th and 11th are a weekend and don't count
    // towards the quantity, so the three dates are the 12th, 13th and 14th.
    EXPECT_EQ(DiasCopiaSessao(kSexta, 1, 3, nenhum),
              (QList<QDate>{QDate(2026, 1, 12), QDate(2026, 1, 13), QDate(2026, 1, 14)}));
    const auto umaSemana = [](const QDate& d) { return d == kSexta.addDays(7); };
    // The first step lands on the 16th, a holiday, so the walk takes another whole interval: the
    // two dates are the 23rd and the 30th.
    EXPECT_EQ(DiasCopiaSessao(kSexta, 7, 2, umaSemana), (QList<QDate>{kSexta.addDays(14), kSexta.addDays(21)}));
    // From a Saturday, steps of seven days reach nothing but Saturdays. The walk has to give up
    // and return an empty list instead of looping for ever.
    EXPECT_TRUE(DiasCopiaSessao(QDate(2026, 1, 10), 7, 2, nenhum).isEmpty());
}

TEST_F(MesaFisio, aFridaySessionWithIntervalOneAndQuantityThreeLandsMondayToWednesday)
{
    sessao(kSexta);
    TCad_CPSMed& m = pagina();
    copia(m, false, "1", "3");
    EXPECT_EQ(datas(), (QList<QDate>{kSexta, QDate(2026, 1, 12), QDate(2026, 1, 13), QDate(2026, 1, 14)}));
    // The original and its three copies must also be in the desk's dataset, so the copy has to
    // refresh the grid as well as the table.
    EXPECT_EQ(m.CPSFisio()->recordCount(), 4);
    db::Statement st(db());
    st.setSql("SELECT MODALIDADE, INTENSIDADE, STATUS, HORAENTRADA FROM CPSFISIO WHERE DATA = :D");
    // DATA is compared as a full timestamp, so the parameter needs midnight, the same form in
    // which the sessions are stored.
    st.param("D").setValue(QDateTime(QDate(2026, 1, 13), QTime()));
    st.execute();
    ASSERT_TRUE(st.next());
    const QVariantList copia{st.value(0), st.value(1), st.value(2), st.value(3)};
    ASSERT_EQ(copia.size(), 4);
    EXPECT_EQ(copia.at(0).toInt(), 1);
    EXPECT_EQ(copia.at(1).toString(), QStringLiteral("LEVE"));
    EXPECT_EQ(copia.at(2).toString(), QStringLiteral("A"));
    EXPECT_EQ(copia.at(3).toDateTime().time(), QTime(8, 0));
}

// The same walk as in the plain test, now with the holiday coming from the FERIADO table: the 16th
// is skipped and the copies fall on the 23rd and 30th.
TEST_F(MesaFisio, intervalSevenSkipsTheHolidayOneWeekLater)
{
    sessao(kSexta);
    feriado(kSexta.addDays(7));
    TCad_CPSMed& m = pagina();
    copia(m, false, "7", "2");
    EXPECT_EQ(datas(), (QList<QDate>{kSexta, kSexta.addDays(14), kSexta.addDays(21)}));
}

// Each session walks from its own date. The 12th plus 7 is the 19th, which is free; the 13th plus
// 7 is the 20th, a holiday, so that copy moves on to the 27th and the other stays where it is.
TEST_F(MesaFisio, copyingAllMovesOnlyTheRowWhoseOwnCandidateIsAHoliday)
{
    const int outro = atendimento();
    sessao(QDate(2026, 1, 12));
    sessao(QDate(2026, 1, 13), 2);
    sessao(QDate(2026, 1, 12), 1, outro);
    feriado(QDate(2026, 1, 20));
    TCad_CPSMed& m = pagina();
    copia(m, true, "7", "1");
    EXPECT_EQ(datas(), (QList<QDate>{QDate(2026, 1, 12), QDate(2026, 1, 13), QDate(2026, 1, 19), QDate(2026, 1, 27)}));
    // The second attendance has a session on the same day, which shows that "all" stops at the
    // attendance on the desk.
    EXPECT_EQ(datas(outro), QList<QDate>{QDate(2026, 1, 12)});
}

TEST_F(MesaFisio, emptyAnswersCreateNothingAndWordsAreRefused)
{
    sessao(kSexta);
    TCad_CPSMed& m = pagina();
    // The interval is the one answer queued, since an empty one has to end the copy before the
    // quantity is asked.
    dialogs.expectInput(QStringLiteral("Intervalo"), QString());
    m.SpeedButton39Click();
    dialogs.expectInput(QStringLiteral("Intervalo"), QStringLiteral("2"));
    // std::nullopt is a cancelled box, as opposed to the empty text above; neither gives a message
    // or a new session.
    dialogs.expectInput(QStringLiteral("Qtde"), std::nullopt);
    m.SpeedButton39Click();
    EXPECT_EQ(datas().size(), 1);
    dialogs.expectInput(QStringLiteral("Intervalo"), QStringLiteral("2"));
    // Text that is not a number is treated differently from no answer: it brings a warning, and
    // still nothing is written.
    dialogs.expectInput(QStringLiteral("Qtde"), QStringLiteral("três"));
    dialogs.expect(ui::Warning, QStringLiteral("Dados inválidos. Impossível copiar"));
    m.SpeedButton39Click();
    EXPECT_EQ(datas().size(), 1);
}

// The endless case seen from the button: the 17th, the 24th and so on are Saturdays too, so the
// click must return and leave just the original session.
TEST_F(MesaFisio, aSaturdayCopiedEverySevenDaysEnds)
{
    sessao(QDate(2026, 1, 10));
    TCad_CPSMed& m = pagina();
    copia(m, false, "7", "2");
    EXPECT_EQ(datas().size(), 1);
}

// The sheet is laid out in fixed columns. Treatment is cut or padded to 30 characters and
// intensity to 15, so "MODERADA A INTENSA" becomes "MODERADA A INTE" and "LEVE" gets 11 trailing
// spaces.
TEST(LinhasFichaFisio, theLinesFollowTheSheetsColumns)
{
    const QStringList linhas = LinhasFichaFisio({
        {QDate(2026, 1, 9), QTime(8, 0), QTime(8, 40), QStringLiteral("ULTRASSOM"), QStringLiteral("LEVE")},
        {QDate(2026, 1, 12), QTime(14, 5), QTime(15, 0),
         QStringLiteral("CINESIOTERAPIA MOTORA E RESPIRATORIA COMPLETA"), QStringLiteral("MODERADA A INTENSA")},
    });
    // A heading, an empty line and one line for each of the two sessions; the sessions therefore
    // start at index 2.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(0), QStringLiteral("Ord Data       Entrada Saída Tratamento                      Intensidade"));
    EXPECT_EQ(linhas.at(1), QString());
    EXPECT_EQ(linhas.at(2), QStringLiteral("001 09/01/2026 08:00   08:40 ULTRASSOM                      LEVE           "));
    EXPECT_EQ(linhas.at(3), QStringLiteral("002 12/01/2026 14:05   15:00 CINESIOTERAPIA MOTORA E RESPIR MODERADA A INTE"));
}

TEST_F(MesaFisio, theControlSheetGetsTheSessionsInTheGridsOrder)
{
    // The later session is inserted first, so that ordering by date and ordering by insertion give
    // different results.
    sessao(QDate(2026, 1, 12), 2);
    sessao(kSexta);
    TCad_CPSMed& m = pagina();
    EXPECT_FALSE(m.BitBtn15()->isEnabled());
    QStringList recebidas;
    bool direto = false;
    // Captures locals by reference, so the hook must not be called once the test body ends;
    // TearDown replaces it.
    ImprimeFichaCPSFisio() = [&](const QStringList& l, bool d) {
        recebidas = l;
        direto = d;
    };
    // The button's state is decided when the tab is shown. It was disabled while no print hook was
    // installed, so the tab is shown again after setting one.
    m.tsFisioShow();
    ASSERT_TRUE(m.BitBtn15()->isEnabled());
    m.CheckBoxFisioDireto()->setChecked(true);
    m.BitBtn15Click();
    ASSERT_EQ(recebidas.size(), 4);
    EXPECT_TRUE(recebidas.at(2).startsWith(QStringLiteral("001 09/01/2026 08:00   08:40 ULTRASSOM ")));
    EXPECT_TRUE(recebidas.at(3).startsWith(QStringLiteral("002 12/01/2026 08:00   08:40 CINESIOTERAPIA ")));
    EXPECT_TRUE(direto);
}

TEST_F(MesaFisio, thePeriodReportWithTheModalityTickedListsThatModalityAndWithoutItAll)
{
    sessao(kSexta, 1);
    sessao(kSexta, 2);
    // Lies outside the one-day period asked for below, so it must appear in neither run.
    sessao(kSexta.addDays(30), 1);
    TCad_CPSMed& m = pagina();
    TRelMarcacaoFisio rel(*Dados);
    rel.Prepara(kSexta, kSexta, 2);
    QString texto = rel.render().texts().join(QLatin1Char(10));
    EXPECT_TRUE(texto.contains(QStringLiteral("CINESIOTERAPIA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ULTRASSOM")));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("09/01/2026")));
    // No modality means no filter: both sessions of the 9th are listed, so the patient's name
    // comes out twice, once for each.
    rel.Prepara(kSexta, kSexta, std::nullopt);
    texto = rel.render().texts().join(QLatin1Char(10));
    EXPECT_TRUE(texto.contains(QStringLiteral("CINESIOTERAPIA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ULTRASSOM")));
    EXPECT_EQ(texto.count(QStringLiteral("JOSE DA SILVA")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("RelMarcacaoFisio")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Sessões da Fisioterapia")));
    (void)m;
}

TEST_F(MesaFisio, theModalityAgendaShowsTheDaysPatientsAndTheLimit)
{
    // Uses the current date because the agenda opens on today, and modality 2 because its limit
    // differs from that of modality 1.
    sessao(QDate::currentDate(), 2);
    TCad_CPSMed& m = pagina();
    ui::testing::escolheNaLista(*m.w_Modalidade(), m.w_Modalidade()->findData(2));
    // The 6 is the LIMITE given to modality 2 in SetUp.
    EXPECT_EQ(m.QtdeMaxFisio()->text(), QStringLiteral("6"));
    ASSERT_EQ(m.AgendaFisio()->recordCount(), 1);
    EXPECT_EQ(m.AgendaFisio()->field("A_NOME").asString(), QStringLiteral("JOSE DA SILVA"));
    // Leaving the tab has to close both datasets, so that a later show reads the rows afresh.
    m.tsFisioHide();
    EXPECT_FALSE(m.CPSFisio()->active());
    EXPECT_FALSE(m.AgendaFisio()->active());
}

}  // namespace WS_UNIDADE
}  // namespace
