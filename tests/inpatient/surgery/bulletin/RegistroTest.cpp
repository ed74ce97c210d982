// A bulletin's record: the defaults of a new one, the anaesthetist rule, the date warning,
// the existing-bulletin notice, durability and the discharge guards.
#include <QPushButton>
#include <QTest>

#include "BoletimFixture.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/Database.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace boletimtest {
namespace {

using ui::Button;

// Follows a bulletin's record through the window: creation with its defaults, the checks on
// posting, the warnings on its date and on an existing bulletin, and deletion. este1Click starts a
// new record, and IncluirClick takes 1 to edit, 2 to delete and 3 to post. A refusal appears as an
// exception, so the tests check both the data set's state and the rows left in the database.
// Expected dialogs are queued before the action that raises them.
class Registro : public BoletimTest {};

const QString kDataDistante = QString::fromUtf8(
    "Atenção! Observe da Data digitada.\rData c/ diferença significante em\rrelação a data atual");

TEST_F(Registro, newBulletinCarriesNowTheUsersSurgeonHospitalBillingAndLocalAnaesthesia)
{
    // The attendance's only period is treatment 41, of type 6 and unsent, which is why TRATAMENTO
    // comes out as 41.
    periodo(kAtendimento, 41, 6);
    mesa->este1Click();
    db::DataSet& n = *mesa->NotaSala1;
    ASSERT_EQ(n.state(), db::State::Insert);
    // An exact match needs the window to take its time from the same clock as agora().
    EXPECT_EQ(n.field("DATA").asDateTime(), agora());
    EXPECT_EQ(n.field("INICIOCIR").asDateTime(), agora());
    EXPECT_EQ(n.field("CODIGOINT").asInteger(), kAtendimento);
    EXPECT_EQ(n.field("CIRURGIAO").asInteger(), kMedico);
    EXPECT_EQ(n.field("TIPOCOBRANCA").asString(), "H");
    // "5" is local anaesthesia, the kind that can be posted without an anaesthetist.
    EXPECT_EQ(n.field("TIPOANEST").asString(), "5");
    EXPECT_EQ(n.field("USER1").asInteger(), 7);
    EXPECT_EQ(n.field("TRATAMENTO").asInteger(), 41);
    n.cancel();
}

TEST_F(Registro, onlyOneUnsentPeriodOfTypeSixFillsTheTreatment)
{
    // Sent periods are not counted, so one unsent and one sent still give 41, while two unsent are
    // ambiguous and give 0, meaning no treatment.
    const struct {
        const char* caso;
        std::vector<std::pair<int, bool>> periodos;   // (type, sent)
        int esperado;
    } casos[] = {
        {"one of type 6", {{6, false}}, 41},
        {"two of type 6", {{6, false}, {6, false}}, 0},
        {"one sent", {{6, true}}, 0},
        {"one of type 6 and one sent", {{6, false}, {6, true}}, 41},
        {"another type", {{2, false}}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Periods from the case before would change the count, so both tables are emptied.
        db::exec(db(), "DELETE FROM INTER2");
        db::exec(db(), "DELETE FROM TRATAMENTO");
        int t = 41;
        // Treatments are numbered from 41 in list order; a sent period is one with A_ENVIO filled.
        for (auto [tipo, enviado] : c.periodos)
            periodo(kAtendimento, t++, tipo, enviado ? QVariantMap{{"A_ENVIO", agora()}} : QVariantMap{});
        mesa->este1Click();
        EXPECT_EQ(mesa->NotaSala1->field("TRATAMENTO").asInteger(), c.esperado);
        mesa->NotaSala1->cancel();
    }
}

TEST_F(Registro, anaesthetistIsRequiredUnlessTheAnaesthesiaIsLocal)
{
    mesa->este1Click();
    // The default local anaesthesia posts with no anaesthetist named.
    mesa->IncluirClick(3);
    EXPECT_EQ(mesa->NotaSala1->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 1);

    mesa->este1Click();
    // Any value for another kind of anaesthesia would bring the rule in; here it is "1".
    mesa->NotaSala1->field("TIPOANEST").setValue("1");
    EXPECT_THROW(mesa->IncluirClick(3), db::DataError);
    // The refused record stays open in Insert, so what was typed is not lost, and no second row is
    // stored.
    EXPECT_EQ(mesa->NotaSala1->state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 1);
    mesa->NotaSala1->cancel();
}

TEST_F(Registro, distantDateWarnsAndStays)
{
    const QDate hoje = agora().date();
    // The limits are midnight five days back and midnight five days ahead, both included. So day
    // -5 passes at any hour, while day +5 passes at 00:00 and warns at 00:01.
    const struct {
        QDateTime data;
        bool avisa;
    } casos[] = {
        {QDateTime(hoje.addDays(-6), QTime(23, 59)), true},
        {QDateTime(hoje.addDays(-5), QTime(0, 0)), false},
        {QDateTime(hoje.addDays(-5), QTime(23, 59)), false},
        {QDateTime(hoje.addDays(5), QTime(0, 0)), false},
        {QDateTime(hoje.addDays(5), QTime(0, 1)), true},
    };
    mesa->este1Click();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString());
        if (c.avisa)
            dialogs.expect(ui::Warning, kDataDistante);
        // Assigning the field is what raises the warning; it does not reject the value, as the
        // next check shows.
        mesa->NotaSala1->field("DATA").setValue(c.data);
        EXPECT_EQ(mesa->NotaSala1->field("DATA").asDateTime(), c.data);
        // Verifying in each round ties a missing warning to its own case.
        dialogs.verify();
    }
    mesa->NotaSala1->cancel();
}

TEST_F(Registro, liberaAcessoSilencesTheDateWarning)
{
    parametroUsuario("LiberaAcessoBC", "S");
    mesa->este1Click();
    // Thirty days back is far outside the limit, yet no warning is queued because the parameter
    // turns it off.
    mesa->NotaSala1->field("DATA").setValue(agora().addDays(-30));
    mesa->NotaSala1->cancel();
}

TEST_F(Registro, existingBulletinOfThePeriodIsNamedAndTheNewOneStoredAndReadAtOnceElsewhere)
{
    const int antigo = boletim(kAtendimento);
    mesa->este1Click();
    // The notice only informs: posting goes on and the attendance ends up with two bulletins.
    dialogs.expect(ui::Information, QString::fromUtf8("Boletim cirúrgico já existente. Número: ") +
                                        QString::number(antigo) + QString::fromUtf8("\rAtenção ao criar um novo Boletim."));
    mesa->IncluirClick(3);
    // The test's own connection is another workstation.
    EXPECT_EQ(support::countRows(db(), "NOTASALA1", "CODIGOINT = :C", {{"C", kAtendimento}}), 2);
    EXPECT_EQ(mesa->NotaSala1->recordCount(), 2);
}

TEST_F(Registro, dischargedAttendanceRefusesEditDeleteAndANewBulletin)
{
    const int n = boletim();
    alta(kAtendimento);
    // The discharge was written behind the window's back, so it has to be loaded again.
    recarrega();
    dialogs.expect(ui::Error, "Paciente se encontra de Alta impossivel Alterar");
    EXPECT_THROW(mesa->IncluirClick(1), db::Abort);
    EXPECT_EQ(mesa->NotaSala1->state(), db::State::Browse);
    // Deletion asks for confirmation first and checks the discharge afterwards, hence two dialogs
    // in this order.
    dialogs.expect(ui::Confirmation, "Excluir Nota de Sala?", Button::Yes);
    dialogs.expect(ui::Error, "Paciente se encontra de Alta impossivel Alterar");
    EXPECT_THROW(mesa->IncluirClick(2), db::Abort);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1", "NUMERO = :N", {{"N", n}}), 1);
    // Starting a new bulletin is refused with a different message from editing or deleting.
    dialogs.expect(ui::Information, "Paciente se Encontra de Alta!");
    EXPECT_THROW(mesa->este1Click(), db::Abort);
    EXPECT_NE(mesa->NotaSala1->state(), db::State::Insert);

    // The parameter takes effect without reloading the window.
    parametroUsuario("LiberaAcessoBC", "S");
    mesa->este1Click();
    EXPECT_EQ(mesa->NotaSala1->state(), db::State::Insert);
    EXPECT_EQ(mesa->NotaSala1->field("CODIGOINT").asInteger(), kAtendimento);
    mesa->NotaSala1->cancel();
}

TEST_F(Registro, deletingAnotherUsersBulletinAsksAndNoKeepsIt)
{
    entra(9, "JOAO");
    // The question names the current user by APELIDO, so it is set to something different from the
    // login name.
    db::exec(db(), "UPDATE USUARIOS SET APELIDO = 'JOAOZINHO' WHERE CODIGO = 9");
    db().defaultTransaction().commitRetaining();
    // Dados->Vendedor was opened before the update; it is reopened to read the new APELIDO and put
    // back on user 9.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 9);
    const int n = boletim();
    const QString pergunta = QString::fromUtf8("Atenção! Esse pedido não foi feito por você JOAOZINHO\rEsse pedido foi "
                                               "feito pelo usuário MARIA OPERADORA\rDeseja Realmente Alterar esse Pedido?");
    dialogs.expect(ui::Confirmation, "Excluir Nota de Sala?", Button::Yes);
    dialogs.expect(ui::Confirmation, pergunta, Button::No);
    // Answering No to the second question aborts the deletion even though the first was confirmed.
    EXPECT_THROW(mesa->IncluirClick(2), db::Abort);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1", "NUMERO = :N", {{"N", n}}), 1);
    dialogs.expect(ui::Confirmation, "Excluir Nota de Sala?", Button::Yes);
    dialogs.expect(ui::Confirmation, pergunta, Button::Yes);
    mesa->IncluirClick(2);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1", "NUMERO = :N", {{"N", n}}), 0);
}

TEST_F(Registro, deletingABulletinTakesItsAnaesthesiaEntriesWithIt)
{
    const int n = boletim();
    const int outro = boletim();
    // Two entries for the bulletin to be deleted and one for another, which must survive.
    for (int b : {n, n, outro})
        support::insertRow(db(), "NOTASALAMM", {{"NOTASALA", b}, {"TIPO", "SORO"}, {"QTDE", 1.0}});
    db().defaultTransaction().commitRetaining();
    recarrega();
    // Two bulletins are loaded, so the cursor has to be placed on the one to delete.
    ASSERT_TRUE(mesa->NotaSala1->locate("NUMERO", n));
    dialogs.expect(ui::Confirmation, "Excluir Nota de Sala?", Button::Yes);
    QTest::mouseClick(mesa->Excluir, Qt::LeftButton);
    dialogs.verify();
    // A second connection sees only committed data, so these counts prove the deletion was
    // committed.
    auto outra = secondConnection();
    const auto entradas = [&](int b) {
        return db::scalar(*outra, "SELECT COUNT(*) FROM NOTASALAMM WHERE NOTASALA = :N", {{"N", b}}).toInt();
    };
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM NOTASALA1 WHERE NUMERO = :N", {{"N", n}}).toInt(), 0);
    EXPECT_EQ(entradas(n), 0);
    EXPECT_EQ(entradas(outro), 1);
}

TEST_F(Registro, thePatientsRecordedCidIsChosenIntoTheBulletin)
{
    const int n = boletim();
    // Without the patient's CID list the button is disabled.
    EXPECT_FALSE(mesa->SpeedButton56->isEnabled());
    int perguntado = 0;
    // Stands in for the patient's CID list: it records the patient it was asked about and returns
    // a code with a dot.
    GanchosBoletim().EscolheCIDPaciente = [&perguntado](QWidget*, int codigopac) -> std::optional<QString> {
        perguntado = codigopac;
        return QStringLiteral("K35.8");
    };
    // The window is rebuilt with the hook in place, since the button was disabled without it.
    mesa.reset();
    recarrega();
    ASSERT_TRUE(mesa->NotaSala1->locate("NUMERO", n));
    ASSERT_TRUE(mesa->SpeedButton56->isEnabled());
    QTest::mouseClick(mesa->SpeedButton56, Qt::LeftButton);
    EXPECT_EQ(perguntado, mesa->Paciente->field("CODIGOPAC").asInteger());
    // Choosing a code opens the bulletin for editing; the user still has to confirm.
    EXPECT_EQ(mesa->NotaSala1->state(), db::State::Edit);
    QTest::mouseClick(mesa->Confirmar, Qt::LeftButton);
    auto outra = secondConnection();
    // The dot is removed on the way in: "K35.8" is stored as "K358".
    EXPECT_EQ(db::scalar(*outra, "SELECT CID FROM NOTASALA1 WHERE NUMERO = :N", {{"N", n}}).toString(), "K358");
    // This fixture has no teardown of its own, and the lambda refers to a local, so the hook is
    // cleared here.
    GanchosBoletim().EscolheCIDPaciente = nullptr;
}

TEST_F(Registro, requiredStartOfSurgeryIsAnInstallationParameter)
{
    parametro("BoletimExigeInicioCirurgia", "S");
    mesa->este1Click();
    // A new bulletin starts with INICIOCIR filled in; this empties it so that the rule applies.
    mesa->Bt2Click();
    dialogs.expect(ui::Error, QString::fromUtf8("O inicio da cirurgia não pode está em branco. Qualquer duvida, entrar "
                                                "em contato com o faturamento."));
    EXPECT_THROW(mesa->IncluirClick(3), db::Abort);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 0);
    // Fills the start in again on the same open record, and the second attempt to post succeeds.
    mesa->DBEdit9DblClick();
    mesa->IncluirClick(3);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 1);
}

}  // namespace
}  // namespace boletimtest
