// The transfer history's move rules: loading, the chain of moves, deletion, the dates and
// rights, and the placement dialog it opens.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <thread>

#include "LeitosFixture.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xJanelaPrincipal.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/beds/xInsTransLeito.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace leitostest {
namespace {

// Drives the transfer history form, and the placement dialog it opens, against a test database and
// checks the moves, bed holders and treatments left behind. A typical test writes moves, loads an
// admission through carrega, queues the dialogs it expects and only then calls the action that
// raises them. The form and the dialog are shared instances that live across calls, so TearDown
// destroys both. Some tests read through a second connection, which sees only committed work, to
// prove what was really stored or locked. A derived fixture further down captures what the form
// sends to print.
class SinteseTransf : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        uti = ala("UTI");
        la = leito(clinica, "CL-01");
        lb = leito(clinica, "CL-02");
        lc = leito(uti, "UTI-01");
        ana = internacao(paciente("ANA LIMA"), la, QDateTime(QDate::currentDate().addDays(-5), QTime(8, 0)));
    }

    // Both windows keep their state between calls to Instancia, so they are destroyed here to give
    // the next test fresh ones, and before the base fixture cleans up after itself.
    void TearDown() override
    {
        TInsTransLeito::Destroi();
        TSinteseTransf::Destroi();
        Leitos::TearDown();
    }

    // Loads the admission the way the form does, from the code in its patient field. The reference
    // is to the shared form, so a later call also changes what an earlier reference shows.
    TSinteseTransf& carrega(int atendimento)
    {
        TSinteseTransf& s = TSinteseTransf::Instancia();
        s.w_Paciente->setText(QString::number(atendimento));
        s.CarregaInternamento();
        return s;
    }

    // Counts days backwards: em(1, 22:10) is yesterday at 22:10, and em(0, ...) is today.
    QDateTime em(int diasAtras, const QTime& t) { return QDateTime(QDate::currentDate().addDays(-diasAtras), t); }
    // Reads one value of one move straight from INTER4, found by its number. The name may also be
    // an SQL expression, as with CAST(DATA AS DATE).
    QVariant col(qint64 mov, const char* nome) { return coluna("INTER4", QString::fromLatin1(nome), "INTER4NO", mov); }

    int clinica = 0, uti = 0, la = 0, lb = 0, lc = 0, ana = 0;
};

TEST_F(SinteseTransf, anAdmissionWithoutMovesGetsItsFirstMoveFromTheAttendance)
{
    entraMestre();
    TSinteseTransf& s = carrega(ana);
    // No move was written for ana, so the single record comes from the load itself, which copies
    // bed, doctor, date and hour from the attendance.
    ASSERT_EQ(s.Inter4->recordCount(), 1);
    const qint64 m = s.Inter4->field("INTER4NO").asLargeInt();
    EXPECT_EQ(col(m, "LEITO").toInt(), la);
    EXPECT_EQ(col(m, "A_MEDICOS").toInt(), Medico);
    EXPECT_EQ(col(m, "CAST(DATA AS DATE)").toDate(), QDate::currentDate().addDays(-5));
    EXPECT_EQ(col(m, "HORA").toDateTime(), hora(QTime(8, 0)));
    EXPECT_EQ(col(m, "CODIGO").toInt(), 1);
    // Loading also positions the shared CPS1 dataset on the admission.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), ana);

    // An emergency attendance loads its moves without one.
    const int emergencia = internacao(paciente("BRUNO"), lb, em(0, QTime(9, 0)), {{"CODIGOPLA", 2}});
    carrega(emergencia);
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", emergencia}}), 0);
}

TEST_F(SinteseTransf, kindsOfAttendanceThatCannotBeLoaded)
{
    entraMestre();
    const int ambulatorio = internacao(paciente("CARLA"), 0, em(0, QTime(9, 0)), {{"CODIGOPLA", 1}});
    dialogs.expect(ui::Error, "Atenção. Atendimento não é um Internamento!");
    carrega(ambulatorio);
    // The same outpatient attendance is refused above and accepted once this parameter is "S"; no
    // dialog is queued for the second load.
    parametro("leitoemergencia", "S");
    carrega(ambulatorio);
    EXPECT_EQ(TSinteseTransf::Instancia().Codigocps(), ambulatorio);

    // This refusal is set up with kind 7 together with situation 1.
    const int aih = internacao(paciente("DORA"), 0, em(0, QTime(9, 0)), {{"CODIGOPLA", 7}, {"A_SITUACAO", "1"}});
    dialogs.expect(ui::Error, "Atenção. Internamento AIH Situação Pendente\rNão é possivel executar Sintese de "
                              "Transf.\rPara este tipo de AIH");
    carrega(aih);
    dialogs.expect(ui::Warning, "Prontuário não Encontrado");
    carrega(999999);
}

TEST_F(SinteseTransf, theChainIsReorganisedOpenThenDischarged)
{
    entraMestre();
    const qint64 a = movimento(ana, la, clinica, em(5, QTime(8, 0)));
    const qint64 b = movimento(ana, lb, clinica, em(3, QTime(14, 30)));
    // The last move starts with an end and a next bed that do not fit an open stay, so the
    // reorganisation has something to clear.
    const qint64 c = movimento(ana, lc, uti, em(1, QTime(22, 10)), em(0, QTime(1, 0)), 99);
    TSinteseTransf& s = carrega(ana);
    dialogs.expect(ui::Information, "Processo Concluido");
    s.ReorganizarTransf();

    struct Esperado {
        qint64 mov;
        QVariant datafim, horafim, foipara;
    };
    const auto confere = [&](const std::vector<Esperado>& tabela) {
        for (const Esperado& e : tabela) {
            SCOPED_TRACE(e.mov);
            EXPECT_EQ(col(e.mov, "CAST(DATAFIM AS DATE)"), e.datafim);
            EXPECT_EQ(col(e.mov, "HORAFIM"), e.horafim);
            // An invalid foipara means the case makes no claim about the next bed, as for the last
            // move of the chain.
            if (e.foipara.isValid()) {
                EXPECT_EQ(col(e.mov, "FOIPARA").toInt(), e.foipara.toInt());
            }
        }
    };
    // Each move ends when the next one starts and names its bed: the first ends three days ago at
    // 14:30 towards CL-02, the second yesterday at 22:10 towards UTI-01. The last has no successor
    // and the patient is still in, so its end is empty.
    confere({{a, em(3, {}).date(), hora(QTime(14, 30)), lb},
             {b, em(1, {}).date(), hora(QTime(22, 10)), lc},
             {c, QVariant(), QVariant(), {}}});

    // With a discharge recorded, the last move should end at the discharge, today at 11:45, while
    // the earlier links stay as they were.
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = :D, HORASAIDA = :H WHERE CODIGOCPS = :C",
             {{"D", dia(QDate::currentDate())}, {"H", QDateTime(QDate::currentDate(), QTime(11, 45))}, {"C", ana}});
    db().defaultTransaction().commitRetaining();
    carrega(ana);
    // The warning about the discharge does not stop the work: the reorganisation still finishes
    // and reports it.
    dialogs.expect(ui::Warning, "Paciente se encontra de Alta impossível Alterar");
    dialogs.expect(ui::Information, "Processo Concluido");
    s.ReorganizarTransf();
    confere({{a, em(3, {}).date(), hora(QTime(14, 30)), lb},
             {b, em(1, {}).date(), hora(QTime(22, 10)), lc},
             {c, QDate::currentDate(), hora(QTime(11, 45)), {}}});
}

TEST_F(SinteseTransf, deletingTheNewestOfTwoMovesPutsThePatientBackInTheEarlierBed)
{
    entraMestre();
    const qint64 a = movimento(ana, la, clinica, em(5, QTime(8, 0)), em(1, QTime(9, 0)), lc);
    movimento(ana, lc, uti, em(1, QTime(9, 0)));
    // CL-02 is marked as held by ana although none of her moves mentions it. The deletion must
    // release that bed too, besides the one of the deleted move.
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO IN (:A, :B)", {{"C", ana}, {"A", lb}, {"B", lc}});
    db().defaultTransaction().commitRetaining();
    TSinteseTransf& s = carrega(ana);
    dialogs.expect(ui::Confirmation,
                   "Observação importante: Sempre será apagado o ultimo leito ocupado.\rExcluir Registro?", ui::Button::Yes);
    s.ExcluirMovimento();
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
    // The surviving move loses its end date and hour, since the patient is in that bed again.
    EXPECT_TRUE(col(a, "DATAFIM").isNull());
    EXPECT_TRUE(col(a, "HORAFIM").isNull());
    EXPECT_EQ(bedHolder(la).toInt(), ana);
    EXPECT_EQ(bedHolder(lb).toInt(), 0);
    EXPECT_EQ(bedHolder(lc).toInt(), 0);
}

TEST_F(SinteseTransf, deletingAMoveDoesNotTakeTheEarlierBedFromAnotherStay)
{
    // Ana left bed CL-01 for the ICU; CL-01 was then given to Bruno. Deleting Ana's newest
    // move would give her CL-01 back: it is refused and nothing changes.
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)), em(1, QTime(9, 0)), lc);
    const qint64 ultimo = movimento(ana, lc, uti, em(1, QTime(9, 0)));
    const int bruno = internacao(paciente("BRUNO SOUZA"), la, QDateTime(QDate::currentDate(), QTime(7, 0)));
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", ana}, {"L", lc}});
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", bruno}, {"L", la}});
    // Committed so that the second connection used below can see the starting state.
    db().defaultTransaction().commitRetaining();
    TSinteseTransf& s = carrega(ana);
    dialogs.expect(ui::Confirmation,
                   "Observação importante: Sempre será apagado o ultimo leito ocupado.\rExcluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Leito Ocupado c/ Paciente\rCodigo Internamento:" + QString::number(bruno) +
                                        "\rNome Paciente:BRUNO SOUZA");
    // The deletion goes through the button here, and the refusal shows as an information dialog
    // naming the present holder of the bed.
    QTest::mouseClick(s.BotaoExcluir, Qt::LeftButton);
    dialogs.verify();
    // A separate connection sees only what was committed, so these checks prove that the move and
    // both bed holders are unchanged in the database, not just in the form.
    auto outra = secondConnection();
    const auto titular = [&](int leito) {
        return db::scalar(*outra, "SELECT CODIGOINT FROM LEITOS WHERE LEITO = :L", {{"L", leito}}).toInt();
    };
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM INTER4 WHERE INTER4NO = :N", {{"N", ultimo}}).toInt(), 1);
    EXPECT_EQ(titular(la), bruno);
    EXPECT_EQ(titular(lc), ana);
}

TEST_F(SinteseTransf, theMainWindowsEntryShowsTheCurrentAttendancesMoves)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    db().defaultTransaction().commitRetaining();
    // Installs the hooks by which the main window reaches the bed screens; the history's entry
    // must exist before it can be called below.
    LigaLeitos();
    ASSERT_TRUE(MostraSinteseTransf());
    // The main window's hooks are shared by the whole program, so the current one is kept and put
    // back at the end, and the bed hooks are cleared.
    const auto antes = JanelaPrincipal().PacienteAtual;
    JanelaPrincipal().PacienteAtual = [this] { return ana; };
    bool mostrada = false;
    // The handler runs while the form is open modally. It has to close the form with reject so
    // that the call below returns, and mostrada proves that it ran, since its own checks would
    // otherwise be skipped unnoticed.
    modal.answer<TSinteseTransf>([&](TSinteseTransf& s) {
        mostrada = true;
        EXPECT_EQ(s.w_Paciente->text(), QString::number(ana));
        EXPECT_EQ(s.Inter4->recordCount(), 1);
        s.reject();
    });
    MostraSinteseTransf()(nullptr);
    EXPECT_TRUE(mostrada);
    JanelaPrincipal().PacienteAtual = antes;
    MostraSinteseTransf() = nullptr;
    MostraMapaOcupacao() = nullptr;
    Ganchos_OcupLeito().AbreAtendimento = nullptr;
}

TEST_F(SinteseTransf, theOnlyMoveWithABedStays)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", ana}, {"L", la}});
    db().defaultTransaction().commitRetaining();
    TSinteseTransf& s = carrega(ana);
    dialogs.expect(ui::Confirmation,
                   "Observação importante: Sempre será apagado o ultimo leito ocupado.\rExcluir Registro?", ui::Button::Yes);
    // The user has already confirmed when the rule refuses: an admission of this kind must keep at
    // least one move with a bed.
    dialogs.expect(ui::Error, "É necessário pelo menos um leito transitado para o tipo de atendimento\rimpossível Excluir");
    // The refusal ends in db::Abort, and both the move and the bed's holder must be as before.
    EXPECT_THROW(s.ExcluirMovimento(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
    EXPECT_EQ(bedHolder(la).toInt(), ana);
}

TEST_F(SinteseTransf, aPastDateIsAskedInTheHistory)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    TSinteseTransf& s = carrega(ana);
    db::DataSet& m = *s.Inter4;
    m.append();
    // The question comes up as the field is assigned, not at the post. Answering No aborts the
    // assignment; Yes, below, lets the same date through.
    dialogs.expect(ui::Confirmation, "Data informada esta menor que Atual.\rDeseja continuar", ui::Button::No);
    EXPECT_THROW(m.field("DATA").setValue(dia(QDate::currentDate().addDays(-1))), db::Abort);
    dialogs.expect(ui::Confirmation, "Data informada esta menor que Atual.\rDeseja continuar", ui::Button::Yes);
    m.field("DATA").setValue(dia(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(m.field("DATA").asDateTime().date(), QDate::currentDate().addDays(-1));
    // The appended record is dropped, so nothing from this test is posted to the history.
    m.cancel();
}

TEST_F(SinteseTransf, aUserWithoutTheRightsChangesNothing)
{
    // entraMestre is not called, so the user has no rights. The move is written beforehand, so
    // loading does not have to create one.
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    TSinteseTransf& s = carrega(ana);
    dialogs.expect(ui::Error, "Você não tem acesso para executar essa ação.");
    // Inserting and editing are refused as they start, before any field can be changed.
    EXPECT_THROW(s.Inter4->append(), db::Abort);
    dialogs.expect(ui::Error, "Você não tem acesso para executar essa ação.");
    EXPECT_THROW(s.Inter4->edit(), db::Abort);
}

TEST_F(SinteseTransf, placementDialogRefusesAPastDateAndKeepsTheMove)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    carrega(ana);
    TInsTransLeito& d = TInsTransLeito::Instancia();
    d.w_Ultimoleito = la;
    // Called directly because the dialog is not shown here; it puts the dialog into inserting
    // mode, which the next line checks.
    d.FormActivate();
    ASSERT_TRUE(d.Inserindo());
    // The order matters: the ward is chosen first, then the bed is located in the dialog's list,
    // and the cell click takes that row as the chosen bed.
    ui::testing::escolheNaLista(*d.w_Ala, d.w_Ala->findData(uti));
    ASSERT_TRUE(d.Leitos->locate("LEITO", lc));
    d.DBGrid1CellClick();
    d.w_Data->setDate(QDate::currentDate().addDays(-1));
    dialogs.expect(ui::Confirmation, "Data informada esta menor que Atual.");
    d.BotaoGravarClick();
    // After the refusal the dialog is still inserting and not accepted, so the user can correct
    // the date, and no second move exists.
    EXPECT_TRUE(d.Inserindo());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
}

TEST_F(SinteseTransf, placementIntoAnOccupiedBedKeepsTheDialogOpen)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    const int bruno = internacao(paciente("BRUNO COSTA"), lc, em(1, QTime(9, 0)));
    carrega(ana);
    TInsTransLeito& d = TInsTransLeito::Instancia();
    d.FormActivate();
    ui::testing::escolheNaLista(*d.w_Ala, d.w_Ala->findData(uti));
    ASSERT_TRUE(d.Leitos->locate("LEITO", lc));
    d.DBGrid1CellClick();
    // The message names the admission and the patient in the bed, so both are checked along with
    // the refusal.
    dialogs.expect(ui::Information, QString("Leito Ocupado c/ Paciente\rCodigo Internamento:%1\rNome Paciente:BRUNO COSTA").arg(bruno));
    d.BotaoGravarClick();
    EXPECT_TRUE(d.Inserindo());
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
}

// As a user goes through the dialog by the keyboard: the arrow keys pick the bed, Tab leaves
// the list with that bed chosen and goes on towards "Gravar".
TEST_F(SinteseTransf, tabLeavesTheBedListWithTheBedChosen)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    carrega(ana);
    TInsTransLeito& d = TInsTransLeito::Instancia();
    // Keyboard focus needs a visible, active window, so this test shows the dialog where the ones
    // above only call its methods.
    d.show();
    d.activateWindow();
    d.FormActivate();
    ui::testing::escolheNaLista(*d.w_Ala, d.w_Ala->findData(uti));
    ASSERT_TRUE(d.Leitos->locate("LEITO", lc));
    d.DBGrid1->setFocus();
    QCoreApplication::processEvents();
    // Without focus in the list the Tab below would prove nothing, so the test stops here if it is
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), d.DBGrid1);
    QTest::keyClick(d.DBGrid1, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), d.DBGrid1);
    // No cell was clicked in this test: leaving the list with Tab is what takes the located row as
    // the chosen bed.
    EXPECT_EQ(d.LeitoEscolhido(), lc);
    // Cancelling ends the insertion that FormActivate began, before the shared dialog is hidden.
    d.BotaoCancelarClick();
    d.hide();
}

TEST_F(SinteseTransf, includeBedPlacesThePatientThroughTheDialog)
{
    entraMestre();
    const qint64 a = movimento(ana, la, clinica, em(5, QTime(8, 0)));
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", ana}, {"L", la}});
    db().defaultTransaction().commitRetaining();
    TSinteseTransf& s = carrega(ana);
    // Plays the user once IncluirLeito opens the dialog: it first checks the last bed and the
    // patient's name handed over by the history, then chooses the ICU bed and a doctor and saves.
    modal.answer<TInsTransLeito>([&](TInsTransLeito& d) {
        EXPECT_EQ(d.w_Ultimoleito, la);
        EXPECT_EQ(d.w_Paciente->text(), "ANA LIMA");
        ui::testing::escolheNaLista(*d.w_Ala, d.w_Ala->findData(uti));
        d.Leitos->locate("LEITO", lc);
        d.DBGrid1CellClick();
        d.w_Medico->setText(QString::number(Medico));
        d.BotaoGravarClick();
    });
    dialogs.expect(ui::Information, "Processo Concluido");
    s.IncluirLeito();
    ASSERT_EQ(s.Inter4->recordCount(), 2);
    // The history lists the newest move first, so the first record is the new placement.
    s.Inter4->first();
    EXPECT_EQ(s.Inter4->field("LEITO").asInteger(), lc);
    // One save has three effects to keep together: the old move points to the new bed, the old bed
    // is released and the new one is held by ana.
    EXPECT_EQ(col(a, "FOIPARA").toInt(), lc);
    EXPECT_EQ(bedHolder(la).toInt(), 0);
    EXPECT_EQ(bedHolder(lc).toInt(), ana);
}

// The start of a placement is the moment its save holds the bed when the user left the
// dialog's date and time as it opened them, and the time the user typed otherwise; both
// read from another workstation's attachment when the dialog has closed.
TEST_F(SinteseTransf, placementStartsWhenItsSaveHoldsTheBedUnlessTheUserTypedATime)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", ana}, {"L", la}});
    db().defaultTransaction().commitRetaining();
    auto outraEstacao = secondConnection();
    // Opens its own transaction on each call, so it reads what is committed by then. The date
    // comes from DATA and the time from HORA, joined into one moment, for the move with the
    // highest number.
    const auto inicioGravado = [&] {
        db::Transaction le(*outraEstacao);
        const QDateTime inicio =
            db::scalar(*outraEstacao,
                       "SELECT FIRST 1 CAST(DATA AS DATE) + CAST(HORA AS TIME) FROM INTER4 WHERE CODIGOINT = :C "
                       "ORDER BY INTER4NO DESC",
                       {{"C", ana}}, &le)
                .toDateTime();
        le.commit();
        return inicio;
    };
    // The typed round goes first: its start at 00:00 today lies before the start of the second
    // round, so the moves stay in order. Each round uses a different empty bed.
    for (const bool digitada : {true, false}) {
        SCOPED_TRACE(digitada ? "typed" : "as opened");
        carrega(ana);
        TInsTransLeito& d = TInsTransLeito::Instancia();
        d.show();
        d.activateWindow();
        d.FormActivate();
        // The date and time the dialog proposes are kept, to compare with what the save stores.
        const QDateTime aberta(d.w_Data->date(), d.w_Hora->time());
        ui::testing::escolheNaLista(*d.w_Ala, d.w_Ala->findData(digitada ? clinica : uti));
        ASSERT_TRUE(d.Leitos->locate("LEITO", digitada ? lb : lc));
        d.DBGrid1CellClick();
        if (digitada) {
            // Reached by Tab, the field's hour is selected and the digits typed replace it.
            d.w_Hora->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(d.w_Hora, "0000");
            ASSERT_EQ(d.w_Hora->time().toString("HH:mm"), "00:00");
        }
        // The clock passes the minute the dialog opened with, as it does while a user fills it in.
        const QDateTime antesDeGravar = QDateTime::currentDateTime();
        // Waits until the clock has moved on from the instant just read, so the save happens
        // strictly after it.
        while (QDateTime::currentDateTime() == antesDeGravar)
            std::this_thread::yield();
        QTest::mouseClick(d.BotaoGravar, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        const QDateTime inicio = inicioGravado();
        if (digitada) {
            // Compared to the minute: the stored start is the typed 00:00 on the day the dialog
            // proposed.
            EXPECT_EQ(inicio.toString("dd/MM/yyyy HH:mm"), aberta.date().toString("dd/MM/yyyy") + " 00:00");
        } else {
            // With the fields untouched, the start must not lie before the click, and the next
            // check shows that it is not the time proposed at opening.
            EXPECT_GE(inicio, antesDeGravar);
            EXPECT_GT(inicio, aberta);
        }
        d.hide();
    }
}

// A second workstation on its own connection opening a period of the same admission.
TEST_F(SinteseTransf, twoWorkstationsOpeningPeriodsOfOneAdmissionNeverShareATreatmentOrANumber)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    TSinteseTransf& s = carrega(ana);
    db().defaultTransaction().commitRetaining();
    auto outra = secondConnection();
    db::Transaction tr(*outra);
    // The other one holds the admission and has written treatment I, not committed yet:
    // counting alone would open I here too, with the same number.
    db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", ana}}, &tr);
    db::exec(*outra, "INSERT INTO INTER2 (CODIGOINT, TRATAMENTO, PARCELA) VALUES (:C, 6476, 1)", {{"C", ana}}, &tr);
    // The admission's row is locked by the other connection, so this press fails with an engine
    // error instead of counting treatments without seeing the uncommitted one.
    EXPECT_THROW(s.AbrirTratamentoCirurgicoClick(), db::EngineError);
    // The failure must not leave a half-made record waiting in the dataset.
    EXPECT_NE(Dados->Inter2->state(), db::State::Insert);
    tr.commit();
    dialogs.expect(ui::Information, QStringLiteral("Tratamento Cirurgico II aberto com sucesso"));
    s.AbrirTratamentoCirurgicoClick();
    dialogs.verify();
    EXPECT_EQ(support::countRows(db(), "INTER2", "CODIGOINT = :C AND TRATAMENTO = 6476", {{"C", ana}}), 1);
    // The second treatment carries its own code and PARCELA 2, so neither value repeats what the
    // other workstation wrote.
    EXPECT_EQ(support::countRows(db(), "INTER2", "CODIGOINT = :C AND TRATAMENTO = 5806 AND PARCELA = 2", {{"C", ana}}), 1);

    // The other way round: from this one's check to its commit the other is held off.
    db::Transaction depois(*outra);
    bool conferido = false;
    // Hooks into the moment just before the post: the other connection tries to lock the admission
    // there and must fail, which shows that this side already holds it. conferido makes sure the
    // hook really ran.
    TDados::Encadeia(Dados->Inter2->beforePost, [&](db::DataSet&) {
        conferido = true;
        EXPECT_THROW(db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", ana}}, &depois),
                     db::EngineError);
    });
    dialogs.expect(ui::Information, QStringLiteral("Tratamento Cirurgico III aberto com sucesso"));
    s.AbrirTratamentoCirurgicoClick();
    EXPECT_TRUE(conferido);
    depois.rollback();
    // Read from the other connection: I, II and III are numbered 1 to 3, and the last one is
    // committed.
    EXPECT_EQ(db::scalar(*outra, "SELECT MAX(PARCELA) FROM INTER2 WHERE CODIGOINT = :C", {{"C", ana}}).toInt(), 3);
}

}  // namespace
}  // namespace leitostest

namespace leitostest {
namespace {

TEST_F(SinteseTransf, theWristbandTakesTheNewestMoveUpToTheMinuteOfTheMove)
{
    entraMestre();
    // The wristband carries the bed only with this parameter on; the next test shows the empty
    // result without it.
    parametro("etiquetapulseiraL", "S");
    const QDate hoje = QDate::currentDate();
    movimento(ana, la, clinica, QDateTime(hoje.addDays(-5), QTime(8, 0)));
    // The 40 seconds matter: the move falls inside minute 10:15 and must still be found for it,
    // while the move at 10:16 must not.
    movimento(ana, lb, clinica, QDateTime(hoje, QTime(10, 15, 40)));
    movimento(ana, lc, uti, QDateTime(hoje, QTime(10, 16)));
    TSinteseTransf& s = carrega(ana);
    // The grid's rows, newest first: UTI-01 at 10:16, CL-02 at 10:15:40, CL-01.
    s.Inter4->first();
    // The text follows the row the history stands on, so stepping to the second row asks for the
    // bed as of 10:15.
    s.Inter4->next();
    EXPECT_EQ(s.LeitoDaPulseira(), "LEITO:CLINICA,CL-02");
    s.Inter4->first();
    EXPECT_EQ(s.LeitoDaPulseira(), "LEITO:UTI,UTI-01");
}

TEST_F(SinteseTransf, theWristbandShowsNoBedWithoutItsParameter)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    TSinteseTransf& s = carrega(ana);
    EXPECT_EQ(s.LeitoDaPulseira(), "");
}

TEST_F(SinteseTransf, sevenPressesOpenTheSixSurgicalTreatmentsThenNothing)
{
    entraMestre();
    movimento(ana, la, clinica, em(5, QTime(8, 0)));
    TSinteseTransf& s = carrega(ana);
    for (const char* n : {"I", "II", "III", "IV", "V", "VI"})
        dialogs.expect(ui::Information, QString("Tratamento Cirurgico %1 aberto com sucesso").arg(n));
    // Six messages are queued for seven presses: the seventh must raise no dialog and add no row.
    for (int i = 0; i < 7; ++i)
        s.AbrirTratamentoCirurgicoClick();
    EXPECT_EQ(support::countRows(db(), "INTER2", "CODIGOINT = :C", {{"C", ana}}), 6);
    EXPECT_EQ(db::scalar(db(), "SELECT MAX(PARCELA) FROM INTER2 WHERE CODIGOINT = :C", {{"C", ana}}).toInt(), 6);
    // The sixth treatment is looked up by its number to check the code stored with it.
    EXPECT_EQ(coluna("INTER2", "TRATAMENTO", "PARCELA", 6).toInt(), 7629);
}

}  // namespace
}  // namespace leitostest

namespace leitostest {
namespace {

// Adds print hooks to the history's fixture: instead of printing, each one stores what it receives
// in a list, so a test can count the prints and inspect their contents. It also gives the doctor a
// council number and state for the bulletin to carry.
class SinteseImpressos : public SinteseTransf {
protected:
    void SetUp() override
    {
        SinteseTransf::SetUp();
        GanchosSinteseTransf& g = Ganchos_SinteseTransf();
        g.BoletimInternacao = [this](const ImpressoMovimento& m) { boletins << m; };
        g.FichaInternamento = [this](const ImpressoMovimento& m) { fichas << m; };
        g.CapaInternamento = [this](const QString& a, const QString& l) { capas << a + "/" + l; };
        db::exec(db(), "UPDATE MEDICOS SET A_CREMEB = '1234', UFCREMEB = 'BA' WHERE A_MEDICOS = :M", {{"M", Medico}});
        db().defaultTransaction().commitRetaining();
    }

    void TearDown() override
    {
        // The hooks capture this fixture, so they are replaced with empty ones before it goes
        // away.
        Ganchos_SinteseTransf() = GanchosSinteseTransf{};
        SinteseTransf::TearDown();
    }

    // Fills in the two fields that the bulletin and the sheet require. The tests do not reload the
    // form afterwards, so the prints have to pick up the new values by themselves.
    void completa(const QString& especialidade, const QString& cid)
    {
        db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = :E, A_CID = :C WHERE CODIGOCPS = :A",
                 {{"E", especialidade}, {"C", cid}, {"A", ana}});
        db().defaultTransaction().commitRetaining();
    }

    QList<ImpressoMovimento> boletins, fichas;
    QStringList capas;
};

TEST_F(SinteseImpressos, theBulletinAndTheSheetNeedTheSpecialtyAndTheCid)
{
    entraMestre();
    TSinteseTransf& s = carrega(ana);
    EXPECT_TRUE(s.BotaoImpressos->isEnabled());
    EXPECT_FALSE(s.BotaoImprimirSintese->isEnabled());   // no summary print installed
    // The specialty is checked first; the CID error only comes up once the specialty is filled in.
    dialogs.expect(ui::Error, "Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade");
    s.BoletimInternacaoClick();
    completa("1", "");
    dialogs.expect(ui::Error, "Falta Preencher CID. impossível Imprimir!");
    s.FichaInternamentoClick();
    // A refused print must not reach the hooks at all.
    EXPECT_TRUE(boletins.isEmpty());
    EXPECT_TRUE(fichas.isEmpty());

    completa("1", "A09");
    s.BoletimInternacaoClick();
    ASSERT_EQ(boletins.size(), 1);
    // No move was written by this test, so the bed, ward and hour come from the first move that
    // loading created from the attendance.
    EXPECT_EQ(boletins[0].leito, "CL-01");
    EXPECT_EQ(boletins[0].ala, "CLINICA");
    EXPECT_EQ(boletins[0].hora, QTime(8, 0));
    EXPECT_EQ(boletins[0].nomeMedico, "DRA ANA");
    EXPECT_EQ(boletins[0].crmMedico, "1234");
    EXPECT_EQ(boletins[0].ufCrmMedico, "BA");
    s.FichaInternamentoClick();
    ASSERT_EQ(fichas.size(), 1);
    // The plain sheet has neither signature nor transfer moment; CapaClick, in the next test,
    // sends both through the same hook.
    EXPECT_FALSE(fichas[0].assinatura);
    EXPECT_TRUE(fichas[0].dataTrans.isEmpty());
    s.CapaInternamentoClick();
    EXPECT_EQ(capas, QStringList({"CLINICA/CL-01"}));
}

TEST_F(SinteseImpressos, theCoverSheetCarriesTheTransferMomentAndFallsBackOnTheResponsible)
{
    entraMestre();
    TSinteseTransf& s = carrega(ana);
    // The doctor is removed from the move that the load created, and the form is then reloaded, so
    // the print has to take the doctor from elsewhere than the move.
    db::exec(db(), "UPDATE INTER4 SET A_MEDICOS = NULL WHERE CODIGOINT = :A", {{"A", ana}});
    db().defaultTransaction().commitRetaining();
    s.CarregaInternamento();
    s.CapaClick();
    ASSERT_EQ(fichas.size(), 1);
    // The transfer moment is the start of the move, five days ago at 08:00, with a two-digit year.
    EXPECT_EQ(fichas[0].dataTrans, "Dt Transf.: " + QDate::currentDate().addDays(-5).toString("dd/MM/yy") + " 08:00");
    EXPECT_EQ(fichas[0].codMedico, Medico);
    EXPECT_TRUE(fichas[0].assinatura);
}

// The history stays open while the main window picks another patient: its prints read
// the history's own stay, whatever the main window stands on.
TEST_F(SinteseImpressos, theCoverSheetReadsTheHistorysStayAfterTheMainWindowPickedAnother)
{
    entraMestre();
    const int bia = internacao(paciente("BIA SOUZA"), lb, em(2, QTime(9, 0)));
    // The two stays get different procedure codes, so the printed one tells which stay was read.
    db::exec(db(), "UPDATE CPS1 SET PRINCIPAL = :P WHERE CODIGOCPS = :A", {{"P", "10101012"}, {"A", ana}});
    db::exec(db(), "UPDATE CPS1 SET PRINCIPAL = :P WHERE CODIGOCPS = :A", {{"P", "30101018"}, {"A", bia}});
    db().defaultTransaction().commitRetaining();
    TSinteseTransf& s = carrega(ana);
    s.show();
    // Moves the shared attendance dataset to the other patient while the history still shows ana's
    // stay.
    Dados->PosicionaNaChave(*Dados->CPS1, bia);
    QTest::mouseClick(s.BotaoCapa, Qt::LeftButton);
    ASSERT_EQ(fichas.size(), 1);
    // Trimmed so that padding in the stored code does not affect the comparison.
    EXPECT_EQ(fichas[0].codPrincipal.trimmed(), "10101012");
    EXPECT_EQ(fichas[0].leito, "CL-01");
}

}  // namespace
}  // namespace leitostest
