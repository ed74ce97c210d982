// The infection-control tab: the antibiotic courses, the antibiotic items and the report
// pages of the results and the cultures.
#include <QPushButton>
#include <QTableWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xRel_Uso_Antibiotico.h"
#include "platform/db/DataSet.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// Exercises the antibiotic side of the prescription window: how dated drug uses fold into courses,
// how the grid of antibiotic items narrows the header, how report addresses are built, and when
// the infection-control checks ask for a request or a report. The hooks that open a report address
// or the infection-control window are replaced by lambdas that only record into lists of the
// fixture. SetUp keeps the previous hook and TearDown puts it back, since the lambdas point into
// the fixture. The derived fixture stacks its own hook, a modal answer and stock products on this
// arrangement.
class Antibioticos : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // Kept before the assignment below overwrites it; without this copy TearDown would have
        // nothing to restore.
        abridorAntes = AbridorEnderecoLaudo();
        AbridorEnderecoLaudo() = [this](const QUrl& u) { abertos << u; };
    }
    void TearDown() override
    {
        // Put back before the base teardown, so that no lambda holding this fixture is left behind
        // the test.
        AbridorEnderecoLaudo() = abridorAntes;
        NotaMedTest::TearDown();
    }
    std::function<void(const QUrl&)> abridorAntes;
    // Addresses that reached the opener, in order. The count is what tells an opening from a
    // refusal.
    QList<QUrl> abertos;
};

// Consecutive days of one drug form one course, and a missing day starts another. With uses on
// days 1, 2, 3 and 5 and today on day 11, the result is 01/03/26 to 03/03/26 and then 05/03/26 to
// 05/03/26.
TEST_F(Antibioticos, theCoursesOfTheAttendance)
{
    const QDate d1(2026, 3, 1);
    // Courses carry their dates as text in this form, so the expected values are built with the
    // same pattern.
    const auto dd = [](const QDate& d) { return d.toString("dd/MM/yy"); };
    const struct {
        const char* caso;
        QList<DiaAntibiotico> dias;
        // Today is passed in instead of read from the clock. A course whose last day is today is
        // still running and gets an empty end; the same days seen later get a closing date.
        QDate hoje;
        QList<CursoAntibiotico> cursos;
    } casos[] = {
        {"days 1, 2, 3 and 5",
         {{d1, "CEFTRIAXONA"}, {d1.addDays(1), "CEFTRIAXONA"}, {d1.addDays(2), "CEFTRIAXONA"}, {d1.addDays(4), "CEFTRIAXONA"}},
         d1.addDays(10),
         {{"CEFTRIAXONA", dd(d1), dd(d1.addDays(2))}, {"CEFTRIAXONA", dd(d1.addDays(4)), dd(d1.addDays(4))}}},
        {"days 1, 2, 3 and 5, the 5th today",
         {{d1, "CEFTRIAXONA"}, {d1.addDays(1), "CEFTRIAXONA"}, {d1.addDays(2), "CEFTRIAXONA"}, {d1.addDays(4), "CEFTRIAXONA"}},
         d1.addDays(4),
         {{"CEFTRIAXONA", dd(d1), dd(d1.addDays(2))}, {"CEFTRIAXONA", dd(d1.addDays(4)), ""}}},
        {"yesterday and today", {{d1, "VANCOMICINA"}, {d1.addDays(1), "VANCOMICINA"}}, d1.addDays(1),
         {{"VANCOMICINA", dd(d1), ""}}},
        {"only today", {{d1, "VANCOMICINA"}}, d1, {{"VANCOMICINA", dd(d1), ""}}},
        {"two drugs", {{d1, "AMICACINA"}, {d1.addDays(1), "VANCOMICINA"}}, d1.addDays(5),
         {{"AMICACINA", dd(d1), dd(d1)}, {"VANCOMICINA", dd(d1.addDays(1)), dd(d1.addDays(1))}}},
        {"none", {}, d1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ResumoAntibioticos(c.dias, c.hoje), c.cursos);
    }
}

TEST_F(Antibioticos, theTabSummarisesTheHeadersAttendanceAndItsGridNarrowsTheHeader)
{
    // Item 40 is flagged as an antibiotic and item 41 is not. Both are prescribed below through
    // their kits, so the row counts show that the flag decides and not the presence of a line.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 40}, {"A_NOME", "CEFTRIAXONA 1G"}, {"ANTIBIOTICO", "S"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 41}, {"A_NOME", "DIPIRONA"}, {"ANTIBIOTICO", "N"}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 7}, {"CODIGO", 40}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 8}, {"CODIGO", 41}});
    const int cps = atendimento(3);
    // Yesterday and today are adjacent days, so the two prescriptions must give a single course
    // that starts yesterday.
    const int ontem = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int hoje_ = prescricao(cps);
    for (int n : {ontem, hoje_}) {
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 7}, {"MEDICAMENT", "CEFTRIAXONA 1G"}});
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 8}, {"MEDICAMENT", "DIPIRONA"}});
    }
    TCad_NotaMed& f = abre(cps);
    // Four drug lines leave one row: DIPIRONA drops out and the two days of CEFTRIAXONA 1G join.
    ASSERT_EQ(f.GridResumoAntibioticos()->rowCount(), 1);
    EXPECT_EQ(f.GridResumoAntibioticos()->item(0, 0)->text(), "CEFTRIAXONA 1G");
    EXPECT_EQ(f.GridResumoAntibioticos()->item(0, 1)->text(), hoje(8).addDays(-1).toString("dd/MM/yy"));
    // The end is empty because the course includes today.
    EXPECT_EQ(f.GridResumoAntibioticos()->item(0, 2)->text(), "");
    // Unlike the summary, this list is not folded: it keeps one antibiotic item per prescription,
    // two in all.
    EXPECT_EQ(f.TabAntibioticos->recordCount(), 2);
    // The double click works from the row the dataset stands on, so the move to yesterday's item
    // has to succeed first.
    ASSERT_TRUE(f.TabAntibioticos->locate("A_NOTAMED", ontem));
    f.DBGrid17DblClick();
    // The header went from the attendance's two prescriptions to the one that holds the chosen
    // item.
    EXPECT_EQ(f.NotaMed->recordCount(), 1);
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), ontem);
}

TEST_F(Antibioticos, theReportPagesOfAResultAndOfACulture)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOCULTURA"}, {"A_TIPO", "E"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 71}, {"A_NOME", "TOMOGRAFIA"}, {"A_TIPO", "Q"}});
    const int cps = atendimento(3);
    prescricao(cps);
    // The culture is a line of service 70, kind "E". The attendance number becomes "indice" in the
    // address and DATA becomes 05/02/2026; the HORA stored here does not appear in the address
    // that the culture button opens.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 70}, {"A_MEDICOS", kMedico},
                                      {"DATA", QDateTime(QDate(2026, 2, 5), QTime())}, {"HORA", hoje(7, 5)}});
    TCad_NotaMed& f = abre(cps);
    // With no server parameter the click ends in this message and nothing reaches the opener.
    dialogs.expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    f.BotaoLaudoCultura()->click();
    EXPECT_TRUE(abertos.isEmpty());

    // Set while the window is already open: the next click uses it without reopening the window.
    parametro("enderecoweblaudos", "https://laudos.hospital.test:8443");
    f.BotaoLaudoCultura()->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.at(0).toString(),
              QStringLiteral("https://laudos.hospital.test:8443/laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=05/02/2026").arg(cps));

    // Service kind against the letter sent as TIPO. "E" becomes "L", while "U", "Q" and "R" stay
    // as they are; "X", a kind with no letter of its own, also falls back to "L".
    const struct {
        const char* tipo;
        const char* letra;
    } tipos[] = {{"E", "L"}, {"U", "U"}, {"Q", "Q"}, {"R", "R"}, {"X", "L"}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tipo);
        // A given time adds XHORA at the end, here 07:05. The calls below pass nullopt and their
        // addresses stop at the date.
        EXPECT_EQ(EnderecoLaudo("http://srv", t.tipo, 12, QDate(2026, 2, 5), QTime(7, 5)).toString(),
                  QStringLiteral("http://srv/laudos/laudo.asp?indice=12&TIPO=%1&LOG=N&DATA=05/02/2026&XHORA=07:05")
                      .arg(t.letra));
    }
    // The exam transfer writes the date year first.
    EXPECT_EQ(EnderecoLaudo("http://srv", "E", 12, QDate(2026, 2, 5), std::nullopt, FormaDataLaudo::AnoMesDia).toString(),
              QStringLiteral("http://srv/laudos/laudo.asp?indice=12&TIPO=L&LOG=N&DATA=2026-02-05"));
    // ... and, asked to, the line's own service kind.
    for (const char* tipo : {"E", "P", "R"})
        EXPECT_EQ(EnderecoLaudo("http://srv", tipo, 12, QDate(2026, 2, 5), std::nullopt, FormaDataLaudo::AnoMesDia,
                                TipoNoLaudo::DoServico)
                      .toString(),
                  QStringLiteral("http://srv/laudos/laudo.asp?indice=12&TIPO=%1&LOG=N&DATA=2026-02-05").arg(tipo));
    // An address with the file scheme can be built but not opened: the call returns false.
    EXPECT_FALSE(AbreEnderecoLaudo(EnderecoLaudo("file:///etc", "E", 12, QDate(2026, 2, 5), std::nullopt)));
    // Still the single address from the culture button; building addresses in the loops above
    // opened none.
    EXPECT_EQ(abertos.size(), 1);
}

// Prepares an inpatient attendance with one prescription for the two checks of a drug line: the
// authorization request and the antibiotic report. A test adds products to a kit with `produto`,
// opens the window with `linha` and then calls the check itself.
class Verificacoes : public Antibioticos {
protected:
    void SetUp() override
    {
        Antibioticos::SetUp();
        abreCCIHAntes = AbreCCIH();
        // The request is recorded instead of opening the window, so a test can read the index,
        // product and drug name it was handed.
        AbreCCIH() = [this](TCad_NotaMed&, const PedidoCCIH& p) { pedidosCCIH << p; };
        // Stands in for the user at the report dialog: it notes the prescription the dialog was
        // opened for and closes it as rejected.
        modal.answer<TRel_Uso_Antibiotico>([this](TRel_Uso_Antibiotico& r) {
            relatorios << r.ccih->field("PRESCRICAO").asInteger();
            return int(QDialog::Rejected);
        });
        // This diagnosis is the value that the request test later expects to find in CID1.
        cps = atendimento(3, {{"A_CID", "A41"}});
        prescricaoAtual = prescricao(cps);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the hook of this class first and those of the
        // base after it.
        AbreCCIH() = abreCCIHAntes;
        Antibioticos::TearDown();
    }
    // A stock product with its flags, in a kit of its own or of the given one.
    void produto(int numero, const QVariantMap& marcas, int kit)
    {
        support::insertRow(stockDb(), "PRODUTOS", junta({{"NUMERO", numero}, {"A_NOME", "PRODUTO"}}, marcas));
        // Products live in the stock database and kits in the main one, tied only by the product
        // number. The commit makes the product visible to other transactions and keeps this one
        // going.
        stockDb().defaultTransaction().commitRetaining();
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kit}, {"CODIGO", numero}});
    }
    // The window on the prescription with one drug line of that kit, standing on it.
    TCad_NotaMed& linha(int kit, const QVariantMap& colunas = {})
    {
        // The line goes in before the window opens, so that it is among the items loaded for the
        // prescription.
        support::insertRow(db(), "NOTAMED2",
                           junta({{"A_NOTAMED", prescricaoAtual}, {"A_KITS", kit}, {"MEDICAMENT", "MEROPENEM 1G"}}, colunas));
        TCad_NotaMed& f = abre(cps);
        // A function that returns a value cannot use ASSERT, so an empty item list is reported
        // here and the test goes on.
        EXPECT_FALSE(f.NotaMed2->isEmpty());
        return f;
    }
    int cps = 0, prescricaoAtual = 0;
    QList<PedidoCCIH> pedidosCCIH;
    QList<int> relatorios;   // the prescription of each report the check opened
    std::function<void(TCad_NotaMed&, const PedidoCCIH&)> abreCCIHAntes;
};

// The last authorized day still counts: a DATAFINAL of today passes and one of yesterday asks for
// a new request. With no authorization at all the check asks too, unless CCIHOBRIGATORIO is "N"; a
// missing parameter behaves like "S".
TEST_F(Verificacoes, theAuthorizationCheckFollowsTheEndOfTheAuthorizedCourse)
{
    const QString aviso = "Esta medicação deve ser avaliada pela CCIH.";
    produto(901, {{"CCIH", "S"}}, 50);
    const struct {
        const char* caso;
        int diasAteOFim;   // DATAFINAL relative to today; 99: no authorization
        const char* obrigatorio;   // nullptr: the parameter is missing
        bool pede;
    } casos[] = {
        {"ends after today", 3, nullptr, false},   {"ends today", 0, nullptr, false},
        {"ended yesterday", -1, nullptr, true},    {"no authorization", 99, nullptr, true},
        {"no authorization, check off", 99, "N", false}, {"no authorization, check on", 99, "S", true},
    };
    // One window serves all the cases. The loop changes the table and the parameter under it, so
    // the check has to look at both afresh on each call.
    TCad_NotaMed& f = linha(50);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears what the previous case set, so that the cases with nullptr really run without the
        // parameter.
        limpaParametrosNotaMed();
        if (c.obrigatorio)
            parametro("CCIHOBRIGATORIO", c.obrigatorio);
        db::exec(db(), "DELETE FROM CCIH");
        // 99 is a marker and not a distance in days: the table stays empty for that case.
        if (c.diasAteOFim != 99)
            support::insertRow(db(), "CCIH", {{"CPS", cps}, {"CODIGOMED", 901}, {"ANTIMICROBIANO", "MEROPENEM 1G"},
                                              {"DATAFINAL", hoje(0).addDays(c.diasAteOFim)}});
        // Emptied for each case, so the size below counts only the requests of this call.
        pedidosCCIH.clear();
        if (c.pede)
            dialogs.expect(ui::Warning, aviso);
        f.VerificaAutorizacaoCCIH();
        EXPECT_EQ(pedidosCCIH.size(), c.pede ? 1 : 0);
    }
}

// Two outcomes of one check. A lapsed request for the same drug is reused and filled in; when no
// row names the drug, the caller gets the data for a new request and the table is left alone.
TEST_F(Verificacoes, anExpiredRequestOfTheDrugIsBroughtUpToDateAndANewOneIsOnlyHandedOver)
{
    produto(901, {{"CCIH", "S"}}, 50);
    // The blanks around the drug name are deliberate: the row must still match the line's
    // "MEROPENEM 1G". The insert returns the generated INDICE, which identifies the row
    // afterwards.
    const int antigo = support::insertRow(db(), "CCIH", {{"CPS", cps}, {"CODIGOMED", 901},
                                                         {"ANTIMICROBIANO", " MEROPENEM 1G "},
                                                         {"DATAFINAL", hoje(0).addDays(-2)}},
                                          "INDICE")
                           .toInt();
    TCad_NotaMed& f = linha(50);
    dialogs.expect(ui::Warning, "Esta medicação deve ser avaliada pela CCIH.");
    f.VerificaAutorizacaoCCIH();
    ASSERT_EQ(pedidosCCIH.size(), 1);
    // The old row's own index shows that it was reused and not replaced.
    EXPECT_EQ(pedidosCCIH.at(0).indice, antigo);
    // The row was inserted without diagnosis, prescription or patient name, so the values read
    // here and below were written by the check.
    EXPECT_EQ(db::scalar(db(), "SELECT CID1 FROM CCIH WHERE INDICE = :I", {{"I", antigo}}).toString(), "A41");
    EXPECT_EQ(db::scalar(db(), "SELECT PRESCRICAO FROM CCIH WHERE INDICE = :I", {{"I", antigo}}).toInt(), prescricaoAtual);
    EXPECT_EQ(db::scalar(db(), "SELECT NOMEPAC FROM CCIH WHERE INDICE = :I", {{"I", antigo}}).toString(), "JOSE DA SILVA");
    // The row now names another drug while keeping product 901, which shows that a match on the
    // product alone is not enough.
    db::exec(db(), "UPDATE CCIH SET ANTIMICROBIANO = 'OUTRO'");
    db().defaultTransaction().commitRetaining();
    pedidosCCIH.clear();
    dialogs.expect(ui::Warning, "Esta medicação deve ser avaliada pela CCIH.");
    f.VerificaAutorizacaoCCIH();
    ASSERT_EQ(pedidosCCIH.size(), 1);
    // Index 0 stands for a request that has no row yet; product and drug name travel with it
    // instead.
    EXPECT_EQ(pedidosCCIH.at(0).indice, 0);
    EXPECT_EQ(pedidosCCIH.at(0).produto, 901);
    EXPECT_EQ(pedidosCCIH.at(0).antimicrobiano, "MEROPENEM 1G");
    // The second check inserted nothing: the renamed row is still the only one.
    EXPECT_EQ(support::countRows(db(), "CCIH"), 1);
}

TEST_F(Verificacoes, aKitWithTwoReservedProductsAsksOneReportForTheFirst)
{
    // The kit begins with a product that is not reserved, so the first reserved one is 911 and not
    // simply the first of the kit.
    produto(910, {{"USORESERVADO", "N"}}, 60);
    produto(911, {{"USORESERVADO", "S"}}, 60);
    produto(912, {{"USORESERVADO", "S"}}, 60);
    TCad_NotaMed& f = linha(60);
    // A report of the second product does not cover the first.
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"CODIGOMED1", 912}, {"DATA", hoje(0)},
                                                     {"FINAL1", QDate::currentDate().addDays(2)}});
    db().defaultTransaction().commitRetaining();
    // One warning is expected although both 911 and 912 are reserved.
    dialogs.expect(ui::Warning, "Esta medicação deve ser ter um relatório de antibiótico.");
    f.VerificaRelatorioAntibiotico();
    // A single report for the current prescription; the running report of 912 did not stop it.
    EXPECT_EQ(relatorios, QList<int>{prescricaoAtual});
    // A report of the first, still running, covers it.
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"CODIGOMED1", 911}, {"DATA", hoje(0)},
                                                     {"FINAL1", QDate::currentDate().addDays(2)}});
    db().defaultTransaction().commitRetaining();
    // No warning is announced this time, and the count stays at one because the report of 911 runs
    // for two more days.
    f.VerificaRelatorioAntibiotico();
    EXPECT_EQ(relatorios.size(), 1);
}

TEST_F(Verificacoes, aSuspendedLineAsksNoReport)
{
    produto(911, {{"USORESERVADO", "S"}}, 60);
    // The same kind of reserved product asks for a report in the test above. Here SUSPENSO is "S",
    // so the check ends with no warning and no dialog.
    TCad_NotaMed& f = linha(60, {{"SUSPENSO", "S"}});
    f.VerificaRelatorioAntibiotico();
    EXPECT_TRUE(relatorios.isEmpty());
}

}  // namespace
