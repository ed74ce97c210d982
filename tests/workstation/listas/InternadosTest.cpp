/*
 * Checks the list of inpatients: the search box with its delay, the bed and fields shown for each
 * stay, when the list is read again, the drawing rules and the picking of a patient. SetUp admits
 * five patients whose names sort in a known order, and entraNoSistema logs in and shows their
 * list. The search is driven by a timer, so the tests pass time with tiques instead of waiting: a
 * typed text is searched at the eleventh tick. Rows a test needs in the first reading must be
 * inserted before the login.
 */
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>

#include "ListasFixture.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"

namespace listastest {
namespace {

class Internados : public Listas {
protected:
    void SetUp() override
    {
        Listas::SetUp();
        clinica = ala("CLINICA");
        // The bed is named after the first four letters, so MARIA MARTA lies in "L-MARI", the text
        // the tooltip test expects. The attendance number is kept by name for later lookups.
        for (const char* nome : {"ANA LIMA", "CARLOS MARTINS", "JOSE MARQUES", "MARIA MARTA", "PAULO SOUZA"}) {
            const int pac = paciente(QString::fromLatin1(nome));
            const int cps = internacao(pac, leito(clinica, QStringLiteral("L-") + QString::fromLatin1(nome).left(4)));
            atendimentos.insert(QString::fromLatin1(nome), cps);
        }
    }

    // Clearing first makes setText a real change even when the same text is searched twice, as
    // QLineEdit signals nothing for an equal text. Ten ticks are the pause and the eleventh runs
    // the search.
    void busca(const QString& texto)
    {
        Principal->w_Busca->clear();
        Principal->w_Busca->setText(texto);
        tiques(11);
    }

    int clinica = 0;
    QMap<QString, int> atendimentos;
};

TEST_F(Internados, startOfWorkListsTheFirstInpatientsByName)
{
    entraNoSistema();
    EXPECT_EQ(Principal->PageCtlPrincipal->currentWidget(), Principal->TabListaInternados);
    EXPECT_EQ(nomesInternados(),
              QStringList({"ANA LIMA", "CARLOS MARTINS", "JOSE MARQUES", "MARIA MARTA", "PAULO SOUZA"}));
    EXPECT_TRUE(Principal->w_Busca->text().isEmpty());
    EXPECT_EQ(Principal->DBGridPacientes->verticalHeader()->defaultSectionSize(), 48);
    EXPECT_TRUE(Principal->Timer1->isActive());
}

// Digits are taken as an attendance number. The one row found puts its patient's name in the box,
// and that change starts a new pause, after which the list begins at the name: JOSE, MARIA, PAULO.
TEST_F(Internados, numberListsTheAttendanceAndTakesItsPatientsName)
{
    entraNoSistema();
    const int cps = atendimentos.value("JOSE MARQUES");
    busca(QString::number(cps));
    ASSERT_EQ(Principal->LeitoPac->recordCount(), 1);
    EXPECT_EQ(Principal->LeitoPac->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(Principal->w_Busca->text(), "JOSE MARQUES");
    // The name then pages the list from it after the pause.
    tiques(11);
    EXPECT_EQ(nomesInternados(), QStringList({"JOSE MARQUES", "MARIA MARTA", "PAULO SOUZA"}));
}

TEST_F(Internados, searchTexts)
{
    // With parcial false the list starts at the first name that sorts from the text, so "MAR"
    // skips JOSE MARQUES and keeps PAULO SOUZA. With parcial true the text may stand anywhere in
    // the name, so JOSE MARQUES is in and PAULO SOUZA is out.
    struct Caso {
        const char* texto;
        bool parcial;
        QStringList nomes;
    };
    const QStringList todos{"ANA LIMA", "CARLOS MARTINS", "JOSE MARQUES", "MARIA MARTA", "PAULO SOUZA"};
    const Caso casos[] = {
        {"MAR", false, {"MARIA MARTA", "PAULO SOUZA"}},
        {"MAR", true, {"CARLOS MARTINS", "JOSE MARQUES", "MARIA MARTA"}},
        // Not digits only: a name, and every name sorts from it.
        {"123A", false, todos},
        {"123A", true, {}},
        // Digits that no attendance number can hold find nothing.
        {"999999999999", false, {}},
    };
    entraNoSistema();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.texto).arg(c.parcial).toStdString());
        // Set before busca, so that the search at the eleventh tick already uses this mode.
        Principal->w_BuscaParcial->setChecked(c.parcial);
        busca(QString::fromLatin1(c.texto));
        EXPECT_EQ(nomesInternados(), c.nomes);
        // The box keeps what was typed in these cases; a found attendance number, in the test
        // above, is what replaces it.
        EXPECT_EQ(Principal->w_Busca->text(), QString::fromLatin1(c.texto));
    }
}

TEST_F(Internados, searchWaitsForThePauseAndEnterSearchesAtTheNextTick)
{
    entraNoSistema();
    Principal->w_Busca->setText("PAULO");
    // One tick short of the search: all five are still listed, and the next tick leaves PAULO
    // SOUZA.
    tiques(10);
    EXPECT_EQ(nomesInternados().size(), 5);
    tiques(1);
    EXPECT_EQ(nomesInternados(), QStringList({"PAULO SOUZA"}));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    Principal->w_Busca->setText("MARIA");
    // Enter does not search by itself; it makes the search due at once, so a single tick is enough
    // instead of eleven.
    Principal->w_BuscaKeyPress(&enter);
    tiques(1);
    EXPECT_EQ(nomesInternados(), QStringList({"MARIA MARTA", "PAULO SOUZA"}));
}

TEST_F(Internados, clearingListsTheFirstRowsAgain)
{
    entraNoSistema();
    busca("PAULO");
    ASSERT_EQ(nomesInternados().size(), 1);
    // No ticks follow: clearing lists the first rows immediately, without the pause a typed text
    // has.
    Principal->LimparConsultaNomeClick();
    EXPECT_TRUE(Principal->w_Busca->text().isEmpty());
    EXPECT_EQ(nomesInternados().size(), 5);
    busca("PAULO");
    Principal->w_Busca->setText({});   // emptying the box clears as the button does
    EXPECT_EQ(nomesInternados().size(), 5);
}

// Up on the first row puts the preceding patient's name in the search box: from MARIA MARTA it
// goes to JOSE MARQUES.
TEST_F(Internados, upArrowPagesOnePatientBack)
{
    entraNoSistema();
    busca("MARIA MARTA");
    ASSERT_EQ(nomesInternados().first(), "MARIA MARTA");
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_FALSE(Principal->DBGridPacientesKeyDown(&cima));
    EXPECT_EQ(Principal->w_Busca->text(), "JOSE MARQUES");

    // The first inpatient's name finds nothing before it.
    Principal->w_Busca->setText("ANA LIMA");
    // With nobody before ANA LIMA the box keeps her name instead of being emptied.
    Principal->DBGridPacientesKeyDown(&cima);
    EXPECT_EQ(Principal->w_Busca->text(), "ANA LIMA");
}

TEST_F(Internados, aMovedPatientIsListedInTheBedOfTheMoveInEffect)
{
    const int uti = ala("UTI");
    const int leitoUti = leito(uti, "UTI-01");
    const int cps = atendimentos.value("ANA LIMA");
    const QDate hoje = QDate::currentDate();
    // Yesterday's move to the UTI is the latest one in effect, so it decides both the bed and the
    // ward shown.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leitoUti}, {"DATA", QDateTime(hoje.addDays(-1), QTime(0, 0))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    // A move that starts after today's cut-off is not in effect yet; a bed 0 never is.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leito(clinica, "L-FUTURO")},
                                        {"DATA", QDateTime(hoje.addDays(1), QTime(0, 0))}});
    // Dated today, this row is later than the move to the UTI and would win if bed 0 were
    // accepted.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 0}, {"DATA", QDateTime(hoje, QTime(0, 0))}});
    entraNoSistema();
    ASSERT_EQ(Principal->LeitoPac->field("NOMEPACIENTE").asString(), "ANA LIMA");
    EXPECT_EQ(Principal->LeitoPac->field("LEITO").asInteger(), leitoUti);
    EXPECT_EQ(Principal->LeitoPac->field("NOMEALA").asString(), "UTI");

    // The free beds follow the occupied ones with "N".
    db::Statement q(db());
    // The procedure returns one row per bed, and a free bed has no CODIGOCPS. Seven beds exist,
    // five from SetUp plus UTI-01 and L-FUTURO, and five are occupied, which leaves two.
    q.setSql("SELECT CODLEITO, CODIGOCPS FROM OCUPLEITO2020(:DIA, 'N') WHERE CODIGOCPS IS NULL ORDER BY CODLEITO");
    q.param("DIA").setValue(hoje);
    q.execute();
    QStringList livres;
    while (q.next())
        livres << q.value(0).toString();
    EXPECT_EQ(livres.size(), 2);   // ANA's first bed and the future one
}

// Gives one patient a row in each table the day's fields come from and leaves ANA LIMA with none,
// so both the filled and the empty values are checked.
TEST_F(Internados, calculatedFieldsOfTheDay)
{
    const int cps = atendimentos.value("CARLOS MARTINS");
    const QDateTime agora = QDateTime::currentDateTime();
    const int prescricao = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"DATAHORA", agora}, {"IMPRESSO", "S"}},
                                              "A_NOTAMED")
                               .toInt();
    // With this line in the prescription, EXAMES holds the prescription's number.
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", prescricao}, {"CODIGOAMB", "40301010"}});
    const int evolucao = support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", "2"}, {"DATAHORA", agora}},
                                            "EVOLUCAO")
                             .toInt();
    support::insertRow(db(), "ALTA", {{"CODIGOCPS", cps}, {"DATA", agora.addDays(-1)}});
    // Two discharge records, yesterday's and today's: ALTAMEDICA has to show the later one.
    support::insertRow(db(), "ALTA", {{"CODIGOCPS", cps}, {"DATA", agora}});
    // A temperature of 36.5 with PAS 85 gives SEPSE 2; ANA LIMA, without a reading, gets 0.
    sinaisVitais(cps, agora.addSecs(-3600), {{"TEMPERATURA", 36.5}, {"PAS", 85}});
    entraNoSistema();
    db::DataSet& d = *Principal->LeitoPac;
    ASSERT_TRUE(d.locate("CODIGOCPS", cps));
    EXPECT_EQ(d.field("PRESCRICAO").asInteger(), prescricao);
    EXPECT_EQ(d.field("PRESCRICAOTRAVADA").asString(), "S");
    EXPECT_EQ(d.field("EVOLUCAO").asInteger(), evolucao);
    EXPECT_EQ(d.field("EXAMES").asInteger(), prescricao);
    EXPECT_EQ(d.field("ALTAMEDICA").asDateTime().date(), agora.date());
    // Worked out from today's date and the birth date 17/05/1980, so the expectation stays right
    // as years go by.
    EXPECT_EQ(d.field("IDADE").asInteger(), IdadeAnos(QDate::currentDate(), QDate(1980, 5, 17)));
    EXPECT_DOUBLE_EQ(d.field("TEMPERATURA").asFloat(), 36.5);
    EXPECT_EQ(d.field("SEPSE").asInteger(), 2);
    ASSERT_TRUE(d.locate("NOMEPACIENTE", "ANA LIMA"));
    // A missing prescription is null, while a missing temperature reads as 0.
    EXPECT_TRUE(d.field("PRESCRICAO").isNull());
    EXPECT_DOUBLE_EQ(d.field("TEMPERATURA").asFloat(), 0);
    EXPECT_EQ(d.field("SEPSE").asInteger(), 0);
}

TEST_F(Internados, comingBackFromTheTabsThatCloseTheListKeepsTheSearchTheBoxShows)
{
    entraNoSistema();
    Principal->w_BuscaParcial->setChecked(true);
    busca("MAR");
    const QStringList achados{"CARLOS MARTINS", "JOSE MARQUES", "MARIA MARTA"};
    ASSERT_EQ(nomesInternados(), achados);
    // Either tab closes the dataset. Coming back opens it again with the text and the partial mode
    // still in force, and with no ticks in between, so the rows come from the reopening and not
    // from the timer.
    for (QWidget* aba : {Principal->Exames, Principal->interconsultageral}) {
        SCOPED_TRACE(aba->objectName().toStdString());
        Principal->PageCtlPrincipal->setCurrentWidget(aba);
        EXPECT_FALSE(Principal->LeitoPac->active());
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
        EXPECT_EQ(Principal->w_Busca->text(), "MAR");
        EXPECT_EQ(nomesInternados(), achados);
    }
    // Until the next clearing.
    Principal->LimparConsultaNomeClick();
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->Exames);
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    EXPECT_EQ(nomesInternados().size(), 5);
}

// A stay saved while the list is open is on it as soon as the user comes back to it: by
// the tab, or by the window becoming active again over the tab; the row stood on stays.
TEST_F(Internados, aStaySavedMeanwhileIsListedOnComingBack)
{
    entraNoSistema();
    ASSERT_EQ(nomesInternados().size(), 5);
    // Puts the cursor on a row other than the first, so the check after the tab change shows that
    // the place is kept.
    Principal->LeitoPac->locate("CODIGOCPS", atendimentos.value("JOSE MARQUES"));
    internacao(paciente(QStringLiteral("BEATRIZ NOVA")), leito(clinica, QStringLiteral("L-BEAT")));
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabPorAla);
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    EXPECT_EQ(Principal->LeitoPac->field("CODIGOCPS").asInteger(), atendimentos.value("JOSE MARQUES"));
    EXPECT_TRUE(nomesInternados().contains("BEATRIZ NOVA"));

    internacao(paciente(QStringLiteral("BRUNO NOVO")), leito(clinica, QStringLiteral("L-BRNO")));
    // Stands for the window becoming active again: the tab does not change, yet the list has to be
    // read anew.
    Principal->FormActivate();
    EXPECT_TRUE(nomesInternados().contains("BRUNO NOVO"));

    // "Seleciona Paciente" back from a desk, and a click on the tab already shown.
    internacao(paciente(QStringLiteral("BIANCA NOVA")), leito(clinica, QStringLiteral("L-BIAN")));
    Principal->CasaClick();
    EXPECT_TRUE(nomesInternados().contains("BIANCA NOVA"));
    internacao(paciente(QStringLiteral("BENTO NOVO")), leito(clinica, QStringLiteral("L-BENT")));
    // The signal is emitted by hand because the tab is already the current one: choosing it again
    // with setCurrentWidget would change nothing and signal nothing.
    emit Principal->PageCtlPrincipal->tabBarClicked(
        Principal->PageCtlPrincipal->indexOf(Principal->TabListaInternados));
    EXPECT_TRUE(nomesInternados().contains("BENTO NOVO"));
}

TEST_F(Internados, theDaysIconsAndTheProcedureAreReadWhicheverTabIsActive)
{
    const int pac = paciente(QStringLiteral("BRUNO COSTA"));
    // PRINCIPAL holds the procedure's code. Its name is found through the SERVICOS row with the
    // same A_CODAMB, which gives "TRATAMENTO CLINICO" below.
    const int cps = internacao(pac, leito(clinica, QStringLiteral("L-BRUN")), 2, {{"PRINCIPAL", "03030100"}});
    support::insertRow(db(), "SERVICOS", {{"A_NOME", "TRATAMENTO CLINICO"}, {"GRUPOSUS", "00"}, {"A_CODAMB", "03030100"}},
                       "CODIGOSERV");
    const QDateTime agora = QDateTime::currentDateTime();
    const int prescricao = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"DATAHORA", agora}, {"IMPRESSO", "S"}},
                                              "A_NOTAMED")
                               .toInt();
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", prescricao}, {"CODIGOAMB", "40301010"}});
    const int evolucao = support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", "2"}, {"DATAHORA", agora}},
                                            "EVOLUCAO")
                             .toInt();
    entraNoSistema();
    for (QWidget* aba : {Principal->TabListaInternados, Principal->TabPorAla, Principal->PaginaAmbulatorio}) {
        // The outpatient page may be null, in which case the loop passes over it.
        if (!aba)
            continue;
        SCOPED_TRACE(aba->objectName().toStdString());
        Principal->PageCtlPrincipal->setCurrentWidget(aba);
        Principal->AbreLeitoPac();   // read again while this tab is the active one
        db::DataSet& d = *Principal->LeitoPac;
        ASSERT_TRUE(d.locate("CODIGOCPS", cps));
        EXPECT_EQ(d.field("PRESCRICAO").asInteger(), prescricao);
        EXPECT_EQ(d.field("PRESCRICAOTRAVADA").asString(), "S");
        EXPECT_EQ(d.field("EVOLUCAO").asInteger(), evolucao);
        EXPECT_EQ(d.field("EXAMES").asInteger(), prescricao);
        EXPECT_EQ(d.field("PROCEDIMENTO").asString(), "TRATAMENTO CLINICO");
    }
}

TEST_F(Internados, drawingRules)
{
    const QColor listra(0xEC, 0xEC, 0xEC);
    const QColor rosa(0xFF, 0xC1, 0xE0);
    // Odd rows take the stripe and even ones white. A second argument of 2 overrides both with
    // pink, whatever the row; 0 and 1 do not.
    EXPECT_EQ(desenholistas::FundoInternado(1, 0, listra), listra);
    EXPECT_EQ(desenholistas::FundoInternado(2, 1, listra), QColor(Qt::white));
    EXPECT_EQ(desenholistas::FundoInternado(1, 2, listra), rosa);
    EXPECT_EQ(desenholistas::FundoInternado(2, 2, listra), rosa);

    EXPECT_EQ(desenholistas::IconeSepse(2, 36.0), 5);
    // At level 1 the temperature decides: 37.9 shows icon 15, while 37.8, the limit itself, shows
    // none. Level 2 gives icon 5 even at 36.0.
    EXPECT_EQ(desenholistas::IconeSepse(1, 37.9), 15);
    EXPECT_EQ(desenholistas::IconeSepse(1, 37.8), desenholistas::SemIcone);
    EXPECT_EQ(desenholistas::IconeSepse(0, 0), desenholistas::SemIcone);

    struct Caso {
        const char* coronavirus;
        const char* autista;
        int icone;
    };
    // The first argument takes precedence: "C" gives 16 although the second is "S". The second
    // counts when the first is "N", giving 21.
    for (const Caso& c : {Caso{"C", "S", 16}, Caso{"S", "", 17}, Caso{"N", "S", 21}, Caso{"", "N", desenholistas::SemIcone}}) {
        SCOPED_TRACE(c.coronavirus);
        EXPECT_EQ(desenholistas::IconeVSR(c.coronavirus, c.autista), c.icone);
    }
}

// A double click copies the row under the cursor to the patient panel and opens that patient in
// Dados. pacienteatual receives the attendance number, CODIGOCPS, not the patient's own key.
TEST_F(Internados, pickingARowMakesItsAttendanceCurrent)
{
    entraNoSistema();
    db::DataSet& d = *Principal->LeitoPac;
    ASSERT_TRUE(d.locate("NOMEPACIENTE", "MARIA MARTA"));
    const int idade = IdadeAnos(QDate::currentDate(), QDate(1980, 5, 17));
    Principal->DBGridPacientesDblClick();
    const int cps = atendimentos.value("MARIA MARTA");
    EXPECT_EQ(Principal->pacienteatual, cps);
    EXPECT_EQ(Principal->NomePaciente->text(), QString("MARIA MARTA, Atendimento:%1").arg(cps));
    EXPECT_EQ(Principal->PanelPaciente->toolTip(),
              QString("Nasc:17/05/1980 (%1 anos), CLINICA - L-MARI").arg(idade));
    EXPECT_EQ(Dados->Paciente->field("A_NOME").asString(), "MARIA MARTA");
}

TEST_F(Internados, enterInTheGridPicks)
{
    entraNoSistema();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to the grid as a real event, not passed to a handler as in the tests above, so the
    // wiring of the key is tested too. The cursor is on the first row after login, hence ANA LIMA.
    QApplication::sendEvent(Principal->DBGridPacientes, &enter);
    EXPECT_EQ(Principal->pacienteatual, atendimentos.value("ANA LIMA"));
}

}  // namespace
}  // namespace listastest
