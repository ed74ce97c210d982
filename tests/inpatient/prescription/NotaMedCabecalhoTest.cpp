// The rules of the prescription header: the validity window of a new prescription, the
// checks of the attendance and the date, and the guard against changing old, foreign or
// locked prescriptions.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace {

using notamedtest::NotaMedTest;

// Follows a prescription header from insert to save: the validity window it receives, the refusals
// on attendance, date, professional and treatment, and the guard that decides whether a stored one
// may be changed. Most tests walk a table of cases, and each case gets its own attendance and
// window, so earlier prescriptions do not count towards it. A refusal shows as an announced
// dialog, often with an Abort, and leaves the dataset in the state it had. Parameters, permissions
// and user settings live in the database and are cleared between cases.
class Cabecalho : public NotaMedTest {};

// A first prescription is valid from the current hour, a later one from the configured start hour;
// both end one minute before the same hour a day on. First at 14 gives today 14:00 to tomorrow
// 13:59, and a later one with start 0 gives today 00:00 to 23:59.
TEST_F(Cabecalho, theValidityWindowOfANewPrescription)
{
    const struct {
        const char* caso;
        bool primeira;
        int hora;
        const char* inicio;   // inicioprescricao
        const char* aprazamento;   // PrescricaoHoraAprazamento
        const char* hora_digitada;   // the answer to the start-hour box, when it is asked
        QDateTime de, ate;
        // The administration start is separate from the window. A typed 8 gives HORAINICIO 8 while
        // the window still begins at 10.
        int horainicio;
        const char* inicioDoForm;   // the form's start hour afterwards
    } casos[] = {
        {"first at 14, start 10", true, 14, "10", "N", nullptr, hoje(14), amanha(13, 59), 10, "14"},
        {"later at 14, start 10", false, 14, "10", "N", nullptr, hoje(10), amanha(9, 59), 10, "10"},
        {"first at 7, start 10", true, 7, "10", "N", nullptr, hoje(7), amanha(6, 59), 10, "7"},
        {"first at 14, start 0", true, 14, "0", "N", nullptr, hoje(14), amanha(13, 59), 0, "14"},
        {"later at 14, start 0", false, 14, "0", "N", nullptr, hoje(0), hoje(23, 59), 0, "0"},
        {"later at 14, hour asked", false, 14, "10", "S", "8", hoje(10), amanha(9, 59), 8, "10"},
        {"first at 14, hour not asked", true, 14, "10", "S", nullptr, hoje(14), amanha(13, 59), 10, "14"},
        {"later at 9, start 0, hour asked", false, 9, "0", "S", "6", hoje(0), hoje(23, 59), 6, "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes the parameters of the previous case before this one sets its own.
        limpaParametrosNotaMed();
        parametro(QStringLiteral("inicioprescricao"), QString::fromLatin1(c.inicio));
        parametro(QStringLiteral("PrescricaoHoraAprazamento"), QString::fromLatin1(c.aprazamento));
        const int cps = atendimento(3);
        // A prescription from the day before is all that makes the new one a later one.
        if (!c.primeira)
            prescricao(cps, {{"DATAHORA", hoje(c.hora).addDays(-1)}});
        // The hour of the case is passed to the opening, so the result does not hang on when the
        // test runs.
        TCad_NotaMed& f = abre(cps, hoje(c.hora));
        // The hour is asked only when PrescricaoHoraAprazamento is "S" and the attendance already
        // has a prescription; the first one skips the question even with "S".
        if (c.hora_digitada)
            dialogs.expectInput(QStringLiteral("Hora (hh)"), QString::fromLatin1(c.hora_digitada));
        f.Incluir()->click();
        ASSERT_EQ(f.NotaMed->state(), db::State::Insert);
        EXPECT_EQ(f.NotaMed->field("DATAHORAVALIDADEINI").asDateTime(), c.de);
        EXPECT_EQ(f.NotaMed->field("DATAHORAVALIDADE").asDateTime(), c.ate);
        EXPECT_EQ(f.NotaMed->field("HORAINICIO").asInteger(), c.horainicio);
        // The first prescription replaces the form's start hour with the current one, as text
        // without a leading zero: "7", not "07".
        EXPECT_EQ(f.xinicioprescricao, QString::fromLatin1(c.inicioDoForm));
        f.NotaMed->cancel();
        // The window goes before the next case changes the parameters and opens another.
        form.reset();
    }
}

TEST_F(Cabecalho, theWindowOfAnAttendanceSetAfterTheRowStandsAsComputed)
{
    // Ctrl+N for the attendance the opener pointed at: the check runs again once the row
    // exists, and its window is not replaced by the defaults'.
    parametro(QStringLiteral("inicioprescricao"), QStringLiteral("10"));
    // With start hour 10, a prescription already made today moves the new window to tomorrow once
    // the hour has passed, as at 14. At 8 a single one does not move it, but two do.
    const struct {
        const char* caso;
        int hoje_ja;   // prescriptions of the attendance today, not intercurrences
        int hora;
        QDateTime de, ate;
    } casos[] = {
        {"none today", 0, 14, hoje(10), amanha(9, 59)},
        {"one today, after the start hour", 1, 14, amanha(10), amanha(9, 59).addDays(1)},
        {"one today, before the start hour", 1, 8, hoje(10), amanha(9, 59)},
        {"two today", 2, 8, amanha(10), amanha(9, 59).addDays(1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cps = atendimento(3);
        // An older prescription makes sure that the new one is not the attendance's first, which
        // would start at the current hour.
        prescricao(cps, {{"DATAHORA", hoje(c.hora).addDays(-2)}});
        prescricao(cps, {{"DATAHORA", hoje(c.hora).addDays(-1)}, {"INTERCORRENCIA", "S"}});
        // Placed one minute before the opening, so they belong to the same day and already exist
        // when the new one is made.
        for (int i = 0; i < c.hoje_ja; ++i)
            prescricao(cps, {{"DATAHORA", hoje(c.hora).addSecs(-60)}});
        TCad_NotaMed& f = abre(cps, hoje(c.hora));
        // The attendance is named on the form, as the opener would do, and the insert picks it up
        // from there.
        f.numeroprontuario = cps;
        f.ActIncluirExecute();
        // The action has already saved the row when it returns, unlike the button in the other
        // tests, which leaves it in Insert.
        ASSERT_EQ(f.NotaMed->state(), db::State::Browse);
        // The new row is the one with the highest number for this attendance. Its window is read
        // from the table, so what counts is what was stored.
        const int nova = db::scalar(db(), "SELECT MAX(A_NOTAMED) FROM NOTAMED WHERE CODIGOCPS = :C", {{"C", cps}}).toInt();
        EXPECT_EQ(coluna(nova, "DATAHORAVALIDADEINI").toDateTime(), c.de);
        EXPECT_EQ(coluna(nova, "DATAHORAVALIDADE").toDateTime(), c.ate);
        form.reset();
    }
}

TEST_F(Cabecalho, theAttendanceCheck)
{
    const struct {
        const char* caso;
        int tipo;
        const char* prescricaoAmb;
        bool alta;
        // Columns written to the professional's record. "N" refuses, but only for its own kind of
        // attendance; NULL and an empty text both let the prescription through.
        QVariantMap permissoes;
        const char* erro;   // nullptr: accepted
    } casos[] = {
        {"outpatient", 1, "N", false, {}, "Prontuário não encontrado"},
        {"outpatient allowed", 1, "S", false, {}, nullptr},
        {"emergency", 2, "N", false, {}, nullptr},
        {"inpatient under an AIH", 7, "N", false, {}, nullptr},
        {"discharged", 3, "S", true, {}, "Prontuário com data de alta!. \rImpossivel prescrever o paciente"},
        {"inpatient, professional not allowed", 3, "N", false, {{"PRESCRICAOINTERNAMENTO", "N"}},
         "Profissional não esta habilitado a prescrever para paciente internado,\rde acordo como o cadastro "
         "profissional"},
        {"emergency, professional not allowed", 2, "N", false, {{"PRESCRICAOEMERGENCIA", "N"}},
         "Profissional não esta habilitado a prescrever para paciente da emergência,\rde acordo como o cadastro "
         "profissional"},
        {"empty permissions pass", 3, "N", false, {{"PRESCRICAOINTERNAMENTO", ""}, {"PRESCRICAOEMERGENCIA", ""}},
         nullptr},
        {"the other permission does not count", 3, "N", false, {{"PRESCRICAOEMERGENCIA", "N"}}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        limpaParametrosNotaMed();
        parametro(QStringLiteral("PrescricaoAmb"), QString::fromLatin1(c.prescricaoAmb));
        // Resets both columns, because the professional's record is shared by all the cases.
        db::exec(db(), "UPDATE MEDICOS SET PRESCRICAOINTERNAMENTO = NULL, PRESCRICAOEMERGENCIA = NULL");
        // The key is a column name and cannot be bound, so it is put into the text; the value goes
        // as a parameter.
        for (auto it = c.permissoes.begin(); it != c.permissoes.end(); ++it)
            db::exec(db(), QStringLiteral("UPDATE MEDICOS SET %1 = :V").arg(it.key()), {{"V", it.value()}});
        // A discharge is simply a filled DATASAIDA. That case also has PrescricaoAmb at "S", which
        // does not lift the refusal.
        const int cps = atendimento(c.tipo, c.alta ? QVariantMap{{"DATASAIDA", hoje(7)}} : QVariantMap{});
        TCad_NotaMed& f = abre(cps);
        if (c.erro)
            dialogs.expect(ui::Error, QString::fromUtf8(c.erro));
        f.Incluir()->click();
        // A refused attendance never reaches Insert, so there is nothing to cancel in that case.
        EXPECT_EQ(f.NotaMed->state(), c.erro ? db::State::Browse : db::State::Insert);
        if (!c.erro)
            f.NotaMed->cancel();
        form.reset();
    }
}

TEST_F(Cabecalho, theDateMayBeAtMostMidnightThreeDaysAhead)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    ASSERT_EQ(f.NotaMed->state(), db::State::Insert);
    // The limit itself is accepted: with today on the 10th, the 13th at 00:00 passes and 00:01 of
    // that day is refused.
    const QDateTime limite(QDate::currentDate().addDays(3), QTime(0, 0));
    f.NotaMed->field("DATAHORA").setValue(limite);
    EXPECT_EQ(f.NotaMed->field("DATAHORA").asDateTime(), limite);
    dialogs.expect(ui::Error, "Impossivel Prescrição c/ data\rmuito superior a hoje.");
    EXPECT_THROW(f.NotaMed->field("DATAHORA").setValue(limite.addSecs(60)), db::Abort);
    // The refused value did not get in; the field still holds the limit.
    EXPECT_EQ(f.NotaMed->field("DATAHORA").asDateTime(), limite);
    // The check looks only ahead: a date thirty days back is taken without a message.
    f.NotaMed->field("DATAHORA").setValue(hoje(0).addDays(-30));
    EXPECT_EQ(f.NotaMed->field("DATAHORA").asDateTime(), hoje(0).addDays(-30));
    f.NotaMed->cancel();
}

TEST_F(Cabecalho, anUnknownProfessionalIsRefused)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    dialogs.expect(ui::Error, "Profissional não encontrado");
    // No professional has the code 777, so the assignment is aborted.
    EXPECT_THROW(f.NotaMed->field("A_MEDICOS").setValue(777), db::Abort);
    EXPECT_EQ(f.NotaMed->field("A_MEDICOS").asInteger(), kMedico);
    // The name shown beside the code stays with the old professional, so code and name still
    // agree.
    EXPECT_EQ(f.NotaMed->field("A_NOME").asString(), "DR CARLOS");
    f.NotaMed->cancel();
}

// Three rules with different ways round them. An earlier day is lifted by LiberaAcessoTtPresc;
// another user's prescription is refused even with everything granted; a locked one needs `deixa`
// together with either the SUSPENSO column or the freed user. The longer locked message, with the
// hint on suspending, appears when one of those two holds but `deixa` does not.
TEST_F(Cabecalho, theChangeGuard)
{
    const QString anterior = "Impossivel alterar Prescrição c/ data\ranterior a de hoje. Por favor realize\ruma cópia.";
    const QString travada = "Impossível modificar. Prescrição após travamento. ";
    const QString travadaSuspender =
        "Impossível modificar. Prescrição após travamento.\rSe precisar suspender, utilize botão direito sobre o item";
    const QString outro = "Impossivel alterar Prescrição feita por outro usuário.\rPor favor realize uma cópia.";
    const struct {
        const char* caso;
        int diasAtras;
        int usuario;
        bool impressa;
        // Goes straight into the form's flag of the same name. On its own it opens nothing, as
        // "locked, let through" shows.
        bool deixa;
        bool libera;   // LiberaAcessoTtPresc
        bool suspenso;   // the medication grid stands on SUSPENSO
        QString erro;    // empty: the change is allowed
    } casos[] = {
        {"today, own, open", 0, kUsuario, false, false, false, false, {}},
        {"earlier day", 1, kUsuario, false, false, false, false, anterior},
        {"earlier day, freed user", 1, kUsuario, false, false, true, false, {}},
        {"other user", 0, 99, false, false, false, false, outro},
        {"other user, freed and let through", 0, 99, false, true, true, false, outro},
        {"locked", 0, kUsuario, true, false, false, false, travada},
        {"locked, let through", 0, kUsuario, true, true, false, false, travada},
        {"locked, SUSPENSO selected", 0, kUsuario, true, false, false, true, travadaSuspender},
        {"locked, SUSPENSO selected, let through", 0, kUsuario, true, true, false, true, {}},
        {"locked, freed user", 0, kUsuario, true, false, true, false, travadaSuspender},
        {"locked, freed user, let through", 0, kUsuario, true, true, true, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The setting belongs to the user and not to the attendance, so it would otherwise carry
        // over into the next case.
        db::exec(db(), "DELETE FROM USUARIOCONFIG");
        if (c.libera)
            parametroUsuario("LiberaAcessoTtPresc", "S");
        const int cps = atendimento(3);
        // Date, user and IMPRESSO feed the three rules. In this table a refused case breaks just
        // one of them, so the message tells which rule spoke.
        prescricao(cps, {{"DATAHORA", hoje(9).addDays(-c.diasAtras)}, {"USER1", c.usuario},
                         {"IMPRESSO", c.impressa ? "S" : "N"}});
        TCad_NotaMed& f = abre(cps);
        f.deixa = c.deixa;
        // Replaces the question put to the grid. The lambda refers to the current case, which
        // lives longer than the window because that is reset at the end of the pass.
        f.ColunaSuspensoSelecionada = [&c] { return c.suspenso; };
        if (!c.erro.isEmpty()) {
            dialogs.expect(ui::Error, c.erro);
            // The guard stops the edit before the state changes, so the dataset is still browsing
            // afterwards.
            EXPECT_THROW(f.NotaMed->edit(), db::Abort);
            EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
        } else {
            f.NotaMed->edit();
            EXPECT_EQ(f.NotaMed->state(), db::State::Edit);
            // An allowed change records the current user in USER2, apart from USER1 of whoever
            // created it.
            EXPECT_EQ(f.NotaMed->field("USER2").asInteger(), kUsuario);
            f.NotaMed->cancel();
        }
        form.reset();
    }
}

TEST_F(Cabecalho, theGuardProtectsTheItemsAndTheDietInsert)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps, {{"IMPRESSO", "S"}});
    // An edit needs an existing row, so the locked prescription is given one item before the
    // window opens.
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "DIURESE"}});
    TCad_NotaMed& f = abre(cps);
    // With the column answer fixed at false the short locked message is the one to expect.
    f.ColunaSuspensoSelecionada = [] { return false; };
    ASSERT_FALSE(f.NotaMed4->isEmpty());
    dialogs.expect(ui::Error, "Impossível modificar. Prescrição após travamento. ");
    EXPECT_THROW(f.NotaMed4->edit(), db::Abort);
    dialogs.expect(ui::Error, "Impossível modificar. Prescrição após travamento. ");
    // Adding a diet is a change to the prescription too: the insert is stopped, although no diet
    // row exists yet.
    EXPECT_THROW(f.NotaMedDieta->append(), db::Abort);
    EXPECT_EQ(f.NotaMedDieta->state(), db::State::Browse);
}

TEST_F(Cabecalho, theTreatmentIsRequiredWhenTheInstallationAsksForIt)
{
    parametro(QStringLiteral("habTratamentoPresc"), QStringLiteral("S"));
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    ASSERT_EQ(f.NotaMed->state(), db::State::Insert);
    // The attendance has no treatment row, so nothing can be filled in by itself and the save has
    // to complain.
    dialogs.expect(ui::Warning, "Favor selecionar um tratamento\rParametro: habTratamentoPresc=\"S\"");
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    // The aborted save keeps the new row in Insert, so the user can choose a treatment and save
    // again.
    EXPECT_EQ(f.NotaMed->state(), db::State::Insert);
    f.NotaMed->cancel();
}

TEST_F(Cabecalho, theOnlyOpenTreatmentOfTheAttendanceIsTakenAndSaved)
{
    parametro(QStringLiteral("habTratamentoPresc"), QStringLiteral("S"));
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 4}, {"NOME", "CLINICO"}, {"PRESCRICAO", "S"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 5}, {"NOME", "UTI"}, {"PRESCRICAO", "S"}});
    const int cps = atendimento(3);
    // FATURANO 0 marks the treatment still open; the one with 12 is out. That leaves treatment 4
    // as the single candidate, which the insert takes unasked.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 4}, {"FATURANO", 0}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 5}, {"FATURANO", 12}});
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    // Read straight after the insert, before any choice is made.
    EXPECT_EQ(f.NotaMed->field("TRATAMENTO").asInteger(), 4);
    f.ActGravarExecute();
    // The same parameter that blocked the save above now lets it pass, because the field is
    // filled.
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    EXPECT_EQ(f.NotaMed->field("TRATAMENTO").asInteger(), 4);
}

// The header's two treatment boxes, as the user works them on a stored prescription: a
// treatment picked in the list, or its code typed in the code box, shows in the other box
// and is stored at "Confirmar" (read from a second attachment).
TEST_F(Cabecalho, aTreatmentPickedInTheListOrTypedByItsCodeIsStoredAtConfirm)
{
    parametro(QStringLiteral("habTratamentoPresc"), QStringLiteral("S"));
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 4}, {"NOME", "CLINICO"}, {"PRESCRICAO", "S"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 5}, {"NOME", "UTI"}, {"PRESCRICAO", "S"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 6}, {"NOME", "FECHADO"}, {"PRESCRICAO", "S"}});
    const int cps = atendimento(3);
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 4}, {"FATURANO", 0}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 5}, {"FATURANO", 0}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 6}, {"FATURANO", 0},
                                        {"A_DATAFIM", dia(QDate::currentDate())}});   // ended: not offered
    const int n = prescricao(cps, {{"TRATAMENTO", 4}});
    TCad_NotaMed& f = abre(cps);
    f.show();
    auto* codigo = f.findChild<QLineEdit*>(QStringLiteral("w_Tratamento"));
    auto* lista = f.findChild<QComboBox*>(QStringLiteral("dbTratamento"));
    ASSERT_TRUE(codigo && lista);
    // Treatments 4 and 5 remain; number 6 has an end date.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->currentText(), "CLINICO");
    EXPECT_EQ(codigo->text(), "4");
    // A separate connection sees only committed data, so this proves that the confirm reached the
    // database and not just the window's own transaction.
    const auto gravado = [&] {
        auto outra = secondConnection();
        return db::scalar(*outra, "SELECT TRATAMENTO FROM NOTAMED WHERE A_NOTAMED = :N", {{"N", n}}).toInt();
    };

    // Mouse and keys are sent to the widgets instead of setting the fields, so the link between
    // the two boxes is tested as well.
    QTest::mouseClick(f.Alterar(), Qt::LeftButton);
    ui::testing::escolheNaLista(*lista, lista->findText("UTI"));
    // The code box follows the list before anything is saved.
    EXPECT_EQ(codigo->text(), "5");
    QTest::mouseClick(f.Confirmar(), Qt::LeftButton);
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    EXPECT_EQ(gravado(), 5);

    QTest::mouseClick(f.Alterar(), Qt::LeftButton);
    codigo->setFocus();
    // The old code is selected and deleted first; otherwise the typed 4 would join the 5 already
    // there.
    codigo->selectAll();
    QTest::keyClick(codigo, Qt::Key_Backspace);
    QTest::keyClicks(codigo, "4");
    // Return completes the entry, and the list is then expected to show the matching name.
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(lista->currentText(), "CLINICO");
    QTest::mouseClick(f.Confirmar(), Qt::LeftButton);
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    EXPECT_EQ(gravado(), 4);
}

TEST_F(Cabecalho, theStayExtensionWarningDoesNotStopTheSave)
{
    // Ten days of stay against 3 authorized and 2 requested, five in all, so the stay is past its
    // limit and the warning is due.
    const int cps = atendimento(3, {{"A_DATAFAT", dia(QDate::currentDate().addDays(-10))}, {"DIARIA", 3}});
    support::insertRow(db(), "PRORROGACAO", {{"CODIGOCPS", cps}, {"DIARIAS", 2}});
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    // Announced before the save, which brings it up; no Abort is expected with it.
    dialogs.expect(ui::Warning,
                   "Atenção!!! O Internamento tem 3 dias autorizados inicialmente\re 2 solicitados de prorrogação, num "
                   "total de 5 dias atorizados\rinicialmente+prorrogados, porém o paciente tem 10 dias internados. "
                   "\rFavor preenche a solicitação de prorrogação do internamento");
    f.ActGravarExecute();
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    // The row is in the table, so the warning only informed and the save went through.
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", cps}}), 1);
}

}  // namespace
