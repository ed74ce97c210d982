// Rules of the datasets that follow the current attendance and of the price tables.
#include "CadastrosFixture.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace cadastrostest {
namespace {

class Detalhes : public CadastrosTest {
protected:
    // An inpatient attendance with one account period.
    int internamento(const QVariantMap& atendimentoCols = {}, const QVariantMap& periodo = {})
    {
        const int cps = atendimento(atendimentoCols);
        QVariantMap p{{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CONVENIO", kConvenio}};
        // QVariantMap::insert replaces an existing key, so the caller's columns win over the three
        // defaults.
        for (auto it = periodo.begin(); it != periodo.end(); ++it)
            p.insert(it.key(), it.value());
        support::insertRow(db(), "INTER2", p);
        // The row was written behind the dataset's back; reopening makes Inter2 read it for the
        // current attendance.
        Dados->Inter2->close();
        Dados->Inter2->open();
        return cps;
    }
};

// Opening is enough to start the insert, with the attendance code already filled in. Once that row
// is posted, a second opening finds it and stays in Browse, so no duplicate appears.
TEST_F(Detalhes, anAttendanceWithoutObservationRowStartsOneAtOnce)
{
    const int cps = atendimento();
    db::DataSet& obs = *Dados->CPSOBS;
    obs.open();
    ASSERT_EQ(obs.state(), db::State::Insert);
    EXPECT_EQ(obs.field("CODIGOCPS").asInteger(), cps);
    obs.post();

    obs.close();
    obs.open();
    EXPECT_EQ(obs.state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "CPSOBS", "CODIGOCPS = :C", {{"C", cps}}), 1);
}

TEST_F(Detalhes, newDetailRowsTakeTheAttendance)
{
    const int cps = atendimento();
    for (db::DataSet* ds : {Dados->CPS7, Dados->CPSControle, Dados->ATENDIMENTOOBS}) {
        ds->open();
        ds->append();
        // CPS7 keeps the attendance code under a column name of its own; the other two share
        // CODIGOCPS.
        const char* coluna = ds == Dados->CPS7 ? "CODIGOCPS7" : "CODIGOCPS";
        EXPECT_EQ(ds->field(coluna).asInteger(), cps) << ds->objectName().toStdString();
        ds->cancel();
    }
}

// Of the phrases for professionals 0, 12 and 13, a user linked to professional 12 sees two: the
// shared one under 0 and their own. A new phrase is given to 12, not to 0.
TEST_F(Detalhes, phrasesAreTheUsersProfessionalsAndTheSharedOnes)
{
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 12 WHERE CODIGO = :C", {{"C", kUsuario}});
    db().defaultTransaction().commitRetaining();
    // The link was changed by plain SQL, so Vendedor must be reread, and then put back on the
    // logged user because reopening loses the position.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", kUsuario));
    for (int profissional : {0, 12, 13})
        support::insertRow(db(), "FRASESPROF", {{"PROFISSIONAL", profissional}, {"NOME", QString::number(profissional)}});
    db::DataSet& f = *Dados->Frases;
    f.open();
    EXPECT_EQ(f.recordCount(), 2);
    f.append();
    EXPECT_EQ(f.field("PROFISSIONAL").asInteger(), 12);
    f.cancel();
}

// Two dates govern bed movements. The discharge date of the attendance, DATASAIDA, stops changes
// and deletions, while additions depend on the end date of the account period, which is empty
// here.
TEST_F(Detalhes, bedMovementsAfterDischarge)
{
    internamento({{"DATASAIDA", dia(QDate(2026, 3, 1))}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", Dados->CPS1->field("CODIGOCPS").asInteger()},
                                        {"DATA", dia(QDate(2026, 2, 20))}});
    db::DataSet& mov = *Dados->Inter4;
    mov.open();
    ASSERT_EQ(mov.recordCount(), 1);

    dialogs.expect(ui::Error, "Paciente se encontra de Alta impossivel Alterar");
    EXPECT_THROW(mov.edit(), db::Abort);
    dialogs.expect(ui::Error, "Paciente se encontra de Alta impossivel Excluir");
    EXPECT_THROW(mov.remove(), db::Abort);

    // The account period is still open: a movement may still be added.
    mov.append();
    EXPECT_EQ(mov.field("CODIGOINT").asInteger(), Dados->CPS1->field("CODIGOCPS").asInteger());
    EXPECT_EQ(mov.field("CODIGO").asInteger(), kUsuario);
    mov.field("A_ALA").setValue(1);
    mov.field("LEITO").setValue(1);
    mov.post();
    EXPECT_EQ(mov.state(), db::State::Browse);
    EXPECT_EQ(mov.recordCount(), 2);
}

// The mirror of the test above: the attendance has no discharge date, but its period has ended,
// and that alone refuses the addition.
TEST_F(Detalhes, noBedMovementIsAddedToAClosedAccountPeriod)
{
    internamento({}, {{"A_DATAFIM", dia(QDate(2026, 3, 1))}});
    db::DataSet& mov = *Dados->Inter4;
    mov.open();
    dialogs.expect(ui::Error, "Paciente se encontra de Alta impossivel Incluir");
    EXPECT_THROW(mov.append(), db::Abort);
    EXPECT_EQ(mov.state(), db::State::Browse);
}

// superAcesso is written to SUPERACESSO2 of a user created for the case; segue says whether the
// append goes on after the notice.
struct ContaEnviada {
    const char* caso;
    int usuario;
    const char* superAcesso;
    bool segue;
};

class SentAccountItems : public Detalhes, public ::testing::WithParamInterface<ContaEnviada> {};

// The notice is expected in all three cases, so being allowed does not mean being spared the
// message; segue separates just what happens after it.
TEST_P(SentAccountItems, showTheNoticeAndStopAllButTheAllowed)
{
    const ContaEnviada& c = GetParam();
    support::insertRow(db(), "USUARIOS", {{"CODIGO", c.usuario}, {"A_NOME", "U"}, {"ATIVO", "S"},
                                          {"SUPERACESSO2", QString::fromLatin1(c.superAcesso)}});
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    // The rule has to meet this case's user, so the current Vendedor row is moved to it before the
    // items are touched.
    ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", c.usuario));
    internamento({}, {{"A_ENVIO", dia(QDate(2026, 3, 1))}});
    db::DataSet& itens = *Dados->Inter32;
    itens.open();

    dialogs.expect(ui::Error, "Conta com data de Envio\rImpossivel Modificar Item");
    if (c.segue) {
        itens.append();
        EXPECT_EQ(itens.state(), db::State::Insert);
        itens.cancel();
    } else {
        EXPECT_THROW(itens.append(), db::Abort);
        EXPECT_EQ(itens.state(), db::State::Browse);
    }
}

// User 1 passes by its code although its flag is "N", user 20 passes by the flag, and user 21 has
// neither and is stopped.
INSTANTIATE_TEST_SUITE_P(Casos, SentAccountItems,
                         ::testing::Values(ContaEnviada{"master", 1, "N", true},
                                           ContaEnviada{"superAccess", 20, "S", true},
                                           ContaEnviada{"anyOther", 21, "N", false}),
                         [](const auto& i) { return std::string(i.param.caso); });

// The account is both reviewed and sent, but a single message is queued: the review check must
// abort before the sent notice gets a chance to show.
TEST_F(Detalhes, aReviewedAccountRefusesNewItemsBeforeAnyOtherCheck)
{
    internamento({{"CONFERIDO", "1"}}, {{"A_ENVIO", dia(QDate(2026, 3, 1))}});
    db::DataSet& itens = *Dados->Inter32;
    itens.open();
    dialogs.expect(ui::Error, "CPS já está conferido impossível alteração");
    EXPECT_THROW(itens.append(), db::Abort);
}

// Both defaults come from what is current at the time of append(): the plan from the Convenio row,
// the material from MudaMatMed. The positioning therefore comes first.
TEST_F(Detalhes, priceRowsTakeThePlanAndTheMaterial)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 55}, {"A_NOME", "DIPIRONA"}});
    ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", kConvenio));
    Dados->MudaMatMed(55);

    Dados->PrecoM->open();
    Dados->PrecoM->append();
    EXPECT_EQ(Dados->PrecoM->field("CONVENIO").asInteger(), kConvenio);
    Dados->PrecoM->cancel();

    Dados->MMPreco->open();
    Dados->MMPreco->append();
    EXPECT_EQ(Dados->MMPreco->field("CODIGOMM").asInteger(), 55);
    EXPECT_EQ(Dados->MMPreco->field("CODIGO").asInteger(), kUsuario);
    Dados->MMPreco->cancel();
}

}  // namespace
}  // namespace cadastrostest
